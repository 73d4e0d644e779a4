#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class NvrStore;

// The disks of the program are folders; each holds its record files below "media":
// "<disk>/media/<yyyy-MM-dd>/<channel>/<hhmmss>-<hhmmss><kind>.vrx", the channel from 0, the kind one of
// "R" Regular, "M" Motion, "A" Alarm, "MA" MD&Alarm, "S" Smart. A file being written carries its begin as
// its end until it is closed.
class DiskManager
{
public:
    struct Disk
    {
        int number = 0;
        QString folder;
        qint64 quota = 0;   // bytes; 0 not allocated
    };
    enum Strategy { Stop = 0, Overwrite = 1 };

    struct RecordFile
    {
        QString path;
        int channel = -1;
        QDateTime begin;
        QDateTime end;
        QString kind;
        qint64 size = 0;
    };

    // The disks the state names, disk 0 in defaultFolder when it names none.
    static QVector<Disk> Disks(const NvrStore& store, const QString& defaultFolder);
    static Strategy StrategyOf(const NvrStore& store);

    static QString MediaFolder(const QString& diskFolder);
    // The record files of a disk, oldest first.
    static QVector<RecordFile> Files(const QString& diskFolder);
    static qint64 MediaBytes(const QString& diskFolder);

    // The file system a disk folder lies on: its size and the bytes still free for the program, as the free
    // space check and the disk figures read them. KORVANE_LOCAL_NVR_DISK_BYTES, when set, makes it a disk
    // of that many bytes holding what the folder holds (never more room than the real one has), so that a
    // disk filling up under the program can be tried without filling a real one.
    struct Room
    {
        bool valid = false;
        qint64 total = 0;
        qint64 free = 0;
    };
    static Room RoomOf(const QString& diskFolder);
    // Reads a record file's path; false for a file that is not one.
    static bool ParsePath(const QString& path, RecordFile* file);
    static QString PathOf(const QString& diskFolder, int channel, const QDateTime& begin, const QDateTime& end,
                          const QString& kind);

    // Deletes the oldest record files of the disks, never one of busy, until the disks' files take no more
    // than bytes; returns the bytes their files take then. Empty date and channel folders go too.
    static qint64 DeleteOldest(const QVector<Disk>& disks, const QSet<QString>& busy, qint64 bytes);

    // The time of the last whole picture a record file holds; -1 when it holds none.
    static qint64 LastPictureMs(const QString& path);
    // Gives a file left open by a killed program the end of its last whole picture.
    static void RepairNames(const QString& diskFolder);
};
