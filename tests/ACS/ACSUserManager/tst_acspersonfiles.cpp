// The persons page's import and export: both file formats read back what they wrote (departments,
// fingerprints, photos, values holding commas), the short workbook layout, the refused rows reported
// together, and failed exports that leave files as they were.

// ctest-memory-sanitize: 25

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QAbstractButton>
#include <QLineEdit>
#include <QFileDialog>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/personcsvrecord.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/filedialoganswer.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/personlistsite.h"

using MeridModel::_PERSON;
using PersonListFiles::Header;
using PersonListFiles::Picture;
using PersonListFiles::WriteWorkbook;

namespace {

// One installation, with what these tests ask of it besides.
struct PersonsSite : PersonListSite
{
    // count persons "p<ID>" of the IDs from firstId on in the department, with the next free codes.
    QVector<_PERSON> NumberedPersons(int count, qint64 departmentId, int firstId = 1) const
    {
        // Both the ID and the name come from firstId + i: a count of 2 with firstId 11 gives
        // "11"/"p11" and "12"/"p12". Tests that mix lists choose firstId so that the IDs do not
        // overlap.
        QVector<_PERSON> persons(count);
        // The counter is read once and counted on locally, so the tests store one list before they
        // number the next.
        qint64 code = store.GetTableAutoIncrementID(0);
        for (int i = 0; i < count; ++i) {
            persons[i].personCode = code++;
            persons[i].personId = QString::number(firstId + i);
            persons[i].name = QStringLiteral("p%1").arg(firstId + i);
            persons[i].departmentId = departmentId;
        }
        return persons;
    }

    // Turns the stored department ID back into the backslash path the files use, such as
    // Plant\Lab. Tests compare this path because the ID a department gets may differ from one
    // installation to the next.
    QString DepartmentPath(const _PERSON& person) const
    {
        MeridModel::_DepartmentnodeInfo department;
        store.GetDepartmentByDepID(static_cast<unsigned long>(person.departmentId), department);
        return store.ChangeDepStuToString(department);
    }

    // Lists every person of the department (and below it) in the table.
    void ListDepartment(qint64 departmentId)
    {
        // Goes through the page's own slot for a tree click, so the export that follows takes the
        // list just as a user would have set it up.
        page->OnClickDepTreeItem(ulong(departmentId));
    }
};

void WriteBytes(const QString& path, int size, char fill)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns only from the function it stands in: if the file cannot be opened the test
    // is marked failed, but the calling test still runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, fill));
}

void WritePicture(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file fails the comparisons below,
    // which expect contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


} // namespace

// The page tests click Import and Export through the page's own slots, with the file dialog
// answered beforehand, and then judge the result by the message box, the store and the files on
// disk. The two line tests work on PersonCsvRecord alone and need no installation.
class TestAcsPersonFiles : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void textLinesReadBack_data();
    void textLinesReadBack();
    void olderLinesReadAsBefore();
    void roundTrip_data();
    void roundTrip();
    void fiveColumnWorkbook();
    void refusedRowsAreListedTogether();
    void failedGroupIsListedNotCounted();
    void storeRefusingEveryoneIsNotAskedForEach();
    void personLimitEndsTheImport();
    void textFileHoldsAtMost4500Fingerprints();
    void exportWritesEveryPageOfTheList_data();
    void exportWritesEveryPageOfTheList();
    void importRefusesNamesTheDialogRefuses_data();
    void importRefusesNamesTheDialogRefuses();
    void failedExportKeepsTheFile_data();
    void failedExportKeepsTheFile();
    void continuationWorkbookThatCannotOpenFailsTheExport();
    void clicksDuringAnImportWaitForItsEnd();
};

// QtTest runs this after each test function and each data row, also after a failed one. Both
// settings are static and would otherwise reach the next test: an answerer may refer to locals of
// the finished test, and the old spreadsheet generation changes how exports are split.
void TestAcsPersonFiles::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);
}

void TestAcsPersonFiles::textLinesReadBack_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");
    // Only a comma, a quote or a line break makes a value quoted in these rows; a backslash does
    // not, so department paths stay bare. An empty value is simply nothing between two commas.
    QTest::newRow("plain values as before") << QStringList{"1", "Ann", "", "x\\y"} << "1,Ann,,x\\y";
    QTest::newRow("comma") << QStringList{"a,b", "c"} << "\"a,b\",c";
    // The quotes inside are doubled and the whole value is quoted. The line ends in a comma
    // because the second value is empty, and reading must give that empty value back rather than
    // drop it.
    QTest::newRow("quote") << QStringList{"say \"hi\"", ""} << "\"say \"\"hi\"\"\",";
    QTest::newRow("line break") << QStringList{"one\ntwo", "3"} << "\"one\ntwo\",3";
    QTest::newRow("quote inside a plain value") << QStringList{"O'Neil"} << "O'Neil";
}

