// Every road to a new person or department takes its key from the one allocator: over stores that still name
// person codes and department ids whose own rows are gone (records, links, controllers' rights, door groups,
// faces, persons of a deleted department), each road's new rows take keys nothing names, and never two alike.
#include <functional>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "ACS/ACSMainControl/drawcardinfo.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/deptreemodel.h"
#include "support/filedialoganswer.h"
#include "support/leftoverkeys.h"
#include "support/personlistsite.h"

using MeridModel::_PERSON;

namespace {

// What a road made: the codes of its new persons and the ids of its new departments.
struct NewKeys
{
    QList<qint64> persons;
    QList<qint64> departments;
};
using Road = std::function<bool(PersonListSite& site, NewKeys& made)>;

qint64 DepartmentOf(PersonListSite& site, const QString& path)
{
    MeridModel::_DepartmentnodeInfo department = site.store.ChangeStringToDepStu(path);
    return site.store.CheckDepIsExist(department) ? department.id : 0;
}

ACSServices Services(PersonListSite& site)
{
    ACSServices services;
    services.personStore = &site.store;
    services.rightManager = &site.rights;
    return services;
}

bool ThroughPersonDialog(PersonListSite& site, NewKeys& made)
{
    ACSUserBasicInfoWidget basic(Services(site));
    basic.SetDepartmentID(1);
    basic.findChild<QLineEdit*>(QStringLiteral("EditPersonID"))->setText(QStringLiteral("21"));
    basic.findChild<QLineEdit*>(QStringLiteral("EditPersonName"))->setText(QStringLiteral("Dee Dialog"));
    _PERSON person;
    if (!basic.GetPersonInfo(person) || site.store.AddPersonInfoToDB(person) != 0)
        return false;
    made.persons << person.personCode;
    return true;
}

bool ThroughVisitorForm(PersonListSite& site, NewKeys& made)
{
    VisitorDetailInfoWidget form(Services(site));
    form.SetPersonInfo(_PERSON(), true, true);
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("EditPersonName")), QStringLiteral("Vic Visitor"));
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("lineEditCetificateNO")), QStringLiteral("V1"));
    _PERSON visitor;
    if (!form.GetPersonInfo(visitor) || site.store.AddPersonInfoToDB(visitor) != 0)
        return false;
    made.persons << visitor.personCode;
    return true;
}

bool ThroughImport(PersonListSite& site, NewKeys& made)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("persons.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << PersonListFiles::Header().join(QLatin1Char(',')) << '\n';
    for (int id = 31; id <= 34; ++id)
        out << id << ",Imp " << id << ",,,Works\\Hall " << id % 2 << ",,,,,,,\n";
    file.close();
    AnswerFileDialogs(path);
    site.page->OnClickImport();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    for (int id = 31; id <= 34; ++id)
        made.persons << site.store.GetPersonCode(QString::number(id));
    made.departments << DepartmentOf(site, QStringLiteral("Works"))
                     << DepartmentOf(site, QStringLiteral("Works\\Hall 0"))
                     << DepartmentOf(site, QStringLiteral("Works\\Hall 1"));
    return true;
}

DrawCardRecord_t Drawn(const QString& job, const QString& card)
{
    DrawCardRecord_t record;
    record.jobNumber = job;
    record.name = QStringLiteral("Drawn ") + job;
    record.cardNumber = card;
    record.cardTypeName = QStringLiteral("Normal Card");
    return record;
}

bool ThroughCardExtraction(PersonListSite& site, NewKeys& made)
{
    DrawCardInfo cards(&site.store, nullptr);
    cards.SetToday([] { return QDate(2026, 6, 1); });
    for (const DrawCardRecord_t& record : {Drawn("41", "10000041"), Drawn("42", "10000042")}) {
        cards.SetCardRecord(record);
        cards.AddCardRow();
    }
    cards.OnSelectAllRows(0, true);
    cards.OnPersonManager();
    made.persons << site.store.GetPersonCode(QStringLiteral("41")) << site.store.GetPersonCode(QStringLiteral("42"));
    return true;
}

bool ThroughDepartmentTree(PersonListSite& site, NewKeys& made)
{
    MeridModel::DepTreeModel tree;
    tree.SetUserManager(&site.store);
    tree.InitDepTree(false);
    if (!tree.AddDep(0, QStringLiteral("Lab")) || !tree.AddDep(0, QStringLiteral("Yard")))
        return false;
    made.departments << DepartmentOf(site, QStringLiteral("Lab")) << DepartmentOf(site, QStringLiteral("Yard"));
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Road)

class TestKeyRoads : public QObject
{
    Q_OBJECT
private slots:
    void newRowsTakeKeysNothingNames_data();
    void newRowsTakeKeysNothingNames();
};

void TestKeyRoads::newRowsTakeKeysNothingNames_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("departments");
    QTest::newRow("person dialog") << Road(ThroughPersonDialog) << 1 << 0;
    QTest::newRow("visitor form") << Road(ThroughVisitorForm) << 1 << 0;
    QTest::newRow("import, each row and its departments") << Road(ThroughImport) << 4 << 3;
    QTest::newRow("cards drawn into persons") << Road(ThroughCardExtraction) << 2 << 0;
    QTest::newRow("department tree") << Road(ThroughDepartmentTree) << 0 << 2;
}

void TestKeyRoads::newRowsTakeKeysNothingNames()
{
    QFETCH(Road, road);
    QFETCH(int, persons);
    QFETCH(int, departments);
    PersonListSite site;
    QVERIFY(LeftoverKeys::Write(site.store, site.env.ConfigDir()));

    NewKeys made;
    QVERIFY(road(site, made));
    QCOMPARE(made.persons.size(), persons);
    QCOMPARE(made.departments.size(), departments);
    QSet<qint64> seen;
    for (const qint64 code : made.persons) {
        QVERIFY2(code > 1 && !LeftoverKeys::PersonCodes().contains(code), qPrintable(QString::number(code)));
        QVERIFY2(LeftoverKeys::RowsNamingPerson(site.store, site.env.ConfigDir(), code).isEmpty(),
                 qPrintable(QString::number(code)));
        QVERIFY(!seen.contains(code));
        seen.insert(code);
    }
    seen.clear();
    for (const qint64 id : made.departments) {
        QVERIFY2(id > 1 && !LeftoverKeys::DepartmentIds().contains(id), qPrintable(QString::number(id)));
        QVERIFY(!seen.contains(id));
        seen.insert(id);
    }
}

QTEST_MAIN(TestKeyRoads)
#include "tst_keyroads.moc"
