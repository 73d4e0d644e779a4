#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QtGlobal>

#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"

// Logs a device into the entity's device manager, as the client does for each device of its list; channels
// are the identifiers of its video channels in order.
inline void AddSdkDevice(OrbSdk::IORBSDKEntity* entity, qint64 id, const char* serial, const char* address,
                         const std::vector<int64_t>& channels, const std::string& user = std::string())
{
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = id;
    device.strSerialNumber = serial;
    device.strAddress = address;
    device.nPort = 37777;
    device.strUser = user;
    device.vecVideoChannelIDs = channels;
    dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER))->AddDevice(device);
}

// The same with the channels numbered from 0.
inline void AddSdkDevice(OrbSdk::IORBSDKEntity* entity, qint64 id, const char* serial, const char* address,
                         int channels)
{
    std::vector<int64_t> ids;
    for (int i = 0; i < channels; ++i)
        ids.push_back(i);
    AddSdkDevice(entity, id, serial, address, ids);
}
