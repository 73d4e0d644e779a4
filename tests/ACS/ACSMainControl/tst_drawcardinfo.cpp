// The card record dialog against a person store of its own: rows as records arrive, sorting, the export of
// the ticked records read back, and their extraction into the store (departments, hexadecimal person
// numbers, validity, fingerprints, photo names, failed batches).
#include <sqlite3.h>

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ACS/ACSMainControl/drawcardinfo.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/filemode.h"
#include "support/filedialoganswer.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/testfiles.h"
#include "support/sqlitenumber.h"

namespace {
LXGUI::LXMessageNotify* Notify()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

QString LastNotice()
{
    return NoticeTexts().value(NoticeTexts().size() - 1);
}

DrawCardRecord_t Card(const QString& job, const QString& name, const QString& card, int fingers = 0,
                      const QStringList& prints = {QString(), QString(), QString()})
{
    DrawCardRecord_t record;
    record.jobNumber = job;
    record.name = name;
    record.cardNumber = card;
    record.cardPassword = QStringLiteral("pw-") + card;
    record.cardTypeName = QStringLiteral("Normal Card");
    record.cardType = 0;
    record.fingerprintCount = fingers;
    record.fingerprints = prints;
    return record;
}


int Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}
} // namespace

class TestDrawCardInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsFollowTheRecords();
    void headerClicksSortOnlyByNumbers();
    void headerBoxTicksEveryRow();
    void extractionFillsTheStore();
    void departmentChoice_data();
    void departmentChoice();
    void anyFailedBatchFailsTheExtraction();
    void exportsReadBack();
    void nothingTicked();
    void closingClearsTheRows();

private:
    void Add(const DrawCardRecord_t& record);
    void TickAll() { m_dialog->OnSelectAllRows(0, true); }
    QStringList Column(int column) const;
    void AnswerSaveDialog(const QString& path);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<DrawCardInfo> m_dialog;
};

void TestDrawCardInfo::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_dialog.reset(new DrawCardInfo(m_store.get(), nullptr));
    m_dialog->SetToday([] { return QDate(2024, 2, 29); });
    Notify()->ClearHistory();
}

void TestDrawCardInfo::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_dialog.reset();
    m_store.reset();
    m_env.reset();
}

void TestDrawCardInfo::Add(const DrawCardRecord_t& record)
{
    m_dialog->SetCardRecord(record);
    m_dialog->AddCardRow();
}

QStringList TestDrawCardInfo::Column(int column) const
{
    QStringList texts;
    const QStandardItemModel* model = m_dialog->Model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void TestDrawCardInfo::AnswerSaveDialog(const QString& path)
{
    AnswerFileDialogs(path);
}

void TestDrawCardInfo::rowsFollowTheRecords()
{
    m_dialog->SetDeviceTitle(QStringLiteral("Office Doors"));
    QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Office Doors"));
    Add(Card("E7", "Alice Moreau", "a", 2, {"0A0B", "0C0D", ""}));
    Add(Card("E8", "No Card", ""));
    Add(Card("", "Nameless", "10000002"));
    Add(Card("E7", "Alice Moreau", "a", 2, {"0A0B", "0C0D", ""}));

    // An empty card number adds nothing; the same card twice gives two rows.
    QCOMPARE(Column(0), QStringList({"1", "2", "3"}));
    QCOMPARE(Column(1), QStringList({"E7", "", "E7"}));
    QCOMPARE(Column(3), QStringList({"0000000A", "10000002", "0000000A"}));
    QCOMPARE(Column(5), QStringList({"", "", ""}));
    QCOMPARE(Column(6), QStringList({"2", "0", "2"}));
    const QStandardItemModel* model = m_dialog->Model();
    QCOMPARE(model->index(0, 3).data(Qt::UserRole).toString(), QStringLiteral("pw-a"));
    QCOMPARE(model->index(0, 6).data(Qt::UserRole + 1).toString(), QStringLiteral("0C0D"));
    QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!(model->item(0, 1)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!model->item(0, 1)->isEditable());
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("  No."));
    QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Fingerprint Number"));
}

