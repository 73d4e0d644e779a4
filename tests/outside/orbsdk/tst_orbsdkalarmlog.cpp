#include <QtTest>

#include <cstring>
#include <mutex>
#include <thread>

#include "orbsdk/orbsdkalarmlog.h"
#include "orbsdk/orbsdkalarmquery.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall NVR" serial="LOG-NVR-1" address="10.0.1.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
    <AlarmInputs count="3" prefix="In"/>
  </Device>
</SimSite>
)";

const int64_t kDevice = 0x100000009LL; // beyond 32 bits: must not be narrowed
const int64_t kT0 = 1700000000;

// One answer as the receiver keeps it: the message's values and a copy of its records.
struct Answer
{
    int sequence = 0;
    int result = 0;
    int offset = 0;
    int count = 0;
    QByteArray text;
    OrbSdk::AlarmLogQuery query;
    std::vector<OrbSdk::AlarmLogRecord> records;
    bool onCallerThread = false;
};

struct Answers
{
    std::mutex mutex;
    QList<Answer> list;
    std::thread::id caller = std::this_thread::get_id();
    int alarms = 0;

    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list.size();
    }
    int AlarmCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return alarms;
    }
    Answer Take(int sequence)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].sequence == sequence)
                return list.takeAt(i);
        }
        return Answer();
    }
};

int OnMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* answers = static_cast<Answers*>(user);
    std::lock_guard<std::mutex> lock(answers->mutex);
    if (message->nMsgType == OrbSdk::ORBSDK_MSG_ALARM)
        ++answers->alarms;
    auto* found = dynamic_cast<OrbSdk::MutiQueryAlarmMsg*>(message);
    if (!found || found->nMsgType != 461)
        return 0;
    Answer answer;
    answer.sequence = found->nSequence;
    answer.result = found->nResult;
    answer.offset = found->nOffset;
    answer.count = found->nCount;
    answer.text = QByteArray(found->szText);
    answer.query = found->stuQuery;
    answer.records.assign(found->pRecords, found->pRecords + found->nRecordNum);
    answer.onCallerThread = std::this_thread::get_id() == answers->caller;
    answers->list.append(answer);
    return 0;
}

OrbSdk::AlarmLogQuery Condition(int64_t device, int64_t start, int64_t end, const char* types)
{
    OrbSdk::AlarmLogQuery query;
    std::snprintf(query.szDeviceId, sizeof query.szDeviceId, "%lld", static_cast<long long>(device));
    query.nStartTime = start;
    query.nEndTime = end;
    query.nFlag = 1;
    query.nDeviceType = 3;
    std::strncpy(query.szAlarmTypes, types, sizeof query.szAlarmTypes - 1);
    return query;
}

std::string Local(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

OrbSdk::AlarmLogRow Row(int64_t device, int type, int64_t time, const std::string& extra = std::string())
{
    OrbSdk::AlarmLogRow row;
    row.deviceCode = device;
    row.channelSeq = int(time % 4);
    row.alarmType = type;
    row.alarmStat = 1 + int(time % 2);
    row.alarmDate = Local(time);
    row.devType = 3;
    row.extraText = extra;
    row.picPath = "/pics/" + std::to_string(time) + ".jpg";
    return row;
}
} // namespace

class TestOrbSdkAlarmLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void logOfEarlierRunsComesInBatches();
    void conditionPicksDeviceTimeTypesAndKeyword();
    void malformedQueriesAreRefused();
    void siteAlarmsAreFoundAfterARestart();
    void anAlarmThatArrivesAsTheModuleStopsIsLogged();

private:
    // Asks and waits for the answer.
    Answer Ask(const OrbSdk::AlarmLogQuery& query, int offset, int count, const char* keyword = nullptr)
    {
        const int sequence = m_alarm->QueryAlarmLog(&query, offset, count, "", keyword);
        if (sequence <= 0)
            return Answer();
        if (!QTest::qWaitFor([&] {
                std::lock_guard<std::mutex> lock(m_answers.mutex);
                for (const Answer& answer : m_answers.list) {
                    if (answer.sequence == sequence)
                        return true;
                }
                return false;
            }, KorvaneTest::WaitMs(5000)))
            return Answer();
        return m_answers.Take(sequence);
    }
    void StartEntity()
    {
        OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
        m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
        m_alarm = dynamic_cast<OrbSdk::IORBSDKAlarm*>(m_entity->GetModule(7));
        m_alarm->RegisterCallback(&OnMessage, &m_answers);
    }
    bool AddRecorder()
    {
        auto* devices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(100));
        OrbSdk::SdkDevice_Info device;
        device.nDeviceID = kDevice;
        device.strSerialNumber = "LOG-NVR-1";
        device.strAddress = "10.0.1.5";
        device.nPort = 37777;
        return devices != nullptr && devices->AddDevice(device) == 0;
    }
    void StopEntity()
    {
        if (!m_entity)
            return;
        m_alarm->UnregisterCallback(&OnMessage, &m_answers);
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
        m_entity = nullptr;
        m_alarm = nullptr;
    }

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKAlarm* m_alarm = nullptr;
    Answers m_answers;
};

