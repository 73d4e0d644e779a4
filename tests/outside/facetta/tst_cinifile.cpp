#include <QtTest>

#include "facetta/cinifile.h"
#include "support/fulldiskchild.h"

class TestCIniFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsNonAsciiAndCommas();
    void missingFileAndKeyGiveDefault();
    void flagsReadAsBool_data();
    void flagsReadAsBool();
    void readsHandWrittenFileAndKeepsItsComments();
    void twoObjectsOnOneFileDoNotLoseWrites();
    void removeKeyAndSection();
    void writeOnAFullDiskKeepsTheFile_data();
    void writeOnAFullDiskKeepsTheFile();
    void lastLineCutShortOfTheOther_data();
    void lastLineCutShortOfTheOther();

private:
    QTemporaryDir m_dir;
};

void TestCIniFile::roundTripKeepsNonAsciiAndCommas()
{
    const QString path = m_dir.filePath(QStringLiteral("Settings.ini"));
    {
        Facetta::CIniFile ini(path);
        ini.WriteValue(QStringLiteral("Language"), QStringLiteral("Name1"), QStringLiteral("简体中文"));
        ini.WriteValue(QStringLiteral("Language"), QStringLiteral("Name2"), QStringLiteral("Русский"));
        ini.WriteValue(QStringLiteral("Split"), QStringLiteral("Favorite"), QStringLiteral("1, 4,9"));
        ini.WriteValue(QStringLiteral("Split"), QStringLiteral("Padded"), QStringLiteral("  spaced \"quoted\"  "));
        ini.WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("MaxDeviceCount"), 256);
        // On disk as soon as the call returns.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(raw.readAll().contains("MaxDeviceCount=256"));
    }
    Facetta::CIniFile ini(path);
    QCOMPARE(ini.ReadValue(QStringLiteral("Language"), QStringLiteral("Name1")).toString(), QStringLiteral("简体中文"));
    QCOMPARE(ini.ReadValue(QStringLiteral("Language"), QStringLiteral("Name2")).toString(), QStringLiteral("Русский"));
    QCOMPARE(ini.ReadValue(QStringLiteral("Split"), QStringLiteral("Favorite")).toString(), QStringLiteral("1, 4,9"));
    QCOMPARE(ini.ReadValue(QStringLiteral("Split"), QStringLiteral("Padded")).toString(),
             QStringLiteral("  spaced \"quoted\"  "));
    QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("MaxDeviceCount")).toInt(), 256);
    // Section and key names match whatever their case.
    QCOMPARE(ini.ReadValue(QStringLiteral("normalconfig"), QStringLiteral("MAXDEVICECOUNT")).toInt(), 256);
}

void TestCIniFile::missingFileAndKeyGiveDefault()
{
    Facetta::CIniFile missing(m_dir.filePath(QStringLiteral("nowhere/none.ini")));
    QCOMPARE(missing.ReadValue(QStringLiteral("Skin"), QStringLiteral("Version"), QStringLiteral("DustyBlue")).toString(),
             QStringLiteral("DustyBlue"));
    QVERIFY(!missing.Contains(QStringLiteral("Skin"), QStringLiteral("Version")));
    QVERIFY(!missing.ReadValue(QStringLiteral("Skin"), QStringLiteral("Version")).isValid());
    // A text that is not a number reads as 0.
    Facetta::CIniFile ini(m_dir.filePath(QStringLiteral("text.ini")));
    ini.WriteValue(QStringLiteral("A"), QStringLiteral("Port"), QStringLiteral("abc"));
    QCOMPARE(ini.ReadValue(QStringLiteral("A"), QStringLiteral("Port"), 37777).toInt(), 0);
    QCOMPARE(ini.ReadValue(QStringLiteral("A"), QStringLiteral("Other"), 37777).toInt(), 37777);
}

void TestCIniFile::flagsReadAsBool_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("bool true") << QVariant(true) << true;
    QTest::newRow("bool false") << QVariant(false) << false;
}

