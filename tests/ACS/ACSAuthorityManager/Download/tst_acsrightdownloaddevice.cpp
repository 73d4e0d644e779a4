// The device downloader of one worker against simulated controllers: how persons become card and password
// entries, what the controllers then hold, the recovery from refused records, a controller that goes away,
// faces and first-card doors.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <optional>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/doormask.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "sim/simsite.h"
#include "support/logicsite.h"

namespace {

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Main Doors" serial="DL-AC-1" address="10.8.7.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Door 1"><Reader name="In 1" entry="true"/></Door>
    <Door name="Door 2"><Reader name="In 2" entry="true"/></Door>
    <Door name="Door 3"><Reader name="In 3" entry="true"/></Door>
    <Door name="Door 4"><Reader name="In 4" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Face Doors" serial="DL-AC-2" address="10.8.7.2" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <Door name="Face Door"><Reader name="Face In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Face Data Doors" serial="DL-AC-3" address="10.8.7.3" port="37777" typeCode="12"
          accessClass="faceData">
    <User name="admin" password="pw"/>
    <Door name="Data Door"><Reader name="Data In" entry="true"/></Door>
  </Device>
</SimSite>
)";
const char kMainSerial[] = "DL-AC-1";
const char kFaceSerial[] = "DL-AC-2";
const char kFaceDataSerial[] = "DL-AC-3";
// Used as indexes for m_site.Id in Job, so their order has to follow the device list passed to
// StartLogic.
enum { kMain, kFace, kFaceData };

// Gives a snapshot of the simulated controller. A record fetched before a download does not show
// what the download changed, so tests call this again afterwards.
Sim::DeviceRecord Controller(const char* serial)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(serial, &device);
    return device;
}

// Copies: the device record is usually a temporary of the calling expression.
std::optional<Sim::SimCard> CardOf(const Sim::DeviceRecord& device, const std::string& cardNo)
{
    for (const Sim::SimCard& card : device.cards)
        if (card.cardNo == cardNo)
            return card;
    return std::nullopt;
}

// Looks by the person ID as text, such as "1001", and not by record number. An empty result means
// that the controller holds no password for that person.
std::optional<Sim::SimDoorPassword> PasswordOf(const Sim::DeviceRecord& device, const std::string& userId)
{
    for (const Sim::SimDoorPassword& password : device.doorPasswords)
        if (password.userId == userId)
            return password;
    return std::nullopt;
}

// Starts from a mask of kDoors zeros and switches on the listed doors, counted from 0: Mask({1,
// 3}) stands for the second and the fourth door.
QString Mask(std::initializer_list<int> doors)
{
    QString mask(DoorMask::kDoors, QLatin1Char('0'));
    for (int door : doors)
        DoorMask::SetDoor(mask, door, true);
    return mask;
}

// Person n: person ID 1000 + n, card "C<n>", password "12<n>", in door group 1.
UserRightItem_t Person(int n, int keyId = 1, int doorGroup = 1)
{
    UserRightItem_t item;
    item.KeyID = keyId;
    item.DoorGroupID = doorGroup;
    item.UserID = n;
    // Type 0 is an ordinary entry; the tests set 3 to have the person taken off the controller.
    item.OperatorType = 0;
    item.strOwnerID = QString::number(1000 + n);
    item.strOwnerName = QStringLiteral("Person %1").arg(n);
    item.strCardNumber = QStringLiteral("C%1").arg(n);
    item.strOpenDoorPwd = QStringLiteral("12%1").arg(n);
    item.StartDate = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    item.EndDate = QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59));
    return item;
}

// Records the worker's three result signals from its construction on, so it has to exist before
// the download it is to observe. Argument 1 of a signal is the user, 2 the result code and 4 the
// record number: user 1, code 0 and record 17 become "1:0:17". Code 0 belongs to the card and code
// 1 to the password.
struct Results
{
    explicit Results(ACSRightDownloadThread* worker)
        : add(worker, &ACSRightDownloadThread::SignalAddPersonDownResult),
          update(worker, &ACSRightDownloadThread::SignalUpdatePersonDownResult),
          del(worker, &ACSRightDownloadThread::SignalDelPersonDownResult)
    {
    }
    // "user:code:record number" of every result of that spy.
    static QStringList Lines(const QSignalSpy& spy, bool withRecord = true)
    {
        QStringList lines;
        for (const QList<QVariant>& args : spy) {
            QString line = args.at(1).toString() + QLatin1Char(':') + args.at(2).toString();
            // The size check keeps at(4) from reading past the end of a signal with fewer
            // arguments.
            if (withRecord && args.size() > 4)
                line += QLatin1Char(':') + args.at(4).toString();
            lines << line;
        }
        return lines;
    }
    QSignalSpy add;
    QSignalSpy update;
    QSignalSpy del;
};

} // namespace

// Runs every test against one site that is started once. init empties the controllers before each
// test, and cleanup lifts the main controller's faults after it. A test builds a Job, takes a
// Downloader on one of the two workers, calls it directly and compares its entry lists, the
// worker's signals and the simulated controller's contents.
class TestAcsRightDownloadDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void hexToBytesReadsDigitPairs();
    void timeSectionsFromSlots_data();
    void timeSectionsFromSlots();
    void sharedDoorTakesTheFirstItemsSection();
    void doorsBeyondTheStandardListAreDropped();
    void cardStatesSortTheEntries_data();
    void cardStatesSortTheEntries();
    void fingerprintForms_data();
    void fingerprintForms();
    void firstChipPasswordUserIdIsSigned();
    void facePhotoDeviceTakesNoPasswords();

    void personsReachTheController();
    void personKindsOnTheController_data();
    void personKindsOnTheController();
    void refusedCardIsRecovered();
    void cardNumberHeldByAnotherRecord();
    void failedPasswordRemovalLooksUpTheUserId();
    void unansweredPasswordLookupIsNoRemoval_data();
    void unansweredPasswordLookupIsNoRemoval();
    void clearPhase();
    void lookUpsCompareTheKey();
    void facesReachTheController();
    void aLongFaceListTakesItsRemovalsFirst();
    void faceErrors_data();
    void faceErrors();
    void firstCardDoors();
    void cancelStopsThePhaseInProgress();
    // Last: the controller's session is renewed after it.
    void controllerGoneMidRun();

private:
    DeviceDownJob_t Job(int device) const;
    std::unique_ptr<ACSRightDownloadDevice> Downloader(bool online = true);

    LogicSite m_site;
    std::unique_ptr<ACSRightDownload> m_coordinator;
    // A worker without a coordinator finds every device offline once an operation failed.
    std::unique_ptr<ACSRightDownloadThread> m_onlineWorker;
    std::unique_ptr<ACSRightDownloadThread> m_offlineWorker;
};

void TestAcsRightDownloadDevice::initTestCase()
{
    // The names and addresses repeat those of kSite, so that the client's devices meet the
    // simulated controllers there.
    QVERIFY(m_site.StartLogic(kSite, {{"Main Doors", "10.8.7.1"}, {"Face Doors", "10.8.7.2"},
                                      {"Face Data Doors", "10.8.7.3"}}, false));
    m_coordinator = std::make_unique<ACSRightDownload>(LogicSite::Logic(), nullptr, nullptr);
    // Holding the coordinator is what sets this worker apart from the next one, which gets a null
    // pointer and serves the tests where the session is lost.
    m_onlineWorker = std::make_unique<ACSRightDownloadThread>(0, m_coordinator.get());
    m_offlineWorker = std::make_unique<ACSRightDownloadThread>(1, nullptr);
}

