#include <QtTest>

#include <cstring>
#include <mutex>

#include "orbsdk/orbsdkalarmrecords.h"
#include "orbsdk/orbsdkfacedatamsg.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Doors" serial="SDK-ACS-1" address="10.0.0.7" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Two Way"><Reader name="In" entry="true"/><Reader name="Out" entry="false"/></Door>
    <Door name="Second"><Reader name="In" entry="true"/><Reader name="Out" entry="false"/></Door>
    <Door name="One Way"><Reader name="In" entry="true"/></Door>
    <Card no="10000001" person="Alice Moreau" personId="1001" fingerprints="1" face="true"/>
    <Card no="10000002" person="Bruno Keller" personId="1002"/>
  </Device>
</SimSite>
)";

// One message as the callback saw it: the access record bytes, or the face answer's fields read by offset.
struct Seen
{
    int type = 0;
    int alarmType = 0;
    int status = 0;
    QByteArray extra;
    QByteArray raw;       // the face answer's first 112 bytes
    QByteArray faceData;  // what its data pointer pointed to
    QByteArray personId;  // the standard string at 32
};

struct Collector
{
    std::mutex mutex;
    QList<Seen> seen;
    QList<Seen> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
};

int OnMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* collector = static_cast<Collector*>(user);
    Seen seen;
    seen.type = message->nMsgType;
    if (auto* alarm = dynamic_cast<OrbSdk::ORBSDKAlarmMsg*>(message)) {
        seen.alarmType = alarm->nAlarmType;
        seen.status = alarm->nStatus;
        seen.extra = QByteArray(static_cast<const char*>(alarm->pExtra), int(alarm->nExtraLen));
    }
    if (message->nMsgType == OrbSdk::ORBSDK_MSG_FACE_DATA) {
        const char* bytes = reinterpret_cast<const char*>(message);
        seen.raw = QByteArray(bytes, 112);
        const char* data = nullptr;
        int32_t size = 0;
        std::memcpy(&data, bytes + 104, sizeof data);
        std::memcpy(&size, bytes + 96, sizeof size);
        seen.faceData = QByteArray(data, data ? size : 0);
        seen.personId = QByteArray::fromStdString(*reinterpret_cast<const std::string*>(bytes + 32));
    }
    std::lock_guard<std::mutex> lock(collector->mutex);
    collector->seen.append(seen);
    return 0;
}

QByteArray TextAt(const QByteArray& bytes, int offset, int room)
{
    const QByteArray field = bytes.mid(offset, room);
    const int end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

template <class T>
T ValueAt(const QByteArray& bytes, int offset)
{
    T value{};
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}
} // namespace

class TestOrbSdkAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theEventRecordCarriesItsFieldsAtTheirOffsets();
    void aControllersOwnEventsCarryARecord_data();
    void aControllersOwnEventsCarryARecord();
    void remoteRequestsAndCombinationsNameTheirCards();
    void faceDataAnswersAreLaidOutForReadingByOffset();

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    Collector m_collector;
};

void TestOrbSdkAccess::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

void TestOrbSdkAccess::init()
{
    QVERIFY(Sim::Site::Instance()->LoadFile(m_siteDir.filePath(QStringLiteral("SimSite.xml"))));
    m_env = std::make_unique<KorvaneTestEnv>();
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* devManager = dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(100));
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 0x100000009LL;
    device.strSerialNumber = "SDK-ACS-1";
    device.strAddress = "10.0.0.7";
    device.nPort = 37777;
    QCOMPARE(devManager->AddDevice(device), 0);
    m_collector.seen.clear();
    QCOMPARE(m_entity->GetModule(7)->RegisterCallback(&OnMessage, &m_collector), 0);
    QCOMPARE(m_entity->GetModule(101)->RegisterCallback(&OnMessage, &m_collector), 0);
}

void TestOrbSdkAccess::cleanup()
{
    m_entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    Sim::Site::Instance()->Flush();
    m_env.reset();
}

