/*
 * Lets a test check both which PTZ commands the client sends and what a simulated dome does with
 * them. PtzRig logs a client in, creates the real component and places a RecordingPtz in front of
 * it in the application object. A logged command is noted first and then forwarded, and the real
 * result is returned unchanged. Tests usually call Clear() just before an action, compare Calls()
 * afterwards, and read Position() or Moving() for the effect. The simulated domes are one shared
 * instance that each rig resets at both ends, so two rigs must not overlap.
 */
#pragma once

#include <memory>
#include <mutex>

#include <QStringList>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"

// The site's speed dome behind the real PTZ component, lent to the application object; every call that
// reaches the component is written down in order ("PtzDirection 2 0", ...).
class RecordingPtz : public Nexa::IPtzComponent
{
public:
    // Takes no ownership: the real component must not be null and must outlive the recorder, as
    // calls are forwarded without a check.
    explicit RecordingPtz(Nexa::IPtzComponent* real) : m_real(real) {}
    ~RecordingPtz() override = default;

    // Returns a copy made under the lock, so a comparison works on a fixed list even if further
    // calls arrive meanwhile.
    QStringList Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

    // These set-up, listener and capability calls are forwarded without an entry, so an empty list
    // says nothing about them.
    int Init(OrbSdk::IORBSDKEntity* entity) override { return m_real->Init(entity); }
    int UnInit() override { return m_real->UnInit(); }
    bool IsInitialised() const override { return m_real->IsInitialised(); }
    OrbSdk::IORBSDKEntity* GetSDKEntity() const override { return m_real->GetSDKEntity(); }
    int AddListener(Nexa::IPtzListener* l, int* handle) override { return m_real->AddListener(l, handle); }
    int RemoveListener(int handle) override { return m_real->RemoveListener(handle); }
    int GetPtzCaps(const char* c) override { return m_real->GetPtzCaps(c); }
    // The flag is written as 0 or 1: holding direction 2 gives "PtzDirection 2 0" and its stop
    // "PtzDirection 2 1". The channel is not part of any entry, so a test cannot tell from the
    // list which camera was addressed.
    int PtzDirection(const char* c, int d, bool stop) override
    {
        Log(QString("PtzDirection %1 %2").arg(d).arg(int(stop)));
        return m_real->PtzDirection(c, d, stop);
    }
    int PtzControl(const char* c, int step) override
    {
        Log(QString("PtzControl %1").arg(step));
        return m_real->PtzControl(c, step);
    }
    int SetPtzSpeed(const char* c, int speed) override
    {
        Log(QString("SetPtzSpeed %1").arg(speed));
        return m_real->SetPtzSpeed(c, speed);
    }
    int ZoomControl(const char* c, int op, bool stop) override
    {
        Log(QString("ZoomControl %1 %2").arg(op).arg(int(stop)));
        return m_real->ZoomControl(c, op, stop);
    }
    int FocusControl(const char* c, int op, bool stop) override
    {
        Log(QString("FocusControl %1 %2").arg(op).arg(int(stop)));
        return m_real->FocusControl(c, op, stop);
    }
    int IrisControl(const char* c, int op, bool stop) override
    {
        Log(QString("IrisControl %1 %2").arg(op).arg(int(stop)));
        return m_real->IrisControl(c, op, stop);
    }
    // The three calls with coordinates are forwarded without an entry as well.
    int PtzZoom(const char* c, int x, int y, int z) override { return m_real->PtzZoom(c, x, y, z); }
    int PtzPosition3D(const char* c, int x, int y, int z) override { return m_real->PtzPosition3D(c, x, y, z); }
    int PtzLocate(const char* c, int x, int y, int z) override { return m_real->PtzLocate(c, x, y, z); }

    // Functions
    int EnableLight(const char* c, bool on) override
    {
        Log(QString("EnableLight %1").arg(int(on)));
        return m_real->EnableLight(c, on);
    }
    int EnableRainBrush(const char* c, bool on) override
    {
        Log(QString("EnableRainBrush %1").arg(int(on)));
        return m_real->EnableRainBrush(c, on);
    }
    int AutoRotate(const char* c, bool on) override
    {
        Log(QString("AutoRotate %1").arg(int(on)));
        return m_real->AutoRotate(c, on);
    }
    int SetScanLimit(const char* c, int side) override
    {
        Log(QString("SetScanLimit %1").arg(side));
        return m_real->SetScanLimit(c, side);
    }
    int ControlScan(const char* c, bool on) override
    {
        Log(QString("ControlScan %1").arg(int(on)));
        return m_real->ControlScan(c, on);
    }
    int MemorizePattern(const char* c, bool start, int n) override
    {
        // The flag comes before the number, as in the parameters: starting pattern 3 gives
        // "MemorizePattern 1 3".
        Log(QString("MemorizePattern %1 %2").arg(int(start)).arg(n));
        return m_real->MemorizePattern(c, start, n);
    }
    int ControlPattern(const char* c, bool start, int n) override
    {
        Log(QString("ControlPattern %1 %2").arg(int(start)).arg(n));
        return m_real->ControlPattern(c, start, n);
    }
    int AuxCommand(const char* c, bool on, int n) override
    {
        Log(QString("AuxCommand %1 %2").arg(int(on)).arg(n));
        return m_real->AuxCommand(c, on, n);
    }
    int ControlPtzMenu(const char* c, bool open) override
    {
        Log(QString("ControlPtzMenu %1").arg(int(open)));
        return m_real->ControlPtzMenu(c, open);
    }
    int PtzMenuDirection(const char* c, int d) override
    {
        Log(QString("PtzMenuDirection %1").arg(d));
        return m_real->PtzMenuDirection(c, d);
    }
    int PtzMenuConfirm(const char* c) override
    {
        Log(QStringLiteral("PtzMenuConfirm"));
        return m_real->PtzMenuConfirm(c);
    }
    int FocusAdjust(const char* c, float zoom, float focus, int op) override
    {
        // Numbers appear in their short form: zoom 0.5, focus 1 and op 2 give "FocusAdjust 0.5 1
        // 2".
        Log(QString("FocusAdjust %1 %2 %3").arg(double(zoom)).arg(double(focus)).arg(op));
        return m_real->FocusAdjust(c, zoom, focus, op);
    }
    int QueryFocusState(const char* c, float z, float f, int op) override
    {
        Log(QStringLiteral("QueryFocusState"));
        return m_real->QueryFocusState(c, z, f, op);
    }
    int QueryPrePoint(const char* c) override
    {
        Log(QStringLiteral("QueryPrePoint"));
        return m_real->QueryPrePoint(c);
    }
    int QueryCruise(const char* c) override
    {
        Log(QStringLiteral("QueryCruise"));
        return m_real->QueryCruise(c);
    }

