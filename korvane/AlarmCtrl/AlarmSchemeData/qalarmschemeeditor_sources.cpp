// The source side of the event configuration page: the device tree, how a clicked node becomes a source
// and a source kind, the option panel and the alarm types each kind offers, and the external alarm inputs.

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditorform.h"
#include "View/Common/channelidfunc.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

namespace {
// Devices of this type get source kind 3, have their video channels hidden from the tree, and name
// their alarm inputs by number.
const int kAlarmHostType = 15;
const int kExternalAlarm = 2;
const int kNodeDevice = 2;
const int kNodeChannel = 3;

// Can return null. Callers check it before use, and SourceOfNode relies on its caller having done
// so.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Builds the key of an event source: Source(12, 1, 345) gives "12$1$0$345". A channel of 0 stands
// for the whole device. The second field is part of the key and is not the source kind that
// ShowSourceKind takes. SelectSource and LoadAlarmInputTree read the device back from the first
// field, so the device must stay in front.
QString Source(qint64 deviceId, int kind, qint64 channel)
{
    return QStringLiteral("%1$%2$0$%3").arg(deviceId).arg(kind).arg(channel);
}

// The source and kind a clicked node stands for; an empty source with kind -1 when none.
QPair<QString, int> SourceOfNode(MeridLogic::IDeviceManager* devices, int nodeKind, qint64 id)
{
    const QPair<QString, int> none(QString(), -1);
    if (nodeKind == kNodeDevice) {
        // An offline device counts as no source, so clicking it disables the option and settings
        // panels.
        if (!devices->IsDeviceOnline(id))
            return none;
        const int type = devices->GetDeviceType(id);
        // With fewer than two video channels the device gets kind 1, which offers channel and
        // device events side by side. With two or more it is handled like the types below as kind
        // 2, and its video events are set on the single channels.
        if (type == 1)
            return {Source(id, 1, 0), devices->GetChannelCount(id, MeridLogic::ChannelVideo) < 2 ? 1 : 2};
        if (type == 2 || type == 3 || type == 4 || type == 5 || type == 13 || type == 18)
            return {Source(id, 1, 0), 2};
        // The key carries 3 in its second field, as the keys of alarm inputs do, but with channel
        // 0 where an input has its channel id.
        if (type == kAlarmHostType)
            return {Source(id, 3, 0), 3};
        return none;
    }
    if (nodeKind != kNodeChannel)
        return none;
    MeridLogic::ChannelRecord channel;
    if (devices->GetChannel(id, channel) != 0)
        return none;
    MeridLogic::IDevice* device = devices->GetDevice(channel.m_deviceId);
    if (device == nullptr)
        return none;
    // A channel is usable only if it is online, its object is available and its device is online.
    // The channel object is released as soon as it has been asked.
    bool usable = false;
    if (IsChannelOnline(channel.m_deviceId, static_cast<unsigned>(channel.m_number))) {
        if (MeridLogic::IChannel* object = device->GetChannel(channel.m_kind, channel.m_number)) {
            usable = object->IsAvailable() && device->IsOnline();
            object->Release();
        }
    }
    // Released before the checks that follow, so that each way out from here has given the device
    // back. Nothing below may use the pointer.
    device->Release();
    if (!usable || channel.m_kind != MeridLogic::ChannelVideo)
        return none;
    // The key holds the channel's id, not its number on the device. Kinds 4 and 0 get the same
    // buttons and alarm types in ShowSourceKind.
    return {Source(channel.m_deviceId, 1, channel.m_id), devices->GetDeviceType(channel.m_deviceId) == 18 ? 4 : 0};
}
} // namespace

// Builds the tree inside wndDevTree. The manager and model are set before
// HideAlarmHostVideoChannels, which needs m_tree to exist. A click and a change of the search both
// lead to the same slot, which reads the selected item itself.
void QAlarmSchemeEditor::InitDeviceTree()
{
    QTalClientApp& app = TalClientApp();
    m_tree = new MeridComponent::GroupTreeCtrl(m_ui->wndDevTree);
    m_tree->setObjectName(QStringLiteral("treeDevice"));
    m_tree->SetDeviceManager(app.m_pDeviceManager);
    if (app.m_pGroupTreeModel != nullptr)
        m_tree->SetModel(app.m_pGroupTreeModel);
    m_tree->SetDragDropMode(0);
    m_tree->HideNodeEmap(true);
    for (const int type : {7, 10, 12, 14, 16})
        m_tree->AddDeviceBlackList(type);
    m_tree->SetSearchVisible(true);
    HideAlarmHostVideoChannels();
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QAlarmSchemeEditor::OnGroupTreeFocusChanged);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this,
            &QAlarmSchemeEditor::OnGroupTreeFocusChanged);
    auto* box = new QHBoxLayout(m_ui->wndDevTree);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

