#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "ACS/ACSAuthorityManager/Download/persondownresult.h"

class ACSSQLite3DB;
class QMutex;

// The device-person rows the download's results cause, a million in a large download: written on a thread
// of their own, so that the GUI thread only hands them over, each burst that came meanwhile in one
// transaction with its statements compiled once. A result that wrote a record (Added: the row stored or
// made; Updated: the row stored) or removed one (Removed: that person's row of the kind, or with person 0
// and kind 2 or 3 every card or password row of the device); the caller hands over records only.
class DevicePersonWriter
{
public:
    // The mutex is the one guarding the connection; the writer takes it for each burst.
    DevicePersonWriter(ACSSQLite3DB& db, QMutex& mutex);
    DevicePersonWriter(const DevicePersonWriter&) = delete;
    DevicePersonWriter& operator=(const DevicePersonWriter&) = delete;
    // Writes what it was given before it goes.
    ~DevicePersonWriter();

    // Any thread, without the connection's mutex; returns at once.
    void Write(std::vector<PersonDownResult_t> rows);
    // Returns once every row handed over is committed (or was refused and logged). Without the mutex.
    void Flush();

private:
    struct Statements_t;
    void Run();
    void WriteBurst(const std::vector<PersonDownResult_t>& rows);
    void WriteRow(const PersonDownResult_t& row, Statements_t& statements);

    ACSSQLite3DB& m_db;
    QMutex& m_mutex;
    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::vector<PersonDownResult_t> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};
