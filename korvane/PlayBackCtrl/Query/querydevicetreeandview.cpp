/*
 * Supplies the channels of a query from one of two sides: a tree with check boxes or a list of
 * saved views. A system setting picks the tree once, at construction: in the group tree kind 2 is
 * a device and kind 3 a channel, while in the region tree kind 2 is already the channel, and much
 * of the code branches on that. GetQueryChannels reads whichever side is chosen at that moment.
 * Events of the device manager and answers about recorded days are passed on as signals, and the
 * slots behind them do the work on the widgets.
 */
#include "PlayBackCtrl/Query/querydevicetreeandview.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFile>
#include <QMetaType>
#include <QPushButton>
#include <QStandardItem>
#include <QVBoxLayout>

#include "PlayBackCtrl/Query/queryrecorddays.h"
#include "PlayBackCtrl/Query/querytypebutton.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/devicenodemenu.h"
#include "View/Common/qsplitline.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

constexpr int kPlaybackRight = 1;
constexpr int kPlaybackModule = 10;
// NotifyEvent compares device types with this value; the same number stands in the black lists of
// both trees.
constexpr int kAlarmHostType = 15;

// Reads the application's pointer anew on each call. It can be null, so code that calls through
// the result tests it first.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

} // namespace

QueryDeviceTreeAndView::QueryDeviceTreeAndView(QWidget* parent) : QFrame(parent)
{
    // Qt needs the type registered under this name to queue SignalDeviceRemove when it is emitted
    // from another thread.
    qRegisterMetaType<int64_t>("int64_t");
    QSystem* settings = QSystem::GetInstance();
    // Without settings the group tree is used. The flag has to be set before InitUi, which builds
    // the tree it selects.
    m_groupMode = settings == nullptr || settings->m_SystemConfig.DeviceTreeTypeInUse == 0;
    m_pRecordDays = new QueryRecordDays(this);
    InitUi();
    // Just one of the two trees has been created, so the connection is made to that one.
    if (m_groupMode)
        connect(m_pGroupTreeCtrl, &MeridComponent::DeviceTreeCtrl::SignalChecked, this,
                &QueryDeviceTreeAndView::OnGroupItemChecked);
    else
        connect(m_pRegionTreeCtrl, &MeridComponent::DeviceTreeCtrl::SignalChecked, this,
                &QueryDeviceTreeAndView::OnRegionItemChecked);
    // The answer about recorded days takes the way over a signal, so QueryRecordDays handles it in
    // its own thread even if OnQueryRecordDate is called from another.
    connect(this, &QueryDeviceTreeAndView::SignalQueryHasRecordsDate, m_pRecordDays,
            &QueryRecordDays::OnQueryHasRecordsDate);
    connect(this, &QueryDeviceTreeAndView::SignalDealAlarmhostTree, this, &QueryDeviceTreeAndView::OnDealAlarmhostTree);
}

// The component is handed on to QueryRecordDays as well, so both work with the same one.
void QueryDeviceTreeAndView::SetQueryComponent(Nexa::CQueryComponent* component)
{
    m_queryComponent = component;
    m_pRecordDays->SetQueryComponent(component);
}

void QueryDeviceTreeAndView::SetDateTimeCalendar(LXGUI::LXDateTimeCalendar* calendar)
{
    m_pRecordDays->SetDateTimeCalendar(calendar);
}

void QueryDeviceTreeAndView::RefreshRecordDays()
{
    m_pRecordDays->RefreshRecordDays();
}

QPushButton* QueryDeviceTreeAndView::GetDeviceButton() const
{
    return pBtnDevice;
}

QueryDeviceTreeAndView::~QueryDeviceTreeAndView()
{
    // Uses the pointer stored at registration, not Devices(), because the application's pointer
    // may have changed since.
    if (m_observed != nullptr)
        m_observed->RemoveObserver(this);
    // The tree lets go of its model before the model goes.
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->SetModel(nullptr);
    if (m_pRegionTreeCtrl != nullptr)
        m_pRegionTreeCtrl->SetModel(nullptr);
    // The models are not left to the widget tree, so they are deleted here. Deleting a null
    // pointer does nothing, which covers the model of the tree that was not built.
    delete m_pGroupTreeModel;
    delete m_pRegionTreeModel;
    // The manager is a singleton that lives on after this widget, so the list is taken out of it
    // here.
    if (pViewCtrl != nullptr)
        ViewDataManager::GetInstance()->RemoveViewListCtrl(pViewCtrl);
}

