#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include "koina/localnvrplace.h"
#include "nexatestsdk.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/localnvrlink.h"
#include "support/localnvrlogin.h"

// The local NVR program run by a test of the nexa components: one simulated camera, the program started
// on the test's configuration folder with a login the test knows ("admin" / "admin"), and the NVR as the
// client's device manager holds it.
namespace NexaTest {

const char kLocalNvrSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Yard Camera" serial="LNQ-IPC-1" address="10.9.1.5" port="37777" typeCode="1">
    <User name="admin" password="cam-pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
  <Device kind="softwarenvr" name="Vaultor" serial="LNQ-NVR-1" address="127.0.0.1" port="37777" typeCode="14"
          processes="LocalVaultor" nvrVersion="0x30000">
    <User name="admin" password="admin"/>
    <VideoChannels count="32" prefix="Channel"/>
  </Device>
</SimSite>
)";
const qint64 kLocalNvrId = 0x500000001LL;

// Sets one record of the program.
inline int PutNvrRecord(const QString& record, int channel, const QJsonObject& fields)
{
    OrbSdk::LocalNvrLink::Request request = OrbSdk::LocalNvrLink::For("admin", "admin", record, channel);
    request.set = true;
    request.fields = fields;
    QJsonObject answer;
    return OrbSdk::LocalNvrLink::Exchange(request, &answer);
}

// Regular recording all week.
inline QJsonObject RegularAllWeek()
{
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{QJsonArray{0x4, 0, 0, 0, 24, 0, 0}});
    return QJsonObject{{QStringLiteral("days"), days}};
}

class LocalNvrProgram
{
public:
    LocalNvrProgram() = default;
    ~LocalNvrProgram()
    {
        if (m_program.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_program.processId()), SIGTERM);
            m_program.waitForFinished(KorvaneTest::WaitMs(10000));
        }
    }
    LocalNvrProgram(const LocalNvrProgram&) = delete;
    LocalNvrProgram& operator=(const LocalNvrProgram&) = delete;

    // Loads the site here and in the program, starts the program on the entity's configuration folder and
    // has its channel 0 record the camera by a Regular plan; the device manager then holds the NVR with
    // channels 901 and 902. Failures are recorded against the running test.
    void Start(const SdkEntity& sdk)
    {
        StartProgram();
        if (QTest::currentTestFailed())
            return;

        OrbSdk::SdkDevice_Info nvr;
        nvr.nDeviceID = kLocalNvrId;
        nvr.strSerialNumber = "LNQ-NVR-1";
        nvr.strAddress = "127.0.0.1";
        nvr.nPort = 37777;
        nvr.strUser = "admin";
        nvr.strPassword = "admin";
        nvr.vecVideoChannelIDs = {901, 902};
        dynamic_cast<OrbSdk::IORBSDKDevManager*>(sdk.Entity()->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER))
            ->AddDevice(nvr);
    }

    // The site loaded and the program running with its channel 0 bound to the camera and recording, without
    // the platform SDK's device list.
    void StartProgram()
    {
        QVERIFY(LoadSite(m_siteDir, kLocalNvrSite));
        SeedLocalNvrLogin();
        const QByteArray oldSite = qgetenv("KORVANE_SIM_SITE");
        qputenv("KORVANE_SIM_SITE", QFile::encodeName(m_siteDir.filePath(QStringLiteral("SimSite.xml"))));
        m_program.start(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/LocalVaultor"), QStringList());
        qputenv("KORVANE_SIM_SITE", oldSite);
        QVERIFY(m_program.waitForStarted(KorvaneTest::WaitMs(10000)));
        QTRY_VERIFY_WITH_TIMEOUT(OrbSdk::LocalNvrLink::IsLocalNvr("127.0.0.1", 37777), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(PutNvrRecord(QStringLiteral("Binding"), 0,
                                               QJsonObject{{QStringLiteral("address"), QStringLiteral("10.9.1.5")},
                                                           {QStringLiteral("user"), QStringLiteral("admin")},
                                                           {QStringLiteral("password"), QStringLiteral("cam-pw")}}),
                                  0, 10000);
        QCOMPARE(PutNvrRecord(QStringLiteral("DevConfigEx_RecordPlan"), 0, RegularAllWeek()), 0);
    }

    // Ends the program with SIGTERM, as the client does.
    void Stop()
    {
        ::kill(pid_t(m_program.processId()), SIGTERM);
        QVERIFY(m_program.waitForFinished(KorvaneTest::WaitMs(10000)));
    }

    // The identifier of the NVR's channel 0.
    static QString ChannelId() { return QStringLiteral("%1$1$0$901").arg(kLocalNvrId); }

private:
    QTemporaryDir m_siteDir;
    QProcess m_program;
};

} // namespace NexaTest
