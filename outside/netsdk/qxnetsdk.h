#pragma once

#include <cstddef>
#include <cstdint>

#include "netsdk/qxconfigsdk.h"
#include "netsdk/sdktimesection.h"

// The device network SDK and the device configuration SDK, as the client imports them. Sessions are held
// with the simulated site's devices; nothing goes over a network.

// Opens a session with the device at address:port; the handle (above 0), or 0 with the site's login
// result in error (may be null).
int64_t NetSdk_Login(const char* address, int port, const char* userName, const char* password, int* error);
// Closes a session; false for an unknown handle.
bool NetSdk_Logout(int64_t loginHandle);
// Sends a method to the device of the session and leaves its reply text (UTF-8, zero-terminated) in the
// buffer. Nonzero on success; 0 for an unknown handle, a device that does not answer, a method the device
// does not support, or a reply that does not fit. The reply is ready at once, so waitMs only bounds it.
int NetSdk_QueryNewSystemInfo(int64_t loginHandle, const char* method, int channel, char* buffer, int bufferSize,
                              int* error, int waitMs);

// "devVideoAnalyse.getCaps": the capability record is an opaque block; the client reads two signed 32-bit
// integers of it.
constexpr uint32_t kCfgSdkVideoAnalyseCapsSize = 35101192;
// Analyses the channel may start now (0 when it must wait for another channel).
constexpr uint32_t kCfgSdkCapsFreeOffset = 0;
// Channels of the device whose analysis runs now.
constexpr uint32_t kCfgSdkCapsRunningOffset = 35101184;


// --- a controller's card and password records (NetSdk_ControlDevice) ----------------------------------------
// Control types: insert a record, update one, remove one by its number, clear every record of a type.
// A card removal names its cards by the descriptor's card record: its card number, or when that is empty
// its person ID (every card of the person).
constexpr int kNetSdkCtrlRecordInsert = 256;
constexpr int kNetSdkCtrlRecordUpdate = 257;
constexpr int kNetSdkCtrlRecordRemove = 258;
constexpr int kNetSdkCtrlRecordClear = 259;
// Insert and update of a card record that carries fingerprint packets (8000 ms per packet); the plain
// insert and update leave a card's fingerprints as they were (none for a new card).
constexpr int kNetSdkCtrlRecordInsertFingerprint = 414;
constexpr int kNetSdkCtrlRecordUpdateFingerprint = 415;
// Record types.
constexpr int kNetSdkRecordCard = 4;
constexpr int kNetSdkRecordPassword = 5;
constexpr int kNetSdkRecordHoliday = 7;

// Names a record and its type: size 24, the type, the record and its size.
struct NetSdkRecordDescriptor
{
    int32_t nSize = 24;            // 0
    int32_t nRecordType = 0;       // 4
    void* pRecord = nullptr;       // 8
    int32_t nRecordSize = 0;       // 16
    int32_t nReserved = 0;         // 20
};
static_assert(sizeof(NetSdkRecordDescriptor) == 24, "record descriptor layout");

// An insert: the record to add, and the number the device gave it.
struct NetSdkRecordInsert
{
    int32_t nSize = 40;            // 0
    int32_t nReserved = 0;         // 4
    NetSdkRecordDescriptor stuIn;  // 8
    int32_t nOutSize = 8;          // 32
    int32_t nRecordNo = -1;        // 36: out
};
static_assert(sizeof(NetSdkRecordInsert) == 40, "record insert layout");

