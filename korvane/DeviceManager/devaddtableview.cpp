/*
 * Shows one proxy model through two views side by side and keeps their scroll position, selection
 * and check boxes in step. SetupUi builds the widgets, the constructor wires scroll bars and
 * signals, and mouse and selection handling starts once SetModel has run. A tick arrives as
 * dataChanged and becomes a selection, while a selection change is written back as ticks; each
 * direction cuts the other's connection while it writes, so the two can't chase each other. The
 * event filter treats clicks on empty space and levels the two viewports, with the Ctrl and Shift
 * flags kept by the key handlers.
 */
#include "DeviceManager/devaddtableview.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "DeviceManager/devmanageskin.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/styledcopytableview.h"

namespace {
// Has to equal kColOperate in devaddwidget.cpp: the main view hides this column and the operation
// view shows just this one.
constexpr int kOperateColumn = 7;
// Shares of 850 of the main view's width, by column (column 7 lives in the operate view).
constexpr int kColumnShares[] = {60, 125, 100, 100, 115, 50, 75, 0, 75, 100, 100, 120, 120};
} // namespace

DevAddTableview::DevAddTableview(QWidget* parent)
    : QWidget(parent)
{
    // Comes first because the lines below use the views it creates.
    SetupUi();

    m_tabviewDevice->setSortingEnabled(true);
    m_tabviewDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabviewDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabviewDevice->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Scrolling goes through the operation view's bar; the hidden bar still exists and carries the
    // value in the connections below.
    m_tabviewDevice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabviewDevice->setMouseTracking(true);
    m_tabviewDevice->horizontalScrollBar()->installEventFilter(this);
    // Mouse events go to the viewport and not to the view itself, so the filter has to sit there.
    m_tabviewDevice->viewport()->installEventFilter(this);

    m_tabviewOperate->setSortingEnabled(true);
    m_tabviewOperate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabviewOperate->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabviewOperate->viewport()->installEventFilter(this);

    // The two connections form a loop that ends by itself, as setValue emits nothing when the
    // value stays the same: main to 5 sets the other to 5, whose answer of 5 changes nothing.
    connect(m_tabviewDevice->verticalScrollBar(), &QScrollBar::valueChanged, m_tabviewOperate->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_tabviewOperate->verticalScrollBar(), &QScrollBar::valueChanged, m_tabviewDevice->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_tabviewDevice, &QAbstractItemView::doubleClicked, this, &DevAddTableview::OnRowDoubleClickedSelected);
    connect(m_tabviewOperate, &QAbstractItemView::doubleClicked, this, &DevAddTableview::OnRowDoubleClickedSelected);
    connect(m_tabviewDevice->header(), &QHeaderView::sectionClicked, this, &DevAddTableview::SignalSectionClicked);
    connect(m_tabviewOperate, &LXGUI::LXTableView::SignalPixmapClicked, this, &DevAddTableview::SignalOperateBtnClicked);

    setFocusPolicy(Qt::StrongFocus);
    DevManageSkin::ApplyStyleSheet(this, QStringLiteral("DevAddTableview.css"));
}

DevAddTableview::~DevAddTableview()
{
    // QWidget deletes the child views after this body has run, so the filters come off first and
    // teardown events don't reach eventFilter.
    m_tabviewDevice->horizontalScrollBar()->removeEventFilter(this);
    m_tabviewDevice->viewport()->removeEventFilter(this);
    m_tabviewOperate->viewport()->removeEventFilter(this);
}

