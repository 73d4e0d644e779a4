#include <vector>

#include <QtTest>

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "support/intercomresidentssite.h"
#include "support/residentstore.h"

namespace {

using Site = IntercomResidentsSite;

class Fixture
{
public:
    Fixture()
    {
        m_ready = m_site.Start();
        if (m_ready)
            m_store.reset(new ResidentStore(m_site.Services()));
    }
    bool Ready() const { return m_ready; }
    VideoTalkPersonDataManage* Store() const { return m_store->Get(); }
    Site& Stations() { return m_site; }

    VideoTalkOrganization_t Listed(qint64 id) const
    {
        VideoTalkOrganization_t org;
        Store()->GetOrganization(id, org);
        return org;
    }
    // The paths of every listed organisation, sorted.
    QStringList Paths() const
    {
        std::vector<VideoTalkOrganization_t> all;
        Store()->GetOrganizations(all);
        QStringList paths;
        for (const VideoTalkOrganization_t& org : all)
            paths << Store()->GetOrganizationPath(org.id);
        paths.sort();
        return paths;
    }
    static int StoredCount()
    {
        std::vector<VideoTalkOrganization_t> all;
        Site::Talk()->GetOrganizations(-1, &all);
        return int(all.size());
    }

private:
    Site m_site;
    bool m_ready = false;
    std::unique_ptr<ResidentStore> m_store;
};

} // namespace

class TestVideoTalkOrganizations : public QObject
{
    Q_OBJECT
private slots:
    void aPathIsCreatedOnceAndFoundAgain_data();
    void aPathIsCreatedOnceAndFoundAgain();
    void aNewLevelIsLinkedUnderItsParent();
    void pathsAndNamesWalkUpToTheTop();
    void deletingAnOrganizationDeletesAllBelowIt();
    void personsBelowCountForTheirAncestors();
    void updatesReachTheListOnlyWhenStored();
    void theDevicesOfAnOrganization();
    void theDeviceTreeIsCopiedIntoAnEmptyStoreOnce();
    void aStoreThatKeepsNothingEndsTheCopy();
};

void TestVideoTalkOrganizations::aPathIsCreatedOnceAndFoundAgain_data()
{
    QTest::addColumn<QString>("again");
    QTest::newRow("the same") << "Estate\\B1";
    QTest::newRow("an empty part") << "Estate\\\\B1";
    QTest::newRow("blanks around parts") << "  Estate \\ B1 ";
    QTest::newRow("separators at both ends") << "\\Estate\\B1\\";
}

void TestVideoTalkOrganizations::aPathIsCreatedOnceAndFoundAgain()
{
    QFETCH(QString, again);
    Fixture f;
    QVERIFY(f.Ready());
    QCOMPARE(f.Store()->AddOrganizationPath(QString()), qint64(-1));

    const qint64 b1 = f.Store()->AddOrganizationPath("Estate\\B1");
    QVERIFY(b1 > 0);
    qint64 parent = 0;
    QCOMPARE(f.Store()->GetOrganizationName(b1, &parent), QString("B1"));
    QCOMPARE(f.Store()->GetOrganizationName(parent, nullptr), QString("Estate"));
    QCOMPARE(f.Listed(parent).parentId, qint64(-1));

    QCOMPARE(f.Store()->AddOrganizationPath(again), b1);
    QCOMPARE(f.StoredCount(), 2);
    QCOMPARE(f.Paths(), (QStringList{"Estate", "Estate\\B1"}));
    // An empty path names the first organisation; one of separators only none.
    QCOMPARE(f.Store()->AddOrganizationPath(QString()), parent);
    QCOMPARE(f.Store()->AddOrganizationPath("\\ \\"), qint64(0));
    // Names are exact: another letter case is another organisation.
    QVERIFY(f.Store()->AddOrganizationPath("estate") != parent);
}

