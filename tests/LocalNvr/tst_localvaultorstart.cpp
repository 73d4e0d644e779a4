// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// A start of the local NVR that ends at once tells the operator why, in the program's own words; so does one
// that had to take its state from the backup copy.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QUuid>
#include <QtTest>

#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/localvaultorstartwatch.h"
#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

class TestLocalVaultorStart : public QObject
{
    Q_OBJECT
private slots:
    void damagedStateFileStopsTheStartAndSaysWhy();
    void cutStateFileIsRestoredFromItsCopyAndSaysSo();
    void removedStateFileIsPutBackFromItsCopyAndSaysSo();
    void aMissingStateWithADamagedCopyStartsAfreshAndSaysSo();
    void noRoomForItsLockFileIsTold();
    void aRunningProgramsNoticesAreReadWholeAndOnce();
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

void TestLocalVaultorStart::cutStateFileIsRestoredFromItsCopyAndSaysSo()
{
    KorvaneTestEnv env;
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qputenv("KORVANE_PROCESS_SCOPE", marker.toUtf8());
    QVERIFY(!IsLocalVaultorRunning());

    // The last good state as the program left it beside the file, and the file cut where a line ends.
    const QString path = Koina::LocalNvrStatePath();
    const QString backup = path + QStringLiteral(".bak");
    const QJsonObject delay{{QStringLiteral("pairs"), QJsonArray{QJsonArray{3, 20}}}};
    const QJsonObject state{
        {QStringLiteral("users"), QJsonArray{Koina::LocalNvrUser(QStringLiteral("keeper"), QStringLiteral("keeper-pass"),
                                                                  QStringLiteral("salt"))}},
        {QStringLiteral("channels"), QJsonObject{{QStringLiteral("3"), QJsonObject{{QStringLiteral("address"),
                                                                                   QStringLiteral("10.99.0.3")}}}}},
        {QStringLiteral("records"), QJsonObject{{QStringLiteral("DevConfigEx_RecordDelay"), delay}}}};
    const QByteArray good = QJsonDocument(state).toJson();
    QVERIFY(TestFiles::WriteAll(backup, good));
    QVERIFY(TestFiles::WriteAll(path, good.left(good.indexOf('\n', good.size() / 2) + 1)));
    // The copy is a day older than the file: a save after it did not reach it. The day is counted from the
    // file's own time, which the file system gives whatever the clock of this run says.
    const QDateTime copied = QFileInfo(path).lastModified().addDays(-1);
    {
        QFile copy(backup);
        QVERIFY(copy.open(QIODevice::ReadWrite) && copy.setFileTime(copied, QFileDevice::FileModificationTime));
    }

    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(!env.Boxes().Shown().isEmpty(), 20000);
    // The program runs, with the copy's users, bindings and records.
    QVERIFY(IsLocalVaultorRunning());
    const QString text = env.Boxes().LastText();
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR started:\nLocalVaultor: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("its state file %1 cannot be read").arg(path))
                 && text.contains(QStringLiteral("restored from its backup copy %1").arg(backup)),
             qPrintable(text));
    const QStringList aside = QDir(QFileInfo(path).path()).entryList({QStringLiteral("vaultor.json.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(text.contains(QStringLiteral("the backup copy dates from %1, before the state file was last changed")
                               .arg(copied.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
                 && text.contains(QStringLiteral("only in the set-aside file %1/%2")
                                      .arg(QFileInfo(path).path(), aside.first())),
             qPrintable(text));
    OrbSdk::LocalNvrLink::Request ask =
        OrbSdk::LocalNvrLink::For("keeper", "keeper-pass", QStringLiteral("DevConfigEx_RecordDelay"));
    QJsonObject fields;
    QCOMPARE(OrbSdk::LocalNvrLink::Exchange(ask, &fields), 0);
    QCOMPARE(fields, delay);
    ask.record = QStringLiteral("Binding");
    ask.channel = 3;
    QCOMPARE(OrbSdk::LocalNvrLink::Exchange(ask, &fields), 0);
    QCOMPARE(fields.value(QStringLiteral("address")).toString(), QStringLiteral("10.99.0.3"));
    QCOMPARE(TestFiles::ReadAll(path), good);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(20000));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

void TestLocalVaultorStart::removedStateFileIsPutBackFromItsCopyAndSaysSo()
{
    KorvaneTestEnv env;
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    qputenv("KORVANE_PROCESS_SCOPE", QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    QVERIFY(!IsLocalVaultorRunning());

    // The state file removed by hand; its last good copy is beside it.
    const QString path = Koina::LocalNvrStatePath();
    const QString backup = path + QStringLiteral(".bak");
    const QJsonObject state{
        {QStringLiteral("users"), QJsonArray{Koina::LocalNvrUser(QStringLiteral("keeper"), QStringLiteral("keeper-pass"),
                                                                  QStringLiteral("salt"))}}};
    const QByteArray good = QJsonDocument(state).toJson();
    QVERIFY(TestFiles::WriteAll(backup, good));
    QVERIFY(!QFileInfo::exists(path));

    QVERIFY(StartLocalVaultor());
    // Stopped also when a check below fails: a program left running would outlive the test.
    const auto stop = qScopeGuard([] {
        if (IsLocalVaultorRunning() && StopLocalVaultor())
            WaitLocalVaultorEnded(20000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!env.Boxes().Shown().isEmpty(), 20000);
    QVERIFY(IsLocalVaultorRunning());
    const QString text = env.Boxes().LastText();
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR started:\nLocalVaultor: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("its state file %1 was missing").arg(path))
                 && text.contains(QStringLiteral("put back from its backup copy %1 of %2")
                                      .arg(backup, QFileInfo(backup).lastModified().toString(
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss")))),
             qPrintable(text));
    // It runs with the copy's users, and the file is back.
    const OrbSdk::LocalNvrLink::Request ask =
        OrbSdk::LocalNvrLink::For("keeper", "keeper-pass", QStringLiteral("DevConfigEx_RecordDelay"));
    QJsonObject fields;
    QCOMPARE(OrbSdk::LocalNvrLink::Exchange(ask, &fields), 0);
    QCOMPARE(TestFiles::ReadAll(path), good);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(20000));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

void TestLocalVaultorStart::aMissingStateWithADamagedCopyStartsAfreshAndSaysSo()
{
    KorvaneTestEnv env;
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    qputenv("KORVANE_PROCESS_SCOPE", QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    QVERIFY(!IsLocalVaultorRunning());

    // The state file gone, and its copy cut off: nothing is left to restore.
    const QString path = Koina::LocalNvrStatePath();
    const QString backup = path + QStringLiteral(".bak");
    const QByteArray damaged = "{\"users\": [{\"name\": \"keeper\", \"hash\": \"ab";
    QVERIFY(TestFiles::WriteAll(backup, damaged));
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(!env.Boxes().Shown().isEmpty(), 20000);
    // It runs, with the factory settings, and the copy is kept aside, not written over.
    QVERIFY(IsLocalVaultorRunning());
    QCOMPARE(TestFiles::KeptAside(backup), QList<QByteArray>{damaged});
    const QStringList aside = QDir(QFileInfo(path).path()).entryList({QStringLiteral("vaultor.json.bak.damaged-*")});
    QCOMPARE(aside.size(), 1);
    const QString text = env.Boxes().LastText();
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR started:\nLocalVaultor: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("its state file %1 cannot be used").arg(path))
                 && text.contains(QStringLiteral("set aside as %1/%2").arg(QFileInfo(path).path(), aside.first()))
                 && text.contains(QStringLiteral("factory settings")),
             qPrintable(text));
    QVERIFY(QJsonDocument::fromJson(TestFiles::ReadAll(path)).isObject());
    QVERIFY(TestFiles::ReadAll(backup) != damaged);
    QVERIFY(StopLocalVaultor());
    QVERIFY(WaitLocalVaultorEnded(20000));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

void TestLocalVaultorStart::noRoomForItsLockFileIsTold()
{
    KorvaneTestEnv env;
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    qputenv("KORVANE_PROCESS_SCOPE", QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    QVERIFY(!IsLocalVaultorRunning());
    {
        // The program starts where no file takes a byte, as on a configuration disk without room: neither its
        // lock file nor its own words reach the disk.
        FileSizeLimit noRoom(0);
        QVERIFY(noRoom.IsSet());
        QVERIFY(StartLocalVaultor());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!env.Boxes().Shown().isEmpty(), 20000);
    QVERIFY(!IsLocalVaultorRunning());
    const QString text = env.Boxes().LastText();
    QVERIFY2(text.startsWith(QStringLiteral("The local NVR did not start"))
                 && text.contains(QFileInfo(Koina::LocalNvrStatePath()).path()),
             qPrintable(text));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    qunsetenv("KORVANE_PROCESS_SCOPE");
}

void TestLocalVaultorStart::aRunningProgramsNoticesAreReadWholeAndOnce()
{
    KorvaneTestEnv env;
    const QString path = env.ConfigDir() + QStringLiteral("/vaultor.err");
    QFile writer(path);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    QFile output(path);
    QVERIFY(output.open(QIODevice::ReadOnly));
    const auto write = [&](const QByteArray& bytes) {
        QVERIFY(writer.write(bytes) == bytes.size());
        QVERIFY(writer.flush());
    };
    qint64 from = 0;
    // A notice that comes with many channels' gap lines, more than the few kilobytes shown of an end, and a
    // notice half written.
    QByteArray burst = "LocalVaultor notice: its disk folder /d has room again\n";
    for (int channel = 1; channel <= 32; ++channel)
        burst += "LocalVaultor log: channel " + QByteArray::number(channel)
                 + " recorded nothing from 2027-01-02 10:00:00.000 to 2027-01-02 10:00:09.000: its disk folder "
                   "/a/folder/of/some/length/LocalVaultor had no room left.\n";
    write(burst + "QStandardPaths: a toolkit's warning\nLocalVaultor notice: its data folder /d can be looked at ag");
    QCOMPARE(LocalVaultorStartWatch::NoticesSince(&output, &from),
             QStringLiteral("LocalVaultor notice: its disk folder /d has room again"));
    // The rest of the line, at the next look; then nothing more.
    write("ain.\n");
    QCOMPARE(LocalVaultorStartWatch::NoticesSince(&output, &from),
             QStringLiteral("LocalVaultor notice: its data folder /d can be looked at again."));
    QCOMPARE(LocalVaultorStartWatch::NoticesSince(&output, &from), QString());
    // A new start writes the file afresh: read from its beginning.
    writer.close();
    QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Truncate));
    write("LocalVaultor notice: its disk folder /d is full\n");
    QCOMPARE(LocalVaultorStartWatch::NoticesSince(&output, &from),
             QStringLiteral("LocalVaultor notice: its disk folder /d is full"));
}

QTEST_MAIN(TestLocalVaultorStart)
#include "tst_localvaultorstart.moc"
