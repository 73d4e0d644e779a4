// The resident page's import and export: both file formats read back what they wrote (a comma in a name,
// manager cards, card numbers padded and cut), the row checks and their messages, the header check, the
// person limit reached in the middle of a file, residents the store refuses, failed exports; lists of any
// letter case in their ending, rows that are not UTF-8, formulas, hostile lists and workbooks, and the
// closing count of what was taken and what was not.
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/cvideotalkmanager.h"
#include "support/filedialoganswer.h"
#include "support/intercomresidentssite.h"
#include "support/korvanetestenv.h"
#include "support/residentstore.h"
#include "support/spreadsheetnames.h"
#include "support/testfiles.h"

#include <minizip/zip.h>
#include <sqlite3.h>

using MeridLogic::VideoTalkPerson_t;

namespace {

// Serves three ways: as the header of the lists written here, as the first line expected from a
// text export, and, split at its commas, as the first row of the workbooks.
const char kHeader[] = "Department,RoomCode,Name,Card No.,CardType";

// One installation with its resident store and resident page.
struct ResidentsPage
{
    // Declared first and so destroyed last: the store, the rights object and the page are all
    // built on what the site provides.
    IntercomResidentsSite site;
    std::unique_ptr<ResidentStore> store;
    std::unique_ptr<RightManagerAnalyse> rights;
    std::unique_ptr<VideoTalkPersonManager> page;

    // Builds in order of dependence: the site, then the store on its services, then the rights
    // object, then the page that points to both. Returns false when the site does not start or the
    // window is not exposed, so callers must check it before using the page.
    bool Start()
    {
        if (!site.Start())
            return false;
        store.reset(new ResidentStore(site.Services()));
        rights.reset(new RightManagerAnalyse(IntercomResidentsSite::Logic()));
        VideoTalkPersonManagerServices services;
        services.store = store->Get();
        services.rightManager = rights.get();
        page.reset(new VideoTalkPersonManager(services));
        page->resize(1115, 753);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return false;
        page->ReloadFirstPage();
        return true;
    }

    ~ResidentsPage()
    {
        // The answerer is global and would outlive this page. Click() leaves it set when its
        // button is not found, since QVERIFY returns before the reset there.
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        page.reset();
        rights.reset();
        store.reset();
    }

    MessageBoxAnswerer& Boxes() { return site.Env().Boxes(); }

    // The page's button of that object name, clicked with the file dialog answered by path.
    void Click(const char* button, const QString& path)
    {
        // Set before the click, because the import or export runs inside the click handler, file
        // dialog included; when mouseClick() returns, the dialog has already been answered.
        AnswerFileDialogs(path);
        auto* pushButton = page->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(pushButton);
        QTest::mouseClick(pushButton, Qt::LeftButton);
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    }
    void Import(const QString& path) { Click("m_btnImport", path); }
    void Export(const QString& path) { Click("m_btnExport", path); }

    // Gives the id of the last organisation in the path. It is also called with paths that exist
    // already, as the export test does to select a tree item.
    qint64 Organization(const QString& path) { return (*store)->AddOrganizationPath(path); }

    // A resident stored directly, as the add dialog would store it.
    qint64 Add(const QString& organization, const QString& room, const QString& name, const QString& card,
               int type = 0)
    {
        VideoTalkPerson_t person;
        person.organizationId = Organization(organization);
        person.roomCode = room.toStdString();
        person.name = name.toStdString();
        person.card.cardNo = card.toStdString();
        // The number is the one at the end of each Residents() text: 1 is written to a list as
        // Manager Card and 0 as Normal Card.
        person.card.cardType = type;
        (*store)->AddPerson(person);
        return person.id;
    }

    // Every stored resident as "path|room|name|card|type", read afresh from the intercom module, in the
    // store's order.
    QStringList Residents()
    {
        (*store)->ReloadPersons();
        // One page of 10000 is enough for the whole store, since that is the person limit the
        // import keeps to.
        std::vector<VideoTalkPerson_t> persons;
        (*store)->GetPage(10000, 1, persons);
        QStringList texts;
        for (const VideoTalkPerson_t& person : persons) {
            // An empty field leaves two bars side by side: a resident without a card reads
            // Estate|0101|Ann||0.
            texts << QStringList{(*store)->GetOrganizationPath(person.organizationId),
                                 QString::fromStdString(person.roomCode), QString::fromStdString(person.name),
                                 QString::fromStdString(person.card.cardNo),
                                 QString::number(person.card.cardType)}
                         .join(QLatin1Char('|'));
        }
        return texts;
    }
};

// Residents "p0", "p1", ... of room 1 without a card, written into the intercom module's store in one
// transaction (one by one through the module, each its own commit, they take most of a minute where every
// commit reaches the disk). False when they were not all written.
bool StoreResidents(const QString& configFolder, qint64 organization, int count)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(QDir(configFolder).filePath(QStringLiteral("VideoTalk.db")));
    // Opened without the create flag, so a wrong folder fails here instead of quietly making a
    // new, empty database.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so it has to be closed here
        // too; closing a null handle does nothing.
        sqlite3_close(db);
        return false;
    }
    // Waits up to two seconds for a lock held by another connection to the same file before giving
    // up.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* insert = nullptr;
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy database shows up here and not
    // halfway through the rows. The statement is prepared only once the transaction is open.
    bool written = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(db,
                                      "INSERT INTO vt_person (name, organization_id, room_code, card_no, card_type, "
                                      "card_status, device_ids) VALUES (?1, ?2, '1', '', 0, ?3, '')",
                                      -1, &insert, nullptr) == SQLITE_OK;
    for (int i = 0; written && i < count; ++i) {
        const QByteArray name = "p" + QByteArray::number(i);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because name is destroyed
        // at the end of each round.
        sqlite3_bind_text(insert, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, organization);
        sqlite3_bind_int(insert, 3, MeridLogic::VideoTalkCardNormal);
        // A statement that has been stepped must be reset before it can be bound and run again.
        // The first failure clears written and so ends the loop.
        written = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    // Finalized before the close, since sqlite3_close() refuses a connection that still has
    // statements. A null statement, left when preparing failed, is accepted.
    sqlite3_finalize(insert);
    // Commits only when every row went in; otherwise the close below rolls the open transaction
    // back and the store keeps none of them.
    written = written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return written;
}

