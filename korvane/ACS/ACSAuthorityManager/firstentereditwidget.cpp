#include "ACS/ACSAuthorityManager/firstentereditwidget.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/doortimezonechoice.h"
#include "ACS/ACSAuthorityManager/ifirstentereditowner.h"
#include "ACS/ACSAuthorityManager/firstentereditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcombobox.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
// The rule kind under which the authority database lists the doors of first-card rules.
constexpr int kFirstEnterRules = 4;
constexpr uint32_t kStatusKeepOpen = 1;
constexpr uint32_t kStatusNormal = 2;
} // namespace

FirstEnterEditWidget::FirstEnterEditWidget(const ACSServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_pUi(new FirstEnterEditWidgetForm)
    , m_host(dynamic_cast<IFirstEnterEditOwner*>(parent))
{
    m_pUi->SetupUi(GetCentralWidget(), m_services);
    resize(555, 550);
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("FirstEnterEditWidget.css"), QStringLiteral("theme1/ACS"));

    m_pUi->cmbDoorSelect->SetTreeType(0, 0);

    ACSUserSelectWidget* picker = m_pUi->wdtSelectUser;
    connect(picker, &ACSUserSelectWidget::SignalUserKeySearch, this, &FirstEnterEditWidget::OnBtnSearchClicked);
    connect(picker, &ACSUserSelectWidget::SignalDelUserClicked, this, &FirstEnterEditWidget::OnDelUserClicked);
    connect(picker, &ACSUserSelectWidget::SignalClearUserClicked, this, &FirstEnterEditWidget::OnClearClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &FirstEnterEditWidget::OnOKBtnClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &FirstEnterEditWidget::OnBtnCancelClicked);

    InitTimeZone();

    LXGUI::LXComboBox* status = m_pUi->cmbStatusSelect;
    status->clear();
    status->insertItem(0, tr("Normal"), int(kStatusNormal));
    status->insertItem(1, tr("KeepOpen"), int(kStatusKeepOpen));
    status->setCurrentIndex(0);

    InitPersonModels();

    ConnectCandidateChanges();
    picker->SetDepartmentVisible(true);
    connect(picker, &ACSUserSelectWidget::SignalDepartChange, this, &FirstEnterEditWidget::OnDepartChange);

    m_candidateModel->ClearSelectedIds();
    m_oldUsers.clear();
    if (m_services.rightManager)
        m_services.rightManager->QueryFirstEnterUsers(m_rule.KeyID, m_oldUsers);
    ShowSelectedUsers(m_oldUsers);
    const Nexa::AcsFirstEnterCard_t fresh = m_rule;
    SetFirstEnterInfo(&fresh, 0);

    connect(m_pUi->cmbDoorSelect, &AcsComboBoxTreeCtrl::SignalSeletedNode, this,
            &FirstEnterEditWidget::OnSeletedDoorNode);
}

FirstEnterEditWidget::~FirstEnterEditWidget()
{
    delete m_selectedProxy;
    delete m_candidateProxy;
    delete m_selectedModel;
    delete m_candidateModel;
}

AcsComboBoxTreeCtrl* FirstEnterEditWidget::DoorPicker() const
{
    return m_pUi->cmbDoorSelect;
}

LXGUI::LXComboBox* FirstEnterEditWidget::TimeZoneChoice() const
{
    return m_pUi->cmbTimeZoneSelect;
}

LXGUI::LXComboBox* FirstEnterEditWidget::StatusChoice() const
{
    return m_pUi->cmbStatusSelect;
}

ACSUserSelectWidget* FirstEnterEditWidget::PersonPicker() const
{
    return m_pUi->wdtSelectUser;
}

void FirstEnterEditWidget::InitTimeZone()
{
    LXGUI::LXComboBox* choice = m_pUi->cmbTimeZoneSelect;
    choice->clear();
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return;
    QList<TimeZone_t> zones;
    rights->GetTimeZoneList(zones);
    choice->insertItem(0, rights->GetTimeZoneName(0), 0u);
    for (const TimeZone_t& zone : zones)
        choice->addItem(zone.TimeZoneName, zone.TimeZoneID);
    choice->setCurrentIndex(0);
}

