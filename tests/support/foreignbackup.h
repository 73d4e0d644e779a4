#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A settings backup made on another installation, for tests of an import: its own key, its settings with
// the mail, default device, archive and local NVR login passwords scrambled under that key ("new-…", the
// journal kept 45 days), and a file of the local NVR's folder ("new-marker.txt"). The installation under
// test is given settings of its own first ("old-…", 30 days, "old-marker.txt"), so that what a start shows
// tells which of the two it holds, and whether every secret reads.
namespace ForeignBackup {

// What the running client's settings show, and which files the local NVR's folder holds.
struct Seen
{
    int logHoldTime = 0;
    QString mail, device, archive, nvr;
    QStringList markers;

    QString Text() const;
    bool operator==(const Seen& other) const { return Text() == other.Text(); }
    bool operator!=(const Seen& other) const { return !(*this == other); }
};

// The local NVR's folder of settings beside the configuration folder.
QString NvrConfigFolder(const QString& configDir);
// Saves this installation's own settings as the configuration dialog does and lays the NVR's own file;
// false when they could not be saved.
bool SaveOwnSettings(const QString& configDir);
// Lays the NVR's own file again (its folder emptied first).
void ResetNvrFolder(const QString& configDir);
// Writes the backup into the folder; its path, or empty when it could not be made.
QString Write(const QString& folder);

// The usual start of an import's test: this installation's own settings saved, and the backup written
// into a folder of its own that lives as long as this object.
class Prepared
{
public:
    explicit Prepared(const QString& configDir);
    // The backup the operator chooses; empty when the settings or the backup could not be written.
    const QString& Chosen() const { return m_chosen; }
    // The backup's own folder, where a test may lay files of its own.
    QString Folder() const { return m_made.path(); }

private:
    QTemporaryDir m_made;
    QString m_chosen;
};

Seen Look(const QString& configDir);
Seen Own();
Seen Backups();

} // namespace ForeignBackup