// A card a controller holds (45576 bytes; texts zero-terminated and zero-padded). A card removal names the
// card by a descriptor of its 4-byte record number; a descriptor of a whole card record removes by its
// card number, or when that is empty every card of its person ID.
struct NetSdkCardRecord
{
    int32_t nSize = 45576;              // 0
    int32_t nRecordNo = -1;             // 4
    int32_t createTime[6] = {};         // 8: year, month, day, hour, minute, second
    char szCardNo[32] = {};             // 32: Latin-1
    char szUserID[32] = {};             // 64: Latin-1
    int32_t nStatus = 0;                // 96
    int32_t nCardType = 0;              // 100
    char szPassword[64] = {};           // 104: Latin-1
    int32_t nDoorCount = 0;             // 168
    int32_t doors[32] = {};             // 172
    int32_t nTimeSectionCount = 0;      // 300
    int32_t timeSections[32] = {};      // 304
    int32_t nUseCount = 0;              // 432
    int32_t validFrom[6] = {};          // 436
    int32_t validTo[6] = {};            // 460
    int32_t reserved0 = 0;              // 484
    int32_t nInnerSize = 0;             // 488: 24 in records a search gives
    char reserved1[20] = {};
    int32_t nFirstEnter = 0;            // 512
    char szCardName[64] = {};           // 516: local 8-bit
    char reserved2[64] = {};
    int32_t nHandicapped = 0;           // 644
    int32_t nHasFingerprint = 0;        // 648
    int32_t reserved3 = 0;
    int32_t nFingerprintPacketLen = 0;  // 656
    int32_t nFingerprintPackets = 0;    // 660
    char* pFingerprintData = nullptr;   // 664
    int32_t nFingerprintDataLen = 0;    // 672
    char reserved4[42684 - 676] = {};
    int32_t nAntiPassDoorCount = 0;     // 42684
    int32_t antiPassDoors[3] = {};      // 42688
    char reserved5[42736 - 42700] = {};
    int32_t nAntiPassResetSecs = 0;     // 42736
    int32_t nExtended = 0;              // 42740
    int32_t nExtDoorCount = 0;          // 42744
    int32_t extDoors[128] = {};         // 42748
    int32_t nExtTimeSectionCount = 0;   // 43260
    int32_t extTimeSections[128] = {};  // 43264
    char szIdentityCard[32] = {};       // 43776
    int32_t nListCount = 0;             // 43808
    int32_t list[128] = {};             // 43812
    int32_t nBlacklisted = 0;           // 44324
    char reserved6[45576 - 44328] = {};
};
static_assert(sizeof(NetSdkCardRecord) == 45576, "card record layout");
static_assert(offsetof(NetSdkCardRecord, nInnerSize) == 488, "card record layout");
static_assert(offsetof(NetSdkCardRecord, nFirstEnter) == 512, "card record layout");
static_assert(offsetof(NetSdkCardRecord, pFingerprintData) == 664, "card record layout");
static_assert(offsetof(NetSdkCardRecord, nAntiPassDoorCount) == 42684, "card record layout");
static_assert(offsetof(NetSdkCardRecord, szIdentityCard) == 43776, "card record layout");
static_assert(offsetof(NetSdkCardRecord, nBlacklisted) == 44324, "card record layout");

// A door password a controller holds (1628 bytes).
struct NetSdkPasswordRecord
{
    int32_t nSize = 1628;               // 0
    int32_t nRecordNo = -1;             // 4
    int32_t createTime[6] = {};         // 8
    char szUserID[32] = {};             // 32: decimal person number
    char szPassword[64] = {};           // 64: Latin-1
    char reserved1[64] = {};
    int32_t nDoorCount = 0;             // 192
    int32_t doors[32] = {};             // 196
    char reserved2[388 - 324] = {};
    int32_t nTimeSectionCount = 0;      // 388
    int32_t timeSections[32] = {};      // 392
    int32_t nExtended = 0;              // 520
    int32_t nExtDoorCount = 0;          // 524
    int32_t extDoors[128] = {};         // 528
    int32_t nExtTimeSectionCount = 0;   // 1040
    int32_t extTimeSections[128] = {};  // 1044
    int32_t validFrom[6] = {};          // 1556
    int32_t validTo[6] = {};            // 1580
    char reserved3[1628 - 1604] = {};
};
static_assert(sizeof(NetSdkPasswordRecord) == 1628, "password record layout");
static_assert(offsetof(NetSdkPasswordRecord, nDoorCount) == 192, "password record layout");
static_assert(offsetof(NetSdkPasswordRecord, nTimeSectionCount) == 388, "password record layout");
static_assert(offsetof(NetSdkPasswordRecord, timeSections) == 392, "password record layout");
static_assert(offsetof(NetSdkPasswordRecord, validFrom) == 1556, "password record layout");


using CardRecord_t = NetSdkCardRecord;
using PasswordRecord_t = NetSdkPasswordRecord;

