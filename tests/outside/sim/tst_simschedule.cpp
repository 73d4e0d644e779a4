#include <QtTest>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "sim/simdevicestate.h"
#include "sim/simivscrossing.h"
#include "sim/simschedule.h"
#include "sim/simsite.h"
#include "sim/simunknowncards.h"
#include "support/savedivsrules.h"
#include "support/scheduledsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"

namespace {
const char kCamera[] = "KVC4B0002";
const char kHost[] = "KVAH0008";
const char kDoors[] = "KVAC0006";
const char kStation[] = "KVVT0007";

// A camera, an alarm host and a door controller, with the schedule given.
QByteArray SiteWith(const QByteArray& schedule)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimSite version=\"1\">\n"
           "<Device kind=\"ipcamera\" name=\"Cam\" serial=\"KVC4B0002\" address=\"10.0.0.2\" typeCode=\"1\" ivs=\"1\">"
           "<User name=\"admin\" password=\"x\"/><VideoChannels count=\"1\"/></Device>\n"
           "<Device kind=\"alarmhost\" name=\"Host\" serial=\"KVAH0008\" address=\"10.0.0.3\" typeCode=\"15\">"
           "<User name=\"admin\" password=\"x\"/><AlarmInputs count=\"4\" prefix=\"Zone\"/></Device>\n"
           "<Device kind=\"doorcontroller\" name=\"Doors\" serial=\"KVAC0006\" address=\"10.0.0.4\" typeCode=\"12\">"
           "<User name=\"admin\" password=\"x\"/><Door name=\"Main\"><Reader name=\"In\"/></Door>"
           "<Card no=\"10000001\" person=\"Alice\" personId=\"1001\"/></Device>\n"
           "<Device kind=\"doorstation\" name=\"Gate\" serial=\"KVVT0007\" address=\"10.0.0.5\" typeCode=\"10\" "
           "building=\"1\" unit=\"1\" code=\"8001\"><User name=\"admin\" password=\"x\"/><VideoChannels count=\"1\"/>"
           "<Door name=\"Gate Lock\"><Reader name=\"Gate Reader\"/></Door>"
           "<IndoorMonitor room=\"101\" name=\"Dana\" address=\"10.0.0.6\"/></Device>\n"
           + schedule + "\n</SimSite>\n";
}

// The begins and ends the site reports while this lives, with the last begin.
struct Seen
{
    explicit Seen(Sim::Site* site)
        : site(site)
        , observer(site->AddObserver([this](const Sim::SiteEvent& event) { Add(event); }))
    {
    }
    ~Seen() { site->RemoveObserver(observer); }

    std::mutex mutex;
    std::map<std::string, int> begins;   // by serial number
    int ends = 0;
    Sim::SiteEvent lastBegin;
    std::vector<Sim::SiteEvent> all;
    // Last, so that everything an event touches exists before the first one comes.
    Sim::Site* site;
    int observer;

    void Add(const Sim::SiteEvent& event)
    {
        if (event.kind == Sim::SiteEvent::SiteReloaded)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        all.push_back(event);
        if (event.active) {
            ++begins[event.serialNumber];
            lastBegin = event;
        } else {
            ++ends;
        }
    }
    int Begins(const std::string& serial)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return begins[serial];
    }
    std::vector<Sim::SiteEvent> Of(Sim::SiteEvent::Kind kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Sim::SiteEvent> events;
        for (const Sim::SiteEvent& event : all) {
            if (event.kind == kind)
                events.push_back(event);
        }
        return events;
    }
    int Ends()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ends;
    }
};
} // namespace

// The site raises the events its file schedules, through the same drivers a test calls, until the file or
// the process switches the schedule off.
class TestSimSchedule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scheduledEventsBeginAndEndEveryPeriod_data();
    void scheduledEventsBeginAndEndEveryPeriod();
    void swipesHoldTheListedCardsInTurnOrUnknownOnes();
    void unknownCardsAreNewAcrossRunsOfTheSite();
    void theDefaultSiteAsksForRemoteVerificationNowAndThen();
    void analysisRaisesTheAlarmsOfRulesSavedOnTheChannel();
    void aRegionOfTwentyPointsIsEnteredAsARegion();
    void rulesAnotherProgramSavedRaiseTheirAlarms();
    void rulesRaiseOnlyForTheirObjectsWeekAndDirection();
    void devicesThatDoNotAnswerRaiseNothing();
    void eachOffSwitchLeavesNothingScheduled();
    void entriesThatMakeNoEventRefuseTheFile_data();
    void entriesThatMakeNoEventRefuseTheFile();

