// Collecting the widgets back into the door's record before it is written. The record names time zones by
// their slot index on the controller, so every zone chosen here is looked up (or given a slot) in the
// authority database's slot accounting; what the collection takes or gives back there is remembered so
// that a write that does not go through leaves the counts as they were.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include <QComboBox>

#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"
#include "meridmodel/acstreemodelexpand.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
constexpr int kUnopenedItem = 0;
constexpr int32_t kNoZone = OrbSdk::DevConfigEx_DoorCfg::kNoTimeZone;
constexpr int kSpecialDayZone = 1;
// GetDoorTimeZoneSeqs leaves an output alone for a zone without a slot: one past the last slot, so that
// the index (number - 1) becomes "none".
constexpr int kNoSlotNumber = 256;

QString SlotEntry(uint32_t timeZoneId, int slot)
{
    return QStringLiteral("%1,%2;").arg(timeZoneId).arg(slot);
}

bool IsAllDayZone(uint32_t timeZoneId)
{
    return timeZoneId == 0 || timeZoneId == 255;
}

// Whether the zone holds a counted slot on the device: only then does a release lower a count.
bool HoldsSlot(RightManagerAnalyse& rights, uint32_t timeZoneId, int64_t deviceId)
{
    if (IsAllDayZone(timeZoneId))
        return false;
    std::vector<DeviceTimeZone_t> zones;
    rights.QueryDeviceTimeZones(zones, deviceId);
    for (const DeviceTimeZone_t& zone : zones) {
        if (zone.TimeZoneID == timeZoneId)
            return zone.DeviceTimeZoneSEQ > 0;
    }
    return false;
}
} // namespace

void AcsDoorSetParameter::ReleaseSlotUse(uint32_t timeZoneId)
{
    RightManagerAnalyse& rights = *m_services.rightManager;
    const bool held = HoldsSlot(rights, timeZoneId, m_nDeviceId);
    rights.ReleaseDeviceTimeZone(timeZoneId, m_nDeviceId);
    if (held)
        m_collectionSlotUses.emplace_back(timeZoneId, -1);
}

int AcsDoorSetParameter::TakeSlotUse(uint32_t timeZoneId, QString* slotList)
{
    RightManagerAnalyse& rights = *m_services.rightManager;
    const int result = slotList ? rights.AddDoorTimeZoneRef(timeZoneId, m_nDeviceId, *slotList)
                                : rights.AddDeviceTimeZoneRef(timeZoneId, m_nDeviceId);
    if (result == 0 && !IsAllDayZone(timeZoneId))
        m_collectionSlotUses.emplace_back(timeZoneId, +1);
    return result;
}

void AcsDoorSetParameter::UndoCollectionSlots()
{
    if (m_services.rightManager) {
        // Backwards: a zone that took over the slot another one gave up hands it back first.
        for (auto use = m_collectionSlotUses.rbegin(); use != m_collectionSlotUses.rend(); ++use) {
            if (use->second > 0)
                m_services.rightManager->ReleaseDeviceTimeZone(use->first, m_nDeviceId);
            else
                m_services.rightManager->AddDeviceTimeZoneRef(use->first, m_nDeviceId);
        }
    }
    m_collectionSlotUses.clear();
}

void AcsDoorSetParameter::RefuseSlotLimit()
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The max timezone count of one device is 128!"),
                                         LXGUI::LXMessageBox::Yes);
    m_pWaiting->StopWaiting(true);
    UndoCollectionSlots();
}

void AcsDoorSetParameter::ReadDoorTimeZoneSlots(OrbSdk::DevConfigEx_DoorCfg* record, int64_t deviceId,
                                                uint32_t alwaysOpenZone, uint32_t alwaysCloseZone)
{
    if (!record || !m_services.rightManager)
        return;
    int openSlot = kNoSlotNumber;
    int closeSlot = kNoSlotNumber;
    m_services.rightManager->GetDoorTimeZoneSeqs(deviceId, alwaysOpenZone, alwaysCloseZone, openSlot, closeSlot);
    record->SetAlwaysOpenZone(openSlot - 1);
    record->SetAlwaysCloseZone(closeSlot - 1);
}

AcsDoorSetParameter::ZoneChoice AcsDoorSetParameter::CollectTimeZone(QWidget* box, bool appendKnownSlot,
                                                                     int32_t& index, uint32_t& chosen)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    if (!combo || !combo->isEnabled() || combo->currentIndex() == kUnopenedItem) {
        index = kNoZone;
        return ZoneChoice::None;
    }
    // No item: the box shows "Unknown", a slot of the controller's that no listed zone holds.
    if (combo->currentIndex() < 0)
        return ZoneChoice::Kept;
    const uint32_t zone = combo->currentData().toUInt();
    const int slot = m_mapTimeZoneSlot.value(zone, 0);
    if (slot != 0) {
        index = slot - 1;
        if (appendKnownSlot)
            m_strPendingSlots += SlotEntry(zone, slot);
    } else {
        const int next = m_services.rightManager->GetDeviceTimeZoneSeq(zone, m_nDeviceId);
        m_nRunningSlot = next;
        index = next - 1;
        m_strPendingSlots += SlotEntry(zone, next);
        m_bNewSlotRequested = true;
    }
    chosen = zone;
    return ZoneChoice::Chosen;
}

