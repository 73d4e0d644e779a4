// End to end: an access record shows the person it was stored with. Anna and Ben swipe their cards at the
// office while the client runs; the operator deletes both on "Personnel Management" and imports Hana from a
// workbook and Ivan from a text file, each with the card of one of them, and they swipe too. On "Report Form"
// the search, and its export read back, show every swipe with the number and name of the person who held the
// card then, whatever person code the imported persons were given. A search by a person's number or name finds
// the swipes of the person the record was stored with, never those of a later holder of the person's code or card.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/acspersonspage.h"
#include "support/e2eclient.h"
#include "support/filedialoganswer.h"
#include "support/headerboxclick.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/personlistsite.h"
#include "support/reportformrows.h"
#include "support/storedswipes.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kDepartment[] = "Front Office";
constexpr int kOfficeDoor = 1;
constexpr int kEntryReader = 0;
const char kFirstCard[] = "AB120001";
const char kSecondCard[] = "AB120002";

// A swipe of the card at the office's entry reader, once the client stored it.
bool Swipe(const char* card)
{
    const int before = StoredSwipes::OfAPerson(card);
    return Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, card) &&
           QTest::qWaitFor([&] { return StoredSwipes::OfAPerson(card) > before; }, KorvaneTest::WaitMs(10000));
}

// A person list as the persons page exports and imports it: number, name, card and department.
QStringList ListRow(const char* number, const char* name, const char* card)
{
    return {number, name, card, "Normal Card", kDepartment, "", "", "", "", "", "", ""};
}
} // namespace

class TestRecordsHoldTheirPerson : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everySwipeShowsThePersonItWasStoredWith();

private:
    void Import(ACSUserManagerWidget* page, const QString& file);

    std::unique_ptr<E2EClient> m_client;
    QTemporaryDir m_files;
};

void TestRecordsHoldTheirPerson::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
}

void TestRecordsHoldTheirPerson::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestRecordsHoldTheirPerson::Import(ACSUserManagerWidget* page, const QString& file)
{
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    AnswerFileDialogs(file);
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnImport")), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QTRY_VERIFY2_WITH_TIMEOUT(boxes.ShownTexts().join(' ').contains(QLatin1String("Persons taken: 1, rows refused: 0")),
                              qPrintable(boxes.ShownTexts().join(QLatin1String(" | "))), 20000);
}

