/*
 * Lays real widgets over three columns of the binding table: a delete button and two switches per
 * row. A new model and a changed row count both lead to OnModelRowCountChanged, which adds the
 * widgets that are missing. Their signals meet in OnBtnClicked, which finds the row by searching
 * for the clicked widget's cell, so no widget keeps a row number that a removal would make stale.
 * Switch changes go to the model through setData, while a deletion leaves as a signal for the
 * owner to act on.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoviewdelegate.h"
#include "lxgui/lxswitchbutton.h"
#include "qtalclientapp.h"

namespace {
// Object names only: OnBtnClicked tells the widgets apart by their column, not by these.
const char kDelName[] = "btnDel";
const char kVideoName[] = "btnVideo";
const char kRecordName[] = "btnRecord";
} // namespace

QAlarmVideoView::QAlarmVideoView(QWidget* parent) : LXGUI::LXTableView(parent)
{
    // setItemDelegate takes no ownership, so the view is made the delegate's parent to have it
    // deleted.
    setItemDelegate(new QAlarmVideoViewDelegate(this));
}

QAlarmVideoView::~QAlarmVideoView() = default;

void QAlarmVideoView::setModel(QAbstractItemModel* model)
{
    // model() returns the new model once the base class has run, so the old one has to be
    // disconnected first.
    if (auto* old = qobject_cast<QAlarmVideoModel*>(this->model()))
        disconnect(old, nullptr, this, nullptr);
    LXGUI::LXTableView::setModel(model);
    if (auto* table = qobject_cast<QAlarmVideoModel*>(model))
        connect(table, &QAlarmVideoModel::SignalRowCountChanged, this, &QAlarmVideoView::OnModelRowCountChanged);
    // Rows the model already holds get their widgets now instead of at the next count change.
    OnModelRowCountChanged(model != nullptr ? model->rowCount() : 0);
}

// Returns a wrapper that centres the switch. The switch must stay a direct child of the wrapper,
// because OnBtnClicked looks up the button's parent among the index widgets.
QWidget* QAlarmVideoView::MakeSwitchCell(const QString& name, bool on)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 7, 0, 0);
    auto* button = new LXGUI::LXSwitchButton(cell);
    button->setObjectName(name);
    button->setFixedWidth(36);
    // Set before the connect below, so the initial state cannot arrive in OnBtnClicked as a user's
    // change.
    button->setToggle(on);
    layout->addStretch();
    layout->addWidget(button);
    layout->addStretch();
    connect(button, &QAbstractButton::toggled, this, &QAlarmVideoView::OnBtnClicked);
    return cell;
}

// Builds widgets only for cells that have none, so it can run after any count change. If rows 0
// and 1 still have theirs, a count of 3 builds just those of row 2. Existing switches are not
// reread from the model.
void QAlarmVideoView::OnModelRowCountChanged(int count)
{
    QAbstractItemModel* table = model();
    if (table == nullptr)
        return;
    for (int row = 0; row < count; ++row) {
        const QModelIndex del = table->index(row, QAlarmVideoModel::ColOperation);
        if (del.isValid() && indexWidget(del) == nullptr) {
            auto* cell = new QWidget;
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* button = new QPushButton(cell);
            button->setObjectName(QLatin1String(kDelName));
            button->setFixedSize(18, 18);
            button->setFocusPolicy(Qt::NoFocus);
            layout->addStretch();
            layout->addWidget(button);
            layout->addStretch();
            connect(button, &QPushButton::clicked, this, &QAlarmVideoView::OnBtnClicked);
            setIndexWidget(del, cell);
        }
        const QModelIndex video = table->index(row, QAlarmVideoModel::ColAutoOpen);
        if (video.isValid() && indexWidget(video) == nullptr)
            setIndexWidget(video, MakeSwitchCell(QLatin1String(kVideoName), video.data(Qt::UserRole).toBool()));
        const QModelIndex record = table->index(row, QAlarmVideoModel::ColRecord);
        if (record.isValid() && indexWidget(record) == nullptr) {
            QWidget* cell = MakeSwitchCell(QLatin1String(kRecordName), record.data(Qt::UserRole).toBool());
            // E-maps and multi-play pictures cannot be recorded.
            const int stream = table->index(row, QAlarmVideoModel::ColStream).data(Qt::UserRole).toInt();
            // Disabling the wrapper disables the switch inside it too.
            cell->setEnabled(stream != -2 && stream != 0);
            setIndexWidget(record, cell);
        }
    }
}

// Only answers whether the other switch is on in the model; the write is left to the caller.
bool QAlarmVideoView::AcceptSwitchOff(int row, int otherColumn)
{
    return model()->index(row, otherColumn).data(Qt::UserRole).toBool();
}

void QAlarmVideoView::OnBtnClicked()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    QAbstractItemModel* table = model();
    if (button == nullptr || table == nullptr)
        return;
    QWidget* cell = button->parentWidget();
    int row = -1;
    int column = -1;
    // Rows shift when one is removed, so the position is searched anew on each click.
    for (int r = 0; r < table->rowCount() && row < 0; ++r) {
        for (const int c : {QAlarmVideoModel::ColOperation, QAlarmVideoModel::ColAutoOpen, QAlarmVideoModel::ColRecord}) {
            if (indexWidget(table->index(r, c)) == cell) {
                row = r;
                column = c;
                break;
            }
        }
    }
    if (row < 0)
        return;
    if (column == QAlarmVideoModel::ColOperation) {
        emit SignalDelBtnClicked(row);
        return;
    }
    auto* toggle = qobject_cast<LXGUI::LXSwitchButton*>(button);
    if (toggle == nullptr)
        return;
    const bool on = toggle->isChecked();
    const int other = column == QAlarmVideoModel::ColAutoOpen ? QAlarmVideoModel::ColRecord : QAlarmVideoModel::ColAutoOpen;
    // Example: record is off and the user turns auto-open off. Then other is ColRecord, its value
    // is false, and the change is refused.
    if (!on && !AcceptSwitchOff(row, other)) {
        // Every binding must still either show or record its video.
        TalClientApp().AddNotification(QString(), tr("Video and record can not be both shutdown."), 1);
        // The model has not been written yet, so only the widget has to go back on.
        toggle->setToggle(true);
        return;
    }
    table->setData(table->index(row, column), on, Qt::EditRole);
}

void QAlarmVideoView::mousePressEvent(QMouseEvent* event)
{
    LXGUI::LXTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    // AllEditTriggers makes Qt open the editor whatever edit triggers the view is set to.
    if (index.flags() & Qt::ItemIsEditable)
        edit(index, QAbstractItemView::AllEditTriggers, event);
    emit SignalClicked(index);
}

// The same cell may be reported many times in a row, so receivers must cope with repeats. Without
// mouse tracking, Qt delivers moves only while a button is held.
void QAlarmVideoView::mouseMoveEvent(QMouseEvent* event)
{
    LXGUI::LXTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit SignalClicked(index);
}

void QAlarmVideoView::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXTableView::resizeEvent(event);
    QHeaderView* head = header();
    // Puts the last column back to the default width after the base class has laid out the view.
    // With 8 columns this is section 7, ColOperation.
    if (model() != nullptr && model()->columnCount() > 0 && head != nullptr)
        head->resizeSection(model()->columnCount() - 1, head->defaultSectionSize());
}
