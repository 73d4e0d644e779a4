// Person lists that would do harm, through the persons page's own import: pictures that name files of the
// machine, files that are no pictures or claim a huge size, cells longer than their field, spreadsheet rows
// left blank, a long list with its progress; and the exports, which keep names from running as formulas and
// are written for their owner alone.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/filedialoganswer.h"
#include "support/korvanetestenv.h"
#include "support/personlistsite.h"
#include "support/spreadsheetnames.h"

using MeridModel::_PERSON;
using PersonListFiles::Header;
using PersonListFiles::Picture;
using PersonListFiles::WriteWorkbook;

namespace {

// Adds to the shared list site one step that the tests below go through: it presses the page's own
// import and hands back what the operator was told, so a test can judge both that text and the
// store.
struct PersonsSite : PersonListSite
{
    // Returns the text of the last message box. It is read as soon as the click handler returns,
    // so the import has to be finished by then.
    QString Import(const QString& path)
    {
        // Boxes from an earlier step are dropped first, or an import that shows none could be
        // judged by an old text.
        env.Boxes().Clear();
        AnswerFileDialogs(path);
        page->OnClickImport();
        // The answer holds for this one import, so a file dialog opened later does not get this
        // path.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        return env.Boxes().LastText();
    }
};

// Twelve columns, closed by a line end so that rows can be appended directly. A row written by
// hand needs eleven commas to reach "Pic Path".
const char kHeader[] = "Num,Name,Card No.,Card Type,Department,Finger Name 1,Finger Property 1,Finger Name 2,"
                       "Finger Property 2,Finger Name 3,Finger Property 3,Pic Path\n";

// The CRC-32 that PNG puts behind each chunk, worked out bit by bit without a table, lowest bit
// first. The register starts with all bits set and is inverted at the end.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // 0 minus the lowest bit gives a mask of all ones or all zeros, so the polynomial is mixed
        // in only when a 1 is shifted out: a register of 2 becomes 1, a register of 1 becomes
        // 0xedb88320.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG of about a kilobyte whose header claims 65,535 x 65,535 pixels (16 GB decoded).
QByteArray HugeClaimPng()
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Appends one chunk: big-endian length, type, data, checksum. The length counts the data alone
    // while the checksum covers type and data, so for IHDR the length is 13 and the checksum runs
    // over 17 bytes.
    auto chunk = [&png](const QByteArray& type, const QByteArray& data) {
        uchar number[4];
        qToBigEndian<quint32>(quint32(data.size()), number);
        png.append(reinterpret_cast<const char*>(number), 4);
        const QByteArray body = type + data;
        png.append(body);
        qToBigEndian<quint32>(Crc32(body), number);
        png.append(reinterpret_cast<const char*>(number), 4);
    };
    // Width, then height, four bytes each and big-endian.
    uchar size[8];
    qToBigEndian<quint32>(65535, size);
    qToBigEndian<quint32>(65535, size + 4);
    // The five bytes after the size are bit depth 8, colour type 2 (RGB), and zero for
    // compression, filter and interlace. The explicit length keeps the zeros, at which a plain C
    // string would end.
    chunk("IHDR", QByteArray(reinterpret_cast<const char*>(size), 8) + QByteArray("\x08\x02\x00\x00\x00", 5));
    // Padding that brings the file to 977 bytes. The length of 8 keeps the zero byte that parts
    // the keyword from its text.
    chunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(900, 'x'));
    // There is no pixel data at all, so the claimed size can be learned from the header only. The
    // test expects the message about the size, not the one about an unreadable picture.
    chunk("IDAT", QByteArray());
    chunk("IEND", QByteArray());
    return png;
}

// Makes the folders above the file as well, which "faces/ann.jpg" needs. A folder that cannot be
// made shows as a failed open, and a short write also returns false.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The rows as a workbook or, for any other name, as a comma-separated text.
bool WriteList(const QString& path, const QList<QStringList>& rows)
{
    if (path.endsWith(QLatin1String(".xlsx")))
        return WriteWorkbook(path, rows);
    QByteArray text;
    // Cells are joined as they are, without quoting, so a value with a comma would shift the
    // columns after it. Values that need quoting belong in a workbook, as the name with a quote
    // does below.
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char(',')).toUtf8() + "\n";
    return WriteFile(path, text);
}

