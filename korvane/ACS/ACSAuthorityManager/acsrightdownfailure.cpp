/*
 * Lists the failed downloads of one object type page by page and lets the operator retry, delete
 * or inspect them. Refresh() counts the failures and then has ShowPage() fill the model from
 * m_vecTask, a window of up to kCacheRows rows that starts at m_iCacheStart and is queried from
 * m_pRights. Button handlers take task ids from the number column and pass them to m_pRights; a
 * change that succeeds goes on to AfterChange(). SetObjectType() only stores the type, so a
 * Refresh() has to follow it. The view works on a proxy, so rows are mapped between it and
 * m_pModel.
 */
#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsrightdownfailureform.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxtimeedit.h"
#include "meridcomponent/taltableview.h"

namespace {
// The role under which the table's header shows a check box in its column.
constexpr int kHeaderCheckRole = 367;
// In the order of the Col values, like the headers in InitTable(): number, name, description,
// operation.
constexpr int kColumnWidths[AcsRightDownFailure::ColCount] = {80, 120, 120, 100};
constexpr int kWidth = 600;
constexpr int kHeight = 650;
} // namespace

AcsRightDownFailure::AcsRightDownFailure(QWidget* parent, RightManagerAnalyse* rights)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_pUi(new AcsRightDownFailureForm)
    , m_pRights(rights)
{
    m_pUi->SetupUi(GetCentralWidget());
    resize(kWidth, kHeight);
    m_pTableView = m_pUi->m_pFailureTablelist->GetQtableview();
    // Needs both the form and m_pTableView, so it follows them. The view pointer may be null,
    // which is why its users check it.
    InitTable();
    connect(m_pUi->btnTime, &QPushButton::clicked, this, &AcsRightDownFailure::OnBnClickedTime);
    connect(m_pUi->btnAgain, &QPushButton::clicked, this, &AcsRightDownFailure::OnBnClickedAgain);
    connect(m_pUi->btnDelete, &QPushButton::clicked, this, &AcsRightDownFailure::OnBnClickedDelete);
    connect(m_pUi->btnClose, &QPushButton::clicked, this, &AcsRightDownFailure::reject);
    SetTitle(tr("Exception"));
}

AcsRightDownFailure::~AcsRightDownFailure()
{
    // Both dialogs are made on first use; deleting a null pointer does nothing if they were never
    // opened.
    delete m_pDetailDlg;
    delete m_pTimeDlg;
    m_vecTask.clear();
    // The table lets go of the model before that is deleted, and the form goes last because this
    // line still reaches the table through it. m_pModel was created without a parent and so is
    // deleted by hand; the proxy is a child of the dialog and goes with it.
    m_pUi->m_pFailureTablelist->SetModel(nullptr);
    delete m_pModel;
    delete m_pUi;
}

// Rows are written to m_pModel while the table shows m_pProxyModel, so a row number of one need
// not hold for the other.
void AcsRightDownFailure::InitTable()
{
    const QString headers[ColCount] = {tr("Number"), tr("Name"), tr("Description"), tr("Operation")};
    m_pModel = new AcsStandardItemModel(0, ColCount);
    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pModel);
    m_pUi->m_pFailureTablelist->SetModel(m_pProxyModel);
    if (m_pTableView) {
        m_pTableView->setTextElideMode(Qt::ElideMiddle);
        m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(m_pTableView, &QAbstractItemView::clicked, this, &AcsRightDownFailure::OnTaskTableIndexChange);
    }
    m_pModel->setHeaderData(ColNumber, Qt::Horizontal, true, kHeaderCheckRole);
    for (int column = 0; column < ColCount; ++column)
        m_pModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
    m_pModel->setHeaderData(ColNumber, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    connect(m_pUi->m_pFailureTablelist, &MeridComponent::TalTableView::SignalOnPerPage, this,
            &AcsRightDownFailure::OnPerPage);
    connect(m_pUi->m_pFailureTablelist, &MeridComponent::TalTableView::SignalOnPage, this,
            &AcsRightDownFailure::OnPage);
}

