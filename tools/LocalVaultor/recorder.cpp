#include "recorder.h"

#include <QCalendar>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>

#include "channelworkers.h"
#include "diskmanager.h"
#include "erroroutputreserve.h"
#include "media/vrxwriter.h"
#include "nvrstore.h"
#include "recordplan.h"
#include "sim/simframedrawer.h"
#include "sim/simsite.h"

namespace {
const int kChannels = NvrStore::kChannelCount;
const int kDefaultFrameRate = 5;
const QSize kFrameSize(320, 240);
const int kKbps = 256;
const qint64 kBytesPerSecond = qint64(kKbps) * 1000 / 8;
const qint64 kLongestFileMs = 10 * 60 * 1000;
const qint64 kLargestFileBytes = qint64(256) * 1024 * 1024;
const qint64 kSmallestFileBytes = 64 * 1024;
// Without an allocation the files may fill the file system up to this reserve.
const qint64 kFreeReserveBytes = qint64(64) * 1024 * 1024;
const qint64 kLoginRetryMs = 5000;
// Pictures a camera sends while the recorder is late are taken from its stream afterwards, as far back as
// the stream holds them.
const qint64 kStreamBufferMs = 1000;
// Threads recording the channels, the recorder's own included: with 32 channels bound each records 8, about
// a fifth of a core at 25 new pictures a second.
const int kMaxRecordThreads = 4;

QString KindText(int kind)
{
    switch (kind) {
    case ChannelSetup::Regular: return QStringLiteral("R");
    case ChannelSetup::Motion: return QStringLiteral("M");
    case ChannelSetup::Alarm: return QStringLiteral("A");
    case ChannelSetup::MotionAndAlarm: return QStringLiteral("MA");
    case ChannelSetup::Smart: return QStringLiteral("S");
    default: return QString();
    }
}

// Fingerprint of a file: when it changes, it is read again.
QString Stamp(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1.%2/%3/%4")
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec))
        .arg(qint64(info.st_size))
        .arg(quint64(info.st_ino));
}
} // namespace

struct Recorder::Private
{
    struct Channel
    {
        ChannelSetup setup;
        bool loggedIn = false;
        qint64 nextLoginMs = 0;
        std::string serial;
        QString deviceName;

        Media::VrxWriter writer;
        int kind = 0;           // of the open file
        QString diskFolder;     // of the open file
        QDateTime begin;        // of the open file
        qint64 beginMs = 0;     // the same
        qint64 lastFrameMs = -1;
        // The first picture due that could not be recorded since the last one that was; -1 none.
        qint64 missedFromMs = -1;
        // It was missed for want of room on the disks, not for a folder that could not be written.
        bool missedForRoom = false;
        // Files closed while their disk's folder was away, still under their begin.
        struct Unnamed
        {
            QString disk;
            QString path;
            QString named;   // the name it is due
        };
        QVector<Unnamed> unnamed;
        int eventKind = 0;      // the event last seen
        qint64 eventUntilMs = -1;
        // The camera's own picture, as its live stream shows it; made at the login.
        std::unique_ptr<Sim::FrameDrawer> camera;
    };

    QString statePath;
    QString defaultDiskFolder;
    QString stateStamp;
    QString siteStamp;
    QDate setupDay;
    int version = 0x30000;
    int frameRate = kDefaultFrameRate;
    QVector<DiskManager::Disk> disks;
    DiskManager::Strategy strategy = DiskManager::Stop;
    std::array<Channel, kChannels> channels;
    ChannelWorkers workers{kChannels, std::min(kMaxRecordThreads, std::max(1, QThread::idealThreadCount()))};
    qint64 nextCheckMs = 0;
    qint64 nextFlushMs = 0;
    int diskIndex = -1;         // the disk written to now; -1 none has room
    qint64 diskUsed = 0;        // bytes of its record files at the last check
    // "Stop" reached the quota: nothing is recorded until the allocation changes or files go.
    bool stoppedFull = false;
    // The disk itself had no room left while the allocation had (another program's files filled it, or an
    // allocation larger than the disk): nothing is recorded until the disk has room again.
    bool stoppedForDisk = false;
    // No disk has room: told once when it starts and once when there is room again.
    bool noRoom = false;
    qint64 noRoomSinceMs = -1;
    // Something was recorded since the program started, so a disk without room filled up rather than
    // never had any. Set by the channels' threads.
    std::atomic<bool> recordedAny{false};

