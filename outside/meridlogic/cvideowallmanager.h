#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "meridlogic/clogicmodules.h"

class QString;

namespace pugi {
class xml_document;
class xml_node;
}

namespace MeridLogic {

// Logic module 4. Holds, per wall device, its walls (with their screens), the windows each screen shows
// now (rectangle, stacking, sources, tour, work mode, audio), the saved plans of each wall and its plan
// tour. A decoder's (type 7) walls and plans are the module's own, kept in the files the client hands over;
// a wall controller's (types 8 and 9) live on the device: the module reads them from it at a reload and
// writes every change back. The site file seeds the walls of both. Tours run on the library's thread.
class CVideoWallManager final : public CLogicModule<IVideoWallManager, 4>
{
public:
    explicit CVideoWallManager(Sim::Dispatcher* dispatcher);
    ~CVideoWallManager() override;
    const char* GetModuleName() const override { return "VideoWallManager"; }

    int LoadVideoWalls(const char* path) override;
    int LoadVideoWallPlans(const char* utf8Path) override;
    int SaveVideoWalls(const char* path) override;
    int SaveVideoWallPlans(const char* utf8Path) override;
    int ReloadVideoWall(int64_t deviceId) override;
    int GetWallStatus(int64_t deviceId) override;
    int DeleteVideoWall(int64_t deviceId, int layoutId) override;
    int EnableVideoWall(int64_t deviceId, int layoutId, bool enable) override;
    int ClearAllWindows(int64_t deviceId, int layoutId) override;
    int GetCurrentScene(int64_t deviceId, int layoutId) override;
    int GetSplitCaps(int64_t deviceId, const std::string& screen) override;
    int SetSplitMode(int64_t deviceId, const std::string& screen, int mode) override;
    int OpenWindowsAt(int64_t deviceId, const std::string& screen, const std::vector<int>& replace,
                      const std::vector<VideoWallRect_t>& rects) override;
    int CloseWindow(int64_t deviceId, const std::string& screen, int windowId) override;
    int MoveWindow(int64_t deviceId, const std::string& screen, int windowId, const VideoWallRect_t* rect) override;
    int RaiseWindow(int64_t deviceId, const std::string& screen, int windowId) override;
    int LowerWindow(int64_t deviceId, const std::string& screen, int windowId) override;
    int SetWindowSource(int64_t deviceId, const std::string& screen, int windowId,
                        const VideoWallSource_t* source) override;
    int ClearWindowSources(int64_t deviceId, const std::string& screen, int windowId) override;
    int GetWindowSourceList(int64_t deviceId, const std::string& screen, int windowId) override;
    int SetWindowSourceList(int64_t deviceId, const std::string& screen, int windowId,
                            const std::vector<VideoWallSource_t>& sources) override;
    int EnableWindowTour(int64_t deviceId, const std::string& screen, int windowId, bool enable) override;
    int GetWindowTourStatus(int64_t deviceId, const std::string& screen, int windowId) override;
    int GetPlanNames(int64_t deviceId, int layoutId) override;
    int GetPlanTourStatus(int64_t deviceId, int layoutId) override;
    int LoadPlan(int64_t deviceId, int layoutId, const std::string& name) override;
    int SavePlan(int64_t deviceId, int layoutId, const std::string& name) override;
    int RenamePlan(int64_t deviceId, int layoutId, const std::string& oldName, const std::string& newName) override;
    int DeletePlan(int64_t deviceId, int layoutId, const std::string& name) override;
    int GetPlanTour(int64_t deviceId, int layoutId) override;
    int SetPlanTour(int64_t deviceId, int layoutId, int intervalSecs, const std::vector<std::string>& planNames) override;
    int EnablePlanTour(int64_t deviceId, int layoutId, bool enable) override;
    int GetWindowWorkMode(int64_t deviceId, const std::string& screen, int windowId) override;
    int SetWindowWorkMode(int64_t deviceId, const std::string& screen, int windowId, int mode) override;
    int GetWindowAudioStatus(int64_t deviceId, const std::string& screen) override;
    int SetWindowAudio(int64_t deviceId, const std::string& screen, int windowId, bool on) override;
    int DeleteWallDevice(int64_t deviceId) override;
    int GetAllVideoWalls(std::vector<VideoWallSingleWall_t>& walls, std::vector<VideoWallSingleWall_t>& reserved) override;
    int GetVideoWallInfo(int64_t deviceId, int layoutId, VideoWallSingleWall_t& wall) override;
    int GetDeviceVideoWalls(int64_t deviceId, std::vector<VideoWallSingleWall_t>& walls) override;
    int SetScreenPower(int64_t deviceId, int layoutId, const std::string& screen, int cell, bool on) override;
    int GetSingleWall(int64_t deviceId, int layoutId, VideoWallSingleWall_t& wall) override;
    int AddVideoWall(int64_t deviceId, const VideoWallSingleWall_t& wall) override;
    int ModifyVideoWall(int64_t deviceId, const VideoWallSingleWall_t& wall, bool layoutChanged) override;
    int SetScreenIdVisible(int64_t deviceId, bool show) override;
    // Whether the device's screens show their numbers now.
    bool ScreenIdsShown(int64_t deviceId);
    int GetReplayInstance(int64_t deviceId, const std::string& screen, int windowId) override;
    int OpenReplay(int64_t deviceId, int64_t handle, const VideoWallReplayCondition_t* condition) override;
    int GetReplayList(int64_t deviceId, int64_t handle) override;
    int StartReplay(int64_t deviceId, int64_t handle) override;
    int StopReplay(int64_t deviceId, int64_t handle) override;
    int PauseReplay(int64_t deviceId, int64_t handle) override;
    int ResumeReplay(int64_t deviceId, int64_t handle) override;
    int SeekReplay(int64_t deviceId, int64_t handle, int64_t timeMs) override;
    int StepReplay(int64_t deviceId, int64_t handle, int steps) override;
    int GetReplayTime(int64_t deviceId, int64_t handle) override;
    int GetReplayStatus(int64_t deviceId, int64_t handle) override;
    int GetReplaySpeed(int64_t deviceId, int64_t handle) override;
    int SetReplaySpeed(int64_t deviceId, int64_t handle, float speed) override;
    int GetReplayVolume(int64_t deviceId, int64_t handle) override;
    int SetReplayVolume(int64_t deviceId, int64_t handle, int volume) override;
    // The condition the replay was last opened with (false for an unknown or unopened handle).
    bool GetReplayCondition(int64_t handle, VideoWallReplayCondition_t* condition);

