#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include <QString>

#include "sim/simdevicelog.h"
#include "sim/simdispatcher.h"
#include "sim/simheatmap.h"
#include "sim/simmasterslave.h"
#include "sim/simpeoplecount.h"
#include "sim/simschedule.h"
#include "sim/simtypes.h"

namespace Sim {

// The simulated installation that every stand-in talks to instead of real devices. Nothing here opens a
// network connection: searches, logins and state changes are answered from the loaded site file.
//
// Where the site comes from: Instance() loads, once, the first of
//   1. the file named by the environment variable KORVANE_SIM_SITE, when set;
//   2. <current folder>/BackupCfgFiles/SimSite.xml, when it exists (the client makes the program folder
//      current at start-up, and the test environment does the same with its program folder);
//   3. <QCoreApplication::applicationDirPath()>/BackupCfgFiles/SimSite.xml.
// When none loads, the site is empty (no device answers) and the reason is in LastError(). Tests load any
// file with LoadFile, or empty the site with Reset, at any time.
//
// Threads: every operation may be called from any thread. Asynchronous answers (searches, observers) run
// on the site's dispatcher thread after a small delay, never on the caller's thread.
class Site
{
public:
    static Site* Instance();

    // Replaces the whole site with the file's devices and accounts; every device online and unlocked.
    // A missing, unreadable or malformed file is refused: false, the site unchanged, the reason in LastError.
    // The file's <Schedule> starts with it (simschedule.h): from then on the site raises those events itself.
    bool LoadFile(const QString& path);
    bool LoadDefault();   // the file Instance() would pick (see above)
    static QString DefaultPath();
    // Empties the site: no device, no account, searches stopped, nothing scheduled. Observers stay registered.
    void Reset();
    QString LoadedPath() const;
    QString LastError() const;
    // The workstation's own address on the site's network (<Client address="..."/>), so that the client
    // finds the site where it looks for its local network; empty when the site declares none or is empty.
    std::string ClientAddress() const;

    // --- what is there -------------------------------------------------------------------------------
    std::vector<DeviceRecord> Devices() const;
    bool FindBySerial(const std::string& serialNumber, DeviceRecord* out) const;
    // Whether the device is known and answers, without copying its record (asked once per streamed frame).
    bool IsOnline(const std::string& serialNumber) const;
    // Address compared exactly; port 0 matches any port.
    bool FindByAddress(const std::string& address, int port, DeviceRecord* out) const;

    // --- what the stand-ins ask ------------------------------------------------------------------------
    // The walls a wall device holds (<VideoWall> elements, empty when none); a controller's walls are
    // written back by the logic library. SetWallXml is false for an unknown serial number.
    std::string WallXml(const std::string& serialNumber) const;
    bool SetWallXml(const std::string& serialNumber, const std::string& xml);
    // Tests: the wall device refuses the next change a client asks of one of its windows, as a wall that
    // cannot take it does. False for an unknown serial number. TakeWallChangeRefusal: whether the change
    // asked now is refused (the refusal is then used up).
    bool RefuseNextWallChange(const std::string& serialNumber);
    bool TakeWallChangeRefusal(const std::string& serialNumber);
    // Checks a login against the device at address:port: LoginResult. attemptsLeft (may be null) receives
    // how many wrong passwords the device still accepts before it locks (0 when locked). Synchronous: call
    // it from a worker thread; LoginDelayMs says how long a real device takes to answer.
    int CheckLogin(const std::string& address, int port, const std::string& userName,
                   const std::string& password, int* attemptsLeft = nullptr);
    static int LoginDelayMs() { return 25; }

    // LAN search: every online device answers once, each after its own delay; then done() runs (may be
    // empty). Answers for a stopped search are not delivered; StopSearch returns only after an answer
    // being delivered has finished (unless called from inside that answer). Handles start at 1.
    using FoundCallback = std::function<void(const FoundDevice&)>;
    int64_t StartSearch(FoundCallback found, std::function<void()> done = {});
    // The same for the listed addresses only (a search across subnets by address list).
    int64_t StartSearchByAddressList(const std::vector<std::string>& addresses, FoundCallback found,
                                     std::function<void()> done = {});
    void StopSearch(int64_t handle);
    // Searches neither finished nor stopped.
    size_t SearchesRunning() const;

    // Changes the network settings of the device with this MAC (or, when mac is empty, at currentAddress
    // and port), after checking the login: IpChangeResult or LoginResult. Observers get AddressChanged.
    int ChangeAddress(const std::string& mac, const std::string& currentAddress, int port,
                      const std::string& userName, const std::string& password,
                      const std::string& newAddress, const std::string& subnetMask,
                      const std::string& gateway);

