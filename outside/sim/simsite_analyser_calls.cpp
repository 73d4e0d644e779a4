// The device SDK's calls on any device of the site (the analysis calls reach cameras, recorders and
// analysers alike).
#include "sim/simsite.h"

#include <chrono>
#include <thread>

namespace Sim {

bool Site::WithDevice(const std::string& address, int port, const std::function<void(DeviceRecord&)>& fn)
{
    const int latency = m_sdkLatencyUs.load();
    if (latency > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(latency));
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (DeviceRecord& device : m_devices) {
        if (device.address != address || (port != 0 && device.port != port))
            continue;
        if (!device.online)
            return false;
        fn(device);
        return true;
    }
    return false;
}

} // namespace Sim