    // What the wall devices were told about their screens' power, in order, and the power of one cell now
    // (1 on, 0 off, -1 no such cell); screens are on until switched off.
    struct ScreenPowerCommand
    {
        int64_t deviceId = -1;
        int layoutId = 0;
        std::string screen;
        int cell = -1;
        bool on = false;
    };
    std::vector<ScreenPowerCommand> ScreenPowerCommands();
    int GetScreenPower(int64_t deviceId, int layoutId, const std::string& screen, int cell);

    // How long the module takes to answer, in milliseconds.
    static constexpr int kAnswerDelayMs = 10;

    struct Window
    {
        VideoWallWindow_t info;                   // id, z, rectangle, the source shown now
        std::vector<VideoWallSource_t> sources;   // one bound source, or the tour list
        bool touring = false;
        size_t current = 0;                       // the tour's source shown now
        int workMode = 1;
        bool audio = false;
        uint64_t tourRun = 0;                     // bumped to drop a pending tour step
    };
    struct Screen
    {
        std::string id;
        int splitMode = kVideoWallFreeSplitMode;
        std::vector<Window> windows;
        int nextWindowId = 1;
    };
    struct Plan
    {
        std::string name;
        std::vector<Screen> screens;
    };
    struct Layout
    {
        VideoWallSingleWall_t wall;
        std::vector<Plan> plans;
        int tourInterval = 0;
        std::vector<std::string> tourNames;
        bool tourRunning = false;
        size_t tourIndex = 0;
        std::string shownPlan;
        uint64_t tourRun = 0;
        std::map<std::string, std::vector<bool>> screenOff;  // by composite id, per cell: switched off
    };
    struct WallDevice
    {
        int type = 7;
        std::string serial;
        bool seeded = false;                      // walls read (file, device or site) at least once
        bool built = false;                       // screens made for the walls
        std::vector<Layout> layouts;
        std::map<std::string, Screen> screens;    // by composite id
    };

private:
    struct DeviceCheck
    {
        bool known = false;
        bool online = false;
        int type = -1;
        std::string serial;
        std::vector<int> splitCaps;
        bool bound = true;
        std::string address;
        int port = 0;
        int localInputs = 0;
    };
    // A preview stream (5) is offered only by the wall device's own local inputs.
    static bool SourceAllowed(const VideoWallSource_t& source, const DeviceCheck& check);
    DeviceCheck Check(int64_t deviceId);
    static bool IsWallType(int type) { return type == 7 || type == 8 || type == 9; }
    // The device's walls, read when first needed; null for a device that is unknown, offline or no wall
    // device (m_wallMutex held).
    WallDevice* ReadyLocked(int64_t deviceId, const DeviceCheck& check);
    void SeedLocked(WallDevice& device, const DeviceCheck& check, bool fromDevice);
    void BuildScreensLocked(WallDevice& device, const DeviceCheck& check);
    Layout* FindLayout(WallDevice& device, int layoutId);
    // The layout of a device whose walls were read already, the device not checked again (m_wallMutex held).
    Layout* FindLayoutLocked(int64_t deviceId, int layoutId);
    // The window and, when asked, its screen; null when either is missing.
    Window* FindWindow(WallDevice& device, const std::string& screen, int windowId, Screen** onScreen = nullptr);
    // The same on a device that ReadyLocked gives.
    Window* ReadyWindowLocked(int64_t deviceId, const DeviceCheck& check, const std::string& screen, int windowId,
                              Screen** onScreen = nullptr);
    // Checks the device, then under the wall lock runs step on its ready window; false when the window is not
    // ready or step refuses.
    // A step that changes the window (changes) has the device keep its screens afterwards.
    bool OnReadyWindow(int64_t deviceId, const std::string& screenId, int windowId,
                       const std::function<bool(Window&, Screen&, const DeviceCheck&)>& step, bool changes = true);
    std::vector<std::string> LayoutScreens(const Layout& layout) const;
    // A controller's walls and plans go back to the device after every change (m_wallMutex held).
    void WriteBackLocked(const WallDevice& device);
    // What the screens show is the device's own, as on a real one: kept in its state file after every change
    // and shown again when the device is first asked for in a new run (m_wallMutex held).
    void KeepScreensLocked(const WallDevice& device);
    void ShowKeptScreensLocked(int64_t deviceId, WallDevice& device);

