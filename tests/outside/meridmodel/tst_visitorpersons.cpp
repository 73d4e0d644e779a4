// Visitors in the person store: the visitor query and its pages, the lookups the visitor pages make, and the
// visitor model with its proxy.

#include <memory>

#include <QtTest>

#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/usermodel.h"
#include "meridmodel/userproxymodel.h"
#include "support/korvanetestenv.h"

using MeridModel::ACSUserDataManager;
using MeridModel::_DepartmentnodeInfo;
using MeridModel::_PERSON;

namespace {

const QDate kDay(2024, 3, 5);

_PERSON Visitor(int id, const QString& name, const QDateTime& visit)
{
    _PERSON person;
    person.personCode = id;
    person.personId = QString::number(id);
    person.name = name;
    person.cardType = 2;
    person.cardNo = QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
    person.visitTime = visit;
    person.validFrom = QDateTime(visit.date(), QTime(0, 0));
    person.validTo = QDateTime(visit.date(), QTime(23, 59, 59));
    return person;
}

QStringList Names(const std::vector<_PERSON>& persons)
{
    QStringList names;
    for (const _PERSON& person : persons)
        names << person.name;
    return names;
}

} // namespace

class TestVisitorPersons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void visitorQueryFindsByTextAndRange();
    void pagesOfTheVisitsLeaveTheCurrentResult();
    void lookupsByCertificateAndInterviewee();
    void modelShowsPagesAndProxyGivesCodes();
    void modelAddsAndModifies();
    void modelRefusesBeyondTheLimit();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<ACSUserDataManager> m_store;
};

void TestVisitorPersons::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
}

void TestVisitorPersons::cleanup()
{
    m_store.reset();
    m_env.reset();
}

void TestVisitorPersons::visitorQueryFindsByTextAndRange()
{
    QVector<_PERSON> persons{Visitor(1, QStringLiteral("Anna Lee"), QDateTime(kDay, QTime(9, 0))),
                             Visitor(2, QStringLiteral("Bert Ott"), QDateTime(kDay.addDays(1), QTime(10, 0))),
                             Visitor(3, QStringLiteral("Anton Wu"), QDateTime(kDay.addDays(2), QTime(11, 0)))};
    persons[1].phone = QStringLiteral("555-01");
    persons[2].certificateNo = QStringLiteral("X1234567");
    _PERSON staff = Visitor(4, QStringLiteral("Anders Staff"), QDateTime(kDay, QTime(8, 0)));
    staff.cardType = 0;
    staff.phone = QStringLiteral("555-01");
    persons << staff;
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);

    struct Case
    {
        const char* text;
        QDateTime from;
        QDateTime to;
        QStringList names;
    };
    const QDateTime dayTwo(kDay.addDays(1), QTime(0, 0));
    const QDateTime dayThree(kDay.addDays(2), QTime(0, 0));
    const Case cases[] = {
        // Visitors only, the latest visit first.
        {"", {}, {}, {"Anton Wu", "Bert Ott", "Anna Lee"}},
        {"An", {}, {}, {"Anton Wu", "Anna Lee"}},
        {"555-01", {}, {}, {"Bert Ott"}},
        {"X1234567", {}, {}, {"Anton Wu"}},
        // Any part of a name, phone or certificate number, in any case.
        {"x123", {}, {}, {"Anton Wu"}},
        {"OTT", {}, {}, {"Bert Ott"}},
        {"5-0", {}, {}, {"Bert Ott"}},
        {"", dayTwo, {}, {"Anton Wu", "Bert Ott"}},
        {"", dayTwo, dayThree, {"Bert Ott"}},
        {"An", QDateTime(kDay, QTime(0, 0)), dayTwo, {"Anna Lee"}},
    };
    for (const Case& c : cases) {
        _PERSON filter;
        filter.name = filter.phone = filter.certificateNo = QLatin1String(c.text);
        filter.visitTime = c.from;
        filter.visitRangeEnd = c.to;
        filter.searchFlag = true;
        m_store->SetSortTypeByColumn(MeridModel::SortByVisitTimeDesc);
        const int count = m_store->QueryPersonInfoFromDB(filter, MeridModel::QueryPersonByIdNameCardCertificate, 0);
        std::vector<_PERSON> page;
        m_store->GetPersonInfo(10, 1, 0, page);
        QCOMPARE(Names(page), c.names);
        QCOMPARE(count, c.names.size());
    }
    // Without the search flag kind 7 stays the persons page's search.
    _PERSON plain;
    plain.name = QStringLiteral("An");
    QCOMPARE(m_store->QueryPersonInfoFromDB(plain, MeridModel::QueryPersonByIdNameCardCertificate, 0), 3);
}

