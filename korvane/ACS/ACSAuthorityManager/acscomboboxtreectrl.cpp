/*
 * Lets the user choose doors or devices from a tree that drops down over a combo box. SetTreeType
 * builds the model and sets m_mode, the node kind that counts as a choice, and most of the
 * selection code depends on both. With check boxes off, a click runs through Pick, which keeps the
 * former id and text for RefreshText. With them on, a tick runs through OnChecked and ApplyCheck,
 * which change m_selectedIds and m_text together, while RefreshTreeState goes the other way and
 * sets the ticks from the ids. Both walks handle only items in m_visibleItems, so that list is
 * refilled before each.
 */
#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/grouptreemodel.h"

namespace {
constexpr int kRoleId = MeridModel::TreeRoleNodeId;
constexpr int kRoleKind = MeridModel::TreeRoleNodeKind;
constexpr int kRoleDeviceType = MeridModel::TreeRoleDeviceType;
constexpr int kKindDevice = 2;
constexpr int kKindDoor = 3;
constexpr int kTypeController = 12;
constexpr int kTypeIntercom = 10;
constexpr int kChannelDoor = 6;
constexpr int kChannelIntercom = 5;
// Device types never offered, in the order they go onto the tree's black list.
constexpr int kBlackListTypes[] = {2, 3, 7, 10, 11, 1, 4, 5, 14, 13, 16};
} // namespace

AcsComboBoxTreeCtrl::AcsComboBoxTreeCtrl(QWidget* parent, MeridLogic::IDeviceManager* deviceManager,
                                         MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* rightManager)
    : QWidget(parent), m_deviceManager(deviceManager), m_treeExpand(treeExpand), m_rightManager(rightManager)
{
    SetupUi();
    // The popup exists from here on, but m_model stays null until SetTreeType builds one, so
    // methods that need the model check for it.
    m_popup = new AcsDeviceTree(parent);
    MeridComponent::GroupTreeCtrl* tree = m_popup->GetTreeCtrl();
    tree->SetDeviceManager(m_deviceManager);
    tree->SetDragDropMode(0);
    tree->HideNodeEmap(true);
    for (int type : kBlackListTypes)
        tree->AddDeviceBlackList(type);
    connect(tree, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &AcsComboBoxTreeCtrl::OnClicked);
    connect(tree, &MeridComponent::GroupTreeCtrl::SignalDblClicked, this, &AcsComboBoxTreeCtrl::OnDBClicked);
    connect(tree, &MeridComponent::GroupTreeCtrl::SignalChecked, this, &AcsComboBoxTreeCtrl::OnChecked);

    setAttribute(Qt::WA_TranslucentBackground, false);
    m_cmbDataSelect->setEditable(true);
    m_cmbDataSelect->setEditText(tr("Select Door"));
    // The combo's own list would drop down empty under the tree.
    m_cmbDataSelect->SetShowWidget(m_popup);
    connect(m_cmbDataSelect, &Facetta::VoComboBox::SignalMousePress, this,
            &AcsComboBoxTreeCtrl::OnSelectCmbController);
    m_lblName->hide();
    m_lineDataReadOnly->hide();
    m_lineDataReadOnly->setReadOnly(true);
}

AcsComboBoxTreeCtrl::~AcsComboBoxTreeCtrl()
{
    // The popup belongs to the parent (it has to float over the editor): it goes with the picker.
    delete m_popup;
    // The model is also a child of this widget. Deleting it here takes it off the child list, so
    // QObject does not delete it a second time.
    delete m_model;
}

void AcsComboBoxTreeCtrl::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AcsComboBoxTreeCtrl"));
    resize(275, 27);
    setWindowTitle(QString());
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setText(QString());
    layout->addWidget(m_lblName);
    m_lineDataReadOnly = new LXGUI::LXLineEdit(this);
    m_lineDataReadOnly->setObjectName(QStringLiteral("lineDataReadOnly"));
    m_lineDataReadOnly->setMinimumSize(1, 22);
    m_lineDataReadOnly->setMaximumSize(600, 22);
    layout->addWidget(m_lineDataReadOnly);
    m_cmbDataSelect = new Facetta::VoComboBox(this);
    m_cmbDataSelect->setObjectName(QStringLiteral("cmbDataSelect"));
    m_cmbDataSelect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cmbDataSelect->setMinimumSize(0, 0);
    layout->addWidget(m_cmbDataSelect);
}