    void StartTourLocked(int64_t deviceId, const std::string& screen, Window& window);
    void StopTour(Window& window);
    void TourStep(int64_t deviceId, std::string screen, int windowId, uint64_t run);
    void StartPlanTourLocked(int64_t deviceId, Layout& layout);
    void PlanTourStep(int64_t deviceId, int layoutId, uint64_t run);
    void ApplyPlanLocked(int64_t deviceId, WallDevice& device, const Plan& plan);

    // An answer about one window: its device, screen and window filled in.
    template <class Event>
    static std::shared_ptr<Event> WindowEvent(int64_t deviceId, const std::string& screen, int windowId)
    {
        auto event = ObserverHub::Make<Event>();
        event->m_deviceId = deviceId;
        event->m_compositeId = screen;
        event->m_windowId = windowId;
        return event;
    }
    template <class Event>
    void Answer(std::shared_ptr<Event> event, int32_t eventId, bool ok)
    {
        m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, eventId, ok ? 0 : 1);
    }
    // Answers of the common shapes.
    void AnswerWindow(int64_t deviceId, const std::string& screen, int windowId, int32_t eventId, bool ok);
    void AnswerFlag(int64_t deviceId, const std::string& screen, int windowId, int32_t eventId, bool flag, bool ok);
    void AnswerLayout(int64_t deviceId, int layoutId, int32_t eventId, bool enable, bool ok);
    void AnswerPlanName(int64_t deviceId, int layoutId, int32_t eventId, const std::string& name,
                        const std::string& newName, bool ok);
    void AnswerPlanCycle(int64_t deviceId, int layoutId, const Layout* layout, bool ok);

