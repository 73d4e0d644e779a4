#pragma once

#include <atomic>

// The current arming state of the alarm host, as its last report told: bit 0 arming, bit 1 disarm,
// bit 2 bypass, bit 4 normal, bit 5 isolate. Read from any thread.
class CCurrentState
{
public:
    static CCurrentState* Instance();

    int GetType() const { return m_type.load(); }
    void SetType(int type) { m_type.store(type); }

private:
    CCurrentState() = default;
    // Disarmed and normal until a host reports.
    std::atomic<int> m_type{(1 << 1) | (1 << 4)};
};
