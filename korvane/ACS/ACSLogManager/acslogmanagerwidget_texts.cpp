// Texts of the event, verification and direction codes of access records, and the kind that colours a row.
#include <QCoreApplication>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "acseventcodes.h"

namespace {

// The name is the untranslated source text. QT_TRANSLATE_NOOP only marks it for the translation
// files; NameOf translates it at each call, so a language loaded later still takes effect.
struct CodeName
{
    int code;
    const char* name;
};

// Names of alarm events. The texts for 20000 to 20002 are not the ones a table row shows:
// GetEventText takes those from kClassified, so 20000 is "Click Always Close" here and "Manage NC
// of All Doors" in a row.
const CodeName kAlarmNames[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "All")},
    {2, QT_TRANSLATE_NOOP("QObject", "External Alarm")},
    {22, QT_TRANSLATE_NOOP("QObject", "Chassis Intruded")},
    {101, QT_TRANSLATE_NOOP("QObject", "Door Not Close Alarm")},
    {102, QT_TRANSLATE_NOOP("QObject", "Break In")},
    {104, QT_TRANSLATE_NOOP("QObject", "Duress")},
    {120, QT_TRANSLATE_NOOP("QObject", "Blacklist Alarm")},
    {20000, QT_TRANSLATE_NOOP("QObject", "Click Always Close")},
    {20001, QT_TRANSLATE_NOOP("QObject", "Click Always Open")},
    {20002, QT_TRANSLATE_NOOP("QObject", "Resure Normal")},
};

