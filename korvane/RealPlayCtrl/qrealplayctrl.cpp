#include "RealPlayCtrl/qrealplayctrl.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/userright.h"
#include "View/MainForm/qtaltoolbar.h"
#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"

namespace {
const int kNoPlayLogic = -7001;
const int kStreamRefused = -7901;
const int kPlayParamRefused = -7903;
const int kPlaySessionRefused = -7904;
const int kNoSuchWindow = -7910;
} // namespace

// Receives the stream component's reports on its session threads and hands them to the control's GUI
// thread; a report for a control that is gone is dropped with the control's posted events.
class QRealPlayCtrl::StreamListener : public Nexa::IRealStreamListener
{
public:
    explicit StreamListener(QRealPlayCtrl* ctrl) : m_ctrl(ctrl) {}

    int OnGetStreamResult(int result, long session, void*) override
    {
        if (result != 0)
            Post([session](QRealPlayCtrl* ctrl) { ctrl->OnStreamFailed(session, 0); });
        return 0;
    }
    int OnCloseStreamResult(int, long, void*) override { return 0; }
    int OnStreamRunState(int, long, void*) override { return 0; }
    int OnReGetStreamResult(int, long, long, void*) override { return 0; }
    int OnFirstStreamOccur(int result, long session, void*) override
    {
        if (result == 0)
            Post([session](QRealPlayCtrl* ctrl) { ctrl->OnStreamFirstFrame(session); });
        return 0;
    }
    int OnStreamNotify(long, void*) override { return 0; }
    int OnStreamTimeOut(long, void*) override { return 0; }
    int OnOpenFailedNotify(int code, long session) override
    {
        Post([session, code](QRealPlayCtrl* ctrl) { ctrl->OnStreamFailed(session, code); });
        return 0;
    }

private:
    template <class Work>
    void Post(Work work)
    {
        QRealPlayCtrl* ctrl = m_ctrl;
        QMetaObject::invokeMethod(ctrl, [ctrl, work]() { work(ctrl); }, Qt::QueuedConnection);
    }

    QRealPlayCtrl* m_ctrl;
};

