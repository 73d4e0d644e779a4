// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// A start of the local NVR that ends at once tells the operator why, in the program's own words.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtTest>

#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/localvaultorstartwatch.h"
#include "koina/localnvrplace.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

class TestLocalVaultorStart : public QObject
{
    Q_OBJECT
private slots:
    void damagedStateFileStopsTheStartAndSaysWhy();
};

void TestLocalVaultorStart::damagedStateFileStopsTheStartAndSaysWhy()
{
    KorvaneTestEnv env;
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qputenv("KORVANE_PROCESS_SCOPE", marker.toUtf8());
    QVERIFY(!IsLocalVaultorRunning());
    QStringList shown;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&shown](const LXGUI::MessageBoxRequest& request) {
        shown << request.text;
        return 0;
    });

    // Settings cut off in the middle of a write by hand: the program keeps them and does not start.
    const QByteArray damaged = "{\"users\": [{\"name\": \"admin\", \"hash\": \"ab";
    QVERIFY(TestFiles::WriteAll(Koina::LocalNvrStatePath(), damaged));
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QStringLiteral("The local NVR did not start:\nLocalVaultor: ")),
             qPrintable(shown.first()));
    QVERIFY2(shown.first().contains(Koina::LocalNvrStatePath()) && shown.first().contains(QStringLiteral("cannot be read")),
             qPrintable(shown.first()));
    QVERIFY(!IsLocalVaultorRunning());
    QCOMPARE(TestFiles::ReadAll(Koina::LocalNvrStatePath()), damaged);

    // Once the file is gone the program starts with its defaults; a start that runs, and the stop the
    // client asks for, say nothing.
    QVERIFY(QFile::remove(Koina::LocalNvrStatePath()));
    shown.clear();
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Koina::LocalNvrSocketPath()), 20000);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(20000));
    // The watch of that start has ended without a word.
    QTRY_VERIFY(qApp->findChildren<LocalVaultorStartWatch*>().isEmpty());
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));

    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

QTEST_MAIN(TestLocalVaultorStart)
#include "tst_localvaultorstart.moc"
