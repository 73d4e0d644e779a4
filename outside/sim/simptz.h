#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QString>

namespace Sim {

class Dispatcher;

// Where a dome of the site looks: pan 0..360 degrees, tilt 0..90 degrees (0 level, 90 straight down),
// zoom 1..30 times, focus and iris 0..100.
struct PtzPosition
{
    double pan = 0.0;
    double tilt = 0.0;
    double zoom = 1.0;
    double focus = 50.0;
    double iris = 50.0;
};

// The pan-tilt-zoom heads of the site's PTZ channels. A channel has a position once a command reached it;
// a running move (direction or lens) goes on with the clock until it is stopped. The synthetic frames of a
// channel with a position show it. Any thread.
class PtzDomes
{
public:
    static PtzDomes* Instance();

    // Starts moving: pan and tilt directions -1, 0 or +1 at speed 1..8 (speed × 6 degrees per second).
    void Move(const std::string& serial, int channel, int panDirection, int tiltDirection, int speed);
    // A pan or tilt move under way by hand goes on at the new speed (1..8) from where it got; false, and
    // nothing changed, while none runs (a function's own motion keeps its speed).
    bool SetMoveSpeed(const std::string& serial, int channel, int speed);
    // Starts a lens move: zoom, focus or iris, direction -1 or +1 (zoom doubles or halves in two seconds;
    // focus and iris move 20 a second).
    enum Lens { Zoom, Focus, Iris };
    void MoveLens(const std::string& serial, int channel, Lens lens, int direction);
    // Ends every move of the channel; the position stays where it got.
    void Stop(const std::string& serial, int channel);
    // Drives the motorised lens to zoom and focus fractions 0..1 (zoom 1..30 times, focus 0..100); the lens
    // is busy for busyMs from now. A negative fraction leaves that part where it is.
    void DriveLens(const std::string& serial, int channel, double zoomFraction, double focusFraction, int busyMs);
    // The lens as fractions 0..1 of its zoom and focus ranges; true while a drive is still under way.
    bool LensState(const std::string& serial, int channel, double* zoomFraction, double* focusFraction) const;
    // Turns by the given degrees and multiplies the zoom at once (3D positioning).
    void Turn(const std::string& serial, int channel, double panDegrees, double tiltDegrees, double zoomFactor);
    // Turns to the position at once (absolute positioning): the pan wraps into 0..360, tilt and zoom are
    // kept within their ranges; a zoom of 0 or less keeps the zoom.
    void TurnTo(const std::string& serial, int channel, double panDegrees, double tiltDegrees, double zoom);
    // A position on the scale a dome reports it to a location query and takes it in absolute positioning:
    // pan and tilt in tenths of a degree, zoom in whole times; and back.
    static void ToLocation(const PtzPosition& position, int* x, int* y, int* z);
    static PtzPosition FromLocation(int x, int y, int z);

    // The position now; false (and the rest position) for a channel no command reached.
    bool Position(const std::string& serial, int channel, PtzPosition* position) const;
    bool IsMoving(const std::string& serial, int channel) const;
    // The line a frame of the channel shows, empty for a channel no command reached.
    QString Caption(const std::string& serial, int channel) const;
    static QString CaptionOf(const PtzPosition& position);

    // Every channel back to rest, without position, presets or cruises; what the domes kept of them in the
    // configuration folder in use is forgotten too.
    void Reset();
    // Tests: what a new client process finds: the domes' memory (positions, moves, running cruises) is gone,
    // while the presets and cruises they keep are read again when next asked.
    void DropMemory();