    Sim::Dispatcher* m_dispatcher;
    std::recursive_mutex m_wallMutex;
    std::map<int64_t, WallDevice> m_devices;
    // Plans read from the plan file for walls whose device was not ready yet, by device and layout.
    std::map<std::pair<int64_t, int>, Layout> m_filePlans;
    // Files (UTF-8 paths) that did not read and could not be set aside: never saved over (m_wallMutex held).
    std::set<std::string> m_keptFiles;
    std::vector<ScreenPowerCommand> m_powerCommands;
    std::map<int64_t, bool> m_screenIdsShown;
    // Gives the wall's screens without an id one that no other screen of the device has (m_wallMutex held).
    void NameNewScreensLocked(const WallDevice& device, VideoWallSingleWall_t& wall);
    // Files: a file left in place after it did not read is never saved over.
    void KeepIfLeftLocked(const QString& path, bool left);
    bool SaveUnlessKept(const pugi::xml_document& document, const QString& path);

    // One wall window's playback; the play time runs from an anchor while it plays.
    struct Replay
    {
        int64_t deviceId = -1;
        std::string screen;
        int windowId = 0;
        int channel = -1;                 // the window's source channel when opened
        bool opened = false;
        VideoWallReplayCondition_t condition;
        int status = 6;
        float speed = 1.0f;
        int volume = 30;
        int64_t anchorMs = 0;             // play time at the anchor
        int64_t anchorSteadyMs = 0;       // steady clock at the anchor
    };
    int64_t ReplayTimeLocked(Replay& replay);
    void ReanchorLocked(Replay& replay);
    Replay* FindReplayLocked(int64_t deviceId, int64_t handle);
    void AnswerReplay(int64_t deviceId, int64_t handle, int32_t eventId, bool ok, int64_t payload = 0);
    // Applies change to the replay under the wall's lock and answers eventId with whether it took; a handle
    // that is not the device's replay is refused.
    void ChangeReplay(int64_t deviceId, int64_t handle, int32_t eventId, const std::function<bool(Replay&)>& change);
    void AnswerReplayValue(int64_t deviceId, int64_t handle, int32_t eventId, bool ok, int32_t value);
    void AnswerReplaySpeed(int64_t deviceId, int64_t handle, bool ok, float speed);
    std::map<int64_t, Replay> m_replays;  // by handle
    int64_t m_nextReplayHandle = 7001;
};

// The module's files: walls (<VideoWall> with <Block>/<Output>) and plans (<Plan> with <Screen>/<Window>/
// <Source>, <PlanTour>). Source passwords are kept scrambled.
namespace VideoWallXml {
void WriteWall(pugi::xml_node node, const VideoWallSingleWall_t& wall);
bool ReadWall(const pugi::xml_node& node, VideoWallSingleWall_t* wall);
// fileKey: the plans go to (come from) a file of this installation, their source passwords scrambled under
// that key; without it (a device's own store) under the shared scheme.
void WritePlans(pugi::xml_node node, const CVideoWallManager::Layout& layout, const std::string* fileKey = nullptr);
void ReadPlans(const pugi::xml_node& node, CVideoWallManager::Layout* layout, const std::string* fileKey = nullptr);
} // namespace VideoWallXml

} // namespace MeridLogic
