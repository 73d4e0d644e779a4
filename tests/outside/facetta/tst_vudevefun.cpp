#include <QtTest>

#include <climits>

#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "support/damagecases.h"
#include "support/fulldiskchild.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

namespace {
using TestFiles::WriteAll;

QByteArray Read(const QString& path)
{
    return TestFiles::ReadAll(path, "<missing>");
}

const QByteArray kGoodXml = "<?xml version=\"1.0\"?><Config><Split num=\"4\"/></Config>";

// Files with a rule, as their owners state it: required ini sections and a bounded count; an XML root.
const QByteArray kGoodIni = "; settings\n[Main]\nCount=3\nName=a=b\n\n[Extra]\nPath=/x\n";

QByteArray Garbage()
{
    return TestFiles::Garbage(512);
}

// Whole XML of at least the size.
QByteArray LargeXml(int size)
{
    QByteArray xml = "<?xml version=\"1.0\"?><Config>";
    for (int i = 0; xml.size() < size; ++i)
        xml += "<Split num=\"" + QByteArray::number(i) + "\" name=\"layout of the operator's wall\"/>";
    return xml + "</Config>";
}
} // namespace

class TestVudeveFun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedOrMissingFileIsRestored_data();
    void damagedOrMissingFileIsRestored();
    void damagedFileNeverOverwritesGoodBackup_data();
    void damagedFileNeverOverwritesGoodBackup();
    void damagedFileWithoutBackupIsKeptAsideAndStartsAfresh_data();
    void damagedFileWithoutBackupIsKeptAsideAndStartsAfresh();
    void withoutBackupThePathStaysAsItIs();
    void strayLinesCostThemselvesAlone_data();
    void strayLinesCostThemselvesAlone();
    void emptyListIsWholeWhereItsRuleSaysSo();
    void decimalsOfRules_data();
    void decimalsOfRules();
    void goodFileIsBackedUpAndLeftAlone();
    void aFullDiskKeepsTheFileAndItsBackup_data();
    void aFullDiskKeepsTheFileAndItsBackup();
};

void TestVudeveFun::initTestCase()
{
    Facetta::VudeveFun::SetConfigFileRule(QStringLiteral("Ruled.ini"),
                                          {{QStringLiteral("main"), QStringLiteral("Extra")}, QString(),
                                           [](const QString& path) {
                                               const QSettings ini(path, QSettings::IniFormat);
                                               return ini.value(QStringLiteral("Main/Count")).toInt() <= 10;
                                           }});
    Facetta::VudeveFun::SetConfigFileRule(QStringLiteral("Ruled.xml"), {{}, QStringLiteral("Config"), {}});
}

void TestVudeveFun::damagedOrMissingFileIsRestored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("damaged"); // "<none>": the file is missing
    QTest::addColumn<QByteArray>("backup");
    QTest::newRow("missing xml") << "Plain.xml" << QByteArray("<none>") << kGoodXml;
    QTest::newRow("empty xml") << "Plain.xml" << QByteArray() << kGoodXml;
    QTest::newRow("cut xml") << "Plain.xml" << QByteArray("<?xml version=\"1.0\"?><Config><Spl") << kGoodXml;
    QTest::newRow("zeroed ini") << "Plain.ini" << QByteArray("[Skin]\n\0\0\0\0", 12) << QByteArray("[Skin]\nVersion=A\n");
    QTest::newRow("empty ini") << "Plain.ini" << QByteArray() << QByteArray("[Login]\nUser=admin\n");

    QTest::newRow("ruled ini cut in a line") << "Ruled.ini" << kGoodIni.left(kGoodIni.indexOf("[Extra]") + 3) << kGoodIni;
    QTest::newRow("ruled ini cut before a section") << "Ruled.ini" << kGoodIni.left(kGoodIni.indexOf("[Extra]")) << kGoodIni;
    QTest::newRow("ruled ini garbage") << "Ruled.ini" << Garbage() << kGoodIni;
    QTest::newRow("ruled ini of another file") << "Ruled.ini" << QByteArray("[Other]\nKey=1\n") << kGoodIni;
    QTest::newRow("ruled ini huge count") << "Ruled.ini" << QByteArray(kGoodIni).replace("Count=3", "Count=2000000000") << kGoodIni;
    QTest::newRow("ruled xml other root") << "Ruled.xml" << QByteArray("<?xml version=\"1.0\"?><Users/>") << kGoodXml;
    QTest::newRow("ruled xml garbage") << "Ruled.xml" << Garbage() << kGoodXml;
}