// Swipes at the entry and exit readers of two-way doors and a one-way door: the reader text numbers the
// readers across the controller; the card, user ID and open method sit where readers of the record look.
void TestOrbSdkAccess::theEventRecordCarriesItsFieldsAtTheirOffsets()
{
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->SwipeCard("SDK-ACS-1", 0, 1, "10000001", 10000));
    QVERIFY(site->SwipeCard("SDK-ACS-1", 1, 0, "99999999"));
    QVERIFY(site->SwipeCard("SDK-ACS-1", 2, 0, "10000002", 10000));
    QTRY_VERIFY(m_collector.Take().size() >= 5);
    QList<Seen> swipes;
    QList<Seen> doorEvents;
    for (const Seen& seen : m_collector.Take()) {
        if (seen.alarmType == 109 || seen.alarmType == 122)
            swipes.append(seen);
        if (seen.alarmType == 105)
            doorEvents.append(seen);
    }
    QCOMPARE(swipes.size(), 3);
    QCOMPARE(doorEvents.size(), 2);
    struct Expected
    {
        int type;
        QByteArray card;
        QByteArray reader;
        QByteArray user;
        int error;
    };
    const Expected expected[] = {{109, "10000001", "2", "1001", 0}, {122, "99999999", "3", "", 1},
                                 {109, "10000002", "3", "1002", 0}};
    for (int i = 0; i < 3; ++i) {
        const QByteArray& record = swipes[i].extra;
        QCOMPARE(record.size(), 256);
        QCOMPARE(swipes[i].alarmType, expected[i].type);
        QCOMPARE(ValueAt<int32_t>(record, 28), int32_t(OrbSdk::ACCESS_OPEN_CARD));
        QCOMPARE(ValueAt<uint8_t>(record, 20), uint8_t(1));
        QCOMPARE(TextAt(record, 32, 32), expected[i].card);
        QCOMPARE(TextAt(record, 128, 8), expected[i].reader);
        QCOMPARE(TextAt(record, 160, 64), expected[i].user);
        QCOMPARE(ValueAt<int32_t>(record, 224), expected[i].error);
    }
    // The door's own open event comes with a record too, naming no card.
    QCOMPARE(doorEvents[0].extra.size(), 256);
    QVERIFY(TextAt(doorEvents[0].extra, 32, 32).isEmpty());
}

void TestOrbSdkAccess::aControllersOwnEventsCarryARecord_data()
{
    QTest::addColumn<int>("driver");  // 0 forced door, 1 tamper, 2 tamper ends, 3 fingerprint, 4 unknown finger
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<int>("extraSize");
    QTest::newRow("forced door") << 0 << 102 << 1 << QByteArray() << 256;
    QTest::newRow("tamper") << 1 << 22 << 1 << QByteArray() << 256;
    QTest::newRow("tamper ends") << 2 << 22 << 2 << QByteArray() << 256;
    QTest::newRow("enrolled finger") << 3 << 110 << 1 << QByteArray("1001") << 256;
    QTest::newRow("unknown finger") << 4 << 23 << 1 << QByteArray("1002") << 256;
}

void TestOrbSdkAccess::aControllersOwnEventsCarryARecord()
{
    QFETCH(int, driver);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QByteArray, user);
    QFETCH(int, extraSize);
    Sim::Site* site = Sim::Site::Instance();
    switch (driver) {
    case 0: QVERIFY(site->ForceDoor("SDK-ACS-1", 1)); break;
    case 1: QVERIFY(site->SetTamper("SDK-ACS-1", true)); break;
    case 2: QVERIFY(site->SetTamper("SDK-ACS-1", false)); break;
    case 3: QVERIFY(site->PressFingerprint("SDK-ACS-1", 1, 0, "1001")); break;
    default: QVERIFY(site->PressFingerprint("SDK-ACS-1", 1, 0, "1002")); break;
    }
    QVERIFY(!site->PressFingerprint("SDK-ACS-1", 9, 0, "1001"));
    QTRY_VERIFY(!m_collector.Take().isEmpty());
    const Seen seen = m_collector.Take().first();
    QCOMPARE(seen.alarmType, type);
    QCOMPARE(seen.status, status);
    QCOMPARE(seen.extra.size(), extraSize);
    QCOMPARE(TextAt(seen.extra, 160, 64), user);
    if (driver >= 3) {
        QCOMPARE(TextAt(seen.extra, 128, 8), QByteArray("3"));
        QCOMPARE(ValueAt<int32_t>(seen.extra, 28), int32_t(OrbSdk::ACCESS_OPEN_FINGERPRINT));
    }
    if (driver == 3)
        QCOMPARE(TextAt(seen.extra, 32, 32), QByteArray("10000001"));
}

