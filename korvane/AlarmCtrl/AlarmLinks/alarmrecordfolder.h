#pragma once

#include <QtGlobal>

class QDate;
class QString;

// Where the alarm linkage keeps its recordings: one folder per device, channel and day below the record path
// of the settings, shared by the local alarm recording and the record download.

// The record path setting with "/" separators and one trailing "/" dropped.
QString AlarmRecordPath();
// A device or channel name as it goes into a folder or file name: cut to 99 bytes (never inside a
// character) and each of / : * ? " \ < > | replaced by "_".
QString AlarmRecordName(const QString& name);
// "<record path>/<device>_<channel>_<yyyyMMdd>@<device id>/", names as AlarmRecordName gives them, with "/"
// separators throughout.
QString AlarmRecordFolder(const QString& recordPath, const QString& deviceName, const QString& channelName,
                          const QDate& date, qint64 deviceId);
