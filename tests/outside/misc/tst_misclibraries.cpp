#include <QtTest>

#include <atomic>
#include <mutex>

#include "misc/cardixcardissuer.h"
#include "misc/cardixpersonidreader.h"
#include "misc/rivulet.h"
#include "misc/stockraresourcemanager.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {

// Counts the events it is told of; slow on purpose, so that a removal can fall inside a delivery.
class CountingListener : public Cardix::IPersonEventListener
{
public:
    int OnPersonIDEvent(Cardix::PersonIDEvent_t event) override
    {
        QThread::msleep(20);
        std::lock_guard<std::mutex> lock(mutex);
        last = event;
        thread = QThread::currentThread();
        ++count;
        return 0;
    }
    std::atomic<int> count{0};
    std::mutex mutex;
    Cardix::PersonIDEvent_t last;
    QThread* thread = nullptr;
};

} // namespace

class TestMiscLibraries : public QObject
{
    Q_OBJECT
private slots:
    void rtpInitPairsWithUnInit();
    void resourceManagerRegistersOnlyExistingFilesWithRoom();
    void idReaderSingletonLivesUntilUnInstance();
    void cardIssuerKeepsSendMode();
    void deskIssuerReadsLaidCardsWhileOrdered();
    void achTerminalReachesListenersUntilRemoved();
};

void TestMiscLibraries::rtpInitPairsWithUnInit()
{
    QVERIFY(!RTP_IsInitialised());
    QCOMPARE(RTP_UnInit(), -1);
    QCOMPARE(RTP_Init(), 0);
    QVERIFY(RTP_IsInitialised());
    QCOMPARE(RTP_UnInit(), 0);
    QVERIFY(!RTP_IsInitialised());
}

void TestMiscLibraries::resourceManagerRegistersOnlyExistingFilesWithRoom()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alarm pic.jpg"));
    QVERIFY(TestFiles::WriteAll(path, "jpeg"));
    const QByteArray utf8 = path.toUtf8();

    QCOMPARE(Stockra::CResourceManager::InsertResource(utf8.constData(), 30, 0), -1);  // no singleton yet
    Stockra::CResourceManager* manager = Stockra::CResourceManager::Instance();
    QCOMPARE(Stockra::CResourceManager::Instance(), manager);
    QCOMPARE(Stockra::CResourceManager::InsertResource(utf8.constData(), 30, 0), 0);
    QCOMPARE(int(manager->GetResources().size()), 1);
    QCOMPARE(QString::fromStdString(manager->GetResources().front().path), path);
    QCOMPARE(manager->GetResources().front().type, 30);

    const QByteArray missing = dir.filePath(QStringLiteral("gone.jpg")).toUtf8();
    QCOMPARE(Stockra::CResourceManager::InsertResource(missing.constData(), 30, 0), -2);
    manager->SetMinFreeBytes(std::numeric_limits<int64_t>::max());
    QCOMPARE(Stockra::CResourceManager::InsertResource(utf8.constData(), 30, 0), -3);
    QCOMPARE(int(manager->GetResources().size()), 1);

    Stockra::CResourceManager::UnInstance();
    QCOMPARE(Stockra::CResourceManager::InsertResource(utf8.constData(), 30, 0), -1);
}

void TestMiscLibraries::idReaderSingletonLivesUntilUnInstance()
{
    auto* entity = reinterpret_cast<OrbSdk::IORBSDKEntity*>(0x1234);
    {
        QSharedPointer<Cardix::ACHPersonIDReader> reader = Cardix::ACHPersonIDReader::Instance();
        QVERIFY(reader);
        reader->SetSDKEntity(entity);
    }
    QVERIFY(Cardix::ACHPersonIDReader::HasInstance());
    QCOMPARE(Cardix::ACHPersonIDReader::Instance()->GetSDKEntity(), entity);
    Cardix::ACHPersonIDReader::UnInstance();
    QVERIFY(!Cardix::ACHPersonIDReader::HasInstance());
    QVERIFY(!Cardix::ACHPersonIDReader::Instance()->GetSDKEntity());
    Cardix::ACHPersonIDReader::UnInstance();
}

void TestMiscLibraries::cardIssuerKeepsSendMode()
{
    Cardix::CardIssuer issuer;
    int type = -1;
    QString text = QStringLiteral("x");
    int flag = -1;
    issuer.GetSendCardMode(type, text, flag);
    QCOMPARE(type, 0);
    QVERIFY(text.isEmpty());
    issuer.SetSendCardMode(2, QStringLiteral("COM3"), 1);
    issuer.GetSendCardMode(type, text, flag);
    QCOMPARE(type, 2);
    QCOMPARE(text, QStringLiteral("COM3"));
    QCOMPARE(flag, 1);
}

