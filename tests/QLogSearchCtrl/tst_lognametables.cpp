#include <QtTest>

#include <vector>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "QLogSearchCtrl/lognametables.h"
#include "System/qsystem.h"
#include "View/Common/alarmtypename.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

using T = LogNameTables;

class TestLogNameTables : public QObject
{
    Q_OBJECT
private slots:
    void fixedTables();
    void alarmTypeTextAndRemark_data();
    void alarmTypeTextAndRemark();
    void filterBitsExpandToCodesPerDeviceType_data();
    void filterBitsExpandToCodesPerDeviceType();
    void channelNameFollowsTheAlarmType();
};

void TestLogNameTables::fixedTables()
{
    QCOMPARE(T::GetClientLogTypeName(0), QStringLiteral("All"));
    QCOMPARE(T::GetClientLogTypeName(5), QStringLiteral("Start Record"));
    QCOMPARE(T::GetClientLogTypeName(20), QStringLiteral("Delete User"));
    QCOMPARE(T::GetClientLogTypeName(22), QStringLiteral("External Alarm"));
    QCOMPARE(T::GetClientLogTypeName(31), QStringLiteral("IVS Analyse"));
    for (int empty : {-1, 28, 29, 32, 100})
        QVERIFY2(T::GetClientLogTypeName(empty).isEmpty(), qPrintable(QString::number(empty)));

    QCOMPARE(T::GetLogCategoryName(2), QStringLiteral("Alarm Log"));
    QVERIFY(T::GetLogCategoryName(3).isEmpty());

    QCOMPARE(T::GetDevLogTypeName(3), QStringLiteral("Data Operation"));
    QCOMPARE(QByteArray(T::GetDevLogTypeKey(3).c_str()), QByteArray("Storage"));
    QCOMPARE(QByteArray(T::GetDevLogTypeKey(5).c_str()), QByteArray("Data"));
    QCOMPARE(QByteArray(T::GetDevLogTypeKey(7).c_str()), QByteArray("Log.Clear"));
    QVERIFY(T::GetDevLogTypeKey(0).empty());
    QVERIFY(T::GetDevLogTypeKey(10).empty());
    QVERIFY(T::GetDevLogTypeName(10).isEmpty());

    QCOMPARE(T::GetDealStateName(1), QStringLiteral("Pending"));
    QCOMPARE(T::GetDealStateName(16), QStringLiteral("Unprocessed"));
    QCOMPARE(T::GetDealStateName(3), QStringLiteral("Unknow"));
    QCOMPARE(T::GetDealStateName(0), QStringLiteral("Unknow"));
    QCOMPARE(T::GetEventStatusName(2), QStringLiteral("Event Disappear"));
    QVERIFY(T::GetEventStatusName(3).isEmpty());
}

void TestLogNameTables::alarmTypeTextAndRemark_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("extra"); // null: none
    QTest::addColumn<QString>("suffix");   // after the type name
    QTest::addColumn<QString>("remark");

    QTest::newRow("object kind") << 302 << QByteArray("human") << "/Human" << "";
    QTest::newRow("match is exact") << 302 << QByteArray("Human") << "" << "";
    QTest::newRow("non-motor before motor") << 303 << QByteArray("nonmotor") << "/Non-motor Vehicle" << "";
    QTest::newRow("crowd") << 856 << QByteArray("crowd_density_exceed") << "/area and overall" << "";
    QTest::newRow("people number") << 316 << QByteArray("number_exit") << "/Exit" << "";
    QTest::newRow("people count") << 826 << QByteArray("NumDetection$12") << "(12person)" << "";
    QTest::newRow("two counts") << 826 << QByteArray("NumDetection$1$2") << "" << "";
    QTest::newRow("state text") << 1 << QByteArray("Open") << "" << "current state: Open";
    QTest::newRow("no extra text") << 1 << QByteArray() << "" << "";
    QTest::newRow("empty extra text") << 1 << QByteArray("") << "" << "";
}

void TestLogNameTables::alarmTypeTextAndRemark()
{
    QFETCH(int, type);
    QFETCH(QByteArray, extra);
    const char* text = extra.isNull() ? nullptr : extra.constData();
    QTEST(T::GetAlarmTypeText(type, text).mid(GetAlarmTypeName(type).size()), "suffix");
    QVERIFY(T::GetAlarmTypeText(type, text).startsWith(GetAlarmTypeName(type)));
    QTEST(T::GetAlarmStateText(type, text), "remark");
}

void TestLogNameTables::filterBitsExpandToCodesPerDeviceType_data()
{
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QList<int>>("expected");
    const auto bit = [](int b) { return quint64(1) << b; };

    QTest::newRow("external alarm of a recorder") << bit(21) << 3 << QList<int>{2};
    QTest::newRow("external alarm of an alarm host") << bit(21) << 15 << QList<int>{};
    QTest::newRow("single codes in table order") << (bit(28) | bit(20) | bit(24) | bit(26)) << 3
                                                 << QList<int>{1, 19, 8, 26};
    QTest::newRow("alarm host group after IVS") << (bit(29) | bit(31)) << 15
                                                << (GetIvsAlarmTypes() + GetAlarmHostAlarmTypes() + QList<int>{2});
    QTest::newRow("alarm host group without type") << bit(29) << -1 << (GetAlarmHostAlarmTypes() + QList<int>{2});
    QTest::newRow("alarm host group of a camera") << bit(29) << 1 << QList<int>{};
    QTest::newRow("device, thermal, box, coaxial") << (bit(35) | bit(34) | bit(32) | bit(30)) << 3
                                                   << (GetDeviceAlarmTypes() + GetThermalAlarmTypes() + QList<int>{29, 30});
    QTest::newRow("client bits and bit 33 add nothing") << (quint64(0xfffff) | bit(33)) << 3 << QList<int>{};
}

void TestLogNameTables::filterBitsExpandToCodesPerDeviceType()
{
    QFETCH(quint64, mask);
    QFETCH(int, deviceType);
    QList<int> types{99, 98};
    T::GetAlarmTypesByFilter(mask, types, deviceType);
    QTEST(types, "expected");
}

void TestLogNameTables::channelNameFollowsTheAlarmType()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    MeridLogic::MeridLogic::Instance()->Init(entity, "key");
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    TalClientApp().m_pDeviceManager = devices;
    QCOMPARE(devices->AddDevice(1, "Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    std::vector<int64_t> ids;
    devices->GetAllDevices(ids);
    QCOMPARE(int(ids.size()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(devices->IsDeviceOnline(ids[0]), 5000);
    const QByteArray id = QByteArray::number(qlonglong(ids[0]));

    const std::string camera = T::GetAlarmChannelName(id.constData(), 1, 3);
    const std::string input = T::GetAlarmChannelName(id.constData(), 1, 2);
    QCOMPARE(QString::fromStdString(camera), QStringLiteral("Camera 2"));
    QCOMPARE(QString::fromStdString(input), QStringLiteral("Alarm In 2"));
    QCOMPARE(T::GetAlarmChannelName(id.constData(), 1, 302), camera);
    QCOMPARE(T::GetAlarmChannelName(id.constData(), 1, 35), camera);
    QCOMPARE(T::GetAlarmChannelName(id.constData(), 1, 52), input);
    QVERIFY(T::GetAlarmChannelName(id.constData(), 1, 5).empty());
    QVERIFY(T::GetAlarmChannelName(id.constData(), 1, 1500).empty());
    QVERIFY(T::GetAlarmChannelName("12345", 1, 3).empty());

    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    QSystem::DestroyInstance();
}

QTEST_MAIN(TestLogNameTables)
#include "tst_lognametables.moc"
