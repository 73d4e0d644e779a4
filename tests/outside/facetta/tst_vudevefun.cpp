#include <QtTest>

#include "facetta/vudevefun.h"
#include "support/testfiles.h"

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
    QByteArray bytes;
    for (int i = 0; i < 512; ++i)
        bytes.append(char(1 + (i * 131 + 7) % 255));
    return bytes;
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
    void withoutBackupThePathStaysAsItIs();
    void goodFileIsBackedUpAndLeftAlone();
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
    QTest::newRow("empty ini") << "loginconfig.ini" << QByteArray() << QByteArray("[Login]\nUser=admin\n");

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
    QCOMPARE(Facetta::VudeveFun::GetHasBackupConfigFileName(path), path);
    QCOMPARE(Read(path), backup);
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

QTEST_GUILESS_MAIN(TestVudeveFun)
#include "tst_vudevefun.moc"
