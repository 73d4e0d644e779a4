/*
 * Builds the editor's form and door tree, loads one group into them and keeps the tree's check
 * marks in step. The constructor ends by loading an empty group in mode 0, so a caller must load a
 * real one before OK can be pressed. InitTimeZones has to run before SetDoorGroup, which can only
 * select a zone already in the box. SetDoorGroup turns the stored doors into m_groupChannelIds,
 * and RefreshCheckMarks ticks the tree from that set. showEvent gathers the hidden nodes, which
 * CollectNewDoors later reads to keep stored doors that were not on offer.
 */
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"

#include <QGuiApplication>
#include <QRegExpValidator>
#include <QScreen>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/doorgroupedithost.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"

namespace {
// Compared with what the tree model keeps under TreeRoleNodeKind. Nodes of other kinds get no
// check state from RefreshCheckMarks and are only walked through to their children.
constexpr int kKindDevice = 2;
constexpr int kKindChannel = 3;
constexpr int kTreeMode = 1;
// Recorders and the intercom units never hold doors of a group.
constexpr int kHiddenDeviceTypes[] = {7, 10, 11};
constexpr int kTypeController = 12;
} // namespace

DoorGroupEditWidget::DoorGroupEditWidget(const ACSServices& services, DoorGroupEditHost* host, QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, parent,
                            LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_host(host)
    , m_pUi(new DoorGroupEditWidgetForm)
{
    auto* form = new QWidget(GetCentralWidget());
    // Has to come before the connections and the tree setup, which dereference the widgets it
    // creates.
    m_pUi->SetupUi(form);
    AddCentralWidget(form);
    SetCloseAnimaEnable(false);

    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &DoorGroupEditWidget::OnBtnCancelClicked);
    // Escape rejects a QDialog without its Cancel button, so the host is asked to refresh on that
    // way out too.
    connect(this, &QDialog::rejected, this, &DoorGroupEditWidget::OnBtnCancelClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &DoorGroupEditWidget::OnBtnOkClicked);
    connect(m_pUi->lineDoorGroupName, &QLineEdit::textChanged, this, &DoorGroupEditWidget::OnEditChanged);
    connect(m_pUi->tvDevice, &MeridComponent::DeviceTreeCtrl::SignalChecked, this,
            &DoorGroupEditWidget::OnGroupItemChecked);
    m_pUi->lineDoorGroupName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^\\\\/:*?\"<>|]*")), m_pUi->lineDoorGroupName));

    m_treeModel = new MeridModel::ACSGroupTreeModel(m_services.deviceManager, kTreeMode, this);
    m_treeModel->SetExpandInterface(m_services.treeExpand);

    MeridComponent::GroupTreeCtrl* tree = m_pUi->tvDevice;
    tree->SetDeviceManager(m_services.deviceManager);
    tree->SetModel(m_treeModel);
    tree->SetDragDropMode(0);
    for (int type : kHiddenDeviceTypes)
        tree->AddDeviceBlackList(type);
    tree->AddChannelWhiteList(MeridLogic::ChannelDoor);
    tree->AddDeviceWhiteList(kTypeController);
    tree->HideNodeEmap(true);
    tree->EnableCheckBox(true);

    const DoorGroup_t empty;
    SetDoorGroup(&empty, 0);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("DoorGroupEditWidget.css"), QStringLiteral("/theme1/ACS/"));
}

DoorGroupEditWidget::~DoorGroupEditWidget()
{
    // The view lets go of the model before the model dies. Deleting the model by hand also takes
    // it off this dialog's child list, so Qt does not delete it again. Deleting m_pUi frees only
    // the struct of pointers; the widgets belong to their Qt parents.
    m_pUi->tvDevice->SetModel(nullptr);
    delete m_treeModel;
    delete m_pUi;
}

Facetta::LXLineEditEx* DoorGroupEditWidget::NameEdit() const
{
    return m_pUi->lineDoorGroupName;
}

LXGUI::LXComboBox* DoorGroupEditWidget::TimeZoneBox() const
{
    return m_pUi->cmbTimeZoneSelect;
}

MeridComponent::GroupTreeCtrl* DoorGroupEditWidget::DoorTree() const
{
    return m_pUi->tvDevice;
}

// Without a right manager the box stays empty, and OnBtnOkClicked then falls back to time zone 0.
// The item data is the zone's id, which SetDoorGroup searches for and OnBtnOkClicked stores.
void DoorGroupEditWidget::InitTimeZones()
{
    LXGUI::LXComboBox* box = m_pUi->cmbTimeZoneSelect;
    box->clear();
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return;
    box->addItem(rights->GetTimeZoneName(0), 0u);
    QList<TimeZone_t> zones;
    rights->GetTimeZoneList(zones);
    for (const TimeZone_t& zone : zones) {
        // Special-day zones belong to the gate lanes, never to a door group.
        if (zone.TimeZoneType != 1)
            box->addItem(zone.TimeZoneName, zone.TimeZoneID);
    }
    box->setCurrentIndex(0);
}

