#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QVariant>

namespace Facetta {

// The text of an ini file's bytes: UTF-8 without its byte-order mark, or the local code page of an older
// file, read as such rather than mangled.
QString DecodeIniText(QByteArray bytes);

// An ini file's bytes with a line feed ending each line: a file saved with carriage returns alone (an older
// editor's line ends) has them turned into line feeds; any other file is given back as it is.
QByteArray WithIniLineFeeds(const QByteArray& bytes);

// What one line of an ini text is. A key line's key is not empty and holds no control character (what a
// binary or a line of garbage holds before its first "="); a line of no such form is Other.
enum class IniLine { Blank, Comment, Section, Key, Other };
IniLine KindOfIniLine(const QStringRef& line);

// One ini file: "[Section]" lines and "Key=Value" lines, UTF-8, so non-ASCII values (language names,
// device names) survive. Sections and keys match without regard to case; values are plain texts
// (a comma is part of the text, not a list separator). A missing file reads as empty. Every write is
// on disk when WriteValue returns, written whole; comments and the order of lines are kept.
// The file is read again when it changed on disk, so several objects on one file see each other's
// writes and never write back stale values.
class CIniFile
{
public:
    explicit CIniFile(const QString& path);
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // The stored text as a QString variant; callers convert ("1"/"true" read as true, a text that is
    // not a number as 0). The default when the key is absent.
    QVariant ReadValue(const QString& section, const QString& key, const QVariant& defaultValue = QVariant()) const;
    void WriteValue(const QString& section, const QString& key, const QVariant& value);
    // Several writes then one Sync; used by callers that save a whole section.
    void WriteValueNoSync(const QString& section, const QString& key, const QVariant& value);
    void RemoveKey(const QString& section, const QString& key);
    // The section's head, keys and comments.
    void RemoveSection(const QString& section);
    // Writes the pending changes; false when the file could not be written (they stay pending).
    bool Sync();
    bool Contains(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    QString FilePath() const;

    // The bytes of an ini text once every key of the other text that it lacks is added, each as WriteValue
    // adds it (behind the last line of its section, or in a new section at the end); every line it holds
    // stays, and each line ends with a line break. The keys added, in the other's order, as "Section/Key"
    // (a key of the unnamed section by its name alone).
    static QByteArray WithKeysOf(const QByteArray& bytes, const QByteArray& other, QStringList& added);

    // Whether the last line of an ini text is what a cut of the other text left of one of its lines: not ended
    // by a line break, and no whole line ("MaxDev", "[Alarm"), or a key line that the other's line of the
    // same key begins with and goes on from ("MaxDeviceCount=6" of "MaxDeviceCount=64"). A whole key line of
    // another value, or of a key the other lacks, is an edit saved without its last line break.
    static bool EndsInACutOf(const QByteArray& bytes, const QByteArray& other);

    // What identifies one version of the file on disk.
    struct Stamp
    {
        qint64 inode = -1;
        qint64 size = -1;
        qint64 mtimeNs = -1;
        bool operator==(const Stamp& o) const { return inode == o.inode && size == o.size && mtimeNs == o.mtimeNs; }
    };

private:
    struct Line
    {
        QString text;    // the line as read, for comments and section heads
        QString section; // the section it belongs to
        QString key;     // empty: not a key line
        QString value;
    };
    struct Change
    {
        enum Kind { Set, RemoveKey, RemoveSection } kind = Set;
        QString section;
        QString key;
        QString value;
    };

    void Queue(const Change& change);
    void ReloadIfChanged() const;
    void Load() const;
    void Parse(const QByteArray& bytes) const;
    void Apply(const Change& change) const;
    int FindKey(const QString& section, const QString& key) const;
    QByteArray Serialise() const;
    static void Split(const QString& section, const QString& key, QString& outSection, QString& outKey);

    QString m_path;
    mutable QMutex m_mutex;
    mutable QList<Line> m_lines;
    mutable QList<Change> m_pending;
    mutable Stamp m_stamp;
    mutable bool m_loaded = false;
};

} // namespace Facetta
