#include "AlarmCtrl/AlarmEventData/alarmeventdbthread.h"

#include <chrono>

#include <QDebug>

#include "AlarmCtrl/AlarmEventData/alarmlogtable.h"
#include "wkl/dprintlog.h"

AlarmEventDBThread::AlarmEventDBThread(sqlite3* db, QObject* parent)
    : QThread(parent)
    , m_db(db)
{
}

AlarmEventDBThread::~AlarmEventDBThread()
{
    // The owner stops and waits for the run before deleting; this keeps a forgotten run from outliving us.
    if (isRunning()) {
        Stop();
        wait();
    }
}

bool AlarmEventDBThread::AddAlarmEvent(const AlarmEvent_t& event)
{
    QMutexLocker locker(&m_mutex);
    m_queue.append(event);
    // A run decides under this lock that its queue is empty, so an entry added after that decision is
    // never left for a run that is only ending.
    if (m_taking)
        return false;
    m_taking = true;
    return true;
}

int AlarmEventDBThread::QueuedCount()
{
    QMutexLocker locker(&m_mutex);
    return m_queue.size();
}

void AlarmEventDBThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopSet = true;
    }
    m_stopCondition.notify_all();
}

bool AlarmEventDBThread::WaitForStop(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopCondition.wait_for(lock, std::chrono::milliseconds(qMax(0, timeoutMs)), [this] { return m_stopSet; });
    const bool set = m_stopSet;
    m_stopSet = false;
    return set;
}

void AlarmEventDBThread::SetPause(Pause pause)
{
    QMutexLocker locker(&m_mutex);
    m_pause = std::move(pause);
}

bool AlarmEventDBThread::TakeHead(AlarmEvent_t* head)
{
    QMutexLocker locker(&m_mutex);
    if (m_queue.isEmpty()) {
        m_taking = false;
        return false;
    }
    *head = m_queue.first();
    return true;
}

void AlarmEventDBThread::DropHead()
{
    QMutexLocker locker(&m_mutex);
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

void AlarmEventDBThread::run()
{
    Pause pause;
    {
        QMutexLocker locker(&m_mutex);
        pause = m_pause;
    }
    if (!pause)
        pause = [this](int timeoutMs) { return WaitForStop(timeoutMs); };

    int failures = 0;
    AlarmEvent_t head;
    while (TakeHead(&head)) {
        const QByteArray date = AlarmLogTable::DateText(head).toUtf8();
        if (WritePicPathToDB(head) == 0) {
            failures = 0;
            WKL_LOG(6, "AlarmEvent Picture Update Success: %s", date.constData());
            DropHead();
            continue;
        }
        if (pause(kPauseMs)) {
            // Stopped: what is left stays queued, for no run.
            QMutexLocker locker(&m_mutex);
            m_taking = false;
            return;
        }
        if (++failures >= kAttempts) {
            failures = 0;
            WKL_LOG(6, "AlarmEvent Picture Update Error: %s", date.constData());
            DropHead();
        }
    }
    if (m_runEnd)
        m_runEnd();
}

int AlarmEventDBThread::WritePicPathToDB(const AlarmEvent_t& event)
{
    QMutexLocker locker(&m_mutex);
    if (!m_db) {
        qDebug() << "AlarmEventDBThread: Database is not open";
        return -1;
    }
    AlarmLogTable::RowKey key;
    if (!AlarmLogTable::KeyOf(event, 1, false, &key))
        return -1;
    switch (AlarmLogTable::FindRow(m_db, key)) {
    case AlarmLogTable::Result::Done:
        break;
    case AlarmLogTable::Result::NoRow:
        qDebug() << "AlarmEventDBThread::WritePicPathToDB Row not found!";
        return -1;
    default:
        qDebug() << "AlarmEventDBThread::WritePicPathToDB sqlite3_prepare_v2 error!";
        return -1;
    }
    QString error;
    if (AlarmLogTable::WritePaths(m_db, key, event.strPicPath, event.strRulePath, &error)
        != AlarmLogTable::Result::Done) {
        if (error.isEmpty())
            qDebug() << "AlarmEventDBThread::WritePicPathToDB sqlite3_exec failed!";
        else
            qDebug().noquote() << "AlarmEventDBThread::WritePicPathToDB " + error;
        return -1;
    }
    qDebug().noquote() << "AlarmEventDBThread::WritePicPathToDB success " + key.alarmDate;
    return 0;
}
