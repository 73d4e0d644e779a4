// The source side of the event linkage page: the door tree, how a clicked node becomes a source, the
// accordion of event kinds with their type lists, and the alarm inputs of a chosen controller.

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItem>
#include <QTreeWidget>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "View/Common/alarmtypename.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"

namespace {
// OnCopyTo tests the device type against its own constant of this value; the two must stay equal.
constexpr int kControllerType = 12;
// The node kinds are compared with what the tree stores under TreeRoleNodeKind.
constexpr int kNodeDevice = 2;
constexpr int kNodeChannel = 3;
// The source kinds only pass from OnGroupTreeFocusChanged through SetSource to SetSourceKind; -1
// goes with an empty source.
constexpr int kSourceDoor = 3;
constexpr int kSourceController = 4;

// The door a channel node stands for, empty when the door cannot be edited now (unknown channel, device
// gone or offline, channel unavailable or not a door).
QString DoorSourceOf(MeridLogic::IDeviceManager* devices, qint64 channelId)
{
    MeridLogic::ChannelRecord channel;
    if (devices->GetChannel(channelId, channel) != 0)
        return QString();
    MeridLogic::IDevice* device = devices->GetDevice(channel.m_deviceId);
    if (device == nullptr)
        return QString();
    MeridLogic::IChannel* object = device->GetChannel(channel.m_kind, channel.m_number);
    if (object == nullptr) {
        device->Release();
        return QString();
    }
    // Both states are read before the two references are given back, because neither object may be
    // used after its Release.
    const bool usable = object->IsAvailable() && device->IsOnline();
    object->Release();
    device->Release();
    if (!usable || channel.m_kind != MeridLogic::ChannelDoor)
        return QString();
    // Channel 42 of device 7 gives 7$1$0$42. OnCopyTo relies on exactly four fields, with the
    // device first and the channel last.
    return QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_id);
}
} // namespace

void ACSEventSchemeEditor::BuildDeviceTree()
{
    m_tree = new MeridComponent::GroupTreeCtrl(m_ui->wndDevTree);
    m_tree->setObjectName(QStringLiteral("treeDevice"));
    m_tree->SetDeviceManager(m_services.deviceManager);
    // The page is the model's parent, but the destructor deletes the model itself to keep the
    // order of tree first, model second.
    m_treeModel = new MeridModel::ACSGroupTreeModel(m_services.deviceManager, 1, this);
    m_treeModel->SetExpandInterface(m_services.treeExpand);
    m_tree->SetModel(m_treeModel);
    m_tree->SetDragDropMode(0);
    m_tree->HideNodeEmap(true);
    m_tree->AddDeviceWhiteList(kControllerType);
    m_tree->AddChannelWhiteList(MeridLogic::ChannelDoor);
    // A click and a changed search lead to the same slot, which reads the selection afresh, so a
    // search that leaves nothing selected clears the source.
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &ACSEventSchemeEditor::OnGroupTreeFocusChanged);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this,
            &ACSEventSchemeEditor::OnGroupTreeFocusChanged);
    auto* box = new QHBoxLayout(m_ui->wndDevTree);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

void ACSEventSchemeEditor::FillEventTypeLists()
{
    const QList<QPair<QAlarmListItemView*, QList<int>>> lists{
        {m_ui->listAlarm, GetACSAlarmTypes()},
        {m_ui->listAbnormal, GetACSAbnormalEventTypes()},
        {m_ui->listNormal, GetACSNormalEventTypes()},
    };
    for (const auto& list : lists) {
        list.first->ShowSubGroup(false);
        // The type number serves as the item's id: OnOptionBtnClicked reads it back as the key's
        // AlarmType and RefreshSchemeMarks addresses the item by it.
        for (const int type : list.second)
            list.first->AddMainItem(GetAlarmTypeName(type), type);
    }
}

