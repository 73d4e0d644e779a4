/*
 * Checks the device, region and access-control trees, and the person store, against a simulated
 * recorder and door controller. The simulator must have its site before the SDK entity is made and
 * handed to the logic singleton, which both tests then share. The tree test builds its models
 * empty, adds the devices and waits for the logins to fill the trees, then deletes the devices and
 * waits for them to go. The store test works in an environment of its own, writes both by SQL and
 * through the store's methods, and opens the same database again to see what lasted.
 */
#include <QtTest>

#include <sqlite3.h>

#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/childtexts.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
// The counts in the tree test come from here: 3 video channels and 2 alarm inputs make 5 rows
// below the recorder, and the controller has 2 doors.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Model NVR" serial="MDL-NVR-1" address="10.2.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Cam"/>
    <AlarmInputs count="2" prefix="In"/>
  </Device>
  <Device kind="doorcontroller" name="Gate ACS" serial="MDL-ACS-2" address="10.2.0.6" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Front door"><Reader name="R1"/></Door>
    <Door name="Back door"><Reader name="R2"/></Door>
  </Device>
</SimSite>
)";

} // namespace

// Only the tree test adds devices to the shared logic, and it deletes both again, so the store
// test uses the modules with no device present.
class TestMeridModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void treesListDevicesAndFollowDeletion();
    void personStoreKeepsCardIssuerTypeAndLendsItsConnection();

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    // Made and released by the SDK factory, so it must go back through ReleaseSDKEntity and never
    // be deleted here.
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

void TestMeridModel::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY(Sim::Site::Instance()->LoadFile(path));
    m_env.reset(new KorvaneTestEnv);
    // The configuration directory is set before the entity is created, so that the SDK works
    // inside the test environment from the start.
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
}

void TestMeridModel::cleanupTestCase()
{
    // The logic was given m_entity in Init, so it is shut down and dropped before the entity is
    // released. The environment goes last, as its directory is the one the SDK was pointed to.
    MeridLogic::MeridLogic::Instance()->UnInit();
    MeridLogic::MeridLogic::UnInstance();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_env.reset();
}

