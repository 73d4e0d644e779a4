/*
 * Drives CIvsDeviceSdk against a simulated site and checks both what its calls return and what the
 * simulated devices then hold. The device tests log in with NetSdk_Login, hand the login to
 * CIvsDeviceSdk, and compare its output with the state read straight from Sim::Site or
 * Sim::PtzDomes. The platform tests create a session inside the object instead, and must log in to
 * the platform before groups can be loaded. The site is started before each test and stopped after
 * it. The global g_bPlatformMode decides where PTZ calls go, so it has to be false again before
 * another test runs.
 */
#include <QtTest>

#include <QElapsedTimer>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Device/civsdevicesdk.h"
#include "Entry/ivsglobals.h"
#include "netsdk/ivsanalysesource.h"
#include "netsdk/ivsdevicestate.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivsmediafile.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdk_ivs.h"
#include "ruvena/analysersite.h"
#include "ruvena/freshsite.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"

namespace {

const char* kUser = "admin";
const char* kPassword = "Admin@1234";
// The site's analysers: one that answers both channel-count queries, one that knows only the older one and
// stores media files.
const char* kAnalyserAddress = "192.168.1.90";
// The channel counts are expected results and have to agree with what the simulated site gives
// these two analysers.
const int kAnalyserChannels = 8;
const char* kOldAnalyserAddress = "192.168.1.91";
const int kOldAnalyserChannels = 4;
// A speed dome, and the same dome as the platform offers it.
const char* kDomeAddress = "192.168.1.66";
// The simulator finds a dome by serial, the login by address, so both constants have to name the
// same device.
const std::string kDomeSerial = "KVSD0004";
const char* kPlatformDomeChannel = "1002$1$0$0";

// Gives the handle that the SDK calls take. The tests accept it when it is greater than 0 and log
// it out themselves.
long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, kUser, kPassword, nullptr));
}

// Reads the position from the simulator and not through CIvsDeviceSdk, so a PTZ test does not rely
// on the class it checks.
Sim::PtzPosition DomePosition()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    return position;
}

// How fast (degrees a second) the dome tilts upward after start: timed from before the command until the
// dome has risen by 3 degrees (the simulated dome moves speed x 6 degrees a second).
double UpwardTiltRate(const std::function<bool()>& start)
{
    // Starting at tilt 45 leaves room to rise. The tilt value falls as the dome looks up, so the
    // rise is the start minus the present value: 45 to 42 is a rise of 3.
    Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 90.0, 45.0, 1.0);
    const double from = DomePosition().tilt;
    QElapsedTimer timer;
    timer.start();
    // A refused command gives -1 and a dome that does not rise in time gives 0, so both fail a
    // caller's check for a minimum rate.
    if (!start())
        return -1.0;
    double risen = 0.0;
    // qWaitFor keeps handling events between its checks, and the lambda leaves the last measured
    // rise in risen for the division below.
    const bool rose = QTest::qWaitFor([&] {
        risen = from - DomePosition().tilt;
        return risen >= 3.0;
    }, KorvaneTest::WaitMs(5000));
    // The time includes the command itself and the wait between checks, so the rate is an
    // estimate. Callers compare it with a wide limit, not an exact speed.
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The dome is stopped in the simulator on both outcomes, so a rise that timed out does not
    // leave it moving.
    Sim::PtzDomes::Instance()->Stop(kDomeSerial, 0);
    return rose ? risen / seconds : 0.0;
}

// Returns a copy of the analyser's state at this moment. After a further SDK call it has to be
// fetched again to see the change.
Sim::SimAnalyser AnalyserAt(const char* address)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindByAddress(address, 37777, &device);
    return device.analyser;
}