void TestVisitorPersons::pagesOfTheVisitsLeaveTheCurrentResult()
{
    QVector<_PERSON> persons;
    for (int i = 1; i <= 2500; ++i)
        persons << Visitor(i, QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0')),
                           QDateTime(kDay, QTime(0, 0)).addSecs(i));
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    _PERSON all;
    all.searchFlag = true;
    m_store->SetSortTypeByColumn(MeridModel::SortByVisitTimeDesc);
    QCOMPARE(m_store->QueryPersonInfoFromDB(all, MeridModel::QueryPersonByIdNameCardCertificate, 0), 2500);

    _PERSON range;
    range.searchFlag = true;
    range.visitTime = QDateTime(kDay, QTime(0, 0));
    range.visitRangeEnd = QDateTime(kDay.addDays(1), QTime(0, 0));
    const int sizes[] = {1000, 1000, 500, 0};
    std::vector<_PERSON> page;
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(m_store->QueryPersonInfoFromDBEx(range, MeridModel::QueryPersonByIdNameCardCertificate, k, page), 2500);
        QCOMPARE(int(page.size()), sizes[k]);
    }
    QCOMPARE(m_store->QueryPersonInfoFromDBEx(range, MeridModel::QueryPersonByIdNameCardCertificate, 0, page), 2500);
    QCOMPARE(page.front().name, QStringLiteral("V2500"));
    QCOMPARE(page.front().visitTime, QDateTime(kDay, QTime(0, 0)).addSecs(2500));
    // A narrower range, and the current result still the one queried before.
    range.visitRangeEnd = QDateTime(kDay, QTime(0, 0)).addSecs(10);
    QCOMPARE(m_store->QueryPersonInfoFromDBEx(range, MeridModel::QueryPersonByIdNameCardCertificate, 0, page), 10);
    QCOMPARE(m_store->GetPersonCount(), 2500);
    std::vector<_PERSON> current;
    QCOMPARE(m_store->GetPersonInfo(1000, 3, 0, current), 500);
}

void TestVisitorPersons::lookupsByCertificateAndInterviewee()
{
    _DepartmentnodeInfo department;
    department.id = m_store->GetNewDepID();
    department.levelNames = QStringList{QStringLiteral("Sales")};
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(department.id, department), 0);
    _PERSON host = Visitor(7, QStringLiteral("Host Person"), QDateTime());
    host.cardType = 0;
    host.departmentId = department.id;
    _PERSON guest = Visitor(8, QStringLiteral("Guest"), QDateTime(kDay, QTime(9, 30)));
    guest.certificateNo = QStringLiteral("110101199001011234");
    guest.interviewee = host.personId;
    QCOMPARE(m_store->AddPersonInfoToDB(QVector<_PERSON>{host, guest}), 0);

    _PERSON found;
    QVERIFY(m_store->GetPersonByCertificateNumber(QStringLiteral("110101199001011234"), found));
    QCOMPARE(found.personCode, qint64(8));
    QCOMPARE(found.interviewee, QStringLiteral("7"));
    QCOMPARE(found.visitTime, QDateTime(kDay, QTime(9, 30)));
    QVERIFY(!m_store->GetPersonByCertificateNumber(QStringLiteral("110101"), found));
    QCOMPARE(found.personCode, qint64(0));

    QString name, departmentName;
    QVERIFY(m_store->GetIntervieweeInfo(QStringLiteral("7"), name, departmentName));
    QCOMPARE(name, QStringLiteral("Host Person"));
    QCOMPARE(departmentName, QStringLiteral("Sales"));
    QVERIFY(!m_store->GetIntervieweeInfo(QStringLiteral("99"), name, departmentName));
    QVERIFY(name.isEmpty() && departmentName.isEmpty());
}