void TestDrawCardInfo::headerClicksSortOnlyByNumbers()
{
    Add(Card("E3", "Zed", "3"));
    Add(Card("E1", "Mia", "9"));
    Add(Card("E2", "Abe", "1"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    auto* table = m_dialog->findChild<LXGUI::LXTableView*>(QStringLiteral("tableDrawCardInfo"));
    QHeaderView* header = table->header();
    auto click = [header](int section) {
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    // Rows arrive at the end; a click on "Job Num" sorts them.
    click(1);
    const QStringList byJob = Column(1);
    QVERIFY(byJob == QStringList({"E1", "E2", "E3"}) || byJob == QStringList({"E3", "E2", "E1"}));
    for (int section : {2, 4, 5, 6, 0}) {
        click(section);
        QCOMPARE(Column(1), byJob);
        QCOMPARE(Column(0), QStringList({"1", "2", "3"}));
    }
    click(3);
    const QStringList byCard = Column(3);
    QVERIFY2(byCard == QStringList({"00000001", "00000003", "00000009"}) ||
                 byCard == QStringList({"00000009", "00000003", "00000001"}),
             qPrintable(byCard.join(',')));
    QCOMPARE(Column(0), QStringList({"1", "2", "3"}));
}

void TestDrawCardInfo::headerBoxTicksEveryRow()
{
    Add(Card("E3", "Zed", "3"));
    Add(Card("E1", "Mia", "9"));
    Add(Card("E2", "Abe", "1"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    auto* table = m_dialog->findChild<LXGUI::LXTableView*>(QStringLiteral("tableDrawCardInfo"));
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(table->header());
    QVERIFY(header);
    QVERIFY(header->IsCheckBoxEnabled());
    const QPoint box = header->CheckBoxRect().center();
    QVERIFY(header->sectionViewportPosition(0) < box.x() && box.x() < header->sectionSize(0));
    auto states = [this] {
        QList<int> ticks;
        for (int row = 0; row < m_dialog->Model()->rowCount(); ++row)
            ticks << m_dialog->Model()->index(row, 0).data(Qt::CheckStateRole).toInt();
        return ticks;
    };
    const QStringList before = Column(1);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(states(), QList<int>({Qt::Checked, Qt::Checked, Qt::Checked}));
    QCOMPARE(header->CheckBoxState(), Qt::Checked);
    // The box is no sort header: the rows stay where they were.
    QCOMPARE(Column(1), before);
    QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/drawcardinfo-selectall.png")));
    // What the box ticked is what is extracted.
    m_dialog->OnPersonManager();
    QCOMPARE(LastNotice(), QStringLiteral("Extract cards successfully!"));
    QVERIFY(m_store->GetPersonCode(QStringLiteral("E2")) != 0);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(states(), QList<int>({Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);

    // A closed extraction leaves no ticked box for the next one.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    m_dialog->OnClose();
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);
}

void TestDrawCardInfo::extractionFillsTheStore()
{
    const QString hex = QStringLiteral("4a4b0102ff");
    const QString base64 = QStringLiteral("SktMTU5P/+8=");
    Add(Card("E100", "Alice Moreau", "10000001", 2, {hex, base64, "unused"}));
    Add(Card("", "ignored", "a", 3, {"f1", "f2", "f3"}));
    Add(Card("", "ignored", "zz9", 0));
    Add(Card("../x", "Escaper", "10000004", 4, {"a", "b", "c"}));
    TickAll();
    QSignalSpy added(m_store.get(), &MeridModel::ACSUserDataManager::SignalInsertDep);

    m_dialog->OnPersonManager();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure extract these cards to user manager?"));
    QCOMPARE(LastNotice(), QStringLiteral("Extract cards successfully!"));

    // The store had no department: "Default Department" is made and everyone goes into it.
    const auto departments = m_store->GetMapDepartmentInfo();
    QCOMPARE(departments.size(), 1);
    const qint64 defaultId = departments.firstKey();
    QCOMPARE(departments.first().levelNames, QStringList{"Default Department"});
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().toLongLong(), defaultId);

    struct Expected
    {
        const char* personId;
        const char* name;
        const char* card;
        const char* photo;
        int fingers;
    };
    const Expected expected[] = {
        {"E100", "Alice Moreau", "10000001", "E100.jpg", 2},
        // Without a job number the card read as hexadecimal numbers the person, and names it.
        {"10", "0000000A", "0000000A", ".jpg", 3},
        {"0", "ZZ9", "ZZ9", ".jpg", 0},
        // A job number cannot lead the photo out of its folder.
        {"../x", "Escaper", "10000004", "___x.jpg", 0},
    };
    for (const Expected& want : expected) {
        qint64 code = 0;
        QVERIFY2(m_store->bCheckPersonIDIsExist(QLatin1String(want.personId), code), want.personId);
        MeridModel::_PERSON person;
        QVERIFY(m_store->GetPersonCardDetails(code, person));
        QCOMPARE(person.name, QLatin1String(want.name));
        QCOMPARE(person.cardNo, QLatin1String(want.card));
        QCOMPARE(person.photoFile, QLatin1String(want.photo));
        QCOMPARE(person.departmentId, defaultId);
        QCOMPARE(person.validFrom, QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)));
        QCOMPARE(person.validTo, QDateTime(QDate(2034, 2, 28), QTime(23, 59, 59)));
        QCOMPARE(person.FingerprintCount(), want.fingers);
    }
    qint64 alice = 0;
    QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("E100"), alice));
    MeridModel::_PERSON person;
    QVERIFY(m_store->GetPersonCardDetails(alice, person));
    QCOMPARE(person.cardPassword, QStringLiteral("pw-10000001"));
    QCOMPARE(person.fingerprints[0], (MeridModel::PersonFingerprint{hex, QStringLiteral("Finger1")}));
    QCOMPARE(person.fingerprints[1], (MeridModel::PersonFingerprint{base64, QStringLiteral("Finger2")}));
}

void TestDrawCardInfo::departmentChoice_data()
{
    QTest::addColumn<QString>("departments");  // SQL rows of Department_table
    QTest::addColumn<qint64>("chosen");
    QTest::newRow("lowest when none is default") << "(7, 0, 'Sales'), (3, 0, 'HQ')" << qint64(3);
    QTest::newRow("top-level name in any case") << "(2, 0, 'HQ'), (6, 0, 'default DEPARTMENT')" << qint64(6);
    // A department counts by the top level of its path: the lowest identifier below the default one wins.
    QTest::newRow("sub-department of the default")
        << "(2, 0, 'HQ'), (9, 0, 'DEFAULT department'), (4, 9, 'Guards')" << qint64(4);
}

void TestDrawCardInfo::departmentChoice()
{
    QFETCH(QString, departments);
    QFETCH(qint64, chosen);
    const QByteArray sql =
        "INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES " + departments.toUtf8();
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(), sql.constData()));
    const int before = m_store->GetMapDepartmentInfo().size();
    // One person is there already: updated in place, into the chosen department.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(),
                       "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) VALUES (40, 'E1', 'Old', 0)"));
    Add(Card("E1", "Renamed", "11"));
    Add(Card("E2", "New", "12"));
    TickAll();
    QSignalSpy changed(m_store.get(), &MeridModel::ACSUserDataManager::SignalDepPersonChange);

    m_dialog->OnPersonManager();
    QCOMPARE(LastNotice(), QStringLiteral("Extract cards successfully!"));
    QCOMPARE(m_store->GetMapDepartmentInfo().size(), before);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toLongLong(), chosen);
    for (const char* id : {"E1", "E2"}) {
        qint64 code = 0;
        QVERIFY(m_store->bCheckPersonIDIsExist(QLatin1String(id), code));
        MeridModel::_PERSON person;
        QVERIFY(m_store->GetPersonCardDetails(code, person));
        QCOMPARE(person.departmentId, chosen);
    }
    MeridModel::_PERSON updated;
    QVERIFY(m_store->GetPersonCardDetails(40, updated));
    QCOMPARE(updated.name, QStringLiteral("Renamed"));
    QCOMPARE(updated.cardNo, QStringLiteral("00000011"));
}