// A file that cannot be opened reads as empty, so comparing it with expected content fails without
// a check of its own.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A full row of twelve cells in department "Plant". The column counts from 1 as in a spreadsheet,
// and 0 changes nothing: Row("2", "Bo", 3, "12-34") puts the value into row[2], the card number.
// Column 2 replaces the name given.
QStringList Row(const QString& id, const QString& name, int column = 0, const QString& value = QString())
{
    QStringList row{id, name, "", "", "Plant", "", "", "", "", "", "", ""};
    if (column > 0)
        row[column - 1] = value;
    return row;
}


// The permission bits alone: a regular file's mode of 0100600 gives 0600. A file that cannot be
// examined gives -1, which equals no mode.
int ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

// Each test builds its own site and temporary folder, and Qt Test calls it once for every row of
// its _data table, so no row sees persons or departments left by another. Expected messages are
// compared whole, which ties these tests to the exact wording and row numbers the page shows.
class TestPersonListHostile : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void pictures_data();
    void pictures();
    void overLongCellsRefuseTheirRow_data();
    void overLongCellsRefuseTheirRow();
    void cellsTheDialogRefusesRefuseTheirRow_data();
    void cellsTheDialogRefusesRefuseTheirRow();
    void blankWorkbookRowsAreNoPersons();
    void unreadableTextListsChangeNothing_data();
    void unreadableTextListsChangeNothing();
    void longListImportsWithItsProgressShown();
    void exportsKeepFormulasFromRunning_data();
    void exportsKeepFormulasFromRunning();
};

void TestPersonListHostile::cleanup()
{
    // Qt Test runs this after every data row, also when a check has failed and left the test
    // early. The export test sets an answer outside Import(), so it relies on this.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestPersonListHostile::pictures_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("error");  // empty: the picture is taken
    // The header is row 1, so the only person stands in row 2. The number in brackets is the
    // person's ID.
    const QString outside = QStringLiteral("Row 2: the picture is not in the folder of the list:Ann(5)");
    QTest::newRow("absolute system file") << "/etc/passwd" << outside;
    QTest::newRow("way up out of the folder") << "../../../../etc/passwd" << outside;
    QTest::newRow("backslashes up out of the folder") << "..\\..\\..\\..\\etc\\passwd" << outside;
    // The link itself lies in the list's folder and only its target is elsewhere, so comparing the
    // path as written would not be enough to refuse it.
    QTest::newRow("link to a picture elsewhere") << "link.jpg" << outside;
    QTest::newRow("a text file") << "notes.jpg"
                                 << "Row 2: the picture is not a picture that can be read:Ann(5)";
    QTest::newRow("huge claim") << "huge.png"
                                << "Row 2: the picture is larger than 8192 x 8192 pixels:Ann(5)";
    QTest::newRow("good picture below the folder") << "faces/ann.jpg" << "";
    // The temporary folder does not exist yet when this table is built, so the test puts its path
    // in place of the marker.
    QTest::newRow("good picture, absolute path inside") << "@folder@/faces/ann.jpg" << "";
    // With the cell empty, the picture expected is "5.jpg" beside the list, found by the person's
    // ID.
    QTest::newRow("good picture beside the list by its ID") << "" << "";
}

void TestPersonListHostile::pictures()
{
    QFETCH(QString, cell);
    QFETCH(QString, error);
    PersonsSite site;
    QTemporaryDir in;
    QTemporaryDir elsewhere;
    const QByteArray jpeg = Picture();
    QVERIFY(jpeg.size() >= 512);
    QVERIFY(WriteFile(in.filePath("faces/ann.jpg"), jpeg));
    // This file is there in every run, so the refused cases also prove that a bad cell does not
    // fall back on the picture named after the ID.
    QVERIFY(WriteFile(in.filePath("5.jpg"), jpeg));
    // The name ends like a picture's but the content is plain text, so the ending must not decide.
    QVERIFY(WriteFile(in.filePath("notes.jpg"), QByteArray(2000, 'n')));
    QVERIFY(WriteFile(in.filePath("huge.png"), HugeClaimPng()));
    QVERIFY(WriteFile(elsewhere.filePath("other.jpg"), jpeg));
    QVERIFY(QFile::link(elsewhere.filePath("other.jpg"), in.filePath("link.jpg")));
    cell.replace(QLatin1String("@folder@"), in.path());

    const QString path = in.filePath("persons.csv");
    // The eleven commas put the cell under test into the twelfth column, "Pic Path".
    QVERIFY(WriteFile(path, QByteArray(kHeader) + "5,Ann,,,Plant,,,,,,," + cell.toUtf8() + "\n"));
    const QString outcome = site.Import(path);

    const _PERSON ann = site.Person("5");
    QVERIFY2(ann.personCode != 0, qPrintable(outcome));  // a refused picture leaves the person without one
    if (error.isEmpty()) {
        QCOMPARE(outcome, QStringLiteral("It's successful to import.\r\nPersons taken: 1, rows refused: 0"));
        QCOMPARE(ann.photoFile, QStringLiteral("pic_5.jpg"));
        // The stored picture must match the original byte for byte, not merely show the same
        // image.
        QCOMPARE(ReadAll(site.PicturePath("pic_5.jpg")), jpeg);
    } else {
        // A refused picture counts as an error but not as a refused row, so the person is still
        // taken.
        QCOMPARE(outcome, error + QLatin1String(";\r\nTotal Error Count:1\r\nPersons taken: 1, rows refused: 0"));
        QCOMPARE(ann.photoFile, QString());
        QVERIFY(!QFileInfo::exists(site.PicturePath("pic_5.jpg")));
    }
}

