// Switching and deleting interlocks. The controllers are told first; the store and the list change only
// when they took it. The records sent are copies, so a list rebuilt while the page waits (a controller
// deleted meanwhile) never leaves the download or the page holding a dangling record.
#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"

#include <algorithm>

#include <QPointer>
#include <QPushButton>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxswitchbutton.h"

namespace {
constexpr int kCentralLockType = 1;
constexpr int kOperatorDelete = 3;
constexpr int kConfirmButton = 1024;
constexpr int kQuestionButtons = 1024 | 8192;
constexpr int kNoticeButton = 16384;
} // namespace

void MultiDoorListWidget::OnClickEnable(bool on)
{
    QPointer<LXGUI::LXSwitchButton> button = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    if (!button)
        return;
    const Nexa::AcsMultiDoorLock_t* rule = RuleAtRow(RowOfCellWidget(button));
    if (!rule)
        return;
    const bool previous = rule->Enable != 0;
    AcsRuleAnswerWait::Scope operation(*m_answerWait);
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!operation.Started() || !rights) {
        button->setToggle(previous);
        return;
    }
    Nexa::AcsMultiDoorLock_t switched = *rule;
    switched.Enable = on ? 1 : 0;
    const bool sent = switched.LockType == kCentralLockType
                          ? DownAbLock(true, switched)
                          : rights->RightDataDownRule(this, &switched, RightDownTask_t::TypeMultiDoor, -1);
    // The switch, the list and the store keep the old state unless the controller took the new one and
    // it was stored.
    bool stored = false;
    if (sent) {
        stored = rights->SaveMultiDoor(switched) == 0;
        if (!stored)
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("MultiDoorLock save failure!"), kNoticeButton);
    }
    Nexa::AcsMultiDoorLock_t* kept = FindRule(switched.KeyID);
    if (stored && kept)
        kept->Enable = switched.Enable;
    if (button)
        button->setToggle(stored ? on : previous);
}

bool MultiDoorListWidget::DeleteMultiDoorLock(uint32_t keyId, bool download)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    const Nexa::AcsMultiDoorLock_t* found = FindRule(keyId);
    if (!found)
        return true;
    if (!rights)
        return false;
    Nexa::AcsMultiDoorLock_t removed = *found;
    removed.OperatorType = kOperatorDelete;
    if (download) {
        const bool sent = removed.LockType == kCentralLockType
                              ? DownAbLock(true, removed)
                              : rights->RightDataDownRule(this, &removed, RightDownTask_t::TypeMultiDoor, -1);
        if (!sent)
            return false;
    }
    if (rights->DeleteMultiDoor(keyId) != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Delete MultiDoor Failed."), kNoticeButton);
        return false;
    }
    if (removed.LockType == kCentralLockType)
        rights->ReleaseDeviceTimeZone(removed.TimeZoneID, removed.DeviceID);

    const bool currentInList = m_pCurMultiDoorLock && m_pCurMultiDoorLock != m_newMultiDoorLock.get();
    const uint32_t currentKey = currentInList ? m_pCurMultiDoorLock->KeyID : 0;
    for (auto rule = m_vecMultiDoorLock.begin(); rule != m_vecMultiDoorLock.end(); ++rule) {
        if (rule->KeyID == keyId) {
            m_vecMultiDoorLock.erase(rule);
            break;
        }
    }
    if (currentInList)
        m_pCurMultiDoorLock = currentKey == keyId ? nullptr : FindRule(currentKey);
    return true;
}

void MultiDoorListWidget::OnTableItemBtnClicked()
{
    auto* button = qobject_cast<PixmapButtonEx*>(sender());
    if (!button)
        return;
    const int row = RowOfCellWidget(button);
    switch (ACSTableOperateItemWidget::GetButtonType(button->objectName())) {
    case ACSTableOperateItemWidget::BtnEdit:
        EditMultiDoorLock(row);
        break;
    case ACSTableOperateItemWidget::BtnDelete: {
        const Nexa::AcsMultiDoorLock_t* rule = RuleAtRow(row);
        if (!rule || IsBusy())
            return;
        const uint32_t key = rule->KeyID;
        if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to delete this MultiDoor?"),
                                                 kQuestionButtons)
            != kConfirmButton)
            return;
        AcsRuleAnswerWait::Scope operation(*m_answerWait);
        if (!operation.Started())
            return;
        DeleteMultiDoorLock(key, true);
        ShowMultiDoorLock();
        break;
    }
    default:
        break;
    }
}

void MultiDoorListWidget::OnBnClickedBtnDel()
{
    if (IsBusy())
        return;
    const QList<int> checked = m_pModel->CheckedRows(ColCheck);
    if (checked.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Be true select one MultiDoorLock"), kNoticeButton);
        return;
    }
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             QObject::tr("Are you sure to delete the selected MultiDoorLock?"),
                                             kQuestionButtons)
        != kConfirmButton)
        return;
    AcsRuleAnswerWait::Scope operation(*m_answerWait);
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!operation.Started() || !rights)
        return;

    // Bottom row first, as the table shows them; the keys stay valid whatever happens to the rows.
    std::vector<uint32_t> keys;
    std::vector<Nexa::AcsMultiDoorLock_t> plain;
    std::vector<Nexa::AcsMultiDoorLock_t> central;
    for (auto row = checked.crbegin(); row != checked.crend(); ++row) {
        const Nexa::AcsMultiDoorLock_t* rule = RuleAtRow(*row);
        if (!rule)
            continue;
        keys.push_back(rule->KeyID);
        Nexa::AcsMultiDoorLock_t removed = *rule;
        removed.OperatorType = kOperatorDelete;
        (removed.LockType == kCentralLockType ? central : plain).push_back(removed);
    }
    std::reverse(plain.begin(), plain.end());
    std::reverse(central.begin(), central.end());
    if (!plain.empty()) {
        std::vector<void*> records;
        for (Nexa::AcsMultiDoorLock_t& rule : plain)
            records.push_back(&rule);
        if (!rights->RightDataDownRules(this, records, RightDownTask_t::TypeMultiDoor, -1)) {
            ShowMultiDoorLock();
            return;
        }
    }
    if (!central.empty() && !DownAbLocks(true, central)) {
        ShowMultiDoorLock();
        return;
    }
    for (const uint32_t key : keys) {
        if (!DeleteMultiDoorLock(key, false))
            break;
    }
    ShowMultiDoorLock();
}