void QueryDeviceTreeAndView::InitUi()
{
    QFile css(QStringLiteral("./Skin/theme1/playback/QueryDeviceTreeAndView.css"));
    // A missing style file is not an error: the widget then keeps the style it has.
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    // The "Device" switch never takes the keyboard focus.
    pBtnDevice = new QueryTypeButton(this);
    pBtnDevice->setText(tr("Device"));
    pBtnDevice->setObjectName(QStringLiteral("pBtnDevice"));
    pBtnDevice->setFixedHeight(40);
    pBtnDevice->setCheckable(true);
    pBtnDevice->setChecked(true);
    pBtnDevice->setAutoExclusive(false);
    pBtnView = new QPushButton(tr("View"), this);
    pBtnView->setObjectName(QStringLiteral("pBtnView"));
    pBtnView->setFocusPolicy(Qt::NoFocus);
    pBtnView->setFixedHeight(40);
    pBtnView->setCheckable(true);
    pBtnView->setChecked(false);
    pBtnView->setAutoExclusive(false);
    // The group alone makes the two buttons exclusive, which is why autoExclusive is off on both.
    // Checking one unchecks the other, so the code elsewhere tests just pBtnDevice to learn the
    // side.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(pBtnDevice);
    group->addButton(pBtnView);

    pViewCtrl = ViewDataManager::GetInstance()->CreateViewListCtrl(this, kPlaybackModule);
    // The manager may give no list. The rest of the class tests the pointer and then works with
    // the tree alone.
    if (pViewCtrl != nullptr) {
        pViewCtrl->SetMenuEnabled(false);
        pViewCtrl->setObjectName(QStringLiteral("pViewCtrl"));
        pViewCtrl->hide();
    }

    // clicked is not emitted by setChecked, so ShowDeviceTree and SelectView call these slots
    // themselves after checking a button.
    connect(pBtnDevice, &QPushButton::clicked, this, &QueryDeviceTreeAndView::OnBtnDeviceClicked);
    connect(pBtnView, &QPushButton::clicked, this, &QueryDeviceTreeAndView::OnBtnViewClicked);
    // Connected before AddObserver, so a deletion reported right after the registration already
    // reaches the slot.
    connect(this, &QueryDeviceTreeAndView::SignalDeviceRemove, this, &QueryDeviceTreeAndView::OnDeviceRemove);
    m_observed = Devices();
    if (m_observed != nullptr)
        m_observed->AddObserver(this);

    if (m_groupMode)
        InitGroupTree();
    else
        InitRegionTree();

    // The layout comes after the trees because GetTreeCtrl must return a finished one. Tree and
    // view list are both laid out, and the hidden one takes no room.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pBtnDevice);
    layout->addWidget(GetTreeCtrl());
    layout->addWidget(new QSplitLine(this));
    layout->addWidget(pBtnView);
    if (pViewCtrl != nullptr)
        layout->addWidget(pViewCtrl);
    layout->addWidget(new QSplitLine(this));
    show();
}

// Beyond what the region tree gets, this one lets offline channels be checked, hides alarm
// controllers, blacklists type 6 and reports clicks for the device menu.
void QueryDeviceTreeAndView::InitGroupTree()
{
    m_pGroupTreeCtrl = new GroupTreeWithChannelRight(this, kPlaybackRight);
    m_pGroupTreeModel = new MeridModel::GroupTreeModel(Devices(), 2, nullptr);
    m_pGroupTreeCtrl->SetDeviceManager(Devices());
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);
    m_pGroupTreeCtrl->SetDragDropMode(1);
    m_pGroupTreeCtrl->setObjectName(QStringLiteral("pGroupTreeCtrl"));
    m_pGroupTreeCtrl->EnableCheckBox(true);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->SetOfflineChannelCheck(true);
    // Works on m_pGroupTreeCtrl and does nothing while that is null, so it has to follow the
    // creation of the tree.
    HideAlarmControllers();
    for (const int type : {10, 12, 7, 6, 8, 9, 16, 15})
        m_pGroupTreeCtrl->AddDeviceBlackList(type);
    connect(m_pGroupTreeCtrl, &MeridComponent::DeviceTreeCtrl::SignalClicked, this,
            &QueryDeviceTreeAndView::OnGroupTreeClicked);
}