    explicit Private(const QString& state, const QString& disk) : statePath(state), defaultDiskFolder(disk) {}

    void Close(Channel& channel, int number)
    {
        if (!channel.writer.IsOpen())
            return;
        const QString path = channel.writer.Path();
        const qint64 given = channel.writer.LastTimeMs();
        qint64 last = given;
        // A file a write failed to, before or at its end, holds only what reached the disk: it is named by that,
        // and what did not reach it is missed.
        if (!channel.writer.Close()) {
            last = DiskManager::LastPictureMs(path);
            if (given >= 0 && last < given) {
                const qint64 lostFrom = last >= 0 ? last + 1000 / frameRate : channel.beginMs;
                if (channel.missedFromMs < 0 || lostFrom < channel.missedFromMs) {
                    channel.missedFromMs = lostFrom;
                    channel.missedForRoom = DiskHasNoRoom(channel.diskFolder, kBytesPerSecond * 2);
                }
            }
        }
        if (last < 0) {
            QFile::remove(path);
        } else {
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(last);
            const QString named = DiskManager::PathOf(channel.diskFolder, number, channel.begin,
                                                      end.date() == channel.begin.date() ? end : channel.begin,
                                                      KindText(channel.kind));
            if (named != path && !QFileInfo::exists(named) && !QFile::rename(path, named))
                channel.unnamed.append({channel.diskFolder, path, named});
        }
        channel.kind = 0;
    }

    // The file system of the folder has less room than recording needs (whatever filled it).
    static bool DiskHasNoRoom(const QString& folder, qint64 needed)
    {
        const DiskManager::Room room = DiskManager::RoomOf(folder);
        return room.valid && room.free < needed;
    }

    // A file closed while its folder was away would keep its begin as its end for good: it is named once the
    // folder is back.
    void NameClosedFiles()
    {
        for (Channel& channel : channels) {
            for (int i = channel.unnamed.size() - 1; i >= 0; --i) {
                const Channel::Unnamed& file = channel.unnamed[i];
                if (!QFileInfo(file.disk).isDir())
                    continue;
                if (!QFileInfo::exists(file.path) || QFileInfo::exists(file.named) || QFile::rename(file.path, file.named))
                    channel.unnamed.remove(i);
            }
        }
    }

    static QByteArray TimeText(qint64 ms)
    {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLocal8Bit();
    }

    // Told in the program's error output, beside its own lines but not as one: a gap is no reason to stop.
    static void LogGap(int number, qint64 fromMs, qint64 toMs, const QString& folder, bool forRoom)
    {
        std::fprintf(stderr, "LocalVaultor log: channel %d recorded nothing from %s to %s: its disk folder %s %s.\n",
                     number + 1, TimeText(fromMs).constData(), TimeText(toMs).constData(),
                     QFile::encodeName(folder).constData(), forRoom ? "had no room left" : "could not be written");
    }

    static QByteArray Megabytes(qint64 bytes)
    {
        return QByteArray::number(double(qMax<qint64>(0, bytes)) / (1024.0 * 1024.0), 'f', 1) + " MB";
    }

