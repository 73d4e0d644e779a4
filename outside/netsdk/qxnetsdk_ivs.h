#pragma once

#include <cstdint>

#include "netsdk/qxnetsdk.h"

// The device network SDK's calls of an intelligent video analyser: device state, analysis capabilities and
// lists, named methods, device control, media-file search, PTZ, presets and real play. Sessions come from
// NetSdk_Login; a call on an unknown handle, or on a device that does not answer, fails with
// kNetSdkErrorInvalidHandle in NetSdk_GetLastError. Every handle these calls give out (and every login
// handle) is above 0 and fits a signed 32-bit cell.
//
// Records that a call exchanges begin with their own 32-bit size field where the record says so; a size
// field that does not match fails the call with kNetSdkErrorBadBlock and leaves the record as it was.
// Configurations and system queries (NetSdk_GetNewDevConfig, NetSdk_SetNewDevConfig,
// NetSdk_QueryNewSystemInfo, qxnetsdk.h) also serve an analyser's names:
//   configurations (per analysis channel from 0): "VideoAnalyseGlobal", "VideoAnalyseModule",
//     "VideoAnalyseRule", "VideoAnalyseSource", "IntelliTrackScene", "MasterSlaveTrackerGlobal",
//     "TrafficFlowStat", "VideoAnalyseCalibrate"; channel -1: "RemoteDevice";
//   system queries: "devVideoAnalyse.getCaps" (the scenes of the device, qxnetsdkivssession.h),
//     "capsManager.get&EventManagerEventHandler" (only on a device whose site entry has eventCaps="short",
//     the default), "eventManager.getCaps" (not with eventCaps="none"; unparsable with "garbled"), "capsManager.get&MasterSlaveTracker", "intelli.getCaps.AnalyseMode"
//     (channel -1), "devVideoAnalyse.factory.getCollect", "intelli.getVideoAnalyseDeviceChannels".
// Texts are the configuration SDK's (CfgSdk_ParseData / CfgSdk_PacketData). A reply that does not fit the
// caller's buffer (with its terminating zero) fails the call (kNetSdkErrorReplyTooLong); it is never cut.
// A write takes any text whose "params" hold a "table" object (else kNetSdkErrorBadConfig) and the device
// keeps it as sent, in a file per device in the configuration folder (written whole), so a text the
// configuration SDK cannot parse comes back as it was written. A configuration never written answers the
// site's defaults (its remote devices and sources, empty rule lists).

// A reply longer than the caller's buffer (with its terminating zero): the call fails, nothing is cut.
constexpr uint32_t kNetSdkErrorReplyTooLong = 0x80000120;

// --- device state --------------------------------------------------------------------------------------------
// State 15: the device-type record (256 bytes, ivsdevicestate.h): size 256 preset, the device's type
// number at 4, its model text at 8 (64 bytes), serial number at 72 and version at 136.
constexpr int kNetSdkStateDeviceType = 15;
// Command 54: the dome position, an 836-byte record: in, the channel at offset 0; out, pan, tilt and zoom at
// offsets 4, 8 and 12 (tenths of a degree, tenths of a degree, whole times).
constexpr int kNetSdkConfigPtzLocation = 54;
constexpr int kNetSdkPtzLocationSize = 836;
// Reads a state or configuration by command number into the record. Nonzero on success, returned (may be
// null) then the bytes filled; 0 for an unknown command or a record too small (kNetSdkErrorBadBlock).
int NetSdk_GetDevConfig(int64_t loginHandle, int command, void* record, int recordSize, int* returned,
                        int waitMs);

// --- analysis capabilities and lists ------------------------------------------------------------------------
// The split capability record of the channel (1828 bytes, ivssplitcaps.h; its leading size field must be
// 1828). Nonzero on success; 0 for a device without analysis, a channel out of range or a wrong size field.
int NetSdk_QueryAnalyseCaps(int64_t loginHandle, int channel, void* record, int waitMs);

// List type 1: the device's voice files. The list block (the voice-file list record, ivsvoicefile.h) is
// {int32 size, int32 max count, int32 returned, max count entries of 264 bytes {int32 size 264, char name[260]
// local 8-bit}}; the caller presets size (12 + max count x 264) and max count. Fills the entries and
// returned. Nonzero on success; 0 for an unknown list type, a size field that does not match, a device
// without analysis, or an analyser with more voice files than max count (nothing is cut).
constexpr int kNetSdkAnalyseListVoiceFiles = 1;
int NetSdk_QueryAnalyseList(int64_t loginHandle, int listType, void* list, int waitMs);

