// The command layer's exact calls into the SDK's PTZ module, read from a module that writes them down.
#include <QStringList>
#include <QtTest>

#include "VideoWall/ptzbtntype.h"
#include "VideoWall/ptzcontrol.h"
#include "orbsdk/iorbsdkmodules.h"

using namespace VideoWall;

namespace {

// Stands in for the SDK's PTZ module and turns each PTZ call into one line of text, so a test can
// compare arguments, number and order of calls in one list.
class RecordingPtz : public OrbSdk::IORBSDKPtz
{
public:
    int GetModuleType() const override { return OrbSdk::ORBSDK_MODULE_PTZ; }
    int RegisterCallback(OrbSdk::ORBSDKCallback, void*) override { return 0; }
    int UnregisterCallback(OrbSdk::ORBSDKCallback, void*) override { return 0; }
    int PtzDirection(int command, const char* channel, int step, bool stop) override
    {
        return Log(QString("Direction %1 %2 %3 %4").arg(command).arg(channel).arg(step).arg(int(stop)));
    }
    int PtzCameraOperation(int command, const char* channel, int step, bool stop) override
    {
        return Log(QString("Camera %1 %2 %3 %4").arg(command).arg(channel).arg(step).arg(int(stop)));
    }
    int PtzSit(const char* channel, int x, int y, int multiple) override
    {
        return Log(QString("Sit %1 %2 %3 %4").arg(channel).arg(x).arg(y).arg(multiple));
    }
    int PtzPrePointOperation(int operation, const char* channel, int preset, const char* name) override
    {
        // A null name is written as "null" and an empty one as nothing between the brackets, which
        // keeps the two apart in the expected lines.
        return Log(QString("PrePoint %1 %2 %3 [%4]").arg(operation).arg(channel).arg(preset).arg(name ? name : "null"));
    }
    int PtzExtendCommand(int command, const char* channel, int parameter) override
    {
        return Log(QString("Extend %1 %2 %3").arg(command).arg(channel).arg(parameter));
    }

    QStringList calls;
    // Returned by all the PTZ calls until a test changes it; the default 0 counts as success.
    int result = 0;

private:
    // Writes the call down before returning the result, so calls answered with an error are
    // recorded too.
    int Log(const QString& call)
    {
        calls << call;
        return result;
    }
};

// The first number is 2^32 + 64 and does not fit in 32 bits; the channel has to arrive in the SDK
// as unchanged text.
const std::string kChannel = "4294967360$1$0$1";

} // namespace

class TestWallPtzControl : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the functions by name: the one ending in _data fills the table, and its
    // partner runs once per row.
    void continuousCodes_data();
    void continuousCodes();
    void extendCodes_data();
    void extendCodes();
    void presetsAndPositioning();
    void negativeResultsAreFalse();
};

void TestWallPtzControl::continuousCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    // The SDK counts its directions one higher than the panel codes, hence code + 1. The $ holds
    // the place of the channel, which the test fills in.
    for (int code = PTZ_BTN_UP; code <= PTZ_BTN_RIGHT_DOWN; ++code)
        QTest::addRow("direction %d", code) << code << QString("Direction %1 $ 5 0").arg(code + 1)
                                            << QString("Direction %1 $ -1 1").arg(code + 1);
    // Neighbouring codes map to commands three apart: 10 and 11 become 0 and 3, 12 and 13 become 1
    // and 4, 14 and 15 become 2 and 5.
    const int lens[6] = {0, 3, 1, 4, 2, 5};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("lens %d", 10 + i) << 10 + i << QString("Camera %1 $ 5 0").arg(lens[i])
                                         << QString("Camera %1 $ -1 1").arg(lens[i]);
}

void TestWallPtzControl::continuousCodes()
{
    QFETCH(int, code);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    RecordingPtz sdk;
    PtzControl control(&sdk);
    QVERIFY(control.ContinuousControl(kChannel, code, 5, false));
    QVERIFY(control.ContinuousControl(kChannel, code, -1, true));
    const QString channel = QString::fromStdString(kChannel);
    // The channel itself contains $, but replace does not search the text it has just inserted, so
    // only the placeholder is exchanged.
    QCOMPARE(sdk.calls, (QStringList{start.replace("$", channel), stop.replace("$", channel)}));
    // Single codes are not continuous.
    QVERIFY(!control.ExtendControl(kChannel, code, 1));
    // Still two calls: the refused code must not have reached the module.
    QCOMPARE(sdk.calls.size(), 2);
}