// The box closing an import that reached its rows: the success text when there are no messages, what was
// taken and which rows were not (and from which row on nothing was read); then, as Told() gives them, the
// messages listed below it.
QString Result(const QString& messages, int taken, int read, const QString& refused = QString(), int unreadFrom = 0)
{
    // Result({}, 3, 3) gives the success text and then "Imported: 3 of 3 rows."; as soon as there
    // is a message the success text is left out and the count comes first.
    QString text = messages.isEmpty() ? QStringLiteral("It's successful to import.\r\n") : QString();
    text += QStringLiteral("Imported: %1 of %2 rows.").arg(taken).arg(read);
    if (!refused.isEmpty())
        text += QStringLiteral("\r\nNot imported: rows %1.").arg(refused);
    // Zero stands for a file read to its end. Rows count from 1 with the header as row 1, so no
    // data row can have the number 0.
    if (unreadFrom > 0)
        text += QStringLiteral("\r\nRows from %1 on were not read.").arg(unreadFrom);
    // Messages come as one text with a line break after each; skipping empty parts keeps the last
    // break from adding an empty list line.
    for (const QString& line : messages.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        text += QStringLiteral("\n- ") + line;
    return text;
}

// The boxes shown, each its text and then every line of its list, one "\n- " before each.
QStringList Told(const MessageBoxAnswerer& boxes)
{
    QStringList told;
    // Every box since the last Clear() is returned, so comparing with a list of one also proves
    // that no further box appeared.
    for (const ShownMessageBox& box : boxes.Shown()) {
        QString text = box.text;
        for (const QString& line : box.details)
            text += QStringLiteral("\n- ") + line;
        told << text;
    }
    return told;
}

// A workbook package as another program may write it: a first sheet and nothing else.
bool WriteSheet(const QString& path, const QByteArray& rows)
{
    // The rows go in as raw XML, so a test can write cells that the program's own writer is not
    // asked for here: formulas, kept values and row numbers far out of range.
    const QByteArray sheet = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const bool ok = zipOpenNewFileInZip64(zip, "xl/worksheets/sheet1.xml", nullptr, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
                    zipWriteInFileInZip(zip, sheet.constData(), unsigned(sheet.size())) == ZIP_OK &&
                    zipCloseFileInZip(zip) == ZIP_OK;
    // The close stands first in the condition so that it runs even after a failed write; with ok
    // in front, a failure would skip it and leave the file open.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Builds one row of inline text cells: row 4 with Estate, 0103 and Cy fills A4, B4 and C4. The
// column letter is counted up from A, so a row may have at most 26 cells, and the texts are not
// escaped, so they must not hold markup characters such as an ampersand.
QByteArray TextCells(int row, const QStringList& texts)
{
    QByteArray cells = "<row r=\"" + QByteArray::number(row) + "\">";
    for (int i = 0; i < texts.size(); ++i) {
        cells += "<c r=\"" + QByteArray(1, char('A' + i)) + QByteArray::number(row) + "\" t=\"inlineStr\"><is><t>" +
                 texts.at(i).toUtf8() + "</t></is></c>";
    }
    return cells + "</row>";
}

// Writes through the program's own workbook class, cell after cell from left to right. Each row
// must therefore hand over exactly five cells: value() fills a short row with empty texts, and a
// sixth text is dropped.
bool WriteWorkbook(const QString& path, const QList<QStringList>& rows)
{
    Facetta::ZrExcelFunction excel;
    if (!excel.OpenExcel(path, true))
        return false;
    excel.BeginAddMemory(5, 1, 1);
    for (const QStringList& row : rows) {
        for (int column = 0; column < 5; ++column)
            excel.AddCellValue(row.value(column));
    }
    return excel.EndAddMemoryAndSave() && excel.SaveExcel();
}

} // namespace

class TestVideoTalkPersonImport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exportedFilesImportElsewhere_data();
    void exportedFilesImportElsewhere();
    void namesASpreadsheetWouldRunComeBackAsTheyWent_data();
    void namesASpreadsheetWouldRunComeBackAsTheyWent();
    void rowsAreCheckedAndPrepared_data();
    void rowsAreCheckedAndPrepared();
    void theHeaderIsChecked_data();
    void theHeaderIsChecked();
    void theLimitStopsAnImportMidway();
    void residentsTheStoreRefusesAreNamed();
    void missingOrganisationsAreMadeUnderExistingOnes();
    void workbookFailuresAreTold();
    void otherEndingsStartNothing();
    void anUnclosedQuoteEndsTheImportAtOnce();
    void rowsThatAreNotUtf8AreRefused();
    void formulasGiveTheirKeptValue();
    void failedExportsAreTold();
    void manyRefusedRowsAreListedBelowTheSummary();

private:
    std::unique_ptr<ResidentsPage> m_page;
    // One folder serves the whole run, unlike the page, which is new for each test. A name used
    // again, such as header.csv for each data row, is overwritten.
    QTemporaryDir m_files;
};

void TestVideoTalkPersonImport::init()
{
    m_page.reset(new ResidentsPage);
    QVERIFY(m_page->Start());
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);
}

void TestVideoTalkPersonImport::cleanup()
{
    m_page.reset();
    // The version is a static setting that workbookFailuresAreTold() switches to none. Restoring
    // it here covers the case where that test stops before its own restore.
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);
}

void TestVideoTalkPersonImport::exportedFilesImportElsewhere_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "residents.csv";
    QTest::newRow("workbook") << "residents.xlsx";
}

