#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "orbsdk/orbsdkdevconfigex.h"

// Records of the local software NVR: the device information query of the NVR service
// (IORBSDKNvrService::GetNvrConfig) and the power-off request of the device-configuration module
// (IORBSDKDevConfig::SetDevConfigEx). Both are answered at once, on the caller's thread.
namespace OrbSdk {

enum NvrConfigType : int {
    DevConfig_Type_Device = 40,
};

enum DevConfigExNvrType : int {
    DevConfigEx_Type_VaultorPowerOff = 65,
};

// Base of the NVR service's query records: the kind of query, the device it is about (its identifier as
// text, at most 32 characters) and a flag.
class DevConfig_Base
{
public:
    DevConfig_Base(int kind, const std::string& deviceId, bool flag) : nKind(kind), bFlag(flag)
    {
        std::strncpy(szDeviceId, deviceId.c_str(), sizeof(szDeviceId) - 1);
    }
    virtual ~DevConfig_Base() = default;
    virtual int GetType() const = 0;

    int32_t nKind = 0;
    char szDeviceId[33] = {};
    bool bFlag = false;
};

// The device information of a software NVR; after a successful query nVersion holds its version number,
// the texts its serial number and device type (local 8-bit code page) and byChanNum its storage channels.
class DevConfig_Device : public DevConfig_Base
{
public:
    DevConfig_Device(int kind, const std::string& deviceId, bool flag) : DevConfig_Base(kind, deviceId, flag) {}
    int GetType() const override { return DevConfig_Type_Device; }

    struct Payload
    {
        int32_t nVersion;
        char reserved[36];
    } stuInfo = {};
    char reserved2[56] = {};
    char szSerialNumber[48] = {};
    uint8_t byReserved = 0;
    char szDevType[32] = {};
    uint8_t byChanNum = 0;
    char reserved3[27] = {};
};
static_assert(sizeof(DevConfig_Device::Payload) == 40, "device information payload");

// Asks the software NVR to power off (nPowerOff 2): it ends its service and its recorder.
class DevConfigEx_VAULTORPowerOff : public DevConfigEx_Base
{
public:
    DevConfigEx_VAULTORPowerOff(const DevLogin_Info& login, bool flag) : DevConfigEx_Base(login, flag) {}
    int GetType() const override { return DevConfigEx_Type_VaultorPowerOff; }

    int32_t nPowerOff = 2;
    int32_t nReserved[3] = {};
};

} // namespace OrbSdk