void TestOrbSdkAlarmLog::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

void TestOrbSdkAlarmLog::init()
{
    m_env.reset(new KorvaneTestEnv);
}

void TestOrbSdkAlarmLog::cleanup()
{
    StopEntity();
    m_env.reset();
    std::lock_guard<std::mutex> lock(m_answers.mutex);
    m_answers.list.clear();
    m_answers.alarms = 0;
}

void TestOrbSdkAlarmLog::logOfEarlierRunsComesInBatches()
{
    {
        // An earlier run's log: 1200 alarms of the device, and others around them.
        OrbSdk::CAlarmLog log(m_env->ConfigDir().toStdString());
        std::vector<OrbSdk::AlarmLogRow> rows;
        for (int i = 0; i < 1200; ++i)
            rows.push_back(Row(kDevice, 2, kT0 + i, i == 0 ? "state text" : ""));
        rows.push_back(Row(kDevice + 1, 2, kT0 + 5));
        rows.push_back(Row(kDevice, 3, kT0 + 6));
        QVERIFY(log.Write(rows));
    }
    StartEntity();
    const OrbSdk::AlarmLogQuery query = Condition(kDevice, kT0 - 10, kT0 + 5000, "(2)");
    QList<int> sizes;
    int offset = 0;
    for (;;) {
        const Answer answer = Ask(query, offset, 500);
        QVERIFY(answer.sequence > 0);
        QCOMPARE(answer.result, 0);
        QCOMPARE(answer.offset, offset);
        QCOMPARE(answer.count, 500);
        QVERIFY(!answer.onCallerThread);
        QCOMPARE(QByteArray(answer.query.szAlarmTypes), QByteArray("(2)"));
        sizes << int(answer.records.size());
        for (size_t i = 0; i < answer.records.size(); ++i)
            QCOMPARE(answer.records[i].nAlarmTime, kT0 + offset + int64_t(i));
        if (offset == 0) {
            const OrbSdk::AlarmLogRecord& first = answer.records.front();
            QCOMPARE(first.nAlarmType, 2);
            QCOMPARE(first.nStatus, 1);
            QCOMPARE(QByteArray(first.szDeviceId), QByteArray::number(qlonglong(kDevice)));
            QCOMPARE(first.nChannel, int(kT0 % 4));
            QCOMPARE(first.nDeviceType, 3);
            QCOMPARE(first.nDealState, 16);
            QCOMPARE(QByteArray(first.szExtraText), QByteArray("state text"));
            QCOMPARE(QByteArray(first.szPicPath), QByteArray("/pics/") + QByteArray::number(qlonglong(kT0)) + ".jpg");
        }
        if (answer.records.size() < 500)
            break;
        offset += int(answer.records.size());
    }
    QCOMPARE(sizes, (QList<int>{500, 500, 200}));
}

void TestOrbSdkAlarmLog::conditionPicksDeviceTimeTypesAndKeyword()
{
    {
        OrbSdk::CAlarmLog log(m_env->ConfigDir().toStdString());
        QVERIFY(log.Write({Row(kDevice, 2, kT0), Row(kDevice, 3, kT0 + 10, "O'Neil"), Row(kDevice, 302, kT0 + 20, "human"),
                           Row(kDevice, 3, kT0 + 30, "100%"), Row(kDevice, 3, kT0 + 40, "a_b"),
                           Row(kDevice + 1, 3, kT0 + 10)}));
    }
    StartEntity();
    const auto times = [&](const char* types, int64_t start, int64_t end, const char* keyword) {
        QList<qint64> found;
        const Answer answer = Ask(Condition(kDevice, start, end, types), 0, 500, keyword);
        if (answer.sequence <= 0)
            found << -1;
        for (const OrbSdk::AlarmLogRecord& record : answer.records)
            found << record.nAlarmTime - kT0;
        return found;
    };
    QCOMPARE(times("(2,3,302)", kT0, kT0 + 40, nullptr), (QList<qint64>{0, 10, 20, 30, 40}));
    QCOMPARE(times("(3)", kT0 + 10, kT0 + 30, nullptr), (QList<qint64>{10, 30}));
    QCOMPARE(times("(302,2)", kT0, kT0 + 40, ""), (QList<qint64>{0, 20}));
    QCOMPARE(times("()", kT0, kT0 + 40, nullptr), (QList<qint64>{}));
    QCOMPARE(times("(3,302)", kT0, kT0 + 40, "O'Neil"), (QList<qint64>{10}));
    QCOMPARE(times("(3,302)", kT0, kT0 + 40, "%"), (QList<qint64>{30}));
    QCOMPARE(times("(3,302)", kT0, kT0 + 40, "_"), (QList<qint64>{40}));
    QCOMPARE(times("(3,302)", kT0, kT0 + 40, "HUM"), (QList<qint64>{20}));
    QCOMPARE(times("(3)", kT0 + 50, kT0 + 40, nullptr), (QList<qint64>{}));
}

