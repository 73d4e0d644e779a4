// The data-query module's radiometry: a thermal camera's rules, their readings over a range, and the
// readings the camera pushes every minute, answered from the simulated site.
#include <algorithm>

#include <QDateTime>

#include "orbsdk/orbsdkdataquery.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdkradiometrymsg.h"
#include "sim/simradiometry.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
const int kRadiometryDelayMs = 20;

RadiometryData_t Record(const Sim::RadiometryReading& reading, int64_t deviceId, bool utc)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(reading.timeMs, utc ? Qt::UTC : Qt::LocalTime);
    RadiometryData_t record;
    record.nYear = uint16_t(at.date().year());
    record.nMonth = uint16_t(at.date().month());
    record.nDay = uint16_t(at.date().day());
    record.nHour = uint16_t(at.time().hour());
    record.nMinute = uint16_t(at.time().minute());
    record.nSecond = uint16_t(at.time().second());
    record.nChannel = reading.channel;
    record.nRuleKey1 = reading.key1;
    record.nRuleKey2 = reading.key2;
    record.nMeterType = reading.meterType;
    record.nDeviceID = int32_t(deviceId & 0xffffffff);
    record.fTemperature = reading.celsius;
    return record;
}

int64_t DeviceNowMs(const Sim::DeviceRecord& device)
{
    return QDateTime::currentMSecsSinceEpoch() + device.clockOffsetMs;
}
} // namespace

int CORBSDKDataQuery::RadiometryResult(int64_t deviceId, const Sim::DeviceRecord& device, int channel) const
{
    if (!device.online || !device.thermal || channel < 0 || channel >= device.VideoChannelCount())
        return ORBSDK_RADIOMETRY_FAILED;
    SdkDevice_Info login;
    m_devManager->GetDevice(deviceId, &login);
    const auto user = std::find_if(device.users.begin(), device.users.end(),
                                   [&](const Sim::SimUser& u) { return u.name == login.strUser.str(); });
    if (user != device.users.end() && !user->thermalData)
        return ORBSDK_RADIOMETRY_NO_RIGHT;
    return 0;
}

int CORBSDKDataQuery::QueryRadiometryRules(int64_t deviceId, int channel)
{
    Sim::DeviceRecord device;
    if (!SiteDevice(deviceId, &device))
        return -1;
    const Sim::RequestAnswer answer = Sim::Site::Instance()->RequestAnswerOf(device.serialNumber, "QueryRadiometryRules");
    if (answer.mode == Sim::RequestAnswer::Silent)
        return 0;
    auto message = std::make_shared<ORBSDKRadiometryRulesMsg>();
    message->nMsgType = ORBSDK_MSG_RADIOMETRY_RULES;
    message->nDeviceID = deviceId;
    message->nChannel = channel;
    message->nResult = answer.mode == Sim::RequestAnswer::Fail ? int(ORBSDK_RADIOMETRY_FAILED)
                                                               : RadiometryResult(deviceId, device, channel);
    if (message->nResult == 0) {
        for (const Sim::SimRadiometryRule& rule : device.radiometryRules) {
            if (rule.channel != channel)
                continue;
            RadiometryRule_t record;
            record.nRuleKey1 = rule.key1;
            record.nRuleKey2 = rule.key2;
            record.nMeterType = rule.meterType;
            record.strName = rule.name;   // the local 8-bit code page is UTF-8 here
            message->vecRules.push_back(record);
        }
    }
    Hub().Post(message, answer.delayMs >= 0 ? answer.delayMs : kRadiometryDelayMs);
    return 0;
}

int CORBSDKDataQuery::QueryRadiometryData(const RadiometryQuery_t* query)
{
    if (query == nullptr || query->nEndTime < query->nStartTime)
        return -1;
    Sim::DeviceRecord device;
    if (!SiteDevice(query->nDeviceID, &device))
        return -1;
    const Sim::RequestAnswer answer = Sim::Site::Instance()->RequestAnswerOf(device.serialNumber, "QueryRadiometryData");
    if (answer.mode == Sim::RequestAnswer::Silent)
        return 0;
    auto message = std::make_shared<ORBSDKRadiometryDataMsg>();
    message->nMsgType = ORBSDK_MSG_RADIOMETRY_DATA;
    message->nDeviceID = query->nDeviceID;
    message->nChannel = query->nChannel;
    message->nMeterType = query->nMeterType;
    message->nStartTime = query->nStartTime;
    message->nEndTime = query->nEndTime;
    message->nResult = answer.mode == Sim::RequestAnswer::Fail ? int(ORBSDK_RADIOMETRY_FAILED)
                                                               : RadiometryResult(query->nDeviceID, device, query->nChannel);
    if (message->nResult == 0) {
        for (const Sim::RadiometryReading& reading :
             Sim::RadiometryHistory(device, query->nChannel, query->nMeterType, query->nStartTime, query->nEndTime,
                                    DeviceNowMs(device)))
            message->vecData.push_back(Record(reading, query->nDeviceID, false));
    }
    Hub().Post(message, answer.delayMs >= 0 ? answer.delayMs : kRadiometryDelayMs);
    return 0;
}

void CORBSDKDataQuery::OnSiteEvent(const Sim::SiteEvent& event)
{
    if (event.kind != Sim::SiteEvent::RadiometryReported)
        return;
    Sim::DeviceRecord device;
    if (!Sim::Site::Instance()->FindBySerial(event.serialNumber, &device))
        return;
    for (const SdkDevice_Info& held : m_devManager->GetDevices()) {
        if (held.strSerialNumber != event.serialNumber
            && !(held.strSerialNumber.empty() && held.strAddress.str() == event.address))
            continue;
        auto message = std::make_shared<ORBSDKRadiometryReportMsg>();
        message->nMsgType = ORBSDK_MSG_RADIOMETRY_REPORT;
        message->nDeviceID = held.nDeviceID;
        for (const Sim::RadiometryReading& reading : Sim::RadiometryMinute(device, event.reportedMs))
            message->vecData.push_back(Record(reading, held.nDeviceID, true));
        Hub().Post(message, kRadiometryDelayMs);
    }
}

} // namespace OrbSdk
