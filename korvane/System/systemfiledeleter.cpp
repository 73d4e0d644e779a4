/*
 * Finds stored pictures and folders by the device id in their names and has them deleted, for one
 * device when its deletion is reported and for unknown ids in a delayed sweep. The event becomes a
 * signal, so paths are collected on this object's thread; each path then goes to a worker of its
 * own on the shared low-priority thread. A worker stays in the set until it reports. Reserved ids
 * are held in one set for the whole process, loaded by the constructor and saved by the
 * destructor, and hold back both ways of deleting.
 */
#include "System/systemfiledeleter.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "System/qsystem.h"
#include "System/systemfiledeleterworker.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"

namespace {
// GUI thread only.
QSet<qint64> g_reservedDevices;
QString g_reserveDevsLoadedFrom;

QString ReserveDevsPath()
{
    return GetConfigFilePath(QStringLiteral("ReserveDevs.dat"));
}

QString SettingPath(const QString& path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalised;
}
} // namespace

SystemFileDeleter::SystemFileDeleter(MeridLogic::IDeviceManager* deviceManager, QObject* parent)
    : QObject(parent)
    , m_deviceManager(deviceManager)
    , m_thread(new QThread(this))
{
    m_thread->start(QThread::LowPriority);
    LoadReserveDevs();
    if (m_deviceManager)
        m_deviceManager->AddObserver(this);
    // The default connection type is settled at each emit: a signal raised on another thread is
    // queued to this object's thread, so the reserved ids and the workers are not touched from
    // there.
    connect(this, &SystemFileDeleter::SignalDeviceDelete, this, &SystemFileDeleter::OnDeleteByID);
}

SystemFileDeleter::~SystemFileDeleter()
{
    if (m_deviceManager)
        m_deviceManager->RemoveObserver(this);
    // The thread must have ended before the remaining workers are deleted: they live on it, and
    // one in the middle of a deletion would be destroyed under its own call.
    m_thread->quit();
    m_thread->wait();
    qDeleteAll(m_workers);
    m_workers.clear();
    SaveReserveDevs();
}

void SystemFileDeleter::DelayDeleteAll()
{
    QTimer::singleShot(m_deleteAllDelayMs, this, &SystemFileDeleter::OnDeleteAll);
}

int SystemFileDeleter::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // Only a deletion that succeeded: after a failed one the device, and so its files, are still in use.
    if (event && event->m_eventId == MeridLogic::EventDeviceDeleted && event->m_result == MeridLogic::RequestOk)
        emit SignalDeviceDelete(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

int SystemFileDeleter::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    Q_UNUSED(event);
    return 0;
}

void SystemFileDeleter::SetSyncDelete(bool syncDelete, qint64 deviceId)
{
    if (syncDelete)
        g_reservedDevices.remove(deviceId);
    else
        g_reservedDevices.insert(deviceId);
}

bool SystemFileDeleter::IsReserved(qint64 deviceId)
{
    return g_reservedDevices.contains(deviceId);
}

bool SystemFileDeleter::DeviceIdOfName(const QString& name, bool isFile, qint64& deviceId)
{
    QString base = name;
    if (isFile) {
        const int dot = base.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            base.truncate(dot);
    }
    const int at = base.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const QString digits = base.mid(at + 1);
    // toLongLong accepts a sign, so "x@-5" would otherwise pass for device -5.
    if (digits.isEmpty() || digits.at(0) == QLatin1Char('+') || digits.at(0) == QLatin1Char('-'))
        return false;
    bool ok = false;
    deviceId = digits.toLongLong(&ok, 10);
    return ok;
}

void SystemFileDeleter::ScanDeviceFiles(const QString& folder, DevicePaths& paths)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : entries) {
        qint64 id = 0;
        if (DeviceIdOfName(info.fileName(), true, id))
            paths[id].append(info.absoluteFilePath());
    }
}

void SystemFileDeleter::ScanDeviceFolders(const QString& folder, DevicePaths& paths)
{
    const QDir dir(folder);
    // A linked folder is not one the client made: deleting its files would reach somewhere else.
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& info : entries) {
        qint64 id = 0;
        if (DeviceIdOfName(info.fileName(), false, id))
            paths[id].append(info.absoluteFilePath());
    }
}

