/*
 * Drives the NetSdk_ client calls against a simulated site of analysers, cameras and a dome, and
 * checks the replies both as JSON text and as the records CfgSdk_ParseData fills from them. A test
 * builds a KorvaneTestEnv, then a SimSiteFixture, and only then logs in, because the login has to
 * find the loaded site. The handle from Login goes into the small helpers Read, Write, Query and
 * RestoreDefault, which turn SDK buffers and error codes into an empty text or a bool.
 * Configuration written through one handle is kept by the simulated device, so several tests
 * reload the site to see what survives. Live frames arrive through a callback and are collected in
 * Frames under a mutex.
 */
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>

#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsanalysesource.h"
#include "netsdk/ivsdevicemethod.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivstrafficflow.h"
#include "netsdk/ivsdevicestate.h"
#include "netsdk/ivsmediafile.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/ivsvoicefile.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/qxconfigsdk.h"
#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdk_ivs.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "sim/simstreampacket.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {

const char* kAnalyserAddress = "192.168.1.90";   // real-time analyser, 8 channels
// The serial has to belong to the device at the address above: the tests log in by address, then
// use the serial to find the same device in the simulator and to recognise its frames.
const std::string kAnalyser = "KVIV0051";
const char* kArchiveAddress = "192.168.1.91";    // file-mode analyser, 4 channels, older channel query
const char* kDomeAddress = "192.168.1.66";
// Key under which Sim::PtzDomes answers for the dome, so the test can compare what the SDK did
// with where the simulated head really points.
const std::string kDome = "KVSD0004";
const char* kCameraAddress = "192.168.1.64";     // a camera that analyses its own channel
const char* kDoorAddress = "192.168.1.137";      // a door controller: no analysis at all

// The tests take a value above zero as a successful login. The handle stays in use until
// NetSdk_Logout.
int64_t Login(const char* address)
{
    return NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr);
}

// The configuration's text, empty when the read failed.
QByteArray Read(int64_t handle, const char* name, int channel, int bufferSize = 524288)
{
    // Filled with 'x' rather than zeros so that the SDK has to write the terminating zero itself.
    // QByteArray reads up to the first zero, so a missing one would show up as trailing x's
    // instead of passing unnoticed.
    std::vector<char> buffer(size_t(bufferSize), 'x');
    int error = -1;
    if (!NetSdk_GetNewDevConfig(handle, name, channel, buffer.data(), bufferSize, &error, 3000))
        return QByteArray();
    return QByteArray(buffer.data());
}

// The length passed on is text.size() + 1, so it counts the terminating zero that QByteArray keeps
// behind its data. The error and restart values are dropped; a test that needs the reason asks
// NetSdk_GetLastError straight afterwards.
bool Write(int64_t handle, const char* name, int channel, const QByteArray& text)
{
    int error = -1;
    int restart = -1;
    return NetSdk_SetNewDevConfig(handle, name, channel, text.constData(), text.size() + 1, &error, &restart, 7000)
           != 0;
}

// Like Read, a failed call becomes an empty text, so callers test isEmpty() instead of an error
// code. Queries go through their own SDK entry point and a fixed buffer of 32768 bytes.
QByteArray Query(int64_t handle, const char* method, int channel)
{
    std::vector<char> buffer(32768, 0);
    int error = 0;
    if (!NetSdk_QueryNewSystemInfo(handle, method, channel, buffer.data(), int(buffer.size()), &error, 1000))
        return QByteArray();
    return QByteArray(buffer.data());
}

// Text that is not JSON, or has no "params" object, gives an empty object. Lookups on that give 0,
// an empty string or an empty array rather than an error.
QJsonObject Params(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object().value(QStringLiteral("params")).toObject();
}

// Builds the text by joining strings, in the same envelope the device uses, so that it can be
// compared byte for byte when read back. The device name is inserted without JSON escaping and
// must not contain quotes or backslashes. SourceText("Lobby Recorder", 9) gives a table with
// "RemoteDevice":"Lobby Recorder" and "SourceChannel":9.
QByteArray SourceText(const char* device, int remoteChannel)
{
    return QByteArrayLiteral("{\"result\":true,\"params\":{\"table\":{\"Enable\":1,\"SourceKind\":0,"
                             "\"RemoteDevice\":\"")
           + device + QByteArrayLiteral("\",\"SourceChannel\":") + QByteArray::number(remoteChannel)
           + QByteArrayLiteral("}},\"id\":1}");
}

// The control takes a pointer to two 32-bit numbers: the mask of what to restore, then a zero.
bool RestoreDefault(int64_t handle, int32_t mask)
{
    int32_t parameter[2] = {mask, 0};
    return NetSdk_ControlDevice(handle, kNetSdkCtrlRestoreDefault, parameter, 3000) != 0;
}

// What a real-play data callback received.
struct Frames
{
    // Guards frames only. The counters and flags are atomic because the test reads them without
    // the lock while a callback may be running.
    std::mutex mutex;
    std::vector<Sim::StreamFrame> frames;
    std::atomic<int> calls{0};
    std::atomic<bool> stopFromCallback{false};
    // Not atomic, so it has to be set before the callback is registered; Receive compares it to
    // decide whether to stop its own stream.
    int64_t handle = 0;
    std::atomic<bool> inCallback{false};

    // Static so that it fits the SDK's plain function pointer; the object comes back through the
    // user argument. A packet that does not parse still counts in calls but adds no frame, so
    // calls can be larger than Count().
    static void Receive(int64_t realHandle, uint32_t, const uint8_t* data, uint32_t size, void* user)
    {
        auto* self = static_cast<Frames*>(user);
        self->inCallback = true;
        Sim::StreamFrame frame;
        if (Sim::ReadStreamPacket(reinterpret_cast<const char*>(data), int(size), &frame)) {
            // The lock ends with this block, before the possible NetSdk_StopRealPlay below, so the
            // stream is never stopped while the mutex is held.
            std::lock_guard<std::mutex> lock(self->mutex);
            self->frames.push_back(frame);
        }
        // Counted before the stream may be stopped, so a callback that stops its own stream is
        // already included in the total.
        ++self->calls;
        if (self->stopFromCallback && realHandle == self->handle)
            NetSdk_StopRealPlay(realHandle);
        self->inCallback = false;
    }
    // Takes the lock because the test polls it while callbacks may be appending to the vector.
    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(frames.size());
    }
};

} // namespace

// Qt Test runs the private slots as separate tests, except refusedCalls_data, which supplies the
// rows for refusedCalls. The class has no members: a test creates its own environment, site and
// handles, so none depends on what another has written.
class TestQxNetSdkIvs : public QObject
{
    Q_OBJECT

private slots:
    void configurationsAnswerTheSiteUntilWrittenThenWhatWasWritten();
    void theDevicesTextsParseIntoTheLibrarysRecords();
    void aKeptTextTheLibraryCannotParseComesBackAsItIs();
    void writtenConfigurationsSurviveAReload();
    void refusedCalls_data();
    void refusedCalls();
    void aReplyLongerThanTheBufferFailsUncut();
    void restoreDefaultBringsTheSitesSourcesBack();
    void queriesAnswerModeChannelsAndCapabilities();
    void scenesOfTheDeviceWithTheirRules();
    void methodsAndTheirRecords();
    void deviceTypeSplitCapsAndVoiceFiles();
    void fileSearchGivesTheStoredFiles();
    void ptzMovesTheDome();
    void realPlaySendsTheChannelsFrames();
};

