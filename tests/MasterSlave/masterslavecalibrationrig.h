/*
 * Builds and takes down the surroundings in which a test opens the calibration dialogs. Start()
 * must have returned true before Services() is called, because that is what fills the PTZ, store
 * and tree model pointers handed on there. Those pointers are borrowed from the rig, so the rig
 * has to outlive each dialog built on them. The simulated domes are shared by the whole process
 * and are therefore reset both at the start and at the end.
 */
#pragma once

#include <memory>

#include <QPushButton>
#include <QtTest>

#include "MasterSlave/qmasterslavecalibrationframe.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "meridlogic/ilogicmodules.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

// A logged-in operator, the default site, the device configuration module, the real PTZ component and a
// master-slave store: what the calibration dialogs work with. Devices are put online by the test.
struct MasterSlaveCalibrationRig
{
    std::unique_ptr<LivePlayFixture> live{new LivePlayFixture};
    std::unique_ptr<LiveAppLoan> loan;
    Nexa::CPtzInstance ptzInstance;
    Nexa::IPtzComponent* ptz = nullptr;
    std::unique_ptr<QMasterSlaveConfigManager> store;

    // Null when slot 2 holds another type; Start() checks this once for the later callers.
    static MeridLogic::IDevConfigManager* Config()
    {
        return dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    }

    // On false the loan, the PTZ component and the store are still unset, which the destructor
    // copes with.
    bool Start()
    {
        if (!live->site.Loaded())
            return false;
        live->login.env.UseAsProgramFolder();
        live->LogIn(true);
        if (!LivePlayFixture::StartDeviceManager() || Config() == nullptr)
            return false;
        Config()->SetDeviceManager(LivePlayFixture::Devices());
        loan.reset(new LiveAppLoan(*live, LiveAppLoan::TreeModels));
        Sim::PtzDomes::Instance()->Reset();
        ptz = ptzInstance.CreateIPtzComponent();
        ptz->Init(live->login.entity);
        store.reset(new QMasterSlaveConfigManager);
        return true;
    }

    // Undoes Start() backwards: the store, the PTZ component and the loan go before the live
    // fixture whose entity and models they were set up with.
    ~MasterSlaveCalibrationRig()
    {
        store.reset();
        if (ptz != nullptr)
            ptz->UnInit();
        ptz = nullptr;
        loan.reset();
        LivePlayFixture::TearDown(live);
        Sim::PtzDomes::Instance()->Reset();
    }

    QMasterSlaveCalibrationFrame::Services Services() const
    {
        QMasterSlaveCalibrationFrame::Services services;
        services.components.realStream = live->stream;
        services.components.render = live->render;
        services.components.sdkEntity = live->login.entity;
        services.devices = LivePlayFixture::Devices();
        services.config = Config();
        services.ptz = ptz;
        services.store = store.get();
        services.deviceTree = TalClientApp().m_pGroupTreeModel;
        services.defaultUserName = QStringLiteral("admin");
        services.defaultPassword = QStringLiteral("Default@1");
        return services;
    }

    Sim::Site* Site() const { return live->site.Site(); }
    MessageBoxAnswerer& Boxes() { return live->login.env.Boxes(); }

    // One of the dialog's standard buttons, clicked where the operator sees it.
    static void Press(LXGUI::LXCustomDialog* dialog, int button)
    {
        QPushButton* pushed = dialog->GetButton(button);
        // A failed check returns from Press() only; the calling test runs on, already marked as
        // failed.
        QVERIFY(pushed != nullptr && pushed->isVisible());
        QTest::mouseClick(pushed, Qt::LeftButton);
    }
};
