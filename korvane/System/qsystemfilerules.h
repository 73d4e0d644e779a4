#pragma once

#include <QString>
#include <QtGlobal>

// Far above any SystemConfig.ini or Settings.ini the client writes (about 4 KB; 250 KB with every path as long
// as the platform takes): a larger copy is damage, judged by its size before anything reads it.
constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// What makes a stored copy of SystemConfig.ini or Settings.ini whole, beyond reading as ini: a size and a
// number of keys the client's own files stay far below (judged before the file is parsed), numbers within
// their ranges, texts of their form and no longer than their fields, and no section cut short of the keys
// its save writes. A copy that is not whole is damage: it is set aside and never replaces the backup copy.
bool IsWholeSystemConfig(const QString& path);
bool IsWholeSettingsIni(const QString& path);