void TestWallPtzControl::extendCodes_data()
{
    QTest::addColumn<int>("code");
    // The value passed in is 9 where it should be ignored, which differs from the -1 or 0 expected
    // in its place. Pattern and aux rows expect their own value to come through.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("parameter");
    QTest::newRow("menu up") << 16 << 9 << 58 << -1;
    QTest::newRow("menu down") << 17 << 9 << 59 << -1;
    QTest::newRow("menu left") << 18 << 9 << 60 << -1;
    QTest::newRow("menu right") << 19 << 9 << 61 << -1;
    // The commands do not follow the order of the codes here: 20, 21 and 22 become 56, 54 and 55,
    // so a fixed offset would not do.
    QTest::newRow("menu enter") << 20 << 9 << 56 << -1;
    QTest::newRow("menu open") << 21 << 9 << 54 << -1;
    QTest::newRow("menu close") << 22 << 9 << 55 << -1;
    QTest::newRow("auto-rotate on") << 26 << 9 << 39 << -1;
    QTest::newRow("auto-rotate off") << 27 << 9 << 40 << -1;
    QTest::newRow("scan left") << 28 << 9 << 41 << 0;
    QTest::newRow("scan right") << 29 << 9 << 42 << 0;
    QTest::newRow("scan on") << 30 << 9 << 43 << 0;
    QTest::newRow("scan off") << 31 << 9 << 44 << 0;
    QTest::newRow("pattern record") << 32 << 3 << 45 << 3;
    QTest::newRow("pattern recorded") << 33 << 3 << 46 << 3;
    QTest::newRow("pattern run") << 34 << 3 << 47 << 3;
    QTest::newRow("pattern stop") << 35 << 3 << 48 << 3;
    QTest::newRow("aux on") << 36 << 17 << 52 << 17;
    QTest::newRow("aux off") << 37 << 17 << 53 << 17;
}

void TestWallPtzControl::extendCodes()
{
    QFETCH(int, code);
    QFETCH(int, value);
    QFETCH(int, command);
    QFETCH(int, parameter);
    RecordingPtz sdk;
    PtzControl control(&sdk);
    QVERIFY(control.ExtendControl(kChannel, code, value));
    QCOMPARE(sdk.calls, QStringList{QString("Extend %1 %2 %3").arg(command).arg(QString::fromStdString(kChannel)).arg(parameter)});
    QVERIFY(!control.ContinuousControl(kChannel, code, 4, false));
    QCOMPARE(sdk.calls.size(), 1);
}

void TestWallPtzControl::presetsAndPositioning()
{
    RecordingPtz sdk;
    PtzControl control(&sdk);
    // Set, locate and delete reach the SDK as operations 2, 1 and 3, each with an empty name. The
    // presets 1 and 128 are the ends of the range, and Position3D passes negative values on
    // unchanged.
    QVERIFY(control.SetPreset(kChannel, 12));
    QVERIFY(control.LocatePreset(kChannel, 1));
    QVERIFY(control.DeletePreset(kChannel, 128));
    QVERIFY(control.Position3D(kChannel, -8192, 4096, -12));
    const QString c = QString::fromStdString(kChannel);
    QCOMPARE(sdk.calls, (QStringList{"PrePoint 2 " + c + " 12 []", "PrePoint 1 " + c + " 1 []",
                                     "PrePoint 3 " + c + " 128 []", "Sit " + c + " -8192 4096 -12"}));
    // These codes lie before, between and after the ranges of the two tables above, so both
    // methods must refuse them without a call.
    for (int code : {-1, 8, 9, 23, 24, 25, 38})
        QVERIFY(!control.ContinuousControl(kChannel, code, 4, false) && !control.ExtendControl(kChannel, code, 4));
    QCOMPARE(sdk.calls.size(), 4);
}

void TestWallPtzControl::negativeResultsAreFalse()
{
    RecordingPtz sdk;
    PtzControl control(&sdk);
    // A positive result is still a success: the sign decides, not whether the result is zero.
    sdk.result = 1;
    QVERIFY(control.SetPreset(kChannel, 1));
    // The same negative answer is tried on each kind of call, since every method has to translate
    // it to false itself.
    sdk.result = -2;
    QVERIFY(!control.SetPreset(kChannel, 1));
    QVERIFY(!control.ExtendControl(kChannel, PTZ_BTN_SCAN_START, 0));
    QVERIFY(!control.ContinuousControl(kChannel, PTZ_BTN_UP, 1, false));
    QVERIFY(!control.Position3D(kChannel, 0, 0, 0));
    // Without a PTZ module nothing is sent anywhere.
    PtzControl none(nullptr);
    // With a null module the methods must return false and not use the pointer.
    QVERIFY(!none.ContinuousControl(kChannel, PTZ_BTN_UP, 1, false));
    QVERIFY(!none.LocatePreset(kChannel, 1));
}

QTEST_MAIN(TestWallPtzControl)
#include "tst_wallptzcontrol.moc"
