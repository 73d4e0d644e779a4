/*
 * Shows one task as a fixed-size tile and turns input on it into signals that carry task names;
 * changing the stored task is left to the receivers. SetTaskInfo brings in the name and the split,
 * and from then on the text of the name label is the identity that the rename, edit, delete and
 * swap signals report. Renaming swaps the label for a line edit and back. Dragging carries the
 * label's text to another tile, and the tile dropped on emits the swap request.
 */
#include "RealPlayCtrl/TaskEdit/qtaskbutton.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "RealPlayCtrl/TaskEdit/trimspaceandtab.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/Split/qeditsplitcontrol.h"
#include "lxgui/lxlineedit.h"

namespace {

bool SameSplit(const SplitInfo_t& a, const SplitInfo_t& b)
{
    if (a.row != b.row || a.col != b.col || a.count != b.count)
        return false;
    // All MaxWindows slots are compared, not just the first count of them, so a difference in a
    // slot past count also makes the splits unequal.
    for (int i = 0; i < SplitInfo_t::MaxWindows; ++i) {
        const SplitWndInfo_t& x = a.wnds[i];
        const SplitWndInfo_t& y = b.wnds[i];
        if (x.enable != y.enable || x.combine != y.combine || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 ||
            x.y2 != y.y2)
            return false;
    }
    return true;
}

} // namespace

// Key under which mouseMoveEvent stores the dragged task's name; AcceptsDrag and dropEvent look
// for the same key.
const char* const QTaskButton::MimeFormat = "Application/QTaskButton/TaskName";

QTaskButton::QTaskButton(QWidget* parent) : QWidget(parent)
{
    // SetupUi has to come first, because Init uses the child widgets it creates.
    SetupUi();
    Init();
}

QTaskButton::~QTaskButton() = default;

