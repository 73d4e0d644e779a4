#pragma once

#include <set>

#include "nexa/fluviarealstream.h"

// A stream component whose sessions never deliver a picture: whatever waits for a first frame waits as long
// as the test wants (the test may play the component's reports itself). Sessions are numbered from 100; the
// ones closed are kept.
class SilentStreams : public Nexa::IRealStreamComponent
{
public:
    int Init(OrbSdk::IORBSDKEntity*) override { return 0; }
    int UnInit() override { return 0; }
    bool IsInitialised() const override { return true; }
    int AddListener(Nexa::IRealStreamListener*, void*) override { return 0; }
    int RemoveListener(Nexa::IRealStreamListener*, void*) override { return 0; }
    long GetStream(const char*, int, Nexa::IStreamDataSink*, void*, void*, int, int) override { return m_next++; }
    int CloseStream(long session) override
    {
        closed.insert(session);
        return 0;
    }
    int GetSessionCount() const override { return int(m_next - 100 - long(closed.size())); }
    std::set<long> closed;

private:
    long m_next = 100;
};