    // A disk without room stops the recording of every channel: the client shows the operator these lines
    // while the program runs, so that nobody learns of it only from the recordings that are missing.
    void TellRoom(bool none, const DiskManager::Disk& disk, qint64 nowMs, bool diskFilled)
    {
        if (none == noRoom)
            return;
        noRoom = none;
        const QByteArray folder = QFile::encodeName(disk.folder);
        if (!none) {
            std::fprintf(stderr,
                         "LocalVaultor notice: its disk folder %s has room again: recording went on at %s; nothing "
                         "was recorded from %s to then.\n",
                         folder.constData(), TimeText(nowMs).constData(), TimeText(noRoomSinceMs).constData());
            noRoomSinceMs = -1;
            return;
        }
        // The gap began at the first picture a channel could not record, a write that failed before this check.
        noRoomSinceMs = nowMs;
        for (const Channel& channel : channels) {
            if (channel.missedFromMs >= 0 && channel.missedForRoom)
                noRoomSinceMs = std::min(noRoomSinceMs, channel.missedFromMs);
        }
        const DiskManager::Room room = DiskManager::RoomOf(disk.folder);
        QByteArray roomText;
        if (diskFilled)
            roomText = "its disk has " + Megabytes(room.free) + " free, too little to record, while its allocated space of "
                       + Megabytes(disk.quota) + " holds " + Megabytes(DiskManager::MediaBytes(disk.folder))
                       + " of recordings";
        else if (disk.quota > 0)
            roomText = "its allocated space of " + Megabytes(disk.quota) + " holds " + Megabytes(diskUsed)
                        + " of recordings";
        else
            roomText = Megabytes(room.free) + " of its disk are free, and the NVR leaves "
                        + Megabytes(kFreeReserveBytes) + " free";
        if (recordedAny)
            std::fprintf(stderr,
                         "LocalVaultor notice: its disk folder %s is full (%s): recording stopped at %s. What was "
                         "recorded is kept; recording goes on once there is room.\n",
                         folder.constData(), roomText.constData(), TimeText(noRoomSinceMs).constData());
        else
            std::fprintf(stderr,
                         "LocalVaultor notice: its disk folder %s has too little room to record at all (%s): nothing "
                         "is recorded until there is room.\n",
                         folder.constData(), roomText.constData());
    }

    // At the end, what is due and not recorded is told up to then.
    void EndAllMissed(qint64 nowMs)
    {
        for (int n = 0; n < kChannels; ++n)
            EndMissed(channels[size_t(n)], n, nowMs);
    }

    void CloseAll()
    {
        for (int n = 0; n < kChannels; ++n)
            Close(channels[size_t(n)], n);
    }

    void ReadState(const QDate& today)
    {
        const QString stamp = Stamp(statePath);
        if (stamp == stateStamp && today == setupDay)
            return;
        // A state file not there (its folder away for a moment) would read as one without bindings: every
        // channel would stop until it is back.
        if (stamp.isEmpty())
            return;
        NvrStore store(statePath);
        if (!store.Load())
            return;   // a file being replaced is read at the next check
        stateStamp = stamp;
        setupDay = today;
        version = store.VersionNumber();
        frameRate = qBound(1, store.Value(QStringLiteral("recordFrameRate")).toInt(kDefaultFrameRate), 25);
        strategy = DiskManager::StrategyOf(store);
        const QVector<DiskManager::Disk> newDisks = DiskManager::Disks(store, defaultDiskFolder);
        bool disksChanged = newDisks.size() != disks.size();
        for (int i = 0; !disksChanged && i < newDisks.size(); ++i)
            disksChanged = newDisks[i].folder != disks[i].folder || newDisks[i].quota != disks[i].quota;
        if (disksChanged) {
            // A new allocation starts every recording afresh.
            CloseAll();
            disks = newDisks;
            stoppedFull = false;
            for (const DiskManager::Disk& disk : disks)
                DiskManager::RepairNames(disk.folder);
        }
        for (int n = 0; n < kChannels; ++n) {
            Channel& channel = channels[size_t(n)];
            const ChannelSetup setup = ReadChannelSetup(store, n, today);
            const bool cameraChanged = setup.address != channel.setup.address || setup.port != channel.setup.port
                                       || setup.user != channel.setup.user
                                       || setup.password != channel.setup.password
                                       || setup.cameraChannel != channel.setup.cameraChannel;
            if (cameraChanged || !setup.bound) {
                Close(channel, n);
                channel.loggedIn = false;
                channel.nextLoginMs = 0;
                channel.eventUntilMs = -1;
            }
            channel.setup = setup;
        }
    }