private:
    QString Write(const QByteArray& schedule);

    QTemporaryDir m_dir;
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestSimSchedule::init()
{
    m_site.reset(new SimSiteFixture(Write("")));
    QVERIFY(m_site->Loaded());
}

void TestSimSchedule::cleanup()
{
    Sim::SiteSchedule::SetEnabled(false);
    m_site.reset();
}

QString TestSimSchedule::Write(const QByteArray& schedule)
{
    static int number = 0;
    const QString path = m_dir.filePath(QStringLiteral("site%1.xml").arg(++number));
    TestFiles::WriteAll(path, SiteWith(schedule));
    return path;
}

void TestSimSchedule::scheduledEventsBeginAndEndEveryPeriod_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<bool>("picture");
    QTest::newRow("motion") << QByteArray("device=\"KVC4B0002\" kind=\"motion\" channel=\"0\"")
                            << int(Sim::SiteEvent::DeviceAlarm) << QByteArray(kCamera) << 0 << 3 << false;
    QTest::newRow("alarm with picture")
        << QByteArray("device=\"KVC4B0002\" kind=\"alarm\" type=\"1003\" picture=\"true\"")
        << int(Sim::SiteEvent::DeviceAlarm) << QByteArray(kCamera) << 0 << 1003 << true;
    QTest::newRow("zone") << QByteArray("device=\"KVAH0008\" kind=\"input\" input=\"2\"")
                          << int(Sim::SiteEvent::AlarmInputChanged) << QByteArray(kHost) << 2 << -1 << false;
    QTest::newRow("door") << QByteArray("device=\"KVAC0006\" kind=\"door\" door=\"0\"")
                          << int(Sim::SiteEvent::DoorStateChanged) << QByteArray(kDoors) << 0 << -1 << false;
    // A call ends with the unit hanging up.
    QTest::newRow("ring") << QByteArray("device=\"KVVT0007\" kind=\"ring\"") << int(Sim::SiteEvent::DoorStationRing)
                          << QByteArray(kStation) << -1 << -1 << false;
    QTest::newRow("call") << QByteArray("device=\"KVVT0007\" kind=\"call\" room=\"101\"")
                          << int(Sim::SiteEvent::IndoorMonitorCall) << QByteArray(kStation) << 101 << -1 << false;
    QTest::newRow("intercom alarm of a room")
        << QByteArray("device=\"KVVT0007\" kind=\"intercomalarm\" room=\"101\" type=\"4\"")
        << int(Sim::SiteEvent::DeviceAlarm) << QByteArray(kStation) << 101 << 4 << false;
    QTest::newRow("trait") << QByteArray("device=\"KVC4B0002\" kind=\"trait\" object=\"3\"")
                           << int(Sim::SiteEvent::DeviceAlarm) << QByteArray(kCamera) << 0 << 833 << true;
}

void TestSimSchedule::scheduledEventsBeginAndEndEveryPeriod()
{
    QFETCH(QByteArray, entry);
    QFETCH(int, kind);
    QFETCH(QByteArray, serial);
    QFETCH(int, index);
    QFETCH(int, alarmType);
    QFETCH(bool, picture);
    Sim::Site* site = m_site->Site();
    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY2(m_site->Load(Write("<Schedule><Event " + entry + " period=\"0.3\" first=\"0.05\" duration=\"0.1\"/>"
                                "</Schedule>")),
             qPrintable(site->LastError()));

    // Raised, ended, and raised again one period later.
    QTRY_VERIFY_WITH_TIMEOUT(seen.Begins(serial.toStdString()) >= 2 && seen.Ends() >= 1, 5000);
    const Sim::SiteEvent event = seen.lastBegin;
    QCOMPARE(int(event.kind), kind);
    QCOMPARE(event.serialNumber, serial.toStdString());
    if (alarmType > 0) {
        QCOMPARE(event.alarm.type, alarmType);
        QCOMPARE(event.alarm.channel, index);
        QCOMPARE(event.alarm.picture, picture);
        if (alarmType == 833)
            QCOMPARE(event.alarm.humanObject, 3);
    } else {
        QCOMPARE(event.index, index);
    }

}