// --- named methods ------------------------------------------------------------------------------------------
// Calls a method of the device on the channel; request and reply begin with their 32-bit size fields, set
// by the caller. Nonzero on success; 0 for an unknown method, a device without analysis, a channel out of
// range or a size field the method does not take. Methods and their records (little-endian):
//   "devVideoAnalyse.resetInternalOptions": request {size 4}, reply {size 4}; the channel's internal
//     options (jitter, sensitivity, anti-disturbance, detection balance) go back to the device's defaults;
//   "devVideoAnalyse.setModuleState": request {size 12, int32 value1, int32 value2}, reply {size 4};
//   "devVideoAnalyse.testCalibrateWithScreenPoints": request {size 16, int16 x1, y1, x2, y2, int32 kind},
//     reply {size 16, int32 0, double length at 8}: the length in metres that the channel's saved
//     calibration gives the staff (kind 0 by its horizontal staffs, 1 by its vertical ones; staffs saved
//     with their real length alone span their area; a dome measures by the scene it looks at); 0.0 while the
//     channel has no such calibration;
//   "masterSlaveTracker.getCalibratePoints": request {size 4}, reply {size 3080, int32 count, 256 entries
//     {int32 size 12, int16 master x, master y, azimuth, elevation}};
//   "masterSlaveTracker.addCalibratePoint": request {size 20, int32 flag, int32 size 12, int16 master x,
//     master y, slave x, slave y}, reply {size 8, int16 slave x, slave y} (the point the slave keeps);
//   "masterSlaveTracker.removeCalibratePoint", "masterSlaveTracker.selectPointTrack": request {size 8,
//     int16 x, y}, reply {size 4};
//   "masterSlaveTracker.calibrate", "masterSlaveTracker.markSceneMaxZoom": request {size 4}, reply {size 4}.
// On a device with a master-slave tracker (its channels in pairs: an even master camera, the next channel
// its slave dome, a PTZ channel) the calibration methods take only a slave channel and keep its points in
// the device's state file: "addCalibratePoint" pairs the master point with where the dome looks now and
// answers that azimuth and elevation (tenths of a degree, as command 54 reports them); "calibrate" needs
// three points at least (else kNetSdkErrorNoRecord) and the tracker steers by the points of the last
// calibration; "markSceneMaxZoom" keeps the dome's present zoom as the scene's maximum;
// "selectPointTrack" takes only a master channel and turns its slave toward the point by the slave's
// calibration (kNetSdkErrorNoRecord before one).
int NetSdk_InvokeMethod(int64_t loginHandle, int channel, const char* method, void* request, void* reply,
                        int waitMs);
// The same call by the SDK's newer entry; both take every method above.
int NetSdk_InvokeMethodEx(int64_t loginHandle, int channel, const char* method, void* request, void* reply,
                          int waitMs);

// --- device control -----------------------------------------------------------------------------------------
// NetSdk_ControlDevice (qxnetsdk.h) type 110: restore defaults, parameter record {int32 mask, int32 0}.
// Mask 4096 restores the analyser's analysis sources: "RemoteDevice" and every channel's
// "VideoAnalyseSource" go back to the device's defaults. Another mask fails with kNetSdkErrorBadBlock.
constexpr int kNetSdkCtrlRestoreDefault = 110;
constexpr int32_t kNetSdkRestoreAnalyseSources = 4096;

// --- media-file search --------------------------------------------------------------------------------------
// Find type 4: media files stored on the device, by the media-file find condition (1060 bytes,
// ivsmediafile.h: its size field, the directory text, empty for all, and the media type; 2 the analysis
// files of a file-mode analyser; a channel, 0 for all). The records found are media-file records (328 bytes).
constexpr int kNetSdkFindMediaFiles = 4;
// Starts a search; the find handle (above 0), 0 on failure (unknown find type, wrong size field).
int64_t NetSdk_FindFileStart(int64_t loginHandle, int findType, void* condition, void* reserved, int waitMs);
// Sets count to the number of files the search found. Nonzero on success; 0 for an unknown find handle.
int NetSdk_FindFileCount(int64_t findHandle, int* count, void* reserved, int waitMs);
// Fills up to maxCount media-file records (each with its size field set by the caller; bufferSize the bytes
// of all of them) with the next files of the search. The count filled (0 when none is left); -1 for an
// unknown handle, a size field that does not match or a buffer smaller than maxCount records.
int NetSdk_FindFileNext(int64_t findHandle, int maxCount, void* records, int bufferSize, void* reserved,
                        int waitMs);