void TestVisitorPersons::modelShowsPagesAndProxyGivesCodes()
{
    QVector<_PERSON> persons;
    for (int i = 1; i <= 25; ++i)
        persons << Visitor(i, QStringLiteral("V%1").arg(i), QDateTime(kDay, QTime(0, 0)).addSecs(i));
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    MeridModel::UserModel model(m_store.get(), MeridModel::UserModel::VisitorKind);
    MeridModel::UserProxyModel proxy;
    proxy.setSourceModel(&model);
    model.InitUser(0, 0);
    QCOMPARE(m_store->GetPersonCount(), 25);
    QCOMPARE(model.InitPersonData(10, 3, 0), 5);
    QCOMPARE(model.columnCount(), 8);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("V5"));
    QCOMPARE(model.GetPersonID(0), qint64(5));
    QCOMPARE(model.GetPersonID(5), qint64(0));
    QCOMPARE(model.item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(proxy.index(4, 1).data(MeridModel::UserProxyModel::PersonCodeRole).toULongLong(), 1ULL);
    QVERIFY(!proxy.index(4, 2).data(MeridModel::UserProxyModel::PersonCodeRole).isValid());
    // Rows removed through the proxy take their codes with them.
    QVERIFY(proxy.removeRow(0));
    QCOMPARE(model.GetPersonID(0), qint64(4));
}

void TestVisitorPersons::modelAddsAndModifies()
{
    MeridModel::UserModel model(m_store.get(), MeridModel::UserModel::VisitorKind);
    model.InitUser(0, 0);
    _PERSON guest = Visitor(0, QStringLiteral("New Guest"), QDateTime(kDay, QTime(8, 0)));
    guest.personId = QStringLiteral("31");
    QVERIFY(model.AddPerson(guest));
    QCOMPARE(m_store->GetAllPersonCount(), 1);
    QVERIFY(m_store->bCheckCardIsExist(0, guest.cardNo));
    QCOMPARE(model.InitPersonData(10, 1, 0), 1);
    const qint64 code = model.GetPersonID(0);
    QVERIFY(code > 0);

    _PERSON changed;
    QVERIFY(m_store->GetPersonByID(code, changed));
    changed.phone = QStringLiteral("777");
    changed.cardNo = QStringLiteral("0000ABCD");
    QVERIFY(model.ModifyPerson(code, changed));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("777"));
    QVERIFY(m_store->bCheckCardIsExist(0, QStringLiteral("0000ABCD")));
    QVERIFY(!model.ModifyPerson(code + 100, changed));
}

void TestVisitorPersons::modelRefusesBeyondTheLimit()
{
    QVector<_PERSON> persons;
    for (int i = 1; i < ACSUserDataManager::MaxPersonCount(); ++i) {
        _PERSON person;
        person.personCode = i;
        person.personId = QString::number(i);
        person.name = QStringLiteral("P%1").arg(i);
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    MeridModel::UserModel model(m_store.get(), MeridModel::UserModel::VisitorKind);
    _PERSON last = Visitor(0, QStringLiteral("Last"), QDateTime(kDay, QTime(8, 0)));
    last.personId = QStringLiteral("20000");
    QVERIFY(model.AddPerson(last));
    QCOMPARE(m_store->GetAllPersonCount(), 20000);
    _PERSON beyond = Visitor(0, QStringLiteral("Beyond"), QDateTime(kDay, QTime(8, 0)));
    beyond.personId = QStringLiteral("20001");
    QVERIFY(!model.AddPerson(beyond));
    QCOMPARE(m_store->GetAllPersonCount(), 20000);
}

QTEST_MAIN(TestVisitorPersons)
#include "tst_visitorpersons.moc"
