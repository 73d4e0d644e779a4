// Module 101 of the SDK entity: the sensors of IoT hosts and their readings, answered from the simulated
// site on the module's thread.

#include <QtTest>

#include <mutex>
#include <vector>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "orbsdk/orbsdksensormsg.h"
#include "support/korvanetestenv.h"
#include "support/sdkdevice.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {
// One shape for both kinds of sensor message. A sensor list leaves batch at -1 and data empty,
// while a data message leaves sensors empty.
struct Received
{
    int type = 0;
    int result = 0;
    qint64 device = -1;
    int batch = -1;
    std::vector<OrbSdk::OrbSensorInfo_t> sensors;
    std::vector<OrbSdk::OrbSensorData_t> data;
};

// Where the module's thread and the test's thread meet: Callback adds messages, Take and Has read
// them. Each access to the vector holds the mutex.
struct Inbox
{
    std::mutex mutex;
    std::vector<Received> all;

    // Static, because the module is given a plain function and a user pointer. The pointer leads
    // back to the Inbox, so the Inbox must outlive the registration.
    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        if (!message || !user)
            return -1;
        Received got;
        got.type = message->nMsgType;
        got.result = message->nResult;
        if (auto* list = dynamic_cast<OrbSdk::ORBSDKSensorListMsg*>(message)) {
            got.device = list->nDeviceID;
            got.sensors = list->vecSensor;
        } else if (auto* data = dynamic_cast<OrbSdk::ORBSDKSensorDataMsg*>(message)) {
            // The begin and end of a query arrive here as well as its batches, and nMsgType tells
            // them apart.
            got.device = data->nDeviceID;
            got.batch = data->nBatch;
            got.data = data->vecData;
        } else {
            // Messages of other classes are dropped, so the tests can count what they took without
            // filtering.
            return 0;
        }
        auto* self = static_cast<Inbox*>(user);
        // Locked only once the copy is complete, so the test's thread waits for no more than the
        // move into the vector.
        std::lock_guard<std::mutex> lock(self->mutex);
        self->all.push_back(std::move(got));
        return 0;
    }
    // Swapping hands over everything and leaves the inbox empty under one lock, so a message
    // arriving meanwhile is neither lost nor taken twice.
    std::vector<Received> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Received> taken;
        taken.swap(all);
        return taken;
    }
    // Looks without removing, because QTRY_VERIFY evaluates it again and again. The test then
    // fetches the messages with Take.
    bool Has(int type, qint64 device)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::any_of(all.begin(), all.end(),
                           [&](const Received& r) { return r.type == type && r.device == device; });
    }
};

const qint64 kHost = 20;      // KVIO0020: four sensors at two access points
const qint64 kBox = 21;       // KVIO0021
const qint64 kNoHost = 99;    // not held by the module

qint64 Ms(const QDateTime& time)
{
    return time.toMSecsSinceEpoch();
}
} // namespace

class TestOrbSdkSensors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void recordLayout();
    void sensorList();
    void dataInTimeOrderAndBatches();
    void dataFilters_data();
    void dataFilters();
    void refusals_data();
    void refusals();
    void cancelStopsDelivery();

private:
    // The answers of one data query up to its end (or its refusal).
    std::vector<Received> Query(qint64 device, int accessPoint, const QDateTime& begin, const QDateTime& end,
                                const std::set<int32_t>& types, const std::set<int32_t>& statuses)
    {
        // A query refused at the call gives an empty vector. One refused by the host gives a
        // single message with its result.
        if (m_module->QuerySensorData(device, accessPoint, Ms(begin), Ms(end), types, statuses) != 0)
            return {};
        std::vector<Received> got;
        QDeadlineTimer deadline(KorvaneTest::WaitMs(10000));
        while (!deadline.hasExpired()) {
            // Takes messages of any device, so leftovers of an earlier query would be mixed in.
            // Start with an empty inbox, as init() leaves it.
            for (Received& r : m_inbox.Take())
                got.push_back(std::move(r));
            // There are two ways to be finished: the end message came, or the first message
            // carries a failure, after which no end follows. Without the second check a refusal
            // would wait out the whole deadline. If the deadline passes, the part received so far
            // is returned.
            if (!got.empty() && (got.back().type == OrbSdk::ORBSDK_MSG_SENSOR_DATA_END || got.front().result != 0))
                break;
            QTest::qWait(5);
        }
        return got;
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKDataQuery* m_module = nullptr;
    // Registered by address with the module. It stays valid until cleanupTestCase has released the
    // entity.
    Inbox m_inbox;
    QDateTime m_dayStart;   // yesterday 00:00 local time, well inside what the hosts keep
};

