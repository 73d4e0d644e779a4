// Named methods of an analysing device (NetSdk_InvokeMethod, NetSdk_InvokeMethodEx).
#include "netsdk/qxnetsdk_ivs.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "netsdk/qxnetsdkivssession.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;

namespace {

int32_t SizeOf(const void* record)
{
    int32_t size = 0;
    std::memcpy(&size, record, sizeof size);
    return size;
}

int16_t Short(const void* record, size_t offset)
{
    int16_t value = 0;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

void PutShort(void* record, size_t offset, int16_t value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

struct Method
{
    const char* name;
    int32_t requestSize;
    int32_t replySize;
    std::function<bool(Sim::DeviceRecord&, int, void*, void*)> run;
};

const std::vector<Method>& Methods()
{
    static const std::vector<Method> methods = {
        {"devVideoAnalyse.resetInternalOptions", 4, 4,
         [](Sim::DeviceRecord& device, int channel, void*, void*) {
             return NetSdkIvs::ResetChannelOptions(device, channel);
         }},
        {"devVideoAnalyse.setModuleState", 12, 4,
         [](Sim::DeviceRecord& device, int channel, void* request, void*) {
             int32_t values[2] = {};
             std::memcpy(values, static_cast<const char*>(request) + 4, sizeof values);
             device.analyser.moduleStates[channel] = {values[0], values[1]};
             return true;
         }},
        {"devVideoAnalyse.testCalibrateWithScreenPoints", 16, 16,
         [](Sim::DeviceRecord& device, int channel, void* request, void* reply) {
             int32_t kind = 0;
             std::memcpy(&kind, static_cast<const char*>(request) + 12, sizeof kind);
             const double length = NetSdkIvs::TestStaffLength(device, channel, Short(request, 4), Short(request, 6),
                                                              Short(request, 8), Short(request, 10), kind);
             std::memcpy(static_cast<char*>(reply) + 8, &length, sizeof length);
             return true;
         }},
        {"masterSlaveTracker.getCalibratePoints", 4, 3080,
         [](Sim::DeviceRecord& device, int channel, void*, void* reply) {
             NetSdkIvs::PutCalibratePoints(device.analyser.calibratePoints[channel], reply);
             return true;
         }},
        {"masterSlaveTracker.addCalibratePoint", 20, 8,
         [](Sim::DeviceRecord& device, int channel, void* request, void* reply) {
             auto& points = device.analyser.calibratePoints[channel];
             if (points.size() >= 256)
                 return Fail(kNetSdkErrorBadBlock);
             Sim::SimCalibratePoint point;
             point.masterX = Short(request, 12);
             point.masterY = Short(request, 14);
             // The slave looks where it is told; the analyser answers the point it keeps.
             point.slaveX = Short(request, 16);
             point.slaveY = Short(request, 18);
             points.push_back(point);
             PutShort(reply, 4, point.slaveX);
             PutShort(reply, 6, point.slaveY);
             return true;
         }},
        {"masterSlaveTracker.removeCalibratePoint", 8, 4,
         [](Sim::DeviceRecord& device, int channel, void* request, void*) {
             return NetSdkIvs::RemoveCalibratePoint(&device.analyser.calibratePoints[channel], Short(request, 4),
                                                    Short(request, 6))
                        || Fail(kNetSdkErrorNoRecord);
         }},
        {"masterSlaveTracker.selectPointTrack", 8, 4,
         [](Sim::DeviceRecord& device, int channel, void* request, void*) {
             device.analyser.trackedPoints[channel] = {Short(request, 4), Short(request, 6)};
             return true;
         }},
        {"masterSlaveTracker.calibrate", 4, 4,
         [](Sim::DeviceRecord& device, int, void*, void*) {
             ++device.analyser.calibrations;
             return true;
         }},
        {"masterSlaveTracker.markSceneMaxZoom", 4, 4, [](Sim::DeviceRecord&, int, void*, void*) { return true; }},
    };
    return methods;
}

int Invoke(int64_t loginHandle, int channel, const char* method, void* request, void* reply)
{
    if (!method || !request || !reply)
        return Fail(kNetSdkErrorBadBlock), 0;
    const auto& methods = Methods();
    const auto it = std::find_if(methods.begin(), methods.end(),
                                 [method](const Method& m) { return std::strcmp(m.name, method) == 0; });
    if (it == methods.end() || SizeOf(request) != it->requestSize || SizeOf(reply) != it->replySize)
        return Fail(kNetSdkErrorBadBlock), 0;
    return NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!NetSdkIvs::AnalysisChannelFits(device, channel))
            return Fail(kNetSdkErrorBadBlock);
        if (device.tracking.masterSlave.present && std::strncmp(it->name, "masterSlaveTracker.", 19) == 0)
            return NetSdkIvs::TrackerMethod(device, channel, it->name, request, reply);
        return it->run(device, channel, request, reply);
    }) ? 1 : 0;
}

} // namespace

namespace NetSdkIvs {

void PutCalibratePoints(const std::vector<Sim::SimCalibratePoint>& points, void* reply)
{
    const int32_t count = static_cast<int32_t>(std::min<size_t>(points.size(), 256));
    std::memcpy(static_cast<char*>(reply) + 4, &count, sizeof count);
    for (int32_t i = 0; i < count; ++i) {
        const size_t entry = 8 + size_t(i) * 12;
        const int32_t size = 12;
        std::memcpy(static_cast<char*>(reply) + entry, &size, sizeof size);
        PutShort(reply, entry + 4, points[size_t(i)].masterX);
        PutShort(reply, entry + 6, points[size_t(i)].masterY);
        PutShort(reply, entry + 8, points[size_t(i)].slaveX);
        PutShort(reply, entry + 10, points[size_t(i)].slaveY);
    }
}

bool RemoveCalibratePoint(std::vector<Sim::SimCalibratePoint>* points, int16_t masterX, int16_t masterY)
{
    const auto before = points->size();
    points->erase(std::remove_if(points->begin(), points->end(),
                                 [masterX, masterY](const Sim::SimCalibratePoint& p) {
                                     return p.masterX == masterX && p.masterY == masterY;
                                 }),
                  points->end());
    return points->size() < before;
}

} // namespace NetSdkIvs

int NetSdk_InvokeMethod(int64_t loginHandle, int channel, const char* method, void* request, void* reply, int)
{
    return Invoke(loginHandle, channel, method, request, reply);
}

int NetSdk_InvokeMethodEx(int64_t loginHandle, int channel, const char* method, void* request, void* reply, int)
{
    return Invoke(loginHandle, channel, method, request, reply);
}
