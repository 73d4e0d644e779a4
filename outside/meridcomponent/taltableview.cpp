/*
 * Puts a table above a paging bar and holds only the page numbers; the owner supplies the rows.
 * User moves pass through MoveTo, which updates the bar and then emits SignalOnPage, whereas
 * SetTotalPage and SetCurPage update the bar silently. Header clicks are handed to an ancestor
 * widget that can select rows, and model changes bring the header box back in line with them. Set
 * the total before the current page, because the page is clamped to the total known at that
 * moment.
 */
#include "meridcomponent/taltableview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxlineedit.h"

namespace MeridComponent {

TalTableView::TalTableView(QWidget* parent)
    : QWidget(parent)
{
    m_pTable = new LXGUI::LXTableView(this);
    m_pTable->setObjectName(QStringLiteral("tableView"));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pHeader = new LXGUI::LXHeaderView(Qt::Horizontal, m_pTable);
    m_pTable->setHeader(m_pHeader);

    QWidget* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("wgtPageBar"));
    QLabel* perPageLabel = new QLabel(tr("Per Page:"), bar);
    m_pPerPage = new LXGUI::LXComboBox(bar);
    m_pPerPage->setObjectName(QStringLiteral("cmbPerPage"));
    m_pPrev = new QPushButton(tr("Previous"), bar);
    m_pPrev->setObjectName(QStringLiteral("btnPrev"));
    m_pPageLabel = new QLabel(bar);
    m_pPageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pNext = new QPushButton(tr("Next"), bar);
    m_pNext->setObjectName(QStringLiteral("btnNext"));
    QLabel* goToLabel = new QLabel(tr("Go to"), bar);
    m_pGoToEdit = new LXGUI::LXLineEdit(bar);
    m_pGoToEdit->setObjectName(QStringLiteral("edtGoTo"));
    m_pGoToEdit->setFixedWidth(50);
    // The validator limits typing to whole numbers; whether the page exists is decided in OnGoTo,
    // as the total changes.
    m_pGoToEdit->setValidator(new QIntValidator(0, 999999999, m_pGoToEdit));
    m_pGoTo = new QPushButton(tr("Go"), bar);
    m_pGoTo->setObjectName(QStringLiteral("btnGoTo"));

    QHBoxLayout* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 4, 0, 0);
    barLayout->setSpacing(6);
    barLayout->addWidget(perPageLabel);
    barLayout->addWidget(m_pPerPage);
    barLayout->addStretch(1);
    barLayout->addWidget(m_pPrev);
    barLayout->addWidget(m_pPageLabel);
    barLayout->addWidget(m_pNext);
    barLayout->addSpacing(10);
    barLayout->addWidget(goToLabel);
    barLayout->addWidget(m_pGoToEdit);
    barLayout->addWidget(m_pGoTo);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTable, 1);
    layout->addWidget(bar);

    connect(m_pPerPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TalTableView::OnPerPageIndexChanged);
    connect(m_pPrev, &QPushButton::clicked, this, &TalTableView::OnPrev);
    connect(m_pNext, &QPushButton::clicked, this, &TalTableView::OnNext);
    connect(m_pGoTo, &QPushButton::clicked, this, &TalTableView::OnGoTo);
    connect(m_pTable, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit SignalRowDoubleClicked(index.row()); });
    connect(m_pGoToEdit, &QLineEdit::returnPressed, this, &TalTableView::OnGoTo);
    connect(m_pHeader, &LXGUI::LXHeaderView::SignalHeadClicked, this, &TalTableView::OnHeaderCheckClicked);
    // Owners that never choose still read a positive number of rows per page.
    SetNumOfOnePage({10, 20, 50});
    // Nothing is loaded yet, so the bar starts as "0/0" with its buttons disabled.
    Refresh();
}

void TalTableView::SetModel(QAbstractItemModel* model)
{
    // Drops the old model's links to this widget, so that its later changes no longer move the
    // header box.
    if (m_pTable->model())
        disconnect(m_pTable->model(), nullptr, this, nullptr);
    m_pTable->setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, &TalTableView::SyncHeaderCheck);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TalTableView::SyncHeaderCheck);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TalTableView::SyncHeaderCheck);
    connect(model, &QAbstractItemModel::modelReset, this, &TalTableView::SyncHeaderCheck);
}

