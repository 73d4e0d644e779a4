#include <QtTest>

#include <cstring>
#include <vector>

#include "orbsdk/orbsdk_c.h"
#include "sim/simplatform.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {

// A platform over a recorder (no PTZ) and a speed dome, with a group name too long for the record's field.
const char kSite[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Store Recorder" serial="PLT-NVR-1" address="10.2.0.8" port="37777" typeCode="3">
    <User name="admin" password="nvrpw"/>
    <VideoChannels count="4" prefix="Aisle"/>
  </Device>
  <Device kind="speeddome" name="Yard Dome" serial="PLT-SD-1" address="10.2.0.9" port="37777" typeCode="1" ptz="true">
    <User name="admin" password="sdpw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
  <Platform address="10.2.0.1" port="9000" user="system" password="platpw">
    <Group code="001" name="Root">
      <Group code="001001" name="Stores">
        <PlatformDevice code="2000" serial="PLT-NVR-1" maker="2"/>
      </Group>
      <Group code="001002" name="%1"/>
      <PlatformDevice code="2001" serial="PLT-SD-1" name="Yard Dome (platform)"/>
    </Group>
  </Platform>
</SimSite>
)xml";

const char kDomeChannel[] = "2001$1$0$0";
const std::string kDomeSerial = "PLT-SD-1";

// 70 two-byte characters: 140 bytes, more than the name field holds.
QString LongName()
{
    return QString(70, QChar(0x00E9));
}

tagLoginInfo Login(const char* address, int port, const char* user, const char* password)
{
    tagLoginInfo info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.szServerIp, address, sizeof info.szServerIp - 1);
    info.nPort = port;
    std::strncpy(info.szUserName, user, sizeof info.szUserName - 1);
    std::strncpy(info.szPassword, password, sizeof info.szPassword - 1);
    return info;
}

Sim::PtzPosition DomePosition()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    return position;
}

// The children of a loaded group, read the way callers do: counts first, then room for that many.
struct GroupChildren
{
    int result = 0;
    std::vector<ORBSDK_GroupInfo> groups;
    std::vector<ORBSDK_DeviceInfo> devices;
};

GroupChildren ReadGroup(int32_t handle, const char* code)
{
    GroupChildren children;
    int groupCount = 0;
    int deviceCount = 0;
    children.result = ORBSDK_GetDGroupCount(handle, code, &groupCount, &deviceCount);
    if (children.result != ORBSDK_OK)
        return children;
    children.groups.resize(size_t(groupCount));
    children.devices.resize(size_t(deviceCount));
    ORBSDK_DGroupInfo info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.szCode, code, sizeof info.szCode - 1);
    info.nGroupCount = uint32_t(groupCount);
    info.pGroups = children.groups.data();
    info.nDeviceCount = uint32_t(deviceCount);
    info.pDevices = children.devices.data();
    children.result = ORBSDK_GetDGroupInfo(handle, &info);
    return children;
}

} // namespace

class TestOrbSdkC : public QObject
{
    Q_OBJECT

private:
    KorvaneTestEnv m_env;
    QTemporaryDir m_siteDir;
    int32_t m_handle = 0;

    bool LoadSite(const QString& longName)
    {
        const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
        if (!TestFiles::WriteAll(path, QString::fromUtf8(kSite).arg(longName).toUtf8().constData()))
            return false;
        return Sim::Site::Instance()->LoadFile(path);
    }

    int32_t LoggedIn()
    {
        int32_t handle = 0;
        if (ORBSDK_Create(1, &handle) != ORBSDK_OK)
            return 0;
        const tagLoginInfo info = Login("10.2.0.1", 9000, "system", "platpw");
        if (ORBSDK_Login(handle, &info, 10000) != ORBSDK_OK)
            return 0;
        return handle;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(LoadSite(LongName()));
    }

    void init()
    {
        Sim::PtzDomes::Instance()->Reset();
        Sim::SitePlatform::Instance()->SetOnline(true);
        m_handle = LoggedIn();
        QVERIFY(m_handle > 0);
    }

    void cleanup()
    {
        ORBSDK_Destroy(m_handle);
    }

    void cleanupTestCase()
    {
        Sim::Site::Instance()->Reset();
    }

