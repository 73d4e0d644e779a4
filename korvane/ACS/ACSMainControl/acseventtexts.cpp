/*
 * Turns event codes, card types and directions into translated display text. Lookup answers 107
 * and 10000 in code and finds the other codes in a constant table of untranslated literals, while
 * the small functions below it each give one fixed text. Everything passes through Tr at the
 * moment of the call, so nothing translated is kept here and the functions share no state that
 * changes.
 */
#include "ACS/ACSMainControl/acseventtexts.h"

#include <QCoreApplication>

#include "wkl/dprintlog.h"

namespace AcsEventTexts {

namespace {

// Has to stay equal to the context literal inside the QT_TRANSLATE_NOOP entries. That macro leaves
// only the text in the table, so Tr must supply the context again, and with a different one the
// translations would not be found.
const char kContext[] = "ACSMainControl";

// Translates at run time, so a translator installed later takes effect from the next call. Without
// a matching translation Qt hands back the source text, so the result is then the English wording.
QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// One event code with what Lookup copies into EventInfo. For example, code 109 gives "Card Open",
// class 2, person flag true.
struct Row
{
    int code;
    // The untranslated source literal, which is also the translation key. The table is built
    // without calling the translator, so it does not depend on one being installed yet.
    const char* text;
    // Same scale as EventInfo::eventClass: 0 alarm, 1 abnormal, 2 normal.
    int eventClass;
    bool person;
};

// Code 107 is worded by the door command origin and 10000 logs itself, so neither is a row here.
const Row kRows[] = {
    {2, QT_TRANSLATE_NOOP("ACSMainControl", "External Alarm"), 0, false},
    {22, QT_TRANSLATE_NOOP("ACSMainControl", "Chassis Intruded"), 0, false},
    {23, QT_TRANSLATE_NOOP("ACSMainControl", "Finger Print"), 2, false},
    {101, QT_TRANSLATE_NOOP("ACSMainControl", "Door Not Close"), 0, false},
    {102, QT_TRANSLATE_NOOP("ACSMainControl", "Break In"), 0, false},
    {103, QT_TRANSLATE_NOOP("ACSMainControl", "Repeat Enter"), 1, false},
    {104, QT_TRANSLATE_NOOP("ACSMainControl", "Duress"), 0, true},
    {105, QT_TRANSLATE_NOOP("ACSMainControl", "Door Open"), 2, false},
    {106, QT_TRANSLATE_NOOP("ACSMainControl", "Door Close"), 2, false},
    {108, QT_TRANSLATE_NOOP("ACSMainControl", "Password Open"), 2, true},
    {109, QT_TRANSLATE_NOOP("ACSMainControl", "Card Open"), 2, true},
    {110, QT_TRANSLATE_NOOP("ACSMainControl", "Fingerprint Open"), 2, true},
    {111, QT_TRANSLATE_NOOP("ACSMainControl", "Button Open"), 2, false},
    {112, QT_TRANSLATE_NOOP("ACSMainControl", "Key Open"), 2, false},
    {113, QT_TRANSLATE_NOOP("ACSMainControl", "People Open"), 2, true},
    {114, QT_TRANSLATE_NOOP("ACSMainControl", "Card Before Password Open"), 2, true},
    {115, QT_TRANSLATE_NOOP("ACSMainControl", "Password Before Card Open"), 2, true},
    {116, QT_TRANSLATE_NOOP("ACSMainControl", "Password and Fingerprint Open"), 2, true},
    {117, QT_TRANSLATE_NOOP("ACSMainControl", "Card and Fingerprint Open"), 2, true},
    {118, QT_TRANSLATE_NOOP("ACSMainControl", "Password and Card and Fingerprint Open"), 2, true},
    {119, QT_TRANSLATE_NOOP("ACSMainControl", "Coerce Password Open"), 0, true},
    {120, QT_TRANSLATE_NOOP("ACSMainControl", "Blacklist Alarm"), 0, true},
    {121, QT_TRANSLATE_NOOP("ACSMainControl", "No Grant"), 1, true},
    {122, QT_TRANSLATE_NOOP("ACSMainControl", "Unregister"), 1, true},
    {123, QT_TRANSLATE_NOOP("ACSMainControl", "No Grant"), 1, true},
    {124, QT_TRANSLATE_NOOP("ACSMainControl", "Mode Error"), 1, true},
    {125, QT_TRANSLATE_NOOP("ACSMainControl", "Valid Period Error"), 1, true},
    {126, QT_TRANSLATE_NOOP("ACSMainControl", "Antisubmarine Status"), 1, true},
    {127, QT_TRANSLATE_NOOP("ACSMainControl", "No Duress Alarm"), 1, false},
    {128, QT_TRANSLATE_NOOP("ACSMainControl", "Door Always Close"), 1, true},
    {129, QT_TRANSLATE_NOOP("ACSMainControl", "Interlock Status"), 1, false},
    {130, QT_TRANSLATE_NOOP("ACSMainControl", "Patrol Card"), 2, true},
    {131, QT_TRANSLATE_NOOP("ACSMainControl", "Break In Status"), 0, false},
    {132, QT_TRANSLATE_NOOP("ACSMainControl", "Period Error"), 1, true},
    {133, QT_TRANSLATE_NOOP("ACSMainControl", "Holidays Error"), 1, true},
    {134, QT_TRANSLATE_NOOP("ACSMainControl", "Need Header Card"), 1, true},
    {135, QT_TRANSLATE_NOOP("ACSMainControl", "Card Correct Password Wrong"), 1, true},
    {136, QT_TRANSLATE_NOOP("ACSMainControl", "Card Correct Password Timeout"), 1, true},
    {137, QT_TRANSLATE_NOOP("ACSMainControl", "Card Correct Fingerprint Wrong"), 1, true},
    {138, QT_TRANSLATE_NOOP("ACSMainControl", "Card Correct Fingerprint Timeout"), 1, true},
    {139, QT_TRANSLATE_NOOP("ACSMainControl", "Fingerprint Correct Password Wrong"), 1, true},
    {140, QT_TRANSLATE_NOOP("ACSMainControl", "Fingerprint Correct Password Timeout"), 1, true},
    {141, QT_TRANSLATE_NOOP("ACSMainControl", "Combi Sequence Error"), 1, true},
    {142, QT_TRANSLATE_NOOP("ACSMainControl", "Combi Need Verify"), 2, true},
    {143, QT_TRANSLATE_NOOP("ACSMainControl", "Ignore Remote Verification"), 2, true},
    {144, QT_TRANSLATE_NOOP("ACSMainControl", "Cut Line Alarm"), 0, false},
    {147, QT_TRANSLATE_NOOP("ACSMainControl", "QR Code Unlock"), 2, true},
    {148, QT_TRANSLATE_NOOP("ACSMainControl", "Face Recognition Unlock"), 2, true},
    {149, QT_TRANSLATE_NOOP("ACSMainControl", "Face contrast identity card photo to unlock"), 2, true},
    {150, QT_TRANSLATE_NOOP("ACSMainControl", "Identity card + Face contrast identity card photo to unlock"), 2, true},
    {151, QT_TRANSLATE_NOOP("ACSMainControl", "UserID + Password to unlock"), 2, true},
    {152, QT_TRANSLATE_NOOP("ACSMainControl", "Face + Password to unlock"), 2, true},
    {153, QT_TRANSLATE_NOOP("ACSMainControl", "FingerPrint + Password to unlock"), 2, true},
    {154, QT_TRANSLATE_NOOP("ACSMainControl", "FingerPrint + Face to unlock"), 2, true},
    {155, QT_TRANSLATE_NOOP("ACSMainControl", "Card + Face to unlock"), 2, true},
    {156, QT_TRANSLATE_NOOP("ACSMainControl", "FingerPrint + Face + Password to unlock"), 2, true},
    {157, QT_TRANSLATE_NOOP("ACSMainControl", "Card + Face + Password to unlock"), 2, true},
    {158, QT_TRANSLATE_NOOP("ACSMainControl", "Card + FingerPrint + Password to unlock"), 2, true},
    {159, QT_TRANSLATE_NOOP("ACSMainControl", "Card + FingerPrint + Face to unlock"), 2, true},
    {160, QT_TRANSLATE_NOOP("ACSMainControl", "Card + FingerPrint + Face + Password to unlock"), 2, true},
    {161, QT_TRANSLATE_NOOP("ACSMainControl", "Card correct, face error"), 1, true},
    {162, QT_TRANSLATE_NOOP("ACSMainControl", "Card correct,face overtime"), 1, true},
    {163, QT_TRANSLATE_NOOP("ACSMainControl", "Single user combined open sequence Error"), 1, true},
    {164, QT_TRANSLATE_NOOP("ACSMainControl", "User State is Wrong"), 1, true},
    {165, QT_TRANSLATE_NOOP("ACSMainControl", "Guest Card is fully used"), 1, true},
    {166, QT_TRANSLATE_NOOP("ACSMainControl", "Multiple User repeat"), 1, true},
    {167, QT_TRANSLATE_NOOP("ACSMainControl", "Not in multi-user groups"), 1, true},
    {168, QT_TRANSLATE_NOOP("ACSMainControl", "Unlowful card count"), 1, true},
    {10001, QT_TRANSLATE_NOOP("ACSMainControl", "Close Door Failed"), 1, false},
};

// The position is the card type number, so entries must keep their order and a new type goes at
// the end. Index 0 is "Normal Card" and index 5 "Intimidate Card".
const char* const kCardTypes[] = {
    QT_TRANSLATE_NOOP("ACSMainControl", "Normal Card"),    QT_TRANSLATE_NOOP("ACSMainControl", "VIP Card"),
    QT_TRANSLATE_NOOP("ACSMainControl", "Visitor Card"),   QT_TRANSLATE_NOOP("ACSMainControl", "Patrol Card"),
    QT_TRANSLATE_NOOP("ACSMainControl", "Blacklist Card"), QT_TRANSLATE_NOOP("ACSMainControl", "Intimidate Card"),
};

} // namespace

// doorCommandOrigin matters for code 107 alone; every other code gives the same answer whatever
// the origin.
EventInfo Lookup(int eventCode, int doorCommandOrigin)
{
    // Starts with the presets of EventInfo: empty text, class 1, person flag true. A path that
    // leaves a field alone returns its preset.
    EventInfo info;
    // Answered before the table because its wording depends on the origin: 0 gives the all-doors
    // text, while 1 and 2 both give "Remote Open".
    if (eventCode == 107) {
        info.text = doorCommandOrigin == 0 ? ManageOpenAllDoors() : Tr("Remote Open");
        info.eventClass = 2;
        info.personEvent = false;
        return info;
    }
    if (eventCode == 10000) {
        WKL_INFO("GetEventInfoByType Access Control Offline");
        // The class is not set here, so an offline event keeps the preset 1, abnormal.
        info.text = Tr("Access Control Offline");
        info.personEvent = false;
        return info;
    }
    // A linear search that stops at the first match. The codes are unique, so the order of the
    // rows does not affect the result, but a second row with the same code would never be reached.
    for (const Row& row : kRows) {
        if (row.code == eventCode) {
            info.text = Tr(row.text);
            info.eventClass = row.eventClass;
            info.personEvent = row.person;
            return info;
        }
    }
    // No row matched, as with 145, which falls in a gap of the table. The caller recognises this
    // by the empty text; class 1 and person flag true are only the presets.
    return info;
}

QString CardTypeText(int cardType)
{
    // The bound follows the array's size, so adding a text widens the range by itself. With six
    // entries, 5 passes and 6 is refused. The cast to int keeps the comparison signed.
    if (cardType < 0 || cardType >= int(sizeof kCardTypes / sizeof kCardTypes[0]))
        return QString();
    return Tr(kCardTypes[cardType]);
}

QString DirectionText(int direction)
{
    if (direction == 1)
        return Tr("In");
    if (direction == 2)
        return Tr("Out");
    // Any other value, 0 included, means no known direction and leaves the text empty.
    return QString();
}

// Also used by Lookup for code 107, so text compared with this function's result matches that
// entry in the same language.
QString ManageOpenAllDoors()
{
    return Tr("Manage Open All Doors");
}

QString ManageCloseAllDoors()
{
    // The trailing blank belongs to the translation key and to the untranslated result. Trimming
    // it would miss the existing translation and break an exact comparison with stored text.
    return Tr("Manage Close All Doors ");
}

QString RemoteClose()
{
    return Tr("Remote Close");
}

QString OpenDoorFailed()
{
    return Tr("Open Door Failed");
}

// Same source text and context as the row for code 10001, so both read alike in every language.
QString CloseDoorFailed()
{
    return Tr("Close Door Failed");
}

// A different text from the "Access Control Offline" that Lookup gives for 10000, so the two do
// not compare equal.
QString DeviceOffline()
{
    return Tr("Device Offline");
}

} // namespace AcsEventTexts