// A device holiday record (record type 7, 352 bytes).
struct HolidayRecord_t
{
    int32_t nSize = 352;                // 0
    int32_t nRecordNo = -1;             // 4
    int32_t nDoorCount = 0;             // 8
    int32_t doors[32] = {};             // 12
    int32_t start[6] = {};              // 140: year, month, day, hour, minute, second
    int32_t end[6] = {};                // 164
    int32_t nEnable = 0;                // 188
    char szHolidayNo[32] = {};          // 192: decimal text
    char szName[128] = {};              // 224: local 8-bit
};
static_assert(sizeof(HolidayRecord_t) == 352, "holiday record layout");
static_assert(offsetof(HolidayRecord_t, start) == 140, "holiday record layout");
static_assert(offsetof(HolidayRecord_t, nEnable) == 188, "holiday record layout");
static_assert(offsetof(HolidayRecord_t, szName) == 224, "holiday record layout");

// Works on the records of the session's device: an insert (256, 414) takes a NetSdkRecordInsert, an update
// (257, 415) a NetSdkRecordDescriptor of the record (its number inside it), a clear (259) a descriptor
// naming only the type, a remove (258) a descriptor of the 4-byte record number. Nonzero on success; 0 for
// an unknown handle, a device offline, an unknown type, a malformed block or a record the device refuses
// (NetSdk_GetLastError tells which).
int NetSdk_ControlDevice(int64_t loginHandle, int controlType, void* block, int waitMs);

// The error of the calling thread's last failed call (0 none yet).
constexpr uint32_t kNetSdkErrorInvalidHandle = 0x80000004;   // no session, or the device does not answer
constexpr uint32_t kNetSdkErrorBadBlock = 0x80000007;        // a size, type or channel the call does not take
constexpr uint32_t kNetSdkErrorNoRecord = 0x80000110;        // no record of that number
constexpr uint32_t kNetSdkErrorRecordRefused = 0x80000111;   // the controller refused the record
constexpr uint32_t kNetSdkErrorCardNoInUse = 0x80000112;     // another record holds the card number
constexpr uint32_t kNetSdkErrorBadConfig = 0x80000113;       // a configuration text that does not parse
// Face uploads: no face in the photo, a photo of too low a quality, the face store full, the person's face
// already kept, a photo or feature block too large.
constexpr uint32_t kNetSdkErrorFaceNotFound = 0x80000404;
constexpr uint32_t kNetSdkErrorFaceQuality = 0x80000405;
constexpr uint32_t kNetSdkErrorFaceStoreFull = 0x80000406;
constexpr uint32_t kNetSdkErrorFaceExists = 0x80000407;
constexpr uint32_t kNetSdkErrorFaceTooLarge = 0x80000408;
uint32_t NetSdk_GetLastError();

// --- configurations ----------------------------------------------------------------------------------------
// Texts are the stand-in's own (JSON); CfgSdk_PacketData and CfgSdk_ParseData map the records below to
// them and back. Names: "AccessControl" (channel: door index), "AccessControlGeneral" (-1), "OpenDoorGroup"
// (door index), "AccessTimeSchedule" (schedule index).
constexpr int kNetSdkConfigBufferSize = 40960;

// Reads a configuration's text into the buffer. Nonzero on success; error (may be null) gets the code.
int NetSdk_GetNewDevConfig(int64_t loginHandle, const char* name, int channel, char* buffer, int bufferSize,
                           int* error, int waitMs);
// Writes a configuration's text; the device keeps it. restart (may be null) is 0: nothing here restarts.
int NetSdk_SetNewDevConfig(int64_t loginHandle, const char* name, int channel, const char* text, int textSize,
                           int* error, int* restart, int waitMs);

// CfgSdk_ParseData and CfgSdk_PacketData: qxconfigsdk.h.

// AcsTimeSection_t: sdktimesection.h.

