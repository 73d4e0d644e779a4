// End to end: a passage the controller reported is one access record, whoever holds its card later. A person
// swipes at the office while the client runs; the operator draws the controller's records on "Report Form";
// the card is read once more at the controller's reader and given to another person; later every person is
// deleted and imported again. After each change the operator draws again: no swipe is stored a second time,
// and each record keeps the person it was stored with, also a record stored before the client kept what the
// controller named.
#include <QDateTime>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxtoollistview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/earlierdrawnrows.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/storedswipes.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
constexpr int kOfficeDoor = 1;
constexpr int kEntryReader = 0;
const char kCard[] = "AB120001";
const char kFirstHolder[] = "Hana First";
const char kSecondHolder[] = "Ivo Second";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Card and person of every row of the last search at that time and door, leaving out the door's own report
// that it opened (105), which follows a granted passage.
QStringList RecordsAt(const ACSLogManagerWidget* records, const QString& time)
{
    QStringList found;
    for (const AccessRecord_t& record : records->GetLastResult()) {
        if (QString::fromStdString(record.strTime) == time && record.strDoorName == "Office Door" &&
            record.nEventType != 105)
            found << QStringLiteral("%1|%2").arg(QString::fromStdString(record.strCardNo),
                                                 QString::fromStdString(record.strPersonName));
    }
    return found;
}
} // namespace

class TestDrawAfterHolderChange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aSwipeStaysOneRecordWithItsPerson();

private:
    void DrawAndSearch(ACSLogManagerWidget* records);
    // A person of that number and name holding the card (none when empty); its code.
    qint64 AddPerson(const QString& personId, const QString& name, const QString& card);
    void GiveCard(qint64 code, const QString& card);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_department = 0;
};

void TestDrawAfterHolderChange::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    QVERIFY(store != nullptr);
    m_department = OfficeDoorSite::AddDepartment(*store, QStringLiteral("Front Office"));
    QVERIFY(m_department > 0);
}

void TestDrawAfterHolderChange::cleanupTestCase()
{
    m_client.reset();
}

qint64 TestDrawAfterHolderChange::AddPerson(const QString& personId, const QString& name, const QString& card)
{
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    if (store->AddPersonInfoToDB(OfficeDoorSite::Person(personId, name, m_department, card)) != 0)
        return 0;
    store->InitPersonIDAndCardNoFromDB();
    return store->GetPersonCode(personId);
}

void TestDrawAfterHolderChange::GiveCard(qint64 code, const QString& card)
{
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    MeridModel::_PERSON person;
    QVERIFY(store->GetPersonByID(code, person));
    person.cardNo = card;
    QCOMPARE(store->UpdatePersonInfoToDB(code, person), 0);
    store->InitPersonIDAndCardNoFromDB();
}

void TestDrawAfterHolderChange::DrawAndSearch(ACSLogManagerWidget* records)
{
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnDraw")), Qt::LeftButton);
    QVERIFY(!boxes.Shown().isEmpty());
    QCOMPARE(boxes.Shown().first().text,
             QStringLiteral("Are you sure to extract device records of the recent 30 days.?"));
    QTRY_VERIFY_WITH_TIMEOUT(records->GetExtractionState().handle == 0 && records->GetExtractQueue().isEmpty(), 30000);
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnQuery")), Qt::LeftButton);
}

void TestDrawAfterHolderChange::aSwipeStaysOneRecordWithItsPerson()
{
    const qint64 first = AddPerson(QStringLiteral("5101"), QLatin1String(kFirstHolder), QLatin1String(kCard));
    const qint64 second = AddPerson(QStringLiteral("5102"), QLatin1String(kSecondHolder), QString());
    QVERIFY(first != 0 && second != 0);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, kCard));
    QTRY_VERIFY_WITH_TIMEOUT(StoredSwipes::Stored(kCard), 10000);
    const QString swiped = StoredSwipes::LastSwipeTime(kControllerSerial, kCard);
    QVERIFY(!swiped.isEmpty());

    QVERIFY(AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    const QStringList firstHolder{QStringLiteral("%1|%2").arg(QLatin1String(kCard), QLatin1String(kFirstHolder))};
    DrawAndSearch(records);
    QCOMPARE(RecordsAt(records, swiped), firstHolder);
    // Stored as the version before this one stored it.
    const QString store = m_client->Env().ConfigDir() + QStringLiteral("/AccessControl.db");
    QVERIFY(EarlierDrawnRows::ForgetReported(store) > 0);
    const int rows = EarlierDrawnRows::Count(store);

    // The card read once more at the reader (a swipe of its own, a second later) and given to another person.
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)) > swiped, 5000);
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, kCard));
    QTRY_VERIFY_WITH_TIMEOUT(StoredSwipes::LastSwipeTime(kControllerSerial, kCard) > swiped, 10000);
    const QString read = StoredSwipes::LastSwipeTime(kControllerSerial, kCard);
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnQuery")),
                                                Qt::LeftButton),
                              RecordsAt(records, read) == firstHolder),
                             10000);
    GiveCard(first, QString());
    GiveCard(second, QLatin1String(kCard));
    DrawAndSearch(records);
    // The one swipe more, and nothing else.
    QCOMPARE(EarlierDrawnRows::Count(store), rows + 1);
    QVERIFY2(RecordsAt(records, swiped) == firstHolder, qPrintable(RecordsAt(records, swiped).join(',')));
    QVERIFY2(RecordsAt(records, read) == firstHolder, qPrintable(RecordsAt(records, read).join(',')));

    // Every person deleted and imported again, under new codes.
    MeridModel::ACSUserDataManager* persons = TalClientApp().m_pACSUserDataManager;
    QCOMPARE(persons->DeletePersonInfoInDB({first, second}), 0);
    persons->InitPersonIDAndCardNoFromDB();
    const qint64 importedFirst = AddPerson(QStringLiteral("5101"), QLatin1String(kFirstHolder), QString());
    const qint64 importedSecond = AddPerson(QStringLiteral("5102"), QLatin1String(kSecondHolder), QLatin1String(kCard));
    QVERIFY(importedFirst != 0 && importedSecond != 0);
    DrawAndSearch(records);
    QVERIFY2(RecordsAt(records, swiped) == firstHolder, qPrintable(RecordsAt(records, swiped).join(',')));
    QVERIFY2(RecordsAt(records, read) == firstHolder, qPrintable(RecordsAt(records, read).join(',')));
    QCOMPARE(EarlierDrawnRows::Count(store), rows + 1);
    // And once more: nothing changes by drawing alone.
    DrawAndSearch(records);
    QCOMPARE(EarlierDrawnRows::Count(store), rows + 1);
    QCOMPARE(RecordsAt(records, swiped), firstHolder);
    QCOMPARE(RecordsAt(records, read), firstHolder);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_drawafterholderchange.png")));
}

QTEST_MAIN(TestDrawAfterHolderChange)
#include "tst_drawafterholderchange.moc"
