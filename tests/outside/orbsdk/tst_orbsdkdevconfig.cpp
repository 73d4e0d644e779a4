#include <QtTest>

#include <mutex>

#include "orbsdk/orbsdkdevconfigex.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simdevicelog.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall NVR" serial="DLOG-NVR-1" address="10.0.2.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
</SimSite>
)";

// One answer as the callback saw it.
struct Answer
{
    int kind = 0;
    int subType = 0;
    int result = 0;
    const void* record = nullptr;
    int state = -1;
    int count = 0;
    int errorCode = 0;
    QStringList times;
    QStringList types;
    QStringList users;
    QStringList details;
};

struct Answers
{
    std::mutex mutex;
    QList<Answer> list;

    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list.size();
    }
    Answer TakeFirst()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list.isEmpty() ? Answer() : list.takeFirst();
    }
};

int OnMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    Answer answer;
    answer.kind = message->nMsgType;
    answer.subType = message->nSubType;
    answer.result = message->nResult;
    answer.record = message->pData;
    if (auto* log = static_cast<OrbSdk::DevConfigEx_Log*>(message->pData)) {
        answer.state = log->nState;
        answer.count = log->nCount;
        answer.errorCode = log->nErrorCode;
        for (int i = 0; i < log->nCount; ++i) {
            answer.times << QString::fromUtf8(log->items[i].strTime.c_str());
            answer.types << QString::fromUtf8(log->items[i].strType.c_str());
            answer.users << QString::fromUtf8(log->items[i].strUser.c_str());
            answer.details << QString::fromUtf8(log->items[i].strDetail.c_str());
        }
    }
    auto* answers = static_cast<Answers*>(user);
    std::lock_guard<std::mutex> lock(answers->mutex);
    answers->list << answer;
    return 0;
}

QString Local(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
} // namespace

class TestOrbSdkDevConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deviceLogComesInBatchesOfAHundredUntilStopped();
    void categoryKeywordPicksTypes_data();
    void categoryKeywordPicksTypes();
    void refusalsCarryTheirErrorCode();
    void logHoldsTheClientsLoginAndClockChanges();
    void recordGivenUpInFlightStaysValidForItsAnswer();

private:
    OrbSdk::DevConfigEx_Log* NewRecord(const char* password = "pw", const char* address = "10.0.2.5")
    {
        OrbSdk::DevLogin_Info login;
        login.nDeviceID = 0x10000000bLL;
        login.strAddress = address;
        login.nPort = 37777;
        login.strUser = "admin";
        login.strPassword = password;
        return new OrbSdk::DevConfigEx_Log(login, false);
    }
    // Sends the record in its state and waits for the answer.
    Answer Send(OrbSdk::DevConfigEx_Log* record)
    {
        if (m_config->GetDevConfigEx(record) != 0)
            return Answer();
        if (!QTest::qWaitFor([&] { return m_answers.Count() > 0; }, KorvaneTest::WaitMs(5000)))
            return Answer();
        return m_answers.TakeFirst();
    }
    // A range of the day before yesterday that starts on an entry of the schedule.
    static int64_t PastStart()
    {
        const int64_t step = Sim::DeviceLogStepSecs();
        return (QDateTime::currentSecsSinceEpoch() - 2 * 86400) / step * step;
    }

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKDevConfig* m_config = nullptr;
    Answers m_answers;
};

void TestOrbSdkDevConfig::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

void TestOrbSdkDevConfig::init()
{
    m_env.reset(new KorvaneTestEnv);
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_config = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_entity->GetModule(33));
    QVERIFY(m_config);
    QCOMPARE(m_config->RegisterCallback(&OnMessage, &m_answers), 0);
}

void TestOrbSdkDevConfig::cleanup()
{
    m_config->UnregisterCallback(&OnMessage, &m_answers);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_env.reset();
    std::lock_guard<std::mutex> lock(m_answers.mutex);
    m_answers.list.clear();
}

void TestOrbSdkDevConfig::deviceLogComesInBatchesOfAHundredUntilStopped()
{
    OrbSdk::DevConfigEx_Log* record = NewRecord();
    QCOMPARE(record->GetType(), 57);
    const int64_t start = PastStart();
    record->strStartTime = Local(start).toStdString();
    record->strEndTime = Local(start + 249 * Sim::DeviceLogStepSecs()).toStdString();
    record->nState = 0;

    QList<int> batches;
    QStringList times;
    for (;;) {
        const Answer answer = Send(record);
        QCOMPARE(answer.kind, 763);
        QCOMPARE(answer.subType, 57);
        QCOMPARE(answer.record, static_cast<const void*>(record));
        QCOMPARE(answer.result, 0);
        QCOMPARE(answer.count, answer.times.size());
        batches << answer.count;
        times << answer.times;
        if (batches.size() == 1) {
            const std::vector<Sim::DeviceLogEntry> expected = Sim::ScheduledDeviceLog(start, start);
            QCOMPARE(answer.types.first(), QString::fromStdString(expected.front().type));
            QCOMPARE(answer.users.first(), QString::fromStdString(expected.front().user));
            QCOMPARE(answer.details.first(), QString::fromStdString(expected.front().detail));
        }
        if (answer.count == 0)
            break;
        QVERIFY(batches.size() < 10);
        record->nState = 1;
        record->nCount = 0;
    }
    QCOMPARE(batches, (QList<int>{100, 100, 50, 0}));
    QCOMPARE(times.size(), 250);
    QCOMPARE(times.first(), Local(start));
    QCOMPARE(times.last(), Local(start + 249 * Sim::DeviceLogStepSecs()));
    QStringList sorted = times;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(times, sorted);

    record->nState = 2;
    const Answer stop = Send(record);
    QCOMPARE(stop.result, 0);
    QCOMPARE(stop.state, 2);
    QCOMPARE(stop.count, 0);
    // Once stopped, the query cannot be continued.
    record->nState = 1;
    QCOMPARE(Send(record).result, -1);
    record->Release();
}

