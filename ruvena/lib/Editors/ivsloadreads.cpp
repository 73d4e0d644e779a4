#include "Editors/ivsloadreads.h"

#include <cstring>

#include "Device/civsdevicesdk.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsscenecaps.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivssplitcaps.h"

namespace {
constexpr int kCapsWaitMs = 1000;
constexpr int kConfigWaitMs = 3000;
// Progress items the editor base names.
constexpr int kItemAnalyseCaps = 4;
constexpr int kItemSceneCaps = 5;
constexpr int kItemAlarmCaps = 6;
constexpr int kItemSplitCaps = 7;
constexpr int kItemMasterSlaveCaps = 8;
constexpr int kItemGlobal = 9;
constexpr int kItemModule = 10;
constexpr int kItemRules = 11;
constexpr int kItemTrackScene = 13;
constexpr int kItemCalibPoints = 16;
constexpr int kItemTrackerGlobal = 17;
} // namespace

IvsLoadReads::IvsLoadReads(QIIvsBaseConfigWidget& editor, CIvsDeviceSdk& sdk)
    : m_editor(editor)
    , m_sdk(sdk)
    , m_login(long(editor.LoginHandle()))
    , m_channel(editor.CurrentChannel())
{
}

void IvsLoadReads::Progress(int item, int step) const
{
    m_editor.SetCurrentInfoState(item, true, step);
}

bool IvsLoadReads::AnalyseCaps(int step, IvsAnalyseCaps* caps) const
{
    Progress(kItemAnalyseCaps, step);
    return m_sdk.QuerySystemInfo(m_login, "devVideoAnalyse.getCaps", m_channel, caps, int(sizeof(IvsAnalyseCaps)),
                                 nullptr, kCapsWaitMs)
           > 0;
}

bool IvsLoadReads::EventHandlerCaps(int step, IvsEventHandlerCaps* caps, EventCapsStart start) const
{
    Progress(kItemAlarmCaps, step);
    if (start == EventCapsStart::Zeroed)
        std::memset(static_cast<void*>(caps), 0, sizeof(IvsEventHandlerCaps));
    const int alarm = m_sdk.QuerySystemInfo(m_login, "capsManager.get&EventManagerEventHandler", m_channel, caps,
                                            int(sizeof(IvsEventHandlerCaps)), nullptr, kCapsWaitMs);
    if (alarm == -1)
        return false;
    if (alarm == 0)
        SetEventHandlerCapsDefault(caps);
    return true;
}

bool IvsLoadReads::LinkageCaps(int step, IvsEventHandlerCaps* eventCaps, IvsSplitCaps* splitCaps,
                               EventCapsStart start) const
{
    if (!EventHandlerCaps(step, eventCaps, start))
        return false;
    Progress(kItemSplitCaps, step + 1);
    // Zeroed, not prepared: the split read presets the size itself.
    std::memset(static_cast<void*>(splitCaps), 0, sizeof(IvsSplitCaps));
    return eventCaps->words[kIvsCapsTour] == 0 || m_sdk.GetSplitCaps(m_login, m_channel, splitCaps, kCapsWaitMs);
}

bool IvsLoadReads::MasterSlaveCaps(int step, IvsMasterSlaveCaps* caps) const
{
    Progress(kItemMasterSlaveCaps, step);
    PrepareMasterSlaveCapsRead(caps);
    return m_sdk.QuerySystemInfo(m_login, "capsManager.get&MasterSlaveTracker", m_channel, caps,
                                 int(sizeof(IvsMasterSlaveCaps)), nullptr, kCapsWaitMs)
           > 0;
}

bool IvsLoadReads::SceneCaps(int step, const IvsAnalyseCaps& caps, const QByteArray& sceneType,
                             IvsSceneCaps* sceneCaps) const
{
    Progress(kItemSceneCaps, step);
    return FindSceneCaps(caps, sceneType, sceneCaps);
}

bool IvsLoadReads::TrackScene(int step, IvsIntelliTrackScene* scene, bool partSizes) const
{
    Progress(kItemTrackScene, step);
    InitIntelliTrackSceneRecord(scene, partSizes);
    return m_sdk.GetConfig(m_login, "IntelliTrackScene", m_channel, scene, int(sizeof(IvsIntelliTrackScene)),
                           nullptr, kConfigWaitMs)
           > 0;
}

bool IvsLoadReads::Global(int step, IvsAnalyseGlobal* global) const
{
    Progress(kItemGlobal, step);
    return PrepareGlobalRead(global)
           && m_sdk.GetConfig(m_login, "VideoAnalyseGlobal", m_channel, global, int(sizeof(IvsAnalyseGlobal)),
                              nullptr, kConfigWaitMs)
                  > 0;
}

bool IvsLoadReads::Module(int step, IvsAnalyseModule* module) const
{
    Progress(kItemModule, step);
    PrepareModuleRead(module);
    return m_sdk.GetConfig(m_login, "VideoAnalyseModule", m_channel, module, int(sizeof(IvsAnalyseModule)), nullptr,
                           kConfigWaitMs)
           > 0;
}

bool IvsLoadReads::Rules(int step, IvsAnalyseRule* rules, uint32_t bufferSize) const
{
    Progress(kItemRules, step);
    return PrepareRuleRead(rules, bufferSize)
           && m_sdk.GetConfig(m_login, "VideoAnalyseRule", m_channel, rules, int(sizeof(IvsAnalyseRule)), nullptr,
                              kConfigWaitMs)
                  > 0;
}

bool IvsLoadReads::SlaveCalibratePoints(int step, IvsCalibratePointList* points) const
{
    Progress(kItemCalibPoints, step);
    return m_sdk.GetCalibratePoints(m_login, m_channel + 1, points, kConfigWaitMs);
}

bool IvsLoadReads::TrackerGlobal(int step, IvsMasterSlaveGlobal* global) const
{
    Progress(kItemTrackerGlobal, step);
    PrepareMasterSlaveGlobalRead(global);
    return m_sdk.GetConfig(m_login, "MasterSlaveTrackerGlobal", m_channel, global, int(sizeof(IvsMasterSlaveGlobal)),
                           nullptr, kConfigWaitMs)
           > 0;
}
