#include "meridcomponent/styledcopytableview.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

class StyledCopyTableView::CheckHeader : public QHeaderView
{
public:
    explicit CheckHeader(StyledCopyTableView* view)
        : QHeaderView(Qt::Horizontal, view)
        , m_view(view)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    bool HasCheck() const
    {
        return model() && model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid();
    }

    QRect CheckRect(const QRect& section) const
    {
        return QRect(section.left() + 6, section.center().y() - 7, 14, 14);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (logicalIndex != 0 || !HasCheck())
            return;
        QStyleOptionButton option;
        option.rect = CheckRect(rect);
        const int state = model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
        option.state = QStyle::State_Enabled | (state == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (HasCheck() && logicalIndexAt(event->pos()) == 0
            && CheckRect(QRect(sectionViewportPosition(0), 0, sectionSize(0), height())).contains(event->pos())) {
            m_view->ToggleHeaderCheck();
            return;
        }
        QHeaderView::mousePressEvent(event);
    }

private:
    StyledCopyTableView* m_view;
};

StyledCopyTableView::StyledCopyTableView(QWidget* parent)
    : LXGUI::LXTableView(parent)
{
    m_header = new CheckHeader(this);
    setHeader(m_header);
}

void StyledCopyTableView::setModel(QAbstractItemModel* model)
{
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
    if (!source || !m_header->HasCheck())
        return;
    const bool check = source->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() != Qt::Checked;
    m_syncing = true;
    source->setHeaderData(0, Qt::Horizontal, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    m_syncing = false;
    // Every row set is one change; the header looks at the rows once, after the last.
    m_settingRows = true;
    m_rowsChanged = false;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QModelIndex index = source->index(row, 0);
        if (index.flags() & Qt::ItemIsUserCheckable)
            source->setData(index, check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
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
    QAbstractItemModel* source = model();
    if (m_syncing || !source || !m_header->HasCheck())
        return;
    bool all = source->rowCount() > 0;
    for (int row = 0; all && row < source->rowCount(); ++row)
        all = source->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const int wanted = all ? Qt::Checked : Qt::Unchecked;
    if (source->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() != wanted) {
        m_syncing = true;
        source->setHeaderData(0, Qt::Horizontal, wanted, Qt::CheckStateRole);
        m_syncing = false;
        m_header->viewport()->update();
    }
}

void StyledCopyTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && model() && selectionModel()) {
        QStringList lines;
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