void DoorGroupEditWidget::SetDoorGroup(const DoorGroup_t* group, int mode)
{
    m_mode = mode;
    // Emptied up front because nothing refills the list without a right manager, and the doors of
    // the group loaded before would otherwise pass for this one's.
    m_oldDoors.clear();
    m_treeModel->SetExpandInterface(m_services.treeExpand);
    const DoorGroup_t given = group ? *group : DoorGroup_t();
    // TimeZoneName is not taken over here; OnBtnOkClicked looks it up again for the zone then
    // chosen.
    m_group.DoorGroupID = given.DoorGroupID;
    m_group.DoorGroupName = given.DoorGroupName;
    m_group.TimeZoneID = given.TimeZoneID;
    m_group.DoorGroupType = given.DoorGroupType;
    m_group.OperatorType = given.OperatorType;

    RightManagerAnalyse* rights = m_services.rightManager;
    if (rights)
        rights->QueryDoorGroupDoors(m_group.DoorGroupID, m_oldDoors);
    m_groupChannelIds.clear();
    for (const DoorGroupDoor_t& door : m_oldDoors) {
        // A stored door is known by device and door number, the tree's nodes by channel id, so
        // each door is translated before the two can be compared.
        if (rights)
            m_groupChannelIds.insert(rights->GetDoorChannelId(door.DeviceID, door.DoorID));
    }
    // Must follow the filling of m_groupChannelIds, since the marks are computed from that set
    // alone. Nodes outside it are unchecked, which wipes the marks of the group shown before.
    RefreshCheckMarks();
    m_pUi->tvDevice->expandAll();

    LXGUI::LXComboBox* box = m_pUi->cmbTimeZoneSelect;
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemData(row).toULongLong() == m_group.TimeZoneID) {
            box->setCurrentIndex(row);
            break;
        }
    }

    // Setting the text fires textChanged, so OnEditChanged also cuts a loaded name that exceeds
    // kNameBytes.
    m_pUi->lineDoorGroupName->setText(m_group.DoorGroupName);
    // Mode 0 locks the name and both buttons; modes 1 and 2 unlock them. The title separates only
    // mode 1 from the rest.
    const bool editable = mode != 0;
    m_pUi->lineDoorGroupName->setEnabled(editable);
    SetButtonEnable(LXGUI::LXCustomDialog::Ok, editable);
    SetButtonEnable(LXGUI::LXCustomDialog::Cancel, editable);
    SetTitle(mode == 1 ? tr("Add DoorGroup") : tr("Edit DoorGroup"));
    update();
}

void DoorGroupEditWidget::RefreshCheckMarks()
{
    QStandardItem* root = m_treeModel->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        QStandardItem* top = root->child(row, 0);
        if (!top)
            continue;
        RefreshCheckMarks(top);
    }
}

// Walks the subtree depth first, setting a node before its children. The children are visited
// whatever the node's kind, so doors below unmarked nodes are reached as well.
void DoorGroupEditWidget::RefreshCheckMarks(QStandardItem* item)
{
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    if (kind == kKindDevice || kind == kKindChannel) {
        const bool checked = m_groupChannelIds.contains(item->data(MeridModel::TreeRoleNodeId).toLongLong());
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        m_pUi->tvDevice->UpdateSelectedState(item, checked);
    }
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem* child = item->child(row, 0))
            RefreshCheckMarks(child);
    }
}

void DoorGroupEditWidget::OnGroupItemChecked(const QModelIndex& index, bool checked)
{
    if (QStandardItem* item = m_pUi->tvDevice->GetItem(index))
        m_pUi->tvDevice->UpdateSelectedState(item, checked);
}

void DoorGroupEditWidget::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    // Rebuilt at each show, because controllers go on and off line and doors are switched on and
    // off between two openings. CollectNewDoors relies on these sets matching what the tree hides.
    m_hiddenChannels.clear();
    m_hiddenDevices.clear();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (devices) {
        std::vector<MeridLogic::ChannelRecord> channels;
        devices->GetChannelMap(channels);
        for (const MeridLogic::ChannelRecord& channel : channels) {
            // Without a right manager the door parameters cannot be read, so no door is hidden for
            // being switched off.
            if (channel.m_kind != MeridLogic::ChannelDoor || !m_services.rightManager)
                continue;
            MeridModel::_AcsReaderInfo reader;
            m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(channel.m_id), reader);
            if (!reader.bEnable)
                m_hiddenChannels.insert(channel.m_id);
        }
        std::vector<int64_t> deviceIds;
        devices->GetAllDevices(deviceIds);
        for (int64_t id : deviceIds) {
            if (!devices->IsDeviceOnline(id))
                m_hiddenDevices.insert(id);
        }
    }
    m_pUi->tvDevice->HideNodeChannel(m_hiddenChannels);
    m_pUi->tvDevice->HideNodeDevice(m_hiddenDevices);
}

void DoorGroupEditWidget::OnEditChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // Read before setText, which moves the cursor to the end of the line.
    const int cursor = edit->cursorPosition();
    if (edit == m_pUi->lineDoorGroupName) {
        const QString cut = TruncateByLocal8BitBytes(text, kNameBytes);
        // Fires textChanged again and re-enters this slot. The nested call finds the text already
        // short enough and does not set it again, which ends the recursion.
        if (cut != text)
            edit->setText(cut);
    }
    // Typing a 21st ASCII letter at the end leaves the cursor at 21 and the text at 20, so it is
    // clamped to 20. An edit at position 5 keeps the cursor at 5.
    edit->setCursorPosition(qMin(cursor, edit->text().size()));
}

void DoorGroupEditWidget::CenterOnScreen()
{
    const int width = 448;
    const int height = 504;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, width, height);
    // On a 1920 by 1080 screen the dialog lands at x = (1920 - 448) / 2 = 736 and y = (1080 - 504)
    // / 2 = 288. Without a screen the fallback rectangle has the dialog's own size, which gives 0,
    // 0.
    setGeometry((desktop.width() - width) / 2, (desktop.height() - height) / 2, width, height);
}
