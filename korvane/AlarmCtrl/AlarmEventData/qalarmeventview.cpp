#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventviewdelegate.h"
#include "lxgui/lxcheckbox.h"

namespace {

constexpr int kColumnNumber = 0;
constexpr int kColumnType = 2;
constexpr int kColumnRemark = 7;
constexpr int kColumnStatus = 8;
constexpr int kColumnOperation = 9;
constexpr int kStateHandled = 2;
// The kind of button cell, kept on the cell so a released one can be reused for the same kind.
const char kCellKind[] = "alarmCellKind";
// More spare cells than a page of the largest size needs are not kept.
constexpr int kMaxSpareCells = 200;
const char* const kCellKinds[] = {"status", "play", "picture+play"};

QPushButton* NewButton(const char* name, int size, bool checkable = false)
{
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size, size);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(checkable);
    return button;
}

} // namespace

QAlarmEventView::QAlarmEventView(QWidget* parent)
    : LXGUI::LXTableView(parent)
{
    auto* delegate = new QAlarmEventViewDelegate(this);
    setItemDelegate(delegate);

    m_checkAllContainer = new QWidget(this);
    m_checkAll = new LXGUI::LXCheckBox(m_checkAllContainer);
    m_checkAll->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(m_checkAllContainer);
    layout->setContentsMargins(3, 0, 0, 0);
    layout->addWidget(m_checkAll);
    layout->addStretch();
    m_checkAll->setText(tr("Check All"));

    connect(header(), &QHeaderView::geometriesChanged, this, &QAlarmEventView::OnUpdateChkPos);
    connect(header(), &QHeaderView::sectionResized, this, &QAlarmEventView::OnUpdateChkPos);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &QAlarmEventView::OnUpdateChkPos);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QAlarmEventView::OnUpdateChkPos);
    OnUpdateChkPos();
    header()->installEventFilter(this);
    // The columns are laid out across the viewport here (FitColumns); a stretching last section would
    // widen the header past it.
    header()->setStretchLastSection(false);
    // A vertical scroll bar coming or going changes the room of the columns without resizing the view.
    viewport()->installEventFilter(this);
    // The bar is always there, so that the page filling up with alarms does not narrow every column and
    // draw the whole table again in the middle of a burst.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &QAlarmEventView::OnCloseEditor);
    connect(m_checkAll, &QCheckBox::clicked, this, &QAlarmEventView::OnCheckAllClicked);

    // Building and styling a page of button cells at once holds the GUI thread for tens of milliseconds
    // (the style sheets are matched for every new button); the cells are built ahead, one per turn of
    // the event loop, so the first alarms of a page find them ready.
    m_warmTimer.setSingleShot(true);
    m_warmTimer.setInterval(0);
    connect(&m_warmTimer, &QTimer::timeout, this, &QAlarmEventView::WarmCells);

    // The cells a page replaced in place changed are drawn in the next turn of the event loop: updating
    // the page and drawing it are each a few milliseconds at a high alarm rate, and together they would
    // hold the GUI thread for a frame.
    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setInterval(0);
    connect(&m_repaintTimer, &QTimer::timeout, this, &QAlarmEventView::RepaintReplaced);

    // The same for rows added on top of the page or pushed off its bottom, and for a page reset: moving
    // the rows and their cells, and drawing the moved page, each take milliseconds at a high alarm rate.
    m_shiftRepaintTimer.setSingleShot(true);
    m_shiftRepaintTimer.setInterval(0);
    connect(&m_shiftRepaintTimer, &QTimer::timeout, this, &QAlarmEventView::RepaintShifted);
}

QAlarmEventView::~QAlarmEventView()
{
    // The header outlives this part of the view while the base class tears down and still reports its
    // geometry; nothing of this class may answer then.
    if (QHeaderView* head = header()) {
        disconnect(head, nullptr, this, nullptr);
        head->removeEventFilter(this);
    }
    viewport()->removeEventFilter(this);
}

