#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// One preset of a camera: its number and its name (local 8-bit text, NUL-terminated).
struct PrePointInfo
{
    uint8_t number = 0;
    uint8_t reserved[3] = {0, 0, 0};
    char name[32] = {0};
};

struct CruisePoint
{
    int sequence = 0;
    int preset = 0;
    int stayTime = 0; // seconds
};

// One cruise of a camera: number, name (UTF-8, NUL-terminated) and its points in order.
struct CruiseInfo
{
    int number = 0;
    char name[32] = {0};
    std::vector<CruisePoint> points;
};

class IPtzComponent;

// Reports of the PTZ component, called on the component's own thread.
class IPtzListener
{
public:
    virtual ~IPtzListener() = default;
    virtual int OnQueryPrePoint(IPtzComponent* component, std::vector<PrePointInfo> presets) = 0;
    virtual int OnQueryCruise(IPtzComponent* component) = 0;
    // The motorised lens: result 0 or an error, state 0 idle (else busy), zoom and focus as fractions 0..1.
    virtual int OnQueryFocusState(const char* channelId, int result, int state, float zoom, float focus) = 0;
    virtual int OnFocusControl(const char* channelId, int result, int operation, float zoom, float focus) = 0;
};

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

    // Listeners get every report of the component; the handle names the registration for its removal.
    virtual int AddListener(IPtzListener* listener, int* handle) = 0;
    virtual int RemoveListener(int handle) = 0;

    // Non-zero for a channel whose camera has a PTZ head; 0 otherwise.
    virtual int GetPtzCaps(const char* channelId) = 0;
    // Starts (stop false) or ends a move: 1 up, 2 down, 3 left, 4 right, 5 up-left, 6 down-left, 7 up-right,
    // 8 down-right; a stop of any direction ends every move of the channel.
    virtual int PtzDirection(const char* channelId, int direction, bool stop) = 0;
    // The speed of the channel's moves, 1..8 (also of a running one); other values (-1 on a release) keep it.
    virtual int PtzControl(const char* channelId, int step) = 0;
    // The speed later moves and preset calls of the channel run at, and a pan or tilt move under way, 1..8
    // (above 8 the fastest); 0 and below keep it. Negative for a channel that is not a PTZ channel.
    virtual int SetPtzSpeed(const char* channelId, int speed) = 0;
    // Lens moves: zoom 0 add, 1 reduce; focus 1 add (far), 0 reduce (near); iris 0 add, 1 reduce.
    virtual int ZoomControl(const char* channelId, int operation, bool stop) = 0;
    virtual int FocusControl(const char* channelId, int operation, bool stop) = 0;
    virtual int IrisControl(const char* channelId, int operation, bool stop) = 0;
    // 3D positioning: turns onto the picture point (x, y), relative to the picture centre with the picture's
    // edges at +-8192, and zooms by the area factor zoom (negative zooms out, 0 keeps the zoom);
    // (0, 0, +-8) zooms in place.
    virtual int PtzZoom(const char* channelId, int x, int y, int zoom) = 0;
    virtual int PtzPosition3D(const char* channelId, int x, int y, int zoom) = 0;
    // Absolute positioning: turns to pan x and tilt y in tenths of a degree (pan wraps into 0..3599, tilt is
    // kept within 0..900) and zooms to z times (1..30; 0 or less keeps the zoom), the scale a dome reports
    // its position on (Sim::PtzDomes::ToLocation).
    virtual int PtzLocate(const char* channelId, int x, int y, int z) = 0;

    // Functions of a dome, each answered at once: 0, or negative when refused (not a PTZ channel, or the dome
    // refuses). Light and wiper on or off; auto-rotation (pans at the channel's speed) and the scan between
    // the limits SetScanLimit stores at the pan now (0 left, 1 right); pattern 1..5 recorded from the start
    // to the end of MemorizePattern and replayed by ControlPattern (a pattern never recorded is refused);
    // the numbered auxiliary commands 1..255; the on-screen menu: open or close, the cursor 1 up, 2 down,
    // 3 left, 4 right, and OK (refused while the menu is closed).
    virtual int EnableLight(const char* channelId, bool on) = 0;
    virtual int EnableRainBrush(const char* channelId, bool on) = 0;
    virtual int AutoRotate(const char* channelId, bool on) = 0;
    virtual int SetScanLimit(const char* channelId, int side) = 0;
    virtual int ControlScan(const char* channelId, bool on) = 0;
    virtual int MemorizePattern(const char* channelId, bool start, int pattern) = 0;
    virtual int ControlPattern(const char* channelId, bool start, int pattern) = 0;
    virtual int AuxCommand(const char* channelId, bool on, int number) = 0;
    virtual int ControlPtzMenu(const char* channelId, bool open) = 0;
    virtual int PtzMenuDirection(const char* channelId, int direction) = 0;
    virtual int PtzMenuConfirm(const char* channelId) = 0;

    // Motorised lens of a channel: drives zoom and focus to the fractions 0..1 (operation 0; -1 for both
    // resets the lens) or focuses automatically (operation 2). Answered by OnFocusControl; a channel without
    // a motorised lens is answered with result 1 and nothing is sent.
    virtual int FocusAdjust(const char* channelId, float zoom, float focus, int operation) = 0;
    // Answered by OnQueryFocusState with the lens' fractions and whether it is still moving.
    virtual int QueryFocusState(const char* channelId, float zoom, float focus, int operation) = 0;
    // The channel's presets and cruises: answered by OnQueryPrePoint and OnQueryCruise.
    virtual int QueryPrePoint(const char* channelId) = 0;
    virtual int QueryCruise(const char* channelId) = 0;

    // How long a motorised lens takes to reach a new zoom and focus.
    static constexpr int LensDriveMs = 300;
    // How long the component takes to answer a query.
    static constexpr int AnswerDelayMs = 20;

    // Field of view of a dome at zoom 1, in degrees across the picture's width.
    static constexpr double WideFieldOfView = 60.0;

    // Presets 1..255 of a channel: stores the camera's position now under the number with the name (local
    // 8-bit text, cut to 31 bytes), moves the camera to a stored preset, or deletes one. Negative when
    // refused: no such preset, a number outside 1..255, or a channel that is not a PTZ channel.
    virtual int SetPrePoint(const char* channelId, int preset, const char* name) = 0;
    virtual int DeletePrePoint(const char* channelId, int preset, const char* name) = 0;
    virtual int GotoPrePoint(const char* channelId, int preset, const char* name) = 0;

    // Cruises 1..8 of a channel, each a name and points (preset, stay time in seconds) that the camera runs
    // through in order, over and over, until stopped or steered by hand. SetCruise replaces the cruise of its
    // number; GetCruiseList gives the camera's cruises in number order (points numbered from 1). Negative
    // when refused: a cruise number outside 1..8, a point's preset outside 1..255, a start of a cruise the
    // camera does not hold (or whose presets are all gone), or a channel that is not a PTZ channel.
    virtual int ControlCruise(const char* channelId, bool start, int cruise) = 0;
    virtual int SetCruise(const char* channelId, const CruiseInfo& cruise) = 0;
    virtual int GetCruiseList(const char* channelId, std::vector<CruiseInfo>& cruises) = 0;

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
