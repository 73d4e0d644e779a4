// The time-zone page's changes: add, save, delete one or the ticked.
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"

#include <vector>

#include <QLabel>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonelistwidgetform.h"
#include "ACS/ACSAuthorityManager/timezonespecialdaywidget.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"

namespace {
constexpr int kObjectTimeZone = 1;
constexpr int kTaskTimeZone = 15;
constexpr qlonglong kAllDevices = -1;
// The DeleteTimeZone result that DeleteTimeZoneAtRow turns into a refusal, which ends a bulk
// delete.
constexpr int kDeleteInUse = -2;
constexpr int kWeekDays = 7;
} // namespace

// Starts an add: a fresh record goes to both editors at once, so the type buttons only have to
// switch which editor is visible. The zone enters m_listTimeZone when SaveTimeZone has stored it,
// so the count tested here covers listed zones only: with 127 an add may start, with 128 it is
// refused.
void TimeZoneListWidget::OnBnClickedBtnAdd()
{
    if (m_listTimeZone.size() >= size_t(kMaxTimeZones)) {
        Notice(tr("The max count of timezone is 128!"));
        return;
    }
    Nexa::AcsTimeZone_t zone;
    // Nothing is stored yet: a cancelled add leaves the identifier for the next one.
    zone.TimeZoneID = m_services.rightManager ? m_services.rightManager->GetNewKeyID(kObjectTimeZone) : 0;
    zone.TimeZoneName = GetNewTimeZoneName();
    // One record per weekday, with WeekIndex 0 to 6. The sections keep their defaults until an
    // editor fills them.
    for (int day = 0; day < kWeekDays; ++day) {
        TimeZoneDay_t record;
        record.WeekIndex = day;
        zone.vecDays.push_back(record);
    }
    m_iOperatorType = Nexa::OperatorAdd;
    m_pUi->m_clsTimeZoneInfoShow->SetTimeZoneInfo(&zone, Nexa::OperatorAdd);
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->SetTimeZoneInfo(&zone, Nexa::OperatorAdd);
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->hide();
    EnableBrowsing(false);
    ShowTypeButtons(true);
}

// Changes only the flag and the visibility. The record that the add gave to the week editor is
// still there, so switching back and forth loads nothing again.
void TimeZoneListWidget::OnBnNormalClicked()
{
    m_bSpecial = false;
    m_pUi->m_clsTimeZoneInfoShow->show();
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->hide();
}

void TimeZoneListWidget::OnBnSpecialClicked()
{
    m_bSpecial = true;
    m_pUi->m_clsTimeZoneInfoShow->hide();
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->show();
    emit TimeZoneSpecialDayWidgetShow();
}

// Stores a finished record from an editor. A repeated name returns before the type buttons are
// hidden and m_bSpecial is reset, so the user can correct the name in the same editing state. A
// successful save ends by showing the stored zone with OperatorNone.
int TimeZoneListWidget::SaveTimeZone(const Nexa::AcsTimeZone_t& zone, Nexa::OperatorRight_e mode)
{
    m_ulCurTimeZoneID = zone.TimeZoneID;
    if (IsExistTimeZoneName(zone.TimeZoneName, zone.TimeZoneID)) {
        Notice(tr("TimeZone name can't be repeat"));
        return -1;
    }
    RightManagerAnalyse* rights = m_services.rightManager;
    int result = 0;
    if (mode == Nexa::OperatorAdd) {
        result = rights ? rights->AddTimeZone(zone) : -1;
        if (rights && rights->IsTimeZoneInUse(zone.TimeZoneID) == 0 && zone.TimeZoneType == 1)
            DownSpecialTimeZoneDirect(zone);
        if (result != 0) {
            result = -1;
            Notice(tr("Time zone save failure!"));
        } else {
            m_listTimeZone.push_back(zone);
            ShowTimeZone();
            // The new zone was appended, so its row is the last one: with four zones listed after
            // the add, row 3 becomes current. This relies on the table keeping the order of the
            // list.
            m_iCurRow = int(m_listTimeZone.size()) - 1;
            SetTimeZoneData(m_iCurRow, Nexa::OperatorNone);
        }
    } else if (mode == Nexa::OperatorModify) {
        bool downloaded = true;
        // A week zone (type 0) that nothing uses skips the download and is only written to the
        // database. A type 1 zone is downloaded whether it is in use or not.
        if (rights && (rights->IsTimeZoneInUse(zone.TimeZoneID) != 0 || zone.TimeZoneType == 1)) {
            // The devices take the zone before the database does: a failed download changes nothing.
            Nexa::AcsTimeZone_t sent = zone;
            // The task takes untyped pointers to mutable records, and the const zone can't supply
            // one, so the address of a local copy is passed. That copy lives only until the end of
            // this block.
            downloaded = rights->RightDataDownRules(this, std::vector<void*>{&sent}, kTaskTimeZone, kAllDevices);
        }
        // The order of the operands matters: SaveTimeZone is not called after a failed download,
        // nor without a database, and both cases give -1.
        result = (rights && downloaded && rights->SaveTimeZone(zone) == 0) ? 0 : -1;
        if (result != 0) {
            Notice(tr("Time zone save failure!"));
        } else {
            ReloadList();
            ShowTimeZone();
            SetTimeZoneData(m_iCurRow, Nexa::OperatorNone);
        }
    }
    // Reached after a success and after a failed write alike. A mode other than add or modify
    // writes nothing and returns 0 here.
    ShowTypeButtons(false);
    m_bSpecial = false;
    return result;
}

