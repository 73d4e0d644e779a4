/*
 * Tests the settings host in process against a simulated site, from its launch argument to its
 * log-out line. The argument tests parse launch text and compare the fields of the
 * RuvenaLaunchArgument. The dialog tests give such an argument to a RuvenaDlg, start it, and check
 * its widgets, its Left signal and the text it writes. A new site and message catcher are made
 * before each test and dropped after it. Output string and stream are declared ahead of the dialog
 * that writes to them, so they outlive it.
 */
#include <QtTest>

#include <QBuffer>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "Entry/qivschannelsconfigwidget.h"
#include "Entry/ruvenawidget.h"
#include "RealPlayCtrl/ivsrulesettingslaunch.h"
#include "Sources/qivschannelswebrealwidget.h"
#include "ivora/qivsipcconfig.h"
#include "messagecatcher.h"
#include "ruvenadlg.h"
#include "ruvenaforms.h"
#include "support/korvanetestenv.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"

namespace {
const char* kAnalyserAddress = "192.168.1.90";
}

class TestRuvenaHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void launchArgumentDecodesBack_data();
    void launchArgumentDecodesBack();
    void malformedArgumentsAreRefused_data();
    void malformedArgumentsAreRefused();
    void passwordComesFromInput_data();
    void passwordComesFromInput();
    void wrongPasswordEndsCleanly();
    void loginShowsTheSettingsAndBackLogsOut();
    void sourceChooserRequestShowsTheChooser();

private:
    QTemporaryDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
    // Collects the texts of messages shown during a test, which lets the failed login be checked
    // by count and content.
    std::unique_ptr<MessageCatcher> m_messages;
};

void TestRuvenaHost::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    // Set once, ahead of the first init, so each site is created with the temporary folder in
    // place.
    qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
}

// A new site for each test keeps changes to a device, such as the alarm outputs set further down,
// from reaching the next one.
void TestRuvenaHost::init()
{
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
    m_messages = std::make_unique<MessageCatcher>();
}

// Taken down in the reverse order of init.
void TestRuvenaHost::cleanup()
{
    m_messages.reset();
    m_site.reset();
}

void TestRuvenaHost::launchArgumentDecodesBack_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::newRow("plain") << "192.168.1.90" << "admin";
    // The name holds a real comma and a literal %2C. Both come back unchanged only if the percent
    // sign is escaped as well as the comma; otherwise %2C would return as a comma.
    QTest::newRow("comma and percent") << "192.168.1.90" << "ad,min%2C 50%";
    QTest::newRow("non-latin") << "host-\u00e9.local" << "\u7ba1\u7406,\u5458";
}

// Builds the text with the launcher's function and reads it with the host's, so the two cannot
// drift apart unnoticed.
void TestRuvenaHost::launchArgumentDecodesBack()
{
    QFETCH(QString, address);
    QFETCH(QString, user);
    IvsLaunchParam param;
    param.address = address.toStdString();
    param.port = 37777;
    param.userName = user.toStdString();
    // Given a value on purpose: it must not show up in the text, and the parsed password must be
    // empty.
    param.password = "secret,%pw";
    param.channel = 3;
    const QString text = IvsLaunchArgument(param, 13);
    QVERIFY(!text.contains(QStringLiteral("secret")));

    RuvenaLaunchArgument argument;
    QVERIFY(RuvenaLaunchArgument::Parse(text, &argument));
    QCOMPARE(argument.address, address);
    QCOMPARE(argument.port, 37777);
    QCOMPARE(argument.userName, user);
    QVERIFY(argument.password.isEmpty());
    QCOMPARE(argument.configType, 13);
    QCOMPARE(argument.channel, 3);
    QCOMPARE(argument.showField, QStringLiteral("0"));
    QVERIFY(!argument.ShowsChannelsConfig());
    QCOMPARE(argument.lastField, QStringLiteral("1"));
}

// A valid text has eight comma-separated fields: address, port, user, password, type, channel, the
// chooser flag and a last one. The rows miss that count by one either way, or put a word where a
// number belongs.
void TestRuvenaHost::malformedArgumentsAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("seven fields") << "a,1,u,,2,0,0";
    QTest::newRow("nine fields") << "a,1,u,,2,0,0,1,x";
    QTest::newRow("port not a number") << "a,port,u,,2,0,0,1";
    QTest::newRow("channel not a number") << "a,1,u,,2,one,0,1";
    QTest::newRow("empty") << "";
}

