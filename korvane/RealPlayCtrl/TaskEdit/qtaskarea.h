#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "RealPlayCtrl/monitorplaninfo.h"

class QLabel;
class QScrollArea;
class QAddTaskBox;
class QSelfAdaptingLayout;
class QTaskButton;

// The tasks of the plan on show as tiles: an add tile while the plan has room, then one tile per task in
// play order. It changes nothing itself: every wish of the operator leaves as a signal.
class QTaskArea : public QWidget
{
    Q_OBJECT
public:
    explicit QTaskArea(QWidget* parent = nullptr);
    ~QTaskArea() override;

    // 0, or -1 when the plan has no name (then nothing but the header is shown).
    int SetTaskPlan(const TaskPlanInfo_t& plan);
    QString GetTaskPlanName() const;
    void EditTaskName(const QString& taskName);

    QWidget* Container() const { return m_wndTasks; }
    QAddTaskBox* AddTile() const { return m_addTile; }
    const QList<QTaskButton*>& Tiles() const { return m_tiles; }
    QSelfAdaptingLayout* TileLayout() const { return m_layout; }

signals:
    void SignalAddTask();
    void SignalDelTask(QString name);
    void SignalEditTask(QString name);
    void SignalRenameTask(QString oldName, QString newName);
    void SignalSwapTask(QString dragged, QString target);

private:
    void SetupUi();
    void Init();
    void ClearTasks();
    void PrepareTaskButtons(int count);

    QLabel* m_lblTaskPlanName = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_wndTasks = nullptr;
    QSelfAdaptingLayout* m_layout = nullptr;
    QList<QTaskButton*> m_tiles;
    QAddTaskBox* m_addTile = nullptr;
};