void TestPersonListHostile::overLongCellsRefuseTheirRow_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");  // empty: the row is taken
    // The name's limit counts bytes, not characters. This character takes three, so twelve fill
    // the 36 bytes exactly and a thirteenth makes 39.
    const QString cjk12 = QString(12, QChar(0x4e2d));  // 36 bytes in UTF-8
    QTest::newRow("name of 36 bytes") << "list.csv" << 2 << cjk12 << "";
    QTest::newRow("name of 39 bytes") << "list.csv" << 2 << cjk12 + QChar(0x4e2d)
                                      << "Row 3: \"Name\" is longer than 36 bytes";
    QTest::newRow("name of 8 MB") << "list.csv" << 2 << QString(8 << 20, QLatin1Char('n'))
                                  << "Row 3: \"Name\" is longer than 36 bytes";
    QTest::newRow("name of a workbook cell's most") << "list.xlsx" << 2 << QString(32767, QLatin1Char('n'))
                                                << "Row 3: \"Name\" is longer than 36 bytes";
    QTest::newRow("card number") << "list.csv" << 3 << QString(51, QLatin1Char('A'))
                                 << "Row 3: \"Card No.\" is longer than 50 characters";
    QTest::newRow("department") << "list.xlsx" << 5 << QString(101, QLatin1Char('d'))
                                << "Row 3: \"Department\" is longer than 100 characters";
    QTest::newRow("finger name") << "list.csv" << 8 << QString(51, QLatin1Char('f'))
                                 << "Row 3: \"Finger Name 2\" is longer than 50 characters";
    QTest::newRow("fingerprint template") << "list.csv" << 11 << QString(8193, QLatin1Char('A'))
                                          << "Row 3: \"Finger Property 3\" is longer than 8192 characters";
    // The longest template allowed, one character below the refused case above. The two together
    // pin the limit from both sides.
    QTest::newRow("fingerprint template of 8192") << "list.csv" << 7 << QString(8192, QLatin1Char('A')) << "";
}

void TestPersonListHostile::overLongCellsRefuseTheirRow()
{
    QFETCH(QString, fileName);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, error);
    PersonsSite site;
    QTemporaryDir in;
    const QString path = in.filePath(fileName);
    // The long cell's row also names a department of its own, which a refused row must not make.
    QStringList hostile = Row("2", "Bo", column, value);
    // In column 5 the long value is itself the department and must stay. In the other cases the
    // row gets a department that no other row names, so finding it in the store could only come
    // from this row.
    if (column != 5)
        hostile[4] = QStringLiteral("Hostile");
    // Good rows stand before and after the long one, to show that a refusal neither undoes what
    // came earlier nor stops the reading. The header is row 1, which makes the row under test row
    // 3.
    const QList<QStringList> rows{Header(), Row("1", "Ann"), hostile, Row("3", "Cy")};
    QVERIFY(WriteList(path, rows));
    const QString outcome = site.Import(path);

    QVERIFY(site.Person("1").personCode != 0);
    QVERIFY(site.Person("3").personCode != 0);
    if (error.isEmpty()) {
        QCOMPARE(outcome, QStringLiteral("It's successful to import.\r\nPersons taken: 3, rows refused: 0"));
        QCOMPARE(site.Person("2").personCode != 0, true);
    } else {
        QCOMPARE(outcome, error + QLatin1String(";\r\nTotal Error Count:1\r\nPersons taken: 2, rows refused: 1"));
        QCOMPARE(site.Person("2").personCode, qint64(0));
        QVERIFY(!site.HasDepartment(column == 5 ? value : QStringLiteral("Hostile")));
    }
}