void TestVideoTalkPersonImport::exportedFilesImportElsewhere()
{
    QFETCH(QString, fileName);
    const QString path = m_files.filePath(fileName);
    // Refers to the object m_page holds now, so it must not be used after the reset further down;
    // what is needed later is copied into stored before that.
    ResidentsPage& first = *m_page;
    // Between them the three residents hold a comma, quotes, a leading zero, a manager card
    // without a room and a resident without a card.
    first.Add("Estate\\B1", "0101", "Lee, Ann", "00000123");
    first.Add("Estate\\B2", "", "Bo \"B\" Cho", "12345678", 1);
    first.Add("Estate\\B1", "12", "Cy", "");
    // Export lists every resident in the store's order, whatever the page shows.
    (*first.store)->SetSortOrder(2, 1);
    // Selects an organisation with one of the three residents; an export that followed the page's
    // choice would write one row instead of three.
    first.page->OnClickDepTreeItem(first.Organization("Estate\\B2"));
    first.Export(path);
    QCOMPARE(Told(first.Boxes()), QStringList{"It's successful to export."});
    RightDownProcessWidget* progress = first.rights->GetDownloadProgress(first.page.get());
    QVERIFY(progress && !progress->isVisible());
    // The progress window is hidden again but still there, so its last text can be read after the
    // export has ended.
    QCOMPARE(progress->RowText(0), QStringLiteral("Finish.:100%"));
    const QStringList stored = first.Residents();
    QCOMPARE(stored, (QStringList{"Estate\\B2||Bo \"B\" Cho|12345678|1", "Estate\\B1|12|Cy||0",
                                  "Estate\\B1|0101|Lee, Ann|00000123|0"}));
    if (fileName.endsWith(QLatin1String(".csv"))) {
        // Fields that hold a comma or quote are quoted; the rest are written bare.
        QCOMPARE(QString::fromUtf8(TestFiles::ReadAll(path)),
                 QString::fromUtf8(kHeader) + "\n"
                     "Estate\\B2,,\"Bo \"\"B\"\" Cho\",12345678,Manager Card\n"
                     "Estate\\B1,12,Cy,,Normal Card\n"
                     "Estate\\B1,0101,\"Lee, Ann\",00000123,Normal Card\n");
    }

    // The old installation must be gone before the new one is built. With the second line alone,
    // the new object would be constructed while the old one still exists, and both use the static
    // logic of IntercomResidentsSite.
    m_page.reset();
    m_page.reset(new ResidentsPage);
    QVERIFY(m_page->Start());
    ResidentsPage& second = *m_page;
    second.Import(path);
    QCOMPARE(Told(second.Boxes()), QStringList{Result({}, 3, 3)});
    progress = second.rights->GetDownloadProgress(second.page.get());
    QVERIFY(progress && !progress->isVisible());
    (*second.store)->SetSortOrder(2, 1);
    // The lists compare equal only because the second store was given the same sort order as the
    // first just above.
    QCOMPARE(second.Residents(), stored);
}

void TestVideoTalkPersonImport::namesASpreadsheetWouldRunComeBackAsTheyWent_data()
{
    // The same two file names serve here; the files are written again, over those of the earlier
    // test.
    exportedFilesImportElsewhere_data();
}

void TestVideoTalkPersonImport::namesASpreadsheetWouldRunComeBackAsTheyWent()
{
    QFETCH(QString, fileName);
    const QString path = m_files.filePath(fileName);
    int room = 100;
    // Each case is used twice, as organisation and as resident name, so both text columns of the
    // list carry it. Rooms start at 101.
    for (const SpreadsheetNames::Case& c : SpreadsheetNames::kCases)
        m_page->Add(QString::fromUtf8(c.name), QString::number(++room), QString::fromUtf8(c.name), QString());
    m_page->Export(path);
    QCOMPARE(Told(m_page->Boxes()), QStringList{"It's successful to export."});
    const QStringList stored = m_page->Residents();
    // Guards the comparison at the end: a case refused by the store would be missing on both sides
    // and go unnoticed.
    QCOMPARE(stored.size(), int(std::size(SpreadsheetNames::kCases)));

    m_page.reset();
    m_page.reset(new ResidentsPage);
    QVERIFY(m_page->Start());
    // The new installation starts empty, so whatever it lists after the import can only have come
    // from the file.
    QVERIFY(m_page->Residents().isEmpty());
    m_page->Import(path);
    QCOMPARE(Told(m_page->Boxes()), QStringList{Result({}, stored.size(), stored.size())});
    // The names are back in their original form, so any mark the text export put in front of them
    // was taken off again by the import.
    QCOMPARE(m_page->Residents(), stored);
}

