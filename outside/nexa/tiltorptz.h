#pragma once

#include <memory>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// PTZ component: steers pan-tilt-zoom cameras through the SDK entity. A channel identifier is
// "<device id>$1$0$<channel number>" with the identifiers the SDK's device manager module knows; every
// command returns 0, or -1 when not initialised or for a channel that is not a PTZ channel of the site.
class IPtzComponent
{
public:
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual OrbSdk::IORBSDKEntity* GetSDKEntity() const = 0;

    // Non-zero for a channel whose camera has a PTZ head; 0 otherwise.
    virtual int GetPtzCaps(const char* channelId) = 0;
    // Starts (stop false) or ends a move: 1 up, 2 down, 3 left, 4 right, 5 up-left, 6 down-left, 7 up-right,
    // 8 down-right; a stop of any direction ends every move of the channel.
    virtual int PtzDirection(const char* channelId, int direction, bool stop) = 0;
    // The speed of the channel's moves, 1..8 (also of a running one); other values (-1 on a release) keep it.
    virtual int PtzControl(const char* channelId, int step) = 0;
    // Lens moves: zoom 0 add, 1 reduce; focus 1 add (far), 0 reduce (near); iris 0 add, 1 reduce.
    virtual int ZoomControl(const char* channelId, int operation, bool stop) = 0;
    virtual int FocusControl(const char* channelId, int operation, bool stop) = 0;
    virtual int IrisControl(const char* channelId, int operation, bool stop) = 0;
    // 3D positioning: turns onto the picture point (x, y), relative to the picture centre with the picture's
    // edges at +-8192, and zooms by the area factor zoom (negative zooms out, 0 keeps the zoom);
    // (0, 0, +-8) zooms in place.
    virtual int PtzZoom(const char* channelId, int x, int y, int zoom) = 0;
    virtual int PtzPosition3D(const char* channelId, int x, int y, int zoom) = 0;

    // Field of view of a dome at zoom 1, in degrees across the picture's width.
    static constexpr double WideFieldOfView = 60.0;

protected:
    virtual ~IPtzComponent() = default;
};

class CPtzComponentImp;

class CPtzInstance
{
public:
    CPtzInstance();
    virtual ~CPtzInstance();
    // The component of this instance, owned by it.
    IPtzComponent* CreateIPtzComponent();

private:
    std::unique_ptr<CPtzComponentImp> m_component;
};

} // namespace Nexa
