#pragma once

#include <cstddef>
#include <cstdint>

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

// Turns a device's reply to the method into its record. Nonzero on success; 0 (record untouched) for an
// unknown method, a record too small, or a reply that does not parse.
int CfgSdk_ParseData(const char* method, const char* reply, void* record, uint32_t recordSize, int reserved);

// --- a controller's card and password records (NetSdk_ControlDevice) ----------------------------------------
// Control types: insert a record, update one, remove one by its number, clear every record of a type.
// A card removal names its cards by the descriptor's card record: its card number, or when that is empty
// its person ID (every card of the person).
constexpr int kNetSdkCtrlRecordInsert = 256;
constexpr int kNetSdkCtrlRecordUpdate = 257;
constexpr int kNetSdkCtrlRecordRemove = 258;
constexpr int kNetSdkCtrlRecordClear = 259;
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

// A card a controller holds (45576 bytes; texts zero-terminated and zero-padded).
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

// Works on the records of the session's device: an insert takes a NetSdkRecordInsert, an update and a
// clear a NetSdkRecordDescriptor (a clear needs only the type), a remove a descriptor of the 4-byte record
// number. Nonzero on success; 0 for an unknown handle, a device offline, an unknown type or a malformed block.
int NetSdk_ControlDevice(int64_t loginHandle, int controlType, void* block, int waitMs);
