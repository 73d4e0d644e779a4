// Save and Cancel of the first-card rule editor.
#include "ACS/ACSAuthorityManager/firstentereditwidget.h"

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/ifirstentereditowner.h"
#include "ACS/ACSAuthorityManager/firstentereditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxcombobox.h"
#include "meridlogic/idevicemanager.h"

namespace {
constexpr uint32_t kAllDay = 255;
constexpr uint32_t kStatusNormal = 2;
} // namespace

void FirstEnterEditWidget::OnOKBtnClicked()
{
    RightManagerAnalyse* rights = m_services.rightManager;
    const int64_t door = m_pUi->cmbDoorSelect->GetSelectedId();
    if (door <= 0) {
        Notice(tr("Please select the door!"));
        return;
    }
    if (m_mode == 1 && rights && rights->HasFirstEnterOnDoor(door)) {
        Notice(tr("The door has firstEnter!"));
        return;
    }
    std::vector<Nexa::AcsFirstEnterCardUser_t> users = CollectSelectedUsers();

    LXGUI::LXComboBox* zones = m_pUi->cmbTimeZoneSelect;
    m_rule.TimeZoneID = zones->currentIndex() <= 0 ? kAllDay : zones->currentData().toUInt();
    MeridLogic::ChannelRecord channel;
    if (m_services.deviceManager && m_services.deviceManager->GetChannel(door, channel) == 0) {
        m_rule.DeviceID = channel.m_deviceId;
        m_rule.DoorUniqueID = door;
        m_rule.DoorID = uint32_t(channel.m_number);
    }
    if (rights && rights->CheckDeviceTimeZoneSlot(m_rule.TimeZoneID, m_rule.DeviceID) != 0) {
        Notice(tr("The max timezone count of one device is 128!"));
        return;
    }
    LXGUI::LXComboBox* status = m_pUi->cmbStatusSelect;
    m_rule.Status = status->currentIndex() < 0 ? kStatusNormal : uint32_t(status->currentData().toInt());

    if (!m_host) {
        close();
        return;
    }
    // The host reports a failed store itself; a rule it could not store gets no persons and no download.
    const bool stored = m_host->CommitFirstEnter(&m_rule, Nexa::OperatorRight_e(m_mode)) == 0;
    if (stored && rights)
        rights->SaveFirstEnterUsers(m_rule.KeyID, users, m_oldUsers);
    close();
    // The download's progress shows over the page, the dialog being gone.
    if (stored && rights)
        rights->UpdateFirstEnterFlags(parentWidget(), m_rule);
    m_host->RefreshFirstEnterData();
}

void FirstEnterEditWidget::OnBtnCancelClicked()
{
    if (m_host)
        m_host->CancelFirstEnterEdit();
    close();
}

void FirstEnterEditWidget::OnCloseBtmClicked()
{
    if (m_host)
        m_host->CancelFirstEnterEdit();
    LXGUI::LXCustomDialog::OnCloseBtmClicked();
}