void TestPersonListHostile::cellsTheDialogRefusesRefuseTheirRow_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("decimalCards");  // cards shown in decimal, as the dialog then takes them
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");  // empty: the row is taken
    QTest::newRow("name with a slash") << "list.csv" << false << 2 << "Bo/Lee" << "Row 3: \"Name\" may not hold \"/\"";
    QTest::newRow("name with a bar") << "list.xlsx" << false << 2 << "Bo|Lee" << "Row 3: \"Name\" may not hold \"|\"";
    QTest::newRow("name with a quote") << "list.xlsx" << false << 2 << "Bo \"B\"" << "Row 3: \"Name\" may not hold \"\"\"";
    QTest::newRow("name with blanks, dots and CJK") << "list.csv" << false << 2 << QStringLiteral("Bo Lee-Ng. 中") << "";
    // Blanks around the number and letters of either case are accepted.
    QTest::newRow("hexadecimal card") << "list.csv" << false << 3 << " 00ab12CD " << "";
    QTest::newRow("card with a dash") << "list.csv" << false << 3 << "12-34" << "Row 3: \"Card No.\" may not hold \"-\"";
    QTest::newRow("card beyond hexadecimal") << "list.xlsx" << false << 3 << "12G4" << "Row 3: \"Card No.\" may not hold \"G\"";
    QTest::newRow("decimal card") << "list.csv" << true << 3 << "12345678" << "";
    // Of the two letters the message names the first. The same letters pass in the hexadecimal
    // case above, so it is the display setting that decides.
    QTest::newRow("letters in a decimal card") << "list.csv" << true << 3 << "1234AB" << "Row 3: \"Card No.\" may not hold \"A\"";
}

void TestPersonListHostile::cellsTheDialogRefusesRefuseTheirRow()
{
    QFETCH(QString, fileName);
    QFETCH(bool, decimalCards);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, error);
    PersonsSite site;
    // Has to be set before the import, which checks card numbers by the way they are shown.
    if (decimalCards)
        site.store.SetCardShowType(1);
    QTemporaryDir in;
    const QString path = in.filePath(fileName);
    QStringList refused = Row("2", "Bo", column, value);
    // The columns under test are 2 and 3, so the department can be replaced in every case.
    refused[4] = QStringLiteral("Hostile");
    const QList<QStringList> rows{Header(), Row("1", "Ann"), refused, Row("3", "Cy")};
    QVERIFY(WriteList(path, rows));
    const QString outcome = site.Import(path);

    QVERIFY(site.Person("1").personCode != 0);
    QVERIFY(site.Person("3").personCode != 0);
    if (error.isEmpty()) {
        QCOMPARE(outcome, QStringLiteral("It's successful to import.\r\nPersons taken: 3, rows refused: 0"));
        QVERIFY(site.Person("2").personCode != 0);
    } else {
        QCOMPARE(outcome, error + QLatin1String(";\r\nTotal Error Count:1\r\nPersons taken: 2, rows refused: 1"));
        QCOMPARE(site.Person("2").personCode, qint64(0));
        QVERIFY(!site.HasDepartment(QStringLiteral("Hostile")));
    }
}

// A spreadsheet's rows below the list that hold nothing (formatted, or emptied by hand) are no persons
// and no errors.
void TestPersonListHostile::blankWorkbookRowsAreNoPersons()
{
    PersonsSite site;
    QTemporaryDir in;
    const QString path = in.filePath("gaps.xlsx");
    QList<QStringList> rows{Header(), Row("1", "Ann")};
    // Header and Ann take rows 1 and 2, the blank rows 3 to 202, so Bo stands in row 203. A reader
    // that stops at the first gap loses him, and one that counts blanks as errors changes the
    // message.
    for (int i = 0; i < 200; ++i)
        rows.append(QVector<QString>(12).toList());
    rows.append(Row("2", "Bo"));
    QVERIFY(WriteWorkbook(path, rows));
    QCOMPARE(site.Import(path), QStringLiteral("It's successful to import.\r\nPersons taken: 2, rows refused: 0"));
    QCOMPARE(site.store.GetAllPersonCount(), 2);
}

