// Adding, editing and saving interlocks: the controllers first, then the store. A centralized rule's
// configuration counts as written only when its controller answered it within the wait.
#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"

namespace {
constexpr int kMultiDoorKind = 7;
constexpr int kCentralLockType = 1;
constexpr int kModeAdd = 1;
constexpr int kModeEdit = 2;
constexpr int kOperatorAdd = 1;
constexpr int kNoticeButton = 16384;
} // namespace

bool MultiDoorListWidget::IsBusy() const
{
    return m_answerWait->IsBusy();
}

void MultiDoorListWidget::OnBnClickedBtnAdd()
{
    if (IsBusy() || !m_services.rightManager)
        return;
    m_newMultiDoorLock.reset(new Nexa::AcsMultiDoorLock_t);
    m_newMultiDoorLock->KeyID = m_services.rightManager->GetNewKeyID(kMultiDoorKind);
    m_newMultiDoorLock->OperatorType = kOperatorAdd;
    m_newMultiDoorLock->Enable = 1;
    m_newMultiDoorLock->MultiDoorLockName.clear();
    m_pCurMultiDoorLock = m_newMultiDoorLock.get();
    m_iMode = kModeAdd;
    ShowEditWidget(m_pCurMultiDoorLock, kModeAdd);
}

void MultiDoorListWidget::EditMultiDoorLock(int row)
{
    if (IsBusy())
        return;
    Nexa::AcsMultiDoorLock_t* rule = RuleAtRow(row);
    if (!rule)
        return;
    m_iMode = kModeEdit;
    m_pCurMultiDoorLock = rule;
    ShowEditWidget(rule, kModeEdit);
}

void MultiDoorListWidget::CancelMultiDoorLock()
{
    if (m_iMode == kModeAdd) {
        if (m_pCurMultiDoorLock == m_newMultiDoorLock.get())
            m_pCurMultiDoorLock = nullptr;
        m_newMultiDoorLock.reset();
    } else if (m_iMode == kModeEdit) {
        m_iMode = 0;
    }
}

int MultiDoorListWidget::SaveMultiDoorLock(const Nexa::AcsMultiDoorLock_t* rule, int mode)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rule || !rights)
        return -1;
    AcsRuleAnswerWait::Scope operation(*m_answerWait);
    if (!operation.Started())
        return -1;
    // The editor's record is its own: the page keeps a copy, so nothing it shows changes before the store.
    const Nexa::AcsMultiDoorLock_t edited = *rule;
    TimeZoneSlotMove move;
    if (!SendMultiDoorLock(edited, mode, move)) {
        UndoTimeZoneSlotMove(move);
        return -1;
    }
    if (mode != kModeAdd && mode != kModeEdit)
        return 0;

    const int stored = mode == kModeAdd ? rights->AddMultiDoor(edited) : rights->SaveMultiDoor(edited);
    if (stored != 0) {
        UndoTimeZoneSlotMove(move);
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("MultiDoorLock save failure!"), kNoticeButton);
        return -1;
    }
    if (mode == kModeAdd) {
        // The list may move its rules when it grows: the current rule is found again by its key.
        const bool currentIsNew = m_pCurMultiDoorLock == m_newMultiDoorLock.get();
        const bool currentInList = m_pCurMultiDoorLock && !currentIsNew;
        const uint32_t currentKey = currentInList ? m_pCurMultiDoorLock->KeyID : 0;
        m_vecMultiDoorLock.push_back(edited);
        if (currentIsNew)
            m_pCurMultiDoorLock = &m_vecMultiDoorLock.back();
        else if (currentInList)
            m_pCurMultiDoorLock = FindRule(currentKey);
        m_newMultiDoorLock.reset();
    } else if (Nexa::AcsMultiDoorLock_t* kept = FindRule(edited.KeyID)) {
        *kept = edited;
    }
    m_iMode = 0;
    ShowMultiDoorLock();
    return 0;
}

bool MultiDoorListWidget::SendMultiDoorLock(const Nexa::AcsMultiDoorLock_t& rule, int mode, TimeZoneSlotMove& move)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (rule.LockType != kCentralLockType) {
        Nexa::AcsMultiDoorLock_t sent = rule;
        return rights->RightDataDownRule(this, &sent, RightDownTask_t::TypeMultiDoor, -1);
    }
    Nexa::AcsMultiDoorLock_t stored;
    if (mode != kModeAdd && rights->FindMultiDoorLock(static_cast<uint64_t>(rule.DeviceID), rule.MultiDoorLockIdx, stored)) {
        rights->ReleaseDeviceTimeZone(stored.TimeZoneID, stored.DeviceID);
        move.released = true;
        move.releasedZone = stored.TimeZoneID;
        move.releasedDevice = stored.DeviceID;
    }
    if (rights->AddDeviceTimeZoneRef(rule.TimeZoneID, rule.DeviceID) == 0) {
        move.taken = true;
        move.takenZone = rule.TimeZoneID;
        move.takenDevice = rule.DeviceID;
    }
    if (!DownAbLock(false, rule))
        return false;
    Nexa::AcsTimeZone_t* zone = rights->FindTimeZone(rule.TimeZoneID);
    if (!zone)
        return true;
    Nexa::AcsTimeZone_t sent = *zone;
    return rights->RightDataDownRule(this, &sent, RightDownTask_t::TypeTimeZone, rule.DeviceID);
}

void MultiDoorListWidget::UndoTimeZoneSlotMove(const TimeZoneSlotMove& move)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (move.taken)
        rights->ReleaseDeviceTimeZone(move.takenZone, move.takenDevice);
    if (move.released)
        rights->AddDeviceTimeZoneRef(move.releasedZone, move.releasedDevice);
}

void MultiDoorListWidget::SendAbLock(const Nexa::AcsMultiDoorLock_t& rule)
{
    m_answerWait->Expect(MeridLogic::EventAbLockSet, rule.DeviceID, rule.MultiDoorLockIdx);
    MeridLogic::AbLockConfig config;
    m_services.rightManager->ToMultiDoorConfig(rule, config);
    if (!m_services.accessControl || m_services.accessControl->SetAbLock(rule.DeviceID, config) != 0)
        m_answerWait->Fail();
}

bool MultiDoorListWidget::DownAbLock(bool showProgress, const Nexa::AcsMultiDoorLock_t& rule)
{
    SendAbLock(rule);
    return WaitAbLockResults(showProgress, rule.strDeviceShowName + tr(":Down Failure"));
}

bool MultiDoorListWidget::DownAbLocks(bool showProgress, const std::vector<Nexa::AcsMultiDoorLock_t>& rules)
{
    for (const Nexa::AcsMultiDoorLock_t& rule : rules)
        SendAbLock(rule);
    return WaitAbLockResults(showProgress, tr("Down device data failure"));
}

bool MultiDoorListWidget::WaitAbLockResults(bool showProgress, const QString& failureText)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (showProgress)
        rights->BeginDownloadProgress(this, QString(), QString(), true);
    const bool answered = m_answerWait->Wait();
    if (showProgress)
        rights->EndDownloadProgress(answered ? QString() : failureText);
    if (!answered)
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), failureText, kNoticeButton);
    return answered;
}