// The popup's tree gets the new device manager at once. The model takes its services when it is
// built, and SetTreeType builds one only on a change of kind, so call this before the first
// SetTreeType.
void AcsComboBoxTreeCtrl::SetServices(MeridLogic::IDeviceManager* deviceManager,
                                      MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* rightManager)
{
    m_deviceManager = deviceManager;
    m_treeExpand = treeExpand;
    m_rightManager = rightManager;
    m_popup->GetTreeCtrl()->SetDeviceManager(deviceManager);
}

void AcsComboBoxTreeCtrl::SetTreeType(int treeKind, int deviceFamily)
{
    MeridComponent::GroupTreeCtrl* tree = m_popup->GetTreeCtrl();
    if (treeKind == 0) {
        if (m_mode != kKindDoor && m_deviceManager) {
            // The tree lets go of the old model before it is deleted; otherwise the view would
            // hold a dangling pointer.
            tree->SetModel(nullptr);
            delete m_model;
            auto* model = new MeridModel::ACSGroupTreeModel(m_deviceManager, 1, this);
            model->SetExpandInterface(m_treeExpand);
            m_model = model;
            tree->SetDeviceManager(m_deviceManager);
            tree->SetModel(m_model);
        }
        m_mode = kKindDoor;
        tree->HideNodeChannel(false);
        tree->HideNodeEmap(true);
        m_cmbDataSelect->setEditText(tr("Select Door"));
    } else if (treeKind == 1) {
        if (m_mode != kKindDevice && m_deviceManager) {
            tree->SetModel(nullptr);
            delete m_model;
            m_model = new MeridModel::GroupTreeModel(m_deviceManager, 1, this);
            tree->SetModel(m_model);
        }
        m_mode = kKindDevice;
        tree->HideNodeChannel(true);
        tree->HideNodeEmap(true);
        m_cmbDataSelect->setEditText(tr("Select Device"));
    }
    if (deviceFamily == 1) {
        tree->AddDeviceBlackList(kTypeController);
        tree->SetTopDevice(kTypeIntercom);
        tree->AddDeviceWhiteList(kTypeIntercom);
        tree->AddChannelWhiteList(kChannelIntercom);
    } else {
        tree->AddDeviceBlackList(kTypeIntercom);
        tree->SetTopDevice(kTypeController);
        tree->AddChannelWhiteList(kChannelDoor);
        tree->AddDeviceWhiteList(kTypeController);
    }
}

// Changes only what is shown. m_text, the text that RefreshText restores and the name list grows
// from, is left as it is.
void AcsComboBoxTreeCtrl::SetText(const QString& text)
{
    m_cmbDataSelect->setEditText(text);
    m_popup->SetComboText(text);
    m_lblName->setText(text);
    m_lblName->setToolTip(text);
    m_lineDataReadOnly->setText(text);
    m_lineDataReadOnly->setToolTip(text);
}

// Works from the state Pick saved. If id 5 was selected and 8 was picked, m_previousId is 5 and
// m_text is the text shown before the pick, so both return. The ticked ids are dropped as well.
void AcsComboBoxTreeCtrl::RefreshText()
{
    m_cmbDataSelect->setEditText(m_text);
    m_popup->SetComboText(m_text);
    m_lblName->setText(m_text);
    m_lblName->setToolTip(m_text);
    m_selectedId = m_previousId;
    m_selectedIds.clear();
}

// Needs a model, so SetTreeType comes first. The id is stored without a lookup in the tree, the
// undo state is emptied, and single selection is assumed from here on. The tree selection goes to
// the first top-level row.
void AcsComboBoxTreeCtrl::SetSelectedId(int64_t id)
{
    if (!m_model)
        return;
    m_selectedId = id;
    m_previousId = 0;
    m_text.clear();
    m_checkable = false;
    if (m_model->rowCount() > 0)
        m_popup->GetTreeCtrl()->SelectItem(m_model->item(0));
}