void TestCIniFile::flagsReadAsBool()
{
    QFETCH(QVariant, written);
    QFETCH(bool, expected);
    const QString path = m_dir.filePath(QStringLiteral("flags.ini"));
    Facetta::CIniFile(path).WriteValue(QStringLiteral("SystemConfig"), QStringLiteral("OpenDebugLog"), written);
    QCOMPARE(Facetta::CIniFile(path).ReadValue(QStringLiteral("SystemConfig"), QStringLiteral("OpenDebugLog")).toBool(),
             expected);
}

void TestCIniFile::readsHandWrittenFileAndKeepsItsComments()
{
    const QString path = m_dir.filePath(QStringLiteral("hand.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF; default settings\r\n[NormalConfig]\r\nProductName = Korvane2.02.0\r\nList=a,b\r\n\r\n[Skin]\r\nVersion=DustyBlue\r\n");
    file.close();
    Facetta::CIniFile ini(path);
    QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("ProductName")).toString(),
             QStringLiteral("Korvane2.02.0"));
    QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("List")).toString(), QStringLiteral("a,b"));
    ini.WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("LogHoldTime"), 30);
    ini.WriteValue(QStringLiteral("Skin"), QStringLiteral("Version"), QStringLiteral("Dark"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("; default settings\n"));
    // The new key lands in its own section, not at the end of the file.
    QVERIFY(text.indexOf("LogHoldTime=30") < text.indexOf("[Skin]"));
    QVERIFY(text.contains("Version=Dark"));
    QCOMPARE(ini.Keys(QStringLiteral("NormalConfig")),
             QStringList({QStringLiteral("ProductName"), QStringLiteral("List"), QStringLiteral("LogHoldTime")}));
}

void TestCIniFile::twoObjectsOnOneFileDoNotLoseWrites()
{
    // The settings singleton keeps its object for the whole run while an import writes the same file.
    const QString path = m_dir.filePath(QStringLiteral("shared.ini"));
    Facetta::CIniFile keeper(path);
    keeper.WriteValue(QStringLiteral("S"), QStringLiteral("A"), 1);
    QCOMPARE(keeper.ReadValue(QStringLiteral("S"), QStringLiteral("A")).toInt(), 1);
    {
        Facetta::CIniFile importer(path);
        importer.WriteValue(QStringLiteral("S"), QStringLiteral("B"), 2);
    }
    QCOMPARE(keeper.ReadValue(QStringLiteral("S"), QStringLiteral("B")).toInt(), 2);
    keeper.WriteValue(QStringLiteral("S"), QStringLiteral("C"), 3);
    Facetta::CIniFile reader(path);
    QCOMPARE(reader.ReadValue(QStringLiteral("S"), QStringLiteral("A")).toInt(), 1);
    QCOMPARE(reader.ReadValue(QStringLiteral("S"), QStringLiteral("B")).toInt(), 2);
    QCOMPARE(reader.ReadValue(QStringLiteral("S"), QStringLiteral("C")).toInt(), 3);
}

void TestCIniFile::removeKeyAndSection()
{
    const QString path = m_dir.filePath(QStringLiteral("remove.ini"));
    Facetta::CIniFile ini(path);
    ini.WriteValue(QStringLiteral("A"), QStringLiteral("x"), 1);
    ini.WriteValue(QStringLiteral("A"), QStringLiteral("y"), 2);
    ini.WriteValue(QStringLiteral("B"), QStringLiteral("z"), 3);
    ini.RemoveKey(QStringLiteral("A"), QStringLiteral("x"));
    ini.RemoveSection(QStringLiteral("B"));
    Facetta::CIniFile reader(path);
    QVERIFY(!reader.Contains(QStringLiteral("A"), QStringLiteral("x")));
    QVERIFY(reader.Contains(QStringLiteral("A"), QStringLiteral("y")));
    QCOMPARE(reader.Sections(), QStringList{QStringLiteral("A")});
}