QRealPlayCtrl::QRealPlayCtrl(QWidget* parent) : QWidget(parent), m_listener(new StreamListener(this))
{
    setObjectName(QStringLiteral("RealPlayCtrl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_videoArea = new QVideoPlayDlg(this);
    layout->addWidget(m_videoArea);
    for (int i = 0; i < SplitInfo_t::MaxWindows; ++i)
        m_records[i].nWndIndex = i;
}

QRealPlayCtrl::~QRealPlayCtrl()
{
    // Owners close and detach before they delete the control; this covers one that did not.
    CloseAllVideo();
    DetachComponent();
}

int QRealPlayCtrl::SetSdkEntity(OrbSdk::IORBSDKEntity* entity)
{
    if (entity == nullptr)
        return -1;
    m_entity = entity;
    return 0;
}

int QRealPlayCtrl::SetRealStreamComponent(Nexa::IRealStreamComponent* component)
{
    if (component == nullptr)
        return kNoPlayLogic;
    if (m_realStream != nullptr && m_realStream != component)
        m_realStream->RemoveListener(m_listener.get(), this);
    m_realStream = component;
    m_realStream->AddListener(m_listener.get(), this);
    return 0;
}

int QRealPlayCtrl::SetRenderComponent(Nexa::IRenderComponent* component)
{
    if (component == nullptr)
        return kNoPlayLogic;
    m_render = component;
    return 0;
}

int QRealPlayCtrl::SetTalkStreamComponent(Nexa::ITalkStreamComponent* component)
{
    if (component == nullptr)
        return kNoPlayLogic;
    m_talkStream = component;
    return 0;
}

int QRealPlayCtrl::SetPlaybackComponent(Nexa::IPlaybackComponent* component)
{
    if (component == nullptr)
        return kNoPlayLogic;
    m_playback = component;
    return 0;
}

int QRealPlayCtrl::SetQueryComponent(Nexa::CQueryComponent* component)
{
    if (component == nullptr)
        return kNoPlayLogic;
    m_query = component;
    return 0;
}

int QRealPlayCtrl::SetIvsDrawComponent(Nexa::IIvsDrawComponent* component)
{
    if (component == nullptr)
        return kNoPlayLogic;
    m_ivsDraw = component;
    return 0;
}

void QRealPlayCtrl::SetOwner(QObject* owner)
{
    if (owner != nullptr)
        m_owner = owner;
}

void QRealPlayCtrl::SetSplitNum(int count)
{
    m_videoArea->SetSplitNum(count);
}

void QRealPlayCtrl::SetCustomSplit(const SplitInfo_t& split)
{
    m_videoArea->SetCustomSplit(split);
}

void QRealPlayCtrl::SetAllWndScaleType(int type)
{
    for (int i = 0; i < QVideoPlayDlg::MaxWnd; ++i)
        SetWndScaleType(i, type, m_scaleSizes[i].width(), m_scaleSizes[i].height());
}

int QRealPlayCtrl::SetWndScaleType(int wnd, int type, int customWidth, int customHeight)
{
    if (wnd < 0 || wnd >= QVideoPlayDlg::MaxWnd)
        return kNoSuchWindow;
    WndPlayInfo_t& record = m_records[wnd];
    record.nScaleType = type;
    m_scaleSizes[wnd] = QSize(customWidth, customHeight);
    // Panes beyond the layout keep the type for when the layout grows.
    if (QVideoPlayWnd* pane = m_videoArea->GetPane(wnd))
        pane->SetScaleType(type, customWidth, customHeight);
    return 0;
}

bool QRealPlayCtrl::HasPlayLogic() const
{
    return m_videoArea != nullptr && m_realStream != nullptr && m_render != nullptr;
}

int QRealPlayCtrl::OpenVideo(int provider, const char* channelId, int streamType, int wnd, bool focusNext,
                             bool openFlag, bool /*flag2*/, int arg1, int arg2)
{
    if (wnd == -1)
        wnd = m_videoArea != nullptr ? m_videoArea->SelectedWnd() : -1;
    QVideoPlayWnd* pane = m_videoArea != nullptr ? m_videoArea->GetWnd(wnd) : nullptr;
    if (!HasPlayLogic()) {
        if (pane != nullptr)
            pane->SetText(tr("Video open failed!"));
        return kNoPlayLogic;
    }
    if (pane == nullptr)
        return kNoSuchWindow;
    if (!CheckChannelRight(channelId, kRightLiveView)) {
        CloseVideo(wnd);
        pane->SetText(tr("Video open failed!") + QLatin1Char(' ') + tr("No power to operate!"));
        return kNoPlayLogic;
    }
    CloseVideo(wnd);

    WndPlayInfo_t& record = m_records[wnd];
    record.strCameraId = channelId;
    record.hPlayWnd = quint64(quintptr(pane->PlaySurface()));
    record.nStreamType = streamType;
    record.nStreamArg1 = arg1;
    record.nStreamArg2 = arg2;
    record.bOpenFlag = openFlag;
    record.nProvider = provider;
    record.nCloseReason = 0;

    int result = 0;
    const long session = m_realStream->GetStream(channelId, streamType, m_render->GetDataSink(), m_render,
                                                 this, arg1, arg2);
    int port = 0;
    if (session < 0) {
        result = kStreamRefused;
    } else {
        record.nSessionId = int(session);
        if (m_render->SetPlayParam(provider, pane->PlaySurface(), &port) != 0) {
            result = kPlayParamRefused;
        } else {
            record.nPlayPort = port;
            if (m_render->SetPlaySession(port, session) != 0)
                result = kPlaySessionRefused;
            else
                m_render->StartRender(port);
        }
    }
    if (result != 0) {
        ReleaseStream(record);
        record.nState = 2;
        pane->SetText(tr("Video open failed!"));
        return result;
    }
    record.nState = 3;
    pane->SetText(tr("Video requesting..."));
    if (focusNext) {
        for (int next = wnd + 1; next < m_videoArea->GetWndCount(); ++next) {
            if (m_records[next].nState == 0) {
                m_videoArea->SetSelectedWnd(next);
                break;
            }
        }
    }
    return 0;
}

void QRealPlayCtrl::ReleaseStream(WndPlayInfo_t& record)
{
    if (record.nSessionId >= 0 && m_realStream != nullptr)
        m_realStream->CloseStream(record.nSessionId);
    if (record.nPlayPort > 0 && m_render != nullptr)
        m_render->ClosePort(record.nPlayPort);
    record.nSessionId = -1;
    record.nPlayPort = 0;
}

void QRealPlayCtrl::ClearRecord(WndPlayInfo_t& record)
{
    ReleaseStream(record);
    record.strCameraId.clear();
    record.hPlayWnd = 0;
    record.nStreamType = 0;
    record.bOpenFlag = false;
    record.nProvider = 0;
    record.nState = 0;
    record.nOpenFailCode = 0;
    record.nCloseReason = 0;
}

int QRealPlayCtrl::CloseVideo(int wnd, bool /*hideOverlay*/)
{
    if (!HasPlayLogic())
        return kNoPlayLogic;
    if (wnd < 0 || wnd >= QVideoPlayDlg::MaxWnd)
        return kNoSuchWindow;
    const bool shown = m_records[wnd].nState != 0;
    ClearRecord(m_records[wnd]);
    if (QVideoPlayWnd* pane = m_videoArea->GetWnd(wnd))
        pane->SetText(QString());
    if (shown)
        emit SignalVideoStateChanged(wnd, 2);
    return 0;
}

int QRealPlayCtrl::CloseAllVideo()
{
    if (!HasPlayLogic())
        return kNoPlayLogic;
    for (int i = 0; i < QVideoPlayDlg::MaxWnd; ++i) {
        if (m_records[i].nState != 0 || m_records[i].nSessionId >= 0)
            CloseVideo(i);
    }
    return 0;
}

int QRealPlayCtrl::DetachComponent()
{
    if (m_realStream != nullptr)
        m_realStream->RemoveListener(m_listener.get(), this);
    m_realStream = nullptr;
    m_render = nullptr;
    m_ivsDraw = nullptr;
    return 0;
}

int QRealPlayCtrl::GetWndPlayInfo(int wnd, WndPlayInfo_t* out) const
{
    if (out == nullptr || m_videoArea == nullptr || wnd < 0 || wnd >= QVideoPlayDlg::MaxWnd)
        return -1;
    *out = m_records[wnd];
    return 0;
}

bool QRealPlayCtrl::ShowsDevice(const WndPlayInfo_t& record, qint64 deviceId)
{
    qint64 shown = -1;
    int channel = -1;
    return ParseChannelIdString(record.strCameraId.c_str(), &shown, &channel) == 0 && shown == deviceId;
}

int QRealPlayCtrl::ReopenVideoByDevID(const char* deviceId)
{
    if (!HasPlayLogic() || deviceId == nullptr)
        return -1;
    const qint64 device = QByteArray(deviceId).toLongLong();
    for (int i = 0; i < QVideoPlayDlg::MaxWnd; ++i) {
        const WndPlayInfo_t record = m_records[i];
        if (record.nCloseReason != 2 || !ShowsDevice(record, device))
            continue;
        if (OpenVideo(record.nProvider, record.strCameraId.c_str(), record.nStreamType, i, false, record.bOpenFlag,
                      true, record.nStreamArg1, record.nStreamArg2) != 0) {
            // Tried again at the next call.
            m_records[i].strCameraId = record.strCameraId;
            m_records[i].nProvider = record.nProvider;
            m_records[i].nStreamType = record.nStreamType;
            m_records[i].nCloseReason = 2;
        }
    }
    return 0;
}

int QRealPlayCtrl::CloseVideoByDevID(const char* deviceId, int state)
{
    if (!HasPlayLogic() || deviceId == nullptr)
        return -1;
    const qint64 device = QByteArray(deviceId).toLongLong();
    for (int i = 0; i < QVideoPlayDlg::MaxWnd; ++i) {
        WndPlayInfo_t& record = m_records[i];
        if (!ShowsDevice(record, device))
            continue;
        if (state != 2) {
            CloseVideo(i);
            continue;
        }
        ReleaseStream(record);
        record.nState = 2;
        record.nCloseReason = 2;
        if (QVideoPlayWnd* pane = m_videoArea->GetWnd(i)) {
            const QString name = QString::fromStdString(GetDeviceNameById(device));
            pane->SetText(name.isEmpty() ? tr("Device offline!") : name + QLatin1Char(' ') + tr("Device offline!"));
        }
    }
    return 0;
}

int QRealPlayCtrl::EnableCrowdMapPaint(int /*port*/, bool /*enable*/)
{
    // The attached IVS-drawing component has no crowd-distribution map.
    return -1;
}

int QRealPlayCtrl::EnableCrowdMapTextPaint(int /*port*/, bool /*enable*/)
{
    return -1;
}

int QRealPlayCtrl::SetCrowdMapTextInfo(int /*port*/, const QString& /*text*/)
{
    return -1;
}

void QRealPlayCtrl::InstallShortcut()
{
    RemoveShortcut();
    QKeySequence key;
    for (QTalToolBar* bar : QTalToolBar::AllBars()) {
        if (bar->IsMainBar()) {
            key = bar->GetHotKey(0);
            break;
        }
    }
    if (key.isEmpty())
        return;
    m_fullScreenKey = new QShortcut(key, this);
    m_fullScreenKey->setContext(Qt::WindowShortcut);
    connect(m_fullScreenKey, &QShortcut::activated, this, &QRealPlayCtrl::SignalFullScreen);
}

void QRealPlayCtrl::RemoveShortcut()
{
    delete m_fullScreenKey;
    m_fullScreenKey = nullptr;
}

WndPlayInfo_t* QRealPlayCtrl::RecordOfSession(long session)
{
    for (WndPlayInfo_t& record : m_records) {
        if (record.nSessionId == session && session >= 0)
            return &record;
    }
    return nullptr;
}

void QRealPlayCtrl::OnStreamFirstFrame(long session)
{
    WndPlayInfo_t* record = RecordOfSession(session);
    if (record == nullptr || record->nState != 3)
        return;
    record->nState = 1;
    if (QVideoPlayWnd* pane = m_videoArea->GetWnd(record->nWndIndex))
        pane->SetText(QString());
    emit SignalVideoStateChanged(record->nWndIndex, 0);
}

void QRealPlayCtrl::OnStreamFailed(long session, int code)
{
    // The session stays with the window until the window is closed: the component keeps it until then.
    WndPlayInfo_t* record = RecordOfSession(session);
    if (record == nullptr)
        return;
    const int wnd = record->nWndIndex;
    if (code != 0)
        record->nOpenFailCode = code;
    const bool changed = record->nState != 2;
    record->nState = 2;
    if (QVideoPlayWnd* pane = m_videoArea->GetWnd(wnd)) {
        pane->SetText(record->nOpenFailCode == Nexa::REALSTREAM_FAIL_UNAUTHORIZED ? tr("Unauthorized!")
                                                                                  : tr("Video open failed!"));
    }
    if (changed)
        emit SignalVideoStateChanged(wnd, 1);
}
