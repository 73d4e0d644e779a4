#include "PlayBackCtrl/Query/localpicturethumbnail.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpictureitem.h"
#include "PlayBackCtrl/Query/localliststrips.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsearchedit.h"

LocalPictureThumbnail::LocalPictureThumbnail(QWidget* parent)
    : QFrame(parent)
{
    SetupUi();
    m_layout = new GraphicsVerticalLayout(m_view);
    m_layout->SetScenceMargins(0, 0, 0, 0);
    m_view->SetGraphicsViewLayout(m_layout);
    m_layout->SetItemMode(m_style);
    connect(m_layout, &GraphicsVerticalLayout::SignalVisibleItemChange, this,
            &LocalPictureThumbnail::OnVisibleItemChange);
    m_view->SetGraphicsViewBackground(QBrush(QColor(42, 43, 46)));

    connect(m_btnThumbnail, &QPushButton::clicked, this, &LocalPictureThumbnail::OnShowThumbnailStyle);
    connect(m_btnFileList, &QPushButton::clicked, this, &LocalPictureThumbnail::OnShowFileListStyle);
    connect(m_btnRefresh, &QPushButton::clicked, this, &LocalPictureThumbnail::OnRefreshFileList);
    connect(m_view, &QueryResultsShowView::SignalClickedItem, this, &LocalPictureThumbnail::OnShowPicture);
    connect(m_view, &QueryResultsShowView::SignalCurrentChanged, this, &LocalPictureThumbnail::OnCurrentChanged);
    connect(m_searchEdit, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &LocalPictureThumbnail::OnClickFilterSearchBtn);

    m_btnThumbnail->SetCheckedState(true);
    CutListStrips(m_btnThumbnail, m_btnFileList, m_btnRefresh);
}

LocalPictureThumbnail::~LocalPictureThumbnail()
{
    // The view clears its tiles while it goes; nothing of that reaches this half-destroyed list.
    m_layout->disconnect(this);
    m_view->disconnect(this);
}

void LocalPictureThumbnail::SetupUi()
{
    setObjectName(QStringLiteral("LocalPictureThumbnail"));
    setWindowTitle(QStringLiteral("LocalPictureThumbnail"));
    resize(220, 494);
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
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(m_searchEdit);
    verticalLayout->addLayout(horizontalLayout);
    m_view = new QueryResultsShowView(this);
    m_view->setObjectName(QStringLiteral("showArea"));
    m_view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_view);
}

void LocalPictureThumbnail::SetPictures(const std::map<int, Nexa::LocalPictureInfo_t>& pictures)
{
    m_pictures = pictures;
    FillItems();
    emit SignalShowPicture(-1);
}

void LocalPictureThumbnail::FillItems()
{
    m_view->ClearGraphicsViewItems();
    const QPixmap icon = QPixmap(QStringLiteral("./Skin/theme1/playback/Device_Picture.png")).copy(0, 0, 16, 16);
    const QPixmap preview =
        icon.isNull() ? QPixmap() : icon.scaled(176, 110, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const auto& entry : m_pictures) {
        const Nexa::LocalPictureInfo_t& picture = entry.second;
        const QString fileName = QString::fromUtf8(picture.szFileName);
        const QString second = JoinTitles(QString::fromUtf8(picture.szTitle1), QString::fromUtf8(picture.szTitle2));
        const QString time =
            QDateTime::fromSecsSinceEpoch(picture.nTime).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        const QString size =
            QString::number(float(picture.nFileSize) / 1024 / 1024, 'f', 1) + QStringLiteral("MB");
        auto* item = new LocalPictureItem(0, 0, 180, 184);
        item->setPen(QColor(58, 62, 67));
        item->SetTexts(fileName, second, time, size);
        item->SetPicture(preview);
        item->SetPicturePath(QString::fromUtf8(picture.szDirectory) + QLatin1Char('/') + fileName);
        item->SetIcon(icon);
        m_layout->AddItem(item);
    }
    m_view->ApplyItemMode();
}

void LocalPictureThumbnail::SelectItem(int n)
{
    if (m_view->GetLayout()) {
        m_layout->SelectItem(n);
        if (QGraphicsItem* item = m_layout->ItemAt(n))
            m_view->ensureVisible(item, 0, 50);
    }
    m_currentItem = n;
}

void LocalPictureThumbnail::SetStyle(int style)
{
    if (m_style != style) {
        m_style = style;
        m_view->SetItemMode(style);
        SelectItem(m_currentItem);
    }
    m_btnThumbnail->SetCheckedState(style == 1);
    m_btnFileList->SetCheckedState(style != 1);
}

void LocalPictureThumbnail::OnShowThumbnailStyle()
{
    SetStyle(1);
}

void LocalPictureThumbnail::OnShowFileListStyle()
{
    SetStyle(0);
}

void LocalPictureThumbnail::OnRefreshFileList()
{
    m_view->ClearGraphicsViewItems();
    m_pictures.clear();
    m_searchEdit->ClearTextContent();
    m_layout->SetFilterText(QString(), false);
    emit SignalRefreshLocalPicture();
}

void LocalPictureThumbnail::OnShowPicture(QGraphicsItem*, int iPictureID)
{
    emit SignalShowPicture(iPictureID);
}

void LocalPictureThumbnail::OnClickFilterSearchBtn(QString& text)
{
    m_layout->SetFilterText(text, true);
    emit SignalShowPicture(text.isEmpty() ? m_currentItem : -1);
}

void LocalPictureThumbnail::OnVisibleItemChange(std::vector<int> items)
{
    bool current = false;
    for (int shown : items)
        current = current || shown == m_currentItem;
    if (current)
        SelectItem(m_currentItem);
    else
        m_currentItem = -1;
    emit SignalVisibleItemChange(items);
}

void LocalPictureThumbnail::OnCurrentChanged(QGraphicsItem* pItem)
{
    if (!pItem)
        SelectItem(m_currentItem);
}
