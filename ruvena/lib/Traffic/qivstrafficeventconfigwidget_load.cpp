// Reading the channel's capabilities and records on the load task, and writing the records back.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Editors/ivsloadreads.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsscenecaps.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/ivstrafficflow.h"

namespace {
// Wait handed to the GetConfig calls in LoadConfig; the SetConfig calls in SaveConfig use the
// longer one below.
constexpr int kReadWaitMs = 3000;
constexpr int kWriteWaitMs = 7000;
// Progress items the base names.
constexpr int kItemSceneCaps = 5;
constexpr int kItemGlobal = 9;
constexpr int kItemModule = 10;
constexpr int kItemRule = 11;
constexpr int kItemFlowStat = 12;
constexpr char kTrafficScene[] = "Traffic";

template <typename T>
void Zero(T* record)
{
    // memset is only defined for trivially copyable types, so a record that gains a member such as
    // a QString stops the build here instead of being corrupted at run time.
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}
} // namespace

bool QIvsTrafficEventConfigWidget::ReplaceRuleBlob(uint32_t length)
{
    // A length of 0 drops the buffer and counts as success. For other lengths the result of
    // PrepareRuleRead is passed on, and false makes LoadConfig stop before it asks the device for
    // the rules.
    if (length == 0) {
        FreeRuleBuffer(&m_rules);
        return true;
    }
    return PrepareRuleRead(&m_rules, length);
}

void QIvsTrafficEventConfigWidget::FreeRuleBlob()
{
    FreeRuleBuffer(&m_rules);
}

// On the load task's thread: the records only.
bool QIvsTrafficEventConfigWidget::LoadCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    // The second read is skipped when the first fails.
    if (!reads.AnalyseCaps(0, m_analyseCaps.get())
        || !reads.LinkageCaps(1, m_eventHandlerCaps.get(), m_splitCaps.get(), IvsLoadReads::EventCapsStart::AsHeld))
        return false;

    SetCurrentInfoState(kItemSceneCaps, true, 3);
    // Must come after the analyse capabilities are read, since the scene is looked up in them. The
    // rules page later indexes m_sceneCaps->rules, so a failed lookup fails the whole load.
    return FindSceneCaps(*m_analyseCaps, QByteArray(kTrafficScene), m_sceneCaps.get());
}

bool QIvsTrafficEventConfigWidget::LoadConfig()
{
    // The records are read in turn and the first failure ends the load, leaving the later records
    // untouched. A GetConfig result below 1 is a failure, so 0 counts as one too.
    SetCurrentInfoState(kItemGlobal, true, 4);
    if (!PrepareGlobalRead(m_global.get())
        || DeviceSdk().GetConfig(long(m_login), "VideoAnalyseGlobal", m_channel, m_global.get(),
                              int(sizeof(IvsAnalyseGlobal)), nullptr, kReadWaitMs)
        < 1)
        return false;

    SetCurrentInfoState(kItemModule, true, 5);
    PrepareModuleRead(m_module.get());
    if (DeviceSdk().GetConfig(long(m_login), "VideoAnalyseModule", m_channel, m_module.get(),
                              int(sizeof(IvsAnalyseModule)), nullptr, kReadWaitMs)
        < 1)
        return false;

    SetCurrentInfoState(kItemRule, true, 6);
    // The rule buffer has to be in place before the read. The size passed to GetConfig is that of
    // the record, not of this buffer.
    if (!ReplaceRuleBlob(kIvsRuleBufferSmall)
        || DeviceSdk().GetConfig(long(m_login), "VideoAnalyseRule", m_channel, &m_rules, int(sizeof(IvsAnalyseRule)),
                                 nullptr, kReadWaitMs)
               < 1)
        return false;

    SetCurrentInfoState(kItemFlowStat, true, 7);
    if (!PrepareTrafficFlowRead(m_flowStat.get())
        || DeviceSdk().GetConfig(long(m_login), "TrafficFlowStat", m_channel, m_flowStat.get(),
                              int(sizeof(IvsTrafficFlowStat)), nullptr, kReadWaitMs)
        < 1)
        return false;
    // Works on m_flowStat, so it can only run once that read has succeeded.
    BuildFlowStates();
    return true;
}

void QIvsTrafficEventConfigWidget::BuildFlowStates()
{
    // Starts from an empty list, so a second load does not add the same lanes twice.
    m_flowStates.clear();
    // One entry per lane: this editor reads the inline entries only.
    const int count = std::min(FlowPositionCount(*m_flowStat), kIvsInlineFlowEntries);
    for (int i = 0; i < count; ++i) {
        const IvsTrafficFlowEntry* entry = FlowEntryAt(m_flowStat.get(), i);
        // Unused entries are skipped but i still advances: with entries 0 and 2 in use, the rules
        // are built with indexes 0 and 2, not 0 and 1.
        if (!entry || entry->bInUse == 0)
            continue;
        auto rule = std::make_unique<IvsTrafficFlowStateRule>();
        Zero(rule.get());
        FlowEntryToRule(*entry, i, rule.get());
        m_flowStates.push_back(std::move(rule));
    }
}

bool QIvsTrafficEventConfigWidget::SaveConfig()
{
    // Writes in the order of the load and stops at the first failure; records sent before it are
    // not rolled back.
    SetCurrentInfoState(kItemGlobal, false, 0);
    if (DeviceSdk().SetConfig(long(m_login), "VideoAnalyseGlobal", m_channel, m_global.get(),
                              int(sizeof(IvsAnalyseGlobal)), nullptr, kWriteWaitMs)
        < 1)
        return false;
    // Cleared as soon as the global record is accepted, so it stays cleared even if a later write
    // fails.
    m_bCalibChanged = false;

    SetCurrentInfoState(kItemModule, false, 1);
    if (DeviceSdk().SetConfig(long(m_login), "VideoAnalyseModule", m_channel, m_module.get(),
                              int(sizeof(IvsAnalyseModule)), nullptr, kWriteWaitMs)
        < 1)
        return false;

    SetCurrentInfoState(kItemRule, false, 2);
    if (DeviceSdk().SetConfig(long(m_login), "VideoAnalyseRule", m_channel, &m_rules, int(sizeof(IvsAnalyseRule)),
                              nullptr, kWriteWaitMs)
        < 1)
        return false;

    SetCurrentInfoState(kItemFlowStat, false, 3);
    return DeviceSdk().SetConfig(long(m_login), "TrafficFlowStat", m_channel, m_flowStat.get(),
                                 int(sizeof(IvsTrafficFlowStat)), nullptr, kWriteWaitMs)
           >= 1;
}
