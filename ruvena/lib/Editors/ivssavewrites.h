#pragma once

class CIvsDeviceSdk;
class QIIvsBaseConfigWidget;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsIntelliTrackScene;
struct IvsMasterSlaveGlobal;

// The device writes that the save tasks of several scenario editors make to the editor's channel, each
// behind the saving progress item the editor base names for it. Every write gives false when the device
// does not take it, so that the save stops there.
class IvsSaveWrites
{
public:
    // The editor's login and channel as they are now; its device access is the sdk.
    IvsSaveWrites(QIIvsBaseConfigWidget& editor, CIvsDeviceSdk& sdk);

    // "IntelliTrackScene".
    bool TrackScene(int step, const IvsIntelliTrackScene* scene) const;
    // "VideoAnalyseGlobal".
    bool Global(int step, const IvsAnalyseGlobal* global) const;
    // "VideoAnalyseGlobal" with its scene lists cut first to the entries the device filled, so that they go
    // back as they were read; false, unwritten, when a list cannot be cut.
    bool TrimmedGlobal(int step, IvsAnalyseGlobal* global) const;
    // "VideoAnalyseModule".
    bool Module(int step, const IvsAnalyseModule* module) const;
    // "VideoAnalyseRule", given longer than the others: its buffer is large.
    bool Rules(int step, const IvsAnalyseRule* rules) const;
    // "MasterSlaveTrackerGlobal".
    bool TrackerGlobal(int step, const IvsMasterSlaveGlobal* global) const;

private:
    void Progress(int item, int step) const;

    QIIvsBaseConfigWidget& m_editor;
    CIvsDeviceSdk& m_sdk;
    long m_login;
    int m_channel;
};