    void FollowSite()
    {
        Sim::Site* site = Sim::Site::Instance();
        const QString path = site->LoadedPath().isEmpty() ? Sim::Site::DefaultPath() : site->LoadedPath();
        const QString stamp = Stamp(path);
        if (stamp == siteStamp)
            return;
        if (site->LoadFile(path) || siteStamp.isEmpty())
            siteStamp = stamp;
    }

    qint64 Quota(const DiskManager::Disk& disk) const
    {
        if (disk.quota > 0)
            return disk.quota;
        const DiskManager::Room room = DiskManager::RoomOf(disk.folder);
        return room.valid ? qMax<qint64>(0, room.free - kFreeReserveBytes) + DiskManager::MediaBytes(disk.folder) : 0;
    }

    int OpenFiles() const
    {
        return int(std::count_if(channels.begin(), channels.end(),
                                 [](const Channel& channel) { return channel.writer.IsOpen(); }));
    }

    // Picks the disk to write to: the first allocated one with room (disk 0 up to the file system's reserve
    // when none is allocated); when all are full, "Overwrite" makes room on the first by deleting the
    // oldest files, "Stop" stops.
    void CheckDisks(qint64 nowMs)
    {
        // A folder away for a moment (renamed by a backup or sync tool and back) measures no room: the open
        // files go on through their descriptors, wherever the folder is now, and nothing is decided until it
        // is back. The program ends by itself once it stays away.
        const QString current = DiskFolder();
        if (!current.isEmpty() && !QFileInfo(current).isDir())
            return;
        ErrorOutputReserve::Keep();
        NameClosedFiles();
        QVector<DiskManager::Disk> usable;
        for (const DiskManager::Disk& disk : disks) {
            if (disk.quota > 0)
                usable.append(disk);
        }
        if (usable.isEmpty() && !disks.isEmpty())
            usable.append(disks.first());
        // Room for one more check interval of every recording channel.
        const qint64 margin = qint64(qMax(1, OpenFiles())) * kBytesPerSecond * 2;
        // Once stopped, only clearly more room than one check's worth starts it again, so that it does not
        // flicker at the quota.
        const qint64 room = stoppedFull ? margin * 4 : margin;
        const qint64 diskRoom = stoppedForDisk ? margin * 4 : margin;
        int chosen = -1;
        // An allocation with room on a disk without it: what fills the disk is no recording of the allocation's
        // to overwrite.
        bool diskFilled = false;
        for (int i = 0; i < usable.size() && chosen < 0; ++i) {
            diskUsed = DiskManager::MediaBytes(usable[i].folder);
            if (diskUsed + room >= Quota(usable[i]))
                continue;
            if (usable[i].quota > 0 && DiskHasNoRoom(usable[i].folder, diskRoom))
                diskFilled = true;
            else
                chosen = usable[i].number;
        }
        stoppedFull = chosen < 0 && strategy == DiskManager::Stop && !diskFilled;
        stoppedForDisk = chosen < 0 && diskFilled;
        if (chosen < 0 && strategy == DiskManager::Overwrite && !usable.isEmpty() && !diskFilled) {
            QSet<QString> busy;
            for (const Channel& channel : channels) {
                if (channel.writer.IsOpen())
                    busy.insert(channel.writer.Path());
            }
            const qint64 quota = Quota(usable.first());
            diskUsed = DiskManager::DeleteOldest({usable.first()}, busy, qMax<qint64>(0, quota * 3 / 4 - margin));
            if (diskUsed + margin < quota) {
                chosen = usable.first().number;
            } else {
                // Only open files are left: they are closed, and go at the next check.
                CloseAll();
            }
        }
        if (chosen != diskIndex)
            CloseAll();
        diskIndex = chosen;
        // Room matters once a channel is to record.
        const bool anyBound = std::any_of(channels.begin(), channels.end(),
                                          [](const Channel& channel) { return channel.setup.bound; });
        // A folder that went away while it was measured measures no room, which is no news of a disk.
        const bool allThere = std::all_of(usable.begin(), usable.end(),
                                          [](const DiskManager::Disk& disk) { return QFileInfo(disk.folder).isDir(); });
        // "Overwrite" that could only close its open files makes its room at the next check: no disk without
        // room unless nothing of its own was left to delete.
        if (!usable.isEmpty() && anyBound && allThere)
            TellRoom(chosen < 0 && (strategy == DiskManager::Stop || diskUsed == 0 || diskFilled), usable.first(), nowMs,
                     diskFilled);
    }

