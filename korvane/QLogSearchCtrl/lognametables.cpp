/*
 * Maps numeric codes to text through constant tables: a range check picks the table, and the code
 * or its offset picks the entry. Marked literals are translated at each call, so no text is kept
 * between calls. GetAlarmTypesByFilter turns a filter mask into codes, and AlarmTypeList writes
 * such a list as query text. GetAlarmTypeText and GetAlarmStateText divide an alarm's extra text
 * between them by alarm type.
 */
#include "QLogSearchCtrl/lognametables.h"

#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QStringList>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "View/Common/alarmtypename.h"
#include "View/Common/channelidfunc.h"

namespace {
// Must equal the context in the QT_TRANSLATE_NOOP marks of texts given to Tr, or their
// translations are not found.
const char kContext[] = "QLogSearchMainDlg";

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

const int kAlarmHostDevice = 15;
} // namespace

// Codes 0 to 20 index the first table directly, 21 to 31 the second by code - 21: 23 reads
// kGeneral[2], "Motion Detect".
QString LogNameTables::GetClientLogTypeName(int code)
{
    // The position is the code, so an entry inserted in the middle would shift the names of all
    // codes after it.
    static const char* const kPage[] = {
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "All"),           QT_TRANSLATE_NOOP("QLogSearchMainDlg", "User Login"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "User Logout"),   QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Start Play"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Stop Play"),     QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Start Record"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Stop Record"),   QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Start Playback"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Stop Playback"), QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Download Record"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Ptz Control"),   QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Add Group"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Delete Group"),  QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Add Device"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Delete Device"), QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Modify Device"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Query Form"),    QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Add Role"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Delete Role"),   QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Add User"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Delete User"),
    };
    // The two null entries hold the places of 28 and 29 and so keep 30 and 31 on their names.
    static const char* const kGeneral[] = {
        QT_TRANSLATE_NOOP("QObject", "Video Lost"),          QT_TRANSLATE_NOOP("QObject", "External Alarm"),
        QT_TRANSLATE_NOOP("QObject", "Motion Detect"),       QT_TRANSLATE_NOOP("QObject", "Video Shelter"),
        QT_TRANSLATE_NOOP("QObject", "Audio Detection"),     QT_TRANSLATE_NOOP("QObject", "Mutation Detection"),
        QT_TRANSLATE_NOOP("QObject", "Bad Focus Detection"), nullptr,
        nullptr,                                             QT_TRANSLATE_NOOP("QObject", "Abnormality Alarm"),
        QT_TRANSLATE_NOOP("QObject", "IVS Analyse"),
    };
    if (code >= 0 && code <= 20)
        return Tr(kPage[code]);
    if (code >= 21 && code <= 31 && kGeneral[code - 21])
        return QCoreApplication::translate("QObject", kGeneral[code - 21]);
    return QString();
}

// Tries the door and map range first: 34 reads kDoorAndMap[2], "Add Map", while 37 fits no table
// and comes back empty.
QString LogNameTables::GetClientRecordTypeName(int code)
{
    static const char* const kDoorAndMap[] = {
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Open Door"), QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Close Door"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Add Map"),   QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Modify Map"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Delete Map"),
    };
    if (code >= 32 && code <= 36)
        return Tr(kDoorAndMap[code - 32]);
    return GetClientLogTypeName(code);
}

QString LogNameTables::GetLogCategoryName(int index)
{
    static const char* const kNames[] = {
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "System Log"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Operate Log"),
        QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Alarm Log"),
    };
    return index >= 0 && index < 3 ? Tr(kNames[index]) : QString();
}

namespace {
struct DevLogType
{
    const char* name;
    const char* key;
};
// The row number is the index for both getters, and DevLogTypeCount() repeats the row count as a
// literal 10, so the two must change together. Names and keys do not match word for word: "Data
// Operation" has the key "Storage", while "Data" belongs to "Record Operation".
const DevLogType kDevLogTypes[] = {
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "AllType"), ""},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "System Operation"), "System"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Config Operation"), "Config"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Data Operation"), "Storage"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Alarm Operation"), "Event"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Record Operation"), "Data"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Account"), "Account"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Clear Log"), "Log.Clear"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "File Operation"), "File"},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Remote Operation"), "RemoteDevice"},
};
} // namespace

QString LogNameTables::GetDevLogTypeName(int index)
{
    return index >= 0 && index < DevLogTypeCount() ? Tr(kDevLogTypes[index].name) : QString();
}

// The unsigned index lets one comparison cover both ends: -1 arrives as a huge number and gets the
// empty key.
wkl::DStr LogNameTables::GetDevLogTypeKey(unsigned index)
{
    return index < unsigned(DevLogTypeCount()) ? wkl::DStr(kDevLogTypes[index].key) : wkl::DStr();
}

// States are compared as whole values, so a combination such as 3 (1 and 2) falls to the default.
QString LogNameTables::GetDealStateName(int state)
{
    switch (state) {
    case 1:
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Pending"));
    case 2:
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Reslove"));
    case 4:
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Suggestted"));
    case 8:
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Ignored"));
    case 16:
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Unprocessed"));
    default:
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Unknow"));
    }
}

QString LogNameTables::GetEventStatusName(int status)
{
    if (status == 1)
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Event Occur"));
    if (status == 2)
        return Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Event Disappear"));
    return QString();
}