void TestMeridModel::treesListDevicesAndFollowDeletion()
{
    auto* logic = MeridLogic::MeridLogic::Instance();
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    auto* alarms = dynamic_cast<MeridLogic::IAlarmManager*>(logic->GetLogicMdl(3));
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(logic->GetLogicMdl(6));
    QVERIFY(devices && alarms && access);
    const std::string organization = (m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString();
    devices->LoadOrganization(organization);

    // The three models exist before any device does, so whatever they show later has reached them
    // as an update and not through a first reading.
    MeridModel::GroupTreeModel groups(devices, 1, nullptr);
    MeridModel::RegionTreeModel regions(devices, 0, nullptr);
    MeridModel::ACSTreeModelExpand acs(devices, access, alarms, nullptr);
    QVERIFY(groups.rowCount() >= 1);              // the default group, no device yet
    QCOMPARE(groups.item(0)->rowCount(), 0);
    QCOMPARE(regions.rowCount(), 1);
    QCOMPARE(acs.rowCount(), 0);

    // A return of 0 does not mean the login is done, which is why the checks on the devices and
    // trees poll with QTRY macros, letting events run meanwhile.
    QCOMPARE(devices->AddDevice(1, "Model NVR", "10.2.0.5", 37777, "admin", "pw", 1, 0), 0);
    QCOMPARE(devices->AddDevice(1, "Gate ACS", "10.2.0.6", 37777, "admin", "pw", 1, 0), 0);
    std::vector<int64_t> ids;
    QTRY_VERIFY(devices->GetAllDevices(ids) == 0 && ids.size() == 2);
    // The identifiers are taken in the order the devices were added; the check of the node's text
    // below would catch a swap.
    const qint64 nvrId = ids.at(0);
    const qint64 acsId = ids.at(1);

    // After the logins the trees show the devices with their channels.
    QTRY_VERIFY(groups.GetItem(2, nvrId) && groups.GetItem(2, nvrId)->rowCount() == 5);
    QStandardItem* nvr = groups.GetItem(2, nvrId);
    QCOMPARE(nvr->text(), QStringLiteral("Model NVR"));
    QCOMPARE(nvr->data(MeridModel::TreeRoleNodeKind).toInt(), 2);
    QCOMPARE(nvr->data(MeridModel::TreeRoleNodeId).toLongLong(), nvrId);
    QCOMPARE(nvr->parent()->data(MeridModel::TreeRoleNodeKind).toInt(), 1);
    QTRY_VERIFY(groups.GetItem(2, nvrId)->data(MeridModel::TreeRoleOnline).toBool());
    // The wait above runs the event loop, in which the tree may put new items in place of old
    // ones, so the pointer is fetched again before its children are read.
    nvr = groups.GetItem(2, nvrId);
    int videoChannels = 0;
    for (int row = 0; row < nvr->rowCount(); ++row) {
        QStandardItem* channel = nvr->child(row);
        QCOMPARE(channel->data(MeridModel::TreeRoleNodeKind).toInt(), 3);
        MeridLogic::ChannelRecord record;
        QCOMPARE(devices->GetChannel(channel->data(MeridModel::TreeRoleNodeId).toLongLong(), record), 0);
        QCOMPARE(record.m_deviceId, nvrId);
        QCOMPARE(channel->data(MeridModel::TreeRoleChannelType).toInt(), record.m_kind);
        // Alarm inputs are channels of the same node kind, so only the record's kind separates the
        // 3 cameras from the 5 rows.
        videoChannels += record.m_kind == MeridLogic::ChannelVideo ? 1 : 0;
    }
    QCOMPARE(videoChannels, 3);
    // The region tree in mode 0 lists the video channels only, under the default region.
    QTRY_COMPARE(regions.item(0)->rowCount(), 3);
    QCOMPARE(regions.item(0)->data(MeridModel::TreeRoleNodeKind).toInt(), 1);
    // A channel has kind 2 in the region tree but kind 3 below a device in the group tree.
    QVERIFY(regions.GetItem(2, regions.item(0)->child(0)->data(MeridModel::TreeRoleNodeId).toLongLong()));
    // The access-control tree: the controller and its doors.
    QTRY_VERIFY(acs.GetItem(2, acsId) && acs.GetItem(2, acsId)->rowCount() == 2);
    // One row only: the recorder is logged in as well but does not belong in this tree.
    QCOMPARE(acs.rowCount(), 1);
    QCOMPARE(ChildTexts(acs.GetItem(2, acsId)).size(), 2);

    // A dragged node carries its identifier and kind.
    const QModelIndex nvrIndex = groups.indexFromItem(groups.GetItem(2, nvrId));
    // mimeData hands over a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(groups.mimeData({nvrIndex}));
    MeridModel::GroupTreeModel::tagMimeData node;
    QVERIFY(MeridModel::GroupTreeModel::ParserMimeData(mime.get(), node));
    QCOMPARE(node.id, nvrId);
    QCOMPARE(node.kind, 2);
    // This matches the recorder's typeCode in kSite; the kind above tells that the node is a
    // device.
    QCOMPARE(node.type, 3);
    QMimeData other;
    other.setText(QStringLiteral("x"));
    // Data without a node, such as text dragged in from elsewhere, is refused.
    QVERIFY(!MeridModel::GroupTreeModel::ParserMimeData(&other, node));

    // Deleting a device takes it out of every tree.
    QCOMPARE(devices->DeleteDevice(nvrId), 0);
    QTRY_VERIFY(!groups.GetItem(2, nvrId));
    // The default region stays in the tree and only loses its 3 channels.
    QTRY_COMPARE(regions.item(0)->rowCount(), 0);
    QVERIFY(acs.GetItem(2, acsId));
    QCOMPARE(devices->DeleteDevice(acsId), 0);
    QTRY_COMPARE(acs.rowCount(), 0);
}

void TestMeridModel::personStoreKeepsCardIssuerTypeAndLendsItsConnection()
{
    // The store places its file in this newer environment's directory, though m_env still exists,
    // as the check of DatabasePath shows. It outlives both stores below, so the second finds the
    // file of the first.
    KorvaneTestEnv env;
    auto* logic = MeridLogic::MeridLogic::Instance();
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(logic->GetLogicMdl(6));
    {
        MeridModel::ACSUserDataManager store;
        QVERIFY(!store.GetSqliteHandle());
        // Before InitDatabase there is no connection, and loading reports -1 instead of a count.
        QCOMPARE(store.InitPersonIDAndCardNoFromDB(), -1);
        QCOMPARE(store.InitDatabase(), 0);
        QVERIFY(store.GetSqliteHandle());
        QCOMPARE(store.DatabasePath(), env.ConfigDir() + QStringLiteral("/ACSManagerDbFile.db"));
        QVERIFY(QFile::exists(store.DatabasePath()));

        // Rows written through the lent connection are what the store loads.
        sqlite3* db = store.GetSqliteHandle();
        QCOMPARE(sqlite3_exec(db,
                              "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) VALUES "
                              "(1, 'P-1', 'Ann', 'C100'), (2, 'P-2', 'Bob', '')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (1, 'HQ')", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        // The result counts persons, not cards: Bob has no card and is still one of the 2.
        QCOMPARE(store.InitPersonIDAndCardNoFromDB(), 2);
        QVERIFY(store.HasPersonID(QStringLiteral("P-2")));
        QVERIFY(store.HasCardNo(QStringLiteral("C100")));
        // Bob's empty card number is not kept as a card; otherwise each further person without one
        // would seem to hold a number already taken.
        QVERIFY(!store.HasCardNo(QString()));
        QCOMPARE(store.InitDepFromDepTable(), 1);
        QCOMPARE(store.GetDepartments().value(1), QStringLiteral("HQ"));

        store.SetLanguage(QStringLiteral("en_us"));
        QCOMPARE(store.GetLanguage(), QStringLiteral("en_us"));
        MeridModel::ATTUserRightDataModule* attendance = store.GetAttendanceRightDataModule();
        // Without the access-control module the set-up is refused, and the refusal does not stop
        // the complete call after it from succeeding.
        QCOMPARE(attendance->Init(devices, nullptr, &store), -1);
        QCOMPARE(attendance->Init(devices, access, &store), 0);
        QVERIFY(attendance->IsInitialised());

        int type = -1;
        QString text = QStringLiteral("x");
        int number = -1;
        // The three variables start with values unlike the defaults, so the checks below prove
        // that a question with no stored answer resets them to 0, empty and 0.
        QVERIFY(!store.GetCardIssuerType(type, text, number));
        QCOMPARE(type, 0);
        QVERIFY(text.isEmpty());
        QCOMPARE(number, 0);
        // The start-up stores what the question handed back.
        QVERIFY(store.SetCardIssuerType(type, text, number));
        QVERIFY(store.GetCardIssuerType(type, text, number));
        // The quotes and the semicolon must be stored as plain text. Once reopened, the store
        // returns the string whole and still finds 2 persons in ACM_owner.
        QVERIFY(store.SetCardIssuerType(2, QStringLiteral("Reader 'A'; DROP TABLE ACM_owner"), 3));
    }
    // The first store has closed its connection at the end of the block, so what this one reads
    // comes from the file.
    MeridModel::ACSUserDataManager again;
    QCOMPARE(again.InitDatabase(), 0);
    int type = 0;
    QString text;
    int number = 0;
    QVERIFY(again.GetCardIssuerType(type, text, number));
    QCOMPARE(type, 2);
    QCOMPARE(text, QStringLiteral("Reader 'A'; DROP TABLE ACM_owner"));
    QCOMPARE(number, 3);
    QCOMPARE(again.InitPersonIDAndCardNoFromDB(), 2);
}

QTEST_MAIN(TestMeridModel)
#include "tst_meridmodel.moc"
