/*
 * Shows the plan names in a checkable, editable list and reports adding, deleting, renaming and
 * selecting as signals, without changing a plan itself. SetPlanNames rebuilds the list from
 * outside and carries the current plan and the check marks over by name. While it rebuilds, the
 * list's own signals are disconnected, so only changes made afterwards reach the slots.
 * m_currentPlanName remembers the last known name of the current item, which is how a rename is
 * told from a tick and how the old name is still at hand once the item's text has changed.
 */
#include "RealPlayCtrl/TaskEdit/qtaskplanarea.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "RealPlayCtrl/TaskEdit/qnofrontbackspacedelegate.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaniconbutton.h"
#include "lxgui/lxcheckbox.h"

QTaskPlanArea::QTaskPlanArea(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    connect(m_btnAdd, &QPushButton::clicked, this, &QTaskPlanArea::OnAddTaskPlan);
    connect(m_btnDel, &QPushButton::clicked, this, &QTaskPlanArea::OnDeleteTaskPlans);
    connect(m_btnDayPlan, &QPushButton::clicked, this, &QTaskPlanArea::OnEditDayPlan);
    connect(m_chkAll, &QCheckBox::clicked, this, &QTaskPlanArea::OnChkButtonClicked);
    connect(m_btnEdit, &QPushButton::clicked, this, &QTaskPlanArea::OnModifyPlanName);

    QFile css(QStringLiteral("Skin/theme1/MonitorTask/QTaskPlanArea.css"));
    // The path is relative to the working directory; if the file does not open, the widget keeps
    // the style it inherits.
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));
}

QTaskPlanArea::~QTaskPlanArea() = default;

void QTaskPlanArea::SetupUi()
{
    setObjectName(QStringLiteral("QTaskPlanArea"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("wndBg"));
    outer->addWidget(bg);
    auto* column = new QVBoxLayout(bg);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);

    auto* buttons = new QWidget(bg);
    buttons->setObjectName(QStringLiteral("wndBtns"));
    buttons->setFixedHeight(60);
    auto* buttonsColumn = new QVBoxLayout(buttons);
    buttonsColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    buttonsColumn->setSpacing(0);
    buttonsColumn->setContentsMargins(10, 10, 10, 10);
    buttonsColumn->addItem(new QSpacerItem(20, 11, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    buttonsColumn->addLayout(row);
    m_btnAdd = new QTaskPlanIconButton(buttons);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnAdd->setFixedSize(80, 24);
    m_btnAdd->setFocusPolicy(Qt::NoFocus);
    m_btnAdd->setText(tr("Add"));
    m_btnAdd->SetIconStrip(QStringLiteral("./Skin/theme1/MonitorTask/ADD.png"));
    m_btnDel = new QTaskPlanIconButton(buttons);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setFixedSize(80, 24);
    m_btnDel->setFocusPolicy(Qt::NoFocus);
    m_btnDel->setText(tr("Delete"));
    m_btnDel->SetIconStrip(QStringLiteral("./Skin/theme1/MonitorTask/ListDelete.png"));
    m_btnDayPlan = new QPushButton(buttons);
    m_btnDayPlan->setObjectName(QStringLiteral("btnDayPlan"));
    m_btnDayPlan->setFixedSize(18, 18);
    m_btnDayPlan->setFocusPolicy(Qt::NoFocus);
    m_btnDayPlan->setToolTip(tr("Timed TaskPlan Setting"));
    // Stays disabled until SetPlanNames delivers at least one name.
    m_btnDayPlan->setEnabled(false);
    row->addWidget(m_btnAdd);
    row->addWidget(m_btnDel);
    row->addItem(new QSpacerItem(85, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_btnDayPlan);
    column->addWidget(buttons);

    auto* header = new QWidget(bg);
    header->setObjectName(QStringLiteral("wndHeader"));
    header->setFixedHeight(30);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    headerRow->setSpacing(6);
    headerRow->setContentsMargins(16, 0, 0, 0);
    m_chkAll = new LXGUI::LXCheckBox(header);
    m_chkAll->setObjectName(QStringLiteral("chkAll"));
    m_chkAll->setFocusPolicy(Qt::NoFocus);
    m_chkAll->setTristate(true);
    m_label = new QLabel(tr("Plans"), header);
    m_label->setObjectName(QStringLiteral("label"));
    headerRow->addWidget(m_chkAll);
    headerRow->addWidget(m_label);
    headerRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(header);

    m_list = new QListWidget(bg);
    m_list->setObjectName(QStringLiteral("wndPlanNames"));
    // Without tracking, the viewport would get mouse moves only while a button is held, and the
    // edit button could not follow the pointer.
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setItemDelegate(new QNoFrontBackSpaceDelegate(this));
    m_list->viewport()->installEventFilter(this);
    column->addWidget(m_list);

    // A child of the viewport, so its position is in the same coordinates that itemAt and
    // visualItemRect use.
    m_btnEdit = new QPushButton(m_list->viewport());
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnEdit->setFixedSize(18, 18);
    m_btnEdit->setFocusPolicy(Qt::NoFocus);
    m_btnEdit->hide();
}

void QTaskPlanArea::SetPlanNames(const QStringList& names)
{
    m_btnDayPlan->setEnabled(!names.isEmpty());
    // Clearing and filling the list changes items and the current row many times; left connected,
    // that would look like selections and renames by the operator. The connections are made again
    // at the end.
    disconnect(m_list, nullptr, this, nullptr);

    const int oldRow = m_list->currentRow();
    QString remembered = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    // Ticks are remembered by name and not by row, so they stay with their plans when the order
    // changes or others are removed.
    QSet<QString> checked;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() != Qt::Unchecked)
            checked.insert(m_list->item(i)->text());
    }

    m_list->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name);
        item->setToolTip(name);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
        m_list->addItem(item);
    }

    const int at = names.indexOf(remembered);
    if (!remembered.isEmpty() && at >= 0) {
        m_list->setCurrentRow(at);
    } else {
        // The current plan is no longer listed, so the same row is kept or, past the end, the last
        // one. With A, B, C and C current at row 2, removing C leaves two names and selects row 1,
        // B. Without a former row the first plan is taken; with no names the row is -1 and the
        // name empty.
        int row = oldRow < names.size() ? oldRow : names.size() - 1;
        if (row < 0 && !names.isEmpty())
            row = 0;
        m_list->setCurrentRow(row);
        remembered = row >= 0 ? names.at(row) : QString();
    }
    m_currentPlanName = remembered;
    // Emitted by hand because the list is still disconnected; receivers hear of the selection once
    // per rebuild, even if it is the same plan as before.
    emit SignalPlanSelectionChanged(remembered);
    UpdateCheckAll();

    connect(m_list, &QListWidget::itemChanged, this, &QTaskPlanArea::OnListWidgetItemChanged);
    connect(m_list, &QListWidget::currentItemChanged, this, &QTaskPlanArea::OnSelectionChanged);
}

