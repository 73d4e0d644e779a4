#include "orbsdk/orbsdk_c.h"

#include <algorithm>

#include "orbsdk/orbsdk_c_sessions.h"
#include "sim/simplatform.h"

using OrbSdk::CopyPlatformText;
using OrbSdk::CPlatformSessions;
using OrbSdk::PlatformFieldText;

namespace {

const int kClientSession = 1;

bool IsLoaded(const CPlatformSessions::Session& session, const std::string& groupCode)
{
    return session.loadedAll || session.loadedGroups.count(groupCode) > 0;
}

// The session's state for a call that needs a login: ORBSDK_OK, ORBSDK_ERR_HANDLE or ORBSDK_ERR_NOT_LOGIN.
int LoggedIn(int32_t handle, CPlatformSessions::Session* copy)
{
    bool loggedIn = false;
    if (!CPlatformSessions::Instance()->With(handle, [&](CPlatformSessions::Session& session) {
            loggedIn = session.loggedIn;
            *copy = session;
        }))
        return ORBSDK_ERR_HANDLE;
    return loggedIn ? ORBSDK_OK : ORBSDK_ERR_NOT_LOGIN;
}

// The group with the code, once the session has loaded it: ORBSDK_OK, ORBSDK_ERR_NOT_FOUND or
// ORBSDK_ERR_NOT_LOADED.
int LoadedGroup(const CPlatformSessions::Session& session, const std::string& code, Sim::PlatformGroup* group)
{
    if (!Sim::SitePlatform::Instance()->FindGroup(code, group))
        return ORBSDK_ERR_NOT_FOUND;
    return IsLoaded(session, group->code) ? ORBSDK_OK : ORBSDK_ERR_NOT_LOADED;
}

// The code of the group that holds the device directly; empty when none does.
std::string GroupOfDevice(const std::string& deviceCode)
{
    for (const Sim::PlatformGroup& group : Sim::SitePlatform::Instance()->Groups()) {
        if (std::find(group.devices.begin(), group.devices.end(), deviceCode) != group.devices.end())
            return group.code;
    }
    return std::string();
}

} // namespace