// Collects the ids of the video channels of one alarm host. The set is empty for any other device
// type or without a device manager, and channels whose record can't be read are left out.
QSet<qint64> QAlarmSchemeEditor::AlarmHostVideoChannels(qint64 deviceId) const
{
    QSet<qint64> hidden;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || devices->GetDeviceType(deviceId) != kAlarmHostType)
        return hidden;
    std::vector<int64_t> channels;
    devices->GetDeviceChannels(deviceId, channels);
    for (const int64_t id : channels) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo)
            hidden.insert(id);
    }
    return hidden;
}

void QAlarmSchemeEditor::HideAlarmHostVideoChannels()
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    std::vector<int64_t> all;
    devices->GetAllDevices(all);
    for (const int64_t id : all)
        m_hiddenChannels += AlarmHostVideoChannels(id);
    m_tree->HideNodeChannel(m_hiddenChannels);
}

// Does for one device what HideAlarmHostVideoChannels does for all. The tree is called only if at
// least one channel is not hidden yet.
void QAlarmSchemeEditor::HideAlarmHostVideoChannelsOf(qint64 deviceId)
{
    const QSet<qint64> channels = AlarmHostVideoChannels(deviceId);
    if (channels.isEmpty() || m_hiddenChannels.contains(channels))
        return;
    // The tree takes the whole set at every call, so the channels hidden before stay hidden.
    m_hiddenChannels += channels;
    m_tree->HideNodeChannel(m_hiddenChannels);
}

// Without a selected item the source stays empty with kind -1, and SelectSource then clears and
// disables the page.
void QAlarmSchemeEditor::OnGroupTreeFocusChanged()
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    QPair<QString, int> source(QString(), -1);
    if (const QStandardItem* item = m_tree->GetSelectedItem()) {
        source = SourceOfNode(devices, item->data(MeridModel::TreeRoleNodeKind).toInt(),
                              item->data(MeridModel::TreeRoleNodeId).toLongLong());
    }
    SelectSource(source.first, source.second);
}

// Moves the page to another source. The enabled state is set at every call, but the rest is
// skipped when the source is the one already shown, so a second click on the same node does not
// reload its scheme.
void QAlarmSchemeEditor::SelectSource(const QString& source, int kind)
{
    m_ui->wndOption->setEnabled(!source.isEmpty());
    m_ui->wndSettings->setEnabled(!source.isEmpty());
    if (source == m_currentKey.strEventSource)
        return;
    const qint64 deviceId = source.section(QLatin1Char('$'), 0, 0).toLongLong();
    MeridLogic::IDeviceManager* devices = Devices();
    m_notifyEditor->SetAlarmHostMode(devices != nullptr && devices->GetDeviceType(deviceId) == kAlarmHostType);
    // Takes no argument, so it has to run while m_currentKey still holds the source being left.
    SaveCurrentScheme();
    // Type -1 means that no alarm type is chosen yet; OnOptionBtnClicked fills it in from the list
    // it shows.
    m_currentKey = AlarmEventKey_t(source, -1);
    // Must come before ShowSourceKind, which looks at the number of items in this tree to decide
    // whether to offer the alarm input button.
    LoadAlarmInputTree(source);
    if (!source.isEmpty()) {
        ShowSourceKind(kind);
        return;
    }
    m_alarmInKey.strEventSource.clear();
    LoadScheme(AlarmScheme_t());
    RefreshSchemeMarks();
}

// Lists the alarm inputs of the device named in the source. The tree is cleared first, so on each
// false return it is left empty and no inputs of the previous device remain.
bool QAlarmSchemeEditor::LoadAlarmInputTree(const QString& source)
{
    QTreeWidget* tree = m_ui->treeAlarmIn;
    tree->clear();
    const QStringList fields = source.split(QLatin1Char('$'));
    bool isNumber = false;
    const qint64 deviceId = fields.isEmpty() ? 0 : fields.first().toLongLong(&isNumber);
    MeridLogic::IDeviceManager* devices = Devices();
    if (!isNumber || devices == nullptr)
        return false;
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetDeviceInfo(deviceId, info) != 0)
        return false;
    const bool alarmHost = devices->GetDeviceType(deviceId) == kAlarmHostType;
    QList<QPair<QString, QString>> inputs;
    for (const int64_t id : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) != 0 || channel.m_kind != MeridLogic::ChannelAlarmInput)
            continue;
        // Inputs of an alarm host are named by position, counted from 1: channel number 4 becomes
        // the translated "DefenceArea" followed by 5. Inputs of other devices keep their own
        // names.
        const QString name = alarmHost ? QCoreApplication::translate("QObject", "DefenceArea") + QString::number(channel.m_number + 1)
                                       : QString::fromStdString(channel.m_name);
        inputs.append({name, Source(deviceId, 3, id)});
    }
    if (inputs.isEmpty())
        return false;

    FillAlarmInTree(QString::fromStdString(info.m_name), inputs);
    return true;
}

