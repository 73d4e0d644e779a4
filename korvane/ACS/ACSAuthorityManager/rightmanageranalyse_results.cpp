// What the download workers report per person and device: the records each device now holds (with the
// record numbers a later change or removal needs) and, for the commit and the operator, who was refused.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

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
    m_devicePersonWriter.Flush();
}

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
    std::vector<PersonDownResult_t> records;
    records.reserve(results.size());
    ConfirmHint_t hint;
    for (const PersonDownResult_t& result : results) {
        if (TakePersonDownResult(result, &hint))
            records.push_back(result);
    }
    // The rows are written off the GUI thread, in the order the devices gave them; whoever reads them
    // (the commit, the next download's jobs) waits for them first.
    m_devicePersonWriter.Write(std::move(records));
}

void RightManagerAnalyse::OnPersonDownBatch(const PersonDownBatch_t& batch)
{
    // The rows are written off the GUI thread, in the order the devices gave them; whoever reads them
    // (the commit, the next download's jobs) waits for them first.
    m_devicePersonWriter.Write(batch.records);
    // A stopped pass's records are on the devices, but neither its confirmations nor its refusals say
    // anything of the download awaited now.
    if (!batch.current)
        return;
    for (const auto& device : batch.confirmed) {
        // A device's first confirmation makes it one that answered; the batches after it leave the set be.
        if (m_pendingConfirmations.Add(device.first, device.second))
            m_setAnsweredDevices.insert(device.first);
    }
    for (const PersonDownResult_t& refusal : batch.refusals)
        OnPersonDownFailure(refusal.deviceId, static_cast<unsigned>(refusal.userCode), refusal.msgType);
}

void RightManagerAnalyse::SettlePersonResults()
{
    m_pendingConfirmations.MoveInto(m_mapPersonResults);
}

void RightManagerAnalyse::ForgetPersonResults()
{
    m_mapPersonResults.clear();
    m_pendingConfirmations.clear();
    m_setAnsweredDevices.clear();
}

bool RightManagerAnalyse::TakePersonDownResult(const PersonDownResult_t& result, ConfirmHint_t* hint)
{
    if (!result.IsRecord()) {
        // A refusal in a pass no longer awaited belongs to no running task.
        if (result.current)
            OnPersonDownFailure(result.deviceId, static_cast<unsigned>(result.userCode), result.msgType);
        return false;
    }
    // A stopped pass's write is on the device, but says nothing of whether the download now awaited
    // reached the person: counting it would let that download settle a person it never wrote. A record
    // whose row cannot be written still counts: the person's authority is on the device, only its record
    // number is not kept.
    if (result.current)
        NotePersonConfirmed(result.deviceId, result.userCode, hint);
    return true;
}

void RightManagerAnalyse::NotePersonConfirmed(qlonglong deviceId, ulong personCode, ConfirmHint_t* hint)
{
    const auto code = static_cast<uint32_t>(personCode);
    const bool sameDevice = hint && hint->placed && hint->deviceId == deviceId;
    const auto person = sameDevice ? m_mapPersonResults.try_emplace(hint->next, code)
                                   : m_mapPersonResults.try_emplace(code).first;
    auto& devices = person->second;
    if (devices.empty())
        devices.reserve(m_setAnsweredDevices.size() + 1);
    // A refusal reported earlier in this download stays: the person is not on the device as asked.
    devices.emplace(deviceId, 0);
    if (!sameDevice)
        m_setAnsweredDevices.insert(deviceId);
    if (hint) {
        hint->deviceId = deviceId;
        hint->placed = true;
        hint->next = std::next(person);
    }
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