MeridComponent::TalTableView* AcsRightDownFailure::Table() const
{
    return m_pUi->m_pFailureTablelist;
}

void AcsRightDownFailure::SetObjectType(int objectType)
{
    m_iObjectType = objectType;
}

// The cached rows go first, so that ShowPage() has to query again, and the pages are counted
// before it because it limits the page to m_iTotalPage. The time button shows for ObjectAll only:
// the retry time is read and set without an object type.
void AcsRightDownFailure::Refresh()
{
    m_pUi->btnTime->setVisible(m_iObjectType == RightDownTask_t::ObjectAll);
    m_vecTask.clear();
    UpdatePageCount();
    ShowPage(m_pUi->m_pFailureTablelist->GetNumOfOnePage(), 1);
}

// Without a manager the count is 0, which leads to zero pages and an empty table.
int AcsRightDownFailure::GetFailureCount() const
{
    return m_pRights ? m_pRights->CountDownFailures(m_iObjectType) : 0;
}

// Sets the size as well as the position: on a 1920 x 1080 screen the widget becomes 600 x 650 at
// (660, 215). Without a screen it goes to (0, 0).
void AcsRightDownFailure::CenterOnDesktop(QWidget* widget)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, kWidth, kHeight);
    widget->setGeometry((desktop.width() - kWidth) / 2, (desktop.height() - kHeight) / 2, kWidth, kHeight);
}

// Codes 4 to 7 depend on the object type. Code 6 is "Freeze failure" for a person but "Update
// failure" for other types, and code 4 is a lost report for a person but a clear for the rest.
// Unlisted codes count as updates.
QString AcsRightDownFailure::GetFailKindText(int objectType, int operType)
{
    const bool person = objectType == RightDownTask_t::ObjectPerson;
    switch (operType) {
    case 1:
        return tr("Add failure");
    case 2:
        return tr("Update failure");
    case 3:
        return tr("Delete failure");
    case 4:
        return person ? tr("Lost-reporting failure") : tr("Clear failure");
    case 5:
        return person ? tr("Unlost-reporting failure") : tr("Update failure");
    case 6:
        return person ? tr("Freeze failure") : tr("Update failure");
    case 7:
        return person ? tr("Unfreeze failure") : tr("Update failure");
    default:
        return tr("Update failure");
    }
}

// Joins the description's lines into one for the table cell. An operation code of 1 with "Door 1
// offline\r\n  \r\nDoor 2 busy" gives "Add failure: Door 1 offline; Door 2 busy"; with no text
// left the result is the kind alone.
QString AcsRightDownFailure::GetFailureText(const RightDownTask_t& task)
{
    const QString kind = GetFailKindText(task.TaskObjectType, task.TaskObjectOperType);
    QStringList lines = task.FailDescribe.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    // SkipEmptyParts drops only pieces of zero length; a line of blanks becomes empty through the
    // trimming and is removed here.
    lines.removeAll(QString());
    return lines.isEmpty() ? kind : kind + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
}

// Rounds up: 45 failures at 20 a page make 2 full pages and a third for the last 5, while no
// failures make 0 pages. The lower limit of 1 keeps the division from meeting a zero page size.
void AcsRightDownFailure::UpdatePageCount()
{
    const int count = GetFailureCount();
    const int perPage = qMax(1, m_pUi->m_pFailureTablelist->GetNumOfOnePage());
    m_iTotalPage = count / perPage + (count % perPage ? 1 : 0);
    m_pUi->m_pFailureTablelist->SetTotalPage(m_iTotalPage);
}

