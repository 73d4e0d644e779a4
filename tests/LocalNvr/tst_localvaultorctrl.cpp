// The client starts the local NVR program of its configuration folder, and only that one counts.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtTest>

#include <csignal>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "os/osregistry.h"
#include "support/foreignlocalnvr.h"
#include "support/korvanetestenv.h"
#include "support/processprobe.h"

class TestLocalVaultorCtrl : public QObject
{
    Q_OBJECT
private slots:
    void startsOurProgramOnceAndItStopsOnSigterm();
    void prefersTheProgramBesideTheClientFolder();
    void matchesWholeProgramNamesOnly();
    void neverStartsFromAnEmptyOrRelativeInstallationFolder();
};

void TestLocalVaultorCtrl::startsOurProgramOnceAndItStopsOnSigterm()
{
    KorvaneTestEnv env;
    // The fixture lays the built programs into its program folder.
    QVERIFY(QFile::exists(env.ProgramDir() + QStringLiteral("/LocalVaultor")));
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    QCOMPARE(LocalVaultorProgramPath(), env.ProgramDir() + QStringLiteral("/LocalVaultor"));

    // The started program inherits this marker, so the test finds exactly its own process, and the process
    // calls see only what this test started.
    const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qputenv("KORVANE_PROCESS_SCOPE", marker.toUtf8());
    // Another configuration folder's NVR is another installation's: it neither counts nor is stopped.
    ForeignLocalNvr foreign;
    QVERIFY(foreign.Start());
    QVERIFY(!IsLocalVaultorRunning());
    QVERIFY(StartLocalVaultor());
    // The NVR program starts its service beside itself; both inherit the marker.
    auto started = [&marker, &env](const QString& name) {
        const QList<qint64> ours = ProcessProbe::ProcessesWithEnv(QStringLiteral("KORVANE_CONFIG_DIR"), env.ConfigDir());
        QList<qint64> found;
        for (qint64 pid : ProcessProbe::ProcessesWithEnv(QStringLiteral("KORVANE_PROCESS_SCOPE"), marker)) {
            if (ours.contains(pid) && QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == name)
                found << pid;
        }
        return found;
    };
    QList<qint64> pids;
    QList<qint64> service;
    QTRY_VERIFY((pids = started(QStringLiteral("LocalVaultor"))).size() == 1);
    QTRY_VERIFY((service = started(QStringLiteral("LocalWardex"))).size() == 1);
    QVERIFY(IsLocalVaultorRunning());
    // It outlives the client, so it holds none of the client's standard streams open; its error output
    // goes to a file of its own in its data folder.
    for (int fd : {0, 1})
        QCOMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pids.first()).arg(fd)), QStringLiteral("/dev/null"));
    QCOMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/2").arg(pids.first())), Koina::LocalNvrErrorOutputPath());
    // Running already: nothing more is started.
    QVERIFY(!StartLocalVaultor());
    SleepMs(200);
    QCOMPARE(started(QStringLiteral("LocalVaultor")).size(), 1);

    // Stopping asks the program and its service to end; the program ends cleanly, its state file kept.
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(20000));
    QVERIFY(!ProcessProbe::IsAlive(pids.first()));
    QTRY_VERIFY(!ProcessProbe::IsAlive(service.first()));
    QVERIFY(QFile::exists(env.ConfigDir() + QStringLiteral("/LocalVaultor/vaultor.json")));
    QVERIFY(!IsLocalVaultorRunning());
    QVERIFY(!StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(0));
    QVERIFY(foreign.IsRunning());
    QVERIFY(ProcessProbe::IsAlive(foreign.Pid()));
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

void TestLocalVaultorCtrl::prefersTheProgramBesideTheClientFolder()
{
    KorvaneTestEnv env;
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    const QString installed = env.ProgramDir() + QStringLiteral("/../Vaultor/Vaultor");
    QVERIFY(QDir().mkpath(env.ProgramDir() + QStringLiteral("/../Vaultor")));
    QFile program(installed);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    QCOMPARE(LocalVaultorProgramPath(), QDir::cleanPath(installed));
}

void TestLocalVaultorCtrl::matchesWholeProgramNamesOnly()
{
    const struct
    {
        const char* name;
        bool matches;
    } cases[] = {
        {"LocalVaultor", true}, {"LocalWardex", true}, {"Vaultor", true}, {"Wardex", true},
        {"MyVaultor", false},   {"Vaultor2", false},   {"vaultor", false}, {"LocalVaultor.sh", false},
    };
    for (const auto& c : cases)
        QVERIFY2(IsLocalVaultorProcessName(QString::fromLatin1(c.name)) == c.matches, c.name);
}

void TestLocalVaultorCtrl::neverStartsFromAnEmptyOrRelativeInstallationFolder()
{
    KorvaneTestEnv env;
    // Nothing beside the client and no program in the current folder.
    const QString elsewhere = env.ConfigDir();
    QVERIFY(QDir::setCurrent(elsewhere));
    QVERIFY(InstalledProgramPath().isEmpty());
    Os::HKEY key = nullptr;
    QCOMPARE(Os::RegCreateKeyEx(Os::HKEY_LOCAL_MACHINE,
                                QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vaultor"), &key),
             long(Os::ERROR_SUCCESS));
    Os::RegSetValueEx(key, QStringLiteral("Directory"), QStringLiteral("relative/folder"));
    QVERIFY(InstalledProgramPath().isEmpty());
    // An absolute installation folder with the program in it counts as installed.
    Os::RegSetValueEx(key, QStringLiteral("Directory"), env.ProgramDir());
    Os::RegCloseKey(key);
    QCOMPARE(InstalledProgramPath(), env.ProgramDir() + QStringLiteral("/Vaultor/Vaultor"));
    QVERIFY(QDir().mkpath(env.ProgramDir() + QStringLiteral("/Vaultor")));
    QVERIFY(QFile::link(env.ProgramDir() + QStringLiteral("/LocalVaultor"), InstalledProgramPath()));
    QVERIFY(IsLocalVaultorInstalled());
}

QTEST_GUILESS_MAIN(TestLocalVaultorCtrl)
#include "tst_localvaultorctrl.moc"
