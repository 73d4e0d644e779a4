/*
 * Links the plan list and the task tiles to the plan store. Each request from the two child
 * widgets is passed to the store, then the affected part is read back and shown again, so the
 * screen follows the store whether or not the change was taken. The store also calls
 * OnMonitorPlanChange as a listener; m_bSelfChange mutes that call while a slot makes its own
 * change and refreshes by itself. Adding and editing tasks happens in a separate window without
 * the mute, so those changes come back through the listener.
 */
#include "RealPlayCtrl/TaskEdit/qtaskplaneditor.h"

#include <QHBoxLayout>
#include <QPalette>

#include "RealPlayCtrl/TaskEdit/qtaskarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskplanarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"
#include "RealPlayCtrl/qdayplaneditor.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"

namespace {

// Sets the own-change flag for the length of a slot, on every path out of it.
class SelfChange
{
public:
    explicit SelfChange(bool& flag) : m_flag(flag) { m_flag = true; }
    // Clears the flag instead of restoring its former value, so two guards on the same flag must
    // not be nested: the inner one would end the mute for both.
    ~SelfChange() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

QTaskPlanEditor::QTaskPlanEditor(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    connect(m_wndPlan, &QTaskPlanArea::SignalPlanSelectionChanged, this, &QTaskPlanEditor::OnPlanSelectionChanged);
    connect(m_wndPlan, &QTaskPlanArea::SignalAddTaskPlan, this, &QTaskPlanEditor::OnAddTaskPlan);
    connect(m_wndPlan, &QTaskPlanArea::SignalDelTaskPlans, this, &QTaskPlanEditor::OnDelTaskPlans);
    connect(m_wndPlan, &QTaskPlanArea::SignalModifyPlanName, this, &QTaskPlanEditor::OnModifyTaskPlanName);
    connect(m_wndPlan, &QTaskPlanArea::SignalOpenDayPlanEditor, this, &QTaskPlanEditor::OnOpenDayPlanEditor);
    connect(m_wndTasks, &QTaskArea::SignalAddTask, this, &QTaskPlanEditor::OnAddTask);
    connect(m_wndTasks, &QTaskArea::SignalDelTask, this, &QTaskPlanEditor::OnDelTask);
    connect(m_wndTasks, &QTaskArea::SignalEditTask, this, &QTaskPlanEditor::OnEditTask);
    connect(m_wndTasks, &QTaskArea::SignalRenameTask, this, &QTaskPlanEditor::OnModifyTaskName);
    connect(m_wndTasks, &QTaskArea::SignalSwapTask, this, &QTaskPlanEditor::OnSwapTask);
    connect(this, &QTaskPlanEditor::SignalTaskPlanChanged, this, &QTaskPlanEditor::OnOnTaskPlanChange);
}

QTaskPlanEditor::~QTaskPlanEditor()
{
    // The store holds this object as a listener and must not be left with a pointer to a destroyed
    // editor.
    DetachSchemeManager();
}

void QTaskPlanEditor::SetupUi()
{
    setObjectName(QStringLiteral("QTaskPlanEditor"));
    setWindowTitle(QStringLiteral("QTaskPlanEditor"));
    resize(975, 810);
    QPalette pal = palette();
    // Palette colours are kept per group; setting all three keeps the background white when the
    // window is inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, QColor(255, 255, 255));
        pal.setColor(group, QPalette::Base, QColor(255, 255, 255));
    }
    setPalette(pal);

    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("wndBg"));
    outer->addWidget(m_form);
    auto* row = new QHBoxLayout(m_form);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(10, 10, 10, 10);
    m_wndPlan = new QTaskPlanArea(m_form);
    m_wndPlan->setObjectName(QStringLiteral("wndPlan"));
    m_wndPlan->setFixedWidth(254);
    m_wndPlan->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(m_wndPlan);
    m_wndTasks = new QTaskArea(m_form);
    m_wndTasks->setObjectName(QStringLiteral("wndTasks"));
    m_wndTasks->setMinimumSize(400, 500);
    row->addWidget(m_wndTasks);
}

// The store is not owned and has to stay alive until it is replaced here or detached. Null is
// ignored, so it cannot be used to detach. The old store is released before m_store is
// overwritten, because DetachSchemeManager works on that member.
void QTaskPlanEditor::SetSchemeManager(TaskPlanSchemeManager* store)
{
    if (store == nullptr || store == m_store)
        return;
    DetachSchemeManager();
    m_store = store;
    m_store->AddListener(this);
    RefreshPlanList();
}

void QTaskPlanEditor::DetachSchemeManager()
{
    if (m_store == nullptr)
        return;
    m_store->RemoveListener(this);
    m_store = nullptr;
}

