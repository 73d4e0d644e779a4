#include "Editors/qivsconfigwidget.h"

#include <cstring>

#include "Editors/ivsloadreads.h"
#include "Pages/qnormalconfigwidget.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivssplitcaps.h"

// The device reads of a load (on the load task's thread: records and texts only) and the writes of a save.

namespace {
constexpr int kCapsWaitMs = 1000;
// Progress items the base names.
constexpr int kItemSceneCaps = 5;
constexpr int kItemSplitCaps = 7;
} // namespace

bool QIvsConfigWidget::LoadCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.AnalyseCaps(0, m_caps.get()))
        return false;
    m_capsText = DeviceSdk().GetLastReplyText();

    if (!reads.EventHandlerCaps(1, m_alarmCaps.get(), IvsLoadReads::EventCapsStart::AsHeld))
        return false;
    m_alarmCapsText = DeviceSdk().GetLastReplyText();

    SetCurrentInfoState(kItemSplitCaps, true, 2);
    std::memset(static_cast<void*>(m_splitCaps.get()), 0, sizeof(IvsSplitCaps));
    if (m_alarmCaps->words[kIvsCapsTour] != 0
        && !DeviceSdk().GetSplitCaps(long(m_login), m_channel, m_splitCaps.get(), kCapsWaitMs))
        return false;
    m_splitCapsText = CIvsDeviceSdk::SplitCapsToText(m_splitCaps.get());
    return true;
}

bool QIvsConfigWidget::LoadConfig()
{
    if (!m_config.Read(DeviceSdk(), long(m_login), m_channel, 3,
                       [this](int item, int step) { SetCurrentInfoState(item, true, step); }))
        return false;
    SetCurrentInfoState(kItemSceneCaps, true, 6);
    return SelectSceneCaps(m_config.SceneKey());
}

bool QIvsConfigWidget::SaveConfig()
{
    return m_config.Write(
        DeviceSdk(), long(m_login), m_channel, [this](int item, int step) { SetCurrentInfoState(item, false, step); },
        [this] { m_pages.NormalPage()->SetCalibrationChanged(false); });
}