    // The device's own log (simdevicelog.h): its scheduled entries plus what happened to it since the site
    // was loaded (successful logins, clock changes), with fromSecs <= time <= toSecs, of the category the
    // keyword names (empty: all), in time order. Empty for an unknown serial number.
    std::vector<DeviceLogEntry> DeviceLog(const std::string& serialNumber, int64_t fromSecs, int64_t toSecs,
                                          const std::string& keyword) const;

    // The linkage configuration a fisheye keeps of its own, as the logic library wrote it (XML text; empty
    // while nothing was written). False for an unknown device or one that keeps none ("fishLinkData").
    // The device keeps it across restarts of the client (simdevicestate.h); a failed write keeps the old one.
    bool FishLinkXml(const std::string& serialNumber, std::string* xml) const;
    bool SetFishLinkXml(const std::string& serialNumber, const std::string& xml);

    // Tests: how the device answers the named request from now on until the site is loaded again
    // (RequestAnswer); the names are the operations of the logic library that ask it ("GetLocation",
    // "LoadFisheyeLinkConfig", "SaveFisheyeLinkConfig", "RequestDevConfig" for the master-slave requests
    // that are answered). False for an unknown device.
    bool SetRequestAnswer(const std::string& serialNumber, const std::string& request, const RequestAnswer& answer);
    // Normal, with the usual delay, for an unknown device or a request never set.
    RequestAnswer RequestAnswerOf(const std::string& serialNumber, const std::string& request) const;

    // Master-slave tracking (simsite_masterslave.cpp). A master is a camera with a tracking kind
    // ("masterSlave", 0 the older calibration's kind); its scenes ("masterScenes", default 1) split its picture into equal vertical bands.
    // The device receives a request of the logic library: kept in the order received, 11 starts and 12 stops
    // tracking. False, and nothing kept, for an unknown or offline device.
    bool ReceiveMasterSlaveRequest(const std::string& serialNumber, int kind, const MeridLogic::MasterSlaveInfo_t& info);
    // Tests: what the device received since the site was loaded, oldest first, and whether it tracks now.
    std::vector<MasterSlaveRequest> MasterSlaveRequests(const std::string& serialNumber) const;
    bool IsMasterSlaveTracking(const std::string& serialNumber) const;
    // The scenes of a master, one rectangle each; empty for any other device.
    std::vector<MasterScene> MasterScenes(const std::string& serialNumber) const;
    // Tests: a master has that many scenes from now on (1 to 16); false for a device that is no master.
    bool SetMasterScenes(const std::string& serialNumber, int count);
    // A master takes a calibration (request kind 1) and keeps it as its last accepted one. False, keeping
    // the one it had, for any other device, an offline master, or a write the test switch refuses.
    bool AcceptMasterSlaveCalibration(const std::string& serialNumber, const MeridLogic::MasterSlaveInfo_t& info);
    // The last calibration the master accepted; false while it accepted none.
    bool MasterSlaveCalibration(const std::string& serialNumber, MeridLogic::MasterSlaveInfo_t* info) const;
    // Tests: the master refuses the next calibration written to it, then takes them again. False for an
    // unknown device.
    bool RefuseNextMasterSlaveWrite(const std::string& serialNumber);

    // Devices of a cloud account; false for an unknown account or a wrong password.
    bool CloudAccountDevices(const std::string& userName, const std::string& password,
                             std::vector<CloudDevice>* devices) const;

    // --- what tests drive ------------------------------------------------------------------------------
    // Each returns false for an unknown serial number or index, and notifies observers on a change.
    bool SetOnline(const std::string& serialNumber, bool online);
    bool Unlock(const std::string& serialNumber);
    // Set the device's clock (milliseconds since 1970) or its time-zone number; false for an unknown or
    // offline device.
    bool SetClock(const std::string& serialNumber, int64_t msSinceEpoch);
    bool SetTimeZone(const std::string& serialNumber, int timeZone);
    bool SetAlarmInput(const std::string& serialNumber, int index, bool active);
    bool SetAlarmOutput(const std::string& serialNumber, int index, bool active);
    // A camera starts or stops seeing motion on a video channel (MotionChanged).
    bool SetMotion(const std::string& serialNumber, int channel, bool active);
    // A card held to a reader of a door: granted when the card is listed and valid (at a door station:
    // and of status 0, not frozen); a granted swipe opens the door (DoorStateChanged), which closes again
    // after doorOpenMs.
    bool SwipeCard(const std::string& serialNumber, int door, int reader, const std::string& cardNo,
                   int doorOpenMs = 3000);
    bool SetDoorOpen(const std::string& serialNumber, int door, bool open);
    // A door station calls the client (DoorStationRing); putThrough false: the intercom server did not put
    // the call through. False for an unknown or offline device or one that is no door station.
    bool RingDoorStation(const std::string& serialNumber, bool putThrough = true);