void TestSimSchedule::swipesHoldTheListedCardsInTurnOrUnknownOnes()
{
    Sim::Site* site = m_site->Site();
    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY2(m_site->Load(Write("<Schedule><Event device=\"KVAC0006\" kind=\"swipe\" door=\"0\" cards=\"10000001, 4711\" "
                                "period=\"0.2\" first=\"0\" duration=\"0.05\"/>"
                                "<Event device=\"KVVT0007\" kind=\"swipe\" period=\"0.2\" first=\"0.1\"/></Schedule>")),
             qPrintable(site->LastError()));
    auto of = [&seen](const char* serial) {
        std::vector<Sim::SiteEvent> swipes;
        for (const Sim::SiteEvent& event : seen.Of(Sim::SiteEvent::CardSwiped)) {
            if (event.serialNumber == serial)
                swipes.push_back(event);
        }
        return swipes;
    };
    QTRY_VERIFY_WITH_TIMEOUT(of(kDoors).size() >= 3 && of(kStation).size() >= 2, 5000);
    const auto doors = of(kDoors);
    QCOMPARE(doors[0].cardNo, std::string("10000001"));
    QVERIFY(doors[0].granted);
    QCOMPARE(doors[1].cardNo, std::string("4711"));
    QVERIFY(!doors[1].granted);
    QCOMPARE(doors[2].cardNo, std::string("10000001"));
    QCOMPARE(doors[0].index, 0);
    QCOMPARE(doors[0].reader, 0);
    // The granted card opened the door, which closed after the entry's duration.
    QTRY_VERIFY_WITH_TIMEOUT(seen.Of(Sim::SiteEvent::DoorStateChanged).size() >= 2, 5000);
    // Without a list: a card nobody holds, another one every time, so it can be issued.
    const auto station = of(kStation);
    QVERIFY(!station[0].granted && !station[1].granted);
    QVERIFY(!station[0].cardNo.empty());
    QVERIFY(station[0].cardNo != station[1].cardNo);
}