void AcsComboBoxTreeCtrl::SetSelectedIds(const QList<int64_t>& ids)
{
    if (!m_model)
        return;
    m_selectedIds = ids;
    // The text is rebuilt by the refresh below, which appends one name per ticked node, so it has
    // to start empty. Ids of nodes "A" and "B" give "A;B;". An id without a visible node stays in
    // the list but adds no name.
    m_text.clear();
    // The empty name removes nothing; the call is here to show the placeholder when the list is
    // empty.
    RemoveSelectedName(QString());
    RefreshTreeState();
}

void AcsComboBoxTreeCtrl::SetDisabledIds(const QList<int64_t>& ids)
{
    // The ids are kept even without a model; a later refresh applies them and Pick tests them as
    // well.
    m_disabledIds = ids;
    if (m_model)
        RefreshTreeState();
}

void AcsComboBoxTreeCtrl::HideNodeDevice(const QSet<qint64>& deviceIds)
{
    m_popup->GetTreeCtrl()->HideNodeDevice(deviceIds);
}

void AcsComboBoxTreeCtrl::SetCheckable(bool checkable)
{
    m_popup->GetTreeCtrl()->EnableCheckBox(checkable);
    m_checkable = checkable;
}

void AcsComboBoxTreeCtrl::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (readOnly) {
        m_lineDataReadOnly->setVisible(m_checkable);
        m_lblName->setVisible(!m_checkable);
        m_cmbDataSelect->hide();
    } else {
        m_lblName->hide();
        m_lineDataReadOnly->hide();
        m_cmbDataSelect->show();
    }
    m_popup->HidePopup();
}

void AcsComboBoxTreeCtrl::ShowTreePopup(bool show)
{
    if (!show || m_readOnly) {
        m_popup->HidePopup();
        return;
    }
    PlacePopup();
    m_popup->ShowPopup();
}

void AcsComboBoxTreeCtrl::PlacePopup()
{
    // The popup starts one pixel above the combo box and covers it. For a combo box at global
    // (100, 200) and 150 wide, the geometry is (100, 199) with size 150 x 330.
    const QPoint topLeft = m_cmbDataSelect->mapToGlobal(QPoint(0, 0)) - QPoint(0, 1);
    m_popup->setGeometry(QRect(topLeft, QSize(m_cmbDataSelect->width(), m_popupHeight)));
}

// Each press toggles the popup: one that is open gets closed, and a closed one takes over the
// current text, is placed anew and opens.
void AcsComboBoxTreeCtrl::OnSelectCmbController()
{
    if (m_readOnly || m_popup->IsPopupShown()) {
        m_popup->HidePopup();
        return;
    }
    m_popup->SetComboText(m_cmbDataSelect->currentText());
    PlacePopup();
    m_popup->ShowPopup();
}

void AcsComboBoxTreeCtrl::OnClicked(const QModelIndex& index, int button)
{
    if (button != 1)
        return;
    Pick(index);
}

void AcsComboBoxTreeCtrl::OnDBClicked(const QModelIndex& index)
{
    Pick(index);
}

void AcsComboBoxTreeCtrl::Pick(const QModelIndex& index)
{
    MeridComponent::GroupTreeCtrl* tree = m_popup->GetTreeCtrl();
    QStandardItem* item = tree->GetItem(index);
    const int64_t id = item ? item->data(kRoleId).toLongLong() : 0;
    const int kind = item ? item->data(kRoleKind).toInt() : 0;
    // With check boxes on, choices are made by ticks alone, so a click on a row changes nothing.
    if (m_checkable)
        return;
    // A missing item has kind 0, and m_mode is only ever -1, 2 or 3, so item is not null inside
    // this branch.
    if (kind == m_mode) {
        if (m_disabledIds.contains(id) || !IsNodeOnline(id, kind))
            return;
        m_popup->HidePopup();
        // The old id and text are saved before the combo box is cleared, since clear() also
        // empties the edit text and RefreshText could not bring it back.
        m_previousId = m_selectedId;
        m_text = m_cmbDataSelect->currentText();
        m_cmbDataSelect->clear();
        m_cmbDataSelect->setEditText(item->text());
        m_popup->SetComboText(item->text());
        m_selectedId = id;
        emit SignalSeletedNode(id);
    } else if (kind == kKindDevice && item) {
        // In the door tree a click on a device picks nothing but brings the node's enabled state
        // in line with whether the device is online now.
        const bool online = m_deviceManager && m_deviceManager->IsDeviceOnline(id);
        tree->EnableItem(item, online);
        item->setSelectable(online);
    }
}

