#pragma once

#include <cstdint>

// The device configuration SDK: turns a device's configuration or query text into its record and a record
// into text. Records of the access-control configurations are in qxnetsdk.h; those of video analysis in
// the ivs*.h headers beside this one.
//
// Texts are compact JSON-RPC-like replies, "params" before "id", so that a reader who cuts the "params"
// object out of the text by its braces finds it:
//     {"result":true,"params":{"caps":{...}},"id":1}     system queries (a reply fits 32 KiB)
//     {"result":true,"params":{"table":{...}},"id":1}    configurations (a text fits 512 KiB)
// Texts are UTF-8; record texts are local 8-bit, cut at a character boundary to fit their field. Points are
// [x,y]; a time section is [enable,beginHour,beginMinute,beginSecond,endHour,endMinute,endSecond]; a week
// is 7 days of at most 10 sections. Raw blocks (event handler, rule records) are lists of the block's
// non-zero runs, [offset,"base64"]. A list's length sets its record count.
//
// Parsing writes only the fields the text names and leaves every other byte of the record as it was (size
// fields preset by the caller, reserved and unknown bytes). A list longer than its record field, its
// registry buffer or the record size holds is refused: the parse fails and the record may be partly
// written. Packing refuses a record whose counts exceed their fields or whose listed buffers are missing or
// too small. Lists kept in registry buffers (ivsbufferregistry.h): a parse fills them within the capacity
// the record states and sets the entries-filled count; a pack sends the number to write, which is the
// capacity field for the day-night, calibration, traffic-flow overflow and plate calibration lists and the
// entries-filled field for a device's video inputs.
//
// Names, record sizes and one example text each (params only):
// - "devVideoAnalyse.getCaps", by record size: kCfgSdkVideoAnalyseCapsSize (qxnetsdk.h) takes FreeAnalyses
//   and RunningChannels; IvsAnalyseCaps (54874632) takes the rest:
//     {"caps":{"FreeAnalyses":1,"RunningChannels":0,"AnalyseType":2,"SceneTypes":["Normal","Traffic"],
//      "MaxRules":10,"MaxLinePoints":20,"MaxRegionPoints":20,"FilterCaps":1,"MaxExcludeRegions":10,
//      "TimeSections":6,"Scenes":[{"Name":"Normal","Rules":[{"Type":2,"ObjectTypes":["Human"],
//      "Actions":["Cross"],"DetectKinds":[],"FaceTypes":[]}],"ObjectTypes":["Human"],"AntiDisturbance":1,
//      "DetectBalance":1,"PixelMeasure":1,"MetricMeasure":0,"CalibratedPixelMeasure":0,"Jitter":1,
//      "Dejitter":1,"MaxCalibrateAreas":1,"SubSceneTypes":["Junction"]}]}}
// - "capsManager.get&EventManagerEventHandler" (IvsEventHandlerCaps, 10 words) and "eventManager.getCaps"
//   (AlarmMessageCaps, 29 words): {"caps":{"Flags":[1,1,1,1,1,0,1,1,1,1]}}
// - "capsManager.get&MasterSlaveTracker" (IvsMasterSlaveCaps): {"caps":{"TrackModes":[1,0,1,0,1,1],
//   "Cameras":[{"Type":"CamA","Scene":"Normal"}],"Domes":[{"Type":"DomeA","Second":""}]}}
// - "intelli.getCaps.AnalyseMode" (IvsAnalyseMode): {"caps":{"AnalyseMode":0}}
// - "devVideoAnalyse.factory.getCollect", "intelli.getVideoAnalyseDeviceChannels" (IvsAnalyseChannels):
//   {"caps":{"Channels":8}}
// - "VideoAnalyseGlobal" (IvsAnalyseGlobal):
//     {"table":{"SceneType":"Traffic","CameraHeight":6.5,"NearDistance":1000,"FarDistance":5000,
//      "SubSceneType":"Junction","Lanes":[{"No":0,"Left":[[10,20],[10,8000]],"Right":[[900,20],[900,8000]],
//      "LeftType":1,"RightType":1,"HasDirection":1,"Directions":["Straight"],"PlateLane":0,"PreLine":[],
//      "DriveDirection":0,"UpGoing":"N","DownGoing":"S"}],"PlateHintFlag":1,"PlateHint":"A",
//      "CalibrateAreas":[{"Points":[[0,0],[99,0],[99,99],[0,99]],"Staffs":[[0,0,0,0,2.5,2]],"Saved":1}],
//      "Jitter":10,"Dejitter":1,"JitterValid":1,"DejitterValid":1,"DayPeriod":[9,0,0,16,0,0],
//      "NightPeriod":[20,0,0,4,0,0],"SwitchMode":1,
//      "FurtherScenes":[{"SceneType":"Traffic","PlateHintFlag":1,"PlateHint":"A","Lanes":[]}],
//      "DayNightList":[{"Day":[9,0,0,16,0,0],"Night":[20,0,0,4,0,0]}],"CalibrationList":[{"Areas":[]}]}}
// - "VideoAnalyseModule" (IvsAnalyseModule):
//     {"table":{"Modules":[{"ObjectType":"Unknown","Sensitivity":5,"FilterType":1,"FilterMode":2,
//      "DetectRegion":[[0,0],[8191,0],[8191,8191]],"FilterFlag":1,"FilterSwitches":[1,1,1,1],
//      "BaseSizeCopy":[0,0],"BaseWidth":100,"BaseHeight":50,"ExcludeRegions":[[[1,1],[2,2],[3,1]]],
//      "ReferSizes":[[400,400,1]],"DetectBalance":0,"DetectBalanceValid":1,"AntiDisturbance":1,
//      "FilterGap":"AAAA...","FilterExtra":"AAAA...","Preset":1,"PlateModeValid":1,"PlateMode":0,
//      "AccuracyValid":1,"Accuracy":5,"FaceSizeFilter":1,"FaceSizeCenter":[4096,4096],
//      "MinFaceSize":[100,100],"MaxFaceSize":[800,800],"FaceSizeScale":1}]}}
// - "VideoAnalyseRule" (IvsAnalyseRule, 12 bytes; the rules go into its buffer within its length):
//     {"table":{"Rules":[{"Type":2,"Size":681616,"Data":[[0,"UnVsZTE="],[128,"AQ=="]]}]}}
// - "VideoAnalyseCalibrate" (IvsAnalyseCalibrate, 12 bytes; entries IvsPlateCalibration):
//     {"table":{"Calibrations":[{"SceneIndex":0,"Preset":1,"Valid":1,"ShapeValid":1,
//      "Points":[[0,0],[9,0],[9,9],[0,9]],"DomePosition":[10,20,1]}]}}
// - "TrafficFlowStat" (IvsTrafficFlowStat; positions 0..7 inline, further ones the overflow list):
//     {"table":{"Inline":[{"InUse":1,"Enable":1,"Name":"Flow1","Preset":0,"FlowParam":1,
//      "FlowParams":"AAAA...","TimeSections":[[[1,0,0,0,23,59,59]]],"EventHandler":[[120,"CgAAAA=="]]}],
//      "Overflow":[]}}
// - "IntelliTrackScene" (IvsIntelliTrackScene): {"table":{"Enable":1,"Category":"MultiScene",
//   "SinglePreset":0,"TourPoints":[[1,10],[2,10]],"Scenes":[{"Preset":1,"Name":"Gate"}]}}
// - "MasterSlaveTrackerGlobal" (IvsMasterSlaveGlobal): {"table":{"PollTrackTime":10,
//   "SelectPointTrackTime":5,"ZoomType":1,"TrackMode":0,"Cameras":[{"Type":"CamA","Scene":"Normal"}],
//   "Domes":[{"Type":"DomeA","Second":""}],"TrackZoomLevel":0}}
// - "RemoteDevice" (channel -1; an array of IvsRemoteDevice, as many as the record size holds, at most 256):
//     {"table":{"Devices":[{"Enable":1,"DeviceId":"","Name":"Gate","Ip":"10.1.1.5","Port":37777,
//      "User":"admin","Password":"pw","Vendor":"","VideoChannels":4,"VideoInputs":[{"Enable":1,"Name":"",
//      "DeviceId":"","MainStreamUrl":"rtsp://...","ExtraStreamUrl":""}]}]}}
// - "VideoAnalyseSource" (IvsAnalyseSource): {"table":{"Enable":1,"SourceKind":0,"SourceChannel":2,
//   "StreamType":1,"RemoteDevice":"Gate","DeviceInfo":0,"Device":{...as a "RemoteDevice" entry...},
//   "FilePath":"","FileType":0}}
// The access-control configurations keep their own texts (qxnetsdk.h).

constexpr uint32_t kCfgSdkQueryTextSize = 32768;
constexpr uint32_t kCfgSdkConfigTextSize = 524288;

// Turns a text of the named configuration or query into its record (parsedSize, may be null, gets the
// record size filled). Nonzero on success; 0 for an unknown name, a record of a size the name does not
// take, a text that does not parse, or a list over its capacity.
int CfgSdk_ParseData(const char* name, const char* text, void* record, uint32_t recordSize, int* parsedSize);
// Turns a record of the named configuration into its text (zero-terminated, in the buffer). Nonzero on
// success; 0 for an unknown name, a record of another size, a record that cannot be packed, or a buffer
// too small for the text.
int CfgSdk_PacketData(const char* name, const void* record, uint32_t recordSize, char* buffer, uint32_t bufferSize);
