/*
 * Joins a device tree with two report pages and starts or exports the report on show.
 * OnTabBtnClicked shows the page of the checked tab, and that visibility is the mode: OnQuery and
 * OnExport ask whether the flow form is hidden. OnQuery collects the checked channels, tests their
 * number and the period, and then hands both to the page, which runs the query itself. The SDK
 * callback is registered before the pages are built and withdrawn before they are destroyed,
 * because their queries depend on it.
 */
#include "FormView/FlowStatistics/flowstatisticsmainform.h"

#include <vector>

#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QStandardItem>

#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "System/qsystem.h"
#include "View/Common/devicenodemenu.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/grouptreemodel.h"
#include "ui_flowstatisticsmainform.h"

namespace {
// A period of 366 days is still accepted; one second more is refused.
constexpr int kMaxPeriodSeconds = 31622400;
// The device types the tree offers.
constexpr int kWhiteListTypes[] = {1, 3};
} // namespace

FlowStatisticsMainForm::FlowStatisticsMainForm(MeridLogic::IDeviceManager* devices, OrbSdk::IORBSDKEntity* sdk,
                                               QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FlowStatisticsMainForm)
    , m_pDevices(devices)
{
    // The result is not needed here: without a registered module a query's start returns -1, and
    // the page still opens.
    RegisterPersonCountCallback(sdk);
    ui->setupUi(this);
    setContentsMargins(6, 6, 6, 6);
    // The path is relative to the working directory. When the file can't be opened, the page keeps
    // the style it inherits.
    QFile sheet(QStringLiteral("./Skin/theme1/FormView/FlowStatisticsMainForm.css"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    InitForm();
}

FlowStatisticsMainForm::~FlowStatisticsMainForm()
{
    // Comes first, while the report forms and their queries still exist, since it stops the
    // running query. The forms are child widgets and are destroyed later, by the QWidget
    // destructor.
    UnregisterPersonCountCallback();
    delete ui;
}

void FlowStatisticsMainForm::InitForm()
{
    InitDevTree();

    m_pFlowForm = new FlowStatisticsForm(m_pDevices, ui->wgtSubForm);
    m_pPassengerForm = new PassengerStatisticsForm(m_pDevices, ui->wgtSubForm);
    auto* layout = new QHBoxLayout(ui->wgtSubForm);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pFlowForm);
    layout->addWidget(m_pPassengerForm);
    m_pPassengerForm->hide();

    // The signal is overloaded, so the button version is named. The slot drops the argument and
    // asks the group for its checked button, which lets InitForm call it directly as well.
    connect(ui->buttonGroupTab, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &FlowStatisticsMainForm::OnTabBtnClicked);
    connect(ui->btnExport, &QPushButton::clicked, this, &FlowStatisticsMainForm::OnExport);
    connect(ui->btnQuery, &QPushButton::clicked, this, &FlowStatisticsMainForm::OnQuery);

    // Brings the visible page into line with the tab that is checked at the start, before any
    // click.
    OnTabBtnClicked();
}

void FlowStatisticsMainForm::InitDevTree()
{
    if (!m_pGroupTreeModel)
        m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_pDevices, 1, this);
    if (!m_pGroupTreeCtrl)
        m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    auto* layout = new QHBoxLayout(ui->wgtDevTreeCtrl);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pGroupTreeCtrl->SetDeviceManager(m_pDevices);
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);
    m_pGroupTreeCtrl->EnableCheckBox(true);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    for (const int type : kWhiteListTypes)
        m_pGroupTreeCtrl->AddDeviceWhiteList(type);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalClicked, this,
            &FlowStatisticsMainForm::OnGroupTreeClicked);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalChecked, this,
            &FlowStatisticsMainForm::OnGroupTreeChecked);
    m_pGroupTreeCtrl->show();
    layout->addWidget(m_pGroupTreeCtrl);
}

QStringList FlowStatisticsMainForm::GetCheckedChannels()
{
    std::vector<CheckedChannel> checked;
    GetCheckedChannelIds(m_pGroupTreeCtrl, checked);
    QStringList channels;
    for (const CheckedChannel& channel : checked) {
        // Checked entries of another kind are dropped silently, so the limit in OnQuery counts
        // just the channels that will be queried.
        if (channel.kind == 0 || channel.kind == 1)
            channels << QString::fromStdString(channel.channelId);
    }
    return channels;
}

void FlowStatisticsMainForm::OnGroupTreeClicked(const QModelIndex& index, int iMouseButton)
{
    // The menu button leaves the checked set alone.
    if (iMouseButton == 2) {
        HandleGroupTreeRightClicked(index);
        return;
    }
    if (!m_pGroupTreeCtrl->GetItem(index))
        return;
    // The tree may hold more ticks than a query accepts: 10 checked channels stay checked, and
    // OnQuery then refuses them because 10 is above 6.
    KeepCheckedChannelsWithin(m_pGroupTreeCtrl, m_mapCheckedChannel, kMaxCheckedChannels);
}

