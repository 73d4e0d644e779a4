// The resident page's import and export: both file formats read back what they wrote (a comma in a name,
// manager cards, card numbers padded and cut), the row checks and their messages, the header check, the
// person limit reached in the middle of a file, residents the store refuses, and failed exports.
#include <memory>

#include <QDir>
#include <QFile>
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
#include "lxgui/lxmodalhook.h"
#include "meridlogic/cvideotalkmanager.h"
#include "support/filedialoganswer.h"
#include "support/intercomresidentssite.h"
#include "support/korvanetestenv.h"
#include "support/residentstore.h"

using MeridLogic::VideoTalkPerson_t;

namespace {

const char kHeader[] = "Department,RoomCode,Name,Card No.,CardType";

// One installation with its resident store and resident page.
struct ResidentsPage
{
    IntercomResidentsSite site;
    std::unique_ptr<ResidentStore> store;
    std::unique_ptr<RightManagerAnalyse> rights;
    std::unique_ptr<VideoTalkPersonManager> page;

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
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        page.reset();
        rights.reset();
        store.reset();
    }

    MessageBoxAnswerer& Boxes() { return site.Env().Boxes(); }

    // The page's button of that object name, clicked with the file dialog answered by path.
    void Click(const char* button, const QString& path)
    {
        AnswerFileDialogs(path);
        auto* pushButton = page->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(pushButton);
        QTest::mouseClick(pushButton, Qt::LeftButton);
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    }
    void Import(const QString& path) { Click("m_btnImport", path); }
    void Export(const QString& path) { Click("m_btnExport", path); }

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
        person.card.cardType = type;
        (*store)->AddPerson(person);
        return person.id;
    }

    // Every stored resident as "path|room|name|card|type", read afresh from the intercom module, in the
    // store's order.
    QStringList Residents()
    {
        (*store)->ReloadPersons();
        std::vector<VideoTalkPerson_t> persons;
        (*store)->GetPage(10000, 1, persons);
        QStringList texts;
        for (const VideoTalkPerson_t& person : persons) {
            texts << QStringList{(*store)->GetOrganizationPath(person.organizationId),
                                 QString::fromStdString(person.roomCode), QString::fromStdString(person.name),
                                 QString::fromStdString(person.card.cardNo),
                                 QString::number(person.card.cardType)}
                         .join(QLatin1Char('|'));
        }
        return texts;
    }
};

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    void rowsAreCheckedAndPrepared_data();
    void rowsAreCheckedAndPrepared();
    void theHeaderIsChecked_data();
    void theHeaderIsChecked();
    void theLimitStopsAnImportMidway();
    void residentsTheStoreRefusesAreNamed();
    void missingOrganisationsAreMadeUnderExistingOnes();
    void workbookFailuresAreTold();
    void otherEndingsStartNothing();
    void failedExportsAreTold();

private:
    std::unique_ptr<ResidentsPage> m_page;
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
    ResidentsPage& first = *m_page;
    first.Add("Estate\\B1", "0101", "Lee, Ann", "00000123");
    first.Add("Estate\\B2", "", "Bo \"Big\" Chan", "12345678", 1);
    first.Add("Estate\\B1", "12", "Cy", "");
    // Export lists every resident in the store's order, whatever the page shows.
    (*first.store)->SetSortOrder(2, 1);
    first.page->OnClickDepTreeItem(first.Organization("Estate\\B2"));
    first.Export(path);
    QCOMPARE(first.Boxes().ShownTexts(), QStringList{"It's successful to export."});
    RightDownProcessWidget* progress = first.rights->GetDownloadProgress(first.page.get());
    QVERIFY(progress && !progress->isVisible());
    QCOMPARE(progress->RowText(0), QStringLiteral("Finish.:100%"));
    const QStringList stored = first.Residents();
    QCOMPARE(stored, (QStringList{"Estate\\B2||Bo \"Big\" Chan|12345678|1", "Estate\\B1|12|Cy||0",
                                  "Estate\\B1|0101|Lee, Ann|00000123|0"}));
    if (fileName.endsWith(QLatin1String(".csv"))) {
        // Fields that hold a comma or quote are quoted; the rest are written bare.
        QCOMPARE(QString::fromUtf8(ReadAll(path)),
                 QString::fromUtf8(kHeader) + "\n"
                     "Estate\\B2,,\"Bo \"\"Big\"\" Chan\",12345678,Manager Card\n"
                     "Estate\\B1,12,Cy,,Normal Card\n"
                     "Estate\\B1,0101,\"Lee, Ann\",00000123,Normal Card\n");
    }

    m_page.reset();
    m_page.reset(new ResidentsPage);
    QVERIFY(m_page->Start());
    ResidentsPage& second = *m_page;
    second.Import(path);
    QCOMPARE(second.Boxes().ShownTexts(), QStringList{"It's successful to import."});
    progress = second.rights->GetDownloadProgress(second.page.get());
    QVERIFY(progress && !progress->isVisible());
    (*second.store)->SetSortOrder(2, 1);
    QCOMPARE(second.Residents(), stored);
}