// "AccessControl" of one door (1224 bytes); read first, written back whole.
struct DoorCfg_t
{
    char reserved0[164] = {};
    int32_t nOpenMethod = 0;              // 164: 12 multi-card; 8, 26 or 2 otherwise
    char reserved1[992 - 168] = {};
    int32_t nFirstEnterEnable = 0;        // 992
    int32_t nFirstEnterStatus = 0;        // 996: 2 when off
    int32_t nFirstEnterSchedule = 0;      // 1000
    int32_t nRemoteCheckAlways = 0;       // 1004
    char reserved2[1028 - 1008] = {};
    int32_t nRemoteCheckBySchedule = 0;   // 1028
    int32_t nRemoteCheckSchedule = 0;     // 1032
    int32_t reserved3 = 0;
    int32_t nRemoteCheckScheduleSet = 0;  // 1040
    char reserved4[1224 - 1044] = {};
};
static_assert(sizeof(DoorCfg_t) == 1224, "door configuration layout");
static_assert(offsetof(DoorCfg_t, nOpenMethod) == 164, "door configuration layout");
static_assert(offsetof(DoorCfg_t, nFirstEnterEnable) == 992, "door configuration layout");
static_assert(offsetof(DoorCfg_t, nRemoteCheckAlways) == 1004, "door configuration layout");
static_assert(offsetof(DoorCfg_t, nRemoteCheckBySchedule) == 1028, "door configuration layout");
static_assert(offsetof(DoorCfg_t, nRemoteCheckSchedule) == 1032, "door configuration layout");
static_assert(offsetof(DoorCfg_t, nRemoteCheckScheduleSet) == 1040, "door configuration layout");

// One interlock group of "AccessControlGeneral": up to 4 doors (0-based).
struct DoorLockGroup_t
{
    int32_t nDoorCount = 0;
    int32_t doors[4] = {};
};
static_assert(sizeof(DoorLockGroup_t) == 20, "interlock group layout");

// "AccessControlGeneral" (1932 bytes), built from zero when written.
struct DoorLockCfg_t
{
    char reserved0[1546] = {};
    uint8_t bLockPresent = 0;             // 1546: 1
    char reserved1[1616 - 1547] = {};
    int32_t nEnable = 0;                  // 1616
    int32_t nGroupCount = 0;              // 1620
    DoorLockGroup_t groups[15];           // 1624
    char reserved2[1932 - 1924] = {};
};
static_assert(sizeof(DoorLockCfg_t) == 1932, "interlock configuration layout");
static_assert(offsetof(DoorLockCfg_t, bLockPresent) == 1546, "interlock configuration layout");
static_assert(offsetof(DoorLockCfg_t, nEnable) == 1616, "interlock configuration layout");
static_assert(offsetof(DoorLockCfg_t, groups) == 1624, "interlock configuration layout");

// A member of a multi-card group: identity text (Latin-1) and open type (56 bytes).
struct OpenDoorGroupMember_t
{
    char szIdentity[32] = {};
    int32_t nOpenType = 0;                // 32
    char reserved[20] = {};
};
static_assert(sizeof(OpenDoorGroupMember_t) == 56, "multi-card member layout");

// A multi-card group: how many members must present, the members (3608 bytes).
struct OpenDoorGroup_t
{
    int32_t nRequired = 0;                // 0
    int32_t nMemberCount = 0;             // 4
    OpenDoorGroupMember_t members[64];    // 8
    char reserved[3608 - 3592] = {};
};
static_assert(sizeof(OpenDoorGroup_t) == 3608, "multi-card group layout");

// "OpenDoorGroup" of one door (14440 bytes): at most 4 groups of at most 64 members.
struct OpenDoorGroupCfg_t
{
    int32_t nGroupCount = 0;              // 0
    int32_t reserved = 0;
    OpenDoorGroup_t groups[4];            // 8
};
static_assert(sizeof(OpenDoorGroupCfg_t) == 14440, "multi-card configuration layout");
static_assert(offsetof(OpenDoorGroupCfg_t, groups) == 8, "multi-card configuration layout");

// "AccessTimeSchedule" of one schedule index (916 bytes): seven days of four sections, and a name.
struct TimeScheduleCfg_t
{
    AcsTimeSection_t days[7][4];          // 0
    int32_t nNamePresent = 0;             // 784
    char szName[128] = {};                // 788: local 8-bit
};
static_assert(sizeof(TimeScheduleCfg_t) == 916, "time schedule layout");
static_assert(offsetof(TimeScheduleCfg_t, nNamePresent) == 784, "time schedule layout");

// A special-day schedule (configuration type 3903, 508 bytes).
struct SpecialDayScheduleCfg_t
{
    int32_t nSize = 508;                  // 0
    char szName[64] = {};                 // 4: local 8-bit
    int32_t nEnable = 0;                  // 68
    int32_t reserved = 0;                 // 72
    int32_t nSectionCount = 6;            // 76
    AcsTimeSection_t sections[6];         // 80
    int32_t nDoorCount = 0;               // 248
    int32_t doors[64] = {};               // 252
};
static_assert(sizeof(SpecialDayScheduleCfg_t) == 508, "special-day schedule layout");
static_assert(offsetof(SpecialDayScheduleCfg_t, sections) == 80, "special-day schedule layout");
static_assert(offsetof(SpecialDayScheduleCfg_t, nDoorCount) == 248, "special-day schedule layout");