void TestAcsRightDownloadDevice::cleanupTestCase()
{
    // The workers go before the coordinator, whose pointer one of them holds, and the coordinator
    // goes before the logic it was built on is stopped.
    m_offlineWorker.reset();
    m_onlineWorker.reset();
    m_coordinator.reset();
    m_site.StopLogic();
}

void TestAcsRightDownloadDevice::init()
{
    // Every test starts from empty controllers without faults.
    for (int device : {kMain, kFace, kFaceData}) {
        // Job waits for the login, and clearing needs that session: ClearRightData sends nothing
        // without one. A controller that is not logged in therefore stops the test here, and not
        // later with a misleading difference.
        DeviceDownJob_t job = Job(device);
        QVERIFY(job.lLoginID > 0);
        auto downloader = Downloader();
        downloader->ClearRightData(job);
    }
    for (const char* serial : {kMainSerial, kFaceSerial, kFaceDataSerial}) {
        QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(serial, Sim::SimAuthorityFaults()));
        QVERIFY(Controller(serial).cards.empty());
    }
}

void TestAcsRightDownloadDevice::cleanup()
{
    // A test that stopped half-way leaves no fault behind for the next one.
    Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, Sim::SimAuthorityFaults());
    // Lifting the fault is not relied on to bring back a controller that offlineAfterCalls has
    // taken away, so it is set online as well.
    Sim::Site::Instance()->SetOnline(kMainSerial, true);
}

// Makes the job that a worker would hand to the downloader, after waiting for the device's login.
// Door group 1 covers the controller's doors: kMain gives mode 0, four doors and Mask({0, 1, 2,
// 3}), while kFace gives mode 3, one door and Mask({0}). The job starts without record numbers, so
// its persons count as new until SetDeviceRecNo or Track adds some.
DeviceDownJob_t TestAcsRightDownloadDevice::Job(int device) const
{
    DeviceDownJob_t job;
    job.lDeviceID = m_site.Id(device);
    // The result of the wait is dropped because the handle is read again on the next line; after a
    // timeout the job carries a handle that is not positive, which init checks for.
    static_cast<void>(QTest::qWaitFor([&] { return m_coordinator->GetLoginHandle(job.lDeviceID) > 0; }, KorvaneTest::WaitMs(10000)));
    job.lLoginID = m_coordinator->GetLoginHandle(job.lDeviceID);
    job.strDeviceName = device == kMain ? QStringLiteral("Main Doors") : QStringLiteral("Face Doors");
    job.nDoorCount = device == kMain ? 4 : 1;
    job.nDownMode = device == kMain ? 0 : device == kFace ? 3 : 4;
    job.mapDoorGroupDoors.insert(1, device == kMain ? Mask({0, 1, 2, 3}) : Mask({0}));
    return job;
}

std::unique_ptr<ACSRightDownloadDevice> TestAcsRightDownloadDevice::Downloader(bool online)
{
    auto downloader = std::make_unique<ACSRightDownloadDevice>(online ? m_onlineWorker.get() : m_offlineWorker.get());
    // Without a parent the object belongs to the returned unique_ptr alone. The worker must still
    // outlive it, as the results are sent through the worker's signals.
    downloader->setParent(nullptr);
    return downloader;
}

void TestAcsRightDownloadDevice::hexToBytesReadsDigitPairs()
{
    // The array form of unique_ptr frees the returned buffer with delete[]. Six digits make three
    // bytes: "0a" is 10, "ff" is 255 and "10" is 16.
    std::unique_ptr<unsigned char[]> bytes(ACSRightDownloadDevice::HexToBytes(QStringLiteral("0aff10"), 3));
    QCOMPARE(int(bytes[0]), 10);
    QCOMPARE(int(bytes[1]), 255);
    QCOMPARE(int(bytes[2]), 16);
}

// The first character of a slot code is not part of the slot number: "17" is slot 7 and "0255" is
// slot 255. Sections count from 0, so slot 7 becomes section 6. A missing code, slot 0 and slot
// 255 all become 255.
void TestAcsRightDownloadDevice::timeSectionsFromSlots_data()
{
    QTest::addColumn<QString>("slotCode");
    QTest::addColumn<int>("section");
    QTest::newRow("no slot") << QString() << 255;
    QTest::newRow("slot 0") << QStringLiteral("00") << 255;
    QTest::newRow("all day 255") << QStringLiteral("0255") << 255;
    QTest::newRow("slot 1") << QStringLiteral("01") << 0;
    QTest::newRow("slot 7") << QStringLiteral("17") << 6;
}

// Translates without sending anything, then looks at the first and the last of the four doors,
// since one section has to be repeated for each door. The password entry must carry the same
// section as the card.
void TestAcsRightDownloadDevice::timeSectionsFromSlots()
{
    QFETCH(QString, slotCode);
    QFETCH(int, section);
    DeviceDownJob_t job = Job(kMain);
    // The row without a code leaves zone 5 out of the map altogether, which is a different case
    // from a code of slot 0.
    if (!slotCode.isEmpty())
        job.mapTimeZoneSeq.insert(5, slotCode);
    UserRightItem_t item = Person(1);
    item.TimeZoneID = 5;
    std::vector<UserRightItem_t> persons{item};
    auto downloader = Downloader();
    downloader->TranslateGroupUser(job, persons);
    QCOMPARE(downloader->CardInserts().size(), 1);
    const CardRecord_t& card = downloader->CardInserts().front()->Card();
    QCOMPARE(card.nDoorCount, 4);
    QCOMPARE(card.nTimeSectionCount, 4);
    QCOMPARE(card.timeSections[0], section);
    QCOMPARE(card.timeSections[3], section);
    QCOMPARE(downloader->PasswordInserts().front()->stuPassword.timeSections[0], section);
}

// Two items of one person have to merge into a single card. Group 2 opens doors 1 and 3 in zone
// 70, slot 7, section 6; group 1 opens door 3 in zone 50, slot 5, section 4. Door 3 is in both,
// and the item that comes first decides, so the sections are 6 and 6 and not 6 and 4.
void TestAcsRightDownloadDevice::sharedDoorTakesTheFirstItemsSection()
{
    DeviceDownJob_t job = Job(kMain);
    job.mapDoorGroupDoors.insert(1, Mask({3}));
    job.mapDoorGroupDoors.insert(2, Mask({1, 3}));
    job.mapTimeZoneSeq.insert(50, QStringLiteral("05"));
    job.mapTimeZoneSeq.insert(70, QStringLiteral("07"));
    // Sorted as the worker sorts: the larger KeyID first.
    UserRightItem_t first = Person(1, 9, 2);
    first.TimeZoneID = 70;
    UserRightItem_t second = Person(1, 4, 1);
    second.TimeZoneID = 50;
    std::vector<UserRightItem_t> persons{first, second};
    auto downloader = Downloader();
    downloader->TranslateGroupUser(job, persons);
    QCOMPARE(downloader->CardInserts().size(), 1);
    const CardRecord_t& card = downloader->CardInserts().front()->Card();
    QCOMPARE(card.nDoorCount, 2);
    QCOMPARE(QVector<int>({card.doors[0], card.doors[1]}), QVector<int>({1, 3}));
    QCOMPARE(QVector<int>({card.timeSections[0], card.timeSections[1]}), QVector<int>({6, 6}));
}