void TestAcsPersonFiles::textLinesReadBack()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QCOMPARE(PersonCsvRecord::JoinFields(fields), line);
    // A second record follows so that the test sees where the first one ends. With the value
    // "one\ntwo" the reader must cross the line break inside the quotes and stop at the one after
    // the 3.
    QByteArray bytes = (line + QLatin1String("\nnext\n")).toUtf8();
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    PersonCsvRecord::Reader reader(&buffer);
    QStringList read;
    QVERIFY(reader.ReadFields(read));
    QCOMPARE(read, fields);
    QVERIFY(reader.ReadFields(read));
    QCOMPARE(read, QStringList{"next"});
    // ReadFields returns false at the end of the data as well; HasError is what tells the plain
    // end from a failed read.
    QVERIFY(!reader.ReadFields(read));
    QVERIFY(!reader.HasError());
}

void TestAcsPersonFiles::olderLinesReadAsBefore()
{
    // Earlier exports wrote every value as it was.
    QByteArray bytes("1,\"Bob,x\n2,ab\"c,\n3,\"Al\" B,y\n");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));
    PersonCsvRecord::Reader reader(&buffer);
    QStringList read;
    QVERIFY(reader.ReadFields(read));
    QCOMPARE(read, (QStringList{"1", "\"Bob", "x"}));
    QVERIFY(reader.ReadFields(read));
    QCOMPARE(read, (QStringList{"2", "ab\"c", ""}));
    QVERIFY(reader.ReadFields(read));
    // Here a closing quote exists, but a blank follows it, so the value keeps both quotes as text.
    QCOMPARE(read, (QStringList{"3", "\"Al\" B", "y"}));
    QVERIFY(!reader.ReadFields(read));
}

void TestAcsPersonFiles::roundTrip_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "persons.csv";
    QTest::newRow("workbook") << "persons.xlsx";
}

