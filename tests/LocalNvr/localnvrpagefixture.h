#pragma once

#include <csignal>
#include <cstdint>
#include <memory>
#include <sys/types.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QUuid>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "LocalNvr/localvaultorstartwatch.h"
#include "koina/localnvrplace.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "support/processprobe.h"
#include "support/simsitefixture.h"

namespace LocalNvrTest {

inline MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// Whether the local NVR program answers on its socket.
inline bool Listening()
{
    QLocalSocket probe;
    probe.connectToServer(Koina::LocalNvrSocketPath());
    return probe.waitForConnected(200);
}

// The login the client keeps for the local NVR added as device id.
inline OrbSdk::DevLogin_Info NvrLogin(int64_t id)
{
    OrbSdk::DevLogin_Info login;
    login.nDeviceID = id;
    login.strAddress = "127.0.0.1";
    login.nPort = 37777;
    login.strUser = "admin";
    login.strPassword = "pelko";
    return login;
}

// A logged-in client over the simulated site with the logic modules handed to the application, as the local
// NVR pages expect them. The programs started during a test carry a marker in their environment so Stop()
// ends exactly those and no other test's.
class PageFixture
{
public:
    enum Wiring {
        NvrService,      // the SDK's NVR service and device configuration
        DevConfigManager // the logic's device configuration manager and the SDK's device configuration
    };

    // Call from init(); a failing step fails the test, so check QTest::currentTestFailed() after it.
    void Start(Wiring wiring = NvrService)
    {
        m_wiring = wiring;
        m_login.reset(new LoginFixture);
        m_site.reset(new SimSiteFixture);
        QVERIFY(m_site->Loaded());
        QVERIFY(m_login->env.UseAsProgramFolder());
        QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
        QTalClientApp& app = TalClientApp();
        app.m_pDeviceManager = Devices();
        app.m_pSdkDevConfig =
            dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
        if (wiring == NvrService) {
            app.m_pSdkNvrService = dynamic_cast<OrbSdk::IORBSDKNvrService*>(
                m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_NVRSERVICE));
            QVERIFY(app.m_pSdkNvrService && app.m_pSdkDevConfig);
        } else {
            app.m_pDevConfigManager =
                dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
            QVERIFY(app.m_pDevConfigManager && app.m_pSdkDevConfig);
            app.m_pDevConfigManager->SetDeviceManager(app.m_pDeviceManager);
        }
        m_marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
        qputenv(kMarkerName, m_marker.toUtf8());
    }

    // Call from cleanup(): ends the NVR programs this test started and undoes what Start() handed out.
    void Stop()
    {
        // The client ends them: no watch of its own takes that for a crash.
        LocalVaultorStartWatch::ForgetAll();
        Kill(QStringLiteral("LocalVaultor"));
        Kill(QStringLiteral("LocalWardex"));
        m_marker.clear();
        qunsetenv(kMarkerName);
        qunsetenv("KORVANE_LOCAL_NVR_VERSION");
        QTalClientApp& app = TalClientApp();
        app.m_pDeviceManager = nullptr;
        app.m_pSdkDevConfig = nullptr;
        if (m_wiring == NvrService)
            app.m_pSdkNvrService = nullptr;
        else
            app.m_pDevConfigManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
        m_site.reset();
        m_login.reset();
    }

    // Ends at once the program of that name this test started.
    void Kill(const QString& program) const
    {
        if (m_marker.isEmpty())
            return;
        for (qint64 pid : ProcessProbe::ProcessesWithEnv(QLatin1String(kMarkerName), m_marker)) {
            if (QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == program)
                ::kill(pid_t(pid), SIGKILL);
        }
    }

    LoginFixture& Client() { return *m_login; }
    SimSiteFixture& Site() { return *m_site; }

private:
    static constexpr const char* kMarkerName = "KORVANE_PROCESS_SCOPE";

    Wiring m_wiring = NvrService;
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    QString m_marker;
};

} // namespace LocalNvrTest