void DevAddTableview::SetupUi()
{
    setObjectName(QStringLiteral("DevAddTableview"));
    setWindowTitle(QStringLiteral("DevAddTableview"));
    resize(575, 534);
    auto* verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(0);
    verticalLayout2->addLayout(horizontalLayout);

    // The component library's view draws the model's select-all box in the header of column 0 and ticks or
    // unticks every row with it; the ticks then select the rows like any other tick.
    m_tabviewDevice = new StyledCopyTableView(this);
    m_tabviewDevice->setObjectName(QStringLiteral("tabviewDevice"));
    horizontalLayout->addWidget(m_tabviewDevice);

    m_wgtSpace = new QWidget(this);
    m_wgtSpace->setObjectName(QStringLiteral("wgtSpace"));
    m_wgtSpace->setFixedWidth(9);
    auto* verticalLayout3 = new QVBoxLayout(m_wgtSpace);
    verticalLayout3->setSpacing(0);
    verticalLayout3->setContentsMargins(0, 0, 0, 0);
    auto* spacerUp = new QWidget(m_wgtSpace);
    spacerUp->setObjectName(QStringLiteral("wgtSpacerUp"));
    spacerUp->setMaximumWidth(9);
    auto* spacerDown = new QWidget(m_wgtSpace);
    spacerDown->setObjectName(QStringLiteral("wgtSpacerDown"));
    spacerDown->setMaximumWidth(9);
    verticalLayout3->addWidget(spacerUp);
    verticalLayout3->addWidget(spacerDown);
    horizontalLayout->addWidget(m_wgtSpace);

    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setSpacing(0);
    m_wgtFrame = new QWidget(this);
    m_wgtFrame->setObjectName(QStringLiteral("wgtFrame"));
    m_wgtFrame->setFixedWidth(151);
    auto* gridLayout = new QGridLayout(m_wgtFrame);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_tabviewOperate = new LXGUI::LXTableView(m_wgtFrame);
    m_tabviewOperate->setObjectName(QStringLiteral("tabviewOperate"));
    m_tabviewOperate->setFixedWidth(150);
    m_tabviewOperate->setFrameShape(QFrame::NoFrame);
    m_tabviewOperate->setLineWidth(0);
    gridLayout->addWidget(m_tabviewOperate, 0, 0);
    // Blank strip below the operation view. While shown it is as tall as the main view's
    // horizontal scroll bar, so both viewports keep the same height and the rows stay level.
    m_widget = new QWidget(m_wgtFrame);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setFixedWidth(200);
    gridLayout->addWidget(m_widget, 1, 0);
    verticalLayout->addWidget(m_wgtFrame);
    horizontalLayout->addLayout(verticalLayout);

    // Until the main view shows a horizontal scroll bar there is nothing to keep level with.
    m_widget->hide();
    m_wgtSpace->hide();
}

// The model needs its columns before this call, since they are hidden by number here. Both views
// get the model first and the shared selection model after that.
void DevAddTableview::SetModel(QSortFilterProxyModel* model)
{
    m_model = model;
    m_tabviewDevice->setModel(model);
    m_tabviewDevice->setColumnHidden(kOperateColumn, true);
    m_tabviewOperate->setModel(model);
    // setModel gives a view a selection model of its own, and Qt accepts a foreign one only if it
    // works on the same model, hence this place after both setModel calls.
    m_tabviewOperate->setSelectionModel(m_tabviewDevice->selectionModel());
    // The rows belong to the shared proxy, so a click on this view's header must not reorder them.
    m_tabviewOperate->setSortingEnabled(false);
    for (int column = 0; column < model->columnCount(); ++column)
        m_tabviewOperate->setColumnHidden(column, column != kOperateColumn);
    m_tabviewOperate->header()->setStretchLastSection(true);
    ConnectCheckBoxes();
    ConnectSelection();
}

// The handle is stored so that the slot can be cut off while ticks are written. Disconnect before
// calling this again, or one dataChanged would run OnCheckBoxStateChanged twice.
void DevAddTableview::ConnectCheckBoxes()
{
    m_checkConnection =
        connect(m_model, &QAbstractItemModel::dataChanged, this, &DevAddTableview::OnCheckBoxStateChanged);
}

void DevAddTableview::ConnectSelection()
{
    m_selectionConnection = connect(m_tabviewDevice->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                    &DevAddTableview::OnSelectionChanged);
}

void DevAddTableview::SetColumnHidden(int column, bool hide)
{
    m_tabviewDevice->setColumnHidden(column, hide);
}

void DevAddTableview::SetSortIndicatorShown(bool show)
{
    m_tabviewDevice->header()->setSortIndicatorShown(show);
}

void DevAddTableview::SetSortIndicator(int column, Qt::SortOrder order)
{
    m_tabviewDevice->header()->setSortIndicator(column, order);
}

