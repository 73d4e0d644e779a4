#include <vector>

#include <QSignalSpy>
#include <QtTest>

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "misc/cardixcardissuer.h"
#include "support/intercomresidentssite.h"
#include "support/residentrecords.h"
#include "support/residentstore.h"

namespace {

// Every cached resident, in the store's current order.
QStringList AllNames(VideoTalkPersonDataManage* store)
{
    std::vector<VideoTalkPerson_t> all;
    store->GetPage(1000, 1, all);
    return ResidentNames(all);
}

QList<qint64> Ids(IntercomResidentsSite& site, std::initializer_list<int> devices)
{
    QList<qint64> ids;
    for (const int device : devices)
        ids << site.Id(device);
    return ids;
}

} // namespace

class TestVideoTalkPersonData : public QObject
{
    Q_OBJECT
private slots:
    void cardTypeNamesAndRoomCodes_data();
    void cardTypeNamesAndRoomCodes();
    void knownDevicesAreOnlineStationsAndEveryOfflineDevice();
    void aDeletedDeviceIsSignalled();
    void pagesCountFromOneAndAppend();
    void theKeywordMatchesNamePartsInItsCaseAndWholeRoomsAndCards();
    void sortKeys_data();
    void sortKeys();
    void theCacheFollowsAddsAndChanges();
    void theDeskReaderOpensOnceAndReportsCards();
    void aMissingDeskReaderLeavesTheReaderStopped();
};

void TestVideoTalkPersonData::cardTypeNamesAndRoomCodes_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading zero kept") << "0102" << "0102";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("letters") << "12a" << "";
    QTest::newRow("largest 32-bit") << "4294967295" << "4294967295";
    QTest::newRow("past 32 bits") << "4294967296" << "";
    QTest::newRow("negative") << "-5" << "";
}

void TestVideoTalkPersonData::cardTypeNamesAndRoomCodes()
{
    QFETCH(QString, room);
    QFETCH(QString, shown);
    QCOMPARE(VideoTalkPersonDataManage::GetRoomCodeText(room.toStdString()), shown);

    ResidentStore store{VideoTalkPersonServices{}};
    QCOMPARE(store->GetCardTypeName(0), QString("Normal Card"));
    QCOMPARE(store->GetCardTypeName(1), QString("Manager Card"));
    QVERIFY(store->GetCardTypeName(2).isEmpty());
    QVERIFY(store->GetCardTypeName(-1).isEmpty());
    QCOMPARE(store->GetCardTypeByName("Manager Card"), 1);
    QCOMPARE(store->GetCardTypeByName("Normal Card"), 0);
    QCOMPARE(store->GetCardTypeByName("VIP Card"), 0);
}

void TestVideoTalkPersonData::knownDevicesAreOnlineStationsAndEveryOfflineDevice()
{
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    ResidentStore store(site.Services());
    using Site = IntercomResidentsSite;

    QList<qint64> online;
    store->GetOnlineIntercomDevices(online);
    QCOMPARE(online, Ids(site, {Site::Gate, Site::Yard, Site::Annex, Site::Tower}));

    // The management station is online but no door station: not known, so filtered out.
    QList<qint64> list{site.Id(Site::Desk), site.Id(Site::Tower), 987654, site.Id(Site::Gate)};
    store->FilterIntercomDevices(list);
    QCOMPARE(list, Ids(site, {Site::Tower, Site::Gate}));

    // Offline, any device may hold cards; only online door stations are kept for a new card.
    QVERIFY(site.SetOnline(Site::Desk, false));
    QVERIFY(site.SetOnline(Site::Yard, false));
    std::vector<int64_t> vector{site.Id(Site::Desk), site.Id(Site::Yard), site.Id(Site::Gate)};
    store->FilterIntercomDevices(vector);
    QCOMPARE(vector, (std::vector<int64_t>{site.Id(Site::Desk), site.Id(Site::Yard), site.Id(Site::Gate)}));
    store->GetOnlineIntercomDevices(online);
    QCOMPARE(online, Ids(site, {Site::Gate, Site::Annex, Site::Tower}));
    list = Ids(site, {Site::Desk, Site::Yard, Site::Gate});
    store->KeepOnlineIntercomDevices(list);
    QCOMPARE(list, Ids(site, {Site::Gate}));

    // Only stations outside any building and unit go to every organisation; Yard is offline now.
    QList<qint64> unassigned;
    store->GetUnassignedIntercomDevices(unassigned);
    QVERIFY(unassigned.isEmpty());
    QVERIFY(site.SetOnline(Site::Yard, true));
    store->GetUnassignedIntercomDevices(unassigned);
    QCOMPARE(unassigned, Ids(site, {Site::Yard}));

    QCOMPARE(store->GetDeviceName(site.Id(Site::Annex)), QString("Annex"));
    QVERIFY(store->GetDeviceName(0).isEmpty());
    QVERIFY(store->GetDeviceName(987654).isEmpty());
}