void AcsComboBoxTreeCtrl::OnChecked(const QModelIndex& index, bool checked)
{
    if (!m_checkable)
        return;
    MeridComponent::GroupTreeCtrl* tree = m_popup->GetTreeCtrl();
    QStandardItem* item = tree->GetItem(index);
    if (!item)
        return;
    // ApplyCheck skips items missing from this list, so it is filled for the ticked node before
    // the walk starts.
    m_visibleItems.clear();
    tree->GetVisibleItem(item, m_visibleItems);
    ExpandNode(item);
    ApplyCheck(item->index(), checked);
}

// Applies a tick to a node and then to its children, so ticking a group takes in the pickable
// nodes below it. A hidden node ends its branch.
void AcsComboBoxTreeCtrl::ApplyCheck(const QModelIndex& index, bool checked)
{
    QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr;
    if (!m_checkable || !item || !IsVisibleItem(item))
        return;
    const int64_t id = item->data(kRoleId).toLongLong();
    const int kind = item->data(kRoleKind).toInt();
    const int deviceType = item->data(kRoleDeviceType).toInt();
    ExpandNode(item);
    // A node with a device type other than 0 or intercom ends the walk here, and its children are
    // not visited.
    if (deviceType != kTypeIntercom && deviceType != 0)
        return;
    // An offline node is greyed out and its branch is left, so neither its id nor those below it
    // enter or leave the selection.
    if (!IsNodeOnline(id, kind)) {
        if (item->isEnabled())
            m_popup->GetTreeCtrl()->EnableItem(item, false);
        return;
    }
    if (kind == m_mode) {
        // The test for the id keeps the list free of duplicates when a parent is ticked after some
        // of its children; their names would otherwise appear twice.
        if (checked && !m_selectedIds.contains(id)) {
            m_selectedIds.append(id);
            AppendSelectedName(item->text());
        } else if (!checked && m_selectedIds.contains(id)) {
            m_selectedIds.removeAll(id);
            RemoveSelectedName(item->text());
        }
    }
    // The loop has no row count: index() returns an invalid index past the last row, and that ends
    // it.
    for (int row = 0;; ++row) {
        const QModelIndex child = m_model->index(row, 0, index);
        if (!child.isValid())
            break;
        ApplyCheck(child, checked);
    }
}

void AcsComboBoxTreeCtrl::RefreshTreeState()
{
    if (!m_model)
        return;
    MeridComponent::GroupTreeCtrl* tree = m_popup->GetTreeCtrl();
    for (int row = 0;; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        QStandardItem* item = index.isValid() ? m_model->itemFromIndex(index) : nullptr;
        if (!item)
            break;
        // The visible list covers one top-level branch at a time, so it is refilled for each row
        // before that row's nodes are tested against it.
        m_visibleItems.clear();
        tree->GetVisibleItem(item, m_visibleItems);
        ExpandNode(item);
        RefreshNodeState(index);
    }
}

