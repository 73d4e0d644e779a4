// Starting the rule-settings host for a channel: which editor it opens, the argument it is given, the
// password handed over on its standard input rather than on the command line, and the device's refusal.

#include <memory>

#include <QFile>
#include <QtTest>

#include "RealPlayCtrl/ivsrulesettingslaunch.h"
#include "liveplayfixture.h"
#include "support/testdeadline.h"

class TestIvsLaunch : public QObject
{
    Q_OBJECT
private slots:
    void editorByDeviceAndKind_data();
    void editorByDeviceAndKind();
    void argumentFieldsCannotShift();
    void hostStartsWithPasswordOnItsInput();
    void busyChannelIsRefusedAndMissingHostFails();

private:
    // A host that leaves what it was given beside itself: its argument, then its input.
    static void InstallRecordingHost(const QString& folder)
    {
        const QString path = folder + QStringLiteral("/RuvenaDlg");
        QFile::remove(path);
        QFile host(path);
        QVERIFY(host.open(QIODevice::WriteOnly));
        host.write("#!/bin/sh\n"
                   "dir=$(dirname \"$0\")\n"
                   "printf '%s' \"$1\" > \"$dir/host-arg.txt\"\n"
                   "cat > \"$dir/host-input.tmp\"\n"
                   "mv \"$dir/host-input.tmp\" \"$dir/host-input.txt\"\n");
        host.close();
        QVERIFY(host.setPermissions(host.permissions() | QFileDevice::ExeOwner));
    }
    static QByteArray ReadWhenThere(const QString& path)
    {
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, KorvaneTest::WaitMs(5000)))
            return "<none>";
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

void TestIvsLaunch::editorByDeviceAndKind_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("editor");
    QTest::newRow("camera, plate pictures") << 1 << 1 << 9;
    QTest::newRow("camera, traffic events") << 1 << 3 << 10;
    QTest::newRow("camera, another kind") << 1 << 2 << -1;
    QTest::newRow("recorder, automatic") << 2 << 0 << 0;
    QTest::newRow("recorder, its channel's kind") << 3 << 5 << 5;
    QTest::newRow("recorder, no kind") << 2 << -1 << -1;
    QTest::newRow("type 13, any kind") << 13 << 7 << 9;
    QTest::newRow("door station") << 4 << 1 << -1;
}

void TestIvsLaunch::editorByDeviceAndKind()
{
    QFETCH(int, deviceType);
    QFETCH(int, kind);
    QFETCH(int, editor);
    QCOMPARE(IvsConfigTypeFor(deviceType, kind), editor);
}

void TestIvsLaunch::argumentFieldsCannotShift()
{
    IvsLaunchParam param;
    param.address = "10.0.0.5";
    param.port = 37777;
    param.userName = "ops,night%1";
    param.password = "s3cret,pw";
    param.channel = 3;
    const QString argument = IvsLaunchArgument(param, 1);
    QCOMPARE(argument, QStringLiteral("10.0.0.5,37777,ops%2Cnight%251,,1,3,0,1"));
    QVERIFY(!argument.contains(QStringLiteral("s3cret")));
    QCOMPARE(argument.split(QLatin1Char(',')).size(), 8);

    // A device node asks for channel 0; a name outside ASCII travels as UTF-8.
    param.channel = 0;
    param.userName = "\xc3\xa9quipe";
    QCOMPARE(IvsLaunchArgument(param, 9), QStringLiteral("10.0.0.5,37777,%C3%A9quipe,,9,0,0,1"));
}

void TestIvsLaunch::hostStartsWithPasswordOnItsInput()
{
    auto live = std::make_unique<LivePlayFixture>();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    const qint64 recorder = live->AddOnlineRecorder();
    QVERIFY(recorder > 0);
    const QString folder = live->login.env.ProgramDir();
    InstallRecordingHost(folder);

    IvsLaunchParam param;
    param.deviceId = recorder;
    param.address = "192.168.1.108";
    param.userName = "admin";
    param.password = "Admin@1234";
    param.channel = 0; // the channel that analyses already may go on
    param.deviceType = 2;
    param.analysisKind = 1;
    QCOMPARE(LaunchIvsRuleSettings(param, nullptr), IvsLaunchResult::Started);
    QCOMPARE(ReadWhenThere(folder + QStringLiteral("/host-input.txt")), QByteArray("Admin@1234"));
    QCOMPARE(ReadWhenThere(folder + QStringLiteral("/host-arg.txt")), QByteArray("192.168.1.108,37777,admin,,1,0,0,1"));
    QVERIFY(live->login.env.Boxes().Shown().isEmpty());

    // No editor for the kind: nothing starts.
    QFile::remove(folder + QStringLiteral("/host-arg.txt"));
    param.deviceType = 1;
    param.analysisKind = 2;
    QCOMPARE(LaunchIvsRuleSettings(param, nullptr), IvsLaunchResult::NoEditor);
    param.deviceType = 2;
    param.deviceId = recorder + 1;
    QCOMPARE(LaunchIvsRuleSettings(param, nullptr), IvsLaunchResult::NoDevice);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/host-arg.txt")));
    LivePlayFixture::TearDown(live);
}

void TestIvsLaunch::busyChannelIsRefusedAndMissingHostFails()
{
    auto live = std::make_unique<LivePlayFixture>();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    const qint64 recorder = live->AddOnlineRecorder();
    QVERIFY(recorder > 0);
    const QString folder = live->login.env.ProgramDir();
    InstallRecordingHost(folder);

    // The recorder lets one channel analyse at a time, and channel 0 does.
    IvsLaunchParam param;
    param.deviceId = recorder;
    param.address = "192.168.1.108";
    param.userName = "admin";
    param.password = "Admin@1234";
    param.channel = 3;
    param.deviceType = 3;
    QCOMPARE(LaunchIvsRuleSettings(param, nullptr), IvsLaunchResult::ChannelBusy);
    QCOMPARE(live->login.env.Boxes().Shown().size(), 1);
    QVERIFY(live->login.env.Boxes().Shown().first().text.contains(QStringLiteral("can not start intelligent rules")));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/host-arg.txt")));

    // A device that does not answer counts as free; without the host nothing starts.
    live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, false);
    QVERIFY(QFile::remove(folder + QStringLiteral("/RuvenaDlg")));
    QCOMPARE(LaunchIvsRuleSettings(param, nullptr), IvsLaunchResult::StartFailed);
    QCOMPARE(live->login.env.Boxes().Shown().size(), 1);
    LivePlayFixture::TearDown(live);
}

QTEST_MAIN(TestIvsLaunch)
#include "tst_ivslaunch.moc"