    // Presets
    int SetPrePoint(const char* c, int preset, const char* name) override
    {
        // The name is read as UTF-8 and filled in last, so a percent sign in it is not taken for a
        // placeholder. An empty name leaves a blank at the end of the entry, which an expected
        // string must contain too.
        Log(QString("SetPrePoint %1 %2").arg(preset).arg(QString::fromUtf8(name)));
        return m_real->SetPrePoint(c, preset, name);
    }
    int DeletePrePoint(const char* c, int preset, const char* name) override
    {
        Log(QString("DeletePrePoint %1 %2").arg(preset).arg(QString::fromUtf8(name)));
        return m_real->DeletePrePoint(c, preset, name);
    }
    int GotoPrePoint(const char* c, int preset, const char* name) override
    {
        Log(QString("GotoPrePoint %1 %2").arg(preset).arg(QString::fromUtf8(name)));
        return m_real->GotoPrePoint(c, preset, name);
    }

    // Cruises: "SetCruise 2 Name 1/10 3/20" lists the points as preset/stay.
    int ControlCruise(const char* c, bool start, int cruise) override
    {
        Log(QString("ControlCruise %1 %2").arg(int(start)).arg(cruise));
        return m_real->ControlCruise(c, start, cruise);
    }
    int SetCruise(const char* c, const Nexa::CruiseInfo& cruise) override
    {
        QStringList points;
        for (const Nexa::CruisePoint& p : cruise.points)
            points << QString("%1/%2").arg(p.preset).arg(p.stayTime);
        // Name and points are filled in by one arg() call, so a "%3" inside a name is not replaced
        // by the points. A cruise without points ends in a blank.
        Log(QString("SetCruise %1 %2 %3").arg(cruise.number).arg(QString::fromUtf8(cruise.name), points.join(' ')));
        return m_real->SetCruise(c, cruise);
    }
    int GetCruiseList(const char* c, std::vector<Nexa::CruiseInfo>& cruises) override
    {
        Log(QStringLiteral("GetCruiseList"));
        return m_real->GetCruiseList(c, cruises);
    }

private:
    // The lock covers only the append and is released before the call is forwarded. Were it held
    // longer, a listener that reads Calls() during the real call would block, because std::mutex
    // is not recursive.
    void Log(const QString& call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls << call;
    }
    Nexa::IPtzComponent* m_real;
    // Mutable because the const Calls() has to lock it too.
    mutable std::mutex m_mutex;
    QStringList m_calls;
};

// A logged-in client with the default site, its speed dome in the SDK's device table and a recording PTZ
// component in the application object.
struct PtzRig
{
    // Wider than 32 bits, hence qint64: Dome() turns it into "4294967360$1$0$0".
    static constexpr qint64 kDomeId = 0x100000040LL;
    // The key for every question to the simulator; it must be the serial that the constructor
    // registers with AddSdkDevice().
    static constexpr const char* kDomeSerial = "KVSD0004";
    static QByteArray Dome() { return QByteArray::number(kDomeId) + "$1$0$0"; }

    // Declared first and so destroyed last: the recorder goes before the instance, and both go
    // before the login they were set up with.
    std::unique_ptr<LivePlayFixture> live{new LivePlayFixture};
    Nexa::CPtzInstance instance;
    std::unique_ptr<RecordingPtz> ptz;

    explicit PtzRig(bool administrator = true)
    {
        // Removes the position and movement an earlier test may have left in the shared domes.
        Sim::PtzDomes::Instance()->Reset();
        live->AddSdkDevice(kDomeId, kDomeSerial, "192.168.1.66", 1);
        live->LogIn(administrator);
        Nexa::IPtzComponent* real = instance.CreateIPtzComponent();
        real->Init(live->login.entity);
        ptz.reset(new RecordingPtz(real));
        // The application object gets a plain pointer and the rig stays the owner. Panels that
        // send commands should be declared after the rig, so that they are destroyed before it.
        TalClientApp().m_pPtzComponent = ptz.get();
    }
    ~PtzRig()
    {
        // Done in the destructor's body, while the recorder still exists, so the application
        // object is never left with a pointer to a deleted one.
        TalClientApp().m_pPtzComponent = nullptr;
        Sim::PtzDomes::Instance()->Reset();
    }

    // Reads the simulator directly, past the recorder, so it adds no entry. The dome moves with
    // the clock, and two readings during a move differ.
    static Sim::PtzPosition Position()
    {
        Sim::PtzPosition p;
        Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &p);
        return p;
    }
    static bool Moving() { return Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0); }
};
