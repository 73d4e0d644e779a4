#pragma once

#include <array>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include "RealPlayCtrl/imonitorplanlistener.h"
#include "RealPlayCtrl/monitorplaninfo.h"
#include "RealPlayCtrl/planinterval.h"

class QRealPlayCtrl;
class QTimer;
class TaskPlanPlayer;
class TaskPlanPlayerForReal;

// The live view's timed play: every 1.5 s it finds the plan whose day (or week-day) interval is due and
// plays it on the page's video area while timed play is switched on; it reports whether an interval is
// due and whether any plan has one.
class TimedPlanPlayerForReal : public QObject, public IMonitorPlanListener
{
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 1500;

    explicit TimedPlanPlayerForReal(QObject* parent = nullptr);
    ~TimedPlanPlayerForReal() override;

    int SetPlayCtrl(QRealPlayCtrl* ctrl);
    int SetPartner(TaskPlanPlayerForReal* partner);
    TaskPlanPlayerForReal* GetPartner() const { return m_pPartner; }
    bool IsBusy() const { return m_bBusy; }
    bool IsTimedPlanEmpty() const { return !m_bHasInterval; }
    bool IsPlanEmpty() const { return IsTimedPlanEmpty(); }
    bool IsOn() const { return m_bOn; }
    int OnMonitorPlanChange() override;

    TaskPlanPlayer* GetPlayer() const { return m_pPlayer; }

public slots:
    int SetOn(bool bOn = true);
    void OnCheckTimer();
    void OnPartnerDeleted();
    void OnNextTask(QString strTaskName, SplitInfo_t stSplitInfo, TaskScene_t scene);
    void OnNextScene(TaskScene_t scene);
    void OnPlayEnd();
    void OnPlayEnd(QList<int> listWndInfo);

signals:
    void SignalIsBusy(bool bBusy);
    void SignalTimedPlanIsEmpty(bool bEmpty);
    void SignalTimedTaskPlayName(const QString& strTaskPlayName);

private:
    void LoadTimedPlans();
    void StopTimedPlay();
    static bool IsSameTaskList(const TaskPlanInfo_t& a, const TaskPlanInfo_t& b);
    QDateTime Now() const;

    TaskPlanPlayer* m_pPlayer = nullptr;
    QPointer<QRealPlayCtrl> m_pPlayCtrl;
    TaskPlanPlayerForReal* m_pPartner = nullptr;
    bool m_bOn = false;
    SplitInfo_t m_stSplitInfo;
    TaskPlanInfo_t m_stCurPlan;
    QTimer* m_pCheckTimer = nullptr;
    bool m_bNeedReload = true;
    QMap<QString, TaskPlanInfo_t> m_mapPlans;
    bool m_bWeekPlan = false;
    std::array<QMap<QTime, PlanInterval_t>, 8> m_mapIntervals; // 0..6 Sunday..Saturday, 7 the day plan
    bool m_bBusy = false;
    bool m_bHasInterval = false;
};
