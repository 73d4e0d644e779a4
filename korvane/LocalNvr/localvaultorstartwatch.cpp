#include "LocalNvr/localvaultorstartwatch.h"

#include <atomic>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QStorageInfo>
#include <QTimer>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "lxgui/lxmessagebox.h"
#include "os/osprocess.h"

namespace {
constexpr int kPollMs = 100;
constexpr qint64 kMostShownBytes = 4096;
constexpr qint64 kMostReadBytes = 1024 * 1024;
// How long a data folder that was away at the program's end is looked for.
constexpr qint64 kFolderBackWatchMs = 10 * 60 * 1000;

const QLatin1String kOwnLine("LocalVaultor:");
const QLatin1String kNoticeLine("LocalVaultor notice:");

std::atomic<int>& Generation()
{
    static std::atomic<int> generation{0};
    return generation;
}

// The processes followed now and the generation of each one's watch, on the application's thread only. A
// watch of an earlier generation goes at its next look.
QHash<qint64, int>& Watched()
{
    static QHash<qint64, int> watched;
    return watched;
}
} // namespace

void LocalVaultorStartWatch::Watch(qint64 pid, const QString& errorOutputPath, const QString& socketPath,
                                   const QDateTime& socketBefore)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || pid <= 0)
        return;
    const int generation = Generation();
    QMetaObject::invokeMethod(
        app,
        [=] {
            if (generation != Generation() || Watched().value(pid, -1) == generation)
                return;
            auto* watch = new LocalVaultorStartWatch(pid, errorOutputPath, socketPath, socketBefore, app);
            if (socketPath.isEmpty())
                watch->FollowRun();
        },
        Qt::QueuedConnection);
}

void LocalVaultorStartWatch::WatchRunning(qint64 pid, const QString& errorOutputPath)
{
    Watch(pid, errorOutputPath, QString(), QDateTime());
}

QDateTime LocalVaultorStartWatch::SocketTime(const QString& socketPath)
{
    const QFileInfo socket(socketPath);
    return socket.exists() ? socket.lastModified() : QDateTime();
}

void LocalVaultorStartWatch::ForgetAll()
{
    ++Generation();
}

QString LocalVaultorStartWatch::MessageFor(const QString& errorOutput)
{
    return tr("The local NVR did not start:\n%1").arg(errorOutput);
}

QString LocalVaultorStartWatch::StartedMessageFor(const QString& ownLines)
{
    return tr("The local NVR started:\n%1").arg(ownLines);
}

LocalVaultorStartWatch::LocalVaultorStartWatch(qint64 pid, const QString& errorOutputPath,
                                               const QString& socketPath, const QDateTime& socketBefore,
                                               QObject* parent)
    : QObject(parent)
    , m_pid(pid)
    , m_generation(Generation())
    , m_errorOutputPath(errorOutputPath)
    , m_socketPath(socketPath)
    , m_socketBefore(socketBefore)
    , m_timer(new QTimer(this))
{
    Watched().insert(m_pid, m_generation);
    // Held open from the start: the file goes with the data folder, and the program's last words with it.
    m_heldOutput.setFileName(m_errorOutputPath);
    m_heldOutput.open(QIODevice::ReadOnly);
    // A program the client starts writes a fresh file; one found running told the client before of what it
    // wrote so far.
    m_noticesFrom = m_socketPath.isEmpty() ? m_heldOutput.size() : 0;
    m_since.start();
    connect(m_timer, &QTimer::timeout, this, &LocalVaultorStartWatch::Poll);
    m_timer->start(kPollMs);
}

LocalVaultorStartWatch::~LocalVaultorStartWatch()
{
    if (Watched().value(m_pid, -1) == m_generation)
        Watched().remove(m_pid);
}

void LocalVaultorStartWatch::FollowRun()
{
    m_runs = true;
    // What it wrote before is its start's, told by then.
    m_runLinesFrom = m_heldOutput.size();
}

