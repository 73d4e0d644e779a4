/*
 * Holds the process-wide switches that shape how media requests are answered, keyed by device
 * serial and channel or by serial alone. Setters store an entry or erase it, and a missing entry
 * stands for ordinary behaviour, so getters look up without creating anything. One mutex is held
 * for the whole of each getter and setter: a single call sees a consistent state, but two calls in
 * a row may have another thread's change between them. The constructor goes through Reset, so the
 * starting state and the restored state are the same.
 */
#include "sim/simmedia.h"

#include "sim/simrecords.h"

namespace Sim {

namespace {
// Guards the index into the four-entry profile arrays; slot 0 is left out because stream types
// count from 1.
bool ValidType(int streamType)
{
    return streamType >= 1 && streamType <= 3;
}
} // namespace

MediaRules* MediaRules::Instance()
{
    // A function-local static is built once even when several threads arrive first at the same
    // time.
    static MediaRules rules;
    return &rules;
}

MediaRules::MediaRules()
{
    // Fills in the stream profiles, which the member initialisers leave empty.
    Reset();
}

void MediaRules::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refusals.clear();
    m_silent.clear();
    // Counts start over at 0, so a count remembered from before a Reset may be higher than the
    // next one read.
    m_breaks.clear();
    m_denied.clear();
    m_talkBusy.clear();
    m_talkSilent.clear();
    m_crowd.clear();
    m_timeoutMs = 5000;
    // The main stream takes its size and bit rate from the recordings' own values; the two extra
    // streams have fixed ones.
    m_sizes[1] = QSize(RecordPictureWidth(), RecordPictureHeight());
    m_kbps[1] = RecordKbps();
    m_sizes[2] = QSize(352, 198);
    m_kbps[2] = 512;
    m_sizes[3] = QSize(256, 144);
    m_kbps[3] = 256;
}

void MediaRules::SetStreamRefusal(const std::string& serial, int channel, int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Code 0 is never stored, so a 0 from StreamRefusal can only mean that there is no refusal.
    if (code == 0)
        m_refusals.erase({serial, channel});
    else
        m_refusals[{serial, channel}] = code;
}

int MediaRules::StreamRefusal(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_refusals.find({serial, channel});
    return it == m_refusals.end() ? 0 : it->second;
}

void MediaRules::SetSilent(const std::string& serial, int channel, bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (silent)
        m_silent.insert({serial, channel});
    else
        m_silent.erase({serial, channel});
}

bool MediaRules::IsSilent(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_silent.count({serial, channel}) != 0;
}

void MediaRules::BreakStreams(const std::string& serial, int channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first break creates the entry at 0 and raises it to 1.
    ++m_breaks[{serial, channel}];
}

uint64_t MediaRules::BreakCount(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_breaks.find({serial, channel});
    return it == m_breaks.end() ? 0 : it->second;
}

void MediaRules::SetDenied(const std::string& serial, int channel, const std::string& user, bool denied)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (denied)
        m_denied.insert(std::make_tuple(serial, channel, user));
    else
        m_denied.erase(std::make_tuple(serial, channel, user));
}

bool MediaRules::IsDenied(const std::string& serial, int channel, const std::string& user) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Channel -1 is a separate entry that covers the whole device. Lifting the denial of channel 2
    // therefore does not help a user who is also denied on -1; that entry must be taken back
    // itself.
    return m_denied.count(std::make_tuple(serial, channel, user)) != 0 ||
           m_denied.count(std::make_tuple(serial, -1, user)) != 0;
}

void MediaRules::SetTalkBusy(const std::string& serial, bool busy)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (busy)
        m_talkBusy.insert(serial);
    else
        m_talkBusy.erase(serial);
}

bool MediaRules::IsTalkBusy(const std::string& serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_talkBusy.count(serial) != 0;
}

void MediaRules::SetTalkSilent(const std::string& serial, bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (silent)
        m_talkSilent.insert(serial);
    else
        m_talkSilent.erase(serial);
}

bool MediaRules::IsTalkSilent(const std::string& serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_talkSilent.count(serial) != 0;
}

void MediaRules::SetCrowdCounting(const std::string& serial, bool counting)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (counting)
        m_crowd.insert(serial);
    else
        m_crowd.erase(serial);
}

bool MediaRules::IsCrowdCounting(const std::string& serial) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_crowd.count(serial) != 0;
}

void MediaRules::SetRequestTimeoutMs(int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Zero or a negative time brings back the default instead of a wait that ends at once.
    m_timeoutMs = milliseconds > 0 ? milliseconds : 5000;
}

int MediaRules::RequestTimeoutMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeoutMs;
}

void MediaRules::SetStreamProfile(int streamType, const QSize& size, int kbps)
{
    // A bad type, size or rate drops the whole call, so size and rate change together or not at
    // all.
    if (!ValidType(streamType) || size.width() < 16 || size.height() < 16 || kbps < 1)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sizes[streamType] = size;
    m_kbps[streamType] = kbps;
}

QSize MediaRules::StreamSize(int streamType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown type reads the main stream's slot: type 7 gives the size of type 1, and the index
    // stays inside the array.
    return m_sizes[ValidType(streamType) ? streamType : 1];
}

int MediaRules::StreamKbps(int streamType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_kbps[ValidType(streamType) ? streamType : 1];
}

} // namespace Sim
