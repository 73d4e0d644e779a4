#pragma once

#include <map>
#include <string>
#include <vector>

// What the client remembers of a PTZ channel while the program runs, whichever panel steers it: the step,
// the functions switched on and the windows in which 3D positioning or mouse PTZ is on. GUI thread only.
struct PtzChannelState
{
    bool wiperOn = false;
    bool lightOn = false;
    bool autoRotateOn = false;
    bool scanOn = false;
    bool position3DOn = false;
    int step = 4;
    bool patternRecording[6] = {};
    bool patternRunning[6] = {};
    bool wndPtzCtrlOn = false;
    std::map<int, bool> auxOn;
    std::map<int, bool> cruisesRunning;
    int boxIndexes[6] = {-1, -1, -1, -1, -1, -1};
    std::vector<int> position3DWindows;
    std::vector<int> wndPtzCtrlWindows;
};

// The function a panel last started on a channel, so that coming back to the channel shows it running.
struct PtzRunState
{
    int kind = -1; // -1 none, 0 cruise, 1 auto-rotation, 2 scan, 3 pattern recording, 4 pattern running,
                   // 5 auxiliary command, 6 wiper
    int auxNumber = 0;
    int spare = 0;
    int cruiseIndex = 0;
    int patternIndex = 0;
    int functionIndex = 0;
};

// The process-wide states by channel identifier.
std::map<std::string, PtzChannelState>& PtzChannelStates();
// The channel's state, made with the defaults when missing.
PtzChannelState& PtzChannelStateOf(const std::string& channel);
// The channel's state or null; never makes one.
PtzChannelState* FindPtzChannelState(const std::string& channel);