    // Presets: 1..255 per channel, each the position it was stored at and a name (local 8-bit text).
    // Storing takes the position the dome is at now and replaces a preset of that number; false outside
    // 1..255. Going to a preset ends every move and puts the dome at the stored position; false (and no
    // move) for a number that holds no preset. Deleting is false for a number that holds none.
    bool SetPreset(const std::string& serial, int channel, int number, const std::string& name);
    bool DeletePreset(const std::string& serial, int channel, int number);
    bool GotoPreset(const std::string& serial, int channel, int number);
    // Number to name, in number order.
    std::map<int, std::string> Presets(const std::string& serial, int channel) const;
    bool PresetPosition(const std::string& serial, int channel, int number, PtzPosition* position) const;
    // The preset the channel last went to, 0 when none since the last reset.
    int LastPreset(const std::string& serial, int channel) const;
    // Tests: the next `times` calls of the named component operation ("SetPrePoint", ...) are refused.
    void RefuseNext(const std::string& operation, int times = 1);
    // Whether this call of the operation is refused; takes one injected refusal.
    bool TakeRefusal(const std::string& operation);

    // Functions of a dome. Auto-rotation pans right at the speed for as long as it is on; a scan sweeps the
    // pan to and fro between the left and right limits (the whole circle while either limit is unset);
    // patterns 1..5 record the moves of the dome from the start to the end of their recording and replay
    // them over and over. Any manual move (direction, preset, 3D positioning) and any stop end auto-rotation,
    // scan and replay. Each call is false when the dome refuses it.
    struct Functions
    {
        bool autoRotating = false;
        bool scanning = false;
        bool hasLeftLimit = false;
        bool hasRightLimit = false;
        double leftLimit = 0.0;
        double rightLimit = 0.0;
        int recordingPattern = 0;          // 0 none
        int runningPattern = 0;            // 0 none
        std::set<int> recordedPatterns;
        bool wiper = false;
        bool light = false;
        std::set<int> auxOn;
        bool menuOpen = false;
        int menuRow = 0;                   // 0..kMenuRows - 1, from the top
        int menuColumn = 0;                // 0..kMenuColumns - 1, from the left
        std::vector<int> menuConfirmedRows; // the row of each OK, oldest first
    };
    static constexpr int kMenuRows = 8;
    static constexpr int kMenuColumns = 4;
    void AutoRotate(const std::string& serial, int channel, bool on, int speed);
    // side 0 left, 1 right: the pan now.
    bool SetScanLimit(const std::string& serial, int channel, int side);
    void Scan(const std::string& serial, int channel, bool on, int speed);
    // Starting a recording of pattern 1..5 ends any other recording; ending one that is not being recorded
    // is refused, as is running a pattern never recorded.
    bool MemorizePattern(const std::string& serial, int channel, bool start, int pattern);
    bool RunPattern(const std::string& serial, int channel, bool start, int pattern);
    void SetWiper(const std::string& serial, int channel, bool on);
    void SetLight(const std::string& serial, int channel, bool on);
    // Numbered auxiliary commands 1..255.
    bool SetAux(const std::string& serial, int channel, int number, bool on);
    // The on-screen menu: opening puts the cursor on the first row; the cursor moves (1 up, 2 down, 3 left,
    // 4 right) and OK confirms only while the menu is open.
    void OpenMenu(const std::string& serial, int channel, bool open);
    bool MoveMenuCursor(const std::string& serial, int channel, int direction);
    bool ConfirmMenu(const std::string& serial, int channel);
    Functions FunctionsOf(const std::string& serial, int channel) const;

    // Cruises 1..8 per channel: a name and points (preset, stay seconds) in order. A running cruise takes the
    // dome to each point's preset in turn, keeps it there for the stay time and starts over after the last
    // point; a point whose preset is gone is passed over. Steering by hand (a direction, a preset called, a
    // 3D turn) ends it, as on a real dome. One cruise runs per channel at a time.
    struct CruisePoint
    {
        int preset = 0;
        int staySeconds = 0;
    };
    struct Cruise
    {
        std::string name;
        std::vector<CruisePoint> points;
    };
    // Replaces the cruise of that number; false for a number outside 1..8 or a preset outside 1..255.
    bool SetCruise(const std::string& serial, int channel, int number, const Cruise& cruise);
    std::map<int, Cruise> Cruises(const std::string& serial, int channel) const;
    // Starts the cruise at its first point now; false (and nothing changes) when the dome holds no such
    // cruise or none of its presets. Stopping ends it where the dome is; stopping one that does not run is
    // no error.
    bool StartCruise(const std::string& serial, int channel, int number);
    bool StopCruise(const std::string& serial, int channel, int number);
    // The running cruise's number, 0 for none.
    int RunningCruise(const std::string& serial, int channel) const;
    // The presets a running cruise has taken the dome to so far, in order (tests).
    std::vector<int> CruiseVisits(const std::string& serial, int channel) const;
    // Tests: how many real milliseconds one second of a stay time lasts (1000 unless set).
    void SetCruiseSecondMs(int ms);