// Forty doors meet a standard list of 32 places. In mode 0 the card and the password keep doors 0
// to 31 and lose the other eight. In mode 2 all forty go to the extended list, and the card's
// standard list stays empty.
void TestAcsRightDownloadDevice::doorsBeyondTheStandardListAreDropped()
{
    QString forty(DoorMask::kDoors, QLatin1Char('0'));
    for (int door = 0; door < 40; ++door)
        DoorMask::SetDoor(forty, door, true);
    for (int mode : {0, 2}) {
        DeviceDownJob_t job = Job(kMain);
        job.nDownMode = mode;
        job.mapDoorGroupDoors.insert(1, forty);
        std::vector<UserRightItem_t> persons{Person(1)};
        auto downloader = Downloader();
        downloader->TranslateGroupUser(job, persons);
        const CardRecord_t& card = downloader->CardInserts().front()->Card();
        const PasswordRecord_t& password = downloader->PasswordInserts().front()->stuPassword;
        if (mode == 0) {
            QCOMPARE(card.nDoorCount, 32);
            QCOMPARE(card.nTimeSectionCount, 32);
            QCOMPARE(card.doors[31], 31);
            QCOMPARE(password.nDoorCount, 32);
            QCOMPARE(card.nExtDoorCount, 0);
        } else {
            QCOMPARE(card.nExtended, 1);
            QCOMPARE(card.nExtDoorCount, 40);
            QCOMPARE(card.extDoors[39], 39);
            QCOMPARE(card.nDoorCount, 0);
            QCOMPARE(password.nExtDoorCount, 40);
            QCOMPARE(card.nAntiPassDoorCount, 3);
            QCOMPARE(card.antiPassDoors[0], -1);
        }
    }
}

// Whether the job knows record numbers decides between insert and update, and the card state or a
// deletion can turn either into a removal. State 1 is frozen and 2 is lost. A frozen card is
// updated while its password is removed, hence {0, 1, 0, 0, 0, 1}.
void TestAcsRightDownloadDevice::cardStatesSortTheEntries_data()
{
    QTest::addColumn<int>("cardState");
    QTest::addColumn<bool>("onDevice");
    QTest::addColumn<bool>("deleting");
    // Lists: card inserts, card updates, card removals, password inserts, password updates, password removals.
    QTest::addColumn<QVector<int>>("lists");
    QTest::newRow("new") << 0 << false << false << QVector<int>{1, 0, 0, 1, 0, 0};
    QTest::newRow("known") << 0 << true << false << QVector<int>{0, 1, 0, 0, 1, 0};
    QTest::newRow("lost, known") << 2 << true << false << QVector<int>{0, 0, 1, 0, 0, 1};
    // Unknown numbers: the removal looks for the record on the controller.
    QTest::newRow("lost, unknown") << 2 << false << false << QVector<int>{0, 0, 1, 0, 0, 1};
    QTest::newRow("frozen, known") << 1 << true << false << QVector<int>{0, 1, 0, 0, 0, 1};
    QTest::newRow("deleted, known") << 0 << true << true << QVector<int>{0, 0, 1, 0, 0, 1};
    QTest::newRow("deleted, unknown") << 0 << false << true << QVector<int>{0, 0, 1, 0, 0, 1};
}

void TestAcsRightDownloadDevice::cardStatesSortTheEntries()
{
    QFETCH(int, cardState);
    QFETCH(bool, onDevice);
    QFETCH(bool, deleting);
    QFETCH(QVector<int>, lists);
    DeviceDownJob_t job = Job(kMain);
    // Gives user 1 card record 41 and password record 42. Without this the person is unknown, and
    // removal entries carry -1 for both numbers.
    if (onDevice)
        job.SetDeviceRecNo(1, 41, 42, false);
    UserRightItem_t item = Person(1);
    item.CardState = cardState;
    if (deleting)
        item.OperatorType = 3;
    std::vector<UserRightItem_t> persons{item};
    auto downloader = Downloader();
    downloader->TranslateGroupUser(job, persons);
    // Same order as the "lists" column: the three card lists first, then the three password lists.
    const QVector<int> sizes{downloader->CardInserts().size(),     downloader->CardUpdates().size(),
                             downloader->CardRemovals().size(),    downloader->PasswordInserts().size(),
                             downloader->PasswordUpdates().size(), downloader->PasswordRemovals().size()};
    QCOMPARE(sizes, lists);
    if (cardState == 1)
        QCOMPARE(downloader->CardUpdates().front()->Card().nStatus, 1);
    // A removal carries its record number together with a key to search by, because the number may
    // be -1: the card number for a card and the person ID for a password.
    if (!downloader->CardRemovals().isEmpty()) {
        QCOMPARE(downloader->CardRemovals().front()->RecNo, onDevice ? 41 : -1);
        QCOMPARE(downloader->CardRemovals().front()->strCardNumber, QStringLiteral("C1"));
        QCOMPARE(downloader->PasswordRemovals().front()->RecNo, onDevice ? 42 : -1);
        QCOMPARE(downloader->PasswordRemovals().front()->strOwnerID, QStringLiteral("1001"));
        QVERIFY(downloader->PasswordRemovals().front()->strCardNumber.isEmpty());
    }
}

// A hex print of 512 digits is one packet of 256 bytes, and a Base64 print holds one of 810 bytes.
// The record's data is one byte longer than its packets: 1 x 256 + 1 = 257 and 2 x 810 + 1 = 1621.
// The first print fixes the form, so the later Base64 print does not count beside a hex one. The
// 900 characters of the short row decode to 675 bytes, too few for a packet.
void TestAcsRightDownloadDevice::fingerprintForms_data()
{
    const QString hex = QStringLiteral("a5").repeated(256);
    QByteArray packet(810, '\x5a');
    const QString base64 = QString::fromLatin1(packet.toBase64());
    QTest::addColumn<QStringList>("prints");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("dataLength");
    QTest::newRow("hex fixes the form") << QStringList{hex, base64, QString(300, QLatin1Char('a'))} << 1 << 257;
    QTest::newRow("two hex") << QStringList{hex, hex, QString()} << 2 << 513;
    QTest::newRow("Base64 takes two") << QStringList{base64, base64, base64} << 2 << 1621;
    QTest::newRow("Base64 too short") << QStringList{QString(900, QLatin1Char('A')), QString(), QString()}
                                      << 0 << 0;
    QTest::newRow("none") << QStringList{QString(), QString(), QString()} << 0 << 0;
}

