// Writing the door's record and, once the controller took it, bringing the authority database in line:
// the holiday zone's slot, the reader record, the time zones and holiday mark on the device, the door's
// time groups and its name. The door holds one slot use on each of its holiday, always-open and always-close
// zones; a write that fails or a completion that stops hands back what this attempt took. A write the
// controller has not answered when the wait gives up may still be taken: its answer is read whenever it
// comes, and until then the zones of the record sent and of the one before keep their slots, so that no
// other zone is given a slot the door may follow.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include <algorithm>

#include <QTimer>

#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/acsdoorwritestore.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxlineeditex.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsreaderinfo.h"
#include "wkl/dprintlog.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
std::vector<AcsDoorWrite>::iterator FindWrite(std::vector<AcsDoorWrite>& writes, int64_t deviceId, int doorIndex)
{
    return std::find_if(writes.begin(), writes.end(), [&](const AcsDoorWrite& write) {
        return write.deviceId == deviceId && write.doorIndex == doorIndex;
    });
}

void ReleaseAll(RightManagerAnalyse& rights, const std::vector<uint32_t>& zones, int64_t deviceId)
{
    for (const uint32_t zone : zones)
        rights.ReleaseDeviceTimeZone(zone, deviceId);
}

AcsDoorRecordMark MarkOf(const OrbSdk::DevConfigEx_DoorCfg& record)
{
    AcsDoorRecordMark mark;
    mark.holidayZone = record.HolidayZone();
    mark.alwaysOpenZone = record.AlwaysOpenZone();
    mark.alwaysCloseZone = record.AlwaysCloseZone();
    mark.doorState = record.DoorState();
    mark.openMethod = record.OpenMethod();
    mark.unlockHoldMs = record.UnlockHoldMs();
    mark.closeTimeoutS = record.CloseTimeoutS();
    mark.breakInAlarm = record.BreakInAlarm();
    mark.timeOutAlarm = record.TimeOutAlarm();
    mark.duressAlarm = record.DuressAlarm();
    mark.sensorEnabled = record.SensorEnabled();
    mark.lockTongueEnabled = record.LockTongueEnabled();
    mark.interlockIndex = record.InterlockIndex();
    mark.weekSections = QByteArray(reinterpret_cast<const char*>(record.Section(0, 0)),
                                   int(OrbSdk::DevConfigEx_DoorCfg::kSectionsSize));
    return mark;
}
} // namespace

void AcsDoorSetParameter::Notify(const QString& content)
{
    if (m_services.notify)
        m_services.notify(QObject::tr("Prompt"), content, 1);
}

void AcsDoorSetParameter::WriteFailed()
{
    UndoCollectionSlots();
    m_pWaiting->StopWaiting(true);
    NotifyForDoor(m_sentWrite, false, QObject::tr("Set door failed!"));
    SetOkButtonEnable(true);
}

AcsDoorWrite AcsDoorSetParameter::WriteBeingSent() const
{
    AcsDoorWrite write;
    write.deviceId = m_nDeviceId;
    write.doorIndex = m_nDoorIndex;
    write.doorId = m_nDoorId;
    write.openedName = m_strOpenedName;
    write.doorName = m_pForm->lineDoorName->text().trimmed();
    write.storedHoliday = m_nStoredHoliday;
    write.chosenHoliday = m_nChosenHoliday;
    write.chosenAlwaysOpen = m_nChosenAlwaysOpen;
    write.chosenAlwaysClose = m_nChosenAlwaysClose;
    write.holidaySelected = m_bHolidaySelected;
    write.pendingSlots = m_strPendingSlots;
    write.reader.bDirection = m_bEntryReaderFirst;
    write.reader.bEnable = m_bDoorShown;
    write.reader.strFirstReader = m_pForm->lineInReaderName->text().trimmed();
    write.reader.strSecondReader = m_pForm->lineOutReaderName->text().trimmed();
    write.reader.bHoliday = m_bFaceHoliday;
    return write;
}