void QAlarmEventView::setModel(QAbstractItemModel* model)
{
    if (auto* old = qobject_cast<QAlarmEventModel*>(this->model()))
        disconnect(old, nullptr, this, nullptr);
    LXGUI::LXTableView::setModel(model);
    auto* alarms = qobject_cast<QAlarmEventModel*>(model);
    if (alarms) {
        connect(alarms, &QAlarmEventModel::SignalRowCountChanged, this, &QAlarmEventView::OnModelRowCountChanged);
        connect(alarms, &QAlarmEventModel::SignalAlarmEventHandled, this, &QAlarmEventView::OnAlarmEventHandeled);
        connect(alarms, &QAlarmEventModel::SignalSelectionChanged, this, &QAlarmEventView::OnSelectionStatusChanged);
        connect(alarms, &QAlarmEventModel::SignalAlarmEventUnhandled, this, &QAlarmEventView::OnAlarmEventUnhandled);
        connect(alarms, &QAlarmEventModel::SignalPageReplacing, this, &QAlarmEventView::OnPageReplacing);
        connect(alarms, &QAbstractItemModel::rowsAboutToBeInserted, this, &QAlarmEventView::OnRowsShifting);
        connect(alarms, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QAlarmEventView::OnRowsShifting);
        connect(alarms, &QAbstractItemModel::modelAboutToBeReset, this, &QAlarmEventView::OnRowsShifting);
    }
    OnModelRowCountChanged(model ? model->rowCount() : 0);
    FitColumns();
}

void QAlarmEventView::setColumnWidth(int column, int width)
{
    m_wantedWidths[column] = width;
    LXGUI::LXTableView::setColumnWidth(column, width);
    FitColumns();
}

int QAlarmEventView::TitleWidth(int column) const
{
    // The first column's title is the "Check All" box laid over it.
    if (column == 0)
        return m_checkAllContainer->sizeHint().width();
    return header()->sectionSizeHint(column);
}

void QAlarmEventView::FitColumns()
{
    QHeaderView* head = header();
    const int columns = model() && head ? model()->columnCount() : 0;
    const int room = viewport()->width();
    if (columns == 0 || room <= 0 || m_fitting)
        return;
    m_fitting = true;
    QVector<int> least(columns);
    QVector<int> width(columns);
    QList<int> sharing;
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        least[column] = TitleWidth(column);
        // The last column keeps the header's default size unless it was given one.
        const int wanted = m_wantedWidths.value(column, column == columns - 1 ? head->defaultSectionSize() : 0);
        if (wanted <= 0)
            sharing << column;
        width[column] = qMax(wanted, least[column]);
        total += width[column];
    }
    if (total < room && !sharing.isEmpty()) {
        const int extra = room - total;
        for (int i = 0; i < sharing.size(); ++i)
            width[sharing[i]] += extra / sharing.size() + (i < extra % sharing.size() ? 1 : 0);
    } else if (total > room) {
        int slack = 0;
        for (int column = 0; column < columns; ++column)
            slack += width[column] - least[column];
        const int cut = qMin(total - room, slack);
        int done = 0;
        for (int column = 0; column < columns && slack > 0; ++column) {
            const int share = int(qint64(cut) * (width[column] - least[column]) / slack);
            width[column] -= share;
            done += share;
        }
        // What rounding left over comes off the first columns that can still give.
        for (int column = 0; column < columns && done < cut; ++column) {
            if (width[column] > least[column]) {
                --width[column];
                ++done;
            }
        }
    }
    for (int column = 0; column < columns; ++column)
        head->resizeSection(column, width[column]);
    m_fitting = false;
}

QWidget* QAlarmEventView::MakeCell(QWidget* first, QWidget* second)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch();
    for (QWidget* button : {first, second}) {
        if (!button)
            continue;
        layout->addWidget(button);
        connect(static_cast<QPushButton*>(button), &QPushButton::clicked, this, &QAlarmEventView::OnBtnClicked);
    }
    layout->addStretch();
    return cell;
}

