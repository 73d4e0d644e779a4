// The preset-name files: what is read from lines the client or an editor wrote, and what is written.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "VideoWall/presetnamefile.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "support/fulldiskchild.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

class TestPresetNameFile : public QObject
{
    Q_OBJECT

private slots:
    void readsLfAndCrlfLines_data();
    void readsLfAndCrlfLines();
    void writesWholeFileWithLfLines();
    void aFullDiskKeepsTheFileAndItsBackup();
    void eachOwnerHasItsFile();
};

using Names = QMap<QString, QMap<int, QString>>;

void TestPresetNameFile::readsLfAndCrlfLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Names>("names");
    const QString a = QStringLiteral("4294967360$1$0$0");
    QTest::newRow("lf") << QByteArray("4294967360$1$0$0,11,Gate\n4294967360$1$0$0,2,\n")
                        << Names{{a, {{11, "Gate"}, {2, ""}}}};
    QTest::newRow("crlf") << QByteArray("4294967360$1$0$0,11,Gate\r\n7$1$0$3,0,Lift\r\n")
                          << Names{{a, {{11, "Gate"}}}, {"7$1$0$3", {{0, "Lift"}}}};
    QTest::newRow("comma in name") << QByteArray("4294967360$1$0$0,5,Gate, north,side\n")
                                   << Names{{a, {{5, "Gate, north,side"}}}};
    QTest::newRow("utf-8") << QString("4294967360$1$0$0,0,Tor Süd 北门\n").toUtf8()
                           << Names{{a, {{0, QString::fromUtf8("Tor Süd 北门")}}}};
    QTest::newRow("later line wins") << QByteArray("4294967360$1$0$0,1,Old\n4294967360$1$0$0,1,New\n")
                                     << Names{{a, {{1, "New"}}}};
    QTest::newRow("unended last line is dropped") << QByteArray("4294967360$1$0$0,1,Kept\n4294967360$1$0$0,2,Lost")
                                                  << Names{{a, {{1, "Kept"}}}};
    QTest::newRow("lines the client never writes are passed over")
        << QByteArray("\n4294967360$1$0$0,1\nx,abc,Name\nx,128,Beyond\nx,-1,Below\n4294967360$1$0$0,127,Last\n")
        << Names{{a, {{127, "Last"}}}};
    QTest::newRow("stray carriage returns at a line end") << QByteArray("7$1$0$3,0,Lift\rt\r\r\n")
                                                          << Names{{"7$1$0$3", {{0, "Lift\rt"}}}};
    QTest::newRow("empty") << QByteArray() << Names{};
}

void TestPresetNameFile::readsLfAndCrlfLines()
{
    QFETCH(QByteArray, text);
    QFETCH(Names, names);
    QCOMPARE(PresetNameFile::Parse(text), names);
    // What is read is what the client writes back.
    QCOMPARE(PresetNameFile::Parse(PresetNameFile::Format(names)), names);
}

void TestPresetNameFile::writesWholeFileWithLfLines()
{
    KorvaneTestEnv env;
    const QString path = env.ConfigDir() + QStringLiteral("/names.txt");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("9$1$0$0,0,Stale\r\n");
    }
    PresetNameFile file(path);
    file.Load();
    file.SetName(QStringLiteral("9$1$0$0"), 3, QStringLiteral("Dock, east"));
    file.RemoveName(QStringLiteral("9$1$0$0"), 0);
    file.SetName(QStringLiteral("10$1$0$1"), 0, QString());
    QVERIFY(file.Save());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("10$1$0$1,0,\n9$1$0$0,3,Dock, east\n"));

    // Removing the last name of a channel leaves no line for it.
    file.RemoveName(QStringLiteral("10$1$0$1"), 0);
    QVERIFY(file.NamesOf(QStringLiteral("10$1$0$1")).isEmpty());

    // A file that cannot be written is reported, and the old one stays.
    PresetNameFile nowhere(env.ConfigDir() + QStringLiteral("/missing/dir/names.txt"));
    nowhere.SetName(QStringLiteral("1$1$0$0"), 0, QStringLiteral("A"));
    QVERIFY(!nowhere.Save());
}

void TestPresetNameFile::aFullDiskKeepsTheFileAndItsBackup()
{
    KorvaneTestEnv env;
    const QString path = PresetNameFile::DialogFilePath();
    // Every preset of a few domes named: more than Qt's buffer, so the file goes to the disk in one write,
    // which takes what fits and reports no error.
    PresetNameFile names(path);
    for (int channel = 0; channel < 4; ++channel)
        for (int index = 0; index < 128; ++index)
            names.SetName(QStringLiteral("%1$1$0$0").arg(7 + channel), index, QStringLiteral("Preset %1 of the loading bay").arg(index));
    QVERIFY(names.Save());
    const QByteArray before = TestFiles::ReadAll(path);
    QVERIFY(before.size() > 16 * 1024);
    Facetta::VudeveFun::BackupConfigFile(path);
    QTemporaryDir side;
    const QString log = side.filePath(QStringLiteral("print.log"));
    wkl::DPrintLog::instance()->SetFile(QFile::encodeName(log).constData());
    const ChildOutcome outcome = RunWithFileSizeLimit(8 * 1024, [&] {
        names.SetName(QStringLiteral("7$1$0$0"), 0, QStringLiteral("Gate"));
        return names.Save();
    });
    wkl::DPrintLog::instance()->SetFile(nullptr);
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Failed));
    QCOMPARE(TestFiles::ReadAll(path), before);
    QCOMPARE(TestFiles::ReadAll(Facetta::VudeveFun::BackupPathOf(path)), before);
    QCOMPARE(QFileInfo(path).dir().entryList({QStringLiteral("PresetName.txt*")}, QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("PresetName.txt"), QStringLiteral("PresetName.txt.bak")}));
    QVERIFY2(TestFiles::ReadAll(log).contains("Preset names not saved to " + QFile::encodeName(path)),
             TestFiles::ReadAll(log).constData());
}

void TestPresetNameFile::eachOwnerHasItsFile()
{
    KorvaneTestEnv env;
    QDir::setCurrent(env.ProgramDir());
    QCOMPARE(PresetNameFile::DialogFilePath(), GetConfigDirectory() + QStringLiteral("/PresetName.txt"));
    QCOMPARE(PresetNameFile::LeftBarFilePath(), QStringLiteral("./PresetName.txt"));

    PresetNameFile dialog(PresetNameFile::DialogFilePath());
    PresetNameFile leftBar(PresetNameFile::LeftBarFilePath());
    dialog.SetName(QStringLiteral("1$1$0$0"), 0, QStringLiteral("Dialog"));
    leftBar.SetName(QStringLiteral("1$1$0$0"), 0, QStringLiteral("Bar"));
    QVERIFY(dialog.Save());
    QVERIFY(leftBar.Save());
    QVERIFY(QFile::exists(env.ProgramDir() + QStringLiteral("/PresetName.txt")));
    PresetNameFile again(PresetNameFile::DialogFilePath());
    again.Load();
    QCOMPARE(again.NamesOf(QStringLiteral("1$1$0$0")).value(0), QStringLiteral("Dialog"));
}

QTEST_MAIN(TestPresetNameFile)
#include "tst_presetnamefile.moc"
