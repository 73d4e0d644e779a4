/*
 * Lists the right manager's time zones in a table and shows the current one in the week editor or
 * the special-day editor. ShowTimeZone fills the table from m_listTimeZone and stores each zone's
 * id in its row; SetTimeZoneData reads that id back, loads the list afresh and passes the zone to
 * one editor, null to the other. A press on a row opens its zone for viewing, a double-click for
 * changing, which locks the table, Add and Delete. ReloadList replaces only the list, so rows and
 * list can differ until ShowTimeZone runs again.
 */
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonelistwidgetform.h"
#include "ACS/ACSAuthorityManager/timezonespecialdaywidget.h"
#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
constexpr int kCheckWidth = 40;
constexpr int kOperationWidth = 60;
} // namespace

TimeZoneListWidget::TimeZoneListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new TimeZoneListWidgetForm)
{
    // Creates the widgets and the model, so it comes before the connects and everything that fills
    // the table.
    InitTimeZoneTable();
    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &TimeZoneListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &TimeZoneListWidget::OnBnClickedBtnDel);
    connect(m_pUi->m_btnNormal, &QPushButton::clicked, this, &TimeZoneListWidget::OnBnNormalClicked);
    connect(m_pUi->m_btnSpecial, &QPushButton::clicked, this, &TimeZoneListWidget::OnBnSpecialClicked);
    ShowTypeButtons(false);

    ReloadList();
    m_iCurRow = m_listTimeZone.empty() ? -1 : 0;
    // ShowTimeZone chooses the editor by m_bSpecial, so it is set from the first zone beforehand.
    if (!m_listTimeZone.empty())
        m_bSpecial = m_listTimeZone.front().SpecialDayScheduleEnable;
    ShowTimeZone();
    SetTimeZoneData(m_iCurRow, Nexa::OperatorNone);

    m_pDevConfig = m_services.sdkDevConfig;
    // Registered only after the table, the editors and the list are set up, so a callback finds
    // them in place.
    if (m_pDevConfig)
        m_pDevConfig->RegisterCallback(&TimeZoneListWidget::OnDevConfigMessage, this);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("TimeZoneListWidget.css"), QStringLiteral("theme1/ACS"));
}

TimeZoneListWidget::~TimeZoneListWidget()
{
    // Returns only once a running callback of the page has ended: none reaches the page afterwards.
    if (m_pDevConfig)
        m_pDevConfig->UnregisterCallback(&TimeZoneListWidget::OnDevConfigMessage, this);
    // The model has no parent, so the page deletes it, after the view has let go of it.
    m_pUi->m_listTimeZone->setModel(nullptr);
    delete m_pModel;
}

LXGUI::LXTableView* TimeZoneListWidget::Table() const
{
    return m_pUi->m_listTimeZone;
}

TimeZoneWidget* TimeZoneListWidget::WeekEditor() const
{
    return m_pUi->m_clsTimeZoneInfoShow;
}

TimeZoneSpecialDayWidget* TimeZoneListWidget::SpecialEditor() const
{
    return m_pUi->m_clsTimeZoneSpecialDayInfoShow;
}

Facetta::LXImpPushButton* TimeZoneListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* TimeZoneListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

Facetta::LXImpPushButton* TimeZoneListWidget::NormalButton() const
{
    return m_pUi->m_btnNormal;
}

Facetta::LXImpPushButton* TimeZoneListWidget::SpecialButton() const
{
    return m_pUi->m_btnSpecial;
}

QWidget* TimeZoneListWidget::DetailsLabel() const
{
    return m_pUi->m_lblTimeZoneDetails;
}

QWidget* TimeZoneListWidget::OperationCell(int row) const
{
    return m_pUi->m_listTimeZone->indexWidget(m_pModel->index(row, ColOperation));
}

void TimeZoneListWidget::InitTimeZoneTable()
{
    m_pUi->SetupUi(this, m_services.rightManager);
    // The generic context: the same words as every other page's bar.
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));
    m_pUi->m_btnNormal->setText(QObject::tr("Normal Timezone"));
    m_pUi->m_btnSpecial->setText(QObject::tr("Special Timezone"));
    m_pUi->m_clsTimeZoneInfoShow->SetTimeSectionRunner(&TimeZoneTimeInputDlg::Run);
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->SetTimeSectionRunner(&TimeZoneTimeInputDlg::Run);

    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    LXGUI::LXTableView* view = m_pUi->m_listTimeZone;
    m_pModel->SetupListTable(view, {QStringLiteral(" "), tr("Name"), tr("Operation")}, kCheckWidth);
    // A double-click comes after a press on the same row, so the zone is shown in view mode first
    // and then opened for changing.
    connect(view, &QAbstractItemView::doubleClicked, this, &TimeZoneListWidget::OnDoubleClickedTimeZoneIndex);
    connect(view, &QAbstractItemView::pressed, this, &TimeZoneListWidget::TimeZoneIndexChange);
    TickRowsWithHeaderBox(view, m_pModel);
}

void TimeZoneListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeColumns();
}

void TimeZoneListWidget::ResizeColumns()
{
    LXGUI::LXTableView* view = m_pUi->m_listTimeZone;
    view->setColumnWidth(ColCheck, kCheckWidth);
    // 100 is the sum of kCheckWidth and kOperationWidth: a view 300 wide leaves 200 for the name.
    view->setColumnWidth(ColName, view->width() - 100);
    view->setColumnWidth(ColOperation, kOperationWidth);
}

// Empties the list even when there is no right manager. Pointers and references into
// m_listTimeZone do not survive this call.
void TimeZoneListWidget::ReloadList()
{
    m_listTimeZone.clear();
    if (!m_services.rightManager)
        return;
    QList<Nexa::AcsTimeZone_t> zones;
    m_services.rightManager->GetTimeZoneList(zones);
    m_listTimeZone.assign(zones.cbegin(), zones.cend());
}

// Rebuilds the rows and shows the first zone in view mode. It leaves m_iCurRow as it is, so the
// constructor follows it with SetTimeZoneData to select a row.
void TimeZoneListWidget::ShowTimeZone()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // The rows come back unticked, and so does the header's box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    int row = 0;
    for (const Nexa::AcsTimeZone_t& zone : m_listTimeZone) {
        m_pModel->insertRow(row);
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        m_pModel->setItem(row, ColCheck, check);
        m_pModel->setData(m_pModel->index(row, ColCheck), QString::number(zone.TimeZoneID), Qt::UserRole);
        m_pModel->setData(m_pModel->index(row, ColName), zone.TimeZoneName, Qt::EditRole);
        auto* cell = CreateEditDeleteOperateWidget(this, &TimeZoneListWidget::OnTableItemBtnClicked);
        m_pUi->m_listTimeZone->setIndexWidget(m_pModel->index(row, ColOperation), cell);
        ++row;
    }
    ResizeColumns();

    m_iOperatorType = Nexa::OperatorNone;
    if (m_listTimeZone.empty()) {
        m_pUi->m_clsTimeZoneInfoShow->SetTimeZoneInfo(nullptr, Nexa::OperatorNone);
        m_pUi->m_clsTimeZoneSpecialDayInfoShow->SetTimeZoneInfo(nullptr, Nexa::OperatorNone);
        return;
    }
    const Nexa::AcsTimeZone_t& first = m_listTimeZone.front();
    m_pUi->m_clsTimeZoneInfoShow->SetTimeZoneInfo(m_bSpecial ? nullptr : &first, Nexa::OperatorNone);
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->SetTimeZoneInfo(m_bSpecial ? &first : nullptr, Nexa::OperatorNone);
}

uint32_t TimeZoneListWidget::TimeZoneIdAtRow(int row) const
{
    const QStandardItem* item = m_pModel->item(row, ColCheck);
    return item ? item->data(Qt::UserRole).toString().toUInt() : 0;
}

// Locked during an edit so that a click in the table cannot change the current row under the open
// editor.
void TimeZoneListWidget::EnableBrowsing(bool enable)
{
    m_pUi->m_listTimeZone->setEnabled(enable);
    m_pUi->m_btnAdd->setEnabled(enable);
    m_pUi->m_btnDel->setEnabled(enable);
}

// The type buttons and the details label take turns: the label is hidden exactly when the buttons
// are shown.
void TimeZoneListWidget::ShowTypeButtons(bool show)
{
    m_pUi->m_btnNormal->setEnabled(show);
    m_pUi->m_btnNormal->setVisible(show);
    m_pUi->m_btnSpecial->setEnabled(show);
    m_pUi->m_btnSpecial->setVisible(show);
    m_pUi->m_lblTimeZoneDetails->setVisible(!show);
}