void TestVideoTalkPersonData::aDeletedDeviceIsSignalled()
{
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    ResidentStore store(site.Services());
    QSignalSpy deleted(store.Get(), &VideoTalkPersonDataManage::SignalDelDevice);
    const qint64 desk = site.Id(IntercomResidentsSite::Desk);
    QCOMPARE(site.Logic()->DeleteDevice(desk), 0);
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 10000);
    QCOMPARE(deleted.at(0).at(0).value<int64_t>(), int64_t(desk));
}

void TestVideoTalkPersonData::pagesCountFromOneAndAppend()
{
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    ResidentStore store(site.Services());
    const qint64 estate = store->AddOrganizationPath("Estate");
    const qint64 other = store->AddOrganizationPath("Other");
    QVERIFY(estate > 0 && other > 0);
    for (int i = 0; i < 45; ++i) {
        VideoTalkPerson_t person = Resident(QString("R%1").arg(i, 2, 10, QChar('0')).toStdString(), estate,
                                            QString::number(100 + i).toStdString(),
                                            QString("%1").arg(i, 8, 16, QChar('0')).toUpper().toStdString());
        store->AddPerson(person);
        QVERIFY(person.id > 0);
    }
    VideoTalkPerson_t outsider = Resident("Outsider", other, "0999", "ABCDEF01");
    store->AddPerson(outsider);
    QVERIFY(outsider.id > 0);

    // Before any query nobody matches.
    QCOMPARE(store->GetPersonCount(true), quint64(0));
    VideoTalkPersonQuery_t query;
    query.organizationId = estate;
    store->SetQueryCondition(query);
    QCOMPARE(store->GetPersonCount(true), quint64(45));
    QCOMPARE(store->GetPersonCount(false), quint64(46));
    QCOMPARE(store->GetAllPersonCount(), quint64(46));

    store->SetSortOrder(2, 1);
    std::vector<VideoTalkPerson_t> page;
    store->GetQueryPage(20, 3, page);
    QCOMPARE(ResidentNames(page), (QStringList{"R40", "R41", "R42", "R43", "R44"}));
    page.clear();
    store->GetQueryPage(20, 4, page);
    QVERIFY(page.empty());
    store->GetQueryPage(20, 0, page);
    QCOMPARE(int(page.size()), 20);
    QCOMPARE(ResidentNames(page).first(), QString("R00"));
    // A page is appended to what the caller holds.
    store->GetQueryPage(20, 2, page);
    QCOMPARE(int(page.size()), 40);
    QCOMPARE(ResidentNames(page).at(20), QString("R20"));

    // All persons, the outsider included: 46 make three pages of 20.
    page.clear();
    store->GetPage(20, 3, page);
    QCOMPARE(ResidentNames(page), (QStringList{"R39", "R40", "R41", "R42", "R43", "R44"}));
}