// Follows the prints through three stages: the translated record, the card that the controller
// keeps after a real download, and a new translation with fingerprint support switched off.
void TestAcsRightDownloadDevice::fingerprintForms()
{
    QFETCH(QStringList, prints);
    QFETCH(int, count);
    QFETCH(int, dataLength);
    UserRightItem_t item = Person(1);
    item.strFingerPrint1 = prints.at(0);
    item.strFingerPrint2 = prints.at(1);
    item.strFingerPrint3 = prints.at(2);
    DeviceDownJob_t job = Job(kMain);
    job.bSupportFingerprint = true;
    auto downloader = Downloader();
    std::vector<UserRightItem_t> persons{item};
    downloader->TranslateGroupUser(job, persons);
    const CardRecord_t& card = downloader->CardInserts().front()->Card();
    QCOMPARE(card.nFingerprintPackets, count);
    QCOMPARE(card.nFingerprintDataLen, dataLength);
    QCOMPARE(card.nHasFingerprint, count > 0 ? 1 : 0);
    QCOMPARE(card.pFingerprintData != nullptr, count > 0);
    if (count > 0) {
        // The data length tells the two forms apart: 257 = 1 x 256 + 1 means hex, while 1621 does
        // not fit that formula and means packets of 810. The first byte, 0xa5 or 0x5a, then shows
        // that the print was decoded and not copied as text.
        QCOMPARE(card.nFingerprintPacketLen, dataLength == count * 256 + 1 ? 256 : 810);
        QCOMPARE(static_cast<unsigned char>(card.pFingerprintData[0]), uchar(card.nFingerprintPacketLen == 256 ? 0xa5 : 0x5a));
    }

    // The controller keeps what the record carries.
    Results results(m_onlineWorker.get());
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    const std::optional<Sim::SimCard> kept = CardOf(Controller(kMainSerial), "C1");
    QVERIFY(kept);
    QCOMPARE(kept->fingerprints, count);
    QCOMPARE(Results::Lines(results.add).first().section(QLatin1Char(':'), 0, 1), QStringLiteral("1:0"));
    // Argument 3 of the add signal tells whether the card went out with fingerprints.
    QCOMPARE(results.add.first().at(3).toUInt(), count > 0 ? 1u : 0u);

    // Without fingerprint support the record carries none.
    job.bSupportFingerprint = false;
    downloader->TranslateGroupUser(job, persons);
    QCOMPARE(downloader->CardInserts().front()->Card().nFingerprintPackets, 0);
    QVERIFY(!downloader->CardInserts().front()->Card().pFingerprintData);
}

// With bFirstChipBsc set, the password's user ID comes from the card number read as a signed
// 32-bit hex value, so "FFFFFFFF" gives "-1". Without it the person ID "1001" is used.
void TestAcsRightDownloadDevice::firstChipPasswordUserIdIsSigned()
{
    DeviceDownJob_t job = Job(kMain);
    UserRightItem_t item = Person(1);
    item.strCardNumber = QStringLiteral("FFFFFFFF");
    std::vector<UserRightItem_t> persons{item};
    auto downloader = Downloader();
    downloader->TranslateGroupUser(job, persons);
    QCOMPARE(QByteArray(downloader->PasswordInserts().front()->stuPassword.szUserID), QByteArray("1001"));
    job.bFirstChipBsc = true;
    // A new translation replaces the entries of the one before, so front() is the new record here.
    downloader->TranslateGroupUser(job, persons);
    QCOMPARE(QByteArray(downloader->PasswordInserts().front()->stuPassword.szUserID), QByteArray("-1"));
}

// User 2 has known record numbers and user 1 has none, which gives one card update and one insert.
// Both persons have a door password and record 8 is a known password, yet mode 3 must produce no
// password entry of any kind, not even a removal.
void TestAcsRightDownloadDevice::facePhotoDeviceTakesNoPasswords()
{
    DeviceDownJob_t job = Job(kFace);
    job.SetDeviceRecNo(2, 7, 8, false);
    std::vector<UserRightItem_t> persons{Person(1), Person(2)};
    auto downloader = Downloader();
    downloader->TranslateGroupUser(job, persons);
    QCOMPARE(downloader->CardInserts().size(), 1);
    QCOMPARE(downloader->CardUpdates().size(), 1);
    QVERIFY(downloader->PasswordInserts().isEmpty());
    QVERIFY(downloader->PasswordUpdates().isEmpty());
    QVERIFY(downloader->PasswordRemovals().isEmpty());
}

namespace {
// What the authority database would keep of the results: the record numbers the device now has.
void Track(DeviceDownJob_t& job, const Results& results)
{
    // Both numbers are read before either is replaced, so that a card result does not wipe the
    // password's number. Other result codes leave the two as they are, and a removal stores -1,
    // which makes the record unknown to the next download.
    auto record = [&job](uint32_t user, int code, int number) {
        int card = -1;
        int password = -1;
        bool right = false;
        job.GetDeviceRecNo(user, card, password, right);
        if (code == 0)
            card = number;
        else if (code == 1)
            password = number;
        job.SetDeviceRecNo(user, card, password, right);
    };
    for (const QSignalSpy* spy : {&results.add, &results.update})
        for (const QList<QVariant>& args : *spy)
            record(args.at(1).toUInt(), args.at(2).toInt(), args.at(4).toInt());
    for (const QList<QVariant>& args : results.del)
        record(args.at(1).toUInt(), args.at(2).toInt(), -1);
}
} // namespace

// Person 1 uses zone 5 with code "03", which is slot 3 and section 2. Person 2 has no zone entry
// and gets 255, and has no door password, so the controller must hold one password for the two
// cards.
void TestAcsRightDownloadDevice::personsReachTheController()
{
    DeviceDownJob_t job = Job(kMain);
    job.mapTimeZoneSeq.insert(5, QStringLiteral("03"));
    UserRightItem_t first = Person(1);
    first.TimeZoneID = 5;
    UserRightItem_t second = Person(2);
    second.strOpenDoorPwd.clear();
    std::vector<UserRightItem_t> persons{first, second};
    auto downloader = Downloader();
    Results results(m_onlineWorker.get());
    QSignalSpy progress(m_onlineWorker.get(), &ACSRightDownloadThread::SignalDownloadProgress);
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());

    const Sim::DeviceRecord device = Controller(kMainSerial);
    const std::optional<Sim::SimCard> card1 = CardOf(device, "C1");
    const std::optional<Sim::SimCard> card2 = CardOf(device, "C2");
    QVERIFY(card1 && card2);
    QCOMPARE(card1->personId, std::string("1001"));
    QCOMPARE(card1->doors, std::vector<int>({0, 1, 2, 3}));
    QCOMPARE(card1->timeSections, std::vector<int>({2, 2, 2, 2}));
    QCOMPARE(card1->validTo[0], 2030);
    QCOMPARE(card2->timeSections, std::vector<int>({255, 255, 255, 255}));
    const std::optional<Sim::SimDoorPassword> password = PasswordOf(device, "1001");
    QVERIFY(password);
    QCOMPARE(password->password, std::string("121"));
    QCOMPARE(password->doors, std::vector<int>({0, 1, 2, 3}));
    QVERIFY(!PasswordOf(device, "1002"));

    // The order is part of the check: the results of both cards come before the first password.
    QCOMPARE(Results::Lines(results.add),
             QStringList({QStringLiteral("1:0:%1").arg(card1->recordNo), QStringLiteral("2:0:%1").arg(card2->recordNo),
                          QStringLiteral("1:1:%1").arg(password->recordNo)}));
    QVERIFY(results.update.isEmpty());
    QVERIFY(results.del.isEmpty());
    QVERIFY(!progress.isEmpty());
    // Arguments 2 and 3 are the progress and its total. They count persons: 2 of 2, although three
    // records were written.
    QCOMPARE(progress.last().at(2).toInt(), 2);
    QCOMPARE(progress.last().at(3).toInt(), 2);
}

