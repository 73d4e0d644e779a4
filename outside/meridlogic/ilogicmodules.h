#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/accessrecordsearch.h"
#include "meridlogic/fishlinkcfg.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/masterslaveinfo.h"
#include "meridlogic/videotalkhistoryrecords.h"
#include "meridlogic/videotalkpersonrecords.h"
#include "meridlogic/videotalkrecords.h"
#include "meridlogic/videotalkserverrecords.h"
#include "meridlogic/videowallrecords.h"

namespace MeridLogic {

class IDeviceManager;

// A stream of a channel as the device offers it.
struct ChannelAbility_t
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameRate = 0;
    int32_t bitRateKbps = 0;
};

// Logic modules 2 to 6. Each works on the device list of the device manager it is given.

// Logic module 2: device configuration.
class IDevConfigManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;
    // A master-slave request to the master's device: 1 writes the calibration the record holds, 2 stops the
    // domes, 4 hands over the linked domes before calibrating, 11 starts tracking and 12 stops it, 13 asks
    // for the scenes, 7, 8 and 9 aim the record's slaveIndex at a point, a rectangle or an object. From 11
    // until 12 the master keeps the record's callback and user data and reports through them, on the
    // library's thread, the object a dome starts to follow; once 12 has returned it reports no more. The
    // record (slave logins included) is read during the call. Kinds 0, 1 and 13 are answered later by 1049
    // (MasterSlaveConfigEvent) under the request number returned (from 1); the others are not answered.
    // -1 for a null record.
    virtual int RequestDevConfig(int64_t deviceId, int reserved, int kind, MasterSlaveInfo_t* info) = 0;
    // Asks the master whether it tracks: answered by 1049 (MasterSlaveConfigEvent) kind 0, channel 0, under
    // the request number returned (from 1), with the state in the record's autoTrack; result 1 for an
    // unknown or offline device. The second argument is reserved (0).
    virtual int SetTrackMode(int64_t deviceId, int reserved) = 0;
    // What a stream of a video channel (number as in channel records) offers: 0 and the record filled; -1
    // for an unknown or offline device, a channel it does not have or a stream type other than 0 to 3.
    virtual int GetChannelAbility(int64_t deviceId, int channelNumber, int streamType, ChannelAbility_t* ability) = 0;
    // The folder snapshot pictures are stored in (UTF-8), created when missing. 0; -1 when it cannot be made.
    virtual int SetSnapshotFolder(const std::string& utf8Folder) = 0;
    // A picture of the device's video channel (number as in channel records), answered later by the
    // notification 1051 (SnapshotEvent) with the device, the channel and the JPEG file; result 1 and no file
    // for an unknown or offline device, a channel it does not have, or without a snapshot folder. Returns 0
    // at once.
    virtual int RequestSnapshot(int64_t deviceId, int channelNumber) = 0;
    // Where the speed dome of the device's video channel (number as in channel records; -1 for a camera
    // addressed as a whole) looks now. Returns a request number (from 1) at once; answer 1045
    // (LocationEvent) with it, also on failure.
    virtual int GetLocation(int64_t deviceId, int channel) = 0;
    // The linkage configuration the fisheye keeps of its own: read (answer 1047 with the record) or replaced
    // whole (answer 1048; more than FishLinkCFG_t::kMaxBalls speed domes are refused). The record is copied
    // during the call. Each returns a request number (from 1) at once, answered under it.
    virtual int LoadFisheyeLinkConfig(int64_t deviceId, int channel) = 0;
    virtual int SaveFisheyeLinkConfig(int64_t deviceId, int channel, const FishLinkCFG_t& config) = 0;

protected:
    ~IDevConfigManager() = default;
};

// Logic module 3: alarms. Its one notification is 1054 (AlarmInputAlarmEvent), whose m_payloadKind tells
// what it carries: an alarm host's alarm (kAlarmPayloadAlarm), a door station's or indoor monitor's alarm
// (kAlarmPayloadIntercom), or a management centre whose idle state changed (kAlarmPayloadCentreIdle). It
// needs the device manager to know which devices are alarm hosts and door stations.
class IAlarmManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;

protected:
    ~IAlarmManager() = default;
};

