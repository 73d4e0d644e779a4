#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "RealPlayCtrl/imonitorplanlistener.h"

class QTaskArea;
class QTaskPlanArea;
class TaskPlanSchemeManager;

// The plan editor: the plan list beside the task tiles. It turns what the operator does into calls on the
// plan store and the store's answers into messages, and follows changes other windows make to the store.
class QTaskPlanEditor : public QWidget, public IMonitorPlanListener
{
    Q_OBJECT
public:
    explicit QTaskPlanEditor(QWidget* parent = nullptr);
    ~QTaskPlanEditor() override;

    void SetSchemeManager(TaskPlanSchemeManager* store);
    void DetachSchemeManager();
    void SelectPlanByIndex(int index);
    void RefreshPlanList();
    void ShowPlanTasks(const QString& planName);
    int OnMonitorPlanChange() override;

    QTaskPlanArea* PlanList() const { return m_wndPlan; }
    QTaskArea* TaskArea() const { return m_wndTasks; }

signals:
    void SignalTaskPlanChanged();

public slots:
    void OnPlanSelectionChanged(QString planName);
    void OnOnTaskPlanChange();
    void OnAddTaskPlan(QString planName);
    void OnDelTaskPlans(QList<QString> planNames);
    void OnModifyTaskPlanName(QString oldName, QString newName);
    void OnOpenDayPlanEditor();
    void OnAddTask();
    void OnEditTask(QString taskName);
    void OnDelTask(QString taskName);
    void OnModifyTaskName(QString oldName, QString newName);
    void OnSwapTask(QString dragged, QString target);

private:
    void SetupUi();
    void OpenTaskWindow(bool edit, const QString& taskName);
    void Notify(const QString& title, const QString& text);
    bool Ask(const QString& text);

    QWidget* m_form = nullptr;
    QTaskPlanArea* m_wndPlan = nullptr;
    QTaskArea* m_wndTasks = nullptr;
    TaskPlanSchemeManager* m_store = nullptr;
    bool m_bSelfChange = false;
};
