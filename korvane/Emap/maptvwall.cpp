#include "Emap/maptvwall.h"

#include <QResizeEvent>

#include "Emap/mappanedevicestatus.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

const int kProvider = 1;
const int kAssistStream = 2;
// The page buttons sit in the band under the video; the bar's own top margin lies over the video's edge.
const int kBarHeight = 60;
const int kBarOverlap = 10;

} // namespace

MapTVWall::MapTVWall(const QList<QByteArray>& channelIds, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton), m_listChannels(channelIds)
{
    setObjectName(QStringLiteral("MapTVWall"));
    SetTitle(tr("TV Wall"));
    setContentsMargins(5, 5, 5, 5);
    // A size at which a page of many windows can still be watched.
    resize(960, 640);

    m_pRealPlayCtrl = new QRealPlayCtrl(this);
    m_pSliceBar = new QSliceBar(this);
    // An ordinary child under the video, not a window of its own.
    m_pSliceBar->setWindowFlags(Qt::FramelessWindowHint);
    connect(m_pSliceBar, &QSliceBar::sgnSliceCurrentWndPage, this, &MapTVWall::onSliceCurrentWndPage);

    const int count = m_listChannels.size();
    m_nWindowsPerPage = WindowsPerPage(count);
    m_pSliceBar->setVisible(count > m_nWindowsPerPage);
    m_pSliceBar->UpdatePages(m_nWindowsPerPage, count);

    QTalClientApp& app = TalClientApp();
    m_pRealPlayCtrl->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_pRealPlayCtrl->SetRenderComponent(app.m_pRenderComponent);
    m_pRealPlayCtrl->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    m_pRealPlayCtrl->SetPlaybackComponent(app.m_pPlaybackComponent);
    m_pRealPlayCtrl->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    m_pRealPlayCtrl->SetQueryComponent(app.m_pQueryComponent);
    m_pRealPlayCtrl->SetSdkEntity(app.m_pSdkEntity);

    m_pRealPlayCtrl->SetOwner(this);
    m_pRealPlayCtrl->SetPlayBtnsEnabled(true);
    m_pRealPlayCtrl->SetSplitNum(m_nWindowsPerPage);
    m_pRealPlayCtrl->SetHideOnLeave(false);
    m_pRealPlayCtrl->GetVideoPlayDlg()->SetWndMouseMode(0, true, false);
    m_pRealPlayCtrl->SetShowBtns(nullptr, 0);
    m_pRealPlayCtrl->SetWndToolBarEnable(false);

    if (app.m_pDeviceManager != nullptr)
        app.m_pDeviceManager->AddObserver(this);
    qRegisterMetaType<int64_t>("int64_t");
    connect(this, &MapTVWall::SignalDeviceStatusChanged, this, &MapTVWall::OnDeviceStatusChanged);
    connect(this, &MapTVWall::SignalDeviceRemove, this, &MapTVWall::OnDeviceRemove);

    OpenPage(0);
}

MapTVWall::~MapTVWall()
{
    // After RemoveObserver no event reaches the dialog; signals already posted die with it.
    if (TalClientApp().m_pDeviceManager != nullptr)
        TalClientApp().m_pDeviceManager->RemoveObserver(this);
    m_pRealPlayCtrl->CloseAllVideo();
    m_pRealPlayCtrl->DetachComponent();
}

int MapTVWall::WindowsPerPage(int channels)
{
    for (int windows : {1, 4, 6, 8, 9, 16}) {
        if (channels <= windows)
            return windows;
    }
    return 25;
}

void MapTVWall::OpenPage(int page)
{
    const int first = page * m_nWindowsPerPage;
    for (int i = 0; i < m_nWindowsPerPage && first + i < m_listChannels.size(); ++i)
        m_pRealPlayCtrl->OpenVideo(kProvider, m_listChannels.at(first + i).constData(), kAssistStream, i, true,
                                   false, true, -1, -1);
}

void MapTVWall::onSliceCurrentWndPage(int page)
{
    m_pRealPlayCtrl->CloseAllVideo();
    if (page >= 0)
        OpenPage(page);
}

void MapTVWall::OnCloseBtmClicked()
{
    LXGUI::LXDialog::OnCloseBtmClicked();
    emit needClose();
}

void MapTVWall::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    if (m_pRealPlayCtrl == nullptr || m_pSliceBar == nullptr)
        return;
    m_pRealPlayCtrl->setGeometry(4, 32, width() - 8, height() - 78);
    // The 46 pixels under the video hold the bar's buttons (they start 10 pixels into the bar).
    m_pSliceBar->setGeometry(0, height() - 46 - kBarOverlap, width(), kBarHeight);
    m_pSliceBar->raise();
}

int MapTVWall::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    int64_t deviceId = -1;
    if (MapPaneDeviceStatus::ReadDeviceRemoved(event, &deviceId))
        emit SignalDeviceRemove(deviceId);
    return 0;
}

int MapTVWall::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    int64_t deviceId = -1;
    bool online = false;
    if (MapPaneDeviceStatus::ReadStatusChanged(event, &deviceId, &online))
        emit SignalDeviceStatusChanged(deviceId, online);
    return 0;
}

void MapTVWall::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    MapPaneDeviceStatus::OnStatusChanged(m_pRealPlayCtrl, iUniqueID, bOnline);
}

void MapTVWall::OnDeviceRemove(int64_t iUniqueID)
{
    MapPaneDeviceStatus::OnRemoved(m_pRealPlayCtrl, iUniqueID);
}
