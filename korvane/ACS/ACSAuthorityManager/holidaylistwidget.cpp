/*
 * Shows the holidays in a table beside an editor and decides which of the two can be used. The
 * list in memory is the source: ShowHoliday rebuilds the rows from it and stores the holiday's id
 * in the tick column, and SetHolidayData goes back from a row through that id to the record it
 * gives the editor. Outside viewing mode the table and its buttons are locked, so the current row
 * stays put during an edit. The page also listens to the device configuration module from the end
 * of its constructor until its destructor.
 */
#include "ACS/ACSAuthorityManager/holidaylistwidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/holidaylistwidgetform.h"
#include "ACS/ACSAuthorityManager/holidaywidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
constexpr int kCheckWidth = 40;
constexpr int kOperationWidth = 60;
} // namespace

HolidayListWidget::HolidayListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new HolidayListWidgetForm)
{
    // Must come first: it creates the buttons connected next and the model behind the table.
    InitHolidayTable();
    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &HolidayListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &HolidayListWidget::OnBnClickedBtnDel);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("HolidayListWidget.css"), QStringLiteral("theme1/ACS"));
    // Registered last, so that a callback finds the table, the model and the list already built.
    m_pDevConfig = m_services.sdkDevConfig;
    if (m_pDevConfig)
        m_pDevConfig->RegisterCallback(&HolidayListWidget::OnDevConfigMessage, this);
}

HolidayListWidget::~HolidayListWidget()
{
    // Returns only once a running callback of the page has ended: none reaches the page afterwards.
    if (m_pDevConfig)
        m_pDevConfig->UnregisterCallback(&HolidayListWidget::OnDevConfigMessage, this);
    // The model has no parent, so the page deletes it. The table is a child widget and outlives
    // this body, hence it lets go of the model first.
    m_pUi->m_listHoliday->setModel(nullptr);
    delete m_pModel;
    ClearHoliday();
}

LXGUI::LXTableView* HolidayListWidget::Table() const
{
    return m_pUi->m_listHoliday;
}

HolidayWidget* HolidayListWidget::Editor() const
{
    return m_pUi->m_clsHolidayInfoShow;
}

Facetta::LXImpPushButton* HolidayListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* HolidayListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

QWidget* HolidayListWidget::OperationCell(int row) const
{
    return m_pUi->m_listHoliday->indexWidget(m_pModel->index(row, ColOperation));
}

void HolidayListWidget::InitHolidayTable()
{
    m_pUi->SetupUi(this);
    RetranslateButtons();
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    LXGUI::LXTableView* view = m_pUi->m_listHoliday;
    m_pModel->SetupListTable(view, {QStringLiteral(" "), tr("Name"), tr("Operation")}, kCheckWidth);
    // A double click sends pressed first, so the row is shown for viewing and then opened for
    // modifying.
    connect(view, &QAbstractItemView::pressed, this, &HolidayListWidget::HolidayIndexChange);
    connect(view, &QAbstractItemView::doubleClicked, this, &HolidayListWidget::OnDoubleClickedHolidayIndex);
    TickRowsWithHeaderBox(view, m_pModel);
    if (m_services.rightManager)
        m_services.rightManager->QueryHolidayList(m_listHoliday);
    ShowHoliday();
    // Needs the filled table, because the id is read from row 0. With an empty list no record is
    // found and the editor is given none.
    SetHolidayData(0, Nexa::OperatorNone);
}

void HolidayListWidget::RetranslateButtons()
{
    // The generic context: the same words as every other page's bar.
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
}

void HolidayListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LXGUI::LXTableView* view = m_pUi->m_listHoliday;
    view->setColumnWidth(ColCheck, kCheckWidth);
    // 100 is the sum of the two fixed columns, 40 + 60: in a view 500 wide the name gets 400 and
    // the three columns fill it exactly.
    view->setColumnWidth(ColName, view->width() - 100);
    view->setColumnWidth(ColOperation, kOperationWidth);
}

void HolidayListWidget::ShowHoliday()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    // The rows come back unticked, and so does the header's box.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    int row = 0;
    for (const Nexa::AcsHoliday_t& holiday : m_listHoliday) {
        m_pModel->insertRow(row);
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        m_pModel->setItem(row, ColCheck, check);
        // The id travels as decimal text, for instance "12", and HolidayIdAtRow turns it back into
        // 12. It links a row to its record without relying on the position in the list.
        m_pModel->setData(m_pModel->index(row, ColCheck), QString::number(holiday.HolidayID), Qt::UserRole);
        m_pModel->setData(m_pModel->index(row, ColName), holiday.HolidayName, Qt::EditRole);
        auto* cell = CreateEditDeleteOperateWidget(this, &HolidayListWidget::OnTableItemBtnClicked);
        // The index must already exist in the model. The view takes over the cell widget and drops
        // it when the row is removed.
        m_pUi->m_listHoliday->setIndexWidget(m_pModel->index(row, ColOperation), cell);
        ++row;
    }
}

void HolidayListWidget::ClearHoliday()
{
    // A fresh list gives the storage back.
    m_listHoliday = QList<Nexa::AcsHoliday_t>();
}