Qt::SortOrder DevAddTableview::GetSortIndicatorOrder() const
{
    return m_tabviewDevice->header()->sortIndicatorOrder();
}

void DevAddTableview::SortByColumn(int column, Qt::SortOrder order)
{
    m_tabviewDevice->sortByColumn(column, order);
}

// Both views must hide the same rows, or the operation buttons would stand beside the wrong
// device.
void DevAddTableview::SetRowHidden(int row, const QModelIndex& parent, bool hide)
{
    m_tabviewDevice->setRowHidden(row, parent, hide);
    m_tabviewOperate->setRowHidden(row, parent, hide);
}

// Takes a proxy row and returns the source model's own item. The result is null without a model,
// with another kind of source model, or for a row outside the proxy, so callers test it.
QStandardItem* DevAddTableview::SourceCheckItem(int proxyRow) const
{
    if (m_model == nullptr)
        return nullptr;
    auto* source = qobject_cast<QStandardItemModel*>(m_model->sourceModel());
    if (source == nullptr)
        return nullptr;
    return source->itemFromIndex(m_model->mapToSource(m_model->index(proxyRow, 0)));
}

void DevAddTableview::OnRowDoubleClickedSelected(const QModelIndex& index)
{
    emit SignalRowDoubleClicked(index.row());
}

// Ignores the reported difference and rebuilds the ticks from the whole selection. With rows 1 and
// 2 ticked and rows 2 and 5 selected, the first loop clears both ticks and the second sets 2 and
// 5.
void DevAddTableview::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (m_model == nullptr)
        return;
    const QModelIndexList selected = m_tabviewDevice->selectionModel()->selectedRows(0);
    // Each setCheckState below emits dataChanged; still connected, the first one would rebuild the
    // selection from half-written ticks.
    disconnect(m_checkConnection);
    if (selected.isEmpty())
        m_tabviewDevice->setCurrentIndex(QModelIndex());
    // The check boxes become a copy of the selection.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = SourceCheckItem(row);
        if (item != nullptr && item->checkState() == Qt::Checked)
            item->setCheckState(Qt::Unchecked);
    }
    for (const QModelIndex& index : selected) {
        QStandardItem* item = SourceCheckItem(index.row());
        if (item != nullptr && item->checkState() == Qt::Unchecked)
            item->setCheckState(Qt::Checked);
    }
    ConnectCheckBoxes();
}

// Runs for a change of any role in column 0, so the numbers the page writes in RenumberRows land
// here too. That does no harm to the selection, because it is rebuilt from the ticks.
void DevAddTableview::OnCheckBoxStateChanged(const QModelIndex& topLeft, const QModelIndex&)
{
    if (m_model == nullptr || topLeft.column() != 0)
        return;
    // clearSelection below would otherwise call OnSelectionChanged with nothing selected, and that
    // would untick the boxes just read.
    disconnect(m_selectionConnection);
    QItemSelection selection;
    // The range spans the hidden columns as well, because selectedRows reports a row only when all
    // its columns are selected.
    const int lastColumn = m_model->columnCount() - 1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = SourceCheckItem(row);
        if (item != nullptr && item->checkState() == Qt::Checked)
            selection.select(m_model->index(row, 0), m_model->index(row, lastColumn));
    }
    QItemSelectionModel* selectionModel = m_tabviewDevice->selectionModel();
    selectionModel->clearSelection();
    selectionModel->select(selection, QItemSelectionModel::Select);
    ConnectSelection();
}

void DevAddTableview::OnSectionResized(int, int, int)
{
}

// The viewport that got the press also gets the release, even over the other view, so x may lie
// outside it. With widths 800 and 150, the main view accepts 0 < x < 950 and the operation view
// -800 < x < 150.
bool DevAddTableview::ReleaseWithinTable(QObject* viewport, int x) const
{
    const int mainWidth = m_tabviewDevice->width();
    const int operateWidth = m_tabviewOperate->width();
    if (viewport == m_tabviewDevice->viewport())
        return x > 0 && x < mainWidth + operateWidth;
    return x > -mainWidth && x < operateWidth;
}