void QTaskButton::SetupUi()
{
    setObjectName(QStringLiteral("QTaskButton"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("wndBg"));
    outer->addWidget(m_form);

    auto* inner = new QVBoxLayout(m_form);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(5);
    inner->setContentsMargins(5, 5, 5, 5);
    m_lblImg = new QLabel(m_form);
    m_lblImg->setObjectName(QStringLiteral("lblImg"));
    // The image label takes the height that the name row leaves. With a row 24 high, the 190 x 124
    // tile gives it 180 x 85 after the margins and spacing of 5.
    m_lblImg->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    inner->addWidget(m_lblImg);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    m_lblTextName = new QLabel(m_form);
    m_lblTextName->setObjectName(QStringLiteral("lblTextName"));
    m_lblTextName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_lblTextName->setMinimumSize(70, 24);
    row->addWidget(m_lblTextName);
    m_edtTaskName = new LXGUI::LXLineEdit(m_form);
    m_edtTaskName->setObjectName(QStringLiteral("edtTaskName"));
    m_edtTaskName->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_edtTaskName->setMinimumSize(70, 24);
    m_edtTaskName->setMaximumWidth(70);
    row->addWidget(m_edtTaskName);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnEdit = new QPushButton(m_form);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnEdit->setFixedSize(18, 18);
    row->addWidget(m_btnEdit);
    m_btnDel = new QPushButton(m_form);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setFixedSize(18, 18);
    row->addWidget(m_btnDel);
    inner->addLayout(row);
}

void QTaskButton::Init()
{
    setAcceptDrops(true);
    m_edtTaskName->hide();
    setFixedSize(190, 124);
    m_edtTaskName->setMaxLength(TaskPlanSchemeManager::MaxTaskNameLength);
    m_lblTextName->installEventFilter(this);
    m_lblImg->installEventFilter(this);
    connect(m_edtTaskName, &QLineEdit::editingFinished, this, &QTaskButton::OnTaskNameEdited);
    connect(m_btnEdit, &QPushButton::clicked, this, &QTaskButton::OnEditTask);
    connect(m_btnDel, &QPushButton::clicked, this, &QTaskButton::OnDelTask);
    // Queued: the caller shows the plan again first, then the editor opens on the fresh tile.
    connect(this, &QTaskButton::SignalInternalEditTaskName, this, &QTaskButton::OnEditTaskName,
            Qt::QueuedConnection);
}

void QTaskButton::SetTaskInfo(const MonitorTask_t& task)
{
    m_lblTextName->setText(task.strName);
    m_lblTextName->setToolTip(task.strName);
    m_edtTaskName->setText(task.strName);
    // The name is refreshed on each call, the thumbnail only for a different split. m_task must be
    // assigned before UpdateThumbnail, which reads the split from it.
    if (!SameSplit(task.stSplitInfo, m_task.stSplitInfo)) {
        m_task = task;
        UpdateThumbnail();
    }
}

QString QTaskButton::GetTaskName() const
{
    return m_lblTextName->text();
}

void QTaskButton::UpdateThumbnail()
{
    if (m_lblImg->width() <= 0 || m_lblImg->height() <= 0) {
        // Not laid out yet: the resize that follows draws it.
        m_lblImg->clear();
        return;
    }
    // A temporary control that is never shown gets the label's size and is painted into a pixmap.
    // The label keeps just the picture; the control is gone when the call ends.
    QEditSplitControl control;
    control.hide();
    control.setFixedSize(m_lblImg->size());
    control.SetThumbnailMode(true);
    control.SetLineColor(QColor(QStringLiteral("#131314")));
    control.SetFillColor(QColor(QStringLiteral("#212225")));
    control.SetSplitInfo(m_task.stSplitInfo);
    QPixmap pixmap(control.size());
    control.render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_lblImg->setPixmap(pixmap);
    m_lblImg->update();
}

void QTaskButton::OnEditTaskName()
{
    m_lblTextName->hide();
    m_edtTaskName->show();
    m_edtTaskName->setText(m_lblTextName->text());
    m_edtTaskName->setFocus();
    m_edtTaskName->selectAll();
}

// Runs on Enter or when the line edit loses the focus. The label keeps the old name, since the
// signal is only a request: a new name appears through SetTaskInfo, and a refused one needs no
// undo here. Text that trims back to the label's own sends nothing.
void QTaskButton::OnTaskNameEdited()
{
    m_edtTaskName->hide();
    m_lblTextName->show();
    const QString trimmed = TrimSpaceAndTab(m_edtTaskName->text());
    m_edtTaskName->setText(trimmed);
    if (trimmed != m_lblTextName->text())
        emit SignalRenameTask(m_lblTextName->text(), trimmed);
}

void QTaskButton::OnEditTask()
{
    emit SignalEditTask(m_lblTextName->text());
}

void QTaskButton::OnDelTask()
{
    emit SignalDeleteTask(m_lblTextName->text());
}

bool QTaskButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_lblTextName || watched == m_lblImg)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (watched == m_lblTextName)
                OnEditTaskName();
            else
                OnEditTask();
        }
        return true;
    }
    if (event->type() == QEvent::Resize && watched == m_lblImg) {
        const bool handled = QWidget::eventFilter(watched, event);
        // The label already has its new size when its resize event arrives, so the thumbnail is
        // drawn to fit.
        UpdateThumbnail();
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

void QTaskButton::mousePressEvent(QMouseEvent* event)
{
    // A press on the tile ends a rename: losing the focus fires editingFinished, which runs
    // OnTaskNameEdited.
    if (m_edtTaskName->hasFocus())
        m_edtTaskName->clearFocus();
    if (event->button() == Qt::LeftButton)
        m_dragStart = event->pos();
    QWidget::mousePressEvent(event);
}

void QTaskButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Keeps a shaky click from becoming a drag. With Qt's default distance of 10, a move by (4, 5)
    // adds up to 9 and is ignored, while (6, 4) reaches 10 and starts the drag.
    if ((event->pos() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* data = new QMimeData;
    data->setData(QLatin1String(MimeFormat), m_lblTextName->text().toUtf8());
    // The drag object takes ownership of the mime data, and Qt deletes the drag object itself
    // after exec.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

// Shared test of the three drop handlers. The source check keeps a tile from being swapped with
// itself.
bool QTaskButton::AcceptsDrag(const QDropEvent* event) const
{
    return event->mimeData() != nullptr && event->mimeData()->hasFormat(QLatin1String(MimeFormat)) &&
           event->source() != this;
}

void QTaskButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    // The action is set to move explicitly, so accept() is used; acceptProposedAction() would put
    // the proposed action back.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QTaskButton::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QTaskButton::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const QString dragged = QString::fromUtf8(event->mimeData()->data(QLatin1String(MimeFormat)));
    // The dragged name goes first and this tile's own name second; the tiles stay as they are
    // until a receiver acts.
    emit SignalSwapTask(dragged, m_lblTextName->text());
}
