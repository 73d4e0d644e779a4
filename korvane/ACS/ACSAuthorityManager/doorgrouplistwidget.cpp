/*
 * Shows the door groups a page at a time, with a filter row above and a detail view for the
 * selected group. A query stores its filter in m_strNameFilter and m_ulTimeZoneFilter, and page
 * loads and page counts read those members, not the input fields. Each load refills
 * m_vecDoorGroups from the right manager, ShowDoorGroup rebuilds the rows from it, and
 * SetDoorGroupData then selects the last row. Rows carry their group and time-zone ids as hidden
 * data, by which later clicks and signals find the record again.
 */
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"

#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/taltableview.h"

namespace {
// The header role the skinned tables read on every section of the list pages.
constexpr int kHeaderRole = 367;
// Indexed by column number, so it needs an entry for each of the ColCount columns, in their order.
// The last column stretches beyond its width here to fill the table.
constexpr int kColumnWidths[] = {40, 120, 120, 100};
constexpr int kFailuresOfDoorGroups = 1;
// Stands for the all-day time zone in a filter. That zone's own id is 0, which as a filter already
// means no restriction.
constexpr uint32_t kAllDayFilter = 255;
} // namespace

DoorGroupListWidget::DoorGroupListWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_pUi(new DoorGroupListWidgetForm)
{
    m_pUi->SetupUi(this, m_services);
    m_pUi->m_btnAdd->setText(QObject::tr("Add"));
    m_pUi->m_btnDel->setText(QObject::tr("Delete"));
    // Creates the model and the proxy, which the filling of the table below dereferences.
    InitTable();

    connect(Table(), &QAbstractItemView::clicked, this, &DoorGroupListWidget::DoorGroupIndexChange);
    connect(m_pUi->m_pDGTablelist, &MeridComponent::TalTableView::SignalOnPerPage, this,
            &DoorGroupListWidget::OnPerPage);
    connect(m_pUi->m_pDGTablelist, &MeridComponent::TalTableView::SignalOnPage, this, &DoorGroupListWidget::OnPage);

    InitTimeZoneBox();

    m_pUi->lineDoorGroupName->clear();
    // The groups are loaded before the first page is asked for.
    if (m_services.rightManager)
        m_services.rightManager->LoadDoorGroups();
    m_vecDoorGroups.clear();
    m_ulTimeZoneFilter = 0;
    if (m_services.rightManager)
        m_services.rightManager->GetDoorGroupPage(m_pUi->m_pDGTablelist->GetNumOfOnePage(), 1, m_strNameFilter,
                                                  m_ulTimeZoneFilter, m_vecDoorGroups);
    ShowDoorGroup();
    // The index of the last listed row. An empty page gives 0 - 1 = -1, which SetDoorGroupData
    // takes as nothing selected.
    SetDoorGroupData(static_cast<int>(m_vecDoorGroups.size()) - 1, Nexa::OperatorNone);
    DisplayPageCount();
    m_pUi->m_pDGTablelist->SetCurPage(1);
    m_pUi->btnException->SetObjectType(kFailuresOfDoorGroups);

    connect(m_pUi->m_btnAdd, &QPushButton::clicked, this, &DoorGroupListWidget::OnBnClickedBtnAdd);
    connect(m_pUi->m_btnDel, &QPushButton::clicked, this, &DoorGroupListWidget::OnBnClickedBtnDel);
    connect(m_pUi->btnQuery, &QPushButton::clicked, this, &DoorGroupListWidget::OnBnClickedBtnQuery);
    // Connected after the first fill, so signals sent while the groups load cannot rebuild the
    // page halfway through construction.
    if (RightManagerAnalyse* rights = m_services.rightManager) {
        connect(rights, &RightManagerAnalyse::SignalTimeZoneChange, this, &DoorGroupListWidget::OnTimeZoneChange);
        connect(rights, &RightManagerAnalyse::SignalTimeZoneRefresh, this, &DoorGroupListWidget::OnTimeZoneRefresh);
        connect(rights, &RightManagerAnalyse::SignalRefreshDoorGroup, this, &DoorGroupListWidget::OnRefreshDoorGroup);
    }
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("DoorGroupListWidget.css"), QStringLiteral("/theme1/ACS/"));
}

DoorGroupListWidget::~DoorGroupListWidget()
{
    // Cut off first, so no signal of the right manager reaches a page that is already losing its
    // model.
    if (RightManagerAnalyse* rights = m_services.rightManager)
        disconnect(rights, nullptr, this, nullptr);
    delete m_pEditor;
    m_pEditor = nullptr;
    // The table lets go of the proxy before the model beneath it is deleted. The model was created
    // without a parent, so this page has to delete it, while the proxy goes with the page as its
    // child.
    m_pUi->m_pDGTablelist->SetModel(nullptr);
    delete m_pModel;
    ClearDoorGroup();
}