void TestVideoTalkPersonData::theKeywordMatchesNamePartsInItsCaseAndWholeRoomsAndCards()
{
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    ResidentStore store(site.Services());
    const qint64 wing = store->AddOrganizationPath("Estate\\Wing");
    const qint64 estate = store->AddOrganizationPath("Estate");
    const qint64 other = store->AddOrganizationPath("Other");
    for (VideoTalkPerson_t person : {Resident("Flat 10 owner", estate, "0201", "00000001"),
                                     Resident("Ann", wing, "10", "00000002"), Resident("Bob", estate, "101", "00000003"),
                                     Resident("Cid", estate, "0305", "10"), Resident("Dan", other, "10", "00000005"),
                                     Resident("ann", estate, "0307", "00000006")}) {
        store->AddPerson(person);
        QVERIFY(person.id > 0);
    }
    store->SetSortOrder(2, 1);
    VideoTalkPersonQuery_t query;
    query.organizationId = estate;
    query.keyword = "10";
    store->SetQueryCondition(query);
    std::vector<VideoTalkPerson_t> found;
    store->GetQueryPage(20, 1, found);
    // Any part of a name, the whole room code or card: not Bob of room 101. Ann's wing lies below the estate;
    // Dan's organisation does not.
    QCOMPARE(ResidentNames(found), (QStringList{"Ann", "Cid", "Flat 10 owner"}));
    QCOMPARE(store->GetPersonCount(true), quint64(3));

    // A name in the letter case typed: "Ann" and "ann" are two residents.
    const struct
    {
        const char* keyword;
        QStringList names;
    } cases[] = {{"Ann", {"Ann"}}, {"ann", {"ann"}}, {"ANN", {}}, {"nn", {"Ann", "ann"}}};
    for (const auto& entry : cases) {
        query.keyword = entry.keyword;
        store->SetQueryCondition(query);
        found.clear();
        store->GetQueryPage(20, 1, found);
        QVERIFY2(ResidentNames(found) == entry.names, entry.keyword);
        QCOMPARE(store->GetPersonCount(true), quint64(entry.names.size()));
    }
}

void TestVideoTalkPersonData::sortKeys_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    // p1: A, room 0101, card 00000003; p2: A, 0302, 00000001; p3: B, 0201, 00000002; p4: B, 0102, 00000004 (manager).
    QTest::newRow("organisation ascending") << 5 << 1 << QStringList{"p2", "p1", "p3", "p4"};
    QTest::newRow("organisation descending") << 5 << 2 << QStringList{"p4", "p3", "p1", "p2"};
    QTest::newRow("start order is the organisation") << 0 << 1 << QStringList{"p2", "p1", "p3", "p4"};
    QTest::newRow("card ascending") << 1 << 1 << QStringList{"p2", "p3", "p1", "p4"};
    QTest::newRow("card descending") << 1 << 2 << QStringList{"p4", "p1", "p3", "p2"};
    QTest::newRow("name descending") << 2 << 2 << QStringList{"p4", "p3", "p2", "p1"};
    QTest::newRow("room ascending") << 3 << 1 << QStringList{"p1", "p4", "p3", "p2"};
    QTest::newRow("card type descending puts the manager first") << 4 << 2 << QStringList{"p4"};
}

void TestVideoTalkPersonData::sortKeys()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, names);
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    ResidentStore store(site.Services());
    // B is created first so that its id is lower: the names decide, not the ids.
    const qint64 b = store->AddOrganizationPath("B");
    const qint64 a = store->AddOrganizationPath("A");
    for (VideoTalkPerson_t person : {Resident("p3", b, "0201", "00000002"), Resident("p1", a, "0101", "00000003"),
                                     Resident("p4", b, "0102", "00000004", 1), Resident("p2", a, "0302", "00000001")})
        store->AddPerson(person);
    store->SetSortOrder(column, order);
    const QStringList sorted = AllNames(store.Get());
    QCOMPARE(sorted.mid(0, names.size()), names);
}

