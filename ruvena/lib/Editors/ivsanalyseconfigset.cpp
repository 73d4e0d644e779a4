#include "Editors/ivsanalyseconfigset.h"

#include <cstring>

#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "Device/civsdevicesdk.h"
#include "Records/ivsrecordprep.h"

namespace {
constexpr int kReadWaitMs = 3000;
constexpr int kWriteWaitMs = 7000;
// Progress items the editor base names.
constexpr int kItemGlobal = 9;
constexpr int kItemModule = 10;
constexpr int kItemRule = 11;

template <typename T>
void Zero(T* record)
{
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}

void Tell(const IvsAnalyseConfigSet::Progress& progress, int item, int step)
{
    if (progress)
        progress(item, step);
}
} // namespace

IvsAnalyseConfigSet::IvsAnalyseConfigSet()
    : m_global(std::make_unique<IvsAnalyseGlobal>())
    , m_module(std::make_unique<IvsAnalyseModule>())
    , m_rules(std::make_unique<IvsAnalyseRule>())
{
}

IvsAnalyseConfigSet::~IvsAnalyseConfigSet()
{
    FreeRuleArea();
    FreeGlobalLists(m_global.get());
}

void IvsAnalyseConfigSet::ZeroGlobal()
{
    ResetGlobal(m_global.get());
}

bool IvsAnalyseConfigSet::ReadGlobal(CIvsDeviceSdk& sdk, long login, int channel)
{
    // A channel with further scenes answers with their day-night and calibration lists, which the record
    // holds outside itself: without their room the device's answer cannot be taken.
    return PrepareGlobalRead(m_global.get())
           && sdk.GetConfig(login, "VideoAnalyseGlobal", channel, m_global.get(), int(sizeof(IvsAnalyseGlobal)),
                            nullptr, kReadWaitMs)
                  >= 1;
}

void IvsAnalyseConfigSet::FreeRuleArea()
{
    IvsBufferRegistry::Free(m_rules->buffer);
    *m_rules = IvsAnalyseRule();
}

bool IvsAnalyseConfigSet::NewRuleArea()
{
    FreeRuleArea();
    m_rules->buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
    m_rules->nBufferLength = m_rules->buffer != 0 ? int32_t(kIvsRuleBufferSmall) : 0;
    return m_rules->buffer != 0;
}

void IvsAnalyseConfigSet::TakeRules(IvsAnalyseRule* other)
{
    FreeRuleArea();
    *m_rules = *other;
    *other = IvsAnalyseRule();
}

bool IvsAnalyseConfigSet::Read(CIvsDeviceSdk& sdk, long login, int channel, int firstStep, const Progress& progress)
{
    Tell(progress, kItemGlobal, firstStep);
    if (!ReadGlobal(sdk, login, channel))
        return false;
    Tell(progress, kItemModule, firstStep + 1);
    if (sdk.GetConfig(login, "VideoAnalyseModule", channel, m_module.get(), int(sizeof(IvsAnalyseModule)), nullptr,
                      kReadWaitMs)
        < 1)
        return false;
    Tell(progress, kItemRule, firstStep + 2);
    return NewRuleArea()
           && sdk.GetConfig(login, "VideoAnalyseRule", channel, m_rules.get(), int(sizeof(IvsAnalyseRule)), nullptr,
                            kReadWaitMs)
                  >= 1;
}

bool IvsAnalyseConfigSet::WriteGlobal(CIvsDeviceSdk& sdk, long login, int channel, int waitMs)
{
    // The lists go back with the entries the device filled, not with the room they were read into.
    return TrimListToFilled<IvsDayNightEntry>(&m_global->dayNightList)
           && TrimListToFilled<IvsSceneCalibration>(&m_global->calibrationList)
           && sdk.SetConfig(login, "VideoAnalyseGlobal", channel, m_global.get(), int(sizeof(IvsAnalyseGlobal)),
                            nullptr, waitMs)
                  >= 1;
}

bool IvsAnalyseConfigSet::Write(CIvsDeviceSdk& sdk, long login, int channel, const Progress& progress,
                                const std::function<void()>& globalWritten)
{
    Tell(progress, kItemGlobal, 0);
    if (!WriteGlobal(sdk, login, channel, kWriteWaitMs))
        return false;
    if (globalWritten)
        globalWritten();
    Tell(progress, kItemModule, 1);
    if (sdk.SetConfig(login, "VideoAnalyseModule", channel, m_module.get(), int(sizeof(IvsAnalyseModule)), nullptr,
                      kWriteWaitMs)
        < 1)
        return false;
    Tell(progress, kItemRule, 2);
    return sdk.SetConfig(login, "VideoAnalyseRule", channel, m_rules.get(), int(sizeof(IvsAnalyseRule)), nullptr,
                         kWriteWaitMs)
           >= 1;
}

void IvsAnalyseConfigSet::ResetToScene(const QByteArray& sceneKey)
{
    ResetGlobal(m_global.get());
    Zero(m_module.get());
    FreeRuleArea();
    const QByteArray key = sceneKey.left(int(sizeof m_global->szSceneType) - 1);
    std::memcpy(m_global->szSceneType, key.constData(), size_t(key.size()));
    m_global->nJitter = 10;
    m_global->nDejitter = 1;
    m_module->nModuleCount = 1;
    m_module->modules[0].bySensitivity = 5;
    m_module->modules[0].bAntiDisturbance = 1;
}

QByteArray IvsAnalyseConfigSet::SceneKey() const
{
    return QByteArray(m_global->szSceneType, int(qstrnlen(m_global->szSceneType, sizeof m_global->szSceneType)));
}