void TestAcsPersonFiles::roundTrip()
{
    QFETCH(QString, fileName);
    // The folder lives outside the inner block because it carries the list and the picture from
    // the first installation to the second.
    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    {
        // The inner block ends this installation before the second one is set up, so whatever the
        // import finds later can only have come through the files.
        PersonsSite site;
        const qint64 top = site.Department(QStringLiteral("Plant"));
        const qint64 lab = site.Department(QStringLiteral("Plant\\Lab"));
        WritePicture(site.PicturePath(QStringLiteral("pic_7.jpg")), Picture(2000));

        QVector<_PERSON> persons(3);
        persons[0].personId = QStringLiteral("7");
        persons[0].name = QStringLiteral("Smith, Jo");
        persons[0].cardNo = QStringLiteral("00AB12CD");
        persons[0].cardType = 1;
        persons[0].departmentId = lab;
        persons[0].photoFile = QStringLiteral("pic_7.jpg");
        // The initializer takes the data first and the name second, while the file's columns hold
        // the name before the data. Slot 1 stays empty between two filled ones, to show that a
        // fingerprint keeps its slot and does not move up.
        persons[0].fingerprints[0] = {QStringLiteral("AAECAw=="), QStringLiteral("left, \"thumb\"")};
        persons[0].fingerprints[2] = {QStringLiteral("BAUG"), QStringLiteral("ring")};
        persons[1].personId = QStringLiteral("8");
        persons[1].name = QStringLiteral("two\nlines");
        persons[1].departmentId = top;
        persons[2].personId = QStringLiteral("9");
        persons[2].name = QStringLiteral("plain");
        persons[2].cardType = 6;  // has no name: exported empty, imported as a normal card
        persons[2].departmentId = top;
        // The codes are given out by hand here, so the counter has to be moved past the last one
        // once the persons are stored.
        quint32 code = quint32(site.store.GetTableAutoIncrementID(0));
        for (_PERSON& person : persons)
            person.personCode = code++;
        QCOMPARE(site.store.AddPersonInfoToDB(persons), 0);
        site.store.SetTableAutoIncrementID(0, code);
        site.ListDepartment(top);

        auto* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
        // The history is emptied first, so that the size of 1 below counts this export's message
        // alone. A successful export is reported there and opens no message box.
        notify->ClearHistory();
        AnswerFileDialogs(path);
        site.page->OnClickExport();
        QCOMPARE(notify->History().size(), 1);
        QCOMPARE(notify->History().first().title, QStringLiteral("It's successful to export."));
        QVERIFY(site.env.Boxes().Shown().isEmpty());
        // The export puts the photo beside the list file under its own name; the list holds only
        // that name.
        QCOMPARE(ReadAll(out.filePath(QStringLiteral("pic_7.jpg"))), Picture(2000));
        // The text format can be checked literally. Card type 1 is written by its name, the empty
        // slot 1 leaves two empty values between the thumb and the ring, and person 9, whose card
        // type 6 has no name, gets an empty value in that column.
        if (fileName.endsWith(QLatin1String(".csv"))) {
            const QString text = QString::fromUtf8(ReadAll(path));
            QVERIFY2(text.contains(QStringLiteral("7,\"Smith, Jo\",00AB12CD,VIP Card,Plant\\Lab,"
                                                  "\"left, \"\"thumb\"\"\",AAECAw==,,,ring,BAUG,pic_7.jpg\n")),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("9,plain,,,Plant,,,,,,,\n")), qPrintable(text));
        }
    }

    // The departments were made in the first installation, so the import has to build Plant and
    // Plant\Lab from the paths in the file.
    PersonsSite site;
    AnswerFileDialogs(path);
    site.page->OnClickImport();
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("It's successful to import.\r\nPersons taken: 3, rows refused: 0"));
    RightDownProcessWidget* progress = site.rights.GetDownloadProgress(site.page.get());
    // The progress window must exist, as the import reports its steps in it, but it has to be
    // hidden again once the import is over.
    QVERIFY(progress && !progress->isVisible());
    QCOMPARE(progress->RowText(0), QStringLiteral("Finish.:100%"));

    const _PERSON smith = site.Person(QStringLiteral("7"));
    QCOMPARE(smith.name, QStringLiteral("Smith, Jo"));
    QCOMPARE(smith.cardNo, QStringLiteral("00AB12CD"));
    QCOMPARE(smith.cardType, 1);
    QCOMPARE(site.DepartmentPath(smith), QStringLiteral("Plant\\Lab"));
    QCOMPARE(smith.fingerprints[0].name, QStringLiteral("left, \"thumb\""));
    QCOMPARE(smith.fingerprints[0].data, QStringLiteral("AAECAw=="));
    QCOMPARE(smith.fingerprints[1].data, QString());
    QCOMPARE(smith.fingerprints[2].name, QStringLiteral("ring"));
    QCOMPARE(smith.photoFile, QStringLiteral("pic_7.jpg"));
    QCOMPARE(ReadAll(site.PicturePath(QStringLiteral("pic_7.jpg"))), Picture(2000));
    // The list has no columns for the validity, so the import sets it: from the start of today to
    // the last second of the same day ten years on.
    QCOMPARE(smith.validFrom, QDateTime(QDate::currentDate(), QTime(0, 0)));
    QCOMPARE(smith.validTo, QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59)));

    const _PERSON twoLines = site.Person(QStringLiteral("8"));
    QCOMPARE(twoLines.name, QStringLiteral("two\nlines"));
    QCOMPARE(site.DepartmentPath(twoLines), QStringLiteral("Plant"));
    const _PERSON plain = site.Person(QStringLiteral("9"));
    QCOMPARE(plain.name, QStringLiteral("plain"));
    // The type 6 did not survive the file: it was written as an empty value, and an empty value
    // reads as 0.
    QCOMPARE(plain.cardType, 0);
    QCOMPARE(plain.photoFile, QString());
}

void TestAcsPersonFiles::fiveColumnWorkbook()
{
    PersonsSite site;
    QTemporaryDir in;
    const QString path = in.filePath(QStringLiteral("short.xlsx"));
    // The number of columns selects the layout: five columns are read as ID, name, sex,
    // certificate type and certificate number, with no card, department or fingerprints.
    QVERIFY(WriteWorkbook(path, {{"Num", "Name", "Sex", "Certificate", "Number"},
                                 {"21", "Ann", "0", "0", "C-1"},
                                 {"22", "Bo", "2", "1", "C-2"},
                                 {"23", "Cy", "", "2", ""}}));
    AnswerFileDialogs(path);
    site.page->OnClickImport();
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("It's successful to import.\r\nPersons taken: 3, rows refused: 0"));

    struct Expected
    {
        const char* id;
        int sex;
        int certificateType;
        const char* certificateNo;
    };
    // The sheet's numbers are not stored as they are. Sex 0 stays 0, while 2 and an empty cell
    // both become 1; certificate types 0 and 1 become 0, and 2 becomes 4.
    for (const Expected& expected : {Expected{"21", 0, 0, "C-1"}, Expected{"22", 1, 0, "C-2"}, Expected{"23", 1, 4, ""}}) {
        const _PERSON person = site.Person(QLatin1String(expected.id));
        QVERIFY2(person.personCode != 0, expected.id);
        QCOMPARE(person.sex, expected.sex);
        QCOMPARE(person.certificateType, expected.certificateType);
        QCOMPARE(person.certificateNo, QLatin1String(expected.certificateNo));
        // The short layout names no department, so its persons land in department 1. Unlike the
        // long layout it also leaves the end of validity unset.
        QCOMPARE(person.departmentId, qint64(1));
        QCOMPARE(person.cardNo, QString());
        QVERIFY(!person.validTo.isValid());
    }

    // A workbook neither of five columns nor of eleven or more is refused whole.
    const QString narrow = in.filePath(QStringLiteral("narrow.xlsx"));
    // Six columns fit neither layout. The row itself would be acceptable, so the code 0 for ID 31
    // below shows that the refusal came before any row was stored.
    QVERIFY(WriteWorkbook(narrow, {{"a", "b", "c", "d", "e", "f"}, {"31", "x", "", "", "", ""}}));
    AnswerFileDialogs(narrow);
    site.page->OnClickImport();
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("The format of the import file is incorrect!"));
    QCOMPARE(site.store.GetPersonCode(QStringLiteral("31")), qint64(0));
}