MeridComponent::TalTableView* DoorGroupListWidget::PagedTable() const
{
    return m_pUi->m_pDGTablelist;
}

LXGUI::LXTableView* DoorGroupListWidget::Table() const
{
    return m_pUi->m_pDGTablelist->GetQtableview();
}

DoorGroupDetailWidget* DoorGroupListWidget::Detail() const
{
    return m_pUi->m_clsDoorGroupInfoShow;
}

AcsExceptionalPromptWidget* DoorGroupListWidget::FailureBadge() const
{
    return m_pUi->btnException;
}

LXGUI::LXLineEdit* DoorGroupListWidget::NameFilterEdit() const
{
    return m_pUi->lineDoorGroupName;
}

LXGUI::LXComboBox* DoorGroupListWidget::TimeZoneFilterBox() const
{
    return m_pUi->cmbTimeZoneSelect;
}

Facetta::LXImpPushButton* DoorGroupListWidget::QueryButton() const
{
    return m_pUi->btnQuery;
}

Facetta::LXImpPushButton* DoorGroupListWidget::AddButton() const
{
    return m_pUi->m_btnAdd;
}

Facetta::LXImpPushButton* DoorGroupListWidget::DeleteButton() const
{
    return m_pUi->m_btnDel;
}

QWidget* DoorGroupListWidget::OperationCell(int row) const
{
    // The view shows the proxy, so cell widgets are filed under proxy indexes and the model's
    // index must be mapped first.
    return Table()->indexWidget(m_pProxy->mapFromSource(m_pModel->index(row, ColOperation)));
}

// Sets up what outlives the page loads: headers, proxy and view behaviour. It must run once,
// before the first ShowDoorGroup.
void DoorGroupListWidget::InitTable()
{
    m_pModel = new AcsStandardItemModel(0, ColCount, nullptr);
    const QString headers[] = {QStringLiteral(" "), tr("Name"), tr("TimeGroup"), tr("Operation")};
    for (int column = 0; column < ColCount; ++column) {
        m_pModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
        m_pModel->setHeaderData(column, Qt::Horizontal, true, kHeaderRole);
    }
    // Gives the check column's header a box of its own, initially off.
    m_pModel->setHeaderData(ColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    // Never sorted: view rows and model rows carry the same numbers.
    m_pProxy = new QListSortFilterProxyModel(this);
    m_pProxy->setSourceModel(m_pModel);
    m_pUi->m_pDGTablelist->SetModel(m_pProxy);

    LXGUI::LXTableView* view = Table();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    QHeaderView* header = view->header();
    header->setSectionsClickable(true);
    header->setSortIndicator(ColName, Qt::AscendingOrder);
    header->setStretchLastSection(true);
}

void DoorGroupListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeColumns();
}

// Runs after each resize and each fill, so widths dragged by the user last only until then.
void DoorGroupListWidget::ResizeColumns()
{
    for (int column = 0; column < ColCount; ++column)
        Table()->setColumnWidth(column, kColumnWidths[column]);
}

// The row order is a contract with OnBnClickedBtnQuery: row 0 is no filter and has no data, row 1
// is the all-day zone, and the stored zones follow with their ids as text. Rebuilding puts the box
// back on the first row, yet the filter in force changes only with the next query.
void DoorGroupListWidget::InitTimeZoneBox()
{
    m_listTimeZone.clear();
    RightManagerAnalyse* rights = m_services.rightManager;
    if (rights)
        rights->GetTimeZoneList(m_listTimeZone);
    LXGUI::LXComboBox* box = m_pUi->cmbTimeZoneSelect;
    box->clear();
    box->addItem(tr("All"));
    box->addItem(rights ? rights->GetTimeZoneName(0) : QString(), 0u);
    for (const TimeZone_t& zone : m_listTimeZone)
        box->addItem(zone.TimeZoneName, QString::number(zone.TimeZoneID));
    box->setCurrentIndex(0);
}

