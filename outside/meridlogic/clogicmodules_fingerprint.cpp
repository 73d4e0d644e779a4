// Fingerprint enrolment on a controller's or attendance terminal's reader.
#include "meridlogic/clogicmodules.h"
#include "sim/simsite.h"

#include <QString>

namespace MeridLogic {

namespace {
constexpr int kAnswerDelayMs = 5;
const char kCaptureRequest[] = "CaptureFingerprint";

// The reader number as the caller writes it: decimal digits only, 0 when it is not one.
int ReaderNumberOf(const std::string& text)
{
    bool ok = false;
    const int number = QString::fromStdString(text).toInt(&ok, 10);
    return ok && number > 0 ? number : 0;
}
} // namespace

// The answer (1161) says whether the reader took the request; the template follows later as the device's
// own access event 23, through the alarm module.
int CAccessControl::CaptureFingerprint(int64_t deviceId, int32_t doorNo, const std::string& readerNo)
{
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    Sim::Site* site = Sim::Site::Instance();
    const Sim::RequestAnswer how = site->RequestAnswerOf(serial, kCaptureRequest);
    if (how.mode == Sim::RequestAnswer::Silent)
        return 0;
    // A device that refuses does not capture either.
    const bool started = online && how.mode != Sim::RequestAnswer::Fail &&
                         site->CaptureFingerprint(serial, doorNo, ReaderNumberOf(readerNo));
    auto event = ObserverHub::Make<AccessDeviceEvent>();
    event->m_deviceId = deviceId;
    m_hub.Post(how.delayMs >= 0 ? how.delayMs : kAnswerDelayMs, event, LogicEventResponse,
               EventFingerprintCaptureStarted, started ? RequestOk : RequestFailed);
    return 0;
}

} // namespace MeridLogic