// Makes the row current and shows its zone in the given mode. A negative row, or an id the manager
// no longer lists, clears both editors, drops the mode to view and unlocks the table.
void TimeZoneListWidget::SetTimeZoneData(int iRow, Nexa::OperatorRight_e emOperatorType)
{
    m_iCurRow = iRow;
    // A copy, since GetTimeGroupByID reloads the list. It ends with this call, so an editor has to
    // copy what it keeps, as LoadZone does.
    Nexa::AcsTimeZone_t zone;
    bool found = false;
    if (iRow >= 0) {
        // Selecting through the selection model does not emit pressed, so this does not come back
        // through TimeZoneIndexChange.
        SelectTimeZoneRow(iRow);
        found = GetTimeGroupByID(zone, TimeZoneIdAtRow(iRow));
    }
    if (!found) {
        m_iOperatorType = Nexa::OperatorNone;
        m_pUi->m_clsTimeZoneInfoShow->SetTimeZoneInfo(nullptr, Nexa::OperatorNone);
        m_pUi->m_clsTimeZoneSpecialDayInfoShow->SetTimeZoneInfo(nullptr, Nexa::OperatorNone);
        EnableBrowsing(true);
        return;
    }
    m_iOperatorType = emOperatorType;
    m_bSpecial = zone.SpecialDayScheduleEnable;
    // Either sign is enough for the special-day editor; m_bSpecial itself follows the flag alone.
    const bool special = m_bSpecial || zone.TimeZoneType == 1;
    m_pUi->m_clsTimeZoneInfoShow->SetTimeZoneInfo(special ? nullptr : &zone, emOperatorType);
    m_pUi->m_clsTimeZoneSpecialDayInfoShow->SetTimeZoneInfo(special ? &zone : nullptr, emOperatorType);
    EnableBrowsing(emOperatorType == Nexa::OperatorNone);
}

void TimeZoneListWidget::SelectTimeZoneRow(int row)
{
    QItemSelectionModel* selection = m_pUi->m_listTimeZone->selectionModel();
    if (!selection)
        return;
    selection->select(QItemSelection(m_pModel->index(row, 0), m_pModel->index(row, ColCount - 1)),
                      QItemSelectionModel::ClearAndSelect);
}

void TimeZoneListWidget::TimeZoneIndexChange(const QModelIndex& index)
{
    SetTimeZoneData(index.row(), Nexa::OperatorNone);
}

void TimeZoneListWidget::OnDoubleClickedTimeZoneIndex(const QModelIndex& index)
{
    SetTimeZoneData(index.row(), Nexa::OperatorModify);
}

// Reads the current row's zone again from the manager in view mode, so what an editor held unsaved
// is replaced.
void TimeZoneListWidget::ShowCurrentTimeZone()
{
    SetTimeZoneData(m_iCurRow, Nexa::OperatorNone);
    ShowTypeButtons(false);
}

// Searches by id after a fresh load, because a row number need not match a position in the new
// list. stuTimeZone is left as it was when nothing matches.
bool TimeZoneListWidget::GetTimeGroupByID(Nexa::AcsTimeZone_t& stuTimeZone, uint32_t ulTimeZoneID)
{
    ReloadList();
    for (const Nexa::AcsTimeZone_t& zone : m_listTimeZone) {
        if (zone.TimeZoneID == ulTimeZoneID) {
            stuTimeZone = zone;
            return true;
        }
    }
    return false;
}

// Takes the lowest free number: with "TimeZone 1" and "TimeZone 3" present it gives "TimeZone 2".
// The id -1 exempts no zone from the comparison. Works on the list as last loaded.
QString TimeZoneListWidget::GetNewTimeZoneName()
{
    const QString base = tr("TimeZone");
    int number = 1;
    QString candidate = QStringLiteral("%1 %2").arg(base).arg(number);
    while (IsExistTimeZoneName(candidate, -1))
        candidate = QStringLiteral("%1 %2").arg(base).arg(++number);
    return candidate;
}

// The zone with the given id is skipped, so a zone may keep its own name. The comparison is exact,
// including case.
bool TimeZoneListWidget::IsExistTimeZoneName(const QString& strName, qint64 ulTimeZoneID)
{
    for (const Nexa::AcsTimeZone_t& zone : m_listTimeZone) {
        if (qint64(zone.TimeZoneID) != ulTimeZoneID && zone.TimeZoneName == strName)
            return true;
    }
    return false;
}

void TimeZoneListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool TimeZoneListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