    void loginChecksTheRecordAndEndsWithTheSession()
    {
        int32_t handle = 0;
        QCOMPARE(ORBSDK_Create(2, &handle), int(ORBSDK_ERR_PARAM));
        QCOMPARE(ORBSDK_Create(1, nullptr), int(ORBSDK_ERR_PARAM));
        QCOMPARE(ORBSDK_Create(1, &handle), int(ORBSDK_OK));
        QVERIFY(handle > 0 && handle != m_handle);

        struct Case
        {
            tagLoginInfo info;
            int result;
        };
        const Case cases[] = {
            {Login("10.2.0.1", 9000, "system", "wrong"), ORBSDK_ERR_PASSWORD},
            {Login("10.2.0.1", 9000, "nobody", "platpw"), ORBSDK_ERR_PASSWORD},
            {Login("10.2.0.2", 9000, "system", "platpw"), ORBSDK_ERR_CONNECT},
            {Login("10.2.0.1", 9001, "system", "platpw"), ORBSDK_ERR_CONNECT},
            {Login("10.2.0.1", 9000, "system", "platpw"), ORBSDK_OK},
        };
        QCOMPARE(ORBSDK_Login(handle, nullptr, 10000), int(ORBSDK_ERR_PARAM));
        for (const Case& c : cases)
            QCOMPARE(ORBSDK_Login(handle, &c.info, 10000), c.result);
        QCOMPARE(ORBSDK_LoadDGroupInfoLayered(handle, "001", 20000), int(ORBSDK_OK));
        // A failed login leaves the session logged out.
        QCOMPARE(ORBSDK_Login(handle, &cases[0].info, 10000), int(ORBSDK_ERR_PASSWORD));
        QCOMPARE(ORBSDK_LoadDGroupInfoLayered(handle, "001", 20000), int(ORBSDK_ERR_NOT_LOGIN));

        const tagLoginInfo good = Login("10.2.0.1", 9000, "system", "platpw");
        Sim::SitePlatform::Instance()->SetOnline(false);
        QCOMPARE(ORBSDK_Login(handle, &good, 10000), int(ORBSDK_ERR_CONNECT));
        Sim::SitePlatform::Instance()->SetOnline(true);
        QCOMPARE(ORBSDK_Login(handle, &good, 10000), int(ORBSDK_OK));
        QCOMPARE(ORBSDK_Logout(handle, 10000), int(ORBSDK_OK));
        QCOMPARE(ORBSDK_Logout(handle, 10000), int(ORBSDK_ERR_NOT_LOGIN));
        QCOMPARE(ORBSDK_Destroy(handle), int(ORBSDK_OK));
        QCOMPARE(ORBSDK_Destroy(handle), int(ORBSDK_ERR_HANDLE));
        QCOMPARE(ORBSDK_Login(handle, &good, 10000), int(ORBSDK_ERR_HANDLE));
    }

