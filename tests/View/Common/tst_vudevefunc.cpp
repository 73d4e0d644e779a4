#include <QImage>
#include <QtTest>

#include <cstring>

#include "View/Common/saveimagewhole.h"
#include "View/Common/vudevefunc.h"
#include "os/osregistry.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

class TestVudeveFunc : public QObject
{
    Q_OBJECT
private slots:
    void ansiBufferCutsWholeCharacters_data();
    void ansiBufferCutsWholeCharacters();
    void ansiBufferHoldsAtMostTheConversionBuffer();
    void wideConversionsRoundTripAndStopAtBufferEnd();
    void configFilePath_data();
    void configFilePath();
    void configFilePathOfBlockedFolderIsNameUnchanged();
    void createMultiLevelDir();
    void wholeFileOnAFullDisk();
    void truncateByBytes();
    void smallTextHelpers();
    void parsers();
    void formatIPv4();
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void elideTextMiddle();
    void limitTextEditLength();
    void excelGenerationOfVersion_data();
    void excelGenerationOfVersion();
    void excelGenerationFromRegistry();
};

void TestVudeveFunc::ansiBufferCutsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("one-byte buffer") << QStringLiteral("abc") << 1 << QByteArray();
    QTest::newRow("fits") << QStringLiteral("abc") << 8 << QByteArray("abc");
    QTest::newRow("cut ascii") << QStringLiteral("abcdef") << 4 << QByteArray("abc");
    // "ä" is two bytes: with room for three bytes only "aä" fits; with two, the "ä" must not be halved.
    QTest::newRow("multibyte fits") << QString::fromUtf8("a\xC3\xA4z") << 4 << QByteArray("a\xC3\xA4");
    QTest::newRow("multibyte cut") << QString::fromUtf8("a\xC3\xA4z") << 3 << QByteArray("a");
    QTest::newRow("three-byte cut") << QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87") << 5 << QByteArray("\xE4\xB8\xAD");
}

void TestVudeveFunc::ansiBufferCutsWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    char buffer[16];
    std::memset(buffer, 'X', sizeof(buffer));
    QStringToAnsiBuffer(text, buffer, unsigned(size));
    QCOMPARE(QByteArray(buffer), expected);
    // Nothing beyond the given size is touched.
    QCOMPARE(buffer[size], 'X');
}

void TestVudeveFunc::ansiBufferHoldsAtMostTheConversionBuffer()
{
    // The text passes a conversion buffer of kConvertBufferUnits bytes: a larger destination gets no more.
    QByteArray buffer(2000, 'X');
    QStringToAnsiBuffer(QString(1500, QLatin1Char('a')), buffer.data(), unsigned(buffer.size()));
    QCOMPARE(int(std::strlen(buffer.constData())), kConvertBufferUnits - 1);
    QCOMPARE(buffer.at(buffer.size() - 1), '\0');
    // Whole characters only: 600 two-byte characters leave 511 of them.
    buffer.fill('X');
    QStringToAnsiBuffer(QString(600, QChar(0x00E4)), buffer.data(), unsigned(buffer.size()));
    QCOMPARE(QString::fromUtf8(buffer.constData()), QString(511, QChar(0x00E4)));
}

void TestVudeveFunc::wideConversionsRoundTripAndStopAtBufferEnd()
{
    const QByteArray utf8("Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD");
    wchar_t wide[kConvertBufferUnits];
    AnsiToWide(wide, utf8.constData());
    QCOMPARE(QString::fromWCharArray(wide), QString::fromUtf8(utf8));
    char ansi[kConvertBufferUnits];
    QCOMPARE(QByteArray(WideToAnsi(ansi, wide)), utf8);

    // Counted forms stop at the count.
    AnsiToWideN(wide, utf8.constData(), 2);
    QCOMPARE(QString::fromWCharArray(wide), QStringLiteral("Gr"));
    WideToAnsiN(ansi, L"abcdef", 3);
    QCOMPARE(QByteArray(ansi), QByteArray("abc"));

    QString out;
    AnsiToQString(utf8.constData(), out);
    QCOMPARE(out, QString::fromUtf8(utf8));
    AnsiToQString(nullptr, out);
    QVERIFY(out.isEmpty());

    // Output longer than the buffer ends at the last whole character, terminated.
    const QString longText = QString(600, QChar(0x00E4)); // 1200 bytes in UTF-8
    const std::wstring longWide = longText.toStdWString();
    WideToAnsi(ansi, longWide.c_str());
    QCOMPARE(int(std::strlen(ansi)), 1022);
    QCOMPARE(QString::fromUtf8(ansi), QString(511, QChar(0x00E4)));
    const QByteArray longAnsi(3000, 'a');
    AnsiToWide(wide, longAnsi.constData());
    QCOMPARE(int(std::wcslen(wide)), kConvertBufferUnits - 1);
}

