#pragma once

#include <QObject>
#include <QString>

struct sqlite3;
class QWidget;
namespace MeridLogic {
class IDeviceManager;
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
    // The device manager the downloads look devices up in; the application's, not owned.
    void SetDeviceManager(MeridLogic::IDeviceManager* deviceManager) { m_pDownloadDevices = deviceManager; }
    // Clears what the controller holds and writes its authority again. True when every step succeeded;
    // otherwise errorText holds one line per failed step, joined by "\r\n".
    bool RightDataDownDevice(QWidget* parent, qlonglong deviceId, QString& errorText);

private:
    // --- full re-synchronisation of a controller (download) ---
    bool DownloadDevicePersons(qlonglong deviceId);
    MeridLogic::IDeviceManager* m_pDownloadDevices = nullptr;
    // Set when a running download is to stop after its current step.
    bool m_bDownloadAbort = false;

    void CreateAuthorityTables();
    void CreateDevicePersonTable();

    sqlite3* m_personStore = nullptr; // the person store's, not owned
    sqlite3* m_deviceDb = nullptr;
};