QWidget* QAlarmEventView::NewCell(const QByteArray& kind)
{
    QWidget* cell = nullptr;
    if (kind == "status") {
        cell = MakeCell(NewButton("btnHandlingStatus", 16, true));
    } else {
        QWidget* play = NewButton("btnPlay", 18);
        cell = kind == "picture+play" ? MakeCell(NewButton("btnImg", 18), play) : MakeCell(play);
    }
    cell->setProperty(kCellKind, kind);
    ++m_builtCells[kind];
    return cell;
}

void QAlarmEventView::OnModelRowCountChanged(int count)
{
    QAbstractItemModel* model = this->model();
    if (!model)
        return;
    for (int row = 0; row < count; ++row) {
        const QModelIndex operation = model->index(row, kColumnOperation);
        const QModelIndex type = model->index(row, kColumnType);
        QByteArray kind;
        if (type.data(QAlarmEventModel::RoleState).toInt() == 1)
            kind = type.data(QAlarmEventModel::RoleOffersPicture).toBool() ? "picture+play" : "play";
        QWidget* present = indexWidget(operation);
        // A page replaced in place keeps its cells; a row that now holds another kind of alarm gives its
        // cell back for one of the right kind.
        if (present && present->property(kCellKind).toByteArray() != kind) {
            closePersistentEditor(operation);
            present = nullptr;
        }
        if (!present && !kind.isEmpty()) {
            QWidget* cell = TakeCell(kind);
            setIndexWidget(operation, cell ? cell : NewCell(kind));
        }
        const QModelIndex status = model->index(row, kColumnStatus);
        QWidget* cell = indexWidget(status);
        if (!cell) {
            cell = TakeCell("status");
            if (!cell)
                cell = NewCell("status");
            setIndexWidget(status, cell);
        }
        cell->findChild<QPushButton*>()->setChecked(status.data(QAlarmEventModel::RoleState).toInt()
                                                    == kStateHandled);
    }
    // The cells are placed now rather than by the view's deferred layout, which comes after the next
    // paint: a page of new alarms is then painted once, not once without and once with its buttons.
    // A page replaced in place keeps its rows where they are; the layout its swapped cells ask for repaints
    // the whole page, and is left for the turn that draws the page's changes.
    if (!m_repaintTimer.isActive())
        executeDelayedItemsLayout();
    m_warmTimer.start();
}