bool DevAddTableview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabviewDevice->horizontalScrollBar()) {
        if (event->type() == QEvent::Show) {
            m_widget->setFixedHeight(m_tabviewDevice->horizontalScrollBar()->height());
            m_widget->show();
            m_wgtSpace->show();
        } else if (event->type() == QEvent::Hide) {
            m_widget->hide();
            m_wgtSpace->hide();
        }
        return QWidget::eventFilter(watched, event);
    }
    const bool isViewport = watched == m_tabviewDevice->viewport() || watched == m_tabviewOperate->viewport();
    if (!isViewport || m_model == nullptr)
        return QWidget::eventFilter(watched, event);
    LXGUI::LXTableView* view = watched == m_tabviewDevice->viewport() ? m_tabviewDevice : m_tabviewOperate;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!view->indexAt(mouse->pos()).isValid()) {
            m_emptyPress = true;
            // The filter runs before the view handles the press, so this is still the selection
            // from before the click.
            m_pressedRows = m_tabviewDevice->selectionModel()->selectedRows(0);
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_emptyPress && !view->indexAt(mouse->pos()).isValid() && mouse->pos().y() > 0 &&
            ReleaseWithinTable(watched, mouse->pos().x())) {
            // A plain click on empty space ends here: OnSelectionChanged unticks the boxes. With
            // Ctrl or Shift held, the remembered rows are ticked and selected again below.
            m_tabviewDevice->selectionModel()->clearSelection();
            if (m_ctrlHeld || m_shiftHeld) {
                QItemSelection selection;
                const int lastColumn = m_model->columnCount() - 1;
                for (const QModelIndex& index : qAsConst(m_pressedRows)) {
                    if (!index.isValid())
                        continue;
                    // The connection is cut around the tick, as it would otherwise rebuild the
                    // selection in the middle of the loop.
                    disconnect(m_checkConnection);
                    if (QStandardItem* item = SourceCheckItem(index.row()))
                        item->setCheckState(Qt::Checked);
                    ConnectCheckBoxes();
                    selection.select(m_model->index(index.row(), 0), m_model->index(index.row(), lastColumn));
                }
                m_tabviewDevice->selectionModel()->select(selection, QItemSelectionModel::Select);
            }
        }
        // Dropped on each release, so a later one can't act on an old press or on indexes that
        // rows have since moved away from.
        m_emptyPress = false;
        m_pressedRows.clear();
    }
    return QWidget::eventFilter(watched, event);
}

void DevAddTableview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        m_ctrlHeld = true;
    else if (event->key() == Qt::Key_Shift)
        m_shiftHeld = true;
}

void DevAddTableview::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        m_ctrlHeld = false;
    else if (event->key() == Qt::Key_Shift)
        m_shiftHeld = false;
}

// A header text 60 pixels wide needs 88, and 108 if it also carries a check state, as the page
// sets for column 0.
int DevAddTableview::HeaderRoom(int column) const
{
    if (m_model == nullptr)
        return 0;
    // Header texts are drawn bold, with the section's padding and room for the sort arrow.
    QFont font = m_tabviewDevice->header()->font();
    font.setBold(true);
    const QString text = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    int room = QFontMetrics(font).horizontalAdvance(text) + 28;
    if (m_model->headerData(column, Qt::Horizontal, Qt::CheckStateRole).isValid())
        room += 20;
    return room;
}

void DevAddTableview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Columns share the width, but none gets narrower than its header: a narrow list scrolls sideways
    // instead of cutting every cell.
    const int available = width() - m_tabviewOperate->width();
    for (int column = 0; column < int(sizeof(kColumnShares) / sizeof(kColumnShares[0])); ++column) {
        if (column == kOperateColumn)
            continue;
        // Multiplying before dividing keeps small shares alive: 700 * 60 / 850 gives 49, whereas
        // 60 / 850 alone would be 0. At 850 available, column 1 gets 125 unless its header needs
        // more. Widths dragged by hand last until the next resize.
        m_tabviewDevice->setColumnWidth(column, qMax(available * kColumnShares[column] / 850, HeaderRoom(column)));
    }
}
