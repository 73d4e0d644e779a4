#include "Emap/realplayformap.h"

#include <QCursor>
#include <QResizeEvent>

#include "Emap/mappanedevicestatus.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "View/Common/windoworder.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

const int kProvider = 1;
const int kAssistStream = 2;
// The overlay button that closes a window's video.
const int kCloseBtn = 6;
const QPoint kNoDrag(-1, -1);

} // namespace

RealPlayFormap::RealPlayFormap(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("RealPlayFormap"));
    QTalClientApp& app = TalClientApp();
    m_pRealPlayCtrl = new QRealPlayCtrl(this);
    m_pRealPlayCtrl->SetSplitNum(1);
    m_pRealPlayCtrl->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_pRealPlayCtrl->SetRenderComponent(app.m_pRenderComponent);

    // Only the close button over the video, and no live-view tool bar.
    m_pRealPlayCtrl->SetShowBtns(&kCloseBtn, 1);
    m_pRealPlayCtrl->SetWndToolBarEnable(false);

    m_pRealPlayCtrl->setGeometry(contentsRect());
    // A drag on the video moves the pane; it never carries the video to another window.
    m_pRealPlayCtrl->GetRealPlayFunction()->SetWndDragEnable(0, false);
    m_pRealPlayCtrl->SetPlayCtrlListener(this);

    if (app.m_pDeviceManager != nullptr)
        app.m_pDeviceManager->AddObserver(this);
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<std::string>("std::string");
    connect(this, &RealPlayFormap::SignalDeviceStatusChanged, this, &RealPlayFormap::OnDeviceStatusChanged);
    connect(this, &RealPlayFormap::SignalDeviceRemove, this, &RealPlayFormap::OnDeviceRemove);
    m_pRealPlayCtrl->SetWndEZoom(0, true);
}

RealPlayFormap::~RealPlayFormap()
{
    // After RemoveObserver no event reaches the pane; signals already posted die with it.
    if (TalClientApp().m_pDeviceManager != nullptr)
        TalClientApp().m_pDeviceManager->RemoveObserver(this);
    StopChannel();
    m_pRealPlayCtrl->RemovePlayCtrlListener(this);
    m_pRealPlayCtrl->DetachComponent();
}

void RealPlayFormap::PlayChannel(const char* channelId)
{
    m_strChannelId = channelId != nullptr ? channelId : "";
    m_pRealPlayCtrl->OpenVideo(kProvider, m_strChannelId.c_str(), kAssistStream, -1, true, false, true, -1, -1);
    m_bPlaying = true;
}

void RealPlayFormap::StopChannel()
{
    m_strChannelId.clear();
    m_pRealPlayCtrl->CloseVideo(0, false);
    m_bPlaying = false;
}

void RealPlayFormap::OnClose()
{
    StopChannel();
    close();
}

void RealPlayFormap::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_pRealPlayCtrl != nullptr)
        m_pRealPlayCtrl->setGeometry(contentsRect());
}

int RealPlayFormap::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    int64_t deviceId = -1;
    if (MapPaneDeviceStatus::ReadDeviceRemoved(event, &deviceId))
        emit SignalDeviceRemove(deviceId);
    return 0;
}

int RealPlayFormap::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    int64_t deviceId = -1;
    bool online = false;
    if (MapPaneDeviceStatus::ReadStatusChanged(event, &deviceId, &online))
        emit SignalDeviceStatusChanged(deviceId, online);
    return 0;
}

void RealPlayFormap::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    MapPaneDeviceStatus::OnStatusChanged(m_pRealPlayCtrl, iUniqueID, bOnline);
}

void RealPlayFormap::OnDeviceRemove(int64_t iUniqueID)
{
    MapPaneDeviceStatus::OnRemoved(m_pRealPlayCtrl, iUniqueID);
}

int RealPlayFormap::OnPlayCtrlCommand(int wnd, int btnType, void* /*ctx*/)
{
    if (wnd != 0 || btnType != kCloseBtn)
        return 0;
    emit SignalVideoClosed(m_strChannelId);
    OnClose();
    return 0;
}

int RealPlayFormap::OnMousePress(int /*wnd*/, int /*x*/, int /*y*/, void* /*ctx*/)
{
    // A press alone is a click (it selects the pane): only a move of the pointer makes the pane a dragged
    // one, which then stops following its item when the map is zoomed or resized.
    m_ptDragOrigin = QCursor::pos();
    m_ptAtPress = geometry().topLeft();
    emit SignalSelected(m_strChannelId);
    WindowOrder::Instance()->BringForward(this);
    return 0;
}

int RealPlayFormap::OnMouseMove(int /*wnd*/, int /*xStart*/, int /*yStart*/, int /*xStop*/, int /*yStop*/,
                                void* /*ctx*/)
{
    if (m_ptDragOrigin == kNoDrag)
        return -1;
    const QPoint moved = QCursor::pos() - m_ptDragOrigin;
    if (moved.isNull())
        return 0;
    m_ptDragged = m_ptAtPress + moved;
    move(m_ptDragged);
    return 0;
}

int RealPlayFormap::OnMouseRelease(int /*wnd*/, void* /*ctx*/)
{
    m_ptDragOrigin = kNoDrag;
    return 0;
}