// The unique connection keeps repeated calls from stacking up, which would run
// OnTypeSelectionChanged several times for one change. Disconnecting a list that isn't connected
// does no harm.
void QAlarmSchemeEditor::ConnectTypeList(QAlarmListItemView* list, bool on)
{
    if (on)
        connect(list, &QAlarmListItemView::SignalCurrentItemChanged, this, &QAlarmSchemeEditor::OnTypeSelectionChanged,
                Qt::UniqueConnection);
    else
        disconnect(list, &QAlarmListItemView::SignalCurrentItemChanged, this, &QAlarmSchemeEditor::OnTypeSelectionChanged);
}

// Offers the buttons and alarm types that fit the kind, then clicks one button. The alarm input
// tree must already be loaded for the new source.
void QAlarmSchemeEditor::ShowSourceKind(int kind)
{
    QAbstractButton* previous = m_ui->buttonGroupType->checkedButton();
    if (previous == nullptr)
        previous = m_ui->btnChnnel;
    for (QAbstractButton* button : m_ui->buttonGroupType->buttons())
        button->hide();

    const bool channelSource = kind == 0 || kind == 4;
    // Goes through the full list of types, adding the allowed ones and hiding the others. The list
    // is disconnected meanwhile, so that filling it is not taken for a choice by the user.
    auto fill = [this](QAlarmListItemView* list, const QList<int>& types, const QList<int>& allowed) {
        ConnectTypeList(list, false);
        for (const int type : types) {
            if (allowed.contains(type))
                list->AddMainItem(GetAlarmTypeText(type, true), type);
            else
                list->HideItem(type);
        }
        ConnectTypeList(list, true);
    };
    const QList<int> thermal = GetThermalAlarmTypes();
    fill(m_ui->listChannel, GetVideoAlarmTypes() + thermal,
         (channelSource ? GetChannelVideoAlarmTypes() + thermal : GetBasicVideoAlarmTypes()));
    // Only kind 2 goes without the voltage types.
    fill(m_ui->listDevError, GetDeviceAlarmTypes(),
         kind == 2 ? GetDeviceAlarmTypesNoVoltage() : GetDeviceAlarmTypesWithVoltage());
    fill(m_ui->listAlarmHost, GetAlarmHostAlarmTypes(), GetAlarmHostAlarmTypes());
    for (const int type : GetExternalAlarmTypes())
        m_ui->listDefence->AddMainItem(GetAlarmTypeText(type, true), type);

    const bool hasInputs = m_ui->treeAlarmIn->topLevelItemCount() > 0;
    QAbstractButton* click = nullptr;
    switch (kind) {
    case 0:
    case 4:
        m_ui->btnChnnel->show();
        click = m_ui->btnChnnel;
        break;
    case 1:
        m_ui->btnChnnel->show();
        m_ui->btnAlarmIn->setVisible(hasInputs);
        m_ui->btnDevError->show();
        // All buttons were hidden above, so one that is not hidden now was shown again for this
        // kind, and the user's last option is kept. If that was btnAlarmIn and the new device has
        // no inputs, btnChnnel is taken. isHidden() is used because isVisible() is also false
        // while the page itself is not on screen.
        click = !previous->isHidden() ? previous : m_ui->btnChnnel;
        break;
    case 2:
        m_ui->btnDevError->show();
        m_ui->btnAlarmIn->setVisible(hasInputs);
        // Coming from btnChnnel, which this kind does not show, the choice falls on the alarm
        // inputs if there are some, else on the device events.
        click = !previous->isHidden() ? previous : (hasInputs ? m_ui->btnAlarmIn : m_ui->btnDevError);
        break;
    case 3:
        m_ui->btnAlarmIn->setVisible(hasInputs);
        m_ui->btnAlarmHost->show();
        click = m_ui->btnAlarmHost;
        break;
    default:
        break;
    }
    // click() emits the clicked signal even if the button is already checked, so handlers also run
    // when the option stays the same but the source is new.
    if (click != nullptr)
        click->click();
    m_sourceKind = kind;
}