// Each kind is one change to a person who is already on the controller, numbered for the switch in
// the test. Frozen keeps the card but drops the password; a changed ID keeps both under the new
// ID.
void TestAcsRightDownloadDevice::personKindsOnTheController_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cardHolder");   // the person ID of card C1 on the controller, empty: no card
    QTest::addColumn<bool>("frozen");
    QTest::addColumn<bool>("password");         // the controller keeps a password of the person
    QTest::addColumn<int>("validToYear");
    QTest::newRow("changed") << 2 << "1001" << false << true << 2031;
    QTest::newRow("deleted") << 3 << "" << false << false << 0;
    QTest::newRow("card lost") << 4 << "" << false << false << 0;
    QTest::newRow("ID changed") << 5 << "2001" << false << true << 2030;
    QTest::newRow("frozen") << 6 << "1001" << true << false << 2030;
    QTest::newRow("unfrozen") << 7 << "1001" << false << true << 2030;
}

// The first download puts the person on the controller, and Track saves the record numbers in the
// job. The second one, after the change, therefore has to update or remove those records and not
// add new ones.
void TestAcsRightDownloadDevice::personKindsOnTheController()
{
    QFETCH(int, kind);
    QFETCH(QString, cardHolder);
    QFETCH(bool, frozen);
    QFETCH(bool, password);
    QFETCH(int, validToYear);
    DeviceDownJob_t job = Job(kMain);
    auto downloader = Downloader();
    auto download = [&](const UserRightItem_t& item) {
        // A fresh set of spies for each download, so that Track applies the results of this run
        // alone.
        Results results(m_onlineWorker.get());
        std::vector<UserRightItem_t> persons{item};
        downloader->DownGroupUser(job, persons);
        Track(job, results);
        return downloader->IsDownloadOk();
    };
    UserRightItem_t item = Person(1);
    QVERIFY(download(item));
    switch (kind) {
    case 2: item.EndDate = item.EndDate.addYears(1); break;
    case 3: item.OperatorType = 3; break;
    case 4: item.CardState = 2; break;
    case 5: item.strOwnerID = QStringLiteral("2001"); break;
    case 6: item.CardState = 1; break;
    // Needs a controller that holds a frozen card, hence a download in between. Freezing takes the
    // password off, so this case also checks that it comes back.
    case 7:
        item.CardState = 1;
        QVERIFY(download(item));
        item.CardState = 0;
        break;
    }
    QVERIFY(download(item));

    const Sim::DeviceRecord device = Controller(kMainSerial);
    const std::optional<Sim::SimCard> card = CardOf(device, "C1");
    QCOMPARE(card.has_value(), !cardHolder.isEmpty());
    // Counts every card on the controller, so a record left behind under the old person ID would
    // show as a second one.
    QCOMPARE(int(device.cards.size()), cardHolder.isEmpty() ? 0 : 1);
    if (card) {
        QCOMPARE(QString::fromStdString(card->personId), cardHolder);
        QCOMPARE(!card->valid, frozen);
        QCOMPARE(card->validTo[0], validToYear);
    }
    // Counts all passwords, not those of one ID: after the change from 1001 to 2001, an old
    // password left under 1001 would make it two.
    QCOMPARE(int(device.doorPasswords.size()), password ? 1 : 0);
}

// The controller refuses card C1 at first. The run must still end well, and the reported record
// number must be that of the card the controller really holds, since later updates and removals go
// by this number.
void TestAcsRightDownloadDevice::refusedCardIsRecovered()
{
    Sim::SimAuthorityFaults faults;
    faults.refusedCards["C1"] = 1;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, faults));
    DeviceDownJob_t job = Job(kMain);
    std::vector<UserRightItem_t> persons{Person(1)};
    auto downloader = Downloader();
    Results results(m_onlineWorker.get());
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    const std::optional<Sim::SimCard> card = CardOf(Controller(kMainSerial), "C1");
    QVERIFY(card);
    QCOMPARE(Results::Lines(results.add).first(), QStringLiteral("1:0:%1").arg(card->recordNo));
}

void TestAcsRightDownloadDevice::cardNumberHeldByAnotherRecord()
{
    DeviceDownJob_t job = Job(kMain);
    auto downloader = Downloader();
    // On the controller: the card number under another person's record, and another card of the person.
    for (const auto& [number, user] : {std::make_pair("C1", 1009), std::make_pair("OLD1", 1001)}) {
        // Leaves C1 with person 1009 and OLD1 with person 1001. The results are not tracked, so
        // the job knows neither record and the later download has to find both on the controller.
        UserRightItem_t other = Person(1);
        other.strCardNumber = QString::fromLatin1(number);
        other.strOwnerID = QString::number(user);
        other.UserID = user;
        std::vector<UserRightItem_t> persons{other};
        downloader->DownGroupUser(job, persons);
        QVERIFY(downloader->IsDownloadOk());
    }
    // Kept for the comparison at the end: the person has to take over this very record, not get a
    // new one.
    const int heldRecord = CardOf(Controller(kMainSerial), "C1")->recordNo;
    // The controller refuses a number another record holds, so the download must find and take it.
    Sim::SimAuthorityFaults faults;
    faults.refuseHeldCardNumbers = true;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, faults));

    Results results(m_onlineWorker.get());
    // The person arrives as an insert with card C1. Expected are the loss of the person's other
    // card, OLD1, the move of C1 from 1009 to 1001 in the same record, and an add result with that
    // record's number.
    std::vector<UserRightItem_t> persons{Person(1)};
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    const Sim::DeviceRecord device = Controller(kMainSerial);
    QVERIFY(!CardOf(device, "OLD1"));
    const std::optional<Sim::SimCard> card = CardOf(device, "C1");
    QVERIFY(card);
    QCOMPARE(card->personId, std::string("1001"));
    QCOMPARE(card->recordNo, heldRecord);
    QCOMPARE(Results::Lines(results.add).first(), QStringLiteral("1:0:%1").arg(heldRecord));
}

void TestAcsRightDownloadDevice::controllerGoneMidRun()
{
    Sim::SimAuthorityFaults faults;
    // Two calls are answered, which is enough for the cards of persons 1 and 2; the card of person
    // 3 is the one that fails.
    faults.offlineAfterCalls = 2;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, faults));
    DeviceDownJob_t job = Job(kMain);
    std::vector<UserRightItem_t> persons{Person(1), Person(2), Person(3), Person(4)};
    // The offline worker answers as the device manager does for a device that went away.
    auto downloader = Downloader(false);
    Results results(m_offlineWorker.get());
    downloader->DownGroupUser(job, persons);
    QVERIFY(!downloader->IsDownloadOk());
    QCOMPARE(Results::Lines(results.add, false), QStringList({"1:0", "2:0"}));
    QVERIFY(results.del.isEmpty());
    // The entry that failed stays in its list: four cards less the two written leave two. The
    // password phase does not get to send anything, so all four passwords remain.
    QCOMPARE(downloader->CardInserts().size(), 2);
    QCOMPARE(downloader->PasswordInserts().size(), 4);

    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, Sim::SimAuthorityFaults()));
    QVERIFY(Sim::Site::Instance()->SetOnline(kMainSerial, true));
}

