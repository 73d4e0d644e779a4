#pragma once

#include <QString>

#include "ACS/ACSLogManager/accessdrawrec.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/accessdrawrecords.h"
#include "meridlogic/accessrecordsearch.h"

// Turns what a controller reports of its past into access records for the module's store: first, on the
// module's thread, the entries of a batch into the page's records (local times); then, on the GUI thread,
// those records into stored ones with their door channel, person, card, event and direction.
class AccessRecordConverter
{
public:
    explicit AccessRecordConverter(const ACSServices& services);

    // --- any thread ---
    // Seconds east of UTC in force here at that moment (daylight saving included).
    static int GetLocalUtcOffset(qint64 atSecsSinceEpoch);
    // localMs receives the entry's time moved to local wall-clock time.
    static AccessCardRec_t CardRecOf(qint64 deviceId, const MeridLogic::AccessCardRecEntry& entry, qint64* localMs);
    static AccessLogRec_t LogRecOf(qint64 deviceId, const MeridLogic::AccessLogEntry& entry);
    // False for an alarm type without a word: such an entry is dropped.
    static bool AlarmRecOf(qint64 deviceId, const MeridLogic::AccessAlarmRecEntry& entry, AccessLogRec_t* record);
    static QString AlarmWordOfType(int alarmType);
    static int ErrorCodeToEvent(int errorCode);
    static int CardRecToEvent(const AccessCardRec_t& record);

    // --- GUI thread ---
    MeridLogic::AccessSaveRec_t SaveRecOfCard(const AccessCardRec_t& record) const;
    // False for a line to skip: not of the alarm form, or an alarm word without an event.
    bool SaveRecOfLog(const AccessLogRec_t& record, MeridLogic::AccessSaveRec_t* saved) const;
    // The controller's channel with that number (an alarm input for kind 2, a door otherwise; -1 the
    // controller itself, channel 0) and its name "controller/channel". Always 0; the outputs stay as they
    // were for a controller the device manager does not know.
    int GetNameByUniqueID(int number, qint64 controller, qint64& channel, QString& name, int kind) const;

private:
    int InOutOf(const AccessCardRec_t& record, qint64 doorChannel) const;
    void FillPerson(qint64 personCode, MeridLogic::AccessSaveRec_t* saved, bool* blacklistPerson) const;

    ACSServices m_services;
};