void TestVudeveFun::damagedOrMissingFileIsRestored()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, backup);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (damaged != "<none>")
        WriteAll(path, damaged);
    WriteAll(Facetta::VudeveFun::BackupPathOf(path), backup);
    Facetta::DamagedStores::TakeNotes();
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QCOMPARE(Read(path), backup);

    // A damaged file is kept aside and the operator told where; a missing one is put back in silence.
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (damaged == "<none>") {
        QVERIFY(notes.isEmpty());
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
        return;
    }
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    QCOMPARE(notes.size(), 1);
    const QString wrong = DamageCases::NoteMismatch(notes.first(), path, true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestVudeveFun::damagedFileWithoutBackupIsKeptAsideAndStartsAfresh_data()
{
    damagedOrMissingFileIsRestored_data();
}

void TestVudeveFun::damagedFileWithoutBackupIsKeptAsideAndStartsAfresh()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, backup);
    if (damaged == "<none>")
        QSKIP("a missing file is no damage");
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    WriteAll(path, damaged);
    Facetta::DamagedStores::TakeNotes();
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    const QByteArray tag = QTest::currentDataTag();
    if (tag.contains("before a section") || tag.contains("of another file")) {
        // Whole lines, only a section short: with nothing better to read it is read as it is, and kept.
        QCOMPARE(Read(path), damaged);
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
        QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
        return;
    }
    QVERIFY(!QFile::exists(path));
    const QString wrong = DamageCases::OneNoteMismatch(path, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // What the owner then writes is a new file: the kept one stays as it was, and a second look at the new
    // file leaves no second copy.
    WriteAll(path, backup);
    Facetta::VudeveFun::GetHasBackupConfigFileName(path);
    Facetta::VudeveFun::BackupConfigFile(path);
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
}

void TestVudeveFun::damagedFileNeverOverwritesGoodBackup_data()
{
    damagedOrMissingFileIsRestored_data();
}

void TestVudeveFun::damagedFileNeverOverwritesGoodBackup()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, backup);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (damaged != "<none>")
        WriteAll(path, damaged);
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    WriteAll(copy, backup);
    Facetta::VudeveFun::BackupConfigFile(path);
    QCOMPARE(Read(copy), backup);
}

void TestVudeveFun::withoutBackupThePathStaysAsItIs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QVERIFY(!QFile::exists(path));
    // A damaged backup is no better than none.
    WriteAll(Facetta::VudeveFun::BackupPathOf(path), "<broken");
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QVERIFY(!QFile::exists(path));
}

void TestVudeveFun::strayLinesCostThemselvesAlone_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QByteArray>("backup"); // empty: none
    QTest::addColumn<QByteArray>("read");   // what the file holds afterwards
    QTest::addColumn<QString>("told");
    const QByteArray older = QByteArray(kGoodIni).replace("Count=3", "Count=5");
    const QByteArray withTab = QByteArray(kGoodIni).replace("Name=a=b", "Na\tme=a=b");
    const QByteArray withoutName = QByteArray(kGoodIni).replace("Name=a=b\n", "");
    QTest::newRow("a tab in a key's name, no backup") << withTab << QByteArray() << withoutName
                                                      << QStringLiteral("no settings: line 4 (\"Na\\tme\")");
    // The values the file holds are newer than its copy's.
    QTest::newRow("a tab in a key's name, an older backup") << withTab << older << withoutName
                                                            << QStringLiteral("no settings: line 4 (\"Na\\tme\")");
    // Without its head, the keys of a section would be read as keys of the one above: they go with it.
    QTest::newRow("a broken section head, an older backup")
        << kGoodIni + "[More\nPath=/y\n" << older << kGoodIni
        << QStringLiteral("no settings: line 8 (\"[More\"), line 9 (\"Path\")");
    QTest::newRow("a broken section head, no backup")
        << QByteArray(kGoodIni).replace("[Extra]", "[Extra") << QByteArray()
        << kGoodIni.left(kGoodIni.indexOf("[Extra]")) << QStringLiteral("no settings: line 6 (\"[Extra\"), line 7 (\"Path\")");
    QTest::newRow("more stray lines than keys") << QByteArray("[Main]\nCount=3\n\x01\x02=x\nzz\n[Extra]\nPath=/x\nq q\n")
                                                << older << older << QStringLiteral("restored from the backup copy");
}

