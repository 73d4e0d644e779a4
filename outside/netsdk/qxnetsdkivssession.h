#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QJsonObject>

#include "sim/simtypes.h"

// What the SDK stand-in's analysis files share.
namespace NetSdkIvs {

// A device that analyses video: an analyser of the site, or a device with an analysis kind of its own.
bool IsAnalysing(const Sim::DeviceRecord& device);
// Its analysis channels from 0: an analyser's own count, else the device's video channels (at least one).
bool AnalysisChannelFits(const Sim::DeviceRecord& device, int channel);
// The channel's internal analysis options back to the device's defaults: in the kept "VideoAnalyseGlobal"
// the jitter (10) and dejitter (on), in every module of the kept "VideoAnalyseModule" the sensitivity (5),
// anti-disturbance (on) and detection balance (0); the scene, regions, calibration and rules stay. A text
// never written, or one that is not a table, stays as it is. False when the device could not keep it.
bool ResetChannelOptions(Sim::DeviceRecord& device, int channel);
// The real length in metres that the channel's kept calibration ("VideoAnalyseGlobal") gives a test staff
// from (x1, y1) to (x2, y2): kind 0 by the horizontal staffs, 1 by the vertical ones, of the calibration
// area the staff's middle lies in (else the first area with such staffs), to the millimetre; 0.0 when the
// channel keeps no such calibration. A staff kept without end points spans its area (a horizontal one the
// area's width, a vertical one its height), and the test staff is then measured across and down by both
// kinds. A dome with scenes on presets ("IntelliTrackScene") measures by the calibration of the scene of the
// preset it last went to (scene 2 on is the calibration list's entry n-2).
double TestStaffLength(const Sim::DeviceRecord& device, int channel, int x1, int y1, int x2, int y2, int kind);
// A "masterSlaveTracker." method on a device with a master-slave tracker (qxnetsdk_ivs_tracker.cpp): the
// calibration methods on a slave dome channel, the point track on its master (the channel before it); the
// records' sizes were checked. False, with the error set, when the device refuses.
bool TrackerMethod(Sim::DeviceRecord& device, int channel, const std::string& method, void* request, void* reply);
// "capsManager.get&MasterSlaveTracker" of the device: its tracker's modes, camera and dome types (a device
// without a tracker answers the camera and dome types every analyser knows); and the tables of
// "MasterSlaveTrackerGlobal" and "IntelliTrackScene" that a device answers before anything was written.
QJsonObject MasterSlaveCaps(const Sim::DeviceRecord& device);
QJsonObject DefaultTrackerTable(const Sim::DeviceRecord& device);
QJsonObject DefaultIntelliTrackTable(const Sim::DeviceRecord& device);
// What the "masterSlaveTracker." methods of every analyser share (qxnetsdk_ivs_methods.cpp): the reply of
// "getCalibratePoints" filled with the points (at most 256), and the points at a master point taken out
// (false when none was there).
void PutCalibratePoints(const std::vector<Sim::SimCalibratePoint>& points, void* reply);
bool RemoveCalibratePoint(std::vector<Sim::SimCalibratePoint>* points, int16_t masterX, int16_t masterY);
// "devVideoAnalyse.getCaps" of the channel: the device's scenes ("ivsScenes") with what each offers, its
// limits, and whether the channel may start analysing (the launch's fields).
QJsonObject AnalyseCaps(const Sim::DeviceRecord& device, int channel);

// Configurations and system queries of analysis (names in qxnetsdk_ivs.h): true when the name is one, and
// the call of the same arguments as NetSdk_GetNewDevConfig, NetSdk_SetNewDevConfig and
// NetSdk_QueryNewSystemInfo then goes to the functions below.
bool IsConfigName(const char* name);
bool IsQueryName(const char* name);
int GetConfig(int64_t loginHandle, const char* name, int channel, char* buffer, int bufferSize, int* error);
int SetConfig(int64_t loginHandle, const char* name, int channel, const char* text, int textSize, int* error);
// Device control 110 (qxnetsdk_ivs.h): the analysis sources back to the device's defaults.
int RestoreDefault(int64_t loginHandle, const void* parameter);
int Query(int64_t loginHandle, const char* method, int channel, char* buffer, int bufferSize, int* error);

} // namespace NetSdkIvs
