#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/simauthority.h"
#include "sim/simcardlist.h"
#include "sim/simiot.h"
#include "sim/simivsmasterslave.h"
#include "sim/simsite_analyser.h"

// Records of the simulated installation. Texts are UTF-8 standard strings, as the stand-ins pass them on.
// A simulated device has no numeric id: the logic library numbers the devices it keeps. Inside the site a
// device is known by its serial number (stable, unique) or by its address and port (which an IP change
// moves).
namespace Sim {

// An alarm a device raises or ends (Site::RaiseAlarm).
struct SiteAlarm
{
    int type = 1;              // alarm type code as devices send it (1 video loss, 3 motion, 2 alarm input...)
    // The number the device uses for the source (video channel or alarm input); -1 the device as a whole,
    // reported with a channel text of three fields.
    int channel = 0;
    bool active = true;        // raised (true) or ended
    int64_t eventCode = 0;     // the device's own event code, 0 none
    std::string tag;           // a tag text ("blacklist..." for a face of the blacklist)
    std::string extraText;     // what the device says of it (the kind of object...)
    bool picture = false;      // sent with a picture of the channel
    int picMarker = 0;         // the device's marker of that picture
    bool faceWorthKeeping = true;  // face detection: the picture shows a face worth keeping
    // A human-trait alarm (type 833) sent with a picture: what the device made out, 1 a person with a face,
    // 2 a person, 3 a face, another kind with no picture of it (0 none: one picture of the channel, as other
    // alarms), and the person's upper colour, upper type, lower colour, lower type, hat and bag codes.
    int humanObject = 0;
    std::array<int32_t, 6> humanCodes{};
    // An access controller's event: the reader (from 0 within the door, -1 none), the card and the person ID.
    int reader = -1;
    std::string cardNo;
    std::string personId;
};

// Arming flags of an alarm host (SiteEvent::ArmStateChanged): bit 0 armed, 1 disarmed, 2 bypassed,
// 4 normal, 5 isolated.
enum ArmStateFlags : int {
    ArmArmed = 1 << 0,
    ArmDisarmed = 1 << 1,
    ArmBypass = 1 << 2,
    ArmNormal = 1 << 4,
    ArmIsolate = 1 << 5,
};

// What a device answers to a login, the codes the logic library reports with its online-state event.
enum LoginResult : int {
    LoginOk = 0,
    LoginPasswordError = 1,
    LoginUserNotExist = 2,
    LoginTimeout = 3,          // device offline, or no device answers at that address
    LoginLocked = 5,           // too many wrong passwords in a row
    LoginHostNotFound = 8,     // a domain name that resolves to no device of the site
    LoginMaxConnections = 10,
};

// Answers of an IP change besides the login codes above.
enum IpChangeResult : int {
    IpChangeOk = 0,
    IpChangeAddressInUse = 20,
    IpChangeInvalidAddress = 21,
};

// Device kinds of the site file ("kind" attribute); the type code says what the client sees.
enum class DeviceKind {
    Recorder,
    IpCamera,
    SpeedDome,
    Fisheye,
    DoorController,
    DoorStation,
    AlarmHost,
    Decoder,
    SoftwareNvr,   // a recording program on the workstation itself ("softwarenvr")
    IotHost,       // a host of temperature and humidity sensors at its access points ("iothost")
};

// How a device answers one kind of request (Site::SetRequestAnswer): as it normally does, with a failure, or
// not at all, after a delay of its own; with beforeReturn the answer is under way before the request returns
// to its caller (a caller must be ready for an answer from its first moment on).
struct RequestAnswer
{
    enum Mode { Normal, Fail, Silent };
    Mode mode = Normal;
    int delayMs = -1;           // -1: the device's usual delay for that request
    bool beforeReturn = false;
};

struct SimUser
{
    std::string name;
    std::string password;
    bool thermalData = true;   // may read a thermal camera's radiometry ("thermalData")
};

struct SimReader
{
    int index = 0;     // 0-based within the door
    std::string name;
    bool entry = true; // entry reader (true) or exit reader
};

struct SimDoor
{
    int index = 0;     // 0-based within the device
    std::string name;
    std::vector<SimReader> readers;
    bool open = false;
    bool enabled = true;     // a disabled door is one the controller does not use ("enabled")
    int alwaysState = 0;     // 0 normal, 1 kept open, 2 kept closed
    // The sub-controller it hangs on: the number of a <SubControl> of the device (a centralised controller
    // may number them from 0); on a device without sub-controllers the controller itself.
    int subControl = 0;
    // The camera that watches the door ("camera", "cameraChannel"): a device serial and its video channel
    // from 0; empty when none does.
    std::string cameraSerial;
    int cameraChannel = 0;
    // The door asks the platform about every card held to it ("remoteCheck"): a swipe raises a
    // remote-verification request and the door stays shut until a client opens it.
    bool remoteCheck = false;
};

// A sub-controller of an access controller (<SubControl number=".." name=".."/>).
struct SimSubControl
{
    int number = 1;
    std::string name;
    bool online = true;
    bool bidirectional = true;
};

// A radiometry rule of a thermal camera's channel (<RadiometryRule>): a point, a line or a region whose
// temperature the camera measures once a minute.
struct SimRadiometryRule
{
    int channel = 0;          // video channel from 0
    int key1 = 0;             // the two keys together name the rule in the camera's records
    int key2 = 0;
    int meterType = 1;        // 1 point, 2 line, 3 region
    std::string name;         // may be empty
    float temperature = 0.0f; // Celsius the rule's readings swing around
};

// What a reader sends when a fingerprint capture it was asked for ends (Site::CaptureFingerprint): the
// template in packets of packetLength bytes (256 as the controllers send it; any other length stands for
// one whole template of 810 bytes), whether the capture succeeded, after delayMs.
struct FingerprintCaptureScript
{
    int delayMs = 2000;
    bool success = true;
    int packetLength = 256;
    int packetCount = 3;
    std::vector<char> bytes;   // empty: bytes derived from the device and reader, as many as announced
};

// A door password a controller keeps for a person (written by the client's authority download).
struct SimDoorPassword
{
    std::string userId;
    std::string password;
    int recordNo = 0;
    std::vector<int> doors;
    std::vector<int> timeSections;
    bool extended = false;
    std::array<int32_t, 6> validFrom{};
    std::array<int32_t, 6> validTo{};
};

// A resident's indoor monitor under a door station (<IndoorMonitor> of a doorstation). Its intercom number is
// building, unit and room in decimal joined by "#" ("1#1#101"); it talks from an address of its own.
// An announcement an indoor monitor received from the intercom server (UTF-8 texts).
struct SimAnnouncement
{
    std::string title;
    std::string content;
    int64_t timeMs = 0;          // when it arrived, milliseconds since the epoch
};

struct SimIndoorMonitor
{
    int room = 0;
    std::string name;            // the resident's name the unit was set up with (may be empty)
    std::string phone;
    std::string address;         // IPv4 text its talk audio comes from
    bool registered = true;      // registered with the intercom server now
    std::vector<SimAnnouncement> announcements;   // what it received, oldest first
};

// How an intercom unit (an indoor monitor, or a door station's own number) answers a call the client
// places to it (Site::SetIntercomAnswer): it takes it after delayMs, lets it ring out, is busy (-4), or the
// call times out (-19) after delayMs.
struct IntercomAnswer
{
    enum Mode { Accept, Never, Busy, Timeout };
    Mode mode = Accept;
    int delayMs = 1500;
};

// How a door station answers the intercom server's card requests (Site::ReceiveIntercomCardRequest; the
// site file's cardRequests="answer|refuse|never" of a doorstation, Site::SetIntercomCardAnswer): it carries
// them out, refuses every one (result 1, nothing changed), or never answers (nothing changed either).
enum class IntercomCardAnswer { Answer, Refuse, Never };

// A card request of the intercom server to a door station.
enum class IntercomCardRequest { Add, Update, Delete };

// One simulated device: identity, what it has, and its state. Copies handed out by the site are snapshots.
struct DeviceRecord
{
    // identity
    std::string serialNumber;
    std::string address;       // IPv4 text or domain name
    int port = 37777;
    std::string subnetMask = "255.255.255.0";
    std::string gateway;
    std::string mac;           // "aa:bb:cc:dd:ee:ff"
    int typeCode = 0;          // device type code the client shows (1 IPC, 3 NVR, 7 NDC, 10 OST, 12 ACS, 15 alarm host)
    std::string typeText;      // device type text reported by a LAN search
    std::string model;         // model text
    std::string name;          // the device's own title
    DeviceKind kind = DeviceKind::IpCamera;
    std::vector<SimUser> users;
    std::string version = "2.800.0000000.1.R";