// Shows the list that belongs to the checked button and loads the scheme for its current entry.
// The scheme is saved before the keys are reset, and only the visible list or tree is connected
// again at the end.
void QAlarmSchemeEditor::OnOptionBtnClicked()
{
    RebuildOptionPanel();
    SaveCurrentScheme();
    m_lastOption = m_ui->buttonGroupType->checkedButton();
    m_alarmInKey.strEventSource.clear();
    m_currentKey.AlarmType = -1;
    // Undoes the disabling done below when the alarm input tree had no current item.
    m_ui->wndSettings->setEnabled(true);
    for (QAlarmListItemView* list : {m_ui->listChannel, m_ui->listAlarmHost, m_ui->listDevError})
        ConnectTypeList(list, false);
    disconnect(m_ui->treeAlarmIn, &QTreeWidget::currentItemChanged, this, &QAlarmSchemeEditor::OnAlarmInChanged);

    QAbstractButton* checked = m_ui->buttonGroupType->checkedButton();
    QAlarmListItemView* active = nullptr;
    if (checked == m_ui->btnAlarmIn) {
        m_ui->treeAlarmIn->show();
        for (QWidget* other : {static_cast<QWidget*>(m_ui->listChannel), static_cast<QWidget*>(m_ui->listDevError),
                               static_cast<QWidget*>(m_ui->listAlarmHost), static_cast<QWidget*>(m_ui->listDefence)})
            other->hide();
        // In this option the source comes from the selected input and goes into m_alarmInKey,
        // while m_currentKey keeps the device with type -1. Without a selected input there is
        // nothing to configure, so the settings are disabled.
        const QTreeWidgetItem* current = m_ui->treeAlarmIn->currentItem();
        const QString source = current != nullptr ? current->data(0, Qt::UserRole).toString() : QString();
        m_ui->wndSettings->setEnabled(!source.isEmpty());
        m_alarmInKey.strEventSource = source;
        connect(m_ui->treeAlarmIn, &QTreeWidget::currentItemChanged, this, &QAlarmSchemeEditor::OnAlarmInChanged,
                Qt::UniqueConnection);
        ShowCurrentScheme();
        return;
    }
    if (checked == m_ui->btnChnnel)
        active = m_ui->listChannel;
    else if (checked == m_ui->btnDevError)
        active = m_ui->listDevError;
    else if (checked == m_ui->btnAlarmHost)
        active = m_ui->listAlarmHost;
    if (active == nullptr) {
        ShowCurrentScheme();
        return;
    }
    for (QWidget* list : {static_cast<QWidget*>(m_ui->listChannel), static_cast<QWidget*>(m_ui->treeAlarmIn),
                          static_cast<QWidget*>(m_ui->listDevError), static_cast<QWidget*>(m_ui->listAlarmHost)})
        list->setVisible(list == active);
    m_ui->listDefence->hide();
    // The type is read before the list is connected, so ShowCurrentScheme below already works with
    // the full key.
    m_currentKey.AlarmType = active->CurrentItemId();
    ConnectTypeList(active, true);
    ShowCurrentScheme();
}

// Appends the widgets in the order OptionColumn returns. Qt takes a widget out of its layout
// before adding it again, so repeated calls move widgets and do not duplicate them.
void QAlarmSchemeEditor::RebuildOptionPanel()
{
    QVBoxLayout* layout = m_ui->verticalLayout;
    const QList<QWidget*> column =
        OptionColumn(layout, m_ui->buttonGroupType, m_ui->wndContainer, m_ui->wndOption);
    for (QWidget* widget : column)
        layout->addWidget(widget);
}

// Fills the lists before a source is chosen. Only listChannel has a subgroup, which holds the IVS
// types; listDefence starts with the external alarm alone.
void QAlarmSchemeEditor::InitTypeLists()
{
    auto name = [](int type) { return GetAlarmTypeText(type, true); };
    m_ui->listChannel->ShowSubGroup(true);
    for (const int type : GetBasicVideoAlarmTypes())
        m_ui->listChannel->AddMainItem(name(type), type);
    m_ui->listChannel->SetSubGroupTitle(tr("IVS Alarm"));
    for (const int type : GetIvsAlarmTypes())
        m_ui->listChannel->AddSubItem(name(type), type);
    m_ui->listDevError->ShowSubGroup(false);
    for (const int type : GetDeviceAlarmTypes())
        m_ui->listDevError->AddMainItem(name(type), type);
    m_ui->listAlarmHost->ShowSubGroup(false);
    for (const int type : GetAlarmHostAlarmTypes())
        m_ui->listAlarmHost->AddMainItem(name(type), type);
    m_ui->listDefence->ShowSubGroup(false);
    m_ui->listDefence->AddMainItem(name(kExternalAlarm), kExternalAlarm);
}
