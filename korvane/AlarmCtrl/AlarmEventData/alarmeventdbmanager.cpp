#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"

#include <sqlite3.h>

#include <QDebug>
#include <QTimer>
#include <QTimerEvent>

#include "AlarmCtrl/AlarmEventData/alarmeventdbthread.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmlogtable.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "AlarmCtrl/localtimeepoch.h"
#include "View/Common/vudevefunc.h"
#include "koina/sqlitestorecheck.h"
#include "wkl/dprintlog.h"

namespace {

constexpr int kConfirmPeriodMs = 1000;
// The platform writes alarm rows from its own connection in short batches; a statement that meets one
// waits this long rather than failing at once (and the log's statements try again after that).
constexpr int kBusyTimeoutMs = 1000;
constexpr qint64 kOccurrenceLifeMs = 120 * 1000;
constexpr int kConfirmLifeSecs = 30;
constexpr int kTypeDeviceOffline = 24;
constexpr int kTypeFaceDetection = 326;

sqlite3* OpenLog()
{
    const QString file = GetConfigFilePath(QStringLiteral("adm_log_alarm.db"));
    Koina::CheckSqliteStore(file);
    const QByteArray path = file.toUtf8();
    sqlite3* db = nullptr;
    // Serialized mode: the writer thread uses the same connection.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

void DebugLine(const char* prefix, const QString& text)
{
    qDebug().noquote() << QString::fromLatin1(prefix) + text;
}

} // namespace

AlarmEventDBManager::AlarmEventDBManager(QObject* parent)
    : QObject(parent)
    , m_incoming(this, [this](const std::vector<AlarmEvent_t>& batch) {
        if (!m_hub || !m_schemes)
            return;
        // Reading the local time checks the zone files each time: once per batch is enough.
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 nowMs = now.toMSecsSinceEpoch();
        LocalTimeEpoch alarmTimes;
        for (const AlarmEvent_t& event : batch)
            AddOccurrence(event, event.dtAlarmTime.isValid() ? alarmTimes.MSecs(event.dtAlarmTime) : 0, now, nowMs);
    })
{
    qRegisterMetaType<AlarmEventHandleInfo_t>("AlarmEventHandleInfo_t");
    m_db = OpenLog();
    auto* timer = new QTimer(this);
    timer->start(kConfirmPeriodMs);
    m_thread = new AlarmEventDBThread(m_db);
    connect(timer, &QTimer::timeout, this, &AlarmEventDBManager::OnConfirAlarmEventTimer);
    connect(this, &AlarmEventDBManager::SignalEventOccur, this, &AlarmEventDBManager::OnDealWithEventOccur,
            Qt::QueuedConnection);
    connect(this, &AlarmEventDBManager::SignalIVSEventOccur, this, &AlarmEventDBManager::OnDealWithIVSEventOccur);
    connect(this, &AlarmEventDBManager::SignalWriteDeviceConnectAlarmLog, this,
            &AlarmEventDBManager::OnWriteDeviceConnectAlarmLog, Qt::QueuedConnection);
}

AlarmEventDBManager::~AlarmEventDBManager()
{
    if (m_hub)
        m_hub->RemoveListener(this);
    m_hub.reset();
    m_schemes.reset();
    m_occurrences.clear();
    for (auto it = m_heldBack.cbegin(); it != m_heldBack.cend(); ++it)
        killTimer(it.key());
    m_heldBack.clear();
    m_thread->Stop();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
}

int AlarmEventDBManager::Init(const QSharedPointer<AlarmEventManager>& hub,
                              const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    m_hub->AddListener(this);
    return 0;
}

int AlarmEventDBManager::OnEventOccur(const AlarmEvent_t& event)
{
    m_incoming.Append(event);
    return 0;
}

int AlarmEventDBManager::OnEventDisappear(const AlarmEvent_t& event)
{
    if (event.key.AlarmType == kTypeDeviceOffline)
        emit SignalWriteDeviceConnectAlarmLog(event);
    return 0;
}

int AlarmEventDBManager::OnIVSEventOccur(const AlarmEvent_t& event)
{
    const int id = startTimer(m_holdBackMs, Qt::CoarseTimer);
    if (id != 0 && !m_heldBack.contains(id))
        m_heldBack.insert(id, event);
    return 0;
}

void AlarmEventDBManager::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    const auto it = m_heldBack.find(id);
    if (it != m_heldBack.end()) {
        const AlarmEvent_t record = it.value();
        m_heldBack.erase(it);
        // A face-detection picture is only the alarm's own when the device marks it so.
        if (!(record.key.AlarmType == kTypeFaceDetection && record.nPicFlag != 0))
            emit SignalIVSEventOccur(record);
    }
    killTimer(id);
}

