/*
 * Drives AlarmLinkSound through a real AlarmEventManager and a FakeSchemes store, with a clock
 * that reads m_now. A test first arms schemes for the keys it will use, then feeds in alarms, runs
 * the sound's tick and looks at the current QSound and the number of pending alarms. Intake is
 * queued, so posted calls must be delivered before a count means anything. Time passes for the
 * three-second rule when a test moves m_now. QtTest runs init and cleanup around each test
 * function and data row, so the hub, schemes and sound are new every time.
 */
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QSound>
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinksound.h"
#include "System/qsystem.h"
#include "AlarmCtrl/AlarmLinks/fakeschemes.h"
#include "support/korvanetestenv.h"

namespace {

AlarmEvent_t Alarm(int type, int number = 1, int status = 1)
{
    AlarmEvent_t event;
    // The number goes into both the source and the time: Alarm(1, 4) comes from
    // "9000000000001$1$0$4" at 10:00:04. Different numbers are therefore different sources, each
    // needing its own scheme.
    event.key = AlarmEventKey_t(QStringLiteral("9000000000001$1$0$%1").arg(number), type);
    event.nStatus = status;
    event.dtAlarmTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0)).addSecs(number);
    return event;
}

QString Absolute(const QString& path)
{
    // A relative path is resolved against the current directory, so a path from the settings can
    // be compared with the absolute name the sound reports.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

// The alarm sound on a hub with a scheme store of the test's own: which file plays, how often, when a
// newer alarm may replace it, and the operator's sound switch.
class TestAlarmLinkSound : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultSoundsAreInstalled();
    void typesPlayTheirFiles_data();
    void typesPlayTheirFiles();
    void newestWinsAndReplacementWaitsThreeSeconds();
    void soundSwitchSilencesAtOnce();
    void onlyArmedSchemesWithSoundQueue();

private:
    // Returns a reference, so a test that writes through it changes the settings the sound reads.
    SystemConfigInfo_t& Settings() { return m_system->m_SystemConfig; }
    // Hands the event to the sound as the hub does and waits for its queued intake.
    void Deliver(const AlarmEvent_t& event)
    {
        m_sound->OnEventOccur(event);
        // Restricted to queued calls for this object, so the alarm is taken in without running the
        // event loop and its timers.
        QCoreApplication::sendPostedEvents(m_sound.get(), QEvent::MetaCall);
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    QSystem* m_system = nullptr;
    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<FakeSchemes> m_schemes;
    std::unique_ptr<AlarmLinkSound> m_sound;
    // The sound's clock reads this field at each call; assigning to it moves the sound's time.
    QDateTime m_now;
};

void TestAlarmLinkSound::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_system = m_env->UseAsProgramFolder();
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    m_schemes.reset(new FakeSchemes);
    m_sound.reset(new AlarmLinkSound);
    m_now = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    m_sound->SetClockForTest([this] { return m_now; });
    QCOMPARE(m_sound->Init(m_hub, m_schemes), 0);
}

void TestAlarmLinkSound::cleanup()
{
    // Reverse order of init: the sound was given the hub and the schemes, so it goes before them,
    // and the folder with the sound files goes last.
    m_sound.reset();
    m_hub.reset();
    AlarmEventManager::DestroyInstance();
    m_env.reset();
}

void TestAlarmLinkSound::defaultSoundsAreInstalled()
{
    // Every default the settings give points at a file that the build made, in both language folders.
    QVERIFY(QFile::exists(Settings().GlobalSoundPath));
    // Slots run from 0 to 54; the "smoking" row below uses the last one.
    for (int slot = 0; slot < 55; ++slot)
        QVERIFY2(QFile::exists(Settings().EventSoundPaths[slot]), qPrintable(Settings().EventSoundPaths[slot]));
    const QStringList en = QDir(QStringLiteral("sound/en")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(QStringLiteral("sound/zh_cn")).entryList(QDir::Files, QDir::Name), en);
    QFile wave(Settings().GlobalSoundPath);
    QVERIFY(wave.open(QIODevice::ReadOnly));
    // A WAVE file starts with "RIFF", four bytes of size and "WAVE", 12 bytes together. Testing
    // both ends skips the size, and an empty file fails.
    const QByteArray head = wave.read(12);
    QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
}

void TestAlarmLinkSound::typesPlayTheirFiles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("globalConfig");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<int>("slot"); // -1: the global sound

    QTest::newRow("video loss, slot 0") << 1 << false << false << 0;
    QTest::newRow("external alarm") << 2 << false << false << 13;
    // Types 10 and 11 share slot 42, so the table is not one slot per type.
    QTest::newRow("no disk 10") << 10 << false << true << 42;
    QTest::newRow("no disk 11") << 11 << false << false << 42;
    QTest::newRow("trip wire") << 302 << false << false << 14;
    // The same type as the row above, which has slot 14: the global setting overrides a type's own
    // file.
    QTest::newRow("all one sound") << 302 << true << false << -1;
    QTest::newRow("device state 45") << 45 << false << false << -1;
    QTest::newRow("access event 120") << 120 << false << true << -1;
    QTest::newRow("not in the table") << 9 << false << false << -1;
    QTest::newRow("smoking") << 903 << false << false << 54;
}