void FlowStatisticsMainForm::OnGroupTreeChecked(const QModelIndex& index, bool bChecked)
{
    if (QStandardItem* item = m_pGroupTreeCtrl->GetItem(index))
        m_pGroupTreeCtrl->UpdateSelectedState(item, bChecked);
}

void FlowStatisticsMainForm::HandleGroupTreeRightClicked(const QModelIndex& iIndex)
{
    ExecDeviceNodeMenu(m_pDevices, m_pGroupTreeCtrl->GetItem(iIndex), nullptr);
}

void FlowStatisticsMainForm::OnTabBtnClicked()
{
    LayoutTabButtons();
    // Hiding both first means that at most one page is shown afterwards; with neither tab checked,
    // both stay hidden.
    m_pFlowForm->hide();
    m_pPassengerForm->hide();
    QAbstractButton* checked = ui->buttonGroupTab->checkedButton();
    if (checked == ui->btnFlow)
        m_pFlowForm->show();
    else if (checked == ui->btnPassenger)
        m_pPassengerForm->show();
}

// Places the tabs side by side, aligned to the bottom of the container. Widths of 100 and 80 put
// the tabs at x 0 and 100, and a button 30 high in a container 40 high sits at y 10.
void FlowStatisticsMainForm::LayoutTabButtons()
{
    const QList<QAbstractButton*> buttons = ui->buttonGroupTab->buttons();
    int x = 0;
    for (QAbstractButton* button : buttons) {
        button->setGeometry(x, ui->wndTabContainer->height() - button->height(), button->width(), button->height());
        x += button->width();
    }
    // Raised from last to first, so that each tab lies over its right neighbour where they
    // overlap; the checked one then goes on top of all.
    for (int n = buttons.size() - 1; n >= 0; --n)
        buttons.at(n)->raise();
    if (QAbstractButton* checked = ui->buttonGroupTab->checkedButton())
        checked->raise();
}

void FlowStatisticsMainForm::OnQuery()
{
    // isHidden tells whether the form itself was hidden, whatever the state of the window around
    // it; isVisible would also be false while a parent is hidden.
    const bool stayTime = m_pFlowForm->isHidden();
    const QStringList channels = GetCheckedChannels();
    if (channels.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select one or more channels!"), 0x4000);
        return;
    }
    if (channels.size() > kMaxQueryChannels) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             tr("The max count of channels is %1!").arg(kMaxQueryChannels), 0x4000);
        return;
    }
    const QList<QDateTime> range =
        stayTime ? m_pPassengerForm->GetQueryTimeRange() : m_pFlowForm->GetQueryTimeRange();
    // A page that yields no period ends the query without a message from here.
    if (range.size() != 2)
        return;
    const QString refusal = QueryPeriodRefusal(range.at(0), range.at(1));
    if (!refusal.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), refusal, 0x400);
        return;
    }
    // Done after the checks, so a refused query keeps the operator's selection. The channel ids
    // are already copied, and the map is emptied together with the ticks it describes.
    SetCheckedItemsState(m_pGroupTreeCtrl, false);
    m_mapCheckedChannel.clear();
    // The last argument is the query type: 2 is the stay-time query, 1 the flow query.
    if (stayTime)
        m_pPassengerForm->StartQuery(range, channels, 2);
    else
        m_pFlowForm->StartQuery(range, channels, 1);
}

QString FlowStatisticsMainForm::QueryPeriodRefusal(const QDateTime& start, const QDateTime& end)
{
    // Measured in 64 bits: a span of many decades must not wrap round into an accepted one.
    const qint64 seconds = start.secsTo(end);
    // Equal times are refused as well, as the period would be empty.
    if (seconds <= 0)
        return tr("Start time must be less than the end time");
    // A whole leap year from midnight to midnight is 366 times 86400, or 31622400 seconds, and
    // passes.
    if (seconds > kMaxPeriodSeconds)
        return tr("Select time must be less than one year!");
    return QString();
}

void FlowStatisticsMainForm::OnExport()
{
    if (m_pFlowForm->isHidden())
        m_pPassengerForm->Export();
    else
        m_pFlowForm->Export();
}

void FlowStatisticsMainForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(58, 62, 67, 255), 1));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn 5 pixels outside the tree's panel, since a child widget paints over its
    // parent: a panel whose left edge is at 6 gets its line at 1.
    QRect frame = ui->wgtDevTreeCtrl->geometry();
    frame.setLeft(frame.left() - 5);
    frame.setTop(frame.top() - 5);
    frame.setRight(frame.right() + 5);
    frame.setBottom(frame.bottom() + 5);
    painter.drawRect(frame);
}

void FlowStatisticsMainForm::customEvent(QEvent* event)
{
    if (!event)
        return;
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    // Other custom events are ignored, and so is a recover request unless the configured initial
    // page is 4.
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    QRecoverSubWndBase::AnswerRequest(request, PERSONCOUNT_MODULE, !isHidden());
}
