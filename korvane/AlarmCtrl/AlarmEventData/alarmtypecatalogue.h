#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct AlarmScheme_t;

// Which alarm type codes belong to which kind of alarm source, in the order the selectors and filters
// show them. Every list is a copy; all may be called from any thread.
QList<int> GetVideoAlarmTypes();
QList<int> GetChannelVideoAlarmTypes();
QList<int> GetBasicVideoAlarmTypes();
// The variant follows the language setting at every call ("zh_cn" lists four face types more).
QList<int> GetIvsAlarmTypes();
QList<int> GetDeviceAlarmTypes();
QList<int> GetDeviceAlarmTypesWithVoltage();
QList<int> GetDeviceAlarmTypesNoVoltage();
QList<int> GetAlarmHostAlarmTypes();
QList<int> GetExternalAlarmTypes();
QList<int> GetThermalAlarmTypes();
QList<int> GetACSAlarmTypes();
QList<int> GetACSAbnormalEventTypes();
QList<int> GetACSNormalEventTypes();

// An alarm the alarm centre handles. The set is built once, with the language of the first call.
bool IsAlarmEventType(int type);
// An access-control event: 2, 22, 23 and 101 to 198.
bool IsACSEventType(int type);
// Raised by a video channel (video, IVS or thermal).
bool IsChannelAlarmType(int type);
bool IsExternalAlarmType(int type);
bool IsDeviceAlarmType(int type);

// The display text of a type; with mergeVoltage, 27 stands for both voltage alarms.
QString GetAlarmTypeText(int type, bool mergeVoltage);
// The display name of an alarm source (mode -2: an e-map). status, when given, receives 0 found, -1
// unknown, -2 device offline.
QString GetAlarmSourceName(const QString& source, unsigned channelKind, int mode, const QString& separator,
                           int* status = nullptr);
// [group name, device name, channel name] of a source; empty texts for what is not found.
QStringList GetAlarmSourceLocation(const QString& source, int alarmType);
// True when a scheme holds nothing worth keeping.
bool IsAlarmSchemeDefault(const AlarmScheme_t* scheme);