void TestPersonListHostile::unreadableTextListsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("thirdRow");
    QTest::addColumn<QString>("outcome");
    // Nothing after this quote closes it, so the value would run on through the following row to
    // the end of the file. The message names the row where it begins.
    QTest::newRow("quote never closed")
        << QByteArray("2,\"Bo,,,Hostile,,,,,,,\n")
        << "The list is not read: the quoted value that begins in row 3 is never closed. Nothing was imported.";
    // The byte F6 is "ö" in Latin-1, but no UTF-8 sequence can hold it.
    QTest::newRow("not UTF-8") << QByteArray("2,Bj\xf6rn,,,Hostile,,,,,,,\n")
                               << "The list is not read: row 3 is not UTF-8 text. Save the list as UTF-8 and "
                                  "import it again. Nothing was imported.";
}

// A text list that cannot be read to its end, or that is in another encoding than the lists' UTF-8, is
// refused whole before any of its rows is taken: none half imported, no department made.
void TestPersonListHostile::unreadableTextListsChangeNothing()
{
    QFETCH(QByteArray, thirdRow);
    QFETCH(QString, outcome);
    PersonsSite site;
    QTemporaryDir in;
    const QString path = in.filePath("persons.csv");
    // Ann's row is good and comes before the bad one, so an importer that takes rows while still
    // reading would already have stored her and made "Plant". The checks below would find both.
    QVERIFY(WriteFile(path, QByteArray(kHeader) + "1,Ann,,,Plant,,,,,,,\n" + thirdRow + "3,Cy,,,Plant,,,,,,,\n"));

    QCOMPARE(site.Import(path), outcome + QLatin1String(";\r\nTotal Error Count:1"));
    QCOMPARE(site.store.GetAllPersonCount(), 0);
    QVERIFY(!site.HasDepartment("Plant"));
    QVERIFY(!site.HasDepartment("Hostile"));
}

void TestPersonListHostile::longListImportsWithItsProgressShown()
{
    PersonsSite site;
    // A progress window that belongs to a hidden page would not count as visible, and the timer
    // below would record nothing.
    site.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(site.page.get()));
    QTemporaryDir in;
    const QString path = in.filePath("long.csv");
    const int persons = 5000;
    QByteArray text(kHeader);
    // Every person gets a card number of their own, in hexadecimal, and one of forty halls, 0 to
    // 39.
    for (int i = 1; i <= persons; ++i)
        text += QStringLiteral("%1,Person %1,%2,,Site\\Hall %3,,,,,,,\n").arg(i).arg(0x100000 + i, 0, 16).arg(i % 40).toUtf8();
    QVERIFY(WriteFile(path, text));

    // What the operator sees while the rows are read.
    QStringList shown;
    // The import runs in this same thread, so the timer fires only when the import lets events be
    // handled. Each new text recorded therefore shows that the page kept responding, not just that
    // a progress text was set.
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        RightDownProcessWidget* progress = site.rights.GetDownloadProgress(site.page.get());
        if (progress && progress->isVisible() && progress->IsRowVisible(0) && !shown.contains(progress->RowText(0)))
            shown.append(progress->RowText(0));
    });
    look.start(1);
    const QString outcome = site.Import(path);
    look.stop();

    QCOMPARE(outcome, QStringLiteral("It's successful to import.\r\nPersons taken: 5000, rows refused: 0"));
    QCOMPARE(site.store.GetAllPersonCount(), persons);
    // Three different texts are asked for, not an exact number, because how often the timer fires
    // depends on the speed of the machine.
    QVERIFY2(shown.size() >= 3, qPrintable(shown.join(QLatin1String(" | "))));
    const _PERSON last = site.Person(QString::number(persons));
    QCOMPARE(last.name, QStringLiteral("Person %1").arg(persons));
    // The list gives the number without padding and the store holds eight capital digits: 0x100000
    // + 5000 is written as 101388 and kept as 00101388.
    QCOMPARE(last.cardNo, QStringLiteral("%1").arg(0x100000 + persons, 8, 16, QLatin1Char('0')).toUpper());
    QVERIFY(site.HasDepartment("Site\\Hall 39"));
}

void TestPersonListHostile::exportsKeepFormulasFromRunning_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "persons.csv";
    QTest::newRow("workbook") << "persons.xlsx";
}