    QString DiskFolder() const
    {
        for (const DiskManager::Disk& disk : disks) {
            if (disk.number == diskIndex)
                return disk.folder;
        }
        return QString();
    }

    qint64 LargestFile() const
    {
        for (const DiskManager::Disk& disk : disks) {
            if (disk.number == diskIndex && disk.quota > 0)
                return qBound(kSmallestFileBytes, disk.quota / 8, kLargestFileBytes);
        }
        return kLargestFileBytes;
    }

    bool LogIn(Channel& channel, qint64 nowMs)
    {
        if (channel.loggedIn)
            return true;
        // A retry further off than its interval is from before the clock was set back.
        if (nowMs < channel.nextLoginMs && channel.nextLoginMs - nowMs <= kLoginRetryMs)
            return false;
        channel.nextLoginMs = nowMs + kLoginRetryMs;
        Sim::Site* site = Sim::Site::Instance();
        Sim::DeviceRecord device;
        const std::string address = channel.setup.address.toStdString();
        if (!site->FindByAddress(address, channel.setup.port, &device)
            || site->CheckLogin(address, channel.setup.port, channel.setup.user.toStdString(),
                                channel.setup.password.toStdString())
                   != Sim::LoginOk)
            return false;
        channel.serial = device.serialNumber;
        channel.deviceName = QString::fromStdString(device.name);
        channel.camera.reset(new Sim::FrameDrawer(channel.deviceName, QString::fromStdString(channel.serial),
                                                  channel.setup.cameraChannel, kFrameSize));
        channel.loggedIn = true;
        return true;
    }

    // The kind to record now, 0 none.
    int KindNow(Channel& channel, const Sim::DeviceRecord& device, int mask, qint64 nowMs) const
    {
        const int cameraChannel = channel.setup.cameraChannel;
        const bool motion = cameraChannel < int(device.motionActive.size()) && device.motionActive[size_t(cameraChannel)];
        const bool alarm = std::find(device.alarmInputActive.begin(), device.alarmInputActive.end(), true)
                           != device.alarmInputActive.end();
        const bool smart = version >= 0x30000 && motion
                           && std::find(device.ivsRunning.begin(), device.ivsRunning.end(), cameraChannel)
                                  != device.ivsRunning.end();
        int event = 0;
        if ((mask & ChannelSetup::Alarm) && alarm)
            event = ChannelSetup::Alarm;
        else if ((mask & ChannelSetup::MotionAndAlarm) && alarm && motion)
            event = ChannelSetup::MotionAndAlarm;
        else if ((mask & ChannelSetup::Motion) && motion)
            event = ChannelSetup::Motion;
        else if ((mask & ChannelSetup::Smart) && smart)
            event = ChannelSetup::Smart;
        if (event != 0) {
            channel.eventKind = event;
            channel.eventUntilMs = nowMs + qint64(channel.setup.delaySeconds) * 1000;
        }
        if (mask & ChannelSetup::Regular)
            return ChannelSetup::Regular;
        if (event != 0 || (channel.eventKind != 0 && nowMs < channel.eventUntilMs))
            return channel.eventKind;
        channel.eventKind = 0;
        return 0;
    }

