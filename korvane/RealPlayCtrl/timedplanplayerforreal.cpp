/*
 * Plays saved plans by the clock on a live video area. The store's change notice just sets a flag;
 * the periodic check then reloads the plans, looks up the interval that covers the present time
 * and starts, keeps or stops the task player. The player answers with signals that hand scenes and
 * ended windows to the play control. The check also runs while timed play is switched off, since
 * it reports whether an interval is due. The current plan is empty while nothing is playing by
 * time, and that is how a due plan is recognised as new.
 */
#include "RealPlayCtrl/timedplanplayerforreal.h"

#include <QDebug>
#include <QTimer>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/taskplanplayer.h"
#include "RealPlayCtrl/taskplanplayerforreal.h"
#include "RealPlayCtrl/taskplanclock.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "qtalclientapp.h"

namespace {

// The slot behind the seven week days, so one array serves both modes.
const int kDayPlanMap = 7;

void AddIntervals(const QString& name, const QList<QTime>& times, QMap<QTime, PlanInterval_t>& intervals,
                  bool& hasInterval)
{
    // Starts at 1 and steps by 2, so each pass has a begin at i - 1 and an end at i: four times
    // give two intervals. A lone last time is left out.
    for (int i = 1; i < times.size(); i += 2) {
        hasInterval = true;
        // The map is keyed by the begin time, so of two intervals in one slot that begin together
        // the one inserted later replaces the earlier.
        intervals.insert(times.at(i - 1), PlanInterval_t{name, times.at(i - 1), times.at(i)});
    }
}

// Tells whether two tasks would play alike. The task names are not compared, so a renamed task
// does not restart a running plan.
bool SameTask(const MonitorTask_t& a, const MonitorTask_t& b)
{
    // The window numbers are compared before the channels, so the loop below finds each key of one
    // map in the other as well.
    if (!QWndManager::IsSameSplit(a.stSplitInfo, b.stSplitInfo) || a.nSpanTime != b.nSpanTime
        || a.nWindows != b.nWindows || a.mapWndChnls.keys() != b.mapWndChnls.keys())
        return false;
    for (auto it = a.mapWndChnls.cbegin(); it != a.mapWndChnls.cend(); ++it) {
        if (it.value() != b.mapWndChnls.value(it.key()))
            return false;
    }
    return true;
}

} // namespace

TimedPlanPlayerForReal::TimedPlanPlayerForReal(QObject* parent) : QObject(parent)
{
    m_stSplitInfo.Zero();
    m_pPlayer = new TaskPlanPlayer(this);
    if (TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager) {
        store->AddListener(this);
        // Loaded at once so that IsTimedPlanEmpty can answer right after construction. The reload
        // flag stays set, so the first check loads again and sends the signal to whoever has
        // connected by then.
        LoadTimedPlans();
    }
    m_pCheckTimer = new QTimer(this);
    m_pCheckTimer->setInterval(CheckIntervalMs);
    m_pCheckTimer->start();
    connect(m_pCheckTimer, &QTimer::timeout, this, &TimedPlanPlayerForReal::OnCheckTimer);
    connect(m_pPlayer, &TaskPlanPlayer::SignalNextTask, this, &TimedPlanPlayerForReal::OnNextTask);
    connect(m_pPlayer, &TaskPlanPlayer::SignalNextScene, this, &TimedPlanPlayerForReal::OnNextScene);
    // The signal and the slot both exist in two forms, so each connection has to name the one it
    // means.
    connect(m_pPlayer, QOverload<>::of(&TaskPlanPlayer::SignalPlayEnd), this,
            QOverload<>::of(&TimedPlanPlayerForReal::OnPlayEnd));
    connect(m_pPlayer, QOverload<QList<int>>::of(&TaskPlanPlayer::SignalPlayEnd), this,
            QOverload<QList<int>>::of(&TimedPlanPlayerForReal::OnPlayEnd));
}