void TestOrbSdkDevConfig::categoryKeywordPicksTypes_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("storage") << "Storage" << "Storage.";
    QTest::newRow("clear log") << "Log.Clear" << "Log.Clear";
    QTest::newRow("remote device, not remote") << "RemoteDevice" << "RemoteDevice.";
    QTest::newRow("a category the device lacks") << "Nothing" << "";
}

void TestOrbSdkDevConfig::categoryKeywordPicksTypes()
{
    QFETCH(QString, keyword);
    QFETCH(QString, prefix);
    OrbSdk::DevConfigEx_Log* record = NewRecord();
    const int64_t start = PastStart();
    record->strStartTime = Local(start).toStdString();
    record->strEndTime = Local(start + 86399).toStdString();
    record->strLogType = keyword.toStdString();
    const Answer answer = Send(record);
    QCOMPARE(answer.result, 0);
    // 288 entries a day, one ninth of them in each category.
    QCOMPARE(answer.count, prefix.isEmpty() ? 0 : 32);
    for (const QString& type : answer.types)
        QVERIFY2(type.startsWith(prefix), qPrintable(type));
    record->Release();
}

void TestOrbSdkDevConfig::refusalsCarryTheirErrorCode()
{
    const int64_t start = PastStart();
    struct Case
    {
        const char* password;
        const char* address;
        const char* end;
        int errorCode;
    };
    const QByteArray end = Local(start + 600).toLatin1();
    const Case cases[] = {
        {"wrong", "10.0.2.5", end.constData(), 0x11010029},
        {"pw", "10.0.2.99", end.constData(), 0x11010001},
        {"pw", "10.0.2.5", "yesterday", 0x11010001},
    };
    for (const Case& c : cases) {
        OrbSdk::DevConfigEx_Log* record = NewRecord(c.password, c.address);
        record->strStartTime = Local(start).toStdString();
        record->strEndTime = c.end;
        const Answer answer = Send(record);
        QCOMPARE(answer.result, -1);
        QCOMPARE(answer.errorCode, c.errorCode);
        QCOMPARE(answer.count, 0);
        record->Release();
    }
    // A next batch without a started query.
    OrbSdk::DevConfigEx_Log* record = NewRecord();
    record->nState = 1;
    QCOMPARE(Send(record).result, -1);
    record->Release();
    QCOMPARE(m_config->GetDevConfigEx(nullptr), -1);
}

void TestOrbSdkDevConfig::logHoldsTheClientsLoginAndClockChanges()
{
    const int64_t before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(Sim::Site::Instance()->SetClock("DLOG-NVR-1", QDateTime::currentMSecsSinceEpoch()));
    OrbSdk::DevConfigEx_Log* record = NewRecord();
    record->strStartTime = Local(before - 1).toStdString();
    record->strEndTime = Local(before + 600).toStdString();
    record->strLogType = "Account";
    const Answer account = Send(record);
    QCOMPARE(account.result, 0);
    // The schedule's own logins name an address only; the client's login says how it came in. Logins of
    // the tests before this one may fall in the second before it, so this query's own login is looked for.
    bool clientLogin = false;
    for (int i = 0; i < account.count; ++i) {
        QVERIFY(account.types.at(i).startsWith(QLatin1String("Account.")));
        if (account.details.at(i).contains(QLatin1String("\"Type\":\"Remote\""))) {
            QCOMPARE(account.users.at(i), QStringLiteral("admin"));
            clientLogin = clientLogin || account.times.at(i) >= Local(before);
        }
    }
    QVERIFY(clientLogin);

    record->strLogType = "System";
    record->nState = 0;
    const Answer system = Send(record);
    QVERIFY(system.types.contains(QStringLiteral("System.SetTime")));
    record->Release();
}

void TestOrbSdkDevConfig::recordGivenUpInFlightStaysValidForItsAnswer()
{
    OrbSdk::DevConfigEx_Log* record = NewRecord();
    const int64_t start = PastStart();
    record->strStartTime = Local(start).toStdString();
    record->strEndTime = Local(start + 3000).toStdString();
    QCOMPARE(m_config->GetDevConfigEx(record), 0);
    record->Release();
    QTRY_COMPARE(m_answers.Count(), 1);
    const Answer answer = m_answers.TakeFirst();
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.count, 11);
}

QTEST_MAIN(TestOrbSdkDevConfig)
#include "tst_orbsdkdevconfig.moc"