    // what it has
    std::vector<std::string> videoChannelNames;   // one per video input
    int videoOutputs = 0;
    std::vector<std::string> alarmInputNames;
    std::vector<std::string> alarmOutputNames;
    std::vector<SimDoor> doors;
    SimCardList cards;
    std::vector<SimDoorPassword> doorPasswords;
    std::vector<SimSubControl> subControls;
    // Intercom units: a door station's building and unit (0 and 0 outside any building) and its own number
    // ("code", empty none); a management station (type 11) has a number too. The monitors under a station.
    int building = 0;
    int unit = 0;
    // The building and unit as the station gives them out ("03", "A"): the site file's texts, empty when
    // it has none (the numbers then go out in decimal).
    std::string buildingText;
    std::string unitText;
    std::string intercomCode;
    bool intercomRegistered = true;
    std::vector<SimIndoorMonitor> monitors;
    // A door station's or a door controller's cards as the site file gives them: those its past before the
    // client was swiped with, whatever cards it is given later (simintercomhistory.h, simaccesslog.h).
    std::vector<SimCard> historyCards;
    // Tests: how its units answer the client's calls, by room (0 the station's own number).
    std::map<int, IntercomAnswer> intercomAnswers;
    // Tests: how a door station answers card requests ("cardRequests").
    IntercomCardAnswer intercomCardAnswer = IntercomCardAnswer::Answer;
    // Access controllers: the controller's class for the authority download ("accessClass": "facePhoto",
    // "faceData", "asg" or "firstChip"; empty a standard controller), whether its cards carry fingerprints
    // ("fingerprint"; by default when a card it holds has some) and what it keeps of the download.
    std::string accessClass;
    bool fingerprint = false;
    SimAuthority authority;
    bool monitored = true;     // a client follows the controller's events in real time
    int reboots = 0;           // how often it was restarted since the site was loaded
    bool hasPtz = false;
    bool fisheye = false;
    // A fisheye that keeps a linkage configuration of its own ("fishLinkData"), which the logic library
    // loads and saves (Site::FishLinkXml).
    bool fishLinkData = false;
    // Capabilities the client's menus ask about. Each defaults from the device kind; the site file's
    // attribute of the same name sets it where the kind does not tell.
    bool focus = false;                  // motorised lens (a speed dome focuses through its PTZ)
    int assistStreams = 0;               // cameras 2, recorders 1, others 0
    int analyseType = 0;                 // video analysis kind ("ivs"), 0 none
    int ivsDrawType = 6;                 // scale its analysis expects hit tests in ("ivsDrawType", 6 or 7)
    int masterSlaveType = 0;             // master-slave tracking kind ("masterSlave", 0 to 5)
    int masterScenes = 0;                // scenes of a master ("masterScenes", 1 to 16, default 1); 0 no master
                                         // (a device without "masterSlave")
    std::vector<int> multiPreviewSplits; // window counts of the device's own multi-channel picture
    int boundChannels = -1;              // video channels with a camera bound, from 0; -1 all of them
    std::vector<int> ivsRunning;         // channels whose analysis runs now
    // Per video channel (from 0), the value the client's configuration pages are given for it
    // ("channelValues"; an analysis server: the stream each analysis channel analyses, 1 main, 2 assist,
    // 0 none); channels beyond the list have 0.
    std::vector<int> channelValues;
    int ivsMaxChannels = 0;              // how many channels may analyse at once, 0 no limit
    // Analysis scenes an analysing device supports, in its order ("ivsScenes", names of simivsscenes.h;
    // default all of them), and the most rules a scene may hold ("ivsMaxRules", default 10).
    std::vector<std::string> ivsScenes;
    int ivsMaxRules = 10;
    // The sub-scene types its scenes offer where a scene has them ("ivsSubScenes", for example a junction
    // camera's "Junction" alone); empty: each scene's own.
    std::vector<std::string> ivsSubScenes;
    // Most points of a rule's line or region ("ivsMaxPoints", default 20) and most exclusion regions
    // ("ivsMaxExcludeRegions", default 10) it says it takes; a device may say more than a record holds.
    int ivsMaxPoints = 20;
    int ivsMaxExcludeRegions = 10;
    // Whether it answers the short form of the alarm-linkage capabilities ("eventCaps" "short", the
    // default) or only the older full form ("full"); "none" answers neither, "garbled" only the full form,
    // with text that does not parse.
    bool shortEventCaps = true;
    bool fullEventCaps = true;
    bool garbledEventCaps = false;
    SimAnalyser analyser;                // an intelligent video analyser's own (simsite_analyser.h)
    SimTracking tracking;                // its master-slave tracker, its intelligent tracking (simivsmasterslave.h)
    bool thermal = false;                // answers temperatures at a point of its picture
    float temperature = 36.5f;           // at the top-left corner of the picture, Celsius
    float temperatureSpread = 10.0f;     // rise from left to right across the picture
    std::vector<SimRadiometryRule> radiometryRules;  // a thermal camera's rules (simradiometry.h)
    bool laser = false;                  // has a laser range finder
    double laserDistance = 0.0;          // metres to what the camera looks at
    // The video channels (from 0) that have a PTZ head, a motorised lens or a laser range finder, when the
    // site file names them ("ptzChannels", "focusChannels", "laserChannels": a recorder with a dome on one
    // input); empty, the device's own flag above holds for every channel.
    std::vector<int> ptzChannels;
    std::vector<int> focusChannels;
    std::vector<int> laserChannels;
    // The video channels (from 0) that count the persons passing ("peopleCount").
    std::vector<int> peopleCountChannels;
    // The video channels (from 0) that keep a heat map of their scene ("heatMap"), and those of them that
    // refuse it to the login ("heatMapRefused").
    std::vector<int> heatMapChannels;
    std::vector<int> heatMapRefusedChannels;
    // The sensors of an IoT host (<Sensor> children), in the file's order.
    std::vector<SimSensor> sensors;
    // Wall devices (decoders, video-wall controllers). A bound decoder places windows freely; an unbound
    // (split) decoder tiles each screen in one of the window counts of splitCaps ("decoderBound",
    // "splitCaps", "multiWall": the decoder drives several walls at once).
    bool decoderBound = true;
    bool multiWallDecoder = false;
    std::vector<int> splitCaps;
    // The walls the device holds: <VideoWall> elements as the logic library writes them ("wallData"
    // children of the device in the site file). A controller keeps what the library writes back here.
    std::string wallXml;

