// The local NVR program's data folder going away while it records. Away for a moment (a backup or sync tool
// renaming it and back) it is used again, its recordings whole and their files named by what they hold; gone,
// replaced or out of reach, the program ends, and the client that started it tells the operator at once that
// the local NVR stopped, why, and what the folder holds now. So it does when the program is killed.
// ctest-part: aFolderAwayForMomentsIsUsedAgain aFolderAwayASecondOrTwoCostsNoRecording
// ctest-part: aFileDueWhileTheFolderIsAwayIsAGapAndMakesNoFolder aFolderBackAfterTheEndIsToldBack
// ctest-part: aFolderThatCannotBeLookedAtIsToldAndRecordingGoesOn
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <cstdio>
#include <unistd.h>

#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/localvaultorstartwatch.h"
#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "support/korvanetestenv.h"
#include "support/localvaultorrun.h"
#include "support/processprobe.h"

using namespace LocalVaultorRun;

namespace {
enum class Away { DataFolderRemoved, ConfigFolderRemoved, Replaced, LinkToItself, Killed, EndedFromAShell };

bool Rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The running client looks at the NVR's socket all the time (its status poll, the device list): the test's
// client does as well while the folder is away.
struct ClientPolls
{
    QTimer timer;
    ClientPolls()
    {
        QObject::connect(&timer, &QTimer::timeout, [] { OrbSdk::LocalNvrLink::IsLocalNvr("127.0.0.1", 37777); });
        timer.start(50);
    }
};

// No watch of the client's follows a program any more: whatever it was to tell is told.
bool NothingFollowed()
{
    return QCoreApplication::instance()->findChildren<LocalVaultorStartWatch*>().isEmpty();
}

} // namespace

Q_DECLARE_METATYPE(Away)

class TestLocalVaultorDataFolder : public QObject
{
    Q_OBJECT
private slots:
    void aFolderAwayForMomentsIsUsedAgain();
    void aFolderAwayASecondOrTwoCostsNoRecording();
    void aFileDueWhileTheFolderIsAwayIsAGapAndMakesNoFolder();
    void aFolderBackAfterTheEndIsToldBack();
    void aFolderThatCannotBeLookedAtIsToldAndRecordingGoesOn();
    void aFolderGoneOrReplacedEndsTheProgramAndIsTold_data();
    void aFolderGoneOrReplacedEndsTheProgramAndIsTold();
};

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
    QVERIFY(QTest::qWaitFor(Online, KorvaneTest::WaitMs(10000)));
    const qint64 before = RecordedBytes(env.ConfigDir());
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(env.ConfigDir()) > before, 15000);
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().ShownTexts().join(QStringLiteral("\n\n"))));

    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().ShownTexts().join(QStringLiteral("\n\n"))));
}

void TestLocalVaultorDataFolder::aFolderAwayASecondOrTwoCostsNoRecording()
{
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    ClientPolls polls;
    const qint64 pid = StartRecording(env);
    QVERIFY(pid > 0);
    const QString data = Koina::LocalNvrDataDirName();
    const QString aside = data + QStringLiteral(".syncing");

    // Each absence spans at least one of the recorder's checks of its disk, and no three of the program's
    // looks a second apart. Their lengths are the case itself, so they are waited out.
    const qint64 from = QDateTime::currentMSecsSinceEpoch();
    for (int awayMs : {1300, 1600, 1400}) {
        QVERIFY(Rename(data, aside));
        QTest::qWait(awayMs);
        QVERIFY(Rename(aside, data));
        QTest::qWait(2500);
        QVERIFY2(ProcessProbe::IsAlive(pid), "the program ended while its folder was away for a second or two");
    }
    const qint64 to = QDateTime::currentMSecsSinceEpoch();
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().ShownTexts().join(QStringLiteral("\n\n"))));
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));

    QFile log(Koina::LocalNvrErrorOutputPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLocal8Bit(log.readAll());
    const QList<RecordFile> files = RecordFiles(data);
    QVERIFY(!files.isEmpty());
    for (int channel = 0; channel < kBoundChannels; ++channel) {
        std::vector<int64_t> times;
        for (const RecordFile& file : files) {
            if (file.channel != channel)
                continue;
            // Named by what it holds, the file that was open while the folder was away included.
            QVERIFY2(NamedByWhatItHolds(file), qPrintable(file.name));
            times.insert(times.end(), file.times.begin(), file.times.end());
        }
        std::sort(times.begin(), times.end());
        // Whatever the channel did not record over the absences is logged as a gap of its own.
        int holes = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            if (times[i] > from && times[i - 1] < to && times[i] - times[i - 1] > 1000)
                ++holes;
        }
        const int gaps =
            logged.count(QStringLiteral("LocalVaultor log: channel %1 recorded nothing from ").arg(channel + 1));
        QVERIFY2(holes <= gaps, qPrintable(QStringLiteral("channel %1: %2 unlogged gap(s)\n%3")
                                               .arg(channel)
                                               .arg(holes - gaps)
                                               .arg(logged)));
    }
}

