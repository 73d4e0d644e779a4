// The local NVR program's data folder going away while it records. Away for a moment (a backup or sync tool
// renaming it and back) it is used again; gone or replaced, the program ends, and the client that started it
// tells the operator at once that the local NVR stopped, why, and what the folder holds now.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

#include <cstdio>

#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/localvaultorstartwatch.h"
#include "koina/localnvrplace.h"
#include "support/korvanetestenv.h"
#include "support/localvaultorrun.h"
#include "support/processprobe.h"

using namespace LocalVaultorRun;

namespace {
enum class Away { DataFolderRemoved, ConfigFolderRemoved, Replaced };

// The program a case started ends with the case, also when a check failed half-way.
struct EndsWithTheCase
{
    ~EndsWithTheCase()
    {
        StopLocalVaultor();
        WaitLocalVaultorEnded(15000);
    }
};

bool Rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
} // namespace

Q_DECLARE_METATYPE(Away)

class TestLocalVaultorDataFolder : public QObject
{
    Q_OBJECT
private slots:
    void aFolderAwayForMomentsIsUsedAgain();
    void aFolderGoneOrReplacedEndsTheProgramAndIsTold_data();
    void aFolderGoneOrReplacedEndsTheProgramAndIsTold();

private:
    // Starts the program the way the client does, recording both channels; its pid.
    qint64 StartRecording(KorvaneTestEnv& env);
};

qint64 TestLocalVaultorDataFolder::StartRecording(KorvaneTestEnv& env)
{
    const QString site = env.ConfigDir() + QStringLiteral("/FolderSite.xml");
    WriteSite(site);
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(site));
    SeedState();
    if (!QDir::setCurrent(env.ProgramDir()) || !StartLocalVaultor() || !QTest::qWaitFor(Online, 20000)
        || !BindAndRecord())
        return 0;
    const QList<qint64> programs = ProgramsNamed(env, env.ConfigDir(), LocalVaultorProgramName());
    // It records, and the client has followed it meanwhile, as its running application does.
    if (programs.size() != 1 || !QTest::qWaitFor([&] { return RecordedBytes(env.ConfigDir()) > 0; }, 20000))
        return 0;
    const qint64 first = RecordedBytes(env.ConfigDir());
    if (!QTest::qWaitFor([&] { return RecordedBytes(env.ConfigDir()) > first; }, 20000))
        return 0;
    return programs.first();
}

void TestLocalVaultorDataFolder::aFolderAwayForMomentsIsUsedAgain()
{
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    const qint64 pid = StartRecording(env);
    QVERIFY(pid > 0);
    const QString data = Koina::LocalNvrDataDirName();
    const QString aside = data + QStringLiteral(".syncing");

    // A few short absences at moments that fall differently against the program's looks, each shorter than
    // the time between two of them and the returns longer: a look finds it away now and then, never two in
    // a row. The absences are the case itself, so their lengths are waited out.
    const int awayMs = 450;
    for (int presentMs : {1550, 1800, 1650, 1950, 1600, 1850, 1700, 2000, 1750}) {
        QVERIFY(Rename(data, aside));
        QTest::qWait(awayMs);
        QVERIFY(Rename(aside, data));
        QTest::qWait(presentMs);
        QVERIFY2(ProcessProbe::IsAlive(pid), "the program ended while its folder was away for a moment");
    }

    // Still the same program, answering on its socket and recording into the folder it has again.
    QCOMPARE(ProgramsNamed(env, env.ConfigDir(), LocalVaultorProgramName()), QList<qint64>{pid});
    QVERIFY(QTest::qWaitFor(Online, 10000));
    const qint64 before = RecordedBytes(env.ConfigDir());
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(env.ConfigDir()) > before, 15000);
    QVERIFY(env.Boxes().Shown().isEmpty());

    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));
    QVERIFY(env.Boxes().Shown().isEmpty());
}

void TestLocalVaultorDataFolder::aFolderGoneOrReplacedEndsTheProgramAndIsTold_data()
{
    QTest::addColumn<Away>("away");
    QTest::addColumn<QString>("programSays");
    QTest::addColumn<QString>("holdsNow");
    // The program outlived the client that started it; this client found it running at its start.
    QTest::addColumn<bool>("foundRunning");
    const QString gone = QStringLiteral("is gone; it ends.");
    const QString goneNow = QStringLiteral("is gone, and with it the allocated space");
    QTest::newRow("its data folder removed") << Away::DataFolderRemoved << gone << goneNow << false;
    QTest::newRow("its data folder removed, the program found running")
        << Away::DataFolderRemoved << gone << goneNow << true;
    // An operator's reset, or a test's folder thrown away.
    QTest::newRow("the configuration folder removed") << Away::ConfigFolderRemoved << gone << goneNow << false;
    QTest::newRow("replaced by another folder")
        << Away::Replaced << QStringLiteral("was replaced by another folder; it ends.")
        << QStringLiteral("holds no state of the local NVR now") << false;
}

void TestLocalVaultorDataFolder::aFolderGoneOrReplacedEndsTheProgramAndIsTold()
{
    QFETCH(Away, away);
    QFETCH(QString, programSays);
    QFETCH(QString, holdsNow);
    QFETCH(bool, foundRunning);
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    const qint64 pid = StartRecording(env);
    QVERIFY(pid > 0);
    const QString data = Koina::LocalNvrDataDirName();
    if (foundRunning) {
        // The client that started it is gone; the start of this one finds it running.
        LocalVaultorStartWatch::ForgetAll();
        QVERIFY(!StartLocalVaultor());
        // Followed from the next turn of the event loop on, as the client's own loop turns.
        QCoreApplication::sendPostedEvents();
    }

    switch (away) {
    case Away::DataFolderRemoved:
        QVERIFY(QDir(data).removeRecursively());
        break;
    case Away::ConfigFolderRemoved:
        QVERIFY(QDir(env.ConfigDir()).removeRecursively());
        break;
    case Away::Replaced:
        QVERIFY(Rename(data, data + QStringLiteral(".old")));
        QVERIFY(QDir().mkdir(data));
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessProbe::IsAlive(pid), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramsOf(env, env.ConfigDir()).isEmpty(), 15000);

    // Told at once: the poll that follows the program is well under a second.
    QElapsedTimer told;
    told.start();
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 5000);
    QVERIFY(told.elapsed() < 3000);
    const QString text = env.Boxes().LastText();
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR stopped:\nLocalVaultor: its data folder ")), qPrintable(text));
    QVERIFY2(text.contains(programSays), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(data) + QLatin1Char(' ') + holdsNow), qPrintable(text));
}

QTEST_MAIN(TestLocalVaultorDataFolder)
#include "tst_localvaultordatafolder.moc"