void TestPersonListHostile::exportsKeepFormulasFromRunning()
{
    QFETCH(QString, fileName);
    const bool workbook = fileName.endsWith(QLatin1String(".xlsx"));
    // The shared names, then one that the person dialog would refuse.
    QStringList names;
    QStringList written;
    for (const SpreadsheetNames::Case& c : SpreadsheetNames::kCases) {
        names << QString::fromUtf8(c.name);
        written << SpreadsheetNames::Written(c, workbook);
    }
    const QString refused = QStringLiteral("+cmd|' /C calc'!A0");
    names << refused;
    // In a text file the name is expected with an apostrophe in front, while a workbook holds it
    // unchanged.
    written << (workbook ? refused : QLatin1Char('\'') + refused);
    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    {
        PersonsSite site;
        const qint64 department = site.Department(QStringLiteral("Plant"));
        QVector<_PERSON> persons;
        // Codes are given out by hand from the store's counter, and the counter is moved past them
        // after the persons are added, so that they are not given out a second time.
        qint64 code = site.store.GetTableAutoIncrementID(0);
        for (const QString& name : qAsConst(names)) {
            _PERSON person;
            person.personCode = code++;
            person.personId = QString::number(persons.size() + 1);
            person.name = name;
            person.departmentId = department;
            // The template begins with "+" and the finger's name with "=", so the columns beside
            // the name are tested for formulas too.
            person.fingerprints[0] = {QStringLiteral("+AAECAw=="), QStringLiteral("=thumb")};
            persons.append(person);
        }
        // The persons go straight into the store, because the import would refuse the last name.
        QCOMPARE(site.store.AddPersonInfoToDB(persons), 0);
        site.store.SetTableAutoIncrementID(0, code);
        // The page is taken to the department that holds the persons before its export is pressed.
        site.page->OnClickDepTreeItem(ulong(department));
        AnswerFileDialogs(path);
        site.page->OnClickExport();
        QVERIFY(site.env.Boxes().Shown().isEmpty());
    }
    QCOMPARE(ModeOf(path), 0600);

    QStringList cells;
    QString fingerName;
    QString fingerData;
    if (!workbook) {
        // The lines are cut at plain commas and line ends, which works only while no exported
        // value contains either. A new shared name with a comma would be cut short here.
        const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1))
            cells.append(line.section(QLatin1Char(','), 1, 1));
        // Sections count from 0, so 5 and 6 are the first finger's name and template. The workbook
        // branch counts columns from 1 and reads the same two cells as 6 and 7.
        fingerName = lines.value(1).section(QLatin1Char(','), 5, 5);
        fingerData = lines.value(1).section(QLatin1Char(','), 6, 6);
    } else {
        Facetta::ZrExcelFunction excel;
        QVERIFY(excel.OpenExcel(path, false));
        for (int row = 2; row <= excel.GetRowCout(); ++row)
            cells.append(excel.GetCellValue(row, 2));
        fingerName = excel.GetCellValue(2, 6);
        fingerData = excel.GetCellValue(2, 7);
    }
    QCOMPARE(cells, written);
    QCOMPARE(fingerName, workbook ? QStringLiteral("=thumb") : QStringLiteral("'=thumb"));
    QCOMPARE(fingerData, workbook ? QStringLiteral("+AAECAw==") : QStringLiteral("'+AAECAw=="));

    // The list goes back into an empty store as it was, but for the name the person dialog would refuse.
    PersonsSite other;
    // The refused name was added last and the header takes row 1, so with four names it would
    // stand in row 5.
    const int refusedRow = names.size() + 1;
    QCOMPARE(other.Import(path), QStringLiteral("Row %1: \"Name\" may not hold \"|\";\r\nTotal Error Count:1\r\n"
                                                "Persons taken: %2, rows refused: 1")
                                     .arg(refusedRow)
                                     .arg(names.size() - 1));
    // The IDs were given from 1 in the order of the names. The refused person was not stored, so
    // an empty name is expected for that ID.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(other.Person(QString::number(i + 1)).name, names.at(i) == refused ? QString() : names.at(i));
    // An apostrophe added by the text export must be gone again after the import, or the
    // fingerprint would come back changed.
    QCOMPARE(other.Person("1").fingerprints[0].data, QStringLiteral("+AAECAw=="));
    QCOMPARE(other.Person("1").fingerprints[0].name, QStringLiteral("=thumb"));
}

// Supplies main() with the application object that the page's widgets need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file, not in a
// header.
QTEST_MAIN(TestPersonListHostile)
#include "tst_personlisthostile.moc"