// Builds a record with one case per list: a count below the capacity, a count of zero, a count
// above the capacity and a single entry.
IvsSplitCaps SplitCapsExample()
{
    IvsSplitCaps caps;
    caps.nModeCount = 2;
    caps.modes[0] = 7;
    caps.modes[1] = 9;
    caps.modes[2] = 99;   // beyond the count: not shown
    caps.values[0] = 1;
    caps.values[1] = -2;
    caps.values[2] = 3;
    // With all bits set this must be printed as 4294967295; read as a signed number it would come
    // out as -1.
    caps.nFlags = 0xFFFFFFFFu;
    caps.nGroupCount = 0;
    caps.nChannelCount = 300;   // more than the list holds
    for (int i = 0; i < 256; ++i)
        caps.channels[i] = i;
    caps.nWindowCount = 1;
    caps.windows[0] = 5;
    return caps;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each data row.
class TestIvsDeviceSdk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void configurationRoundTripKeepsTheReplyText();
    void unparseableReplyGivesMinusOneAndKeepsTheText();
    void failedReadEmptiesTheReplyText();
    void refusedPackSendsNothing();
    void analyseChannelsFallBackToTheOlderQuery_data();
    void analyseChannelsFallBackToTheOlderQuery();
    void alarmCapsOfAnOlderDeviceComeFromTheFullQuery();
    void methodsCarryTheirValues();
    void splitCapsAndVoiceFiles();
    void findMediaFiles();
    void restoreDefaultPutsSourcesBack();
    void devicePtzSwapsUpAndDownParameters();
    void devicePositionIsRelativeToTheCentre();
    void devicePresets();
    void platformSessionIsCreatedOnce();
    void platformPtzAndGroups();

private:
    // One object serves all tests; its Start and Stop calls must stay paired through init() and
    // cleanup().
    freshsite::FreshSite m_site;
};

void TestIvsDeviceSdk::init()
{
    // The analysers keep what is written to them in the configuration folder: a fresh one per test.
    m_site.Start();
}

void TestIvsDeviceSdk::cleanup()
{
    // A failing QCOMPARE or QVERIFY leaves the test function at once, so a test that sets this
    // flag cannot be relied on to clear it. Left true, it would send the PTZ calls of later device
    // tests to the platform.
    g_bPlatformMode = false;
    m_site.Stop();
}