// The simulated desk: found and opened only while attached; a card laid on it is reported once, in order,
// and only after the read order; stopping drops what was not reported, and unplugging closes it.
void TestMiscLibraries::deskIssuerReadsLaidCardsWhileOrdered()
{
    Cardix::CardIssuer issuer;
    QString card;
    QVERIFY(!issuer.FindReadCardDevice(QString()));
    QVERIFY(!issuer.OpenReadCardDevice(QString()));
    issuer.SendReadCardOrder();
    QVERIFY(!issuer.SimIsReading());

    issuer.SimAttach(true);
    QVERIFY(issuer.FindReadCardDevice(QString()));
    QVERIFY(issuer.OpenReadCardDevice(QString()));
    issuer.SimPresentCard(QStringLiteral("00c0ffee"));
    QVERIFY(!issuer.ReadIDICCardNo(card));
    issuer.SendSuccessPrompt();
    issuer.SendReadCardOrder();
    QCOMPARE(issuer.SimPromptCount(), 1);
    QCOMPARE(issuer.SimReadOrderCount(), 1);
    // The card lying there is read at every poll until it is lifted; a card laid on it replaces it.
    QVERIFY(issuer.ReadIDICCardNo(card));
    QCOMPARE(card, QStringLiteral("00C0FFEE"));
    QVERIFY(issuer.ReadIDICCardNo(card));
    QCOMPARE(card, QStringLiteral("00C0FFEE"));
    issuer.SimPresentCard(QStringLiteral("10000001"));
    QVERIFY(issuer.ReadIDICCardNo(card));
    QCOMPARE(card, QStringLiteral("10000001"));
    issuer.SimLiftCard();
    QVERIFY(!issuer.ReadIDICCardNo(card));

    // Stopped, nothing is read though a card lies there; ordered again, it is.
    issuer.SimPresentCard(QStringLiteral("20000002"));
    issuer.StopReadCard();
    QVERIFY(!issuer.ReadIDICCardNo(card));
    issuer.SendReadCardOrder();
    QVERIFY(issuer.ReadIDICCardNo(card));
    QCOMPARE(card, QStringLiteral("20000002"));

    issuer.SimAttach(false);
    QVERIFY(!issuer.SimIsOpen());
    QVERIFY(!issuer.SimIsReading());
    QVERIFY(!issuer.FindReadCardDevice(QString()));
}

void TestMiscLibraries::achTerminalReachesListenersUntilRemoved()
{
    QTemporaryDir folder;
    const QString sitePath = folder.filePath(QStringLiteral("site.xml"));
    QVERIFY(TestFiles::WriteAll(sitePath, "<SimSite version=\"1\"><IdentityReader address=\"192.168.1.150\" port=\"8000\" "
                                 "user=\"admin\" password=\"secret\"/></SimSite>"));
    SimSiteFixture site(sitePath);
    QVERIFY(site.Loaded());
    QSharedPointer<Cardix::ACHPersonIDReader> reader = Cardix::ACHPersonIDReader::Instance();
    // Wrong credentials or address are refused; reads at an unconnected terminal go nowhere.
    QVERIFY(!reader->AddDevice(QStringLiteral("192.168.1.150"), 8000, QStringLiteral("admin"), QStringLiteral("nope")));
    QVERIFY(!reader->AddDevice(QStringLiteral("192.168.1.151"), 8000, QStringLiteral("admin"), QStringLiteral("secret")));
    QVERIFY(!reader->IsDeviceConnect());
    CountingListener listener;
    reader->AddListener(&listener);
    reader->AddListener(&listener);
    Sim::SimIdentityReadout readout;
    readout.name = "first";
    QVERIFY(site.Site()->PresentIdentityCard(readout));
    site.Flush();

    QVERIFY(reader->AddDevice(QStringLiteral("192.168.1.150"), 8000, QStringLiteral("admin"), QStringLiteral("secret")));
    QVERIFY(reader->IsDeviceConnect());
    readout.name = "second";
    readout.sex = 1;
    readout.birthYear = 1990;
    readout.birthMonth = 2;
    readout.birthDay = 28;
    readout.certificateNumber = "110101199002280021";
    readout.address = "No. 1 Gate Road";
    readout.cardPhotoFile = "/tmp/card.bmp";
    readout.snapshotFile = "/tmp/snap.jpg";
    QVERIFY(site.Site()->PresentIdentityCard(readout));
    // A listener given twice is told once, on the reader's thread, with the whole read-out.
    QTRY_COMPARE(listener.count.load(), 1);
    QCOMPARE(listener.last.kind, 1);
    QCOMPARE(listener.last.name, QStringLiteral("second"));
    QCOMPARE(listener.last.sex, 1);
    QCOMPARE(listener.last.birthday, QDate(1990, 2, 28));
    QCOMPARE(listener.last.certificateNumber, QStringLiteral("110101199002280021"));
    QCOMPARE(listener.last.address, QStringLiteral("No. 1 Gate Road"));
    QCOMPARE(listener.last.idPicturePath, QStringLiteral("/tmp/card.bmp"));
    QCOMPARE(listener.last.picturePath, QStringLiteral("/tmp/snap.jpg"));
    QVERIFY(listener.thread && listener.thread != QThread::currentThread());

    // Offline and online again are reported as kinds 3 and 2; offline, the terminal reads nothing.
    QVERIFY(site.Site()->SetIdentityReaderOnline(false));
    QTRY_COMPARE(listener.count.load(), 2);
    QCOMPARE(listener.last.kind, 3);
    QVERIFY(!reader->IsDeviceConnect());
    QVERIFY(!site.Site()->PresentIdentityCard(readout));
    QVERIFY(site.Site()->SetIdentityReaderOnline(true));
    QTRY_COMPARE(listener.count.load(), 3);
    QCOMPARE(listener.last.kind, 2);
    QVERIFY(reader->IsDeviceConnect());

    // Removed while events are on their way: none is delivered once RemoveListener returned.
    for (int i = 0; i < 5; ++i)
        QVERIFY(site.Site()->PresentIdentityCard(readout));
    QTRY_VERIFY(listener.count.load() >= 4);
    reader->RemoveListener(&listener);
    const int atRemoval = listener.count.load();
    QTest::qWait(200);
    QCOMPARE(listener.count.load(), atRemoval);

    // Connecting with wrong credentials leaves no terminal connected.
    QVERIFY(!reader->AddDevice(QStringLiteral("192.168.1.150"), 8000, QStringLiteral("admin"), QStringLiteral("nope")));
    QVERIFY(!reader->IsDeviceConnect());
    reader.reset();
    Cardix::ACHPersonIDReader::UnInstance();
}

QTEST_MAIN(TestMiscLibraries)
#include "tst_misclibraries.moc"