// Rebuilds the table for one page; all row items are made anew, so check marks do not outlive the
// call. A page beyond the last is cut to the last, which matters after a deletion has made the
// list shorter.
void AcsRightDownFailure::ShowPage(int perPage, int page)
{
    page = qMin(page, m_iTotalPage);
    m_pModel->removeRows(0, m_pModel->rowCount());
    // With no failures m_iTotalPage is 0, so the page is cut to 0 and the table stays empty with 0
    // as its current page.
    if (page < 1 || perPage < 1 || !m_pRights) {
        m_iCurPage = qMax(0, page);
        m_pUi->m_pFailureTablelist->SetCurPage(m_iCurPage);
        return;
    }
    // Row positions count from 0 and end is exclusive: page 3 at 20 a page covers rows 40 to 59.
    const int start = perPage * (page - 1);
    const int end = perPage * page;
    // A query is made only when the page is not wholly inside the cached window or nothing is
    // cached. After a query from row 0, the following pages come from m_vecTask as long as their
    // end does not pass kCacheRows. Moving back before m_iCacheStart starts a new window at the
    // page asked for.
    if (start < m_iCacheStart || end > m_iCacheStart + kCacheRows || m_vecTask.empty()) {
        m_vecTask.clear();
        m_pRights->QueryDownFailurePage(m_iObjectType, m_vecTask, start, kCacheRows);
        m_iCacheStart = start;
    }
    // Holds the absolute position of the cached row, so rows of the window that lie before this
    // page are passed over.
    int index = m_iCacheStart;
    int added = 0;
    for (const RightDownTask_t& task : m_vecTask) {
        if (index++ < start)
            continue;
        if (added == perPage)
            break;
        const int row = m_pModel->rowCount();
        // The number runs on across pages: at 20 a page, page 2 begins with 21.
        auto* number = new QStandardItem(QString::number(start + added + 1));
        number->setCheckable(true);
        number->setCheckState(Qt::Unchecked);
        // The visible number is only a position; the task id is kept as text under UserRole, where
        // CheckedTaskIds() and OnTableItemBtnClicked() read it back with toUInt().
        number->setData(QString::number(uint32_t(task.TaskID)), Qt::UserRole);
        auto* description = new QStandardItem(GetFailureText(task));
        description->setToolTip(description->text());
        m_pModel->appendRow({number, new QStandardItem(task.TaskObjectName), description, new QStandardItem()});
        auto* cell = new ACSTableOperateItemWidget(this);
        for (int type : {int(ACSTableOperateItemWidget::BtnDelete), int(ACSTableOperateItemWidget::BtnAgain),
                         int(ACSTableOperateItemWidget::BtnDetail)}) {
            cell->AddOperateButton(type);
            connect(cell->GetOperateButton(type), &QPushButton::clicked, this,
                    &AcsRightDownFailure::OnTableItemBtnClicked);
        }
        // The view knows the proxy's indexes only, so the model's index is mapped before the
        // button cell is attached.
        if (m_pTableView)
            m_pTableView->setIndexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColOperation)), cell);
        ++added;
    }
    m_iCurPage = page;
    m_pUi->m_pFailureTablelist->SetCurPage(page);
}

// The row is one of m_pModel and is mapped to the proxy just as ShowPage() did when it attached
// the cell.
QWidget* AcsRightDownFailure::OperationCell(int row) const
{
    if (!m_pTableView)
        return nullptr;
    return m_pTableView->indexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColOperation)));
}

// Under a new page size the old page number would stand for other rows, so the list returns to
// page 1.
void AcsRightDownFailure::OnPerPage(int iCount)
{
    UpdatePageCount();
    ShowPage(iCount, 1);
}

void AcsRightDownFailure::OnPage(int iPage)
{
    ShowPage(m_pUi->m_pFailureTablelist->GetNumOfOnePage(), iPage);
}

// Reaches the page on show only, since the model holds no other rows.
void AcsRightDownFailure::OnSelectAllRows(int /*iColumn*/, bool bIsSelAll)
{
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (QStandardItem* number = m_pModel->item(row, ColNumber))
            number->setCheckState(bIsSelAll ? Qt::Checked : Qt::Unchecked);
    }
}

// Collects from the page on show, so the bulk retry and delete never touch failures of other
// pages.
std::vector<uint32_t> AcsRightDownFailure::CheckedTaskIds() const
{
    std::vector<uint32_t> ids;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QStandardItem* item = m_pModel->item(row, ColNumber);
        if (item && item->checkState() == Qt::Checked)
            ids.push_back(item->data(Qt::UserRole).toString().toUInt());
    }
    return ids;
}