bool AcsDoorSetParameter::ApplyCfg()
{
    m_bWriteCompleted = false;
    if (!m_pCfgData || !m_services.devConfig)
        return false;
    if (!GetCfgInfo(m_pCfgData))
        return false;
    // An earlier write of the door still unanswered is overtaken by this one: its answer can no longer be told
    // from this one's, and this write holds what it holds until this record is taken. Its row goes first: left
    // in the store, the next run would settle it again and give its slots back a second time.
    if (!StrikeOvertaken())
        return false;
    m_sentWrite = WriteBeingSent();
    m_bWritePending = true;
    const bool sent = m_services.devConfig->SetConfig(m_nDeviceId, m_nDoorIndex, m_pCfgData) == 0;
    const auto earlier = FindWrite(m_unanswered, m_nDeviceId, m_nDoorIndex);
    if (earlier != m_unanswered.end() && !sent) {
        // It still waits for its answer: kept again for the next run.
        if (m_services.rightManager && !AcsDoorWriteStore::Save(m_services.rightManager->PersonStoreHandle(), *earlier))
            WKL_ERROR("the unanswered write of door %d of device %lld could not be kept again", earlier->doorIndex,
                      static_cast<long long>(earlier->deviceId));
    } else if (earlier != m_unanswered.end()) {
        m_sentWrite.overtakenZones = earlier->overtakenZones;
        m_sentWrite.overtakenZones.insert(m_sentWrite.overtakenZones.end(), earlier->reservedZones.begin(),
                                          earlier->reservedZones.end());
        DropUnanswered(earlier);
    }
    if (sent) {
        SetOkButtonEnable(false);
        m_pWaiting->SetTimeout(m_services.writeTimeoutSeconds);
        m_pWaiting->StartWaiting();
    }
    // Still pending: the module refused the request, or the controller did not answer in time.
    if (m_bWritePending) {
        m_bWritePending = false;
        if (sent)
            WriteUnanswered();
        else
            WriteFailed();
    }
    return m_bWriteCompleted;
}

bool AcsDoorSetParameter::StrikeOvertaken()
{
    const auto earlier = FindWrite(m_unanswered, m_nDeviceId, m_nDoorIndex);
    if (earlier == m_unanswered.end() || !m_services.rightManager ||
        AcsDoorWriteStore::Remove(m_services.rightManager->PersonStoreHandle(), earlier->deviceId, earlier->doorIndex))
        return true;
    WKL_ERROR("the overtaken write of door %d of device %lld could not be struck from the store", earlier->doorIndex,
              static_cast<long long>(earlier->deviceId));
    // The earlier write keeps waiting with its slots; this one takes none.
    UndoCollectionSlots();
    NotifyForDoor(*earlier, false,
                  tr("The door's earlier write, still unanswered, could not be struck from the authority database: "
                     "the door is not set again, and its time zones keep their slots until the controller answers."));
    return false;
}

void AcsDoorSetParameter::WriteUnanswered()
{
    RightManagerAnalyse& rights = *m_services.rightManager;
    AcsDoorWrite write = m_sentWrite;
    // The record names the holiday zone's slot already; a taken record would follow it.
    if (m_nChosenHoliday != m_nStoredHoliday) {
        if (rights.CheckDeviceTimeZoneSlot(m_nChosenHoliday, m_nDeviceId))
            write.holidayUnreserved = true;
        else
            TakeSlotUse(m_nChosenHoliday, nullptr);
    }
    if (m_pCfgData)
        write.sent = MarkOf(*m_pCfgData);
    for (const auto& use : m_collectionSlotUses) {
        if (use.second > 0) {
            write.reservedZones.push_back(use.first);
        } else {
            rights.AddDeviceTimeZoneRef(use.first, m_nDeviceId);
            write.formerZones.push_back(use.first);
        }
    }
    m_collectionSlotUses.clear();
    m_unanswered.push_back(write);
    // Kept with the slot uses it holds: a later run still gives back what the door turns out not to need.
    if (!AcsDoorWriteStore::Save(rights.PersonStoreHandle(), write))
        WKL_ERROR("the unanswered write of door %d of device %lld could not be kept", write.doorIndex,
                  static_cast<long long>(write.deviceId));
    m_pUnansweredCheck->start();
    m_pWaiting->StopWaiting(true);
    Notify(tr("The controller has not answered yet: the door may still take these settings. Its time zones "
              "keep their slots until it answers."));
    SetOkButtonEnable(true);
}

void AcsDoorSetParameter::OnSetCfg(int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData, int retVal)
{
    if (pCfgData)
        pCfgData->Release();
    if (m_bWritePending && iUniqueID == m_nDeviceId && iChannel == m_nDoorIndex) {
        m_bWritePending = false;
        if (retVal != 0) {
            WriteFailed();
            return;
        }
        m_bWriteCompleted = CompleteWrite();
        return;
    }
    // The answer to a write whose wait gave up tells which record the door follows.
    const auto late = FindWrite(m_unanswered, iUniqueID, iChannel);
    if (late != m_unanswered.end())
        SettleLateWrite(late, retVal);
}

