#pragma once

#include <memory>
#include <mutex>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// Record query component, a concrete class of the library: created with new and deleted by its owner.
class CQueryComponent
{
public:
    CQueryComponent();
    virtual ~CQueryComponent();

    // The SDK entity queries go through. 0; -1 for null.
    int SetPSdkPlayBack(OrbSdk::IORBSDKEntity* entity);
    OrbSdk::IORBSDKEntity* GetPSdkPlayBack() const;
    // Lets go of the entity; queries are refused afterwards. 0.
    int DetachComponent();
    bool IsAttached() const;

private:
    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

// Playback of device records.
class IPlaybackComponent
{
public:
    // 0 ready; -1 without an entity or query component.
    virtual int Init(OrbSdk::IORBSDKEntity* entity, CQueryComponent* query) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual CQueryComponent* GetQueryComponent() const = 0;

protected:
    virtual ~IPlaybackComponent() = default;
};

class CPlaybackComponentImp;

class CPlaybackInstance
{
public:
    CPlaybackInstance();
    virtual ~CPlaybackInstance();
    // The component of this instance, owned by it.
    IPlaybackComponent* CreatePlaybackInstance();

private:
    std::unique_ptr<CPlaybackComponentImp> m_component;
};

// Download of device records; works through the playback component.
class IDownloadComponent
{
public:
    // 0 ready; -1 without a playback component.
    virtual int Init(IPlaybackComponent* playback) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual IPlaybackComponent* GetPlaybackComponent() const = 0;

protected:
    virtual ~IDownloadComponent() = default;
};

class CDownloadComponentImp;

class CDownloadInstance
{
public:
    CDownloadInstance();
    virtual ~CDownloadInstance();
    // The component of this instance, owned by it.
    IDownloadComponent* CreateDownloadInstance();

private:
    std::unique_ptr<CDownloadComponentImp> m_component;
};

} // namespace Nexa
