// Adding, modifying, switching and deleting first-card rules. The editor's rule is stored here and
// downloaded by the editor afterwards; a switch goes to the controllers first and is stored only when they
// took it; a deletion marks the persons, downloads, then deletes the row.
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"

#include <QPointer>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/firstenterdetailwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidgetform.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"

namespace {
constexpr int kFirstEnterKind = 4;
constexpr int kAllDevices = -1;
} // namespace

void FirstEnterListWidget::OnBnClickedBtnAdd()
{
    Nexa::AcsFirstEnterCard_t rule;
    if (m_services.rightManager)
        rule.KeyID = m_services.rightManager->GetNewKeyID(kFirstEnterKind);
    m_emOper = Nexa::OperatorAdd;
    OpenFirstEnterEditor(&rule, Nexa::OperatorAdd);
}

int FirstEnterListWidget::CommitFirstEnter(Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!stuInfo || !rights) {
        Notice(tr("FirstEnter save failure!"));
        return -1;
    }
    Nexa::AcsFirstEnterCard_t old;
    const bool released = emOper != Nexa::OperatorAdd && GetFirstEnterByID(old, stuInfo->KeyID);
    if (released)
        rights->ReleaseDeviceTimeZone(old.TimeZoneID, old.DeviceID);

    const int result = emOper == Nexa::OperatorAdd ? rights->AddFirstEnter(*stuInfo) : rights->SaveFirstEnter(*stuInfo);
    if (result != 0) {
        // The stored rule still names its old time zone: it keeps the slot reference it had.
        if (released)
            rights->AddDeviceTimeZoneRef(old.TimeZoneID, old.DeviceID);
        Notice(tr("FirstEnter save failure!"));
        return result;
    }
    rights->AddDeviceTimeZoneRef(stuInfo->TimeZoneID, stuInfo->DeviceID);
    if (emOper == Nexa::OperatorAdd) {
        m_emOper = Nexa::OperatorNone;
        m_pUi->m_pFirstEnterDetail->SetFirstEnterInfo(stuInfo, Nexa::OperatorNone);
        m_vecFirstEnter.push_back(*stuInfo);
        ShowFirstEnter();
        SetFirstEnterData(m_pModel->rowCount() - 1, Nexa::OperatorNone);
    } else {
        SaveFirstEnter(*stuInfo);
        ShowFirstEnter();
        SetFirstEnterData(m_iRow, Nexa::OperatorNone);
    }
    return result;
}

void FirstEnterListWidget::CancelFirstEnterEdit()
{
    if (m_emOper == Nexa::OperatorModify)
        SetFirstEnterData(m_iRow, Nexa::OperatorNone);
}

void FirstEnterListWidget::OnClickEnable(bool bCheck)
{
    QPointer<LXGUI::LXSwitchButton> toggle = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!toggle || !rights)
        return;
    Nexa::AcsFirstEnterCard_t rule;
    if (!GetFirstEnterByID(rule, KeyIdAtRow(RowOfCellChild(toggle))))
        return;
    rule.Enable = bCheck ? 1 : 0;
    // The download keeps the event loop running: the switch may be redrawn away meanwhile.
    if (!rights->RightDataDownRule(this, &rule, RightDownTask_t::TypeFirstCard, kAllDevices)
        || rights->SaveFirstEnter(rule) != 0) {
        TurnSwitchBack(toggle, bCheck);
        return;
    }
    SaveFirstEnter(rule);
}

void FirstEnterListWidget::OnTableItemBtnClicked()
{
    const CellButtonClick click = ClickedCellButton(sender(), Table());
    const int row = click.row;
    const int type = click.type;
    if (type == ACSTableOperateItemWidget::BtnEdit) {
        SetFirstEnterData(row, Nexa::OperatorModify);
        return;
    }
    if (type != ACSTableOperateItemWidget::BtnDelete)
        return;
    Nexa::AcsFirstEnterCard_t rule;
    if (!GetFirstEnterByID(rule, KeyIdAtRow(row)))
        return;
    if (!Confirm(tr("Are you sure to delete this FirstEnter?")))
        return;
    DeleteFirstEnterRow(row, true);
    ShowFirstEnter();
    ChooseFirstRow();
}

void FirstEnterListWidget::OnBnClickedBtnDel()
{
    const QList<int> checked = m_pModel->CheckedRows(ColCheck);
    if (checked.isEmpty()) {
        Notice(tr("Be true select one FirstEnter"));
        return;
    }
    if (!Confirm(QObject::tr("Are you sure to delete the selected FirstEnter?")))
        return;
    // From the bottom up: the rows above a failed one stay, still ticked.
    for (int i = checked.size() - 1; i >= 0; --i) {
        if (!DeleteFirstEnterRow(checked.at(i), true))
            break;
    }
    ShowFirstEnter();
    ChooseFirstRow();
}

bool FirstEnterListWidget::DeleteFirstEnterRow(int iRow, bool bDownload)
{
    const uint32_t keyId = KeyIdAtRow(iRow);
    Nexa::AcsFirstEnterCard_t rule;
    if (!GetFirstEnterByID(rule, keyId))
        return true;
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return false;
    rule.OperatorType = Nexa::OperatorDelete;
    if (rights->MarkFirstEnterRuleUsersDeleted(keyId) != 0) {
        Notice(tr("Failed to Delete"));
        return false;
    }
    rights->ReleaseDeviceTimeZone(rule.TimeZoneID, rule.DeviceID);
    // The rule stays stored when a step below fails, and so does its claim on the slot.
    auto takeSlotBack = [&] { rights->AddDeviceTimeZoneRef(rule.TimeZoneID, rule.DeviceID); };
    if (bDownload && !rights->UpdateFirstEnterFlags(this, rule)) {
        takeSlotBack();
        return false;
    }
    if (rights->DeleteFirstEnter(keyId) != 0) {
        takeSlotBack();
        Notice(tr("Failed to Delete"));
        return false;
    }
    EraseFirstCached(m_vecFirstEnter, keyId);
    return true;
}