TimedPlanPlayerForReal::~TimedPlanPlayerForReal()
{
    // Leaves the listener list first, so the store cannot call an object that is being destroyed.
    if (TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager)
        store->RemoveListener(this);
    m_pPlayer->Stop();
    StopTimedPlay();
    // Comes after the stopping, so that OnPlayEnd would still find the control if the player
    // signals an end while it stops.
    SetPlayCtrl(nullptr);
}

int TimedPlanPlayerForReal::SetPlayCtrl(QRealPlayCtrl* ctrl)
{
    m_pPlayCtrl = ctrl;
    return 0;
}

int TimedPlanPlayerForReal::SetPartner(TaskPlanPlayerForReal* partner)
{
    // Without this, the destruction of an earlier partner would clear the pointer to the present
    // one.
    if (m_pPartner != nullptr)
        disconnect(m_pPartner, &QObject::destroyed, this, &TimedPlanPlayerForReal::OnPartnerDeleted);
    m_pPartner = partner;
    if (m_pPartner != nullptr)
        connect(m_pPartner, &QObject::destroyed, this, &TimedPlanPlayerForReal::OnPartnerDeleted);
    return 0;
}

// The partner is not owned. Its destruction just clears the pointer, so GetPartner gives null from
// then on.
void TimedPlanPlayerForReal::OnPartnerDeleted()
{
    m_pPartner = nullptr;
}

int TimedPlanPlayerForReal::OnMonitorPlanChange()
{
    // Read at the next check, on the GUI thread.
    m_bNeedReload = true;
    return 0;
}

int TimedPlanPlayerForReal::SetOn(bool bOn)
{
    // Repeating the present state does nothing, so a second SetOn(true) does not disturb the
    // running plan.
    if (bOn == m_bOn)
        return 0;
    m_bOn = bOn;
    // Checked at once, or a plan that is already due would wait up to 1500 ms for the timer.
    if (m_bOn)
        OnCheckTimer();
    else
        StopTimedPlay();
    return 0;
}

QDateTime TimedPlanPlayerForReal::Now() const
{
    return TaskPlanClock::Now();
}

// Builds the lookup tables from the store. The day lists and the week lists are both loaded
// whatever the mode is, and m_bWeekPlan decides later which slot is searched. The playing plan is
// a separate copy, so a reload does not disturb it.
void TimedPlanPlayerForReal::LoadTimedPlans()
{
    m_mapPlans.clear();
    for (auto& intervals : m_mapIntervals)
        intervals.clear();
    m_bWeekPlan = false;
    TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager;
    if (store == nullptr)
        return;
    QStringList names;
    if (store->GetAllPlanNames(&names) != 0)
        return;
    m_bHasInterval = false;
    for (const QString& name : qAsConst(names)) {
        TaskPlanInfo_t plan;
        // A plan that cannot be fetched is skipped and the others still load.
        if (store->GetTaskPlan(name, &plan) != 0)
            continue;
        m_mapPlans.insert(name, plan);
        for (int day = 0; day < 7; ++day)
            AddIntervals(name, plan.arrWeekPlan[size_t(day)], m_mapIntervals[size_t(day)], m_bHasInterval);
        AddIntervals(name, plan.lstDayPlan, m_mapIntervals[kDayPlanMap], m_bHasInterval);
    }
    m_bWeekPlan = !store->IsDayPlan();
}

// Compares the tasks in order, so swapped tasks count as a change. Two empty lists are equal, so a
// plan without tasks does not start while no plan is current.
bool TimedPlanPlayerForReal::IsSameTaskList(const TaskPlanInfo_t& a, const TaskPlanInfo_t& b)
{
    if (a.lstTasks.size() != b.lstTasks.size())
        return false;
    for (int i = 0; i < a.lstTasks.size(); ++i) {
        if (!SameTask(a.lstTasks.at(i), b.lstTasks.at(i)))
            return false;
    }
    return true;
}