void TestVudeveFunc::configFilePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relative");  // expected result below the configuration folder
    QTest::addColumn<QString>("createdDir"); // a folder that must exist afterwards (empty: none)
    QTest::addColumn<QString>("absentPath"); // a path that must not have been created
    QTest::newRow("empty name") << QString() << QString() << QString() << QString();
    QTest::newRow("single part creates nothing") << QStringLiteral("Capture") << QStringLiteral("Capture")
                                                 << QString() << QStringLiteral("Capture");
    QTest::newRow("backslash") << QStringLiteral("sub\\file.ini") << QStringLiteral("sub/file.ini")
                               << QStringLiteral("sub") << QStringLiteral("sub/file.ini");
    QTest::newRow("dot and deep") << QStringLiteral("./IVS/bin/IVSConfig.ini") << QStringLiteral("IVS/bin/IVSConfig.ini")
                                  << QStringLiteral("IVS/bin") << QStringLiteral("IVS/bin/IVSConfig.ini");
    QTest::newRow("empty part stays") << QStringLiteral("a//b.ini") << QStringLiteral("a/b.ini")
                                      << QStringLiteral("a") << QString();
    QTest::newRow("case kept") << QStringLiteral("MixedCase/File.INI") << QStringLiteral("MixedCase/File.INI")
                               << QStringLiteral("MixedCase") << QString();
}

void TestVudeveFunc::configFilePath()
{
    QFETCH(QString, name);
    QFETCH(QString, relative);
    QFETCH(QString, createdDir);
    QFETCH(QString, absentPath);
    KorvaneTestEnv env;
    const QString config = QDir(env.ConfigDir()).absolutePath();
    QCOMPARE(GetConfigDirectory(), config);
    const QString expected = relative.isEmpty() ? config : config + QLatin1Char('/') + relative;
    QCOMPARE(GetConfigFilePath(name), expected);
    if (!createdDir.isEmpty())
        QVERIFY(QFileInfo(config + QLatin1Char('/') + createdDir).isDir());
    if (!absentPath.isEmpty())
        QVERIFY(!QFileInfo::exists(config + QLatin1Char('/') + absentPath));
}

void TestVudeveFunc::configFilePathOfBlockedFolderIsNameUnchanged()
{
    KorvaneTestEnv env;
    // A file where the folder should be: it can neither be entered nor created (also for root).
    QFile blocker(env.ConfigDir() + QStringLiteral("/sub"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(GetConfigFilePath(QStringLiteral("sub\\file.ini")), QStringLiteral("sub\\file.ini"));
    QCOMPARE(JoinConfigPath(QStringLiteral("x.ini")), GetConfigDirectory() + QStringLiteral("/x.ini"));
}

void TestVudeveFunc::wholeFileOnAFullDisk()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("settings.xml"));
    QVERIFY(WriteFileWhole(path, "<old/>"));
    {
        // Far less than the buffer a file writes through: only the flush at the end meets the full disk.
        const FileSizeLimit limit(64);
        QVERIFY(limit.IsSet());
        QVERIFY(!WriteFileWhole(path, QByteArray(1000, 'x')));
    }
    QCOMPARE(TestFiles::ReadAll(path), QByteArray("<old/>"));
    QVERIFY(WriteFileWhole(path, QByteArray(1000, 'x')));
    QCOMPARE(TestFiles::ReadAll(path).size(), 1000);

    // A picture the same way.
    const QString picture = tmp.filePath(QStringLiteral("snap.bmp"));
    QVERIFY(WriteFileWhole(picture, "old"));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    {
        const FileSizeLimit limit(64);
        QVERIFY(limit.IsSet());
        QVERIFY(!SaveImageWhole(image, picture));
    }
    QCOMPARE(TestFiles::ReadAll(picture), QByteArray("old"));
}

