// What the download workers report per person and device: the records each device now holds (with the
// record numbers a later change or removal needs) and, for the commit and the operator, who was refused.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QMutexLocker>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int kCardRecord = 0;
constexpr int kPasswordRecord = 1;
constexpr int kAllCards = 2;
constexpr int kAllPasswords = 3;

void LogSlotError(const char* slotName)
{
    const QByteArray function = QByteArray("RightManagerAnalyse::") + slotName;
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, function.constData(), "", 2, "%s error", slotName);
}
} // namespace

QString RightManagerAnalyse::PersonDownFailureText(int code)
{
    switch (code) {
    case 4:
    case 5:
        return tr("Send face data failure");
    case 6:
        return tr("Send card data failure");
    case 7:
        return tr("Send password data failure");
    case 8:
        return tr("face photo size exceeds limit");
    case 9:
        return tr("face photo id invalid");
    case 10:
        return tr("extract face photo feature failure");
    case 11:
        return tr("face photo exist");
    case 12:
        return tr("face photo overflow");
    default:
        return tr("Send data failure");
    }
}

void RightManagerAnalyse::CommitDevicePersonWrites()
{
    QMutexLocker lock(&m_devicePersonMutex);
    m_devicePersonBatch.Commit();
}

struct RightManagerAnalyse::DevicePersonStatements_t
{
    explicit DevicePersonStatements_t(ACSSQLite3DB& db) : m_db(db) {}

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
    ACSSQLite3Statement& RemoveOne()
    {
        return Compiled(m_removeOne, "DELETE FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND UserCode = ? AND MsgType = ?");
    }
    ACSSQLite3Statement& RemoveKind()
    {
        return Compiled(m_removeKind, "DELETE FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND MsgType = ?");
    }

private:
    // Compiled at its first use in the batch, a statement is only bound and run again after.
    ACSSQLite3Statement& Compiled(ACSSQLite3Statement& statement, const char* sql)
    {
        if (!statement.IsValid())
            statement = m_db.Prepare(sql);
        return statement;
    }

    ACSSQLite3DB& m_db;
    ACSSQLite3Statement m_update;
    ACSSQLite3Statement m_insert;
    ACSSQLite3Statement m_removeOne;
    ACSSQLite3Statement m_removeKind;
};

void RightManagerAnalyse::OnAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                                int iDeviceRecNo)
{
    OnPersonDownResults(
        {PersonDownResult_t{PersonDownResult_t::Added, lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo}});
}

void RightManagerAnalyse::OnUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType,
                                                   uint uDoorRight, int iDeviceRecNo)
{
    OnPersonDownResults(
        {PersonDownResult_t{PersonDownResult_t::Updated, lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo}});
}

void RightManagerAnalyse::OnDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType)
{
    OnPersonDownResults({PersonDownResult_t{PersonDownResult_t::Removed, lDeviceID, ulUserCode, iMsgType}});
}

void RightManagerAnalyse::OnPersonDownResults(const PersonDownResults_t& results)
{
    if (results.empty())
        return;
    QMutexLocker lock(&m_devicePersonMutex);
    m_devicePersonBatch.Begin();
    {
        DevicePersonStatements_t statements(m_devicePersonDb);
        for (const PersonDownResult_t& result : results)
            TakePersonDownResult(result, statements);
    }
    m_devicePersonBatch.Written(int(results.size()));
}

void RightManagerAnalyse::TakePersonDownResult(const PersonDownResult_t& result, DevicePersonStatements_t& statements)
{
    const bool removal = result.action == PersonDownResult_t::Removed;
    const bool record = removal ? result.msgType >= kCardRecord && result.msgType <= kAllPasswords
                                : result.msgType == kCardRecord || result.msgType == kPasswordRecord;
    if (!record) {
        // A refusal in a pass no longer awaited belongs to no running task.
        if (result.current)
            OnPersonDownFailure(result.deviceId, static_cast<unsigned>(result.userCode), result.msgType);
        return;
    }
    if (removal) {
        RemoveDevicePersonRecords(statements, result.deviceId, result.userCode, result.msgType);
    } else {
        // A device that gives a record again (a re-sent person, a record recovered after a refusal) numbers
        // it anew: the stored number is replaced, or a later removal would aim at the old one.
        const bool added = result.action == PersonDownResult_t::Added;
        StoreDevicePersonRecord(added ? "OnAddPersonDownResult" : "OnUpdatePersonDownResult", statements,
                                result.deviceId, result.userCode, result.msgType, result.doorRight,
                                result.deviceRecNo, added);
    }
    // A stopped pass's write is on the device, but says nothing of whether the download now awaited
    // reached the person: counting it would let that download settle a person it never wrote.
    if (result.current)
        NotePersonConfirmed(result.deviceId, result.userCode);
}

