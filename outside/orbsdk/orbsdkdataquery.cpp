// The data-query module: what thermal cameras, laser range finders and IoT hosts of the site answer.
#include "orbsdk/orbsdkdataquery.h"

#include <algorithm>
#include <cmath>

#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdksensormsg.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
// Delay of a device's answer, as from a real device.
const int kMessageDelayMs = 5;
// How long an IoT host takes to take a data query and to send each further batch.
const int kSensorBeginDelayMs = 15;
const int kSensorBatchDelayMs = 10;

int64_t CeilSecs(int64_t ms)
{
    return ms >= 0 ? (ms + 999) / 1000 : -((-ms) / 1000);
}

int64_t FloorSecs(int64_t ms)
{
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
} // namespace

CORBSDKDataQuery::CORBSDKDataQuery(CORBSDKDevManager* devManager)
    : CModuleBase<IORBSDKDataQuery>(ORBSDK_MODULE_DATAQUERY, "orbsdk-dataquery"), m_devManager(devManager)
{
}

bool CORBSDKDataQuery::SiteDevice(int64_t deviceId, Sim::DeviceRecord* device) const
{
    SdkDevice_Info login;
    if (m_devManager->GetDevice(deviceId, &login) != 0)
        return false;
    Sim::Site* site = Sim::Site::Instance();
    if (!login.strSerialNumber.empty() && site->FindBySerial(login.strSerialNumber, device))
        return true;
    if (!site->FindByAddress(login.strAddress.str(), login.nPort, device))
        device->online = false;  // held, but nothing answers there
    return true;
}

int CORBSDKDataQuery::QueryPointTemperature(int64_t deviceId, int channel, int x, int y)
{
    if (channel < 0 || x < 0 || x > 8192 || y < 0 || y > 8192)
        return -1;
    Sim::DeviceRecord device;
    if (!SiteDevice(deviceId, &device))
        return -1;
    auto message = std::make_shared<ORBSDKTemperatureMsg>();
    message->nMsgType = ORBSDK_MSG_POINT_TEMPERATURE;
    message->nDeviceID = deviceId;
    message->nChannel = channel;
    message->nX = x;
    message->nY = y;
    const bool answers = device.online && device.thermal && channel < std::max(1, device.VideoChannelCount());
    message->nResult = answers ? 0 : 1;
    if (answers) {
        // The picture warms from its left edge to its right edge; tenths of a degree, as devices report.
        const float raw = device.temperature + device.temperatureSpread * static_cast<float>(x) / 8192.0f;
        message->fTemperature = std::round(raw * 10.0f) / 10.0f;
        message->nUnit = ORBSDK_TEMPERATURE_CELSIUS;
    }
    Hub().Post(message, kMessageDelayMs);
    return 0;
}

int CORBSDKDataQuery::QueryLaserDistance(int64_t deviceId, int channel)
{
    if (channel < 0)
        return -1;
    Sim::DeviceRecord device;
    if (!SiteDevice(deviceId, &device))
        return -1;
    auto message = std::make_shared<ORBSDKLaserDistanceMsg>();
    message->nMsgType = ORBSDK_MSG_LASER_DISTANCE;
    message->nDeviceID = deviceId;
    message->nChannel = channel;
    // A measurement can fail on a laser dome too (no echo): tests inject it by the operation's name.
    const bool answers = device.online && device.ChannelHasLaser(channel) &&
                         !Sim::PtzDomes::Instance()->TakeRefusal("QueryLaserDistance");
    message->nResult = answers ? 0 : 1;
    if (answers)
        message->fDistance = static_cast<float>(device.laserDistance);
    Hub().Post(message, kMessageDelayMs);
    return 0;
}

int CORBSDKDataQuery::QuerySensorList(int64_t deviceId)
{
    Sim::DeviceRecord device;
    if (!SiteDevice(deviceId, &device))
        return -1;
    auto message = std::make_shared<ORBSDKSensorListMsg>();
    message->nMsgType = ORBSDK_MSG_SENSOR_LIST;
    message->nDeviceID = deviceId;
    std::vector<Sim::SimSensor> sensors;
    if (device.online && Sim::Site::Instance()->SensorList(device.serialNumber, &sensors)) {
        for (const Sim::SimSensor& sensor : sensors) {
            OrbSensorInfo_t info;
            info.nAccessPoint = sensor.accessPoint;
            info.nKey = sensor.key;
            info.nSensorType = sensor.type;
            info.nPreviewChannel = sensor.previewChannel;
            info.strName = sensor.name;
            message->vecSensor.push_back(info);
        }
    } else {
        message->nResult = kSensorFailed;
    }
    Hub().Post(message, kMessageDelayMs);
    return 0;
}