void TestRuvenaHost::malformedArgumentsAreRefused()
{
    QFETCH(QString, text);
    RuvenaLaunchArgument argument;
    // A marker value: it must still be there afterwards, which shows that a refused text does not
    // overwrite the port.
    argument.port = 99;
    QVERIFY(!RuvenaLaunchArgument::Parse(text, &argument));
    QCOMPARE(argument.port, 99);
}

// Korvane puts the password on the host's standard input, never into the argument.
void TestRuvenaHost::passwordComesFromInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("withInput");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("password");
    // Commas, %2C and the line break arrive as they were typed: the input is neither split nor
    // percent-decoded, and it is read past the first line.
    QTest::newRow("from input, to its end") << "" << true << QByteArray("p,w %2C\n\u00e9") << "p,w %2C\n\u00e9";
    QTest::newRow("empty input") << "" << true << QByteArray() << "";
    QTest::newRow("no input (a terminal)") << "" << false << QByteArray() << "";
    // Input is used only when the password field is empty.
    QTest::newRow("the field's password wins") << "fieldpw" << true << QByteArray("inputpw") << "fieldpw";
}

void TestRuvenaHost::passwordComesFromInput()
{
    QFETCH(QString, field);
    QFETCH(bool, withInput);
    QFETCH(QByteArray, input);
    QFETCH(QString, password);
    // QBuffer needs a byte array it can point to, so the fetched row is copied into one that lives
    // as long as the buffer.
    QByteArray bytes = input;
    QBuffer buffer(&bytes);
    const QStringList arguments{QStringLiteral("RuvenaDlg"),
                                QStringLiteral("192.168.1.90,37777,admin,%1,1,0,0,1").arg(field)};
    RuvenaLaunchArgument argument;
    QVERIFY(RuvenaLaunchArgument::FromCommandLine(arguments, withInput ? &buffer : nullptr, &argument));
    QCOMPARE(argument.password, password);
    QCOMPARE(argument.configType, 1);

    argument.port = 99;
    // A command line without the argument, and one with two fields instead of eight. Both must
    // leave the marker port alone.
    QVERIFY(!RuvenaLaunchArgument::FromCommandLine({QStringLiteral("RuvenaDlg")}, &buffer, &argument));
    QVERIFY(!RuvenaLaunchArgument::FromCommandLine({QStringLiteral("RuvenaDlg"), QStringLiteral("a,1")}, &buffer,
                                                   &argument));
    QCOMPARE(argument.port, 99);
}

// A refused login leaves no settings widget and a zero handle, shows one message, and still lets
// Leave emit Left once.
void TestRuvenaHost::wrongPasswordEndsCleanly()
{
    RuvenaLaunchArgument argument;
    QVERIFY(RuvenaLaunchArgument::Parse(QStringLiteral("192.168.1.90,37777,admin,,20,0,0,1"), &argument));
    // Put straight into the parsed argument, since reading it from input has a test of its own.
    argument.password = QStringLiteral("Wrong@pw");
    QString output;
    QTextStream out(&output);
    {
        RuvenaDlg dialog(argument, RuvenaFormsDir(), &out);
        QSignalSpy left(&dialog, &RuvenaDlg::Left);
        QVERIFY(!dialog.Start());
        QVERIFY(dialog.SettingWidget() == nullptr);
        QCOMPARE(dialog.LoginHandle(), int64_t(0));
        QCOMPARE(m_messages->Texts().size(), 1);
        QVERIFY(m_messages->Texts().first().contains(QStringLiteral("192.168.1.90:37777")));
        dialog.Leave();
        QCOMPARE(left.count(), 1);
    }
    QVERIFY(output.startsWith(QStringLiteral("Login failed 192.168.1.90:37777 error ")));
    // Matches both "Logged in" and "Logged out", so neither may be written for a session that
    // never began.
    QVERIFY(!output.contains(QStringLiteral("Logged")));
    QVERIFY(!output.contains(QStringLiteral("Wrong@pw")));
}

