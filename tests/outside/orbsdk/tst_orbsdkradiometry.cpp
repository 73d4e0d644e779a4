// Module 101's radiometry over the site's thermal camera: the rules of a channel, the readings of a range
// every minute in local time, the camera's pushed readings in UTC, and the failure and no-right results.

#include <QtTest>

#include <vector>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "orbsdk/orbsdkradiometrymsg.h"
#include "support/korvanetestenv.h"
#include "support/sdkanswerlog.h"
#include "support/sdkdevice.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {
// A value copy of one answer, so tests can look at it after the message is gone. Its result starts
// at -1, which differs from the 0, 1 and 2 the tests expect. The empty Answer that Ask returns on
// a refused call or a timeout therefore cannot pass for a real one.
struct Answer
{
    int type = 0;
    int result = -1;
    qint64 device = -1;
    std::vector<OrbSdk::RadiometryRule_t> rules;
    std::vector<OrbSdk::RadiometryData_t> data;
};

// Finds the message's class by dynamic_cast and copies the device and the vector that belong to
// it. A message of another class keeps its type and result, but its device stays -1 and both
// vectors stay empty.
Answer CopyAnswer(const OrbSdk::ORBSDKCBMessage& message)
{
    Answer answer;
    answer.type = message.nMsgType;
    answer.result = message.nResult;
    if (auto* rules = dynamic_cast<const OrbSdk::ORBSDKRadiometryRulesMsg*>(&message)) {
        answer.device = rules->nDeviceID;
        answer.rules = rules->vecRules;
    } else if (auto* data = dynamic_cast<const OrbSdk::ORBSDKRadiometryDataMsg*>(&message)) {
        answer.device = data->nDeviceID;
        answer.data = data->vecData;
    } else if (auto* report = dynamic_cast<const OrbSdk::ORBSDKRadiometryReportMsg*>(&message)) {
        answer.device = report->nDeviceID;
        answer.data = report->vecData;
    }
    return answer;
}

// A record holds bare calendar fields without a time zone, so the caller says how to read them:
// local time for queried readings, UTC for pushed ones. Milliseconds are zero.
QDateTime Fields(const OrbSdk::RadiometryData_t& d, Qt::TimeSpec timeBasis)
{
    return QDateTime(QDate(d.nYear, d.nMonth, d.nDay), QTime(d.nHour, d.nMinute, d.nSecond), timeBasis);
}

// Both ends go out as milliseconds since the epoch. A start of 10:00:30 with 5 minutes gives an
// end of 10:05:30.
OrbSdk::RadiometryQuery_t Query(qint64 device, int channel, int meterType, const QDateTime& start, int minutes)
{
    OrbSdk::RadiometryQuery_t query;
    query.nDeviceID = device;
    query.nChannel = channel;
    query.nMeterType = meterType;
    query.nStartTime = start.toMSecsSinceEpoch();
    query.nEndTime = start.addSecs(minutes * 60).toMSecsSinceEpoch();
    return query;
}

const qint64 kThermal = 0x500000030;   // wider than 32 bits: records carry the low half
const qint64 kGuest = 31;
const qint64 kDome = 32;
} // namespace

class TestOrbSdkRadiometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rulesOfAChannel();
    void readingsEveryMinute();
    void results_data();
    void results();
    void pushedReadings();

private:
    // Sends one request and waits for its answer. It returns the newest entry of the log, so one
    // request must be finished before the next begins. A send that does not return 0 gives an
    // empty Answer without waiting.
    Answer Ask(const std::function<int()>& send)
    {
        // Counted before sending, because the answer may already be in the log when send()
        // returns. A count taken afterwards would include it, and the wait would run to its
        // timeout.
        const size_t before = m_answers.Count();
        if (send() != 0)
            return Answer();
        if (!QTest::qWaitFor([&] { return m_answers.Count() > before; }, KorvaneTest::WaitMs(5000)))
            return Answer();
        return m_answers.Last();
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    // Entity and module are plain pointers: the entity goes back through the factory in
    // cleanupTestCase, and the module is not released on its own.
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKDataQuery* m_module = nullptr;
    // Its address is registered as the callback's user pointer, so it has to outlive the entity.
    // As a member it does, since cleanupTestCase releases the entity first.
    SdkAnswerLog<Answer> m_answers{&CopyAnswer};
};