// Logic module 4: video walls of the wall devices (decoders of type 7, wall controllers of types 8 and 9).
// A wall is named by its device and its layout id, a screen by its composite id, a window by its id within
// the screen. Requests return 0 when taken (-1 only for a null argument) and are answered later on the
// library's thread by the event named: result 0 success, 1 failure (unknown or offline device, no such
// wall, screen, window or plan, a split the screen does not take, a rectangle outside its screen).
class IVideoWallManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;

    // The module's store of the decoders' walls and of the plans of every wall (paths in the local 8-bit
    // code page / UTF-8). A missing file is an empty store; loading the walls ends with 1057. The save
    // operations write the file whole; 0 written, -1 not.
    virtual int LoadVideoWalls(const char* path) = 0;
    virtual int LoadVideoWallPlans(const char* utf8Path) = 0;
    virtual int SaveVideoWalls(const char* path) = 0;
    virtual int SaveVideoWallPlans(const char* utf8Path) = 0;

    virtual int ReloadVideoWall(int64_t deviceId) = 0;                                   // 1059
    virtual int GetWallStatus(int64_t deviceId) = 0;                                     // 1060
    virtual int DeleteVideoWall(int64_t deviceId, int layoutId) = 0;                     // 1062
    virtual int EnableVideoWall(int64_t deviceId, int layoutId, bool enable) = 0;        // 1064
    virtual int ClearAllWindows(int64_t deviceId, int layoutId) = 0;                     // 1069
    virtual int GetCurrentScene(int64_t deviceId, int layoutId) = 0;                     // 1070
    virtual int GetSplitCaps(int64_t deviceId, const std::string& screen) = 0;           // 1071
    // kVideoWallFreeSplitMode, or a window count of the screen's split caps (the screen is re-tiled).
    virtual int SetSplitMode(int64_t deviceId, const std::string& screen, int mode) = 0;  // 1072
    // One window per rectangle: the first ones continue the windows listed (same id and source, a new place),
    // listed windows beyond the rectangles close, the rest are new windows.
    virtual int OpenWindowsAt(int64_t deviceId, const std::string& screen, const std::vector<int>& replace,
                              const std::vector<VideoWallRect_t>& rects) = 0;             // 1073
    virtual int CloseWindow(int64_t deviceId, const std::string& screen, int windowId) = 0;  // 1074
    virtual int MoveWindow(int64_t deviceId, const std::string& screen, int windowId,
                           const VideoWallRect_t* rect) = 0;                               // 1075
    virtual int RaiseWindow(int64_t deviceId, const std::string& screen, int windowId) = 0;  // 1076
    virtual int LowerWindow(int64_t deviceId, const std::string& screen, int windowId) = 0;  // 1077
    // One source (bValid false empties the window); a running tour stops.
    virtual int SetWindowSource(int64_t deviceId, const std::string& screen, int windowId,
                                const VideoWallSource_t* source) = 0;                      // 1078
    virtual int ClearWindowSources(int64_t deviceId, const std::string& screen, int windowId) = 0;  // 1079
    virtual int GetWindowSourceList(int64_t deviceId, const std::string& screen, int windowId) = 0; // 1080
    virtual int SetWindowSourceList(int64_t deviceId, const std::string& screen, int windowId,
                                    const std::vector<VideoWallSource_t>& sources) = 0;     // 1081
    // A running tour shows each source for its stay time and reports each change as 1117.
    virtual int EnableWindowTour(int64_t deviceId, const std::string& screen, int windowId, bool enable) = 0;  // 1082
    virtual int GetWindowTourStatus(int64_t deviceId, const std::string& screen, int windowId) = 0; // 1083
    virtual int GetPlanNames(int64_t deviceId, int layoutId) = 0;                        // 1086
    virtual int GetPlanTourStatus(int64_t deviceId, int layoutId) = 0;                   // 1087
    virtual int LoadPlan(int64_t deviceId, int layoutId, const std::string& name) = 0;   // 1088
    virtual int SavePlan(int64_t deviceId, int layoutId, const std::string& name) = 0;   // 1089
    virtual int RenamePlan(int64_t deviceId, int layoutId, const std::string& oldName,
                           const std::string& newName) = 0;                              // 1090
    virtual int DeletePlan(int64_t deviceId, int layoutId, const std::string& name) = 0; // 1091
    virtual int GetPlanTour(int64_t deviceId, int layoutId) = 0;                         // 1092
    virtual int SetPlanTour(int64_t deviceId, int layoutId, int intervalSecs,
                            const std::vector<std::string>& planNames) = 0;              // 1093
    // A running plan tour loads the next plan every interval and reports it as 1118.
    virtual int EnablePlanTour(int64_t deviceId, int layoutId, bool enable) = 0;         // 1094, then 1087
    virtual int GetWindowWorkMode(int64_t deviceId, const std::string& screen, int windowId) = 0;  // 1095
    virtual int SetWindowWorkMode(int64_t deviceId, const std::string& screen, int windowId, int mode) = 0;  // 1096
    virtual int GetWindowAudioStatus(int64_t deviceId, const std::string& screen) = 0;   // 1115
    virtual int SetWindowAudio(int64_t deviceId, const std::string& screen, int windowId, bool on) = 0;  // 1116
    // Forgets the device's walls and plans (no answer).
    virtual int DeleteWallDevice(int64_t deviceId) = 0;
    // Queries answered at once: every wall known (the second list is left empty), one wall (0 found, -1
    // not), the walls of one device.
    virtual int GetAllVideoWalls(std::vector<VideoWallSingleWall_t>& walls,
                                 std::vector<VideoWallSingleWall_t>& reserved) = 0;
    virtual int GetVideoWallInfo(int64_t deviceId, int layoutId, VideoWallSingleWall_t& wall) = 0;
    virtual int GetDeviceVideoWalls(int64_t deviceId, std::vector<VideoWallSingleWall_t>& walls) = 0;
    // Switches the wall's screens on or off at once (no answer): an empty screen id is the whole wall, cell
    // -1 the whole screen, else one cell of the screen counted row by row. 0 taken, -1 no such wall,
    // screen or cell.
    virtual int SetScreenPower(int64_t deviceId, int layoutId, const std::string& screen, int cell, bool on) = 0;
    // Composing walls. A new wall of the device is answered by 1061 with its layout id and the stored
    // record; a changed wall (its iLayoutID names it) by 1063, where a changed layout drops the wall's plans.
    // GetSingleWall: 0 with the wall filled, -1 none. SetScreenIdVisible shows or hides the screen numbers
    // on the wall's screens: 0 done, -1 an unknown, offline or non-wall device.
    virtual int GetSingleWall(int64_t deviceId, int layoutId, VideoWallSingleWall_t& wall) = 0;
    virtual int AddVideoWall(int64_t deviceId, const VideoWallSingleWall_t& wall) = 0;               // 1061
    virtual int ModifyVideoWall(int64_t deviceId, const VideoWallSingleWall_t& wall, bool layoutChanged) = 0;  // 1063
    virtual int SetScreenIdVisible(int64_t deviceId, bool show) = 0;

    // Playback on a wall window. The instance names the window's one replay (1097 with the handle); every
    // later request takes the device and that handle and is answered with both. Status: 2 played to the
    // end, 3 opened and stopped, 4 playing, 5 paused, 6 nothing opened yet. Speed 1/8 to 8, volume 0 to 100.
    virtual int GetReplayInstance(int64_t deviceId, const std::string& screen, int windowId) = 0;      // 1097
    virtual int OpenReplay(int64_t deviceId, int64_t handle, const VideoWallReplayCondition_t* condition) = 0;  // 1098
    virtual int GetReplayList(int64_t deviceId, int64_t handle) = 0;                     // 1100
    virtual int StartReplay(int64_t deviceId, int64_t handle) = 0;                       // 1101
    virtual int StopReplay(int64_t deviceId, int64_t handle) = 0;                        // 1102
    virtual int PauseReplay(int64_t deviceId, int64_t handle) = 0;                       // 1103
    virtual int ResumeReplay(int64_t deviceId, int64_t handle) = 0;                      // 1104
    virtual int SeekReplay(int64_t deviceId, int64_t handle, int64_t timeMs) = 0;        // 1105
    virtual int StepReplay(int64_t deviceId, int64_t handle, int steps) = 0;             // 1106
    virtual int GetReplayTime(int64_t deviceId, int64_t handle) = 0;                     // 1107
    virtual int GetReplayStatus(int64_t deviceId, int64_t handle) = 0;                   // 1108
    virtual int GetReplaySpeed(int64_t deviceId, int64_t handle) = 0;                    // 1109
    virtual int SetReplaySpeed(int64_t deviceId, int64_t handle, float speed) = 0;       // 1110
    virtual int GetReplayVolume(int64_t deviceId, int64_t handle) = 0;                   // 1111
    virtual int SetReplayVolume(int64_t deviceId, int64_t handle, int volume) = 0;       // 1112

