/*
 * Starts fingerprint captures on simulated devices and follows the two paths on which a result
 * comes back. The immediate answer reaches CaptureAnswers as an observer of the access-control
 * module, while the template arrives later at OnAlarm, registered on module 7 of an SDK entity.
 * Both fill mutex-guarded lists that the tests poll with the QTRY macros. A device has to be added
 * to the logic and to the SDK entity under the same id, because the tests recognise a template
 * event by the id in its channel text. init and cleanup build and remove the whole setup around
 * each data row.
 */
#include <QtTest>

#include <cstring>
#include <mutex>

#include "ACS/ACSUserManager/fingerprintcapture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"
#include "support/siteaccessdevices.h"

using namespace SiteAccessDevices;

namespace {

// The answers 1161 of the access-control module, copied on the library's thread.
class CaptureAnswers : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        // Refusals are kept as well as successes, so the list grows by one for either outcome and
        // a test can wait for its size before it looks at the result.
        if (event->m_module == 6 && event->m_eventId == MeridLogic::EventFingerprintCaptureStarted) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_results.append(event->m_result);
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results.clear();
    }
    // Returns a copy made under the lock, so the caller can compare it while further answers are
    // being appended.
    QList<int> Results()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_results;
    }

private:
    std::mutex m_mutex;
    QList<int> m_results;
};

// Fingerprint events (23) of the SDK's alarm module, as the client's alarm intake receives them.
struct TemplateEvents
{
    std::mutex mutex;
    QList<QByteArray> payloads;
    QList<QByteArray> channels;
    // Nothing is removed here: payloads add up until init clears them, so a second capture is
    // found at index 1.
    QList<QByteArray> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return payloads;
    }
    QList<QByteArray> Channels()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return channels;
    }
};

int OnAlarm(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    // The cast gives null for messages of another class, and these are passed over like alarms of
    // another type.
    auto* alarm = dynamic_cast<OrbSdk::ORBSDKAlarmMsg*>(message);
    if (!alarm || alarm->nAlarmType != 23)
        return 0;
    auto* events = static_cast<TemplateEvents*>(user);
    std::lock_guard<std::mutex> lock(events->mutex);
    // The bytes are copied with their explicit length, because the payload holds zero bytes and
    // would be cut short if read as a C string.
    events->payloads.append(QByteArray(static_cast<const char*>(alarm->pExtra), int(alarm->nExtraLen)));
    // Appended under the same lock as the payload, so equal indexes in the two lists belong to the
    // same event.
    events->channels.append(QByteArray(alarm->szChannel));
    return 0;
}

} // namespace

class TestFingerprintCapture : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aReaderOfAnAnsweringDeviceStartsTheCapture_data();
    void aReaderOfAnAnsweringDeviceStartsTheCapture();
    void theTemplateFollowsAsEvent23InEitherLayout_data();
    void theTemplateFollowsAsEvent23InEitherLayout();

private:
    qint64 AddDevice(const Device& device);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    CaptureAnswers m_answers;
    // Held from init to cleanup and given back through the factory, hence a plain pointer.
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    TemplateEvents m_events;
};

void TestFingerprintCapture::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    Access()->SetDeviceManager(Devices());
    Access()->SetDataPath(m_env->ConfigDir().toStdString(), std::string());
    m_answers.Clear();
    Access()->AddObserver(&m_answers);
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    // Emptied before the new entity knows the callback, so no event of this row can be lost by the
    // clearing.
    m_events.payloads.clear();
    m_events.channels.clear();
    QCOMPARE(m_entity->GetModule(7)->RegisterCallback(&OnAlarm, &m_events), 0);
}

void TestFingerprintCapture::cleanup()
{
    // The observer is taken off while the logic it was added to still exists. The environment goes
    // last, as the logic and the SDK were given its config folder.
    Access()->RemoveObserver(&m_answers);
    MeridLogic::MeridLogic::UnInstance();
    m_entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_site->Flush();
    m_site.reset();
    m_env.reset();
}

// Online for the access-control module and followed by the SDK's alarm module.
qint64 TestFingerprintCapture::AddDevice(const Device& device)
{
    const qint64 id = AddOnlineLogicDevice(Devices(), device.name, device.address);
    if (id < 0)
        return id;
    auto* sdkDevices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(100));
    OrbSdk::SdkDevice_Info info;
    // The id of the logic is reused here, which lets a test build the expected channel text from
    // the id that AddDevice returns.
    info.nDeviceID = id;
    info.strSerialNumber = device.serial;
    info.strAddress = device.address;
    info.nPort = 37777;
    // A refusal by the SDK becomes -1, so callers need to check only for a negative id.
    return sdkDevices->AddDevice(info) == 0 ? id : -1;
}

void TestFingerprintCapture::aReaderOfAnAnsweringDeviceStartsTheCapture_data()
{
    QTest::addColumn<int>("device");  // 0 office, 1 tower, 2 kiosk, 3 lobby
    QTest::addColumn<int>("door");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("script");  // 0 as usual, 1 the device refuses, 2 the device goes offline first
    QTest::addColumn<bool>("started");
    // Doors count from 0 and readers from 1. With two readers a door, door 3 has readers 2*3+1 = 7
    // and 8; with one reader a door it has reader 3+1 = 4. So "8" fits here, "6" belongs to door
    // 2, and "7" is wrong on the one-reader kiosk.
    QTest::newRow("two-reader door 3, exit reader") << 0 << 3 << "8" << 0 << true;
    QTest::newRow("reader of another door") << 0 << 3 << "6" << 0 << false;
    QTest::newRow("sub-controller 0, second door") << 1 << 1 << "3" << 0 << true;
    QTest::newRow("door of the silent sub-controller") << 1 << 2 << "5" << 0 << false;
    QTest::newRow("one-reader door 3") << 2 << 3 << "4" << 0 << true;
    QTest::newRow("one-reader door 3, two-reader numbering") << 2 << 3 << "7" << 0 << false;
    QTest::newRow("attendance terminal") << 3 << 0 << "1" << 0 << true;
    // Reading the leading digit would give reader 1, which this device has, so the text must be
    // refused as a whole.
    QTest::newRow("not a number") << 3 << 0 << "1a" << 0 << false;
    QTest::newRow("device refuses") << 0 << 0 << "1" << 1 << false;
    QTest::newRow("device offline") << 3 << 0 << "1" << 2 << false;
}