// Clicks are not connected here, so the right-click device menu exists in the group tree alone.
void QueryDeviceTreeAndView::InitRegionTree()
{
    m_pRegionTreeCtrl = new RegionTreeWithChannelRight(this, kPlaybackRight);
    m_pRegionTreeModel = new MeridModel::RegionTreeModel(Devices(), 2, nullptr);
    m_pRegionTreeCtrl->SetDeviceManager(Devices());
    m_pRegionTreeCtrl->SetModel(m_pRegionTreeModel);
    m_pRegionTreeCtrl->SetDragDropMode(1);
    m_pRegionTreeCtrl->setObjectName(QStringLiteral("pRegionTreeCtrl"));
    m_pRegionTreeCtrl->EnableCheckBox(true);
    m_pRegionTreeCtrl->HideNodeEmap(true);
    for (const int type : {10, 12, 7, 8, 9, 16, 15})
        m_pRegionTreeCtrl->AddDeviceBlackList(type);
}

// At most one of the pointers is set, so the order of the tests decides nothing. Before InitUi has
// built a tree the result is null.
MeridComponent::DeviceTreeCtrl* QueryDeviceTreeAndView::GetTreeCtrl() const
{
    if (m_pGroupTreeCtrl != nullptr)
        return m_pGroupTreeCtrl;
    return m_pRegionTreeCtrl;
}

// The meaning of id depends on the tree: for kind 2 it is a device number in the group tree and a
// channel key in the region tree. Without a model the result is null.
QStandardItem* QueryDeviceTreeAndView::GetTreeItem(int kind, qint64 id) const
{
    if (m_pGroupTreeModel != nullptr)
        return m_pGroupTreeModel->GetItem(kind, id);
    return m_pRegionTreeModel != nullptr ? m_pRegionTreeModel->GetItem(kind, id) : nullptr;
}

void QueryDeviceTreeAndView::HideAlarmControllers()
{
    if (m_pGroupTreeCtrl != nullptr)
        ShowChannelModeMap::HideAlarmControllers(m_pGroupTreeCtrl);
}

// Reached through SignalDealAlarmhostTree when the data of an alarm host changed, to hide the
// controllers again.
void QueryDeviceTreeAndView::OnDealAlarmhostTree()
{
    HideAlarmControllers();
}

// --- sides --------------------------------------------------------------------------------------------

void QueryDeviceTreeAndView::OnBtnDeviceClicked()
{
    GetTreeCtrl()->show();
    if (pViewCtrl != nullptr)
        pViewCtrl->hide();
    // QueryDeviceRecord answers 0 by enabling the picture search and 1, sent from the view side,
    // by disabling it.
    emit SignalQueryConditionChange(0);
}

void QueryDeviceTreeAndView::OnBtnViewClicked()
{
    GetTreeCtrl()->hide();
    if (pViewCtrl != nullptr)
        pViewCtrl->show();
    emit SignalQueryConditionChange(1);
}

void QueryDeviceTreeAndView::ShowDeviceTree()
{
    pBtnDevice->setChecked(true);
    OnBtnDeviceClicked();
}

// Works even while the View button is disabled: that blocks clicks, not setChecked. The list is
// shown first and the view chosen in it afterwards.
void QueryDeviceTreeAndView::SelectView(int iGroupId, int iViewId)
{
    pBtnView->setChecked(true);
    OnBtnViewClicked();
    if (pViewCtrl != nullptr)
        pViewCtrl->SetCurrentView(iGroupId, iViewId);
}

void QueryDeviceTreeAndView::SetViewQueryDisabled(bool disabled)
{
    pBtnView->setEnabled(!disabled);
}

bool QueryDeviceTreeAndView::IsViewMode() const
{
    return !pBtnDevice->isChecked();
}

