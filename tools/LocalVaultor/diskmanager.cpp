/*
 * Finds, measures, deletes and renames the record files of the disks by their paths alone: PathOf
 * writes day, channel, times and kind into a path and ParsePath reads them back. No index is kept,
 * so Files walks the media folder afresh for the byte count, the deletion and the repair of names,
 * and a result holds only for the moment of the call. The two path functions must change together,
 * or files already on disk drop out of every listing.
 */
#include "diskmanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <vector>

#include "media/vrxreader.h"
#include "nvrstore.h"

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("hhmmss");

const QRegularExpression& NamePattern()
{
    // The anchored ".vrx" makes the match try the alternatives until one reaches it, so "MA" is
    // read whole although "M" stands before it.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{6})-(\\d{6})(R|M|A|MA|S)\\.vrx$"));
    return pattern;
}
} // namespace

QVector<DiskManager::Disk> DiskManager::Disks(const NvrStore& store, const QString& defaultFolder)
{
    QVector<Disk> disks;
    const QJsonArray entries = store.Value(QStringLiteral("disks")).toArray();
    for (int n = 0; n < entries.size(); ++n) {
        // An entry that is no object still takes its place, with an empty folder and no quota, so
        // a disk's number stays its index in the stored array.
        const QJsonObject entry = entries.at(n).toObject();
        Disk disk;
        disk.number = n;
        disk.folder = entry.value(QStringLiteral("folder")).toString();
        // A quota past what any disk holds (or not a number) is taken as no quota, never converted blindly.
        const double quota = entry.value(QStringLiteral("quota")).toDouble();
        disk.quota = quota > 0 && quota < 9.0e18 ? qint64(quota) : 0;
        disks.append(disk);
    }
    if (disks.isEmpty()) {
        Disk disk;
        disk.folder = defaultFolder;
        disks.append(disk);
    }
    return disks;
}

DiskManager::Strategy DiskManager::StrategyOf(const NvrStore& store)
{
    const QJsonObject normal = store.Record(QStringLiteral("DevConfigEx_SettingNormal"), -1);
    // A missing or non-numeric strategy reads as 0 and so gives Stop; old records are overwritten
    // only when the state says 1.
    return normal.value(QStringLiteral("strategy")).toInt() == 1 ? Overwrite : Stop;
}

QString DiskManager::MediaFolder(const QString& diskFolder)
{
    return diskFolder + QStringLiteral("/media");
}

QString DiskManager::PathOf(const QString& diskFolder, int channel, const QDateTime& begin, const QDateTime& end,
                            const QString& kind)
{
    return MediaFolder(diskFolder) + QLatin1Char('/') + begin.date().toString(kDateFormat) + QLatin1Char('/')
           + QString::number(channel) + QLatin1Char('/') + begin.time().toString(kTimeFormat) + QLatin1Char('-')
           + end.time().toString(kTimeFormat) + kind + QStringLiteral(".vrx");
}

bool DiskManager::ParsePath(const QString& path, RecordFile* file)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < 3)
        return false;
    // Read from the end of the path, whatever lies above:
    // "x/media/2024-05-01/3/081500-083000MA.vrx" gives channel 3, 08:15:00 to 08:30:00 and kind
    // "MA". The file is filled in only once every part has proved valid.
    const QRegularExpressionMatch match = NamePattern().match(parts.at(parts.size() - 1));
    bool channelOk = false;
    const int channel = parts.at(parts.size() - 2).toInt(&channelOk);
    const QDate date = QDate::fromString(parts.at(parts.size() - 3), kDateFormat);
    if (!match.hasMatch() || !channelOk || channel < 0 || channel >= 32 || !date.isValid())
        return false;
    const QTime begin = QTime::fromString(match.captured(1), kTimeFormat);
    const QTime end = QTime::fromString(match.captured(2), kTimeFormat);
    if (!begin.isValid() || !end.isValid())
        return false;
    file->path = path;
    file->channel = channel;
    file->begin = QDateTime(date, begin);
    file->end = QDateTime(date, end);
    file->kind = match.captured(3);
    return true;
}

