#include "AlarmCtrl/qminilocalrecordplayer.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>

#include "AlarmCtrl/qminiplayercontrol.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

namespace {
const int kCloseBtn = 6;
const int kFilePortMode = 1;
const int kPosTickMs = 10;
const int kStatusTickMs = 1000;
const int kDrawRules = 1;

QWidget* WndWidget(QVideoPlayDlg* area, int wnd)
{
    return reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(wnd)));
}
} // namespace

QMiniLocalRecordPlayer::QMiniLocalRecordPlayer(QWidget* parent)
    : QWidget(parent)
    , m_pRender(TalClientApp().m_pRenderComponent)
{
    setObjectName(QStringLiteral("QMiniLocalRecordPlayer"));
    resize(911, 612);
    setWindowTitle(tr("Form"));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 10);
    m_pWndPlay = new QVideoPlayDlg(this);
    m_pWndPlay->setObjectName(QStringLiteral("wndPlay"));
    m_pLayout->addWidget(m_pWndPlay);

    if (m_pRender != nullptr)
        m_pRender->RegisterNotify(&QMiniLocalRecordPlayer::RenderNotifyCallback, this);
    connect(this, &QMiniLocalRecordPlayer::SignalFileRefed, this, &QMiniLocalRecordPlayer::OnHandelFileRefed);
    connect(this, &QMiniLocalRecordPlayer::SignalPictureSizeChanged, this,
            &QMiniLocalRecordPlayer::OnHandlePictureSize);

    // Over the bottom margin, below the video.
    m_pControl = new QMiniPlayerControl(this);
    m_pControl->raise();
    connect(m_pControl, &QMiniPlayerControl::SignalStart, this, &QMiniLocalRecordPlayer::OnControlPressed);
    connect(m_pControl, &QMiniPlayerControl::SignalValueChanged, this, &QMiniLocalRecordPlayer::OnControlDraged);
    connect(m_pControl, &QMiniPlayerControl::SignalEnd, this, &QMiniLocalRecordPlayer::OnControlReleased);

    m_pPosTimer = new QTimer(this);
    connect(m_pPosTimer, &QTimer::timeout, this, &QMiniLocalRecordPlayer::OnRefreshPlayPos);
    m_pPosTimer->start(kPosTickMs);
    m_pStatusTimer = new QTimer(this);
    connect(m_pStatusTimer, &QTimer::timeout, this, &QMiniLocalRecordPlayer::OnRefreshRecordStatus);
    m_pStatusTimer->start(kStatusTickMs);

    m_pWndPlay->installEventFilter(this);
    m_pWndPlay->SetSplitNum(1);
    const int buttons[] = {kCloseBtn};
    m_pWndPlay->SetShowBtns(buttons, 1);
    m_pWndPlay->AddPlayCtrlListener(this);
}

QMiniLocalRecordPlayer::~QMiniLocalRecordPlayer()
{
    Stop();
    delete m_pControl;
    m_pControl = nullptr;
    if (m_pRender != nullptr)
        m_pRender->UnregisterNotify(&QMiniLocalRecordPlayer::RenderNotifyCallback, this);
    m_pWndPlay->RemovePlayCtrlListener(this);
}

void QMiniLocalRecordPlayer::Notify(const QString& title, const QString& text)
{
    TalClientApp().AddNotification(title, text, 1);
}

int QMiniLocalRecordPlayer::PlayLocalRecord(const QString& filePath, const QString& channelId)
{
    if (!CheckChannelRight(channelId.toUtf8().constData(), kRightPlayback)) {
        Notify(QString(), tr("You do not have the channel right."));
        return -1;
    }
    Stop();
    if (m_pRender == nullptr)
        return -1;
    if (!QFile::exists(filePath)) {
        Notify(tr("Tips"), tr("Local record is not found."));
        return -1;
    }
    QWidget* window = WndWidget(m_pWndPlay, 0);
    int port = -1;
    if (m_pRender->OpenFilePort(kFilePortMode, window, &port) < 0) {
        m_pRender->FreePort(port);
        Notify(tr("Tips"), tr("Start Play failed!"));
        return -1;
    }
    Nexa::IIvsDrawComponent* ivs = TalClientApp().m_pIvsDrawComponent;
    if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule && ivs != nullptr) {
        void* handle = m_pRender->GetPortHandle(port);
        ivs->OpenDrawPort(port, window, handle, 0);
        m_pRender->SetIvsDrawer(port, ivs->GetDrawHandler(), ivs);
        m_pRender->SetIvsDrawerEx(port, ivs->GetPortDrawer(), ivs);
        m_pRender->RegisterDrawFun(port, ivs->GetDrawFunction(), ivs->GetDrawUser(port));
    }
    if (m_pRender->PlayFile(port, filePath.toLocal8Bit().constData()) < 0) {
        if (ivs != nullptr)
            ivs->CloseDrawPort(port);
        m_pRender->FreePort(port);
        Notify(tr("Tips"), tr("Start Play failed!"));
        return -1;
    }
    if (ivs != nullptr)
        ivs->EnableDraw(port, kDrawRules, true);
    m_nPort = port;
    m_bPlaying = true;
    m_bPaused = false;
    return 0;
}

