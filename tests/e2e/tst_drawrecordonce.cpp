// End to end: one passage at a door is one access record. A person of the client whose card is a short
// number swipes it at the office while the client runs; the console stores the swipe as it comes. The
// operator then draws the controller's records on "Report Form" twice: the controller's own record of that
// swipe is the one stored already, and the search lists it once, with the person and the card.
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

    QVERIFY(ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    auto* query = records->findChild<QPushButton*>(QStringLiteral("m_btnQuery"));
    auto* draw = records->findChild<QPushButton*>(QStringLiteral("btnDraw"));
    QVERIFY(query != nullptr && draw != nullptr);
    // The controller refuses the card it was never given: "Unregistered" (122), listed with the person.
    const QStringList listed{QStringLiteral("%1|%2|122").arg(QLatin1String(kCard), QLatin1String(kPersonName))};
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(RecordsAt(records, time), listed);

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