bool AcsDoorSetParameter::GetCfgInfo(OrbSdk::DevConfigEx_DoorCfg* record)
{
    if (!record || !m_services.rightManager)
        return false;
    RightManagerAnalyse& rights = *m_services.rightManager;
    AcsDoorSetParameterForm& form = *m_pForm;

    m_strPendingSlots.clear();
    m_bNewSlotRequested = false;
    m_bHolidaySelected = false;
    m_nChosenHoliday = 0;
    m_nChosenAlwaysOpen = 0;
    m_nChosenAlwaysClose = 0;
    // Uses of an earlier collection were either kept by its completion or undone.
    m_collectionSlotUses.clear();

    record->SetDoorState(form.cmbDoorStatus->currentIndex() >= 0 ? form.cmbDoorStatus->currentData().toInt() : 0);
    record->SetUnlockHoldMs(form.spinHolderTime->value() * 1000);
    if (form.spinTimeOutTime->isVisibleTo(this))
        record->SetCloseTimeoutS(form.spinTimeOutTime->value());

    bool holidayNeedsSlot = false;
    if (record->SupportsHoliday()) {
        int32_t index = record->HolidayZone();
        if (CollectTimeZone(form.cmbHolidayTimeGroup, false, index, m_nChosenHoliday) == ZoneChoice::Chosen)
            m_bHolidaySelected = true;
        holidayNeedsSlot = m_bNewSlotRequested;
        record->SetHolidayZone(index);
    }

    QList<TimeZone_t> allZones;
    rights.GetTimeZoneList(allZones);
    if (!allZones.isEmpty()) {
        m_nRunningSlot = rights.GetDeviceTimeZoneSeq(allZones.first().TimeZoneID, m_nDeviceId);
        for (const TimeZone_t& zone : allZones) {
            if (zone.TimeZoneType == kSpecialDayZone)
                m_strPendingSlots += SlotEntry(zone.TimeZoneID, m_nRunningSlot++);
        }
    }

    const bool facePhoto = m_services.treeExpand && m_services.treeExpand->IsSupportFacePhoto(m_nDeviceId);
    m_bFaceHoliday = facePhoto && form.btnNewHolidayEnable->isToggled();
    if (m_bFaceHoliday) {
        record->SetHolidayZone(m_nRunningSlot > 0 ? m_nRunningSlot - 1 : 0);
        m_bHolidaySelected = true;
    }

    // A box left on a slot no listed zone holds, or one the door cannot have, keeps the controller's value
    // through the slot look-up below.
    int32_t openIndex = record->AlwaysOpenZone();
    const bool keepOpenIndex = !record->SupportsAlwaysOpen()
                               || CollectTimeZone(form.cmbOpenTimeGroup, true, openIndex, m_nChosenAlwaysOpen)
                                      == ZoneChoice::Kept;
    int32_t closeIndex = record->AlwaysCloseZone();
    const bool keepCloseIndex = !record->SupportsAlwaysClose()
                                || CollectTimeZone(form.cmbCloseTimeGroup, true, closeIndex, m_nChosenAlwaysClose)
                                       == ZoneChoice::Kept;

    if (rights.CheckDeviceTimeZoneSlot(m_nChosenAlwaysOpen, m_nDeviceId)) {
        RefuseSlotLimit();
        return false;
    }
    ReleaseSlotUse(m_nStoredAlwaysOpen);
    TakeSlotUse(m_nChosenAlwaysOpen, &m_strPendingSlots);
    if (rights.CheckDeviceTimeZoneSlot(m_nChosenAlwaysClose, m_nDeviceId)) {
        RefuseSlotLimit();
        return false;
    }
    ReleaseSlotUse(m_nStoredAlwaysClose);
    TakeSlotUse(m_nChosenAlwaysClose, &m_strPendingSlots);

    // The holiday zone takes its slot only once the controller took the record; its number is the one
    // the device gives next now that the always-open and always-close zones hold theirs.
    if (holidayNeedsSlot && !m_bFaceHoliday)
        record->SetHolidayZone(rights.GetDeviceTimeZoneSeq(m_nChosenHoliday, m_nDeviceId) - 1);

    ReadDoorTimeZoneSlots(record, m_nDeviceId, m_nChosenAlwaysOpen, m_nChosenAlwaysClose);
    if (keepOpenIndex)
        record->SetAlwaysOpenZone(openIndex);
    if (keepCloseIndex)
        record->SetAlwaysCloseZone(closeIndex);

    if (form.cmbDoorOpenStyle->currentIndex() >= 0)
        record->SetOpenMethod(form.cmbDoorOpenStyle->currentData().toInt());

    if (form.chbBreakIn->isVisibleTo(this))
        record->SetBreakInAlarm(form.chbBreakIn->isChecked());
    if (form.chbTimeOut->isVisibleTo(this))
        record->SetTimeOutAlarm(form.chbTimeOut->isChecked());
    if (form.chbDuress->isVisibleTo(this))
        record->SetDuressAlarm(form.chbDuress->isChecked());
    if (form.btnSensorEnable->isVisibleTo(this))
        record->SetSensorEnabled(m_bSensorEnable);
    if (form.btnLockTongueEnable->isVisibleTo(this))
        record->SetLockTongueEnabled(m_bLockTongueEnable);
    if (form.cmbMultiDoorRote->isVisibleTo(this)) {
        const int lock = form.cmbMultiDoorRote->currentIndex();
        record->SetInterlockIndex(lock <= kUnopenedItem ? -1 : form.cmbMultiDoorRote->currentData().toInt());
    }

    SetOkButtonEnable(true);
    SetOkButtonVisible(true);
    return true;
}
