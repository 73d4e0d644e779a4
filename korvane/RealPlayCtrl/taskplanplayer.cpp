#include "RealPlayCtrl/taskplanplayer.h"

#include <QDebug>
#include <QTimer>

#include "RealPlayCtrl/taskplanclock.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "qtalclientapp.h"

namespace {
const int kTickMs = 50;
const int kLongestTickMs = 250;
const int kLongestSwitchMs = 3000;
} // namespace

TaskPlanPlayer::TaskPlanPlayer(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<SplitInfo_t>("SplitInfo_t");
    qRegisterMetaType<TaskScene_t>("QMap<int, ChnlInfo_t>");
    qRegisterMetaType<TaskScene_t>("TaskScene_t");
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(kTickMs);
    connect(m_pTimer, &QTimer::timeout, this, &TaskPlanPlayer::OnTimer);
}

TaskPlanPlayer::~TaskPlanPlayer()
{
    UnloadPlan();
}

int TaskPlanPlayer::LoadPlan(const QString& planName)
{
    UnloadPlan();
    TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager;
    if (store == nullptr)
        return -1;
    std::unique_ptr<TaskPlanInfo_t> plan(new TaskPlanInfo_t);
    if (store->GetTaskPlan(planName, plan.get()) != 0)
        return -1;
    m_pTaskPlan = std::move(plan);
    m_nState = StateStopped;
    return 0;
}

int TaskPlanPlayer::SetPlan(const TaskPlanInfo_t& plan)
{
    UnloadPlan();
    m_pTaskPlan.reset(new TaskPlanInfo_t(plan));
    m_nState = StateStopped;
    return 0;
}

int TaskPlanPlayer::UnloadPlan()
{
    Stop();
    m_pTaskPlan.reset();
    m_nState = StateEmpty;
    return 0;
}

int TaskPlanPlayer::Start()
{
    if (m_nState == StateEmpty)
        return -1;
    if (m_pTaskPlan == nullptr || m_pTaskPlan->lstTasks.isEmpty()) {
        emit SignalPlayEnd();
        return 0;
    }
    m_pTimer->start();
    m_dtLastTime = TaskPlanClock::Now();
    m_nTaskIndex = 0;
    ChangeTask();
    PlayTask();
    m_nState = StatePlaying;
    return 0;
}

int TaskPlanPlayer::Stop()
{
    if (m_nState == StateEmpty)
        return -1;
    EndPlay();
    return 0;
}

void TaskPlanPlayer::EndPlay()
{
    m_nState = StateStopped;
    m_nTaskIndex = 0;
    m_nTaskTime = 0;
    m_mapWndTime.clear();
    m_pTimer->stop();
    m_mapPlayIndex.clear();
    emit SignalPlayEnd();
    qDebug() << "EndPlay";
}

bool TaskPlanPlayer::HasCurrentTask() const
{
    return m_pTaskPlan != nullptr && m_nTaskIndex >= 0 && m_nTaskIndex < m_pTaskPlan->lstTasks.size();
}

void TaskPlanPlayer::ChangeTask()
{
    if (!HasCurrentTask()) {
        qDebug() << "TaskPlanPlayer::ChangeTask: Logic error!";
        return;
    }
    m_stCurTask = m_pTaskPlan->lstTasks.at(m_nTaskIndex);
    m_nTaskTime = 0;
    for (int& time : m_mapWndTime)
        time = 0;
}

void TaskPlanPlayer::PlayTask()
{
    if (!HasCurrentTask()) {
        qDebug() << "TaskPlanPlayer::ChangeTask: Logic error!";
        return;
    }
    qDebug() << "NextTask:" << m_stCurTask.strName;
    qDebug() << "NextScene";
    m_mapPlayIndex.clear();
    TaskScene_t scene;
    for (auto it = m_stCurTask.mapWndChnls.cbegin(); it != m_stCurTask.mapWndChnls.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        m_mapPlayIndex[it.key()] = 0;
        m_mapWndTime[it.key()] = 0;
        scene.insert(it.key(), it.value().first());
        qDebug().noquote() << QStringLiteral("%1: %2").arg(it.key()).arg(QString::fromStdString(it.value().first().strChnlId));
    }
    emit SignalNextTask(m_stCurTask.strName, m_stCurTask.stSplitInfo, scene);
    m_bSwitched = true;
}