    // --- intercom units (simsite_intercom.cpp) ---------------------------------------------------------
    // Each is false for an unknown device, one that is no door station (or management station, for the
    // station's own number, room 0), or a room it does not have.
    // A resident calls the client from the monitor of that room (IndoorMonitorCall); false also offline.
    bool CallFromIndoorMonitor(const std::string& serialNumber, int room, bool putThrough = true);
    // A unit registers with the intercom server or leaves it (IntercomRegistered).
    bool SetIntercomRegistered(const std::string& serialNumber, int room, bool registered);
    // Tests: how the unit answers the client's calls from now on until the site is loaded again.
    bool SetIntercomAnswer(const std::string& serialNumber, int room, const IntercomAnswer& answer);
    // Accept after the usual delay for a unit never set (or unknown).
    IntercomAnswer IntercomAnswerOf(const std::string& serialNumber, int room) const;
    // The unit hangs up the talk, or the station ends the operator's shout (IntercomHangUp). unanswered: the
    // caller only stops ringing (a visitor who waited long enough): a call already answered goes on.
    bool HangUpIntercom(const std::string& serialNumber, int room, bool unanswered = false);

    // --- announcements to indoor monitors (simsite_announcements.cpp) ----------------------------------
    // The intercom server hands an announcement to the monitors of those rooms under a door station: each
    // registered monitor of a listed room keeps it once (a room named twice receives it once). The number
    // of monitors that received it; -1 for an unknown or offline device or one that is no door station.
    int ReceiveAnnouncement(const std::string& serialNumber, const std::vector<int>& rooms, const std::string& title,
                            const std::string& content);
    // Tests: what the monitor of that room received since the site was loaded, oldest first (empty for an
    // unknown device or room).
    std::vector<SimAnnouncement> IndoorMonitorAnnouncements(const std::string& serialNumber, int room) const;

    // --- residents' cards on door stations (simsite_intercomcards.cpp) ---------------------------------
    // A station holds at most one card per person id (SimCard::personId, room, cardType, status). The
    // intercom server's request for the person of card.personId: an add replaces the person's card and
    // any card of that number (an empty number leaves the person without one); an update replaces the
    // card the person has, or with an empty number takes it off; a delete takes it off. The answer: 0
    // done; 1 refused (unknown or offline device, no door station, or the station's switch refuses);
    // 3 an update for a person the station holds no card of; -1 the station never answers (its switch).
    // Nothing changes unless the answer is 0. A station taken offline with SetOnline refuses what reaches
    // it from then on, also a request the client sent while it still listed the station online.
    int ReceiveIntercomCardRequest(const std::string& serialNumber, IntercomCardRequest request, const SimCard& card);
    // Tests: the cards a station holds now, in the order they were written (empty for an unknown device).
    std::vector<SimCard> IntercomCards(const std::string& serialNumber) const;
    // Tests: how a station answers card requests from now on (the site file's "cardRequests"). False for
    // an unknown device or one that is no door station.
    bool SetIntercomCardAnswer(const std::string& serialNumber, IntercomCardAnswer answer);
    // A monitor is fitted (replacing one of its room) or taken away (ContactsChanged).
    bool AddIndoorMonitor(const std::string& serialNumber, const SimIndoorMonitor& monitor);
    bool RemoveIndoorMonitor(const std::string& serialNumber, int room);
    // Talk audio that reaches the unit talking at address (a station, or a monitor by its own address):
    // while it answers, it keeps the bytes and fills answer with as many bytes of its own tone (16-bit
    // mono samples, a pitch of its own). False, nothing kept, when no online unit talks there.
    bool TalkAudio(const std::string& address, const char* data, int length, std::vector<char>* answer);
    // Tests: the talk audio bytes the unit at address received since the site was loaded.
    int64_t TalkAudioReceived(const std::string& address) const;
    // The unit's tone: bytes of 16-bit samples from sample firstSample on, of the pitch the unit at address
    // talks with (0 Hz, silence, when none talks there).
    int TalkToneHz(const std::string& address) const;
    static std::vector<char> TalkTone(int hz, int64_t firstSample, int bytes);
    // The intercom server's ring and talk times in seconds (<Intercom ringTime=".." talkTime=".."/> of the
    // site file, default 30 and 120; talk time 0: no limit). Tests set them until the site is loaded again.
    int IntercomRingTime() const { return m_intercomRingSecs.load(); }
    int IntercomTalkTime() const { return m_intercomTalkSecs.load(); }
    void SetIntercomTimes(int ringSecs, int talkSecs);

