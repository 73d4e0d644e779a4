/*
 * Plays one channel in a small dialog and keeps the video in step with its device. The dialog
 * observes the device manager, whose events are turned into the dialog's own signals; the
 * connected slots then close or reopen the video by device id. OpenChannel starts playback, while
 * the close button and the destructor both stop it through CloseChannel.
 */
#include "RealPlayCtrl/qminirealdlg.h"

#include <QByteArray>
#include <QResizeEvent>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

const int kChannelTypeVideo = 1;
const int kMainStream = 1;
const int kProvider = 1;
// The offline close keeps the window's channel for the reopen; the plain one forgets it.
const int kCloseForReopen = 2;
const int kCloseForGood = 0;

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.c_str(), int(text.size()));
}

// The video control takes device ids as text. The caller must keep the returned array alive while
// it uses constData().
QByteArray DecimalId(int64_t id)
{
    return QByteArray::number(qint64(id));
}

} // namespace

QMiniRealDlg::QMiniRealDlg(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton | LXGUI::LXDialog::Resizable)
{
    setObjectName(QStringLiteral("QMiniRealDlg"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(480, 400);

    QTalClientApp& app = TalClientApp();
    m_pRealPlayCtrl = new QRealPlayCtrl(this);
    m_pRealPlayCtrl->SetSplitNum(1);
    m_pRealPlayCtrl->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_pRealPlayCtrl->SetRenderComponent(app.m_pRenderComponent);
    // The small dialog's video has no hover buttons.
    m_pRealPlayCtrl->SetShowBtns(nullptr, 0);
    m_pRealPlayCtrl->SetWndToolBarEnable(false);
    // The same margins as in resizeEvent: 480 - 8 = 472 wide and 400 - 38 = 362 high.
    m_pRealPlayCtrl->setGeometry(4, 32, 472, 362);

    if (app.m_pDeviceManager != nullptr)
        app.m_pDeviceManager->AddObserver(this);

    // Qt can queue an argument only if its type is registered under the name used in the signal.
    // Without this, an event raised on another thread could not reach the slots.
    qRegisterMetaType<int64_t>("int64_t");
    connect(this, &QMiniRealDlg::SignalDeviceStatusChanged, this, &QMiniRealDlg::OnDeviceStatusChanged);
    connect(this, &QMiniRealDlg::SignalDeviceRemove, this, &QMiniRealDlg::OnDeviceRemove);
}

QMiniRealDlg::~QMiniRealDlg()
{
    // After RemoveObserver no event reaches the dialog; signals already posted die with it.
    if (TalClientApp().m_pDeviceManager != nullptr)
        TalClientApp().m_pDeviceManager->RemoveObserver(this);
    // Closed while the control still has its components, which are detached last. The control is a
    // child widget, so it exists until the base destructor runs.
    CloseChannel();
    m_pRealPlayCtrl->DetachComponent();
}

// A null or unparsable id returns before the title or the video is touched.
void QMiniRealDlg::OpenChannel(const char* channelId)
{
    qint64 deviceId = -1;
    int channelNo = -1;
    if (channelId == nullptr || ParseChannelIdString(channelId, &deviceId, &channelNo) != 0)
        return;
    SetTitle(QStringLiteral("%1-%2").arg(
        Utf8(GetDeviceNameById(deviceId)), Utf8(GetChannelNameByNo(deviceId, channelNo, kChannelTypeVideo, -1))));
    m_pRealPlayCtrl->OpenVideo(kProvider, channelId, kMainStream, -1, true, false, true, -1, -1);
}

void QMiniRealDlg::CloseChannel()
{
    m_pRealPlayCtrl->CloseVideo(0, false);
}

void QMiniRealDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    if (m_pRealPlayCtrl != nullptr)
        m_pRealPlayCtrl->setGeometry(4, 32, width() - 8, height() - 38);
}

void QMiniRealDlg::OnCloseBtmClicked()
{
    CloseChannel();
    LXGUI::LXDialog::OnCloseBtmClicked();
}

// Handles device removal, while NotifyEvent handles the online state. The id check must come
// before the cast, as it alone tells the event's real type. Only plain values go into the signal,
// so the event need not outlive the call.
int QMiniRealDlg::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceDeleted)
        emit SignalDeviceRemove(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

int QMiniRealDlg::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalDeviceStatusChanged(state->m_deviceId, state->m_online);
    }
    return 0;
}

void QMiniRealDlg::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    // A named array, so the pointer from constData() stays valid through either call.
    const QByteArray id = DecimalId(iUniqueID);
    if (bOnline)
        m_pRealPlayCtrl->ReopenVideoByDevID(id.constData());
    else
        m_pRealPlayCtrl->CloseVideoByDevID(id.constData(), kCloseForReopen);
}

void QMiniRealDlg::OnDeviceRemove(int64_t iUniqueID)
{
    m_pRealPlayCtrl->CloseVideoByDevID(DecimalId(iUniqueID).constData(), kCloseForGood);
}
