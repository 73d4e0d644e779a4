#include "RealPlayCtrl/qrealrightbar.h"

#include <memory>

#include <QCoreApplication>
#include <QPointer>

#include "Fisheye/qfisheyelinkdlg.h"
#include "Fisheye/qfishlinkcfgdialog.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/masterslavefactory.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "MasterSlave/qmasterslavetrackdlgvantor.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "System/qsystem.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// A fisheye-link window lays out the fisheye channel and at most three speed domes.
constexpr int kMaxLinkedDomes = 3;
// A tracking window shows the master and at most four slaves.
constexpr int kMaxSlaves = 4;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The master-slave kind and video channel count of a type-1 device; false when the device is of another
// type or its object cannot be taken.
bool ReadMasterSlaveDevice(int64_t deviceId, int& kind, int& videoChannels)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || devices->GetDeviceType(deviceId) != 1)
        return false;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return false;
    kind = device->GetMasterSlaveType();
    videoChannels = device->GetChannelCount(MeridLogic::ChannelVideo);
    device->Release();
    return true;
}

// The layout of the fisheye-link window by its dome count: one, two or three domes; 0 for none.
int FishLinkLayout(int domes)
{
    switch (domes < kMaxLinkedDomes ? domes : kMaxLinkedDomes) {
    case 1:
        return 200;
    case 2:
        return 201;
    case 3:
        return 1;
    default:
        return 0;
    }
}

// Makes the channel the PTZ channel of window k of an embedded page and lets the pad's mouse steer it.
void SteerFromWindow(QRealMonitorDlg* page, int k, const char* channelId)
{
    QRealRightBar* bar = page != nullptr ? page->GetRightBar() : nullptr;
    if (bar == nullptr)
        return;
    bar->SetPtzChannel(k, channelId, false);
    if (bar->GetPtzDlg() != nullptr && bar->GetPtzDlg()->PtzFunc() != nullptr)
        bar->GetPtzDlg()->PtzFunc()->SetWndPtzCtrl(true);
}

// The application's play components, for the calibration dialogs' videos.
QSpViewWidget::Components PlayComponents(const QTalClientApp& app)
{
    QSpViewWidget::Components components;
    components.realStream = app.m_pRealStreamComponent;
    components.render = app.m_pRenderComponent;
    components.talkStream = app.m_pTalkStreamComponent;
    components.playback = app.m_pPlaybackComponent;
    components.ivsDraw = app.m_pIvsDrawComponent;
    components.query = app.m_pQueryComponent;
    components.sdkEntity = app.m_pSdkEntity;
    return components;
}

// A global camera's window is bound to the device before it shows and opened on the channel after: it
// tracks at once.
void StartGlobalCameraTracking(QRealRightBar* bar, QMasterSlaveTrackDlgGlobalCamera* dialog, int64_t deviceId,
                               int videoChannels, const std::string& channelId)
{
    dialog->SetDeviceInfo(4, deviceId, videoChannels);
    QObject::connect(dialog, SIGNAL(sgnOnClose()), bar, SLOT(OnCloseMasterSlaveTrackWnd()), Qt::QueuedConnection);
    dialog->show();
    // The operator may close the window while it first shows: its close slot then deletes it.
    QPointer<QMasterSlaveTrackDlgGlobalCamera> alive(dialog);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!alive.isNull())
        dialog->SetMasterChannel(channelId);
}

} // namespace

bool QRealRightBar::IsChannelFishLinked(const std::string& channelId)
{
    QFishLinkCFGManage* links = TalClientApp().m_pFishLinkCFGManage;
    return links != nullptr && links->HasValidLinkPlan(QString::fromStdString(channelId));
}

bool QRealRightBar::HasMasterSlaveConfig(const std::string& channelId)
{
    QMasterSlaveConfigManager* configs = TalClientApp().m_pMasterSlaveConfigManager;
    return configs != nullptr && configs->HasValidConfig(QString::fromStdString(channelId));
}

void QRealRightBar::OpenFishLinkWnd(const std::string& channelId)
{
    if (m_fishLinkWnd != nullptr)
        return;
    QFishLinkCFGManage* links = TalClientApp().m_pFishLinkCFGManage;
    if (links == nullptr)
        return;
    // The stored speed domes of the channel whose devices are still known.
    FishLinkInfo_t plan;
    plan.id = QString::fromStdString(channelId);
    links->GetLinkPlan(plan);
    const int layout = FishLinkLayout(plan.balls.size());
    if (layout == 0)
        return;

    auto* dialog = new QFisheyeLinkDlg(this);
    m_fishLinkWnd = dialog;
    connect(dialog, SIGNAL(sgnOnClose()), this, SLOT(OnCloseFishLinkWnd()), Qt::QueuedConnection);
    std::vector<std::string> channels{channelId};
    for (const FishBallInfo_t& dome : plan.balls) {
        if (channels.size() == 1 + kMaxLinkedDomes)
            break;
        channels.push_back(dome.id.toStdString());
    }
    dialog->OpenLink(layout, channels, plan);

    // The layout has windows for the first three speed domes only.
    QRealMonitorDlg* page = dialog->GetMonitorDlg();
    int domes = 0;
    for (const FishBallInfo_t& dome : plan.balls) {
        if (domes == kMaxLinkedDomes)
            break;
        ++domes;
        SteerFromWindow(page, domes, dome.id.toUtf8().constData());
        dialog->SetWndRockerMode(domes, false);
    }
    // The dialog follows the focus from the window that held it to the first speed dome's window.
    int focused = -1;
    if (page != nullptr && page->GetPlayCtrl() != nullptr) {
        quint64 handle = 0;
        if (page->GetPlayCtrl()->GetSelectedWnd(&focused, &handle) != 0)
            focused = -1;
        page->GetPlayCtrl()->SetSelectedWnd(1);
    }
    dialog->OnChangeCurrentIndex(focused, 1);
    dialog->show();
}

