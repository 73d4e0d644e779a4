#pragma once

#include <cstdint>

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

#include "meridmodel/acsperson.h"
#include "meridmodel/acsreaderinfo.h"

struct sqlite3;
class QWidget;
class RightDownProgressDlg;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
}

// The access-control authority database: the authority tables live in the person store's database, beside
// the persons they refer to; which person records each device holds lives in ACSRightDeviceDbFile.db.
class RightManagerAnalyse : public QObject
{
    Q_OBJECT
public:
    RightManagerAnalyse();
    ~RightManagerAnalyse() override;

    // Opens the device database and, on the given connection (the person store's when null), creates the
    // missing authority tables and adds the newer columns to older ones. Without a person-store connection
    // only the device database is opened.
    void InitDatabase(sqlite3* personStore);

    sqlite3* PersonStoreHandle() const { return m_personStore; }
    sqlite3* DeviceDatabaseHandle() const { return m_deviceDb; }
    static QString DeviceDatabasePath();

    // --- full re-synchronisation of a controller (download) ---
    // Clears what the controller holds and writes its authority again. True when every step succeeded;
    // otherwise errorText holds one line per failed step, joined by "\r\n".
    bool RightDataDownDevice(QWidget* parent, qlonglong deviceId, QString& errorText);

    // Door readers: the reader records of the person store, with the reader names a door's device gives.
    // The three are process-wide objects of the application; a null one leaves out what needs it.
    void SetDoorServices(MeridLogic::IDeviceManager* deviceManager, MeridModel::ACSTreeModelExpand* treeExpand,
                         MeridModel::ACSUserDataManager* personStore);
    int InitDoorReaderInfo();
    // 0 stored, -1 not. A stored change of the door's enable state is announced by SignalRefreshMainControl.
    int AddDoorReader(int64_t doorId, const MeridModel::_AcsReaderInfo& reader);
    int RemoveDoorReader(int64_t doorId);
    bool GetAllDoorReaderInfo(QMap<qint64, MeridModel::_AcsReaderInfo>& readers) const;
    // 1 when the device manager knows the door (and a controller with listed sub-controllers has it), 0 not.
    int GetDoorReaderInfo(uint64_t doorId, MeridModel::_AcsReaderInfo& reader) const;

    // Authority download: stops a running one.
    void StopDownload();

    // --- person download ---
    // Sends what the operation changed of the persons to every controller their door groups reach, one job
    // per controller, and waits with the event loop running. True when every job succeeded and the person
    // store took the change, or at once when no controller is concerned; false when a job failed, the
    // download was stopped, or it ran for 24 hours. The persons come from the person store given to
    // SetDoorServices; parent owns the progress window.
    bool RightDataDownPerson(QWidget* parent, unsigned long personCode, MeridModel::RightUserOperatorType_e type);
    bool RightDataDownPersons(QWidget* parent, const QList<unsigned long>& personCodes,
                              MeridModel::RightUserOperatorType_e type);
    // Failed person downloads kept in the exception table.
    int GetExceptionCount() const;

    // --- progress window ---
    // One window per parent widget, reused. Empty texts take the defaults; with show false no window opens
    // and the progress calls that follow go nowhere.
    bool BeginDownloadProgress(QWidget* parent, const QString& finishText, const QString& titleText, bool show);
    void UpdateDownloadProgress(int done, int total, const QString& message);
    void EndDownloadProgress(const QString& message);
    // The window of that parent, null when none was opened (tests, and a parent asking for its own).
    RightDownProgressDlg* GetDownloadProgress(QWidget* parent) const;

signals:
    // A door's stored reader record changed its enable state.
    void SignalRefreshMainControl(int64_t iUniqueID);
    // --- person download ---
    // The download changed persons in the person store itself (deleted, lost, frozen, unfrozen).
    void SignalRefreshPerson();
    // The number of failed downloads kept, after a download failed.
    void SignalRefreshException(int count);

private:
    // --- full re-synchronisation of a controller (download) ---
    bool DownloadDevicePersons(qlonglong deviceId);

    void CreateAuthorityTables();
    void CreateDevicePersonTable();

    sqlite3* m_personStore = nullptr; // the person store's, not owned
    sqlite3* m_deviceDb = nullptr;

    // Door readers
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    MeridModel::ACSUserDataManager* m_readerStore = nullptr;

    // Authority download
    // Set when a running download is to stop after its current step; the person jobs read it on their
    // worker threads.
    std::atomic<bool> m_bDownloadAbort{false};

    // --- person download ---
    bool DownloadPersons(QWidget* parent, const QList<unsigned long>& personCodes,
                         MeridModel::RightUserOperatorType_e type);
    void KeepDownloadFailure(qint64 personCode, qint64 deviceId, int type, const QString& reason);

    // --- progress window ---
    QHash<QWidget*, QPointer<RightDownProgressDlg>> m_progressWindows;
    QPointer<RightDownProgressDlg> m_currentProgress;
    bool m_progressOpen = false;
};