void AcsDoorSetParameter::SettleLateWrite(std::vector<AcsDoorWrite>::iterator late, int retVal)
{
    if (!m_services.rightManager) {
        ForgetUnanswered(late);
        return;
    }
    RightManagerAnalyse& rights = *m_services.rightManager;
    // A row left in the store would be settled again by the next run, which would give its slots back a second
    // time: the slots wait until the row is gone, and the next read back of the door tries again.
    if (!AcsDoorWriteStore::Remove(rights.PersonStoreHandle(), late->deviceId, late->doorIndex)) {
        WKL_ERROR("the settled write of door %d of device %lld could not be struck from the store", late->doorIndex,
                  static_cast<long long>(late->deviceId));
        if (!late->strikeFailureTold) {
            late->strikeFailureTold = true;
            NotifyForDoor(*late, false,
                          tr("The door's answer could not be kept in the authority database: its time zones keep "
                             "their slots until it can be."));
        }
        return;
    }
    const AcsDoorWrite write = *late;
    DropUnanswered(late);
    // The door keeps the record it had when the controller refused the write. A record whose holiday zone got
    // no slot (the device's were full) names a slot number the zone does not hold: the database does not follow
    // it, as when the completion of an answered write stops at the limit.
    const bool noHolidaySlot = retVal == 0 && write.holidayUnreserved;
    if (retVal != 0 || noHolidaySlot) {
        ReleaseAll(rights, write.reservedZones, write.deviceId);
        NotifyForDoor(write, false,
                      noHolidaySlot ? tr("The max timezone count of one device is 128!") : QObject::tr("Set door failed!"));
        return;
    }
    ReleaseAll(rights, write.formerZones, write.deviceId);
    if (write.chosenHoliday != write.storedHoliday)
        rights.ReleaseDeviceTimeZone(write.storedHoliday, write.deviceId);
    FollowTakenRecord(write);
    if (write.deviceId == m_nDeviceId && write.doorIndex == m_nDoorIndex) {
        m_nStoredHoliday = write.chosenHoliday;
        m_nStoredAlwaysOpen = write.chosenAlwaysOpen;
        m_nStoredAlwaysClose = write.chosenAlwaysClose;
    }
    NotifyForDoor(write, true, QObject::tr("Set door success!"));
}

void AcsDoorSetParameter::SettleByRecord(int64_t deviceId, int doorIndex, const OrbSdk::DevConfigEx_DoorCfg& record)
{
    const auto unanswered = FindWrite(m_unanswered, deviceId, doorIndex);
    // While a write of the door is on its way, the record read may be either.
    const bool writing = m_bWritePending && deviceId == m_nDeviceId && doorIndex == m_nDoorIndex;
    if (unanswered == m_unanswered.end() || writing)
        return;
    SettleLateWrite(unanswered, MarkOf(record) == unanswered->sent ? 0 : -1);
}

void AcsDoorSetParameter::CheckUnansweredWrites()
{
    if (m_unanswered.empty()) {
        m_pUnansweredCheck->stop();
        return;
    }
    if (!m_services.devConfig)
        return;
    m_pUnansweredCheck->start();
    // A device deleted since takes its slots with it: nothing of its writes is left to settle.
    for (auto write = m_unanswered.begin(); write != m_unanswered.end();) {
        MeridLogic::LogicDeviceInfo device;
        if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(write->deviceId, device) != 0)
            write = ForgetUnanswered(write);
        else
            ++write;
    }
    // A read back never answered is no answer: the door is read again at every check, each read's answer
    // counted as one (the oldest of a door's reads is given up past a few, so that a silent controller holds
    // no more than those).
    for (const AcsDoorWrite& write : m_unanswered) {
        const std::pair<int64_t, int> door(write.deviceId, write.doorIndex);
        if (std::count(m_checkReads.begin(), m_checkReads.end(), door) >= kMostReadsBack)
            m_checkReads.erase(std::find(m_checkReads.begin(), m_checkReads.end(), door));
        if (m_services.devConfig->QueryConfig(write.deviceId, write.doorIndex, OrbSdk::DevConfigEx_Type_DoorCfg) == 0)
            m_checkReads.push_back(door);
    }
}