    // --- access controllers (simsite_access.cpp) ---------------------------------------------------------
    // Each is false for an unknown or offline device or a door out of range.
    // Keeps the door always open (1: it opens), always closed (2: it closes) or back to normal (0). A kept
    // door does not follow granted swipes or open and close commands until it is back to normal.
    bool SetDoorAlwaysState(const std::string& serialNumber, int door, int state);
    // The controller opens the door for one passage at a client's command: it shuts again after the door's
    // open time (its configuration record's unlock hold). A later open of the same door starts the time anew.
    bool OpenDoorForPassage(const std::string& serialNumber, int door);
    // What the controller reports of the door: 7 disabled, 1 open, 2 kept closed, 0 closed.
    bool DoorState(const std::string& serialNumber, int door, int* state, bool* open) const;
    // The face data the controller keeps for a person ID (deterministic bytes); false also when it keeps none.
    bool FaceData(const std::string& serialNumber, const std::string& personId, std::vector<char>* data) const;
    // A card's fingerprint template of a slot (0 to 2: its size in bytes, empty beyond its enrolled count)
    // and the person's photo (a JPEG, empty when the controller keeps none).
    static std::vector<char> FingerprintOf(const SimCard& card, int slot);
    static std::vector<char> PhotoOf(const SimCard& card);
    // Tests: the controller stops (or starts again) using a door; a door out of use reports state 7.
    bool SetDoorEnabled(const std::string& serialNumber, int door, bool enabled);
    bool SetMonitored(const std::string& serialNumber, bool monitored);
    bool SetSubControlName(const std::string& serialNumber, int number, const std::string& name);
    // Tests: a sub-controller stops or starts answering. False for an unknown one.
    bool SetSubControlOnline(const std::string& serialNumber, int number, bool online);
    // The client's authority download: a card or a door password added (its record number, from 1; 0 for
    // an unknown or offline device or an empty card number; a card number held already has its record
    // replaced), and every card or every door password wiped.
    int InsertCard(const std::string& serialNumber, const SimCard& card);
    int InsertDoorPassword(const std::string& serialNumber, const SimDoorPassword& password);
    bool ClearCards(const std::string& serialNumber);
    // Whether a device of the site holds a card of that number.
    bool HoldsCard(const std::string& cardNo);
    bool ClearDoorPasswords(const std::string& serialNumber);
    // The authority download of one person: every card of that card number (when not empty) or else of
    // that person ID taken off the controller. The number taken off; -1 for an unknown or offline device.
    int RemoveCards(const std::string& serialNumber, const std::string& cardNo, const std::string& personId);
    // The device SDK's calls of the authority download (simsite_authority.cpp): fn runs on the controller
    // at address:port under the site's lock, after the site's SDK latency. False (fn not run) for no such
    // device, a device offline, or one that the injected offline fault takes off with this call.
    bool WithController(const std::string& address, int port, const std::function<void(DeviceRecord&)>& fn);
    // The same for any online device at address:port (the analysis calls of the device SDK,
    // simsite_analyser_calls.cpp): fn runs under the site's lock after the SDK latency; false (fn not run)
    // for no such device or a device offline.
    bool WithDevice(const std::string& address, int port, const std::function<void(DeviceRecord&)>& fn);
    // What the device of that serial number keeps of its analysis configurations, read again from its state
    // file when another program of the workstation (the rule-settings host) wrote to the device since;
    // WithDevice does the same first. Nothing for an unknown device.
    void RefreshKeptConfigs(const std::string& serialNumber);
    // How long each such call takes (0 by default; the site file's "sdkLatencyMs" of <Site>).
    void SetSdkLatencyMs(int ms);
    int SdkLatencyMs() const;
    // The same in microseconds, for latencies below a millisecond.
    void SetSdkLatencyUs(int us);
    // What the authority calls kept one controller busy: the latency and the work of each call answered,
    // and when the last one ended (steady clock, ns since its epoch). Reset with ResetControllerBusy.
    struct ControllerBusy
    {
        int64_t busyNs = 0;
        int64_t calls = 0;
        int64_t lastEndNs = 0;
    };
    ControllerBusy ControllerBusyOf(const std::string& serialNumber) const;
    void ResetControllerBusy();
    // Whether controllers keep the bytes of the face photos they are sent (by default); without, they keep
    // only that a photo came, which a large site needs to fit in memory.
    void SetKeepsFacePhotoBytes(bool keep);
    bool KeepsFacePhotoBytes() const { return m_keepsFacePhotoBytes.load(); }
    // The access-control logic's rule writes (anti-passback, interlocks): fn runs on the controller's kept
    // authority under the site's lock and says whether the controller took the write. False (fn not run)
    // for an unknown or offline controller.
    bool WriteAccessRule(const std::string& serialNumber, const std::function<bool(SimAuthority&)>& fn);
    // The same as the controller answers the logic's rule writes: Refuse for an unknown or offline
    // controller, a refusal fault (SimAuthorityFaults::ruleAnswer) or when fn, given the whole controller,
    // says no; Silent (fn not run) for the silence fault; Answer when fn took the write.
    SimConfigAnswer TakeAccessRule(const std::string& serialNumber, const std::function<bool(DeviceRecord&)>& fn);
    // The device-configuration module's door records (simsite_doorconfig.cpp): a door's record, the one
    // last written or its class's defaults, and a record written; false for an unknown or offline
    // controller or a door it does not have.
    bool DoorConfig(const std::string& serialNumber, int door, SimDoorConfig* out) const;
    bool SetDoorConfig(const std::string& serialNumber, int door, const SimDoorConfig& config);
    // A gate-lane controller keeps a holiday or time zone sent to it (enabled) or drops it (not enabled);
    // false, nothing kept, for an unknown or offline device or one of another class.
    bool StoreAsgHoliday(const std::string& serialNumber, const SimAsgHoliday& holiday, bool enable);
    bool StoreAsgTimeZone(const std::string& serialNumber, const SimAsgTimeZone& zone, bool enable);
    // How the controller answers those requests (SimAuthorityFaults::configAnswer); Answer for an unknown one.
    SimConfigAnswer ConfigAnswerOf(const std::string& serialNumber) const;
    // How much later than usual it answers them (SimAuthorityFaults::configAnswerDelayMs); 0 for an unknown one.
    int ConfigAnswerDelayMsOf(const std::string& serialNumber) const;
    // Renames a door of a controller (the door channel's name the client gives); false for an unknown
    // device, a door it does not have or an empty name.
    bool SetDoorName(const std::string& serialNumber, int door, const std::string& name);
    // Tests: the faults the controller shows the download from now on; false for an unknown device.
    bool SetAuthorityFaults(const std::string& serialNumber, const SimAuthorityFaults& faults);
    // The device restarts: it goes offline and answers again after downMs (DeviceOffline, DeviceOnline).
    bool Reboot(const std::string& serialNumber, int downMs = 200);
    // Drivers of a controller's own events (DeviceAlarm with the access-control codes): a door forced
    // open (102), its case opened (22, active) or closed again (22, ended), and a finger laid on a door's
    // reader: a listed card's person with enrolled fingerprints opens the door (110), anyone else is
    // recorded as a fingerprint event (23).
    bool ForceDoor(const std::string& serialNumber, int door);
    bool SetTamper(const std::string& serialNumber, bool active);
    bool PressFingerprint(const std::string& serialNumber, int door, int reader, const std::string& personId);
    // The number a controller gives a door's reader (from 0 within the door) in its events and requests:
    // 2n+1 and 2n+2 on a two-reader door n, n+1 on a one-reader door; on a controller with sub-controllers
    // counted from 1 across them, sub-controller after sub-controller (two per door of a two-way one).
    // 0 for a door or reader the device does not have.
    static int ReaderNumberOf(const DeviceRecord& device, int door, int reader);
    // Fingerprint enrolment on a reader (by the number above) of a door: the reader captures and, after
    // the device's script (SetFingerprintCapture), sends the template (FingerprintCaptured). False, and
    // nothing sent, for an unknown or offline device, a door or reader it does not have, or a door whose
    // sub-controller does not answer.
    bool CaptureFingerprint(const std::string& serialNumber, int door, int readerNumber);
    // Tests: what the device's readers send for the captures from now on until the site is loaded again.
    bool SetFingerprintCapture(const std::string& serialNumber, const FingerprintCaptureScript& script);
    // A card held to a door's reader that the controller hands to the console to decide (143, naming the
    // card and its person): the door stays shut until the client opens it. A combination opening on a
    // door: the first card asks for the others (142), every card in turn is counted (109), and the door
    // opens (105) once all were held in order; with wrongAt the card at that position is out of order and
    // ends the sequence (141) with the door shut. False for an unknown or offline device, a door or reader
    // it does not have, or no card.
    bool RequestRemoteVerification(const std::string& serialNumber, int door, int reader, const std::string& cardNo);
    bool PresentCombination(const std::string& serialNumber, int door, int reader,
                            const std::vector<std::string>& cardNos, int wrongAt = -1, int doorOpenMs = 3000);
    // An alarm input of the controller reports its external alarm (2) with the controller's event record, or
    // its end. False also for an input out of range.
    bool RaiseExternalAlarm(const std::string& serialNumber, int input, bool active);
    // The device raises (or ends) an alarm: DeviceAlarm. False for an unknown or offline device.
    bool RaiseAlarm(const std::string& serialNumber, const SiteAlarm& alarm);
    // Raises the alarms of the mix in turn, perSecond of them a second, until count were raised (0: until
    // stopped). Returns a handle (from 1), 0 for an empty mix or a rate not above 0.
    struct MixedAlarm
    {
        std::string serialNumber;
        SiteAlarm alarm;
    };
    int64_t StartAlarmRun(const std::vector<MixedAlarm>& mix, double perSecond, int64_t count = 0);
    // Stops the run; returns how many alarms it raised.
    int64_t StopAlarmRun(int64_t handle);
    // An alarm host's arming changes: ArmStateChanged. False for an unknown device.
    bool SetArmState(const std::string& serialNumber, int armState);

