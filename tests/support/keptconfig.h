#pragma once

#include "netsdk/qxnetsdk.h"
#include "sim/simsite.h"

// The configuration a simulated controller keeps under that name and channel, parsed into its record;
// false when it keeps none.
template <typename Record>
bool KeptConfig(const char* serial, const char* name, int channel, Record& record)
{
    Sim::DeviceRecord controller;
    if (!Sim::Site::Instance()->FindBySerial(serial, &controller))
        return false;
    const auto byName = controller.authority.configs.find(name);
    if (byName == controller.authority.configs.end())
        return false;
    const auto text = byName->second.find(channel);
    if (text == byName->second.end())
        return false;
    record = Record();
    return CfgSdk_ParseData(name, text->second.c_str(), &record, sizeof(Record), nullptr) != 0;
}
