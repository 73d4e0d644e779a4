#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Records of the video-wall logic module (logic module 4). Texts are 8-bit standard strings in UTF-8.
namespace MeridLogic {

// One source of a wall window: a channel of a device, with how long a tour shows it.
struct VideoWallSource_t
{
    bool bValid = false;        // the record names a source
    std::string strIP;          // address of the source's device
    int32_t iPort = 0;
    std::string strUserName;    // login of the source's device, so that the wall can fetch the stream
    std::string strPassword;
    int32_t iReserved = 0;
    int32_t iChannel = -1;      // channel number on the source's device
    int32_t iStreamType = 0;    // 0 main, 1 assist 1, 2 assist 2, 5 preview (local inputs), -2 no choice
    int32_t iStayTime = 10;     // seconds a tour shows it
};

// A window rectangle in units of 1/8192 of its screen.
struct VideoWallRect_t
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

constexpr int32_t kVideoWallRectUnits = 8192;
// Split mode of a screen whose windows are placed freely.
constexpr int32_t kVideoWallFreeSplitMode = 2000;

struct VideoWallWindow_t
{
    int32_t iWindowID = 0;
    int32_t iZOrder = 0;        // higher is in front
    VideoWallRect_t stRect;
    VideoWallSource_t stSource; // the source shown now
};

struct VideoWallZOrder_t
{
    int32_t iWindowID = 0;
    int32_t iZOrder = 0;
};

// The windows of one screen of a wall (a composite screen).
struct VideoWallScene_t
{
    std::string strCompositeID;
    bool bFreeMode = true;      // windows float freely (false: the screen is tiled by its split mode)
    std::vector<VideoWallWindow_t> vecWindows;
};

// Whether a wall of a device is enabled.
struct VideoWallLayoutStatus_t
{
    int32_t iLayoutID = 0;
    bool bEnable = false;
};

struct VideoWallOutput_t
{
    std::string strName;
    int32_t iOutput = 0;
};

// A rectangle of a wall's screen grid holding one or more screens of the same size (a fused screen is one
// block whose screen size is the whole block). Cells are counted from 0; the ranges are inclusive.
struct VideoWallBlock_t
{
    std::string strCompositeID;
    std::string strName;
    std::vector<VideoWallOutput_t> vecOutputs;  // one per screen, row by row
    int32_t iUnitHeight = 1;    // rows of cells per screen
    int32_t iUnitWidth = 1;     // columns of cells per screen
    int32_t iLeft = 0;
    int32_t iTop = 0;
    int32_t iRight = 0;
    int32_t iBottom = 0;
};

// One wall of a wall device.
struct VideoWallSingleWall_t
{
    int64_t iDevID = -1;
    int32_t iLayoutID = 0;
    bool bEnable = false;
    std::string strName;
    std::vector<VideoWallBlock_t> vecBlocks;
    int32_t iRows = 1;          // the wall's screen grid
    int32_t iColumns = 1;
    // Sent by the client when it composes a wall; the module keeps them as they come.
    bool bFlag = false;
    int32_t iReserved1 = 42;
    int32_t iReserved2 = 44;
};

// A screen of a wall as the client composes it: one block of the wall's grid.
using VideoWallScreen_t = VideoWallBlock_t;

// The audio state of one window (answer 1115).
struct VideoWallWindowAudio_t
{
    int32_t iWindowID = 0;
    bool bAudio = false;
};

// One recorded period a wall window can play back, as times of day (local time) of the searched day.
struct VideoWallReplayList_t
{
    int32_t iRecordType = 0;    // 1 general, 16 alarm, 8 motion detection
    int32_t iStartHour = 0;
    int32_t iStartMinute = 0;
    int32_t iStartSecond = 0;
    int32_t iEndHour = 0;
    int32_t iEndMinute = 0;
    int32_t iEndSecond = 0;
};

// What a wall window's playback searches (OpenReplay): texts are 8-bit (UTF-8).
struct VideoWallReplayCondition_t
{
    bool bLocal = true;         // the recordings of the source's own device, not the wall's store
    std::string strChannelID;   // the client's channel identifier, empty when not known
    int32_t iChannelNo = -1;
    std::string strIP;          // how to reach the source's device when the identifier is empty
    int32_t iPort = 0;
    std::string strUserName;
    std::string strPassword;
    int32_t iStreamType = 0;    // 0 main, 1 assist
    int32_t iRecordType = 0;    // bits: 1 general, 16 alarm, 8 motion detection
    int64_t iBeginTime = 0;     // milliseconds since the epoch
    int64_t iEndTime = 0;
};

} // namespace MeridLogic