// Changes one channel's source, reads it back through a second object and parses the reply text
// once more without the device. A write must not replace the text kept from the last read.
void TestIvsDeviceSdk::configurationRoundTripKeepsTheReplyText()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    auto source = std::make_unique<IvsAnalyseSource>();
    int error = -1;
    // GetConfig has three results in these tests: 1 when the record was filled, 0 when the device
    // gave no answer, and -1 when it answered with something that does not parse.
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 1, source.get(), int(sizeof *source), &error, 1000), 1);

    source->bEnable = 1;
    source->nSourceKind = kIvsSourceFile;
    // The backslashes and the space have to survive being packed into text and parsed back.
    std::strcpy(source->szFilePath, "D:\\rec\\round trip.dav");
    source->nFileType = 1;
    const QString before = sdk.GetLastReplyText();
    QCOMPARE(sdk.SetConfig(login, "VideoAnalyseSource", 1, source.get(), int(sizeof *source), &error, 7000), 1);
    QCOMPARE(sdk.GetLastReplyText(), before);

    // A separate object has no earlier reply of its own, so the record and text compared below
    // come from this read.
    CIvsDeviceSdk reader;
    auto back = std::make_unique<IvsAnalyseSource>();
    QCOMPARE(reader.GetConfig(login, "VideoAnalyseSource", 1, back.get(), int(sizeof *back), &error, 3000), 1);
    QCOMPARE(back->bEnable, 1);
    QCOMPARE(back->nSourceKind, kIvsSourceFile);
    QCOMPARE(QByteArray(back->szFilePath), QByteArray("D:\\rec\\round trip.dav"));
    QCOMPARE(back->nFileType, 1);
    // Only the file name is looked for, because JSON text writes the backslashes of the full path
    // doubled.
    QVERIFY(reader.GetLastReplyText().contains(QStringLiteral("round trip.dav")));

    // The text read back from an exported rule file gives the same record.
    auto imported = std::make_unique<IvsAnalyseSource>();
    QVERIFY(reader.ParseConfigText("VideoAnalyseSource", reader.GetLastReplyText(), imported.get(),
                                   int(sizeof *imported)));
    QCOMPARE(QByteArray(imported->szFilePath), QByteArray(back->szFilePath));
    // An unfinished JSON object must be refused with false.
    QVERIFY(!reader.ParseConfigText("VideoAnalyseSource", QStringLiteral("{"), imported.get(), int(sizeof *imported)));
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::unparseableReplyGivesMinusOneAndKeepsTheText()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    // A table the device takes but the configuration SDK refuses: a flag that is no number.
    const QByteArray garbage =
        "{\"result\":true,\"params\":{\"table\":{\"RemoteDevice\":\"Gate\",\"Enable\":\"yes\"}},\"id\":1}";
    // Writes the raw text past CIvsDeviceSdk, whose SetConfig refuses what it cannot pack. The
    // length is size() + 1 so that the terminating zero, which QByteArray keeps behind its data,
    // goes along.
    QVERIFY(NetSdk_SetNewDevConfig(login, "VideoAnalyseSource", 0, garbage.constData(), garbage.size() + 1, nullptr,
                                   nullptr, 7000));
    CIvsDeviceSdk sdk;
    auto source = std::make_unique<IvsAnalyseSource>();
    // The result is -1 and not 0 because the device did answer. The reply text must stay
    // available, so that a caller can still see what came back.
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), -1);
    QCOMPARE(sdk.GetLastReplyText(), QString::fromUtf8(garbage));
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::failedReadEmptiesTheReplyText()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    int mode = -1;
    // mode starts at -1, so the 0 expected below shows that the call wrote it.
    QCOMPARE(sdk.QuerySystemInfo(login, "intelli.getCaps.AnalyseMode", -1, &mode, int(sizeof mode), nullptr, 1000), 1);
    QCOMPARE(mode, 0);
    // The text has to be non-empty here; otherwise the empty text after the failed query would
    // prove nothing.
    QVERIFY(!sdk.GetLastReplyText().isEmpty());
    NetSdk_Logout(login);

    // The device no longer answers: 0, and the text is what the zero-filled buffer holds.
    QCOMPARE(sdk.QuerySystemInfo(login, "intelli.getCaps.AnalyseMode", -1, &mode, int(sizeof mode), nullptr, 1000), 0);
    QCOMPARE(sdk.GetLastReplyText(), QString());
    auto source = std::make_unique<IvsAnalyseSource>();
    // An ended login gives 0, unlike the -1 for a reply that does not parse.
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), 0);
}

// Tells the two failures of SetConfig apart: -1 when the record cannot be packed, 0 when it packs
// but no device takes it.
void TestIvsDeviceSdk::refusedPackSendsNothing()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    auto source = std::make_unique<IvsAnalyseSource>();
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), 1);
    const QString kept = sdk.GetLastReplyText();

    // The changed path is a marker: had one of the calls below reached the device, the reply text
    // read at the end would differ from the one kept.
    std::strcpy(source->szFilePath, "D:\\rec\\never sent.dav");
    // A record of another size does not pack: -1, whether or not the device would answer.
    QCOMPARE(sdk.SetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source) - 4, nullptr, 7000), -1);
    QCOMPARE(sdk.SetConfig(login, "NoSuchConfiguration", 0, source.get(), int(sizeof *source), nullptr, 7000), -1);
    // Login 0 with a record of the right size gives 0, as the next call shows. The -1 here
    // therefore means that packing is tried before the device is addressed.
    QCOMPARE(sdk.SetConfig(0, "VideoAnalyseSource", 0, source.get(), int(sizeof *source) - 4, nullptr, 7000), -1);
    // A record that packs but meets no device: 0.
    QCOMPARE(sdk.SetConfig(0, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 7000), 0);

    CIvsDeviceSdk reader;
    QCOMPARE(reader.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), 1);
    QCOMPARE(reader.GetLastReplyText(), kept);
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::analyseChannelsFallBackToTheOlderQuery_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("channels");
    QTest::newRow("newer query") << QString::fromLatin1(kAnalyserAddress) << 1 << kAnalyserChannels;
    QTest::newRow("older query only") << QString::fromLatin1(kOldAnalyserAddress) << 1 << kOldAnalyserChannels;
    // The -1 is the value that count starts with, so this row also demands that a failed query
    // leaves the output alone.
    QTest::newRow("no analyser") << QString::fromLatin1(kDomeAddress) << 0 << -1;
}