void TestAcsRightDownloadDevice::failedPasswordRemovalLooksUpTheUserId()
{
    DeviceDownJob_t job = Job(kMain);
    auto downloader = Downloader();
    // Passwords of the person and of a user "0" are on the controller; the job knows a stale number.
    for (int user : {0, 1}) {
        // Two persons with different cards, C9 and C1. The password under "0" is there to show
        // that the later search matches the person's own ID and does not take another record.
        UserRightItem_t other = Person(user == 0 ? 9 : 1);
        other.strOwnerID = user == 0 ? QStringLiteral("0") : QStringLiteral("1001");
        std::vector<UserRightItem_t> persons{other};
        downloader->DownGroupUser(job, persons);
    }
    QVERIFY(PasswordOf(Controller(kMainSerial), "0"));
    QVERIFY(PasswordOf(Controller(kMainSerial), "1001"));
    // The card's number is unknown (-1), and 999 is not the password's real number, so neither
    // removal can succeed by number alone. The search by key has to find the true records.
    job.SetDeviceRecNo(1, -1, 999, false);
    UserRightItem_t item = Person(1);
    item.OperatorType = 3;
    std::vector<UserRightItem_t> persons{item};
    Results results(m_onlineWorker.get());
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    // The card, of no known number, is found by its card number and goes too.
    QCOMPARE(Results::Lines(results.del), QStringList({"1:0", "1:1"}));
    QVERIFY(!PasswordOf(Controller(kMainSerial), "1001"));
    QVERIFY(PasswordOf(Controller(kMainSerial), "0"));
}

void TestAcsRightDownloadDevice::unansweredPasswordLookupIsNoRemoval_data()
{
    // In the expected lines, "1:0" is a card removed, "1:6" a card removal that failed and "1:7" a
    // password removal that failed. answeredCalls is the number of calls the controller still
    // answers: with 1 the card goes, with 0 nothing does.
    QTest::addColumn<bool>("managerHeard");
    QTest::addColumn<int>("answeredCalls");
    QTest::addColumn<QStringList>("removals");

    // The controller stops answering after the card's removal, or at it; the device manager hears of the
    // loss after the download asks whether the session lasts, or before (the worker without a coordinator).
    QTest::newRow("after the card, heard late") << false << 1 << QStringList{"1:0", "1:7"};
    QTest::newRow("after the card, heard first") << true << 1 << QStringList{"1:0", "1:7"};
    QTest::newRow("at the card, heard first") << true << 0 << QStringList{"1:6", "1:7"};
}

// A password whose number the client lost is looked for on the controller by its user id; a controller
// that does not answer that search may still hold it, so the removal is reported as failed, whichever
// the download hears of first: the silence or the loss of the session.
void TestAcsRightDownloadDevice::unansweredPasswordLookupIsNoRemoval()
{
    QFETCH(bool, managerHeard);
    QFETCH(int, answeredCalls);
    QFETCH(QStringList, removals);

    DeviceDownJob_t job = Job(kMain);
    std::vector<UserRightItem_t> persons{Person(1)};
    {
        // Puts the card and the password on the controller before the fault is set, through a
        // downloader of its own, so that the one under test starts with empty lists.
        auto writer = Downloader();
        writer->DownGroupUser(job, persons);
        QVERIFY(writer->IsDownloadOk());
    }
    const std::optional<Sim::SimCard> card = CardOf(Controller(kMainSerial), "C1");
    QVERIFY(card);
    QVERIFY(PasswordOf(Controller(kMainSerial), "1001"));
    // The card's number is known, so its removal takes a single call. The password's is -1, which
    // forces the search that the controller will not answer.
    job.SetDeviceRecNo(1, card->recordNo, -1, false);
    Sim::SimAuthorityFaults faults;
    faults.offlineAfterCalls = answeredCalls;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, faults));

    UserRightItem_t item = Person(1);
    item.OperatorType = 3;
    persons = {item};
    // The worker without a coordinator stands for a device manager that already knows of the loss.
    // The spies have to listen to the same worker, because the results come out as its signals.
    auto downloader = Downloader(!managerHeard);
    Results results(managerHeard ? m_offlineWorker.get() : m_onlineWorker.get());
    downloader->DownGroupUser(job, persons);
    QVERIFY(!downloader->IsDownloadOk());
    QCOMPARE(Results::Lines(results.del), removals);
    // A session found gone leaves the entry it failed at in its list.
    if (managerHeard) {
        // With no answered call the run fails at the card, which stays listed; with one answered
        // call the card has left the list. The password is left over in both cases.
        QCOMPARE(downloader->CardRemovals().size(), answeredCalls == 0 ? 1 : 0);
        QCOMPARE(downloader->PasswordRemovals().size(), 1);
    }

    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kMainSerial, Sim::SimAuthorityFaults()));
    QVERIFY(Sim::Site::Instance()->SetOnline(kMainSerial, true));
    // The card is still on the controller just when no call was answered. The password is there in
    // every row, so a result of "1:1" would have been untrue.
    QCOMPARE(bool(CardOf(Controller(kMainSerial), "C1")), answeredCalls == 0);
    QVERIFY(PasswordOf(Controller(kMainSerial), "1001"));
    // The client logs in again on its own; the next test must not meet the old session going.
    QTRY_VERIFY_WITH_TIMEOUT(m_coordinator->GetLoginHandle(job.lDeviceID) > 0
                                 && m_coordinator->GetLoginHandle(job.lDeviceID) != job.lLoginID,
                             30000);
}

// Runs on the main and the face-photo controller. Records are written and door 0 is set up first,
// so that clearing has something to remove and to reset.
void TestAcsRightDownloadDevice::clearPhase()
{
    for (int device : {kMain, kFace}) {
        DeviceDownJob_t job = Job(device);
        auto downloader = Downloader();
        std::vector<UserRightItem_t> persons{Person(1)};
        downloader->DownGroupUser(job, persons);
        const char* serial = device == kMain ? kMainSerial : kFaceSerial;
        QVERIFY(!Controller(serial).cards.empty());
        // Each of the four fields gets a value that clearing has to change, so a field left out of
        // the reset would show in the comparison below.
        DoorCfg_t multiCard;
        multiCard.nOpenMethod = 12;
        multiCard.nFirstEnterEnable = 1;
        multiCard.nFirstEnterStatus = 1;
        multiCard.nRemoteCheckAlways = 1;
        QVERIFY(downloader->WriteDoorCfg(0, multiCard));

        Results results(m_onlineWorker.get());
        downloader->ClearRightData(job);
        QVERIFY(downloader->IsDownloadOk());
        QVERIFY(Controller(serial).cards.empty());
        QVERIFY(Controller(serial).doorPasswords.empty());
        // The results carry user 0 because clearing concerns the whole controller and not one
        // person. Codes 2 and 3 are separate from the card and password codes of single persons.
        QCOMPARE(Results::Lines(results.del), QStringList({"0:2", "0:3"}));
        DoorCfg_t cfg;
        QVERIFY(downloader->ReadDoorCfg(0, cfg));
        // The open method after clearing depends on the kind of controller: 8 on the main one and
        // 26 on the face-photo one.
        QCOMPARE(cfg.nOpenMethod, device == kMain ? 8 : 26);
        QCOMPARE(cfg.nFirstEnterEnable, 0);
        QCOMPARE(cfg.nFirstEnterStatus, 2);
        QCOMPARE(cfg.nRemoteCheckAlways, 0);
    }

    // Without a session nothing is sent and nothing reported.
    DeviceDownJob_t job = Job(kMain);
    job.lLoginID = 0;
    auto downloader = Downloader();
    Results results(m_onlineWorker.get());
    downloader->ClearRightData(job);
    // Without a session the call returns 2 and sends no result signal, so a caller has to look at
    // the return value.
    QCOMPARE(downloader->ClearCardAndPassword(), 2);
    QVERIFY(results.del.isEmpty());
}