void TestCIniFile::writeOnAFullDiskKeepsTheFile_data()
{
    QTest::addColumn<int>("pathLength"); // of each value
    QTest::addColumn<int>("limit");      // the room the disk has for a file
    QTest::newRow("the buffered tail does not fit") << 8 << 1024;
    // Long paths, within the rules: the file is larger than Qt's buffer and goes to the disk in one write,
    // which takes what fits and reports no error.
    QTest::newRow("a SystemConfig.ini over 16 KB cut in its one write") << 200 << 12 * 1024;
}

void TestCIniFile::writeOnAFullDiskKeepsTheFile()
{
    QFETCH(int, pathLength);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SystemConfig.ini"));
    Facetta::CIniFile ini(path);
    for (int i = 0; i < 100; ++i)
        ini.WriteValueNoSync(QStringLiteral("NormalConfig"), QStringLiteral("Key%1").arg(i),
                             QStringLiteral("/home/operator/%1/%2").arg(QString(pathLength, QLatin1Char('p'))).arg(i));
    QVERIFY(ini.Sync());
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray before = raw.readAll();
    raw.close();
    QVERIFY(before.size() > limit);
    QVERIFY(QFile::copy(path, path + QStringLiteral(".bak")));

    const ChildOutcome outcome = RunWithFileSizeLimit(rlim_t(limit), [&] {
        ini.WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("Key0"), QStringLiteral("changed"));
        // The change that did not fit is still pending: the next write tries it again, and fails again.
        return ini.Sync();
    });
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Failed));
    // Every setting is still on disk, and its backup copy as it was; nothing half-written is left beside them.
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), before);
    raw.close();
    QFile copy(path + QStringLiteral(".bak"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("SystemConfig.ini"), QStringLiteral("SystemConfig.ini.bak")}));

    ini.WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("Key0"), QStringLiteral("changed"));
    QVERIFY(ini.Sync());
    QCOMPARE(Facetta::CIniFile(path).ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("Key0")).toString(),
             QStringLiteral("changed"));
    QCOMPARE(Facetta::CIniFile(path).ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("Key99")).toString(),
             QStringLiteral("/home/operator/%1/99").arg(QString(pathLength, QLatin1Char('p'))));
}

void TestCIniFile::lastLineCutShortOfTheOther_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cut");
    const QByteArray head = "Vendor/Tag=1\n[Special]\nMaxDeviceCount=";
    QTest::newRow("in a value") << head + "6" << true;
    QTest::newRow("behind a key's name") << head << true;
    QTest::newRow("in a key's name") << QByteArray("[Special]\nMaxDev") << true;
    QTest::newRow("in a section head") << QByteArray("[Special]\nMaxDeviceCount=64\n[Ext") << true;
    QTest::newRow("the other's line whole") << head + "64" << false;
    QTest::newRow("another value") << head + "16" << false;
    QTest::newRow("a longer value") << head + "640" << false;
    QTest::newRow("a key the other lacks") << head + "64\nLater=3" << false;
    QTest::newRow("the other's line in another section") << QByteArray("[Extra]\nMaxDeviceCount=6") << false;
    QTest::newRow("a key above the first section, with \"/\"") << QByteArray("Vendor/Tag=") << true;
    QTest::newRow("ended") << head + "6\n" << false;
}

// A cut leaves the start of a line of what was written; a whole line of another value is an edit.
void TestCIniFile::lastLineCutShortOfTheOther()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cut);
    const QByteArray other = "Vendor/Tag=1\n[Special]\nMaxDeviceCount=64\n[Extra]\nPath=/x\n";
    QCOMPARE(Facetta::CIniFile::EndsInACutOf(bytes, other), cut);
}

QTEST_GUILESS_MAIN(TestCIniFile)
#include "tst_cinifile.moc"
