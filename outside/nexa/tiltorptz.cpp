#include "nexa/tiltorptz.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <QStringList>

#include "nexa/nexaentitycomponent.h"
#include "nexa/nexalisteners.h"
#include "nexa/nexasitechannel.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simdispatcher.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
const int kDefaultSpeed = 4;
// A picture's half width and height on the scale of the 3D-positioning points.
const double kHalfPicture = 8192.0;
} // namespace

class CPtzComponentImp : public CEntityComponent<IPtzComponent>
{
public:
    // Answers still queued are dropped before the listeners go.
    ~CPtzComponentImp() override { m_answers.Stop(); }

    int AddListener(IPtzListener* listener, int* handle) override
    {
        if (!listener)
            return -1;
        int number = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            number = ++m_lastHandle;
            m_handles[number] = listener;
        }
        m_listeners.Add(listener, reinterpret_cast<void*>(intptr_t(number)));
        if (handle)
            *handle = number;
        return 0;
    }

    int RemoveListener(int handle) override
    {
        IPtzListener* listener = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_handles.find(handle);
            if (it == m_handles.end())
                return -1;
            listener = it->second;
            m_handles.erase(it);
        }
        return m_listeners.Remove(listener, reinterpret_cast<void*>(intptr_t(handle)));
    }

    int FocusAdjust(const char* channelId, float zoom, float focus, int operation) override
    {
        if (!IsInitialised())
            return -1;
        const std::string id = channelId ? channelId : "";
        Head head;
        if (!ResolveLens(channelId, &head)) {
            Answer([this, id, operation](IPtzListener* l) { l->OnFocusControl(id.c_str(), 1, operation, 0, 0); });
            return 0;
        }
        Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
        if (operation == 2)
            domes->DriveLens(head.serial, head.channel, -1.0, 0.5, LensDriveMs);  // focuses on the scene
        else if (zoom < 0 && focus < 0)
            domes->DriveLens(head.serial, head.channel, 0.0, 0.5, LensDriveMs);   // back to wide, middle focus
        else
            domes->DriveLens(head.serial, head.channel, zoom, focus, LensDriveMs);
        double z = 0, f = 0;
        domes->LensState(head.serial, head.channel, &z, &f);
        Answer([this, id, operation, z, f](IPtzListener* l) {
            l->OnFocusControl(id.c_str(), 0, operation, float(z), float(f));
        });
        return 0;
    }

    int QueryFocusState(const char* channelId, float, float, int) override
    {
        if (!IsInitialised())
            return -1;
        const std::string id = channelId ? channelId : "";
        Head head;
        if (!ResolveLens(channelId, &head)) {
            Answer([this, id](IPtzListener* l) { l->OnQueryFocusState(id.c_str(), 1, 0, 0, 0); });
            return 0;
        }
        // The state is read when the answer leaves, as a device reports what its lens does then.
        Answer([this, id, head](IPtzListener* l) {
            double z = 0, f = 0;
            const bool busy = Sim::PtzDomes::Instance()->LensState(head.serial, head.channel, &z, &f);
            l->OnQueryFocusState(id.c_str(), 0, busy ? 1 : 0, float(z), float(f));
        });
        return 0;
    }

    int QueryPrePoint(const char* channelId) override
    {
        if (!IsInitialised() || Sim::PtzDomes::Instance()->TakeRefusal("QueryPrePoint"))
            return -1;
        // A channel without a PTZ head has no presets; a dome reports what it holds when the answer leaves.
        Head head;
        const bool dome = Resolve(channelId, &head);
        Answer([this, dome, head](IPtzListener* l) {
            l->OnQueryPrePoint(this, dome ? DomePresets(head) : std::vector<PrePointInfo>());
        });
        return 0;
    }

    int QueryCruise(const char*) override
    {
        if (!IsInitialised() || Sim::PtzDomes::Instance()->TakeRefusal("QueryCruise"))
            return -1;
        Answer([this](IPtzListener* l) { l->OnQueryCruise(this); });
        return 0;
    }

    OrbSdk::IORBSDKEntity* GetSDKEntity() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entity;
    }

    int GetPtzCaps(const char* channelId) override
    {
        Head head;
        return Resolve(channelId, &head) ? 1 : 0;
    }

    int PtzDirection(const char* channelId, int direction, bool stop) override
    {
        Head head;
        if (!Resolve(channelId, &head) || direction < 1 || direction > 8)
            return -1;
        if (stop) {
            Sim::PtzDomes::Instance()->Stop(head.serial, head.channel);
            return 0;
        }
        // Pan and tilt of each direction; tilt grows downwards.
        static const int pan[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
        static const int tilt[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
        Sim::PtzDomes::Instance()->Move(head.serial, head.channel, pan[direction], tilt[direction], Speed(channelId));
        return 0;
    }

    int PtzControl(const char* channelId, int step) override
    {
        Head head;
        if (!Resolve(channelId, &head))
            return -1;
        if (step >= 1 && step <= 8)
            TakeSpeed(channelId, head, step);
        return 0;
    }

    int SetPtzSpeed(const char* channelId, int speed) override
    {
        Head head;
        if (!Admit(channelId, "SetPtzSpeed", &head))
            return -1;
        // A drag's speed grows to 9 in a window whose size is no multiple of 8: the dome runs at its fastest.
        if (speed >= 1)
            TakeSpeed(channelId, head, std::min(speed, 8));
        return 0;
    }

    int ZoomControl(const char* channelId, int operation, bool stop) override
    {
        return Lens(channelId, Sim::PtzDomes::Zoom, operation == 0 ? 1 : -1, stop);
    }
    int FocusControl(const char* channelId, int operation, bool stop) override
    {
        return Lens(channelId, Sim::PtzDomes::Focus, operation == 1 ? 1 : -1, stop);
    }
    int IrisControl(const char* channelId, int operation, bool stop) override
    {
        return Lens(channelId, Sim::PtzDomes::Iris, operation == 0 ? 1 : -1, stop);
    }

    int PtzZoom(const char* channelId, int x, int y, int zoom) override
    {
        Head head;
        if (!Resolve(channelId, &head))
            return -1;
        Sim::PtzPosition now;
        Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
        domes->Position(head.serial, head.channel, &now);
        // The picture spans the field of view across its width and 9/16 of it across its height; the zoom
        // is an area ratio, so the lens changes by its square root.
        const double field = WideFieldOfView / now.zoom;
        const double factor = zoom > 0 ? std::sqrt(double(zoom)) : zoom < 0 ? 1.0 / std::sqrt(double(-zoom)) : 1.0;
        domes->Turn(head.serial, head.channel, x / kHalfPicture * field / 2, y / kHalfPicture * field * 9 / 32,
                    factor);
        return 0;
    }

    int PtzPosition3D(const char* channelId, int x, int y, int zoom) override
    {
        return PtzZoom(channelId, x, y, zoom);
    }

    int PtzLocate(const char* channelId, int x, int y, int z) override
    {
        Head head;
        if (!Resolve(channelId, &head))
            return -1;
        const Sim::PtzPosition to = Sim::PtzDomes::FromLocation(x, y, z);
        Sim::PtzDomes::Instance()->TurnTo(head.serial, head.channel, to.pan, to.tilt, z > 0 ? to.zoom : 0.0);
        return 0;
    }

    // Functions
    int EnableLight(const char* channelId, bool on) override
    {
        Head head;
        if (!Admit(channelId, "EnableLight", &head))
            return -1;
        Sim::PtzDomes::Instance()->SetLight(head.serial, head.channel, on);
        return 0;
    }
    int EnableRainBrush(const char* channelId, bool on) override
    {
        Head head;
        if (!Admit(channelId, "EnableRainBrush", &head))
            return -1;
        Sim::PtzDomes::Instance()->SetWiper(head.serial, head.channel, on);
        return 0;
    }
    int AutoRotate(const char* channelId, bool on) override
    {
        Head head;
        if (!Admit(channelId, "AutoRotate", &head))
            return -1;
        Sim::PtzDomes::Instance()->AutoRotate(head.serial, head.channel, on, Speed(channelId));
        return 0;
    }
    int SetScanLimit(const char* channelId, int side) override
    {
        Head head;
        if (!Admit(channelId, "SetScanLimit", &head))
            return -1;
        return Sim::PtzDomes::Instance()->SetScanLimit(head.serial, head.channel, side) ? 0 : -1;
    }
    int ControlScan(const char* channelId, bool on) override
    {
        Head head;
        if (!Admit(channelId, "ControlScan", &head))
            return -1;
        Sim::PtzDomes::Instance()->Scan(head.serial, head.channel, on, Speed(channelId));
        return 0;
    }
    int MemorizePattern(const char* channelId, bool start, int pattern) override
    {
        Head head;
        if (!Admit(channelId, "MemorizePattern", &head))
            return -1;
        return Sim::PtzDomes::Instance()->MemorizePattern(head.serial, head.channel, start, pattern) ? 0 : -1;
    }
    int ControlPattern(const char* channelId, bool start, int pattern) override
    {
        Head head;
        if (!Admit(channelId, "ControlPattern", &head))
            return -1;
        return Sim::PtzDomes::Instance()->RunPattern(head.serial, head.channel, start, pattern) ? 0 : -1;
    }
    int AuxCommand(const char* channelId, bool on, int number) override
    {
        Head head;
        if (!Admit(channelId, "AuxCommand", &head))
            return -1;
        return Sim::PtzDomes::Instance()->SetAux(head.serial, head.channel, number, on) ? 0 : -1;
    }
    int ControlPtzMenu(const char* channelId, bool open) override
    {
        Head head;
        if (!Admit(channelId, "ControlPtzMenu", &head))
            return -1;
        Sim::PtzDomes::Instance()->OpenMenu(head.serial, head.channel, open);
        return 0;
    }
    int PtzMenuDirection(const char* channelId, int direction) override
    {
        Head head;
        if (!Admit(channelId, "PtzMenuDirection", &head))
            return -1;
        return Sim::PtzDomes::Instance()->MoveMenuCursor(head.serial, head.channel, direction) ? 0 : -1;
    }
    int PtzMenuConfirm(const char* channelId) override
    {
        Head head;
        if (!Admit(channelId, "PtzMenuConfirm", &head))
            return -1;
        return Sim::PtzDomes::Instance()->ConfirmMenu(head.serial, head.channel) ? 0 : -1;
    }

    // Presets
    int SetPrePoint(const char* channelId, int preset, const char* name) override
    {
        Head head;
        if (!Resolve(channelId, &head) || Sim::PtzDomes::Instance()->TakeRefusal("SetPrePoint"))
            return -1;
        return Sim::PtzDomes::Instance()->SetPreset(head.serial, head.channel, preset, PresetName(name)) ? 0 : -1;
    }
    int DeletePrePoint(const char* channelId, int preset, const char*) override
    {
        Head head;
        if (!Resolve(channelId, &head) || Sim::PtzDomes::Instance()->TakeRefusal("DeletePrePoint"))
            return -1;
        return Sim::PtzDomes::Instance()->DeletePreset(head.serial, head.channel, preset) ? 0 : -1;
    }
    int GotoPrePoint(const char* channelId, int preset, const char*) override
    {
        Head head;
        if (!Resolve(channelId, &head) || Sim::PtzDomes::Instance()->TakeRefusal("GotoPrePoint"))
            return -1;
        return Sim::PtzDomes::Instance()->GotoPreset(head.serial, head.channel, preset) ? 0 : -1;
    }

    // Cruises
    int ControlCruise(const char* channelId, bool start, int cruise) override
    {
        Head head;
        if (!Resolve(channelId, &head) || Sim::PtzDomes::Instance()->TakeRefusal("ControlCruise"))
            return -1;
        Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
        if (!start)
            return domes->StopCruise(head.serial, head.channel, cruise) ? 0 : -1;
        return domes->StartCruise(head.serial, head.channel, cruise) ? 0 : -1;
    }
    int SetCruise(const char* channelId, const CruiseInfo& cruise) override
    {
        Head head;
        if (!Resolve(channelId, &head) || Sim::PtzDomes::Instance()->TakeRefusal("SetCruise"))
            return -1;
        Sim::PtzDomes::Cruise stored;
        const char* end = std::find(cruise.name, cruise.name + sizeof(cruise.name), '\0');
        stored.name = PresetName(std::string(cruise.name, end).c_str());
        for (const CruisePoint& point : cruise.points)
            stored.points.push_back({point.preset, point.stayTime});
        return Sim::PtzDomes::Instance()->SetCruise(head.serial, head.channel, cruise.number, stored) ? 0 : -1;
    }
    int GetCruiseList(const char* channelId, std::vector<CruiseInfo>& cruises) override
    {
        Head head;
        if (!Resolve(channelId, &head) || Sim::PtzDomes::Instance()->TakeRefusal("GetCruiseList"))
            return -1;
        cruises.clear();
        for (const auto& held : Sim::PtzDomes::Instance()->Cruises(head.serial, head.channel)) {
            CruiseInfo info;
            info.number = held.first;
            std::copy_n(held.second.name.c_str(), std::min(held.second.name.size(), sizeof(info.name) - 1),
                        info.name);
            int sequence = 0;
            for (const auto& point : held.second.points)
                info.points.push_back({++sequence, point.preset, point.staySeconds});
            cruises.push_back(info);
        }
        return 0;
    }

private:
    struct Head
    {
        std::string serial;
        int channel = -1;
    };

    // The site's PTZ channel behind the identifier.
    bool Resolve(const char* channelId, Head* head) const
    {
        SiteChannel found;
        if (!FindSiteChannel(GetSDKEntity(), channelId, &found) || !found.record.ChannelHasPtz(found.index) ||
            found.index >= found.record.VideoChannelCount())
            return false;
        head->serial = found.record.serialNumber;
        head->channel = found.index;
        return true;
    }

    // A PTZ channel whose dome takes this call of the operation (tests inject refusals by operation name).
    bool Admit(const char* channelId, const char* operation, Head* head) const
    {
        return Resolve(channelId, head) && !Sim::PtzDomes::Instance()->TakeRefusal(operation);
    }

    // The speed of the channel's later moves, and of the pan or tilt move under way by hand (a function
    // running on the dome keeps its own).
    void TakeSpeed(const char* channelId, const Head& head, int speed)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_speeds[channelId] = speed;
        }
        Sim::PtzDomes::Instance()->SetMoveSpeed(head.serial, head.channel, speed);
    }

    // A channel whose camera has a motorised lens (its own or its PTZ head's).
    bool ResolveLens(const char* channelId, Head* head) const
    {
        SiteChannel found;
        if (!FindSiteChannel(GetSDKEntity(), channelId, &found) || !found.record.ChannelHasFocus(found.index) ||
            found.index >= found.record.VideoChannelCount())
            return false;
        head->serial = found.record.serialNumber;
        head->channel = found.index;
        return true;
    }

    // A dome keeps at most 31 bytes of a preset's or cruise's name, never half a character.
    static std::string PresetName(const char* name)
    {
        std::string text = name ? name : "";
        size_t length = std::min<size_t>(text.size(), sizeof(PrePointInfo::name) - 1);
        while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        return text.substr(0, length);
    }

    static std::vector<PrePointInfo> DomePresets(const Head& head)
    {
        std::vector<PrePointInfo> presets;
        for (const auto& preset : Sim::PtzDomes::Instance()->Presets(head.serial, head.channel)) {
            PrePointInfo info;
            info.number = uint8_t(preset.first);
            std::copy_n(preset.second.c_str(), std::min(preset.second.size(), sizeof(info.name) - 1), info.name);
            presets.push_back(info);
        }
        return presets;
    }

    // Every listener gets the report on the component's thread after a device's answer time.
    void Answer(std::function<void(IPtzListener*)> report)
    {
        m_answers.Post(AnswerDelayMs, [this, report] { m_listeners.Notify(report); });
    }

    int Speed(const char* channelId) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_speeds.find(channelId);
        return it != m_speeds.end() ? it->second : kDefaultSpeed;
    }

    int Lens(const char* channelId, Sim::PtzDomes::Lens lens, int direction, bool stop)
    {
        Head head;
        if (!Resolve(channelId, &head))
            return -1;
        Sim::PtzDomes::Instance()->MoveLens(head.serial, head.channel, lens, stop ? 0 : direction);
        return 0;
    }

    // Under m_mutex: the speed of each channel.
    std::map<std::string, int> m_speeds;
    std::map<int, IPtzListener*> m_handles;
    int m_lastHandle = 0;

    CListenerList<IPtzListener> m_listeners;
    // Last, so that it stops first.
    Sim::Dispatcher m_answers{"ptz"};
};

CPtzInstance::CPtzInstance() = default;
CPtzInstance::~CPtzInstance() = default;

IPtzComponent* CPtzInstance::CreateIPtzComponent()
{
    if (!m_component)
        m_component.reset(new CPtzComponentImp);
    return m_component.get();
}

} // namespace Nexa
