#include "AlarmCtrl/qminidevrecordplayer.h"

#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "AlarmCtrl/qminiplayercontrol.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

namespace {
const int kRefreshMs = 20;
const int kChannelKindVideo = 1;
const int kSessionPort = 1;
const int kMainStream = 1;
const int kDrawRules = 1;
// The session asks for this much more than the window, so the end of the window is surely shown.
const int64_t kTailSecs = 10;
const int kDataRanOut = 1;

void Notify(const QString& text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}
} // namespace

QMiniDevRecordPlayer::QMiniDevRecordPlayer(QWidget* parent)
    : QWidget(parent)
    , m_pRender(TalClientApp().m_pRenderComponent)
    , m_pPlayback(TalClientApp().m_pPlaybackComponent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pVideo = new QWidget(this);
    m_pVideo->setObjectName(QStringLiteral("wndVideo"));
    m_pVideo->setAutoFillBackground(true);
    QPalette palette = m_pVideo->palette();
    palette.setColor(QPalette::Window, Qt::black);
    m_pVideo->setPalette(palette);
    layout->addWidget(m_pVideo, 1);
    m_pControl = new QMiniPlayerControl(this);
    layout->addWidget(m_pControl);

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &QMiniDevRecordPlayer::OnRefreshPlayRate);
    m_pTimer->start(kRefreshMs);
    if (m_pRender != nullptr)
        m_pRender->RegisterNotify(&QMiniDevRecordPlayer::RenderNotifyCallback, this);
    m_pVideo->installEventFilter(this);
    if (m_pPlayback != nullptr)
        m_pPlayback->AddListener(this, 0);
    connect(m_pControl, &QMiniPlayerControl::SignalStart, this, &QMiniDevRecordPlayer::OnControlPressed);
    connect(m_pControl, &QMiniPlayerControl::SignalValueChanged, this, &QMiniDevRecordPlayer::OnControlDraged);
    connect(m_pControl, &QMiniPlayerControl::SignalEnd, this, &QMiniDevRecordPlayer::OnControlReleased);
    connect(this, &QMiniDevRecordPlayer::SignalPictureSizeChanged, this, &QMiniDevRecordPlayer::OnHandlePictureSize);
    connect(this, &QMiniDevRecordPlayer::SignalStopPlay, this, &QMiniDevRecordPlayer::OnStopPlay,
            Qt::QueuedConnection);
    connect(this, &QMiniDevRecordPlayer::SignalRenderControlNotify, this,
            &QMiniDevRecordPlayer::OnRenderControlNotify, Qt::QueuedConnection);
    connect(this, &QMiniDevRecordPlayer::SignalRenderDataOver, this, &QMiniDevRecordPlayer::OnRenderDataOver,
            Qt::QueuedConnection);
}

QMiniDevRecordPlayer::~QMiniDevRecordPlayer()
{
    if (m_pPlayback != nullptr)
        m_pPlayback->RemoveListener(this);
    Stop();
    if (m_pRender != nullptr)
        m_pRender->UnregisterNotify(&QMiniDevRecordPlayer::RenderNotifyCallback, this);
}

int QMiniDevRecordPlayer::PlaybackRecord(const QString& channelId, const QDateTime& start, const QDateTime& end)
{
    if (!CheckChannelRight(channelId.toUtf8().constData(), kRightPlayback)) {
        Notify(tr("You do not have the channel right."));
        return -1;
    }
    Stop();
    if (m_pRender == nullptr || m_pPlayback == nullptr || !start.isValid() || !end.isValid() || !(start < end))
        return -1;
    const QStringList fields = channelId.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return -1;
    bool idOk = false;
    bool numberOk = false;
    const qint64 deviceId = fields.at(0).toLongLong(&idOk);
    const int number = fields.at(3).toInt(&numberOk);
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!idOk || !numberOk || devices == nullptr)
        return -1;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return -1;
    MeridLogic::IChannel* channel = device->GetChannel(kChannelKindVideo, number);
    if (channel == nullptr) {
        device->Release();
        return -1;
    }
    channel->Release();
    device->Release();

    const QString key = channelId + QStringLiteral("#%1#%2").arg(deviceId).arg(number);
    const int64_t begin = start.toSecsSinceEpoch();
    const int64_t finish = end.toSecsSinceEpoch();
    const long session = m_pPlayback->StartPlayback(key.toLocal8Bit().constData(), int64_t(uint32_t(begin)),
                                                    int64_t(uint32_t(finish + kTailSecs)),
                                                    m_pRender->GetPlaybackSink(), m_pRender, this, kMainStream,
                                                    nullptr, 0, 0);
    if (session < 0) {
        Notify(tr("Record is not found."));
        return -1;
    }
    int port = -1;
    if (m_pRender->SetPlayParam(kSessionPort, m_pVideo, &port) != 0) {
        qDebug() << "QMiniDevRecordPlayer::PlaybackRecord: SetPlayParam failed!";
        m_pPlayback->StopPlayback(session);
        return -1;
    }
    Nexa::IIvsDrawComponent* ivs = TalClientApp().m_pIvsDrawComponent;
    if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule && ivs != nullptr) {
        void* handle = m_pRender->GetPortHandle(port);
        ivs->OpenDrawPort(port, m_pVideo, handle, 0);
        m_pRender->SetIvsDrawer(port, ivs->GetDrawHandler(), ivs);
        m_pRender->SetIvsDrawerEx(port, ivs->GetPortDrawer(), ivs);
        m_pRender->RegisterDrawFun(port, ivs->GetDrawFunction(), ivs->GetDrawUser(port));
    }
    if (m_pRender->SetPlaySession(port, session) != 0) {
        qDebug() << "QMiniDevRecordPlayer::PlaybackRecord: SetPlaySession failed!";
        m_pPlayback->StopPlayback(session);
        m_pRender->ClosePort(port);
        return -1;
    }
    m_strChannelId = channelId;
    m_tStart = begin;
    m_tEnd = finish;
    m_nPort = port;
    m_nSession = session;
    m_bPlaying = true;
    m_bPaused = false;
    if (ivs != nullptr)
        ivs->EnableDraw(port, kDrawRules, true);
    return 0;
}

