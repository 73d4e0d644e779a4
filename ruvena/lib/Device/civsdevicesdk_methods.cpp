/*
 * Calls the device's named methods by filling a request record, passing it with a reply record and
 * turning the SDK's non-zero result into true. The analyser's methods go through CallDeviceMethod,
 * while the master-slave tracker's go through InvokeEx and its helpers for empty and single-point
 * requests. Device states and the restore of defaults use their own SDK calls instead. No method
 * here reads or changes the object's members, so the result depends on the arguments and the
 * device.
 */
#include "civsdevicesdk.h"

#include <cstring>

#include "Device/ivsmethodrecords.h"
#include "netsdk/ivsdevicemethod.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/qxnetsdk_ivs.h"

namespace {

// Calibration points travel as 16-bit values; the callers' points are already within 0..8191.
IvsShortPoint Point16(const int* point)
{
    IvsShortPoint out;
    // The cast keeps the low 16 bits. 8191 passes unchanged, but 40000 would arrive as -25536.
    out.nX = static_cast<int16_t>(point[0]);
    out.nY = static_cast<int16_t>(point[1]);
    return out;
}

bool InvokeEx(long login, int channel, const char* method, void* request, void* reply, int waitMs)
{
    return NetSdk_InvokeMethodEx(login, channel, method, request, reply, waitMs) != 0;
}

// A master-slave method whose request and reply are both empty.
bool InvokeEmptyEx(long login, int channel, const char* method, int waitMs)
{
    IvsMethodEmpty request;
    IvsMethodEmpty reply;
    return InvokeEx(login, channel, method, &request, &reply, waitMs);
}

bool InvokePointEx(long login, int channel, const char* method, const int* point, int waitMs)
{
    // Point16 reads two values through the pointer, so null is refused before anything is sent.
    if (!point)
        return false;
    IvsTrackerPointIn request;
    request.point = Point16(point);
    IvsMethodEmpty reply;
    return InvokeEx(login, channel, method, &request, &reply, waitMs);
}

} // namespace

bool CIvsDeviceSdk::QueryDeviceState(long login, int stateType, void* record, int recordSize, int waitMs)
{
    // The SDK call takes an address for this output; its value is not passed on, so the caller
    // learns no more than success or failure.
    int returned = 0;
    return NetSdk_GetDevConfig(login, stateType, record, recordSize, &returned, waitMs) != 0;
}

bool CIvsDeviceSdk::CallDeviceMethod(long login, int channel, const char* method, void* request, void* reply,
                                     int waitMs)
{
    return NetSdk_InvokeMethod(login, channel, method, request, reply, waitMs) != 0;
}

bool CIvsDeviceSdk::ResetInternalOptions(long login, int channel, int waitMs)
{
    IvsMethodEmpty request;
    IvsMethodEmpty reply;
    return CallDeviceMethod(login, channel, "devVideoAnalyse.resetInternalOptions", &request, &reply, waitMs);
}

bool CIvsDeviceSdk::SetModuleState(long login, int channel, int value1, int value2, int waitMs)
{
    IvsModuleStateIn request;
    request.nValue1 = value1;
    request.nValue2 = value2;
    IvsMethodEmpty reply;
    return CallDeviceMethod(login, channel, "devVideoAnalyse.setModuleState", &request, &reply, waitMs);
}

bool CIvsDeviceSdk::GetCalibratePoints(long login, int channel, void* record, int waitMs)
{
    if (!record)
        return false;
    auto* points = static_cast<IvsCalibratePointList*>(record);
    points->nSize = sizeof(IvsCalibratePointList);
    // Each entry carries its own size beside the list's, so both levels are filled in before the
    // call.
    for (IvsCalibratePoint& entry : points->points)
        entry.nSize = sizeof(IvsCalibratePoint);
    IvsMethodEmpty request;
    return InvokeEx(login, channel, "masterSlaveTracker.getCalibratePoints", &request, record, waitMs);
}

bool CIvsDeviceSdk::AddCalibratePoint(long login, int channel, const int* masterPoint, int* slavePoint, bool flag,
                                      int waitMs)
{
    if (!masterPoint || !slavePoint)
        return false;
    IvsAddCalibratePointIn request;
    request.nFlag = flag ? 1 : 0;
    request.point.master = Point16(masterPoint);
    // The slave point is narrowed like the master point, but travels as two separate fields: x as
    // azimuth, y as elevation.
    const IvsShortPoint slave = Point16(slavePoint);
    request.point.nAzimuth = slave.nX;
    request.point.nElevation = slave.nY;
    IvsAddCalibratePointOut reply;
    if (!InvokeEx(login, channel, "masterSlaveTracker.addCalibratePoint", &request, &reply, waitMs))
        return false;
    // slavePoint is both input and output. It is written after the call has succeeded, so on
    // failure the caller still holds the point it sent. A reply of -5 arrives as -5, not as 65531.
    slavePoint[0] = reply.nAzimuth;
    slavePoint[1] = reply.nElevation;
    return true;
}

bool CIvsDeviceSdk::Calibrate(long login, int channel, int waitMs)
{
    return InvokeEmptyEx(login, channel, "masterSlaveTracker.calibrate", waitMs);
}

bool CIvsDeviceSdk::MarkSceneMaxZoom(long login, int channel, int waitMs)
{
    return InvokeEmptyEx(login, channel, "masterSlaveTracker.markSceneMaxZoom", waitMs);
}

bool CIvsDeviceSdk::SelectPointTrack(long login, int channel, const int* point, int waitMs)
{
    return InvokePointEx(login, channel, "masterSlaveTracker.selectPointTrack", point, waitMs);
}

bool CIvsDeviceSdk::RemoveCalibratePoint(long login, int channel, const int* point, int waitMs)
{
    return InvokePointEx(login, channel, "masterSlaveTracker.removeCalibratePoint", point, waitMs);
}

bool CIvsDeviceSdk::RestoreDefault(long login, int waitMs)
{
    IvsRestoreDefault parameter;
    // nReserved keeps its default of 0. The call takes no channel, so the request is addressed
    // through the login alone.
    parameter.nMask = kNetSdkRestoreAnalyseSources;
    return NetSdk_ControlDevice(login, kNetSdkCtrlRestoreDefault, &parameter, waitMs) != 0;
}
