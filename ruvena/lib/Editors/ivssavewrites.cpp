#include "Editors/ivssavewrites.h"

#include "Device/civsdevicesdk.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsintellitrack.h"

namespace {
constexpr int kWriteWaitMs = 7000;
constexpr int kRuleWriteWaitMs = 10000;
// Progress items the editor base names.
constexpr int kItemGlobal = 9;
constexpr int kItemRules = 11;
constexpr int kItemTrackScene = 13;
} // namespace

IvsSaveWrites::IvsSaveWrites(QIIvsBaseConfigWidget& editor, CIvsDeviceSdk& sdk)
    : m_editor(editor)
    , m_sdk(sdk)
    , m_login(long(editor.LoginHandle()))
    , m_channel(editor.CurrentChannel())
{
}

void IvsSaveWrites::Progress(int item, int step) const
{
    m_editor.SetCurrentInfoState(item, false, step);
}

bool IvsSaveWrites::TrackScene(int step, const IvsIntelliTrackScene* scene) const
{
    Progress(kItemTrackScene, step);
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

bool IvsSaveWrites::Rules(int step, const IvsAnalyseRule* rules) const
{
    Progress(kItemRules, step);
    return m_sdk.SetConfig(m_login, "VideoAnalyseRule", m_channel, rules, int(sizeof(IvsAnalyseRule)), nullptr,
                           kRuleWriteWaitMs)
           > 0;
}