void TestDrawCardInfo::anyFailedBatchFailsTheExtraction()
{
    // 1001 new persons go in two batches; the store refuses the first, takes the second.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(),
                       "CREATE TRIGGER refuse BEFORE INSERT ON ACM_owner WHEN NEW.OWNER_ID = 'P0500' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (int i = 1; i <= 1001; ++i)
        Add(Card(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Person %1").arg(i),
                 QStringLiteral("%1").arg(0x100000 + i, 0, 16)));
    TickAll();

    m_dialog->OnPersonManager();
    QCOMPARE(LastNotice(), QStringLiteral("Extract cards failed!"));
    QCOMPARE(Count(m_store->GetSqliteHandle(), "SELECT COUNT(*) FROM ACM_owner"), 1);
    QVERIFY(m_store->GetPersonCode(QStringLiteral("P1001")));
}

void TestDrawCardInfo::exportsReadBack()
{
    QTemporaryDir dir;
    Add(Card("0042", "Alice Moreau", "10000001", 2, {"4a4b", "SktM", ""}));
    Add(Card("E9", "Bob", "b"));
    Add(Card("E10", "Unticked", "c"));
    m_dialog->Model()->item(0, 0)->setCheckState(Qt::Checked);
    m_dialog->Model()->item(1, 0)->setCheckState(Qt::Checked);

    // Over a file every user may read: the card numbers and fingerprints are for the operator alone.
    QVERIFY(TestFiles::WriteAll(dir.filePath("cards.xlsx"), "old"));
    QVERIFY(QFile::setPermissions(dir.filePath("cards.xlsx"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    AnswerSaveDialog(dir.filePath("cards.xlsx"));
    m_dialog->OnExport();
    QCOMPARE(FileMode(dir.filePath("cards.xlsx")), 0600);
    QCOMPARE(Notify()->History().last().kind, QStringLiteral("file"));
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    Facetta::ZrExcelFunction book;
    QVERIFY(book.OpenExcel(dir.filePath("cards.xlsx"), false));
    QCOMPARE(book.GetRowCout(), 4);
    QVERIFY(book.GetCellValue(1, 1).startsWith(QLatin1String("Draw Card Info(")));
    QCOMPARE(book.GetMergedRanges(), QStringList{QStringLiteral("A1:M1")});
    QStringList header;
    QVERIFY(book.GetRowValue(2, header));
    QCOMPARE(header, QStringList({"  No.", "Job Num", "Name", "Card Number", "Card Type", "Department",
                                  "Fingerprint Number", "Finger Name 1", "Finger Property 1", "Finger Name 2",
                                  "Finger Property 2", "Finger Name 3", "Finger Property 3"}));
    QStringList first;
    QVERIFY(book.GetRowValue(3, first));
    QCOMPARE(first, QStringList({"1", "0042", "Alice Moreau", "10000001", "Normal Card", "", "2", "Finger Name 1",
                                 "4a4b", "Finger Name 2", "SktM", "", ""}));
    QStringList second;
    QVERIFY(book.GetRowValue(4, second));
    QCOMPARE(second.mid(0, 7), QStringList({"2", "E9", "Bob", "0000000B", "Normal Card", "", "0"}));

    AnswerSaveDialog(dir.filePath("cards.pdf"));
    m_dialog->OnExport();
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    QVERIFY(TestFiles::ReadAll(dir.filePath("cards.pdf")).startsWith("%PDF"));
    QCOMPARE(FileMode(dir.filePath("cards.pdf")), 0600);

    // A capital suffix writes nothing and, with no file there, fails; a file already at a path the writer
    // cannot replace stays as it was and is no success either.
    AnswerSaveDialog(dir.filePath("cards.PDF"));
    m_dialog->OnExport();
    QCOMPARE(LastNotice(), QStringLiteral("Export failed!"));
    QVERIFY(!QFile::exists(dir.filePath("cards.PDF")));
    QVERIFY(QDir(dir.path()).mkdir("taken.xlsx"));
    AnswerSaveDialog(dir.filePath("taken.xlsx"));
    m_dialog->OnExport();
    QCOMPARE(LastNotice(), QStringLiteral("Export failed!"));
    QVERIFY(QFileInfo(dir.filePath("taken.xlsx")).isDir());
}

void TestDrawCardInfo::nothingTicked()
{
    Add(Card("E1", "A", "1"));
    bool asked = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&asked](QDialog*) {
        asked = true;
        return int(QDialog::Rejected);
    });
    for (auto action : {&DrawCardInfo::OnExport, &DrawCardInfo::OnPersonManager}) {
        Notify()->ClearHistory();
        (m_dialog.get()->*action)();
        QCOMPARE(LastNotice(), QStringLiteral("Please select first!"));
    }
    QVERIFY(!asked);
    QVERIFY(m_env->Boxes().Shown().isEmpty());
}

void TestDrawCardInfo::closingClearsTheRows()
{
    m_dialog->SetDeviceTitle(QStringLiteral("Office Doors"));
    Add(Card("E1", "A", "1"));
    TickAll();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QSignalSpy stopped(m_dialog.get(), &DrawCardInfo::SignalStopDrawInfo);
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QCOMPARE(stopped.size(), 1);
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->Model()->rowCount(), 0);
    QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Office Doors"));
}

QTEST_MAIN(TestDrawCardInfo)
#include "tst_drawcardinfo.moc"
