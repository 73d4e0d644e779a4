#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "orbsdk/orbsdkdevconfigex.h"

// Records of the local software NVR. The device records (DevConfig_*) go through the NVR service
// (IORBSDKNvrService::GetNvrConfig / SetNvrConfig), the extended records (DevConfigEx_*) through the
// device-configuration module (IORBSDKDevConfig::GetDevConfigEx / SetDevConfigEx); both are answered
// synchronously, on the caller's thread. The device records are laid out byte for byte as the NVR's
// protocol has them; the extended records keep their own fields in the protocol's layout behind the
// module's base.
namespace OrbSdk {

enum NvrConfigType : int {
    DevConfig_Type_Online = 2,
    DevConfig_Type_TimeRecordPlan = 13,
    DevConfig_Type_Device = 40,
    DevConfig_Type_HardDiskState = 49,
    DevConfig_Type_HardDiskCtrl = 50,
    DevConfig_Type_Users = 51,
};

enum DevConfigExNvrType : int {
    DevConfigEx_Type_RecordPlan = 51,
    DevConfigEx_Type_RecordControl = 53,
    DevConfigEx_Type_RecordDelay = 54,
    DevConfigEx_Type_SettingNormal = 58,
    DevConfigEx_Type_RemoteSetting = 63,
    DevConfigEx_Type_VaultorHardDiskState = 64,
    DevConfigEx_Type_VaultorPowerOff = 65,
};

// Base of the device records: the record type, a value the caller passes (always 2), the NVR's device
// identifier as decimal text (at most 31 characters) and a flag.
class DevConfig_Base
{
public:
    DevConfig_Base(int value, const char* deviceId, bool flag) : nValue(value), bFlag(flag)
    {
        std::memset(szDeviceId, 0, sizeof(szDeviceId));
        if (deviceId)
            std::strncpy(szDeviceId, deviceId, sizeof(szDeviceId) - 1);
    }
    DevConfig_Base(int value, const std::string& deviceId, bool flag) : DevConfig_Base(value, deviceId.c_str(), flag) {}
    virtual ~DevConfig_Base() { UnInit(); }
    virtual const char* GetConfigName() const = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    int GetType() const { return nType; }

    int32_t nType = 0;
    int32_t nValue = 0;
    char szDeviceId[32];
    bool bFlag = false;
    uint8_t byBasePadding[7] = {}; // part of the record: derived fields start at 56
};

// A successful read means the NVR answers.
class DevConfig_Online : public DevConfig_Base
{
public:
    DevConfig_Online(int value, const char* deviceId, bool flag) : DevConfig_Base(value, deviceId, flag)
    {
        nType = DevConfig_Type_Online;
    }
    const char* GetConfigName() const override { return "DevConfig_Online"; }
};

// One time section of a plan: the record kinds (mask of the kind bits) from begin to end; all zero is an
// unused section, an end of 24:00:00 the end of the day.
struct DevConfig_TimeSection
{
    uint32_t dwRecordMask;
    int32_t iBeginHour;
    int32_t iBeginMin;
    int32_t iBeginSec;
    int32_t iEndHour;
    int32_t iEndMin;
    int32_t iEndSec;
};

// Kind bits of a section's mask.
enum DevConfigRecordKindBit : uint32_t {
    RecordKind_Motion = 0x1,
    RecordKind_Alarm = 0x2,
    RecordKind_Regular = 0x4,
    RecordKind_MdAlarm = 0x8,
    RecordKind_Smart = 0x10,
};

// One channel's week plan, Sunday first, six sections a day.
class DevConfig_TimeRecordPlan : public DevConfig_Base
{
public:
    static constexpr int kDays = 7;
    static constexpr int kSections = 6;

    DevConfig_TimeRecordPlan(int value, const char* deviceId, bool flag) : DevConfig_Base(value, deviceId, flag)
    {
        Init();
        nType = DevConfig_Type_TimeRecordPlan;
    }
    const char* GetConfigName() const override { return "DevConfig_TimeRecordPlan"; }
    void Init() override
    {
        nChannel = 0;
        nRecordSpan = 0;
        nCarried = 0;
        nStreamType = 0;
        nReserved = 0;
    }
    void ClearSections() { std::memset(stuSections, 0, sizeof(stuSections)); }