void TestAcsPersonFiles::refusedRowsAreListedTogether()
{
    PersonsSite site;
    QTemporaryDir in;
    // The two pictures stand on either side of the lower size limit: 511 bytes is refused and 512
    // is taken.
    WriteBytes(in.filePath(QStringLiteral("small.jpg")), 511, 's');
    WritePicture(in.filePath(QStringLiteral("41.jpg")), Picture(512));
    const QString path = in.filePath(QStringLiteral("persons.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Header().join(',').toUtf8() + "\r\n");
    // The picture column is empty, yet 41.jpg is found by the person's ID and stored as
    // pic_41.jpg. The blanks must be trimmed for this and for the duplicate check against the
    // second 41 below.
    file.write(" 41 ,Ann,1234,,A\\B\\C,,,,,,,\r\n");   // blanks around the ID; picture beside the file
    file.write("0,Zero,,,A\\Z,,,,,,,\r\n");              // refused, but its department stays
    // One above the largest ID; the row with 4294967294 further down shows that the limit itself
    // is still accepted.
    file.write("4294967295,Big,,,,,,,,,,\r\n");
    file.write("abc,Letters,,,,,,,,,,\r\n");
    // This ID and the card number in the next row clash only with Ann's row in this same file, so
    // the checks must also cover persons read earlier in the same import.
    file.write("41,Again,,,,,,,,,,\r\n");
    file.write("42,SameCard,1234,,,,,,,,,\r\n");
    // A\B already exists as the parent made for A\B\C. The picture is too small, which costs the
    // person the photo but not the row.
    file.write("4294967294,Largest,,,A\\B,,,,,,,small.jpg\r\n");
    // Card type names must match exactly: the lower-case name is no error, but it is read as type
    // 0.
    file.write("43,O'Neil,,vip card,,,,,,,,\r\n");
    file.close();

    AnswerFileDialogs(path);
    site.page->OnClickImport();
    // Errors and refused rows are counted apart. Five rows are refused, and the small picture of a
    // taken row makes the sixth error. Only the first five errors are spelled out; the dots stand
    // for the rest.
    QCOMPARE(site.env.Boxes().LastText(),
             QStringLiteral("The ID value ranges from 1 to 4294967294!:Zero;\r\n"
                            "The ID value ranges from 1 to 4294967294!:Big;\r\n"
                            "The ID value ranges from 1 to 4294967294!:Letters;\r\n"
                            "ID has existted:Again(41);\r\n"
                            "Number of card has existted:SameCard(42);\r\n"
                            "......\r\n"
                            "Total Error Count:6\r\n"
                            "Persons taken: 3, rows refused: 5"));

    const _PERSON ann = site.Person(QStringLiteral("41"));
    QCOMPARE(site.DepartmentPath(ann), QStringLiteral("A\\B\\C"));
    QCOMPARE(ann.photoFile, QStringLiteral("pic_41.jpg"));
    const _PERSON largest = site.Person(QStringLiteral("4294967294"));
    QVERIFY(largest.personCode != 0);
    QCOMPARE(largest.photoFile, QString());  // 511 bytes: the sixth error, "Image size error"
    QCOMPARE(site.Person(QStringLiteral("43")).name, QStringLiteral("O'Neil"));
    QCOMPARE(site.Person(QStringLiteral("43")).cardType, 0);
    // The row with ID 0 was refused, but its department had been made before the ID was judged, so
    // it is still there.
    MeridModel::_DepartmentnodeInfo zero = site.store.ChangeStringToDepStu(QStringLiteral("A\\Z"));
    QVERIFY(site.store.CheckDepIsExist(zero));
}

// A text file of the persons "id,name" in the default department.
QString WritePersonList(const QString& folder, const QList<QPair<QString, QString>>& persons)
{
    // Returns an empty path if the file cannot be opened. Values are joined without quoting, so
    // the IDs and names passed in must hold no comma, quote or line break; the trailing commas are
    // the remaining empty columns.
    const QString path = folder + QLatin1String("/list.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(Header().join(',').toUtf8() + "\n");
    for (const auto& person : persons)
        file.write((person.first + QLatin1Char(',') + person.second + QLatin1String(",,,,,,,,,,\n")).toUtf8());
    return path;
}

void TestAcsPersonFiles::failedGroupIsListedNotCounted()
{
    PersonsSite site;
    // The database refuses one person: the group it is written in fails, and its other persons are then
    // stored one by one.
    QCOMPARE(sqlite3_exec(site.store.GetSqliteHandle(),
                          "CREATE TRIGGER refuse BEFORE INSERT ON ACM_owner WHEN NEW.OWNER_Name = 'Broken' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Person 55 has neighbours on both sides, so the checks on 54 and 56 below show that persons
    // before and after the refused one are both saved when the group fails.
    QList<QPair<QString, QString>> persons;
    for (int i = 1; i <= 60; ++i)
        persons.append({QString::number(i), i == 55 ? QStringLiteral("Broken") : QStringLiteral("n%1").arg(i)});
    QTemporaryDir in;
    AnswerFileDialogs(WritePersonList(in.path(), persons));
    site.page->OnClickImport();

    QCOMPARE(site.env.Boxes().LastText(),
             QStringLiteral("The person cannot be saved:Broken(55);\r\nTotal Error Count:1\r\n"
                            "Persons taken: 59, rows refused: 1"));
    QCOMPARE(site.store.GetAllPersonCount(), 59);
    QVERIFY(site.Person(QStringLiteral("54")).personCode != 0);
    QVERIFY(site.Person(QStringLiteral("56")).personCode != 0);
    QCOMPARE(site.Person(QStringLiteral("55")).personCode, qint64(0));

    // The refused person's ID is free again: the same file, without the refusal, brings it in.
    QCOMPARE(sqlite3_exec(site.store.GetSqliteHandle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    // The file dialog answer given above still holds, so this click reads the same list. The 59
    // persons stored before are now refused for their IDs and only 55 is taken.
    site.page->OnClickImport();
    QVERIFY(site.env.Boxes().LastText().endsWith(QLatin1String("Total Error Count:59\r\nPersons taken: 1, rows refused: 59")));
    QCOMPARE(site.store.GetAllPersonCount(), 60);
}

namespace {
// SQLite takes a plain function pointer, which a lambda can become only without captures, so the
// count has to live outside it.
int g_tallyAsks = 0;

// tally(): counts its calls and is true.
int RegisterTally(sqlite3* connection, char**, const sqlite3_api_routines*)
{
    auto tally = [](sqlite3_context* context, int, sqlite3_value**) {
        ++g_tallyAsks;
        // The constant 1 makes the trigger's WHEN clause true, so each insert is both counted and
        // refused.
        sqlite3_result_int(context, 1);
    };
    return sqlite3_create_function(connection, "tally", 0, SQLITE_UTF8, nullptr, tally, nullptr, nullptr);
}
} // namespace

// A store that refuses every person (held by another program, its disk full) is asked for the group and for
// a few of its persons alone, not for each of them: every ask may cost the store's wait for its lock.
void TestAcsPersonFiles::storeRefusingEveryoneIsNotAskedForEach()
{
    PersonsSite site;
    // Every connection to the store asks: a group may be written on one of its own.
    g_tallyAsks = 0;
    // SQLite declares the entry point without parameters but calls it with the three that
    // RegisterTally takes, hence the cast. It runs for connections opened from now on; the one
    // already open gets tally() by hand below.
    const auto entry = reinterpret_cast<void (*)()>(&RegisterTally);
    QCOMPARE(sqlite3_auto_extension(entry), SQLITE_OK);
    // The registration holds for the whole process, and a failed QCOMPARE returns early; the guard
    // removes it on each way out, so later tests open connections without tally().
    const auto unregister = qScopeGuard([entry] { sqlite3_cancel_auto_extension(entry); });
    sqlite3* db = site.store.GetSqliteHandle();
    QCOMPARE(RegisterTally(db, nullptr, nullptr), SQLITE_OK);
    // A connection that does not know tally() would fail the insert with an error of its own and
    // leave the count untouched, which is why it had to be registered everywhere first.
    QCOMPARE(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON ACM_owner WHEN tally() "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QList<QPair<QString, QString>> persons;
    for (int i = 1; i <= 60; ++i)
        persons.append({QString::number(i), QStringLiteral("n%1").arg(i)});
    QTemporaryDir in;
    AnswerFileDialogs(WritePersonList(in.path(), persons));
    site.page->OnClickImport();

    // One ask comes from the group, which ends at its first refused insert, and three from persons
    // tried alone. The remaining persons are reported as refused without another ask.
    QCOMPARE(g_tallyAsks, 1 + 3);
    QCOMPARE(site.env.Boxes().LastText(),
             QStringLiteral("The person cannot be saved:n1(1);\r\nThe person cannot be saved:n2(2);\r\n"
                            "The person cannot be saved:n3(3);\r\nThe person cannot be saved:n4(4);\r\n"
                            "The person cannot be saved:n5(5);\r\n......\r\nTotal Error Count:60\r\n"
                            "Persons taken: 0, rows refused: 60"));
    QCOMPARE(site.store.GetAllPersonCount(), 0);

    // Every refused ID is free again once the store takes persons.
    QCOMPARE(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    site.page->OnClickImport();
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("It's successful to import.\r\nPersons taken: 60, rows refused: 0"));
    QCOMPARE(site.store.GetAllPersonCount(), 60);
}

void TestAcsPersonFiles::personLimitEndsTheImport()
{
    PersonsSite site;
    // The IDs run from 100000 to 119998, clear of the 1 and 2 in the file, and leave exactly one
    // free place below the limit of 20000.
    QCOMPARE(site.store.AddPersonInfoToDB(site.NumberedPersons(19999, 1, 100000)), 0);

    // The first person fills the store (it waits in the open group); the next ends the import, and the
    // row after it is not read at all.
    QTemporaryDir in;
    // The third row has an invalid ID and would add an error of its own if it were read. The total
    // of 1 below shows that reading stopped at the second row.
    AnswerFileDialogs(WritePersonList(in.path(), {{"1", "last"}, {"2", "over"}, {"abc", "unread"}}));
    site.page->OnClickImport();
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("The max count of persons is 20000.;\r\nTotal Error Count:1\r\n"
                                                         "Persons taken: 1, rows refused: 1"));
    QCOMPARE(site.store.GetAllPersonCount(), 20000);
    QVERIFY(site.Person(QStringLiteral("1")).personCode != 0);
}

// Lists the persons in the table, more than a page shows (as after a long refill).
void TestAcsPersonFiles::textFileHoldsAtMost4500Fingerprints()
{
    PersonsSite site;
    const qint64 department = site.Department(QStringLiteral("Plant"));
    // 2 + 1499 x 3 = 4499 fingerprints, then the 4500th is the first slot of the last person.
    QVector<_PERSON> persons = site.NumberedPersons(1501, department);
    for (int i = 0; i < persons.size(); ++i) {
        for (int slot = 0; slot < 3; ++slot)
            persons[i].fingerprints[size_t(slot)] = {QStringLiteral("D%1").arg(slot + 1), QStringLiteral("F%1").arg(slot + 1)};
    }
    // Without this gap 1500 persons with three fingerprints each would give exactly 4500, and the
    // limit would fall between two persons. With one fewer it falls inside person 1501.
    persons[0].fingerprints[1] = {};
    QCOMPARE(site.store.AddPersonInfoToDB(persons), 0);
    site.ListDepartment(department);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("all.csv"));
    AnswerFileDialogs(path);
    site.page->OnClickExport();
    const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'));
    // The heading, the 1501 persons, and the empty piece that split leaves after the last line
    // break. As the heading has index 0, the line at index n is person n.
    QCOMPARE(lines.size(), 1 + 1501 + 1);
    QCOMPARE(lines.at(1), QStringLiteral("1,p1,,Normal Card,Plant,F1,D1,,,F3,D3,"));
    QCOMPARE(lines.at(1500), QStringLiteral("1500,p1500,,Normal Card,Plant,F1,D1,F2,D2,F3,D3,"));
    // Beyond the limit only the fingerprints are left out: the person keeps a row, with the first
    // slot filled and the other two empty.
    QCOMPARE(lines.at(1501), QStringLiteral("1501,p1501,,Normal Card,Plant,F1,D1,,,,,"));
}

void TestAcsPersonFiles::exportWritesEveryPageOfTheList_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "list.csv";
    QTest::newRow("workbook") << "list.xlsx";
}

// The table shows ten persons a page: the export takes the list on all its pages (the department and the
// one below it, or the search), and nothing outside it.
void TestAcsPersonFiles::exportWritesEveryPageOfTheList()
{
    QFETCH(QString, fileName);
    PersonsSite site;
    const qint64 plant = site.Department(QStringLiteral("Plant"));
    const qint64 hall = site.Department(QStringLiteral("Plant\\Hall"));
    const qint64 other = site.Department(QStringLiteral("Other"));
    // IDs 1 to 10 are in Plant, 11 and 12 below it in Hall, and 13 to 15 in a department outside
    // it. The list of Plant thus has 12 persons, two more than one page.
    QCOMPARE(site.store.AddPersonInfoToDB(site.NumberedPersons(10, plant, 1)), 0);
    QCOMPARE(site.store.AddPersonInfoToDB(site.NumberedPersons(2, hall, 11)), 0);
    QCOMPARE(site.store.AddPersonInfoToDB(site.NumberedPersons(3, other, 13)), 0);
    MeridComponent::TalTableView* table = site.page->findChild<MeridComponent::TalTableView*>();
    QVERIFY(table);
    // The page size is set before the department is listed, so that the list is split by it: 12
    // persons make 2 pages, and the table model holds just the 10 of the first.
    table->SetNumOfOnePage({10});
    site.ListDepartment(plant);
    QCOMPARE(site.page->ItemModel()->rowCount(), 10);
    QCOMPARE(table->GetTotalPage(), 2);

    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    // Exports to the same path on each call and reads the IDs back in file order, skipping the
    // heading: index 0 in the text file, row 1 in the workbook. A workbook that cannot be opened
    // gives an empty list, which fails the comparison.
    const auto exportedIds = [&] {
        AnswerFileDialogs(path);
        site.page->OnClickExport();
        QStringList ids;
        if (fileName.endsWith(QLatin1String(".csv"))) {
            const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (int i = 1; i < lines.size(); ++i)
                ids << lines.at(i).section(QLatin1Char(','), 0, 0);
        } else {
            Facetta::ZrExcelFunction book;
            if (book.OpenExcel(path, false)) {
                for (int row = 2; row <= book.GetRowCout(); ++row)
                    ids << book.GetCellValue(row, 1);
            }
        }
        return ids;
    };
    QStringList all;
    for (int id = 1; id <= 12; ++id)
        all << QString::number(id);
    QCOMPARE(exportedIds(), all);

    // A search of several pages: the persons it found, on every page.
    auto* search = site.page->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    auto* query = site.page->findChild<QAbstractButton*>(QStringLiteral("m_btnQuery"));
    QVERIFY(search && query);
    // The text is matched against names too and regardless of case. p13 to p15 would also match
    // P1, but they lie outside Plant, so four persons are found: the search stays within the
    // listed department.
    search->setText(QStringLiteral("P1"));
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(site.store.GetPersonCount(), 4);
    QCOMPARE(exportedIds(), (QStringList{"1", "10", "11", "12"}));
}

void TestAcsPersonFiles::importRefusesNamesTheDialogRefuses_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "names.csv";
    QTest::newRow("workbook") << "names.xlsx";
}

// The person dialog wants a name of at most 36 bytes: a list's empty, blank or longer name is refused with
// its row, and the other rows are taken.
void TestAcsPersonFiles::importRefusesNamesTheDialogRefuses()
{
    QFETCH(QString, fileName);
    PersonsSite site;
    QTemporaryDir in;
    const QString path = in.filePath(fileName);
    // The names are plain ASCII, so characters equal bytes: 36 is the longest accepted and 120 is
    // well above it. The messages number rows with the heading as row 1, so ID 51 is "Row 2".
    const QList<QStringList> rows{Header(),
                                  {"51", "", "", "", "", "", "", "", "", "", "", ""},
                                  {"52", "   ", "", "", "", "", "", "", "", "", "", ""},
                                  {"53", QString(120, QLatin1Char('n')), "", "", "", "", "", "", "", "", "", ""},
                                  {"54", QString(36, QLatin1Char('n')), "", "", "", "", "", "", "", "", "", ""},
                                  {"55", "Ann", "", "", "", "", "", "", "", "", "", ""}};
    if (fileName.endsWith(QLatin1String(".csv"))) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QStringList& row : rows)
            file.write(row.join(QLatin1Char(',')).toUtf8() + "\n");
    } else {
        QVERIFY(WriteWorkbook(path, rows));
    }
    AnswerFileDialogs(path);
    site.page->OnClickImport();
    const QString text = site.env.Boxes().LastText();
    QVERIFY2(text.contains(QStringLiteral("Row 2: \"Name\" is empty")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Row 3: \"Name\" is empty")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Row 4: \"Name\" is longer than 36 bytes")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Persons taken: 2, rows refused: 3")), qPrintable(text));
    for (const char* id : {"51", "52", "53"})
        QCOMPARE(site.Person(QLatin1String(id)).personCode, qint64(0));
    QCOMPARE(site.Person(QStringLiteral("54")).name, QString(36, QLatin1Char('n')));
    QCOMPARE(site.Person(QStringLiteral("55")).name, QStringLiteral("Ann"));
}

void TestAcsPersonFiles::failedExportKeepsTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "old.csv";
    QTest::newRow("workbook") << "old.xlsx";
}

void TestAcsPersonFiles::failedExportKeepsTheFile()
{
    QFETCH(QString, fileName);
    PersonsSite site;
    const qint64 department = site.Department(QStringLiteral("Plant"));
    QVector<_PERSON> persons = site.NumberedPersons(3, department);
    // Each fingerprint has 40,000 characters, so in the text file a single one is already larger
    // than the 32,768 bytes allowed below, and the write fails part of the way through.
    for (int i = 0; i < persons.size(); ++i)
        persons[i].fingerprints[0] = {QString(40000, QLatin1Char('A' + i)), QStringLiteral("thumb")};
    QCOMPARE(site.store.AddPersonInfoToDB(persons), 0);
    site.ListDepartment(department);

    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    WriteBytes(path, 10, 'o');
    AnswerFileDialogs(path);
    site.env.Boxes().Clear();
    {
        // The disk fills up while the export writes.
        FileSizeLimit full(32 * 1024);
        QVERIFY(full.IsSet());
        site.page->OnClickExport();
    }
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("Export failed!"));
    QCOMPARE(ReadAll(path), QByteArray(10, 'o'));
    // The listing includes hidden files, so a half-written or temporary file left beside the old
    // one would fail the test too.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{fileName});
}