void TestVideoTalkPersonImport::rowsAreCheckedAndPrepared_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("result");
    const QString ok = QStringLiteral("It's successful to import.");

    QTest::newRow("short card padded") << QByteArray("Estate,0101,Ann,123,Normal Card") << QStringList{"Estate|0101|Ann|00000123|0"}
                                       << ok;
    QTest::newRow("long card cut") << QByteArray("Estate,0101,Ann,1234567890,Normal Card")
                                   << QStringList{"Estate|0101|Ann|12345678|0"} << ok;
    QTest::newRow("card 0 is none") << QByteArray("Estate,0101,Ann,0,Normal Card") << QStringList{"Estate|0101|Ann||0"}
                                    << ok;
    QTest::newRow("zeros are none") << QByteArray("Estate,0101,Ann,00000000,") << QStringList{"Estate|0101|Ann||0"}
                                    << ok;
    QTest::newRow("cells trimmed, extra columns ignored")
        << QByteArray(" Estate , 0101 , Ann , 1a2b , Normal Card ,x,y") << QStringList{"Estate|0101|Ann|00001a2b|0"}
        << ok;
    QTest::newRow("three cells") << QByteArray("Estate,0101,Ann") << QStringList{"Estate|0101|Ann||0"} << ok;
    QTest::newRow("manager card keeps no room") << QByteArray("Estate,0101,Bo,77,Manager Card")
                                                << QStringList{"Estate||Bo|00000077|1"} << ok;
    QTest::newRow("manager card needs no room") << QByteArray("Estate,,Bo,77,Manager Card")
                                                << QStringList{"Estate||Bo|00000077|1"} << ok;
    QTest::newRow("other type names are normal") << QByteArray("Estate,,Bo,77,manager card")
                                                 << QStringList{} << "[Bo]Room code can't be null!\r\n";
    QTest::newRow("quoted name") << QByteArray("Estate,0101,\"Lee, \"\"Ann\"\"\",123,Normal Card")
                                 << QStringList{"Estate|0101|Lee, \"Ann\"|00000123|0"} << ok;
    // A file of the old bare form reads as it always did: the comma shifts the columns.
    QTest::newRow("bare comma shifts") << QByteArray("Estate,0101,Lee, Ann,123,Normal Card")
                                       << QStringList{"Estate|0101|Lee|00000Ann|0"} << ok;
    QTest::newRow("room with dash") << QByteArray("Estate,1-2,Ann,123,Normal Card") << QStringList{}
                                    << "[Ann]Room code can't be null!\r\n";
    QTest::newRow("room 0") << QByteArray("Estate,0,Ann,123,Normal Card") << QStringList{}
                            << "[Ann]Room code can't be null!\r\n";
    QTest::newRow("two cells skipped") << QByteArray("Estate,0101") << QStringList{} << ok;
    QTest::newRow("blank line skipped") << QByteArray("") << QStringList{} << ok;
    QTest::newRow("no name") << QByteArray("Estate,0101, ,123,Normal Card") << QStringList{}
                             << "[]User name can't be null!\r\n";
    QTest::newRow("card in use") << QByteArray("Estate,0101,Ann,99,Normal Card") << QStringList{}
                                 << "[Ann]Card number is repeate!\r\n";
    QTest::newRow("all three checks") << QByteArray("Estate,x,,99,Normal Card") << QStringList{}
                                      << "[]User name can't be null!\r\n[]Room code can't be null!\r\n"
                                         "[]Card number is repeate!\r\n";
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
    QVERIFY(WriteText(path, QByteArray(kHeader) + "\n" + line + "\n"));
    site.Import(path);
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{result});
    // Listed by organisation name: Estate before Other.
    stored.append(QStringLiteral("Other|0202|Holder|00000099|0"));
    QCOMPARE(site.Residents(), stored);
}

void TestVideoTalkPersonImport::theHeaderIsChecked_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same texts") << QByteArray(kHeader) << true;
    QTest::newRow("other letter case, more columns") << QByteArray("DEPARTMENT,roomcode,name,card no.,cardtype,x") << true;
    QTest::newRow("four columns") << QByteArray("Department,RoomCode,Name,Card No.") << false;
    QTest::newRow("other order") << QByteArray("RoomCode,Department,Name,Card No.,CardType") << false;
}