void TestVideoTalkPersonImport::rowsAreCheckedAndPrepared_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("result");
    const QString ok = Result({}, 1, 1);
    // Builds the result for a single refused row: none of one taken, and row 2 named, because the
    // header counts as row 1.
    auto refused = [](const char* messages) { return Result(QString::fromUtf8(messages), 0, 1, "2"); };

    // The import pads as the edit field does: 123 gets five zeros to make eight digits.
    QTest::newRow("short card padded") << QByteArray("Estate,0101,Ann,123,Normal Card") << QStringList{"Estate|0101|Ann|00000123|0"}
                                       << ok;
    // A card that is too long is cut to its first eight digits and the row is taken, whereas a
    // name or room that is too long refuses its row.
    QTest::newRow("long card cut") << QByteArray("Estate,0101,Ann,1234567890,Normal Card")
                                   << QStringList{"Estate|0101|Ann|12345678|0"} << ok;
    QTest::newRow("card 0 is none") << QByteArray("Estate,0101,Ann,0,Normal Card") << QStringList{"Estate|0101|Ann||0"}
                                    << ok;
    QTest::newRow("zeros are none") << QByteArray("Estate,0101,Ann,00000000,") << QStringList{"Estate|0101|Ann||0"}
                                    << ok;
    // Letters in a card keep their case: 1a2b becomes 00001a2b, although typing it into the field
    // would raise it.
    QTest::newRow("cells trimmed, extra columns ignored")
        << QByteArray(" Estate , 0101 , Ann , 1a2b , Normal Card ,x,y") << QStringList{"Estate|0101|Ann|00001a2b|0"}
        << ok;
    // Three cells are the least a row may have; the missing card and card type then read as no
    // card and a normal one.
    QTest::newRow("three cells") << QByteArray("Estate,0101,Ann") << QStringList{"Estate|0101|Ann||0"} << ok;
    // The given room 0101 is dropped for a manager card, so the stored text has nothing between
    // the first two bars.
    QTest::newRow("manager card keeps no room") << QByteArray("Estate,0101,Bo,77,Manager Card")
                                                << QStringList{"Estate||Bo|00000077|1"} << ok;
    QTest::newRow("manager card needs no room") << QByteArray("Estate,,Bo,77,Manager Card")
                                                << QStringList{"Estate||Bo|00000077|1"} << ok;
    // The type text is compared with its letter case. In small letters it counts as a normal card,
    // and a normal card needs a room.
    QTest::newRow("other type names are normal") << QByteArray("Estate,,Bo,77,manager card")
                                                 << QStringList{} << refused("[Bo]Room code can't be null!\r\n");
    QTest::newRow("quoted name") << QByteArray("Estate,0101,\"Lee, \"\"Ann\"\"\",123,Normal Card")
                                 << QStringList{"Estate|0101|Lee, \"Ann\"|00000123|0"} << ok;
    // A file of the old bare form reads as it always did: the comma shifts the columns.
    QTest::newRow("bare comma shifts") << QByteArray("Estate,0101,Lee, Ann,123,Normal Card")
                                       << QStringList{"Estate|0101|Lee|00000Ann|0"} << ok;
    // The message about a missing room also stands for rooms that are present but unusable: one
    // with a dash here, and a zero in the next case.
    QTest::newRow("room with dash") << QByteArray("Estate,1-2,Ann,123,Normal Card") << QStringList{}
                                    << refused("[Ann]Room code can't be null!\r\n");
    QTest::newRow("room 0") << QByteArray("Estate,0,Ann,123,Normal Card") << QStringList{}
                            << refused("[Ann]Room code can't be null!\r\n");
    // With too few cells there may be no name to put in brackets, so this message gives the row
    // number instead.
    QTest::newRow("two cells refused") << QByteArray("Estate,0101") << QStringList{}
                                       << refused("Row 2 has fewer than 3 columns.\r\n");
    // A row of blank cells counts neither as read nor as refused, so the box says success with 0
    // of 0 rows.
    QTest::newRow("blank line skipped") << QByteArray(" , ,") << QStringList{} << Result({}, 0, 0);
    QTest::newRow("no name") << QByteArray("Estate,0101, ,123,Normal Card") << QStringList{}
                             << refused("[]User name can't be null!\r\n");
    // The list says 99 while the resident set up by the test holds 00000099; they clash because
    // the number is padded before it is compared.
    QTest::newRow("card in use") << QByteArray("Estate,0101,Ann,99,Normal Card") << QStringList{}
                                 << refused("[Ann]Card number is repeate!\r\n");
    // Cells are kept to what the resident dialog takes: a longer one refuses its row.
    QTest::newRow("name longer than the dialog's ten") << QByteArray("Estate,0101,Annabelle Lee,123,Normal Card")
                                                       << QStringList{}
                                                       << refused("Row 2: \"Name\" is longer than 10 characters\r\n");
    // 01011 has five digits and is refused for its length, not shortened to four as the edit field
    // does while typing.
    QTest::newRow("room of five digits") << QByteArray("Estate,01011,Ann,123,Normal Card") << QStringList{}
                                         << refused("Row 2: \"RoomCode\" is longer than 4 characters\r\n");
    // This limit is in bytes, not characters: "Tower Block Number Seven" is 24 bytes long. A name
    // with letters beyond ASCII reaches it with fewer characters.
    QTest::newRow("organisation name over 20 bytes")
        << QByteArray("Estate\\Tower Block Number Seven,0101,Ann,123,Normal Card") << QStringList{}
        << refused("Row 2: \"Department\" is longer than 20 bytes\r\n");
    // The message is the same as for a name of 13 characters and does not repeat the name, so the
    // box stays small whatever the cell holds.
    QTest::newRow("a name of a million characters") << QByteArray("Estate,0101,") + QByteArray(1000000, 'n') + ",1,"
                                                    << QStringList{}
                                                    << refused("Row 2: \"Name\" is longer than 10 characters\r\n");
    // The checks do not stop at the first failure: name, room and card each add their message, in
    // that order, yet the row is counted as refused once.
    QTest::newRow("all three checks") << QByteArray("Estate,x,,99,Normal Card") << QStringList{}
                                      << refused("[]User name can't be null!\r\n[]Room code can't be null!\r\n"
                                                 "[]Card number is repeate!\r\n");
}

void TestVideoTalkPersonImport::rowsAreCheckedAndPrepared()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, stored);
    QFETCH(QString, result);
    ResidentsPage& site = *m_page;
    // A resident holding card 00000099 elsewhere.
    site.Add("Other", "0202", "Holder", "00000099");
    const QString path = m_files.filePath(QStringLiteral("rows.csv"));
    QVERIFY(TestFiles::WriteAll(path, QByteArray(kHeader) + "\n" + line + "\n"));
    site.Import(path);
    QCOMPARE(Told(site.Boxes()), QStringList{result});
    // Listed by organisation name: Estate before Other.
    stored.append(QStringLiteral("Other|0202|Holder|00000099|0"));
    // The resident holding the card must come out unchanged in every case; for a refused row that
    // is the whole list.
    QCOMPARE(site.Residents(), stored);
}

void TestVideoTalkPersonImport::theHeaderIsChecked_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same texts") << QByteArray(kHeader) << true;
    // Header texts are compared without regard to letter case, and further columns after the fifth
    // are accepted.
    QTest::newRow("other letter case, more columns") << QByteArray("DEPARTMENT,roomcode,name,card no.,cardtype,x") << true;
    // All five header columns are needed, although a data row may stop after the third.
    QTest::newRow("four columns") << QByteArray("Department,RoomCode,Name,Card No.") << false;
    QTest::newRow("other order") << QByteArray("RoomCode,Department,Name,Card No.,CardType") << false;
}