void TestAcsPersonFiles::continuationWorkbookThatCannotOpenFailsTheExport()
{
    // An older spreadsheet generation splits exports of a store above 65,535 persons after 50,000 rows.
    PersonsSite site;
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelOld);
    const qint64 department = site.Department(QStringLiteral("Plant"));
    // 65,536 is the smallest number of persons that makes the export split.
    const QVector<_PERSON> persons = site.NumberedPersons(65536, department);
    QCOMPARE(site.store.AddPersonInfoToDB(persons), 0);
    site.ListDepartment(department);

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("all.xlsx"));
    WriteBytes(path, 10, 'o');
    // The continuation is named after the chosen file with "1_" in front. The folder of that name
    // keeps it from being opened, and the old ten bytes checked below show that the first workbook
    // is not put in place on its own.
    QVERIFY(QDir().mkpath(out.filePath(QStringLiteral("1_all.xlsx"))));  // a folder takes the continuation's name
    site.env.Boxes().Clear();
    AnswerFileDialogs(path);
    site.page->OnClickExport();
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("Export failed!"));
    QCOMPARE(ReadAll(path), QByteArray(10, 'o'));

    // With the continuation's name free both workbooks are written.
    QVERIFY(QDir(out.filePath(QStringLiteral("1_all.xlsx"))).removeRecursively());
    AnswerFileDialogs(path);
    site.page->OnClickExport();
    Facetta::ZrExcelFunction first;
    QVERIFY(first.OpenExcel(path, false));
    // 50,000 persons and the heading row.
    QCOMPARE(first.GetRowCout(), 50001);
    Facetta::ZrExcelFunction second;
    QVERIFY(second.OpenExcel(out.filePath(QStringLiteral("1_all.xlsx")), false));
    // The continuation repeats the heading and holds the other 15,536 persons, 15,537 rows in all.
    // Its row 2 goes on with person 50001, so none is lost or written twice at the split.
    QCOMPARE(second.GetRowCout(), 1 + 65536 - 50000);
    QCOMPARE(second.GetCellValue(2, 1), QStringLiteral("50001"));
}