void QAlarmEventView::OnPageReplacing()
{
    // What the page shows now, so that only the cells that will show something else are drawn again
    // (a page of text and button cells drawn whole holds the GUI thread for a frame or more).
    m_replacing = isVisible();
    m_replacedLooks = m_replacing ? PageLooks() : QVector<QVariant>();
    m_replacedDirty = QRegion();
    // As a reset would: an open remark editor closes without storing what was typed, and nothing stays
    // selected or current on rows that are about to hold other alarms.
    if (m_editIndex.isValid()) {
        if (QWidget* editor = indexWidget(m_editIndex))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    m_editIndex = QPersistentModelIndex();
    if (QItemSelectionModel* selection = selectionModel()) {
        // Clearing the selection this way tells nobody: the rows it held are drawn again here.
        if (m_replacing) {
            QModelIndexList rows = selection->selectedRows();
            if (selection->currentIndex().isValid())
                rows << selection->currentIndex();
            for (const QModelIndex& row : rows) {
                const QRect cell = visualRect(row);
                m_replacedDirty += QRect(0, cell.top(), viewport()->width(), cell.height());
            }
        }
        selection->reset();
    }
}

QVector<QVariant> QAlarmEventView::PageLooks() const
{
    QVector<QVariant> looks;
    QAbstractItemModel* model = this->model();
    if (!model || model->columnCount() <= kColumnRemark)
        return looks;
    const int rows = model->rowCount();
    looks.reserve(rows * kLooksPerRow);
    for (int row = 0; row < rows; ++row) {
        // A row keeps its number while the page is replaced in place; only its check box can change.
        looks << model->index(row, kColumnNumber).data(Qt::CheckStateRole);
        for (int column = kColumnNumber + 1; column <= kColumnRemark; ++column)
            looks << model->index(row, column).data(Qt::DisplayRole);
    }
    return looks;
}

void QAlarmEventView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QVector<int>& roles)
{
    const bool replacing = m_replacing;
    m_replacing = false;
    const QVector<QVariant> before = std::move(m_replacedLooks);
    m_replacedLooks.clear();
    QAbstractItemModel* model = this->model();
    if (!replacing || !model || topLeft == bottomRight || topLeft.parent().isValid() || !isVisible()) {
        LXGUI::LXTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QVector<QVariant> after = PageLooks();
    if (after.size() != before.size() || after.isEmpty()) {
        LXGUI::LXTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    QRegion dirty = m_replacedDirty;
    m_replacedDirty = QRegion();
    // The button columns show only their cells, which the row count's signal sets right.
    const int lastColumn = qMin(bottomRight.column(), kColumnRemark);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= lastColumn; ++column) {
            const int at = row * kLooksPerRow + column;
            if (at >= after.size() || after.at(at) == before.at(at))
                continue;
            const QModelIndex index = model->index(row, column);
            dirty += visualRect(index);
            // An open editor (not a button cell) shows the new data, as the base class would have it.
            QWidget* editor = indexWidget(index);
            if (editor && !editor->property(kCellKind).isValid())
                itemDelegate(index)->setEditorData(editor, index);
        }
    }
    // The base class measures the row height again when the top row changes, and repaints the whole
    // page itself when that height changed; told of the one cell, it repaints only that one.
    LXGUI::LXTableView::dataChanged(topLeft, topLeft, roles);
    // Kept where the cells lie in the table, not in the viewport, in case the view scrolls meanwhile.
    dirty.translate(horizontalOffset(), verticalOffset());
    m_repaintDirty += dirty;
    m_repaintTimer.start();
}

void QAlarmEventView::RepaintReplaced()
{
    QRegion dirty = std::move(m_repaintDirty);
    m_repaintDirty = QRegion();
    executeDelayedItemsLayout();
    dirty.translate(-horizontalOffset(), -verticalOffset());
    viewport()->update(dirty);
}

void QAlarmEventView::OnRowsShifting()
{
    // Before the rows move, so that nothing they move is marked for drawing in this turn; turning the
    // updates back on draws the whole viewport once.
    if (!isVisible() || m_shiftRepaintTimer.isActive())
        return;
    viewport()->setUpdatesEnabled(false);
    m_shiftRepaintTimer.start();
}

void QAlarmEventView::RepaintShifted()
{
    viewport()->setUpdatesEnabled(true);
}

void QAlarmEventView::WarmCells()
{
    auto* alarms = qobject_cast<QAlarmEventModel*>(model());
    if (!alarms)
        return;
    const int wanted = qMin(alarms->GetPageSize(), kMaxSpareCells);
    for (const char* kind : kCellKinds) {
        if (m_builtCells.value(kind) >= wanted)
            continue;
        QWidget* cell = NewCell(kind);
        cell->setParent(viewport());
        cell->hide();
        cell->ensurePolished();
        cell->layout()->activate();
        if (!KeepCell(cell))
            delete cell;
        m_warmTimer.start();
        return;
    }
}

bool QAlarmEventView::KeepCell(QWidget* cell)
{
    const QByteArray kind = cell ? cell->property(kCellKind).toByteArray() : QByteArray();
    if (kind.isEmpty())
        return false;
    QList<QPointer<QWidget>>& spare = m_spareCells[kind];
    if (spare.size() >= kMaxSpareCells)
        return false;
    cell->hide();
    spare.append(cell);
    return true;
}

QWidget* QAlarmEventView::TakeCell(const QByteArray& kind)
{
    QList<QPointer<QWidget>>& spare = m_spareCells[kind];
    while (!spare.isEmpty()) {
        if (QWidget* cell = spare.takeLast())
            return cell;
    }
    return nullptr;
}

