#include "nexa/voxentalkstream.h"

#include <mutex>

#include "nexa/nexaentitycomponent.h"

namespace Nexa {

class CTalkStreamComponentImp : public CEntityComponent<ITalkStreamComponent>
{
public:
    ~CTalkStreamComponentImp() override = default;
    int SetAudioFormat(int format1, int format2, int bitsPerSample, int samplesPerSecond) override
    {
        if (bitsPerSample < 1 || samplesPerSecond < 1)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_format1 = format1;
        m_format2 = format2;
        m_bits = bitsPerSample;
        m_rate = samplesPerSecond;
        return 0;
    }
    void GetAudioFormat(int* format1, int* format2, int* bitsPerSample, int* samplesPerSecond) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (format1)
            *format1 = m_format1;
        if (format2)
            *format2 = m_format2;
        if (bitsPerSample)
            *bitsPerSample = m_bits;
        if (samplesPerSecond)
            *samplesPerSecond = m_rate;
    }
    int SetTimeout(int milliseconds) override
    {
        if (milliseconds < 1)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_timeout = milliseconds;
        return 0;
    }
    int GetTimeout() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_timeout;
    }
    int IsTalking() const override { return 0; }

private:
    int m_format1 = 0;
    int m_format2 = 0;
    int m_bits = 16;
    int m_rate = 8000;
    int m_timeout = 0;
};

CTalkStreamInstance::CTalkStreamInstance() = default;
CTalkStreamInstance::~CTalkStreamInstance() = default;

ITalkStreamComponent* CTalkStreamInstance::CreateTalkStreamInstance()
{
    if (!m_component)
        m_component.reset(new CTalkStreamComponentImp);
    return m_component.get();
}

} // namespace Nexa