void TestIvsDeviceSdk::analyseChannelsFallBackToTheOlderQuery()
{
    QFETCH(QString, address);
    QFETCH(int, result);
    QFETCH(int, channels);
    const QByteArray host = address.toLatin1();
    const long login = Login(host.constData());
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    int32_t count = -1;
    // The result is 1 for both analysers, so the caller cannot tell which of the two queries was
    // answered.
    QCOMPARE(sdk.GetAnalyseChannels(login, &count, int(sizeof count), nullptr, 1000), result);
    QCOMPARE(count, channels);
    NetSdk_Logout(login);
}

// What the editors' fall-back from the short alarm-linkage query to the full one meets on each analyser.
void TestIvsDeviceSdk::alarmCapsOfAnOlderDeviceComeFromTheFullQuery()
{
    CIvsDeviceSdk sdk;
    const long live = Login(kAnalyserAddress);
    const long older = Login(kOldAnalyserAddress);
    QVERIFY(live > 0 && older > 0);
    IvsEventHandlerCaps brief;
    QCOMPARE(sdk.QuerySystemInfo(live, "capsManager.get&EventManagerEventHandler", 0, &brief, int(sizeof brief),
                                 nullptr, 1000), 1);
    QCOMPARE(brief.words[kIvsCapsTour], 1);
    IvsEventHandlerCaps none;
    // The older analyser gives 0 for the short query, which is the caller's signal to ask for the
    // full capabilities.
    QCOMPARE(sdk.QuerySystemInfo(older, "capsManager.get&EventManagerEventHandler", 0, &none, int(sizeof none),
                                 nullptr, 1000), 0);
    AlarmMessageCaps full;
    QCOMPARE(sdk.QuerySystemInfo(older, "eventManager.getCaps", 0, &full, int(sizeof full), nullptr, 1000), 1);
    QCOMPARE(full.words[kIvsCapsMessage], 1);
    // The full record is indexed with the same constants as the short one. Tour is 0 here although
    // the other analyser reports 1, so the values belong to the device asked.
    QCOMPARE(full.words[kIvsCapsTour], 0);
    QCOMPARE(full.words[kIvsCapsVoice], 1);
    QStringList voice;
    QVERIFY(sdk.QueryVoiceFiles(older, voice, 1000));
    QCOMPARE(voice, QStringList{QStringLiteral("/mnt/sound/closing.wav")});
    NetSdk_Logout(older);
    NetSdk_Logout(live);
}