// Turns the selected node into a source: a usable door, an online controller, or an empty source
// for anything else, which disables editing. Without a device manager the page stays as it is.
void ACSEventSchemeEditor::OnGroupTreeFocusChanged()
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (devices == nullptr)
        return;
    const QStandardItem* item = m_tree->GetSelectedItem();
    if (item == nullptr) {
        SetSource(QString(), -1);
        return;
    }
    const qint64 id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    if (kind == kNodeChannel) {
        const QString door = DoorSourceOf(devices, id);
        SetSource(door, door.isEmpty() ? -1 : kSourceDoor);
        return;
    }
    if (kind == kNodeDevice && devices->IsDeviceOnline(id) && devices->GetDeviceType(id) == kControllerType) {
        // Device 7 gives 7$1$1$0. BuildAlarmInTree needs only the first field of it to list the
        // inputs.
        SetSource(QStringLiteral("%1$1$1$0").arg(id), kSourceController);
        return;
    }
    SetSource(QString(), -1);
}

void ACSEventSchemeEditor::SetSource(const QString& source, int sourceKind)
{
    // Set before the comparison below, so the panes are right even when the source stays the same.
    // The option column must also be enabled before SetSourceKind, since click does nothing on a
    // disabled button.
    m_ui->wndOption->setEnabled(!source.isEmpty());
    m_ui->wndSettings->setEnabled(!source.isEmpty());
    if (source == m_currentKey.strEventSource)
        return;
    // Must run while m_currentKey still names the old source, or the edits on screen would be
    // stored under the new one.
    SaveCurrentScheme();
    m_currentKey = AlarmEventKey_t(source, -1);
    // Filled before SetSourceKind, whose click makes OnOptionBtnClicked read the tree's current
    // item.
    BuildAlarmInTree(source);
    if (!source.isEmpty()) {
        SetSourceKind(sourceKind);
        return;
    }
    // With no source the pages go back to the values of a default scheme, so nothing of the former
    // source stays on screen.
    m_alarmInKey.strEventSource.clear();
    LoadScheme(AlarmScheme_t());
    RefreshSchemeMarks();
}

void ACSEventSchemeEditor::SetSourceKind(int sourceKind)
{
    for (QAbstractButton* button : m_ui->buttonGroupType->buttons())
        button->hide();
    if (sourceKind == kSourceDoor) {
        m_ui->btnAlarm->show();
        m_ui->btnAbnormal->show();
        m_ui->btnNormal->show();
        // Clicking emits the group's signal even when btnAlarm is already checked, so
        // OnOptionBtnClicked runs for each new door.
        m_ui->btnAlarm->click();
    } else if (sourceKind == kSourceController) {
        m_ui->btnExternalAlarm->show();
        // Without this the click would not check the button, and OnOptionBtnClicked would still
        // find a door kind checked.
        m_ui->btnExternalAlarm->setCheckable(true);
        m_ui->btnExternalAlarm->click();
    }
}

bool ACSEventSchemeEditor::BuildAlarmInTree(const QString& source)
{
    QTreeWidget* tree = m_ui->treeAlarmIn;
    // Cleared first, so each return of false below leaves an empty tree rather than the inputs of
    // the former device.
    tree->clear();
    // An empty source gives no fields and ends here. A door's source goes on as well, since its
    // first field is the device too.
    const QStringList fields = source.split(QLatin1Char('$'), Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return false;
    bool isNumber = false;
    const qint64 deviceId = fields.first().toLongLong(&isNumber, 10);
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!isNumber || devices == nullptr)
        return false;
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetDeviceInfo(deviceId, info) != 0)
        return false;
    const bool controller = devices->GetDeviceType(deviceId) == kControllerType;
    QList<QPair<QString, QString>> inputs;
    for (const int64_t id : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        // Unknown channels and those of other kinds, such as doors, are passed over.
        if (devices->GetChannel(id, channel) != 0 || channel.m_kind != MeridLogic::ChannelAlarmInput)
            continue;
        // Input 15 of device 7 becomes 7$3$1$15 on a controller and 7$3$0$15 on another device.
        // This string is the source part of the input's scheme key.
        const QString input = QStringLiteral("%1$3$%2$%3").arg(deviceId).arg(controller ? 1 : 0).arg(id);
        inputs.append({QString::fromStdString(channel.m_name), input});
    }
    if (inputs.isEmpty())
        return false;

    FillAlarmInTree(QString::fromStdString(info.m_name), inputs);
    return true;
}

