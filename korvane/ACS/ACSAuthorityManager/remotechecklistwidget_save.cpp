// Adding, modifying, switching and deleting remote-check rules: each goes to the controllers first and is
// stored only when they took it.
#include "ACS/ACSAuthorityManager/remotechecklistwidget.h"

#include <memory>

#include <QPointer>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/remotecheckeditwidget.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// This is the object kind GetNewKeyID takes; the download's task type for the same rules is a
// separate number, RightDownTask_t::TypeRemoteCheck (13).
constexpr int kRemoteCheckKind = 8;
constexpr int kAllDevices = -1;
} // namespace

// Runs the editor modally. The unique_ptr deletes it as soon as exec returns; with only the page
// as its parent, each opening would leave one more child behind until the page goes.
void RemoteCheckListWidget::OpenRemoteCheckEditor(const Nexa::AcsRemoteCheck_t& rule, int mode)
{
    std::unique_ptr<RemoteCheckEditWidget> editor(new RemoteCheckEditWidget(m_services, this));
    editor->SetRemoteCheck(&rule, mode);
    editor->exec();
}

void RemoteCheckListWidget::OnBnClickedBtnAdd()
{
    // The key is fetched before the editor opens but is not reserved, so an Add that is cancelled
    // uses none up. Without a rights manager the rule keeps its default key, and CommitRemoteCheck
    // then answers -1.
    Nexa::AcsRemoteCheck_t rule;
    if (m_services.rightManager)
        rule.KeyID = m_services.rightManager->GetNewKeyID(kRemoteCheckKind);
    rule.Enable = 1;
    m_emOper = Nexa::OperatorAdd;
    OpenRemoteCheckEditor(rule, Nexa::OperatorAdd);
}

// Moves the time-zone slot reference, downloads the rule, stores it, and only then changes the
// page's copy. A failure at any step undoes the references taken so far and returns non-zero. A
// modified rule that is no longer found returns -1 before any reference has moved.
int RemoteCheckListWidget::CommitRemoteCheck(Nexa::AcsRemoteCheck_t& rule, int mode)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return -1;
    const bool adding = mode == Nexa::OperatorAdd;
    Nexa::AcsRemoteCheck_t old;
    if (!adding) {
        if (!FindRemoteCheck(rule.KeyID, old))
            return -1;
        // The old reference goes first so that a full controller can still take the change: with
        // all 128 slots in use and the old zone counted once, its slot becomes free for the new
        // zone.
        rights->ReleaseDeviceTimeZone(old.TimeZoneID, old.DeviceID);
    }
    // Whatever fails from here leaves the slot references as the stored rules need them.
    auto takeBackOld = [&] {
        if (!adding)
            rights->AddDeviceTimeZoneRef(old.TimeZoneID, old.DeviceID);
    };
    // The zone needs its slot on the device before the download names it.
    if (rights->AddDeviceTimeZoneRef(rule.TimeZoneID, rule.DeviceID) != 0) {
        // The new reference was never taken here, so only the old one is restored; giveBack would
        // release one too many.
        takeBackOld();
        Notice(tr("RemoteCheck save failure!"));
        return -1;
    }
    auto giveBack = [&] {
        // Released before the old zone is taken back, for the same reason as above: on a full
        // device the old zone may need this very slot.
        rights->ReleaseDeviceTimeZone(rule.TimeZoneID, rule.DeviceID);
        takeBackOld();
    };
    if (!rights->RightDataDownRule(this, &rule, RightDownTask_t::TypeRemoteCheck, kAllDevices)) {
        giveBack();
        return -1;
    }
    const int result = adding ? rights->AddRemoteCheck(rule) : rights->SaveRemoteCheck(rule);
    if (result != 0) {
        giveBack();
        Notice(tr("RemoteCheck save failure!"));
        return result;
    }
    if (adding) {
        m_vecRemoteCheck.push_back(rule);
        ShowRemoteCheck();
        // The row count is read after the redraw, so that it includes the rule just added.
        SetRemoteCheckData(m_pModel->rowCount() - 1, Nexa::OperatorNone);
    } else {
        // Looked up by key only now, because the download ran the event loop and the list may have
        // changed meanwhile.
        if (Nexa::AcsRemoteCheck_t* cached = CachedRemoteCheck(rule.KeyID))
            *cached = rule;
        ShowRemoteCheck();
        SetRemoteCheckData(m_iRow, Nexa::OperatorNone);
    }
    return 0;
}