    void Write(Channel& channel, int number, qint64 timeMs, const QDateTime& time)
    {
        // The picture is let go before the next one is asked for, so the camera paints the same buffer again.
        if (!channel.writer.WriteFrame(channel.camera->Frame(time), timeMs)) {
            Missed(channel, timeMs, DiskHasNoRoom(channel.diskFolder, kBytesPerSecond * 2));
            return;
        }
        if (channel.missedFromMs >= 0) {
            if (timeMs > channel.missedFromMs)
                LogGap(number, channel.missedFromMs, timeMs, channel.diskFolder, channel.missedForRoom);
            channel.missedFromMs = -1;
        }
        channel.lastFrameMs = timeMs;
        recordedAny = true;
    }

    // What the channel was to record up to now and could not is told once it is to record no more.
    void EndMissed(Channel& channel, int number, qint64 nowMs)
    {
        if (channel.missedFromMs >= 0 && channel.missedFromMs < nowMs)
            LogGap(number, channel.missedFromMs, nowMs, channel.diskFolder, channel.missedForRoom);
        channel.missedFromMs = -1;
    }

    void Write(Channel& channel, int number, qint64 timeMs)
    {
        Write(channel, number, timeMs, QDateTime::fromMSecsSinceEpoch(timeMs));
    }

    static void Missed(Channel& channel, qint64 timeMs, bool forRoom = false)
    {
        if (channel.missedFromMs < 0) {
            channel.missedFromMs = timeMs;
            channel.missedForRoom = forRoom;
        }
    }

    // nowMs is the moment the frame is due at, now the same as a date and time.
    void Record(int number, qint64 nowMs, const QDateTime& now)
    {
        Channel& channel = channels[size_t(number)];
        Sim::DeviceRecord device;
        if (!channel.setup.bound || !LogIn(channel, nowMs)
            || !Sim::Site::Instance()->FindBySerial(channel.serial, &device) || !device.online
            || channel.setup.cameraChannel >= device.VideoChannelCount()) {
            // A camera that stopped answering is logged in again when it is back.
            if (channel.loggedIn && !device.online)
                channel.loggedIn = false;
            EndMissed(channel, number, nowMs);
            Close(channel, number);
            return;
        }
        const int kind = KindNow(channel, device, channel.setup.MaskAt(now.time().msecsSinceStartOfDay() / 1000), nowMs);
        const QString folder = DiskFolder();
        if (kind == 0) {
            EndMissed(channel, number, nowMs);
            Close(channel, number);
            return;
        }
        if (folder.isEmpty()) {
            // What was due while no disk had room is a gap of the channel's, logged once it records again.
            Close(channel, number);
            if (!disks.isEmpty()) {
                if (channel.missedFromMs < 0)
                    channel.diskFolder = disks.first().folder;
                Missed(channel, nowMs, true);
            }
            return;
        }
        // The clock was set back behind the last picture: what follows goes to a file of its own, named by
        // the new time, as the open one can take no picture earlier than its last.
        if (channel.lastFrameMs >= 0 && nowMs < channel.lastFrameMs) {
            EndMissed(channel, number, nowMs);
            Close(channel, number);
            channel.lastFrameMs = -1;
        }
        // A file a write failed to takes no more pictures: it is closed with what reached the disk, and the
        // recording goes on in a new one, so that it goes on as soon as the disk takes it.
        if (channel.writer.IsOpen() && channel.writer.Failed())
            Close(channel, number);
        if (channel.writer.IsOpen()
            && (kind != channel.kind || folder != channel.diskFolder || now.date() != channel.begin.date()
                || nowMs - channel.beginMs >= kLongestFileMs
                || channel.writer.BytesWritten() >= LargestFile()))
            Close(channel, number);

        const qint64 interval = 1000 / frameRate;
        if (channel.writer.IsOpen()) {
            // Frames that fell due while the recorder was late.
            for (qint64 t = std::max(channel.lastFrameMs + interval, nowMs - kStreamBufferMs); t < nowMs; t += interval)
                Write(channel, number, t);
        } else {
            // An event's recording starts its span before it, never before what was recorded already
            // nor before today.
            qint64 beginMs = nowMs;
            if (kind != ChannelSetup::Regular && channel.setup.spanSeconds > 0) {
                beginMs = std::max({nowMs - qint64(channel.setup.spanSeconds) * 1000, channel.lastFrameMs + interval,
                                    QDateTime(now.date(), QTime(0, 0)).toMSecsSinceEpoch()});
            }
            const QDateTime begin = QDateTime::fromMSecsSinceEpoch(beginMs - beginMs % 1000);
            const QString path = DiskManager::PathOf(folder, number, begin, begin, KindText(kind));
            // A file that began in the same second is never overwritten: the next frame starts the file.
            if (QFileInfo::exists(path))
                return;
            // The disk's own folder is never made here: made again after its removal it would be an empty
            // one, and the recordings would go on where nobody looks for them.
            if (!QFileInfo(folder).isDir() || !QDir().mkpath(QFileInfo(path).path())
                || !channel.writer.Open(path, kFrameSize, kKbps)) {
                Missed(channel, nowMs);
                channel.diskFolder = folder;
                return;
            }
            channel.kind = kind;
            channel.diskFolder = folder;
            channel.begin = begin;
            channel.beginMs = begin.toMSecsSinceEpoch();
            for (qint64 t = beginMs; t < nowMs; t += interval)
                Write(channel, number, t);
        }
        Write(channel, number, nowMs, now);
    }

