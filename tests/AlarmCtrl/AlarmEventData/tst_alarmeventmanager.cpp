#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"

namespace {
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
};

void TestAlarmEventManager::initStartsDispatchToListeners()
{
    KorvaneTestEnv env;
    QVERIFY(!AlarmEventManager::GetInstance());
    AlarmEventManager::CreateInstance();
    QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    QVERIFY(hub);
    AlarmEventManager::CreateInstance();
    QCOMPARE(AlarmEventManager::GetInstance(), hub);
    QVERIFY(QFile::exists(env.ConfigDir() + QStringLiteral("/AlarmScheme.db")));

    QCOMPARE(hub->Init(nullptr), -1);
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(hub->Init(entity), 0);
    QVERIFY(hub->IsDispatching());

    RecordingListener listener;
    QCOMPARE(hub->AddListener(nullptr), -1);
    QCOMPARE(hub->AddListener(&listener), 0);
    QCOMPARE(hub->AddListener(&listener), 0);
    hub->QueueAlarmEvent(Event("9000000000001$1$0$1", 1));
    hub->QueueAlarmEvent(Event("9000000000001$1$0$2", 3)); // a picture notice is no alarm change
    hub->QueueAlarmEvent(Event("9000000000001$1$0$1", 2));
    QTRY_COMPARE(listener.seen, QStringList({QStringLiteral("on 9000000000001$1$0$1"),
                                             QStringLiteral("off 9000000000001$1$0$1")}));

    AlarmEventManager::DestroyInstance();
    QVERIFY(!AlarmEventManager::GetInstance());
    QVERIFY(!hub->IsDispatching());
    hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

QTEST_MAIN(TestAlarmEventManager)
#include "tst_alarmeventmanager.moc"
