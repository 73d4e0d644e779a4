// The event pop-up's remote-verification request: the door it names and when it reports the request as
// ignored.

#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "meridlogic/idevicemanager.h"
#include "support/logicsite.h"

namespace {

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="ELV-AC-1" address="10.8.3.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
</SimSite>
)";

} // namespace

class TestEventLinkVideo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void unansweredRequestIsReportedIgnored();
    void requestLeftFifteenSecondsIsIgnored();

private:
    AlarmEvent_t DoorEvent(int type, const QString& doorName) const;

    LogicSite m_site;
};

void TestEventLinkVideo::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.3.8"}}, false));
}

void TestEventLinkVideo::cleanupTestCase()
{
    m_site.StopLogic();
}

AlarmEvent_t TestEventLinkVideo::DoorEvent(int type, const QString& doorName) const
{
    MeridLogic::TabDevice_t device;
    LogicSite::Logic()->GetDeviceInfo(m_site.Id(0), device);
    AlarmEvent_t event;
    event.key.AlarmType = type;
    for (const int64_t id : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (LogicSite::Logic()->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor
            && QString::fromStdString(channel.m_name) == doorName)
            event.key.strEventSource = QStringLiteral("%1$6$0$%2").arg(m_site.Id(0)).arg(channel.m_deviceNumber);
    }
    return event;
}

void TestEventLinkVideo::unansweredRequestIsReportedIgnored()
{
    EventLinkVideo popup;
    popup.SetDeviceManager(LogicSite::Logic());
    QSignalSpy ignored(&popup, &EventLinkVideo::SignalRemoteIgnore);

    // An ordinary event asks nothing: confirming it reports nothing.
    popup.OnACSEventOccur(DoorEvent(109, QStringLiteral("Main Door")));
    QTRY_VERIFY(popup.HasEvent());
    popup.OnBtnOK();
    QCOMPARE(ignored.count(), 0);

    popup.OnACSEventOccur(DoorEvent(143, QStringLiteral("Back Door")));
    QTRY_VERIFY(popup.IsRemotePending());
    QCOMPARE(popup.RemoteDoorName(), QStringLiteral("Office Doors/Back Door"));
    QCOMPARE(popup.IgnoreCountdown(), 15);
    popup.OnBtnOK();
    QCOMPARE(ignored.count(), 1);
    QCOMPARE(ignored.takeFirst().at(0).toString(), QStringLiteral("Office Doors/Back Door"));
    QVERIFY(!popup.IsRemotePending());
    popup.OnBtnOK();   // answered once only
    QCOMPARE(ignored.count(), 0);

    // Closing with a request pending gives it up too.
    popup.show();
    popup.OnACSEventOccur(DoorEvent(143, QStringLiteral("Main Door")));
    QTRY_VERIFY(popup.IsRemotePending());
    popup.OnClose();
    QCOMPARE(ignored.count(), 1);
    QCOMPARE(ignored.takeFirst().at(0).toString(), QStringLiteral("Office Doors/Main Door"));
    QVERIFY(!popup.isVisible());
}

void TestEventLinkVideo::requestLeftFifteenSecondsIsIgnored()
{
    QDateTime now(QDate(2024, 2, 29), QTime(23, 59, 50));
    EventLinkVideo popup;
    popup.SetDeviceManager(LogicSite::Logic());
    popup.SetClock([&now] { return now; });
    QSignalSpy ignored(&popup, &EventLinkVideo::SignalRemoteIgnore);
    popup.OnACSEventOccur(DoorEvent(143, QStringLiteral("Main Door")));
    QTRY_VERIFY(popup.IsRemotePending());

    now = now.addSecs(5);
    QCOMPARE(popup.IgnoreCountdown(), 10);
    now = now.addSecs(9);
    QCOMPARE(popup.IgnoreCountdown(), 1);
    QCOMPARE(ignored.count(), 0);
    now = now.addSecs(1);
    QTRY_COMPARE(ignored.count(), 1);
    QCOMPARE(ignored.takeFirst().at(0).toString(), QStringLiteral("Office Doors/Main Door"));
    QVERIFY(!popup.IsRemotePending());
}

QTEST_MAIN(TestEventLinkVideo)
#include "tst_eventlinkvideo.moc"
