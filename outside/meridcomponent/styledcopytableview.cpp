/*
 * Keeps the header check box and the row check boxes in step, and copies selected rows as text. A
 * header click goes through ToggleHeaderCheck to the model's rows; changes in the model come back
 * through SyncHeaderCheck. Two flags keep these paths apart: m_syncing ignores signals caused by
 * the sync itself, while m_settingRows postpones them until all rows are set.
 */
#include "meridcomponent/styledcopytableview.h"

#include "lxgui/lxheaderview.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

StyledCopyTableView::StyledCopyTableView(QWidget* parent)
    : LXGUI::LXTableView(parent)
{
    m_header = new LXGUI::LXHeaderView(Qt::Horizontal, this);
    setHeader(m_header);
    connect(m_header, &LXGUI::LXHeaderView::SignalHeadClicked, this, &StyledCopyTableView::ToggleHeaderCheck);
}

void StyledCopyTableView::setModel(QAbstractItemModel* model)
{
    // Without this, changes in the replaced model would still reach SyncHeaderCheck.
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    LXGUI::LXTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &StyledCopyTableView::SyncHeaderCheck);
        connect(model, &QAbstractItemModel::rowsInserted, this, &StyledCopyTableView::SyncHeaderCheck);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &StyledCopyTableView::SyncHeaderCheck);
        connect(model, &QAbstractItemModel::modelReset, this, &StyledCopyTableView::SyncHeaderCheck);
    }
}

void StyledCopyTableView::ToggleHeaderCheck()
{
    QAbstractItemModel* source = model();
    if (!source || !m_header->HasCheckBox())
        return;
    // Anything but fully checked, a partial state included, turns into checked.
    const bool check = source->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() != Qt::Checked;
    m_syncing = true;
    source->setHeaderData(0, Qt::Horizontal, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    m_syncing = false;
    // Every row set is one change; the header looks at the rows once, after the last.
    m_settingRows = true;
    m_rowsChanged = false;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QModelIndex index = source->index(row, 0);
        // Rows that are not user-checkable keep their state.
        if (index.flags() & Qt::ItemIsUserCheckable)
            source->setData(index, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Cleared before the call below, which would otherwise just set m_rowsChanged again and
    // return.
    m_settingRows = false;
    if (m_rowsChanged)
        SyncHeaderCheck();
    m_header->viewport()->update();
}

void StyledCopyTableView::SyncHeaderCheck()
{
    if (m_settingRows) {
        m_rowsChanged = true;
        return;
    }
    if (m_syncing)
        return;
    // Stops re-entry if SyncWithRows makes the model signal a change.
    m_syncing = true;
    m_header->SyncWithRows();
    m_syncing = false;
}

void StyledCopyTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && model() && selectionModel()) {
        QStringList lines;
        // selectedRows lists only rows selected across all columns; with none, the clipboard gets
        // an empty text.
        for (const QModelIndex& row : selectionModel()->selectedRows()) {
            QStringList cells;
            for (int column = 0; column < model()->columnCount(); ++column)
                cells << model()->index(row.row(), column).data().toString();
            lines << cells.join(QLatin1Char('\t'));
        }
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    LXGUI::LXTableView::keyPressEvent(event);
}