    // A thermal camera reports the readings of its radiometry rules for the minute at timeMs
    // (RadiometryReported). False for an unknown or offline device, or one without rules.
    bool ReportRadiometry(const std::string& serialNumber, int64_t timeMs);

    // --- people counting (simsite_peoplecount.cpp) ----------------------------------------------------
    // The video channels (from 0) the site file names in "peopleCount" count the persons who pass; each
    // device sums what a channel saw per bucket (simpeoplecount.h) over the year before its own clock.
    bool CountsPeople(const std::string& serialNumber, int channel) const;
    // Opens a person-count query on the device over [startSecs, endSecs): 0 and a handle (from 1) with the
    // number of buckets, or 0 with handle 0 and total 0 when the channel answers that it holds nothing;
    // 2 when the channel refuses the login's right; -1 for an unknown or offline device, a channel that
    // counts nobody, or a period of no bucket or too many.
    int OpenPeopleCountQuery(const std::string& serialNumber, int channel, int64_t startSecs, int64_t endSecs,
                             int granularity, int stayTime, int64_t* handle, uint32_t* total);
    // Buckets [offset, offset + count) of an open query (fewer at its end); false for a closed handle or
    // an offset outside the buckets.
    bool ReadPeopleCountQuery(int64_t handle, int offset, int count, std::vector<PeopleCountBucket>* out) const;
    // False for a handle not open.
    bool ClosePeopleCountQuery(int64_t handle);
    // Tests: the person-count queries open on the device now.
    int OpenPeopleCountQueries(const std::string& serialNumber) const;
    // Tests: how a counting channel answers from now on until the site is loaded again. False for an
    // unknown device or a channel that counts nobody.
    enum class PeopleCountAnswer { Normal, Empty, Refuse };
    bool SetPeopleCountAnswer(const std::string& serialNumber, int channel, PeopleCountAnswer answer);