void LocalVaultorStartWatch::Poll()
{
    if (m_generation != Generation()) {
        deleteLater();
        return;
    }
    if (!m_folderAway.isEmpty()) {
        if (QFileInfo(m_folderAway).isDir()) {
            m_timer->stop();
            deleteLater();
            LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), FolderBackMessageFor(m_folderAway));
        } else if (m_awaySince.elapsed() >= kFolderBackWatchMs) {
            m_timer->stop();
            deleteLater();
        }
        return;
    }
    if (m_runs) {
        if (!Os::IsProcessAlive(m_pid))
            RunEnded();
        else
            TellNotices();
        return;
    }
    if (Os::IsProcessAlive(m_pid)) {
        if (Listens()) {
            // It runs: started. What it had to say on the way is what the operator must know of it; from
            // now on it is followed until it ends.
            FollowRun();
            const QString own = ErrorOutput(true);
            if (!own.isEmpty())
                LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), StartedMessageFor(own));
        } else if (m_since.elapsed() >= kWatchMs) {
            deleteLater();
        }
        return;
    }
    m_timer->stop();
    deleteLater();
    const QString output = ErrorOutput(false);
    if (!output.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), MessageFor(output));
        return;
    }
    // The one end without a word is the program that finds another one running. Any other could not
    // write its reason: its data folder's disk took not a byte of it.
    if (!IsLocalVaultorRunning())
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), SilentEndMessageFor(m_errorOutputPath));
}

void LocalVaultorStartWatch::RunEnded()
{
    m_timer->stop();
    const QString own = m_heldOutput.isOpen() ? OwnLinesSince(&m_heldOutput, m_runLinesFrom) : QString();
    if (!own.isEmpty()) {
        const QString dataFolder = Koina::LocalNvrDataDirName();
        // What the message says of the folder holds when it is shown; a folder away for a moment may be back
        // a second later, and the operator is told so then.
        if (!QFileInfo(dataFolder).isDir() && !QFileInfo(dataFolder).isSymLink()) {
            m_folderAway = dataFolder;
            m_awaySince.start();
            m_timer->start(kPollMs);
        } else {
            deleteLater();
        }
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), StoppedMessageFor(own, dataFolder));
        return;
    }
    deleteLater();
    // A program ended by a signal (a crash, the out-of-memory killer, kill -9) writes nothing, and the client,
    // not its parent, gets no exit status. Every end of its own (SIGTERM, a power-off) lets its lock go first.
    if (LeftItsLock(m_pid, Koina::LocalNvrLockPath()))
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), KilledMessageFor(Koina::LocalNvrDataDirName()));
}

QString LocalVaultorStartWatch::OwnLinesSince(QFile* output, qint64 from)
{
    const qint64 size = output->size();
    output->seek(qMax(from, size - kMostShownBytes));
    QStringList own;
    for (const QString& line : QString::fromLocal8Bit(output->read(kMostShownBytes)).split(QLatin1Char('\n'))) {
        if (line.startsWith(kOwnLine))
            own << line.trimmed();
    }
    return own.join(QLatin1Char('\n'));
}

void LocalVaultorStartWatch::TellNotices()
{
    if (!m_heldOutput.isOpen())
        return;
    const QString notices = NoticesSince(&m_heldOutput, &m_noticesFrom);
    if (!notices.isEmpty())
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), ReportMessageFor(notices));
}

QString LocalVaultorStartWatch::NoticesSince(QFile* output, qint64* from)
{
    const qint64 size = output->size();
    if (size < *from)
        *from = 0;   // a new start wrote the file afresh
    if (size == *from || !output->seek(*from))
        return QString();
    // Everything since the last look: a notice comes with a channel's gap line each, which may be many.
    const QByteArray read = output->read(qMin(size - *from, kMostReadBytes));
    const int lastEnd = read.lastIndexOf('\n');
    if (lastEnd < 0) {
        // A line longer than any the program writes is none of its notices.
        if (read.size() >= kMostReadBytes)
            *from += read.size();
        return QString();
    }
    *from += lastEnd + 1;
    QStringList notices;
    for (const QString& line : QString::fromLocal8Bit(read.left(lastEnd)).split(QLatin1Char('\n'))) {
        if (line.startsWith(kNoticeLine))
            notices << line.trimmed();
    }
    return notices.join(QLatin1Char('\n'));
}

QString LocalVaultorStartWatch::ReportMessageFor(const QString& notices)
{
    return tr("The local NVR reports:\n%1").arg(notices);
}

