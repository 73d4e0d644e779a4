#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Everything the NVR program keeps: its users (salted password hashes and rights), its version, its 32
// channel bindings (camera passwords scrambled), per channel the plan, record control and delay, its
// disks and the disk strategy. Kept in one owner-only file that is always written whole, so a crash or a
// full disk leaves either the old or the new contents, with its last-good copy "<file>.bak" beside it.
class NvrStore
{
public:
    static const int kChannelCount = 32;

    // What the program's start found.
    enum OpenState {
        Opened,    // read whole
        PutBack,   // it was gone: put back from its backup copy, which read whole
        OpenedNew, // there was none: the defaults, not written yet
        OpenedNewCopySetAside, // there was none and its backup copy did not read: the copy set aside, the
                               // defaults, not written yet
        Restored,  // did not read: set aside, the state taken from its backup copy, which is written in its place
        Refused,   // did not read and there is no valid backup copy to take, or it cannot be set aside: it is
                   // left as it is and must not be saved over
    };

    explicit NvrStore(const QString& path);

    static QString BackupPathOf(const QString& path);

    // Reads the file; a missing file gives the defaults (user "admin" with password "pelko", version 3.x
    // unless KORVANE_LOCAL_NVR_VERSION says "2"). false when the file exists but cannot be read whole;
    // error then says why, and nothing of the file has been taken. Never writes: for readers beside the
    // program (its recorder).
    bool Load(QString* error = nullptr);
    // Reads the file at the program's start, as Load does, and keeps its last-good copy: a file that reads
    // whole refreshes the copy, one that does not is set aside and restored from it. why says what did not
    // read and setAside where it now lies (both empty when it read).
    OpenState Open(QString* why, QString* setAside);
    // Writes the file whole and then, once it reads back whole, its backup copy. False when the file could
    // not be written; the old file and its copy are then as they were.
    bool Save() const;

    bool CheckLogin(const QString& user, const QString& password) const;
    QStringList RightsOf(const QString& user) const;
    // 0x30000 for 3.0, 0x20000 for 2.0 (major in the upper 16 bits).
    int VersionNumber() const;

    // The fields of a record the program keeps as they were last set; channel -1 for records of the
    // whole device. Empty when never set.
    QJsonObject Record(const QString& name, int channel) const;
    void SetRecord(const QString& name, int channel, const QJsonObject& fields);

    // A channel binding as stored; the camera password comes back in clear.
    QJsonObject Binding(int channel) const;
    void SetBinding(int channel, const QJsonObject& binding);

    // The disks as the program reports them: per disk its number, folder, the folder's file system's total
    // and free bytes, the allocated quota in bytes and the part of it the record files leave unfilled. Disk 0 is the given default folder unless the file
    // names others.
    QJsonArray DiskState(const QString& defaultFolder) const;
    // Sets a disk's quota in GB; false for a disk the program does not have.
    bool AllocateDisk(int disk, qint64 gigabytes, const QString& defaultFolder);

    // A value of the state file by its key (settings of the program such as "recordFrameRate", "disks").
    QJsonValue Value(const QString& key) const { return m_data.value(key); }


private:
    void SetDefaults();

    QString m_path;
    QJsonObject m_data;
};
