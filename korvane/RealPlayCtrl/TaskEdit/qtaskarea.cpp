/*
 * Shows the tasks of one plan as a scrollable flow of tiles and passes the tiles' signals on to
 * its own listeners. SetTaskPlan drives it: the layout is emptied, the tile pool is brought to
 * size, then the add tile and the task tiles are filled in and laid out. Tiles are children of the
 * scrolled container and are reused from plan to plan, so only their contents and visibility
 * change.
 */
#include "RealPlayCtrl/TaskEdit/qtaskarea.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "RealPlayCtrl/TaskEdit/qaddtaskbox.h"
#include "RealPlayCtrl/TaskEdit/qselfadaptinglayout.h"
#include "RealPlayCtrl/TaskEdit/qtaskbutton.h"
#include "RealPlayCtrl/taskplanschememanager.h"

QTaskArea::QTaskArea(QWidget* parent) : QWidget(parent)
{
    // Registering the list type under this name lets it travel as an argument of queued signals.
    qRegisterMetaType<QList<MonitorTask_t>>("QList<MonitorTask_t>");
    SetupUi();
    Init();
}

QTaskArea::~QTaskArea() = default;

void QTaskArea::SetupUi()
{
    setObjectName(QStringLiteral("QTaskArea"));
    resize(876, 716);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("wndBg"));
    outer->addWidget(bg);

    auto* column = new QVBoxLayout(bg);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    auto* header = new QWidget(bg);
    header->setObjectName(QStringLiteral("wndHeader"));
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->setFixedHeight(30);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setObjectName(QStringLiteral("horizontalLayout"));
    headerRow->setSpacing(0);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addItem(new QSpacerItem(16, 13, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_lblTaskPlanName = new QLabel(header);
    m_lblTaskPlanName->setObjectName(QStringLiteral("lblTaskPlanName"));
    m_lblTaskPlanName->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_lblTaskPlanName->setMinimumHeight(20);
    m_lblTaskPlanName->setMaximumHeight(40);
    headerRow->addWidget(m_lblTaskPlanName);
    headerRow->addItem(new QSpacerItem(506, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(header);

    m_scrollArea = new QScrollArea(bg);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The scroll area resizes the container along with its viewport, so the tiles wrap anew when
    // the window width changes.
    m_scrollArea->setWidgetResizable(true);
    m_wndTasks = new QWidget;
    m_wndTasks->setObjectName(QStringLiteral("wndTasks"));
    m_wndTasks->setGeometry(0, 0, 872, 682);
    m_scrollArea->setWidget(m_wndTasks);
    column->addWidget(m_scrollArea);
}

void QTaskArea::Init()
{
    // The path is relative to the working directory. If the file cannot be opened, the style sheet
    // stays as it was.
    QFile css(QStringLiteral("Skin/theme1/MonitorTask/QTaskArea.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));
    m_layout = new QSelfAdaptingLayout(m_wndTasks, 6, 38, 28);
    m_layout->setContentsMargins(38, 26, 38, 26);
    m_lblTaskPlanName->clear();
    // The add tile is created once and stays out of the layout until SetTaskPlan finds room for
    // it.
    m_addTile = new QAddTaskBox(m_wndTasks);
    m_addTile->hide();
    connect(m_addTile, &QAddTaskBox::SignalAddTask, this, &QTaskArea::SignalAddTask);
}

int QTaskArea::SetTaskPlan(const TaskPlanInfo_t& plan)
{
    m_lblTaskPlanName->setText(plan.strPlanName);
    // The layout must be emptied first, as the same tile widgets are added to it again below.
    ClearTasks();
    const int n = plan.lstTasks.size();
    // Guarantees at least n tiles, so that m_tiles.at(i) is valid for each task in the loop below.
    PrepareTaskButtons(n);
    if (plan.strPlanName.isEmpty())
        return -1;
    // Added before the tasks, the add tile takes the first place in the flow. A plan that has
    // reached MaxTaskCount gets none.
    if (n < TaskPlanSchemeManager::MaxTaskCount) {
        m_layout->addWidget(m_addTile);
        m_addTile->show();
    }
    for (int i = 0; i < n; ++i) {
        m_tiles.at(i)->SetTaskInfo(plan.lstTasks.at(i));
        m_layout->addWidget(m_tiles.at(i));
    }
    // Places the tiles at once instead of waiting for Qt to process the pending layout request.
    m_layout->setGeometry(m_wndTasks->geometry());
    return 0;
}

QString QTaskArea::GetTaskPlanName() const
{
    return m_lblTaskPlanName->text();
}

void QTaskArea::EditTaskName(const QString& taskName)
{
    // Matches the exact name and stops at the first hit. An unknown name does nothing.
    for (QTaskButton* tile : m_tiles) {
        if (tile->GetTaskName() == taskName) {
            emit tile->SignalInternalEditTaskName();
            return;
        }
    }
}

void QTaskArea::ClearTasks()
{
    // Only the layout items go: the tiles are pooled for the next plan.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    m_addTile->hide();
}

void QTaskArea::PrepareTaskButtons(int count)
{
    // The pool grows but never shrinks. Signals are connected only when a tile is created, so a
    // reused tile does not report twice.
    while (m_tiles.size() < count) {
        auto* tile = new QTaskButton(m_wndTasks);
        connect(tile, &QTaskButton::SignalDeleteTask, this, &QTaskArea::SignalDelTask);
        connect(tile, &QTaskButton::SignalEditTask, this, &QTaskArea::SignalEditTask);
        connect(tile, &QTaskButton::SignalRenameTask, this, &QTaskArea::SignalRenameTask);
        connect(tile, &QTaskButton::SignalSwapTask, this, &QTaskArea::SignalSwapTask);
        m_tiles.append(tile);
    }
    // After a plan with five tasks, one with two leaves tiles 2 to 4 hidden but ready for reuse.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setVisible(i < count);
}
