#include "MasterSlave/qmasterslavetrackdlgvantor.h"

#include <QString>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/ilogicmodules.h"

namespace {
// Shared by every open dialog of this class (GUI thread only).
MasterSlaveTrackMarks s_marks;

constexpr int kTrackingStart = 11;
// The layout with the two pictures side by side.
constexpr int kTwoPicturesSplit = 202;
constexpr int kRecordRole = 4;

std::string ChannelOfDevice(const QString& device, int number)
{
    return QStringLiteral("%1$1$0$%2").arg(device, QString::number(number)).toStdString();
}
} // namespace

QMasterSlaveTrackDlgVantor::QMasterSlaveTrackDlgVantor(QWidget* parent) : QMasterSlaveTrackDlg(parent)
{
    if (MeridLogic::IDevConfigManager* config = DevConfig())
        config->AddObserver(this);
}

QMasterSlaveTrackDlgVantor::~QMasterSlaveTrackDlgVantor()
{
    EndTracking();
    if (MeridLogic::IDevConfigManager* config = DevConfig())
        config->RemoveObserver(this);
    if (PlayCtrl() != nullptr)
        PlayCtrl()->RemovePlayCtrlListener(this);
    delete m_page;
    m_page = nullptr;
}

MasterSlaveTrackMarks& QMasterSlaveTrackDlgVantor::Marks() const
{
    return s_marks;
}

void QMasterSlaveTrackDlgVantor::SetMasterChannel(const std::string& channelId)
{
    m_page->OnSpecialSplit(kTwoPicturesSplit);
    const QString device = QString::fromStdString(channelId).split(QLatin1Char('$')).first();
    OpenChannels(ChannelOfDevice(device, 0), ChannelOfDevice(device, 1));

    m_stuMasterSlaveInfo.id = channelId;
    m_stuMasterSlaveInfo.role = kRecordRole;
    m_stuMasterSlaveInfo.userData = this;
    m_stuMasterSlaveInfo.callback = &QMasterSlaveTrackDlg::OnMasterSlaveCallback;
    // The answer comes back as 1049 and sets the tracking switch.
    if (MeridLogic::IDevConfigManager* config = DevConfig())
        config->SetTrackMode(DeviceOf(channelId), 0);
    OnChangeSize();
}

void QMasterSlaveTrackDlgVantor::OpenChannels(const std::string& channel0, const std::string& channel1)
{
    QRealPlayCtrl* play = PlayCtrl();
    QRealPlayFunction* engine = Engine();
    play->OpenVideo(1, channel0.c_str(), 1, 0, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(0, false);
    play->SetWndLinkMode(0, true, true);
    play->OpenVideo(2, channel1.c_str(), 1, 1, true, false, true, -1, -1);
    if (engine != nullptr)
        engine->SetWndDragEnable(1, false);
}

int QMasterSlaveTrackDlgVantor::SplitCode(const MasterSlaveInfo_t& info) const
{
    if (info.scenenum == 1)
        return SplitCodeFor(info);
    if (info.scenenum > 1)
        return info.wideView != 0 ? 202 : 200;
    return 0;
}

int QMasterSlaveTrackDlgVantor::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventMasterSlaveConfig)
        return 0;
    const auto* answer = static_cast<const MeridLogic::MasterSlaveConfigEvent*>(event);
    TrackStateAnswer copy;
    copy.result = event->m_result;
    copy.deviceId = answer->m_deviceId;
    copy.channel = answer->m_channel;
    copy.kind = answer->m_kind;
    copy.tracking = answer->m_info.autoTrack;
    // The switch and the store are the GUI thread's; an answer still queued when the dialog goes is dropped
    // with it.
    QMetaObject::invokeMethod(
        this, [this, copy] { TakeTrackState(copy); }, Qt::QueuedConnection);
    return 0;
}

int QMasterSlaveTrackDlgVantor::NotifyEvent(const MeridLogic::LogicEvent* /*event*/)
{
    return 0;
}

void QMasterSlaveTrackDlgVantor::TakeTrackState(const TrackStateAnswer& answer)
{
    qint64 deviceId = -1;
    int channel = -1;
    // An id without its four fields names no channel to compare with.
    if (ParseChannelIdString(m_stuMasterSlaveInfo.id.c_str(), &deviceId, &channel) != 0)
        return;
    if (answer.deviceId != deviceId || answer.channel != channel || answer.kind != 0)
        return;
    // A device that could not tell is taken as tracking.
    m_stuMasterSlaveInfo.autoTrack = answer.result != 0 ? 1 : answer.tracking;
    const bool on = m_stuMasterSlaveInfo.autoTrack != 0;
    if (QRealRightBar* bar = m_page != nullptr ? m_page->GetRightBar() : nullptr)
        bar->SetFishLinkModeAndUpdateBtn(on);
    // Started only when the switch shows on: a device started behind an "off" switch would track on with no
    // stop ever sent, since going away stops only a window that is tracking.
    if (on)
        SendTrackCommand(kTrackingStart);
    if (QMasterSlaveConfigManager* store = ConfigStore())
        store->SetConfig(m_stuMasterSlaveInfo);
    m_bAutoMode = on;
}
