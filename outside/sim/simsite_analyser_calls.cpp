// The device SDK's calls on any device of the site (the analysis calls reach cameras, recorders and
// analysers alike).
#include "sim/simsite.h"

#include "sim/simsite_analyser.h"

#include <algorithm>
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
        // A write of the call then changes what the device holds now, not what this site last read.
        RereadAnalyserConfigs(device.serialNumber, &device.analyser);
        fn(device);
        return true;
    }
    return false;
}

void Site::RefreshKeptConfigs(const std::string& serialNumber)
{
    KeptFileStamp stamp;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                     [&](const DeviceRecord& device) { return device.serialNumber == serialNumber; });
        if (it == m_devices.end())
            return;
        stamp = it->analyser.keptStamp;
    }
    // Most looks find the file as it was: they take no exclusive lock.
    if (KeptFileStampOf(serialNumber) == stamp)
        return;
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (DeviceRecord& device : m_devices) {
        if (device.serialNumber == serialNumber)
            RereadAnalyserConfigs(device.serialNumber, &device.analyser);
    }
}

} // namespace Sim