    // state
    bool online = true;
    int maxWrongPasswords = 5;     // wrong passwords in a row before the device locks
    int wrongPasswordCount = 0;
    bool locked = false;
    std::vector<bool> alarmInputActive;    // same size as alarmInputNames
    std::vector<bool> alarmOutputActive;   // same size as alarmOutputNames
    std::vector<bool> motionActive;        // per video channel: the camera sees motion now
    int searchDelayMs = 30;                // how long the device takes to answer a LAN search
    // Pictures per second of the recordings a download hands out ("downloadFps", 1 to 25): a recorder
    // that records at a lower frame rate than live view, so a test's downloads of whole records stay short.
    int downloadFps = 25;
    int64_t clockOffsetMs = 0;             // device clock minus the workstation's, as last set
    int timeZone = -1;                     // device time-zone number as last set; -1 never set
    int armState = ArmDisarmed | ArmNormal; // alarm hosts: ArmStateFlags
    // A software NVR is a program of this workstation: it answers only while the first of these programs
    // runs (file names, compared whole), and its power-off ends all of them ("processes").
    std::vector<std::string> processes;
    int nvrVersion = 0;                    // the version number its configuration reports ("nvrVersion")
    // Tests: how the device answers requests, by request name (Site::SetRequestAnswer); none listed: normally.
    std::map<std::string, RequestAnswer> requestAnswers;
    // Tests: how counting channels answer person-count queries (Site::PeopleCountAnswer), by channel;
    // none listed: normally.
    std::map<int, int> peopleCountAnswers;
    // Tests: how the host answers sensor-data queries (Site::SensorAnswer); 0 normally.
    int sensorAnswer = 0;
    // Tests: what the device's readers send after a fingerprint capture (Site::SetFingerprintCapture).
    FingerprintCaptureScript fingerprintCapture;