// One holiday of a holiday group (336 bytes).
struct HolidayGroupItem_t
{
    char szName[32] = {};                 // 0
    int32_t start[6] = {};                // 32: year, month, day, hour, minute, second
    int32_t end[6] = {};                  // 56
    char reserved[336 - 80] = {};
};
static_assert(sizeof(HolidayGroupItem_t) == 336, "holiday group item layout");

// A holiday group (configuration type 3902, 5420 bytes).
struct HolidayGroupCfg_t
{
    int32_t nSize = 5420;                 // 0
    int32_t nEnable = 0;                  // 4
    char szName[32] = {};                 // 8: local 8-bit
    int32_t nHolidayCount = 0;            // 40
    HolidayGroupItem_t holidays[16];      // 44
};
static_assert(sizeof(HolidayGroupCfg_t) == 5420, "holiday group layout");
static_assert(offsetof(HolidayGroupCfg_t, holidays) == 44, "holiday group layout");

// "accessControlManager.getCaps" parsed (184 bytes).
constexpr const char* kAccessControlCaps = "accessControlManager.getCaps";
struct AcsCaps_t
{
    int32_t nDoorCount = 0;               // 0
    char reserved0[20] = {};
    int32_t nHolidayGroup = 0;            // 24: nonzero: holidays go as configuration type 3902
    char reserved1[184 - 28] = {};
};
static_assert(sizeof(AcsCaps_t) == 184, "access caps layout");
static_assert(offsetof(AcsCaps_t, nHolidayGroup) == 24, "access caps layout");

// Configuration types of NetSdk_SetDevConfigByType.
constexpr int kNetSdkConfigHolidayGroup = 3902;
constexpr int kNetSdkConfigSpecialDaySchedule = 3903;
// Writes a record of the type to the channel (holiday group: HolidayID - 1; special day: its time-zone
// id); flags 0, reserved null. Nonzero on success.
int NetSdk_SetDevConfigByType(int64_t loginHandle, int configType, int channel, void* record, int recordSize,
                              int waitMs, int flags, void* reserved);

// --- record searches ---------------------------------------------------------------------------------------
// A search is start, one next, close. Conditions by record type: card (4) NetSdkCardCondition, password (5)
// and holiday (7) NetSdkTextCondition.
struct NetSdkCardCondition
{
    int32_t nSize = 84;                   // 0
    char szCardNo[32] = {};               // 4: Latin-1
    char szUserID[32] = {};               // 36: Latin-1
    int32_t reserved0 = 0;                // 68
    int32_t nMatchCardNo = 0;             // 72
    int32_t nMatchUserID = 0;             // 76
    int32_t reserved1 = 0;                // 80
};
static_assert(sizeof(NetSdkCardCondition) == 84, "card condition layout");
static_assert(offsetof(NetSdkCardCondition, nMatchCardNo) == 72, "card condition layout");

// A password's user id, or a holiday's number as decimal text.
struct NetSdkTextCondition
{
    int32_t nSize = 36;                   // 0
    char szText[32] = {};                 // 4: Latin-1
};
static_assert(sizeof(NetSdkTextCondition) == 36, "text condition layout");

struct NetSdkFindStartIn
{
    int32_t nSize = 16;                   // 0
    int32_t nRecordType = 0;              // 4
    void* pCondition = nullptr;           // 8
};
static_assert(sizeof(NetSdkFindStartIn) == 16, "find start layout");
struct NetSdkFindStartOut
{
    int32_t nSize = 16;                   // 0
    int32_t reserved = 0;
    int64_t lFindHandle = 0;              // 8
};
static_assert(sizeof(NetSdkFindStartOut) == 16, "find start layout");
struct NetSdkFindNextIn
{
    int32_t nSize = 24;                   // 0
    int32_t reserved0 = 0;
    int64_t lFindHandle = 0;              // 8
    int32_t nMaxCount = 1;                // 16
    int32_t reserved1 = 0;
};
static_assert(sizeof(NetSdkFindNextIn) == 24, "find next layout");
// The records go into pRecords: nMaxCount zeroed records of the searched type, their size fields set
// (a card's inner size at 488 set to 24).
struct NetSdkFindNextOut
{
    int32_t nSize = 24;                   // 0
    int32_t reserved = 0;
    void* pRecords = nullptr;             // 8
    int32_t nMaxCount = 1;                // 16
    int32_t nFound = 0;                   // 20
};
static_assert(sizeof(NetSdkFindNextOut) == 24, "find next layout");

