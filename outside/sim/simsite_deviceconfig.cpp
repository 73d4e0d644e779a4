// What a device keeps of its configuration for the logic library, and how it answers those requests.

#include <algorithm>

#include "sim/simdevicestate.h"
#include "sim/simsite.h"

namespace Sim {

namespace {
const char kFishLinkSection[] = "FishLink";
} // namespace

bool Site::FishLinkXml(const std::string& serialNumber, std::string* xml) const
{
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        const auto device = std::find_if(m_devices.begin(), m_devices.end(), [&](const DeviceRecord& record) {
            return record.serialNumber == serialNumber;
        });
        if (device == m_devices.end() || !device->fishLinkData)
            return false;
    }
    std::string kept;
    if (!DeviceStateStore::Instance()->Read(serialNumber, kFishLinkSection, &kept))
        kept.clear();
    if (xml)
        *xml = kept;
    return true;
}

bool Site::SetFishLinkXml(const std::string& serialNumber, const std::string& xml)
{
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        const DeviceRecord* device = FindLocked(serialNumber);
        if (!device || !device->fishLinkData)
            return false;
    }
    return DeviceStateStore::Instance()->Write(serialNumber, kFishLinkSection, xml);
}

bool Site::SetRequestAnswer(const std::string& serialNumber, const std::string& request, const RequestAnswer& answer)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    device->requestAnswers[request] = answer;
    return true;
}

RequestAnswer Site::RequestAnswerOf(const std::string& serialNumber, const std::string& request) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber != serialNumber)
            continue;
        const auto it = device.requestAnswers.find(request);
        return it != device.requestAnswers.end() ? it->second : RequestAnswer();
    }
    return RequestAnswer();
}

} // namespace Sim