bool AcsRightDownFailure::Ask(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}

void AcsRightDownFailure::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

void AcsRightDownFailure::AfterChange()
{
    // Counted first so that ShowPage() can cut the current page: 41 failures at 20 a page fill 3
    // pages, and once one is deleted page 3 becomes page 2.
    UpdatePageCount();
    ShowPage(m_pUi->m_pFailureTablelist->GetNumOfOnePage(), m_iCurPage);
    // A badge of a matching kind answers by recounting and calling Refresh() on its list, which
    // drops the cached rows and shows page 1.
    if (m_pRights)
        emit m_pRights->SignalRefreshException(m_iObjectType);
}

// Asks before retrying the checked rows, unlike the retry button of a single row, which acts at
// once.
void AcsRightDownFailure::OnBnClickedAgain()
{
    const std::vector<uint32_t> ids = CheckedTaskIds();
    if (ids.empty()) {
        Notice(tr("Be true select one exception!"));
        return;
    }
    if (!Ask(tr("Are you sure to again down the selected exception?")))
        return;
    if (m_pRights && m_pRights->RetryDownFailures(m_iObjectType, ids, true))
        AfterChange();
}

void AcsRightDownFailure::OnBnClickedDelete()
{
    const std::vector<uint32_t> ids = CheckedTaskIds();
    if (ids.empty()) {
        Notice(tr("Be true select one exception!"));
        return;
    }
    if (!Ask(QObject::tr("Are you sure to delete the selected exception?")))
        return;
    // Without a manager the operator gets the same notice as for a refused delete.
    if (m_pRights && m_pRights->DeleteDownFailures(ids))
        AfterChange();
    else
        Notice(tr("Failed to delete!"));
}

// Serves the buttons of all rows. The kind of button comes from its object name and the row from
// where its cell lies in the table, so no row number is stored that could go stale. It finds the
// button through sender(), so a direct call outside a signal returns at once.
void AcsRightDownFailure::OnTableItemBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !m_pTableView || !button->parentWidget())
        return;
    const int type = ACSTableOperateItemWidget::GetButtonType(button->objectName());
    // indexAt() expects viewport coordinates, and an index widget is a child of the viewport, so
    // the position of the button's parent cell fits as it is. The result is a proxy index and is
    // mapped back to reach the model's row.
    const QModelIndex index = m_pProxyModel->mapToSource(m_pTableView->indexAt(button->parentWidget()->pos()));
    const QStandardItem* item = index.isValid() ? m_pModel->item(index.row(), ColNumber) : nullptr;
    if (!item)
        return;
    // Copied out before acting, because AfterChange() rebuilds the rows and destroys the item.
    const uint32_t taskId = item->data(Qt::UserRole).toString().toUInt();
    switch (type) {
    case ACSTableOperateItemWidget::BtnDetail:
        ShowDetail(taskId);
        break;
    case ACSTableOperateItemWidget::BtnDelete:
        if (!Ask(tr("Are you sure to delete this exception info?")))
            return;
        if (m_pRights && m_pRights->DeleteDownFailures({taskId}))
            AfterChange();
        else
            Notice(tr("Failed to delete!"));
        break;
    case ACSTableOperateItemWidget::BtnAgain:
        if (m_pRights && m_pRights->RetryDownFailures(m_iObjectType, {taskId}, true))
            AfterChange();
        break;
    default:
        break;
    }
}