// A card read at a reader that lists none is one no controller holds, another at every read, also when the site
// runs again over the same configuration folder: the numbers go on from where the last run stopped, and one a
// controller was given meanwhile (a card issued from a read) is passed over.
void TestSimSchedule::unknownCardsAreNewAcrossRunsOfTheSite()
{
    const QString file = Write("<Schedule><Event device=\"KVAC0006\" kind=\"swipe\" door=\"0\" period=\"0.1\" "
                               "first=\"0\" duration=\"0.05\"/></Schedule>");
    auto run = [this, &file](size_t reads) {
        std::vector<std::string> numbers;
        m_site.reset();
        m_site.reset(new SimSiteFixture(file));
        if (!m_site->Loaded())
            return numbers;
        Seen seen(m_site->Site());
        Sim::SiteSchedule::SetEnabled(true);
        if (!QTest::qWaitFor([&] { return seen.Of(Sim::SiteEvent::CardSwiped).size() >= reads; }, KorvaneTest::WaitMs(5000)))
            qWarning("fewer cards read than asked for");
        Sim::SiteSchedule::SetEnabled(false);
        m_site->Flush();
        for (const Sim::SiteEvent& event : seen.Of(Sim::SiteEvent::CardSwiped)) {
            if (event.serialNumber == kDoors && !event.granted)
                numbers.push_back(event.cardNo);
        }
        return numbers;
    };
    const std::vector<std::string> first = run(3);
    QVERIFY(first.size() >= 3);
    QVERIFY(std::set<std::string>(first.begin(), first.end()).size() == first.size());
    // The card the next read would give, issued to a person before the site runs again.
    const uint64_t last = std::stoull(first.back().substr(2), nullptr, 16);
    const std::string issued = Sim::UnknownCards::NumberOf(last + 1);
    Sim::SimCard card;
    card.cardNo = issued;
    card.personId = "9001";
    QVERIFY(m_site->Site()->InsertCard(kDoors, card) > 0);
    m_site->Flush();
    QTRY_VERIFY(TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kDoors)).contains(issued.c_str()));

    const QString kept = Sim::DeviceStateStore::FileOf(kDoors);
    const QByteArray keptCards = TestFiles::ReadAll(kept);
    std::vector<std::string> second;
    {
        // The fixture forgets what the controllers were given; the issued card is put back as the site reads it.
        m_site.reset();
        m_site.reset(new SimSiteFixture(file));
        QVERIFY(TestFiles::WriteAll(kept, keptCards));
        QVERIFY(m_site->Load(file));
        QVERIFY(m_site->Site()->HoldsCard(issued));
        Seen seen(m_site->Site());
        Sim::SiteSchedule::SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(seen.Of(Sim::SiteEvent::CardSwiped).size() >= 3, 5000);
        Sim::SiteSchedule::SetEnabled(false);
        m_site->Flush();
        for (const Sim::SiteEvent& event : seen.Of(Sim::SiteEvent::CardSwiped))
            second.push_back(event.cardNo);
    }
    for (const std::string& number : second) {
        QVERIFY2(std::find(first.begin(), first.end(), number) == first.end(), number.c_str());
        QVERIFY2(number != issued, number.c_str());
    }
    QCOMPARE(second.front(), Sim::UnknownCards::NumberOf(last + 2));
}

// A rule the operator saved on the camera's channel through the device calls of the rule settings raises its
// alarm when the channel's moving objects cross it; a channel without saved rules raises nothing.
// The default site's schedule swipes cards at a door that asks the platform about every card, so the
// operator meets its remote-verification request without editing the site file: the request (type 143)
// names the door, its reader and the card, and the door stays shut until a client opens it.
void TestSimSchedule::theDefaultSiteAsksForRemoteVerificationNowAndThen()
{
    Sim::Site* site = m_site->Site();
    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    const QString path = ScheduledSite(m_dir.path(), {{QStringLiteral("swipe"), 0.05, 0.3, 0.1}});
    QVERIFY(!path.isEmpty());
    QVERIFY2(m_site->Load(path), qPrintable(site->LastError()));
    const auto requests = [&seen] {
        std::vector<Sim::SiteEvent> found;
        for (const Sim::SiteEvent& event : seen.Of(Sim::SiteEvent::DeviceAlarm)) {
            if (event.alarm.type == 143)
                found.push_back(event);
        }
        return found;
    };
    QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= 2, KorvaneTest::WaitMs(5000));
    const Sim::SiteEvent request = requests().front();
    Sim::DeviceRecord device;
    QVERIFY(site->FindBySerial(request.serialNumber, &device));
    const Sim::SimDoor& door = device.doors.at(size_t(request.alarm.channel));
    QVERIFY2(door.remoteCheck, door.name.c_str());
    QVERIFY(!door.open);
    QVERIFY(!request.alarm.cardNo.empty());
    QCOMPARE(request.alarm.reader, 0);
}

