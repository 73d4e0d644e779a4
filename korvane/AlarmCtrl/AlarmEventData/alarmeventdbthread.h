#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include <QMutex>
#include <QThread>
#include <QVector>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"

struct sqlite3;

// Retries, on its own thread, the picture-path writes whose alarm row was not in the alarm log yet. Each
// entry gets four attempts with a pause of 5 s after each failure, then is dropped; entries are worked
// one after the other. The thread runs only while it has entries.
class AlarmEventDBThread : public QThread
{
public:
    // The pause after a failed attempt: returns true when Stop ended it. The default waits on the stop
    // event for the given time; tests replace it to step the retries without waiting.
    using Pause = std::function<bool(int timeoutMs)>;

    // db is the manager's connection (serialized mode), not owned; it may be null.
    explicit AlarmEventDBThread(sqlite3* db, QObject* parent = nullptr);
    ~AlarmEventDBThread() override;

    // True when no run will take the entry up: the caller then starts one, once a run that has just taken
    // its last entry is through (wait, then start).
    bool AddAlarmEvent(const AlarmEvent_t& event);
    // Ends the pause in progress, or else the next one; the run then ends with its entries unwritten.
    void Stop();
    // One attempt: 0 when the paths were written.
    int WritePicPathToDB(const AlarmEvent_t& event);

    void SetPause(Pause pause);
    // Tests only: runs on the thread when a run has found its queue empty, just before the run ends.
    void SetRunEndForTest(std::function<void()> runEnd) { m_runEnd = std::move(runEnd); }
    int QueuedCount();
    // Waits on the stop event for at most timeoutMs; true when it was set (which resets it).
    bool WaitForStop(int timeoutMs);

    // Held for the whole of each write; whoever must keep the writes out of a span of its own (a
    // transaction on the same connection) holds it over that span.
    QMutex& WriteMutex() { return m_mutex; }

    static constexpr int kPauseMs = 5000;
    static constexpr int kAttempts = 4;

protected:
    void run() override;

private:
    bool TakeHead(AlarmEvent_t* head);
    void DropHead();

    QVector<AlarmEvent_t> m_queue;
    sqlite3* m_db = nullptr;
    // The stop event: unnamed, auto-reset, not set at creation.
    std::mutex m_stopMutex;
    std::condition_variable m_stopCondition;
    bool m_stopSet = false;
    QMutex m_mutex;
    Pause m_pause;
    // A run is going and will take up what is queued; guarded by m_mutex.
    bool m_taking = false;
    std::function<void()> m_runEnd;
};