void AcsDoorSetParameter::TellUnreadableWrites(const std::vector<std::pair<int64_t, int>>& doors)
{
    for (const auto& door : doors) {
        AcsDoorWrite unread;
        unread.deviceId = door.first;
        unread.doorIndex = door.second;
        int64_t channel = -1;
        if (m_services.rightManager)
            unread.openedName = QString::fromStdString(
                m_services.rightManager->GetDoorChannelName(door.first, door.second, channel));
        if (unread.openedName.isEmpty())
            unread.openedName = tr("door %1").arg(door.second + 1);
        NotifyForDoor(unread, false,
                      tr("A write of an earlier run whose answer never came cannot be read: the time zones it "
                         "held keep their slots. Read the door and set it again."));
    }
}

std::vector<AcsDoorWrite>::iterator AcsDoorSetParameter::ForgetUnanswered(std::vector<AcsDoorWrite>::iterator write)
{
    if (m_services.rightManager
        && !AcsDoorWriteStore::Remove(m_services.rightManager->PersonStoreHandle(), write->deviceId, write->doorIndex))
        WKL_ERROR("the settled write of door %d of device %lld could not be struck from the store", write->doorIndex,
                  static_cast<long long>(write->deviceId));
    return DropUnanswered(write);
}

std::vector<AcsDoorWrite>::iterator AcsDoorSetParameter::DropUnanswered(std::vector<AcsDoorWrite>::iterator write)
{
    const auto next = m_unanswered.erase(write);
    if (m_unanswered.empty())
        m_pUnansweredCheck->stop();
    return next;
}

void AcsDoorSetParameter::NotifyForDoor(const AcsDoorWrite& write, bool taken, const QString& text)
{
    // The dialog may show another door by now: the door is named as the client names it elsewhere, by its
    // device and its own name.
    QString device;
    MeridLogic::LogicDeviceInfo info;
    if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(write.deviceId, info) == 0)
        device = QString::fromStdString(info.m_name);
    const QString door = taken ? write.doorName : write.openedName;
    const QString name = device.isEmpty() ? door : device + QLatin1Char('/') + door;
    Notify(QStringLiteral("%1: %2").arg(name, text));
}

void AcsDoorSetParameter::FollowTakenRecord(const AcsDoorWrite& write)
{
    RightManagerAnalyse& rights = *m_services.rightManager;
    rights.AddDoorReader(write.doorId, write.reader);
    // The slot uses are the write's own (in the collection and the completion): the pending zones go to the
    // controller without another use each.
    rights.RightDataDownDoorTimeZones(write.deviceId, write.pendingSlots);
    rights.RightDataDownDoorSchedule(write.deviceId, write.doorIndex, false, write.holidaySelected,
                                     write.pendingSlots);
    rights.SetDoorTimeGroups(write.doorId, write.chosenHoliday, static_cast<int>(write.chosenAlwaysOpen),
                             static_cast<int>(write.chosenAlwaysClose));
    ReleaseAll(rights, write.overtakenZones, write.deviceId);
    // The door keeps its name unless its record was taken.
    if (write.doorName != write.openedName && m_services.deviceManager)
        m_services.deviceManager->SetDeviceParam(write.doorId, write.doorName.toUtf8().toStdString());
}

bool AcsDoorSetParameter::CompleteWrite()
{
    RightManagerAnalyse& rights = *m_services.rightManager;

    if (m_nChosenHoliday != m_nStoredHoliday) {
        if (rights.CheckDeviceTimeZoneSlot(m_nChosenHoliday, m_nDeviceId)) {
            RefuseSlotLimit();
            return false;
        }
        ReleaseSlotUse(m_nStoredHoliday);
        TakeSlotUse(m_nChosenHoliday, nullptr);
    }
    if (!m_bFaceHoliday && rights.CheckDeviceTimeZoneSlot(m_nChosenAlwaysClose, m_nDeviceId)) {
        RefuseSlotLimit();
        return false;
    }

    FollowTakenRecord(m_sentWrite);
    m_nStoredHoliday = m_nChosenHoliday;
    m_nStoredAlwaysOpen = m_nChosenAlwaysOpen;
    m_nStoredAlwaysClose = m_nChosenAlwaysClose;
    m_collectionSlotUses.clear();

    m_pWaiting->StopWaiting(true);
    NotifyForDoor(m_sentWrite, true, QObject::tr("Set door success!"));
    close();
    return true;
}
