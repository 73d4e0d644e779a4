#include "nexa/repliocomponents.h"

namespace Nexa {

CQueryComponent::CQueryComponent() = default;
CQueryComponent::~CQueryComponent() = default;

int CQueryComponent::SetPSdkPlayBack(OrbSdk::IORBSDKEntity* entity)
{
    if (!entity)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = entity;
    return 0;
}

OrbSdk::IORBSDKEntity* CQueryComponent::GetPSdkPlayBack() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entity;
}

int CQueryComponent::DetachComponent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = nullptr;
    return 0;
}

bool CQueryComponent::IsAttached() const
{
    return GetPSdkPlayBack() != nullptr;
}

class CPlaybackComponentImp : public IPlaybackComponent
{
public:
    ~CPlaybackComponentImp() override = default;
    int Init(OrbSdk::IORBSDKEntity* entity, CQueryComponent* query) override
    {
        if (!entity || !query)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = entity;
        m_query = query;
        return 0;
    }
    int UnInit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = nullptr;
        m_query = nullptr;
        return 0;
    }
    bool IsInitialised() const override { return GetQueryComponent() != nullptr; }
    CQueryComponent* GetQueryComponent() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_query;
    }

private:
    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    CQueryComponent* m_query = nullptr;
};

CPlaybackInstance::CPlaybackInstance() = default;
CPlaybackInstance::~CPlaybackInstance() = default;

IPlaybackComponent* CPlaybackInstance::CreatePlaybackInstance()
{
    if (!m_component)
        m_component.reset(new CPlaybackComponentImp);
    return m_component.get();
}

class CDownloadComponentImp : public IDownloadComponent
{
public:
    ~CDownloadComponentImp() override = default;
    int Init(IPlaybackComponent* playback) override
    {
        if (!playback)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playback = playback;
        return 0;
    }
    int UnInit() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playback = nullptr;
        return 0;
    }
    bool IsInitialised() const override { return GetPlaybackComponent() != nullptr; }
    IPlaybackComponent* GetPlaybackComponent() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_playback;
    }

private:
    mutable std::mutex m_mutex;
    IPlaybackComponent* m_playback = nullptr;
};

CDownloadInstance::CDownloadInstance() = default;
CDownloadInstance::~CDownloadInstance() = default;

IDownloadComponent* CDownloadInstance::CreateDownloadInstance()
{
    if (!m_component)
        m_component.reset(new CDownloadComponentImp);
    return m_component.get();
}

} // namespace Nexa