void TestVideoTalkPersonData::theCacheFollowsAddsAndChanges()
{
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    ResidentStore store(site.Services());
    VideoTalkPerson_t ann = Resident("Ann", 1, "0101", "00001A2B");
    ann.deviceIds = {site.Id(IntercomResidentsSite::Gate)};
    store->AddPerson(ann);
    QVERIFY(ann.id > 0);
    QVERIFY(store->IsCardUsed("00001A2B"));
    QVERIFY(!store->IsCardUsed("00001A2C"));

    // A card number another resident holds is refused: the id tells so and nothing is cached.
    VideoTalkPerson_t copy = Resident("Copy", 1, "0102", "00001A2B");
    store->AddPerson(copy);
    QVERIFY(copy.id <= 0);
    QCOMPARE(store->GetAllPersonCount(), quint64(1));

    VideoTalkPerson_t cached;
    QVERIFY(store->GetPerson(ann.id, cached));
    QCOMPARE(cached.name, std::string("Ann"));
    QCOMPARE(cached.deviceIds, ann.deviceIds);
    QVERIFY(!store->GetPerson(ann.id + 100, cached));
    QCOMPARE(cached.name, std::string("Ann"));

    // An update under the old id takes the new id too (a resident stored again).
    VideoTalkPerson_t renamed = ann;
    renamed.name = "Ann Berg";
    renamed.id = ann.id + 50;
    store->UpdatePersonCache(renamed, 2, ann.id);
    QVERIFY(!store->GetPerson(ann.id, cached));
    QVERIFY(store->GetPerson(renamed.id, cached));
    QCOMPARE(cached.name, std::string("Ann Berg"));
    store->UpdatePersonCache(renamed, 0);
    store->UpdatePersonCache(Resident("Nobody", 1, "", ""), 3);
    QCOMPARE(store->GetAllPersonCount(), quint64(1));
    store->UpdatePersonCache(renamed, 3);
    QCOMPARE(store->GetAllPersonCount(), quint64(0));
    store->UpdatePersonCache(renamed, 1);
    QCOMPARE(store->GetAllPersonCount(), quint64(1));

    // A reload shows what the module stores.
    store->ReloadPersons();
    QVERIFY(store->GetPerson(ann.id, cached));
    QCOMPARE(cached.name, std::string("Ann"));
}

void TestVideoTalkPersonData::theDeskReaderOpensOnceAndReportsCards()
{
    Cardix::CardIssuer issuer;
    issuer.SimAttach(true);
    VideoTalkPersonServices services;
    services.cardIssuer = &issuer;
    ResidentStore store(services);
    QSignalSpy read(store.Get(), &VideoTalkPersonDataManage::SignalReadCard);

    store->StopReadCard();  // not started: nothing to do
    store->StartReadCard();
    QVERIFY(store->IsReadCardStarted());
    store->StartReadCard();
    QCOMPARE(issuer.SimPromptCount(), 1);
    QCOMPARE(issuer.SimReadOrderCount(), 1);
    int type = 0;
    int flag = -1;
    QString text = "x";
    issuer.GetSendCardMode(type, text, flag);
    QCOMPARE(type, 1);
    QVERIFY(text.isEmpty());
    QCOMPARE(flag, 0);

    issuer.SimPresentCard("00001a2b");
    QTRY_VERIFY_WITH_TIMEOUT(read.count() >= 1, 5000);
    QCOMPARE(read.first().at(0).toString(), QString("00001A2B"));

    store->StopReadCard();
    QVERIFY(!store->IsReadCardStarted());
    QVERIFY(!issuer.SimIsReading());
}

void TestVideoTalkPersonData::aMissingDeskReaderLeavesTheReaderStopped()
{
    Cardix::CardIssuer issuer;
    VideoTalkPersonServices services;
    services.cardIssuer = &issuer;
    ResidentStore store(services);
    store->StartReadCard();
    QVERIFY(!store->IsReadCardStarted());
    QCOMPARE(issuer.SimPromptCount(), 0);
    QCOMPARE(issuer.SimReadOrderCount(), 0);
}

QTEST_MAIN(TestVideoTalkPersonData)
#include "tst_videotalkpersondata.moc"
