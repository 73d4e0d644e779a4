/*
 * Drives the AlarmEventManager singleton from CreateInstance through Init to DestroyInstance and
 * checks what its listeners receive. Alarms enter through QueueAlarmEvent, QueueACSEvent or the
 * static OnSdkPicture, and the listener callbacks follow from the event loop, so the tests wait
 * with the QTRY macros. Tests that start the hub end in the same order: destroy the instance, drop
 * the local shared pointer, then release the SDK entity. The test of the status switches works on
 * an AlarmEventStatusManager of its own, without a hub.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QWidget>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "orbsdk/orbsdkdefine.h"
#include "qtalclientapp.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "misc/netora.h"
#include "support/korvanetestenv.h"

namespace {
// Puts both callbacks into one list, with "on" or "off" in front of the source, so a single
// comparison covers which callback ran and in which order.
struct RecordingListener : IAlarmEventListener
{
    QStringList seen;
    int OnEventOccur(const AlarmEvent_t& event) override
    {
        seen << QStringLiteral("on ") + event.key.strEventSource;
        return 0;
    }
    int OnEventDisappear(const AlarmEvent_t& event) override
    {
        seen << QStringLiteral("off ") + event.key.strEventSource;
        return 0;
    }
};

// Events from here differ only in source and status. Status 1 is expected to reach OnEventOccur
// and status 2 OnEventDisappear.
AlarmEvent_t Event(const char* source, int status)
{
    AlarmEvent_t event;
    event.key = AlarmEventKey_t(QLatin1String(source), 3);
    event.nStatus = status;
    return event;
}
} // namespace

class TestAlarmEventManager : public QObject
{
    Q_OBJECT
private slots:
    void initStartsDispatchToListeners();
    void switchesAnnounceOnlyChanges();
    void closingTheMainWindowSwitchesPopupsOff();
    void accessEventsReadTheirRecordWithinItsLength();
    void aLargeTakeGoesOutInOrderOverSeveralTurns();
};

void TestAlarmEventManager::initStartsDispatchToListeners()
{
    KorvaneTestEnv env;
    QVERIFY(!AlarmEventManager::GetInstance());
    AlarmEventManager::CreateInstance();
    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    QVERIFY(hub);
    // A second CreateInstance has to keep the existing hub: a replacement would leave earlier
    // holders of the pointer with a hub that GetInstance no longer returns.
    AlarmEventManager::CreateInstance();
    QCOMPARE(AlarmEventManager::GetInstance(), hub);
    // The scheme database is there after creation alone, before Init has been called.
    QVERIFY(QFile::exists(env.ConfigDir() + QStringLiteral("/AlarmScheme.db")));

    // A null entity is refused with -1, and the refusal does not spoil the hub: the same object
    // accepts a real entity three lines on.
    QCOMPARE(hub->Init(nullptr), -1);
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(hub->Init(entity), 0);
    QVERIFY(hub->IsDispatching());
    QVERIFY(SMTP_IsInitialised()); // the mail linkage started the mail library

    RecordingListener listener;
    QCOMPARE(hub->AddListener(nullptr), -1);
    QCOMPARE(hub->AddListener(&listener), 0);
    // Registering the same listener again also returns 0 but must not double its alarms: the list
    // expected below holds one "on" and one "off".
    QCOMPARE(hub->AddListener(&listener), 0);
    hub->QueueAlarmEvent(Event("9000000000001$1$0$1", 1));
    hub->QueueAlarmEvent(Event("9000000000001$1$0$2", 3)); // a picture notice is no alarm change
    hub->QueueAlarmEvent(Event("9000000000001$1$0$1", 2));
    // Three alarms were queued and two entries are expected: status 1 gives "on", status 3 gives
    // nothing, status 2 gives "off". The macro runs the event loop while it waits, which the
    // delivery depends on.
    QTRY_COMPARE(listener.seen, QStringList({QStringLiteral("on 9000000000001$1$0$1"),
                                             QStringLiteral("off 9000000000001$1$0$1")}));

    // The local pointer still holds the hub after this call, so its stopped state can be queried
    // below. That pointer has to go before the entity is released.
    AlarmEventManager::DestroyInstance();
    QVERIFY(!AlarmEventManager::GetInstance());
    QVERIFY(!hub->IsDispatching());
    QVERIFY(!SMTP_IsInitialised());
    hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestAlarmEventManager::switchesAnnounceOnlyChanges()
{
    // The spies are connected before the first setter runs, so their counts cover each change made
    // here.
    AlarmEventStatusManager flags;
    QSignalSpy video(&flags, &AlarmEventStatusManager::SignalVideoStatusChanged);
    QSignalSpy display(&flags, &AlarmEventStatusManager::SignalDisplayStoped);
    QSignalSpy sound(&flags, &AlarmEventStatusManager::SignalSoundDisabled);
    QSignalSpy popup(&flags, &AlarmEventStatusManager::SignalLinkVideoDisabled);
    // The switch starts out false, so this call changes nothing and the video count stays 0.
    flags.SetStatus(false);
    flags.SetDisplayStopped(true);
    flags.SetDisplayStopped(true);
    // The tool bar's shortcut sets the opposite of what is stored, twice.
    flags.SetSoundStatus(!flags.IsSoundDisabled());
    // The setter takes the same sense as IsSoundDisabled. The stored value goes from false to true
    // and back to false, which makes two signals and leaves the sound enabled.
    flags.SetSoundStatus(!flags.IsSoundDisabled());
    QCOMPARE(video.count(), 0);
    QCOMPARE(display.count(), 1);
    QVERIFY(flags.IsDisplayStopped());
    QCOMPARE(sound.count(), 2);
    QVERIFY(!flags.IsSoundDisabled());
    // A receiver may read and set switches from its slot.
    connect(&flags, &AlarmEventStatusManager::SignalLinkVideoDisabled, &flags, [&flags](bool) { flags.SetStatus(true); });
    // The slot runs inside this call, because sender and receiver live in the same thread.
    // SetStatus is therefore entered while SetPopupStatus is still emitting, and a non-recursive
    // lock held across the emission would hang here.
    flags.SetPopupStatus(true);
    QCOMPARE(popup.count(), 1);
    QVERIFY(flags.GetStatus());
    QCOMPARE(video.count(), 1);
}

void TestAlarmEventManager::closingTheMainWindowSwitchesPopupsOff()
{
    KorvaneTestEnv env;
    AlarmEventManager::CreateInstance();
    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    RecordingListener early;
    // Registered before Init on purpose, to show below that this registration does not survive it.
    hub->AddListener(&early);
    QWidget window;
    TalClientApp().m_pMainWnd = &window;
    window.show();
    QCOMPARE(hub->Init(entity), 0);
    QVERIFY(hub->GetEventLinkVideo());
    // Shown first, so that the later check for a hidden window proves that closing the main window
    // hid it.
    hub->GetEventLinkVideo()->show();

    // Init starts the lists afresh: a listener of before has to register again. Once the late one has its
    // alarm, the hub has ticked with the main window there and watches it.
    RecordingListener late;
    hub->AddListener(&late);
    hub->QueueAlarmEvent(Event("9000000000001$1$0$1", 1));
    QTRY_COMPARE(late.seen.size(), 1);
    // One alarm has been delivered by now, so an empty list here means that the early registration
    // was dropped, not that nothing was sent.
    QVERIFY(early.seen.isEmpty());

    QSignalSpy popup(hub->GetStatusManager(), &AlarmEventStatusManager::SignalLinkVideoDisabled);
    QVERIFY(window.close());
    QCOMPARE(popup.count(), 1);
    // True is the switched-off state of the popups, matching the signal SignalLinkVideoDisabled.
    QVERIFY(hub->GetStatusManager()->GetPopupStatus());
    QVERIFY(!hub->GetEventLinkVideo()->isVisible());
    // On the second close the switch is already true, so there is no change to announce and the
    // count stays at 1.
    window.show();
    QVERIFY(window.close());
    QCOMPARE(popup.count(), 1);

    // The window is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    TalClientApp().m_pMainWnd = nullptr;
    AlarmEventManager::DestroyInstance();
    hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestAlarmEventManager::accessEventsReadTheirRecordWithinItsLength()
{
    struct AcsListener : IACSAlarmEventListener
    {
        // Whole events are kept, since the test compares the type, record, time and source of
        // each.
        QList<AlarmEvent_t> seen;
        int OnACSEventOccur(const AlarmEvent_t& event) override
        {
            seen << event;
            return 0;
        }
        int OnACSEventDisappear(const AlarmEvent_t&) override { return 0; }
    };
    KorvaneTestEnv env;
    AlarmEventManager::CreateInstance();
    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(hub->Init(entity), 0);
    AcsListener listener;
    hub->AddACSListener(&listener);

    // A card-open event whose record ends before the card number and the result: it keeps its type and
    // its record, byte for byte.
    QByteArray shortRecord(30, '\0');
    // One non-zero byte makes the record differ from a merely zero-filled one of the same length.
    shortRecord[20] = 1;
    OrbSdk::ORBSDKAlarmMsg message;
    message.nMsgType = OrbSdk::ORBSDK_MSG_ALARM;
    message.nAlarmType = 109;
    message.nStatus = 1;
    message.nAlarmTime = 1700000000;
    qstrcpy(message.szChannel, "77$1$0$1");
    message.pExtra = shortRecord.constData();
    message.nExtraLen = uint32_t(shortRecord.size());
    QCOMPARE(AlarmEventManager::OnSdkPicture(0, &message, nullptr), 0);
    // The same message object is changed and sent again before the event loop runs. What the
    // listener sees of the first event, type 109 with its 30 bytes, must therefore have been taken
    // during the call.
    message.nAlarmType = 123;
    message.pExtra = nullptr;
    message.nExtraLen = 0;
    QCOMPARE(AlarmEventManager::OnSdkPicture(0, &message, nullptr), 0);
    message.nAlarmType = 3;
    QCOMPARE(AlarmEventManager::OnSdkPicture(0, &message, nullptr), 0);
    // Three messages were accepted with 0 but two events are expected: type 109 unchanged, and
    // type 123 delivered as 121. Type 3 is not among the access-control events.
    QTRY_COMPARE(listener.seen.size(), 2);
    QCOMPARE(listener.seen.at(0).key.AlarmType, 109);
    QCOMPARE(listener.seen.at(0).baExtraData, shortRecord);
    QCOMPARE(listener.seen.at(0).nRawTime, qint64(1700000000));
    // The key's source is empty although szChannel was filled in.
    QVERIFY(listener.seen.at(0).key.strEventSource.isEmpty());
    QCOMPARE(listener.seen.at(1).key.AlarmType, 121);

    AlarmEventManager::DestroyInstance();
    hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestAlarmEventManager::aLargeTakeGoesOutInOrderOverSeveralTurns()
{
    struct TurnListener : IAlarmEventListener, IACSAlarmEventListener
    {
        // One list serves both listener interfaces, which makes the order between alarms and
        // access-control events visible.
        QStringList seen;
        // How many had arrived when the event loop first got a turn after the first alarm.
        int seenAtFirstTurn = -1;
        int OnEventOccur(const AlarmEvent_t& event) override { return Take(QStringLiteral("on ") + event.key.strEventSource); }
        int OnEventDisappear(const AlarmEvent_t& event) override { return Take(QStringLiteral("off ") + event.key.strEventSource); }
        int OnACSEventOccur(const AlarmEvent_t& event) override { return Take(QStringLiteral("acs ") + event.key.strEventSource); }
        int OnACSEventDisappear(const AlarmEvent_t&) override { return 0; }
        int Take(const QString& what)
        {
            // The first callback posts a queued call, which cannot run before control returns to
            // the event loop. The size it then stores shows how far the delivery had got by that
            // turn.
            if (seen.isEmpty())
                QMetaObject::invokeMethod(qApp, [this] { seenAtFirstTurn = seen.size(); }, Qt::QueuedConnection);
            seen << what;
            return 0;
        }
    };
    KorvaneTestEnv env;
    AlarmEventManager::CreateInstance();
    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(hub->Init(entity), 0);
    TurnListener listener;
    hub->AddListener(&listener);
    hub->AddACSListener(&listener);

    // A tick's worth at a high rate: the access-control event queued first still goes out after the alarms.
    AlarmEvent_t access = Event("9000000000002$1$1$1", 1);
    access.key.AlarmType = 109;
    hub->QueueACSEvent(access);
    QStringList expected;
    for (int i = 0; i < 450; ++i) {
        const QByteArray source = "9000000000001$1$0$" + QByteArray::number(i);
        // Even numbers get status 1 and are expected as "on", odd ones status 2 and "off": number
        // 7 becomes "off 9000000000001$1$0$7".
        hub->QueueAlarmEvent(Event(source.constData(), 1 + i % 2));
        expected << QString::fromLatin1(i % 2 ? "off " : "on ") + QString::fromLatin1(source);
    }
    expected << QStringLiteral("acs 9000000000002$1$1$1");
    // Waits for 451 entries, 450 alarms and one access-control event, and only then compares the
    // whole list for order. In the check after it, -1 would mean that the loop never got a turn
    // and 450 that the alarms went out in one go.
    QTRY_COMPARE(listener.seen.size(), expected.size());
    QCOMPARE(listener.seen, expected);
    // The GUI thread had turns of its own while the take went out.
    QVERIFY2(listener.seenAtFirstTurn > 0 && listener.seenAtFirstTurn < 450,
             qPrintable(QString::number(listener.seenAtFirstTurn)));

    // What arrives meanwhile waits for the take before it, and follows it.
    hub->QueueAlarmEvent(Event("9000000000001$1$0$999", 1));
    QTRY_COMPARE(listener.seen.size(), expected.size() + 1);
    QCOMPARE(listener.seen.last(), QStringLiteral("on 9000000000001$1$0$999"));

    // The one object stands in two separate lists and has to be taken out of both.
    hub->RemoveListener(&listener);
    hub->RemoveACSListener(&listener);
    AlarmEventManager::DestroyInstance();
    hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

// The QApplication that QTEST_MAIN sets up is needed for the QWidget used above. The moc file is
// included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAlarmEventManager)
#include "tst_alarmeventmanager.moc"