void TestRecordsHoldTheirPerson::everySwipeShowsThePersonItWasStoredWith()
{
    // Anna and Ben were given their codes by the person dialog of an earlier run.
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    const qint64 department = OfficeDoorSite::AddDepartment(*store, QLatin1String(kDepartment));
    QVERIFY(department > 0);
    QVector<MeridModel::_PERSON> early{
        OfficeDoorSite::Person(QStringLiteral("1"), QStringLiteral("Anna Early"), department, kFirstCard),
        OfficeDoorSite::Person(QStringLiteral("2"), QStringLiteral("Ben Early"), department, kSecondCard)};
    qint64 code = store->GetTableAutoIncrementID(0);
    for (MeridModel::_PERSON& person : early)
        person.personCode = code++;
    QCOMPARE(store->AddPersonInfoToDB(early), 0);
    store->InitPersonIDAndCardNoFromDB();

    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(Swipe(kFirstCard));
    QVERIFY(Swipe(kSecondCard));

    // Both deleted on the persons page: every row ticked, "Delete", and the question answered.
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);
    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    QTRY_COMPARE(table->GetQtableview()->model()->rowCount(), 2);
    QVERIFY(ClickHeaderBox(table->GetQtableview()));
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnDelete")), Qt::LeftButton);
    QVERIFY(m_client->Env().Boxes().ShownTexts().contains(QStringLiteral("Are you sure to delete?")));
    QTRY_COMPARE_WITH_TIMEOUT(store->GetAllPersonCount(), 0, 20000);

    // Hana from a workbook with Anna's card, Ivan from a text file with Ben's.
    const QString workbook = m_files.filePath(QStringLiteral("hana.xlsx"));
    QVERIFY(PersonListFiles::WriteWorkbook(workbook,
                                           {PersonListFiles::Header(), ListRow("11", "Hana First", kFirstCard)}));
    Import(page, workbook);
    const QString text = m_files.filePath(QStringLiteral("ivan.csv"));
    QFile csv(text);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write((PersonListFiles::Header().join(',') + '\n' + ListRow("12", "Ivan Second", kSecondCard).join(',') + '\n')
                  .toUtf8());
    csv.close();
    Import(page, text);
    QCOMPARE(store->GetAllPersonCount(), 2);
    qInfo("person codes: Anna and Ben %lld and %lld, Hana and Ivan %lld and %lld", qlonglong(early[0].personCode),
          qlonglong(early[1].personCode), qlonglong(store->GetPersonCode(QStringLiteral("11"))),
          qlonglong(store->GetPersonCode(QStringLiteral("12"))));
    QVERIFY(Swipe(kFirstCard));
    QVERIFY(Swipe(kSecondCard));

    // "Report Form": the conditions reset to the month up to today, and searched.
    QVERIFY(AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnRestore")), Qt::LeftButton);
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnQuery")), Qt::LeftButton);
    const auto shown = [store](const char* number, const char* name, const char* card) {
        return QStringLiteral("%1|%2|%3").arg(QLatin1String(number), QLatin1String(name),
                                             store->GetShowCardNumber(QLatin1String(card)));
    };
    const QString anna = shown("1", "Anna Early", kFirstCard);
    const QString ben = shown("2", "Ben Early", kSecondCard);
    const QString hana = shown("11", "Hana First", kFirstCard);
    QStringList expected{anna, ben, hana, shown("12", "Ivan Second", kSecondCard)};
    expected.sort();
    const QStringList listed = PersonsInReportRows(ReportFormRows(records->GetModel()), 3);
    QVERIFY2(listed == expected, qPrintable(listed.join(QLatin1String(", "))));

    // Its export, read back.
    const QString exported =
        QDir::cleanPath(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_recordsholdtheirperson.xlsx"));
    QVERIFY(ExportReportForm(records, exported, m_client->Env().Boxes()));
    const QStringList written = PersonsInReportRows(ExportedReportRows(exported), 3);
    QVERIFY2(written == expected, qPrintable(written.join(QLatin1String(", "))));

    // Searched by "ID/Card" and "Name": the swipes of the person each record was stored with, on the page and in
    // its export. Anna's number is nobody's today, and Hana holds Anna's card.
    auto* idOrCard = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    auto* name = records->findChild<QLineEdit*>(QStringLiteral("lineEditPersonName"));
    QVERIFY(idOrCard != nullptr && name != nullptr);
    if (!name->isVisible())
        QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnHigSearch")), Qt::LeftButton);
    QTRY_VERIFY(name->isVisible());
    const struct
    {
        const char* idOrCard;
        const char* name;
        QStringList found;
    } searches[] = {
        {"1", "", {anna}},
        {"11", "", {hana}},
        {"", "Early", {anna, ben}},
        {kFirstCard, "", QStringList{anna, hana}},
    };
    for (const auto& search : searches) {
        const QString label = QStringLiteral("%1/%2").arg(QLatin1String(search.idOrCard), QLatin1String(search.name));
        idOrCard->clear();
        QTest::keyClicks(idOrCard, QLatin1String(search.idOrCard));
        name->clear();
        QTest::keyClicks(name, QLatin1String(search.name));
        QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnQuery")), Qt::LeftButton);
        QStringList wanted = search.found;
        wanted.sort();
        const QStringList found = PersonsInReportRows(ReportFormRows(records->GetModel()), 3);
        QVERIFY2(found == wanted, qPrintable(label + ": " + found.join(QLatin1String(", "))));
        QVERIFY(ExportReportForm(records, exported, m_client->Env().Boxes()));
        const QStringList exportedFound = PersonsInReportRows(ExportedReportRows(exported), 3);
        QVERIFY2(exportedFound == wanted, qPrintable(label + ": " + exportedFound.join(QLatin1String(", "))));
    }

    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_recordsholdtheirperson.png")));
}

QTEST_MAIN(TestRecordsHoldTheirPerson)
#include "tst_recordsholdtheirperson.moc"