void AlarmEventDBManager::OnDealWithEventOccur(AlarmEvent_t event)
{
    if (!m_hub || !m_schemes)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 alarmMs = event.dtAlarmTime.isValid() ? event.dtAlarmTime.toMSecsSinceEpoch() : 0;
    AddOccurrence(event, alarmMs, now, now.toMSecsSinceEpoch());
}

void AlarmEventDBManager::AddOccurrence(const AlarmEvent_t& event, qint64 alarmMs, const QDateTime& now,
                                        qint64 nowMs)
{
    Waiting& waiting = m_occurrences[event.key];
    // An occurrence that found no picture within two minutes never will; it and those behind it go.
    if (waiting.hasEarliest && nowMs - waiting.earliestMs >= kOccurrenceLifeMs) {
        for (int i = 0; i < waiting.events.size(); ++i) {
            if (waiting.events.at(i).dtAlarmTime.msecsTo(now) >= kOccurrenceLifeMs) {
                waiting.events.erase(waiting.events.begin() + i, waiting.events.end());
                break;
            }
        }
        waiting.hasEarliest = false;
        for (const AlarmEvent_t& kept : qAsConst(waiting.events)) {
            if (!kept.dtAlarmTime.isValid())
                continue;
            const qint64 ms = kept.dtAlarmTime.toMSecsSinceEpoch();
            if (!waiting.hasEarliest || ms < waiting.earliestMs)
                waiting.earliestMs = ms;
            waiting.hasEarliest = true;
        }
    }
    if (event.dtAlarmTime.isValid()) {
        if (!waiting.hasEarliest || alarmMs < waiting.earliestMs)
            waiting.earliestMs = alarmMs;
        waiting.hasEarliest = true;
    }
    waiting.events.append(event);
}

void AlarmEventDBManager::OnDealWithIVSEventOccur(const AlarmEvent_t& event)
{
    if (!m_hub || !m_schemes)
        return;
    const auto it = m_occurrences.find(event.key);
    if (it == m_occurrences.end())
        return;
    if (it->events.isEmpty()) {
        m_occurrences.erase(it);
        return;
    }
    AlarmEvent_t head = it->events.takeFirst();
    head.strPicPath = event.strPicPath;
    head.strRulePath = event.strRulePath;
    if (it->events.isEmpty())
        m_occurrences.erase(it);
    WritePicPathToDB(head);
    emit SignalPicPathUpdated(head);
}

int AlarmEventDBManager::WritePicPathToDB(const AlarmEvent_t& event)
{
    if (!m_db) {
        qDebug() << "AlarmEventDBManager: Database is not open";
        return -1;
    }
    AlarmLogTable::RowKey key;
    if (!AlarmLogTable::KeyOf(event, 1, false, &key))
        return -1;
    QMutexLocker locker(&m_mutex);
    switch (AlarmLogTable::FindRow(m_db, key)) {
    case AlarmLogTable::Result::Done:
        break;
    case AlarmLogTable::Result::NoRow:
        // The platform may not have logged the alarm yet: the writer thread tries again for a while.
        if (m_thread->AddAlarmEvent(event)) {
            // A run that has just found its queue empty may still be ending.
            m_thread->wait();
            m_thread->start(QThread::InheritPriority);
        }
        WKL_LOG(6, "AlarmEvent not found: %s", key.alarmDate.toUtf8().constData());
        qDebug() << "AlarmEventDBManager::WritePicPathToDB Row not found!";
        return -1;
    default:
        qDebug() << "AlarmEventDBManager::WritePicPathToDB sqlite3_prepare_v2 error!";
        return -1;
    }
    QString error;
    if (AlarmLogTable::WritePaths(m_db, key, event.strPicPath, event.strRulePath, &error)
        != AlarmLogTable::Result::Done) {
        if (error.isEmpty())
            qDebug() << "AlarmEventDBManager::WritePicPathToDB sqlite3_exec failed!";
        else
            DebugLine("AlarmEventDBManager::WritePicPathToDB ", error);
        return -1;
    }
    DebugLine("AlarmEventDBManager::WritePicPathToDB success ", key.alarmDate);
    return 0;
}

