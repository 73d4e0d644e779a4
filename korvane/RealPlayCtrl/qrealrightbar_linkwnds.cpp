#include "RealPlayCtrl/qrealrightbar.h"

#include <QCoreApplication>
#include <QStringList>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

// The fisheye-link window, the master-slave tracking window and their configuration dialogs come from the
// fisheye-linkage and master-slave stores. Until those dialogs are in the tree, KORVANE_LINKAGE_DIALOGS is
// not defined: the menus offer no link or tracking entry that needs a stored link, and the commands do
// nothing. TODO(merge): drop the guard once QFisheyeLinkDlg, QFishLinkCFGDialog, MasterSlaveFactoryCfg,
// MasterSlaveFactoryTrack and the tracking dialogs land, and check the names below against theirs.
#ifdef KORVANE_LINKAGE_DIALOGS
#include "Fisheye/qfisheyelinkdlg.h"
#include "Fisheye/qfishlinkcfgdialog.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/masterslavefactory.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#endif

namespace {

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

#ifdef KORVANE_LINKAGE_DIALOGS
// The layout of the fisheye-link window by its dome count: one, two or three domes; 0 for none.
int FishLinkLayout(int domes)
{
    switch (domes < 3 ? domes : 3) {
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

// Makes the dome the PTZ channel of window k of an embedded page and lets the mouse steer it.
void SteerFromWindow(QRealMonitorDlg* page, int k, const char* dome)
{
    if (page == nullptr || page->GetRightBar() == nullptr)
        return;
    page->GetRightBar()->SetPtzChannel(k, dome, false);
    if (QPtzFunc* ptz = page->GetRightBar()->GetPtzFunc())
        ptz->SetWndPtzCtrl(true);
}
#endif

} // namespace

bool QRealRightBar::IsChannelFishLinked(const std::string& channelId)
{
#ifdef KORVANE_LINKAGE_DIALOGS
    QFishLinkCFGManage* links = TalClientApp().m_pFishLinkCFGManage;
    return links != nullptr && links->IsFishLinked(QString::fromStdString(channelId));
#else
    (void)channelId;
    return false;
#endif
}

bool QRealRightBar::HasMasterSlaveConfig(const std::string& channelId)
{
#ifdef KORVANE_LINKAGE_DIALOGS
    QMasterSlaveConfigManager* configs = TalClientApp().m_pMasterSlaveConfigManager;
    return configs != nullptr && configs->HasConfig(QString::fromStdString(channelId));
#else
    (void)channelId;
    return false;
#endif
}

void QRealRightBar::OpenFishLinkWnd(const std::string& channelId)
{
    if (m_fishLinkWnd != nullptr)
        return;
#ifdef KORVANE_LINKAGE_DIALOGS
    QFishLinkCFGManage* links = TalClientApp().m_pFishLinkCFGManage;
    if (links == nullptr)
        return;
    FishLinkInfo info;
    info.strFishEyeId = QString::fromStdString(channelId);
    links->GetFishLinkInfo(info);
    const int layout = FishLinkLayout(info.lstDomeIds.size());
    if (layout == 0)
        return;
    auto* dialog = new QFisheyeLinkDlg(this);
    m_fishLinkWnd = dialog;
    connect(dialog, SIGNAL(sgnOnClose()), this, SLOT(OnCloseFishLinkWnd()), Qt::QueuedConnection);
    QStringList ids{info.strFishEyeId};
    for (const QString& dome : info.lstDomeIds) {
        if (ids.size() == 4)
            break;
        ids << dome;
    }
    dialog->InitLinkView(layout, ids, info);
    QRealMonitorDlg* page = dialog->GetMonitorDlg();
    int k = 0;
    for (const QString& dome : info.lstDomeIds) {
        ++k;
        SteerFromWindow(page, k, dome.toUtf8().constData());
        dialog->SetLinkWnd(k, false);
    }
    if (page != nullptr && page->GetPlayCtrl() != nullptr)
        page->GetPlayCtrl()->SetSelectedWnd(1);
    dialog->OnChangeCurrentIndex(k, true);
    dialog->show();
#else
    (void)channelId;
#endif
}

void QRealRightBar::ShowFishLinkConfigDlg(const std::string& channelId)
{
#ifdef KORVANE_LINKAGE_DIALOGS
    QFishLinkCFGDialog dialog(QString::fromStdString(channelId), this);
    dialog.exec();
#else
    (void)channelId;
#endif
}

void QRealRightBar::ShowMasterSlaveConfigDlg(int64_t deviceId, const std::string& channelId)
{
    int kind = 0;
    int videoChannels = 0;
    if (!ReadMasterSlaveDevice(deviceId, kind, videoChannels))
        return;
#ifdef KORVANE_LINKAGE_DIALOGS
    MasterSlaveFactoryCfg factory;
    factory.ShowConfigDlg(kind, channelId.c_str(), this);
#else
    (void)channelId;
#endif
}

void QRealRightBar::OpenMasterSlaveTrackWnd(int64_t deviceId, const std::string& channelId)
{
    int kind = 0;
    int videoChannels = 0;
    if (!ReadMasterSlaveDevice(deviceId, kind, videoChannels))
        return;
#ifdef KORVANE_LINKAGE_DIALOGS
    MasterSlaveInfo_t info;
    if (kind == 0 || kind == 1 || kind == 5) {
        QMasterSlaveConfigManager* configs = TalClientApp().m_pMasterSlaveConfigManager;
        if (configs == nullptr || !configs->GetConfig(QByteArray::fromStdString(channelId), info))
            return;
    }
    if (m_masterSlaveWnd != nullptr)
        return;
    QWidget* window = nullptr;
    {
        MasterSlaveFactoryTrack factory;
        window = factory.CreateTrackDlg(kind, this);
    }
    m_masterSlaveWnd = window;
    if (window == nullptr)
        return;
    // Events handled while the window first shows may reach this bar: the field is already set, so a
    // second tracking request in that moment does nothing.
    const auto showAndSettle = [this, window] {
        connect(window, SIGNAL(sgnOnClose()), this, SLOT(OnCloseMasterSlaveTrackWnd()), Qt::QueuedConnection);
        window->show();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    const auto linkSlaves = [](auto* dialog, const MasterSlaveInfo_t& config) {
        dialog->SetConfig(config);
        int k = 0;
        for (const QByteArray& slave : config.slaveIds) {
            ++k;
            SteerFromWindow(dialog->GetMonitorDlg(), k, slave.constData());
            dialog->SetLinkWnd(k, true);
        }
    };
    switch (kind) {
    case 0:
    case 1:
        if (auto* dialog = qobject_cast<QMasterSlaveTrackDlg*>(window)) {
            showAndSettle();
            linkSlaves(dialog, info);
        }
        break;
    case 5:
        if (auto* dialog = qobject_cast<QMasterSlaveTrackDlgMultiSensor*>(window)) {
            showAndSettle();
            linkSlaves(dialog, info);
        }
        break;
    case 4:
        if (auto* dialog = qobject_cast<QMasterSlaveTrackDlgGlobalCamera*>(window)) {
            dialog->InitDevice(kind, deviceId, videoChannels);
            showAndSettle();
            dialog->SetChannel(channelId.c_str());
        }
        break;
    case 3:
        if (auto* dialog = qobject_cast<QMasterSlaveTrackDlgVantor*>(window)) {
            showAndSettle();
            dialog->SetChannel(channelId.c_str());
        }
        break;
    case 2:
        if (auto* dialog = qobject_cast<QMasterSlaveTrackDlgVantorOne*>(window)) {
            showAndSettle();
            dialog->SetChannel(channelId.c_str());
        }
        break;
    default:
        break;
    }
#else
    (void)channelId;
#endif
}
