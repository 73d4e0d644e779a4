#pragma once

#include <QString>
#include <QtGlobal>

// Far above any SystemConfig.ini or Settings.ini the client writes (about 4 KB; 250 KB with every path as long
// as the platform takes): a larger copy is damage, judged by its size before anything reads it.
constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// What makes a stored copy of SystemConfig.ini or Settings.ini whole, beyond reading as ini: a size and a
// number of keys the client's own files stay far below (judged before the file is parsed), numbers within
// their ranges, texts of their form and no longer than their fields, and nothing lost to a cut: no key
// that its last good copy beside it (".bak") holds is missing, and a last line not ended by a line break
// is no cut of a line of that copy (a whole line of another value is a hand edit). Without a whole copy
// beside it, SystemConfig.ini is cut when its last line is not ended and its section lacks keys its save
// writes; a file written by hand is read as it is. A copy that is not whole is damage: it is set aside and
// never replaces the backup copy.
bool IsWholeSystemConfig(const QString& path);
bool IsWholeSettingsIni(const QString& path);

// True for the files (by name, without folder) that are held against their last good copy. A file that
// takes their place by any other way than the client's own save (an import) takes that copy's place too:
// the copy of what was there before would make the next start call the new file cut.
bool IsJudgedByItsBackup(const QString& fileName);