// Reads first what the site file provides, then writes and reads again, so both sources of an
// answer are covered: the site until a channel is written, the written text from then on.
void TestQxNetSdkIvs::configurationsAnswerTheSiteUntilWrittenThenWhatWasWritten()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    const int64_t handle = Login(kAnalyserAddress);
    QVERIFY(handle > 0);
    // Handles travel as 64-bit values, but their value must also fit a signed 32-bit integer. The
    // search and real-play handles are held to the same limit in their tests.
    QVERIFY(handle <= INT32_MAX);

    // The site's remote devices, the disabled one included (the caller drops it).
    const QByteArray devices = Read(handle, "RemoteDevice", -1);
    QVERIFY(devices.startsWith("{\"result\":true,\"params\":"));
    QVERIFY(devices.endsWith(",\"id\":1}"));
    const QJsonArray list = Params(devices).value("table").toObject().value("Devices").toArray();
    // The disabled device at index 2 is part of the four; it is marked by Enable 0, not left out.
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(1).toObject().value("Name").toString(), QStringLiteral("Lobby Recorder"));
    QCOMPARE(list.at(1).toObject().value("VideoChannels").toInt(), 16);
    QCOMPARE(list.at(2).toObject().value("Enable").toInt(), 0);
    QCOMPARE(list.at(3).toObject().value("VideoInputs").toArray().size(), 1);

    // Each channel's source: a remote device's channel, a platform source with its device, or none.
    const QJsonObject second = Params(Read(handle, "VideoAnalyseSource", 1)).value("table").toObject();
    // The local channel and the remote one are independent numbers: analysis channel 1 takes its
    // picture from channel 2 of the recorder.
    QCOMPARE(second.value("RemoteDevice").toString(), QStringLiteral("Lobby Recorder"));
    QCOMPARE(second.value("SourceChannel").toInt(), 2);
    QCOMPARE(second.value("StreamType").toInt(), 2);
    QCOMPARE(second.value("Enable").toInt(), 1);
    const QJsonObject platform = Params(Read(handle, "VideoAnalyseSource", 2)).value("table").toObject();
    QCOMPARE(platform.value("DeviceInfo").toInt(), 1);
    QVERIFY(platform.value("Device").toObject().value("VideoInputs").toArray().at(0).toObject()
                .value("MainStreamUrl").toString().startsWith("rtsp://192.168.1.200:9090/"));
    const QJsonObject none = Params(Read(handle, "VideoAnalyseSource", 7)).value("table").toObject();
    QCOMPARE(none.value("Enable").toInt(), 0);
    QCOMPARE(none.value("RemoteDevice").toString(), QString());

    // Every analysis configuration answers a text the device would take back.
    for (const char* name : {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule", "IntelliTrackScene",
                             "MasterSlaveTrackerGlobal", "TrafficFlowStat", "VideoAnalyseCalibrate"}) {
        // Writes back exactly what was read, so the generated default text must itself pass the
        // check that incoming texts go through. A settings page that loads and saves without
        // changes depends on this.
        const QByteArray text = Read(handle, name, 0);
        QVERIFY2(Params(text).value("table").isObject(), name);
        QVERIFY2(Write(handle, name, 0, text), name);
    }

    // What is written comes back byte for byte, and only on its own channel.
    const QByteArray written = SourceText("Entrance Bullet", 0);
    QVERIFY(Write(handle, "VideoAnalyseSource", 5, written));
    QCOMPARE(Read(handle, "VideoAnalyseSource", 5), written);
    // The neighbouring channel still gives the site's disabled source, which shows that texts are
    // kept per channel and not per configuration name.
    QCOMPARE(Params(Read(handle, "VideoAnalyseSource", 6)).value("table").toObject().value("Enable").toInt(), 0);

    // A camera that analyses its own picture keeps its rules too.
    const int64_t camera = Login(kCameraAddress);
    // The camera accepts rules for its own channel 0, whereas refusedCalls expects it to refuse
    // VideoAnalyseSource on that same channel.
    QVERIFY(Write(camera, "VideoAnalyseRule", 0, "{\"result\":true,\"params\":{\"table\":{\"Rules\":[]}},\"id\":1}"));
    QVERIFY(!Read(camera, "VideoAnalyseRule", 0).isEmpty());
    NetSdk_Logout(camera);
    NetSdk_Logout(handle);
}

// Feeds each text the simulated device produces to the library's parser with the record a client
// would use. A key or type changed on the device side alone makes the matching row fail, with the
// configuration's name as the message.
void TestQxNetSdkIvs::theDevicesTextsParseIntoTheLibrarysRecords()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    struct Case
    {
        // The name serves twice: as the request sent to the device and as the selector that tells
        // the parser which record layout to fill.
        const char* name;
        // True sends the request through Query, false through Read.
        bool query;
        int channel;
        size_t size;
    };
    // The capability query is listed twice with different sizes, IvsAnalyseCaps and
    // kCfgSdkVideoAnalyseCapsSize, and the parser has to accept both. The analysis mode is asked
    // with channel -1, and the source is read from channel 1, which has a remote device behind it.
    const Case cases[] = {
        {"VideoAnalyseGlobal", false, 0, sizeof(IvsAnalyseGlobal)},
        {"VideoAnalyseModule", false, 0, sizeof(IvsAnalyseModule)},
        {"VideoAnalyseRule", false, 0, sizeof(IvsAnalyseRule)},
        {"VideoAnalyseCalibrate", false, 0, sizeof(IvsAnalyseCalibrate)},
        {"TrafficFlowStat", false, 0, sizeof(IvsTrafficFlowStat)},
        {"IntelliTrackScene", false, 0, sizeof(IvsIntelliTrackScene)},
        {"MasterSlaveTrackerGlobal", false, 0, sizeof(IvsMasterSlaveGlobal)},
        {"VideoAnalyseSource", false, 1, sizeof(IvsAnalyseSource)},
        {"devVideoAnalyse.getCaps", true, 0, sizeof(IvsAnalyseCaps)},
        {"devVideoAnalyse.getCaps", true, 0, kCfgSdkVideoAnalyseCapsSize},
        {"capsManager.get&EventManagerEventHandler", true, 0, sizeof(IvsEventHandlerCaps)},
        {"eventManager.getCaps", true, 0, sizeof(AlarmMessageCaps)},
        {"capsManager.get&MasterSlaveTracker", true, 0, sizeof(IvsMasterSlaveCaps)},
        {"intelli.getCaps.AnalyseMode", true, -1, sizeof(IvsAnalyseMode)},
        {"devVideoAnalyse.factory.getCollect", true, 0, sizeof(IvsAnalyseChannels)},
    };
    for (const Case& c : cases) {
        const QByteArray text = c.query ? Query(handle, c.name, c.channel) : Read(handle, c.name, c.channel);
        QVERIFY2(!text.isEmpty(), c.name);
        std::vector<char> record(c.size, 0);
        const uint32_t size = uint32_t(c.size);
        // The record is raw zeroed memory, so no constructor has set its leading size field; it is
        // written by hand into the first four bytes. The min keeps the copy inside a record
        // smaller than that.
        std::memcpy(record.data(), &size, std::min<size_t>(4, c.size));
        int parsed = 0;
        QVERIFY2(CfgSdk_ParseData(c.name, text.constData(), record.data(), size, &parsed), c.name);
    }

    // The remote devices as the source page reads them: 256 records, each with room for one video input.
    std::vector<IvsRemoteDevice> devices(kIvsMaxRemoteDevices);
    // Holds the memory for the video inputs, while the device records only carry what Allocate
    // returned. It must outlive both the parse and the reads below.
    std::vector<IvsOwnedBuffer> inputs(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
        // One slot per device. The parser reports how many it used in nFilled, checked below for
        // the device at index 3.
        devices[i].videoInputs.nCapacity = 1;
        devices[i].videoInputs.buffer = inputs[i].Allocate(sizeof(IvsVideoInput));
        IvsVideoInput preset;
        // Copies a default-constructed input into the slot, so the parser finds the field values a
        // constructor would have set instead of bare memory.
        std::memcpy(inputs[i].Data(), &preset, sizeof preset);
    }
    const QByteArray text = Read(handle, "RemoteDevice", -1);
    // The size is that of the whole array, not of one record; the parser needs it to know how many
    // devices it may fill.
    QVERIFY(CfgSdk_ParseData("RemoteDevice", text.constData(), devices.data(),
                             uint32_t(devices.size() * sizeof(IvsRemoteDevice)), nullptr));
    QCOMPARE(QByteArray(devices[0].szName), QByteArray("Entrance Bullet"));
    QCOMPARE(devices[1].nVideoChannelCount, 16);
    QCOMPARE(devices[2].bEnable, 0);
    QCOMPARE(devices[3].videoInputs.nFilled, 1);
    // The input is read from the owned buffer, since the parser fills that memory and not the
    // device record itself.
    const auto* input = reinterpret_cast<const IvsVideoInput*>(inputs[3].Data());
    QVERIFY(QByteArray(input->szMainStreamUrl).startsWith("rtsp://"));
    // The site lists four devices, so index 4 is the first record without one. It has to read as
    // disabled, because a reader walks all the records and not a returned count.
    QCOMPARE(devices[4].bEnable, 0);
    NetSdk_Logout(handle);
}

