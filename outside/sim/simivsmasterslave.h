#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "sim/simsite_analyser.h"

namespace pugi {
class xml_node;
}

namespace Sim {

// The master-slave tracker of an analyser whose channels come in pairs: an even channel is a fixed master
// camera, the next one its slave dome (a PTZ channel of the device). In the site file, a <MasterSlave>
// child of the <Analyser>:
//
//   <MasterSlave trackModes="1,0,1,0,1,1" pollTime="10" selectTime="5" zoomType="1">
//     <Camera type="Box Camera" scene="Usual Lens"/>
//     <Dome type="Speed Dome" second="PTZ"/>
//   </MasterSlave>
//
// trackModes: byte i offers tracking mode i ("capsManager.get&MasterSlaveTracker"); Camera and Dome: the
// camera types with their scene types (one entry per pair, a type may repeat) and the dome types.
// The tracker's defaults ("MasterSlaveTrackerGlobal" never written) are the analyser's trackMode, the poll
// and select-point times, the zoom type, zoom level 0 and the first camera and dome entries.
struct SimTrackerEntry
{
    std::string type;
    std::string second;   // a camera's scene type, a dome's second text
};

struct SimMasterSlaveTracker
{
    bool present = false;
    std::array<int, 6> trackModes{};
    std::vector<SimTrackerEntry> cameras;   // at most 64
    std::vector<SimTrackerEntry> domes;     // at most 64
    double pollTime = 10.0;
    double selectTime = 5.0;
    int zoomType = 1;
    // What the device keeps per slave channel: the points its last calibration was computed from (the
    // tracker steers by these, not by points added since) and the zoom marked as the scene's maximum.
    std::map<int, std::vector<SimCalibratePoint>> calibrated;
    std::map<int, int> maxZoom;
};

// The defaults of an intelligent-tracking speed dome's "IntelliTrackScene" (an <IntelliTrack> child of
// the <Analyser>): the tracking switch. The category is the analyser's.
//
//   <IntelliTrack enable="true"/>
struct SimIntelliTrack
{
    bool enable = false;
};

// What a device of the site holds of tracking (DeviceRecord::tracking).
struct SimTracking
{
    SimMasterSlaveTracker masterSlave;
    SimIntelliTrack intelliTrack;
};

constexpr int kMaxCalibratePoints = 256;

// Reads <MasterSlave> and <IntelliTrack> of the device's <Analyser> and what the device keeps of its
// calibration points and calibrations in its state file (into analyser->calibratePoints and the tracker).
// False, with the reason, for more entries than the records hold.
bool ReadTracking(const pugi::xml_node& deviceNode, const std::string& serialNumber, SimAnalyser* analyser,
                  SimTracking* tracking, std::string* error);
// Writes the calibration points and the calibrations of every channel to the device's state file, whole.
bool KeepCalibrations(const std::string& serialNumber, const SimAnalyser& analyser, const SimTracking& tracking);

// The dome position (azimuth and elevation in tenths of a degree, as the dome reports its location) that
// a calibration gives a master point (0..8191): a least-squares plane through the points (azimuths
// unwrapped around the first one), the nearest point while they lie on a line; false without points.
bool TrackLocation(const std::vector<SimCalibratePoint>& points, int x, int y, int* azimuth, int* elevation);

} // namespace Sim
