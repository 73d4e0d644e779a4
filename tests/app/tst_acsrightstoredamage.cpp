// The store of what the access controllers hold of the persons across starts of the client: a damaged file
// is kept aside and put back from the last good copy, or started afresh, and the operator is told; a store
// another program holds never freezes the start. The persons' store: tst_acsstoredamage.
#include <QtTest>


#include "ctalapplication.h"
#include "support/acsstorestarts.h"

using namespace AcsStoreStarts;

class TestAcsRightStoreDamage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedStoreAtStart_data();
    void damagedStoreAtStart();

private:
    GoodStores m_goodStores;
};

void TestAcsRightStoreDamage::initTestCase()
{
    const QString failure = m_goodStores.Keep();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAcsRightStoreDamage::damagedStoreAtStart_data()
{
    AddDamagedStoreRows("ACSRightDeviceDbFile.db");
}

void TestAcsRightStoreDamage::damagedStoreAtStart()
{
    QFETCH(QString, file);
    QFETCH(QString, form);
    QFETCH(bool, backup);
    CheckDamagedStoreAtStart(file, form, backup, m_goodStores);
}

int main(int argc, char* argv[])
{
    CTalApplication app(argc, argv);
    TestAcsRightStoreDamage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_acsrightstoredamage.moc"
