#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include <QSize>

namespace Sim {

// How the site's channels answer media requests (live streams, talk, playback, record queries) beyond what
// the site file says. Tests drive it; every stand-in that serves media asks it. Any thread.
class MediaRules
{
public:
    static MediaRules* Instance();

    // A refusal the channel answers every stream request with: a stream result code (1 to 4, 15, 16) or an
    // open-failure code (17 to 22). 0 takes it back.
    void SetStreamRefusal(const std::string& serial, int channel, int code);
    int StreamRefusal(const std::string& serial, int channel) const;

    // The channel takes stream requests but never answers them: the request times out.
    void SetSilent(const std::string& serial, int channel, bool silent);
    bool IsSilent(const std::string& serial, int channel) const;

    // Drops the connection of every running stream of the channel once; the stream component reconnects.
    void BreakStreams(const std::string& serial, int channel);
    // Grows by one with each BreakStreams of the channel.
    uint64_t BreakCount(const std::string& serial, int channel) const;

    // A device user without the right to the channel's media (channel -1: every channel of the device).
    void SetDenied(const std::string& serial, int channel, const std::string& user, bool denied);
    bool IsDenied(const std::string& serial, int channel, const std::string& user) const;

    // A device that talks with somebody else, and one whose talk stops answering.
    void SetTalkBusy(const std::string& serial, bool busy);
    bool IsTalkBusy(const std::string& serial) const;
    void SetTalkSilent(const std::string& serial, bool silent);
    bool IsTalkSilent(const std::string& serial) const;

    // A camera that counts crowds: its streams carry crowd-density grids.
    void SetCrowdCounting(const std::string& serial, bool counting);
    bool IsCrowdCounting(const std::string& serial) const;

    // How long the components wait for an answer before they report a time-out (default 5000 ms).
    void SetRequestTimeoutMs(int milliseconds);
    int RequestTimeoutMs() const;

    // Picture size and bit rate (kbit/s) of stream type 1 main, 2 assist, 3 second assist.
    void SetStreamProfile(int streamType, const QSize& size, int kbps);
    QSize StreamSize(int streamType) const;
    int StreamKbps(int streamType) const;

    // Everything back to the defaults.
    void Reset();

private:
    MediaRules();

    using Channel = std::pair<std::string, int>;
    mutable std::mutex m_mutex;
    std::map<Channel, int> m_refusals;
    std::set<Channel> m_silent;
    std::map<Channel, uint64_t> m_breaks;
    std::set<std::tuple<std::string, int, std::string>> m_denied;
    std::set<std::string> m_talkBusy;
    std::set<std::string> m_talkSilent;
    std::set<std::string> m_crowd;
    int m_timeoutMs = 5000;
    QSize m_sizes[4];
    int m_kbps[4] = {};
};

} // namespace Sim