// Sends values through the method calls and looks into the simulated analyser to see that they
// arrived unchanged, in the right order and with their sign.
void TestIvsDeviceSdk::methodsCarryTheirValues()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    IvsDeviceTypeInfo type;
    QVERIFY(sdk.QueryDeviceState(login, kIvsDevStateDeviceType, &type, int(sizeof type), 1000));
    QCOMPARE(QByteArray(type.szModel), QByteArray("IVA-F3008"));
    QVERIFY(sdk.SetModuleState(login, 1, 1, -1, 1000));
    // The state is kept under key 1 as the pair (1, -1), so a negative value has to get through as
    // it is.
    QCOMPARE(AnalyserAt(kAnalyserAddress).moduleStates[1], std::make_pair(1, -1));
    QVERIFY(sdk.ResetInternalOptions(login, 1, 1000));
    QVERIFY(!sdk.CallDeviceMethod(login, 1, "devVideoAnalyse.noSuchMethod", nullptr, nullptr, 1000));
    QVERIFY(!sdk.SetModuleState(0, 1, 1, -1, 1000));

    // Calibration points travel as 16-bit values; what the device answers comes back sign-extended.
    const int master[2] = {100, 8000};
    // This array is input and output: after the call it holds the device's answer. A 16-bit -5 has
    // the same bits as 65531, so widening it without its sign would give the wrong number.
    int slave[2] = {-5, 30};
    QVERIFY(sdk.AddCalibratePoint(login, 0, master, slave, true, 1000));
    // A copy taken after the point was added; the removal further down does not change it.
    const std::vector<Sim::SimCalibratePoint> kept = AnalyserAt(kAnalyserAddress).calibratePoints[0];
    QCOMPARE(int(kept.size()), 1);
    QCOMPARE(int(kept[0].masterX), 100);
    QCOMPARE(int(kept[0].masterY), 8000);
    QCOMPARE(slave[0], int(kept[0].slaveX));
    QCOMPARE(slave[1], int(kept[0].slaveY));
    auto points = std::make_unique<IvsCalibratePointList>();
    std::memset(static_cast<void*>(points.get()), 0, sizeof *points);
    QVERIFY(sdk.GetCalibratePoints(login, 0, points.get(), 1000));
    QCOMPARE(points->nCount, 1);
    QCOMPARE(int(points->points[0].master.nY), 8000);
    const int track[2] = {4000, 4100};
    QVERIFY(sdk.SelectPointTrack(login, 0, track, 1000));
    QCOMPARE(AnalyserAt(kAnalyserAddress).trackedPoints[0], std::make_pair(4000, 4100));
    // The master position alone picks the point to remove; no slave position is passed.
    QVERIFY(sdk.RemoveCalibratePoint(login, 0, master, 1000));
    QVERIFY(AnalyserAt(kAnalyserAddress).calibratePoints[0].empty());
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::splitCapsAndVoiceFiles()
{
    const IvsSplitCaps example = SplitCapsExample();
    // Reads as size 1828, mode count 2 with 7 and 9, the three values 1, -2 and 3, the flags,
    // group count 0 with nothing after it, and channel count 300. The mode 99 must not appear.
    QString expected = QStringLiteral("1828;2;7;9;1;-2;3;4294967295;0;300");
    // The count is printed as 300, but the values stop at 256, the list's capacity, so nothing is
    // read past its end.
    for (int i = 0; i < 256; ++i)
        expected += QLatin1Char(';') + QString::number(i);
    expected += QStringLiteral(";1;5");
    QCOMPARE(CIvsDeviceSdk::SplitCapsToText(&example), expected);
    // A negative count shows no values, and the fields after its list are still read from their places.
    IvsSplitCaps negative;
    negative.nModeCount = -3;
    negative.modes[0] = 42;
    negative.nWindowCount = 1;
    negative.windows[0] = 5;
    // After the count -3 come three values, the flags, the group count and the channel count, all
    // 0, then window count 1 with its value 5. The 42 stored in modes is not printed.
    QCOMPARE(CIvsDeviceSdk::SplitCapsToText(&negative), QStringLiteral("1828;-3;0;0;0;0;0;0;1;5"));

    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    IvsSplitCaps caps;
    // Filling the record with 0x5A removes whatever it started with, so the size 1828 checked
    // below must be written by GetSplitCaps. The cast to void* tells the compiler that overwriting
    // a class object byte by byte is intended.
    std::memset(static_cast<void*>(&caps), 0x5A, sizeof caps);
    QVERIFY(sdk.GetSplitCaps(login, 0, &caps, 1000));
    QCOMPARE(caps.nSize, 1828u);
    QVERIFY(CIvsDeviceSdk::SplitCapsToText(&caps).startsWith(QStringLiteral("1828;")));

    // The old entry shows that a successful query replaces the list and does not append to it.
    QStringList names{QStringLiteral("stale")};
    QVERIFY(sdk.QueryVoiceFiles(login, names, 1000));
    QStringList site;
    for (const std::string& name : AnalyserAt(kAnalyserAddress).voiceFiles)
        site << QString::fromStdString(name);
    QVERIFY(!site.isEmpty());
    QCOMPARE(names, site);

    NetSdk_Logout(login);
    QVERIFY(!sdk.QueryVoiceFiles(login, names, 1000));
    // A failed voice file query empties the list, whereas FindMediaFiles leaves its list as it
    // was.
    QVERIFY(names.isEmpty());
    QVERIFY(!sdk.GetSplitCaps(login, 0, &caps, 1000));
}