void TestOrbSdkRadiometry::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    // Set before the entity is created, so that the entity starts with the test's own
    // configuration folder.
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_module = dynamic_cast<OrbSdk::IORBSDKDataQuery*>(m_entity->GetModule(101));
    QVERIFY(m_module);
    QCOMPARE(m_module->RegisterCallback(&SdkAnswerLog<Answer>::Callback, &m_answers), 0);
    // The same camera is held twice, under two identifiers and two accounts. That lets the guest
    // row fail on rights alone, and it is why a pushed report arrives twice.
    AddSdkDevice(m_entity, kThermal, "KVTH0022", "192.168.1.180", {0, 1}, "admin");
    AddSdkDevice(m_entity, kGuest, "KVTH0022", "192.168.1.180", {0, 1}, "guest");
    AddSdkDevice(m_entity, kDome, "KVC4D0003", "192.168.1.65", {0}, "admin");
}

// The entity goes first, while the site it talks to and the log it calls into still exist. The
// site and the environment then go in the reverse order of their creation.
void TestOrbSdkRadiometry::cleanupTestCase()
{
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_site.reset();
    m_env.reset();
}

void TestOrbSdkRadiometry::rulesOfAChannel()
{
    const Answer answer = Ask([&] { return m_module->QueryRadiometryRules(kThermal, 1); });
    QCOMPARE(answer.type, 11064);
    QCOMPARE(answer.result, 0);
    // The message carries the full identifier, upper bits included, unlike the records checked in
    // readingsEveryMinute.
    QCOMPARE(answer.device, kThermal);
    QCOMPARE(int(answer.rules.size()), 7);
    QCOMPARE(answer.rules.at(0).strName, std::string("Burner"));
    // A rule may have an empty name: it is still listed and keeps its place.
    QCOMPARE(answer.rules.at(2).strName, std::string());
    // The first of the line rules. Their readings are asked for by this meter type below and come
    // with the keys 4 and 5.
    QCOMPARE(answer.rules.at(3).nMeterType, 2);
    QCOMPARE(answer.rules.at(6).nRuleKey2, 7);

    // The visible-light channel has none.
    const Answer visible = Ask([&] { return m_module->QueryRadiometryRules(kThermal, 0); });
    QCOMPARE(visible.result, 0);
    QVERIFY(visible.rules.empty());
}

void TestOrbSdkRadiometry::readingsEveryMinute()
{
    // Yesterday, so the whole range is past, and half a minute after the hour, so the first full
    // minute inside it is 10:01 and not 10:00.
    const QDateTime start(QDate::currentDate().addDays(-1), QTime(10, 0, 30));
    OrbSdk::RadiometryQuery_t query = Query(kThermal, 1, 2, start, 5);
    const Answer answer = Ask([&] { return m_module->QueryRadiometryData(&query); });
    QCOMPARE(answer.type, 11065);
    QCOMPARE(answer.result, 0);
    // 10:01 to 10:05, the two line rules in each minute.
    QCOMPARE(int(answer.data.size()), 10);
    for (size_t i = 0; i < answer.data.size(); ++i) {
        const OrbSdk::RadiometryData_t& record = answer.data.at(i);
        // Two records share a minute, so i / 2 counts minutes: record 7 belongs to 10:04 and,
        // being odd, to key 5. The expected time has zero seconds, so readings must lie on the
        // full minute although the range starts at second 30.
        QCOMPARE(Fields(record, Qt::LocalTime), QDateTime(start.date(), QTime(10, 1 + int(i / 2))));
        QCOMPARE(record.nMeterType, 2);
        QCOMPARE(record.nRuleKey2, i % 2 == 0 ? 4 : 5);
        QCOMPARE(record.nChannel, 1);
        // 0x500000030 cut to 32 bits leaves 0x30, so a record cannot be compared with kThermal
        // directly.
        QCOMPARE(record.nDeviceID, 0x30);
    }
    QVERIFY(answer.data.at(0).fTemperature > 50 && answer.data.at(0).fTemperature < 60);
    // Asked again, the camera tells the same.
    const Answer again = Ask([&] { return m_module->QueryRadiometryData(&query); });
    // Record 3 is the second line rule at 10:02. The reading has to depend on the rule and the
    // minute, not on when it is asked for.
    QCOMPARE(again.data.at(3).fTemperature, answer.data.at(3).fTemperature);

    // Nothing of the future.
    OrbSdk::RadiometryQuery_t ahead = Query(kThermal, 1, 1, QDateTime::currentDateTime().addSecs(120), 10);
    QVERIFY(Ask([&] { return m_module->QueryRadiometryData(&ahead); }).data.empty());
}

