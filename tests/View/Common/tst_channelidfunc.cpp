#include <QtTest>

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
};

void TestChannelIdFunc::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint64>("device");
    QTest::addColumn<int>("channel");
    QTest::newRow("plain") << QByteArray("12$1$0$3") << 0 << qint64(12) << 3;
    QTest::newRow("three fields") << QByteArray("12$1$0") << -1 << qint64(-1) << -1;
    QTest::newRow("bad device") << QByteArray("x$1$0$3") << -1 << qint64(-1) << -1;
    QTest::newRow("bad channel") << QByteArray("12$1$0$y") << -1 << qint64(12) << -1;
    QTest::newRow("extra fields") << QByteArray("12$1$0$3$9") << 0 << qint64(12) << 3;
    QTest::newRow("empty fields") << QByteArray("$$$") << -1 << qint64(-1) << -1;
    QTest::newRow("empty") << QByteArray("") << -1 << qint64(-1) << -1;
    // Device ids are 64-bit: an id beyond 32 bits is read whole, never cut.
    QTest::newRow("64-bit id") << QByteArray("8589934593$1$0$7") << 0 << qint64(8589934593LL) << 7;
    QTest::newRow("max id") << QByteArray("9223372036854775807$3$0$0") << 0 << qint64(9223372036854775807LL) << 0;
    QTest::newRow("id overflow") << QByteArray("9223372036854775808$1$0$1") << -1 << qint64(-1) << -1;
}

void TestChannelIdFunc::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(qint64, device);
    QFETCH(int, channel);
    qint64 deviceOut = 99;
    int channelOut = 99;
    QCOMPARE(ParseChannelIdString(text.constData(), &deviceOut, &channelOut), result);
    QCOMPARE(deviceOut, device);
    QCOMPARE(channelOut, channel);
}

void TestChannelIdFunc::channelOfDevice()
{
    QVERIFY(IsChannelIdOfDevice("8589934593$1$0$2", 8589934593LL));
    QVERIFY(!IsChannelIdOfDevice("8589934593$1$0$2", 1));
    QVERIFY(!IsChannelIdOfDevice("", 0));
    // An unreadable device field counts as device 0.
    QVERIFY(IsChannelIdOfDevice("abc$1$0$2", 0));
}

void TestChannelIdFunc::emptyIdentifierIsRefused()
{
    QVERIFY(!CheckChannelRight("", kRightLiveView));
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
    }, 5000));
    MeridLogic::ChannelRecord video2;
    for (int64_t id : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        DeviceSiteFixture::LogicDevices()->GetChannel(id, channel);
        if (channel.m_kind == MeridLogic::ChannelVideo && channel.m_number == 2)
            video2 = channel;
    }
    QVERIFY(video2.m_id >= 0);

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
    QCOMPARE(keys.size(), 22);
    QCOMPARE(keys.at(DEV_CFG_MODULE), QStringLiteral("DEV_CFG-MODULE"));
    QCOMPARE(keys.at(ATTENDANCE_MODULE), QStringLiteral("Attendance"));
    QCOMPARE(keys.at(DEFAULTPAGE_MODULE), QStringLiteral("DEFAULTPAGE-MODULE"));
}

namespace {
class WarningPage : public QObject
{
public:
    QString warning;

protected:
    void customEvent(QEvent* event) override
    {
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
    QCOMPARE(text, QStringLiteral("busy"));
    // A page that does not answer leaves the pointer null.
    QRecoverSubWndBase* record = nullptr;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(&page, 0, &record);
    QVERIFY(record == nullptr);
    SendUIEvent<UIEVENT_CLOSE_WARNING>(nullptr, &text);
}

QTEST_GUILESS_MAIN(TestChannelIdFunc)
#include "tst_channelidfunc.moc"
