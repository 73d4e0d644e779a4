#include "RealPlayCtrl/taskplanplayerforreal.h"

#include <QDebug>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/taskplanplayer.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"

namespace {

// The channel right that lets an operator steer a camera, as the live view's PTZ pad asks of him.
constexpr quint32 kRightPtz = 4;
// The speed a plan's preset calls move the dome at.
constexpr int kPresetSpeed = 4;

int WindowsOf(const SplitInfo_t& split)
{
    return qBound(0, split.count, int(SplitInfo_t::MaxWindows));
}

// The e-map id of a plan entry: its first field, 0 when that is no number.
qint64 EmapIdOf(const std::string& channelId)
{
    const QByteArray first = QByteArray::fromStdString(channelId.substr(0, channelId.find('$')));
    bool ok = false;
    const qint64 id = first.toLongLong(&ok, 10);
    return ok ? id : 0;
}

// A tour never moves a camera its operator may not steer.
void CallPreset(const ChnlInfo_t& channel)
{
    Nexa::IPtzComponent* ptz = TalClientApp().m_pPtzComponent;
    if (channel.nPrePosition < 0 || ptz == nullptr)
        return;
    const char* id = channel.strChnlId.c_str();
    if (!CheckChannelRight(id, kRightPtz))
        return;
    if (ptz->SetPtzSpeed(id, kPresetSpeed) >= 0)
        ptz->GotoPrePoint(id, channel.nPrePosition, "");
}

} // namespace

namespace TaskPlanScene {

void ApplySplit(QRealPlayCtrl* ctrl, const SplitInfo_t& split)
{
    SplitInfo_t current;
    current.Zero();
    ctrl->GetSplitInfo(&current);
    if (QWndManager::IsSameSplit(current, split))
        return;
    for (int wnd = WindowsOf(split); wnd < WindowsOf(current); ++wnd)
        ctrl->CloseVideo(wnd, true);
    ctrl->SetCustomSplit(split);
}

void Play(QRealPlayCtrl* ctrl, const SplitInfo_t& split, const TaskScene_t& scene)
{
    ApplySplit(ctrl, split);
    const int defaultScale = QSystem::GetInstance()->m_SystemConfig.DefaultVideoScale;
    for (int wnd = 0; wnd < WindowsOf(split); ++wnd) {
        const auto entry = scene.constFind(wnd);
        if (entry == scene.cend()) {
            ctrl->CloseVideo(wnd, true);
            continue;
        }
        const ChnlInfo_t& channel = entry.value();
        WndPlayInfo_t record;
        const bool playing = ctrl->QueryWndPlayInfo(wnd, &record) == 0 && record.strCameraId == channel.strChnlId
                             && record.nStreamType == channel.nStreamType && record.nState == 1;
        if (!playing) {
            if (channel.nStreamType == -2)
                ctrl->OpenEmap(EmapIdOf(channel.strChnlId), wnd, false);
            else
                ctrl->OpenVideo(1, channel.strChnlId.c_str(), channel.nStreamType, wnd, false, false, true, -1, -1);
            if (defaultScale == 0 || defaultScale == 1)
                ctrl->SetWndScaleType(wnd, defaultScale, 0, 0);
        }
        // Every scene lists every window, so a window that keeps its channel has its preset called again.
        CallPreset(channel);
    }
}

void CloseEnded(QRealPlayCtrl* ctrl, const SplitInfo_t& split, const QList<int>& windows)
{
    ApplySplit(ctrl, split);
    for (int wnd = 0; wnd < WindowsOf(split); ++wnd) {
        if (windows.contains(wnd))
            ctrl->CloseVideo(wnd, true);
    }
}

} // namespace TaskPlanScene

TaskPlanPlayerForReal::TaskPlanPlayerForReal(QObject* parent) : QObject(parent)
{
    m_stSplitInfo.Zero();
    m_pPlayer = new TaskPlanPlayer(this);
    connect(m_pPlayer, &TaskPlanPlayer::SignalNextTask, this, &TaskPlanPlayerForReal::OnNextTask);
    connect(m_pPlayer, &TaskPlanPlayer::SignalNextScene, this, &TaskPlanPlayerForReal::OnNextScene);
    connect(m_pPlayer, QOverload<>::of(&TaskPlanPlayer::SignalPlayEnd), this,
            QOverload<>::of(&TaskPlanPlayerForReal::OnPlayEnd));
    connect(m_pPlayer, QOverload<QList<int>>::of(&TaskPlanPlayer::SignalPlayEnd), this,
            QOverload<QList<int>>::of(&TaskPlanPlayerForReal::OnPlayEnd));
}

TaskPlanPlayerForReal::~TaskPlanPlayerForReal()
{
    Stop();
    SetPlayCtrl(nullptr);
}

int TaskPlanPlayerForReal::SetPlayCtrl(QRealPlayCtrl* ctrl)
{
    m_pPlayCtrl = ctrl;
    return 0;
}

int TaskPlanPlayerForReal::LoadPlan(const QString& planName)
{
    return m_pPlayCtrl ? m_pPlayer->LoadPlan(planName) : -1;
}

int TaskPlanPlayerForReal::Start()
{
    return m_pPlayCtrl ? m_pPlayer->Start() : -1;
}

int TaskPlanPlayerForReal::Stop()
{
    return m_pPlayCtrl ? m_pPlayer->Stop() : -1;
}

void TaskPlanPlayerForReal::OnNextTask(QString /*strTaskName*/, SplitInfo_t stSplitInfo, TaskScene_t scene)
{
    if (!m_pPlayCtrl) {
        qDebug() << "TaskPlanPlayerForReal::OnNextTask: Logic error!";
        return;
    }
    m_stSplitInfo = stSplitInfo;
    TaskPlanScene::Play(m_pPlayCtrl, m_stSplitInfo, scene);
}

void TaskPlanPlayerForReal::OnNextScene(TaskScene_t scene)
{
    if (!m_pPlayCtrl) {
        qDebug() << "TaskPlanPlayerForReal::OnNextScene: Logic error!";
        return;
    }
    TaskPlanScene::Play(m_pPlayCtrl, m_stSplitInfo, scene);
}

void TaskPlanPlayerForReal::OnPlayEnd()
{
    // What the windows show stays on screen.
    if (!m_pPlayCtrl)
        qDebug() << "TaskPlanPlayerForReal::OnPlayEnd: Logic error!";
}

void TaskPlanPlayerForReal::OnPlayEnd(QList<int> listWndInfo)
{
    if (!m_pPlayCtrl) {
        qDebug() << "TaskPlanPlayerForReal::OnPlayEnd: Logic error!";
        return;
    }
    TaskPlanScene::CloseEnded(m_pPlayCtrl, m_stSplitInfo, listWndInfo);
}
