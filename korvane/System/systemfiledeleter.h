#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include "meridlogic/imeridlogic.h"

class QThread;
class SystemFileDeleterWorker;

namespace MeridLogic {
class IDeviceManager;
}

// Removes what the client stored for a deleted device: snapshot pictures ("...@<id>.<ext>") in the capture
// folders and device folders ("...@<id>") in the IVS picture and record folders. Files carry their device
// in their name; a file or folder without "@<id>" is never the client's and is never touched.
// Deletions run on one low-priority worker thread; devices deleted with "Sync delete Picture and Record"
// cleared are reserved and their files kept, also across restarts (ReserveDevs.dat).
class SystemFileDeleter : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    using DevicePaths = QMap<qint64, QStringList>;

    // Registers with the device logic module when there is one (the application object's).
    explicit SystemFileDeleter(MeridLogic::IDeviceManager* deviceManager, QObject* parent = nullptr);
    ~SystemFileDeleter() override;

    // The sweep for devices that no longer exist, ten seconds after start-up unless set otherwise.
    void DelayDeleteAll();
    void SetDeleteAllDelayMs(int ms) { m_deleteAllDelayMs = ms; }
    void SetRetryIntervalMs(int ms) { m_retryIntervalMs = ms; }

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Called by the device page before it deletes a device: false keeps the device's files.
    static void SetSyncDelete(bool syncDelete, qint64 deviceId);
    static bool IsReserved(qint64 deviceId);

    DevicePaths CollectDeviceFiles() const;
    DevicePaths CollectDeviceFolders() const;
    static void ScanDeviceFiles(const QString& folder, DevicePaths& paths);
    static void ScanDeviceFolders(const QString& folder, DevicePaths& paths);
    // The device a stored name belongs to: the decimal id after its last "@" (extension dropped for
    // files); false when the name carries none.
    static bool DeviceIdOfName(const QString& name, bool isFile, qint64& deviceId);

    SystemFileDeleterWorker* CreateWorker();
    int PendingWorkerCount() const { return m_workers.size(); }

    static void LoadReserveDevs();
    static void SaveReserveDevs();

signals:
    void SignalDeviceDelete(qint64 deviceId);

public slots:
    void OnDeleteByID(qint64 deviceId);
    void OnDeleteAll();
    void OnWorkerFinished();

private:
    void DeletePaths(const QStringList& paths, bool isFile);

    MeridLogic::IDeviceManager* m_deviceManager;
    QThread* m_thread;  // child of this object
    QSet<SystemFileDeleterWorker*> m_workers;  // owned until they report
    int m_deleteAllDelayMs = 10000;
    int m_retryIntervalMs = 1000;
};
