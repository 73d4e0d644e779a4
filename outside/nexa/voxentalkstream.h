#pragma once

#include <memory>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// Two-way talk with devices.
class ITalkStreamComponent
{
public:
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    // Audio format of talks: two format values, bits per sample, samples per second. 0; -1 for bits or
    // rate below 1.
    virtual int SetAudioFormat(int format1, int format2, int bitsPerSample, int samplesPerSecond) = 0;
    virtual void GetAudioFormat(int* format1, int* format2, int* bitsPerSample, int* samplesPerSecond) const = 0;
    // How long a talk may go unanswered, in milliseconds. 0; -1 below 1.
    virtual int SetTimeout(int milliseconds) = 0;
    virtual int GetTimeout() const = 0;
    // 1 or 2 while a talk of that type runs, else 0.
    virtual int IsTalking() const = 0;

protected:
    virtual ~ITalkStreamComponent() = default;
};

class CTalkStreamComponentImp;

class CTalkStreamInstance
{
public:
    CTalkStreamInstance();
    virtual ~CTalkStreamInstance();
    // The component of this instance, owned by it.
    ITalkStreamComponent* CreateTalkStreamInstance();

private:
    std::unique_ptr<CTalkStreamComponentImp> m_component;
};

} // namespace Nexa