void TestVideoTalkPersonImport::theHeaderIsChecked()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, accepted);
    ResidentsPage& site = *m_page;
    const QString path = m_files.filePath(QStringLiteral("header.csv"));
    QVERIFY(WriteText(path, header + "\nEstate,0101,Ann,123,Normal Card\n"));
    site.Import(path);
    if (accepted) {
        QCOMPARE(site.Boxes().ShownTexts(), QStringList{"It's successful to import."});
        QCOMPARE(site.Residents(), QStringList{"Estate|0101|Ann|00000123|0"});
    } else {
        QCOMPARE(site.Boxes().ShownTexts(), QStringList{"The column header of the import file is incorrect!\r\n"});
        QVERIFY(site.Residents().isEmpty());
    }

    // The workbook's first row is checked the same way.
    site.Boxes().Clear();
    const QString book = m_files.filePath(QStringLiteral("header.xlsx"));
    QVERIFY(WriteWorkbook(book, {QString::fromUtf8(header).split(QLatin1Char(',')),
                                 {"Estate", "0102", "Bo", "124", "Normal Card"}}));
    site.Import(book);
    if (accepted) {
        QCOMPARE(site.Boxes().ShownTexts(), QStringList{"It's successful to import."});
        QCOMPARE(site.Residents().size(), 2);
    } else {
        QCOMPARE(site.Boxes().ShownTexts(), QStringList{"The column header of the import file is incorrect!\r\n"});
        QVERIFY(site.Residents().isEmpty());
    }
}

void TestVideoTalkPersonImport::theLimitStopsAnImportMidway()
{
    ResidentsPage& site = *m_page;
    const qint64 organization = site.Organization("Estate");
    MeridLogic::CVideoTalkManager* talk = IntercomResidentsSite::Talk();
    for (int i = 0; i < 9998; ++i) {
        VideoTalkPerson_t person;
        person.organizationId = organization;
        person.name = "p" + std::to_string(i);
        person.roomCode = "1";
        QVERIFY(talk->AddPerson(&person) > 0);
    }
    (*site.store)->ReloadPersons();
    QCOMPARE((*site.store)->GetAllPersonCount(), quint64(9998));

    const QString path = m_files.filePath(QStringLiteral("limit.csv"));
    QVERIFY(WriteText(path, QByteArray(kHeader) + "\nEstate,1,a,,\nEstate,1,b,,\nEstate,1,c,,\nEstate,1,d,,\n"));
    site.Import(path);
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{"The max count of persons is 10000.\r\n"});
    const QStringList stored = site.Residents();
    QCOMPARE(stored.size(), 10000);
    QVERIFY(stored.contains("Estate|1|a||0") && stored.contains("Estate|1|b||0"));
    QVERIFY(!stored.contains("Estate|1|c||0") && !stored.contains("Estate|1|d||0"));
}

void TestVideoTalkPersonImport::residentsTheStoreRefusesAreNamed()
{
    ResidentsPage& site = *m_page;
    site.Organization("Estate");
    IntercomResidentsSite::Talk()->SetPersonStoreRefusing(true);
    const QString path = m_files.filePath(QStringLiteral("refused.csv"));
    QVERIFY(WriteText(path, QByteArray(kHeader) + "\nEstate,0101,Ann,123,Normal Card\nEstate,,,,\n"
                                                  "Estate,0102,Bo,124,Normal Card\n"));
    site.Import(path);
    // Not shown as a success: each refused resident is named with the row's own messages.
    QCOMPARE(site.Boxes().ShownTexts(),
             QStringList{"[Ann]Failed to save the person.\r\n[]User name can't be null!\r\n"
                         "[]Room code can't be null!\r\n[Bo]Failed to save the person.\r\n"});
    IntercomResidentsSite::Talk()->SetPersonStoreRefusing(false);
    QVERIFY(site.Residents().isEmpty());
    QCOMPARE((*site.store)->GetAllPersonCount(), quint64(0));
}