int AlarmEventDBManager::GetPicAndRulePath(const AlarmEvent_t& event, QString& picPath, QString& rulePath)
{
    picPath.clear();
    rulePath.clear();
    if (!m_db)
        return -1;
    AlarmLogTable::RowKey key;
    if (!AlarmLogTable::KeyOf(event, 1, false, &key))
        return -1;
    bool valid = false;
    switch (AlarmLogTable::FindRow(m_db, key, &picPath, &rulePath, &valid)) {
    case AlarmLogTable::Result::Done:
        break;
    case AlarmLogTable::Result::NoRow:
        qDebug() << "AlarmEventDBManager::GetPicAndRulePath Row not found!";
        return -1;
    default:
        qDebug() << "AlarmEventDBManager::GetPicAndRulePath sqlite3_prepare_v2 error!";
        return -1;
    }
    if (!valid) {
        qDebug() << "AlarmEventDBManager::GetPicAndRulePath Data is not valid!";
        return -1;
    }
    return picPath.isEmpty() || rulePath.isEmpty() ? -1 : 0;
}

int AlarmEventDBManager::ConfirmAlarmEvent(const AlarmEventHandleInfo_t& info)
{
    if (!m_db)
        return -1;
    m_confirmQueue.append(info);
    emit SignalConfirmedEvent(info);
    return 0;
}

void AlarmEventDBManager::OnConfirAlarmEventTimer()
{
    if (m_confirmQueue.isEmpty() || !m_db)
        return;
    // A path write of the writer thread inside this transaction would be lost with it if the commit fails.
    QMutexLocker writes(&m_thread->WriteMutex());
    if (ExecSql("BEGIN") != 0)
        return;

    const QDateTime now = QDateTime::currentDateTime();
    QList<AlarmEventHandleInfo_t> kept;
    QList<AlarmEventHandleInfo_t> written;
    for (const AlarmEventHandleInfo_t& info : qAsConst(m_confirmQueue)) {
        AlarmLogTable::RowKey key;
        if (!AlarmLogTable::KeyOf(info.event, info.event.nStatus, true, &key))
            continue;
        const AlarmLogTable::Result found = AlarmLogTable::FindRow(m_db, key);
        if (found == AlarmLogTable::Result::NoRow) {
            qDebug() << "AlarmEventDBManager::OnConfirAlarmEventTimer Row not found!";
            if (info.event.dtAlarmTime.secsTo(now) < kConfirmLifeSecs)
                kept.append(info);
            continue;
        }
        if (found != AlarmLogTable::Result::Done) {
            qDebug() << "AlarmEventDBManager::OnConfirAlarmEventTimer sqlite3_prepare_v2 error!";
            kept.append(info);
            continue;
        }
        QString error;
        if (AlarmLogTable::WriteHandling(m_db, key, info.strHandleUser,
                                         info.dtHandleTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                         info.strHandleMessage, info.nHandleState, &error)
            != AlarmLogTable::Result::Done) {
            if (error.isEmpty())
                qDebug() << "AlarmEventDBManager::OnConfirAlarmEventTimer sqlite3_exec failed!";
            else
                DebugLine("AlarmEventDBManager::OnConfirAlarmEventTimer ", error);
            kept.append(info);
            continue;
        }
        written.append(info);
    }

    // Only a committed step counts: on a failed commit the whole step is undone and every confirmation
    // it wrote stays queued for the next one.
    if (ExecSql("COMMIT") != 0) {
        ExecSql("ROLLBACK");
        qDebug() << "AlarmEventDBManager::OnConfirAlarmEventTimer COMMIT failed, confirmations kept";
        m_confirmQueue = written + kept;
        return;
    }
    for (const AlarmEventHandleInfo_t& info : qAsConst(written))
        DebugLine("AlarmEventDBManager::OnConfirAlarmEventTimer success ", AlarmLogTable::DateText(info.event));
    m_confirmQueue = kept;
}

void AlarmEventDBManager::OnWriteDeviceConnectAlarmLog(AlarmEvent_t event)
{
    if (event.key.AlarmType != kTypeDeviceOffline)
        return;
    InsertDeviceConnectAlarm(event);
}

int AlarmEventDBManager::InsertDeviceConnectAlarm(const AlarmEvent_t& event)
{
    if (!m_db)
        return -1;
    QMutexLocker writes(&m_thread->WriteMutex());
    if (ExecSql("begin transaction") != 0)
        return -1;
    QString error;
    if (AlarmLogTable::InsertReconnection(m_db, event, &error) != AlarmLogTable::Result::Done) {
        if (!error.isEmpty())
            DebugLine("ExecSql failed, error=", error);
        ExecSql("rollback transaction");
        return -1;
    }
    if (ExecSql("commit transaction") != 0) {
        ExecSql("rollback transaction");
        return -1;
    }
    return 0;
}

int AlarmEventDBManager::ExecSql(const char* sql)
{
    if (!m_db)
        return -1;
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return 0;
    if (error) {
        DebugLine("ExecSql failed, error=", QString::fromUtf8(error));
        sqlite3_free(error);
    }
    return -1;
}