void TimedPlanPlayerForReal::OnCheckTimer()
{
    if (m_bNeedReload) {
        LoadTimedPlans();
        m_bNeedReload = false;
        emit SignalTimedPlanIsEmpty(!m_bHasInterval);
    }
    const QDateTime now = Now();
    const QTime t = now.time();
    // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0 and leaves Monday
    // to Saturday at 1 to 6, as the slots are numbered.
    const int map = m_bWeekPlan ? now.date().dayOfWeek() % 7 : kDayPlanMap;
    QString due;
    bool isDue = false;
    // The map runs in order of begin time, so among overlapping intervals the earliest wins: with
    // 08:00 to 12:00 and 10:00 to 11:00, the first is taken at 10:30.
    for (const PlanInterval_t& interval : m_mapIntervals[size_t(map)]) {
        // The end does not belong to the interval. At 09:00 an interval from 08:00 to 09:00 is
        // over and one from 09:00 to 10:00 is due, so neighbours do not overlap.
        if (interval.tmBegin <= t && t < interval.tmEnd) {
            due = interval.strPlanName;
            isDue = true;
            break;
        }
    }
    if (!isDue) {
        if (m_bBusy) {
            m_bBusy = false;
            emit SignalIsBusy(false);
        }
        if (m_pPlayer->GetState() == TaskPlanPlayer::StatePlaying) {
            // Emptied so that the same plan counts as new when its next interval comes and is
            // started again.
            m_stCurPlan = TaskPlanInfo_t();
            m_pPlayer->Stop();
        }
        return;
    }
    if (!m_bBusy) {
        m_bBusy = true;
        emit SignalIsBusy(true);
    }
    // Placed after the busy report, which has to go out even while timed play is off.
    if (!m_bOn)
        return;
    const TaskPlanInfo_t plan = m_mapPlans.value(due);
    // The check repeats every 1500 ms. Without this comparison the running plan would start from
    // its beginning each time.
    if (IsSameTaskList(m_stCurPlan, plan))
        return;
    if (m_pPlayer->GetState() == TaskPlanPlayer::StatePlaying) {
        m_stCurPlan = TaskPlanInfo_t();
        m_pPlayer->Stop();
    }
    m_stCurPlan = plan;
    m_pPlayer->SetPlan(m_stCurPlan);
    m_pPlayer->Start();
    // The signal passes a reference. A copy keeps the name intact if a slot switches timed play
    // off and so empties m_stCurPlan.
    const QString name = m_stCurPlan.strPlanName;
    emit SignalTimedTaskPlayName(name);
}

// Asks for a reload and forgets the current plan, so that switching on again reads the store and
// starts the due plan anew.
void TimedPlanPlayerForReal::StopTimedPlay()
{
    m_bNeedReload = true;
    m_stCurPlan = TaskPlanInfo_t();
    m_pPlayer->Stop();
}

void TimedPlanPlayerForReal::OnNextTask(QString /*strTaskName*/, SplitInfo_t stSplitInfo, TaskScene_t scene)
{
    // The pointer is a QPointer and becomes null when the control is destroyed, even while the
    // player is still running.
    if (!m_pPlayCtrl) {
        qDebug() << "TimedPlanPlayerForReal::OnNextTask: Logic error!";
        return;
    }
    // Kept because the signals for the next scene and for the ended windows do not carry the
    // layout.
    m_stSplitInfo = stSplitInfo;
    TaskPlanScene::Play(m_pPlayCtrl, m_stSplitInfo, scene);
}

void TimedPlanPlayerForReal::OnNextScene(TaskScene_t scene)
{
    if (!m_pPlayCtrl) {
        qDebug() << "TimedPlanPlayerForReal::OnNextScene: Logic error!";
        return;
    }
    TaskPlanScene::Play(m_pPlayCtrl, m_stSplitInfo, scene);
}

// This form touches no window. The windows to close arrive with the overload that takes a list.
void TimedPlanPlayerForReal::OnPlayEnd()
{
    if (!m_pPlayCtrl)
        qDebug() << "TimedPlanPlayerForReal::OnPlayEnd: Logic error!";
}

void TimedPlanPlayerForReal::OnPlayEnd(QList<int> listWndInfo)
{
    if (!m_pPlayCtrl) {
        qDebug() << "TimedPlanPlayerForReal::OnPlayEnd: Logic error!";
        return;
    }
    TaskPlanScene::CloseEnded(m_pPlayCtrl, m_stSplitInfo, listWndInfo);
}