protected:
    ~IVideoWallManager() = default;
};

// Logic module 5: video intercom. The intercom users are the units of the door stations the device manager
// lists (after their first login): each door station's own number (its code), the rooms of the indoor
// monitors under it ("building#unit#room" in decimal, "1#1#101") and a management station's own number.
// Numbers and texts pass as UTF-8.
//
// Threads: every operation may be called from any thread and returns at once. Requests return a handle
// (from 1); their answer reaches IMeridLogicObserver::ResponseEvent later with that handle in m_requestId
// and the result in m_result (0 success). News reach NotifyEvent. Both arrive on the library's thread,
// never on the caller's, and may arrive before the request has returned to its caller: hold the lock over
// the set of pending handles while sending, as the callers do. Payloads: videotalkrecords.h.
class IVideoTalkManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;

    // --- requests ----------------------------------------------------------------------------------
    // Starts the operator's shout to a door station by its code. Answer 1121 (the code): result 0 when the
    // station is listed, online, registered and not busy; then 1140 with the audio end points. The shout
    // lasts until StopTalk, or until the station ends it (1141).
    virtual int StartTalk(const std::string& code) = 0;
    // Calls a number. Answer 1122 (the number): result 0 when the unit is known, online and registered,
    // then 1143 (ringing, with the ring and talk times) and, as the unit answers, 1144 (accepted, with the
    // audio end points) or 1145 (hung up: 0 after ringing out the ring time, -4 busy, -19 timed out).
    virtual int Call(const std::string& number) = 0;
    // Takes the incoming call of the number (announced by 1142). Answer 1123: result 0 when that call
    // was ringing; the audio end points are those of 1142.
    virtual int AcceptCall(const std::string& number) = 0;
    // Ends the call of a number, or the shout to a station's code. Answer 1121 (the number or code):
    // result 0 when a call or shout was ended, 1 when none ran. The peer hears the hang-up; no 1145 follows.
    virtual int StopTalk(const std::string& numberOrCode) = 0;
    // Opens the door of a door station (it closes again by itself a few seconds later). Answer 1125 (the
    // device id): result 0 when the station is listed, online and has a door.
    virtual int Unlock(int64_t deviceId) = 0;

    // --- queries, answered at once -------------------------------------------------------------------
    // The intercom server's ring time and talk time, seconds; a talk time of 0 sets no limit.
    virtual int GetRingTime() const = 0;
    virtual int GetTalkTime() const = 0;
    // The sound files (WAV) of an incoming call's ring and of an outgoing call's ring-back: full paths
    // under the current folder's "sound/VideoTalk".
    virtual std::string GetIncomingRingFile() const = 0;
    virtual std::string GetRingBackFile() const = 0;
    // A door station's (or management station's) own number; empty when it has none or is not listed.
    virtual std::string GetDeviceCode(int64_t deviceId) const = 0;
    // 0 with the record filled when the number is known, -1 otherwise.
    virtual int GetUserInfo(const std::string& number, UserInfo_t& info) const = 0;
    // The device that serves a number of that user type (a room: its door station; a management centre,
    // type 1: its station, kLocalSupervisorDeviceId for the client's own centre); -1 for none.
    virtual int64_t GetDeviceIdByNumber(int userType, const std::string& number) const = 0;
    // Online: the number is known, registered and its device answers. Offline: known and not online.
    // Both false for an unknown number.
    virtual bool IsUserOnline(const std::string& number) const = 0;
    virtual bool IsUserOffline(const std::string& number) const = 0;
    // The rooms (type 3) of the stations of that building and unit, by station then room. 0; -1 with the
    // list empty when the address book cannot be read.
    virtual int GetContacts(int building, int unit, std::vector<ContactInfo_t>& contacts) const = 0;
    // The operator's name and phone of a room, kept in "VideoTalk.db" of the configuration folder; they
    // replace what the unit was set up with in GetContacts. 0 stored, -1 not.
    virtual int SetContactRemark(const std::string& number, const std::string& name, const std::string& phone) = 0;

    // --- residents and organisations, kept in "VideoTalk.db" of the configuration folder ---------------
    // Identifiers are the store's row numbers: 1 or more, never handed out twice. Each answers at once.
    // The organisations below parentId (-1: every organisation), each with the ids of its children. 0; -1
    // with the list empty when the store cannot be read or list is null.
    virtual int GetOrganizations(int64_t parentId, std::vector<VideoTalkOrganization_t>* list) = 0;
    // Stores a new organisation under parentId (0 or less: at the top level, kept as -1) and writes its new
    // id into the record. The new id; 0 or less when refused (no record, a parent that is not stored, the
    // store cannot be written).
    virtual int64_t AddOrganization(VideoTalkOrganization_t* org) = 0;
    // Replaces the stored organisation of that id (parent, name, devices; its children follow from their
    // own parents). 0 stored; -1 for an id not stored, a parent not stored or the organisation itself.
    virtual int UpdateOrganization(const VideoTalkOrganization_t* org) = 0;
    // Takes that one organisation out of the store (its children and persons stay). 0 deleted, -1 not stored.
    virtual int DeleteOrganization(int64_t id) = 0;
    // The residents of an organisation (-1: every resident), in the order they were stored. 0; -1 with the
    // list empty when the store cannot be read or list is null.
    virtual int GetPersons(int64_t organizationId, std::vector<VideoTalkPerson_t>* list) = 0;
    // Stores a new resident and writes its new id into the record. The new id; 0 or less when refused (no
    // record, a card number another resident holds, the store cannot be written).
    virtual int64_t AddPerson(VideoTalkPerson_t* person) = 0;
    // Replaces the stored resident of that id. 0 stored; -1 for an id not stored or a card number another
    // resident holds.
    virtual int UpdatePerson(const VideoTalkPerson_t* person) = 0;
    virtual int DeletePerson(int64_t id) = 0;   // 0 deleted, -1 not stored
    // True when a stored resident holds that card number (compared in any letter case); false for an empty one.
    virtual bool IsCardUsed(const std::string& cardNo) const = 0;

    // --- cards on door stations ----------------------------------------------------------------------
    // Each returns a request handle (above 0) at once; the station's answer comes later on the library's
    // thread as a VideoTalkCardEvent naming the device and the person: 1133 for an add, 1135 an update,
    // 1134 a delete. Result 0 done; 1 when the device is not listed, not online or is no door station, or
    // the station refuses; 3 for an update of a card the station does not hold for that person. A station
    // holds one card per person: an add replaces the person's card (and any card of that number), an
    // update with an empty card number takes the person's card off the station.
    virtual int AddCardToDevice(int64_t deviceId, int64_t personId, const std::string& roomCode,
                                const VideoTalkCard_t* card) = 0;
    virtual int DeleteCardFromDevice(int64_t deviceId, int64_t personId) = 0;
    virtual int UpdateCardOnDevice(int64_t deviceId, int64_t personId, const std::string& roomCode,
                                   const VideoTalkCard_t* card) = 0;

    // --- records the door stations keep (videotalkhistoryrecords.h) ------------------------------------
    // A station keeps its calls, its own alarms and its rooms' alarms, and its unlocks: those of the last
    // 30 days before now (a fixed schedule, so two queries of a span bring the same records) and those of
    // this run. Spans are [begin, end] in milliseconds since the epoch; records come oldest first.
    // The station's calls with the client are those that ended (a missed one lasts 0 seconds); a raised
    // alarm is kept under its record code (videotalkhistoryrecords.h), which differs from the code of 1054.
    // A query of a device: returns a request handle (above 0) at once. The answer (1127 calls, 1129 the
    // rooms' alarms, 1131 unlocks; VideoTalkRecordsEvent with m_requestId the handle, the device id at 32
    // and no list) has result 0 when the device is listed, online and a door station, else 1 and nothing
    // follows. After a 0 the records come on the library's thread in batches of at most 10 (1146, 1147,
    // 1148: the device id at 32, the batch's list at 40), the last batch empty; a new query of the same
    // kind and device replaces the one running.
    virtual int StartQueryCallRecords(int64_t deviceId, int64_t beginMs, int64_t endMs) = 0;
    virtual int StartQueryAlarmRecords(int64_t deviceId, int64_t beginMs, int64_t endMs) = 0;
    virtual int StartQueryUnlockRecords(int64_t deviceId, int64_t beginMs, int64_t endMs) = 0;
    // Ends the query of that kind and device: no batch of it follows (not even the empty one). Nothing
    // happens when none runs (-1 included).
    virtual void StopQueryCallRecords(int64_t deviceId) = 0;
    virtual void StopQueryAlarmRecords(int64_t deviceId) = 0;
    virtual void StopQueryUnlockRecords(int64_t deviceId) = 0;
    // The station's own alarms (room empty) in the span, at once. 0 with the list replaced; -1 with it
    // emptied for a device not listed, not online or no door station, or a null list.
    virtual int QueryAlarmRecords(int64_t deviceId, int64_t beginMs, int64_t endMs,
                                  std::vector<VideoTalkAlarmInfo_t>* list) = 0;
    // The stored resident who holds the card number (compared in any letter case). 0 with the person
    // filled; -1 for none, an empty number or a null person.
    virtual int GetPersonByCard(const std::string& cardNo, VideoTalkPerson_t* person) = 0;
    // The room of that number under a listed door station (one of its indoor monitors). 0 with the record
    // filled; -1 for none or a null record.
    virtual int GetRoomInfo(int64_t deviceId, int room, VideoTalkRoomInfo_t* info) = 0;

    // --- the intercom server, announcements and management centres ------------------------------------
    // Address, centre order and away flags are kept in "VideoTalk.db" of the configuration folder.
    // Starts the intercom server on this computer (again: it keeps running). True when it runs; the
    // client's own centre is registered from then on, and 1136 tells the centres changed the first time.
    virtual bool StartServer() = 0;
    // The server address as last accepted; "127.0.0.1" while none was set.
    virtual std::string GetServerAddress() const = 0;
    // Takes an IPv4 text: four parts of decimal digits, each worth 0 to 255, leading zeros allowed
    // ("127.0.0.1" too, which means not set). It is kept as given. 0 accepted; -1 for any other text or
    // when the store cannot be written. An accepted change of the address is followed by 1136.
    virtual int SetServerAddress(const std::string& address) = 0;
    // Sends an announcement (title and content in UTF-8) to indoor monitors of one door station, named by
    // their channel numbers under that station (IDeviceManager::GetChannel's m_number of its channels of
    // kind 5). Returns a request handle (above 0) at once; the station's answer 1126
    // (VideoTalkAnnouncementEvent) follows on the library's thread. Each registered monitor of a named
    // channel receives it once.
    virtual int SendAnnouncement(int64_t deviceId, const std::string& title, const std::string& content,
                                 const std::vector<int>& channels) = 0;
    // The management centres in priority order: by default the client's own centre first, then the
    // management stations (type 11) the device manager lists, in its list order; after an accepted
    // SetSupervisorOrder, in that order (centres it did not name follow in the default order). 0.
    virtual int GetSupervisors(std::vector<VideoTalkSupervisor_t>& supervisors) const = 0;
    // Takes a new priority order: exactly the numbers of GetSupervisors, each once. 0 accepted (kept);
    // -1 for any other list or when the store cannot be written; the order stays as it was then.
    virtual int SetSupervisorOrder(const std::vector<std::string>& numbers) = 0;
    // The client's own centre: registered while the server runs. A management station: listed and
    // registered with the server (the site's unit). False for any other number.
    virtual bool IsSupervisorRegistered(const std::string& number) const = 0;
    // True when the number is known (a unit, or the client's own centre) and no call or shout of the
    // client with it runs now (ringing or talking); false while one runs and for an unknown number.
    virtual bool IsUserIdle(const std::string& number) const = 0;
    // True when the centre of that number was marked away with SetSupervisorStatus.
    virtual bool IsSupervisorLeave(const std::string& number) const = 0;
    // Marks a centre of GetSupervisors away (true) or present (false); other numbers are ignored.
    virtual void SetSupervisorStatus(const std::string& number, bool away) = 0;

