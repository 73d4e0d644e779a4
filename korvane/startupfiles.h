#pragma once

#include <QString>

// What the program entry does with files before anything else runs: the translators of the client's
// modules and the default configuration files laid beside the program.

// Installs the module translators of the language in force; gives back the notification program's
// translation file and the language name (unchanged for languages without a name of their own).
void LoadTranslators(QString& notifierPath, QString& languageName);
// The same for a language number of Settings.ini ("CurrentLanguage"), for a start that must not load the
// settings (one refused as a second instance).
void LoadTranslatorsFor(int language, QString& notifierPath, QString& languageName);
// The language number Settings.ini of the configuration folder holds, read without loading the settings or
// writing anything; 1 (English) when it names none.
int StoredLanguage();

// Copies every file of "BackupCfgFiles" that is missing beside the program and in the configuration folder;
// an existing file is never overwritten.
void BuildConfigFiles();