// Separates two checks: the device looks only at the envelope and the table, while field lengths
// and types matter to the parser. The text must therefore pass Write and Read unchanged and fail
// only in CfgSdk_ParseData.
void TestQxNetSdkIvs::aKeptTextTheLibraryCannotParseComesBackAsItIs()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    // The device takes any table; the library refuses a name longer than its field and a flag that is no number.
    const QByteArray text = "{\"result\":true,\"params\":{\"table\":{\"RemoteDevice\":\"" + QByteArray(300, 'n')
                            + "\",\"Enable\":\"yes\"}},\"id\":1}";
    QVERIFY(Write(handle, "VideoAnalyseSource", 6, text));
    const QByteArray back = Read(handle, "VideoAnalyseSource", 6);
    QCOMPARE(back, text);
    IvsAnalyseSource record;
    QVERIFY(!CfgSdk_ParseData("VideoAnalyseSource", back.constData(), &record, sizeof record, nullptr));
    NetSdk_Logout(handle);
}

void TestQxNetSdkIvs::writtenConfigurationsSurviveAReload()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    int64_t handle = Login(kAnalyserAddress);
    const QByteArray written = SourceText("Lobby Recorder", 9);
    // Channel 4 is disabled in the site itself, so finding this text after the reload can only
    // come from the device's kept file.
    QVERIFY(Write(handle, "VideoAnalyseSource", 4, written));
    // A text the device refuses changes nothing that it keeps.
    QVERIFY(!Write(handle, "VideoAnalyseSource", 4, "{\"result\":true,\"params\":{\"caps\":{}},\"id\":1}"));
    // Read directly after the refused write, before another SDK call can replace the last error.
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorBadConfig);
    QVERIFY(!Write(handle, "VideoAnalyseSource", 4, "not a text"));
    NetSdk_Logout(handle);

    // What a new client process finds: the device kept it in its own file.
    QVERIFY(site.Load(SimSiteFixture::DefaultSitePath()));
    // The site was loaded anew, so the test logs in again instead of using the handle from before
    // the reload.
    handle = Login(kAnalyserAddress);
    QCOMPARE(Read(handle, "VideoAnalyseSource", 4), written);
    NetSdk_Logout(handle);

    // Another configuration folder is another workstation's site: nothing was written there.
    KorvaneTestEnv other;
    // The second environment is created while the first still exists, and the site must be loaded
    // again to pick up the new folder. Channel 4 then shows the site's own disabled source instead
    // of the written one.
    QVERIFY(site.Load(SimSiteFixture::DefaultSitePath()));
    handle = Login(kAnalyserAddress);
    QCOMPARE(Params(Read(handle, "VideoAnalyseSource", 4)).value("table").toObject().value("Enable").toInt(), 0);
    NetSdk_Logout(handle);
}

// The call column holds "kind:name", where kind picks the SDK entry point. For "restore" the part
// after the colon is the mask as a number, and the channel is not used.
void TestQxNetSdkIvs::refusedCalls_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("channel");
    const auto row = [](const char* name, const char* address, const char* call, int channel) {
        QTest::newRow(name) << QString::fromLatin1(address) << QString::fromLatin1(call) << channel;
    };
    // Configurations.
    row("unknown handle", "", "config:VideoAnalyseRule", 0);
    // The analyser has channels 0 to 7, so 8 is the first one refused. The archive analyser has
    // four, which makes 4 the same boundary in the capability row below.
    row("channel past the analysis channels", kAnalyserAddress, "config:VideoAnalyseRule", 8);
    // Channel -1 means the whole device. It suits RemoteDevice and is refused for a configuration
    // that belongs to a channel; the next row tries the reverse.
    row("negative channel", kAnalyserAddress, "config:VideoAnalyseGlobal", -1);
    row("remote devices of a channel", kAnalyserAddress, "config:RemoteDevice", 0);
    row("sources of a camera", kCameraAddress, "config:VideoAnalyseSource", 0);
    row("rules of a door controller", kDoorAddress, "config:VideoAnalyseRule", 0);
    // Queries.
    row("newer channel query of an older analyser", kArchiveAddress, "query:devVideoAnalyse.factory.getCollect", 0);
    row("channel count of a camera", kCameraAddress, "query:intelli.getVideoAnalyseDeviceChannels", 0);
    row("caps past the channels", kArchiveAddress, "query:devVideoAnalyse.getCaps", 4);
    row("caps of a door controller", kDoorAddress, "query:devVideoAnalyse.getCaps", 0);
    row("unknown query", kAnalyserAddress, "query:devVideoAnalyse.getSomething", 0);
    // Methods: unknown, wrong sizes, a channel it does not have.
    row("unknown method", kAnalyserAddress, "method:devVideoAnalyse.reboot", 0);
    // "badsize" is a marker for refusedCalls, not a method name: the test calls an existing method
    // with a wrong size in the request.
    row("method of a wrong request size", kAnalyserAddress, "method:badsize", 0);
    row("method past the channels", kAnalyserAddress, "method:devVideoAnalyse.resetInternalOptions", 8);
    // Device control 110 with another mask, and on a device without sources.
    row("restore another mask", kAnalyserAddress, "restore:1", 0);
    row("restore a camera", kCameraAddress, "restore:4096", 0);
}

// Runs once per row. Each row should differ from a valid call in one respect, so that the refusal
// can be put down to that.
void TestQxNetSdkIvs::refusedCalls()
{
    QFETCH(QString, address);
    QFETCH(QString, call);
    QFETCH(int, channel);
    KorvaneTestEnv env;
    SimSiteFixture site;
    // An empty address stands for a handle that no login returned. The value lies within the
    // 32-bit range, so it is refused for being unknown and not for its width.
    const int64_t handle = address.isEmpty() ? 0x7ffffff0 : Login(address.toLatin1().constData());
    QVERIFY(address.isEmpty() || handle > 0);
    // Splits at the first colon only; the second section runs to the end of the text, so dots and
    // ampersands in a name stay intact.
    const QString kind = call.section(QLatin1Char(':'), 0, 0);
    const QByteArray name = call.section(QLatin1Char(':'), 1).toLatin1();
    if (kind == QLatin1String("config")) {
        QVERIFY(Read(handle, name.constData(), channel).isEmpty());
        // The text is well formed and has a table, which the device would accept elsewhere, so the
        // write must fail because of the handle, channel or device.
        QVERIFY(!Write(handle, name.constData(), channel, SourceText("Lobby Recorder", 1)));
    } else if (kind == QLatin1String("query")) {
        QVERIFY(Query(handle, name.constData(), channel).isEmpty());
    } else if (kind == QLatin1String("method")) {
        IvsMethodEmpty request;
        IvsMethodEmpty reply;
        if (name == "badsize") {
            // The method exists and the channel is valid, which leaves the size field as the only
            // reason to refuse.
            request.nSize = 8;
            QVERIFY(!NetSdk_InvokeMethod(handle, channel, "devVideoAnalyse.resetInternalOptions", &request, &reply,
                                         1000));
        } else {
            QVERIFY(!NetSdk_InvokeMethod(handle, channel, name.constData(), &request, &reply, 1000));
            // Both entry points have to refuse the same call, since clients use either of them.
            QVERIFY(!NetSdk_InvokeMethodEx(handle, channel, name.constData(), &request, &reply, 1000));
        }
    } else {
        QVERIFY(!RestoreDefault(handle, name.toInt()));
    }
    // The last error is required for configurations, methods and restores. For queries only the
    // empty result is checked.
    if (kind != QLatin1String("query"))
        QVERIFY(NetSdk_GetLastError() != 0);
    if (handle)
        NetSdk_Logout(handle);
}