    // --- heat maps (simsite_heatmap.cpp) --------------------------------------------------------------
    // The video channels (from 0) the site file names in "heatMap" keep a heat map of their scene
    // (simheatmap.h) over the device's own clock; those also named in "heatMapRefused" refuse it to the
    // login. 0 with the grid of the period (empty when the period holds no record), 2 for a refused
    // channel, -1 for an unknown or offline device or a channel without a heat map.
    int QueryHeatMap(const std::string& serialNumber, int channel, int64_t startSecs, int64_t endSecs,
                     std::vector<unsigned char>* grid) const;
    // --- IoT hosts (simsite_iot.cpp) -------------------------------------------------------------------
    // A host of kind "iothost" reads its <Sensor> children every five minutes and keeps 30 days of
    // readings before its own clock (simiot.h).
    // The host's sensors; false for an unknown or offline device.
    bool SensorList(const std::string& serialNumber, std::vector<SimSensor>* sensors) const;
    // The readings the host keeps over [beginSecs, endSecs] at the access point (-1 all) of those types
    // and statuses: 0 and the readings in time order; 2 when the host refuses the login's right; -1 for an
    // unknown or offline device or a failed read.
    int QuerySensorReadings(const std::string& serialNumber, int accessPoint, int64_t beginSecs, int64_t endSecs,
                            const std::set<int>& types, const std::set<int>& statuses,
                            std::vector<SensorReading>* readings) const;
    // Tests: how the host answers sensor-data queries from now on until the site is loaded again. False
    // for an unknown device.
    enum class SensorAnswer { Normal, Fail, NoRight };
    bool SetSensorAnswer(const std::string& serialNumber, SensorAnswer answer);

