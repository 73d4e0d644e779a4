#include "MasterSlave/qivsmasterslavetrafficeventconfigwidget.h"

#include <cstring>

#include "Editors/ivsloadreads.h"
#include "Editors/ivssavewrites.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivssplitcaps.h"

// The device reads of a load (on the load task's thread: records only) and the writes of a save, for a
// master and for a slave channel.

namespace {
constexpr int kCapsWaitMs = 1000;
constexpr int kConfigWaitMs = 3000;
// Progress items the base names.
constexpr int kItemSplitCaps = 7;
constexpr int kItemGlobalConfig = 9;
constexpr int kItemModuleConfig = 10;
// The scene a traffic master analyses.
const QByteArray kSceneTraffic = QByteArrayLiteral("Traffic");
} // namespace

bool QIvsMasterSlaveTrafficEventConfigWidget::LoadCapability()
{
    if (IsMasterChannel())
        return LoadMasterCapability();
    return IvsLoadReads(*this, DeviceSdk()).AnalyseCaps(1, m_caps.get());
}

bool QIvsMasterSlaveTrafficEventConfigWidget::LoadMasterCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.MasterSlaveCaps(0, m_masterSlaveCaps.get()) || !reads.AnalyseCaps(1, m_caps.get())
        || !reads.EventHandlerCaps(2, m_alarmCaps.get(), IvsLoadReads::EventCapsStart::AsHeld))
        return false;

    // A device without split capabilities is still edited: the alarm linkage then offers no split.
    SetCurrentInfoState(kItemSplitCaps, true, 3);
    if (!DeviceSdk().GetSplitCaps(long(m_login), m_channel, m_splitCaps.get(), kCapsWaitMs))
        std::memset(static_cast<void*>(m_splitCaps.get()), 0, sizeof(IvsSplitCaps));

    return reads.SceneCaps(4, *m_caps, kSceneTraffic, m_sceneCaps.get());
}

bool QIvsMasterSlaveTrafficEventConfigWidget::LoadConfig()
{
    return IsMasterChannel() ? LoadMasterConfig() : LoadSlaveConfig();
}

bool QIvsMasterSlaveTrafficEventConfigWidget::LoadMasterConfig()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.SlaveCalibratePoints(5, m_calibPoints.get()) || !reads.TrackerGlobal(6, m_trackerConfig.get()))
        return false;

    return m_config.Read(DeviceSdk(), long(m_login), m_channel, 7,
                         [this](int item, int step) { SetCurrentInfoState(item, true, step); });
}

bool QIvsMasterSlaveTrafficEventConfigWidget::LoadSlaveConfig()
{
    SetCurrentInfoState(kItemGlobalConfig, true, 3);
    if (!m_config.ReadGlobal(DeviceSdk(), long(m_login), m_channel))
        return false;

    SetCurrentInfoState(kItemModuleConfig, true, 6);
    return DeviceSdk().GetConfig(long(m_login), "VideoAnalyseModule", m_channel, m_config.Module(),
                                 int(sizeof(IvsAnalyseModule)), nullptr, kConfigWaitMs)
        >= 1;
}

bool QIvsMasterSlaveTrafficEventConfigWidget::SaveConfig()
{
    return IsMasterChannel() ? SaveMasterConfig() : SaveSlaveConfig();
}

bool QIvsMasterSlaveTrafficEventConfigWidget::SaveMasterConfig()
{
    if (!IvsSaveWrites(*this, DeviceSdk()).TrackerGlobal(0, m_trackerConfig.get()))
        return false;
    ParkingAfterTrackerSaved();
    return m_config.Write(DeviceSdk(), long(m_login), m_channel,
                          [this](int item, int step) { SetCurrentInfoState(item, false, step + 1); });
}

bool QIvsMasterSlaveTrafficEventConfigWidget::SaveSlaveConfig()
{
    const IvsSaveWrites writes(*this, DeviceSdk());
    return writes.TrimmedGlobal(0, m_config.Global()) && writes.Module(2, m_config.Module());
}