uint32_t HolidayListWidget::HolidayIdAtRow(int row) const
{
    const QStandardItem* item = m_pModel->item(row, ColCheck);
    // A row outside the table has no item and yields 0, as does text that is not a number.
    return item ? item->data(Qt::UserRole).toString().toUInt() : 0;
}

// Switches the page between viewing and editing and fills the editor to match. A negative row, or
// one whose id is not in the list, leaves the editor without a holiday.
void HolidayListWidget::SetHolidayData(int iRow, Nexa::OperatorRight_e emOperatorType)
{
    m_iCurRow = iRow;
    m_emOperatorType = emOperatorType;
    const bool viewing = emOperatorType == Nexa::OperatorNone;
    // Locked during an edit, so that a press on another row cannot call this method again and
    // replace the record being edited.
    m_pUi->m_listHoliday->setEnabled(viewing);
    m_pUi->m_btnAdd->setEnabled(viewing);
    m_pUi->m_btnDel->setEnabled(viewing);
    if (iRow < 0) {
        m_pUi->m_clsHolidayInfoShow->SetHoliday(nullptr, emOperatorType);
        return;
    }
    // A local copy: the pointer passed to the editor below is valid only during that call.
    Nexa::AcsHoliday_t holiday;
    if (GetHolidayByID(holiday, HolidayIdAtRow(iRow))) {
        SelectHolidayRow(m_iCurRow);
        m_pUi->m_clsHolidayInfoShow->SetHoliday(&holiday, emOperatorType);
    } else {
        m_pUi->m_clsHolidayInfoShow->SetHoliday(nullptr, emOperatorType);
    }
}

void HolidayListWidget::ShowCurrentHoliday()
{
    // Reads the record from the list again and unlocks the table and the buttons.
    SetHolidayData(m_iCurRow, Nexa::OperatorNone);
}

void HolidayListWidget::SelectHolidayRow(int row)
{
    QItemSelectionModel* selection = m_pUi->m_listHoliday->selectionModel();
    if (!m_pModel || !selection)
        return;
    // Covers the row from the first to the last column and replaces the earlier selection.
    // Selecting from code does not send pressed, so HolidayIndexChange is not triggered in turn.
    selection->select(QItemSelection(m_pModel->index(row, 0), m_pModel->index(row, ColCount - 1)),
                      QItemSelectionModel::ClearAndSelect);
}

void HolidayListWidget::HolidayIndexChange(const QModelIndex& index)
{
    SetHolidayData(index.row(), Nexa::OperatorNone);
}

void HolidayListWidget::OnDoubleClickedHolidayIndex(const QModelIndex& index)
{
    SetHolidayData(index.row(), Nexa::OperatorModify);
}

// Fills the caller's record only on a match; on false it is left as it was.
bool HolidayListWidget::GetHolidayByID(Nexa::AcsHoliday_t& stuHoliday, uint32_t ulHolidayID)
{
    for (const Nexa::AcsHoliday_t& holiday : m_listHoliday) {
        if (holiday.HolidayID != ulHolidayID)
            continue;
        // The special-day flag stays the caller's.
        stuHoliday.HolidayID = holiday.HolidayID;
        stuHoliday.HolidayName = holiday.HolidayName;
        stuHoliday.HolidayMemo = holiday.HolidayMemo;
        stuHoliday.HolidayStartDate = holiday.HolidayStartDate;
        stuHoliday.HolidayEndDate = holiday.HolidayEndDate;
        stuHoliday.DeviceHolidaySEQ = holiday.DeviceHolidaySEQ;
        stuHoliday.OperatorType = holiday.OperatorType;
        return true;
    }
    return false;
}

// Finds the lowest free number: with "Holiday 1" and "Holiday 3" in the list the result is
// "Holiday 2". The -1 excludes no record from the comparison.
QString HolidayListWidget::GetNewHolidayName()
{
    const QString base = tr("Holiday");
    int number = 1;
    QString candidate = QStringLiteral("%1 %2").arg(base).arg(number);
    while (IsExistHolidayName(candidate, -1))
        candidate = QStringLiteral("%1 %2").arg(base).arg(++number);
    return candidate;
}

bool HolidayListWidget::IsExistHolidayName(const QString& strName, qint64 ulHolidayID)
{
    for (const Nexa::AcsHoliday_t& holiday : m_listHoliday) {
        // Compared in 64 bits so that -1 equals no id; in 32 unsigned bits it would turn into
        // 4294967295, which could be one. Passing a holiday's own id lets it keep its name. The
        // comparison is case-sensitive.
        if (qint64(holiday.HolidayID) != ulHolidayID && holiday.HolidayName == strName)
            return true;
    }
    return false;
}

// Only the same start and the same end count as a match: 1 to 3 May and 2 to 3 May are different
// here. The holiday's own entry is skipped by id, so saving it with unchanged dates is no clash.
bool HolidayListWidget::IsExistHolidayDate(const Nexa::AcsHoliday_t& stuHoliday)
{
    for (const Nexa::AcsHoliday_t& holiday : m_listHoliday) {
        if (holiday.HolidayID != stuHoliday.HolidayID && holiday.HolidayStartDate == stuHoliday.HolidayStartDate
            && holiday.HolidayEndDate == stuHoliday.HolidayEndDate)
            return true;
    }
    return false;
}

void HolidayListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool HolidayListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