protected:
    ~IVideoTalkManager() = default;
};

// Logic module 6: access control.
class IAccessControl : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;
    // Folder (UTF-8) where the module keeps its data; the second text is reserved and may be empty.
    // 0 success, -1 when the folder is empty or cannot be created.
    virtual int SetDataPath(const std::string& utf8Folder, const std::string& reserved) = 0;
    virtual std::string GetDataPath() const = 0;
    // Opens or closes a door of a device (the door's channel number, from 0). The answer comes as event 1151
    // (open) or 1152 (close) with the device and the channel; the door's change of state reaches the alarm
    // module as an access-control event. 0 when the command went out, -1 for a device the library does not
    // list.
    virtual int OpenDoor(int64_t deviceId, int channel) = 0;
    virtual int CloseDoor(int64_t deviceId, int channel) = 0;
    // Keeps a door always open, always closed or back to normal (DoorAlwaysState); answered by 1153 with the
    // state asked. The controller keeps the state until told otherwise. 0 sent, -1 for a device the library
    // does not list or a state out of range.
    virtual int SetDoorAlwaysState(int64_t deviceId, int channel, int state) = 0;
    // The door's state: 1154 (DoorStateEvent) from a controller that reports states, 1155 (DoorOpenStatusEvent)
    // from one that reports only open or closed (controllers with sub-controllers). 0 sent, -1 unknown device.
    virtual int GetDoorStatus(int64_t deviceId, int channel) = 0;

    // Draws the controller's card records: 1162 answers at once, then the records arrive in batches as
    // notifications 1170 and an empty batch ends them. A drawing already running for the controller starts
    // over. StopDrawCardInfo ends it: no batch of it is delivered once it has returned. 0 sent (Stop: 0 when
    // one ran), -1 unknown device.
    virtual int StartDrawCardInfo(int64_t deviceId) = 0;
    virtual int StopDrawCardInfo(int64_t deviceId) = 0;
    // Draws the controller's own records (accessdrawrecords.h): the card records of [startMs, endMs]
    // (answered by 1164, batches 1171), a first-chip controller's log lines (1166, batches 1172), another
    // controller's alarm records of [startMs, endMs] (1168, batches 1174). Each returns the stage's handle,
    // never 0; an offline or unknown controller answers with failures, which end the stage. Starting a
    // stage again for the controller starts it over. The stops (1165, 1167, 1169) end the stage: no batch
    // of it is delivered once they have returned. 0 sent.
    virtual int StartDrawCardRecord(int64_t deviceId, int64_t startMs, int64_t endMs) = 0;
    virtual int StopDrawCardRecord(int64_t deviceId) = 0;
    virtual int StartDrawDeviceLog(int64_t deviceId) = 0;
    virtual int StopDrawDeviceLog(int64_t deviceId) = 0;
    virtual int StartDrawAlarmRecord(int64_t deviceId, int64_t startMs, int64_t endMs) = 0;
    virtual int StopDrawAlarmRecord(int64_t deviceId) = 0;
    // The card-log and offline-log uploads of the controllers (0: all). Nothing the client relies on; 0.
    virtual int StartDrawCardLog(int64_t deviceId) = 0;
    virtual int SyncOfflineLog(int64_t deviceId) = 0;

    // Real-time monitoring of a controller (answers 1163, 1164). The controllers whose monitoring is
    // stopped are kept in the data folder, so they stay stopped across restarts. 0 sent, -1 unknown device.
    virtual int StartRealTimeMonitor(int64_t deviceId) = 0;
    virtual int StopRealTimeMonitor(int64_t deviceId) = 0;
    // Row 0 the header ("Device Name", "Device ID", "IP"); then one row per controller whose monitoring is
    // stopped, its decimal device identifier in column 1. rows receives the number of those controllers
    // (the header row not counted), columns the number of columns.
    virtual std::vector<std::vector<std::string>> GetStopMonitorTable(int& rows, int& columns) const = 0;
    virtual bool IsMonitorStopped(int64_t deviceId) const = 0;

    // Sub-controllers of a controller (empty for one without, or an unknown device).
    virtual std::vector<SubControlInfo> GetSubControls(int64_t deviceId) const = 0;
    // Renames a sub-controller (name in the local 8-bit code page); answered by 1179. 0 sent, -1 unknown
    // device or an empty name.
    virtual int SetSubControlName(int64_t deviceId, int subControlNo, const std::string& name) = 0;
    // Face data and two-way doors of a controller. 0 when the library lists the device, -1 otherwise.
    virtual int GetControllerAbility(int64_t deviceId, ControllerAbility_t& ability) const = 0;

    // Stores the access record of a listed event in the data folder; consoleEntry marks the console's own
    // all-doors entries. 0 stored, -1 without a data folder or when the store cannot be written.
    virtual int SaveAccessRecord(const AccessEventRecord_t& record, bool consoleEntry) = 0;
    // Access records stored, newest first, at most limit of them (tests and the record pages).
    virtual std::vector<AccessEventRecord_t> StoredAccessRecords(int limit) const = 0;
    // --- access-record search (clogicmodules_accessquery.cpp) ---
    // Records of the store that match the condition, newest first. count receives the number of every match;
    // scope 0 gives the first kFirstQueryRecords of them, -1 every one. A page request gives the records of
    // that page (from 1) of pageSize. Names match whole, the person name in part, the card number in any
    // letter case; a condition with a person's number (else a person) finds that person's records,
    // whatever card number it carries. 0; -1 without a store (count 0, no records) or for a page size below 1.
    static constexpr int kFirstQueryRecords = 2000;
    virtual int QueryAccessRecord(AccessRecord_t condition, int* count, int scope,
                                  std::vector<AccessRecord_t>* records) = 0;
    virtual int QueryAccessRecordPage(int pageSize, int page, AccessRecord_t condition,
                                      std::vector<AccessRecord_t>* records) = 0;
    // What a search by a person's number needs of the rows stored before numbers were kept, which carry only
    // a person code: one such row of every code that may stand for the number (each code some record was
    // stored under with that number, and todayCode, the code today's person of the number holds; 0 none),
    // found as the search finds a record. kept receives whether any record was stored with the number. The
    // caller tells which of those codes its rows show the number for (AccessRecord_t::vecEarlierCodes). 0; -1
    // without a store (kept false, no records).
    virtual int EarlierRecordsOfNumber(const std::string& number, uint32_t todayCode, bool* kept,
                                       std::vector<AccessRecord_t>* records) = 0;
    // The number of the store's newest record (0 when it holds none, or there is no store): a condition that
    // carries it (AccessRecord_t::nLastRecord) finds only what was stored up to then.
    virtual int64_t LastAccessRecord() const = 0;
    // Stores the records drawn from a controller in the same store as SaveAccessRecord, in one transaction;
    // the controller and the names come from each record's channel. A record of an event the store holds
    // already (listed live, or drawn before: the same controller, door, code, time and card) is not stored
    // again. 0 stored (also none), -1 otherwise.
    virtual int SaveAccessRecords(std::vector<AccessSaveRec_t>* records) = 0;
    // The video channel ("device$1$0$channel") whose camera watches the controller's door (number from 0):
    // 0 with it, -1 with an empty text when no camera the library lists watches the door.
    virtual int GetEventLinkChannel(int64_t deviceId, int doorNo, const std::string& recordTime, int eventCode,
                                    std::string& channelId) = 0;
    // The pictures the alarm module kept for an event: record number (the alarm log's), reserved (0), the
    // event time in decimal seconds since 1970. pictures receives their paths, others the paths of further
    // files of the event. 0 when found, -1 otherwise.
    virtual int GetAlarmPicture(int64_t recordNo, int reserved, const std::string& eventTimeSecs,
                                std::vector<std::string>& pictures, std::vector<std::string>& others) = 0;

    // Links of persons and departments to authority groups, kept in the data folder.
    virtual int GetDepartmentLinks(std::vector<PersonLink_t>& links) const = 0;
    virtual int GetPersonLinks(int64_t personCode, std::vector<PersonLink_t>& links) const = 0;
    // 0 added, -1 without a data folder, a person code of 0 or a failed write.
    virtual int AddPersonLink(const PersonLink_t& link) = 0;
    virtual int AddDepartmentLink(const PersonLink_t& link) = 0;

    // --- fingerprint enrolment ---
    // Asks the device to capture a fingerprint on one of its readers (door number, reader number as decimal
    // text). Answered by 1161 with result 0 when the capture started (else the refusal); the captured
    // template later reaches the alarm module as access-control event 23. 0 sent, -1 for a device the
    // library does not list.
    virtual int CaptureFingerprint(int64_t deviceId, int32_t doorNo, const std::string& readerNo) = 0;

    // --- person deletion ---
    // A person leaves the library: DeletePerson drops the person's links, DeletePersonCards what the
    // library keeps of the person's cards (nothing beyond the links here). 0 done, -1 without a data folder.
    virtual int DeletePerson(int64_t personCode) = 0;
    virtual int DeletePersonCards(int64_t personCode) = 0;

    // --- anti-passback and interlocks ---
    // Each writes one rule to the controller and is answered by one event (1157, 1159, 1182, 1184) whose
    // result tells whether the controller took it. 0 sent, -1 for a device the library does not list.
    // SetRuleEnable switches anti-passback on one door (door index from 0).
    virtual int SetRuleEnable(int64_t deviceId, int32_t doorIndex, bool enable) = 0;
    // One anti-passback route: two reader sets, each a list of decimal reader or door numbers.
    virtual int SetOpenDoorRoute(int64_t deviceId, int32_t routeIndex,
                                 const std::vector<std::vector<std::string>>& readerSets) = 0;
    virtual int SetCentralAntiPassBack(int64_t deviceId, const AcsCentralAntiPassBack_t& rule) = 0;
    virtual int SetAbLock(int64_t deviceId, const AbLockConfig& lock) = 0;

protected:
    ~IAccessControl() = default;
};

} // namespace MeridLogic