// Names of the events that GetEventText treats as normal. A code added to ACSNormalEventCodes
// needs an entry here too, or its row has an empty event text.
const CodeName kOpenNames[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "All")},
    {23, QT_TRANSLATE_NOOP("QObject", "Finger Print")},
    {106, QT_TRANSLATE_NOOP("QObject", "Door is closed")},
    {107, QT_TRANSLATE_NOOP("QObject", "Remote Open")},
    {108, QT_TRANSLATE_NOOP("QObject", "Password Open")},
    {109, QT_TRANSLATE_NOOP("QObject", "Card Open")},
    {110, QT_TRANSLATE_NOOP("QObject", "Fingerprint Open")},
    {111, QT_TRANSLATE_NOOP("QObject", "Button Open")},
    {113, QT_TRANSLATE_NOOP("QObject", "People Open")},
    {114, QT_TRANSLATE_NOOP("QObject", "Card First")},
    {117, QT_TRANSLATE_NOOP("QObject", "Card and Fingerprint Open")},
    {130, QT_TRANSLATE_NOOP("QObject", "Patrol Card")},
    {142, QT_TRANSLATE_NOOP("QObject", "Combi Need Verify")},
    {143, QT_TRANSLATE_NOOP("QObject", "Ignore Remote Verification")},
    {147, QT_TRANSLATE_NOOP("QObject", "QR Code")},
    {148, QT_TRANSLATE_NOOP("QObject", "Face Recognition")},
    {149, QT_TRANSLATE_NOOP("QObject", "Face contrast identity card photo")},
    {150, QT_TRANSLATE_NOOP("QObject", "Identity card + Face contrast identity card photo")},
    {151, QT_TRANSLATE_NOOP("QObject", "UserID + Password")},
    {152, QT_TRANSLATE_NOOP("QObject", "Face + Password")},
    {153, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Password")},
    {154, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face")},
    {155, QT_TRANSLATE_NOOP("QObject", "Card + Face")},
    {156, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face + Password")},
    {157, QT_TRANSLATE_NOOP("QObject", "Card + Face + Password")},
    {158, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Password")},
    {159, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face")},
    {160, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face + Password")},
    {10005, QT_TRANSLATE_NOOP("QObject", "Remote Close")},
};

// Names of the events that GetEventText treats as abnormal. An entry here does not colour a row by
// itself; the code must also be in ACSUnnormalEventCodes.
const CodeName kFailureNames[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "All")},
    {103, QT_TRANSLATE_NOOP("QObject", "Repeat Enter")},
    {121, QT_TRANSLATE_NOOP("QObject", "No Grant")},
    {122, QT_TRANSLATE_NOOP("QObject", "Unregister")},
    {124, QT_TRANSLATE_NOOP("QObject", "Mode Error")},
    {125, QT_TRANSLATE_NOOP("QObject", "Valid Period Error")},
    {126, QT_TRANSLATE_NOOP("QObject", "Antisubmarine Status")},
    {127, QT_TRANSLATE_NOOP("QObject", "No Duress Alarm")},
    {128, QT_TRANSLATE_NOOP("QObject", "Door Always Close")},
    {129, QT_TRANSLATE_NOOP("QObject", "Interlock Status")},
    {132, QT_TRANSLATE_NOOP("QObject", "Period Error")},
    {133, QT_TRANSLATE_NOOP("QObject", "Holidays Error")},
    {134, QT_TRANSLATE_NOOP("QObject", "Need Header Card")},
    {135, QT_TRANSLATE_NOOP("QObject", "Card Correct Password Wrong")},
    {136, QT_TRANSLATE_NOOP("QObject", "Card Correct Password Timeout")},
    {137, QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Wrong")},
    {138, QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Timeout")},
    {141, QT_TRANSLATE_NOOP("QObject", "Combi Sequence Error")},
    {161, QT_TRANSLATE_NOOP("QObject", "Card correct, face error")},
    {162, QT_TRANSLATE_NOOP("QObject", "Card correct,face overtime")},
    {163, QT_TRANSLATE_NOOP("QObject", "Single user combined open sequence Error")},
    {164, QT_TRANSLATE_NOOP("QObject", "User State is Wrong")},
    {165, QT_TRANSLATE_NOOP("QObject", "Guest Card is fully used")},
    {166, QT_TRANSLATE_NOOP("QObject", "Multiple User repeat")},
    {167, QT_TRANSLATE_NOOP("QObject", "Not in multi-user groups")},
    {168, QT_TRANSLATE_NOOP("QObject", "Unlowful card count")},
    {10000, QT_TRANSLATE_NOOP("QObject", "Device Offline")},
    {10002, QT_TRANSLATE_NOOP("QObject", "Remote verification failed, console not authorized")},
};

// Verification methods are numbered apart from events, so the same number means different things:
// 23 is "FingerPrint + Face + Password" here but "Finger Print" in kOpenNames. A record's
// nOpenMethod belongs to this table, its nEventType to the others.
const CodeName kMethodNames[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "All")},
    {2, QT_TRANSLATE_NOOP("QObject", "By Pwd Only")},
    {3, QT_TRANSLATE_NOOP("QObject", "By Card")},
    {4, QT_TRANSLATE_NOOP("QObject", "By Fingerprint")},
    {7, QT_TRANSLATE_NOOP("QObject", "People Open")},
    {8, QT_TRANSLATE_NOOP("QObject", "By Card First")},
    {11, QT_TRANSLATE_NOOP("QObject", "By Card and Fingerprint")},
    {12, QT_TRANSLATE_NOOP("QObject", "By Pwd,Card and Fingerprint")},
    {14, QT_TRANSLATE_NOOP("QObject", "QR Code Unlock")},
    {15, QT_TRANSLATE_NOOP("QObject", "Face Recognition")},
    {16, QT_TRANSLATE_NOOP("QObject", "Face contrast identity card photo")},
    {17, QT_TRANSLATE_NOOP("QObject", "Identity card + Face contrast identity card photo")},
    {18, QT_TRANSLATE_NOOP("QObject", "UserID + Password")},
    {19, QT_TRANSLATE_NOOP("QObject", "Face + Password")},
    {20, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Password")},
    {21, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face")},
    {22, QT_TRANSLATE_NOOP("QObject", "Card + Face")},
    {23, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face + Password")},
    {24, QT_TRANSLATE_NOOP("QObject", "Card + Face + Password")},
    {25, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Password")},
    {26, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face")},
    {27, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face + Password")},
};

// Codes whose table text comes from here alone, whatever list they are also in.
struct ClassifiedText
{
    int code;
    const char* text;
    int kind;
};
// GetEventText returns on a match here, before it looks at the abnormal list, so each entry must
// carry its own kind as well as its text.
const ClassifiedText kClassified[] = {
    {10001, QT_TRANSLATE_NOOP("QObject", "Close Door Failed"), ACSLogManagerWidget::KindAbnormal},
    {10003, QT_TRANSLATE_NOOP("QObject", "Open Door Failed"), ACSLogManagerWidget::KindAbnormal},
    {10004, QT_TRANSLATE_NOOP("QObject", "Manage Close All Doors "), ACSLogManagerWidget::KindNormal},
    {10005, QT_TRANSLATE_NOOP("QObject", "Remote Close"), ACSLogManagerWidget::KindNormal},
    {20000, QT_TRANSLATE_NOOP("QObject", "Manage NC of All Doors"), ACSLogManagerWidget::KindAlarm},
    {20001, QT_TRANSLATE_NOOP("QObject", "Manage NO of All Doors"), ACSLogManagerWidget::KindAlarm},
    {20002, QT_TRANSLATE_NOOP("QObject", "Manage Get Right of All Doors"), ACSLogManagerWidget::KindAlarm},
};

// The table's length is taken from the array itself, so entries can be added without keeping a
// count. The first entry with the code wins, and an unknown code gives an empty string. The
// "QObject" context must stay the same as in the QT_TRANSLATE_NOOP marks, or the translation is
// not found.
template <std::size_t N>
QString NameOf(const CodeName (&table)[N], int code)
{
    for (const CodeName& entry : table) {
        if (entry.code == code)
            return QCoreApplication::translate("QObject", entry.name);
    }
    return QString();
}

} // namespace

QString ACSLogManagerWidget::GetAlarmEventName(int code)
{
    return NameOf(kAlarmNames, code);
}

QString ACSLogManagerWidget::GetOpenEventName(int code)
{
    return NameOf(kOpenNames, code);
}

QString ACSLogManagerWidget::GetFailureEventName(int code)
{
    return NameOf(kFailureNames, code);
}

QString ACSLogManagerWidget::GetOpenMethodName(int code)
{
    return NameOf(kMethodNames, code);
}

// Goes through the code lists in a fixed order, and a later match replaces the text and kind of an
// earlier one: alarm, normal, the special case 105, kClassified, abnormal. So 10005 ends as
// "Remote Close" and normal through kClassified, whatever the lists before it said. Reordering the
// steps changes the result for a code that stands in more than one list.
QString ACSLogManagerWidget::GetEventText(int code, int& kind)
{
    // The kind is set before any lookup, so the caller's value never matters, and a code in no
    // list returns an empty text with KindAlarm.
    kind = KindAlarm;
    QString text;
    if (FindACSCode(ACSAlarmEventCodes, code) >= 0)
        text = GetAlarmEventName(code);
    // A code also in the alarm list loses its alarm name and kind here.
    if (FindACSCode(ACSNormalEventCodes, code) >= 0) {
        text = GetOpenEventName(code);
        kind = KindNormal;
    }
    // 105 has no entry in the name tables above, so its text is given here. The test on the kind
    // leaves the code alone if the normal list has already claimed it.
    if (kind == KindAlarm && code == 105) {
        kind = KindNormal;
        return QCoreApplication::translate("QObject", "Door Open");
    }
    for (const ClassifiedText& entry : kClassified) {
        if (entry.code == code) {
            kind = entry.kind;
            return QCoreApplication::translate("QObject", entry.text);
        }
    }
    // The last test, so abnormal wins over alarm and normal. The text is replaced even when
    // kFailureNames lacks the code, so a code added to the list needs its name there as well.
    if (FindACSCode(ACSUnnormalEventCodes, code) >= 0) {
        text = GetFailureEventName(code);
        kind = KindAbnormal;
    }
    return text;
}

// The list of known methods is asked first: a code outside it gives an empty text even if
// kMethodNames has a name for it.
QString ACSLogManagerWidget::GetVerifyTypeText(int code)
{
    if (FindACSCode(ACSOpenMethodCodes, code) < 0)
        return QString();
    const QString name = GetOpenMethodName(code);
    return name == tr("All") ? QString() : name;
}

// Any state other than 1 and 2, 0 included, leaves the direction empty.
QString ACSLogManagerWidget::GetInOutText(int state)
{
    if (state == 1)
        return tr("In");
    if (state == 2)
        return tr("Out");
    return QString();
}

// Turns an alarm word into the event code used by the tables above: "BreakIn" gives 102, which
// kAlarmNames calls "Break In", while "Repeatenter" gives 103, which is named in kFailureNames.
// The comparison is exact and minds upper and lower case. The four intrusion words share 22, so
// the code no longer tells a beginning from an end, or a reader from a chassis.
int ACSLogManagerWidget::AlarmTypeToEvent(const QString& word)
{
    static const struct
    {
        const char* word;
        int code;
    } kWords[] = {
        {"ChassisIntruded", 22}, {"ReaderChassisIntruded", 22}, {"ChassisIntrudedEnd", 22},
        {"ReaderChassisIntrudedEnd", 22}, {"DoorNotClose", 101}, {"BreakIn", 102},
        {"Repeatenter", 103}, {"Duress", 104}, {"AlarmLocal", 2},
    };
    for (const auto& entry : kWords) {
        if (word == QLatin1String(entry.word))
            return entry.code;
    }
    // An unknown word gives 100, which has no name in any table here.
    return 100;
}