    void groupsAreReadLevelByLevelOnceLoaded()
    {
        int groups = 0;
        int devices = 0;
        QCOMPARE(ORBSDK_GetDGroupCount(m_handle, "001", &groups, &devices), int(ORBSDK_ERR_NOT_LOADED));
        QCOMPARE(ORBSDK_LoadDGroupInfoLayered(m_handle, "009", 20000), int(ORBSDK_ERR_NOT_FOUND));
        QCOMPARE(ORBSDK_LoadDGroupInfoLayered(m_handle, "001", 20000), int(ORBSDK_OK));

        GroupChildren root = ReadGroup(m_handle, "001");
        QCOMPARE(root.result, int(ORBSDK_OK));
        QCOMPARE(int(root.groups.size()), 2);
        QCOMPARE(QString::fromUtf8(root.groups[0].szCode), QStringLiteral("001001"));
        QCOMPARE(QString::fromUtf8(root.groups[0].szName), QStringLiteral("Stores"));
        // The long name is cut to the field at a character's boundary, terminator included.
        const QByteArray cut(root.groups[1].szName);
        QCOMPARE(cut.size(), 126);
        QCOMPARE(QString::fromUtf8(cut), LongName().left(63));
        QCOMPARE(int(root.devices.size()), 1);
        const ORBSDK_DeviceInfo& dome = root.devices[0];
        QCOMPARE(QString::fromUtf8(dome.szCode), QStringLiteral("2001"));
        QCOMPARE(QString::fromUtf8(dome.szName), QStringLiteral("Yard Dome (platform)"));
        QCOMPARE(QString::fromUtf8(dome.szIp), QStringLiteral("10.2.0.9"));
        QCOMPARE(dome.nPort, 37777);
        QCOMPARE(QString::fromUtf8(dome.szUserName), QStringLiteral("admin"));
        QCOMPARE(QString::fromUtf8(dome.szPassword), QStringLiteral("sdpw"));
        QCOMPARE(dome.nMaker, 1);
        QCOMPARE(dome.nChannelCount, 1);

        // A child is read only once it was loaded itself.
        QCOMPARE(ReadGroup(m_handle, "001001").result, int(ORBSDK_ERR_NOT_LOADED));
        QCOMPARE(ORBSDK_LoadDGroupInfoLayered(m_handle, "001001", 20000), int(ORBSDK_OK));
        const GroupChildren stores = ReadGroup(m_handle, "001001");
        QCOMPARE(stores.result, int(ORBSDK_OK));
        QCOMPARE(int(stores.devices.size()), 1);
        QCOMPARE(QString::fromUtf8(stores.devices[0].szName), QStringLiteral("Store Recorder"));
        QCOMPARE(stores.devices[0].nMaker, 2);
        QCOMPARE(stores.devices[0].nChannelCount, 4);

        // Room for fewer children than the group has: nothing is written.
        ORBSDK_GroupInfo one;
        std::memset(&one, 0x5A, sizeof one);
        ORBSDK_DGroupInfo tooSmall;
        std::memset(&tooSmall, 0, sizeof tooSmall);
        std::strcpy(tooSmall.szCode, "001");
        tooSmall.nGroupCount = 1;
        tooSmall.pGroups = &one;
        tooSmall.nDeviceCount = 1;
        tooSmall.pDevices = root.devices.data();
        QCOMPARE(ORBSDK_GetDGroupInfo(m_handle, &tooSmall), int(ORBSDK_ERR_PARAM));
        QCOMPARE(one.szCode[0], char(0x5A));

        // A new login starts from nothing loaded; the whole organisation loads in one call.
        const tagLoginInfo info = Login("10.2.0.1", 9000, "system", "platpw");
        QCOMPARE(ORBSDK_Login(m_handle, &info, 10000), int(ORBSDK_OK));
        QCOMPARE(ReadGroup(m_handle, "001001").result, int(ORBSDK_ERR_NOT_LOADED));
        int total = 0;
        QCOMPARE(ORBSDK_LoadDGroupInfo(m_handle, &total, 10000), int(ORBSDK_OK));
        QCOMPARE(total, 3);
        QCOMPARE(ReadGroup(m_handle, "001001").result, int(ORBSDK_OK));
    }

    void channelsOfADeviceOfALoadedGroup()
    {
        std::vector<ORBSDK_ChannelInfo> room(3);
        ORBSDK_ChannelList list;
        std::memset(&list, 0, sizeof list);
        std::strcpy(list.szDeviceCode, "2000");
        list.nCount = uint32_t(room.size());
        list.pChannels = room.data();
        QCOMPARE(ORBSDK_GetChannelInfo(m_handle, &list), int(ORBSDK_ERR_NOT_LOADED));
        QCOMPARE(ORBSDK_LoadDGroupInfoLayered(m_handle, "001001", 20000), int(ORBSDK_OK));
        // Room for three of the four: the first three, in order.
        QCOMPARE(ORBSDK_GetChannelInfo(m_handle, &list), int(ORBSDK_OK));
        QCOMPARE(list.nRetCount, 3u);
        QCOMPARE(QString::fromUtf8(room[2].szId), QStringLiteral("2000$1$0$2"));
        QCOMPARE(QString::fromUtf8(room[2].szName), QStringLiteral("Aisle 3"));

        std::strcpy(list.szDeviceCode, "2999");
        QCOMPARE(ORBSDK_GetChannelInfo(m_handle, &list), int(ORBSDK_ERR_NOT_FOUND));
        list.pChannels = nullptr;
        QCOMPARE(ORBSDK_GetChannelInfo(m_handle, &list), int(ORBSDK_ERR_PARAM));
    }

