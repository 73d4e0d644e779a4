// End to end: one passage at a door is one access record. Two persons of the client swipe at the office while
// the client runs, and the console stores each swipe as it comes: one whose card is a short number the
// controller was never given, and one without a card of the client's who holds a short card of the
// controller's own. The operator then draws the controller's records on "Report Form" twice: the controller's
// own record of each swipe is the one stored already, and the search lists each once, with the person and the
// card the live swipe and the drawing both give it.
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simaccesslog.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/storedswipes.h"

namespace {
using AcsConsoleClicks::ClickEntry;
using StoredSwipes::Stored;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
constexpr int kOfficeDoor = 1;
constexpr int kEntryReader = 0;
// The client's person with a card of six digits, which was never downloaded to the controller.
const char kCard[] = "123456";
const char kPersonName[] = "Hana Short";
// The client's person without a card, whom the controller knows by a short card of its own.
const char kOwnCard[] = "4321";
const char kOwnCardPersonId[] = "5102";
const char kOwnCardPersonName[] = "Ivo Nocard";

// The rows of the last search at that time and door, whatever card they name: card, person and event.
QStringList RecordsAt(const ACSLogManagerWidget* records, const QString& time)
{
    QStringList found;
    for (const AccessRecord_t& record : records->GetLastResult()) {
        if (QString::fromStdString(record.strTime) == time && record.strDoorName == "Office Door")
            found << QStringLiteral("%1|%2|%3")
                         .arg(QString::fromStdString(record.strCardNo))
                         .arg(QString::fromStdString(record.strPersonName))
                         .arg(record.nEventType);
    }
    return found;
}
// The same without the door's own report that it opened (105), which follows a granted passage at its time
// or a second later.
QStringList PassagesAt(const ACSLogManagerWidget* records, const QString& time)
{
    QStringList found = RecordsAt(records, time);
    found.removeAll(QStringLiteral("||105"));
    return found;
}
} // namespace

class TestDrawRecordOnce : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aLiveSwipeDrawnTwiceIsOneRecord();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestDrawRecordOnce::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    QVERIFY(store != nullptr);
    const qint64 department = OfficeDoorSite::AddDepartment(*store, QStringLiteral("Front Office"));
    QVERIFY(department > 0);
    QCOMPARE(store->AddPersonInfoToDB(OfficeDoorSite::Person(QStringLiteral("5101"), QLatin1String(kPersonName),
                                                             department, QLatin1String(kCard))),
             0);
    QCOMPARE(store->AddPersonInfoToDB(OfficeDoorSite::Person(QLatin1String(kOwnCardPersonId),
                                                             QLatin1String(kOwnCardPersonName), department, QString())),
             0);
    // The persons page does as much after a save: the person numbers are looked up from then on.
    store->InitPersonIDAndCardNoFromDB();
    Sim::SimCard own;
    own.cardNo = kOwnCard;
    own.personId = kOwnCardPersonId;
    QVERIFY(Sim::Site::Instance()->InsertCard(kControllerSerial, own) > 0);
}

void TestDrawRecordOnce::cleanupTestCase()
{
    m_client.reset();
}

void TestDrawRecordOnce::aLiveSwipeDrawnTwiceIsOneRecord()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, kCard));
    QTRY_VERIFY_WITH_TIMEOUT(Stored(kCard), 10000);
    const QString time = StoredSwipes::LastSwipeTime(kControllerSerial, kCard);
    QVERIFY(!time.isEmpty());
    // A second later, so that the search tells the two passages apart by their time.
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) > time, 5000);
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, kOwnCard));
    QTRY_VERIFY_WITH_TIMEOUT(!StoredSwipes::LastSwipeTime(kControllerSerial, kOwnCard).isEmpty(), 10000);
    const QString ownTime = StoredSwipes::LastSwipeTime(kControllerSerial, kOwnCard);
    QVERIFY(ownTime > time);

    QVERIFY(ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    auto* query = records->findChild<QPushButton*>(QStringLiteral("m_btnQuery"));
    auto* draw = records->findChild<QPushButton*>(QStringLiteral("btnDraw"));
    QVERIFY(query != nullptr && draw != nullptr);
    // The controller refuses the card it was never given: "Unregistered" (122), listed with the person.
    const QStringList listed{QStringLiteral("%1|%2|122").arg(QLatin1String(kCard), QLatin1String(kPersonName))};
    // The controller opens for its own card (109); a short card of a person who holds none of the client's
    // is no card the record names, live or drawn.
    const QStringList ownListed{QStringLiteral("|%1|109").arg(QLatin1String(kOwnCardPersonName))};
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseClick(query, Qt::LeftButton), !PassagesAt(records, ownTime).isEmpty()), 10000);
    QCOMPARE(RecordsAt(records, time), listed);
    QCOMPARE(PassagesAt(records, ownTime), ownListed);

    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    for (int run = 0; run < 2; ++run) {
        boxes.Clear();
        QTest::mouseClick(draw, Qt::LeftButton);
        QVERIFY(!boxes.Shown().isEmpty());
        QCOMPARE(boxes.Shown().first().text,
                 QStringLiteral("Are you sure to extract device records of the recent 30 days.?"));
        // The run is over once no stage runs and no controller waits.
        QTRY_VERIFY_WITH_TIMEOUT(records->GetExtractionState().handle == 0 && records->GetExtractQueue().isEmpty(),
                                 30000);
        QTest::mouseClick(query, Qt::LeftButton);
        QVERIFY2(RecordsAt(records, time) == listed, qPrintable(RecordsAt(records, time).join(QLatin1Char(','))));
        QVERIFY2(PassagesAt(records, ownTime) == ownListed,
                 qPrintable(PassagesAt(records, ownTime).join(QLatin1Char(','))));
    }
    // The page the operator sees: the person's records, the swipe once.
    auto* name = records->findChild<QLineEdit*>(QStringLiteral("lineEditPersonName"));
    QVERIFY(name != nullptr);
    if (!name->isVisible())
        QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnHigSearch")), Qt::LeftButton);
    QTRY_VERIFY(name->isVisible());
    QTest::keyClicks(name, QLatin1String(kPersonName));
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(records->GetModel()->rowCount(), 1);
    QCOMPARE(RecordsAt(records, time), listed);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_drawrecordonce.png")));
}

QTEST_MAIN(TestDrawRecordOnce)
#include "tst_drawrecordonce.moc"