QVector<DiskManager::RecordFile> DiskManager::Files(const QString& diskFolder)
{
    std::vector<RecordFile> files;
    QDirIterator it(MediaFolder(diskFolder), QStringList{QStringLiteral("*.vrx")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        RecordFile file;
        const QString path = it.next();
        if (ParsePath(path, &file)) {
            file.size = it.fileInfo().size();
            files.push_back(file);
        }
    }
    // Channels often begin in the same second; the path breaks the tie, so the order does not hang
    // on how the folder was walked.
    std::sort(files.begin(), files.end(), [](const RecordFile& a, const RecordFile& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.path < b.path;
    });
    return QVector<RecordFile>(files.begin(), files.end());
}

qint64 DiskManager::MediaBytes(const QString& diskFolder)
{
    qint64 bytes = 0;
    for (const RecordFile& file : Files(diskFolder))
        bytes += file.size;
    return bytes;
}

DiskManager::Room DiskManager::RoomOf(const QString& diskFolder)
{
    Room room;
    const QStorageInfo storage(diskFolder);
    // The room returned here has valid false and zero bytes, which a caller must tell apart from a
    // full disk.
    if (!storage.isValid())
        return room;
    room.valid = true;
    room.total = storage.bytesTotal();
    room.free = storage.bytesAvailable();
    bool set = false;
    const qint64 size = qEnvironmentVariable("KORVANE_LOCAL_NVR_DISK_BYTES").toLongLong(&set);
    if (set && size >= 0) {
        qint64 held = 0;
        QDirIterator it(diskFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            held += it.fileInfo().size();
        }
        room.total = size;
        // With a size of 1000, 400 held and 5000 really free, 600 are free; with 1200 held the
        // result is 0, not negative.
        room.free = qBound<qint64>(0, size - held, room.free);
    }
    return room;
}

qint64 DiskManager::DeleteOldest(const QVector<Disk>& disks, const QSet<QString>& busy, qint64 bytes)
{
    std::vector<RecordFile> files;
    qint64 used = 0;
    for (const Disk& disk : disks) {
        for (const RecordFile& file : Files(disk.folder)) {
            // Busy files count towards the sum but are no candidates, so the value returned can
            // stay above bytes when they alone take more.
            used += file.size;
            if (!busy.contains(file.path))
                files.push_back(file);
        }
    }
    // Each disk's list is sorted already, but the joined one is not: the oldest file may lie on
    // any disk.
    std::sort(files.begin(), files.end(),
              [](const RecordFile& a, const RecordFile& b) { return a.begin < b.begin; });
    for (const RecordFile& file : files) {
        if (used <= bytes)
            break;
        // A file that cannot be removed stays in the sum, and the next oldest is tried instead.
        // With 900 used, 500 wanted and files of 300, 200 and 400, the first two go and 400 is
        // returned.
        if (!QFile::remove(file.path))
            continue;
        used -= file.size;
        // Only our own empty folders: the channel's, then the day's.
        QDir channelDir = QFileInfo(file.path).dir();
        const QString dayPath = QFileInfo(channelDir.absolutePath()).path();
        // The channel's folder has to go first, as the day's folder is not empty while it is
        // there.
        if (channelDir.isEmpty())
            channelDir.rmdir(channelDir.absolutePath());
        if (QDir(dayPath).isEmpty())
            QDir().rmdir(dayPath);
    }
    return used;
}

qint64 DiskManager::LastPictureMs(const QString& path)
{
    Media::VrxReader reader;
    std::vector<int64_t> times;
    if (!reader.Open(path) || !reader.ReadPictureTimes(&times) || times.empty())
        return -1;
    return times.back();
}

void DiskManager::RepairNames(const QString& diskFolder)
{
    for (const RecordFile& file : Files(diskFolder)) {
        // Equal times mark a file that was never closed, but also one still being written, so this
        // must run before recording starts on the disk. Files has returned a finished list, so the
        // renames below do not disturb the walk.
        if (file.begin != file.end)
            continue;
        const qint64 lastMs = LastPictureMs(file.path);
        if (lastMs < 0)
            continue;
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(lastMs);
        // A name holds times without a date, so an end on another day cannot be written into it.
        // An end within the second of the begin, 10:15:00.400 for a file begun at 10:15:00, would
        // give the same name again.
        if (last.date() != file.begin.date() || last.time().toString(kTimeFormat) == file.begin.time().toString(kTimeFormat))
            continue;
        const QString repaired = PathOf(diskFolder, file.channel, file.begin, last, file.kind);
        // A file that already has the repaired name is kept, and this one stays under its old
        // name.
        if (!QFileInfo::exists(repaired))
            QFile::rename(file.path, repaired);
    }
}