    // --- software NVR (a program of this workstation, simsite_softnvr.cpp) -----------------------------
    // The version number of the software NVR at address:port for a session of that login; false when no
    // software NVR answers there or it does not know the login.
    bool NvrVersion(const std::string& address, int port, const std::string& userName, const std::string& password,
                    int* version) const;
    // Powers the software NVR at address:port off after checking the login: its programs are asked to end
    // (SIGTERM). false when no software NVR answers there or the login is refused.
    bool PowerOffNvr(const std::string& address, int port, const std::string& userName, const std::string& password);
    // Tests: the version the software NVR reports from now on. false for an unknown serial number.
    bool SetNvrVersion(const std::string& serialNumber, int version);
    // Whether a process of this user and this configuration folder runs the program of exactly that file name.
    static bool IsProgramRunning(const std::string& fileName);

    // --- the visitor identity-card terminal (simsite_identityreader.cpp) --------------------------------
    // The terminal the site file declares; false when it declares none.
    bool IdentityReader(SimIdentityReader* out) const;
    // Checks a login at address:port against the terminal: LoginOk, LoginPasswordError, LoginUserNotExist, or
    // LoginTimeout when no terminal answers there (none, another address or port, offline).
    int CheckIdentityReaderLogin(const std::string& address, int port, const std::string& userName,
                                 const std::string& password) const;
    // Tests: the terminal stops or starts answering (IdentityReaderOffline, IdentityReaderOnline when it
    // changes). False when the site has no terminal.
    bool SetIdentityReaderOnline(bool online);
    // Tests: a visitor lays an identity card on the terminal (IdentityCardRead). False, nothing read, when
    // the site has no terminal or it is offline.
    bool PresentIdentityCard(const SimIdentityReadout& readout);

    // --- observers -------------------------------------------------------------------------------------
    // Observers run on the dispatcher thread, a few milliseconds after the change, in change order.
    // RemoveObserver returns after a delivery in progress has finished (unless called from inside it).
    using Observer = std::function<void(const SiteEvent&)>;
    int AddObserver(Observer observer);
    void RemoveObserver(int observerId);

    // Blocks until the answers and notifications of what happened so far have been delivered (tests): every
    // task due within the next 200 ms (a door that closes later is not waited for).
    void Flush();
    Dispatcher& Worker() { return m_dispatcher; }

    Site(const Site&) = delete;
    Site& operator=(const Site&) = delete;

private:
    Site();
    ~Site();

    struct Search;
    struct ObserverEntry;
    struct AlarmRun;
    void RunAlarms(const std::shared_ptr<AlarmRun>& run);
    struct Account
    {
        std::string userName;
        std::string password;
        std::vector<CloudDevice> devices;
    };

    // Returns the time the event carries (the device's clock).
    int64_t Notify(const SiteEvent& event);
    int64_t BeginSearch(std::vector<FoundDevice> hits, std::vector<int> delays, FoundCallback found,
                        std::function<void()> done);
    DeviceRecord* FindLocked(const std::string& serialNumber);
    // Online, and for a program of this workstation, that program runs.
    static bool IsAnswering(const DeviceRecord& device);
    // Adds an entry to what the device logged itself (m_mutex held); the oldest go beyond a bound.
    void AppendDeviceLogLocked(const DeviceRecord& device, const std::string& type, const std::string& user,
                               const std::string& detail);
    // The persons a controller keeps are written to its state file (simkeptpersons.h) shortly after a
    // change, once for a burst of authority calls (simsite_authority.cpp); before a load or a reset, what
    // is still to be written is written at once.
    void NotePersonsChangedLocked(const DeviceRecord& device);
    void KeepChangedPersons();
    std::mutex m_keepMutex;      // held while kept persons are written, so that writes keep their order
    std::mutex m_changedMutex;   // guards the two below; taken inside m_mutex, never around it
    std::set<std::string> m_personsChanged;
    bool m_keepPosted = false;
    // How long after a change the persons are written, from how long the last writing took.
    std::atomic<int> m_keepDelayMs{100};
    // What each controller's file was last known to hold (a hash of the text), m_keepMutex.
    std::unordered_map<std::string, size_t> m_keptPersonsHashes;
    // Sets one alarm input (AlarmInputChanged) or output (AlarmOutputChanged) and tells the observers.
    bool SetAlarm(const std::string& serialNumber, int index, bool active, SiteEvent::Kind kind);

