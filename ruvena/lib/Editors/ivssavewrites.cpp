/*
 * Sends single configuration records to the channel an editor had when the object was made, as
 * steps of a larger save. A write first reports its item and step to the editor, then sends the
 * whole record under its configuration name and turns the device's reply into true or false.
 * Because the report comes first, a failed write leaves its own item as the one the editor's
 * failure message names. The writes share only the login, channel and references fixed at
 * construction.
 */
#include "Editors/ivssavewrites.h"

#include "Device/civsdevicesdk.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Records/ivsrecordprep.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"

namespace {
constexpr int kWriteWaitMs = 7000;
constexpr int kRuleWriteWaitMs = 10000;
// Progress items the editor base names.
constexpr int kItemGlobal = 9;
constexpr int kItemModule = 10;
constexpr int kItemRules = 11;
constexpr int kItemTrackScene = 13;
constexpr int kItemTrackerGlobal = 17;
} // namespace

// Login and channel are copied, so an object kept across a channel change goes on writing to the
// former channel. The editor and the sdk are held by reference and must outlive it.
IvsSaveWrites::IvsSaveWrites(QIIvsBaseConfigWidget& editor, CIvsDeviceSdk& sdk)
    : m_editor(editor)
    , m_sdk(sdk)
    , m_login(long(editor.LoginHandle()))
    , m_channel(editor.CurrentChannel())
{
}

void IvsSaveWrites::Progress(int item, int step) const
{
    // The false marks a saving step, for which the editor redraws its save dialog at once; the
    // writes therefore belong on the GUI thread.
    m_editor.SetCurrentInfoState(item, false, step);
}

bool IvsSaveWrites::TrackScene(int step, const IvsIntelliTrackScene* scene) const
{
    Progress(kItemTrackScene, step);
    // Zero and negative replies both count as not written.
    return m_sdk.SetConfig(m_login, "IntelliTrackScene", m_channel, scene, int(sizeof(IvsIntelliTrackScene)),
                           nullptr, kWriteWaitMs)
           > 0;
}

bool IvsSaveWrites::Global(int step, const IvsAnalyseGlobal* global) const
{
    Progress(kItemGlobal, step);
    return m_sdk.SetConfig(m_login, "VideoAnalyseGlobal", m_channel, global, int(sizeof(IvsAnalyseGlobal)), nullptr,
                           kWriteWaitMs)
           > 0;
}

bool IvsSaveWrites::TrimmedGlobal(int step, IvsAnalyseGlobal* global) const
{
    Progress(kItemGlobal, step);
    // The lists are cut in the caller's record, not in a copy. The second is not tried once the
    // first fails, and nothing has been sent at that point.
    if (!TrimListToFilled<IvsDayNightEntry>(&global->dayNightList)
        || !TrimListToFilled<IvsSceneCalibration>(&global->calibrationList))
        return false;
    return m_sdk.SetConfig(m_login, "VideoAnalyseGlobal", m_channel, global, int(sizeof(IvsAnalyseGlobal)), nullptr,
                           kWriteWaitMs)
           > 0;
}

bool IvsSaveWrites::Module(int step, const IvsAnalyseModule* module) const
{
    Progress(kItemModule, step);
    return m_sdk.SetConfig(m_login, "VideoAnalyseModule", m_channel, module, int(sizeof(IvsAnalyseModule)), nullptr,
                           kWriteWaitMs)
           > 0;
}

bool IvsSaveWrites::Rules(int step, const IvsAnalyseRule* rules) const
{
    Progress(kItemRules, step);
    return m_sdk.SetConfig(m_login, "VideoAnalyseRule", m_channel, rules, int(sizeof(IvsAnalyseRule)), nullptr,
                           kRuleWriteWaitMs)
           > 0;
}

bool IvsSaveWrites::TrackerGlobal(int step, const IvsMasterSlaveGlobal* global) const
{
    Progress(kItemTrackerGlobal, step);
    return m_sdk.SetConfig(m_login, "MasterSlaveTrackerGlobal", m_channel, global, int(sizeof(IvsMasterSlaveGlobal)),
                           nullptr, kWriteWaitMs)
           > 0;
}