// Covers the three kinds of reply that can outgrow the caller's room: configuration text, query
// text and a record list. In each case the call must fail as a whole, because a cut JSON text or a
// partial list could be mistaken for a complete one.
void TestQxNetSdkIvs::aReplyLongerThanTheBufferFailsUncut()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    const QByteArray whole = Read(handle, "RemoteDevice", -1);
    QVERIFY(!whole.isEmpty());
    // No room for the terminating zero: refused, and the buffer is not filled with a cut text.
    std::vector<char> buffer(size_t(whole.size()), 'x');
    int error = 0;
    QVERIFY(!NetSdk_GetNewDevConfig(handle, "RemoteDevice", -1, buffer.data(), whole.size(), &error, 3000));
    QCOMPARE(uint32_t(error), kNetSdkErrorReplyTooLong);
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorReplyTooLong);
    // The first byte is still the filler, so nothing was written before the size was checked.
    QCOMPARE(buffer.front(), 'x');
    // The exact boundary: a text of N bytes is refused with a buffer of N and fits in N + 1, the
    // extra byte being the terminating zero.
    QCOMPARE(Read(handle, "RemoteDevice", -1, whole.size() + 1), whole);

    std::vector<char> small(16, 0);
    QVERIFY(!NetSdk_QueryNewSystemInfo(handle, "devVideoAnalyse.getCaps", 0, small.data(), 16, &error, 1000));

    // Two voice files do not go into a list of one.
    IvsVoiceFileList list;
    list.nMaxCount = 1;
    // The declared size goes down together with the count, 12 bytes plus 264 for a single entry,
    // so the two fields agree and the refusal comes from the second voice file having no room.
    list.nSize = 12 + 264;
    QVERIFY(!NetSdk_QueryAnalyseList(handle, kNetSdkAnalyseListVoiceFiles, &list, 1000));
    // The count stays 0; a caller must not find one entry and take it for the full list.
    QCOMPARE(list.nReturned, 0);
    NetSdk_Logout(handle);
}

void TestQxNetSdkIvs::restoreDefaultBringsTheSitesSourcesBack()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    // The originals are read before anything is overwritten, as the restored texts are compared
    // with them byte for byte.
    const QByteArray devices = Read(handle, "RemoteDevice", -1);
    const QByteArray source = Read(handle, "VideoAnalyseSource", 0);
    // The id 7 differs from the id 1 of the other texts here, so a match later proves that the
    // written text itself came back and not a newly built one.
    const QByteArray rules = "{\"result\":true,\"params\":{\"table\":{\"Rules\":[]}},\"id\":7}";
    QVERIFY(Write(handle, "RemoteDevice", -1, "{\"result\":true,\"params\":{\"table\":{\"Devices\":[]}},\"id\":1}"));
    QVERIFY(Write(handle, "VideoAnalyseSource", 0, SourceText("", 0)));
    QVERIFY(Write(handle, "VideoAnalyseRule", 0, rules));

    // The mask selects the sources, which covers both the device list and the per-channel source.
    // The rules are written beforehand only to show that they are left alone.
    QVERIFY(RestoreDefault(handle, kNetSdkRestoreAnalyseSources));
    QCOMPARE(Read(handle, "RemoteDevice", -1), devices);
    QCOMPARE(Read(handle, "VideoAnalyseSource", 0), source);
    // Only the sources go back; the rules stay as written.
    QCOMPARE(Read(handle, "VideoAnalyseRule", 0), rules);

    // So does it after a reload: the kept file was written whole.
    QVERIFY(site.Load(SimSiteFixture::DefaultSitePath()));
    const int64_t again = Login(kAnalyserAddress);
    // Compares again after the reload, because a restore that changed memory but not the kept file
    // would bring the overwritten source back here.
    QCOMPARE(Read(again, "VideoAnalyseSource", 0), source);
    QCOMPARE(Read(again, "VideoAnalyseRule", 0), rules);
    NetSdk_Logout(again);
}

// Asks the same questions of a real-time and an archive analyser, since clients choose their pages
// and fallbacks by these answers.
void TestQxNetSdkIvs::queriesAnswerModeChannelsAndCapabilities()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t live = Login(kAnalyserAddress);
    const int64_t archive = Login(kArchiveAddress);
    const auto caps = [](const QByteArray& text) { return Params(text).value("caps").toObject(); };
    // Asked with channel -1, as the mode belongs to the device: 0 for the real-time analyser, 1
    // for the one that works on files.
    QCOMPARE(caps(Query(live, "intelli.getCaps.AnalyseMode", -1)).value("AnalyseMode").toInt(), 0);
    QCOMPARE(caps(Query(archive, "intelli.getCaps.AnalyseMode", -1)).value("AnalyseMode").toInt(), 1);
    QCOMPARE(caps(Query(live, "devVideoAnalyse.factory.getCollect", 0)).value("Channels").toInt(), 8);
    // The real-time analyser answers both the newer and the older channel query with the same
    // number. The archive analyser knows only the older one, so a client needs that as a fallback.
    QCOMPARE(caps(Query(live, "intelli.getVideoAnalyseDeviceChannels", 0)).value("Channels").toInt(), 8);
    QCOMPARE(caps(Query(archive, "intelli.getVideoAnalyseDeviceChannels", 0)).value("Channels").toInt(), 4);

    const QByteArray analyse = Query(live, "devVideoAnalyse.getCaps", 7);
    // Checked on the raw text because a parsed object no longer shows the order. QJsonObject sorts
    // its keys, so an envelope written through it would put "id" before "params".
    QVERIFY(analyse.indexOf("\"params\"") < analyse.indexOf("\"id\""));
    QCOMPARE(caps(analyse).value("FreeAnalyses").toInt(), 1);
    QVERIFY(!caps(analyse).value("Scenes").toArray().isEmpty());

    // Alarm linkage: tours (word 9) and voice (word 16) as the analyser offers them.
    const QJsonArray liveFlags = caps(Query(live, "eventManager.getCaps", 0)).value("Flags").toArray();
    const QJsonArray archiveFlags = caps(Query(archive, "eventManager.getCaps", 0)).value("Flags").toArray();
    // The full answer has 29 flags addressed by position, so its length matters as much as the
    // values: one flag missing in front would shift tours away from 9 and voice away from 16. The
    // shorter query below gives 10.
    QCOMPARE(liveFlags.size(), 29);
    QCOMPARE(liveFlags.at(9).toInt(), 1);
    QCOMPARE(liveFlags.at(16).toInt(), 1);
    QCOMPARE(archiveFlags.at(9).toInt(), 0);
    QCOMPARE(archiveFlags.at(16).toInt(), 1);
    QCOMPARE(caps(Query(live, "capsManager.get&EventManagerEventHandler", 0)).value("Flags").toArray().size(), 10);
    QVERIFY(caps(Query(live, "capsManager.get&MasterSlaveTracker", 0)).contains("TrackModes"));

    // The launch's busy rule still holds for the recorder that analyses one channel at a time.
    const int64_t recorder = Login("192.168.1.108");
    // The answer depends on the channel asked about: channel 0 has one analysis free, channel 1
    // has none while one channel is running.
    QCOMPARE(caps(Query(recorder, "devVideoAnalyse.getCaps", 0)).value("FreeAnalyses").toInt(), 1);
    QCOMPARE(caps(Query(recorder, "devVideoAnalyse.getCaps", 1)).value("FreeAnalyses").toInt(), 0);
    QCOMPARE(caps(Query(recorder, "devVideoAnalyse.getCaps", 1)).value("RunningChannels").toInt(), 1);
    NetSdk_Logout(recorder);
    NetSdk_Logout(live);
    NetSdk_Logout(archive);
}

