#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Sim {

// An intelligent video analyser of the site: a device that analyses the streams of other devices (or files
// stored on it) on its analysis channels. In the site file, an <Analyser> child of a device:
//
//   <Analyser mode="0" channels="8" channelQuery="new" voice="true" tours="true" scene="Normal"
//             trackMode="4" category="MultiScene">
//     <RemoteDevice name="Gate" address="192.168.1.64" port="37777" user="admin" password="..."
//                   channels="1" vendor="Private" enable="true" id="" webChannel=""/>
//     <Source channel="0" device="Gate" remoteChannel="0" stream="1" enable="true"/>
//     <Source channel="1" file="D:\rec\clip1.dav" fileType="1" enable="true"/>
//     <MediaFile path="D:\rec\clip1.dav" type="2" channel="0" size="1048576" start="2026-01-05T08:00:00"
//                end="2026-01-05T08:10:00"/>
//     <VoiceFile name="alarm.wav"/>
//   </Analyser>
//
// mode: the analyse mode ("intelli.getCaps.AnalyseMode": 0 real-time streams, 1 and 2 stored files);
// channels: analysis channels (1..256); channelQuery "new" answers "devVideoAnalyse.factory.getCollect" and
// the older "intelli.getVideoAnalyseDeviceChannels", "old" only the older one. A remote device with
// webChannel names a platform stream (a video input with that address): the platform's devices as the
// analyser keeps them. The device's own model text says what kind of analyser it is; the models the rule
// settings know:
//   "IVA-T7016", "IVA-T7032" traffic; "IVA-P5008" people counting; "IVA-MT8004" master-slave traffic;
//   "IVA-M8004" master-slave; "IVA-MS7208" multi-scene traffic; "IVA-L6008" plate; "IVA-F3008" face;
//   "IVA-SD200" a speed dome.
struct SimRemoteDevice
{
    std::string name;         // UTF-8, at most 127 bytes
    std::string address;
    int port = 37777;
    std::string userName;
    std::string password;
    std::string vendor = "Private";
    std::string deviceId;
    int channels = 1;         // video channels
    bool enable = true;
    std::string webChannel;   // the main-stream address of its one platform video input; empty none
};

// The source an analysis channel analyses: a channel of a remote device (by the device's name) or a file.
struct SimAnalyseSource
{
    int channel = 0;          // analysis channel, from 0
    bool enable = false;
    int sourceKind = 0;       // 0 a remote device's channel, 1 a stored file
    std::string device;       // remote device name
    int remoteChannel = 0;    // from 0
    int streamType = 1;       // 1 main, 2 first extra stream
    std::string filePath;
    int fileType = 0;
};

// A file stored on a file-mode analyser.
struct SimMediaFile
{
    std::string path;         // with "\" separators, as the analyser names it
    int mediaType = 2;
    int channel = 0;
    int64_t size = 0;
    int64_t startSecs = 0;    // UTC seconds since 1970
    int64_t endSecs = 0;
};

// A calibration point a master-slave analyser keeps: the master's picture point and where the slave looks.
struct SimCalibratePoint
{
    int16_t masterX = 0;
    int16_t masterY = 0;
    int16_t slaveX = 0;
    int16_t slaveY = 0;
};

// The device's state file as it was when what the device keeps was read from it. The rule-settings host is a
// program of its own with a site of its own: what it writes to a device reaches this site through that file.
struct KeptFileStamp
{
    bool exists = false;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const KeptFileStamp& other) const
    {
        return exists == other.exists && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const KeptFileStamp& other) const { return !(*this == other); }
};

struct SimAnalyser
{
    bool present = false;
    int analyseMode = 0;
    int channels = 0;
    bool newChannelQuery = true;
    bool voice = true;        // its alarm messages may play voice files
    bool tours = true;        // its alarm messages may start tours (split capability)
    // The scene type "VideoAnalyseGlobal" holds before anything was written ("scene", default "Normal").
    std::string sceneType = "Normal";
    // What a dome's tracking configurations hold before anything was written: the master-slave tracking
    // mode of "MasterSlaveTrackerGlobal" ("trackMode", -1 none given) and the scene category of
    // "IntelliTrackScene" ("category": "SingleScene", "MultiScene" or "FullScene"; empty none).
    int trackMode = -1;
    std::string sceneCategory;
    std::vector<SimRemoteDevice> remoteDevices;
    std::vector<SimAnalyseSource> sources;
    std::vector<SimMediaFile> mediaFiles;
    std::vector<std::string> voiceFiles;

    // What the device keeps: configuration texts written to it, by name and channel, exactly as written;
    // a configuration never written (or restored) answers its default. Read from and written back whole to
    // the device's state file (simdevicestate.h).
    std::map<std::string, std::map<int, std::string>> configs;
    KeptFileStamp keptStamp;  // the state file configs were last read from
    // What the device received (tests): module states per channel, the last one; calibration points per
    // channel; the point last selected for tracking.
    std::map<int, std::pair<int, int>> moduleStates;
    std::map<int, std::vector<SimCalibratePoint>> calibratePoints;
    std::map<int, std::pair<int, int>> trackedPoints;
    int calibrations = 0;
};

// Reads the device's <Analyser> child (none: not present) and what the device keeps in its state file (any
// device that analyses video keeps its configuration texts there).
// False, with the reason, for counts out of range.
bool ReadAnalyser(const pugi::xml_node& device, const std::string& serialNumber, SimAnalyser* analyser,
                  std::string* error);
// The device's state file as it is now.
KeptFileStamp KeptFileStampOf(const std::string& serialNumber);
// What the device keeps as its state file holds it now, when that file changed since configs were read
// (another program wrote to the device): configs replaced by the file's texts, and true. False, nothing
// changed, when the file is as it was or is gone.
bool RereadAnalyserConfigs(const std::string& serialNumber, SimAnalyser* analyser);
// Writes what the analyser keeps (its configuration texts) to the device's state file, whole; false when it
// could not be written (the old file stays).
bool KeepAnalyserConfigs(const std::string& serialNumber, const SimAnalyser& analyser);

} // namespace Sim