// Starts a search of the session's device; out gets the find handle. Nonzero on success.
int NetSdk_FindRecordStart(int64_t loginHandle, NetSdkFindStartIn* in, NetSdkFindStartOut* out, int waitMs);
// Gives the next records of the search; the count found, negative on failure (0 when none are left).
int NetSdk_FindRecordNext(const NetSdkFindNextIn* in, NetSdkFindNextOut* out, int waitMs);
// Ends a search; nonzero for a search that was open.
int NetSdk_FindRecordClose(int64_t findHandle);

// --- faces -------------------------------------------------------------------------------------------------
constexpr int kNetSdkDevCapsFace = 31;
// Face capability (type 31, 36 bytes; the in block is a 4-byte size field).
struct FaceCaps_t
{
    int32_t nSize = 36;                   // 0
    char reserved0[24] = {};
    int32_t nPhotoSupport = 0;            // 28
    int32_t reserved1 = 0;
};
static_assert(sizeof(FaceCaps_t) == 36, "face caps layout");
static_assert(offsetof(FaceCaps_t, nPhotoSupport) == 28, "face caps layout");
// Asks a capability of the session's device into out. Nonzero on success.
int NetSdk_GetDevCaps(int64_t loginHandle, int capsType, void* in, void* out, int waitMs);

// A person's face (42216 bytes): name, up to 20 feature blocks, up to 5 photos (not owned).
constexpr int kFaceFeatureBlocks = 20;
constexpr int kFaceFeatureBlockSize = 2048;
constexpr int kFacePhotos = 5;
struct FaceInfo_t
{
    char szName[128] = {};                            // 0: local 8-bit
    char reserved0[648 - 128] = {};
    char features[kFaceFeatureBlocks][kFaceFeatureBlockSize] = {};  // 648
    int32_t featureLengths[kFaceFeatureBlocks] = {};  // 41608
    int32_t nPhotoCount = 0;                          // 41688
    int32_t photoLengths[kFacePhotos] = {};           // 41692
    char* photos[kFacePhotos] = {};                   // 41712
    char reserved1[42216 - 41752] = {};
};
static_assert(sizeof(FaceInfo_t) == 42216, "face info layout");
static_assert(offsetof(FaceInfo_t, features) == 648, "face info layout");
static_assert(offsetof(FaceInfo_t, featureLengths) == 41608, "face info layout");
static_assert(offsetof(FaceInfo_t, nPhotoCount) == 41688, "face info layout");
static_assert(offsetof(FaceInfo_t, photos) == 41712, "face info layout");

// The face block of an add or update (42256 bytes).
struct NetSdkFaceBlock
{
    int32_t nSize = 42256;                // 0
    char szUserID[32] = {};               // 4
    int32_t reserved = 0;
    FaceInfo_t stuFace;                   // 40
};
static_assert(sizeof(NetSdkFaceBlock) == 42256, "face block layout");
static_assert(offsetof(NetSdkFaceBlock, stuFace) == 40, "face block layout");
// The face block of a removal (36 bytes).
struct NetSdkFaceRemoveBlock
{
    int32_t nSize = 36;
    char szUserID[32] = {};
};
static_assert(sizeof(NetSdkFaceRemoveBlock) == 36, "face removal layout");
// A block that is only its size (a clear's in block, every face call's out block).
struct NetSdkSizeBlock
{
    int32_t nSize = 4;
};

constexpr int kNetSdkFaceAdd = 0;
constexpr int kNetSdkFaceUpdate = 2;
constexpr int kNetSdkFaceRemove = 3;
constexpr int kNetSdkFaceClear = 4;
// Adds (0), updates (2), removes (3) or clears (4) faces of the session's device. Nonzero on success;
// failures leave one of the face errors above (or the general ones) in NetSdk_GetLastError.
int NetSdk_OperateFaceInfo(int64_t loginHandle, int operation, void* in, void* out, int waitMs);
