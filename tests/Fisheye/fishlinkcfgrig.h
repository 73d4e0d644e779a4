/*
 * Builds the surroundings a fisheye linkage dialog needs in a test and hands them over as one
 * Services value. Start() logs in, starts the device manager, wraps the real PTZ component in a
 * recorder and brings four devices online; the destructor takes this down in a fixed order.
 * Services() lends out pointers to what the rig holds, so it is called after Start() and the rig
 * must outlive the dialog.
 */
#pragma once

#include <memory>

#include <QStringList>
#include <QtTest>

#include "Fisheye/qfishlinkcfgdialog.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "RealPlayCtrl/Ptz/ptzrig.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "View/Common/pixmapbuttonex.h"
#include "meridlogic/ilogicmodules.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

// The real PTZ component, writing down also the positioning calls ("PtzPosition3D x y zoom").
class PositioningPtz : public RecordingPtz
{
public:
    using RecordingPtz::RecordingPtz;
    QStringList Positioning() const
    {
        // The list is copied while the lock is held, so the caller gets a snapshot that later
        // calls do not change.
        std::lock_guard<std::mutex> lock(m_positioningMutex);
        return m_positioning;
    }
    void ClearPositioning()
    {
        std::lock_guard<std::mutex> lock(m_positioningMutex);
        m_positioning.clear();
    }
    int PtzPosition3D(const char* c, int x, int y, int z) override
    {
        {
            // The lock covers the append alone and is released before the call is passed on, so
            // the real component never runs under it. A call with x 10, y -5 and zoom 2 is kept as
            // "PtzPosition3D 10 -5 2"; the channel is not recorded.
            std::lock_guard<std::mutex> lock(m_positioningMutex);
            m_positioning << QString("PtzPosition3D %1 %2 %3").arg(x).arg(y).arg(z);
        }
        return RecordingPtz::PtzPosition3D(c, x, y, z);
    }

private:
    // Mutable because the const reader has to lock it.
    mutable std::mutex m_positioningMutex;
    QStringList m_positioning;
};

// A logged-in operator, the default site with the fisheye, its two speed domes and the recorder (whose
// channel 1 has a PTZ head) online in the device manager and the SDK, the device configuration module, a
// recording PTZ component and a fisheye linkage store: what the configuration dialog works with.
struct FishLinkCfgRig
{
    static constexpr const char* kFisheyeSerial = "KVFE0005";
    static constexpr const char* kParkingSerial = "KVSD0004";
    static constexpr const char* kAtriumSerial = "KVSD0011";

    std::unique_ptr<LivePlayFixture> live{new LivePlayFixture};
    std::unique_ptr<LiveAppLoan> loan;
    // Declared before ptz, so members are destroyed with the wrapper going first and the instance
    // that created its component after it.
    Nexa::CPtzInstance ptzInstance;
    std::unique_ptr<PositioningPtz> ptz;
    std::unique_ptr<QFishLinkCFGManage> store;
    // The ids stay at -1 until Start() has added the device, which is what its final check looks
    // for.
    qint64 fisheye = -1;
    qint64 parking = -1;
    qint64 atrium = -1;
    qint64 recorder = -1;

    static MeridLogic::IDevConfigManager* Config()
    {
        return dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    }

    // False when a device did not come online.
    bool Start()
    {
        if (!live->site.Loaded())
            return false;
        live->login.env.UseAsProgramFolder();
        live->LogIn(true);
        // The manager has to run before its devices are given to the configuration module and
        // before any device is added.
        if (!LivePlayFixture::StartDeviceManager())
            return false;
        Config()->SetDeviceManager(LivePlayFixture::Devices());
        loan.reset(new LiveAppLoan(*live, LiveAppLoan::TreeModels));
        Sim::PtzDomes::Instance()->Reset();
        Nexa::IPtzComponent* real = ptzInstance.CreateIPtzComponent();
        // Initialised with the entity from the login, so this cannot move ahead of LogIn().
        real->Init(live->login.entity);
        ptz.reset(new PositioningPtz(real));
        store.reset(new QFishLinkCFGManage);
        fisheye = live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", kFisheyeSerial, 1);
        parking = live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kParkingSerial, 1);
        atrium = live->AddOnlineDevice("Atrium Speed Dome", "192.168.1.72", kAtriumSerial, 1);
        recorder = live->AddOnlineRecorder();
        return fisheye >= 0 && parking >= 0 && atrium >= 0 && recorder >= 0;
    }

    ~FishLinkCfgRig()
    {
        store.reset();
        // Null when Start() gave up early. UnInit() runs while the login it was initialised with
        // is still up, and the loan, built on *live, is returned before live is torn down.
        if (ptz)
            ptz->UnInit();
        loan.reset();
        LivePlayFixture::TearDown(live);
        Sim::PtzDomes::Instance()->Reset();
    }

    QString FisheyeChannel() const { return QString::fromLatin1(LivePlayFixture::Channel(0, fisheye)); }
    QString Parking() const { return QString::fromLatin1(LivePlayFixture::Channel(0, parking)); }
    QString Atrium() const { return QString::fromLatin1(LivePlayFixture::Channel(0, atrium)); }
    // Channel numbers count from 0 here, so the recorder's PTZ head is on its second channel.
    QString RecorderDome() const { return QString::fromLatin1(LivePlayFixture::Channel(1, recorder)); }

    QFishLinkCFGDialog::Services Services() const
    {
        QFishLinkCFGDialog::Services services;
        services.components.realStream = live->stream;
        services.components.render = live->render;
        services.components.sdkEntity = live->login.entity;
        services.devices = LivePlayFixture::Devices();
        services.config = Config();
        // Borrowed pointers: the rig keeps ownership of both ptz and store, and they are null
        // before Start().
        services.ptz = ptz.get();
        services.store = store.get();
        services.deviceTree = TalClientApp().m_pGroupTreeModel;
        return services;
    }

    MessageBoxAnswerer& Boxes() { return live->login.env.Boxes(); }
    Sim::Site* Site() const { return live->site.Site(); }
};
