#pragma once

#include <functional>
#include <memory>

#include <QByteArray>

class CIvsDeviceSdk;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;

// A channel's three analysis configurations ("VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule")
// as a scenario editor holds them: the records on the heap (the global one alone is megabytes) and the rule
// list's 4 MiB area, which this set owns and frees. It reads and writes the three in their fixed order.
class IvsAnalyseConfigSet
{
public:
    // Told before each device step: the progress item the editor base names, and the step.
    using Progress = std::function<void(int item, int step)>;

    IvsAnalyseConfigSet();
    ~IvsAnalyseConfigSet();
    IvsAnalyseConfigSet(const IvsAnalyseConfigSet&) = delete;
    IvsAnalyseConfigSet& operator=(const IvsAnalyseConfigSet&) = delete;

    IvsAnalyseGlobal* Global() const { return m_global.get(); }
    IvsAnalyseModule* Module() const { return m_module.get(); }
    IvsAnalyseRule* Rules() const { return m_rules.get(); }

    // The global record zeroed, its lists freed.
    void ZeroGlobal();
    // Reads the global configuration alone, its lists given their room first; false when the read fails.
    bool ReadGlobal(CIvsDeviceSdk& sdk, long login, int channel);
    // Writes the global configuration alone, its lists cut to the entries they hold; false when refused.
    bool WriteGlobal(CIvsDeviceSdk& sdk, long login, int channel, int waitMs);
    // The rule list emptied: no rules, no area.
    void FreeRuleArea();
    // The old area freed and a fresh 4 MiB one given, with no rules; false when none could be had.
    bool NewRuleArea();
    // The rule list (area included) of another, taken over; the old area is freed, other is left empty.
    void TakeRules(IvsAnalyseRule* other);

    // Reads the global (as ReadGlobal), module and rule configurations at steps firstStep.. firstStep + 2,
    // the rules into a fresh area; false at the first read that fails.
    bool Read(CIvsDeviceSdk& sdk, long login, int channel, int firstStep, const Progress& progress);
    // Writes the three at steps 0..2; globalWritten runs once the global one is on the device. False at the
    // first write that fails (those before it stay written).
    bool Write(CIvsDeviceSdk& sdk, long login, int channel, const Progress& progress,
               const std::function<void()>& globalWritten = {});

    // A new scene's configuration, in memory only: global and module zeroed, no rules, the key as scene type
    // (at most 127 bytes), jitter 10 and dejitter on, one module with sensitivity 5 and anti-disturbance on.
    void ResetToScene(const QByteArray& sceneKey);
    // The global record's scene type as text.
    QByteArray SceneKey() const;

private:
    std::unique_ptr<IvsAnalyseGlobal> m_global;
    std::unique_ptr<IvsAnalyseModule> m_module;
    std::unique_ptr<IvsAnalyseRule> m_rules;
};