    ~PtzDomes();

private:
    PtzDomes();
    using Clock = std::chrono::steady_clock;
    struct Dome
    {
        PtzPosition position;
        Clock::time_point since = Clock::now();
        int panDirection = 0;
        int tiltDirection = 0;
        int speed = 1;
        int zoomDirection = 0;
        int focusDirection = 0;
        int irisDirection = 0;
        Clock::time_point lensBusyUntil;

        // Functions
        struct Keyframe
        {
            double offset = 0.0; // seconds since the recording began
            PtzPosition position;
            int pan = 0, tilt = 0, speed = 1, zoom = 0, focus = 0, iris = 0;
        };
        struct Pattern
        {
            std::vector<Keyframe> keys;
            double duration = 0.0;
        };
        Functions functions;
        double scanTravel = 0.0;   // degrees swept since the scan began, up to `since`
        int functionSpeed = 1;
        Clock::time_point recordStart;
        Clock::time_point replayStart;
        std::map<int, Pattern> patterns;
        Pattern taking; // the pattern being recorded
    };
    static PtzPosition At(const Dome& dome, Clock::time_point now);
    // A position after `seconds` of the given moves (directions -1, 0, +1).
    static PtzPosition Advance(PtzPosition p, int pan, int tilt, int speed, int zoom, int focus, int iris,
                               double seconds);
    static double Wrap(double pan);
    static constexpr double kDegreesPerSpeedStep = 6.0;
    // Functions: the position under a running scan or replay; the keyframe of the dome's motion now; the
    // end of auto-rotation, scan and replay by a manual command.
    static PtzPosition FunctionAt(const Dome& dome, Clock::time_point now);
    static void Record(Dome& dome);
    static void EndFunctions(Dome& dome);
    // The dome brought up to now, made when missing; under m_mutex.
    Dome& Settle(const std::string& serial, int channel);

    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, int>, Dome> m_domes;
    std::atomic<int> m_count{0};

    // Presets and injected refusals; under m_mutex.
    struct Preset
    {
        PtzPosition position;
        std::string name;
    };
    mutable std::map<std::pair<std::string, int>, std::map<int, Preset>> m_presets;
    std::map<std::pair<std::string, int>, int> m_lastPresets;
    std::map<std::string, int> m_refusals;

    // Cruises and the running one of each channel; under m_mutex.
    struct CruiseRun
    {
        int number = 0;
        size_t next = 0;
        uint64_t generation = 0;
        std::vector<int> visits;
    };
    using Key = std::pair<std::string, int>;
    void CruiseStep(const Key& key, uint64_t generation);
    // Ends the channel's running cruise, if any; under m_mutex.
    void EndCruise(const Key& key);
    mutable std::map<Key, std::map<int, Cruise>> m_cruises;

    // A dome keeps its presets and cruises (all its channels) in its own state file (simdevicestate.h): read
    // the first time the dome is asked for them, written whole on every change; under m_mutex.
    void LoadKeptLocked(const std::string& serial) const;
    void KeepLocked(const std::string& serial) const;
    // The state file each dome's presets and cruises were read from or written to.
    mutable std::map<std::string, QString> m_keptFiles;
    std::map<Key, CruiseRun> m_cruiseRuns;
    uint64_t m_cruiseGeneration = 0;
    int m_cruiseSecondMs = 1000;
    // Made on the first start; last, so that it stops first.
    std::unique_ptr<Dispatcher> m_cruiseTimer;
};

} // namespace Sim