// A line of no ini form costs that line, named; a file of more such lines than settings is no settings file.
void TestVudeveFun::strayLinesCostThemselvesAlone()
{
    QFETCH(QByteArray, damaged);
    QFETCH(QByteArray, backup);
    QFETCH(QByteArray, read);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ruled.ini"));
    WriteAll(path, damaged);
    if (!backup.isEmpty())
        WriteAll(Facetta::VudeveFun::BackupPathOf(path), backup);
    Facetta::DamagedStores::TakeNotes();
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QCOMPARE(Read(path), read);
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(told) && notes.first().contains(path + QStringLiteral(".damaged-")),
             qPrintable(notes.first()));
}

void TestVudeveFun::goodFileIsBackedUpAndLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plain.xml"));
    WriteAll(path, kGoodXml);
    WriteAll(Facetta::VudeveFun::BackupPathOf(path), "<?xml version=\"1.0\"?><Old/>");
    // A usable file is opened as it is: the older backup does not replace it.
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QCOMPARE(Read(path), kGoodXml);
    Facetta::VudeveFun::BackupConfigFile(path);
    QCOMPARE(Read(Facetta::VudeveFun::BackupPathOf(path)), kGoodXml);
}

void TestVudeveFun::aFullDiskKeepsTheFileAndItsBackup_data()
{
    QTest::addColumn<QString>("step"); // "backup"; "restore" of a damaged file; "put back" of a missing one
    QTest::addColumn<int>("size");     // of the good content
    QTest::addColumn<int>("limit");    // the room the disk has for a file
    QTest::newRow("backup, the buffered tail does not fit") << "backup" << 2 * 1024 << 1024;
    // A write larger than Qt's buffer goes straight to the disk, which takes what fits and reports no error.
    QTest::newRow("backup of a 40 KB layout file cut in its one write") << "backup" << 40 * 1024 << 36 * 1024;
    QTest::newRow("restore of a damaged 40 KB layout file cut in its one write") << "restore" << 40 * 1024 << 24 * 1024;
    QTest::newRow("put back of a missing 40 KB layout file cut in its one write") << "put back" << 40 * 1024 << 24 * 1024;
}

