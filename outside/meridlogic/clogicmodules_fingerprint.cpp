// Fingerprint enrolment on a controller's or attendance terminal's reader.
#include "meridlogic/clogicmodules.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kAnswerDelayMs = 5;
} // namespace

int CAccessControl::CaptureFingerprint(int64_t deviceId, int32_t doorNo, const std::string& readerNo)
{
    (void)doorNo;
    (void)readerNo;
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    // Until the site's readers capture, every request is refused.
    auto event = ObserverHub::Make<AccessDeviceEvent>();
    event->m_deviceId = deviceId;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventFingerprintCaptureStarted, RequestFailed);
    return 0;
}

} // namespace MeridLogic