void TestVideoTalkPersonImport::theHeaderIsChecked()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, accepted);
    ResidentsPage& site = *m_page;
    const QString path = m_files.filePath(QStringLiteral("header.csv"));
    // The row below the header is a good one, so the header alone decides whether it is stored.
    QVERIFY(TestFiles::WriteAll(path, header + "\nEstate,0101,Ann,123,Normal Card\n"));
    site.Import(path);
    if (accepted) {
        QCOMPARE(Told(site.Boxes()), QStringList{Result({}, 1, 1)});
        QCOMPARE(site.Residents(), QStringList{"Estate|0101|Ann|00000123|0"});
    } else {
        // A wrong header ends the import before any row, so the box holds this message alone,
        // without a count.
        QCOMPARE(Told(site.Boxes()), QStringList{"The column header of the import file is incorrect!\r\n"});
        QVERIFY(site.Residents().isEmpty());
    }

    // The workbook's first row is checked the same way.
    site.Boxes().Clear();
    const QString book = m_files.filePath(QStringLiteral("header.xlsx"));
    // WriteWorkbook() writes five columns: the sixth header text is dropped here, and the header
    // of four columns gets an empty fifth cell, which must be refused just the same.
    QVERIFY(WriteWorkbook(book, {QString::fromUtf8(header).split(QLatin1Char(',')),
                                 {"Estate", "0102", "Bo", "124", "Normal Card"}}));
    site.Import(book);
    if (accepted) {
        QCOMPARE(Told(site.Boxes()), QStringList{Result({}, 1, 1)});
        // Two residents: room 0101 from the text file above and 0102 from this workbook.
        QCOMPARE(site.Residents().size(), 2);
    } else {
        QCOMPARE(Told(site.Boxes()), QStringList{"The column header of the import file is incorrect!\r\n"});
        QVERIFY(site.Residents().isEmpty());
    }
}

void TestVideoTalkPersonImport::theLimitStopsAnImportMidway()
{
    ResidentsPage& site = *m_page;
    const qint64 organization = site.Organization("Estate");
    // 9998 residents leave exactly two places below the limit of 10000.
    QVERIFY(StoreResidents(site.site.Env().ConfigDir(), organization, 9998));
    (*site.store)->ReloadPersons();
    // The rows were written past the store object, which is why it was reloaded first; this check
    // makes sure it now counts them.
    QCOMPARE((*site.store)->GetAllPersonCount(), quint64(9998));

    const QString path = m_files.filePath(QStringLiteral("limit.csv"));
    // a and b in rows 2 and 3 bring the count to 10000. c in row 4 meets the limit and ends the
    // reading, so d in row 5 is not looked at either, and the result says 2 of 2 with rows from 4
    // on unread.
    QVERIFY(TestFiles::WriteAll(path, QByteArray(kHeader) + "\nEstate,1,a,,\nEstate,1,b,,\nEstate,1,c,,\nEstate,1,d,,\n"));
    site.Import(path);
    QCOMPARE(Told(site.Boxes()),
             QStringList{Result("The max count of persons is 10000.\r\n", 2, 2, QString(), 4)});
    const QStringList stored = site.Residents();
    QCOMPARE(stored.size(), 10000);
    QVERIFY(stored.contains("Estate|1|a||0") && stored.contains("Estate|1|b||0"));
    QVERIFY(!stored.contains("Estate|1|c||0") && !stored.contains("Estate|1|d||0"));
}

void TestVideoTalkPersonImport::residentsTheStoreRefusesAreNamed()
{
    ResidentsPage& site = *m_page;
    // The organisation is made before the refusal is switched on, so the import finds it in place
    // and what fails is the saving of residents.
    site.Organization("Estate");
    IntercomResidentsSite::Talk()->SetPersonStoreRefusing(true);
    const QString path = m_files.filePath(QStringLiteral("refused.csv"));
    // Row 3 has neither name nor room, so it fails the checks before the store is asked. The
    // result must list its two messages between the store's refusals of rows 2 and 4.
    QVERIFY(TestFiles::WriteAll(path, QByteArray(kHeader) + "\nEstate,0101,Ann,123,Normal Card\nEstate,,,,\n"
                                                  "Estate,0102,Bo,124,Normal Card\n"));
    site.Import(path);
    // Not shown as a success: each refused resident is named with the row's own messages.
    QCOMPARE(Told(site.Boxes()),
             QStringList{Result("[Ann]Failed to save the person.\r\n[]User name can't be null!\r\n"
                                "[]Room code can't be null!\r\n[Bo]Failed to save the person.\r\n",
                                0, 3, "2, 3, 4")});
    // Switched off on the shared module before the list is read again, so the empty result speaks
    // of what was stored.
    IntercomResidentsSite::Talk()->SetPersonStoreRefusing(false);
    QVERIFY(site.Residents().isEmpty());
    // The count is checked beside the list: a refused resident must not remain in the store
    // object's own total either.
    QCOMPARE((*site.store)->GetAllPersonCount(), quint64(0));
}