// Shows the description as stored, with its line breaks, where the table has it joined into one
// line. The text comes from the cached rows, without a query; an id not among them shows an empty
// text. The dialog is built once and then reused.
void AcsRightDownFailure::ShowDetail(uint taskId)
{
    QString text;
    for (const RightDownTask_t& task : m_vecTask) {
        if (uint(task.TaskID) == taskId) {
            text = task.FailDescribe;
            break;
        }
    }
    if (!m_pDetailDlg) {
        m_pDetailDlg = new LXGUI::LXDialog(this, LXGUI::LXDialog::CloseButton);
        m_pDetailDlg->SetTitle(tr("Detail"));
        auto* layout = new QVBoxLayout(m_pDetailDlg->GetCentralWidget());
        layout->setSpacing(6);
        layout->setContentsMargins(11, 11, 11, 11);
        m_pDetailText = new QTextEdit(m_pDetailDlg->GetCentralWidget());
        m_pDetailText->setObjectName(QStringLiteral("m_pDetailText"));
        m_pDetailText->setReadOnly(true);
        m_pDetailText->setMinimumSize(24, 30);
        m_pDetailText->setMaximumSize(2400, 3000);
        m_pDetailText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(m_pDetailText);
        m_pDetailText->setPlainText(text);
        m_pDetailDlg->resize(200, 300);
    } else {
        // On later openings the dialog is put back to 200 x 300 in the middle, at (860, 390) on a
        // 1920 x 1080 screen, whatever the operator had made of it.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 200, 300);
        m_pDetailDlg->setGeometry((desktop.width() - 200) / 2, (desktop.height() - 300) / 2, 200, 300);
        m_pDetailText->setPlainText(text);
    }
    m_pDetailDlg->exec();
}

// The dialog is built once, but its values are set again at each opening, so edits that were
// cancelled do not reappear.
void AcsRightDownFailure::OnBnClickedTime()
{
    if (!m_pTimeDlg) {
        m_pTimeDlg = new LXGUI::LXDialog(this, LXGUI::LXDialog::CloseButton);
        m_pTimeDlg->resize(204, 120);
        m_pTimeDlg->SetTitle(tr("Time Set"));
        QWidget* central = m_pTimeDlg->GetCentralWidget();
        auto* layout = new QVBoxLayout(central);
        auto* first = new QHBoxLayout();
        first->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_pTimeCheck = new LXGUI::LXCheckBox(central);
        m_pTimeCheck->setObjectName(QStringLiteral("m_pTimeCheck"));
        m_pTimeCheck->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_pTimeEdit = new LXGUI::LXTimeEdit(central);
        m_pTimeEdit->setObjectName(QStringLiteral("m_pTimeEdit"));
        m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
        m_pTimeEdit->setMinimumHeight(22);
        m_pTimeEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        first->addWidget(m_pTimeCheck);
        first->addWidget(m_pTimeEdit);
        auto* second = new QHBoxLayout();
        second->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        auto* ok = new LXGUI::LXPushButton(central);
        ok->setObjectName(QStringLiteral("btnTimeOk"));
        ok->setText(tr("Ok"));
        ok->setMinimumSize(80, 24);
        auto* cancel = new LXGUI::LXPushButton(central);
        cancel->setObjectName(QStringLiteral("btnTimeCancel"));
        cancel->setText(tr("Cancel"));
        cancel->setMinimumSize(80, 24);
        second->addWidget(ok);
        second->addWidget(cancel);
        layout->addLayout(first);
        layout->addLayout(second);
        connect(ok, &QPushButton::clicked, m_pTimeDlg, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, m_pTimeDlg, &QDialog::reject);
    }
    // Shown, with the box unchecked, when there is no manager to ask.
    QTime time = QTime::fromString(QStringLiteral("23:59:00"), QStringLiteral("HH:mm:ss"));
    bool enabled = false;
    if (m_pRights)
        m_pRights->GetFailureRetryTime(time, enabled);
    m_pTimeEdit->setTime(time);
    m_pTimeCheck->setChecked(enabled);
    // exec() stands first in the condition, so the dialog opens even without a manager. Only Ok
    // stores the values; Cancel leaves the setting alone.
    if (m_pTimeDlg->exec() == QDialog::Accepted && m_pRights)
        m_pRights->SetFailureRetryTime(m_pTimeEdit->time(), m_pTimeCheck->isChecked());
}

// The widths are set again at each resize, so a column the operator has dragged returns to its
// fixed width the next time the dialog changes size.
void AcsRightDownFailure::resizeEvent(QResizeEvent* event)
{
    if (m_pTableView) {
        for (int column = 0; column < ColCount; ++column)
            m_pTableView->setColumnWidth(column, kColumnWidths[column]);
    }
    LXGUI::LXDialog::resizeEvent(event);
}