// Sets the check state of a node and its children from the selected ids and returns 2 for fully
// ticked, 1 for partly ticked, 0 for not ticked and -1 for a hidden node, which the parent leaves
// out of its count.
int AcsComboBoxTreeCtrl::RefreshNodeState(const QModelIndex& index)
{
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item)
        return 0;
    if (!IsVisibleItem(item))
        return -1;
    MeridComponent::GroupTreeCtrl* tree = m_popup->GetTreeCtrl();
    const int64_t id = item->data(kRoleId).toLongLong();
    const int kind = item->data(kRoleKind).toInt();
    ExpandNode(item);
    int value = 0;
    if (kind == m_mode) {
        if (m_selectedIds.contains(id)) {
            item->setCheckState(Qt::Checked);
            AppendSelectedName(item->text());
            value = 2;
        } else {
            item->setCheckState(Qt::Unchecked);
        }
        const bool available = !m_disabledIds.contains(id);
        tree->EnableItem(item, available);
        item->setSelectable(available);
    }
    // This comes after the availability step, which may just have enabled the node; the other way
    // round an offline node could end up enabled.
    if (!IsNodeOnline(id, kind))
        tree->EnableItem(item, false);
    if (kind != m_mode) {
        int sum = 0;
        int counted = 0;
        for (int row = 0;; ++row) {
            const QModelIndex child = m_model->index(row, 0, index);
            if (!child.isValid())
                break;
            const int childValue = RefreshNodeState(child);
            if (childValue != -1) {
                sum += childValue;
                ++counted;
            }
        }
        // Two ticked children give sum 4 with counted 2, which is a full tick. One ticked, one
        // unticked and one hidden give sum 2 with counted 2, which is partial. Without counted
        // children the sum is 0 and the node is unticked.
        if (sum > 0 && sum == 2 * counted) {
            item->setCheckState(Qt::Checked);
            value = 2;
        } else if (sum > 0) {
            item->setCheckState(Qt::PartiallyChecked);
            value = 1;
        } else {
            item->setCheckState(Qt::Unchecked);
            value = 0;
        }
    }
    return value;
}

bool AcsComboBoxTreeCtrl::IsNodeOnline(int64_t id, int kind) const
{
    int64_t deviceId = id;
    // A door has no state of its own: its channel record leads to its device, and that device
    // decides. A door whose record cannot be read counts as offline.
    if (kind == kKindDoor) {
        MeridLogic::ChannelRecord channel;
        if (!m_deviceManager || m_deviceManager->GetChannel(id, channel) != 0)
            return false;
        deviceId = channel.m_deviceId;
        kind = kKindDevice;
    }
    if (kind == kKindDevice)
        return m_deviceManager && m_deviceManager->IsDeviceOnline(deviceId);
    // Other kinds, such as groups, count as online so that the tree walks can pass through them to
    // the nodes below.
    return true;
}

void AcsComboBoxTreeCtrl::AppendSelectedName(const QString& name)
{
    m_text += name + QLatin1Char(';');
    SetText(m_text);
}

QString AcsComboBoxTreeCtrl::PlaceholderText() const
{
    return m_mode == kKindDoor ? tr("Select Door") : tr("Select Device");
}

void AcsComboBoxTreeCtrl::RemoveSelectedName(const QString& name)
{
    // The caller takes the id off the list first, because the empty list is what brings the
    // placeholder back. m_text is emptied rather than set to the placeholder, so the next name
    // appended does not follow "Select Door".
    if (m_selectedIds.isEmpty()) {
        SetText(PlaceholderText());
        m_text.clear();
        return;
    }
    if (name.isEmpty())
        return;
    // The separator goes with the name: removing "A" from "A;B;" leaves "B;".
    m_text.remove(name + QLatin1Char(';'), Qt::CaseSensitive);
    SetText(m_text);
}

void AcsComboBoxTreeCtrl::ExpandNode(QStandardItem* item)
{
    m_popup->GetTreeCtrl()->ExpandItem(item);
}

bool AcsComboBoxTreeCtrl::IsVisibleItem(QStandardItem* item) const
{
    return std::find(m_visibleItems.begin(), m_visibleItems.end(), item) != m_visibleItems.end();
}

// The set of hidden doors is worked out anew each time the picker is shown, so a door switched off
// in the meantime disappears at the next show. Channels of other kinds are not touched.
void AcsComboBoxTreeCtrl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_deviceManager)
        return;
    std::vector<MeridLogic::ChannelRecord> channels;
    m_deviceManager->GetChannelMap(channels);
    QSet<qint64> hidden;
    for (const MeridLogic::ChannelRecord& channel : channels) {
        if (channel.m_kind != kChannelDoor)
            continue;
        MeridModel::_AcsReaderInfo reader;
        if (m_rightManager)
            m_rightManager->GetDoorReaderInfo(uint64_t(channel.m_id), reader);
        if (!reader.bEnable)
            hidden.insert(channel.m_id);
    }
    m_popup->GetTreeCtrl()->HideNodeChannel(hidden);
}