// The analysis capabilities as the rule settings read them: each scene the device offers with its rules.
void TestQxNetSdkIvs::scenesOfTheDeviceWithTheirRules()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t live = Login(kAnalyserAddress);
    const int64_t archive = Login(kArchiveAddress);
    const int64_t camera = Login(kCameraAddress);
    std::unique_ptr<IvsAnalyseCaps> caps(new IvsAnalyseCaps);
    // Each parse starts from a new record, so no scene of the previous device is left over. It
    // also frees the old record, which means that pointers obtained through scene() or rule() must
    // not be used after the next parse.
    const auto parse = [&caps](const QByteArray& text) {
        caps.reset(new IvsAnalyseCaps);
        return CfgSdk_ParseData("devVideoAnalyse.getCaps", text.constData(), caps.get(), sizeof(IvsAnalyseCaps),
                                nullptr) != 0;
    };
    // Looks a scene up by name in the current record and returns a pointer into it, or null when
    // the device does not offer the scene. Only the filled entries, up to nSceneCapsCount, are
    // searched.
    const auto scene = [&caps](const char* name) -> const IvsSceneCaps* {
        for (int i = 0; i < caps->nSceneCapsCount; ++i)
            if (std::strcmp(caps->sceneCaps[i].szSceneType, name) == 0)
                return &caps->sceneCaps[i];
        return nullptr;
    };
    // Accepts a null scene and then returns null, so rule(scene("Prison"), 286) fails the check
    // instead of crashing when the scene is missing.
    const auto rule = [](const IvsSceneCaps* in, int type) -> const IvsRuleCaps* {
        for (int i = 0; in && i < in->nRuleCount; ++i)
            if (in->rules[i].nRuleType == type)
                return &in->rules[i];
        return nullptr;
    };

    // The analyser's channels are general ones (analysis kind 1), as the client launches their settings.
    const QByteArray liveCaps = Query(live, "devVideoAnalyse.getCaps", 0);
    QCOMPARE(Params(liveCaps).value("caps").toObject().value("AnalyseType").toInt(), 1);
    QVERIFY(parse(liveCaps));
    // The five are Normal, ATM, FaceDetection, Prison and Indoor; each is looked up below. The
    // list of names and the list of capabilities are counted apart and have to agree.
    QCOMPARE(caps->nSceneTypeCount, 5);
    QCOMPARE(QByteArray(caps->szSceneTypes[0]), QByteArray("Normal"));
    QCOMPARE(caps->nSceneCapsCount, 5);
    QCOMPARE(caps->nMaxRulesPerScene, 10);
    QCOMPARE(caps->nMaxRegionPoints, 20);
    const IvsSceneCaps* normal = scene("Normal");
    QVERIFY(normal && normal->bMetricMeasure && normal->bJitter && normal->bDejitter);
    QCOMPARE(normal->nMaxCalibrateAreas, 10);
    QCOMPARE(rule(normal, 2)->nTriggerPosition, 1);
    QCOMPARE(QByteArray(rule(normal, 3)->szActions[3]), QByteArray("Cross"));
    QCOMPARE(QByteArray(rule(normal, 9)->szDetectKinds[0]), QByteArray("FastMove"));
    QCOMPARE(rule(normal, 19)->nTriggerPosition, 0);
    // Rules belong to their scene: 4 is missing here but present under ATM, and 286 is missing
    // here but present under Prison. A parser that mixed the scenes' rules would fail on this
    // line.
    QVERIFY(rule(normal, 14) && rule(normal, 294) && !rule(normal, 4) && !rule(normal, 286));
    const IvsSceneCaps* atm = scene("ATM");
    QVERIFY(atm && rule(atm, 3) && rule(atm, 4));
    QCOMPARE(atm->nMaxCalibrateAreas, 0);
    const IvsRuleCaps* face = rule(scene("FaceDetection"), 26);
    QVERIFY(face);
    QCOMPARE(face->nFaceTypeCount, 4);
    QCOMPARE(QByteArray(face->szObjectTypes[0]), QByteArray("HumanFace"));
    QVERIFY(rule(scene("Prison"), 286) && rule(scene("Prison"), 296) && rule(scene("Prison"), 297));
    QVERIFY(scene("Indoor"));
    // A camera that analyses its own channel offers the same general scenes.
    QVERIFY(parse(Query(camera, "devVideoAnalyse.getCaps", 0)));
    QVERIFY(scene("Normal") && scene("ATM") && scene("FaceDetection"));

    // The archive analyser offers fewer scenes and rules: its capability text is another.
    const QByteArray archiveCaps = Query(archive, "devVideoAnalyse.getCaps", 0);
    // From here on caps describes the archive analyser, and the scene and rule pointers taken
    // above are no longer valid.
    QVERIFY(parse(archiveCaps));
    QCOMPARE(caps->nSceneTypeCount, 2);
    QCOMPARE(QByteArray(caps->szSceneTypes[1]), QByteArray("FaceDetection"));
    QCOMPARE(caps->nMaxRulesPerScene, 8);
    // It says it takes more points and exclusion regions than a record holds (the editors keep to 20 and 10).
    QCOMPARE(caps->nMaxRegionPoints, 32);
    QCOMPARE(caps->nMaxExcludeRegions, 12);
    QVERIFY(!scene("ATM"));
    // Serialises the parsed params again, compact and with sorted keys, and looks for the result
    // in the raw text. Finding it in the archive's text but not in the real-time analyser's shows
    // that the two devices send different capabilities.
    const QByteArray archiveParams = QJsonDocument(Params(archiveCaps)).toJson(QJsonDocument::Compact);
    QVERIFY(archiveCaps.contains(archiveParams));
    QVERIFY(!liveCaps.contains(archiveParams));

    // The archive analyser is older: only the full alarm-linkage query answers, so callers fall back to it.
    std::vector<char> reply(32768, 0);
    int error = 0;
    QVERIFY(!NetSdk_QueryNewSystemInfo(archive, "capsManager.get&EventManagerEventHandler", 0, reply.data(),
                                       int(reply.size()), &error, 1000));
    QVERIFY(error != 0);
    AlarmMessageCaps full;
    // The QByteArray returned by Query is a temporary that lives until the end of the full
    // expression, so its data pointer is valid during the parse but must not be kept.
    QVERIFY(CfgSdk_ParseData("eventManager.getCaps", Query(archive, "eventManager.getCaps", 0).constData(), &full,
                             sizeof full, nullptr));
    QCOMPARE(full.words[kIvsCapsAlarmOut], 1);
    // Agrees with flag 9 of the raw answer, which is 0 for this device. The brief answer of the
    // real-time analyser uses the same index and gives 1.
    QCOMPARE(full.words[kIvsCapsTour], 0);
    IvsEventHandlerCaps brief;
    QVERIFY(CfgSdk_ParseData("capsManager.get&EventManagerEventHandler",
                             Query(live, "capsManager.get&EventManagerEventHandler", 0).constData(), &brief,
                             sizeof brief, nullptr));
    QCOMPARE(brief.words[kIvsCapsTour], 1);
    NetSdk_Logout(camera);
    NetSdk_Logout(archive);
    NetSdk_Logout(live);
}