// Serves the edit and delete buttons of all rows. The row is worked out from sender(), so this
// works only as a slot called by a cell's button, not as a plain call.
void TimeZoneListWidget::OnTableItemBtnClicked()
{
    const CellButtonClick click = ClickedCellButton(sender(), Table());
    const int row = click.row;
    const int type = click.type;
    if (type == ACSTableOperateItemWidget::BtnEdit) {
        // The signal goes out before the editor is filled, and only for a zone whose special-day
        // schedule is enabled.
        Nexa::AcsTimeZone_t zone;
        if (GetTimeGroupByID(zone, TimeZoneIdAtRow(row)) && zone.SpecialDayScheduleEnable)
            emit TimeZoneSpecialDayWidgetShow();
        SetTimeZoneData(row, Nexa::OperatorModify);
        return;
    }
    if (type != ACSTableOperateItemWidget::BtnDelete)
        return;
    Nexa::AcsTimeZone_t zone;
    if (!GetTimeGroupByID(zone, TimeZoneIdAtRow(row)))
        return;
    RightManagerAnalyse* rights = m_services.rightManager;
    // Refuses a used week zone before asking the user. A used type 1 zone passes this test, and
    // the result of DeleteTimeZone decides about it later.
    if (rights && rights->IsTimeZoneInUse(zone.TimeZoneID) != 0 && zone.TimeZoneType != 1) {
        Notice(tr("TimeZone is used, can't be delete!"));
        return;
    }
    if (!Confirm(tr("Are you sure to delete this timezone?")))
        return;
    DeleteTimeZoneAtRow(row);
    ShowTimeZone();
    // Shows the row above the current one: 4 gives 3. With row 0 current the argument is -1, so
    // SetTimeZoneData has to cope with a row that doesn't exist.
    SetTimeZoneData(m_iCurRow - 1, Nexa::OperatorNone);
}

void TimeZoneListWidget::OnBnClickedBtnDel()
{
    const QList<int> ticked = m_pModel->CheckedRows(ColCheck);
    if (ticked.isEmpty()) {
        Notice(tr("Be true select one time zone"));
        return;
    }
    if (!Confirm(QObject::tr("Are you sure to delete the selected time zone?")))
        return;
    // From the last row up, so that the rows still to walk keep their places; a refusal stops the walk.
    for (int index = ticked.size() - 1; index >= 0; --index) {
        // The walk from the end relies on CheckedRows listing the rows in ascending order. Zones
        // deleted before a refusal stay deleted.
        if (!DeleteTimeZoneAtRow(ticked.at(index)))
            break;
    }
    ShowTimeZone();
    SetTimeZoneData(m_iCurRow - ticked.size(), Nexa::OperatorNone);
}

// Returns false only when the database reports the zone in use. A row without a known zone counts
// as done, so a bulk delete goes on past it. Only the list is changed here; the callers redraw the
// table with ShowTimeZone afterwards.
bool TimeZoneListWidget::DeleteTimeZoneAtRow(int row)
{
    const uint32_t zoneId = TimeZoneIdAtRow(row);
    Nexa::AcsTimeZone_t zone;
    if (!GetTimeGroupByID(zone, zoneId))
        return true;
    const bool special = zone.TimeZoneType != 0;
    if (special)
        RemoveSpecialTimeZoneDirect(zone);
    RightManagerAnalyse* rights = m_services.rightManager;
    // Without a database the result is 0, and the zone just leaves the list.
    const int result = rights ? rights->DeleteTimeZone(zoneId, special) : 0;
    if (result == kDeleteInUse) {
        Notice(tr("The timezone in use,cannot delete!"));
        return false;
    }
    // The loop must end right after the erase, because erasing invalidates the iterator that the
    // loop would advance.
    for (auto it = m_listTimeZone.begin(); it != m_listTimeZone.end(); ++it) {
        if (it->TimeZoneID == zoneId) {
            m_listTimeZone.erase(it);
            break;
        }
    }
    return true;
}