// {1, 2, 19} becomes "(1,2,19)", and an empty list "()".
QByteArray LogNameTables::AlarmTypeList(const QList<int>& types)
{
    QStringList codes;
    for (const int type : types)
        codes << QString::number(type);
    QByteArray list = (QLatin1Char('(') + codes.join(QLatin1Char(',')) + QLatin1Char(')')).toLatin1();
    // A comma at index 1022 is the last usable one: the cut removes it and all behind it, and the
    // parenthesis brings the 1022 bytes left to 1023. An int takes at most 11 characters, so a
    // comma is always found.
    if (list.size() > 1023) {
        // Cut after the last whole code that fits, keeping the closing parenthesis.
        list.truncate(list.lastIndexOf(',', 1022));
        list += ')';
    }
    return list;
}

// Groups are added in the order 20 to 28, 30, 31, 29, 32, 34, 35; other bits are ignored. With
// deviceType -1, bits 21 and 29 both add code 2, so it can occur twice.
void LogNameTables::GetAlarmTypesByFilter(quint64 mask, QList<int>& types, int deviceType)
{
    types.clear();
    const auto has = [mask](int bit) { return (mask >> bit) & 1u; };
    const bool alarmHost = deviceType == kAlarmHostDevice;
    // Bits 20 to 28 each stand for one code; an alarm host reports its inputs through its own group.
    const int single[] = {1, 2, 3, 4, 19, 20, 8, 25, 26};
    // The distance from bit 20 is the index: bit 24 reads single[4] and adds code 19.
    for (int bit = 20; bit <= 28; ++bit) {
        if (!has(bit) || (bit == 21 && alarmHost))
            continue;
        types << single[bit - 20];
    }
    if (has(30))
        types << GetDeviceAlarmTypes();
    if (has(31))
        types << GetIvsAlarmTypes();
    // A given device type other than the alarm host gets nothing from bit 29. Code 2, skipped
    // above for an alarm host, is added here.
    if (has(29) && (alarmHost || deviceType == -1))
        types << GetAlarmHostAlarmTypes() << 2;
    if (has(32))
        types << GetThermalAlarmTypes();
    if (has(34))
        types << 29;
    if (has(35))
        types << 30;
}

// Type and extra text must both match to add a word: 302 with "human" gives the name, a slash and
// the translated "Human". An unmatched text leaves the plain name.
QString LogNameTables::GetAlarmTypeText(int alarmType, const char* extraText)
{
    const QString name = GetAlarmTypeName(alarmType);
    if (!extraText)
        return name;
    const QString extra = QString::fromUtf8(extraText);
    const char* word = nullptr;
    if (alarmType == 302 || alarmType == 303) {
        if (extra == QLatin1String("human"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Human");
        else if (extra == QLatin1String("vehicle"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Vehicle");
        else if (extra == QLatin1String("nonmotor"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Non-motor Vehicle");
        else if (extra == QLatin1String("motor"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Motor Vehicle");
    } else if (alarmType == 856) {
        if (extra == QLatin1String("crowd_exceed"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "crowd_area");
        else if (extra == QLatin1String("crowd_density"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "crowd_overall");
        else if (extra == QLatin1String("crowd_density_exceed"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "area and overall");
    } else if (alarmType == 316) {
        if (extra == QLatin1String("number_enter"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Enter");
        else if (extra == QLatin1String("number_exit"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Exit");
        else if (extra == QLatin1String("number_inside"))
            word = QT_TRANSLATE_NOOP("QLogSearchMainDlg", "number_inside");
    } else if (alarmType == 826 && extra.startsWith(QLatin1String("NumDetection"))) {
        // "NumDetection$5" gives two parts, and "(5person)" before translation follows the name.
        // Without a $ or with a second one, the plain name is returned.
        const QStringList parts = extra.split(QLatin1Char('$'), Qt::KeepEmptyParts);
        if (parts.size() == 2)
            return name + QLatin1Char('(') + parts.at(1) + Tr(QT_TRANSLATE_NOOP("QLogSearchMainDlg", "person"))
                   + QLatin1Char(')');
    }
    return word ? name + QLatin1Char('/') + Tr(word) : name;
}

// The five types excluded here are those whose extra text GetAlarmTypeText reads; keep both lists
// in step, or a text shows twice or nowhere.
QString LogNameTables::GetAlarmStateText(int alarmType, const char* extraText)
{
    if (!extraText || !*extraText || alarmType == 302 || alarmType == 303 || alarmType == 316 || alarmType == 826
        || alarmType == 856)
        return QString();
    const QString state = QCoreApplication::translate("QObject", extraText);
    if (state.isEmpty())
        return QString();
    return QCoreApplication::translate("QObject", "current state: ") + state;
}

// The alarm type selects the lookup's third argument, 1 or 3, and whether the type itself is
// passed along. Types in no range or case, such as 39 or 300, give an empty name.
std::string LogNameTables::GetAlarmChannelName(const char* deviceIdText, int channel, int alarmType)
{
    // A null id becomes 0, and so does a text that does not start with a number.
    const qint64 deviceId = deviceIdText ? std::strtoll(deviceIdText, nullptr, 10) : 0;
    if ((alarmType >= 31 && alarmType <= 38) || (alarmType >= 301 && alarmType <= 1499))
        return GetChannelNameByNo(deviceId, channel, 1, -1);
    switch (alarmType) {
    case 1:
    case 3:
    case 4:
    case 8:
    case 19:
    case 20:
        return GetChannelNameByNo(deviceId, channel, 1, -1);
    case 2:
    case 52:
        return GetChannelNameByNo(deviceId, channel, 3, -1);
    // These four pass their own type as the last argument; 52 lies among them but is looked up
    // like 2, with -1.
    case 48:
    case 50:
    case 51:
    case 53:
        return GetChannelNameByNo(deviceId, channel, 3, alarmType);
    default:
        return std::string();
    }
}
