#include "RealPlayCtrl/qrealrightbar.h"

#include <QDebug>

#include "RealPlayCtrl/realbarcommands.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/userright.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

int MultiPlaySplitCode(int windowCount)
{
    switch (windowCount) {
    case 1:
        return 0;
    case 4:
        return 1;
    case 6:
        return 5;
    case 8:
        return 2;
    case 9:
        return 3;
    case 12:
        return 6;
    case 16:
        return 4;
    case 25:
        return 7;
    case 36:
        return 8;
    default:
        return -1;
    }
}

namespace {

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

} // namespace

void QRealRightBar::DealDeviceCommand(qint64 deviceId, int code, const std::vector<std::string>& channels)
{
    const int wnd = GetSelectedWndIndex();
    MeridLogic::IDeviceManager* devices = Devices();
    switch (code) {
    case REALBAR_COMMAND_LOGIN:
        if (devices != nullptr)
            devices->LoginDevice(deviceId);
        return;
    case REALBAR_COMMAND_LOGOUT:
        if (devices != nullptr)
            devices->LogoutDevice(deviceId);
        return;
    case REALBAR_COMMAND_DEVICECONFIG:
        OpenDeviceConfigModule(deviceId);
        return;
    case REALBAR_COMMAND_SHOWALLCHANNEL:
    case REALBAR_COMMAND_SHOWBINDINGCHANNEL:
        if (devices != nullptr)
            devices->SetChannelOption(deviceId, code == REALBAR_COMMAND_SHOWBINDINGCHANNEL);
        ShowChannelModeMap::Instance().SetShowChannelMode(deviceId, code);
        SaveShowChannelModes();
        return;
    case REALBAR_COMMAND_UPDATECHANNELS:
        if (devices != nullptr)
            devices->UpdateDeviceChannels(deviceId);
        return;
    case REALBAR_COMMAND_MAINSTREAM:
        OpenStreams(channels, wnd, 1);
        return;
    case REALBAR_COMMAND_ASSISTSTREAM:
        OpenStreams(channels, wnd, 2);
        return;
    case REALBAR_COMMAND_ASSISTSTREAM2:
        OpenStreams(channels, wnd, 3);
        return;
    case REALBAR_COMMAND_FISHEYELINK:
    case REALBAR_COMMAND_FISHEYELINKCONFIG:
    case REALBAR_COMMAND_MASTERSLAVETRACK:
        if (channels.size() > 1) {
            qDebug("REALBAR_COMMAND_FISHEYELINKCONFIG == iCommand invaild param");
            return;
        }
        if (channels.empty())
            return;
        if (code == REALBAR_COMMAND_FISHEYELINK)
            OpenFishLinkWnd(channels.front());
        else if (code == REALBAR_COMMAND_FISHEYELINKCONFIG)
            ShowFishLinkConfigDlg(channels.front());
        else
            OpenMasterSlaveTrackWnd(deviceId, channels.front());
        return;
    case REALBAR_COMMAND_MASTERSLAVETRACKCONFIG:
        if (channels.size() > 1) {
            qDebug("REALBAR_COMMAND_MASTERSLAVETRACKCONFIG == iCommand invaild param");
            return;
        }
        if (!channels.empty())
            ShowMasterSlaveConfigDlg(deviceId, channels.front());
        return;
    default:
        break;
    }
    if (code < REALBAR_MULTIPLAY_BASE || code > REALBAR_MULTIPLAY_LAST)
        return;
    // One window shows the device's own picture of n channels from channel s.
    const int n = code / REALBAR_MULTIPLAY_BASE;
    const int s = code % REALBAR_MULTIPLAY_BASE;
    const std::string multiPlay =
        QString::asprintf("%lld$1$0$%d", static_cast<long long>(deviceId), REALBAR_MULTIPLAY_CHANNEL).toStdString();
    AddOpenVideoInfo(wnd, multiPlay, 0);
    OpenVideoInWnd(multiPlay.c_str(), 0, wnd, true, MultiPlaySplitCode(n), s);
}

void QRealRightBar::DealChannelCommand(const char* channelId, int code)
{
    if (channelId == nullptr)
        return;
    const std::string channel(channelId);
    switch (code) {
    case REALBAR_COMMAND_MAINSTREAM:
    case REALBAR_COMMAND_ASSISTSTREAM:
    case REALBAR_COMMAND_ASSISTSTREAM2: {
        const int streamType = code - REALBAR_COMMAND_MAINSTREAM + 1;
        AddOpenVideoInfo(GetSelectedWndIndex(), channel, streamType);
        OpenVideoInWnd(channelId, streamType, -1, true, -1, -1);
        return;
    }
    case REALBAR_COMMAND_FISHEYELINK:
        OpenFishLinkWnd(channel);
        return;
    case REALBAR_COMMAND_FISHEYELINKCONFIG:
        ShowFishLinkConfigDlg(channel);
        return;
    case REALBAR_COMMAND_MASTERSLAVETRACK:
        OpenMasterSlaveTrackWnd(GetMenuDeviceId(), channel);
        return;
    case REALBAR_COMMAND_MASTERSLAVETRACKCONFIG:
        ShowMasterSlaveConfigDlg(GetMenuDeviceId(), channel);
        return;
    default:
        return;
    }
}

void QRealRightBar::OpenStreams(const std::vector<std::string>& channels, int wnd, int streamType)
{
    // A refused window does not stop the others: each channel goes on to the next window.
    for (const std::string& channel : channels) {
        AddOpenVideoInfo(wnd, channel, streamType);
        OpenVideoInWnd(channel.c_str(), streamType, wnd, true, -1, -1);
        ++wnd;
    }
}

void QRealRightBar::OpenDeviceConfigModule(int64_t deviceId)
{
    auto* window = qobject_cast<QSingleMainDlg*>(this->window());
    QWidget* module = nullptr;
    if (QContainManager::GetInstance()->ActivateOrOpenModule(window, DEV_CFG_MODULE, &module, QString(), false) != 0)
        return;
    if (module != nullptr && CheckUserRight(kRightDeviceConfig))
        SendUIEvent<UIEVENT_SELECT_DEVICE>(module, deviceId);
}