void QRealRightBar::ShowFishLinkConfigDlg(const std::string& channelId)
{
    QTalClientApp& app = TalClientApp();
    QFishLinkCFGDialog::Services services;
    services.components = PlayComponents(app);
    services.devices = app.m_pDeviceManager;
    services.config = app.m_pDevConfigManager;
    services.ptz = app.m_pPtzComponent;
    services.store = app.m_pFishLinkCFGManage;
    services.deviceTree = app.m_pGroupTreeModel;
    services.notify = [](const QString& title, const QString& text, int kind) {
        TalClientApp().AddNotification(title, text, kind);
    };
    QFishLinkCFGDialog dialog(channelId, services, this);
    dialog.exec();
}

void QRealRightBar::ShowMasterSlaveConfigDlg(int64_t deviceId, const std::string& channelId)
{
    int kind = 0;
    int videoChannels = 0;
    if (!ReadMasterSlaveDevice(deviceId, kind, videoChannels))
        return;
    QTalClientApp& app = TalClientApp();
    QMasterSlaveCalibrationFrame::Services services;
    services.components = PlayComponents(app);
    services.devices = app.m_pDeviceManager;
    services.config = app.m_pDevConfigManager;
    services.ptz = app.m_pPtzComponent;
    services.store = app.m_pMasterSlaveConfigManager;
    services.deviceTree = app.m_pGroupTreeModel;
    const SystemConfigInfo_t& settings = QSystem::GetInstance()->m_SystemConfig;
    services.defaultUserName = settings.DefaultDevUserName;
    services.defaultPassword = settings.DefaultDevPassWord;
    MasterSlaveFactoryCfg factory(services);
    factory.ShowConfigDlg(kind, channelId, this);
}

void QRealRightBar::OpenMasterSlaveTrackWnd(int64_t deviceId, const std::string& channelId)
{
    int kind = 0;
    int videoChannels = 0;
    if (!ReadMasterSlaveDevice(deviceId, kind, videoChannels))
        return;
    MasterSlaveInfo_t info;
    const bool fromConfig = kind == 0 || kind == 1 || kind == 5;
    if (fromConfig) {
        QMasterSlaveConfigManager* configs = TalClientApp().m_pMasterSlaveConfigManager;
        if (configs == nullptr || !configs->GetConfig(channelId, info))
            return;
    }
    if (m_masterSlaveWnd != nullptr)
        return;
    LXGUI::LXCustomDialog* window = nullptr;
    {
        std::unique_ptr<MasterSlaveFactory> factory(new MasterSlaveFactoryTrack);
        window = factory->CreateTrackDlg(kind, this);
    }
    m_masterSlaveWnd = window;
    if (window == nullptr) {
        // A kind without a tracking window of its own.
        return;
    }
    if (auto* global = qobject_cast<QMasterSlaveTrackDlgGlobalCamera*>(window)) {
        StartGlobalCameraTracking(this, global, deviceId, videoChannels, channelId);
        return;
    }
    // Kinds 0, 1 and 5 track in the window that starts from the stored configuration, kinds 2 and 3 in the
    // Vantor windows that start from the channel.
    auto* dialog = qobject_cast<QMasterSlaveTrackDlg*>(window);
    auto* vantor = qobject_cast<QMasterSlaveTrackDlgVantor*>(window);
    if (dialog == nullptr || fromConfig == (vantor != nullptr)) {
        // A window that cannot be started would stay hidden in the field and refuse every later request.
        m_masterSlaveWnd = nullptr;
        delete window;
        return;
    }
    connect(dialog, SIGNAL(sgnOnClose()), this, SLOT(OnCloseMasterSlaveTrackWnd()), Qt::QueuedConnection);
    dialog->show();
    // Events handled while the window first shows may reach this bar: the field is already set, so a second
    // tracking request in that moment does nothing.
    // The operator may close the window in that moment too: its close slot then deletes it.
    QPointer<QMasterSlaveTrackDlg> alive(dialog);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (alive.isNull())
        return;
    if (vantor != nullptr) {
        vantor->SetMasterChannel(channelId);
        return;
    }
    dialog->SetMasterSlaveInfo(info);
    int k = 0;
    for (const SlaveInfo_t& slave : info.slaveList) {
        if (k == kMaxSlaves)
            break;
        ++k;
        SteerFromWindow(dialog->GetMonitorDlg(), k, slave.id.c_str());
        dialog->SetWndPtzMode(k, true);
    }
}

void QRealRightBar::ReleaseLinkWindows()
{
    // Closing a linkage window's page closes its streams; the stream component reports that to every page,
    // this bar's own included, which then refreshes this bar's PTZ area. Left to the widget teardown, that
    // would reach a bar whose pad is already gone.
    delete m_fishLinkWnd;
    m_fishLinkWnd = nullptr;
    delete m_masterSlaveWnd;
    m_masterSlaveWnd = nullptr;
}