// Calls methods that take and return binary records and checks their effect wherever it can be
// seen: in the simulator's device, in the reply, or in the configuration texts read afterwards.
void TestQxNetSdkIvs::methodsAndTheirRecords()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    IvsMethodEmpty empty;
    IvsMethodEmpty emptyReply;

    IvsModuleStateIn state;
    state.nValue1 = 1;
    state.nValue2 = -1;
    QVERIFY(NetSdk_InvokeMethod(handle, 3, "devVideoAnalyse.setModuleState", &state, &emptyReply, 1000));
    Sim::DeviceRecord device;
    QVERIFY(site.Site()->FindBySerial(kAnalyser, &device));
    // The method's reply carries no data, so the result is read from the simulator's own record.
    // The index 3 is the channel passed to the call, and the pair holds nValue1 and nValue2 in
    // that order.
    QCOMPARE(device.analyser.moduleStates[3], std::make_pair(1, -1));

    // A test staff is measured by the calibration the channel keeps: nothing kept measures 0.0.
    const auto measure = [handle](int channel, IvsShortPoint start, IvsShortPoint end, int32_t kind) {
        IvsTestCalibrateIn staff;
        staff.start = start;
        staff.end = end;
        staff.nKind = kind;
        IvsTestCalibrateOut length;
        // Start value for a reply that is never filled. Together with the -2.0 returned for a
        // refused call, it keeps both cases apart from a true measurement of 0.0.
        length.dLength = -1.0;
        if (!NetSdk_InvokeMethod(handle, channel, "devVideoAnalyse.testCalibrateWithScreenPoints", &staff, &length,
                                 1000))
            return -2.0;
        return length.dLength;
    };
    QCOMPARE(measure(0, {100, 100}, {400, 500}, 1), 0.0);
    // Two areas: the left one's vertical staffs say 1000 units are 2 m (an average of two staffs), its
    // horizontal staff 500 units 1 m; the right one's vertical staff 1000 units 4 m. Staffs of no length
    // measure nothing.
    QVERIFY(Write(handle, "VideoAnalyseGlobal", 4,
                  "{\"result\":true,\"params\":{\"table\":{\"SceneType\":\"Normal\",\"CalibrateAreas\":["
                  "{\"Points\":[[0,0],[4000,0],[4000,8000],[0,8000]],\"Staffs\":[[100,100,100,1100,1.5,2],"
                  "[200,100,200,1100,2.5,2],[100,100,600,100,1.0,1],[300,300,300,300,3.0,2]],\"Saved\":1},"
                  "{\"Points\":[[4100,0],[8000,0],[8000,8000],[4100,8000]],\"Staffs\":[[5000,100,5000,1100,4.0,2]],"
                  "\"Saved\":1}]}},\"id\":1}"));
    struct Case
    {
        const char* name;
        IvsShortPoint start;
        IvsShortPoint end;
        // In these rows 1 asks for the vertical scale and 0 for the horizontal one. The stored
        // staffs above number this differently: their last value is 2 for vertical and 1 for
        // horizontal.
        int32_t kind;
        double metres;
    };
    // Left area, vertical: 1000 units measured as 1.5 and 2.5 average 2.0, so 1000 units give 2.0
    // m. Horizontal: 500 units are 1.0 m, so 250 give 0.5. The slanting staff spans 300 by 400, a
    // length of 500 units, which is 1.0 m on the vertical scale. In the right area 1000 units are
    // 4.0 m, so 500 give 2.0; it has no horizontal staff, so the left area's is used and 500 units
    // give 1.0.
    const Case cases[] = {
        {"vertical in the left area", {1000, 2000}, {1000, 3000}, 1, 2.0},
        {"horizontal in the left area", {1000, 2000}, {1250, 2000}, 0, 0.5},
        {"slanting: by its length", {1000, 2000}, {1300, 2400}, 1, 1.0},
        {"vertical in the right area", {6000, 2000}, {6000, 2500}, 1, 2.0},
        {"horizontal where only the left area has such staffs", {6000, 2000}, {6500, 2000}, 0, 1.0},
        {"a staff of no length", {1000, 2000}, {1000, 2000}, 1, 0.0},
    };
    // qFuzzyCompare works relative to the size of its arguments and is of no use when one of them
    // is 0.0. Adding 1.0 to both sides makes it work for the staff of no length as well.
    for (const Case& c : cases)
        QVERIFY2(qFuzzyCompare(1.0 + measure(4, c.start, c.end, c.kind), 1.0 + c.metres), c.name);
    // The areas were written to channel 4 only, so the staff that measured 2.0 there measures
    // nothing on channel 5.
    QCOMPARE(measure(5, {1000, 2000}, {1000, 3000}, 1), 0.0);

    // Calibration points: added, listed, removed.
    struct AddIn { int32_t nSize = 20; int32_t nFlag = 1; int32_t nInner = 12; int16_t p[4] = {10, 20, 300, -40}; } add;
    // The sizes are byte counts of the layouts: 4 + 2 * 2 = 8 here, and 3 * 4 + 4 * 2 = 20 for the
    // request above. A member added to either struct needs its nSize changed too.
    struct AddOut { int32_t nSize = 8; int16_t p[2] = {}; } added;
    QVERIFY(NetSdk_InvokeMethodEx(handle, 1, "masterSlaveTracker.addCalibratePoint", &add, &added, 1000));
    // The reply repeats the second pair of the point, p[2] and p[3] of the request.
    QCOMPARE(added.p[0], int16_t(300));
    QCOMPARE(added.p[1], int16_t(-40));
    std::vector<char> points(3080, 0);
    const int32_t pointsSize = 3080;
    // The reply block is plain memory, so its size has to be put into the first four bytes before
    // the call, as a record's constructor would do.
    std::memcpy(points.data(), &pointsSize, 4);
    QVERIFY(NetSdk_InvokeMethodEx(handle, 1, "masterSlaveTracker.getCalibratePoints", &empty, points.data(), 1000));
    int32_t count = 0;
    int16_t entry[4] = {};
    // The reply is read by offset: the count at byte 4 and the first point, four 16-bit numbers,
    // at byte 12. Copying with memcpy avoids reading through a pointer of another type.
    std::memcpy(&count, points.data() + 4, 4);
    std::memcpy(entry, points.data() + 12, sizeof entry);
    QCOMPARE(count, 1);
    QCOMPARE(entry[0], int16_t(10));
    QCOMPARE(entry[3], int16_t(-40));
    struct PointIn { int32_t nSize = 8; int16_t p[2] = {10, 20}; } point;
    // The first pair, 10 and 20, is enough to identify the point. The same call repeated must
    // fail, which shows that the point is really gone.
    QVERIFY(NetSdk_InvokeMethodEx(handle, 1, "masterSlaveTracker.removeCalibratePoint", &point, &emptyReply, 1000));
    QVERIFY(!NetSdk_InvokeMethodEx(handle, 1, "masterSlaveTracker.removeCalibratePoint", &point, &emptyReply, 1000));
    QVERIFY(NetSdk_InvokeMethodEx(handle, 1, "masterSlaveTracker.calibrate", &empty, &emptyReply, 1000));

    // Resetting the internal options puts the device's own jitter, sensitivity, anti-disturbance and
    // detection balance back, and keeps the scene, the regions and the rules.
    const QByteArray rules = "{\"result\":true,\"params\":{\"table\":{\"Rules\":[]}},\"id\":3}";
    QVERIFY(Write(handle, "VideoAnalyseGlobal", 2,
                  "{\"result\":true,\"params\":{\"table\":{\"SceneType\":\"Traffic\",\"Jitter\":70,"
                  "\"Dejitter\":0}},\"id\":1}"));
    QVERIFY(Write(handle, "VideoAnalyseModule", 2,
                  "{\"result\":true,\"params\":{\"table\":{\"Modules\":[{\"Sensitivity\":9,\"AntiDisturbance\":0,"
                  "\"DetectBalance\":2,\"DetectRegion\":[[1,2],[300,2],[300,400]]}]}},\"id\":2}"));
    QVERIFY(Write(handle, "VideoAnalyseRule", 2, rules));
    // Channel 3 gets a Jitter of 70 as well and is not reset, so it shows whether the method stays
    // on its own channel.
    const QByteArray untouched = "{\"result\":true,\"params\":{\"table\":{\"SceneType\":\"ATM\",\"Jitter\":70}},\"id\":4}";
    QVERIFY(Write(handle, "VideoAnalyseGlobal", 3, untouched));
    QVERIFY(NetSdk_InvokeMethod(handle, 2, "devVideoAnalyse.resetInternalOptions", &empty, &emptyReply, 3000));
    const QByteArray reset = Read(handle, "VideoAnalyseGlobal", 2);
    QVERIFY(reset.startsWith("{\"result\":true,\"params\":{"));
    // The reset writes a new text, which must keep the device's envelope with "params" first and
    // "id" last.
    QVERIFY(reset.endsWith("},\"id\":1}"));
    const QJsonObject global = Params(reset).value("table").toObject();
    QCOMPARE(global.value("SceneType").toString(), QString("Traffic"));
    // The values written above all differ from the defaults, so each check proves a change: Jitter
    // 70 to 10 and Dejitter 0 to 1, then Sensitivity 9 to 5, AntiDisturbance 0 to 1 and
    // DetectBalance 2 to 0.
    QCOMPARE(global.value("Jitter").toInt(), 10);
    QCOMPARE(global.value("Dejitter").toInt(), 1);
    const QJsonObject module =
        Params(Read(handle, "VideoAnalyseModule", 2)).value("table").toObject().value("Modules").toArray().at(0).toObject();
    QCOMPARE(module.value("Sensitivity").toInt(), 5);
    QCOMPARE(module.value("AntiDisturbance").toInt(), 1);
    QCOMPARE(module.value("DetectBalance").toInt(), 0);
    // The region lies in the same module object as the values that were reset, so the method has
    // to change single keys and not replace the whole object.
    QCOMPARE(module.value("DetectRegion").toArray().size(), 3);
    QCOMPARE(Read(handle, "VideoAnalyseRule", 2), rules);
    QCOMPARE(Read(handle, "VideoAnalyseGlobal", 3), untouched);
    NetSdk_Logout(handle);
}