void TestVideoTalkOrganizations::aNewLevelIsLinkedUnderItsParent()
{
    Fixture f;
    QVERIFY(f.Ready());
    const qint64 b2 = f.Store()->AddOrganizationPath("Estate\\B2");
    const qint64 b3 = f.Store()->AddOrganizationPath("Estate\\B3");
    qint64 estate = 0;
    f.Store()->GetOrganizationName(b2, &estate);
    const qint64 b1 = f.Store()->AddOrganizationPath("Estate\\B1");
    QVERIFY(b1 > 0);
    QVERIFY(f.Listed(b1).childIds.empty());
    QCOMPARE(f.Listed(estate).childIds, (std::set<int64_t>{b1, b2, b3}));

    QVERIFY(f.Store()->DeleteOrganization(b1));
    QCOMPARE(f.Paths(), (QStringList{"Estate", "Estate\\B2", "Estate\\B3"}));
    f.Store()->LoadOrganizations();
    QCOMPARE(f.Paths(), (QStringList{"Estate", "Estate\\B2", "Estate\\B3"}));

    // FindOrganization gives the listed fields but leaves the caller's devices alone.
    VideoTalkOrganization_t found;
    found.deviceIds = {42};
    QVERIFY(f.Store()->FindOrganization(estate, "B2", found));
    QCOMPARE(found.id, int64_t(b2));
    QCOMPARE(found.deviceIds, std::vector<int64_t>{42});
    QVERIFY(!f.Store()->FindOrganization(-1, "B2", found));
    QVERIFY(!f.Store()->FindOrganization(estate, "b2", found));
}

void TestVideoTalkOrganizations::pathsAndNamesWalkUpToTheTop()
{
    Fixture f;
    QVERIFY(f.Ready());
    // Ids past 32 bits, as a store that has lived long hands out.
    QVERIFY(Site::Talk()->SetNextPersonStoreIds((qint64(1) << 32) + 5));
    const qint64 c = f.Store()->AddOrganizationPath("A\\B\\C");
    QVERIFY(c > (qint64(1) << 32));
    QCOMPARE(f.Store()->GetOrganizationPath(c), QString("A\\B\\C"));
    qint64 b = 0;
    QCOMPARE(f.Store()->GetOrganizationName(c, &b), QString("C"));
    qint64 a = 0;
    f.Store()->GetOrganizationName(b, &a);
    QCOMPARE(f.Store()->GetOrganizationPath(a), QString("A"));
    qint64 none = 0;
    QVERIFY(f.Store()->GetOrganizationName(c + 100, &none).isEmpty());
    QCOMPARE(none, qint64(-1));
    QVERIFY(f.Store()->GetOrganizationPath(c + 100).isEmpty());

    // A reload lists the same tree.
    f.Store()->LoadOrganizations();
    QCOMPARE(f.Store()->GetOrganizationPath(c), QString("A\\B\\C"));
    QCOMPARE(f.Listed(a).childIds, std::set<int64_t>{b});
}

void TestVideoTalkOrganizations::deletingAnOrganizationDeletesAllBelowIt()
{
    Fixture f;
    QVERIFY(f.Ready());
    const qint64 left = f.Store()->AddOrganizationPath("Estate\\Left");
    QVERIFY(f.Store()->AddOrganizationPath("Estate\\Right") > 0);
    QVERIFY(f.Store()->AddOrganizationPath("Other") > 0);
    qint64 estate = 0;
    f.Store()->GetOrganizationName(left, &estate);
    QVERIFY(f.Store()->DeleteOrganization(estate));
    QCOMPARE(f.Paths(), QStringList{"Other"});
    QCOMPARE(f.StoredCount(), 1);

    // One level the module no longer holds is refused; the others go, the refused one stays listed.
    const qint64 one = f.Store()->AddOrganizationPath("Block\\One");
    const qint64 two = f.Store()->AddOrganizationPath("Block\\Two");
    QCOMPARE(Site::Talk()->DeleteOrganization(two), 0);
    qint64 block = 0;
    f.Store()->GetOrganizationName(one, &block);
    QVERIFY(!f.Store()->DeleteOrganization(block));
    QCOMPARE(f.Listed(two).id, int64_t(two));
    QCOMPARE(f.Listed(one).id, int64_t(0));
    QCOMPARE(f.StoredCount(), 1);
}

void TestVideoTalkOrganizations::personsBelowCountForTheirAncestors()
{
    Fixture f;
    QVERIFY(f.Ready());
    const qint64 c = f.Store()->AddOrganizationPath("A\\B\\C");
    const qint64 d = f.Store()->AddOrganizationPath("D");
    qint64 b = 0;
    qint64 a = 0;
    f.Store()->GetOrganizationName(c, &b);
    f.Store()->GetOrganizationName(b, &a);
    QVERIFY(!f.Store()->OrganizationHasPersons(a));
    VideoTalkPerson_t person;
    person.name = "Ann";
    person.organizationId = c;
    person.card.cardNo = "00000001";
    f.Store()->AddPerson(person);
    QVERIFY(person.id > 0);
    QVERIFY(f.Store()->OrganizationHasPersons(a));
    QVERIFY(f.Store()->OrganizationHasPersons(c));
    QVERIFY(!f.Store()->OrganizationHasPersons(d));
}