// Ends a search; nonzero for a search that was open.
int NetSdk_FindFileClose(int64_t findHandle);

// --- PTZ ----------------------------------------------------------------------------------------------------
// Commands of NetSdk_PtzControl (p1, p2, p3 as the command takes them; speeds 1..8):
//   0 up, 1 down (speed in p2), 2 left, 3 right (speed in p2), 32 left-up, 33 right-up, 34 left-down,
//   35 right-down (vertical speed p1, horizontal speed p2), 4 zoom in, 5 zoom out: start with stop false,
//   end with stop true;
//   10 go to preset p2, 11 set preset p2 (at the dome's present position), 12 delete preset p2;
//   69 exact position: the extension record {int32 pan, int32 tilt, int32 zoom, float three speeds}, on the
//   scale of command 54 (tenths of a degree, whole times).
// Nonzero on success; 0 for a channel without PTZ, an unknown command, a preset outside 1..255, going to or
// deleting a preset that is not kept, or command 69 without its record.
constexpr int kNetSdkPtzUp = 0;
constexpr int kNetSdkPtzDown = 1;
constexpr int kNetSdkPtzLeft = 2;
constexpr int kNetSdkPtzRight = 3;
constexpr int kNetSdkPtzZoomIn = 4;
constexpr int kNetSdkPtzZoomOut = 5;
constexpr int kNetSdkPtzGotoPreset = 10;
constexpr int kNetSdkPtzSetPreset = 11;
constexpr int kNetSdkPtzDeletePreset = 12;
constexpr int kNetSdkPtzLeftUp = 32;
constexpr int kNetSdkPtzRightUp = 33;
constexpr int kNetSdkPtzLeftDown = 34;
constexpr int kNetSdkPtzRightDown = 35;
constexpr int kNetSdkPtzExactPosition = 69;
int NetSdk_PtzControl(int64_t loginHandle, int channel, int command, int p1, int p2, int p3, bool stop,
                      void* extension);
// Extended commands: 51 centre on a point (3D positioning): p1, p2 the point as offsets -8192..8192 from the
// picture's centre (2x - 8192 of a device point x in 0..8191), p3 the zoom multiple as an area ratio
// (0 keeps the zoom, a negative value zooms out by its amount); 67 exact position: p1 pan, p2 tilt, p3 zoom
// on the scale of command 54 (0 or less, or more than the lens's 30 times, keeps the zoom: the master-slave
// calibration sends 128). stop is not used. Nonzero on success; 0 for a channel without PTZ or an
// unknown command.
constexpr int kNetSdkPtzExCentre = 51;
constexpr int kNetSdkPtzExExactPosition = 67;
int NetSdk_PtzControlEx(int64_t loginHandle, int channel, int command, int p1, int p2, int p3, int stop);

// Scene presets of a dome: request {int32 size 24, int32 channel, int32 operation (1 go to, 0 store the
// present position), int32 buffer id of a block {int32 size 8, int32 preset}, int32 8, int32 wait ms},
// reply {int32 size 4}. The block's id is the buffer registry's. Nonzero on success; 0 as for
// NetSdk_PtzControl's presets or for a block the registry does not hold.
int NetSdk_OperatePtzPreset(int64_t loginHandle, void* request, void* reply);

// --- real play ----------------------------------------------------------------------------------------------
// The real-time stream of a channel: from NetSdk_SetRealDataCallBack on, the callback gets the channel's
// synthetic frames (data type 0; one stream packet per frame, sim/simstreampacket.h) at 25 frames a second
// on the SDK's stream thread, until NetSdk_StopRealPlay. The callback must not block for long.
typedef void (*NetSdkRealDataCallBack)(int64_t realHandle, uint32_t dataType, const uint8_t* buffer,
                                       uint32_t size, void* user);
// Opens the stream (window and playType unused here: 0); the real-play handle (above 0), or 0 for a
// channel out of range (kNetSdkErrorBadBlock) or a device that does not answer.
int64_t NetSdk_RealPlay(int64_t loginHandle, int channel, uintptr_t window, int playType);
// Sets (or, with a null callback, clears) the data callback. Nonzero for an open stream.
int NetSdk_SetRealDataCallBack(int64_t realHandle, NetSdkRealDataCallBack callback, void* user);
// Ends the stream; no callback runs once it returns (called from the callback itself, none follows it).
// Nonzero for an open stream.
int NetSdk_StopRealPlay(int64_t realHandle);
