/*
 * Checks the helpers that take a channel identifier such as "12$1$0$3" apart, with the device in
 * the first field and the channel number in the fourth, and those that look up devices, channels
 * and module keys. The parsing tests need no device, while the lookup test adds one through a
 * fixture and waits for its channels. The rest covers UI events: static assertions fix at compile
 * time which argument types each event code accepts, and two small receiver pages show at run time
 * that values arrive whole and that answers are there when the send returns.
 */
#include <QtTest>

#include <cstddef>
#include <type_traits>

#include "DeviceManager/devicesitefixture.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/userright.h"

class TestChannelIdFunc : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void channelOfDevice();
    void emptyIdentifierIsRefused();
    void lookupsOfASiteDevice();
    void moduleKeys();
    void sentEventIsAnsweredBeforeReturn();
    void eventFieldsArriveInTheirReadersTypes();
};

namespace {
// Whether SendUIEvent<Code> takes a value and a pointer of these types.
template <int Code, typename V, typename P, typename = void>
struct Sendable : std::false_type {
};
// Chosen when a SendUIEvent call with these types is well formed; otherwise void_t drops it and
// the false primary template stays. Only the function's declaration is tested this way, so a limit
// on types has to be part of its signature to be seen here.
template <int Code, typename V, typename P>
struct Sendable<Code, V, P,
                std::void_t<decltype(SendUIEvent<Code>(std::declval<QObject*>(), std::declval<V>(), std::declval<P>()))>>
    : std::true_type {
};

// The playback page writes 64 bits through the pointer of its requests: nothing narrower goes in.
static_assert(Sendable<UIEVENT_PLAY_SAVED_VIEW, const qint32*, qint64*>::value, "");
// The refused cases each pass a wrong type for the value, the pointer or both. Each must fail to
// compile at the sender, because the receiver would otherwise read or write the memory with
// another type's size.
static_assert(!Sendable<UIEVENT_PLAY_SAVED_VIEW, const qint32*, int*>::value, "");
static_assert(!Sendable<UIEVENT_PLAY_SAVED_VIEW, const qint64*, qint64*>::value, "");
static_assert(!Sendable<UIEVENT_PLAY_CHANNEL, const char*, int*>::value, "");
static_assert(!Sendable<UIEVENT_RECOVER_RECORD, int, void**>::value, "");
static_assert(!Sendable<UIEVENT_CLOSE_WARNING, const char*, std::nullptr_t>::value, "");
static_assert(!Sendable<UIEVENT_SELECT_DEVICE, qint64, qint64*>::value, "");
// A code nobody reads cannot be sent.
static_assert(!Sendable<111, quint64, void*>::value, "");

// Reads every field of the codes that carry numbers, in the reader's types.
class NumberPage : public QObject
{
public:
    qint64 window = 0;
    bool isCommand = false;
    int ptz = 0;
    // Wide enough for everything a pointer can carry, so a number sent in the pointer's place can
    // be compared without being cut.
    qintptr ptzArgument = 0;
    qint64 device = 0;

protected:
    void customEvent(QEvent* event) override
    {
        // The cast is unchecked, so this page may be sent no custom event but a QTalUIEvent.
        const auto& ui = *static_cast<QTalUIEvent*>(event);
        switch (ui.m_code) {
        case UIEVENT_WINDOW_COMMAND:
            window = UIEventValue<UIEVENT_WINDOW_COMMAND>(ui);
            isCommand = UIEventPointer<UIEVENT_WINDOW_COMMAND>(ui);
            break;
        case UIEVENT_PTZ_COMMAND:
            ptz = UIEventValue<UIEVENT_PTZ_COMMAND>(ui);
            ptzArgument = UIEventPointer<UIEVENT_PTZ_COMMAND>(ui);
            break;
        case UIEVENT_SELECT_DEVICE:
            device = UIEventValue<UIEVENT_SELECT_DEVICE>(ui);
            break;
        default:
            break;
        }
    }
};
} // namespace