    int32_t nChannel;
    DevConfig_TimeSection stuSections[kDays][kSections];
    int32_t nRecordSpan;
    int32_t nCarried;    // carried unchanged by the plan page
    int32_t nStreamType; // 0 main stream, other assist stream
    int32_t nReserved;
};

// The device information of a software NVR; after a successful read stuInfo.nVersion holds its version
// number (major << 16, minor in the lowest 8 bits), the texts its serial number and device type (local
// 8-bit code page) and byChanNum its storage channels.
class DevConfig_Device : public DevConfig_Base
{
public:
    DevConfig_Device(int value, const char* deviceId, bool flag) : DevConfig_Base(value, deviceId, flag)
    {
        std::memset(&stuInfo, 0, sizeof(stuInfo));
        std::memset(reserved2, 0, sizeof(reserved2));
        std::memset(szSerialNumber, 0, sizeof(szSerialNumber));
        std::memset(szDevType, 0, sizeof(szDevType));
        Init();
        nType = DevConfig_Type_Device;
    }
    DevConfig_Device(int value, const std::string& deviceId, bool flag) : DevConfig_Device(value, deviceId.c_str(), flag) {}
    const char* GetConfigName() const override { return "DevConfig_Device"; }
    void Init() override
    {
        byReserved = 0;
        byChanNum = 0;
        std::memset(reserved3, 0, sizeof(reserved3));
    }

    struct Payload
    {
        int32_t nVersion;
        char reserved[36];
    } stuInfo;
    char reserved2[56];
    char szSerialNumber[48];
    uint8_t byReserved;
    char szDevType[32];
    uint8_t byChanNum;
    char reserved3[27];
};

// A disk of the older protocol: its size in MB (the allocation when allocated, else the whole disk; 0 is
// not shown), its unused space in MB, whether it is allocated, and its number.
struct DevConfig_HardDiskInfo
{
    uint32_t dwSize;
    uint32_t dwFree;
    uint8_t byAllocated;
    uint8_t byDiskNum;
    uint8_t byReserved[2];
};

class DevConfig_HardDiskState : public DevConfig_Base
{
public:
    static constexpr int kMaxDisks = 256;

    DevConfig_HardDiskState(int value, const char* deviceId, bool flag) : DevConfig_Base(value, deviceId, flag)
    {
        std::memset(stuDisks, 0, sizeof(stuDisks));
        Init();
        nType = DevConfig_Type_HardDiskState;
    }
    const char* GetConfigName() const override { return "DevConfig_HardDiskState"; }
    void Init() override { nCount = 0; }

    uint32_t nCount;
    DevConfig_HardDiskInfo stuDisks[kMaxDisks];
};

// An allocation request of the older protocol: nGigabytes on disk nDiskNum.
class DevConfig_HardDiskCtrl : public DevConfig_Base
{
public:
    DevConfig_HardDiskCtrl(int value, const char* deviceId, bool flag) : DevConfig_Base(value, deviceId, flag)
    {
        Init();
        nType = DevConfig_Type_HardDiskCtrl;
    }
    const char* GetConfigName() const override { return "DevConfig_HardDiskCtrl"; }
    void Init() override
    {
        nDiskNum = 0;
        nReserved1 = 0;
        nGigabytes = 0;
        nReserved2 = 0;
        byOne = 0;
        byDiskNum = 0;
        byReserved[0] = byReserved[1] = 0;
    }

    uint32_t nDiskNum;
    uint32_t nReserved1;
    uint32_t nGigabytes;
    uint32_t nReserved2;
    uint8_t byOne; // sent as 1
    uint8_t byDiskNum;
    uint8_t byReserved[2];
};

struct DevConfig_Right
{
    int32_t nRightId;
    char szName[64];
};

struct DevConfig_User
{
    static constexpr int kMaxRights = 121;
    char reserved[8];
    char szName[32];
    int32_t nRightCount;
    int32_t nRights[kMaxRights];
};

// The NVR's rights, roles and users.
class DevConfig_Users : public DevConfig_Base
{
public:
    static constexpr int kMaxRights = 100;
    static constexpr int kMaxRoles = 20;
    static constexpr int kMaxUsers = 200;

    DevConfig_Users(int value, const char* deviceId, bool flag) : DevConfig_Base(value, deviceId, flag)
    {
        std::memset(stuRights, 0, sizeof(stuRights));
        std::memset(roles, 0, sizeof(roles));
        std::memset(stuUsers, 0, sizeof(stuUsers));
        std::memset(reserved3, 0, sizeof(reserved3));
        Init();
        nType = DevConfig_Type_Users;
    }
    const char* GetConfigName() const override { return "DevConfig_Users"; }
    void Init() override
    {
        nRightCount = 0;
        nRoleCount = 0;
        nUserCount = 0;
        nReserved = 0;
        reserved2[0] = reserved2[1] = 0;
    }