void QTaskPlanEditor::SelectPlanByIndex(int index)
{
    if (m_store == nullptr || index < 0)
        return;
    QStringList names;
    m_store->GetAllPlanNames(&names);
    // value() gives an empty name for an index past the end instead of failing.
    const QString name = names.value(index);
    // Shown directly as well, since SelectPlan emits nothing when the plan is already the current
    // one.
    ShowPlanTasks(name);
    m_wndPlan->SelectPlan(name);
}

void QTaskPlanEditor::RefreshPlanList()
{
    if (m_store == nullptr)
        return;
    QStringList names;
    m_store->GetAllPlanNames(&names);
    // SetPlanNames emits the selection signal, which leads through OnPlanSelectionChanged to
    // ShowPlanTasks, so refreshing the list also reloads the tiles of the selected plan.
    m_wndPlan->SetPlanNames(names);
    // With the last plan gone the tiles of a plan that no longer exists would stay clickable.
    if (names.isEmpty())
        m_wndTasks->SetTaskPlan(TaskPlanInfo_t());
}

void QTaskPlanEditor::ShowPlanTasks(const QString& planName)
{
    if (m_store == nullptr)
        return;
    TaskPlanInfo_t plan;
    // If the store does not return the plan, the tiles stay as they were.
    if (m_store->GetTaskPlan(planName, &plan) == 0)
        m_wndTasks->SetTaskPlan(plan);
}

// Listener call from the store. It goes on as a signal to OnOnTaskPlanChange, which Qt runs at
// once on the widget's own thread and queues if the call comes from another one.
int QTaskPlanEditor::OnMonitorPlanChange()
{
    if (!m_bSelfChange)
        emit SignalTaskPlanChanged();
    return 0;
}

void QTaskPlanEditor::Notify(const QString& title, const QString& text)
{
    TalClientApp().AddNotification(title, text, 1);
}

bool QTaskPlanEditor::Ask(const QString& text)
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text,
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    return answer == LXGUI::LXMessageBox::Ok;
}

void QTaskPlanEditor::OnPlanSelectionChanged(QString planName)
{
    if (m_store != nullptr)
        ShowPlanTasks(planName);
}

void QTaskPlanEditor::OnOnTaskPlanChange()
{
    if (m_store == nullptr)
        return;
    RefreshPlanList();
    ShowPlanTasks(m_wndPlan->GetCurrentPlanName());
}

void QTaskPlanEditor::OnAddTaskPlan(QString planName)
{
    if (m_store == nullptr)
        return;
    SelfChange guard(m_bSelfChange);
    TaskPlanInfo_t plan;
    plan.strPlanName = planName;
    const int result = m_store->AddTaskPlan(plan);
    // Refreshed before the result is looked at, because on success the new plan must be in the
    // list before it can be selected and its name opened for editing.
    RefreshPlanList();
    if (result == -16) {
        Notify(QStringLiteral("Tip:"), tr("Plan count has reached maximum."));
    } else if (result == -19) {
        m_store->ShowNotSaved(this);
    } else if (result == 0) {
        m_wndPlan->SelectPlan(planName);
        m_wndPlan->EditCurrentPlanName();
    }
}

void QTaskPlanEditor::OnDelTaskPlans(QList<QString> planNames)
{
    if (m_store == nullptr)
        return;
    if (planNames.isEmpty()) {
        Notify(QStringLiteral("Tip"), tr("Please select 1 plan at least before delete."));
        return;
    }
    const QString question = planNames.size() == 1 ? tr("Are you sure to delete selected plan?")
                                                   : tr("Are you sure to delete selected plans?");
    if (!Ask(question))
        return;
    // Set only after the question is answered, so changes the store reports while the box is open
    // still refresh the view.
    SelfChange guard(m_bSelfChange);
    // One write for all of them: a file that does not take it keeps every plan chosen.
    const int result = m_store->DeleteTaskPlans(planNames);
    RefreshPlanList();
    if (result == -19)
        m_store->ShowNotSaved(this);
}

// The list already shows the typed name when this runs. RefreshPlanList puts the stored names
// back, which removes a refused name from view. For a name that is taken or empty the operator is
// told why and the editor opens again on the old name; a failed save gets its own message.
void QTaskPlanEditor::OnModifyTaskPlanName(QString oldName, QString newName)
{
    if (m_store == nullptr)
        return;
    SelfChange guard(m_bSelfChange);
    TaskPlanInfo_t plan;
    if (m_store->GetTaskPlan(oldName, &plan) != 0) {
        RefreshPlanList();
        return;
    }
    plan.strPlanName = newName;
    const int result = m_store->ModifyTaskPlan(oldName, plan);
    RefreshPlanList();
    if (result == -19) {
        m_wndPlan->SelectPlan(oldName);
        m_store->ShowNotSaved(this);
        return;
    }
    QString message;
    if (result == -14)
        message = tr("Plan name is existed.");
    else if (newName.isEmpty())
        message = tr("Plan name can not be empty.");
    if (message.isEmpty())
        return;
    Notify(QStringLiteral("Tip:"), message);
    // Needed because the refresh keeps the selection by the typed name. With plans A and B,
    // renaming A to B is refused with -14, but the refreshed list finds B and selects it; this
    // goes back to A before the editor opens.
    m_wndPlan->SelectPlan(oldName);
    m_wndPlan->EditCurrentPlanName();
}