void TestOrbSdkAccess::remoteRequestsAndCombinationsNameTheirCards()
{
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(!site->RequestRemoteVerification("SDK-ACS-1", 9, 0, "10000001"));
    QVERIFY(!site->PresentCombination("SDK-ACS-1", 1, 0, {}));
    QVERIFY(site->RequestRemoteVerification("SDK-ACS-1", 1, 0, "10000001"));
    QTRY_COMPARE(m_collector.Take().size(), 1);
    const Seen request = m_collector.Take().first();
    QCOMPARE(request.alarmType, 143);
    QCOMPARE(TextAt(request.extra, 32, 32), QByteArray("10000001"));
    QCOMPARE(TextAt(request.extra, 160, 64), QByteArray("1001"));
    QCOMPARE(ValueAt<int32_t>(request.extra, 28), int32_t(OrbSdk::ACCESS_OPEN_CARD));

    // In order the door opens; out of order the sequence ends at the wrong card and the door stays shut.
    struct Case
    {
        int wrongAt;
        QList<int> types;
        QList<QByteArray> cards;
    };
    const Case cases[] = {
        {-1, {142, 109, 109, 105}, {"10000001", "10000001", "10000002", ""}},
        {1, {142, 109, 141}, {"10000002", "10000002", "10000001"}},
    };
    for (const Case& c : cases) {
        {
            std::lock_guard<std::mutex> lock(m_collector.mutex);
            m_collector.seen.clear();
        }
        const std::vector<std::string> cards =
            c.wrongAt < 0 ? std::vector<std::string>{"10000001", "10000002"} : std::vector<std::string>{"10000002", "10000001"};
        QVERIFY(site->PresentCombination("SDK-ACS-1", 2, 0, cards, c.wrongAt, 10000));
        QTRY_COMPARE(m_collector.Take().size(), c.types.size());
        QList<int> types;
        QList<QByteArray> seenCards;
        for (const Seen& seen : m_collector.Take()) {
            types << seen.alarmType;
            seenCards << TextAt(seen.extra, 32, 32);
        }
        QCOMPARE(types, c.types);
        QCOMPARE(seenCards, c.cards);
        if (c.wrongAt < 0) {
            // The door closes again before the next case counts its events.
            QVERIFY(site->SetDoorOpen("SDK-ACS-1", 2, false));
            QTRY_COMPARE(m_collector.Take().size(), c.types.size() + 1);
        }
    }
}

void TestOrbSdkAccess::faceDataAnswersAreLaidOutForReadingByOffset()
{
    auto* query = dynamic_cast<OrbSdk::IORBSDKDataQuery*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY));
    QVERIFY(query);
    QCOMPARE(query->QueryFaceData(0x100000009LL, std::string()), -1);
    QCOMPARE(query->QueryFaceData(0x200000009LL, "1001"), -1);
    QCOMPARE(query->QueryFaceData(0x100000009LL, "1001"), 0);
    QCOMPARE(query->QueryFaceData(0x100000009LL, "1002"), 0);
    QTRY_COMPARE(m_collector.Take().size(), 2);
    const QList<Seen> answers = m_collector.Take();
    for (const Seen& answer : answers) {
        QCOMPARE(ValueAt<int32_t>(answer.raw, 8), int32_t(11071));
        QCOMPARE(ValueAt<int64_t>(answer.raw, 24), int64_t(0x100000009LL));
    }
    QCOMPARE(ValueAt<int32_t>(answers[0].raw, 20), 0);
    QVERIFY(ValueAt<int32_t>(answers[0].raw, 96) > 0);
    QCOMPARE(answers[0].faceData.size(), ValueAt<int32_t>(answers[0].raw, 96));
    QCOMPARE(answers[0].personId, QByteArray("1001"));
    QCOMPARE(answers[1].personId, QByteArray("1002"));
    // The person without face data is answered with an error and no data.
    QCOMPARE(ValueAt<int32_t>(answers[1].raw, 20), int32_t(OrbSdk::ORBSDK_FACE_DATA_FAILED));
    QCOMPARE(ValueAt<int32_t>(answers[1].raw, 96), 0);
    QVERIFY(answers[1].faceData.isEmpty());

    // Offline: an error answer.
    QVERIFY(Sim::Site::Instance()->SetOnline("SDK-ACS-1", false));
    QCOMPARE(query->QueryFaceData(0x100000009LL, "1001"), 0);
    QTRY_COMPARE(m_collector.Take().size(), 3);
    QCOMPARE(ValueAt<int32_t>(m_collector.Take()[2].raw, 20), int32_t(OrbSdk::ORBSDK_FACE_DATA_FAILED));
}

QTEST_MAIN(TestOrbSdkAccess)
#include "tst_orbsdkaccess.moc"