void TestChannelIdFunc::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint64>("device");
    QTest::addColumn<int>("channel");
    // Each row gives the text, the return value and what the two outputs must hold afterwards.
    // Both numbers have to be readable for a result of 0.
    QTest::newRow("plain") << QByteArray("12$1$0$3") << 0 << qint64(12) << 3;
    QTest::newRow("three fields") << QByteArray("12$1$0") << -1 << qint64(-1) << -1;
    QTest::newRow("bad device") << QByteArray("x$1$0$3") << -1 << qint64(-1) << -1;
    // The device is read before the channel fails, so the call returns -1 but the device output
    // keeps 12. Callers must go by the return value, not by the outputs.
    QTest::newRow("bad channel") << QByteArray("12$1$0$y") << -1 << qint64(12) << -1;
    // Four fields are the minimum, not the exact count: the fifth is ignored.
    QTest::newRow("extra fields") << QByteArray("12$1$0$3$9") << 0 << qint64(12) << 3;
    QTest::newRow("empty fields") << QByteArray("$$$") << -1 << qint64(-1) << -1;
    QTest::newRow("empty") << QByteArray("") << -1 << qint64(-1) << -1;
    // Device ids are 64-bit: an id beyond 32 bits is read whole, never cut.
    QTest::newRow("64-bit id") << QByteArray("8589934593$1$0$7") << 0 << qint64(8589934593LL) << 7;
    // This is the largest signed 64-bit number. The next row is one higher and must be refused,
    // not wrapped to a negative id or held at the maximum.
    QTest::newRow("max id") << QByteArray("9223372036854775807$3$0$0") << 0 << qint64(9223372036854775807LL) << 0;
    QTest::newRow("id overflow") << QByteArray("9223372036854775808$1$0$1") << -1 << qint64(-1) << -1;
}

void TestChannelIdFunc::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(qint64, device);
    QFETCH(int, channel);
    // Both outputs start at 99, a value no row expects, so an output left unwritten on failure is
    // noticed.
    qint64 deviceOut = 99;
    int channelOut = 99;
    QCOMPARE(ParseChannelIdString(text.constData(), &deviceOut, &channelOut), result);
    QCOMPARE(deviceOut, device);
    QCOMPARE(channelOut, channel);
}

void TestChannelIdFunc::channelOfDevice()
{
    QVERIFY(IsChannelIdOfDevice("8589934593$1$0$2", 8589934593LL));
    // 8589934593 is 2^33 + 1, which becomes 1 when cut to 32 bits, so a narrowed comparison would
    // wrongly match device 1 here.
    QVERIFY(!IsChannelIdOfDevice("8589934593$1$0$2", 1));
    // Empty text belongs to no device, not even to 0, although a bad device field in a longer text
    // does count as 0.
    QVERIFY(!IsChannelIdOfDevice("", 0));
    // An unreadable device field counts as device 0.
    QVERIFY(IsChannelIdOfDevice("abc$1$0$2", 0));
}

void TestChannelIdFunc::emptyIdentifierIsRefused()
{
    QVERIFY(!CheckChannelRight("", kRightLiveView));
    // A null pointer has to be refused like the empty text, before anything reads through it.
    QVERIFY(!CheckChannelRight(nullptr, kRightLiveView));
    // Without a device manager every lookup fails quietly.
    QCOMPARE(GetVideoChannelIdByIdString("12$1$0$3"), qint64(-1));
    QCOMPARE(GetDeviceNameById(12), std::string());
    QVERIFY(!DeviceExists(12));
}

void TestChannelIdFunc::lookupsOfASiteDevice()
{
    DeviceSiteFixture fixture;
    const qint64 device = fixture.Add("Hall", "192.168.1.108");
    QVERIFY(device > 0);
    MeridLogic::TabDevice_t info;
    // The channels are listed once the device has answered its login.
    QVERIFY(QTest::qWaitFor([&] {
        return DeviceSiteFixture::LogicDevices()->GetDeviceInfo(device, info) == 0 && !info.m_channelIds.empty();
    }, KorvaneTest::WaitMs(5000)));
    MeridLogic::ChannelRecord video2;
    for (int64_t id : info.m_channelIds) {
        // A new record in each round, so nothing from the previous channel remains if a lookup
        // fills in nothing.
        MeridLogic::ChannelRecord channel;
        DeviceSiteFixture::LogicDevices()->GetChannel(id, channel);
        if (channel.m_kind == MeridLogic::ChannelVideo && channel.m_number == 2)
            video2 = channel;
    }
    // Tells a record copied by the loop from the untouched one by its id.
    QVERIFY(video2.m_id >= 0);

    // The last field holds the channel's number on its device, here 2, while the lookups return
    // the channel's own id.
    const std::string text = std::to_string(device) + "$1$0$2";
    QCOMPARE(GetChannelIdByNo(device, 2, MeridLogic::ChannelVideo), qint64(video2.m_id));
    QCOMPARE(GetVideoChannelIdByIdString(text), qint64(video2.m_id));
    // A number beyond the device's channels, an unknown device or a malformed text find nothing.
    const int beyond = int(info.m_channelIds.size());
    QCOMPARE(GetChannelIdByNo(device, beyond, MeridLogic::ChannelVideo), qint64(-1));
    QCOMPARE(GetVideoChannelIdByIdString(std::to_string(device) + "$1$0$" + std::to_string(beyond)), qint64(-1));
    QCOMPARE(GetChannelIdByNo(device + 1000, 2, MeridLogic::ChannelVideo), qint64(-1));
    QCOMPARE(GetChannelIdByNo(device, -1, MeridLogic::ChannelVideo), qint64(-1));
    QCOMPARE(GetVideoChannelIdByIdString(std::to_string(device) + "$1$0"), qint64(-1));

    std::string deviceName;
    std::string channelName;
    QCOMPARE(GetDeviceChannelNames(text, deviceName, channelName), 0);
    QCOMPARE(deviceName, std::string("Hall"));
    QCOMPARE(channelName, video2.m_name);
}