void TestIvsDeviceSdk::findMediaFiles()
{
    const long login = Login(kOldAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    QList<IvsMediaFileInfo> files;
    QVERIFY(sdk.FindMediaFiles(login, "", kIvsMediaTypeAnalyse, files, 3000));
    const Sim::SimAnalyser analyser = AnalyserAt(kOldAnalyserAddress);
    QStringList sitePaths;
    for (const Sim::SimMediaFile& file : analyser.mediaFiles)
        if (file.mediaType == kIvsMediaTypeAnalyse)
            sitePaths << QString::fromStdString(file.path);
    // Without this check two empty lists would compare equal and the search would not be tested.
    // The comparison below covers the order as well.
    QVERIFY(!sitePaths.isEmpty());
    QStringList found;
    for (const IvsMediaFileInfo& file : files)
        found << QString::fromLocal8Bit(file.szFilePath);
    QCOMPARE(found, sitePaths);

    // No file of that type: true and an empty list.
    const long live = Login(kAnalyserAddress);
    QVERIFY(live > 0);
    // files still holds the other analyser's results here, so an empty list afterwards shows that
    // it was cleared.
    QVERIFY(sdk.FindMediaFiles(live, "", kIvsMediaTypeAnalyse, files, 3000));
    QVERIFY(files.isEmpty());
    NetSdk_Logout(live);

    // The count cannot be had: false, the list as it was.
    QVERIFY(sdk.FindMediaFiles(login, "", kIvsMediaTypeAnalyse, files, 3000));
    const int before = files.size();
    NetSdk_Logout(login);
    QVERIFY(!sdk.FindMediaFiles(login, "", kIvsMediaTypeAnalyse, files, 3000));
    QCOMPARE(files.size(), before);
}

void TestIvsDeviceSdk::restoreDefaultPutsSourcesBack()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    auto source = std::make_unique<IvsAnalyseSource>();
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), 1);
    const QString original = sdk.GetLastReplyText();
    // Flipping the flag gives a different record whichever value the site starts with.
    source->bEnable = !source->bEnable;
    QCOMPARE(sdk.SetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 7000), 1);
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), 1);
    // Confirms that the change reached the device; without it, RestoreDefault could do nothing and
    // the last comparison would still pass.
    QVERIFY(sdk.GetLastReplyText() != original);

    QVERIFY(sdk.RestoreDefault(login, 3000));
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseSource", 0, source.get(), int(sizeof *source), nullptr, 1000), 1);
    QCOMPARE(sdk.GetLastReplyText(), original);
    NetSdk_Logout(login);
    QVERIFY(!sdk.RestoreDefault(login, 3000));
}