    void Tick(qint64 clockMs)
    {
        // Frames are recorded at the times the frame rate gives, however late the thread woke.
        const qint64 nowMs = clockMs - clockMs % (1000 / frameRate);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
        // A check further off than its interval is from before the clock was set back; so is a flush.
        if (nowMs >= nextCheckMs || nextCheckMs - nowMs > 1000) {
            nextCheckMs = nowMs + 1000;
            FollowSite();
            ReadState(now.date());
            CheckDisks(nowMs);
        }
        // The channels are recorded side by side, so that many of them keep to the frame rate on a busy
        // machine; each channel keeps to its own state, and what they share (the disks, the plans) changes
        // only in the check above.
        workers.Run([&](int n) { Record(n, nowMs, now); });
        // Once a second every file holds what was recorded (its size counts against the quota, and a
        // killed program loses at most that second).
        if (nowMs >= nextFlushMs || nextFlushMs - nowMs > 1000) {
            nextFlushMs = nowMs + 1000;
            for (Channel& channel : channels)
                channel.writer.Flush();
        }
    }
};

Recorder::Recorder(const QString& statePath, const QString& defaultDiskFolder)
    : d(new Private(statePath, defaultDiskFolder))
{
    // Qt makes its Gregorian calendar when a date is first formatted, and two threads that format their first
    // dates at once can both make it: one of them then gets no text at all, so a channel's file was named
    // "media//1/-R.vrx" and that channel recorded nothing more (or the program died in the half-made calendar).
    // Made here, before any channel's thread names a file or draws a picture's time.
    (void)QCalendar();
    Media::QuietMediaLibraries();
    // The recorder follows the state the site file gives; the events the file schedules are the client's
    // to raise, and a second copy of them here would record motion the client never saw.
    Sim::SiteSchedule::SetEnabled(false);
}

Recorder::~Recorder()
{
    Stop();
}

void Recorder::Start()
{
    if (m_thread.joinable())
        return;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void Recorder::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    d->EndAllMissed(QDateTime::currentMSecsSinceEpoch());
    d->CloseAll();
}

void Recorder::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        lock.unlock();
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        d->Tick(nowMs);
        const qint64 interval = 1000 / d->frameRate;
        // The frames fall due at times of the wall clock, but the wait is measured on the steady clock: a wait
        // until a wall-clock time would last as long as the clock was set back.
        const qint64 afterTick = QDateTime::currentMSecsSinceEpoch();
        const qint64 waitMs = qBound<qint64>(0, (nowMs / interval + 1) * interval - afterTick, interval);
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_stop; });
    }
    // What the cameras sent since the last frame is recorded before the files close.
    lock.unlock();
    d->Tick(QDateTime::currentMSecsSinceEpoch());
}