// Returns 0 for the tree and leaves view untouched, or 1 for the saved views. The 1 does not prove
// that a view is selected; GetQueryChannels is the one that checks this and tells the user.
int QueryDeviceTreeAndView::GetQueryMode(ViewItemData& view) const
{
    if (pBtnDevice->isChecked())
        return 0;
    if (pViewCtrl != nullptr)
        pViewCtrl->GetCurrentView(view);
    return 1;
}

bool QueryDeviceTreeAndView::IsSelectedItemChecked() const
{
    const QStandardItem* item = GetTreeCtrl()->GetSelectedItem();
    // A partly checked node does not count as checked, and neither does an empty selection.
    return item != nullptr && item->checkState() == Qt::Checked;
}

void QueryDeviceTreeAndView::CheckAllItems(bool checked)
{
    MeridComponent::DeviceTreeCtrl* tree = GetTreeCtrl();
    // The items are collected before the first change, so the loop does not walk a set that its
    // own calls alter. Items already in the wanted state are not in the list.
    std::vector<QStandardItem*> items;
    if (checked)
        tree->GetAllUnCheckedItem(items);
    else
        tree->GetAllCheckedItem(items);
    for (QStandardItem* item : items) {
        tree->CheckItem(item, checked);
        tree->UpdateSelectedState(item, checked);
    }
}

// Drops the remembered channels and the marked days, but does not touch the check marks in the
// tree; CheckAllItems is there for those.
void QueryDeviceTreeAndView::ClearCheckedState()
{
    m_channelIds.clear();
    m_checkedList.clear();
    m_pRecordDays->ClearRecordDays();
    emit SignalRecordDaysCleared();
}

QStringList QueryDeviceTreeAndView::CheckedChannels() const
{
    QStringList channels;
    // Keeps the order of m_checkedList. A key without a stored identifier yields an empty string,
    // so the result has as many entries as the list.
    for (const NodeKey& key : m_checkedList)
        channels << QString::fromUtf8(m_channelIds.value(key));
    return channels;
}

// --- channels for a query -----------------------------------------------------------------------------

void QueryDeviceTreeAndView::GetQueryChannels(std::vector<std::string>& channels)
{
    // Emptied first, so an early return below hands back an empty list, which OnQueryDeviceRecord
    // takes as nothing to search.
    channels.clear();
    if (!pBtnDevice->isChecked()) {
        ViewItemData view;
        if (pViewCtrl == nullptr || !pViewCtrl->GetCurrentView(view)) {
            ShowFailed(tr("Please select a view!"));
            return;
        }
        // The limit counts the windows of the split, including empty ones, not the distinct
        // channels in them.
        if (view.stSplitInfo.count > MaxCheckedChannels) {
            ShowFailed(tr("This view have more than %1 windows!").arg(MaxCheckedChannels));
            return;
        }
        for (const ViewChnlInfo_t& window : view.lstChnls) {
            // A window that showed an e-map holds a map position, not a channel.
            if (window.strSource.isEmpty() || window.nStreamType == -2)
                continue;
            const std::string channel = window.strSource.toUtf8().toStdString();
            // A channel shown in several windows is searched once, and the order of the windows is
            // kept: windows with A, B, A give A, B.
            if (std::find(channels.begin(), channels.end(), channel) == channels.end())
                channels.push_back(channel);
        }
        return;
    }

    std::vector<QStandardItem*> checked;
    GetTreeCtrl()->GetAllCheckedItem(checked);
    MeridLogic::IDeviceManager* devices = Devices();
    for (const QStandardItem* item : checked) {
        const int kind = KindOf(item);
        // In the group tree the checked items can be devices as well as channels. A device with
        // fewer than two video channels stands for its channel 0, so device 57 gives 57$1$0$0. A
        // larger device is skipped, because its checked channel nodes come up in this loop
        // themselves.
        if (m_groupMode && kind == 2) {
            if (devices != nullptr && devices->GetChannelCount(NumberOf(item), MeridLogic::ChannelVideo) < 2)
                channels.push_back(ChannelIdentifier(NumberOf(item), 0).toStdString());
            continue;
        }
        QByteArray channel;
        // Nodes of other kinds are passed over, and so is a channel whose record the device
        // manager can no longer supply.
        if (kind == (m_groupMode ? 3 : 2) && ChannelOfNode(item, &channel, nullptr, nullptr))
            channels.push_back(channel.toStdString());
    }
    if (channels.empty())
        ShowFailed(tr("Please check at least one channel!"));
}