void TestVideoTalkPersonImport::missingOrganisationsAreMadeUnderExistingOnes()
{
    ResidentsPage& site = *m_page;
    const qint64 estate = site.Organization("Estate");
    const QString path = m_files.filePath(QStringLiteral("tree.csv"));
    // The first path has blanks around its parts and a separator at its end. Each part is trimmed
    // and the empty last one ignored, so rows 2 and 3 name the same organisation, Estate\B2.
    QVERIFY(TestFiles::WriteAll(path, QByteArray(kHeader) + "\n Estate \\ B2 \\ ,0101,Ann,123,Normal Card\n"
                                                  "Estate\\B2,0102,Bo,124,Normal Card\n"
                                                  "Estate\\B3,,Cy,125,Normal Card\n"));
    site.Import(path);
    QCOMPARE(Told(site.Boxes()), QStringList{Result("[Cy]Room code can't be null!\r\n", 2, 3, "4")});
    VideoTalkOrganization_t b2;
    // Looked up below the id that Estate had before the import, so B2 was hung under the existing
    // Estate and not under a second one of that name.
    QVERIFY((*site.store)->FindOrganization(estate, "B2", b2));
    // The refused row's organisation was made before the row was checked.
    VideoTalkOrganization_t b3;
    QVERIFY((*site.store)->FindOrganization(estate, "B3", b3));
    // Within an organisation the higher room comes first.
    QCOMPARE(site.Residents(), (QStringList{"Estate\\B2|0102|Bo|00000124|0", "Estate\\B2|0101|Ann|00000123|0"}));
    // The tree was reloaded to show the new organisations.
    auto* tree = site.page->DepartmentTree()->findChild<QTreeWidget*>();
    QVERIFY(tree);
    // Without the recursive flag findItems() looks at top-level items alone, and B3 sits below
    // Estate.
    QVERIFY(!tree->findItems(QStringLiteral("B3"), Qt::MatchRecursive).isEmpty());
}

void TestVideoTalkPersonImport::workbookFailuresAreTold()
{
    ResidentsPage& site = *m_page;
    const QString book = m_files.filePath(QStringLiteral("book.xlsx"));
    // The workbook itself is in order, so the setting changed next is the sole reason for the
    // failure.
    QVERIFY(WriteWorkbook(book, {QString::fromUtf8(kHeader).split(QLatin1Char(',')),
                                 {"Estate", "0101", "Ann", "123", "Normal Card"}}));
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNone);
    site.Import(book);
    QCOMPARE(Told(site.Boxes()), QStringList{"The excel application is not found.\r\n"});
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);

    site.Boxes().Clear();
    const QString broken = m_files.filePath(QStringLiteral("broken.xlsx"));
    QVERIFY(TestFiles::WriteAll(broken, "not a workbook"));
    site.Import(broken);
    Facetta::ZrExcelFunction reader;
    // The same file is opened directly to get the reader's own reason, so the expected box follows
    // its wording and the test holds no copy of it.
    QVERIFY(!reader.OpenExcel(broken, false));
    QCOMPARE(Told(site.Boxes()), QStringList{reader.GetErrorMsg() + "\r\n"});
    QVERIFY(site.Residents().isEmpty());

    // A small workbook naming the last row a sheet reference can hold ends at once with the reader's
    // reason, and nothing is taken.
    site.Boxes().Clear();
    const QString far = m_files.filePath(QStringLiteral("far.xlsx"));
    // 2147483647 is the largest signed 32-bit number, far beyond the 1048576 rows of a sheet. Row
    // 2 is a good resident, so an empty store afterwards shows that the file is refused as a
    // whole.
    QVERIFY(WriteSheet(far, TextCells(1, QString::fromUtf8(kHeader).split(QLatin1Char(','))) +
                                TextCells(2, {"Estate", "0101", "Ann", "123", "Normal Card"}) +
                                "<row r=\"2147483647\"><c r=\"C2147483647\" t=\"inlineStr\"><is><t>x</t></is></c></row>"));
    QElapsedTimer timer;
    timer.start();
    site.Import(far);
    // The generous bound tells an immediate refusal from a walk through some two billion row
    // numbers.
    QVERIFY(timer.elapsed() < 10000);
    QVERIFY(!reader.OpenExcel(far, false));
    QVERIFY(reader.GetErrorMsg().contains(QLatin1String("beyond the 1048576 rows")));
    QCOMPARE(Told(site.Boxes()), QStringList{reader.GetErrorMsg() + "\r\n"});
    QVERIFY(site.Residents().isEmpty());
}

void TestVideoTalkPersonImport::otherEndingsStartNothing()
{
    ResidentsPage& site = *m_page;
    // An export with no residents writes no file in any case, so one is stored to make the missing
    // files below mean something.
    site.Add("Estate", "0101", "Ann", "00000123");
    // The last suffix decides: list.csv.txt counts as a text of another kind, not as a list.
    for (const char* name : {"list.txt", "list", "list.csv.txt"}) {
        const QString path = m_files.filePath(QLatin1String(name));
        QVERIFY(TestFiles::WriteAll(path, QByteArray(kHeader) + "\nEstate,0102,Bo,124,Normal Card\n"));
        site.Import(path);
        // A name without a suffix is exported as the filter's workbook (below).
        if (QFileInfo(path).suffix().isEmpty())
            continue;
        site.Export(m_files.filePath(QLatin1String("out_") + QLatin1String(name)));
        QVERIFY(!QFile::exists(m_files.filePath(QLatin1String("out_") + QLatin1String(name))));
    }
    QVERIFY(Told(site.Boxes()).isEmpty());
    // No progress window exists yet, so neither the imports nor the exports above got as far as
    // starting.
    QVERIFY(!site.rights->GetDownloadProgress(site.page.get()));
    QCOMPARE(site.Residents().size(), 1);
    // The name has no suffix, so the export adds .xlsx to it; the file must appear under that name
    // and not under the bare one.
    site.Export(m_files.filePath(QStringLiteral("out_list")));
    QVERIFY(!QFile::exists(m_files.filePath(QStringLiteral("out_list"))));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_files.filePath(QStringLiteral("out_list.xlsx"))).size() > 0, 10000);
    QTRY_COMPARE(Told(site.Boxes()), QStringList{QStringLiteral("It's successful to export.")});
    site.Boxes().Clear();

    // Endings in another letter case are the same lists.
    const QString text = m_files.filePath(QStringLiteral("LIST.CSV"));
    QVERIFY(TestFiles::WriteAll(text, QByteArray(kHeader) + "\nEstate,0102,Bo,124,Normal Card\n"));
    site.Import(text);
    const QString book = m_files.filePath(QStringLiteral("List.XLSX"));
    QVERIFY(WriteWorkbook(book, {QString::fromUtf8(kHeader).split(QLatin1Char(',')),
                                 {"Estate", "0103", "Cy", "125", "Normal Card"}}));
    site.Import(book);
    site.Export(m_files.filePath(QStringLiteral("OUT.CSV")));
    QCOMPARE(Told(site.Boxes()),
             (QStringList{Result({}, 1, 1), Result({}, 1, 1), "It's successful to export."}));
    // Ann from the start, Bo from LIST.CSV and Cy from List.XLSX.
    QCOMPARE(site.Residents().size(), 3);
    QVERIFY(TestFiles::ReadAll(m_files.filePath(QStringLiteral("OUT.CSV"))).contains("Estate,0103,Cy,00000125"));
    site.Boxes().Clear();

    // An empty text file imports nothing, successfully.
    const QString empty = m_files.filePath(QStringLiteral("empty.csv"));
    // A file of no bytes is not held to the header check, and its box has the success text without
    // a count, unlike a list whose rows are all blank.
    QVERIFY(TestFiles::WriteAll(empty, QByteArray()));
    site.Import(empty);
    QCOMPARE(Told(site.Boxes()), QStringList{"It's successful to import."});
    QCOMPARE(site.Residents().size(), 3);
}

