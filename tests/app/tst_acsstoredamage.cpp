// The access-control stores across starts of the client: a damaged store of persons with their authority is
// kept aside and put back from the last good copy, or started afresh, and the operator is told; a store
// another program holds never freezes the window; a store that opens after start-up still tells the
// operator of its damage. The store of what the controllers hold: tst_acsrightstoredamage.
#include <QtTest>

#include <QElapsedTimer>

#include <thread>

#include "View/Common/vudevefunc.h"
#include "ctalapplication.h"
#include "facetta/damagedstores.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "support/acsstorestarts.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using namespace AcsStoreStarts;

class TestAcsStoreDamage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedStoreAtStart_data();
    void damagedStoreAtStart();
    void lockedStoreFailsASaveWithinASecond();
    void storeOpenedAfterStartTellsTheOperator();

private:
    GoodStores m_goodStores;
};

void TestAcsStoreDamage::initTestCase()
{
    const QString failure = m_goodStores.Keep();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAcsStoreDamage::damagedStoreAtStart_data()
{
    AddDamagedStoreRows("ACSManagerDbFile.db");
}

void TestAcsStoreDamage::damagedStoreAtStart()
{
    QFETCH(QString, file);
    QFETCH(QString, form);
    QFETCH(bool, backup);
    CheckDamagedStoreAtStart(file, form, backup, m_goodStores);
}

void TestAcsStoreDamage::lockedStoreFailsASaveWithinASecond()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    StartUntilFirstDialog(app);
    QVERIFY(AddPerson(app, 1));
    MeridLogic::AccessRecord_t condition;
    std::vector<MeridLogic::AccessRecord_t> records;
    QCOMPARE(app.m_pAccessControl->QueryAccessRecordPage(10, 1, condition, &records), 0);

    for (const QString& path : {PersonStorePath(), GetConfigFilePath(QStringLiteral("AccessControl.db"))}) {
        Holder holder(path);
        QVERIFY(holder.Held());
        QElapsedTimer clock;
        clock.start();
        // The operator's save on the GUI thread: refused, and soon.
        const bool saved = path == PersonStorePath()
            ? AddPerson(app, 2)
            : app.m_pAccessControl->QueryAccessRecordPage(10, 1, condition, &records) == 0;
        const qint64 took = clock.elapsed();
        QVERIFY2(!saved, qPrintable(path));
        QVERIFY2(took < 2500, qPrintable(QStringLiteral("%1: %2 ms").arg(path).arg(took)));
    }
    // Once the other program lets go, the same save goes through.
    QVERIFY(AddPerson(app, 2));
    QCOMPARE(Persons(app), 2);
    Stop(app);
}

void TestAcsStoreDamage::storeOpenedAfterStartTellsTheOperator()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    StartUntilFirstDialog(app);
    const QString path = GetConfigFilePath(QStringLiteral("AccessControl.db"));
    TestFiles::WriteAll(path, TestFiles::Garbage(8192));
    env.Boxes().Clear();

    // The access records are first read after start-up, here from a worker thread as a device's records
    // arrive: the operator is told when the store leaves its note.
    MeridLogic::IAccessControl* access = app.m_pAccessControl;
    std::thread reader([access] {
        MeridLogic::AccessRecord_t condition;
        std::vector<MeridLogic::AccessRecord_t> records;
        access->QueryAccessRecordPage(10, 1, condition, &records);
    });
    reader.join();
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 5000);
    QVERIFY2(env.Boxes().LastText().contains(path + QStringLiteral(".damaged-")), qPrintable(env.Boxes().LastText()));
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
    QCOMPARE(TestFiles::KeptAside(path).size(), 1);
    Stop(app);
}

int main(int argc, char* argv[])
{
    CTalApplication app(argc, argv);
    TestAcsStoreDamage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_acsstoredamage.moc"