int TaskPlanPlayer::GetLoopTime()
{
    const QDateTime now = TaskPlanClock::Now();
    int elapsed = int(m_dtLastTime.msecsTo(now));
    m_dtLastTime = now;
    if (m_bSwitched) {
        // The receivers' work for the last hand-out ran inside that step; count it, within bounds.
        m_bSwitched = false;
        if (elapsed <= 0 || elapsed > kLongestTickMs)
            qDebug().noquote() << QStringLiteral("TaskPlanPlayer::Time error is ignored. Value: %1").arg(elapsed);
        return qBound(1, elapsed, kLongestSwitchMs);
    }
    if (elapsed > 0 && elapsed <= kLongestTickMs)
        return elapsed;
    // A clock set back or forward, or a stall: one nominal tick.
    qDebug().noquote() << QStringLiteral("TaskPlanPlayer::GetLoopTime Datetime is modified. Value: %1").arg(elapsed);
    return kTickMs;
}

void TaskPlanPlayer::OnTimer()
{
    if (m_pTaskPlan == nullptr) {
        qDebug() << "TaskPlanPlayer::OnTimer: Logic error!";
        return;
    }
    const int elapsed = GetLoopTime();
    m_nTaskTime += elapsed;
    for (int& time : m_mapWndTime)
        time += elapsed;
    if (qint64(m_nTaskTime) < qint64(m_stCurTask.nSpanTime) * 1000) {
        ChangeScene();
        return;
    }
    ++m_nTaskIndex;
    if (m_nTaskIndex >= m_pTaskPlan->lstTasks.size())
        m_nTaskIndex = 0;
    ChangeTask();
    PlayTask();
}

bool TaskPlanPlayer::CalcPlayIndex(const QList<ChnlInfo_t>& channels, int taskTime, int& index) const
{
    if (channels.size() == 1) {
        index = 0;
        return false;
    }
    qint64 total = 0;
    for (const ChnlInfo_t& channel : channels)
        total += qint64(channel.nTimeSpan) * 1000;
    auto find = [&channels](qint64 t) {
        qint64 sum = 0;
        for (int k = 0; k < channels.size(); ++k) {
            sum += qint64(channels.at(k).nTimeSpan) * 1000;
            if (t < sum)
                return k;
        }
        return -1;
    };
    int found = find(taskTime);
    if (found < 0 && total != 0)
        found = find(taskTime % total);
    if (found < 0)
        return false;
    const bool changed = found != index;
    index = found;
    return changed;
}

bool TaskPlanPlayer::IsWindowPlayEnd(const QList<ChnlInfo_t>& channels, int index, int wndTime)
{
    return index < channels.size() && qint64(channels.at(index).nTimeSpan) * 1000 < wndTime && channels.size() < 2;
}

void TaskPlanPlayer::ChangeScene()
{
    if (!HasCurrentTask()) {
        qDebug() << "TaskPlanPlayer::ChangeScene: Logic error!";
        return;
    }
    int changed = 0;
    QList<int> ended;
    for (auto it = m_stCurTask.mapWndChnls.cbegin(); it != m_stCurTask.mapWndChnls.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        if (!m_mapPlayIndex.contains(it.key())) {
            qDebug() << "TaskPlanPlayer::m_mapPlayIndex is not valid!";
            continue;
        }
        int& index = m_mapPlayIndex[it.key()];
        if (CalcPlayIndex(it.value(), m_nTaskTime, index))
            ++changed;
        if (IsWindowPlayEnd(it.value(), index, m_mapWndTime.value(it.key(), 0)))
            ended.append(it.key());
    }
    if (changed > 0) {
        qDebug() << "NextScene:" << m_nTaskTime;
        TaskScene_t scene;
        for (auto it = m_mapPlayIndex.cbegin(); it != m_mapPlayIndex.cend(); ++it) {
            const auto channels = m_stCurTask.mapWndChnls.constFind(it.key());
            if (channels != m_stCurTask.mapWndChnls.cend() && it.value() < channels.value().size()) {
                scene.insert(it.key(), channels.value().at(it.value()));
                m_mapWndTime[it.key()] = 0;
            } else {
                qDebug() << "TaskPlanPlayer::ChangeScene: Logic error2!";
            }
        }
        emit SignalNextScene(scene);
        m_bSwitched = true;
    }
    if (!ended.isEmpty())
        emit SignalPlayEnd(ended);
}