void TestOrbSdkSensors::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    // The module goes by its older names too.
    m_module = dynamic_cast<OrbSdk::IORBSDKDevExtension*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY));
    // The cast gives null if the module lacks the interface, and this stops the setup before the
    // pointer is used.
    QVERIFY(m_module);
    QCOMPARE(m_module->RegisterCallback(&Inbox::Callback, &m_inbox), 0);
    AddSdkDevice(m_entity, kHost, "KVIO0020", "192.168.1.170", 2);
    AddSdkDevice(m_entity, kBox, "KVIO0021", "192.168.1.171", 1);
    // Worked out once, so a run across midnight still uses the same day in every test.
    m_dayStart = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0));
}

// The entity is released first, so nothing calls into the inbox or asks the site once the site is
// gone.
void TestOrbSdkSensors::cleanupTestCase()
{
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_site.reset();
    m_env.reset();
}

// QtTest runs this before each test and each data row. It undoes the offline and refusal settings
// and empties the inbox, so the order of the tests does not matter.
void TestOrbSdkSensors::init()
{
    QVERIFY(m_site->Site()->SetOnline("KVIO0020", true));
    QVERIFY(m_site->Site()->SetSensorAnswer("KVIO0020", Sim::Site::SensorAnswer::Normal));
    m_inbox.Take();
}

// Pins a binary layout: adding, removing or reordering fields ahead of these members moves them
// and fails here. The numbers fit a 64-bit build, where the pointer to the virtual table takes the
// first 8 bytes.
void TestOrbSdkSensors::recordLayout()
{
    // Receivers read the vectors at fixed places of the message objects.
    OrbSdk::ORBSDKSensorListMsg list;
    OrbSdk::ORBSDKSensorDataMsg data;
    // Measures the distance in bytes on a real object, since offsetof is not guaranteed for
    // classes with virtual functions.
    auto at = [](const void* object, const void* member) {
        return static_cast<const char*>(member) - static_cast<const char*>(object);
    };
    QCOMPARE(at(&list, &list.nMsgType), 8);
    QCOMPARE(at(&list, &list.nResult), 20);
    QCOMPARE(at(&list, &list.vecSensor), 32);
    QCOMPARE(at(&data, &data.vecData), 48);
}

void TestOrbSdkSensors::sensorList()
{
    QCOMPARE(m_module->QuerySensorList(kHost), 0);
    QTRY_VERIFY(m_inbox.Has(OrbSdk::ORBSDK_MSG_SENSOR_LIST, kHost));
    std::vector<Received> got = m_inbox.Take();
    // One message carries the whole list. It is not split into batches as readings are.
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].result, 0);
    QCOMPARE(got[0].sensors.size(), size_t(4));
    // Taken by position, so the order in which the host lists its sensors is checked too.
    const OrbSdk::OrbSensorInfo_t& second = got[0].sensors[1];
    QCOMPARE(second.nAccessPoint, 0);
    QCOMPARE(second.nKey, 2);
    QCOMPARE(second.nSensorType, 12);
    QCOMPARE(second.nPreviewChannel, 1);
    QCOMPARE(QString::fromStdString(second.strName), QStringLiteral("Humidedad"));

    // An offline host answers with a failure and no sensors; a device the module does not hold gets nothing.
    QVERIFY(m_site->Site()->SetOnline("KVIO0020", false));
    // The call itself still succeeds: that the host is offline shows only in the answer.
    QCOMPARE(m_module->QuerySensorList(kHost), 0);
    QTRY_VERIFY(m_inbox.Has(OrbSdk::ORBSDK_MSG_SENSOR_LIST, kHost));
    got = m_inbox.Take();
    QCOMPARE(got[0].result, OrbSdk::kSensorFailed);
    QVERIFY(got[0].sensors.empty());
    // An unknown device is refused in the return value, so there is no answer to wait for.
    QCOMPARE(m_module->QuerySensorList(kNoHost), -1);
}

