#pragma once

#include <cstdint>

#include <QByteArray>

class CIvsDeviceSdk;
class QIIvsBaseConfigWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsCalibratePointList;
struct IvsEventHandlerCaps;
struct IvsIntelliTrackScene;
struct IvsMasterSlaveCaps;
struct IvsMasterSlaveGlobal;
struct IvsSceneCaps;
struct IvsSplitCaps;

// The device reads that the load tasks of several scenario editors make of the editor's channel, each
// behind the loading progress item the editor base names for it. Every read gives false when its query
// fails, so that the load stops there.
class IvsLoadReads
{
public:
    // What the event handler's set holds when its query starts. Some editors zero it, so that a failed query
    // leaves nothing of an earlier channel behind; the others query into the set as it is.
    enum class EventCapsStart { AsHeld, Zeroed };

    // The editor's login and channel as they are now; its device access is the sdk.
    IvsLoadReads(QIIvsBaseConfigWidget& editor, CIvsDeviceSdk& sdk);

    // "devVideoAnalyse.getCaps".
    bool AnalyseCaps(int step, IvsAnalyseCaps* caps) const;
    // The event handler's set (the alarm linkage a rule offers); a device without the query gets the
    // defaults.
    bool EventHandlerCaps(int step, IvsEventHandlerCaps* caps, EventCapsStart start) const;
    // The event handler's set at step and, where it offers tours, the split set at step + 1 (left zeroed
    // otherwise): a device that offers tours but cannot tell its split fails.
    bool LinkageCaps(int step, IvsEventHandlerCaps* eventCaps, IvsSplitCaps* splitCaps, EventCapsStart start) const;
    // The master-slave tracker's set, its read prepared first.
    bool MasterSlaveCaps(int step, IvsMasterSlaveCaps* caps) const;
    // The scene type's entry of the analyse set, found as FindSceneCaps finds it: no device query, but a step
    // of the load all the same.
    bool SceneCaps(int step, const IvsAnalyseCaps& caps, const QByteArray& sceneType, IvsSceneCaps* sceneCaps) const;

    // "IntelliTrackScene", its size fields set first as InitIntelliTrackSceneRecord sets them.
    bool TrackScene(int step, IvsIntelliTrackScene* scene, bool partSizes) const;
    // "VideoAnalyseGlobal", its lists given first.
    bool Global(int step, IvsAnalyseGlobal* global) const;
    // "VideoAnalyseModule", zeroed first.
    bool Module(int step, IvsAnalyseModule* module) const;
    // "VideoAnalyseRule" into a fresh rule buffer of bufferSize bytes (kIvsRuleBufferLarge or ...Small).
    bool Rules(int step, IvsAnalyseRule* rules, uint32_t bufferSize) const;
    // The calibration points of the slave, the channel after the editor's.
    bool SlaveCalibratePoints(int step, IvsCalibratePointList* points) const;
    // "MasterSlaveTrackerGlobal", its read prepared first.
    bool TrackerGlobal(int step, IvsMasterSlaveGlobal* global) const;

private:
    void Progress(int item, int step) const;

    QIIvsBaseConfigWidget& m_editor;
    CIvsDeviceSdk& m_sdk;
    long m_login;
    int m_channel;
};