    void ptzMovesTheDomeBehindThePlatformChannel()
    {
        QCOMPARE(ORBSDK_PtzDirection(m_handle, kDomeChannel, 4, 8, 0, 10000), int(ORBSDK_OK));
        QTRY_VERIFY_WITH_TIMEOUT(DomePosition().pan > 1.0 && DomePosition().pan < 180.0, 5000);
        QCOMPARE(ORBSDK_PtzDirection(m_handle, kDomeChannel, 4, 8, 1, 10000), int(ORBSDK_OK));
        QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));

        // Centring on the picture's middle turns nothing; on its right edge it pans right by half the view.
        const Sim::PtzPosition before = DomePosition();
        QCOMPARE(ORBSDK_PtzSit(m_handle, kDomeChannel, 4096, 4096, 0, 10000), int(ORBSDK_OK));
        QCOMPARE(DomePosition().pan, before.pan);
        QCOMPARE(ORBSDK_PtzSit(m_handle, kDomeChannel, 8192, 4096, 4, 10000), int(ORBSDK_OK));
        QVERIFY(qAbs(DomePosition().pan - (before.pan + 30.0)) < 0.01);
        QVERIFY(qAbs(DomePosition().zoom - before.zoom * 2) < 0.01);

        QCOMPARE(ORBSDK_PtzCameraOperation(m_handle, kDomeChannel, 0, 4, 0, 10000), int(ORBSDK_OK));
        QTRY_VERIFY_WITH_TIMEOUT(DomePosition().zoom > before.zoom * 2.05, 5000);
        QCOMPARE(ORBSDK_PtzCameraOperation(m_handle, kDomeChannel, 0, 4, 1, 10000), int(ORBSDK_OK));

        // A preset stores where the dome is and brings it back there.
        const Sim::PtzPosition stored = DomePosition();
        QCOMPARE(ORBSDK_PtzPrePointOperation(m_handle, kDomeChannel, 2, 7, "Gate", 10000), int(ORBSDK_OK));
        QCOMPARE(ORBSDK_PtzDirection(m_handle, kDomeChannel, 3, 8, 0, 10000), int(ORBSDK_OK));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(DomePosition().pan - stored.pan) > 1.0, 5000);
        QCOMPARE(ORBSDK_PtzPrePointOperation(m_handle, kDomeChannel, 1, 7, nullptr, 10000), int(ORBSDK_OK));
        QCOMPARE(DomePosition().pan, stored.pan);
        QCOMPARE(Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).at(7), std::string("Gate"));
        QCOMPARE(ORBSDK_PtzPrePointOperation(m_handle, kDomeChannel, 3, 7, nullptr, 10000), int(ORBSDK_OK));
        QCOMPARE(ORBSDK_PtzPrePointOperation(m_handle, kDomeChannel, 1, 7, nullptr, 10000), int(ORBSDK_ERR_PTZ));
    }

    void ptzRefusals_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("domeOnline");
        QTest::addColumn<int>("result");
        QTest::newRow("no head on the recorder") << "2000$1$0$1" << 1 << true << true << int(ORBSDK_ERR_PTZ);
        QTest::newRow("unknown channel") << "2001$1$0$5" << 1 << true << true << int(ORBSDK_ERR_NOT_FOUND);
        QTest::newRow("dome offline") << kDomeChannel << 1 << true << false << int(ORBSDK_ERR_PTZ);
        QTest::newRow("direction out of range") << kDomeChannel << 9 << true << true << int(ORBSDK_ERR_PARAM);
        QTest::newRow("logged out") << kDomeChannel << 1 << false << true << int(ORBSDK_ERR_NOT_LOGIN);
    }

    void ptzRefusals()
    {
        QFETCH(QString, channel);
        QFETCH(int, direction);
        QFETCH(bool, loggedIn);
        QFETCH(bool, domeOnline);
        QFETCH(int, result);
        if (!loggedIn)
            QCOMPARE(ORBSDK_Logout(m_handle, 10000), int(ORBSDK_OK));
        Sim::Site::Instance()->SetOnline(kDomeSerial, domeOnline);
        const QByteArray id = channel.toUtf8();
        QCOMPARE(ORBSDK_PtzDirection(m_handle, id.constData(), direction, 4, 0, 10000), result);
        Sim::Site::Instance()->SetOnline(kDomeSerial, true);
        QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    }

    void rtspAddressesNameThePlatformsChannels_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("streamType");
        const QString form = QStringLiteral("rtsp://%1:9090/trel/monitor/param?cameraid=%2&substream=%3&trackID=701");
        QTest::newRow("recorder channel 3, extra stream")
            << form.arg("10.2.0.1", "2000%243", "2") << true << "PLT-NVR-1" << 3 << 2;
        QTest::newRow("dome, main stream") << form.arg("10.2.0.1", "2001%240", "1") << true << "PLT-SD-1" << 0 << 1;
        QTest::newRow("another host") << form.arg("10.2.0.7", "2000%243", "1") << false << "" << 0 << 0;
        QTest::newRow("channel beyond the device") << form.arg("10.2.0.1", "2000%244", "1") << false << "" << 0 << 0;
        QTest::newRow("stream type 4") << form.arg("10.2.0.1", "2000%241", "4") << false << "" << 0 << 0;
        QTest::newRow("no separator") << form.arg("10.2.0.1", "2000", "1") << false << "" << 0 << 0;
        QTest::newRow("another port")
            << QStringLiteral("rtsp://10.2.0.1:554/trel/monitor/param?cameraid=2000%241&substream=1") << false << ""
            << 0 << 0;
    }

    void rtspAddressesNameThePlatformsChannels()
    {
        QFETCH(QString, url);
        QFETCH(bool, resolved);
        QFETCH(QString, serial);
        QFETCH(int, channel);
        QFETCH(int, streamType);
        Sim::PlatformStream stream;
        QCOMPARE(Sim::SitePlatform::Instance()->ResolveRtsp(url.toStdString(), &stream), resolved);
        if (resolved) {
            QCOMPARE(QString::fromStdString(stream.serial), serial);
            QCOMPARE(stream.channel, channel);
            QCOMPARE(stream.streamType, streamType);
        }
    }

    void sitesWithAPlatformItCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown device")
            << R"(<Platform address="10.2.0.1"><Group code="001"><PlatformDevice code="1" serial="NONE"/></Group></Platform>)"
            << "names no device";
        QTest::newRow("no root group") << R"(<Platform address="10.2.0.1"><Group code="002"/></Platform>)"
                                       << "root group";
        QTest::newRow("code used twice")
            << R"(<Platform address="10.2.0.1"><Group code="001"><Group code="001"/></Group></Platform>)"
            << "used twice";
        QTest::newRow("no address") << R"(<Platform><Group code="001"/></Platform>)" << "without address";
    }

    void sitesWithAPlatformItCannotHoldAreRefused()
    {
        QFETCH(QString, platform);
        QFETCH(QString, reason);
        const QString path = m_siteDir.filePath(QStringLiteral("Refused.xml"));
        QVERIFY(TestFiles::WriteAll(path, (QStringLiteral("<SimSite version=\"1\">") + platform +
                                           QStringLiteral("</SimSite>")).toUtf8().constData()));
        QVERIFY(!Sim::Site::Instance()->LoadFile(path));
        QVERIFY2(Sim::Site::Instance()->LastError().contains(reason), qPrintable(Sim::Site::Instance()->LastError()));
        // The site and its platform stay as they were.
        QVERIFY(Sim::SitePlatform::Instance()->Exists());
        QCOMPARE(QString::fromStdString(Sim::SitePlatform::Instance()->Address()), QStringLiteral("10.2.0.1"));
    }

    void theShippedSiteHasAPlatform()
    {
        {
            SimSiteFixture site;
            QVERIFY(site.Loaded());
            Sim::PlatformGroup root;
            QVERIFY(Sim::SitePlatform::Instance()->FindGroup("001", &root));
            QVERIFY(!root.groups.empty() && !root.devices.empty());
        }
        // An emptied site has no platform either.
        QVERIFY(!Sim::SitePlatform::Instance()->Exists());
    }
};

QTEST_MAIN(TestOrbSdkC)
#include "tst_orbsdkc.moc"