    uint32_t nRightCount;
    DevConfig_Right stuRights[kMaxRights];
    uint32_t nRoleCount;
    char roles[kMaxRoles][456];
    uint32_t nUserCount;
    DevConfig_User stuUsers[kMaxUsers];
    uint32_t nReserved;
    uint8_t reserved2[2];
    uint8_t reserved3[254];
};

// The records are the wire layout itself: their offsets are checked although they have virtual functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(DevConfig_Base) == 56 && offsetof(DevConfig_Base, nType) == 8
                  && offsetof(DevConfig_Base, szDeviceId) == 16 && offsetof(DevConfig_Base, bFlag) == 48,
              "device record base");
static_assert(sizeof(DevConfig_Online) == 56, "online record");
static_assert(sizeof(DevConfig_TimeSection) == 28, "time section");
static_assert(sizeof(DevConfig_TimeRecordPlan) == 1256 && offsetof(DevConfig_TimeRecordPlan, nChannel) == 56
                  && offsetof(DevConfig_TimeRecordPlan, stuSections) == 60
                  && offsetof(DevConfig_TimeRecordPlan, nRecordSpan) == 1236
                  && offsetof(DevConfig_TimeRecordPlan, nCarried) == 1240
                  && offsetof(DevConfig_TimeRecordPlan, nStreamType) == 1244
                  && offsetof(DevConfig_TimeRecordPlan, nReserved) == 1248,
              "time record plan");
static_assert(sizeof(DevConfig_Device) == 264 && offsetof(DevConfig_Device, stuInfo) == 56
                  && offsetof(DevConfig_Device, szSerialNumber) == 152 && offsetof(DevConfig_Device, szDevType) == 201
                  && offsetof(DevConfig_Device, byChanNum) == 233,
              "device record");
static_assert(offsetof(DevConfig_Device, reserved2) == 96 && offsetof(DevConfig_Device, byReserved) == 200
                  && offsetof(DevConfig_Device, reserved3) == 234,
              "device record");
static_assert(sizeof(DevConfig_HardDiskInfo) == 12 && offsetof(DevConfig_HardDiskInfo, byAllocated) == 8
                  && offsetof(DevConfig_HardDiskInfo, byDiskNum) == 9,
              "disk entry");
static_assert(sizeof(DevConfig_HardDiskState) == 3136 && offsetof(DevConfig_HardDiskState, stuDisks) == 60,
              "disk state");
static_assert(sizeof(DevConfig_HardDiskCtrl) == 80 && offsetof(DevConfig_HardDiskCtrl, nGigabytes) == 64
                  && offsetof(DevConfig_HardDiskCtrl, byOne) == 72 && offsetof(DevConfig_HardDiskCtrl, byDiskNum) == 73,
              "disk allocation");
static_assert(sizeof(DevConfig_Right) == 68 && sizeof(DevConfig_User) == 528
                  && offsetof(DevConfig_User, nRightCount) == 40,
              "user entries");
static_assert(sizeof(DevConfig_Users) == 121848 && offsetof(DevConfig_Users, stuRights) == 60
                  && offsetof(DevConfig_Users, nRoleCount) == 6860
                  && offsetof(DevConfig_Users, nUserCount) == 15984 && offsetof(DevConfig_Users, stuUsers) == 15988
                  && offsetof(DevConfig_Users, nReserved) == 121588,
              "users record");
#pragma GCC diagnostic pop

// ---- Extended records: each one's own fields, laid out as they follow the 200-byte base on the wire.

// One time section of the newer form: a flag per kind (Regular, Motion, Alarm, MD&Alarm, Smart).
struct DevConfigEx_TimeSection
{
    uint8_t byKinds[5];
    uint8_t byPadding[3];
    int32_t iBeginHour;
    int32_t iBeginMin;
    int32_t iBeginSec;
    int32_t iEndHour;
    int32_t iEndMin;
    int32_t iEndSec;
};

struct DevConfigEx_RecordPlanFields
{
    static constexpr int kSectionSlots = 48;
    int32_t nChannel;
    uint8_t byReserved;
    uint8_t byPadding[3];
    DevConfigEx_TimeSection stuSections[kSectionSlots]; // day d section s at 6 * d + s
};