void TestLocalVaultorDataFolder::aFileDueWhileTheFolderIsAwayIsAGapAndMakesNoFolder()
{
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    ClientPolls polls;
    // The smallest files the program rotates at (about two seconds of a channel), kept within the quota by
    // overwriting: a channel's next file falls due while the folder is away.
    const qint64 pid = StartRecording(env, 512 * 1024, 1);
    QVERIFY(pid > 0);
    const QString data = Koina::LocalNvrDataDirName();
    const QString aside = data + QStringLiteral(".syncing");

    // Each absence spans a rotation of most channels and no three of the program's looks; their lengths are
    // the case itself, so they are waited out.
    for (int awayMs : {1700, 1600, 1700}) {
        QVERIFY(Rename(data, aside));
        QTest::qWait(awayMs);
        // The folder was not made again in its absence: the one that comes back takes its place.
        QVERIFY2(!QFileInfo::exists(data), "the program made its folder again while it was away");
        QVERIFY(Rename(aside, data));
        QTest::qWait(2500);
        QVERIFY2(ProcessProbe::IsAlive(pid), "the program ended while its folder was away for a second or two");
    }
    const qint64 before = RecordedBytes(env.ConfigDir());
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(env.ConfigDir()) > before, 15000);
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().ShownTexts().join(QStringLiteral("\n\n"))));
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(15000));

    // The files that could not open are gaps, logged with their channel and reason.
    QFile log(Koina::LocalNvrErrorOutputPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLocal8Bit(log.readAll());
    const QRegularExpression gap(QStringLiteral("LocalVaultor log: channel [12] recorded nothing from [^\\n]* to "
                                                "[^\\n]*: its disk folder %1 could not be written\\.")
                                     .arg(QRegularExpression::escape(data)));
    QVERIFY2(gap.match(logged).hasMatch(), qPrintable(logged));
    for (const RecordFile& file : RecordFiles(data))
        QVERIFY2(NamedByWhatItHolds(file), qPrintable(file.name));
}

void TestLocalVaultorDataFolder::aFolderBackAfterTheEndIsToldBack()
{
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    ClientPolls polls;
    const qint64 pid = StartRecording(env);
    QVERIFY(pid > 0);
    const QString data = Koina::LocalNvrDataDirName();
    const QString aside = data + QStringLiteral(".syncing");
    const QString shown = QDir::toNativeSeparators(data);

    // Away long enough for the program to end, then back.
    QVERIFY(Rename(data, aside));
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessProbe::IsAlive(pid), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 5000);
    QVERIFY2(env.Boxes().LastText().contains(shown + QStringLiteral(" is not there now")),
             qPrintable(env.Boxes().LastText()));
    QVERIFY(Rename(aside, data));
    // What the first box said of the folder holds no more: told so, with what it holds.
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 2, 5000);
    QVERIFY2(env.Boxes().LastText().startsWith(QStringLiteral("The local NVR's data folder %1 is back.").arg(shown)),
             qPrintable(env.Boxes().LastText()));
    QVERIFY2(env.Boxes().LastText().contains(shown + QStringLiteral(" holds the state of a local NVR with 2 bound channel(s)")),
             qPrintable(env.Boxes().LastText()));
    QTRY_VERIFY_WITH_TIMEOUT(NothingFollowed(), 5000);
}