void TestChannelIdFunc::moduleKeys()
{
    const QStringList keys = GetAllModuleIds();
    // The module constants are used as positions in this list, so a key added or moved without its
    // constant shifts the ones after it.
    QCOMPARE(keys.size(), 22);
    QCOMPARE(keys.at(DEV_CFG_MODULE), QStringLiteral("DEV_CFG-MODULE"));
    QCOMPARE(keys.at(ATTENDANCE_MODULE), QStringLiteral("Attendance"));
    QCOMPARE(keys.at(DEFAULTPAGE_MODULE), QStringLiteral("DEFAULTPAGE-MODULE"));
}

namespace {
// Answers one event code by writing into the sender's own string and ignores the other codes,
// which lets one page serve both the answered and the unanswered case.
class WarningPage : public QObject
{
public:
    QString warning;

protected:
    void customEvent(QEvent* event) override
    {
        // The type is checked before the cast, since other custom events reach this handler too.
        if (event->type() != QTalUIEvent::EventType)
            return;
        const auto& ui = *static_cast<QTalUIEvent*>(event);
        if (ui.m_code == UIEVENT_CLOSE_WARNING)
            *UIEventValue<UIEVENT_CLOSE_WARNING>(ui) = warning;
    }
};
} // namespace

void TestChannelIdFunc::sentEventIsAnsweredBeforeReturn()
{
    WarningPage page;
    page.warning = QStringLiteral("busy");
    QString text;
    SendUIEvent<UIEVENT_CLOSE_WARNING>(&page, &text);
    // No event loop runs between the send and this check, so the page must have been called
    // directly, while the address of text is still valid.
    QCOMPARE(text, QStringLiteral("busy"));
    // A page that does not answer leaves the pointer null.
    QRecoverSubWndBase* record = nullptr;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(&page, 0, &record);
    QVERIFY(record == nullptr);
    // With no receiver the call must simply return.
    SendUIEvent<UIEVENT_CLOSE_WARNING>(nullptr, &text);
}

void TestChannelIdFunc::eventFieldsArriveInTheirReadersTypes()
{
    // Negative numbers cross the unsigned value field and the pointer's bits whole.
    NumberPage page;
    SendUIEvent<UIEVENT_WINDOW_COMMAND>(&page, -4, true);
    QCOMPARE(page.window, qint64(-4));
    QVERIFY(page.isCommand);
    // The same page gets a second event with both fields changed, so values left over from the
    // first would be seen.
    SendUIEvent<UIEVENT_WINDOW_COMMAND>(&page, 9, false);
    QCOMPARE(page.window, qint64(9));
    QVERIFY(!page.isCommand);
    SendUIEvent<UIEVENT_PTZ_COMMAND>(&page, -1, -1);
    QCOMPARE(page.ptz, -1);
    QCOMPARE(page.ptzArgument, qintptr(-1));
    SendUIEvent<UIEVENT_PTZ_COMMAND>(&page, 12, 0x0305);
    QCOMPARE(page.ptzArgument, qintptr(0x0305));
    // Device ids are 64-bit.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, qint64(8589934593LL));
    QCOMPARE(page.device, qint64(8589934593LL));
}

// Runs with a QCoreApplication only, so a test added here can't create widgets.
QTEST_GUILESS_MAIN(TestChannelIdFunc)
#include "tst_channelidfunc.moc"
