// The door-group editor's OK and Cancel: the checks, the doors collected from the tree, the hand-over.
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"

#include <QStandardItem>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/doorgroupedithost.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "wkl/dtime.h"

namespace {
constexpr int kKindChannel = 3;
constexpr int kObjectDoorGroup = 3;
constexpr int kDoorToAdd = 1;
} // namespace

void DoorGroupEditWidget::OnBtnOkClicked()
{
    if (!m_host) {
        accept();
        return;
    }
    RightManagerAnalyse* rights = m_services.rightManager;
    m_group.DoorGroupName = m_pUi->lineDoorGroupName->text().trimmed();
    if (m_group.DoorGroupName.isEmpty()) {
        PromptAtName(tr("DoorGroup name can't be null"));
        return;
    }
    if (rights && rights->IsNameExist(kObjectDoorGroup, m_group.DoorGroupName, QString::number(m_group.DoorGroupID))) {
        PromptAtName(tr("DoorGroup name can't be repeat"));
        return;
    }
    const QVariant zone = m_pUi->cmbTimeZoneSelect->currentData();
    m_group.TimeZoneID = zone.isValid() ? zone.toUInt() : 0;
    m_group.TimeZoneName = rights ? rights->GetTimeZoneName(m_group.TimeZoneID) : QString();

    CollectNewDoors();
    if (m_newDoors.empty()) {
        Notice(tr("Please select door first."));
        return;
    }
    if (rights && rights->IsDoorGroupRepeat(m_group, m_newDoors)) {
        Notice(tr("DoorGroup info can't be repeat"));
        return;
    }
    if (rights && rights->CheckDoorsTimeZoneSlot(m_group.TimeZoneID, m_newDoors)) {
        Notice(tr("The max timezone count of one device is 128!"));
        return;
    }
    // The dialog closes once the host has stored the group: a refused save leaves it open with the
    // operator's name, time zone and doors, to be tried again.
    if (m_host->SaveDoorGroup(m_group, m_newDoors, m_oldDoors, static_cast<Nexa::OperatorRight_e>(m_mode)) != 0)
        return;
    accept();
}

void DoorGroupEditWidget::OnBtnCancelClicked()
{
    // The Cancel button rejects the dialog, which reports here a second time.
    if (m_cancelling)
        return;
    m_cancelling = true;
    if (m_host)
        m_host->RefreshCurrentDoorGroup();
    if (isVisible())
        reject();
    m_cancelling = false;
}

void DoorGroupEditWidget::CollectNewDoors()
{
    m_newDoors.clear();
    std::vector<QStandardItem*> checked;
    m_pUi->tvDevice->GetAllCheckedItem(checked);
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    QSet<qint64> collected;
    for (QStandardItem* item : checked) {
        if (!devices || item->data(MeridModel::TreeRoleNodeKind).toInt() != kKindChannel)
            continue;
        const qint64 channelId = item->data(MeridModel::TreeRoleNodeId).toLongLong();
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) != 0)
            continue;
        DoorGroupDoor_t door;
        // Provisional: the store gives the row its key.
        door.KeyID = static_cast<uint32_t>(wkl::DTime::GetTime());
        door.DoorGroupID = m_group.DoorGroupID;
        door.DeviceID = channel.m_deviceId;
        door.DoorID = channel.m_number;
        door.DoorUniqueID = static_cast<uint64_t>(channelId);
        door.OperatorType = kDoorToAdd;
        m_newDoors.push_back(door);
        collected.insert(channelId);
    }
    // The tree lists shown nodes only: a stored door it hid now (its controller offline, the door switched
    // off) was not the operator's to remove, so the group keeps it.
    for (const DoorGroupDoor_t& door : m_oldDoors) {
        const qint64 channelId = static_cast<qint64>(door.DoorUniqueID);
        if (collected.contains(channelId))
            continue;
        if (m_hiddenDevices.contains(door.DeviceID) || m_hiddenChannels.contains(channelId)) {
            m_newDoors.push_back(door);
            collected.insert(channelId);
        }
    }
}

void DoorGroupEditWidget::PromptAtName(const QString& text)
{
    QToolTip::showText(m_pUi->lineDoorGroupName->mapToGlobal(QPoint(0, 0)), text, m_pUi->lineDoorGroupName);
}

void DoorGroupEditWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}