// Goes through OnSelectionChanged only if the current item really changes: selecting the plan that
// is already current emits nothing. An unknown name leaves the selection alone.
void QTaskPlanArea::SelectPlan(const QString& name)
{
    const QList<QListWidgetItem*> found = m_list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
}

QString QTaskPlanArea::GetCurrentPlanName() const
{
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

void QTaskPlanArea::EditCurrentPlanName()
{
    if (QListWidgetItem* item = m_list->currentItem())
        m_list->editItem(item);
}

void QTaskPlanArea::OnAddTaskPlan()
{
    const QString base = tr("TaskPlan");
    if (m_list->count() == 0) {
        emit SignalAddTaskPlan(base + QStringLiteral(" %1").arg(1));
        return;
    }
    // Takes the lowest free number. The items in the list can block at most count() names, so one
    // of count() + 1 candidates is free: with numbers 1 and 3 in use, 2 is offered.
    for (int n = 1; n <= m_list->count() + 1; ++n) {
        const QString name = base + QStringLiteral(" %1").arg(n);
        if (m_list->findItems(name, Qt::MatchExactly).isEmpty()) {
            emit SignalAddTaskPlan(name);
            return;
        }
    }
}

// Reports the ticked plans, not the current one. The list may be empty, and the receiver has to
// deal with that.
void QTaskPlanArea::OnDeleteTaskPlans()
{
    QList<QString> names;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() != Qt::Unchecked)
            names << m_list->item(i)->text();
    }
    emit SignalDelTaskPlans(names);
}

void QTaskPlanArea::OnChkButtonClicked()
{
    if (m_list->count() == 0) {
        m_chkAll->setCheckState(Qt::Unchecked);
        return;
    }
    // A click on an unticked tristate box first gives the partial state, which is taken as "check
    // all" here. The state is copied before the loop because each changed item runs
    // UpdateCheckAll, which sets the box again.
    const Qt::CheckState state = m_chkAll->checkState() != Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(state);
}

void QTaskPlanArea::UpdateCheckAll()
{
    int checked = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() != Qt::Unchecked)
            ++checked;
    }
    // Zero is tested first, so an empty list shows unchecked although its 0 ticks equal its count
    // of 0. Two ticks out of three give the partial state.
    m_chkAll->setCheckState(checked == 0 ? Qt::Unchecked
                                         : checked == m_list->count() ? Qt::Checked : Qt::PartiallyChecked);
}

void QTaskPlanArea::OnSelectionChanged()
{
    m_currentPlanName = GetCurrentPlanName();
    emit SignalPlanSelectionChanged(m_currentPlanName);
}

void QTaskPlanArea::OnListWidgetItemChanged(QListWidgetItem* item)
{
    UpdateCheckAll();
    // A tick changes the item too, but no name: only a new text is a rename for the store to write.
    if (item && item == m_list->currentItem() && item->text() != m_currentPlanName) {
        const QString oldName = m_currentPlanName;
        // Updated before the signal, because a receiver may call SetPlanNames in answer. That
        // deletes this item and sets m_currentPlanName anew, so neither may be touched after the
        // emit.
        m_currentPlanName = item->text();
        emit SignalModifyPlanName(oldName, item->text());
    }
}

void QTaskPlanArea::OnModifyPlanName()
{
    // The button carries no plan of its own: the row it lies on decides which plan is renamed.
    QListWidgetItem* item = m_list->itemAt(m_btnEdit->geometry().topLeft());
    if (!item)
        return;
    m_list->setCurrentItem(item);
    m_list->editItem(item);
}

void QTaskPlanArea::OnEditDayPlan()
{
    emit SignalOpenDayPlanEditor();
}

bool QTaskPlanArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
            QListWidgetItem* item = m_list->itemAt(pos);
            if (item) {
                const QRect rect = m_list->visualItemRect(item);
                // Places the button 10 pixels from the right edge, centred on the hovered row. In
                // a viewport 250 wide the 18 pixel button starts at 222; a row centred at y 45
                // puts its top at 36.
                m_btnEdit->move(m_list->viewport()->width() - m_btnEdit->width() - 10,
                                rect.center().y() - m_btnEdit->height() / 2);
                m_btnEdit->show();
            } else {
                m_btnEdit->hide();
            }
        } else if (event->type() == QEvent::Leave) {
            m_btnEdit->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}