void TestVideoTalkPersonImport::failedExportsAreTold()
{
    ResidentsPage& site = *m_page;
    // With no resident there is nothing to write, and that is no failure.
    const QString csv = m_files.filePath(QStringLiteral("none.csv"));
    site.Export(csv);
    site.Export(m_files.filePath(QStringLiteral("none.xlsx")));
    QCOMPARE(Told(site.Boxes()), (QStringList{"It's successful to export.", "It's successful to export."}));
    // The success box does not mean a file: with nothing to write, none is created, not even one
    // with a header.
    QVERIFY(!QFile::exists(csv));
    QVERIFY(!QFile::exists(m_files.filePath(QStringLiteral("none.xlsx"))));

    site.Boxes().Clear();
    site.Add("Estate", "0101", "Ann", "00000123");
    const QString missing = m_files.filePath(QStringLiteral("no/such/folder/"));
    site.Export(missing + "list.csv");
    site.Export(missing + "list.xlsx");
    // Each says which folder it could not write into, as the other exports do.
    auto toldFolder = [&](const QString& lead, const QString& reason) {
        // Looks through all boxes for one that starts with the lead and ends with the reason. The
        // order of the two exports does not matter, and the path of the temporary folder in
        // between need not be known.
        const QStringList told = Told(site.Boxes());
        const QString start = lead + QStringLiteral("\nThe folder ");
        for (const QString& text : told) {
            if (text.startsWith(start) && text.endsWith(reason))
                return true;
        }
        qWarning() << told;
        return false;
    };
    const QString gone = QStringLiteral("no/such/folder does not exist.\r\n");
    // One box for each export; the two lines below then tell them apart by their lead text, the
    // first for the text file and the second for the workbook.
    QCOMPARE(site.Boxes().Shown().size(), 2);
    QVERIFY(toldFolder(QStringLiteral("Cannot open file for writing."), gone));
    QVERIFY(toldFolder(QStringLiteral("Failure to open,be sure to close file."), gone));
    site.Boxes().Clear();
    // A folder the operator may not write into (as root every folder takes files: then it is left out).
    const QString locked = m_files.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    // Read and enter without write: the folder can be found and opened, but no file can be made in
    // it.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(locked).isWritable()) {
        site.Export(locked + "/list.csv");
        site.Export(locked + "/list.xlsx");
        const QString refused = QStringLiteral("locked cannot be written into.\r\n");
        QCOMPARE(site.Boxes().Shown().size(), 2);
        QVERIFY(toldFolder(QStringLiteral("Cannot open file for writing."), refused));
        QVERIFY(toldFolder(QStringLiteral("Failure to open,be sure to close file."), refused));
        site.Boxes().Clear();
    }
    // Stands outside the condition, so the folder is writable again whether or not the exports
    // into it were tried.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An import of a file that cannot be read says so the same way.
    site.Import(missing + "list.csv");
    QCOMPARE(Told(site.Boxes()), QStringList{"Cannot open file for writing.\r\n"});
}

void TestVideoTalkPersonImport::anUnclosedQuoteEndsTheImportAtOnce()
{
    ResidentsPage& site = *m_page;
    // The quote before Ann in row 2 opens a value that nothing closes, so all that follows, line
    // breaks included, would belong to that one name.
    QByteArray list = QByteArray(kHeader) + "\nEstate,0101,\"Ann,123,Normal Card\n";
    for (int i = 0; i < 20000; ++i)
        list += "Estate," + QByteArray::number(i + 1) + ",p" + QByteArray::number(i) + ",,Normal Card\n";
    const QString path = m_files.filePath(QStringLiteral("unclosed.csv"));
    QVERIFY(TestFiles::WriteAll(path, list));
    QElapsedTimer timer;
    timer.start();
    site.Import(path);
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    // There is no count and no list of rows: the import stops before taking any, also those that
    // would read well by themselves.
    QCOMPARE(Told(site.Boxes()),
             QStringList{"The list is not read: the quoted value that begins in row 2 is never closed. "
                         "Nothing was imported.\r\n"});
    QVERIFY(site.Residents().isEmpty());
}

void TestVideoTalkPersonImport::rowsThatAreNotUtf8AreRefused()
{
    // A Latin-1 name and a broken UTF-8 sequence are refused by their rows, not stored with replacement
    // characters; the UTF-8 rows around them are taken.
    ResidentsPage& site = *m_page;
    const QString path = m_files.filePath(QStringLiteral("latin1.csv"));
    // Byte F6 is the letter ö in Latin-1 but cannot stand in UTF-8; C3 announces a second byte
    // that 28, a bracket, cannot be. Row 5 has the same name properly encoded as C3 B6. Each hex
    // escape ends where it does because r and x are no hex digits; a letter from a to f after it
    // would be drawn into the number.
    QVERIFY(TestFiles::WriteAll(path, QByteArray(kHeader) + "\nEstate,0101,Ann,1,Normal Card\n"
                                                  "Estate,0102,J\xF6rg,2,Normal Card\n"
                                                  "Estate,0103,\xC3\x28x,3,Normal Card\n"
                                                  "Estate,0104,J\xC3\xB6rg,4,Normal Card\n"));
    site.Import(path);
    QCOMPARE(Told(site.Boxes()),
             QStringList{Result("Row 3 is not UTF-8 text; save the list as UTF-8 to import this row.\r\n"
                                "Row 4 is not UTF-8 text; save the list as UTF-8 to import this row.\r\n",
                                2, 4, "3, 4")});
    QCOMPARE(site.Residents(), (QStringList{"Estate|0104|J\u00f6rg|00000004|0", "Estate|0101|Ann|00000001|0"}));
}