void TestQxNetSdkIvs::deviceTypeSplitCapsAndVoiceFiles()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    IvsDeviceTypeInfo type;
    int returned = 0;
    QVERIFY(NetSdk_GetDevConfig(handle, kNetSdkStateDeviceType, &type, int(sizeof type), &returned, 1000));
    // The number of bytes filled in, reported apart from the success value.
    QCOMPARE(returned, 256);
    QCOMPARE(QByteArray(type.szModel), QByteArray("IVA-F3008"));
    QCOMPARE(type.nDeviceType, 3);
    IvsDeviceTypeInfo unsized;
    // The default constructor sets a size the call accepts. Clearing it must lead to a refusal
    // even though the buffer length passed alongside is right.
    unsized.nSize = 0;
    QVERIFY(!NetSdk_GetDevConfig(handle, kNetSdkStateDeviceType, &unsized, int(sizeof unsized), &returned, 1000));

    IvsSplitCaps split;
    QVERIFY(NetSdk_QueryAnalyseCaps(handle, 0, &split, 1000));
    QVERIFY(split.nModeCount > 0);
    QCOMPARE(split.nChannelCount, 8);
    IvsSplitCaps wrong;
    wrong.nSize = 1824;
    QVERIFY(!NetSdk_QueryAnalyseCaps(handle, 0, &wrong, 1000));
    // A refused call leaves the record as it was, so the mode count is still 0.
    QCOMPARE(wrong.nModeCount, 0);

    auto list = std::make_unique<IvsVoiceFileList>();
    QVERIFY(NetSdk_QueryAnalyseList(handle, kNetSdkAnalyseListVoiceFiles, list.get(), 1000));
    QCOMPARE(list->nReturned, 2);
    QCOMPARE(QByteArray(list->entries[1].szName), QByteArray("/mnt/voice/leave.wav"));
    // A list kind the device does not know is refused, although the list itself was accepted a
    // moment ago.
    QVERIFY(!NetSdk_QueryAnalyseList(handle, 2, list.get(), 1000));
    NetSdk_Logout(handle);
}

void TestQxNetSdkIvs::fileSearchGivesTheStoredFiles()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kArchiveAddress);
    IvsMediaFileCondition condition;
    condition.nMediaType = kIvsMediaTypeAnalyse;
    // Starting a search gives a handle of its own, separate from the login. Count, next and close
    // take that handle, and it stays open until NetSdk_FindFileClose.
    const int64_t find = NetSdk_FindFileStart(handle, kNetSdkFindMediaFiles, &condition, nullptr, 3000);
    QVERIFY(find > 0);
    QVERIFY(find <= INT32_MAX);
    int count = -1;
    QVERIFY(NetSdk_FindFileCount(find, &count, nullptr, 3000));
    QCOMPARE(count, 2);
    std::vector<IvsMediaFileInfo> records(3);
    const int bytes = int(records.size() * sizeof(IvsMediaFileInfo));
    // A record without its size set is refused; nothing is taken from the search.
    records[2].nSize = 0;
    // The result tells three cases apart: -1 for a refused call, 0 when no files are left,
    // otherwise the number of records filled.
    QCOMPARE(NetSdk_FindFileNext(find, 3, records.data(), bytes, nullptr, 3000), -1);
    // One byte short of three records still leaves room for two, and the third record without a
    // size is not among those asked for. Getting both files also shows that the refused call
    // before did not move the search forward.
    QCOMPARE(NetSdk_FindFileNext(find, 2, records.data(), bytes - 1, nullptr, 3000), 2);
    QCOMPARE(QByteArray(records[0].szFilePath), QByteArray("D:\\rec\\clip1.dav"));
    QCOMPARE(records[0].nMediaType, 2);
    QCOMPARE(records[1].startTime[0], 2026);
    QCOMPARE(records[1].startTime[3], 9);
    QCOMPARE(records[1].nFileSize, uint32_t(5242880));
    QCOMPARE(NetSdk_FindFileNext(find, 2, records.data(), bytes, nullptr, 3000), 0);
    QVERIFY(NetSdk_FindFileClose(find));
    // Closing ends the handle: a second close and a later count are both refused.
    QVERIFY(!NetSdk_FindFileClose(find));
    QVERIFY(!NetSdk_FindFileCount(find, &count, nullptr, 3000));

    // A real-time analyser stores none; a condition of another size is refused.
    const int64_t live = Login(kAnalyserAddress);
    // A search that finds nothing still starts and gives a handle, so it has to be closed like any
    // other. A refused condition gives 0 instead, as the check further down shows.
    const int64_t empty = NetSdk_FindFileStart(live, kNetSdkFindMediaFiles, &condition, nullptr, 3000);
    QVERIFY(NetSdk_FindFileCount(empty, &count, nullptr, 3000));
    QCOMPARE(count, 0);
    NetSdk_FindFileClose(empty);
    condition.nSize = 1056;
    QCOMPARE(NetSdk_FindFileStart(handle, kNetSdkFindMediaFiles, &condition, nullptr, 3000), int64_t(0));
    NetSdk_Logout(live);
    NetSdk_Logout(handle);
}