int QMiniLocalRecordPlayer::Stop()
{
    m_pWndPlay->ShowWndBtns(false, 0);
    if (m_pRender == nullptr)
        return -1;
    if (!m_bPlaying)
        return 0;
    m_pRender->Stop(m_nPort);
    m_pRender->CloseFile(m_nPort);
    m_pRender->FreePort(m_nPort);
    if (m_pControl != nullptr)
        m_pControl->SetValue(0.0f);
    if (Nexa::IIvsDrawComponent* ivs = TalClientApp().m_pIvsDrawComponent) {
        ivs->EnableDraw(m_nPort, kDrawRules, false);
        ivs->CloseDrawPort(m_nPort);
    }
    m_nPort = -1;
    m_bPlaying = false;
    m_bPaused = false;
    return 0;
}

int QMiniLocalRecordPlayer::RenderNotifyCallback(int, const Nexa::RenderNotifyEvent* event, void* user)
{
    if (event == nullptr || user == nullptr)
        return -1;
    auto* self = static_cast<QMiniLocalRecordPlayer*>(user);
    if (event->nClass != Nexa::RENDER_CLASS_STATE)
        return 0;
    if (event->nKind == Nexa::RENDER_NOTIFY_SIZE)
        emit self->SignalPictureSizeChanged(event->nPort, event->nValue1, event->nValue2);
    else if (event->nKind == Nexa::RENDER_NOTIFY_FILE_INDEX)
        emit self->SignalFileRefed(event->nPort, event->nResult == 0);
    return 0;
}

int QMiniLocalRecordPlayer::OnClick(int, int, int, void*)
{
    if (!m_bPlaying || m_pRender == nullptr)
        return 0;
    const bool wasPaused = m_bPaused;
    m_bPaused = !m_bPaused;
    if (wasPaused)
        m_pRender->Resume(m_nPort);
    else
        m_pRender->Pause(m_nPort);
    return 0;
}

int QMiniLocalRecordPlayer::OnPlayCtrlCommand(int, int btnType, void*)
{
    if (btnType == kCloseBtn) {
        Stop();
        m_pWndPlay->update();
    }
    return 0;
}

bool QMiniLocalRecordPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pWndPlay && m_bPlaying && m_pRender != nullptr) {
        if (event->type() == QEvent::Enter)
            m_pWndPlay->ShowWndBtns(true, 0);
        else if (event->type() == QEvent::Leave)
            m_pWndPlay->ShowWndBtns(false, 0);
    }
    return QWidget::eventFilter(watched, event);
}

void QMiniLocalRecordPlayer::OnHandlePictureSize(int nPort, int nWidth, int nHeight)
{
    if (m_bPlaying && nPort == m_nPort && nWidth > 0 && nHeight > 0)
        m_pWndPlay->SetAllWndScaleType(1);
}

void QMiniLocalRecordPlayer::OnHandelFileRefed(int nPort, bool bSuccess)
{
    if (m_bPlaying && nPort == m_nPort && !bSuccess)
        Stop();
}

void QMiniLocalRecordPlayer::OnRefreshPlayPos()
{
    if (!m_bPlaying || m_pRender == nullptr || m_bPaused)
        return;
    m_pControl->SetValue(m_pRender->GetPlayPos(m_nPort));
}

void QMiniLocalRecordPlayer::OnRefreshRecordStatus()
{
    if (m_pRender == nullptr || !m_bPlaying) {
        m_pWndPlay->SetBtnTitle(QString());
        return;
    }
    double kbps = 0.0;
    int width = 0;
    int height = 0;
    if (m_pRender->GetBitrateInfo(m_nPort, &kbps) != 0 || m_pRender->GetPictureSize(m_nPort, &width, &height) != 0) {
        m_pWndPlay->SetBtnTitle(QString());
        return;
    }
    m_pWndPlay->SetBtnTitle(tr("%1kbps, %2x%3").arg(qint64(kbps)).arg(width).arg(height));
}

bool QMiniLocalRecordPlayer::SliderPosition(float* position) const
{
    if (!m_bPlaying || m_pRender == nullptr)
        return false;
    const float value = m_pControl->GetValue();
    // A place outside the file is never asked for.
    if (!(value >= 0.0f && value <= 1.0f))
        return false;
    *position = value;
    return true;
}

void QMiniLocalRecordPlayer::OnControlPressed()
{
    float position = 0.0f;
    if (!SliderPosition(&position))
        return;
    if (!m_bPaused)
        m_pRender->Pause(m_nPort);
    m_pRender->SetPlayPos(m_nPort, position);
}

void QMiniLocalRecordPlayer::OnControlDraged()
{
    float position = 0.0f;
    if (SliderPosition(&position))
        m_pRender->SetPlayPos(m_nPort, position);
}

void QMiniLocalRecordPlayer::OnControlReleased()
{
    float position = 0.0f;
    if (!SliderPosition(&position))
        return;
    m_pRender->SetPlayPos(m_nPort, position);
    if (!m_bPaused)
        m_pRender->Resume(m_nPort);
}