void TestIvsDeviceSdk::devicePtzSwapsUpAndDownParameters()
{
    const long login = Login(kDomeAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    // Up with (5, 0): the dome gets speed 5 (30 degrees a second); unswapped it would crawl at speed 1.
    const double rate = UpwardTiltRate([&] { return sdk.PtzMove(login, 0, 0, 5, 0, false); });
    // Speed 5 is 30 degrees a second and speed 1 is 6, so 12 separates the two and leaves room for
    // timing delays: 3 degrees may take up to 0.25 seconds instead of 0.1.
    QVERIFY2(rate > 12.0, qPrintable(QString::number(rate)));
    QVERIFY(sdk.PtzMove(login, 0, 0, 5, 0, true));
    QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));

    // Right takes its parameters as they are: speed in the second one.
    QVERIFY(sdk.PtzMove(login, 0, 3, 0, 8, false));
    // UpwardTiltRate put the pan at 90, so passing 90.5 means that the dome has turned right by
    // half a degree.
    QTRY_VERIFY_WITH_TIMEOUT(DomePosition().pan > 90.5, 5000);
    QVERIFY(sdk.PtzMove(login, 0, 3, 0, 8, true));
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::devicePositionIsRelativeToTheCentre()
{
    const long login = Login(kDomeAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    // Starts at zoom 2 so that the result can be worked out: an area ratio of 4 is a factor of 2
    // in each direction, which gives zoom 4.
    Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 120.0, 30.0, 2.0);
    // The centre of the picture: no turn, only the zoom (an area ratio of 4 doubles it).
    QVERIFY(sdk.PtzPosition(login, 0, 4096, 4096, 4));
    Sim::PtzPosition now = DomePosition();
    QCOMPARE(now.pan, 120.0);
    QCOMPARE(now.tilt, 30.0);
    QCOMPARE(now.zoom, 4.0);
    // The right edge turns right.
    QVERIFY(sdk.PtzPosition(login, 0, 8191, 4096, 0));
    now = DomePosition();
    // Only the direction of the turn is checked. The vertical coordinate is still the centre,
    // 4096, so the tilt must stay at 30.
    QVERIFY(now.pan > 120.0);
    QCOMPARE(now.tilt, 30.0);
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::devicePresets()
{
    const long login = Login(kDomeAddress);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->TurnTo(kDomeSerial, 0, 33.0, 20.0, 1.0);
    QVERIFY(sdk.PtzPresetOperation(login, 0, 3, "Gate"));
    QVERIFY(domes->Presets(kDomeSerial, 0).count(3));
    // The dome is turned away first, so a pan of 33 afterwards can only come from recalling the
    // preset.
    domes->TurnTo(kDomeSerial, 0, 200.0, 60.0, 1.0);
    QVERIFY(sdk.PtzGotoPreset(login, 0, 3));
    QCOMPARE(domes->LastPreset(kDomeSerial, 0), 3);
    QCOMPARE(DomePosition().pan, 33.0);
    QVERIFY(sdk.PtzRemovePreset(login, 0, 3));
    QVERIFY(!domes->Presets(kDomeSerial, 0).count(3));
    // Recalling the preset just removed must fail.
    QVERIFY(!sdk.PtzGotoPreset(login, 0, 3));

    QVERIFY(sdk.SetPreset(login, 0, 4));
    QVERIFY(sdk.GotoPreset(login, 0, 4));
    QCOMPARE(domes->LastPreset(kDomeSerial, 0), 4);

    // Exact position on the dome's own scale (tenths of a degree, whole times).
    QVERIFY(sdk.PtzExactGoto(login, 0, 1500, 300, 3));
    // The arguments are tenths of a degree: 1500 becomes 150.0 and 300 becomes 30.0.
    QCOMPARE(DomePosition().pan, 150.0);
    QCOMPARE(DomePosition().tilt, 30.0);
    // This leaves the dome at pan 90 and tilt 45, the position that the scene preset below stores
    // and that the later checks expect.
    QVERIFY(sdk.PtzControlEx67(login, 0, 900, 450, 2));
    QCOMPARE(DomePosition().pan, 90.0);

    // Scene presets: store where the dome looks, then go back there.
    QVERIFY(sdk.OperateScenePresetEx(login, 0, 6, 1000));
    domes->TurnTo(kDomeSerial, 0, 10.0, 10.0, 1.0);
    // The Ex variant stored the position as scene 6; this one recalls it. Scene 9 was not stored,
    // so recalling it fails further down.
    QVERIFY(sdk.OperateScenePreset(login, 0, 6, 1000));
    QCOMPARE(DomePosition().pan, 90.0);
    QCOMPARE(DomePosition().tilt, 45.0);
    QVERIFY(!sdk.OperateScenePreset(login, 0, 9, 1000));

    // The dome's position as the device reports it (command 54, the channel in the record).
    IvsDomePosition position;
    QVERIFY(sdk.QueryDeviceState(login, kIvsDevConfigDomePosition, &position, int(sizeof position), 1000));
    // The report uses tenths of a degree too: 900 is the pan of 90 that the scene preset brought
    // back.
    QCOMPARE(position.position[0], 900);
    NetSdk_Logout(login);
}

void TestIvsDeviceSdk::platformSessionIsCreatedOnce()
{
    CIvsDeviceSdk sdk;
    // The platform calls return 0 for success, and destroying without a session counts as success.
    QCOMPARE(sdk.PlatformDestroy(), 0);
    QCOMPARE(sdk.CreatePlatformSession(1), 0);
    const int32_t first = sdk.GetPlatformHandle();
    QVERIFY(first > 0);
    QCOMPARE(sdk.CreatePlatformSession(1), 0);
    // Creating again while a session exists succeeds but keeps the first handle, so one destroy is
    // enough to end it. A handle of 0 then means that there is no session.
    QCOMPARE(sdk.GetPlatformHandle(), first);
    QCOMPARE(sdk.PlatformDestroy(), 0);
    QCOMPARE(sdk.GetPlatformHandle(), 0);
    // A new session after the old one ended.
    QCOMPARE(sdk.CreatePlatformSession(1), 0);
    QVERIFY(sdk.GetPlatformHandle() > 0);
    QCOMPARE(sdk.PlatformDestroy(), 0);
}

void TestIvsDeviceSdk::platformPtzAndGroups()
{
    CIvsDeviceSdk sdk;
    QCOMPARE(sdk.CreatePlatformSession(1), 0);
    ORBSDK_DGroupInfo group{};
    QVERIFY(sdk.LoadPlatformGroup("001", &group) != 0);   // not logged in: nothing kept
    // A failed load must leave both pointers null, so there is nothing to release.
    QVERIFY(!group.pGroups && !group.pDevices);

    QCOMPARE(sdk.PlatformLogin(PlatformAccount()), 0);
    QCOMPARE(sdk.LoadPlatformGroup("001", &group), 0);
    QCOMPARE(QByteArray(group.szCode), QByteArray("001"));
    QCOMPARE(group.nRetGroupCount, 2u);
    QCOMPARE(group.nRetDeviceCount, 1u);
    QCOMPARE(QByteArray(group.pDevices[0].szCode), QByteArray("1003"));
    // A loaded group holds arrays behind pointers. It is released before the same variable is
    // filled again, since the next load overwrites those pointers.
    CIvsDeviceSdk::ReleasePlatformGroup(&group);

    QCOMPARE(sdk.LoadPlatformGroup("001002001", &group), 0);
    QCOMPARE(group.nRetDeviceCount, 1u);
    // The channel count is copied before the release, because pDevices must not be read after it.
    const unsigned channels = unsigned(group.pDevices[0].nChannelCount);
    CIvsDeviceSdk::ReleasePlatformGroup(&group);
    ORBSDK_ChannelList list{};
    QCOMPARE(sdk.GetPlatformChannels("1002", channels, &list), 0);
    QCOMPARE(list.nRetCount, 1u);
    QCOMPARE(QByteArray(list.pChannels[0].szId), QByteArray(kPlatformDomeChannel));
    CIvsDeviceSdk::ReleasePlatformChannels(&list);

    // In platform mode PTZ goes to the platform: up with (5, 0) at speed 5.
    g_bPlatformMode = true;
    // In platform mode the channel argument is no index but the address of the channel's id text,
    // carried in a long. The type has to be wide enough for a pointer, and the text must outlive
    // the calls, which a string literal does.
    const long channel = reinterpret_cast<long>(kPlatformDomeChannel);
    const long handle = sdk.GetPlatformHandle();
    const double rate = UpwardTiltRate([&] { return sdk.PtzMove(handle, channel, 0, 5, 0, false); });
    QVERIFY2(rate > 12.0, qPrintable(QString::number(rate)));
    QVERIFY(sdk.PtzMove(handle, channel, 0, 5, 0, true));
    QVERIFY(sdk.PtzPresetOperation(handle, channel, 7, "Entrance"));
    // The preset set through the platform is looked up by the dome's serial, which shows that both
    // routes end at the same simulated dome.
    QVERIFY(Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(7));
    QVERIFY(sdk.PtzGotoPreset(handle, channel, 7));
    QCOMPARE(Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0), 7);
    QVERIFY(sdk.PtzRemovePreset(handle, channel, 7));
    QVERIFY(!sdk.PtzGotoPreset(handle, channel, 7));

    // The platform is logged out before its session is destroyed, the reverse of the order in
    // which they were set up.
    QCOMPARE(sdk.PlatformLogout(), 0);
    QCOMPARE(sdk.PlatformDestroy(), 0);
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it for
// the program to link.
QTEST_MAIN(TestIvsDeviceSdk)
#include "tst_ivsdevicesdk.moc"
