#include "ACS/ACSAuthorityManager/remotecheckeditwidget.h"

#include <QMouseEvent>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/doortimezonechoice.h"
#include "ACS/ACSAuthorityManager/remotecheckeditwidgetform.h"
#include "ACS/ACSAuthorityManager/remotechecklistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxcombobox.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr uint32_t kAllDay = 255;
}

RemoteCheckEditWidget::RemoteCheckEditWidget(const ACSServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_pUi(new RemoteCheckEditWidgetForm)
{
    setObjectName(QStringLiteral("RemoteCheckEditWidget"));
    m_pUi->SetupUi(GetCentralWidget(), m_services);
    resize(368, 180);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &RemoteCheckEditWidget::OnBtnCancelClicked);
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    LoadTimeZones();
    m_pOwner = qobject_cast<RemoteCheckListWidget*>(parent);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &RemoteCheckEditWidget::OnOKBtnClicked);
    SetRemoteCheck(&m_rule, 0);
    m_pUi->cmbDoorSelect->SetTreeType(0, 0);
    connect(m_pUi->cmbDoorSelect, &AcsComboBoxTreeCtrl::SignalSeletedNode, this,
            &RemoteCheckEditWidget::OnSeletedDoorNode);
}

RemoteCheckEditWidget::~RemoteCheckEditWidget() = default;

AcsComboBoxTreeCtrl* RemoteCheckEditWidget::DoorPicker() const
{
    return m_pUi->cmbDoorSelect;
}

LXGUI::LXComboBox* RemoteCheckEditWidget::TimeZoneChoice() const
{
    return m_pUi->cmbTimeZoneSelect;
}

void RemoteCheckEditWidget::LoadTimeZones()
{
    LXGUI::LXComboBox* choice = m_pUi->cmbTimeZoneSelect;
    choice->clear();
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return;
    choice->addItem(rights->GetTimeZoneName(0), 0u);
    QList<TimeZone_t> zones;
    rights->GetTimeZoneList(zones);
    for (const TimeZone_t& zone : zones)
        choice->addItem(zone.TimeZoneName, zone.TimeZoneID);
    choice->setCurrentIndex(0);
}

void RemoteCheckEditWidget::SetRemoteCheck(const Nexa::AcsRemoteCheck_t* rule, int mode)
{
    m_mode = mode;
    RightManagerAnalyse* rights = m_services.rightManager;
    AcsComboBoxTreeCtrl* picker = m_pUi->cmbDoorSelect;
    LXGUI::LXComboBox* choice = m_pUi->cmbTimeZoneSelect;
    if (rule) {
        if (rule != &m_rule)
            m_rule = *rule;
        picker->SetSelectedId(rights ? rights->GetDoorChannelId(m_rule.DeviceID, m_rule.DoorID) : -1);
        choice->setCurrentIndex(0);
        // The all-day zone 255 keeps the first entry.
        for (int i = 0; i < choice->count(); ++i) {
            if (choice->itemData(i).toUInt() == m_rule.TimeZoneID) {
                choice->setCurrentIndex(i);
                break;
            }
        }
    } else {
        m_rule.KeyID = 0;
    }
    picker->SetText(m_rule.strDoorName);
    if (mode == 1) {
        picker->setEnabled(true);
        SetTitle(tr("RemoteCheck Add"));
        // Doors that have their rule already are shown but cannot be picked.
        QList<qint64> used;
        if (rights)
            rights->GetRuleUsedDoors(8, used);
        QList<int64_t> disabled;
        for (qint64 door : used)
            disabled.append(door);
        picker->SetDisabledIds(disabled);
        picker->SetReadOnly(false);
    } else {
        // A rule keeps its door; only its time zone changes.
        SetTitle(tr("RemoteCheck Edit"));
        picker->SetReadOnly(true);
    }
    update();
}

void RemoteCheckEditWidget::OnSeletedDoorNode(int64_t UniqueID)
{
    // A ZRN controller's doors check by special-day schedules only, every other door by week schedules.
    FillDoorTimeZones(m_pUi->cmbTimeZoneSelect, m_services, UniqueID, &MeridModel::ACSTreeModelExpand::IsZrn);
}

void RemoteCheckEditWidget::Refuse(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

void RemoteCheckEditWidget::OnOKBtnClicked()
{
    RightManagerAnalyse* rights = m_services.rightManager;
    const int64_t door = m_pUi->cmbDoorSelect->GetSelectedId();
    m_rule.DoorUniqueID = door;
    MeridLogic::ChannelRecord channel;
    if (!m_services.deviceManager || m_services.deviceManager->GetChannel(door, channel) != 0) {
        Refuse(tr("Channel is empty!"));
        return;
    }
    m_rule.strDoorName = QString::fromStdString(channel.m_name);
    m_rule.DoorID = channel.m_number;
    m_rule.DeviceID = channel.m_deviceId;
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager->GetDeviceInfo(channel.m_deviceId, device) == 0)
        m_rule.strDeviceName = QString::fromStdString(device.m_name);
    Nexa::AcsRemoteCheck_t used;
    if (m_mode == 1 && rights && rights->FindRemoteCheckByDoor(door, used) == 1) {
        Refuse(tr("The remotecheck door has be used!"));
        return;
    }
    LXGUI::LXComboBox* choice = m_pUi->cmbTimeZoneSelect;
    if (choice->currentIndex() <= 0) {
        m_rule.TimeZoneID = kAllDay;
    } else if (const uint32_t zone = choice->currentData().toUInt()) {
        m_rule.TimeZoneID = zone;
        m_rule.strTimeZoneName = rights ? rights->GetTimeZoneName(zone) : QString();
    }
    if (rights && rights->CheckDeviceTimeZoneSlot(m_rule.TimeZoneID, m_rule.DeviceID)) {
        Refuse(tr("The max timezone count of one device is 128!"));
        return;
    }
    if (m_pOwner) {
        hide();
        m_pOwner->CommitRemoteCheck(m_rule, m_mode);
    }
    close();
}

void RemoteCheckEditWidget::OnBtnCancelClicked()
{
    if (m_pOwner)
        m_pOwner->RestoreSelection();
    close();
}

void RemoteCheckEditWidget::OnCloseBtmClicked()
{
    if (m_pOwner)
        m_pOwner->RestoreSelection();
    LXGUI::LXCustomDialog::OnCloseBtmClicked();
}

void RemoteCheckEditWidget::mousePressEvent(QMouseEvent* event)
{
    // A press beside the picker closes its drop-down tree.
    m_pUi->cmbDoorSelect->ShowTreePopup(false);
    QWidget::mousePressEvent(event);
}