// The import lets events through as it reads: an Import or Export click that arrives meanwhile opens no
// second file dialog and starts nothing.
void TestAcsPersonFiles::clicksDuringAnImportWaitForItsEnd()
{
    PersonsSite site;
    QTemporaryDir in;
    const QString path = in.filePath(QStringLiteral("persons.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Header().join(',').toUtf8() + "\n");
    for (int i = 1; i <= 120; ++i)
        file.write(QStringLiteral("%1,Person %1,,,Plant,,,,,,,\n").arg(500 + i).toUtf8());
    // The file is closed here so that its buffered rows are on disk before the import opens it.
    file.close();

    int dialogs = 0;
    // This answerer stands in for AnswerFileDialogs because the file dialogs must be counted. Any
    // other kind of dialog is rejected and left out of the count.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        ++dialogs;
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    bool clickedMeanwhile = false;
    // A zero timer fires the next time events are processed. Nothing here does that before the
    // import starts, so both clicks arrive while it is reading.
    QTimer::singleShot(0, site.page.get(), [&] {
        clickedMeanwhile = true;
        site.page->OnClickImport();
        site.page->OnClickExport();
    });
    site.page->OnClickImport();
    // Without this check the test would also pass if the import never let events through, since
    // the clicks would then not have happened at all.
    QVERIFY(clickedMeanwhile);
    // Only the outer import asked for a file. A second import would have asked again, and so would
    // the export.
    QCOMPARE(dialogs, 1);
    QCOMPARE(site.store.GetAllPersonCount(), 120);
    QCOMPARE(site.env.Boxes().LastText(), QStringLiteral("It's successful to import.\r\nPersons taken: 120, rows refused: 0"));
}

// The page is made of widgets, so a QApplication has to exist before any test runs; this macro's
// main creates it. The moc output is included below because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(TestAcsPersonFiles)
#include "tst_acspersonfiles.moc"
