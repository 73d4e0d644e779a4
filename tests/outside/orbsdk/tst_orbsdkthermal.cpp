// Module 101 of the SDK entity: temperatures at a point of a thermal channel's picture and laser distances,
// answered from the simulated site on the module's thread.

#include <QtTest>

#include <vector>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"
#include "support/sdkanswerlog.h"
#include "support/simsitefixture.h"

namespace {
// Serves both kinds of answer: value holds a temperature or a distance. A laser answer leaves x
// and y at -1 and unit at 0.
struct Answer
{
    int type = 0;
    int result = -1;
    qint64 device = -1;
    int channel = -1;
    int x = -1;
    int y = -1;
    float value = 0.0f;
    int unit = 0;
};

// The message's class decides which fields are filled. For any other class only type and result
// are set.
Answer CopyAnswer(const OrbSdk::ORBSDKCBMessage& message)
{
    Answer answer;
    answer.type = message.nMsgType;
    answer.result = message.nResult;
    if (auto* temperature = dynamic_cast<const OrbSdk::ORBSDKTemperatureMsg*>(&message)) {
        answer.device = temperature->nDeviceID;
        answer.channel = temperature->nChannel;
        answer.x = temperature->nX;
        answer.y = temperature->nY;
        answer.value = temperature->fTemperature;
        answer.unit = temperature->nUnit;
    } else if (auto* laser = dynamic_cast<const OrbSdk::ORBSDKLaserDistanceMsg*>(&message)) {
        answer.device = laser->nDeviceID;
        answer.channel = laser->nChannel;
        answer.value = laser->fDistance;
    }
    return answer;
}
} // namespace

class TestOrbSdkThermal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pointTemperature_data();
    void pointTemperature();
    void laserDistance();

private:
    // Makes a device known through the device manager. The thermal queries then name it by this
    // id, and an id that was not held, such as 42, is refused at the call.
    void Hold(qint64 id, const char* serial, const char* address)
    {
        OrbSdk::SdkDevice_Info device;
        device.nDeviceID = id;
        device.strSerialNumber = serial;
        device.strAddress = address;
        device.nPort = 37777;
        m_devices->AddDevice(device);
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKThermal* m_thermal = nullptr;
    // Both modules come from the one entity and are not released separately. Neither pointer may
    // be used after cleanupTestCase.
    OrbSdk::IORBSDKDevManager* m_devices = nullptr;
    SdkAnswerLog<Answer> m_answers{&CopyAnswer};
};

void TestOrbSdkThermal::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_thermal = dynamic_cast<OrbSdk::IORBSDKThermal*>(m_entity->GetModule(101));
    m_devices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    // Checked before the first use, since dynamic_cast gives null when a module does not offer the
    // interface.
    QVERIFY(m_thermal && m_devices);
    // Registered before the first query. The log is a member, so it is still there when the entity
    // is released.
    QCOMPARE(m_thermal->RegisterCallback(&SdkAnswerLog<Answer>::Callback, &m_answers), 0);
    Hold(7, "KVN16A0001", "192.168.1.108");    // the recorder with a thermal camera, 21.5 to 31.5 Celsius
    Hold(8, "KVC4D0003", "192.168.1.65");      // a dome without
    Hold(9, "KVSD0004", "192.168.1.66");       // the speed dome with a laser at 42.5 m
}

// Released before the site and the environment, which the entity uses while it lives.
void TestOrbSdkThermal::cleanupTestCase()
{
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_site.reset();
    m_env.reset();
}

// Coordinates run from 0 to 8192 whatever the picture's size. The temperature rises with x alone,
// as 21.5 + 10 * x / 8192, so 4096 gives 26.5 at any height. The column sent is the call's return
// value; where it is -1, the expected values after it are not compared.
void TestOrbSdkThermal::pointTemperature_data()
{
    QTest::addColumn<qint64>("device");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("result");
    QTest::addColumn<float>("temperature");
    QTest::addColumn<int>("unit");
    QTest::newRow("left edge") << qint64(7) << 0 << 4000 << 0 << 0 << 21.5f << 1;
    QTest::newRow("middle") << qint64(7) << 4096 << 10 << 0 << 0 << 26.5f << 1;
    QTest::newRow("right edge") << qint64(7) << 8192 << 8192 << 0 << 0 << 31.5f << 1;
    // The call is accepted and the failure comes with the answer, which carries -273 and unit 0 in
    // place of a reading.
    QTest::newRow("not thermal") << qint64(8) << 100 << 100 << 0 << 1 << -273.0f << 0;
    // One past the last valid coordinate, which the row above still accepts.
    QTest::newRow("point off the scale") << qint64(7) << 8193 << 0 << -1 << 0 << 0.0f << 0;
    QTest::newRow("device not held") << qint64(42) << 10 << 10 << -1 << 0 << 0.0f << 0;
}

void TestOrbSdkThermal::pointTemperature()
{
    QFETCH(qint64, device);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, sent);
    QFETCH(int, result);
    QFETCH(float, temperature);
    QFETCH(int, unit);
    // Taken before the call, because the answer comes from the module's thread and may be there at
    // once.
    const size_t before = m_answers.Count();
    QCOMPARE(m_thermal->QueryPointTemperature(device, 0, x, y), sent);
    // A refused query must stay silent: the short wait gives a wrongly sent answer time to show up
    // in the count.
    if (sent != 0) {
        QTest::qWait(50);
        QCOMPARE(m_answers.Count(), before);
        return;
    }
    QTRY_COMPARE(m_answers.Count(), before + 1);
    const Answer answer = m_answers.Last();
    QCOMPARE(answer.type, 11062);
    QCOMPARE(answer.result, result);
    QCOMPARE(answer.device, device);
    QCOMPARE(answer.x, x);
    QCOMPARE(answer.y, y);
    // QCOMPARE allows floats a small relative difference, so the value need not match to the last
    // bit.
    QCOMPARE(answer.value, temperature);
    QCOMPARE(answer.unit, unit);
}

void TestOrbSdkThermal::laserDistance()
{
    size_t before = m_answers.Count();
    QCOMPARE(m_thermal->QueryLaserDistance(9, 0), 0);
    QTRY_COMPARE(m_answers.Count(), before + 1);
    QCOMPARE(m_answers.Last().type, 11066);
    QCOMPARE(m_answers.Last().result, 0);
    QCOMPARE(m_answers.Last().value, 42.5f);

    // Without a laser, or with the dome offline, the answer carries a failure.
    before = m_answers.Count();
    // Accepted although the dome has no laser, so callers must look at the answer's result and not
    // only at the return value.
    QCOMPARE(m_thermal->QueryLaserDistance(8, 0), 0);
    QTRY_COMPARE(m_answers.Count(), before + 1);
    QCOMPARE(m_answers.Last().result, 1);
    // The dome stays offline from here on. This is the last slot, so a test added after it has to
    // bring the dome back first.
    QVERIFY(m_site->Site()->SetOnline("KVSD0004", false));
    before = m_answers.Count();
    QCOMPARE(m_thermal->QueryLaserDistance(9, 0), 0);
    QTRY_COMPARE(m_answers.Count(), before + 1);
    QCOMPARE(m_answers.Last().result, 1);
    QCOMPARE(m_answers.Last().value, 0.0f);
    // A negative channel is refused at the call, whether the device is online or not.
    QCOMPARE(m_thermal->QueryLaserDistance(9, -1), -1);
}

QTEST_MAIN(TestOrbSdkThermal)
#include "tst_orbsdkthermal.moc"