void TestVudeveFun::aFullDiskKeepsTheFileAndItsBackup()
{
    QFETCH(QString, step);
    QFETCH(int, size);
    QFETCH(int, limit);
    QTemporaryDir dir;
    QTemporaryDir side; // what the child process was told, and the log, out of the folder under test
    const QString path = dir.filePath(QStringLiteral("Layouts.xml"));
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    const QByteArray large = LargeXml(size);
    const QByteArray older = "<?xml version=\"1.0\"?><Config/>";
    const QByteArray damaged = large.left(large.size() / 2);
    if (step == "backup") {
        WriteAll(path, large);
        WriteAll(copy, older);
    } else {
        if (step == "restore")
            WriteAll(path, damaged);
        WriteAll(copy, large);
    }
    const QString log = side.filePath(QStringLiteral("print.log"));
    const QString told = side.filePath(QStringLiteral("told.txt"));
    wkl::DPrintLog::instance()->SetFile(QFile::encodeName(log).constData());
    const ChildOutcome outcome = RunWithFileSizeLimit(rlim_t(limit), [&] {
        Facetta::DamagedStores::TakeNotes();
        QString answer;
        if (step == "backup")
            Facetta::VudeveFun::BackupConfigFile(path);
        else
            answer = Facetta::VudeveFun::GetHasBackupConfigFileName(path);
        QFile report(told);
        return report.open(QIODevice::WriteOnly) &&
               report.write((QStringList{answer} + Facetta::DamagedStores::TakeNotes()).join(QLatin1Char(10)).toUtf8()) >= 0;
    });
    wkl::DPrintLog::instance()->SetFile(nullptr);
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Succeeded));
    const QStringList answers = QString::fromUtf8(Read(told)).split('\n');
    const QByteArray logged = Read(log);

    // A cut copy would be no copy at all the day the file itself is damaged; a cut restore is no restore.
    if (step == "backup") {
        QCOMPARE(Read(path), large);
        QCOMPARE(Read(copy), older);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Layouts.xml", "Layouts.xml.bak"}));
        QVERIFY2(logged.contains("Layouts.xml.bak could not be written"), logged.constData());
        Facetta::VudeveFun::BackupConfigFile(path);
        QCOMPARE(Read(copy), large);
        return;
    }
    QCOMPARE(Read(copy), large);
    QVERIFY(!QFile::exists(path));
    // The copy is read where it lies, and the operator is not told of a restore that did not happen.
    QCOMPARE(answers.value(0), copy);
    QVERIFY2(logged.contains("Layouts.xml could not be restored"), logged.constData());
    if (step == "restore") {
        QCOMPARE(answers.size(), 2);
        const QString note = answers.at(1);
        QVERIFY2(!note.contains(QStringLiteral("restored")) && note.contains(QStringLiteral("backup copy could not be written")) &&
                     note.contains(path + QStringLiteral(".damaged-")),
                 qPrintable(note));
        QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    } else {
        QCOMPARE(answers.size(), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Layouts.xml.bak"});
    }
    // With room again the file is put back whole.
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QCOMPARE(Read(path), large);
}

void TestVudeveFun::emptyListIsWholeWhereItsRuleSaysSo()
{
    Facetta::VudeveFun::SetConfigFileRule(QStringLiteral("Lines.txt"), {{}, QString(), {}, true});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lines.txt"));
    WriteAll(Facetta::VudeveFun::BackupPathOf(path), "a,1,2\n");
    // The last line removed: the empty file is the store's state, neither damage nor a reason to bring the
    // old lines back, and the next backup follows it.
    WriteAll(path, QByteArray());
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QCOMPARE(Read(path), QByteArray());
    Facetta::VudeveFun::BackupConfigFile(path);
    QCOMPARE(Read(Facetta::VudeveFun::BackupPathOf(path)), QByteArray());
    QVERIFY(TestFiles::KeptAside(path).isEmpty());
}

void TestVudeveFun::decimalsOfRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("low");
    QTest::addColumn<qint64>("high");
    QTest::addColumn<bool>("fits");
    QTest::newRow("in range") << QByteArray("14") << qint64(0) << qint64(14) << true;
    QTest::newRow("negative in range") << QByteArray("-3") << qint64(-5) << qint64(0) << true;
    QTest::newRow("past the top") << QByteArray("15") << qint64(0) << qint64(14) << false;
    QTest::newRow("overflows 32 bits") << QByteArray("99999999999") << qint64(INT_MIN) << qint64(INT_MAX) << false;
    QTest::newRow("overflows 64 bits") << QByteArray("99999999999999999999") << qint64(LLONG_MIN) << qint64(LLONG_MAX) << false;
    QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(9) << false;
    QTest::newRow("blank around") << QByteArray(" 1") << qint64(0) << qint64(9) << false;
    QTest::newRow("trailing text") << QByteArray("1x") << qint64(0) << qint64(9) << false;
    QTest::newRow("hexadecimal") << QByteArray("0x1") << qint64(0) << qint64(9) << false;
}

void TestVudeveFun::decimalsOfRules()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, low);
    QFETCH(qint64, high);
    QFETCH(bool, fits);
    QCOMPARE(Facetta::VudeveFun::IsDecimalIn(text.constData(), low, high), fits);
}

QTEST_GUILESS_MAIN(TestVudeveFun)
#include "tst_vudevefun.moc"