// --- highlighting -------------------------------------------------------------------------------------

void QueryDeviceTreeAndView::HighLightChannel(const QString& strChannelId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (strChannelId.isEmpty() || GetTreeCtrl() == nullptr || devices == nullptr)
        return;
    qint64 deviceId = -1;
    int channelNo = -1;
    // Without a device and a channel number there is nothing to look for, and the present
    // selection stays.
    if (ParseChannelIdString(strChannelId.toUtf8().constData(), &deviceId, &channelNo) != 0)
        return;
    MeridLogic::LogicDeviceInfo device;
    const bool known = devices->GetDeviceInfo(deviceId, device) == 0;
    QStandardItem* item = nullptr;
    // For a device of type 1 the channel number is ignored: the group tree selects the device node
    // itself, the region tree the node of the device's first channel.
    if (devices->GetDeviceType(deviceId) == 1) {
        if (m_groupMode)
            item = GetTreeItem(2, deviceId);
        else if (known && !device.m_channelIds.empty())
            item = GetTreeItem(2, device.m_channelIds.front());
    } else if (known) {
        // Tree nodes carry the channel key, while the identifier gives the number on the device,
        // so the keys are gone through until the number matches. For device 57 and number 3, the
        // node of the channel with m_number 3 is selected.
        for (const int64_t channelKey : device.m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(channelKey, channel) == 0 && channel.m_number == channelNo) {
                item = GetTreeItem(m_groupMode ? 3 : 2, channelKey);
                break;
            }
        }
    }
    if (item != nullptr)
        GetTreeCtrl()->SelectItem(item);
}

// --- device logic -------------------------------------------------------------------------------------

int QueryDeviceTreeAndView::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // The event may be cast only after its id has been tested. A signal is emitted instead of
    // changing the list here, so the work is done in the widget's thread even if the call comes
    // from another.
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceDeleted)
        emit SignalDeviceRemove(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

int QueryDeviceTreeAndView::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventDeviceInfoChanged)
        return 0;
    const int64_t deviceId = static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId;
    MeridLogic::IDeviceManager* devices = Devices();
    // The event is raised for devices of any type, so the type is looked up and the tree is left
    // alone unless an alarm host changed.
    if (devices != nullptr && devices->GetDeviceType(deviceId) == kAlarmHostType)
        emit SignalDealAlarmhostTree();
    return 0;
}

void QueryDeviceTreeAndView::OnDeviceRemove(int64_t iDeviceID)
{
    MeridLogic::IDeviceManager* devices = Devices();
    const int channelKind = m_groupMode ? 3 : 2;
    // Runs from the back, because removeAt shifts the later entries and a forward loop would skip
    // one.
    for (int i = m_checkedList.size() - 1; i >= 0; --i) {
        const NodeKey& key = m_checkedList.at(i);
        // Removal is the default: an entry whose kind is neither device nor channel in the present
        // tree is dropped as well.
        bool remove = true;
        if (m_groupMode && key.first == 2) {
            remove = key.second == iDeviceID;
        } else if (key.first == channelKind) {
            MeridLogic::ChannelRecord channel;
            // The channel's record may already be gone together with its device, so one that
            // cannot be read is removed too, not just one that still names the deleted device.
            remove = devices == nullptr || devices->GetChannel(key.second, channel) != 0 || channel.m_deviceId == iDeviceID;
        }
        if (remove)
            m_checkedList.removeAt(i);
    }
}

int QueryDeviceTreeAndView::OnQueryRecordDate(const char* cameraId, const char* days, int year, int month)
{
    // Null pointers become empty strings. The texts are copied into QString, so the receiver does
    // not depend on the caller's buffers after this call.
    emit SignalQueryHasRecordsDate(QString::fromUtf8(cameraId != nullptr ? cameraId : ""),
                                   QString::fromUtf8(days != nullptr ? days : ""), year, month);
    return 0;
}

// --- right-click menu ---------------------------------------------------------------------------------