void TestFingerprintCapture::aReaderOfAnAnsweringDeviceStartsTheCapture()
{
    QFETCH(int, device);
    QFETCH(int, door);
    QFETCH(QString, reader);
    QFETCH(int, script);
    QFETCH(bool, started);
    // The order must match the numbers in the "device" column.
    const Device devices[] = {kOffice, kTower, kKiosk, kLobby};
    const Device& target = devices[device];
    const qint64 id = AddDevice(target);
    QVERIFY(id >= 0);
    Sim::FingerprintCaptureScript capture;
    capture.delayMs = 30;
    QVERIFY(m_site->Site()->SetFingerprintCapture(target.serial, capture));
    if (script == 1) {
        Sim::RequestAnswer refuse;
        refuse.mode = Sim::RequestAnswer::Fail;
        QVERIFY(m_site->Site()->SetRequestAnswer(target.serial, "CaptureFingerprint", refuse));
    }
    if (script == 2) {
        QVERIFY(m_site->Site()->SetOnline(target.serial, false));
        // The logic learns of the loss with a delay; without this wait the capture could start
        // while the device still counts as online.
        QTRY_VERIFY(!Devices()->IsDeviceOnline(id));
    }

    // The call returns 0 in the refused rows too: the verdict comes with the answer event, not
    // with the return value.
    QCOMPARE(Access()->CaptureFingerprint(id, door, reader.toStdString()), 0);
    QTRY_COMPARE(m_answers.Results().size(), 1);
    QCOMPARE(m_answers.Results().front() == 0, started);
    if (started) {
        // For id 12 and door 3 the channel reads "12$1$0$3".
        QTRY_COMPARE(m_events.Channels(), QList<QByteArray>{QByteArray::number(id) + "$1$0$" + QByteArray::number(door)});
        return;
    }
    // A refused capture sends no template later either: a capture started after it on another device
    // is the first to send one.
    const qint64 marker = device == 2 ? id : AddDevice(kKiosk);
    // In the refused kiosk row the kiosk is already added, so its own id serves. The marker uses
    // door 0 where that row used door 3, which still tells the two channels apart.
    QVERIFY(marker >= 0);
    QVERIFY(m_site->Site()->SetFingerprintCapture(kKiosk.serial, capture));
    QCOMPARE(Access()->CaptureFingerprint(marker, 0, "1"), 0);
    QTRY_COMPARE(m_events.Channels().size(), 1);
    QCOMPARE(m_events.Channels().front(), QByteArray::number(marker) + "$1$0$0");
}

void TestFingerprintCapture::theTemplateFollowsAsEvent23InEitherLayout_data()
{
    QTest::addColumn<int>("packetLength");
    QTest::addColumn<int>("packetCount");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("templateChars");
    // 3 packets of 256 bytes are 768 bytes, two hex characters each: 1536. A template of 810 bytes
    // in Base64 gives 810 / 3 * 4 = 1080. The failed capture still carries its 256 bytes as 512
    // characters.
    QTest::newRow("three packets of 256 as hex") << 256 << 3 << true << 2 * 768;
    QTest::newRow("one template of 810 as Base64") << 810 << 1 << true << 1080;
    QTest::newRow("failed capture") << 256 << 1 << false << 512;
}

void TestFingerprintCapture::theTemplateFollowsAsEvent23InEitherLayout()
{
    QFETCH(int, packetLength);
    QFETCH(int, packetCount);
    QFETCH(bool, success);
    QFETCH(int, templateChars);
    const qint64 id = AddDevice(kKiosk);
    QVERIFY(id >= 0);
    Sim::FingerprintCaptureScript script;
    // Long enough to leave a gap between the answer and the template, in which the list is checked
    // to be empty.
    script.delayMs = 300;
    script.packetLength = packetLength;
    script.packetCount = packetCount;
    script.success = success;
    QVERIFY(m_site->Site()->SetFingerprintCapture(kKiosk.serial, script));

    QCOMPARE(Access()->CaptureFingerprint(id, 3, "4"), 0);
    QTRY_COMPARE(m_answers.Results(), QList<int>{0});
    // The answer comes first; the template only after the reader's delay.
    QVERIFY(m_events.Take().isEmpty());
    QTRY_COMPARE(m_events.Take().size(), 1);
    const QByteArray payload = m_events.Take().front();
    const FingerprintCapture_t capture = ParseFingerprintCapture(payload);
    QCOMPARE(capture.bSuccess, success);
    QCOMPARE(capture.strFinger.size(), templateChars);
    // Nothing of the template is mistaken for a card by the readers of access records.
    QCOMPARE(payload.at(32), '\0');

    // Each capture gives another finger.
    QCOMPARE(Access()->CaptureFingerprint(id, 3, "4"), 0);
    QTRY_COMPARE(m_events.Take().size(), 2);
    QVERIFY(ParseFingerprintCapture(m_events.Take().at(1)).strFinger != capture.strFinger);
}

QTEST_MAIN(TestFingerprintCapture)
#include "tst_fingerprintcapture.moc"