void TestOrbSdkSensors::dataInTimeOrderAndBatches()
{
    // A whole day of four sensors: 288 times 4 readings, in batches of at most 500.
    const std::vector<Received> got = Query(kHost, -1, m_dayStart, m_dayStart.addSecs(86399), {11, 12}, {0, 1, 2, 3, 4});
    // Guards front() and back() below, and ensures that begin and end are two separate messages.
    QVERIFY(got.size() >= 2);
    QCOMPARE(got.front().type, int(OrbSdk::ORBSDK_MSG_SENSOR_DATA_BEGIN));
    QCOMPARE(got.front().result, 0);
    QCOMPARE(got.back().type, int(OrbSdk::ORBSDK_MSG_SENSOR_DATA_END));
    std::vector<OrbSdk::OrbSensorData_t> all;
    // Skips the begin message at index 0 and the end message at the last index. Batches count from
    // 0, so the one at index 3 has number 2.
    for (size_t i = 1; i + 1 < got.size(); ++i) {
        QCOMPARE(got[i].type, int(OrbSdk::ORBSDK_MSG_SENSOR_DATA));
        QCOMPARE(got[i].batch, int(i - 1));
        QVERIFY(got[i].data.size() <= 500);
        // Joined in order of arrival, so the time check below also covers the step from one batch
        // to the next.
        all.insert(all.end(), got[i].data.begin(), got[i].data.end());
    }
    QCOMPARE(got.size(), size_t(5));   // begin, 500, 500, 152, end
    QCOMPARE(all.size(), size_t(288 * 4));
    QCOMPARE(all.front().nTime, m_dayStart.toSecsSinceEpoch());
    // Equal times are allowed, because the four sensors are read at the same moments.
    for (size_t i = 1; i < all.size(); ++i)
        QVERIFY(all[i - 1].nTime <= all[i].nTime);
    for (const OrbSdk::OrbSensorData_t& reading : all) {
        // Times are in seconds and lie on whole five minutes since the epoch, not at distances
        // from the start of the query.
        QCOMPARE(reading.nTime % 300, qint64(0));
        // The status follows the host's thresholds for the sensor (access point 0, temperature: 19 to 26).
        if (reading.nAccessPoint == 0 && reading.nSensorType == 11) {
            // Both limits still count as normal: 26 gives 0 and 27 gives 1, 19 gives 0 and 18
            // gives 2.
            const int expected = reading.nValue > 26 ? 1 : reading.nValue < 19 ? 2 : 0;
            QCOMPARE(reading.nStatus, expected);
        }
    }
}

// Access point -1 stands for all of them. The rows narrow the query by access point, by type and
// by status, so each filter is seen to work with the others open or closed.
void TestOrbSdkSensors::dataFilters_data()
{
    QTest::addColumn<int>("accessPoint");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("access point 1, humidity") << 1 << QList<int>{12} << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("all, temperature, normal") << -1 << QList<int>{11} << QList<int>{0};
    QTest::newRow("high humidity only") << -1 << QList<int>{11, 12} << QList<int>{3};
}

void TestOrbSdkSensors::dataFilters()
{
    QFETCH(int, accessPoint);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, statuses);
    const std::set<int32_t> typeSet(types.begin(), types.end());
    const std::set<int32_t> statusSet(statuses.begin(), statuses.end());
    const std::vector<Received> got = Query(kHost, accessPoint, m_dayStart, m_dayStart.addSecs(86399), typeSet, statusSet);
    // Query gives an empty vector when the call is refused, and the loops below would then check
    // nothing.
    QVERIFY(!got.empty());
    int count = 0;
    for (const Received& r : got) {
        for (const OrbSdk::OrbSensorData_t& reading : r.data) {
            QVERIFY(accessPoint == -1 || reading.nAccessPoint == accessPoint);
            QVERIFY(typeSet.count(reading.nSensorType));
            QVERIFY(statusSet.count(reading.nStatus));
            ++count;
        }
    }
    // Without this, an answer holding no readings would satisfy each filter check.
    QVERIFY(count > 0);
}

