#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/simtypes.h"

// What a door controller keeps of its own past: the card records of its readers, and either log lines (a
// first-chip controller) or alarm records (any other), each for the last AccessRecordDays() days and on a
// fixed schedule, so that two extractions of the same window bring the same records. Times are
// milliseconds since 1970 (UTC).
namespace Sim {

// One passage, allowed or refused, at a reader.
struct AccessCardEntry
{
    int64_t timeMs = 0;
    std::string cardNo;       // empty for a button; a password gives the person ID in hexadecimal
    std::string userId;       // the card holder's person ID; empty when the controller does not know one
    int cardType = 0;         // the controller's card type (4 blacklist)
    int door = 0;             // door number from 0
    int reader = 0;           // reader number from 1, counted over the controller's doors in order
    bool verified = true;
    int errorCode = 0;        // 0 allowed; otherwise why the reader refused
    int openMethod = 0;       // how the person opened (card 3, fingerprint 4, password 2, face 15 ...)
    std::string picturePath;  // the snapshot a face reader took, a path on the controller
};

// One line of a first-chip controller's log: "AlarmType:<word>,Channel:<n>,USERID:<id>" for its alarms, and
// lines of its own otherwise.
struct AccessLogLine
{
    int64_t timeMs = 0;
    std::string text;
};

// One alarm a controller recorded: type 1 door not closed, 2 break-in, 3 repeated entry, 4 duress, 5 local
// alarm input, 6 chassis intruded, 7 a kind the client has no word for.
struct AccessAlarmEntry
{
    int64_t timeMs = 0;
    std::string userId;
    int channel = 0;          // the door, the alarm input (type 5), -1 the controller itself (type 6)
    int alarmType = 1;
};

int AccessRecordDays();
// Card records every AccessCardStepSecs() (UTC, on multiples of it); slot k = time / step gives the
// outcome ((k % 10): card, fingerprint, password, face with a picture, no right, card and fingerprint,
// outside its period, button, QR code, an unknown card), the card historyCards[(k / 10) % count] (the site
// file's cards, whatever the controller was given since; a card the controller marks invalid is refused as
// unknown), the door k % doors and its reader (k / doors) % readers. Log lines and alarm records name the
// persons of those cards too.
int64_t AccessCardStepSecs();
// Log lines and alarm records every AccessLogStepSecs(), an hour past the multiples of the step.
int64_t AccessLogStepSecs();

// Those of the last AccessRecordDays() before nowMs that lie within [fromMs, toMs], oldest first: the
// schedule's and the ones the controller raised itself (KeepRaisedCard).
std::vector<AccessCardEntry> AccessCardRecords(const DeviceRecord& device, int64_t nowMs, int64_t fromMs,
                                               int64_t toMs);
std::vector<AccessLogLine> AccessLogLines(const DeviceRecord& device, int64_t nowMs, int64_t fromMs, int64_t toMs);
std::vector<AccessAlarmEntry> AccessAlarmRecords(const DeviceRecord& device, int64_t nowMs, int64_t fromMs,
                                                 int64_t toMs);

// A card the site held to a controller's reader (Site::SwipeCard), kept in the controller's card records
// as a real controller keeps each passage, whether a client listened or not: an extraction brings it. The
// controller keeps them in its own memory across restarts of the client and reloads of the site (its device
// state file, simdevicestate.h), the newest AccessRaisedCardsKept() of them.
void KeepRaisedCard(const std::string& serialNumber, const AccessCardEntry& entry);
std::vector<AccessCardEntry> RaisedCards(const std::string& serialNumber);
size_t AccessRaisedCardsKept();

} // namespace Sim