void TestLocalVaultorDataFolder::aFolderThatCannotBeLookedAtIsToldAndRecordingGoesOn()
{
    // The programs this process starts from now on are held to the rights of files and folders, as any
    // user's are: a root's would look through every folder whatever its rights. Without the right to change
    // that, the process is no root's and already held to them.
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    const qint64 pid = StartRecording(env);
    QVERIFY(pid > 0);
    const QString data = Koina::LocalNvrDataDirName();
    const QByteArray config = QFile::encodeName(env.ConfigDir());

    // The folder above it may be looked into no more: the data folder's look fails with a refusal.
    struct RightsBack
    {
        QByteArray folder;
        ~RightsBack() { ::chmod(folder.constData(), 0700); }
    } back{config};
    QVERIFY(::chmod(config.constData(), 0) == 0);
    const QString refused = QStringLiteral("The local NVR reports:\nLocalVaultor notice: its data folder %1 cannot be "
                                           "looked at (Permission denied); it goes on recording into it")
                                .arg(data);
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 15000);
    QVERIFY2(env.Boxes().LastText().startsWith(refused), qPrintable(env.Boxes().LastText()));
    // Refused for longer than the three looks that end the program when its folder is gone: the length is the
    // case itself, so it is waited out.
    QTest::qWait(3500);
    QVERIFY2(ProcessProbe::IsAlive(pid), "the program ended on a refused look at its folder");

    QVERIFY(::chmod(config.constData(), 0700) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 2, 15000);
    QCOMPARE(env.Boxes().LastText(),
             QStringLiteral("The local NVR reports:\nLocalVaultor notice: its data folder %1 can be looked at again.").arg(data));
    const qint64 before = RecordedBytes(env.ConfigDir());
    QTRY_VERIFY_WITH_TIMEOUT(RecordedBytes(env.ConfigDir()) > before, 15000);
    QCOMPARE(ProgramsNamed(env, env.ConfigDir(), LocalVaultorProgramName()), QList<qint64>{pid});
}

void TestLocalVaultorDataFolder::aFolderGoneOrReplacedEndsTheProgramAndIsTold_data()
{
    QTest::addColumn<Away>("away");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("holdsNow");
    // The program outlived the client that started it; this client found it running at its start.
    QTest::addColumn<bool>("foundRunning");
    const QString gone = QStringLiteral("\nLocalVaultor: its data folder %1 is gone; it ends.");
    const QString goneNow = QStringLiteral("is not there now, nor the recordings, the allocated space");
    QTest::newRow("its data folder removed") << Away::DataFolderRemoved << gone << goneNow << false;
    QTest::newRow("its data folder removed, the program found running")
        << Away::DataFolderRemoved << gone << goneNow << true;
    // An operator's reset, or a test's folder thrown away.
    QTest::newRow("the configuration folder removed") << Away::ConfigFolderRemoved << gone << goneNow << false;
    QTest::newRow("replaced by another folder")
        << Away::Replaced << QStringLiteral("\nLocalVaultor: its data folder %1 was replaced by another folder; it ends.")
        << QStringLiteral("holds no state of the local NVR now") << false;
    QTest::newRow("replaced by a link to itself")
        << Away::LinkToItself
        << QStringLiteral("\nLocalVaultor: its data folder %1 cannot be reached (Too many levels of symbolic links); "
                          "it ends.")
        << QStringLiteral("is now a link that leads to no folder") << false;
    // A crash or the out-of-memory killer, as kill -9 does it: the program writes nothing.
    const QString killed = QStringLiteral(" its program ended without closing down (it crashed or was killed), and "
                                          "local recording has stopped.");
    const QString stateNow = QStringLiteral("holds the state of a local NVR with 2 bound channel(s)");
    QTest::newRow("killed") << Away::Killed << killed << stateNow << false;
    QTest::newRow("killed, the program found running") << Away::Killed << killed << stateNow << true;
    // Whoever ends it from a shell as the README says asked for it: nothing to tell.
    QTest::newRow("ended from a shell") << Away::EndedFromAShell << QString() << QString() << false;
}

void TestLocalVaultorDataFolder::aFolderGoneOrReplacedEndsTheProgramAndIsTold()
{
    QFETCH(Away, away);
    QFETCH(QString, says);
    QFETCH(QString, holdsNow);
    QFETCH(bool, foundRunning);
    KorvaneTestEnv env;
    EndsWithTheCase ends;
    ClientPolls polls;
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
    case Away::LinkToItself:
        QVERIFY(QDir(data).removeRecursively());
        QVERIFY(::symlink("LocalVaultor", QFile::encodeName(data).constData()) == 0);
        break;
    case Away::Killed:
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        break;
    case Away::EndedFromAShell:
        QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessProbe::IsAlive(pid), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ProgramsOf(env, env.ConfigDir()).isEmpty(), 15000);
    if (says.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(NothingFollowed(), 5000);
        QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().ShownTexts().join(QStringLiteral("\n\n"))));
        return;
    }

    // Told at once: the poll that follows the program is well under a second.
    QElapsedTimer told;
    told.start();
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 5000);
    QVERIFY(told.elapsed() < 3000);
    const QString text = env.Boxes().LastText();
    const QString shown = QDir::toNativeSeparators(data);
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR stopped:") + (says.contains(QLatin1String("%1")) ? says.arg(shown) : says)),
             qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(data) + QLatin1Char(' ') + holdsNow), qPrintable(text));
}

QTEST_MAIN(TestLocalVaultorDataFolder)
#include "tst_localvaultordatafolder.moc"
