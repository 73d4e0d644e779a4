#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>
#include <QStringList>

class QWidget;

namespace Facetta {

// Backup copies of configuration files. A copy lies beside its file as "<name>.bak".
namespace VudeveFun {

// What makes one configuration file whole, beyond being readable: the owner of a file format states it
// once (usually at load time) and both the file and its backup copy are judged by it. A file without a
// rule is judged by its kind alone: not empty, no zero bytes in a text file, XML that parses to its end and
// declares no document type.
struct ConfigFileRule
{
    // An ini file: every line is a section head, a key line, a comment or blank, and each of these
    // sections is present.
    QStringList iniSections;
    // An XML file: the name of its root element.
    QString xmlRoot;
    // The values read back within their ranges (counts, sizes, indexes), given the path of the copy
    // judged. Empty: no check of the values.
    std::function<bool(const QString& path)> valuesInRange;
    // An empty file is a whole one (a list whose last line was removed), and is copied as such.
    bool mayBeEmpty = false;
    // An XML file: the most levels of elements (the root is level 1) a file of this kind has. 0: any.
    int xmlMaxDepth = 0;
    // The largest file of this kind; a larger one is damage, judged by its size before anything reads it.
    // 0: any size.
    qint64 maxBytes = 0;
    // An ini file held against its backup copy key by key (its judgement, valuesInRange, calls one that lacks
    // a key of the copy cut): one that is damaged only by what it lacks gets just the missing keys back from
    // the copy, and keeps every value it holds, rather than the whole copy in its place.
    bool keysFromBackup = false;
};

// Sets the rule for every configuration file of that name (without folder). True, so that a format's
// source file can state its rule in a static initialiser.
bool SetConfigFileRule(const QString& fileName, const ConfigFileRule& rule);

// True when a rule was set for configuration files of that name (without folder).
bool HasConfigFileRule(const QString& fileName);

// True when the file at path is a whole and valid copy of the configuration file typePath (the file
// itself, or its backup copy judged as that file).
bool IsUsable(const QString& path, const QString& typePath);

// The path under which a usable copy of the file is found. A missing file is put back from its backup
// copy. A damaged one is first set aside under a dated name (Facetta::DamagedStores), then put back from
// its backup copy, or left missing so that its owner starts from defaults; either way the operator is left
// a note naming the file and where it was kept. A file of a rule with keysFromBackup that is damaged only by
// keys it lacks is mended with those keys instead, and the note names them. An ini file of a rule with
// sections that holds a few lines of no ini form (a key with a control character in its name) loses those
// lines alone, named in the note, rather than all it holds. Without a usable copy the path is returned as it
// is, and an ini file that is whole but lacks a required section (not all of it written yet) is left to be
// read as it is.
QString GetHasBackupConfigFileName(const QString& path);
// Whether the bytes of an ini file are short of its last good copy: a key of the copy is missing (keys matched
// as written, a key of the unnamed section with "/" in its name too), or the last line is what a cut left of a
// line of the copy (CIniFile::EndsInACutOf). A whole key line not ended by a line break, of a new value or a
// key the copy lacks, is the file's own. The keys a file of a rule with keysFromBackup gets back are those.
bool IsShortOfBackup(const QByteArray& bytes, const QByteArray& copy);
// Copies a usable file to its backup copy (written whole; a damaged file never replaces a good copy).
void BackupConfigFile(const QString& path);
// Where the backup copy of a file lies.
QString BackupPathOf(const QString& path);

// True when bytes are XML that parses to its end, declares no document type (so that no entity of its own
// is expanded and nothing outside it is fetched) and nests its elements no deeper than maxDepth levels (0:
// any depth). Every XML configuration file is judged so; a reader of one checks what it reads with it too.
bool IsPlainXml(const QByteArray& bytes, int maxDepth);

// For rules: true when text is a decimal integer (an optional sign, digits only) from low to high. A number
// that overflows its type is damage, never a value to be cut to size.
bool IsDecimalIn(const char* text, qint64 low, qint64 high);

// Applies the style sheet "./Skin/<skinFolder>/<sheetName>" to the widget. False (and the
// widget's sheet unchanged) when the file cannot be read.
bool SetStyleSheetEx(QWidget* widget, const QString& sheetName, const QString& skinFolder);

// The file of a skin image named by its path below "Skin" without extension ("theme1/LogSearch/x"):
// "./Skin/<name>.png". The file need not exist; a missing image loads as an empty pixmap.
QString GetSkinPathEx(const QString& imageName);

} // namespace VudeveFun
} // namespace Facetta
