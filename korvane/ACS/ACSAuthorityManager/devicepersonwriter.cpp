#include "ACS/ACSAuthorityManager/devicepersonwriter.h"

#include <QByteArray>
#include <QMutexLocker>

#include "ACS/ACSAuthorityManager/acssqlite3db.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int kCardRecord = 0;
constexpr int kPasswordRecord = 1;
constexpr int kAllCards = 2;

// The failure is named after the result slot whose kind of report caused the row.
void LogRowError(const char* slotName)
{
    const QByteArray function = QByteArray("RightManagerAnalyse::") + slotName;
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, function.constData(), "", 2, "%s error", slotName);
}
} // namespace

struct DevicePersonWriter::Statements_t
{
    explicit Statements_t(ACSSQLite3DB& db) : m_db(db) {}

    ACSSQLite3Statement& Update()
    {
        return Compiled(m_update, "UPDATE ACS_DEVICE_PERSION SET DoorRight = ?, DeviceRecNo = ? WHERE DeviceID = ? "
                                  "AND UserCode = ? AND MsgType = ?");
    }
    ACSSQLite3Statement& Insert()
    {
        return Compiled(m_insert, "INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DoorRight, "
                                  "DeviceRecNo) VALUES (?, ?, ?, ?, ?)");
    }
    // The row made or, when the device already has one of the key, its values replaced: one look-up of the
    // key instead of an update that finds nothing and an insert. Not valid for a table without the unique
    // index on the key, which then takes the update and the insert.
    ACSSQLite3Statement& Upsert()
    {
        if (!m_upsertTried) {
            m_upsertTried = true;
            m_upsert = m_db.Prepare("INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DoorRight, "
                                    "DeviceRecNo) VALUES (?, ?, ?, ?, ?) ON CONFLICT (DeviceID, UserCode, MsgType) "
                                    "DO UPDATE SET DoorRight = excluded.DoorRight, DeviceRecNo = excluded.DeviceRecNo");
        }
        return m_upsert;
    }
    ACSSQLite3Statement& RemoveOne()
    {
        return Compiled(m_removeOne, "DELETE FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND UserCode = ? AND MsgType = ?");
    }
    ACSSQLite3Statement& RemoveKind()
    {
        return Compiled(m_removeKind, "DELETE FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND MsgType = ?");
    }

private:
    // Compiled at its first use in the burst, a statement is only bound and run again after.
    ACSSQLite3Statement& Compiled(ACSSQLite3Statement& statement, const char* sql)
    {
        if (!statement.IsValid())
            statement = m_db.Prepare(sql);
        return statement;
    }

    ACSSQLite3DB& m_db;
    ACSSQLite3Statement m_update;
    ACSSQLite3Statement m_insert;
    ACSSQLite3Statement m_upsert;
    bool m_upsertTried = false;
    ACSSQLite3Statement m_removeOne;
    ACSSQLite3Statement m_removeKind;
};

DevicePersonWriter::DevicePersonWriter(ACSSQLite3DB& db, QMutex& mutex)
    : m_db(db), m_mutex(mutex), m_thread([this] { Run(); })
{
}

DevicePersonWriter::~DevicePersonWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DevicePersonWriter::Write(std::vector<PersonDownResult_t> rows)
{
    if (rows.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_queue.empty())
            m_queue = std::move(rows);
        else
            m_queue.insert(m_queue.end(), rows.begin(), rows.end());
    }
    m_wake.notify_one();
}

void DevicePersonWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_written.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

void DevicePersonWriter::Run()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        std::vector<PersonDownResult_t> burst;
        burst.swap(m_queue);
        m_writing = true;
        lock.unlock();
        WriteBurst(burst);
        lock.lock();
        m_writing = false;
        if (m_queue.empty())
            m_written.notify_all();
    }
}

void DevicePersonWriter::WriteBurst(const std::vector<PersonDownResult_t>& rows)
{
    QMutexLocker lock(&m_mutex);
    if (!m_db.IsOpen())
        return;
    const bool inTransaction = m_db.ExecuteText("BEGIN") == 0;
    {
        Statements_t statements(m_db);
        for (const PersonDownResult_t& row : rows)
            WriteRow(row, statements);
    }
    if (inTransaction && m_db.ExecuteText("COMMIT") != 0) {
        // A commit that failed leaves the transaction open; the record numbers of this burst are lost, as a
        // single failed write would be, but later bursts must not pile onto it.
        WKL_LOG(2, "device person records: a batch could not be committed");
        m_db.ExecuteText("ROLLBACK");
    }
}

void DevicePersonWriter::WriteRow(const PersonDownResult_t& row, Statements_t& statements)
{
    if (row.action == PersonDownResult_t::Removed) {
        ACSSQLite3Statement* statement = nullptr;
        if (row.userCode != 0 || row.msgType == kCardRecord || row.msgType == kPasswordRecord) {
            statement = &statements.RemoveOne();
            statement->BindInt64(1, row.deviceId);
            statement->BindInt64(2, static_cast<long long>(row.userCode));
            statement->BindInt(3, row.msgType);
        } else {
            statement = &statements.RemoveKind();
            statement->BindInt64(1, row.deviceId);
            statement->BindInt(2, row.msgType == kAllCards ? kCardRecord : kPasswordRecord);
        }
        statement->Execute();
        if (statement->LastFailed())
            LogRowError("OnDelPersonDownResult");
        return;
    }
    const bool add = row.action == PersonDownResult_t::Added;
    if (add) {
        ACSSQLite3Statement& upsert = statements.Upsert();
        if (upsert.IsValid()) {
            upsert.BindInt64(1, row.deviceId);
            upsert.BindInt64(2, static_cast<long long>(row.userCode));
            upsert.BindInt(3, row.msgType);
            upsert.BindInt64(4, row.doorRight);
            upsert.BindInt(5, row.deviceRecNo);
            if (upsert.Execute() != 1 || upsert.LastFailed())
                LogRowError("OnAddPersonDownResult");
            return;
        }
    }
    ACSSQLite3Statement& update = statements.Update();
    update.BindInt64(1, row.doorRight);
    update.BindInt(2, row.deviceRecNo);
    update.BindInt64(3, row.deviceId);
    update.BindInt64(4, static_cast<long long>(row.userCode));
    update.BindInt(5, row.msgType);
    const int updated = update.Execute();
    bool failed = update.LastFailed();
    // A device that gives a record again (a re-sent person, a record recovered after a refusal) numbers it
    // anew: the stored number is replaced, or a later removal would aim at the old one.
    if (!failed && updated == 0 && add) {
        ACSSQLite3Statement& insert = statements.Insert();
        insert.BindInt64(1, row.deviceId);
        insert.BindInt64(2, static_cast<long long>(row.userCode));
        insert.BindInt(3, row.msgType);
        insert.BindInt64(4, row.doorRight);
        insert.BindInt(5, row.deviceRecNo);
        failed = insert.Execute() != 1 || insert.LastFailed();
    }
    if (failed)
        LogRowError(add ? "OnAddPersonDownResult" : "OnUpdatePersonDownResult");
}