void RightManagerAnalyse::RemoveDevicePersonRecords(DevicePersonStatements_t& statements, qlonglong deviceId,
                                                    ulong personCode, int kind)
{
    ACSSQLite3Statement* statement = nullptr;
    if (personCode != 0 || kind == kCardRecord || kind == kPasswordRecord) {
        statement = &statements.RemoveOne();
        statement->BindInt64(1, deviceId);
        statement->BindInt64(2, static_cast<long long>(personCode));
        statement->BindInt(3, kind);
    } else {
        statement = &statements.RemoveKind();
        statement->BindInt64(1, deviceId);
        statement->BindInt(2, kind == kAllCards ? kCardRecord : kPasswordRecord);
    }
    statement->Execute();
    if (statement->LastFailed())
        LogSlotError("OnDelPersonDownResult");
}

void RightManagerAnalyse::StoreDevicePersonRecord(const char* slotName, DevicePersonStatements_t& statements,
                                                  qlonglong deviceId, ulong personCode, int kind, uint doorRight,
                                                  int recordNumber, bool addMissing)
{
    ACSSQLite3Statement& update = statements.Update();
    update.BindInt64(1, doorRight);
    update.BindInt(2, recordNumber);
    update.BindInt64(3, deviceId);
    update.BindInt64(4, static_cast<long long>(personCode));
    update.BindInt(5, kind);
    const int updated = update.Execute();
    bool failed = update.LastFailed();
    if (!failed && updated == 0 && addMissing) {
        ACSSQLite3Statement& insert = statements.Insert();
        insert.BindInt64(1, deviceId);
        insert.BindInt64(2, static_cast<long long>(personCode));
        insert.BindInt(3, kind);
        insert.BindInt64(4, doorRight);
        insert.BindInt(5, recordNumber);
        failed = insert.Execute() != 1 || insert.LastFailed();
    }
    // The person still counts as confirmed by the device: its authority is there, only its record number
    // is not kept.
    if (failed)
        LogSlotError(slotName);
}

void RightManagerAnalyse::NotePersonConfirmed(qlonglong deviceId, ulong personCode)
{
    // A refusal reported earlier in this download stays: the person is not on the device as asked.
    m_mapPersonResults[static_cast<uint32_t>(personCode)].emplace(deviceId, 0);
    m_setAnsweredDevices.insert(deviceId);
}

void RightManagerAnalyse::OnPersonDownFailure(const qint64& deviceId, const unsigned& personCode,
                                              const int& resultCode)
{
    const auto task = m_mapRunningTasks.find(m_nCurrentTaskID);
    if (m_nCurrentTaskID == 0 || task == m_mapRunningTasks.end())
        return;
    MeridLogic::LogicDeviceInfo device;
    if (m_deviceManager && m_deviceManager->GetDeviceInfo(deviceId, device) == 0) {
        MeridModel::_PERSON person;
        if (m_readerStore)
            m_readerStore->GetPersonByID(static_cast<qint64>(personCode), person);
        const QString line = QStringLiteral("%1:%2(%3)")
                                 .arg(QString::fromStdString(device.m_name), PersonDownFailureText(resultCode),
                                      person.name);
        task->second.AppendMessage(line);
        if (m_bProgressShown && m_currentProgress)
            m_currentProgress->AppendMessage(line);
    }
    m_mapPersonResults[personCode][deviceId] = resultCode;
    m_setAnsweredDevices.insert(deviceId);
}