// The lookups must match the whole key. " C1" with a leading space finds nothing, and neither does
// "100", the beginning of "1001". An empty key and a missing record both give -1, and passing that
// -1 on to a removal returns 1.
void TestAcsRightDownloadDevice::lookUpsCompareTheKey()
{
    DeviceDownJob_t job = Job(kMain);
    auto downloader = Downloader();
    std::vector<UserRightItem_t> persons{Person(1)};
    downloader->DownGroupUser(job, persons);
    const Sim::DeviceRecord device = Controller(kMainSerial);
    const int card = CardOf(device, "C1")->recordNo;
    const int password = PasswordOf(device, "1001")->recordNo;
    QCOMPARE(downloader->GetCardRecordRecNo(QStringLiteral("C1")), card);
    QCOMPARE(downloader->GetCardRecordRecNo(QStringLiteral(" C1")), -1);
    QCOMPARE(downloader->GetCardRecordRecNo(QStringLiteral("C2")), -1);
    QCOMPARE(downloader->GetCardRecordRecNo(QString()), -1);
    QCOMPARE(downloader->GetCardRecordRecNoByUserID("1001"), card);
    QCOMPARE(downloader->GetCardRecordRecNoByUserID("100"), -1);
    QCOMPARE(downloader->GetPasswordRecordRecNo(QStringLiteral("1001")), password);
    QCOMPARE(downloader->GetPasswordRecordRecNo(QStringLiteral("1002")), -1);
    QCOMPARE(downloader->GetHolidayRecordRecNo(-1), -1);
    QCOMPARE(downloader->GetHolidayRecordRecNo(3), -1);
    QCOMPARE(downloader->RemoveCard(-1), 1);
    QCOMPARE(downloader->RemoveOpenDoorPassword(-1), 1);
}

namespace {
// Writes a file of the given size filled with one byte value; it is no real picture, because the
// tests depend on its place and length. Returns the path, or an empty string when the file cannot
// be opened.
QString WritePicture(const QString& path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QByteArray(size, '\x7f'));
    return path;
}
} // namespace

// Five persons get cards, but one face may arrive. The first picture lies in the picture folder
// and has 2000 bytes. The others lie outside it, leave it through "..", or have 512 or 153600
// bytes, and these two sizes are themselves already out of range. A rejected picture is not an
// error: all five report code 0 and the run ends well.
void TestAcsRightDownloadDevice::facesReachTheController()
{
    QVERIFY(MakeACSPersonPicFolder());
    QTemporaryDir outside;
    UserRightItem_t inside = Person(1);
    inside.strPicPath = WritePicture(ACSPersonPicFolder() + QStringLiteral("p1.jpg"), 2000);
    UserRightItem_t elsewhere = Person(2);
    elsewhere.strPicPath = WritePicture(outside.filePath(QStringLiteral("p2.jpg")), 2000);
    UserRightItem_t escaping = Person(3);
    escaping.strPicPath = ACSPersonPicFolder() + QStringLiteral("../p3.jpg");
    WritePicture(escaping.strPicPath, 2000);
    UserRightItem_t tiny = Person(4);
    tiny.strPicPath = WritePicture(ACSPersonPicFolder() + QStringLiteral("p4.jpg"), 512);
    UserRightItem_t large = Person(5);
    large.strPicPath = WritePicture(ACSPersonPicFolder() + QStringLiteral("p5.jpg"), 153600);
    DeviceDownJob_t job = Job(kFace);
    std::vector<UserRightItem_t> persons{inside, elsewhere, escaping, tiny, large};
    auto downloader = Downloader();
    Results results(m_onlineWorker.get());
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    QCOMPARE(Results::Lines(results.add, false), QStringList({"1:0", "2:0", "3:0", "4:0", "5:0"}));
    Sim::DeviceRecord device = Controller(kFaceSerial);
    QCOMPARE(int(device.authority.faces.size()), 1);
    QCOMPARE(int(device.authority.faces["1001"].photos.size()), 1);
    QCOMPARE(int(device.authority.faces["1001"].photos.front().size()), 2000);

    // A face-data controller gets the data of persons without a picture, at most 20 blocks.
    QStringList pieces;
    // The blocks are 100 to 121 bytes long, so the length identifies each one. When the first 20
    // of the 22 are kept, the last has 100 + 19 = 119 bytes.
    for (int i = 0; i < 22; ++i)
        pieces << QString::fromLatin1(QByteArray(100 + i, char('a' + i)).toBase64());
    UserRightItem_t data = Person(6);
    data.strFaceData = pieces.join(QLatin1Char('@'));
    job = Job(kFaceData);
    persons = {data};
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    device = Controller(kFaceDataSerial);
    const Sim::SimFace& face = device.authority.faces["1006"];
    QCOMPARE(int(face.features.size()), 20);
    QCOMPARE(int(face.features.back().size()), 119);

    // Removing the card takes the face off.
    job = Job(kFace);
    // Gives the job the card's real record number with no password, so that deleting the person
    // removes that card. The controller had a single face, so an empty list afterwards proves that
    // it went too.
    job.SetDeviceRecNo(1, CardOf(Controller(kFaceSerial), "C1")->recordNo, -1, false);
    inside.OperatorType = 3;
    persons = {inside};
    downloader->DownGroupUser(job, persons);
    QVERIFY(Controller(kFaceSerial).authority.faces.empty());
}

// A face-photo controller's list of several slices: the slices whose persons plainly get their cards are
// only counted before the cards go, and a removal in a later slice still goes before every write.
void TestAcsRightDownloadDevice::aLongFaceListTakesItsRemovalsFirst()
{
    constexpr int kPersons = 150;
    DeviceDownJob_t job = Job(kFace);
    std::vector<UserRightItem_t> persons;
    // Each person gets a KeyID of their own, equal to the person number, and persons[n - 1] is
    // person n.
    for (int n = 1; n <= kPersons; ++n)
        persons.push_back(Person(n, n));
    auto downloader = Downloader();
    {
        Results results(m_onlineWorker.get());
        QSignalSpy progress(m_onlineWorker.get(), &ACSRightDownloadThread::SignalDownloadProgress);
        downloader->DownGroupUser(job, persons);
        QVERIFY(downloader->IsDownloadOk());
        QCOMPARE(results.add.size(), kPersons);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(2).toInt(), kPersons);
        QCOMPARE(progress.last().at(3).toInt(), kPersons);
        // Saves the 150 record numbers in the job, so that the second run consists of updates and
        // one removal.
        Track(job, results);
    }
    QCOMPARE(int(Controller(kFaceSerial).cards.size()), kPersons);

    // Person 140 loses the card and person 7 takes its number; the controller refuses a number another
    // record holds, so person 7's card is written at once only when 140's went first.
    persons[139].CardState = 2;
    persons[6].strCardNumber = QStringLiteral("C140");
    Sim::SimAuthorityFaults faults;
    faults.refuseHeldCardNumbers = true;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kFaceSerial, faults));
    Results results(m_onlineWorker.get());
    QSignalSpy progress(m_onlineWorker.get(), &ACSRightDownloadThread::SignalDownloadProgress);
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    // One removal and 149 updates make up the 150 persons that the progress counts. An add result
    // would mean that a known card had been written as a new one.
    QCOMPARE(Results::Lines(results.del, false), QStringList{"140:0"});
    QCOMPARE(results.update.size(), kPersons - 1);
    QVERIFY(results.add.isEmpty());
    QCOMPARE(progress.last().at(3).toInt(), kPersons);
    const Sim::DeviceRecord device = Controller(kFaceSerial);
    QCOMPARE(int(device.cards.size()), kPersons - 1);
    // Person 7 keeps the existing record and changes its number to C140, so C7 disappears and 149
    // cards remain.
    QCOMPARE(CardOf(device, "C140")->personId, std::string("1007"));
    QVERIFY(!CardOf(device, "C7"));
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kFaceSerial, Sim::SimAuthorityFaults()));
}