void TestAlarmLinkSound::typesPlayTheirFiles()
{
    QFETCH(int, type);
    QFETCH(bool, globalConfig);
    QFETCH(bool, loop);
    QFETCH(int, slot);
    Settings().GlobalSoundConfig = globalConfig;
    Settings().Loop = loop;
    const QString expected = slot < 0 ? Settings().GlobalSoundPath : Settings().EventSoundPaths[slot];
    QCOMPARE(m_sound->GetSoundFile(type), expected);

    // Without an armed scheme with sound for this very key and type the alarm would not be queued.
    m_schemes->Set(Alarm(type).key, true, false);
    // Access events enter by a slot of their own; of the rows here that is type 120.
    if (type > 100 && type < 199)
        m_sound->OnACSEventOccur(Alarm(type));
    else
        m_sound->OnEventOccur(Alarm(type));
    // Nothing is ticked by hand here: the wait runs the event loop until the queued intake and the
    // sound's own timer have done their work.
    QTRY_VERIFY(m_sound->GetCurrentSound());
    QCOMPARE(m_sound->GetCurrentSound()->fileName(), Absolute(expected));
    QCOMPARE(m_sound->GetCurrentSound()->loops(), loop ? 10 : 1);
}

void TestAlarmLinkSound::newestWinsAndReplacementWaitsThreeSeconds()
{
    for (int type : {1, 2, 3, 302})
        m_schemes->Set(Alarm(type).key, true, false);
    const QDateTime start = m_now;

    // Three alarms within one tick: one sound, the last one's.
    Deliver(Alarm(1));
    Deliver(Alarm(2));
    Deliver(Alarm(3));
    m_sound->OnOpenSoundTimer();
    QVERIFY(m_sound->GetCurrentSound());
    // Type 3 plays slot 2. The two older alarms are dropped, not kept to be played afterwards.
    QCOMPARE(m_sound->GetCurrentSound()->fileName(), Absolute(Settings().EventSoundPaths[2]));
    QCOMPARE(m_sound->GetPendingCount(), 0);

    // A newer alarm 1 s later waits while the running sound has played 3 s or less.
    m_now = start.addSecs(1);
    Deliver(Alarm(302));
    m_sound->OnOpenSoundTimer();
    QCOMPARE(m_sound->GetCurrentSound()->fileName(), Absolute(Settings().EventSoundPaths[2]));
    // Exactly 3000 ms is still too early, and the alarm stays queued; at 3100 ms it replaces the
    // running sound.
    m_now = start.addMSecs(3000);
    m_sound->OnOpenSoundTimer();
    QCOMPARE(m_sound->GetCurrentSound()->fileName(), Absolute(Settings().EventSoundPaths[2]));
    QCOMPARE(m_sound->GetPendingCount(), 1);
    m_now = start.addMSecs(3100);
    m_sound->OnOpenSoundTimer();
    QCOMPARE(m_sound->GetCurrentSound()->fileName(), Absolute(Settings().EventSoundPaths[14]));
    QCOMPARE(m_sound->GetPendingCount(), 0);

    // A disappearance plays nothing.
    m_now = start.addSecs(10);
    m_sound->OnEventDisappear(Alarm(1, 1, 2));
    // The queued intake has to run first, or a count of zero would prove nothing.
    QCoreApplication::sendPostedEvents(m_sound.get(), QEvent::MetaCall);
    QCOMPARE(m_sound->GetPendingCount(), 0);
}

void TestAlarmLinkSound::soundSwitchSilencesAtOnce()
{
    m_schemes->Set(Alarm(1).key, true, false);
    Deliver(Alarm(1));
    m_sound->OnOpenSoundTimer();
    QVERIFY(m_sound->GetCurrentSound());

    AlarmEventStatusManager* status = m_hub->GetStatusManager();
    // True means sound off: the running sound must be gone when the call returns, without a tick.
    status->SetSoundStatus(true);
    QVERIFY(!m_sound->GetCurrentSound());
    // Alarms while sound is off are never sounded later.
    Deliver(Alarm(1));
    QCOMPARE(m_sound->GetPendingCount(), 0);
    // Ten seconds rule out the three-second wait as the reason for the silence that follows.
    m_now = m_now.addSecs(10);
    status->SetSoundStatus(false);
    m_sound->OnOpenSoundTimer();
    QVERIFY(!m_sound->GetCurrentSound());

    // A sound created with the switch already off starts silent too.
    status->SetSoundStatus(true);
    AlarmLinkSound late;
    QCOMPARE(late.Init(m_hub, m_schemes), 0);
    QVERIFY(late.IsSoundDisabled());
}

void TestAlarmLinkSound::onlyArmedSchemesWithSoundQueue()
{
    m_schemes->Set(Alarm(1, 1).key, true, false, false); // not armed now
    m_schemes->Set(Alarm(1, 2).key, false, true);         // armed, no sound
    Deliver(Alarm(1, 1));
    Deliver(Alarm(1, 2));
    Deliver(Alarm(1, 3)); // no scheme at all
    QCOMPARE(m_sound->GetPendingCount(), 0);

    // The queue keeps the newest 999.
    m_schemes->Set(Alarm(1, 4).key, true, false);
    // Calls the intake directly, past the event queue. The 1000 events have the same key and time
    // yet are not merged, so the count reaches the limit of 999.
    for (int i = 0; i < 1000; ++i)
        m_sound->OnDealWithEventOccur(Alarm(1, 4));
    QCOMPARE(m_sound->GetPendingCount(), 999);
}

QTEST_MAIN(TestAlarmLinkSound)
#include "tst_alarmlinksound.moc"