SystemFileDeleter::DevicePaths SystemFileDeleter::CollectDeviceFiles() const
{
    DevicePaths paths;
    const QString defaultFolder = GetConfigFilePath(QStringLiteral("./Capture"));
    ScanDeviceFiles(defaultFolder, paths);
    const QString capturePath = SettingPath(QSystem::GetInstance()->m_SystemConfig.CapturePath);
    // Skipped when it is the default folder, or its files would be listed twice and given two
    // workers each.
    if (!capturePath.isEmpty() && capturePath != defaultFolder)
        ScanDeviceFiles(capturePath, paths);
    return paths;
}

SystemFileDeleter::DevicePaths SystemFileDeleter::CollectDeviceFolders() const
{
    DevicePaths paths;
    ScanDeviceFolders(GetConfigFilePath(QStringLiteral("./IvsPic")), paths);
    const QString recordPath = SettingPath(QSystem::GetInstance()->m_SystemConfig.RecordPath);
    if (!recordPath.isEmpty())
        ScanDeviceFolders(recordPath, paths);
    return paths;
}

SystemFileDeleterWorker* SystemFileDeleter::CreateWorker()
{
    // Created without a parent, because an object that has one cannot be moved to another thread.
    auto* worker = new SystemFileDeleterWorker(m_retryIntervalMs);
    worker->moveToThread(m_thread);
    m_workers.insert(worker);
    connect(worker, &SystemFileDeleterWorker::SignalOperFinished, this, &SystemFileDeleter::OnWorkerFinished);
    return worker;
}

void SystemFileDeleter::DeletePaths(const QStringList& paths, bool isFile)
{
    // One worker for each path, since a worker refuses a second one. The emit only queues the call
    // to the worker's thread; calling the slot directly would delete on this thread and block it.
    for (const QString& path : paths) {
        SystemFileDeleterWorker* worker = CreateWorker();
        if (isFile)
            emit worker->SignalDeleteFile(path);
        else
            emit worker->SignalDeleteDir(path);
    }
}

void SystemFileDeleter::OnDeleteByID(qint64 deviceId)
{
    // Alarm schemes go even for a reserved device; the reservation covers only its files and
    // folders.
    AlarmSchemeManager::GetInstance()->DeleteDeviceSchemes(deviceId);
    if (IsReserved(deviceId))
        return;
    DeletePaths(CollectDeviceFiles().value(deviceId), true);
    DeletePaths(CollectDeviceFolders().value(deviceId), false);
}

void SystemFileDeleter::OnDeleteAll()
{
    std::vector<int64_t> devices;
    // A failed query must end the sweep: taken for an empty list, it would make every unreserved
    // id look deleted and cost the files of devices still in use.
    if (!m_deviceManager || m_deviceManager->GetAllDevices(devices) != 0)
        return;
    QSet<qint64> known;
    for (int64_t id : devices)
        known.insert(id);
    // With 3 and 5 known and 7 reserved, a scan that finds 3, 7 and 9 deletes only the paths of 9.
    auto sweep = [&known](const DevicePaths& paths, bool isFile, SystemFileDeleter* self) {
        for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
            if (!known.contains(it.key()) && !IsReserved(it.key()))
                self->DeletePaths(it.value(), isFile);
        }
    };
    sweep(CollectDeviceFiles(), true, this);
    sweep(CollectDeviceFolders(), false, this);
}

void SystemFileDeleter::OnWorkerFinished()
{
    auto* worker = qobject_cast<SystemFileDeleterWorker*>(sender());
    if (!worker)
        return;
    // Taken out of the set first, so that the destructor does not delete it a second time;
    // deleteLater leaves the destruction to the worker's own thread.
    m_workers.remove(worker);
    worker->deleteLater();
}

void SystemFileDeleter::LoadReserveDevs()
{
    // Once per configuration folder (one per process, except in tests).
    const QString path = ReserveDevsPath();
    if (g_reserveDevsLoadedFrom == path)
        return;
    g_reserveDevsLoadedFrom = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Decoded to its end: a zero byte in a damaged piece must not cost the ids after it.
    const QByteArray bytes = file.readAll();
    const QStringList pieces = QString::fromUtf8(bytes.constData(), bytes.size()).split(QLatin1Char(';'));
    // "4;x;;9" yields 4 and 9: a piece that is no number is passed over.
    for (const QString& piece : pieces) {
        bool ok = false;
        const qint64 id = piece.toLongLong(&ok, 10);
        if (ok)
            g_reservedDevices.insert(id);
    }
}

void SystemFileDeleter::SaveReserveDevs()
{
    QStringList pieces;
    for (qint64 id : qAsConst(g_reservedDevices))
        pieces.append(QString::number(id));
    WriteFileWhole(ReserveDevsPath(), pieces.join(QLatin1Char(';')).toUtf8());
}