QString LocalVaultorStartWatch::FolderBackMessageFor(const QString& dataFolder)
{
    return tr("The local NVR's data folder %1 is back.\n\n%2").arg(QDir::toNativeSeparators(dataFolder),
                                                                   HoldsNow(dataFolder));
}

bool LocalVaultorStartWatch::LeftItsLock(qint64 pid, const QString& lockPath)
{
    QFile lock(lockPath);
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const qint64 holder = lock.readLine(64).trimmed().toLongLong(&number);
    return number && holder == pid;
}

QString LocalVaultorStartWatch::KilledMessageFor(const QString& dataFolder)
{
    return tr("The local NVR stopped: its program ended without closing down (it crashed or was killed), and "
              "local recording has stopped. What it recorded up to its last second is kept.\n\n%1")
        .arg(HoldsNow(dataFolder));
}

QString LocalVaultorStartWatch::StoppedMessageFor(const QString& ownLines, const QString& dataFolder)
{
    return tr("The local NVR stopped:\n%1\n\n%2").arg(ownLines, HoldsNow(dataFolder));
}

QString LocalVaultorStartWatch::HoldsNow(const QString& dataFolder)
{
    const QString shown = QDir::toNativeSeparators(dataFolder);
    const QFileInfo folder(dataFolder);
    if (!folder.isDir() && folder.isSymLink())
        return tr("Its data folder %1 is now a link that leads to no folder: the recordings, the allocated space, "
                  "the channel bindings and the record plans it held cannot be reached there. Put the folder back "
                  "in the link's place first to keep them.")
            .arg(shown);
    if (!folder.isDir())
        return tr("Its data folder %1 is not there now, nor the recordings, the allocated space, the channel "
                  "bindings and the record plans it held: switched on again while it is away, the local NVR starts "
                  "empty. Put the folder back first to keep them; you are told when it is back.")
            .arg(shown);
    QFile state(Koina::LocalNvrStatePathIn(dataFolder));
    if (!state.open(QIODevice::ReadOnly))
        return tr("Its data folder %1 holds no state of the local NVR now: switched on again, it starts empty, "
                  "without allocated space, channel bindings or record plans.")
            .arg(shown);
    const int channels =
        QJsonDocument::fromJson(state.readAll()).object().value(QStringLiteral("channels")).toObject().size();
    return tr("Its data folder %1 holds the state of a local NVR with %2 bound channel(s): switched on again, the "
              "local NVR starts with it.")
        .arg(shown)
        .arg(channels);
}

QString LocalVaultorStartWatch::SilentEndMessageFor(const QString& errorOutputPath)
{
    const QString folder = QFileInfo(errorOutputPath).absolutePath();
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() <= 0)
        return tr("The local NVR did not start: the disk of its data folder %1 has no room left. Free some space "
                  "on it, then start the NVR again.")
            .arg(QDir::toNativeSeparators(folder));
    return tr("The local NVR did not start and could not write why. Its data folder %1 may be full or may not "
              "be written to: check its free space and rights, then start the NVR again.")
        .arg(QDir::toNativeSeparators(folder));
}

bool LocalVaultorStartWatch::Listens() const
{
    // The program makes its socket afresh. Only the file system's own times are compared: the client's clock
    // need not agree with them (a clock set while the program starts, or one set apart for the client alone).
    const QDateTime now = SocketTime(m_socketPath);
    return now.isValid() && now != m_socketBefore;
}

QString LocalVaultorStartWatch::ErrorOutput(bool ownOnly) const
{
    return ErrorOutputOf(m_errorOutputPath, ownOnly);
}

QString LocalVaultorStartWatch::ErrorOutputOf(const QString& errorOutputPath, bool ownOnly)
{
    QFile file(errorOutputPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    if (file.size() > kMostShownBytes)
        file.seek(file.size() - kMostShownBytes);
    const QString output = QString::fromLocal8Bit(file.read(kMostShownBytes)).trimmed();
    // The program's own lines say why it stopped; the toolkit's warnings around them are no news to the
    // operator. Without such lines (a crash) everything it wrote is shown.
    QStringList own;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("LocalVaultor:")))
            own << line;
    }
    return own.isEmpty() && !ownOnly ? output : own.join(QLatin1Char('\n'));
}
