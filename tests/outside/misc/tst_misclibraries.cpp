#include <QtTest>

#include "misc/cardixcardissuer.h"
#include "misc/cardixpersonidreader.h"
#include "misc/rivulet.h"
#include "misc/stockraresourcemanager.h"
#include "support/testfiles.h"

class TestMiscLibraries : public QObject
{
    Q_OBJECT
private slots:
    void rtpInitPairsWithUnInit();
    void resourceManagerRegistersOnlyExistingFilesWithRoom();
    void idReaderSingletonLivesUntilUnInstance();
    void cardIssuerKeepsSendMode();
    void deskIssuerReadsLaidCardsWhileOrdered();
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
    issuer.SimPresentCard(QStringLiteral("10000001"));
    QVERIFY(issuer.ReadIDICCardNo(card));
    QCOMPARE(card, QStringLiteral("00C0FFEE"));
    QVERIFY(issuer.ReadIDICCardNo(card));
    QCOMPARE(card, QStringLiteral("10000001"));
    QVERIFY(!issuer.ReadIDICCardNo(card));

    issuer.SimPresentCard(QStringLiteral("20000002"));
    issuer.StopReadCard();
    issuer.SendReadCardOrder();
    QVERIFY(!issuer.ReadIDICCardNo(card));

    issuer.SimAttach(false);
    QVERIFY(!issuer.SimIsOpen());
    QVERIFY(!issuer.SimIsReading());
    QVERIFY(!issuer.FindReadCardDevice(QString()));
}

QTEST_MAIN(TestMiscLibraries)
#include "tst_misclibraries.moc"