void DoorGroupListWidget::ShowDoorGroup()
{
    // Only the rows go: QStandardItemModel::clear would also drop the headers that InitTable set.
    m_pModel->removeRows(0, m_pModel->rowCount());
    RightManagerAnalyse* rights = m_services.rightManager;
    for (const DoorGroup_t& group : m_vecDoorGroups) {
        const int row = m_pModel->rowCount();
        m_pModel->insertRow(row);
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        // The id travels as decimal text, so group 12 is stored as "12" and HiddenValue turns it
        // back into 12.
        check->setData(QString::number(group.DoorGroupID), Qt::UserRole);
        m_pModel->setItem(row, ColCheck, check);
        m_pModel->setData(m_pModel->index(row, ColName), group.DoorGroupName, Qt::EditRole);
        m_pModel->setData(m_pModel->index(row, ColTimeZone),
                          rights ? rights->GetTimeZoneName(group.TimeZoneID) : QString(), Qt::EditRole);
        // The cell shows the zone's name, while OnTimeZoneChange needs its id to find the rows of
        // a renamed zone.
        m_pModel->setData(m_pModel->index(row, ColTimeZone), QString::number(group.TimeZoneID), Qt::UserRole);

        auto* cell = new ACSTableOperateItemWidget(this);
        for (int type : {int(ACSTableOperateItemWidget::BtnEdit), int(ACSTableOperateItemWidget::BtnUser),
                         int(ACSTableOperateItemWidget::BtnDelete)}) {
            cell->AddOperateButton(type);
            // The buttons of all rows share one slot, so the slot must work out the row and the
            // action itself.
            if (QPushButton* button = cell->GetOperateButton(type))
                connect(button, &QPushButton::clicked, this, &DoorGroupListWidget::OnTableItemBtnClicked);
        }
        // The row must already be in the model, since the mapping needs a valid index. The view
        // takes ownership of the cell and deletes it when the row goes.
        Table()->setIndexWidget(m_pProxy->mapFromSource(m_pModel->index(row, ColOperation)), cell);
    }
    ResizeColumns();
}

// The model holds the listed page only, so groups on other pages are not checked or unchecked.
void DoorGroupListWidget::OnSelectAllRows(int /*column*/, bool on)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (QStandardItem* check = m_pModel->item(row, ColCheck))
            check->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void DoorGroupListWidget::ClearDoorGroup()
{
    m_vecDoorGroups.clear();
}

// Reads back an id that ShowDoorGroup stored as text. A missing item or a text that is no number
// gives 0.
uint32_t DoorGroupListWidget::HiddenValue(int row, int column) const
{
    const QStandardItem* item = m_pModel->item(row, column);
    return item ? item->data(Qt::UserRole).toString().toUInt() : 0;
}

// Looks only among the groups of the listed page. On a miss it returns false and leaves the
// caller's group untouched.
bool DoorGroupListWidget::FindPageGroup(uint32_t id, DoorGroup_t& group) const
{
    for (const DoorGroup_t& listed : m_vecDoorGroups) {
        if (listed.DoorGroupID == id) {
            group = listed;
            return true;
        }
    }
    return false;
}

void DoorGroupListWidget::SetDoorGroupData(int iRow, Nexa::OperatorRight_e emOper)
{
    // Remembered before any early return, so RefreshCurrentDoorGroup comes back to the row last
    // asked for, even after an editor was opened on it.
    m_iCurRow = iRow;
    if (iRow < 0) {
        m_iOperatorType = Nexa::OperatorNone;
        m_pUi->m_clsDoorGroupInfoShow->SetDoorGroupInfo(nullptr, Nexa::OperatorNone);
        return;
    }
    // Moving the current index in code does not emit clicked, so this does not loop back through
    // DoorGroupIndexChange.
    Table()->setCurrentIndex(m_pProxy->mapFromSource(m_pModel->index(iRow, ColCheck)));
    DoorGroup_t group;
    // The record is found by id, not by position. If the page does not hold it, the detail view
    // keeps what it shows.
    if (!FindPageGroup(HiddenValue(iRow, ColCheck), group))
        return;
    m_iOperatorType = emOper;
    // A modification goes to the editor and leaves the detail view alone; other operations only
    // show the group there.
    if (emOper == Nexa::OperatorModify)
        OpenEditor(group, Nexa::OperatorModify);
    else
        m_pUi->m_clsDoorGroupInfoShow->SetDoorGroupInfo(&group, emOper);
}

void DoorGroupListWidget::DoorGroupIndexChange(QModelIndex index)
{
    SetDoorGroupData(m_pProxy->mapToSource(index).row(), Nexa::OperatorNone);
}

// The editor calls this through its host on cancel. The remembered row is shown again as a plain
// view, or the detail view is emptied if no row was selected.
void DoorGroupListWidget::RefreshCurrentDoorGroup()
{
    SetDoorGroupData(m_iCurRow, Nexa::OperatorNone);
}

void DoorGroupListWidget::OnBnClickedBtnQuery()
{
    m_strNameFilter = m_pUi->lineDoorGroupName->text().trimmed();
    const int index = m_pUi->cmbTimeZoneSelect->currentIndex();
    // Row 0, or no row at all (-1), gives filter 0; row 1 gives 255; a later row holding "7" gives
    // 7. Row 1 needs its own branch because its stored id 0 would read as no filter.
    if (index <= 0)
        m_ulTimeZoneFilter = 0;
    else if (index == 1)
        m_ulTimeZoneFilter = kAllDayFilter;
    else
        m_ulTimeZoneFilter = m_pUi->cmbTimeZoneSelect->itemData(index).toString().toUInt();
    LoadFirstPage();
}