int QMiniDevRecordPlayer::Stop()
{
    if (m_pRender == nullptr || m_pPlayback == nullptr)
        return -1;
    if (!m_bPlaying)
        return 0;
    m_pRender->Stop(m_nPort);
    m_pRender->FreePort(m_nPort);
    m_pPlayback->StopPlayback(m_nSession);
    if (Nexa::IIvsDrawComponent* ivs = TalClientApp().m_pIvsDrawComponent) {
        ivs->EnableDraw(m_nPort, kDrawRules, false);
        ivs->CloseDrawPort(m_nPort);
    }
    m_nPort = -1;
    m_nSession = -1;
    m_bPlaying = false;
    m_bPaused = false;
    return 0;
}

void QMiniDevRecordPlayer::SetPause(bool pause)
{
    if (!m_bPlaying || m_pRender == nullptr || m_bEndReached)
        return;
    m_bPaused = pause;
    if (pause)
        m_pRender->Pause(m_nPort);
    else
        m_pRender->Resume(m_nPort);
}

int QMiniDevRecordPlayer::SeekTo(float position)
{
    if (m_strChannelId.isEmpty())
        return -1;
    // Only a place inside the requested window is played (a NaN fails here too).
    if (!(position >= 0.0f && position <= 1.0f))
        return -1;
    if (m_bPlaying)
        Stop();
    const int64_t start = m_tStart;
    const int64_t end = m_tEnd;
    const int64_t from = start + int64_t(float(end - start) * position);
    const int result = PlaybackRecord(m_strChannelId, QDateTime::fromSecsSinceEpoch(from),
                                      QDateTime::fromSecsSinceEpoch(end));
    // The bar keeps measuring the whole window of the first request.
    m_tStart = start;
    return result;
}

void QMiniDevRecordPlayer::OnRefreshPlayRate()
{
    if (!m_bPlaying || m_pRender == nullptr || m_bPaused || m_tEnd <= m_tStart)
        return;
    const int64_t now = m_pRender->GetPlayTime(m_nPort);
    float progress = float(now - m_tStart) / float(m_tEnd - m_tStart);
    if (progress < 0.0f)
        progress = 0.0f;
    if (progress < 1.0f) {
        m_bEndReached = false;
    } else {
        SetPause(true);
        m_bEndReached = true;
    }
    m_pControl->SetValue(progress);
}

bool QMiniDevRecordPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pVideo && event->type() == QEvent::MouseButtonPress && m_bPlaying && m_pRender != nullptr &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        SetPause(!m_bPaused);
    return QWidget::eventFilter(watched, event);
}

int QMiniDevRecordPlayer::RenderNotifyCallback(int, const Nexa::RenderNotifyEvent* event, void* user)
{
    if (event == nullptr || user == nullptr)
        return -1;
    auto* self = static_cast<QMiniDevRecordPlayer*>(user);
    if (event->nClass != Nexa::RENDER_CLASS_STATE)
        return 0;
    switch (event->nKind) {
    case Nexa::RENDER_NOTIFY_PAUSE:
        emit self->SignalRenderControlNotify((event->nValue1 & 0xff) != 0, event->nPort);
        break;
    case Nexa::RENDER_NOTIFY_DATA_OVER:
        emit self->SignalRenderDataOver(event->nPort, event->nValue1);
        break;
    case Nexa::RENDER_NOTIFY_SIZE:
        emit self->SignalPictureSizeChanged(event->nPort, event->nValue1, event->nValue2);
        break;
    default:
        break;
    }
    return 0;
}

int QMiniDevRecordPlayer::OnStreamRunState(int result, int, int, int, void* target)
{
    if (target == static_cast<Nexa::IPlaybackListener*>(this) && result != 0)
        emit SignalStopPlay();
    return 0;
}

int QMiniDevRecordPlayer::OnFilePlayOver(int64_t, int, void*)
{
    return 0;
}

int QMiniDevRecordPlayer::OnPlaybackNotify(int, int64_t, void*)
{
    return 0;
}

int QMiniDevRecordPlayer::OnPlaybackFailed(int code, int, int, int64_t, void* target)
{
    if (target == static_cast<Nexa::IPlaybackListener*>(this) && code != 0)
        emit SignalStopPlay();
    return 0;
}

void QMiniDevRecordPlayer::OnHandlePictureSize(int, int, int)
{
}

void QMiniDevRecordPlayer::OnStopPlay()
{
    Notify(tr("Open record failed."));
    Stop();
}

void QMiniDevRecordPlayer::OnRenderControlNotify(bool bPause, int iPlayport)
{
    if (iPlayport != m_nPort || !m_bPlaying || m_pPlayback == nullptr)
        return;
    if (bPause)
        m_pPlayback->PausePlayback(m_nSession);
    else
        m_pPlayback->SetPlaybackSpeed(m_nSession, 1.0f);
}

void QMiniDevRecordPlayer::OnRenderDataOver(int nPort, int nCode)
{
    if (nCode == kDataRanOut && nPort == m_nPort && m_bPlaying)
        Stop();
}

void QMiniDevRecordPlayer::OnControlPressed()
{
    SetPause(true);
}

void QMiniDevRecordPlayer::OnControlDraged()
{
}

void QMiniDevRecordPlayer::OnControlReleased()
{
    SetPause(false);
    SeekTo(m_pControl->GetValue());
}