void TestOrbSdkAlarmLog::malformedQueriesAreRefused()
{
    StartEntity();
    const OrbSdk::AlarmLogQuery good = Condition(kDevice, kT0, kT0 + 10, "(2,3)");
    QCOMPARE(m_alarm->QueryAlarmLog(nullptr, 0, 500, "", nullptr), -1);
    QCOMPARE(m_alarm->QueryAlarmLog(&good, -1, 500, "", nullptr), -1);
    QCOMPARE(m_alarm->QueryAlarmLog(&good, 0, 0, "", nullptr), -1);
    for (const char* types : {"2,3", "(2;3)", "(2,,3)", "(2,3", "(2) or 1=1", "(a)", "(99999999999)"}) {
        const OrbSdk::AlarmLogQuery bad = Condition(kDevice, kT0, kT0 + 10, types);
        QVERIFY2(m_alarm->QueryAlarmLog(&bad, 0, 500, "", nullptr) == -1, types);
    }
    OrbSdk::AlarmLogQuery badDevice = good;
    std::strcpy(badDevice.szDeviceId, "12 OR 1=1");
    QCOMPARE(m_alarm->QueryAlarmLog(&badDevice, 0, 500, "", nullptr), -1);
    badDevice.szDeviceId[0] = '\0';
    QCOMPARE(m_alarm->QueryAlarmLog(&badDevice, 0, 500, "", nullptr), -1);

    const int first = m_alarm->QueryAlarmLog(&good, 0, 500, "", nullptr);
    const int second = m_alarm->QueryAlarmLog(&good, 0, 500, "", nullptr);
    QVERIFY(first > 0 && second > first);
    QTRY_COMPARE(m_answers.Count(), 2);
}

void TestOrbSdkAlarmLog::siteAlarmsAreFoundAfterARestart()
{
    StartEntity();
    QVERIFY(AddRecorder());
    const int64_t before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(Sim::Site::Instance()->SetAlarmInput("LOG-NVR-1", 2, true));
    QVERIFY(Sim::Site::Instance()->SetAlarmInput("LOG-NVR-1", 2, false));
    QTRY_COMPARE(m_answers.AlarmCount(), 2);
    StopEntity();

    StartEntity();
    const Answer answer = Ask(Condition(kDevice, before - 1, QDateTime::currentSecsSinceEpoch() + 1, "(2)"), 0, 500);
    QCOMPARE(int(answer.records.size()), 2);
    QCOMPARE(answer.records[0].nStatus, 1);
    QCOMPARE(answer.records[1].nStatus, 2);
    for (const OrbSdk::AlarmLogRecord& record : answer.records) {
        QCOMPARE(record.nAlarmType, 2);
        QCOMPARE(record.nChannel, 2);
        QCOMPARE(record.nDeviceType, 3);
        QVERIFY(record.nAlarmTime >= before);
    }
}

void TestOrbSdkAlarmLog::anAlarmThatArrivesAsTheModuleStopsIsLogged()
{
    StartEntity();
    QVERIFY(AddRecorder());
    const int64_t before = QDateTime::currentSecsSinceEpoch();
    // The site hands the alarm to the module, which stops before its next batch would be written.
    QVERIFY(Sim::Site::Instance()->SetAlarmInput("LOG-NVR-1", 1, true));
    Sim::Site::Instance()->Flush();
    StopEntity();

    StartEntity();
    const Answer answer = Ask(Condition(kDevice, before - 1, QDateTime::currentSecsSinceEpoch() + 1, "(2)"), 0, 500);
    QCOMPARE(int(answer.records.size()), 1);
    QCOMPARE(answer.records[0].nAlarmType, 2);
    QCOMPARE(answer.records[0].nChannel, 1);
}

QTEST_MAIN(TestOrbSdkAlarmLog)
#include "tst_orbsdkalarmlog.moc"