void TestRuvenaHost::loginShowsTheSettingsAndBackLogsOut()
{
    IvsLaunchParam param;
    param.address = kAnalyserAddress;
    param.userName = "admin";
    param.channel = 1;
    RuvenaLaunchArgument argument;
    QVERIFY(RuvenaLaunchArgument::Parse(IvsLaunchArgument(param, 20), &argument));
    // The launch text carries no password, so it is filled in after parsing.
    argument.password = QStringLiteral("Admin@1234");
    QString output;
    QTextStream out(&output);
    // The analyser's alarm outputs, as its device state tells them, reach the dialog too.
    QVERIFY(m_site->Site()->WithDevice(kAnalyserAddress, 37777, [](Sim::DeviceRecord& device) {
        device.alarmOutputNames = {"Siren", "Gate", "Light"};
        // One state for each of the three names, so the lists stay equally long.
        device.alarmOutputActive.assign(3, false);
    }));
    RuvenaDlg dialog(argument, RuvenaFormsDir(), &out);
    QVERIFY(dialog.Start());
    QVERIFY(dialog.LoginHandle() > 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The device dialog may appear after Start has returned, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.SettingWidget()->CurrentDeviceDialog() != nullptr, 5000);
    auto* camera = qobject_cast<QIvsIPCConfig*>(dialog.SettingWidget()->CurrentDeviceDialog());
    QVERIFY(camera != nullptr);
    // The analyser's channel count reaches the dialog.
    QCOMPARE(camera->channelCount(), 8);
    QCOMPARE(camera->alarmOutCount(), 3);

    QVERIFY(dialog.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_host_camera.png")));

    QSignalSpy left(&dialog, &RuvenaDlg::Left);
    // A QPointer turns null when the button is destroyed, which lets the test see when that
    // happens without touching a dead object.
    QPointer<QPushButton> back = camera->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    QTest::mouseClick(back, Qt::LeftButton);
    // The button that delivers the click outlives it; the host leaves right after.
    QVERIFY(!back.isNull());
    // Still zero straight after the click: leaving waits for the event loop, because destroying
    // the dialog inside the click would delete the button while it is still delivering its signal.
    QCOMPARE(left.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(left.count(), 1, 5000);
    QVERIFY(back.isNull());
    QVERIFY(dialog.SettingWidget() == nullptr);
    QVERIFY(!dialog.isVisible());
    // The whole text is compared, so an extra, missing or reordered line fails the test.
    QCOMPARE(output, QStringLiteral("Logged in 192.168.1.90:37777 type 20 channel 1\nLoaded type 20 QIvsIPCConfig\n"
                                    "Result 4\nLogged out\n"));
}

void TestRuvenaHost::sourceChooserRequestShowsTheChooser()
{
    RuvenaLaunchArgument argument;
    // The seventh field is 1 here, and that is what asks for the chooser in place of the settings.
    QVERIFY(RuvenaLaunchArgument::Parse(QStringLiteral("192.168.1.90,37777,admin,,0,0,1,1"), &argument));
    QVERIFY(argument.ShowsChannelsConfig());
    argument.password = QStringLiteral("Admin@1234");
    QString output;
    QTextStream out(&output);
    RuvenaDlg dialog(argument, RuvenaFormsDir(), &out);
    QVERIFY(dialog.Start());
    // The two widgets exclude each other: a chooser request creates no settings widget.
    QVERIFY(dialog.SettingWidget() == nullptr);
    QVERIFY(dialog.ChannelsWidget() != nullptr);
    // The analyser works on live streams: the chooser shows its real-time page.
    QTRY_VERIFY(dialog.ChannelsWidget()->findChild<QIvsChannelsWebRealWidget*>() != nullptr);
    dialog.Leave();
    QVERIFY(dialog.ChannelsWidget() == nullptr);
    // No "Loaded" and no "Result" line: without an editor, the session logs just its login and
    // logout.
    QCOMPARE(output, QStringLiteral("Logged in 192.168.1.90:37777 type 0 channel 0\nLogged out\n"));
}

QTEST_MAIN(TestRuvenaHost)
#include "tst_ruvenahost.moc"