void TestVideoTalkPersonImport::missingOrganisationsAreMadeUnderExistingOnes()
{
    ResidentsPage& site = *m_page;
    const qint64 estate = site.Organization("Estate");
    const QString path = m_files.filePath(QStringLiteral("tree.csv"));
    QVERIFY(WriteText(path, QByteArray(kHeader) + "\n Estate \\ B2 \\ ,0101,Ann,123,Normal Card\n"
                                                  "Estate\\B2,0102,Bo,124,Normal Card\n"
                                                  "Estate\\B3,,Cy,125,Normal Card\n"));
    site.Import(path);
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{"[Cy]Room code can't be null!\r\n"});
    VideoTalkOrganization_t b2;
    QVERIFY((*site.store)->FindOrganization(estate, "B2", b2));
    // The refused row's organisation was made before the row was checked.
    VideoTalkOrganization_t b3;
    QVERIFY((*site.store)->FindOrganization(estate, "B3", b3));
    // Within an organisation the higher room comes first.
    QCOMPARE(site.Residents(), (QStringList{"Estate\\B2|0102|Bo|00000124|0", "Estate\\B2|0101|Ann|00000123|0"}));
    // The tree was reloaded to show the new organisations.
    auto* tree = site.page->DepartmentTree()->findChild<QTreeWidget*>();
    QVERIFY(tree);
    QVERIFY(!tree->findItems(QStringLiteral("B3"), Qt::MatchRecursive).isEmpty());
}

void TestVideoTalkPersonImport::workbookFailuresAreTold()
{
    ResidentsPage& site = *m_page;
    const QString book = m_files.filePath(QStringLiteral("book.xlsx"));
    QVERIFY(WriteWorkbook(book, {QString::fromUtf8(kHeader).split(QLatin1Char(',')),
                                 {"Estate", "0101", "Ann", "123", "Normal Card"}}));
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNone);
    site.Import(book);
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{"The excel application is not found.\r\n"});
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);

    site.Boxes().Clear();
    const QString broken = m_files.filePath(QStringLiteral("broken.xlsx"));
    QVERIFY(WriteText(broken, "not a workbook"));
    site.Import(broken);
    Facetta::ZrExcelFunction reader;
    QVERIFY(!reader.OpenExcel(broken, false));
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{reader.GetErrorMsg() + "\r\n"});
    QVERIFY(site.Residents().isEmpty());
}

void TestVideoTalkPersonImport::otherEndingsStartNothing()
{
    ResidentsPage& site = *m_page;
    site.Add("Estate", "0101", "Ann", "00000123");
    for (const char* name : {"list.XLS", "list.CSV", "list.txt", "list"}) {
        const QString path = m_files.filePath(QLatin1String(name));
        QVERIFY(WriteText(path, QByteArray(kHeader) + "\nEstate,0102,Bo,124,Normal Card\n"));
        site.Import(path);
        site.Export(m_files.filePath(QLatin1String("out_") + QLatin1String(name)));
        QVERIFY(!QFile::exists(m_files.filePath(QLatin1String("out_") + QLatin1String(name))));
    }
    QVERIFY(site.Boxes().ShownTexts().isEmpty());
    QVERIFY(!site.rights->GetDownloadProgress(site.page.get()));
    QCOMPARE(site.Residents().size(), 1);

    // An empty text file imports nothing, successfully.
    const QString empty = m_files.filePath(QStringLiteral("empty.csv"));
    QVERIFY(WriteText(empty, QByteArray()));
    site.Import(empty);
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{"It's successful to import."});
    QCOMPARE(site.Residents().size(), 1);
}

void TestVideoTalkPersonImport::failedExportsAreTold()
{
    ResidentsPage& site = *m_page;
    // With no resident there is nothing to write, and that is no failure.
    const QString csv = m_files.filePath(QStringLiteral("none.csv"));
    site.Export(csv);
    site.Export(m_files.filePath(QStringLiteral("none.xlsx")));
    QCOMPARE(site.Boxes().ShownTexts(), (QStringList{"It's successful to export.", "It's successful to export."}));
    QVERIFY(!QFile::exists(csv));
    QVERIFY(!QFile::exists(m_files.filePath(QStringLiteral("none.xlsx"))));

    site.Boxes().Clear();
    site.Add("Estate", "0101", "Ann", "00000123");
    const QString missing = m_files.filePath(QStringLiteral("no/such/folder/"));
    site.Export(missing + "list.csv");
    site.Export(missing + "list.xlsx");
    QCOMPARE(site.Boxes().ShownTexts(), (QStringList{"Cannot open file for writing.\r\n",
                                                     "Failure to open,be sure to close file.\r\n"}));
    // An import of a file that cannot be read says so the same way.
    site.Boxes().Clear();
    site.Import(missing + "list.csv");
    QCOMPARE(site.Boxes().ShownTexts(), QStringList{"Cannot open file for writing.\r\n"});
}

QTEST_MAIN(TestVideoTalkPersonImport)
#include "tst_videotalkpersonimport.moc"