void TalTableView::OnHeaderCheckClicked(Qt::CheckState state)
{
    QAbstractItemModel* model = m_pTable->model();
    if (!model)
        return;
    const bool check = state == Qt::Checked;
    model->setHeaderData(0, Qt::Horizontal, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // The rows are the owner's: the first widget up the parents that offers OnSelectAllRows(int,bool).
    for (QWidget* owner = parentWidget(); owner; owner = owner->parentWidget()) {
        // The lookup matches the exact normalized signature, and finds the method only if it is a
        // slot, a signal or Q_INVOKABLE.
        if (owner->metaObject()->indexOfMethod("OnSelectAllRows(int,bool)") >= 0) {
            QMetaObject::invokeMethod(owner, "OnSelectAllRows", Q_ARG(int, 0), Q_ARG(bool, check));
            // Only the nearest such ancestor is told; one further up is not called as well.
            break;
        }
    }
    // Read back from the rows afterwards, since the owner may have changed none or only some of
    // them.
    SyncHeaderCheck();
}

void TalTableView::SyncHeaderCheck()
{
    m_pHeader->SyncWithRows();
}

void TalTableView::SetColumnWidth(int column, int width)
{
    m_pTable->setColumnWidth(column, width);
}

void TalTableView::SetNumOfOnePage(const QList<int>& counts)
{
    QList<int> offered;
    for (const int count : counts) {
        // Zero, negative and repeated counts are dropped: {20, 0, 20, 50} offers 20 and 50.
        if (count > 0 && !offered.contains(count))
            offered.append(count);
    }
    if (offered.isEmpty())
        return;  // the choices in force stay
    // Setting the choices is not the operator's choice: no signal.
    const QSignalBlocker block(m_pPerPage);
    m_pPerPage->clear();
    // The count is stored as item data too, which is what GetNumOfOnePage and
    // OnPerPageIndexChanged read.
    for (const int count : offered)
        m_pPerPage->addItem(QString::number(count), count);
    m_pPerPage->setCurrentIndex(0);
}

int TalTableView::GetNumOfOnePage() const
{
    return m_pPerPage->currentData().toInt();
}

void TalTableView::SetTotalPage(int total)
{
    m_total = qMax(0, total);
    // Page 7 becomes 3 when the total drops to 3, and 1 when it drops to 0. A current page of 0
    // means none and stays 0.
    if (m_current > 0)
        m_current = qBound(1, m_current, qMax(1, m_total));
    Refresh();
}

void TalTableView::SetCurPage(int page)
{
    // With 4 pages, 9 becomes 4; with a total of 0, any positive page becomes 1.
    m_current = page <= 0 ? 0 : qBound(1, page, qMax(1, m_total));
    Refresh();
}

void TalTableView::SetGoToempty()
{
    m_pGoToEdit->clear();
}

void TalTableView::OnPerPageIndexChanged(int index)
{
    // The index is -1 when the box has no current item.
    if (index >= 0)
        emit SignalOnPerPage(m_pPerPage->itemData(index).toInt());
}

void TalTableView::OnPrev()
{
    if (m_current > 1)
        MoveTo(m_current - 1);
}

void TalTableView::OnNext()
{
    // With no current page (0) and at least one page, this goes to page 1.
    if (m_current < m_total)
        MoveTo(m_current + 1);
}

void TalTableView::OnGoTo()
{
    bool ok = false;
    const int page = m_pGoToEdit->text().trimmed().toInt(&ok);
    // Tested before the number, or the range message would read "from 1 to 0".
    if (m_total <= 0) {
        emit SignalShowMsgInfo(tr("There is no page to go to."));
        return;
    }
    if (!ok || page < 1 || page > m_total) {
        emit SignalShowMsgInfo(tr("Please enter a page number from 1 to %1.").arg(m_total));
        return;
    }
    // The entry is cleared once the number is accepted, even for the page already shown; a
    // rejected number stays for correction.
    SetGoToempty();
    if (page != m_current)
        MoveTo(page);
}

void TalTableView::MoveTo(int page)
{
    // The new page is stored and shown before the signal, so a handler that calls GetCurPage reads
    // the new page, and one that calls SetCurPage has the last word.
    m_current = page;
    Refresh();
    emit SignalOnPage(page);
}

void TalTableView::Refresh()
{
    // m_current can be 1 while there are no pages; the label then shows 0 as the current page.
    m_pPageLabel->setText(QStringLiteral("%1/%2").arg(m_total > 0 ? m_current : 0).arg(m_total));
    m_pPrev->setEnabled(m_total > 0 && m_current > 1);
    // Stays enabled when no page is current but pages exist, which gives a way into the list.
    m_pNext->setEnabled(m_current < m_total);
    m_pGoTo->setEnabled(m_total > 0);
}

} // namespace MeridComponent