int CORBSDKDataQuery::QuerySensorData(int64_t deviceId, int accessPoint, int64_t beginMs, int64_t endMs,
                                      const std::set<int32_t>& sensorTypes, const std::set<int32_t>& statuses)
{
    if (endMs < beginMs)
        return -1;
    Sim::DeviceRecord device;
    if (!SiteDevice(deviceId, &device))
        return -1;
    std::vector<Sim::SensorReading> readings;
    int result = kSensorFailed;
    if (device.online) {
        result = Sim::Site::Instance()->QuerySensorReadings(
            device.serialNumber, accessPoint, CeilSecs(beginMs), FloorSecs(endMs),
            std::set<int>(sensorTypes.begin(), sensorTypes.end()), std::set<int>(statuses.begin(), statuses.end()),
            &readings);
    }

    // A new query replaces the device's running one: what is still queued of that goes nowhere.
    uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(m_sensorQueries->mutex);
        number = m_sensorQueries->next++;
        m_sensorQueries->running[deviceId] = number;
    }
    const std::weak_ptr<SensorQueries> queries = m_sensorQueries;
    auto current = [queries, deviceId, number]() {
        const auto shared = queries.lock();
        if (!shared)
            return false;
        std::lock_guard<std::mutex> lock(shared->mutex);
        const auto it = shared->running.find(deviceId);
        return it != shared->running.end() && it->second == number;
    };
    auto message = [deviceId, accessPoint](int type, int32_t messageResult) {
        auto made = std::make_shared<ORBSDKSensorDataMsg>();
        made->nMsgType = type;
        made->nResult = messageResult;
        made->nDeviceID = deviceId;
        made->nAccessPoint = accessPoint;
        return made;
    };

    // The last message of a query takes it off the running ones as it goes out.
    const std::weak_ptr<SensorQueries> ending = m_sensorQueries;
    auto last = [current, ending, deviceId]() {
        if (!current())
            return false;
        if (const auto shared = ending.lock()) {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->running.erase(deviceId);
        }
        return true;
    };
    int delay = kSensorBeginDelayMs;
    if (result != 0) {
        // The refusal is the query's only answer.
        Hub().Post(message(ORBSDK_MSG_SENSOR_DATA_BEGIN, result), delay, last);
        return 0;
    }
    Hub().Post(message(ORBSDK_MSG_SENSOR_DATA_BEGIN, result), delay, current);
    int batch = 0;
    for (size_t first = 0; first < readings.size(); first += kSensorBatch, ++batch) {
        auto data = message(ORBSDK_MSG_SENSOR_DATA, 0);
        data->nBatch = batch;
        const size_t last = std::min(readings.size(), first + kSensorBatch);
        data->vecData.reserve(last - first);
        for (size_t i = first; i < last; ++i) {
            const Sim::SensorReading& reading = readings[i];
            OrbSensorData_t record;
            record.nAccessPoint = reading.accessPoint;
            record.nKey = reading.key;
            record.nSensorType = reading.type;
            record.nPreviewChannel = reading.previewChannel;
            record.strPositionName = reading.positionName;
            record.nStatus = reading.status;
            record.nTime = reading.timeSecs;
            record.nValue = reading.value;
            data->vecData.push_back(std::move(record));
        }
        delay += kSensorBatchDelayMs;
        Hub().Post(data, delay, current);
    }
    Hub().Post(message(ORBSDK_MSG_SENSOR_DATA_END, 0), delay + kMessageDelayMs, last);
    return 0;
}

int CORBSDKDataQuery::CancelSensorQuery(int64_t deviceId)
{
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> lock(m_sensorQueries->mutex);
        wasRunning = m_sensorQueries->running.erase(deviceId) > 0;
    }
    // A batch of it may be on its way to a callback right now.
    Hub().WaitForDelivery();
    return wasRunning ? 0 : -1;
}

} // namespace OrbSdk
