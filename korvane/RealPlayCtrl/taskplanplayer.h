#pragma once

#include <memory>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "RealPlayCtrl/monitorplaninfo.h"

class QTimer;

// Plays one monitor plan: walks its tasks in order, each for its span time, and within a task cycles every
// window through its channels by their stay times. It touches no video; its owner learns from its signals
// which split to show and which channel belongs in which window. After the last task the first starts
// again, so a play never ends by itself. GUI thread only.
class TaskPlanPlayer : public QObject
{
    Q_OBJECT
public:
    enum State { StateEmpty = 1, StatePlaying = 2, StateStopped = 4 };

    explicit TaskPlanPlayer(QObject* parent = nullptr);
    ~TaskPlanPlayer() override;

    // The named plan of the application's plan store, as a private copy. 0; -1 without a store or for a
    // name it does not hold (the player is then empty).
    int LoadPlan(const QString& planName);
    int SetPlan(const TaskPlanInfo_t& plan);
    int UnloadPlan();
    // Plays from the first task (also while playing). -1 while empty; a plan without tasks only ends.
    int Start();
    // -1 while empty; else the play ends (and says so, also when it was not playing).
    int Stop();
    int GetState() const { return m_nState; }

public slots:
    void OnTimer();

signals:
    void SignalNextTask(QString strTaskName, SplitInfo_t stSplitInfo, TaskScene_t scene);
    void SignalNextScene(TaskScene_t scene);
    void SignalPlayEnd();
    // Single-channel windows whose channel's stay time is used up.
    void SignalPlayEnd(QList<int> listWndInfo);

private:
    bool HasCurrentTask() const;
    void ChangeTask();
    void PlayTask();
    void ChangeScene();
    bool CalcPlayIndex(const QList<ChnlInfo_t>& channels, int taskTime, int& index) const;
    static bool IsWindowPlayEnd(const QList<ChnlInfo_t>& channels, int index, int wndTime);
    int GetLoopTime();
    void EndPlay();

    int m_nState = StateEmpty;
    std::unique_ptr<TaskPlanInfo_t> m_pTaskPlan;
    int m_nTaskIndex = -1;
    MonitorTask_t m_stCurTask;
    int m_nTaskTime = 0;
    QMap<int, int> m_mapPlayIndex;
    QMap<int, int> m_mapWndTime;
    QTimer* m_pTimer = nullptr;
    QDateTime m_dtLastTime;
    bool m_bSwitched = false;
};