void TestVideoTalkPersonImport::formulasGiveTheirKeptValue()
{
    ResidentsPage& site = *m_page;
    const QString path = m_files.filePath(QStringLiteral("formulas.xlsx"));
    // Row 2 has formulas with their kept values, Estate and ANN, which are taken as the cell
    // texts. In row 3 the name is a formula without a value, so the row is refused rather than
    // stored without a name. Row 4 is plain text.
    QVERIFY(WriteSheet(path, TextCells(1, QString::fromUtf8(kHeader).split(QLatin1Char(','))) +
                                 "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>\"Estate\"</f><v>Estate</v></c>"
                                 "<c r=\"B2\"><v>101</v></c><c r=\"C2\" t=\"str\"><f>UPPER(\"ann\")</f><v>ANN</v></c></row>"
                                 "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Estate</t></is></c>"
                                 "<c r=\"B3\"><v>102</v></c><c r=\"C3\"><f>UPPER(\"bo\")</f></c></row>" +
                                 TextCells(4, {"Estate", "0103", "Cy"})));
    site.Import(path);
    QCOMPARE(Told(site.Boxes()),
             QStringList{Result("Row 3 holds a formula saved without its value; open the workbook in its "
                                "program and save it again to import this row.\r\n",
                                2, 3, "3")});
    // The numeric cell 101 has no leading zero to give, while the text cell 0103 keeps its own.
    QCOMPARE(site.Residents(), (QStringList{"Estate|101|ANN||0", "Estate|0103|Cy||0"}));
}

void TestVideoTalkPersonImport::manyRefusedRowsAreListedBelowTheSummary()
{
    ResidentsPage& site = *m_page;
    site.Organization("Estate");
    const int kRows = 5000;
    // One good row comes first, as row 2; the 5000 without a room are rows 3 to 5002.
    QByteArray list = QByteArray(kHeader) + "\nEstate,0101,Ann,123,Normal Card\n";
    for (int i = 0; i < kRows; ++i)
        list += "Estate,,p" + QByteArray::number(i) + ",,Normal Card\n";
    const QString path = m_files.filePath(QStringLiteral("refused-rows.csv"));
    QVERIFY(TestFiles::WriteAll(path, list));

    // The box itself, as the operator gets it: no answerer reads it before it is built and shown.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    QString summary;
    QStringList lines;
    // Stays at -1 when the box has no list, so the check at the end fails for a missing list as
    // well as for one that does not scroll.
    int scrollRange = -1;
    QSize shown;
    bool summaryWhole = false;
    // With no message box answerer set, both dialogs of the import arrive here: first the file
    // dialog, then the closing box. The function holds references to the locals above, so it has
    // to be removed before the test returns.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->selectFile(path);
            return int(QDialog::Accepted);
        }
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
        // Any other dialog is turned away at once, so an unexpected one leads to failed checks
        // below and not to an endless wait.
        if (box == nullptr)
            return int(QDialog::Rejected);
        // Sizes, text heights and the scroll range are settled only once the box has been laid out
        // and shown, so they are read after this wait.
        if (!QTest::qWaitForWindowExposed(box))
            return int(QDialog::Rejected);
        summary = box->Text();
        shown = box->size();
        // None of the summary's lines is cut off.
        auto* text = box->findChild<QLabel*>(QStringLiteral("LXMessageBoxText"));
        // Compares the label's height with what its text needs when wrapped at the present width;
        // a smaller label would cut lines off.
        summaryWhole = text != nullptr && text->height() >= text->heightForWidth(text->width());
        if (QListWidget* details = box->DetailsList()) {
            for (int row = 0; row < details->count(); ++row)
                lines << details->item(row)->text();
            // The scroll bar's maximum is above 0 only when the list has more lines than fit in
            // view.
            scrollRange = details->verticalScrollBar()->maximum();
            box->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/resident-import-refused-summary.png"));
        }
        box->Press(LXGUI::LXMessageBox::Yes);
        return int(LXGUI::LXMessageBox::Yes);
    });
    QTest::mouseClick(site.page->findChild<QPushButton*>(QStringLiteral("m_btnImport")), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);

    // What was taken is read first, in view; each refused row is a line of the list, which scrolls.
    QVERIFY2(summary.startsWith(QStringLiteral("Imported: 1 of %1 rows.\r\nNot imported: rows 3, 4, 5,").arg(kRows + 1)),
             qPrintable(summary.left(300)));
    // The reasons belong in the list; the summary gives just the count and the row numbers.
    QVERIFY2(!summary.contains(QLatin1String("can't be null")), qPrintable(summary.left(300)));
    QVERIFY(summaryWhole);
    // One line for each refused row, from p0 to p4999, none left out or merged.
    QCOMPARE(lines.size(), kRows);
    QCOMPARE(lines.first(), QStringLiteral("[p0]Room code can't be null!"));
    QCOMPARE(lines.last(), QStringLiteral("[p%1]Room code can't be null!").arg(kRows - 1));
    QVERIFY2(scrollRange > 0, qPrintable(QString::number(scrollRange)));
    // The box fits on a screen, however long the list.
    QVERIFY2(shown.height() < 700 && shown.width() < 1000, qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    QCOMPARE(site.Residents().size(), 1);
}

QTEST_MAIN(TestVideoTalkPersonImport)
#include "tst_videotalkpersonimport.moc"
