#pragma once

#include <QString>

// The operator's name of an alarm type code as devices, the alarm centre and the logs carry it; codes
// without a name give "Unknow Alarm". Translated in the general context.
QString GetAlarmTypeName(int alarmType);
