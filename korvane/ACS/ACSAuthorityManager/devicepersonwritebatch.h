#pragma once

#include <QTimer>

class ACSSQLite3DB;
class QMutex;

// The workers report every record they write, thousands in a download: the device-person rows they cause
// are written in one transaction per burst instead of one per row. A batch is committed when it holds
// kMaxRows rows, kMaxAgeMs after its first row, on Commit and when this object goes.
class DevicePersonWriteBatch
{
public:
    static constexpr int kMaxRows = 1000;
    static constexpr int kMaxAgeMs = 200;

    // The mutex is the one guarding the connection; the timed commit takes it, the others expect it held.
    DevicePersonWriteBatch(ACSSQLite3DB& db, QMutex& mutex);
    DevicePersonWriteBatch(const DevicePersonWriteBatch&) = delete;
    DevicePersonWriteBatch& operator=(const DevicePersonWriteBatch&) = delete;
    ~DevicePersonWriteBatch();

    // Before a write: opens the batch when none is open.
    void Begin();
    // After a write of that many rows.
    void Written(int rows = 1);
    void Commit();
    bool IsOpen() const { return m_open; }

private:
    ACSSQLite3DB& m_db;
    QMutex& m_mutex;
    QTimer m_timer;
    bool m_open = false;
    int m_rows = 0;
};
