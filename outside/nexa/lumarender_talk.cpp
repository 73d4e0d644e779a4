/*
 * Hands out port numbers and runs the talk audio of ports opened with mode 1. OpenTalkAudio starts
 * a chain of delayed jobs on m_worker, in which CaptureNext delivers one block and posts the next,
 * until StopTalk or another open ends it. m_talk is reached under m_talkMutex, because those jobs
 * use it beside the callers. A generation number ties each chain to the open call that began it.
 */
#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>

namespace Nexa {

int CRenderComponentImp::GetOpenTalkPort(int* port)
{
    if (!port)
        return -1;
    *port = 0;
    std::lock_guard<std::mutex> lock(m_talkMutex);
    for (const auto& entry : m_talk) {
        if (entry.second.audioOpen) {
            *port = entry.first;
            break;
        }
    }
    // Success even when no port is open for talk; the caller then finds 0 in the output.
    return 0;
}

int CRenderComponentImp::GetFreePort(int mode, int* port)
{
    if (!m_timer || !port)
        return -1;
    Port entry;
    entry.mode = mode;
    *port = m_nextPort++;
    entry.view.port = *port;
    m_ports[*port] = entry;
    // Mode 1 adds the talk entry that the other talk calls look up; for a port without one they
    // fail or return 0.
    if (mode == 1) {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        m_talk[*port] = Talk();
    }
    return 0;
}

int CRenderComponentImp::SetTalkAudioCallback(int port, TalkAudioCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_talkMutex);
    const auto it = m_talk.find(port);
    if (it == m_talk.end())
        return -1;
    it->second.callback = callback;
    it->second.user = user;
    return 0;
}

int CRenderComponentImp::OpenTalkAudio(int port, int, int bitsPerSample, int samplesPerSecond)
{
    uint64_t generation = 0;
    int blockBytes = 0;
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        const auto it = m_talk.find(port);
        if (it == m_talk.end() || bitsPerSample < 8 || samplesPerSecond < 1000)
            return -1;
        it->second.audioOpen = true;
        // A new number ends a chain still running from an earlier open, so one port does not get
        // blocks from two chains.
        generation = ++it->second.generation;
        // Bytes in one block of kTalkBlockMs: 8000 samples of 16 bits per second make 16 bytes for
        // each millisecond.
        blockBytes = samplesPerSecond * (bitsPerSample / 8) * kTalkBlockMs / 1000;
    }
    CaptureNext(port, generation, blockBytes);
    return 0;
}

int64_t CRenderComponentImp::GetTalkAudioPlayed(int port) const
{
    std::lock_guard<std::mutex> lock(m_talkMutex);
    const auto it = m_talk.find(port);
    // The count goes on across StopTalk and a new open, as neither resets it.
    return it == m_talk.end() ? 0 : it->second.played;
}

bool CRenderComponentImp::StopTalk(int port)
{
    std::lock_guard<std::mutex> lock(m_talkMutex);
    const auto it = m_talk.find(port);
    if (it == m_talk.end())
        return false;
    it->second.audioOpen = false;
    // A job already posted carries the old number, so it ends even if the port is opened again
    // before it runs.
    ++it->second.generation;
    return true;
}

// Captures one block of talk audio on the render thread and hands it to the port's callback.
void CRenderComponentImp::CaptureNext(int port, uint64_t generation, int blockBytes)
{
    m_worker.Post(kTalkBlockMs, [this, port, generation, blockBytes]() {
        TalkAudioCallback callback = nullptr;
        void* user = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_talkMutex);
            const auto it = m_talk.find(port);
            // Returning here posts no further job, which is how a chain ends: after a stop moves
            // the number from 3 to 4, the job holding 3 finds a mismatch.
            if (it == m_talk.end() || !it->second.audioOpen || it->second.generation != generation)
                return;
            callback = it->second.callback;
            user = it->second.user;
        }
        // The microphone of this stand-in hears silence.
        const std::vector<char> block(size_t(blockBytes), 0);
        // Called with the mutex released, so the callback may itself use StopTalk or
        // SetTalkAudioCallback. It is looked up for each block, so a replacement applies from the
        // next one.
        if (callback)
            callback(block.data(), blockBytes, user);
        CaptureNext(port, generation, blockBytes);
    });
}

void CRenderComponentImp::TalkReceived(const char*, int length, void* user)
{
    // user must be the component itself, as it is cast back without a check. The length is added
    // to each port open for talk, since the data names no port.
    auto* render = static_cast<CRenderComponentImp*>(user);
    if (!render || length <= 0)
        return;
    std::lock_guard<std::mutex> lock(render->m_talkMutex);
    for (auto& entry : render->m_talk) {
        if (entry.second.audioOpen)
            entry.second.played += length;
    }
}

} // namespace Nexa