void RemoteCheckListWidget::OnTableItemBtnClicked()
{
    const CellButtonClick click = ClickedCellButton(sender(), Table());
    const int row = click.row;
    const int type = click.type;
    if (type == ACSTableOperateItemWidget::BtnEdit) {
        SetRemoteCheckData(row, Nexa::OperatorModify);
        return;
    }
    if (type != ACSTableOperateItemWidget::BtnDelete)
        return;
    Nexa::AcsRemoteCheck_t rule;
    // The copy serves only to check that the row still has a rule; DeleteRemoteCheckAtRow fetches
    // its own.
    if (!FindRemoteCheck(KeyIdAtRow(row), rule))
        return;
    if (!Confirm(tr("Are you sure to delete this remotecheck?")))
        return;
    DeleteRemoteCheckAtRow(row, true);
    ShowRemoteCheck();
    SetRemoteCheckData(m_iRow - 1, Nexa::OperatorNone);
}

// With download set, the controllers must take the deletion before the table row goes. Callers
// pass false when the rules were already sent together or the controller no longer exists. A row
// without a rule counts as deleted, so a loop over several rows goes on.
bool RemoteCheckListWidget::DeleteRemoteCheckAtRow(int row, bool download)
{
    const uint32_t keyId = KeyIdAtRow(row);
    Nexa::AcsRemoteCheck_t rule;
    if (!FindRemoteCheck(keyId, rule))
        return true;
    // The operation travels inside the record: this tells the download to remove the rule instead
    // of writing it.
    rule.OperatorType = Nexa::OperatorDelete;
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return false;
    if (download && !rights->RightDataDownRule(this, &rule, RightDownTask_t::TypeRemoteCheck, kAllDevices))
        return false;
    // A rule still stored keeps its slot and its row.
    if (rights->DeleteRemoteCheck(keyId) != 0)
        return false;
    rights->ReleaseDeviceTimeZone(rule.TimeZoneID, rule.DeviceID);
    EraseFirstCached(m_vecRemoteCheck, keyId);
    return true;
}

// Sends all ticked rules as one download, then deletes them one by one without asking the
// controllers again.
void RemoteCheckListWidget::OnBnClickedBtnDel()
{
    const QList<int> checked = m_pModel->CheckedRows(ColCheck);
    if (checked.isEmpty()) {
        Notice(tr("Be true select one remotecheck"));
        return;
    }
    if (!Confirm(tr("Are you sure to delete the selected remotecheck?")))
        return;
    std::vector<Nexa::AcsRemoteCheck_t> copies;
    for (int row : checked) {
        Nexa::AcsRemoteCheck_t rule;
        if (FindRemoteCheck(KeyIdAtRow(row), rule)) {
            rule.OperatorType = Nexa::OperatorDelete;
            copies.push_back(rule);
        }
    }
    // The pointers are collected only once copies is complete, since a push_back that reallocates
    // would leave earlier ones dangling. copies must also outlive the download.
    std::vector<void*> records;
    for (Nexa::AcsRemoteCheck_t& copy : copies)
        records.push_back(&copy);
    const bool sent = m_services.rightManager
                      && m_services.rightManager->RightDataDownRules(this, records, RightDownTask_t::TypeRemoteCheck,
                                                                     kAllDevices);
    if (!sent) {
        // Nothing is deleted; the redraw clears the ticks.
        ShowRemoteCheck();
        return;
    }
    // Goes from the last ticked row to the first, for example 5, 3, 1. If row 3 fails, row 1 is
    // not tried and stays stored.
    for (int i = checked.size() - 1; i >= 0; --i) {
        if (!DeleteRemoteCheckAtRow(checked.at(i), false))
            break;
    }
    ShowRemoteCheck();
    SetRemoteCheckData(m_iRow - 1, Nexa::OperatorNone);
}

// Works on a copy of the rule, so a refused download or a failed save leaves the page's cached
// Enable as it was. The save runs only after the download succeeded.
void RemoteCheckListWidget::OnClickEnable(bool bCheck)
{
    QPointer<LXGUI::LXSwitchButton> toggle = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!toggle || !rights)
        return;
    Nexa::AcsRemoteCheck_t rule;
    if (!FindRemoteCheck(KeyIdAtRow(RowOfCellChild(toggle)), rule))
        return;
    rule.Enable = bCheck ? 1 : 0;
    // The download keeps the event loop running: the switch may be redrawn away meanwhile.
    if (!rights->RightDataDownRule(this, &rule, RightDownTask_t::TypeRemoteCheck, kAllDevices)
        || rights->SaveRemoteCheck(rule) != 0) {
        TurnSwitchBack(toggle, bCheck);
        return;
    }
    if (Nexa::AcsRemoteCheck_t* cached = CachedRemoteCheck(rule.KeyID))
        cached->Enable = rule.Enable;
}