void TestVudeveFunc::createMultiLevelDir()
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    // An existing path: 0, nothing created.
    QCOMPARE(CreateMultiLevelDir(root.toLocal8Bit().constData()), 0);
    QCOMPARE(QDir(root).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);

    // The last part is made only when a separator follows it; "\" separates too.
    QCOMPARE(CreateMultiLevelDir((root + QStringLiteral("/a/b/c")).toLocal8Bit().constData()), 0);
    QVERIFY(QFileInfo(root + QStringLiteral("/a/b")).isDir());
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/a/b/c")));
    QCOMPARE(CreateMultiLevelDir((root + QStringLiteral("/x\\y\\")).toLocal8Bit().constData()), 0);
    QVERIFY(QFileInfo(root + QStringLiteral("/x/y")).isDir());

    // A file in the way: -1, the folders before it stay.
    QFile file(root + QStringLiteral("/a/file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(CreateMultiLevelDir((root + QStringLiteral("/a/file/d/e")).toLocal8Bit().constData()), -1);

    // Too long for the 256-byte buffer: refused rather than made under a cut name.
    const QByteArray tooLong = (root + QLatin1Char('/') + QString(300, QLatin1Char('n')) + QStringLiteral("/z")).toLocal8Bit();
    QCOMPARE(CreateMultiLevelDir(tooLong.constData()), -1);
    QCOMPARE(CreateMultiLevelDir(nullptr), -1);
}

void TestVudeveFunc::truncateByBytes()
{
    const QString threeTwoByte = QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC");
    QCOMPARE(TruncateByUtf8Bytes(threeTwoByte, 4), QString::fromUtf8("\xC3\xA4\xC3\xB6"));
    QCOMPARE(TruncateByUtf8Bytes(threeTwoByte, 3), QString::fromUtf8("\xC3\xA4"));
    QCOMPARE(TruncateByUtf8Bytes(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    QCOMPARE(TruncateByUtf8Bytes(QStringLiteral("abc"), 0), QString());
    QCOMPARE(TruncateByLocal8BitBytes(threeTwoByte, 5), QString::fromUtf8("\xC3\xA4\xC3\xB6"));
    // A character outside the basic plane is kept or dropped whole (never half a surrogate pair).
    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80");
    QCOMPARE(TruncateByUtf8Bytes(emoji, 4), QStringLiteral("a"));
    QCOMPARE(TruncateByUtf8Bytes(emoji, 5), emoji);
}

void TestVudeveFunc::smallTextHelpers()
{
    QCOMPARE(CombinePath(QString(), QStringLiteral("x.ini")), QStringLiteral("x.ini"));
    QCOMPARE(CombinePath(QStringLiteral("C:/data"), QStringLiteral("x.ini")), QStringLiteral("C:/data/x.ini"));
    QCOMPARE(CombinePath(QStringLiteral("C:/data/"), QStringLiteral("x.ini")), QStringLiteral("C:/data/x.ini"));

    QVERIFY(IsBlankString(QString()));
    QVERIFY(IsBlankString(QStringLiteral("  ") + QChar(QChar::ReplacementCharacter)));
    QVERIFY(!IsBlankString(QStringLiteral(" \t ")));
    QVERIFY(!IsBlankString(QString(QChar(0x3000))));

    QCOMPARE(IsDigitsOnly(QString()), 0);
    QCOMPARE(IsDigitsOnly(QStringLiteral("0123")), 0);
    QCOMPARE(IsDigitsOnly(QStringLiteral("12a")), -1);
    QCOMPARE(IsDigitsOnly(QStringLiteral("-1")), -1);

    QCOMPARE(HexTextToDecimal(QStringLiteral("FF")), QStringLiteral("255"));
    QCOMPARE(HexTextToDecimal(QStringLiteral("ffffffff")), QStringLiteral("4294967295"));
    QCOMPARE(HexTextToDecimal(QStringLiteral("xyz")), QStringLiteral("0"));
    QCOMPARE(DecimalTextToHex(QStringLiteral("255")), QStringLiteral("FF"));
    QCOMPARE(DecimalTextToHex(QStringLiteral("4294967295")), QStringLiteral("FFFFFFFF"));

    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("t.txt"));
    QVERIFY(TestFiles::WriteAll(path, "Gr\xC3\xBC\xC3\x9F" "e\n"));
    QString content;
    QVERIFY(ReadFileToString(path, content));
    QCOMPARE(content, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e\n"));
    QVERIFY(!ReadFileToString(tmp.filePath(QStringLiteral("missing")), content));
}

void TestVudeveFunc::parsers()
{
    QCOMPARE(ParseRectText(QStringLiteral("  10,20,110,70 ")), QRect(10, 20, 100, 50));
    QCOMPARE(ParseRectText(QStringLiteral("10,20,110")), QRect());
    QCOMPARE(ParseRectText(QStringLiteral("a,20,110,70")), QRect(0, 20, 110, 50));
    QCOMPARE(ParseSizeText(QStringLiteral("640,480")), QSize(640, 480));
    QCOMPARE(ParseSizeText(QStringLiteral("640")), QSize(0, 0));
    QCOMPARE(ParseColorText(QStringLiteral("255, 128, 0")), QColor(255, 128, 0));
    QCOMPARE(ParseColorText(QStringLiteral("255,128,0")).alpha(), 255);
    QVERIFY(!ParseColorText(QStringLiteral("1,2")).isValid());
}

void TestVudeveFunc::formatIPv4()
{
    char buffer[16];
    QCOMPARE(FormatIPv4(0x0100A8C0u, buffer, sizeof(buffer)), 11);
    QCOMPARE(QByteArray(buffer), QByteArray("192.168.0.1"));
    QCOMPARE(FormatIPv4(0xFFFFFFFFu, buffer, sizeof(buffer)), 15);
    char small[8];
    QCOMPARE(FormatIPv4(0x0100A8C0u, small, sizeof(small)), -1);
    QCOMPARE(small[sizeof(small) - 1], '\0');
}

void TestVudeveFunc::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("card 0042 / PIN 1234");
    QTest::newRow("long") << QString(100, QLatin1Char('x'));
    QTest::newRow("non-ascii") << QString::fromUtf8("M\xC3\xBCller \xE4\xB8\xAD\xF0\x9F\x98\x80");
}

void TestVudeveFunc::scrambleRoundTrip()
{
    QFETCH(QString, text);
    const QString scrambled = ScrambleText(text);
    if (!text.isEmpty())
        QVERIFY(!scrambled.contains(text));
    QCOMPARE(UnscrambleText(scrambled), text);
}

void TestVudeveFunc::elideTextMiddle()
{
    const QFont font;
    const QFontMetrics metrics(font);
    QString out;
    ElideTextMiddle(metrics, 1000, QStringLiteral("short"), out);
    QCOMPARE(out, QStringLiteral("short"));

    const QString text = QStringLiteral("BeginningOfAVeryLongDeviceNameThatGoesOnAndEnds");
    const int width = metrics.horizontalAdvance(text) / 2;
    ElideTextMiddle(metrics, width, text, out);
    QVERIFY(out.contains(QStringLiteral("...")));
    const QString left = out.section(QStringLiteral("..."), 0, 0);
    const QString right = out.section(QStringLiteral("..."), 1);
    QVERIFY(!left.isEmpty());
    QVERIFY(!right.isEmpty());
    QVERIFY(text.startsWith(left));
    QVERIFY(text.endsWith(right));
    QVERIFY(metrics.horizontalAdvance(out) <= width);
}

void TestVudeveFunc::limitTextEditLength()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("abcdefgh"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(5); // after "abcde": the two characters "de" were just typed
    edit.setTextCursor(cursor);
    LimitTextEditLength(&edit, 6);
    QCOMPARE(edit.toPlainText(), QStringLiteral("abcfgh"));
    QCOMPARE(edit.textCursor().position(), 3);

    // Cursor near the start: the run reaches past it, the length still ends at the maximum.
    edit.setPlainText(QStringLiteral("abcdefgh"));
    cursor = edit.textCursor();
    cursor.setPosition(1);
    edit.setTextCursor(cursor);
    LimitTextEditLength(&edit, 5);
    QCOMPARE(edit.toPlainText(), QStringLiteral("defgh"));
    QCOMPARE(edit.textCursor().position(), 0);
}

void TestVudeveFunc::excelGenerationOfVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("generation");
    QTest::newRow("16") << QStringLiteral("Excel.Application.16") << 2;
    QTest::newRow("11") << QStringLiteral("Excel.Application.11") << 1;
    QTest::newRow("7") << QStringLiteral("Excel.Application.7") << 2;
    QTest::newRow("4") << QStringLiteral("Excel.Application.4") << 2;
    QTest::newRow("12") << QStringLiteral("Excel.Application.12") << 2;
    QTest::newRow("not a number") << QStringLiteral("Excel.Application.x") << 1;
    QTest::newRow("negative") << QStringLiteral("Excel.Application.-3") << 2;
}

void TestVudeveFunc::excelGenerationOfVersion()
{
    QFETCH(QString, version);
    QFETCH(int, generation);
    QCOMPARE(ExcelGenerationOfVersion(version), generation);
}

void TestVudeveFunc::excelGenerationFromRegistry()
{
    KorvaneTestEnv env;
    QCOMPARE(GetExcelGeneration(), 0);
    Os::HKEY key = nullptr;
    QCOMPARE(Os::RegCreateKeyEx(Os::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Application\\CurVer"), &key),
             long(Os::ERROR_SUCCESS));
    QCOMPARE(Os::RegSetValueEx(key, QString(), QStringLiteral("Excel.Application.16")), long(Os::ERROR_SUCCESS));
    Os::RegCloseKey(key);
    QCOMPARE(GetExcelGeneration(), 2);
}

QTEST_MAIN(TestVudeveFunc)
#include "tst_vudevefunc.moc"