void TestSimSchedule::analysisRaisesTheAlarmsOfRulesSavedOnTheChannel()
{
    Sim::Site* site = m_site->Site();
    Sim::DeviceRecord camera;
    QVERIFY(site->FindBySerial(kCamera, &camera));
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(Sim::RulesCrossed(camera, 0, now - 60000, now).empty());

    // The person walks across the picture at the height of 5400, from 1000 to 7000 and back every 12 seconds.
    std::vector<IvsPoint> line = {{4000, 500}, {4000, 8000}};
    std::vector<IvsPoint> region = {{2500, 5000}, {3500, 5000}, {3500, 6000}, {2500, 6000}};
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0,
                         {{2, sizeof(IvsCrossLineDetectionRule), "Gate Line", true, line},
                          {3, sizeof(IvsCrossRegionDetectionRule), "Lawn", true, region},
                          {2, sizeof(IvsCrossLineDetectionRule), "Switched Off", false, line}}));
    QVERIFY(site->FindBySerial(kCamera, &camera));
    const auto crossed = Sim::RulesCrossed(camera, 0, now, now + 12000);
    QCOMPARE(crossed.size(), size_t(2));
    QCOMPARE(crossed[0].rule.name, std::string("Gate Line"));
    QVERIFY(crossed[0].line);
    QCOMPARE(crossed[0].objectKind, 1);
    QCOMPARE(crossed[1].rule.name, std::string("Lawn"));
    QVERIFY(!crossed[1].line);

    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY2(m_site->Load(Write("<Schedule><Event device=\"KVC4B0002\" kind=\"ivs\" channel=\"0\" period=\"0.5\" "
                                "first=\"0\" duration=\"0.2\"/></Schedule>")),
             qPrintable(site->LastError()));
    auto named = [&seen](int type, const std::string& name, bool active) {
        const auto alarms = seen.Of(Sim::SiteEvent::DeviceAlarm);
        return std::any_of(alarms.begin(), alarms.end(), [&](const Sim::SiteEvent& event) {
            return event.alarm.type == type && event.alarm.extraText == name && event.alarm.active == active
                   && (!active || event.alarm.picture);
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(named(302, "Gate Line", true) && named(302, "Gate Line", false), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(named(303, "Lawn", true), 15000);
    QVERIFY(!named(302, "Switched Off", true));
}

// The largest region a device keeps: twenty points round a spot on the person's path.
void TestSimSchedule::aRegionOfTwentyPointsIsEnteredAsARegion()
{
    std::vector<IvsPoint> pond;
    for (int i = 0; i < 20; ++i) {
        const double angle = 2 * M_PI * i / 20;
        pond.push_back({4000 + int(std::lround(900 * std::cos(angle))), 5400 + int(std::lround(900 * std::sin(angle)))});
    }
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0, {{3, sizeof(IvsCrossRegionDetectionRule), "Pond", true, pond}}));
    Sim::DeviceRecord camera;
    QVERIFY(m_site->Site()->FindBySerial(kCamera, &camera));
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const auto crossed = Sim::RulesCrossed(camera, 0, now, now + 12000);
    QCOMPARE(crossed.size(), size_t(1));
    QVERIFY(!crossed[0].line);
    QCOMPARE(crossed[0].objectKind, 1);
    QCOMPARE(crossed[0].rule.points.size(), size_t(21));
    QCOMPARE(crossed[0].rule.points.back(), QPoint(pond[0].nX, pond[0].nY));
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0, {}));
}

// The rule-settings host is a program of its own: what it saves reaches this site only through the file the
// device keeps, and the analysis goes by it from then on.
void TestSimSchedule::rulesAnotherProgramSavedRaiseTheirAlarms()
{
    Sim::Site* site = m_site->Site();
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0,
                         {{2, sizeof(IvsCrossLineDetectionRule), "Gate Line", true, {{4000, 500}, {4000, 8000}}}}));
    Sim::DeviceRecord camera;
    QVERIFY(site->FindBySerial(kCamera, &camera));
    const Sim::SimAnalyser saved = camera.analyser;
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0, {}));

    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY2(m_site->Load(Write("<Schedule><Event device=\"KVC4B0002\" kind=\"ivs\" channel=\"0\" period=\"0.5\" "
                                "first=\"0\" duration=\"0.2\"/></Schedule>")),
             qPrintable(site->LastError()));
    auto crossings = [&seen] {
        const auto alarms = seen.Of(Sim::SiteEvent::DeviceAlarm);
        return std::count_if(alarms.begin(), alarms.end(), [](const Sim::SiteEvent& event) {
            return event.alarm.type == 302 && event.alarm.extraText == "Gate Line" && event.alarm.active;
        });
    };
    // The site read the device's file with no rule in it.
    QVERIFY(site->FindBySerial(kCamera, &camera));
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(Sim::RulesCrossed(camera, 0, now, now + 12000).empty());
    // The other program writes the device's file; nothing goes through this site.
    QVERIFY(Sim::KeepAnalyserConfigs(kCamera, saved));
    QTRY_VERIFY_WITH_TIMEOUT(crossings() >= 1, 15000);
    // A file that is gone (its folder moved, say) took nothing from the device: the rules stay.
    Sim::SiteSchedule::SetEnabled(false);
    QVERIFY(QFile::remove(Sim::DeviceStateStore::FileOf(kCamera)));
    QFile::remove(Sim::DeviceStateStore::LastGoodOf(kCamera));
    site->RefreshKeptConfigs(kCamera);
    QVERIFY(site->FindBySerial(kCamera, &camera));
    QCOMPARE(camera.analyser.configs, saved.configs);
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0, {}));
}