void QueryDeviceTreeAndView::OnGroupTreeClicked(const QModelIndex& index, int iMouseButton)
{
    MeridLogic::IDeviceManager* devices = Devices();
    // 2 is the value of Qt::RightButton; other buttons are ignored, and below so are nodes that
    // are not devices.
    if (iMouseButton != 2 || m_pGroupTreeCtrl == nullptr || devices == nullptr)
        return;
    const QStandardItem* item = m_pGroupTreeCtrl->GetItem(index);
    if (item == nullptr || KindOf(item) != 2)
        return;
    RunDeviceNodeMenu(this, devices, NumberOf(item));
}

// --- notifications ------------------------------------------------------------------------------------

void QueryDeviceTreeAndView::ShowOfflineMessage(const std::set<QString>& names) const
{
    // The set holds distinct names in sorted order, so two channels of the same name count once
    // and the names shown do not follow the order of checking.
    if (names.empty())
        return;
    const QString channel = QObject::tr("Channel");
    auto it = names.begin();
    const QString first = *it;
    QString text;
    if (names.size() == 1) {
        // Passing the parts in a single arg call matters: they are put in together, so a name
        // containing %2 is not taken for a placeholder.
        text = QStringLiteral("%1\"%2\"%3").arg(channel, first, QObject::tr(" is offline, can not be checked!"));
    } else {
        // Stepping on is valid here because the set has at least two names. With Gate and Hall the
        // text names both; with more names, the first two are followed by "and so on".
        const QString second = *(++it);
        if (names.size() == 2)
            text = QStringLiteral("%1 %2 %3")
                       .arg(channel, QStringLiteral("\"%1\" %2 \"%3\"").arg(first, tr("and"), second),
                            QObject::tr(" are offline, can not be checked!"));
        else
            text = channel + QStringLiteral(" \"") + first + QStringLiteral("\", \"") + second + QStringLiteral("\" ") +
                   QObject::tr("and so on") + QObject::tr(" are offline, can not be checked!");
    }
    TalClientApp().AddNotification(QObject::tr("Prompt"), text, 1);
}

void QueryDeviceTreeAndView::ShowLimitMessage() const
{
    TalClientApp().AddNotification(QObject::tr("Prompt"),
                                   QObject::tr("Max checked channels cannot more than %1").arg(MaxCheckedChannels), 1);
}

void QueryDeviceTreeAndView::ShowFailed(const QString& text) const
{
    TalClientApp().AddNotification(tr("Failed!"), text, 1);
}

// --- nodes --------------------------------------------------------------------------------------------

QueryDeviceTreeAndView::NodeKey QueryDeviceTreeAndView::KeyOf(const QStandardItem* item)
{
    // The kind is part of the key because a device and a channel may carry the same number.
    return qMakePair(KindOf(item), NumberOf(item));
}

int QueryDeviceTreeAndView::KindOf(const QStandardItem* item)
{
    // The item must not be null. One without this data gives 0, which matches none of the kinds
    // tested here.
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}

qint64 QueryDeviceTreeAndView::NumberOf(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

QByteArray QueryDeviceTreeAndView::ChannelIdentifier(qint64 deviceId, int channelNo)
{
    // Device and channel number stand at the ends and the two middle parts are fixed: device 57
    // with channel 3 gives 57$1$0$3.
    return QByteArray::number(deviceId) + "$1$0$" + QByteArray::number(channelNo);
}

// Takes the node's number as a channel key, so callers must first make sure the node is a channel:
// kind 3 in the group tree, kind 2 in the region tree. A null output pointer skips that value, and
// on false none of the outputs is written.
bool QueryDeviceTreeAndView::ChannelOfNode(const QStandardItem* item, QByteArray* channelId, QString* name,
                                           qint64* deviceId) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    if (devices == nullptr || devices->GetChannel(NumberOf(item), channel) != 0)
        return false;
    if (channelId != nullptr)
        *channelId = ChannelIdentifier(channel.m_deviceId, channel.m_number);
    if (name != nullptr)
        *name = QString::fromStdString(channel.m_name);
    if (deviceId != nullptr)
        *deviceId = channel.m_deviceId;
    return true;
}