struct DevConfigEx_RecordControlFields
{
    int32_t nChannel;
    uint8_t byReserved;
    uint8_t byPadding[3];
    int32_t nValue;       // sent as 300
    int32_t nRecordSpan;
    int32_t nStreamType;  // 0 main, other assist
    int32_t nAssistStream; // 2 when recording the assist stream; read back as the stream type
    int32_t nMainStream;   // 2 when recording the main stream
    int32_t nReserved;
};

struct DevConfigEx_RecordDelayFields
{
    static constexpr int kMaxPairs = 32;
    uint32_t nCount;
    int32_t nChannels[kMaxPairs];
    int32_t nDelays[kMaxPairs]; // seconds, for the channel at the same index
    uint8_t byPadding[4];
};

// A disk of the newer protocol; sizes in MB when read, the allocation in GB in a request.
struct DevConfigEx_VaultorDiskInfo
{
    uint32_t dwTotal;
    uint32_t dwAllocated;
    uint32_t dwAllocatedFree; // unused part of the allocation
    uint32_t dwFree;          // free space outside the allocation
    uint8_t byAllocated;
    uint8_t byDiskNum;
    uint8_t byReserved[2];
};

struct DevConfigEx_VaultorHardDiskFields
{
    static constexpr int kMaxDisks = 1024;
    uint32_t nCount;
    DevConfigEx_VaultorDiskInfo stuDisks[kMaxDisks];
    uint8_t byPadding[4];
};

// Offsets below are the wire offsets less the 200 bytes of the base.
static_assert(sizeof(DevConfigEx_TimeSection) == 32 && offsetof(DevConfigEx_TimeSection, iBeginHour) == 8
                  && offsetof(DevConfigEx_TimeSection, iEndSec) == 28,
              "newer time section");
static_assert(sizeof(DevConfigEx_RecordPlanFields) == 1744 - 200 && offsetof(DevConfigEx_RecordPlanFields, stuSections) == 8,
              "record plan");
static_assert(sizeof(DevConfigEx_RecordControlFields) == 232 - 200 && offsetof(DevConfigEx_RecordControlFields, nValue) == 8
                  && offsetof(DevConfigEx_RecordControlFields, nRecordSpan) == 12
                  && offsetof(DevConfigEx_RecordControlFields, nStreamType) == 16
                  && offsetof(DevConfigEx_RecordControlFields, nAssistStream) == 20
                  && offsetof(DevConfigEx_RecordControlFields, nMainStream) == 24
                  && offsetof(DevConfigEx_RecordControlFields, nReserved) == 28,
              "record control");
static_assert(sizeof(DevConfigEx_RecordDelayFields) == 464 - 200 && offsetof(DevConfigEx_RecordDelayFields, nChannels) == 4
                  && offsetof(DevConfigEx_RecordDelayFields, nDelays) == 132,
              "record delay");
static_assert(sizeof(DevConfigEx_VaultorDiskInfo) == 20 && offsetof(DevConfigEx_VaultorDiskInfo, byAllocated) == 16
                  && offsetof(DevConfigEx_VaultorDiskInfo, byDiskNum) == 17,
              "newer disk entry");
static_assert(sizeof(DevConfigEx_VaultorHardDiskFields) == 20688 - 200
                  && offsetof(DevConfigEx_VaultorHardDiskFields, stuDisks) == 4,
              "newer disk state");

class DevConfigEx_RecordPlan : public DevConfigEx_Base, public DevConfigEx_RecordPlanFields
{
public:
    DevConfigEx_RecordPlan(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        Init();
        Stamp(DevConfigEx_Type_RecordPlan);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_RecordPlan(*this); }
    ~DevConfigEx_RecordPlan() override { DevConfigEx_Base::UnInit(); }
    void Init() override
    {
        nChannel = 0;
        byReserved = 0;
        std::memset(byPadding, 0, sizeof(byPadding));
        std::memset(stuSections, 0, sizeof(stuSections));
    }
    DevConfigEx_TimeSection& Section(int day, int section) { return stuSections[6 * day + section]; }
};

class DevConfigEx_RecordControl : public DevConfigEx_Base, public DevConfigEx_RecordControlFields
{
public:
    DevConfigEx_RecordControl(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        Init();
        Stamp(DevConfigEx_Type_RecordControl);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_RecordControl(*this); }
    ~DevConfigEx_RecordControl() override { DevConfigEx_Base::UnInit(); }
    void Init() override
    {
        nChannel = 0;
        byReserved = 0;
        std::memset(byPadding, 0, sizeof(byPadding));
        nValue = 0;
        nRecordSpan = 0;
        nStreamType = -1;
        nAssistStream = -1;
        nMainStream = -1;
        nReserved = -1;
    }
};

