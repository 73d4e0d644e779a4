#pragma once

#include <QtGlobal>

// Rights of the operator. A right holds only when the user's own rights and the user's role both grant
// it. No messages here: callers show their own refusal.

// Right masks the frame itself tests.
constexpr quint32 kRightLiveView = 16;      // channel right
constexpr quint32 kRightPlayback = 64;      // channel right
constexpr quint32 kRightEvent = 4;          // function right: event module, alarm-linked video
constexpr quint32 kRightDeviceConfig = 512; // function right
constexpr quint32 kRightAccessControl = 8;  // function right: access-control module and its event pop-up
constexpr quint32 kRightIntercom = 16;      // function right: intercom module and its alarm pop-up
constexpr quint32 kRightVideoWall = 32;     // function right: video wall module

bool CheckChannelRight(const char* channelId, quint32 mask);
bool CheckChannelRightOf(int userId, quint32 roleId, const char* channelId, quint32 mask);
bool CheckUserRight(quint32 mask);
bool CheckUserRightOf(int userId, quint32 roleId, quint32 mask);
// The logged-in operator's user id and role id; false when either cannot be found.
bool GetLoginUserAndRole(int& userId, quint32& roleId);