// Numbers the rows from 0 in the order OptionColumn returns. It runs first in OnOptionBtnClicked,
// when the clicked button is already checked.
void ACSEventSchemeEditor::RebuildOptionPanel()
{
    QGridLayout* layout = m_ui->gridLayout;
    const QList<QWidget*> column =
        OptionColumn(layout, m_ui->buttonGroupType, m_ui->wndContainer, m_ui->wndOption);
    int row = 0;
    for (QWidget* widget : qAsConst(column))
        layout->addWidget(widget, row++, 0);
}

void ACSEventSchemeEditor::ConnectTypeLists(bool connectChecked)
{
    // Everything is disconnected before anything is connected, so repeated calls never leave a
    // double connection that would run the slot twice.
    for (QAlarmListItemView* list : {m_ui->listAlarm, m_ui->listAbnormal, m_ui->listNormal})
        disconnect(list, &QAlarmListItemView::SignalCurrentItemChanged, this, &ACSEventSchemeEditor::OnTypeSelectionChanged);
    disconnect(m_ui->treeAlarmIn, &QTreeWidget::currentItemChanged, this, &ACSEventSchemeEditor::OnAlarmInChanged);
    if (!connectChecked)
        return;
    const QList<QPair<QAbstractButton*, QAlarmListItemView*>> kinds{
        {m_ui->btnAlarm, m_ui->listAlarm}, {m_ui->btnAbnormal, m_ui->listAbnormal}, {m_ui->btnNormal, m_ui->listNormal}};
    // Only the list of the checked kind may change the key; the hidden lists stay unconnected.
    for (const auto& kind : kinds) {
        if (kind.first->isChecked())
            connect(kind.second, &QAlarmListItemView::SignalCurrentItemChanged, this,
                    &ACSEventSchemeEditor::OnTypeSelectionChanged);
    }
}

void ACSEventSchemeEditor::OnOptionBtnClicked()
{
    RebuildOptionPanel();
    // Has to come before m_currentOption and both keys change, because they tell where the values
    // on screen belong.
    SaveCurrentScheme();
    m_currentOption = m_ui->buttonGroupType->checkedButton();
    m_alarmInKey.strEventSource.clear();
    m_currentKey.AlarmType = -1;
    m_ui->wndSettings->setEnabled(true);
    // Keeps the lists and the input tree from reporting to the page while they are shown and
    // hidden; the one in use is connected again below.
    ConnectTypeLists(false);

    const QList<QPair<QAbstractButton*, QAlarmListItemView*>> kinds{
        {m_ui->btnAlarm, m_ui->listAlarm}, {m_ui->btnAbnormal, m_ui->listAbnormal}, {m_ui->btnNormal, m_ui->listNormal}};
    QAlarmListItemView* active = nullptr;
    for (const auto& kind : kinds) {
        if (kind.first->isChecked())
            active = kind.second;
    }
    // No active list means that the external kind is checked, so the alarm input tree is shown
    // instead.
    if (active != nullptr) {
        for (const auto& kind : kinds)
            kind.second->setVisible(kind.second == active);
        m_ui->treeAlarmIn->hide();
        m_currentKey.AlarmType = active->CurrentItemId();
        ConnectTypeLists(true);
    } else {
        for (const auto& kind : kinds)
            kind.second->hide();
        m_ui->treeAlarmIn->show();
        const QTreeWidgetItem* current = m_ui->treeAlarmIn->currentItem();
        const QVariant source = current != nullptr ? current->data(0, Qt::UserRole) : QVariant();
        // With no current input, or an item that carries no source, the settings stay disabled and
        // the key's source empty.
        m_ui->wndSettings->setEnabled(source.isValid());
        m_alarmInKey.strEventSource = source.isValid() ? source.toString() : QString();
        // The ConnectTypeLists(false) above removed any earlier connection, so this is the only
        // one.
        connect(m_ui->treeAlarmIn, &QTreeWidget::currentItemChanged, this, &ACSEventSchemeEditor::OnAlarmInChanged);
    }
    // Comes last, when the key, the visible list and the connections all belong to the new kind.
    ShowCurrentScheme();
}