// What the rule settings store beside a rule's shape limits it: the object types it watches, the week that
// arms it and the way it is crossed. The site's person crosses every rule below; only the rules that let it
// raise their alarms.
void TestSimSchedule::rulesRaiseOnlyForTheirObjectsWeekAndDirection()
{
    Sim::Site* site = m_site->Site();
    // The person's foot walks at the height of 5400 from 1000 to 7000 and back every 12 seconds; it starts
    // from the left at the next full 12 seconds and walks right for six. Everything below lies within today
    // and tomorrow (local time), whenever the test runs.
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const int64_t walksRight = now - now % 12000 + 12000;
    const int today = QDateTime::fromMSecsSinceEpoch(now).date().dayOfWeek() % 7;
    std::vector<int> otherDays;
    for (int day = 0; day < 7; ++day) {
        if (day != today && day != (today + 1) % 7)
            otherDays.push_back(day);
    }
    auto crossedIn = [&](int64_t from, int64_t to) {
        Sim::DeviceRecord camera;
        std::vector<std::string> names;
        if (site->FindBySerial(kCamera, &camera)) {
            for (const Sim::CrossedRule& crossed : Sim::RulesCrossed(camera, 0, from, to))
                names.push_back(crossed.rule.name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    const auto lineRule = sizeof(IvsCrossLineDetectionRule);
    // A tripwire from top to bottom: its A side is the right, so the person walking right crosses it from B
    // to A ("A<-B", 1).
    const std::vector<IvsPoint> line = {{4000, 500}, {4000, 8000}};
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0,
                         {{2, lineRule, "Open", true, line},
                          {2, lineRule, "Humans", true, line, {"Human"}},
                          {2, lineRule, "Vehicles", true, line, {"Vehicle"}},
                          {2, lineRule, "Not Now", true, line, {}, 2, {}, otherDays},
                          {2, lineRule, "Rightwards", true, line, {}, 1},
                          {2, lineRule, "Leftwards", true, line, {}, 0}}));
    QCOMPARE(crossedIn(walksRight, walksRight + 6000), (Names{"Open", "Humans", "Rightwards"}));
    // Walking back left, the other way.
    QCOMPARE(crossedIn(walksRight + 6000, walksRight + 12000), (Names{"Open", "Humans", "Leftwards"}));

    // A region the person enters from its left and turns round in: entered while walking right, left while
    // walking back. Its direction counts only when its actions watch crossings ("Cross", 3).
    const auto regionRule = sizeof(IvsCrossRegionDetectionRule);
    const std::vector<IvsPoint> region = {{6000, 5000}, {8000, 5000}, {8000, 6000}, {6000, 6000}};
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0,
                         {{3, regionRule, "Way In", true, region, {"Human"}, 0, {3}},
                          {3, regionRule, "Way Out", true, region, {"Human"}, 1, {3}},
                          {3, regionRule, "Appearing", true, region, {"Human"}, 1, {0}}}));
    QCOMPARE(crossedIn(walksRight, walksRight + 6000), (Names{"Way In", "Appearing"}));
    QCOMPARE(crossedIn(walksRight + 6000, walksRight + 12000), (Names{"Way Out", "Appearing"}));

    // The schedule's analysis goes by the same: the open tripwire raises its alarm both ways, the one of
    // vehicles and the one the week leaves unarmed never.
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0,
                         {{2, lineRule, "Open", true, line},
                          {2, lineRule, "Vehicles", true, line, {"Vehicle"}},
                          {2, lineRule, "Not Now", true, line, {}, 2, {}, otherDays}}));
    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY2(m_site->Load(Write("<Schedule><Event device=\"KVC4B0002\" kind=\"ivs\" channel=\"0\" period=\"0.5\" "
                                "first=\"0\" duration=\"0.2\"/></Schedule>")),
             qPrintable(site->LastError()));
    auto raised = [&seen](const std::string& name) {
        const auto alarms = seen.Of(Sim::SiteEvent::DeviceAlarm);
        return std::count_if(alarms.begin(), alarms.end(), [&](const Sim::SiteEvent& event) {
            return event.alarm.type == 302 && event.alarm.extraText == name && event.alarm.active;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(raised("Open") >= 2, 20000);
    QCOMPARE(raised("Vehicles"), 0);
    QCOMPARE(raised("Not Now"), 0);
    Sim::SiteSchedule::SetEnabled(false);
    QVERIFY(SaveIvsRules("10.0.0.2", "admin", "x", 0, {}));
}

void TestSimSchedule::devicesThatDoNotAnswerRaiseNothing()
{
    Sim::Site* site = m_site->Site();
    Seen seen(site);
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY(m_site->Load(Write("<Schedule>"
                               "<Event device=\"KVC4B0002\" kind=\"motion\" period=\"0.2\" first=\"0\"/>"
                               "<Event device=\"KVAC0006\" kind=\"door\" period=\"0.2\" first=\"0\"/>"
                               "</Schedule>")));
    QTRY_VERIFY_WITH_TIMEOUT(seen.Begins(kCamera) >= 1, 5000);
    QVERIFY(site->SetOnline(kCamera, false));
    m_site->Flush();
    const int cameraBegins = seen.Begins(kCamera);
    // The door controller, on the same period, goes on meanwhile.
    const int doorBegins = seen.Begins(kDoors);
    QTRY_VERIFY_WITH_TIMEOUT(seen.Begins(kDoors) >= doorBegins + 3, 5000);
    QCOMPARE(seen.Begins(kCamera), cameraBegins);
}

void TestSimSchedule::eachOffSwitchLeavesNothingScheduled()
{
    Sim::Site* site = m_site->Site();
    const QByteArray events = "<Event device=\"KVC4B0002\" kind=\"motion\" period=\"60\"/>"
                              "<Event device=\"KVAC0006\" kind=\"door\" period=\"60\"/>";
    Sim::SiteSchedule::SetEnabled(true);

    // The file's attribute.
    QVERIFY(m_site->Load(Write("<Schedule enabled=\"false\">" + events + "</Schedule>")));
    m_site->Flush();
    QCOMPARE(site->Worker().PendingCount(), size_t(0));

    // The process switch, before and after a load.
    QVERIFY(m_site->Load(Write("<Schedule>" + events + "</Schedule>")));
    m_site->Flush();
    QCOMPARE(site->Worker().PendingCount(), size_t(2));
    Sim::SiteSchedule::SetEnabled(false);
    QCOMPARE(site->Worker().PendingCount(), size_t(0));
    QVERIFY(m_site->Load(Write("<Schedule>" + events + "</Schedule>")));
    m_site->Flush();
    QCOMPARE(site->Worker().PendingCount(), size_t(0));
    Sim::SiteSchedule::SetEnabled(true);
    QCOMPARE(site->Worker().PendingCount(), size_t(2));

    // Emptying the site ends its schedule.
    site->Reset();
    m_site->Flush();
    QCOMPARE(site->Worker().PendingCount(), size_t(0));

    // A test's fixture over the default site: the default schedules events, the fixture keeps them off.
    SimSiteFixture fixture;
    QVERIFY2(fixture.Loaded(), qPrintable(site->LastError()));
    QVERIFY(!Sim::SiteSchedule::IsEnabled());
    fixture.Flush();
    QCOMPARE(site->Worker().PendingCount(), size_t(0));
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY(site->Worker().PendingCount() >= 3);

    // The copy in a test's program folder, which the programs a test starts read, has it off in the file.
    const size_t devices = site->Devices().size();
    KorvaneTestEnv env;
    Sim::SiteSchedule::SetEnabled(true);
    QVERIFY(fixture.Load(env.ProgramDir() + QStringLiteral("/BackupCfgFiles/SimSite.xml")));
    QCOMPARE(site->Devices().size(), devices);
    QCOMPARE(site->Worker().PendingCount(), size_t(0));
}

void TestSimSchedule::entriesThatMakeNoEventRefuseTheFile_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown device") << QByteArray("device=\"NOPE\" kind=\"motion\" period=\"10\"")
                                    << QStringLiteral("serial number");
    QTest::newRow("unknown kind") << QByteArray("device=\"KVC4B0002\" kind=\"smoke\" period=\"10\"")
                                  << QStringLiteral("unknown kind");
    QTest::newRow("no period") << QByteArray("device=\"KVC4B0002\" kind=\"motion\"") << QStringLiteral("period");
    QTest::newRow("period not a number") << QByteArray("device=\"KVC4B0002\" kind=\"motion\" period=\"often\"")
                                         << QStringLiteral("period");
    QTest::newRow("lasts a period") << QByteArray("device=\"KVC4B0002\" kind=\"motion\" period=\"10\" duration=\"10\"")
                                    << QStringLiteral("duration");
    QTest::newRow("channel it lacks") << QByteArray("device=\"KVC4B0002\" kind=\"motion\" channel=\"1\" period=\"10\"")
                                      << QStringLiteral("channel 1");
    QTest::newRow("zone it lacks") << QByteArray("device=\"KVAH0008\" kind=\"input\" input=\"4\" period=\"10\"")
                                   << QStringLiteral("input 4");
    QTest::newRow("door of a camera") << QByteArray("device=\"KVC4B0002\" kind=\"door\" period=\"10\"")
                                      << QStringLiteral("door 0");
    QTest::newRow("alarm without type") << QByteArray("device=\"KVC4B0002\" kind=\"alarm\" period=\"10\"")
                                        << QStringLiteral("type");
    QTest::newRow("ring at a camera") << QByteArray("device=\"KVC4B0002\" kind=\"ring\" period=\"10\"")
                                      << QStringLiteral("no door station");
    QTest::newRow("call without room") << QByteArray("device=\"KVVT0007\" kind=\"call\" period=\"10\"")
                                       << QStringLiteral("room");
    QTest::newRow("room without monitor") << QByteArray("device=\"KVVT0007\" kind=\"call\" room=\"102\" period=\"10\"")
                                          << QStringLiteral("room 102");
    QTest::newRow("intercom alarm of no kind")
        << QByteArray("device=\"KVVT0007\" kind=\"intercomalarm\" type=\"9\" period=\"10\"") << QStringLiteral("0 to 7");
    QTest::newRow("reader it lacks") << QByteArray("device=\"KVAC0006\" kind=\"swipe\" reader=\"1\" period=\"10\"")
                                     << QStringLiteral("reader 1");
    QTest::newRow("trait of no object") << QByteArray("device=\"KVC4B0002\" kind=\"trait\" object=\"4\" period=\"10\"")
                                        << QStringLiteral("object");
}

void TestSimSchedule::entriesThatMakeNoEventRefuseTheFile()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, reason);
    Sim::Site* site = m_site->Site();
    const QString kept = site->LoadedPath();
    QVERIFY(!m_site->Load(Write("<Schedule><Event device=\"KVAC0006\" kind=\"door\" period=\"10\"/><Event " + entry +
                                "/></Schedule>")));
    QVERIFY2(site->LastError().contains(QLatin1String("scheduled event 2")) && site->LastError().contains(reason),
             qPrintable(site->LastError()));
    QCOMPARE(site->LoadedPath(), kept);
}

QTEST_MAIN(TestSimSchedule)
#include "tst_simschedule.moc"
