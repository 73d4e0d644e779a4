#pragma once

#include <cstdint>

#include <QMap>
#include <QObject>
#include <QString>

#include "meridmodel/acsreaderinfo.h"

struct sqlite3;
class QWidget;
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

signals:
    // A door's stored reader record changed its enable state.
    void SignalRefreshMainControl(int64_t iUniqueID);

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
    // Set when a running download is to stop after its current step.
    bool m_bDownloadAbort = false;
};
