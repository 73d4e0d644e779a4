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

void RightManagerAnalyse::OnAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                                int iDeviceRecNo)
{
    QMutexLocker lock(&m_devicePersonMutex);
    if (iMsgType != kCardRecord && iMsgType != kPasswordRecord) {
        OnPersonDownFailure(lDeviceID, static_cast<unsigned>(ulUserCode), iMsgType);
        return;
    }
    // A device that gives a record again (a re-sent person, a record recovered after a refusal) numbers it
    // anew: the stored number is replaced, or a later removal would aim at the old one.
    StoreDevicePersonRecord("OnAddPersonDownResult", lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo, true);
    NotePersonConfirmed(lDeviceID, ulUserCode);
}

void RightManagerAnalyse::OnUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType,
                                                   uint uDoorRight, int iDeviceRecNo)
{
    QMutexLocker lock(&m_devicePersonMutex);
    if (iMsgType != kCardRecord && iMsgType != kPasswordRecord) {
        OnPersonDownFailure(lDeviceID, static_cast<unsigned>(ulUserCode), iMsgType);
        return;
    }
    StoreDevicePersonRecord("OnUpdatePersonDownResult", lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo,
                            false);
    NotePersonConfirmed(lDeviceID, ulUserCode);
}

void RightManagerAnalyse::OnDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType)
{
    QMutexLocker lock(&m_devicePersonMutex);
    if (iMsgType < kCardRecord || iMsgType > kAllPasswords) {
        OnPersonDownFailure(lDeviceID, static_cast<unsigned>(ulUserCode), iMsgType);
        return;
    }
    m_devicePersonBatch.Begin();
    ACSSQLite3Statement statement;
    if (ulUserCode != 0 || iMsgType == kCardRecord || iMsgType == kPasswordRecord) {
        statement = m_devicePersonDb.Prepare(
            "DELETE FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND UserCode = ? AND MsgType = ?");
        statement.BindInt64(1, lDeviceID);
        statement.BindInt64(2, static_cast<long long>(ulUserCode));
        statement.BindInt(3, iMsgType);
    } else {
        statement = m_devicePersonDb.Prepare("DELETE FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND MsgType = ?");
        statement.BindInt64(1, lDeviceID);
        statement.BindInt(2, iMsgType == kAllCards ? kCardRecord : kPasswordRecord);
    }
    statement.Execute();
    if (statement.LastFailed())
        LogSlotError("OnDelPersonDownResult");
    m_devicePersonBatch.Written();
    NotePersonConfirmed(lDeviceID, ulUserCode);
}

void RightManagerAnalyse::StoreDevicePersonRecord(const char* slotName, qlonglong deviceId, ulong personCode,
                                                  int kind, uint doorRight, int recordNumber, bool addMissing)
{
    m_devicePersonBatch.Begin();
    ACSSQLite3Statement update = m_devicePersonDb.Prepare(
        "UPDATE ACS_DEVICE_PERSION SET DoorRight = ?, DeviceRecNo = ? WHERE DeviceID = ? AND UserCode = ? "
        "AND MsgType = ?");
    update.BindInt64(1, doorRight);
    update.BindInt(2, recordNumber);
    update.BindInt64(3, deviceId);
    update.BindInt64(4, static_cast<long long>(personCode));
    update.BindInt(5, kind);
    const int updated = update.Execute();
    bool failed = update.LastFailed();
    if (!failed && updated == 0 && addMissing) {
        ACSSQLite3Statement insert = m_devicePersonDb.Prepare(
            "INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DoorRight, DeviceRecNo) "
            "VALUES (?, ?, ?, ?, ?)");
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
    m_devicePersonBatch.Written();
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