void QAlarmEventView::OnBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    QWidget* cell = button ? button->parentWidget() : nullptr;
    if (!cell || !model())
        return;
    const QModelIndex index = indexAt(cell->pos());
    if (!index.isValid())
        return;
    const QString name = button->objectName();
    if (name == QLatin1String("btnHandlingStatus")) {
        // A handled alarm cannot be reopened.
        if (button->isChecked())
            model()->setData(index, QVariant(), QAlarmEventModel::RoleState);
        else
            button->setChecked(true);
    } else if (name == QLatin1String("btnImg")) {
        emit SignalOpenImg(index);
    } else if (name == QLatin1String("btnPlay")) {
        emit SignalOpenPlayer(index);
    }
}

void QAlarmEventView::OnAlarmEventHandeled(int row)
{
    QWidget* cell = model() ? indexWidget(model()->index(row, kColumnStatus)) : nullptr;
    auto* button = cell ? cell->findChild<QPushButton*>() : nullptr;
    if (button && !button->isChecked())
        button->setChecked(true);
}

void QAlarmEventView::OnAlarmEventUnhandled(int row)
{
    QWidget* cell = model() ? indexWidget(model()->index(row, kColumnStatus)) : nullptr;
    auto* button = cell ? cell->findChild<QPushButton*>() : nullptr;
    if (button)
        button->setChecked(false);
}

void QAlarmEventView::OnUpdateChkPos()
{
    QHeaderView* head = header();
    if (!head)
        return;
    m_checkAllContainer->setGeometry(head->x() + head->sectionViewportPosition(0), head->y(), head->sectionSize(0),
                                     head->height());
    m_checkAllContainer->raise();
}

void QAlarmEventView::OnSelectionStatusChanged(int state)
{
    m_checkAll->setCheckState(Qt::CheckState(state));
}

void QAlarmEventView::OnCheckAllClicked()
{
    if (m_checkAll->checkState() == Qt::PartiallyChecked)
        m_checkAll->setCheckState(Qt::Checked);
    const Qt::CheckState state = m_checkAll->checkState();
    auto* alarms = qobject_cast<QAlarmEventModel*>(model());
    if (!model() || model()->rowCount() == 0) {
        m_checkAll->setCheckState(Qt::Unchecked);
        return;
    }
    if (alarms)
        disconnect(alarms, &QAlarmEventModel::SignalSelectionChanged, this, &QAlarmEventView::OnSelectionStatusChanged);
    for (int row = 0; row < model()->rowCount(); ++row)
        model()->setData(model()->index(row, 0), int(state), Qt::CheckStateRole);
    if (alarms)
        connect(alarms, &QAlarmEventModel::SignalSelectionChanged, this, &QAlarmEventView::OnSelectionStatusChanged);
}

void QAlarmEventView::mousePressEvent(QMouseEvent* event)
{
    LXGUI::LXTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && (index.flags() & Qt::ItemIsEditable)) {
        edit(index, QAbstractItemView::AllEditTriggers, event);
        m_editIndex = index;
    }
}

void QAlarmEventView::OnCloseEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!m_editIndex.isValid() || hint != QAbstractItemDelegate::NoHint || !model())
        return;
    if (!(m_editIndex.flags() & Qt::ItemIsEditable))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model()->setData(m_editIndex, line->text(), Qt::EditRole);
}

bool QAlarmEventView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header() && event->type() == QEvent::Resize)
        OnUpdateChkPos();
    else if (watched == viewport() && event->type() == QEvent::Resize)
        FitColumns();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void QAlarmEventView::paintEvent(QPaintEvent* event)
{
    m_painting = &event->region();
    LXGUI::LXTableView::paintEvent(event);
    m_painting = nullptr;
}

bool QAlarmEventView::IsBeingPainted(const QRect& cell) const
{
    return !m_painting || m_painting->intersects(cell);
}

void QAlarmEventView::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXTableView::resizeEvent(event);
    if (model() && header() && model()->columnCount() > 0)
        LXGUI::LXTableView::setColumnWidth(model()->columnCount() - 1, header()->defaultSectionSize());
    FitColumns();
}