class DevConfigEx_RecordDelay : public DevConfigEx_Base, public DevConfigEx_RecordDelayFields
{
public:
    DevConfigEx_RecordDelay(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        std::memset(nChannels, 0, sizeof(nChannels));
        std::memset(nDelays, 0, sizeof(nDelays));
        std::memset(byPadding, 0, sizeof(byPadding));
        Init();
        Stamp(DevConfigEx_Type_RecordDelay);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_RecordDelay(*this); }
    ~DevConfigEx_RecordDelay() override { DevConfigEx_Base::UnInit(); }
    void Init() override { nCount = 0; }
};

// The NVR's normal settings; the client reads and writes only the disk strategy (0 "Stop", 1 "Overwrite").
class DevConfigEx_SettingNormal : public DevConfigEx_Base
{
public:
    DevConfigEx_SettingNormal(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        Init();
        Stamp(DevConfigEx_Type_SettingNormal);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_SettingNormal(*this); }
    ~DevConfigEx_SettingNormal() override { UnInit(); }
    void Init() override
    {
        nReserved1 = 0;
        pTexts = nullptr;
        nTextCount = 0;
        pTexts2 = nullptr;
        nTextCount2 = 0;
        nReserved2 = 0;
        byDiskStrategy = 0;
    }
    // Frees the two text arrays the module may have filled; null arrays stay null.
    void UnInit() override
    {
        delete[] pTexts;
        pTexts = nullptr;
        nTextCount = 0;
        delete[] pTexts2;
        pTexts2 = nullptr;
        nTextCount2 = 0;
    }

    int32_t nReserved1;
    uint8_t byPadding1[4] = {};
    wkl::DStr strReserved1;
    wkl::DStr* pTexts;
    uint32_t nTextCount;
    wkl::DStr strReserved2;
    wkl::DStr* pTexts2;
    uint32_t nTextCount2;
    wkl::DStr strReserved3;
    int32_t nReserved2;
    uint8_t byDiskStrategy;
    uint8_t byPadding2[3] = {};
};

// Which camera records into one NVR channel.
struct RemoteChannelInfo_t
{
    wkl::DStr strReserved1;
    uint8_t byEnable = 0; // 1 a camera is bound
    uint8_t byPadding1[3] = {};
    int32_t nIndex = 0;   // NVR channel
    wkl::DStr strAddress;
    int32_t nPort = 37777;
    int32_t nChannel = 0; // channel on the camera's device
    int32_t nReserved1[2] = {};
    wkl::DStr strUser;
    wkl::DStr strPassword;
    wkl::DStr strName;
    wkl::DStr strReserved2;
    uint8_t byReserved = 0;
    uint8_t byPadding2[3] = {};
    int32_t nOne = 0; // written 1
    wkl::DStr strReserved3;
    int32_t nReserved2[3] = {};
    uint8_t byPadding3[4] = {};
    wkl::DStr strReserved4[2];
    int32_t nReserved3 = 0;
    uint8_t byPadding4[4] = {};
};

// The NVR's remote channels. Freed with Release().
class DevConfigEx_RemoteSetting : public DevConfigEx_Base
{
public:
    static constexpr int kMaxEntries = 1024;

    DevConfigEx_RemoteSetting(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        Init();
        Stamp(DevConfigEx_Type_RemoteSetting);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_RemoteSetting(*this); }
    void Init() override { nCount = 0; }

    uint32_t nCount; // NVR channels the record describes
    uint8_t byReserved[4] = {};
    RemoteChannelInfo_t stuChannels[kMaxEntries];

protected:
    ~DevConfigEx_RemoteSetting() override { DevConfigEx_Base::UnInit(); }
};

// The NVR's disks; also the allocation request (one entry: disk number and GB, 0 releasing the disk).
class DevConfigEx_VAULTORHardDiskState : public DevConfigEx_Base, public DevConfigEx_VaultorHardDiskFields
{
public:
    DevConfigEx_VAULTORHardDiskState(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        std::memset(stuDisks, 0, sizeof(stuDisks));
        std::memset(byPadding, 0, sizeof(byPadding));
        Init();
        Stamp(DevConfigEx_Type_VaultorHardDiskState);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_VAULTORHardDiskState(*this); }
    ~DevConfigEx_VAULTORHardDiskState() override { DevConfigEx_Base::UnInit(); }
    void Init() override { nCount = 0; }
};

