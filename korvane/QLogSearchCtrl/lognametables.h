#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QList>
#include <QString>

#include "wkl/dstr.h"

// The names the log search page shows for the codes of its records and filters, and the keywords and code
// lists its device-log and alarm-log queries need. Plain functions without state; a code a table does not
// list gives an empty text unless said otherwise. Texts are translated in the page's context
// ("QLogSearchMainDlg") unless said otherwise.
class LogNameTables
{
public:
    // Client log type names, 0 ("All") to 31; 21 and up in the general context; 28, 29 and others empty.
    static QString GetClientLogTypeName(int code);
    // The type name of a stored client log record: the names above, and the door commands and map changes
    // (32 "Open Door" to 36 "Delete Map") that only operation records carry.
    static QString GetClientRecordTypeName(int code);
    // The log categories 0 "System Log", 1 "Operate Log", 2 "Alarm Log".
    static QString GetLogCategoryName(int index);
    // The device-log operation categories (0 "AllType" to 9) and their query keywords (not translated;
    // index 0 and unknown indexes give the empty keyword, all types).
    static QString GetDevLogTypeName(int index);
    static wkl::DStr GetDevLogTypeKey(unsigned index);
    static int DevLogTypeCount() { return 10; }
    // Processing state of an alarm record (a single bit); anything else is "Unknow".
    static QString GetDealStateName(int state);
    // Event state of an alarm record: 1 "Event Occur", 2 "Event Disappear".
    static QString GetEventStatusName(int status);
    // The alarm type codes of the event filter's checked alarm groups (bits 20 to 35 of the mask) for a
    // device of that type (-1: none given), in the groups' fixed order. The list is replaced.
    static void GetAlarmTypesByFilter(quint64 mask, QList<int>& types, int deviceType);
    // The codes as the alarm log's query takes them: "(a,b,...)", at most 1023 bytes, cut after the last whole
    // code that fits.
    static QByteArray AlarmTypeList(const QList<int>& types);
    // The alarm type's name with the object, crowd or people-number kind of the extra text (null: none).
    static QString GetAlarmTypeText(int alarmType, const char* extraText);
    // The remark of an alarm: "current state: " and the translated extra text, for the types that carry a
    // state text.
    static QString GetAlarmStateText(int alarmType, const char* extraText);
    // The name of the record's channel (UTF-8): a video channel or an alarm input, by alarm type.
    static std::string GetAlarmChannelName(const char* deviceIdText, int channel, int alarmType);
};
