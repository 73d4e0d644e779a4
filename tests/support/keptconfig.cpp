/*
 * Finds a simulated controller's configuration text by name, then by channel, and parses it into
 * the caller's buffer; a failed lookup leaves that buffer untouched.
 */
#include "support/keptconfig.h"

#include "netsdk/qxnetsdk.h"

bool ParseKeptConfig(const Sim::DeviceRecord& controller, const char* name, int channel, void* record, int size)
{
    const auto byName = controller.authority.configs.find(name);
    if (byName == controller.authority.configs.end())
        return false;
    const auto text = byName->second.find(channel);
    if (text == byName->second.end())
        return false;
    return CfgSdk_ParseData(name, text->second.c_str(), record, size, nullptr) != 0;
}
