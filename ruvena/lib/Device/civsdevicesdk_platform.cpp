/*
 * Holds one platform session handle per object and runs login, logout and the loading of channels
 * and groups on it. CreatePlatformSession has to come first, because the later calls pass
 * m_platformHandle on as it stands. The two loaders allocate arrays for the SDK to fill, and the
 * caller owns them until it calls the matching release method.
 */
#include "civsdevicesdk.h"

#include <cstring>

namespace {

template <size_t N>
void CopyCode(char (&field)[N], const char* code)
{
    // Zeroing the field and copying at most N - 1 characters keeps it terminated; a longer code is
    // cut and a null one leaves the field empty.
    std::memset(field, 0, N);
    if (code)
        std::strncpy(field, code, N - 1);
}

} // namespace

int CIvsDeviceSdk::CreatePlatformSession(int type)
{
    if (m_platformHandle != 0)
        return 0;
    int32_t handle = 0;
    const int result = ORBSDK_Create(type, &handle);
    if (result == 0)
        m_platformHandle = handle;
    return result;
}

int CIvsDeviceSdk::PlatformLogin(tagLoginInfo info)
{
    return ORBSDK_Login(m_platformHandle, &info, kPlatformWaitMs);
}

int CIvsDeviceSdk::PlatformLogout()
{
    return ORBSDK_Logout(m_platformHandle, kPlatformWaitMs);
}

int CIvsDeviceSdk::PlatformDestroy()
{
    if (m_platformHandle == 0)
        return 0;
    const int result = ORBSDK_Destroy(m_platformHandle);
    // A failed destroy keeps the handle, so the call can be repeated.
    if (result == 0)
        m_platformHandle = 0;
    return result;
}

int CIvsDeviceSdk::GetPlatformChannels(const char* deviceCode, unsigned count, ORBSDK_ChannelList* out)
{
    if (!out)
        return ORBSDK_ERR_PARAM;
    std::memset(out, 0, sizeof *out);
    CopyCode(out->szDeviceCode, deviceCode);
    out->nCount = count;
    out->pChannels = count ? new ORBSDK_ChannelInfo[count]() : nullptr;
    const int result = ORBSDK_GetChannelInfo(m_platformHandle, out);
    if (result != 0)
        ReleasePlatformChannels(out);
    return result;
}

void CIvsDeviceSdk::ReleasePlatformChannels(ORBSDK_ChannelList* list)
{
    if (!list)
        return;
    delete[] list->pChannels;
    // With the pointer null and the counts 0, releasing the same list again does nothing.
    list->pChannels = nullptr;
    list->nCount = 0;
    list->nRetCount = 0;
}

int CIvsDeviceSdk::LoadPlatformGroup(const char* groupCode, ORBSDK_DGroupInfo* out)
{
    if (!out)
        return ORBSDK_ERR_PARAM;
    int result = ORBSDK_LoadDGroupInfoLayered(m_platformHandle, groupCode, kPlatformGroupWaitMs);
    if (result != 0)
        return result;
    int groupCount = 0;
    int deviceCount = 0;
    result = ORBSDK_GetDGroupCount(m_platformHandle, groupCode, &groupCount, &deviceCount);
    if (result != 0)
        return result;
    // The record is first touched here, so a failed load or count leaves it exactly as the caller
    // had it.
    std::memset(out, 0, sizeof *out);
    CopyCode(out->szCode, groupCode);
    // A negative count must become 0 before the cast, as -1 would turn into 4294967295 entries.
    out->nGroupCount = groupCount > 0 ? uint32_t(groupCount) : 0;
    out->pGroups = out->nGroupCount ? new ORBSDK_GroupInfo[out->nGroupCount]() : nullptr;
    out->nDeviceCount = deviceCount > 0 ? uint32_t(deviceCount) : 0;
    out->pDevices = out->nDeviceCount ? new ORBSDK_DeviceInfo[out->nDeviceCount]() : nullptr;
    result = ORBSDK_GetDGroupInfo(m_platformHandle, out);
    if (result != 0)
        ReleasePlatformGroup(out);
    return result;
}

void CIvsDeviceSdk::ReleasePlatformGroup(ORBSDK_DGroupInfo* group)
{
    if (!group)
        return;
    delete[] group->pGroups;
    delete[] group->pDevices;
    group->pGroups = nullptr;
    group->pDevices = nullptr;
    group->nGroupCount = group->nRetGroupCount = 0;
    group->nDeviceCount = group->nRetDeviceCount = 0;
}
