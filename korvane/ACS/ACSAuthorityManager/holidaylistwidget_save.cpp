// The holiday page's changes: add, save, delete one or the ticked, each stored and then brought onto the
// controllers with holiday doors.
#include "ACS/ACSAuthorityManager/holidaylistwidget.h"

#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/holidaylistwidgetform.h"
#include "ACS/ACSAuthorityManager/holidaywidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"

namespace {
constexpr int kObjectHoliday = 0;
// Operations of the holiday download.
constexpr int kDownWrite = 1;
constexpr int kDownRemove = 3;
constexpr int kDownClear = 4;
} // namespace

void HolidayListWidget::OnBnClickedBtnAdd()
{
    if (m_listHoliday.size() >= kMaxHolidays) {
        Notice(tr("The max count of holiday is 128!"));
        return;
    }
    Nexa::AcsHoliday_t holiday;
    // Nothing is stored yet: a cancelled add leaves the identifier for the next one.
    holiday.HolidayID = m_services.rightManager ? m_services.rightManager->GetNewKeyID(kObjectHoliday) : 0;
    holiday.HolidayName = GetNewHolidayName();
    m_emOperatorType = Nexa::OperatorAdd;
    m_pUi->m_clsHolidayInfoShow->SetHoliday(&holiday, Nexa::OperatorAdd);
    m_pUi->m_listHoliday->setEnabled(false);
    m_pUi->m_btnAdd->setEnabled(false);
    m_pUi->m_btnDel->setEnabled(false);
}

int HolidayListWidget::SaveHoliday(Nexa::AcsHoliday_t* holiday, Nexa::OperatorRight_e mode)
{
    if (!holiday)
        return -1;
    m_stuCurHoliday = *holiday;
    if (IsExistHolidayDate(*holiday)) {
        Notice(tr("Holiday date can't be repeat!"));
        return -1;
    }
    if (IsExistHolidayName(holiday->HolidayName, holiday->HolidayID)) {
        Notice(tr("HolsidayName can not be repeat"));
        return -1;
    }
    RightManagerAnalyse* rights = m_services.rightManager;
    if (mode == Nexa::OperatorAdd) {
        const int result = rights ? rights->AddHoliday(*holiday) : -1;
        if (result != 0) {
            Notice(tr("Holiday save failure!"));
            return result;
        }
        DownHolidayToAsg(holiday);
        m_listHoliday.append(*holiday);
        rights->RightDataDownHoliday(this, QList<Nexa::AcsHoliday_t>{*holiday}, kDownWrite);
        ShowHoliday();
        SetHolidayData(m_listHoliday.size() - 1, Nexa::OperatorNone);
        return 0;
    }
    if (mode == Nexa::OperatorModify) {
        const int result = rights ? rights->SaveHoliday(*holiday) : -1;
        if (result != 0) {
            Notice(tr("Holiday save failure!"));
            return result;
        }
        // A changed holiday goes to the controllers with holiday doors only, not to the gate lanes.
        rights->RightDataDownHoliday(this, QList<Nexa::AcsHoliday_t>{*holiday}, kDownWrite);
        for (Nexa::AcsHoliday_t& listed : m_listHoliday) {
            if (listed.HolidayID == holiday->HolidayID) {
                listed = *holiday;
                break;
            }
        }
        ShowHoliday();
        SetHolidayData(m_iCurRow, Nexa::OperatorNone);
        return 0;
    }
    return 0;
}

void HolidayListWidget::OnTableItemBtnClicked()
{
    const CellButtonClick click = ClickedCellButton(sender(), Table());
    const int row = click.row;
    const int type = click.type;
    if (type == ACSTableOperateItemWidget::BtnEdit) {
        SetHolidayData(row, Nexa::OperatorModify);
        return;
    }
    if (type != ACSTableOperateItemWidget::BtnDelete)
        return;
    Nexa::AcsHoliday_t holiday;
    if (!GetHolidayByID(holiday, HolidayIdAtRow(row)))
        return;
    if (!Confirm(tr("Are you sure to delete this holiday?")))
        return;
    DeleteHolidayAtRow(row, true);
    ShowHoliday();
    // One above the row the editor showed, not the deleted one.
    SetHolidayData(m_iCurRow - 1, Nexa::OperatorNone);
}

bool HolidayListWidget::DeleteHolidayAtRow(int row, bool download)
{
    Nexa::AcsHoliday_t holiday;
    const uint32_t holidayId = HolidayIdAtRow(row);
    if (!GetHolidayByID(holiday, holidayId))
        return true;
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights)
        return false;
    if (download && !rights->RightDataDownHoliday(this, QList<Nexa::AcsHoliday_t>{holiday}, kDownRemove))
        return false;
    if (rights->DeleteHoliday(holidayId, holiday.SpecialDayGroupEnable) != 0) {
        Notice(tr("Delete Holiday Failed."));
        return false;
    }
    rights->ClearTimeZoneHoliday(holidayId);
    for (int index = 0; index < m_listHoliday.size(); ++index) {
        if (m_listHoliday.at(index).HolidayID == holidayId) {
            m_listHoliday.removeAt(index);
            break;
        }
    }
    return true;
}

void HolidayListWidget::OnBnClickedBtnDel()
{
    const QList<int> ticked = m_pModel->CheckedRows(ColCheck);
    if (ticked.isEmpty()) {
        Notice(tr("Be true select one holiday"));
        return;
    }
    if (!Confirm(tr("Are you sure to delete the selected holiday?")))
        return;
    QList<Nexa::AcsHoliday_t> targets;
    for (int row : ticked) {
        Nexa::AcsHoliday_t holiday;
        if (GetHolidayByID(holiday, HolidayIdAtRow(row)))
            targets.append(holiday);
    }
    const int operation = targets.size() == m_listHoliday.size() ? kDownClear : kDownRemove;
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!rights || !rights->RightDataDownHoliday(this, targets, operation)) {
        Notice(tr("Down Holiday Failed."));
        ShowHoliday();
        return;
    }
    // From the last row up, so that the rows still to walk keep their places.
    for (int index = ticked.size() - 1; index >= 0; --index) {
        if (!DeleteHolidayAtRow(ticked.at(index), false))
            break;
    }
    ShowHoliday();
    SetHolidayData(0, Nexa::OperatorNone);
}