    // Held shared by the authority calls of the controllers, each of which touches only its own record (one
    // call at a time per controller, by its line below); held whole by everything else.
    mutable std::shared_mutex m_mutex;
    std::vector<DeviceRecord> m_devices;
    // Raised (under m_mutex held whole) whenever m_devices is replaced or emptied: a device's place in it
    // that was found earlier holds only while this is unchanged.
    uint64_t m_devicesLayout = 1;
    std::atomic<int> m_sdkLatencyUs{0};
    std::atomic<bool> m_keepsFacePhotoBytes{true};
    // One per controller address: a controller answers one authority call at a time. Taken before m_mutex.
    // What belongs to one controller's calls, under its mutex, so that the calls of hundreds of
    // controllers share no lock but the site's (held shared).
    struct ControllerLine_t
    {
        std::mutex mutex;       // freeAt, busy
        std::mutex workMutex;   // one call at a time changes the controller's records; keepPending
        // When the controller is done with the calls it took (steady clock): a call that came meanwhile is
        // taken then, however late its caller's thread gets to run.
        std::chrono::steady_clock::time_point freeAt;
        // By serial number (one, but for devices that share an address).
        std::map<std::string, ControllerBusy> busy;
        // Whether the controller's persons already wait to be kept.
        bool keepPending = false;
        // Where the line's device was last found in m_devices (workMutex): valid for that port while the
        // list keeps the layout it had then.
        size_t deviceIndex = 0;
        int devicePort = -1;
        uint64_t devicesLayout = 0;
    };
    ControllerLine_t& ControllerLine(const std::string& address);
    // A copy of the first device that matches, taken so that no call of a controller changes it meanwhile.
    bool FindCopy(const std::function<bool(const DeviceRecord&)>& match, DeviceRecord* out) const;
    // The device a line's call reaches (m_mutex held, shared or whole; the line's workMutex held): the
    // first at address and port (any port for 0), null for none.
    DeviceRecord* LineDeviceLocked(ControllerLine_t& line, const std::string& address, int port);
    mutable std::shared_mutex m_linesMutex;
    std::map<std::string, std::unique_ptr<ControllerLine_t>> m_controllerLines;  // m_linesMutex
    std::atomic<int> m_intercomRingSecs{30};
    std::atomic<int> m_intercomTalkSecs{120};
    std::vector<Account> m_accounts;
    QString m_loadedPath;
    QString m_lastError;
    std::string m_clientAddress;
    bool m_hasIdentityReader = false;
    SimIdentityReader m_identityReader;
    std::map<std::string, std::vector<DeviceLogEntry>> m_deviceLogs;   // by serial number
    std::map<std::string, MasterSlaveMemory> m_masterSlave;             // by serial number
    struct TalkPeer
    {
        int64_t received = 0;   // bytes
        int64_t sampled = 0;    // samples of its tone sent back
    };
    std::map<std::string, TalkPeer> m_talkPeers;                        // by address
    // The unit talking at address (m_mutex held): its tone's pitch, 0 when none answers there.
    int TalkToneHzLocked(const std::string& address) const;
    bool ChangeIntercomLocked(const std::string& serialNumber, int room, bool station,
                              const std::function<void(DeviceRecord&, SimIndoorMonitor*)>& change,
                              SiteEvent* event);
    struct PeopleCountQuery
    {
        std::string serialNumber;
        std::vector<PeopleCountBucket> buckets;
    };
    std::map<int64_t, PeopleCountQuery> m_peopleCountQueries;            // by handle
    int64_t m_nextPeopleCountQuery = 1;

    mutable std::mutex m_searchMutex;
    std::vector<std::shared_ptr<Search>> m_searches;
    int64_t m_nextSearch = 1;

    std::recursive_mutex m_deliveryMutex;   // held while an observer runs
    std::mutex m_observerMutex;
    std::vector<std::shared_ptr<ObserverEntry>> m_observers;
    int m_nextObserver = 1;

    std::mutex m_runMutex;
    std::vector<std::shared_ptr<AlarmRun>> m_alarmRuns;
    int64_t m_nextRun = 1;

    Dispatcher m_dispatcher;
    // The passages opened by command, by serial number and door: only the last one's close shuts the door.
    std::map<std::pair<std::string, int>, uint64_t> m_passageTurns;
    // The wall devices that refuse the next change of a window (RefuseNextWallChange).
    std::set<std::string> m_refusedWallChanges;
    // After the dispatcher: it posts there, and goes first.
    SiteSchedule m_schedule{this, &m_dispatcher};
};

} // namespace Sim