// Asks the software NVR to power off when sent: it ends its service and its recorder. The record type
// is the whole request.
class DevConfigEx_VAULTORPowerOff : public DevConfigEx_Base
{
public:
    DevConfigEx_VAULTORPowerOff(DevLogin_Info login, bool flag) : DevConfigEx_Base(std::move(login), flag)
    {
        Init();
        Stamp(DevConfigEx_Type_VaultorPowerOff);
    }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_VAULTORPowerOff(*this); }
    ~DevConfigEx_VAULTORPowerOff() override { DevConfigEx_Base::UnInit(); }
    void Init() override { nReserved = 0; }

    int32_t nReserved;
    uint8_t byPadding[4] = {};
};

// Every extended record is the 200-byte base followed by its own fields.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(DevConfigEx_RecordPlan) == 1744 && offsetof(DevConfigEx_RecordPlan, nChannel) == 200
                  && offsetof(DevConfigEx_RecordPlan, stuSections) == 208,
              "record plan");
static_assert(sizeof(DevConfigEx_RecordControl) == 232 && offsetof(DevConfigEx_RecordControl, nValue) == 208
                  && offsetof(DevConfigEx_RecordControl, nReserved) == 228,
              "record control");
static_assert(sizeof(DevConfigEx_RecordDelay) == 464 && offsetof(DevConfigEx_RecordDelay, nChannels) == 204
                  && offsetof(DevConfigEx_RecordDelay, nDelays) == 332,
              "record delay");
static_assert(sizeof(DevConfigEx_SettingNormal) == 296 && offsetof(DevConfigEx_SettingNormal, nReserved1) == 200
                  && offsetof(DevConfigEx_SettingNormal, strReserved1) == 208
                  && offsetof(DevConfigEx_SettingNormal, pTexts) == 224
                  && offsetof(DevConfigEx_SettingNormal, nTextCount) == 232
                  && offsetof(DevConfigEx_SettingNormal, strReserved2) == 240
                  && offsetof(DevConfigEx_SettingNormal, pTexts2) == 256
                  && offsetof(DevConfigEx_SettingNormal, nTextCount2) == 264
                  && offsetof(DevConfigEx_SettingNormal, strReserved3) == 272
                  && offsetof(DevConfigEx_SettingNormal, nReserved2) == 288
                  && offsetof(DevConfigEx_SettingNormal, byDiskStrategy) == 292,
              "normal settings");
static_assert(sizeof(RemoteChannelInfo_t) == 200 && offsetof(RemoteChannelInfo_t, byEnable) == 16
                  && offsetof(RemoteChannelInfo_t, nIndex) == 20 && offsetof(RemoteChannelInfo_t, strAddress) == 24
                  && offsetof(RemoteChannelInfo_t, nPort) == 40 && offsetof(RemoteChannelInfo_t, nChannel) == 44
                  && offsetof(RemoteChannelInfo_t, nReserved1) == 48 && offsetof(RemoteChannelInfo_t, strUser) == 56
                  && offsetof(RemoteChannelInfo_t, strPassword) == 72 && offsetof(RemoteChannelInfo_t, strName) == 88
                  && offsetof(RemoteChannelInfo_t, strReserved2) == 104
                  && offsetof(RemoteChannelInfo_t, byReserved) == 120 && offsetof(RemoteChannelInfo_t, nOne) == 124
                  && offsetof(RemoteChannelInfo_t, strReserved3) == 128
                  && offsetof(RemoteChannelInfo_t, nReserved2) == 144
                  && offsetof(RemoteChannelInfo_t, strReserved4) == 160
                  && offsetof(RemoteChannelInfo_t, nReserved3) == 192,
              "remote channel entry");
static_assert(sizeof(DevConfigEx_RemoteSetting) == 205008 && offsetof(DevConfigEx_RemoteSetting, nCount) == 200
                  && offsetof(DevConfigEx_RemoteSetting, stuChannels) == 208,
              "remote setting");
static_assert(sizeof(DevConfigEx_VAULTORHardDiskState) == 20688
                  && offsetof(DevConfigEx_VAULTORHardDiskState, stuDisks) == 204,
              "newer disk state");
static_assert(sizeof(DevConfigEx_VAULTORPowerOff) == 208 && offsetof(DevConfigEx_VAULTORPowerOff, nReserved) == 200,
              "power off");
#pragma GCC diagnostic pop

} // namespace OrbSdk