void QTaskPlanEditor::OnOpenDayPlanEditor()
{
    if (m_store == nullptr)
        return;
    QStringList names;
    m_store->GetAllPlanNames(&names);
    if (names.isEmpty()) {
        Notify(QString(), tr("Please create at least one plan before editing."));
        return;
    }
    auto* editor = new QDayPlanEditor(nullptr);
    editor->SetSchemeManager(m_store);
    LXGUI::LXModalHook::ExecDialog(editor);
    // Created without a parent, so it has to be deleted here.
    delete editor;
}

// Serves both adding, with an empty task name, and editing. No SelfChange guard is held, as
// nothing is redrawn after the window closes: the store's call to OnMonitorPlanChange has to bring
// the new state in.
void QTaskPlanEditor::OpenTaskWindow(bool edit, const QString& taskName)
{
    auto* window = new QTaskWindow(this);
    // Closing must not delete the window, which is still used after ExecDialog returns.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->SetEditMode(edit);
    window->SetReplaceExisting(false);
    window->SetSchemeManager(m_store);
    window->SetTask(m_wndTasks->GetTaskPlanName(), taskName);
    LXGUI::LXModalHook::ExecDialog(window);
    // Closed windows are not kept: each task edit starts from the store.
    window->deleteLater();
}

void QTaskPlanEditor::OnAddTask()
{
    if (m_store == nullptr)
        return;
    TaskPlanInfo_t plan;
    // The limit is checked against the store's copy of the plan and not against the tiles on show.
    if (m_store->GetTaskPlan(m_wndTasks->GetTaskPlanName(), &plan) != 0)
        return;
    if (plan.lstTasks.size() >= TaskPlanSchemeManager::MaxTaskCount) {
        Notify(QStringLiteral("Tip:"), tr("Task count has reached maximum."));
        return;
    }
    OpenTaskWindow(false, QString());
}

void QTaskPlanEditor::OnEditTask(QString taskName)
{
    if (m_store != nullptr)
        OpenTaskWindow(true, taskName);
}

void QTaskPlanEditor::OnDelTask(QString taskName)
{
    // Without a store the question is not asked at all; any answer other than Ok leaves the task
    // alone.
    if (m_store == nullptr || !Ask(tr("Are you sure to delete the task?")))
        return;
    SelfChange guard(m_bSelfChange);
    const QString planName = m_wndTasks->GetTaskPlanName();
    const int result = m_store->DeleteTask(planName, taskName);
    ShowPlanTasks(planName);
    if (result == -19)
        m_store->ShowNotSaved(this);
}

// Reads the stored task, changes only its name and writes it back under the old name, so the split
// and the other data are kept. The tiles are then reloaded, which shows the stored name again
// after a refusal.
void QTaskPlanEditor::OnModifyTaskName(QString oldName, QString newName)
{
    if (m_store == nullptr)
        return;
    SelfChange guard(m_bSelfChange);
    const QString planName = m_wndTasks->GetTaskPlanName();
    MonitorTask_t task;
    if (m_store->GetTask(planName, oldName, &task) != 0)
        return;
    task.strName = newName;
    const int result = m_store->ModifyTask(planName, oldName, task);
    ShowPlanTasks(planName);
    if (result == -19) {
        m_store->ShowNotSaved(this);
        return;
    }
    QString message;
    if (result == -15)
        message = tr("Task name is existed.");
    else if (result != 0 && newName.isEmpty())
        message = tr("Task name can not be empty.");
    if (message.isEmpty())
        return;
    Notify(QStringLiteral("Tip"), message);
    // Comes after ShowPlanTasks, so the name is opened for editing on the reloaded tiles; the old
    // name is used because the task still has it.
    m_wndTasks->EditTaskName(oldName);
}

void QTaskPlanEditor::OnSwapTask(QString dragged, QString target)
{
    if (m_store == nullptr)
        return;
    SelfChange guard(m_bSelfChange);
    const QString planName = m_wndTasks->GetTaskPlanName();
    const int result = m_store->SwapTask(planName, dragged, target);
    // Reloaded whatever the result, so the order on screen is the one the store holds; only a
    // failed save is reported.
    ShowPlanTasks(planName);
    if (result == -19)
        m_store->ShowNotSaved(this);
}