// The answers are stored as int and cast back in the test, so the enum needs no registration as a
// column type. A failed read and an offline host look the same to the caller; only the missing
// right has its own result.
void TestOrbSdkSensors::refusals_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("result");
    QTest::newRow("no right") << int(Sim::Site::SensorAnswer::NoRight) << true << int(OrbSdk::kSensorNoRight);
    QTest::newRow("failed read") << int(Sim::Site::SensorAnswer::Fail) << true << int(OrbSdk::kSensorFailed);
    QTest::newRow("offline") << int(Sim::Site::SensorAnswer::Normal) << false << int(OrbSdk::kSensorFailed);
}

void TestOrbSdkSensors::refusals()
{
    QFETCH(int, answer);
    QFETCH(bool, online);
    QFETCH(int, result);
    QVERIFY(m_site->Site()->SetSensorAnswer("KVIO0020", Sim::Site::SensorAnswer(answer)));
    QVERIFY(m_site->Site()->SetOnline("KVIO0020", online));
    const std::vector<Received> got = Query(kHost, -1, m_dayStart, m_dayStart.addSecs(3600), {11, 12}, {0, 1, 2, 3, 4});
    // The refusal arrives in the begin message, with neither batches nor an end after it.
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].type, int(OrbSdk::ORBSDK_MSG_SENSOR_DATA_BEGIN));
    QCOMPARE(got[0].result, result);
    // Nothing else follows a refusal: a later query of another host ends with nothing of this one.
    QVERIFY(!Query(kBox, -1, m_dayStart, m_dayStart.addSecs(3600), {11}, {0, 1, 2}).empty());
    for (const Received& r : m_inbox.Take())
        QVERIFY(r.device != kHost);
    // Both are refused at the call: a host the module does not hold, and a range whose begin,
    // 1000, lies after its end, 0.
    QCOMPARE(m_module->QuerySensorData(kNoHost, -1, 0, 1000, {11}, {0}), -1);
    QCOMPARE(m_module->QuerySensorData(kHost, -1, 1000, 0, {11}, {0}), -1);
}

void TestOrbSdkSensors::cancelStopsDelivery()
{
    // A week of four sensors comes in 17 batches; none arrives once the cancel returned. Thirty days of the
    // other host's two sensors take twice as long, so their end comes after the cancelled batches were due.
    const QDateTime end = QDateTime::currentDateTime();
    // Seven days of 288 readings from four sensors are 8064 readings, which at 500 a batch fill 16
    // batches and start a 17th.
    QCOMPARE(m_module->QuerySensorData(kHost, -1, Ms(end.addDays(-7)), Ms(end), {11, 12}, {0, 1, 2, 3, 4}), 0);
    // Waits for a first batch, so the cancel meets a delivery that is under way and not one that
    // has yet to start.
    QTRY_VERIFY(m_inbox.Has(OrbSdk::ORBSDK_MSG_SENSOR_DATA, kHost));
    QCOMPARE(m_module->CancelSensorQuery(kHost), 0);
    // Throws away what arrived before the cancel returned. Those batches are allowed; only later
    // ones would be an error.
    m_inbox.Take();
    const std::vector<Received> other = Query(kBox, -1, end.addDays(-30), end, {11, 12}, {0, 1, 2, 3, 4});
    // Thirty days of two sensors are 17280 readings, or about 35 batches plus begin and end. The
    // looser limit of 30 still shows that the long query ran.
    QVERIFY(other.size() > 30);
    for (const Received& r : m_inbox.Take())
        QVERIFY(r.device != kHost);
    // The first cancel removed the query, so there is nothing left to cancel.
    QCOMPARE(m_module->CancelSensorQuery(kHost), -1);
}

QTEST_MAIN(TestOrbSdkSensors)
#include "tst_orbsdksensors.moc"
