// Adding, modifying, switching and deleting multi-card rules: each goes to the controllers first and is
// stored only when they took it. The page works on copies and keeps a change only once it is stored, so
// that its rules always say what the database says.
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

#include <QPointer>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"

namespace {
constexpr qlonglong kAllDevices = -1;

QString KeyOf(const Nexa::AcsMultiCard_t& rule)
{
    return QStringLiteral("%1|%2").arg(rule.DeviceID).arg(rule.DoorID);
}
} // namespace

bool MultiCardListWidget::DownMultiCard(Nexa::AcsMultiCard_t& rule)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return false;
    rights->GetMultiCardGroupsOfRule(rule, false);
    return rights->RightDataDownRule(this, &rule, RightDownTask_t::TypeMultiCard, kAllDevices);
}

void MultiCardListWidget::OnBnClickedBtnAdd()
{
    m_newMultiCard.reset(new Nexa::AcsMultiCard_t);
    m_pCurMultiCard = m_newMultiCard.get();
    m_iMode = Nexa::OperatorAdd;
    OpenMultiCardEditor(m_pCurMultiCard, Nexa::OperatorAdd);
}

void MultiCardListWidget::EditMultiCard(int nRow)
{
    Nexa::AcsMultiCard_t* rule = RuleAtRow(nRow);
    if (!rule)
        return;
    m_iMode = Nexa::OperatorModify;
    m_pCurMultiCard = rule;
    m_newMultiCard.reset();
    OpenMultiCardEditor(rule, Nexa::OperatorModify);
}

int MultiCardListWidget::ApplyMultiCardEdit(const Nexa::AcsMultiCard_t* rule, int mode)
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rule || !rights || (mode != Nexa::OperatorAdd && mode != Nexa::OperatorModify))
        return -1;
    Nexa::AcsMultiCard_t edited = *rule;
    rights->GetMultiCardGroupsOfRule(edited, false);
    const bool adding = mode == Nexa::OperatorAdd;
    if (adding) {
        edited.OperatorType = Nexa::OperatorAdd;
        edited.KeyID = KeyOf(edited);
    }
    if (!DownMultiCard(edited)) {
        // Nothing stored: an add's record goes, a modified rule stays as stored.
        if (adding) {
            m_newMultiCard.reset();
            m_pCurMultiCard = nullptr;
        }
        ShowMultiCard();
        return -1;
    }
    const int stored = adding ? rights->AddMultiCard(edited) : rights->SaveMultiCard(edited);
    if (stored != 0) {
        Notice(tr("MultiCard save failure!"));
        return -1;
    }
    m_iMode = Nexa::OperatorNone;
    if (adding) {
        m_newMultiCard.reset();
        m_pCurMultiCard = nullptr;
        m_vecMultiCard.push_back(edited);
    } else {
        // By its key, which never changes: the list may have been rebuilt while the editor was open.
        Nexa::AcsMultiCard_t* kept = nullptr;
        if (GetMultiCardInfo(edited.KeyID, kept))
            *kept = edited;
    }
    ShowMultiCard();
    return 0;
}

void MultiCardListWidget::CancelMultiCardEdit()
{
    if (m_iMode == Nexa::OperatorAdd) {
        m_newMultiCard.reset();
        m_pCurMultiCard = nullptr;
    } else if (m_iMode == Nexa::OperatorModify) {
        m_iMode = Nexa::OperatorNone;
        ShowGroupsOf(m_pCurMultiCard);
    }
}

void MultiCardListWidget::OnTableItemBtnClicked()
{
    const CellButtonClick click = ClickedCellButton(sender(), Table());
    const int row = click.row;
    const int type = click.type;
    if (type == ACSTableOperateItemWidget::BtnEdit) {
        EditMultiCard(row);
    } else if (type == ACSTableOperateItemWidget::BtnDelete) {
        if (!Confirm(tr("Are you sure to delete this multicard?")))
            return;
        DeleteMultiCardRow(row, true);
        ShowMultiCard();
    }
}

bool MultiCardListWidget::DeleteMultiCardRow(int iRow, bool bDownload)
{
    Nexa::AcsMultiCard_t* rule = RuleAtRow(iRow);
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rule || !rights)
        return false;
    // The page's rule keeps its operation until the rule is gone: a later switch must not send a delete.
    Nexa::AcsMultiCard_t deleted = *rule;
    deleted.OperatorType = Nexa::OperatorDelete;
    if (bDownload && !DownMultiCard(deleted))
        return false;
    if (rights->DeleteMultiCard(deleted.KeyID) != 0) {
        Notice(tr("Delete MultiCard Failed."));
        return false;
    }
    const QString key = deleted.KeyID;
    for (auto it = m_vecMultiCard.begin(); it != m_vecMultiCard.end(); ++it) {
        if (it->KeyID == key) {
            if (m_pCurMultiCard == &*it)
                m_pCurMultiCard = nullptr;
            m_vecMultiCard.erase(it);
            break;
        }
    }
    return true;
}

void MultiCardListWidget::OnBnClickedBtnDel()
{
    const QList<int> checked = m_pModel->CheckedRows(ColCheck);
    if (checked.isEmpty()) {
        Notice(tr("Be true select one multicard"));
        return;
    }
    if (!Confirm(tr("Are you sure to delete the selected multicard?")))
        return;
    std::vector<Nexa::AcsMultiCard_t> copies;
    for (int row : checked) {
        if (Nexa::AcsMultiCard_t* rule = RuleAtRow(row)) {
            copies.push_back(*rule);
            copies.back().OperatorType = Nexa::OperatorDelete;
        }
    }
    std::vector<void*> records;
    for (Nexa::AcsMultiCard_t& copy : copies) {
        if (m_services.rightManager)
            m_services.rightManager->GetMultiCardGroupsOfRule(copy, false);
        records.push_back(&copy);
    }
    const bool sent = m_services.rightManager
                      && m_services.rightManager->RightDataDownRules(this, records, RightDownTask_t::TypeMultiCard,
                                                                     kAllDevices);
    if (!sent) {
        // Nothing is deleted; the rebuild clears the ticks.
        ShowMultiCard();
        return;
    }
    for (int i = checked.size() - 1; i >= 0; --i) {
        if (!DeleteMultiCardRow(checked.at(i), false))
            break;
    }
    ShowMultiCard();
}

void MultiCardListWidget::OnClickEnable(bool bCheck)
{
    QPointer<LXGUI::LXSwitchButton> toggle = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!toggle || !rights)
        return;
    Nexa::AcsMultiCard_t* rule = RuleAtRow(RowOfCellChild(toggle));
    if (!rule)
        return;
    const QString key = rule->KeyID;
    Nexa::AcsMultiCard_t switched = *rule;
    switched.Enable = bCheck;
    // The download keeps the event loop running: the switch may be redrawn away meanwhile, and the rule
    // is found again by its key afterwards.
    if (!DownMultiCard(switched) || rights->SaveMultiCard(switched) != 0) {
        TurnSwitchBack(toggle, bCheck);
        return;
    }
    Nexa::AcsMultiCard_t* kept = nullptr;
    if (GetMultiCardInfo(key, kept))
        kept->Enable = bCheck;
}
