// What the simulated devices keep in the configuration folder, found damaged when the client starts: beside
// the log line, the operator is told in the start-up's box which file was set aside and what the device holds
// now.
#include <QtTest>

#include "ctalapplication.h"
#include "facetta/damagedstores.h"
#include "qtalclientapp.h"
#include "sim/simdevicestate.h"
#include "sim/simkeptpersons.h"
#include "sim/simsite.h"
#include "support/acsstorestarts.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using namespace AcsStoreStarts;

namespace {
const char kDoors[] = "KVAC0006";
const char kStation[] = "KVVT0007";

QByteArray KeptState(const char* serial, const QByteArray& records)
{
    return "<DeviceState serial=\"" + QByteArray(serial) + "\"><Persons><Kept>" + records
           + "</Kept></Persons></DeviceState>";
}
} // namespace

class TestSimStateDamage : public QObject
{
    Q_OBJECT
private slots:
    void damagedStateIsToldAtStart();
};

// The controller's file holds more cards than a controller has room for (its last good copy is whole); the
// door station's file holds a password the scramble never wrote.
void TestSimStateDamage::damagedStateIsToldAtStart()
{
    KorvaneTestEnv env;
    const QString doors = Sim::DeviceStateStore::FileOf(kDoors);
    const QString station = Sim::DeviceStateStore::FileOf(kStation);
    QByteArray cards;
    for (size_t n = 1; n <= Sim::kControllerMostCards + 1; ++n)
        cards += "<Card no=\"" + QByteArray::number(qulonglong(90000000 + n)) + "\" recordNo=\""
                 + QByteArray::number(qulonglong(n)) + "\"/>";
    const QByteArray past = KeptState(kDoors, cards);
    QVERIFY(TestFiles::WriteAll(doors, past));
    QVERIFY(TestFiles::WriteAll(Sim::DeviceStateStore::LastGoodOf(kDoors),
                                KeptState(kDoors, "<Card no=\"55550001\" personId=\"5001\" recordNo=\"1\"/>")));
    QVERIFY(TestFiles::WriteAll(station, KeptState(kStation, "<Card no=\"A1000001\" personId=\"301\" room=\"101\" "
                                                             "scrambledPassword=\"QUJD\" recordNo=\"1\"/>")));
    env.Boxes().Clear();
    Facetta::DamagedStores::TakeNotes();
    // The site the client's devices are found in: the copy in the test's program folder.
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(env.ProgramDir() + QStringLiteral("/BackupCfgFiles/SimSite.xml")));

    QTalClientApp app;
    StartUntilFirstDialog(app);
    QTRY_VERIFY_WITH_TIMEOUT(env.Boxes().ShownTexts().join(QLatin1Char('\n')).contains(station), 5000);
    const QString told = env.Boxes().ShownTexts().join(QLatin1Char('\n'));
    QVERIFY2(told.contains(doors + QStringLiteral(".damaged-")) && told.contains(kDoors) && told.contains(kStation),
             qPrintable(told));
    QCOMPARE(TestFiles::KeptAside(doors), QList<QByteArray>{past});
    Sim::DeviceRecord device;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kDoors, &device));
    QCOMPARE(device.cards.size(), size_t(1));
    QCOMPARE(device.cards[0].cardNo, std::string("55550001"));
    Stop(app);
}

int main(int argc, char* argv[])
{
    CTalApplication app(argc, argv);
    TestSimStateDamage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_simstatedamage.moc"
