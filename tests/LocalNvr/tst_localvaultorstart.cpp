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
    // The fixture's answerer reads every message box shown.
    auto shown = [&env] {
        QStringList texts;
        for (const ShownMessageBox& box : env.Boxes().Shown())
            texts << box.text;
        return texts;
    };

    // Settings cut off in the middle of a write by hand: the program keeps them and does not start.
    const QByteArray damaged = "{\"users\": [{\"name\": \"admin\", \"hash\": \"ab";
    QVERIFY(TestFiles::WriteAll(Koina::LocalNvrStatePath(), damaged));
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(!shown().isEmpty(), 20000);
    QCOMPARE(shown().size(), 1);
    const QString text = shown().first();
    // The program's own words, without the toolkit's warnings around them.
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR did not start:\nLocalVaultor: ")), qPrintable(text));
    QVERIFY2(text.contains(Koina::LocalNvrStatePath()) && text.contains(QStringLiteral("cannot be read")),
             qPrintable(text));
    QVERIFY(!IsLocalVaultorRunning());
    QCOMPARE(TestFiles::ReadAll(Koina::LocalNvrStatePath()), damaged);

    // Once the file is gone the program starts with its defaults; a start that runs, and the stop the
    // client asks for, say nothing.
    QVERIFY(QFile::remove(Koina::LocalNvrStatePath()));
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Koina::LocalNvrSocketPath()), 20000);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(20000));
    // The watch of that start has ended without a word.
    QTRY_VERIFY(qApp->findChildren<LocalVaultorStartWatch*>().isEmpty());
    QCOMPARE(shown().size(), 1);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

QTEST_MAIN(TestLocalVaultorStart)
#include "tst_localvaultorstart.moc"
