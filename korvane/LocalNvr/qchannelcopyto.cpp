/*
 * Builds a popup with a channel list, a select-all box, OK and Cancel, and hands the ticked
 * channels to whoever is connected. The caller fills it with SetChannels after construction; OK
 * collects the ticks, emits them if there are some, and closes. The select-all box and the list
 * drive each other: the box sets the list through OnSelectAllClicked, and the list's summary sets
 * the box through OnCheckBoxClicked.
 */
#include "LocalNvr/qchannelcopyto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSpacerItem>

#include "LocalNvr/qchannellistwidget.h"
#include "View/Common/widgettextfixer.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxpushbutton.h"

QChannelCopyTo::QChannelCopyTo(QWidget* parent)
    : QFrame(parent)
{
    SetupUi();
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    // InitUi computes the position from width() and height(), so the size is fixed first; the
    // popup flag comes earlier still because it makes the frame a window, which move() places in
    // screen coordinates.
    setFixedSize(300, 500);
    InitUi();
}

QChannelCopyTo::~QChannelCopyTo() = default;

void QChannelCopyTo::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QChannelCopyTo"));
    auto* gridLayout_3 = new QGridLayout(this);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout_3->addWidget(widget, 0, 0);

    auto* gridLayout_2 = new QGridLayout(widget);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(20, 20, 20, 20);
    m_chkSelAll = new LXGUI::LXCheckBox(tr("Sellect All"), widget);
    m_chkSelAll->setObjectName(QStringLiteral("chkSelAll"));
    gridLayout_2->addWidget(m_chkSelAll, 0, 0);

    auto* wndDevTree = new QWidget(widget);
    wndDevTree->setObjectName(QStringLiteral("wndDevTree"));
    wndDevTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* gridLayout_4 = new QGridLayout(wndDevTree);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(wndDevTree);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    m_channelListWidget = new QChannelListWidget();
    m_channelListWidget->setObjectName(QStringLiteral("channelListWidget"));
    // The scroll area takes ownership and puts the list under its viewport. The list's parent is
    // then no QStackedWidget, so its ticks are not mirrored into a tile grid here.
    scrollArea->setWidget(m_channelListWidget);
    gridLayout_4->addWidget(scrollArea, 0, 0);
    gridLayout_2->addWidget(wndDevTree, 1, 0);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 10, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnOK = new Facetta::LXImpPushButton(tr("OK"), widget);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setMinimumSize(70, 24);
    m_btnOK->setMaximumSize(70, 24);
    WidgetTextFixer(m_btnOK).FixGrowToSizeHint();
    horizontalLayout->addWidget(m_btnOK);
    m_btnCancel = new LXGUI::LXPushButton(tr("Cancel"), widget);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setMinimumSize(70, 24);
    m_btnCancel->setMaximumSize(70, 24);
    WidgetTextFixer(m_btnCancel).FixGrowToSizeHint();
    horizontalLayout->addWidget(m_btnCancel);
    gridLayout_2->addLayout(horizontalLayout, 2, 0);
}

void QChannelCopyTo::InitUi()
{
    // Its bottom edge 10 pixels above the button it opens from, right edges in line.
    if (QWidget* opener = parentWidget()) {
        const QPoint corner = opener->mapToGlobal(QPoint(opener->width(), 0));
        // With the opener's top right corner at (800, 600), the 300 by 500 popup goes to (500, 90)
        // and ends at 590.
        move(corner.x() - width(), corner.y() - (height() + 10));
    }
    connect(m_btnOK, &QPushButton::clicked, this, &QChannelCopyTo::OnOk);
    connect(m_btnCancel, &QPushButton::clicked, this, &QChannelCopyTo::OnCancel);
    connect(m_chkSelAll, &QCheckBox::stateChanged, this, &QChannelCopyTo::OnSelectAllClicked);
    connect(m_channelListWidget, &QChannelListWidget::OnSignalCheckBoxClicked, this,
            &QChannelCopyTo::OnCheckBoxClicked);
}

void QChannelCopyTo::SetChannels(const std::vector<int>& channels, const std::vector<QString>& names)
{
    m_channelListWidget->SetChannels(channels, names);
}

void QChannelCopyTo::OnOk()
{
    std::vector<int> channels;
    m_channelListWidget->GetCheckedChannels(channels);
    // With nothing ticked, OK closes the popup without a signal.
    if (!channels.empty())
        emit OnSignalOkClicked(channels);
    close();
}

void QChannelCopyTo::OnCancel()
{
    close();
}

void QChannelCopyTo::OnSelectAllClicked(int iState)
{
    // Unticked or ticked is passed to the whole list. Partial is left alone while the list has
    // ticks, because it then merely shows the list's summary.
    if (iState == Qt::Unchecked || iState == Qt::Checked) {
        m_channelListWidget->SetAllCheckState(iState);
    } else if (m_channelListWidget->GetSelectState() == 0) {
        // A click on the box showing none ticked steps it to partial: that means "all".
        m_chkSelAll->setCheckState(Qt::Checked);
    }
}

void QChannelCopyTo::OnCheckBoxClicked(int)
{
    // The summary values 0, 1 and 2 equal Qt::CheckState, so they compare and cast directly;
    // setting the box just on a real difference keeps the two handlers from calling each other on
    // and on.
    const int state = m_channelListWidget->GetSelectState();
    if (state != m_chkSelAll->checkState())
        m_chkSelAll->setCheckState(static_cast<Qt::CheckState>(state));
}