extern "C" {

int ORBSDK_Create(int type, int32_t* handle)
{
    if (!handle || type != kClientSession)
        return ORBSDK_ERR_PARAM;
    *handle = CPlatformSessions::Instance()->Create(type);
    return ORBSDK_OK;
}

int ORBSDK_Login(int32_t handle, const tagLoginInfo* info, int waitMs)
{
    if (!CPlatformSessions::Instance()->With(handle, [](CPlatformSessions::Session&) {}))
        return ORBSDK_ERR_HANDLE;
    if (!info || waitMs < 0)
        return ORBSDK_ERR_PARAM;
    const int checked = Sim::SitePlatform::Instance()->CheckLogin(
        PlatformFieldText(info->szServerIp, sizeof info->szServerIp), info->nPort,
        PlatformFieldText(info->szUserName, sizeof info->szUserName),
        PlatformFieldText(info->szPassword, sizeof info->szPassword));
    const int result = checked == 0 ? ORBSDK_OK : checked == -2 ? ORBSDK_ERR_PASSWORD : ORBSDK_ERR_CONNECT;
    CPlatformSessions::Instance()->With(handle, [&](CPlatformSessions::Session& session) {
        // A new login starts from nothing loaded, also when it fails.
        session.loggedIn = result == ORBSDK_OK;
        session.loadedAll = false;
        session.loadedGroups.clear();
    });
    return result;
}

int ORBSDK_Logout(int32_t handle, int waitMs)
{
    if (waitMs < 0)
        return ORBSDK_ERR_PARAM;
    bool wasLoggedIn = false;
    if (!CPlatformSessions::Instance()->With(handle, [&](CPlatformSessions::Session& session) {
            wasLoggedIn = session.loggedIn;
            session.loggedIn = false;
            session.loadedAll = false;
            session.loadedGroups.clear();
        }))
        return ORBSDK_ERR_HANDLE;
    return wasLoggedIn ? ORBSDK_OK : ORBSDK_ERR_NOT_LOGIN;
}

int ORBSDK_Destroy(int32_t handle)
{
    return CPlatformSessions::Instance()->Destroy(handle) ? ORBSDK_OK : ORBSDK_ERR_HANDLE;
}

int ORBSDK_LoadDGroupInfoLayered(int32_t handle, const char* groupCode, int waitMs)
{
    CPlatformSessions::Session session;
    const int state = LoggedIn(handle, &session);
    if (state != ORBSDK_OK)
        return state;
    if (!groupCode || waitMs < 0)
        return ORBSDK_ERR_PARAM;
    Sim::PlatformGroup group;
    if (!Sim::SitePlatform::Instance()->FindGroup(groupCode, &group))
        return ORBSDK_ERR_NOT_FOUND;
    CPlatformSessions::Instance()->With(handle, [&](CPlatformSessions::Session& s) { s.loadedGroups.insert(group.code); });
    return ORBSDK_OK;
}

int ORBSDK_LoadDGroupInfo(int32_t handle, int* groupCount, int waitMs)
{
    CPlatformSessions::Session session;
    const int state = LoggedIn(handle, &session);
    if (state != ORBSDK_OK)
        return state;
    if (waitMs < 0)
        return ORBSDK_ERR_PARAM;
    CPlatformSessions::Instance()->With(handle, [](CPlatformSessions::Session& s) { s.loadedAll = true; });
    if (groupCount)
        *groupCount = int(Sim::SitePlatform::Instance()->Groups().size());
    return ORBSDK_OK;
}

int ORBSDK_GetDGroupCount(int32_t handle, const char* groupCode, int* groupCount, int* deviceCount)
{
    CPlatformSessions::Session session;
    const int state = LoggedIn(handle, &session);
    if (state != ORBSDK_OK)
        return state;
    if (!groupCode || !groupCount || !deviceCount)
        return ORBSDK_ERR_PARAM;
    Sim::PlatformGroup group;
    const int found = LoadedGroup(session, groupCode, &group);
    if (found != ORBSDK_OK)
        return found;
    *groupCount = int(group.groups.size());
    *deviceCount = int(group.devices.size());
    return ORBSDK_OK;
}

int ORBSDK_GetDGroupInfo(int32_t handle, ORBSDK_DGroupInfo* info)
{
    CPlatformSessions::Session session;
    const int state = LoggedIn(handle, &session);
    if (state != ORBSDK_OK)
        return state;
    if (!info)
        return ORBSDK_ERR_PARAM;
    Sim::PlatformGroup group;
    const int found = LoadedGroup(session, PlatformFieldText(info->szCode, sizeof info->szCode), &group);
    if (found != ORBSDK_OK)
        return found;
    Sim::SitePlatform* platform = Sim::SitePlatform::Instance();
    if (info->nGroupCount < group.groups.size() || info->nDeviceCount < group.devices.size() ||
        (!group.groups.empty() && !info->pGroups) || (!group.devices.empty() && !info->pDevices))
        return ORBSDK_ERR_PARAM;
    for (size_t i = 0; i < group.groups.size(); ++i) {
        Sim::PlatformGroup child;
        platform->FindGroup(group.groups[i], &child);
        ORBSDK_GroupInfo& entry = info->pGroups[i];
        CopyPlatformText(entry.szCode, sizeof entry.szCode, child.code);
        CopyPlatformText(entry.szName, sizeof entry.szName, child.name);
    }
    for (size_t i = 0; i < group.devices.size(); ++i) {
        Sim::PlatformDevice device;
        platform->FindDevice(group.devices[i], &device);
        ORBSDK_DeviceInfo& entry = info->pDevices[i];
        CopyPlatformText(entry.szCode, sizeof entry.szCode, device.code);
        CopyPlatformText(entry.szName, sizeof entry.szName, device.name);
        entry.nMaker = device.maker;
        CopyPlatformText(entry.szUserName, sizeof entry.szUserName, device.userName);
        CopyPlatformText(entry.szPassword, sizeof entry.szPassword, device.password);
        CopyPlatformText(entry.szIp, sizeof entry.szIp, device.address);
        entry.nPort = device.port;
        entry.nChannelCount = int32_t(device.channels.size());
    }
    info->nRetGroupCount = uint32_t(group.groups.size());
    info->nRetDeviceCount = uint32_t(group.devices.size());
    return ORBSDK_OK;
}

int ORBSDK_GetChannelInfo(int32_t handle, ORBSDK_ChannelList* list)
{
    CPlatformSessions::Session session;
    const int state = LoggedIn(handle, &session);
    if (state != ORBSDK_OK)
        return state;
    if (!list || (list->nCount > 0 && !list->pChannels))
        return ORBSDK_ERR_PARAM;
    Sim::PlatformDevice device;
    const std::string code = PlatformFieldText(list->szDeviceCode, sizeof list->szDeviceCode);
    if (!Sim::SitePlatform::Instance()->FindDevice(code, &device))
        return ORBSDK_ERR_NOT_FOUND;
    if (!IsLoaded(session, GroupOfDevice(code)))
        return ORBSDK_ERR_NOT_LOADED;
    const size_t count = std::min<size_t>(list->nCount, device.channels.size());
    for (size_t i = 0; i < count; ++i) {
        ORBSDK_ChannelInfo& entry = list->pChannels[i];
        CopyPlatformText(entry.szId, sizeof entry.szId, device.channels[i].id);
        CopyPlatformText(entry.szName, sizeof entry.szName, device.channels[i].name);
    }
    list->nRetCount = uint32_t(count);
    return ORBSDK_OK;
}

} // extern "C"
