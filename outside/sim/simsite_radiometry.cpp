// Thermal cameras report their rules' readings by themselves, as real ones do once a minute.
#include "sim/simsite.h"

namespace Sim {

bool Site::ReportRadiometry(const std::string& serialNumber, int64_t timeMs)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || !device->online || device->radiometryRules.empty())
            return false;
        event.kind = SiteEvent::RadiometryReported;
        event.serialNumber = device->serialNumber;
        event.address = device->address;
        event.port = device->port;
        event.reportedMs = timeMs;
    }
    Notify(event);
    return true;
}

} // namespace Sim