void TestVideoTalkOrganizations::updatesReachTheListOnlyWhenStored()
{
    Fixture f;
    QVERIFY(f.Ready());
    const qint64 b1 = f.Store()->AddOrganizationPath("Estate\\B1");
    VideoTalkOrganization_t org = f.Listed(b1);
    org.name = "Block 1";
    org.deviceIds = {f.Stations().Id(Site::Gate)};
    QVERIFY(f.Store()->UpdateOrganization(org));
    QCOMPARE(f.Store()->GetOrganizationPath(b1), QString("Estate\\Block 1"));
    f.Store()->LoadOrganizations();
    QCOMPARE(f.Listed(b1).name, std::string("Block 1"));
    QCOMPARE(f.Listed(b1).deviceIds, org.deviceIds);

    VideoTalkOrganization_t unlisted = org;
    unlisted.id = b1 + 100;
    QVERIFY(!f.Store()->UpdateOrganization(unlisted));
    // The module refuses a parent it does not hold; the list keeps what was stored.
    VideoTalkOrganization_t moved = f.Listed(b1);
    moved.parentId = b1 + 100;
    moved.name = "Lost";
    QVERIFY(!f.Store()->UpdateOrganization(moved));
    QCOMPARE(f.Listed(b1).name, std::string("Block 1"));
}

void TestVideoTalkOrganizations::theDevicesOfAnOrganization()
{
    Fixture f;
    QVERIFY(f.Ready());
    const qint64 b1 = f.Store()->AddOrganizationPath("Estate\\B1");
    VideoTalkOrganization_t org = f.Listed(b1);
    org.deviceIds = {f.Stations().Id(Site::Gate), f.Stations().Id(Site::Desk), f.Stations().Id(Site::Yard)};
    QVERIFY(f.Store()->UpdateOrganization(org));
    QList<qint64> devices;
    f.Store()->GetOrganizationDevices(devices, b1);
    // The station outside any building first, then the organisation's own; no management station.
    const qint64 gate = f.Stations().Id(Site::Gate);
    const qint64 yard = f.Stations().Id(Site::Yard);
    QCOMPARE(devices, (QList<qint64>{yard, gate, yard}));
    f.Store()->GetOrganizationDevices(devices, b1 + 100);
    QCOMPARE(devices, QList<qint64>{yard});
}

void TestVideoTalkOrganizations::theDeviceTreeIsCopiedIntoAnEmptyStoreOnce()
{
    Fixture f;
    QVERIFY(f.Ready());
    MeridLogic::IDeviceManager* devices = Site::Logic();
    const int64_t block = devices->AddGroup(-1, "Block A");
    const int64_t floor2 = devices->AddGroup(block, "Floor 2");
    const int64_t floor1 = devices->AddGroup(block, " Floor 1 ");
    QVERIFY(block > 0 && floor2 > 0 && floor1 > 0);
    QVERIFY(devices->AddGroup(floor1, "Wing") > 0);

    std::vector<VideoTalkOrganization_t> all;
    f.Store()->GetOrganizations(all);
    const QStringList copied{"Block A", "Block A\\Floor 1", "Block A\\Floor 1\\Wing", "Block A\\Floor 2", "DefaultGroup"};
    QCOMPARE(f.Paths(), copied);
    QCOMPARE(f.StoredCount(), 5);

    // Copying again finds every name under its parent.
    QVERIFY(f.Store()->SyncOrganizationsFromDeviceTree());
    QCOMPARE(f.StoredCount(), 5);
    QCOMPARE(f.Paths(), copied);
}

void TestVideoTalkOrganizations::aStoreThatKeepsNothingEndsTheCopy()
{
    Fixture f;
    QVERIFY(f.Ready());
    Site::Talk()->SetPersonStoreRefusing(true);
    f.Store()->LoadOrganizations();
    std::vector<VideoTalkOrganization_t> all;
    f.Store()->GetOrganizations(all);
    QVERIFY(all.empty());
    QVERIFY(!f.Store()->SyncOrganizationsFromDeviceTree());
    Site::Talk()->SetPersonStoreRefusing(false);
    QVERIFY(f.Store()->SyncOrganizationsFromDeviceTree());
    QCOMPARE(f.Paths(), QStringList{"DefaultGroup"});
}

QTEST_MAIN(TestVideoTalkOrganizations)
#include "tst_videotalkorganizations.moc"