// Result 1 covers an unfit device, a missing channel and an offline camera alike. Only the missing
// right has its own result, 2.
void TestOrbSdkRadiometry::results_data()
{
    QTest::addColumn<qint64>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("result");
    QTest::newRow("answered") << kThermal << 1 << false << 0;
    QTest::newRow("not a thermal camera") << kDome << 0 << false << 1;
    QTest::newRow("no such channel") << kThermal << 2 << false << 1;
    // Same camera and channel as the first row, so the account is the only difference.
    QTest::newRow("account without the right") << kGuest << 1 << false << 2;
    QTest::newRow("offline") << kThermal << 1 << true << 1;
}

void TestOrbSdkRadiometry::results()
{
    QFETCH(qint64, device);
    QFETCH(int, channel);
    QFETCH(bool, offline);
    QFETCH(int, result);
    // Set for each row, so no row depends on the state the one before it left.
    QVERIFY(m_site->Site()->SetOnline("KVTH0022", !offline));
    // Ten minutes that began an hour ago are wholly past, so the answered row must bring readings
    // and an empty list there is an error.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-3600);
    OrbSdk::RadiometryQuery_t query = Query(device, channel, 1, start, 10);
    const Answer rules = Ask([&] { return m_module->QueryRadiometryRules(device, channel); });
    const Answer data = Ask([&] { return m_module->QueryRadiometryData(&query); });
    // Back online before the comparisons: a failing QCOMPARE leaves the function at once and would
    // otherwise keep the camera offline for the tests after it.
    QVERIFY(m_site->Site()->SetOnline("KVTH0022", true));
    QCOMPARE(rules.result, result);
    QCOMPARE(data.result, result);
    // Checked both ways: a success must bring rules and a failure must bring none.
    QCOMPARE(rules.rules.empty(), result != 0);
    QCOMPARE(data.data.empty(), result != 0);

    // Refused before anything is sent.
    QCOMPARE(m_module->QueryRadiometryRules(42, 1), -1);
    QCOMPARE(m_module->QueryRadiometryData(nullptr), -1);
    OrbSdk::RadiometryQuery_t backwards = query;
    // One millisecond before the start is enough for a refusal.
    backwards.nEndTime = backwards.nStartTime - 1;
    QCOMPARE(m_module->QueryRadiometryData(&backwards), -1);
}

void TestOrbSdkRadiometry::pushedReadings()
{
    const QDateTime minute = QDateTime::currentDateTimeUtc().addSecs(-7200);
    // Nothing is asked for here, so Ask does not fit: the site pushes the report and the log is
    // watched directly.
    const size_t before = m_answers.Count();
    QVERIFY(m_site->Site()->ReportRadiometry("KVTH0022", minute.toMSecsSinceEpoch()));
    // Once for each identifier the SDK holds the camera under.
    QTRY_COMPARE(m_answers.Count(), before + 2);
    // Either of the two identifiers may come last, so the device is not compared.
    const Answer report = m_answers.Last();
    QCOMPARE(report.type, 11063);
    QCOMPARE(report.result, 0);
    QCOMPARE(int(report.data.size()), 7);
    // The report is stamped with the full minute: 14:37:52 becomes 14:37:00. Built as UTC, since
    // reading the fields as local time would be off by the zone's offset.
    const QDateTime expected(minute.date(), QTime(minute.time().hour(), minute.time().minute()), Qt::UTC);
    QCOMPARE(Fields(report.data.at(0), Qt::UTC), expected);
    // The dome measures no temperatures, so the site refuses to report for it.
    QVERIFY(!m_site->Site()->ReportRadiometry("KVC4D0003", minute.toMSecsSinceEpoch()));
}

QTEST_MAIN(TestOrbSdkRadiometry)
#include "tst_orbsdkradiometry.moc"