void FirstEnterEditWidget::SetFirstEnterInfo(const Nexa::AcsFirstEnterCard_t* rule, int mode)
{
    m_mode = mode;
    ClearSelectedRows();
    m_candidateModel->removeRows(0, m_candidateModel->rowCount());

    if (rule)
        m_rule = *rule;
    RightManagerAnalyse* rights = m_services.rightManager;
    AcsComboBoxTreeCtrl* doorPicker = m_pUi->cmbDoorSelect;
    m_currentDoor = rights ? rights->GetDoorChannelId(m_rule.DeviceID, int(m_rule.DoorID)) : -1;
    doorPicker->SetSelectedId(m_currentDoor);

    m_oldUsers.clear();
    if (rights)
        rights->QueryFirstEnterUsers(m_rule.KeyID, m_oldUsers);
    ShowSelectedUsers(m_oldUsers);

    // A time zone no entry carries (the all-day 255 among them) keeps the all-day entry.
    LXGUI::LXComboBox* zones = m_pUi->cmbTimeZoneSelect;
    zones->setCurrentIndex(0);
    for (int i = 0; i < zones->count(); ++i) {
        if (zones->itemData(i).toUInt() == m_rule.TimeZoneID) {
            zones->setCurrentIndex(i);
            break;
        }
    }
    m_pUi->cmbStatusSelect->setCurrentIndex(m_rule.Status == kStatusNormal ? 0 : 1);
    doorPicker->SetText(m_rule.strDoorName);

    ACSUserSelectWidget* picker = m_pUi->wdtSelectUser;
    if (mode == 1) {
        doorPicker->SetReadOnly(false);
        SetTitle(tr("FirstEnter Add"));
        QList<qint64> used;
        if (rights)
            rights->GetRuleUsedDoors(kFirstEnterRules, used);
        doorPicker->SetDisabledIds(QList<int64_t>(used.begin(), used.end()));
        std::vector<int64_t> central;
        if (m_services.treeExpand)
            m_services.treeExpand->GetAllInExpandListDevice(central);
        doorPicker->HideNodeDevice(QSet<qint64>(central.begin(), central.end()));
        picker->SetSearchEnabled(false);
    } else {
        // A rule keeps its door.
        doorPicker->SetReadOnly(true);
        SetTitle(tr("FirstEnter Edit"));
        picker->SetSearchEnabled(true);
    }
    picker->ReloadDepartment();
    update();
}

void FirstEnterEditWidget::OnSeletedDoorNode(int64_t UniqueID)
{
    const bool rows = m_selectedModel->rowCount() > 0 || m_candidateModel->rowCount() > 0;
    if (UniqueID != m_currentDoor && rows) {
        if (!Ask(tr("Reselect door ,will clear the selected users,and need to re-query users?"))) {
            // The picker has taken the new door already: it goes back to the one the persons belong to.
            m_pUi->cmbDoorSelect->RefreshText();
            return;
        }
        ClearSelectedRows();
        m_candidateModel->removeRows(0, m_candidateModel->rowCount());
        m_pUi->wdtSelectUser->ClearDepartment();
    }
    m_currentDoor = UniqueID;
    if (UniqueID > 0)
        m_pUi->wdtSelectUser->SetSearchEnabled(true);
    RebuildTimeZones(UniqueID);
}

void FirstEnterEditWidget::RebuildTimeZones(int64_t door)
{
    // A gate-lane controller keeps its first-card periods in special-day schedules, every other
    // controller in week schedules.
    FillDoorTimeZones(m_pUi->cmbTimeZoneSelect, m_services, door, &MeridModel::ACSTreeModelExpand::IsAsg);
}

void FirstEnterEditWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool FirstEnterEditWidget::Ask(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}

void FirstEnterEditWidget::mousePressEvent(QMouseEvent* event)
{
    // A press beside the picker closes its drop-down tree.
    m_pUi->cmbDoorSelect->ShowTreePopup(false);
    QWidget::mousePressEvent(event);
}

void FirstEnterEditWidget::resizeEvent(QResizeEvent* event)
{
    // The picker's drop-down hangs under it; it keeps its place beside the door label.
    const QRect label = m_pUi->lbDoorName->geometry();
    m_pUi->cmbDoorSelect->setGeometry(label.right() + 10, label.top(), 200, 40);
    LXGUI::LXCustomDialog::resizeEvent(event);
}
