#include "PlayBackCtrl/Query/locallistframe.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/Query/localliststrips.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsearchedit.h"

LocalListFrame::LocalListFrame(QWidget* parent, const Form& form, int currentItem)
    : QFrame(parent)
    , m_currentItem(currentItem)
{
    SetupUi(form);
    m_layout = new GraphicsVerticalLayout(m_view);
    m_layout->SetScenceMargins(0, 0, 0, 0);
    m_view->SetGraphicsViewLayout(m_layout);
    m_layout->SetItemMode(m_style);
    m_view->SetGraphicsViewBackground(QBrush(QColor(42, 43, 46)));

    connect(m_btnThumbnail, &QPushButton::clicked, this, &LocalListFrame::OnShowThumbnailStyle);
    connect(m_btnFileList, &QPushButton::clicked, this, &LocalListFrame::OnShowFileListStyle);
    connect(m_view, &QueryResultsShowView::SignalCurrentChanged, this, &LocalListFrame::OnCurrentChanged);

    m_btnThumbnail->SetCheckedState(true);
    CutListStrips(m_btnThumbnail, m_btnFileList, m_btnRefresh);
}

LocalListFrame::~LocalListFrame()
{
    // The view clears its tiles while it goes; nothing of that reaches this half-destroyed list.
    m_layout->disconnect(this);
    m_view->disconnect(this);
}

void LocalListFrame::SetupUi(const Form& form)
{
    setObjectName(QLatin1String(form.name));
    setWindowTitle(QLatin1String(form.name));
    resize(form.width, form.height);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 2, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    m_btnThumbnail = MakeListToolButton(this, QStringLiteral("btnThumbnail"), true);
    m_btnFileList = MakeListToolButton(this, QStringLiteral("btnFileList"), true);
    m_btnRefresh = MakeListToolButton(this, QStringLiteral("btnRefresh"), false);
    m_btnRefresh->setToolTip(tr("Refresh"));
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(m_btnThumbnail);
    m_buttonGroup->addButton(m_btnFileList);
    m_searchEdit = MakeListSearchEdit(this);
    horizontalLayout->addWidget(m_btnThumbnail);
    horizontalLayout->addWidget(m_btnFileList);
    horizontalLayout->addWidget(m_btnRefresh);
    horizontalLayout->addItem(new QSpacerItem(form.spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(m_searchEdit);
    verticalLayout->addLayout(horizontalLayout);
    m_view = new QueryResultsShowView(this);
    m_view->setObjectName(QLatin1String(form.viewName));
    if (form.expandingView)
        m_view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_view);
}

void LocalListFrame::SelectItem(int n)
{
    if (m_view->GetLayout()) {
        m_layout->SelectItem(n);
        if (QGraphicsItem* item = m_layout->ItemAt(n))
            m_view->ensureVisible(item, 0, 50);
    }
    m_currentItem = n;
}

void LocalListFrame::SetStyle(int style)
{
    if (m_style != style) {
        m_style = style;
        m_view->SetItemMode(style);
        SelectItem(m_currentItem);
    }
    m_btnThumbnail->SetCheckedState(style == 1);
    m_btnFileList->SetCheckedState(style != 1);
}

void LocalListFrame::OnShowThumbnailStyle()
{
    SetStyle(1);
}

void LocalListFrame::OnShowFileListStyle()
{
    SetStyle(0);
}

void LocalListFrame::OnCurrentChanged(QGraphicsItem* pItem)
{
    if (!pItem)
        SelectItem(m_currentItem);
}