// Shared by a new query and a new page size, both of which change what a page number means. The
// page total is therefore counted again here, unlike in LoadPage.
void DoorGroupListWidget::LoadFirstPage()
{
    m_vecDoorGroups.clear();
    if (m_services.rightManager)
        m_services.rightManager->GetDoorGroupPage(m_pUi->m_pDGTablelist->GetNumOfOnePage(), 1, m_strNameFilter,
                                                  m_ulTimeZoneFilter, m_vecDoorGroups);
    ShowDoorGroup();
    DisplayPageCount();
    SetDoorGroupData(static_cast<int>(m_vecDoorGroups.size()) - 1, Nexa::OperatorNone);
    m_pUi->m_pDGTablelist->SetCurPage(1);
}

void DoorGroupListWidget::OnPerPage(int nCount)
{
    // The paged table is asked again: it knows the choice in force. The current page stays as it was.
    Q_UNUSED(nCount);
    LoadFirstPage();
}

// Keeps the page number, so that OnRefreshCurPage can list the same page again after a change.
void DoorGroupListWidget::OnPage(int iPage)
{
    m_iCurPage = iPage;
    LoadPage(iPage);
}

// Leaves the page total and the pager's current page alone; a caller whose change alters the
// number of groups must set them, as OnRefreshCurPage does.
void DoorGroupListWidget::LoadPage(int page)
{
    m_vecDoorGroups.clear();
    if (m_services.rightManager)
        m_services.rightManager->GetDoorGroupPage(m_pUi->m_pDGTablelist->GetNumOfOnePage(), page, m_strNameFilter,
                                                  m_ulTimeZoneFilter, m_vecDoorGroups);
    ShowDoorGroup();
    SetDoorGroupData(static_cast<int>(m_vecDoorGroups.size()) - 1, Nexa::OperatorNone);
}

int DoorGroupListWidget::PageCount() const
{
    const int total =
        m_services.rightManager ? m_services.rightManager->CountDoorGroups(m_strNameFilter, m_ulTimeZoneFilter) : 0;
    const int perPage = m_pUi->m_pDGTablelist->GetNumOfOnePage();
    // Rounds up: with 10 per page, 21 groups give (21 + 9) / 10 = 3 pages, 20 give 29 / 10 = 2,
    // and none give 9 / 10 = 0. The check keeps a page size of 0 from dividing by zero.
    return perPage > 0 ? (total + perPage - 1) / perPage : 0;
}

void DoorGroupListWidget::DisplayPageCount()
{
    m_pUi->m_pDGTablelist->SetTotalPage(PageCount());
}

void DoorGroupListWidget::OnRefreshCurPage()
{
    const int pages = PageCount();
    // Set before the current page below, so the pager knows the new range when it is told where it
    // stands.
    m_pUi->m_pDGTablelist->SetTotalPage(pages);
    // If deletions shrink three pages to two while page 3 is open, the list falls back to page 2.
    // With no group left the page becomes 0.
    if (pages < m_iCurPage)
        m_iCurPage = pages;
    // Before the operator's first page turn the page is 0, which the paged table would show as no page
    // although page 1 is listed.
    if (pages > 0 && m_iCurPage < 1)
        m_iCurPage = 1;
    OnPage(m_iCurPage);
    m_pUi->m_pDGTablelist->SetCurPage(m_iCurPage);
}

void DoorGroupListWidget::OnRefreshLastPage()
{
    // Stays on the current page and moves only if that page no longer exists; it does not jump to
    // the end.
    OnRefreshCurPage();
}

// Answers the right manager's signal that the groups changed. The filter in force still applies,
// so a changed group that no longer matches it drops out of the list.
void DoorGroupListWidget::OnRefreshDoorGroup()
{
    OnRefreshCurPage();
}

void DoorGroupListWidget::OnTimeZoneChange(qlonglong lTimeZoneID, QString strName)
{
    // Several groups may share the time zone: each of their rows shows its new name.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        // Matches by the hidden id, because names may be alike and the row still shows the old
        // one.
        if (qlonglong(HiddenValue(row, ColTimeZone)) == lTimeZoneID)
            m_pModel->setData(m_pModel->index(row, ColTimeZone), strName, Qt::EditRole);
    }
    // The filter box lists the same names, so it is rebuilt as well.
    InitTimeZoneBox();
}

// Renews the filter choices only. Listed rows keep the zone names they were filled with until
// their page is loaded again.
void DoorGroupListWidget::OnTimeZoneRefresh()
{
    InitTimeZoneBox();
}

void DoorGroupListWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool DoorGroupListWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
