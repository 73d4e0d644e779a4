#pragma once

// The platform SDK's C interface: a session with the management platform of the site (sim/simplatform.h),
// its organisation of groups, devices and channels, and PTZ on the platform's channels.
//
// Every call returns 0 for success or one of the ORBSDK_ERR_ codes. Handles are 32-bit and start at 1.
// Calls on one handle may come from any thread; they answer on the caller's thread (a wait is the longest
// the caller accepts; the simulated platform answers well within it, and a wait below 0 is refused).
//
// Order: ORBSDK_Create, ORBSDK_Login, then a group's children are loaded with ORBSDK_LoadDGroupInfoLayered
// (one level) or the whole organisation with ORBSDK_LoadDGroupInfo; ORBSDK_GetDGroupCount and
// ORBSDK_GetDGroupInfo read a loaded group, ORBSDK_GetChannelInfo the channels of a device of a loaded group.
// ORBSDK_Logout forgets what was loaded; ORBSDK_Destroy ends the handle.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum
{
    ORBSDK_OK = 0,
    ORBSDK_ERR_HANDLE = -1,         // no such handle
    ORBSDK_ERR_PARAM = -2,          // a null record or text, a capacity the record cannot hold, a wait below 0
    ORBSDK_ERR_NOT_LOGIN = -3,      // the session is not logged in
    ORBSDK_ERR_CONNECT = -4,        // no platform answers at that address and port
    ORBSDK_ERR_PASSWORD = -5,       // unknown user or wrong password
    ORBSDK_ERR_NOT_FOUND = -6,      // no such group, device or channel
    ORBSDK_ERR_NOT_LOADED = -7,     // the group (or the device's group) was not loaded in this session
    ORBSDK_ERR_PTZ = -8,            // the channel has no PTZ head, its device does not answer, or it refused
};

#define ORBSDK_CODE_LEN 64
#define ORBSDK_NAME_LEN 128

// The login record the host fills. The first field is the platform server's address (NUL-terminated).
typedef struct tagLoginInfo
{
    char szServerIp[ORBSDK_CODE_LEN];
    int32_t nPort;
    char szUserName[ORBSDK_CODE_LEN];
    char szPassword[ORBSDK_CODE_LEN];
    int32_t nReserved[8];
} tagLoginInfo;

typedef struct ORBSDK_GroupInfo
{
    char szCode[ORBSDK_CODE_LEN];   // the key for loading its children
    char szName[ORBSDK_NAME_LEN];   // UTF-8
} ORBSDK_GroupInfo;

typedef struct ORBSDK_DeviceInfo
{
    char szCode[ORBSDK_CODE_LEN];   // also the device identifier
    char szName[ORBSDK_NAME_LEN];   // UTF-8
    int32_t nMaker;                 // 0 none; 1 and 2 known makers
    char szUserName[ORBSDK_CODE_LEN];
    char szPassword[ORBSDK_CODE_LEN];
    char szIp[ORBSDK_CODE_LEN];
    int32_t nPort;
    int32_t nChannelCount;
} ORBSDK_DeviceInfo;

typedef struct ORBSDK_ChannelInfo
{
    char szId[ORBSDK_CODE_LEN];     // "<device code>$1$0$<index>"
    char szName[ORBSDK_NAME_LEN];   // UTF-8
} ORBSDK_ChannelInfo;

// The children of one group. The caller sets the code and gives room for nGroupCount groups and
// nDeviceCount devices (counts from ORBSDK_GetDGroupCount); ORBSDK_GetDGroupInfo fills them in order and
// sets the returned counts. Room for fewer than the group has: ORBSDK_ERR_PARAM, nothing filled.
typedef struct ORBSDK_DGroupInfo
{
    char szCode[ORBSDK_CODE_LEN];
    uint32_t nGroupCount;
    ORBSDK_GroupInfo* pGroups;
    uint32_t nRetGroupCount;
    uint32_t nDeviceCount;
    ORBSDK_DeviceInfo* pDevices;
    uint32_t nRetDeviceCount;
} ORBSDK_DGroupInfo;

// The channels of one device: the caller sets the code and gives room for nCount channels; ORBSDK_GetChannelInfo
// fills at most that many, in the device's order, and sets nRetCount.
typedef struct ORBSDK_ChannelList
{
    char szDeviceCode[ORBSDK_CODE_LEN];
    uint32_t nCount;
    ORBSDK_ChannelInfo* pChannels;
    uint32_t nRetCount;
} ORBSDK_ChannelList;

// A new session of that type (1: the platform's client session; others ORBSDK_ERR_PARAM) into *handle.
int ORBSDK_Create(int type, int32_t* handle);
// Logs the session in with the record; a session logged in already is logged in again.
int ORBSDK_Login(int32_t handle, const tagLoginInfo* info, int waitMs);
// ORBSDK_ERR_NOT_LOGIN when it was not logged in.
int ORBSDK_Logout(int32_t handle, int waitMs);
// Ends the session (logged out first).
int ORBSDK_Destroy(int32_t handle);

// Loads the child groups and devices of the group with that code.
int ORBSDK_LoadDGroupInfoLayered(int32_t handle, const char* groupCode, int waitMs);
// Loads the whole organisation; *groupCount (may be null) receives the number of groups, the root too.
int ORBSDK_LoadDGroupInfo(int32_t handle, int* groupCount, int waitMs);
// The numbers of child groups and devices of a loaded group.
int ORBSDK_GetDGroupCount(int32_t handle, const char* groupCode, int* groupCount, int* deviceCount);
int ORBSDK_GetDGroupInfo(int32_t handle, ORBSDK_DGroupInfo* info);
int ORBSDK_GetChannelInfo(int32_t handle, ORBSDK_ChannelList* list);

// PTZ on a platform channel (its identifier). speed 1 to 8 (clamped); stop non-zero ends the movement.
// direction: 1 up, 2 down, 3 left, 4 right, 5 left-up, 6 left-down, 7 right-up, 8 right-down.
int ORBSDK_PtzDirection(int32_t handle, const char* channelId, int direction, int speed, int stop, int waitMs);
// operation: 0 zoom in, 1 focus near, 2 iris open, 3 zoom out, 4 focus far, 5 iris close.
int ORBSDK_PtzCameraOperation(int32_t handle, const char* channelId, int operation, int speed, int stop,
                              int waitMs);
// Centres the picture on (x, y) of 0..8191 across the picture and changes the zoom by the area ratio zoom
// (above 0 in, below 0 out, 0 unchanged).
int ORBSDK_PtzSit(int32_t handle, const char* channelId, int x, int y, int zoom, int waitMs);
// operation: 1 go to, 2 set (with name, may be null), 3 remove the preset (1 to 128).
int ORBSDK_PtzPrePointOperation(int32_t handle, const char* channelId, int operation, unsigned char preset,
                                const char* name, int waitMs);

#ifdef __cplusplus
}
#endif