    int VideoChannelCount() const { return static_cast<int>(videoChannelNames.size()); }
    bool ChannelHasPtz(int index) const { return ChannelHas(ptzChannels, hasPtz, index); }
    bool ChannelHasFocus(int index) const { return ChannelHas(focusChannels, focus, index); }
    bool ChannelHasLaser(int index) const { return ChannelHas(laserChannels, laser, index); }
    int AlarmInputCount() const { return static_cast<int>(alarmInputNames.size()); }
    int AlarmOutputCount() const { return static_cast<int>(alarmOutputNames.size()); }

private:
    bool ChannelHas(const std::vector<int>& channels, bool all, int index) const
    {
        if (index < 0 || index >= std::max(1, VideoChannelCount()))
            return false;
        if (channels.empty())
            return all;
        return std::find(channels.begin(), channels.end(), index) != channels.end();
    }
};

// One answer to a LAN search.
struct FoundDevice
{
    std::string serialNumber;
    std::string typeText;
    std::string model;
    std::string name;
    int typeCode = 0;
    std::string address;
    int port = 0;
    std::string subnetMask;
    std::string gateway;
    std::string mac;
};

// A device of a cloud account (site file, <CloudAccount>).
struct CloudDevice
{
    std::string serialNumber;
    int port = 37777;
    std::string name;       // may be empty
    std::string userName;
    std::string password;
};

// The visitor identity-card terminal of the site (<IdentityReader address=".." port=".." user=".."
// password=".." online="true"/>, at most one): a network reader at the visitors' desk that reads a visitor's
// identity card and takes a snapshot of the visitor.
struct SimIdentityReader
{
    std::string address;
    int port = 37777;
    std::string userName;
    std::string password;
    bool online = true;
};

// One identity card read at that terminal: the card's particulars, the card's own photo and the snapshot
// the terminal took, each a file the terminal wrote (empty: none).
struct SimIdentityReadout
{
    std::string name;
    int sex = 0;                    // 0 male, otherwise female
    int birthYear = 0;              // 0: the card gave no birthday
    int birthMonth = 0;
    int birthDay = 0;
    std::string certificateNumber;
    std::string address;
    std::string cardPhotoFile;
    std::string snapshotFile;
};

// What changed on the site; observers get one per change, on the site's dispatcher thread.
struct SiteEvent
{
    enum Kind {
        DeviceOnline,         // device answers again
        DeviceOffline,        // device stopped answering
        DeviceLocked,         // too many wrong passwords
        DeviceUnlocked,
        AddressChanged,       // oldAddress -> device.address
        AlarmInputChanged,    // index, active
        AlarmOutputChanged,   // index, active
        CardSwiped,           // index = door, reader, cardNo, granted
        DoorStateChanged,     // index = door, active = open
        DoorStationRing,      // a call from a door station; active: the server put it through
        SiteReloaded,         // the whole site was loaded again or reset
        DeviceAlarm,          // alarm: an alarm the device raised or ended
        ArmStateChanged,      // armState: an alarm host's arming changed
        MotionChanged,        // index = video channel, active
        RadiometryReported,   // a thermal camera reports its rules' readings of the minute at reportedMs
        FingerprintCaptured,  // index = door, reader (from 0 within the door), capture
        IdentityReaderOnline,   // the identity-card terminal answers again (address, port)
        IdentityReaderOffline,  // it stopped answering
        IdentityCardRead,       // identity: a card was read at the terminal (address, port)
        IndoorMonitorCall,    // index = room: a resident calls the client; active: the server put it through
        IntercomRegistered,   // index = room (0 the station's own number), active = registered
        IntercomHangUp,       // index = room (0 the station): the unit hangs up (a talk or a shout); active false:
                              // the caller stops ringing, and a call already answered goes on
        ContactsChanged,      // the monitors under a station changed
    };
    Kind kind = SiteReloaded;
    std::string serialNumber;
    std::string address;      // address after the change
    int port = 0;
    std::string oldAddress;   // AddressChanged only
    int index = -1;
    int reader = -1;
    bool active = false;
    bool granted = false;
    std::string cardNo;
    std::string personName;
    int64_t timeMs = 0;       // milliseconds since the epoch, when it happened
    // An access controller stamps its events with its own clock: how far that clock is from the wall clock.
    int64_t clockOffsetMs = 0;
    SiteAlarm alarm;          // DeviceAlarm only
    int armState = 0;         // ArmStateChanged only
    int64_t reportedMs = 0;   // RadiometryReported only: the minute the readings are of
    FingerprintCaptureScript capture;  // FingerprintCaptured only: bytes as many as announced
    SimIdentityReadout identity;       // IdentityCardRead only
};

} // namespace Sim
