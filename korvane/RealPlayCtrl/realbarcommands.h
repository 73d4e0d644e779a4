#pragma once

// Command codes of the right bar's tree menus, carried as the entries' action data and handed to
// QRealRightBar::DealDeviceCommand and DealChannelCommand.
enum RealBarCommand : int {
    REALBAR_COMMAND_LOGIN = 0,
    REALBAR_COMMAND_LOGOUT = 1,
    REALBAR_COMMAND_DEVICECONFIG = 2,
    REALBAR_COMMAND_ALARMOUT = 4,
    REALBAR_COMMAND_SHOWALLCHANNEL = 6,
    REALBAR_COMMAND_SHOWBINDINGCHANNEL = 7,
    REALBAR_COMMAND_UPDATECHANNELS = 8,
    REALBAR_COMMAND_MAINSTREAM = 10,
    REALBAR_COMMAND_ASSISTSTREAM = 11,
    REALBAR_COMMAND_ASSISTSTREAM2 = 12,
    REALBAR_COMMAND_MODIFYCHANNELNAME = 22,
    REALBAR_COMMAND_IVSCONFIG = 23,
    REALBAR_COMMAND_FISHEYELINK = 24,
    REALBAR_COMMAND_FISHEYELINKCONFIG = 25,
    REALBAR_COMMAND_MASTERSLAVETRACK = 26,
    REALBAR_COMMAND_MASTERSLAVETRACKCONFIG = 27,
    REALBAR_COMMAND_NEWGROUP = 31,
    REALBAR_COMMAND_RENAMEGROUP = 32,
    REALBAR_COMMAND_DELETEGROUP = 33,
    REALBAR_COMMAND_NEWREGION = 41,
    REALBAR_COMMAND_RENAMEREGION = 42,
    REALBAR_COMMAND_DELETEREGION = 43,
    REALBAR_COMMAND_SORTBYNAME = 52,
    REALBAR_COMMAND_SORTBYTYPE = 53,
    REALBAR_COMMAND_NEWMAP = 61,
    REALBAR_COMMAND_EDITMAP = 62,
    REALBAR_COMMAND_DELETEMAP = 63,
    REALBAR_COMMAND_RENAMEMAP = 64,
};

// A multi-play entry carries REALBAR_MULTIPLAY_BASE x window count + first channel; an alarm-output entry
// REALBAR_ALARMOUT_BASE + the output channel's unique id.
constexpr int REALBAR_MULTIPLAY_BASE = 1000;
constexpr int REALBAR_MULTIPLAY_LAST = 36256;
// Every value above it is an alarm output: channel ids grow with the device id, so they have no upper bound.
constexpr long long REALBAR_ALARMOUT_BASE = 1000000;
// The channel number that stands for a device's own multi-channel picture.
constexpr int REALBAR_MULTIPLAY_CHANNEL = 2147483647;

// The device's split code for a multi-play window count; -1 for a count the device has no split of.
int MultiPlaySplitCode(int windowCount);