void TestQxNetSdkIvs::ptzMovesTheDome()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    // The simulator's shared set of domes. The test reads the true position from it, so movement
    // is checked independently of the SDK calls that caused it.
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    const int64_t handle = Login(kDomeAddress);
    Sim::PtzPosition before;
    domes->Position(kDome, 0, &before);

    // Right at speed 8 (the speed of a single direction is the second parameter), then stop.
    QVERIFY(NetSdk_PtzControl(handle, 0, kNetSdkPtzRight, 0, 8, 0, false, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(domes->IsMoving(kDome, 0), 2000);
    Sim::PtzPosition moving;
    // The comma expression reads the position anew on each poll before comparing; without it the
    // loop would compare one old value until the timeout. The extra parentheses keep the macro
    // from splitting the expression at its commas.
    QTRY_VERIFY_WITH_TIMEOUT((domes->Position(kDome, 0, &moving), moving.pan != before.pan), 3000);
    // Stopping repeats the same command with the stop flag set. The dome is checked at once and
    // without polling, so the movement must have ended when the call returns.
    QVERIFY(NetSdk_PtzControl(handle, 0, kNetSdkPtzRight, 0, 8, 0, true, nullptr));
    QVERIFY(!domes->IsMoving(kDome, 0));

    // Presets: stored where the dome is, called back after it moved.
    Sim::PtzPosition stored;
    // Taken after the stop and before the preset is set, so it is the place that preset 5 stores.
    domes->Position(kDome, 0, &stored);
    QVERIFY(NetSdk_PtzControl(handle, 0, kNetSdkPtzSetPreset, 0, 5, 0, false, nullptr));
    IvsDomePosition location;
    location.position[0] = 1800;
    int32_t exact[3] = {1800, 300, 2};
    // Moves the head to a known place away from the preset; otherwise calling the preset back
    // could succeed without any movement.
    QVERIFY(NetSdk_PtzControlEx(handle, 0, kNetSdkPtzExExactPosition, exact[0], exact[1], exact[2], 0));
    int returned = 0;
    QVERIFY(NetSdk_GetDevConfig(handle, kNetSdkConfigPtzLocation, &location, int(sizeof location), &returned, 1000));
    QCOMPARE(location.position[0], 1800);
    QCOMPARE(location.position[1], 300);
    QCOMPARE(location.position[2], 2);
    QVERIFY(NetSdk_PtzControl(handle, 0, kNetSdkPtzGotoPreset, 0, 5, 0, false, nullptr));
    Sim::PtzPosition back;
    domes->Position(kDome, 0, &back);
    QCOMPARE(back.pan, stored.pan);
    // Preset 6 was never stored, so going to it is refused rather than ignored.
    QVERIFY(!NetSdk_PtzControl(handle, 0, kNetSdkPtzGotoPreset, 0, 6, 0, false, nullptr));

    // Scene presets through a registry block.
    IvsOwnedBuffer block(8);
    // Two numbers, the block's size of 8 bytes and the preset 5 that was stored above.
    const int32_t presetBlock[2] = {8, 5};
    std::memcpy(block.Data(), presetBlock, sizeof presetBlock);
    // Six numbers, starting with the request's own size, 6 * 4 = 24. The block is not passed by
    // pointer: the fourth number is its registry id and the fifth its length, so the block must
    // stay alive during the call.
    int32_t request[6] = {24, 0, 1, int32_t(block.Id()), 8, 3000};
    int32_t reply = 4;
    QVERIFY(NetSdk_OperatePtzPreset(handle, request, &reply));
    // With the id set to 0 there is no block to look up, and the same request is refused.
    request[3] = 0;
    QVERIFY(!NetSdk_OperatePtzPreset(handle, request, &reply));

    // Centring on the picture's right edge turns the dome right.
    domes->Position(kDome, 0, &before);
    // Picture coordinates from 0 to 8191 are turned into offsets from the centre by 2 * v - 8192.
    // The right edge gives 2 * 8191 - 8192 = 8190, and the middle of the height gives 2 * 4096 -
    // 8192 = 0, so only a turn to the side is asked for.
    QVERIFY(NetSdk_PtzControlEx(handle, 0, kNetSdkPtzExCentre, 2 * 8191 - 8192, 2 * 4096 - 8192, 0, 0));
    Sim::PtzPosition centred;
    domes->Position(kDome, 0, &centred);
    QVERIFY(centred.pan != before.pan);

    // A channel without a head takes no command.
    const int64_t analyser = Login(kAnalyserAddress);
    QVERIFY(!NetSdk_PtzControl(analyser, 0, kNetSdkPtzUp, 0, 4, 0, false, nullptr));
    // The channel has a head this time; it is the command number that the device does not know.
    QVERIFY(!NetSdk_PtzControl(handle, 0, 99, 0, 4, 0, false, nullptr));
    NetSdk_Logout(analyser);
    NetSdk_Logout(handle);
}

// Covers a stream's life from both sides: stopped by the test and stopped from inside its own
// callback. Both must guarantee that no callback arrives afterwards, as the receiver is a local
// object that ceases to exist.
void TestQxNetSdkIvs::realPlaySendsTheChannelsFrames()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    const int64_t handle = Login(kAnalyserAddress);
    QCOMPARE(NetSdk_RealPlay(handle, 8, 0, 0), int64_t(0));
    const int64_t real = NetSdk_RealPlay(handle, 3, 0, 0);
    QVERIFY(real > 0);
    QVERIFY(real <= INT32_MAX);
    Frames frames;
    // The SDK keeps the address of frames and uses it on later callbacks, so the object must stay
    // alive until the stream is stopped.
    QVERIFY(NetSdk_SetRealDataCallBack(real, &Frames::Receive, &frames));
    QTRY_VERIFY_WITH_TIMEOUT(frames.Count() >= 3, 3000);
    {
        // The stream is still running, and a new frame may make the vector reallocate while it is
        // being read here.
        std::lock_guard<std::mutex> lock(frames.mutex);
        QCOMPARE(frames.frames[0].serial, kAnalyser);
        QCOMPARE(frames.frames[0].channel, 3);
        // Neighbouring frames have consecutive sequence numbers, so none is lost or repeated
        // between the first two callbacks.
        QCOMPARE(frames.frames[1].sequence, frames.frames[0].sequence + 1);
    }
    // Once stopped, no callback runs.
    QVERIFY(NetSdk_StopRealPlay(real));
    // Taken after the stop has returned. If a callback were still under way, inCallback would be
    // true or the count would rise during the wait below.
    const int calls = frames.calls;
    QVERIFY(!frames.inCallback);
    QTest::qWait(120);
    QCOMPARE(int(frames.calls), calls);
    QVERIFY(!NetSdk_StopRealPlay(real));
    // A stopped handle is refused here too, so a callback cannot be attached to a stream that no
    // longer exists.
    QVERIFY(!NetSdk_SetRealDataCallBack(real, &Frames::Receive, &frames));

    // A stream stopped from its own callback ends after that callback.
    Frames selfStopped;
    // Both the flag and the handle are set before the callback is registered, because the first
    // frame may arrive at once and Receive has to recognise its own stream by then.
    selfStopped.stopFromCallback = true;
    selfStopped.handle = NetSdk_RealPlay(handle, 0, 0, 0);
    QVERIFY(NetSdk_SetRealDataCallBack(selfStopped.handle, &Frames::Receive, &selfStopped));
    // The first callback counts itself and then stops the stream, so the total has to reach 1 and
    // still be 1 after the wait. A stop that waited for the running callback to finish would hang
    // here.
    QTRY_COMPARE_WITH_TIMEOUT(int(selfStopped.calls), 1, 3000);
    QTest::qWait(120);
    QCOMPARE(int(selfStopped.calls), 1);
    NetSdk_Logout(handle);
}

// Supplies main() and runs the slots of the class. The .moc include after it is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestQxNetSdkIvs)
#include "tst_qxnetsdkivs.moc"
