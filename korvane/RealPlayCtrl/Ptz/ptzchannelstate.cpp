#include "RealPlayCtrl/Ptz/ptzchannelstate.h"

std::map<std::string, PtzChannelState>& PtzChannelStates()
{
    static std::map<std::string, PtzChannelState> states;
    return states;
}

PtzChannelState& PtzChannelStateOf(const std::string& channel)
{
    return PtzChannelStates()[channel];
}

PtzChannelState* FindPtzChannelState(const std::string& channel)
{
    auto& states = PtzChannelStates();
    const auto it = states.find(channel);
    return it == states.end() ? nullptr : &it->second;
}