// The errors are handed out one after the other to the face calls for person 1001. "Exists" is
// answered by an update, and "store full" by a second attempt to add, so one such error still ends
// with code 0 and two end with code 10. The kept column tells whether the controller has the face
// in the end.
void TestAcsRightDownloadDevice::faceErrors_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QVector<uint>>("errors");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("kept");
    QTest::newRow("quality") << false << QVector<uint>{0x80000405} << 9 << false;
    QTest::newRow("no face") << false << QVector<uint>{0x80000404} << 8 << false;
    QTest::newRow("too large") << false << QVector<uint>{0x80000408} << 12 << false;
    QTest::newRow("exists: updated") << false << QVector<uint>{0x80000407} << 0 << true;
    QTest::newRow("store full once: added again") << false << QVector<uint>{0x80000406} << 0 << true;
    QTest::newRow("store full twice") << false << QVector<uint>{0x80000406, 0x80000406} << 10 << false;
    QTest::newRow("update, quality") << true << QVector<uint>{0x80000405} << 9 << false;
}

void TestAcsRightDownloadDevice::faceErrors()
{
    QFETCH(bool, update);
    QFETCH(QVector<uint>, errors);
    QFETCH(int, code);
    QFETCH(bool, kept);
    QVERIFY(MakeACSPersonPicFolder());
    UserRightItem_t item = Person(1);
    item.strPicPath = WritePicture(ACSPersonPicFolder() + QStringLiteral("p1.jpg"), 2000);
    DeviceDownJob_t job = Job(kFace);
    auto downloader = Downloader();
    // This person has no picture, so the first download writes the card and no face. Track then
    // stores its record number, which makes the download under test an update.
    if (update) {
        UserRightItem_t plain = Person(1);
        std::vector<UserRightItem_t> persons{plain};
        Results first(m_onlineWorker.get());
        downloader->DownGroupUser(job, persons);
        Track(job, first);
    }
    Sim::SimAuthorityFaults faults;
    faults.faceErrors["1001"] = std::vector<uint32_t>(errors.begin(), errors.end());
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kFaceSerial, faults));
    Results results(m_onlineWorker.get());
    std::vector<UserRightItem_t> persons{item};
    downloader->DownGroupUser(job, persons);
    QCOMPARE(downloader->IsDownloadOk(), code == 0);
    // Card and face share one result for the person. A success may come through either signal,
    // depending on whether the card was new. A failure is expected through the add signal, in the
    // update row too, and as its sole entry.
    if (code == 0)
        QCOMPARE(Results::Lines(results.update.isEmpty() ? results.add : results.update, false).first(), "1:0");
    else
        QCOMPARE(Results::Lines(results.add, false), QStringList({QStringLiteral("1:%1").arg(code)}));
    QCOMPARE(Controller(kFaceSerial).authority.faces.count("1001") == 1, kept);
    // The card went through either way.
    QVERIFY(CardOf(Controller(kFaceSerial), "C1"));
}

// Zone 5 has code "03", which is slot 3 and schedule 2. The rule is for door 1, counted from 0,
// and is read back from the controller's door settings.
void TestAcsRightDownloadDevice::firstCardDoors()
{
    DeviceDownJob_t job = Job(kMain);
    job.mapTimeZoneSeq.insert(5, QStringLiteral("03"));
    Nexa::AcsFirstEnterCard_t rule;
    rule.DeviceID = job.lDeviceID;
    rule.DoorID = 1;
    rule.TimeZoneID = 5;
    rule.Enable = 1;
    rule.Status = 1;
    Nexa::AcsFirstEnterCard_t otherDevice = rule;
    // Differs from this device's ID just above the lower 32 bits. A comparison cut down to 32 bits
    // would take the rule for this controller and switch on door 2, which is checked below.
    otherDevice.DeviceID = job.lDeviceID + (qint64(1) << 32);
    otherDevice.DoorID = 2;
    // The records are untyped pointers found under key 8, so what they point to must be first-card
    // rules, and the local variables must live until DownRuleData returns.
    std::map<int, std::vector<void*>> records{{8, {&rule, &otherDevice}}};
    auto downloader = Downloader();
    downloader->DownRuleData(job, records);
    QVERIFY(downloader->IsDownloadOk());
    DoorCfg_t cfg;
    QVERIFY(downloader->ReadDoorCfg(1, cfg));
    QCOMPARE(cfg.nFirstEnterEnable, 1);
    QCOMPARE(cfg.nFirstEnterSchedule, 2);
    QCOMPARE(cfg.nFirstEnterStatus, 1);
    QVERIFY(downloader->ReadDoorCfg(2, cfg));
    QCOMPARE(cfg.nFirstEnterEnable, 0);

    // The map holds a pointer to rule, so the change is seen without building the map again. A
    // deleted rule has to switch the door off and also put the status back to 2 and the schedule
    // to 0.
    rule.OperatorType = 3;
    downloader->DownRuleData(job, records);
    QVERIFY(downloader->ReadDoorCfg(1, cfg));
    QCOMPARE(cfg.nFirstEnterEnable, 0);
    QCOMPARE(cfg.nFirstEnterStatus, 2);
    QCOMPARE(cfg.nFirstEnterSchedule, 0);
}

void TestAcsRightDownloadDevice::cancelStopsThePhaseInProgress()
{
    DeviceDownJob_t job = Job(kMain);
    std::vector<UserRightItem_t> persons;
    for (int n = 1; n <= 10; ++n)
        persons.push_back(Person(n));
    auto downloader = Downloader();
    // Cancelled while the third card is being reported, as a reset from the GUI thread would land.
    QObject::connect(m_onlineWorker.get(), &ACSRightDownloadThread::SignalDownloadProgress, m_onlineWorker.get(),
                     [&downloader](qlonglong, int, int progress, int, QString) {
                         // Sender and receiver are the same object and the download runs in the
                         // test's own thread, so the handler is called at once, between the third
                         // card and the fourth.
                         if (progress == 3)
                             downloader->Cancel();
                     });
    downloader->DownGroupUser(job, persons);
    // Without this the handler would cancel the second download at its third card too; it also
    // refers to the local downloader, which ends with this test.
    m_onlineWorker->disconnect(m_onlineWorker.get());

    QCOMPARE(int(Controller(kMainSerial).cards.size()), 3);
    // Ten cards less the three written: entries not yet sent stay in the list after a cancel.
    QCOMPARE(downloader->CardInserts().size(), 7);
    // The passwords come after the cards: the cancelled phase sends none.
    QVERIFY(Controller(kMainSerial).doorPasswords.empty());

    // The next phase takes the session from its job again.
    downloader->DownGroupUser(job, persons);
    QVERIFY(downloader->IsDownloadOk());
    // The second call starts from the whole list again, so all ten passwords arrive, including
    // those of the three persons whose cards were written before the cancel.
    QCOMPARE(int(Controller(kMainSerial).doorPasswords.size()), 10);
}

QTEST_MAIN(TestAcsRightDownloadDevice)
#include "tst_acsrightdownloaddevice.moc"
