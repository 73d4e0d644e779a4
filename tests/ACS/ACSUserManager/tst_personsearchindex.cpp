// The persons page over a person store whose search index was damaged while the client was not running
// (one of the index's tables written over, dropped or of another version, an entry lost or wrong): the
// next start makes the index again from the persons, so that the page finds them, adds and edits are
// stored, and the last good copy stays good. An index that cannot be made again is damage like any other:
// the store is set aside, its last good copy put back, and the operator told.

#include <memory>

#include <QDir>
#include <QStandardItemModel>
#include <QtTest>

#include <sqlite3.h>

#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxlineedit.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/clearbuttonsatrest.h"
#include "support/damagecases.h"
#include "support/departmentclick.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

using MeridModel::_PERSON;

namespace {

constexpr qint64 kOffice = 1;
// Enough for the index to need the pages its terms are looked up by.
constexpr int kPersons = 200;

_PERSON Person(int number)
{
    _PERSON person;
    person.personId = QString::number(1000 + number);
    person.name = number == 7 ? QStringLiteral("Alpha Smith") : QStringLiteral("Person %1").arg(number, 2, 10, QLatin1Char('0'));
    person.departmentId = kOffice;
    person.cardNo = QStringLiteral("%1").arg(0x10000000 + number, 8, 16).toUpper();
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    person.validTo = QDateTime(QDate(2035, 1, 1), QTime(0, 0));
    return person;
}

bool Exec(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    char* error = nullptr;
    ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        qWarning("%s: %s", sql.constData(), error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

// Whether the database at path holds kPersons + added persons and an index that FTS5 finds whole and
// that finds the given name.
QString WholeStore(const QString& path, int persons, const QString& name)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot be opened");
    }
    QString wrong;
    if (sqlite3_exec(db, "INSERT INTO ACM_owner_search (ACM_owner_search) VALUES ('integrity-check')", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        wrong = QStringLiteral("index check: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    else if (SqliteNumber(db, "SELECT COUNT(*) FROM ACM_owner") != persons)
        wrong = QStringLiteral("%1 persons").arg(SqliteNumber(db, "SELECT COUNT(*) FROM ACM_owner"));
    else if (SqliteNumber(db, ("SELECT COUNT(*) FROM ACM_owner_search WHERE ACM_owner_search MATCH 'OWNER_Name : \""
                               + name.toUtf8() + "\"'"))
             != 1)
        wrong = QStringLiteral("the index does not find %1").arg(name);
    sqlite3_close(db);
    return wrong;
}

} // namespace

class TestPersonSearchIndex : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void damagedIndexIsMadeAgainAtStart_data();
    void damagedIndexIsMadeAgainAtStart();
    void indexThatCannotBeMadeAgainIsDamage();
    void indexDamagedWhileOpenIsNotCopiedAtClose();

private:
    // A store of kPersons persons, closed cleanly (its last good copy taken); its path.
    QString KeepGoodStore();
    // Opens the store and the persons page over it, the office chosen.
    bool OpenPage();
    // Closes the page and its store; false when the page's fades did not end in time.
    bool ClosePage();
    // The person IDs the page lists after the operator searched for the text.
    QStringList Search(const QString& text);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<ACSUserManagerWidget> m_page;
};

void TestPersonSearchIndex::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestPersonSearchIndex::init()
{
    QDir config(m_env->ConfigDir());
    for (const QString& file : config.entryList({MeridModel::ACSUserDataManager::DatabaseFileName() + "*"}, QDir::Files))
        QVERIFY(config.remove(file));
    Facetta::DamagedStores::TakeNotes();
}

void TestPersonSearchIndex::cleanup()
{
    QVERIFY(ClosePage());
}

bool TestPersonSearchIndex::ClosePage()
{
    // The search box fades its clear button: the page goes once the fade has ended, and before its store.
    const bool rested = !m_page || WaitForClearButtonsAtRest(m_page.get());
    m_page.reset();
    m_store.reset();
    return rested;
}

QString TestPersonSearchIndex::KeepGoodStore()
{
    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return QString();
    MeridModel::_DepartmentnodeInfo office;
    office.id = kOffice;
    office.levelNames = QStringList{"Office"};
    office.level = 1;
    store.AddDepartmentInfoToDepDB(kOffice, office);
    QVector<_PERSON> persons;
    for (int number = 1; number <= kPersons; ++number)
        persons << Person(number);
    if (store.AddPersonInfoToDB(persons) != 0)
        return QString();
    return store.DatabasePath();
}

bool TestPersonSearchIndex::OpenPage()
{
    if (!ClosePage())
        return false;
    m_store.reset(new MeridModel::ACSUserDataManager);
    if (m_store->InitDatabase() != 0)
        return false;
    m_store->InitPersonIDAndCardNoFromDB();
    m_store->InitDepFromDepTable();
    ACSServices services;
    services.personStore = m_store.get();
    m_page.reset(new ACSUserManagerWidget(services));
    m_page->resize(1320, 771);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return false;
    m_page->Init();
    return ClickDepartment(m_page->Form()->m_pAcsDepTreeWidget->TreeView(), QStringLiteral("Office"));
}

QStringList TestPersonSearchIndex::Search(const QString& text)
{
    ACSUserManagerWidgetForm& ui = *m_page->Form();
    ui.lineEditCardNo->clear();
    ui.lineEditCardNo->setFocus();
    QTest::keyClicks(ui.lineEditCardNo, text);
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QStringList ids;
    const QStandardItemModel* model = m_page->ItemModel();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->item(row, 1)->text();
    return ids;
}

void TestPersonSearchIndex::damagedIndexIsMadeAgainAtStart_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("its pages written over") << QByteArray("UPDATE ACM_owner_search_data SET block = zeroblob(length(block))");
    QTest::newRow("its pages dropped") << QByteArray("DROP TABLE ACM_owner_search_data");
    QTest::newRow("its settings dropped") << QByteArray("DROP TABLE ACM_owner_search_config");
    QTest::newRow("of another version") << QByteArray("UPDATE ACM_owner_search_config SET v = 5 WHERE k = 'version'");
    QTest::newRow("its term pages lost") << QByteArray("DELETE FROM ACM_owner_search_idx");
    QTest::newRow("an entry missing") << QByteArray("DELETE FROM ACM_owner_search WHERE OWNER_ID = '1007'");
    QTest::newRow("an entry under another name")
        << QByteArray("UPDATE ACM_owner_search SET OWNER_Name = 'Zeta Jones' WHERE OWNER_ID = '1007'");
}

void TestPersonSearchIndex::damagedIndexIsMadeAgainAtStart()
{
    QFETCH(QByteArray, damage);
    const QString path = KeepGoodStore();
    QVERIFY(!path.isEmpty());
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    QCOMPARE(WholeStore(copy, kPersons, QStringLiteral("Alpha Smith")), QString());
    QVERIFY(Exec(path, damage));

    QVERIFY(OpenPage());
    // Nothing was set aside: the persons are all there, and the operator has nothing to be told.
    QCOMPARE(Facetta::DamagedStores::TakeNotes(), QStringList());
    QCOMPARE(QDir(m_env->ConfigDir()).entryList({"*.damaged-*"}, QDir::Files), QStringList());
    QCOMPARE(Search(QStringLiteral("alpha")), QStringList{"1007"});
    QCOMPARE(Search(QStringLiteral("zeta")), QStringList());
    QCOMPARE(Search(QStringLiteral("SON 199")), QStringList{"1199"});
    // The open's copy holds the index made again, not the damage.
    QCOMPARE(WholeStore(copy, kPersons, QStringLiteral("Alpha Smith")), QString());

    // A person added and one edited are stored, and found by the page.
    QCOMPARE(m_store->AddPersonInfoToDB(Person(kPersons + 1)), 0);
    _PERSON renamed;
    const qint64 code = m_store->GetPersonCode(QStringLiteral("1007"));
    QVERIFY(m_store->GetPersonByID(code, renamed));
    renamed.name = QStringLiteral("Omega Smith");
    QCOMPARE(m_store->UpdatePersonInfoToDB(code, renamed), 0);
    QCOMPARE(Search(QStringLiteral("1201")), QStringList{"1201"});
    QCOMPARE(Search(QStringLiteral("OMEGA")), QStringList{"1007"});
    QCOMPARE(Search(QStringLiteral("alpha")), QStringList());

    m_page.reset();
    m_store.reset();
    QCOMPARE(WholeStore(copy, kPersons + 1, QStringLiteral("Omega Smith")), QString());
}

void TestPersonSearchIndex::indexThatCannotBeMadeAgainIsDamage()
{
    const QString path = KeepGoodStore();
    QVERIFY(!path.isEmpty());
    // An index whose tokenizer this library has none of: FTS5 can neither open nor drop it.
    QVERIFY(Exec(path, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'trigram', "
                       "'nonesuch') WHERE name = 'ACM_owner_search'; PRAGMA writable_schema = OFF"));

    QVERIFY(OpenPage());
    QCOMPARE(DamageCases::OneNoteMismatch(path, true), QString());
    QCOMPARE(Search(QStringLiteral("alpha")), QStringList{"1007"});
    QCOMPARE(m_store->AddPersonInfoToDB(Person(kPersons + 1)), 0);
    QCOMPARE(Search(QStringLiteral("1201")), QStringList{"1201"});
    m_page.reset();
    m_store.reset();
    QCOMPARE(WholeStore(Facetta::VudeveFun::BackupPathOf(path), kPersons + 1, QStringLiteral("Alpha Smith")), QString());
}

void TestPersonSearchIndex::indexDamagedWhileOpenIsNotCopiedAtClose()
{
    const QString path = KeepGoodStore();
    QVERIFY(!path.isEmpty());
    QVERIFY(OpenPage());
    QCOMPARE(Search(QStringLiteral("alpha")), QStringList{"1007"});
    // Another program loses an entry while the client runs: the close keeps the last good copy as it was.
    QVERIFY(Exec(path, "DELETE FROM ACM_owner_search WHERE OWNER_ID = '1007'"));
    m_page.reset();
    m_store.reset();
    QCOMPARE(WholeStore(Facetta::VudeveFun::BackupPathOf(path), kPersons, QStringLiteral("Alpha Smith")), QString());
    // The next start makes the index again.
    QVERIFY(OpenPage());
    QCOMPARE(Search(QStringLiteral("alpha")), QStringList{"1007"});
}

QTEST_MAIN(TestPersonSearchIndex)
#include "tst_personsearchindex.moc"
