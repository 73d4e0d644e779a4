// End to end: access events that happen while the access-control module is closed are not lost. The
// operator logs in and stays on the home page while a card is swiped at the office; the access records
// ("Report Form") opened afterwards list the swipe. A card swiped while the client is not running is in the
// controller's own records: "Draw Record" brings it, and the swipe the client listed already stays listed
// once.
#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "sim/simaccesslog.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/storedswipes.h"
#include "support/testdeadline.h"

namespace {
using AcsConsoleClicks::ClickEntry;
using StoredSwipes::Stored;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
constexpr int kOfficeDoor = 1;
constexpr int kEntryReader = 0;
constexpr int kExitReader = 1;
// Cards the controller holds itself, of persons the client does not know.
const char kWhileHome[] = "10000001";
const char kWhileStopped[] = "10000002";

// The rows of the last search of that card at that time (the controller's schedule has swiped the same cards
// at other times): door, event and side.
QStringList RecordsOf(const ACSLogManagerWidget* records, const char* card, const QString& time)
{
    QStringList found;
    for (const AccessRecord_t& record : records->GetLastResult()) {
        if (record.strCardNo == card && QString::fromStdString(record.strTime) == time)
            found << QStringLiteral("%1|%2|%3")
                         .arg(QString::fromStdString(record.strDoorName))
                         .arg(record.nEventType)
                         .arg(record.nInOut);
    }
    return found;
}

// Whether an access-control page exists anywhere.
bool AccessControlOpen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<ACSMainWidget*>(window) != nullptr || !window->findChildren<ACSMainWidget*>().isEmpty())
            return true;
    }
    return false;
}

} // namespace

class TestAccessEventsClosed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void swipesWhileClosedOrStoppedAreListed();

private:
    // Opens the access-control module from the home page and its "Report Form"; null when a step failed.
    ACSLogManagerWidget* OpenRecords();
    // "Query" until the card's swipe is listed (the default range is this month); false when it never is.
    static bool QueryUntilListed(ACSLogManagerWidget* records, const char* card, const QString& time);

    std::unique_ptr<E2EClient> m_client;
};

void TestAccessEventsClosed::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
}

void TestAccessEventsClosed::cleanupTestCase()
{
    m_client.reset();
}

ACSLogManagerWidget* TestAccessEventsClosed::OpenRecords()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (!frame || !QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    if (!ClickEntry(frame, QStringLiteral("Report Form")))
        return nullptr;
    ACSLogManagerWidget* records = frame->GetLogPage();
    if (!QTest::qWaitFor([records] { return records->isVisible() && records->IsInitialised(); }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    return records;
}

bool TestAccessEventsClosed::QueryUntilListed(ACSLogManagerWidget* records, const char* card, const QString& time)
{
    auto* query = records->findChild<QPushButton*>(QStringLiteral("m_btnQuery"));
    if (!query)
        return false;
    return QTest::qWaitFor(
        [&] {
            QTest::mouseClick(query, Qt::LeftButton);
            return !RecordsOf(records, card, time).isEmpty();
        },
        KorvaneTest::WaitMs(15000));
}

void TestAccessEventsClosed::swipesWhileClosedOrStoppedAreListed()
{
    // The operator stays on the home page: no access-control page exists while the card is read at the
    // office door's entry reader.
    QVERIFY(!AccessControlOpen());
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, kWhileHome));
    QTRY_VERIFY_WITH_TIMEOUT(Stored(kWhileHome), 10000);
    QVERIFY(!AccessControlOpen());
    const QString homeTime = StoredSwipes::LastSwipeTime(kControllerSerial, kWhileHome);
    QVERIFY(!homeTime.isEmpty());

    ACSLogManagerWidget* records = OpenRecords();
    QVERIFY(records != nullptr);
    QVERIFY(QueryUntilListed(records, kWhileHome, homeTime));
    // A card opening ("109") at the entry reader: in.
    const QStringList listed = RecordsOf(records, kWhileHome, homeTime);
    QCOMPARE(listed, QStringList{QStringLiteral("Office Door|109|1")});

    // The client is stopped while another card is read at the exit reader; started again, the operator
    // draws the controller's records.
    const QString restart = m_client->Restart([] {
        QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kExitReader, kWhileStopped));
        Sim::Site::Instance()->Flush();
    });
    QVERIFY2(restart.isEmpty(), qPrintable(restart));
    QVERIFY(!Stored(kWhileStopped));
    records = OpenRecords();
    QVERIFY(records != nullptr);
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnDraw")), Qt::LeftButton);
    QVERIFY(!boxes.Shown().isEmpty());
    QCOMPARE(boxes.Shown().first().text, QStringLiteral("Are you sure to extract device records of the recent 30 days.?"));
    const QString stoppedTime = StoredSwipes::LastSwipeTime(kControllerSerial, kWhileStopped);
    QVERIFY(!stoppedTime.isEmpty());
    QVERIFY(QueryUntilListed(records, kWhileStopped, stoppedTime));
    // At the exit reader: out.
    QCOMPARE(RecordsOf(records, kWhileStopped, stoppedTime), QStringList{QStringLiteral("Office Door|109|2")});
    // The extraction brought the first swipe too: it is the one listed before, kept once.
    QCOMPARE(RecordsOf(records, kWhileHome, homeTime), listed);

    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_accesseventsclosed.png")));
}

QTEST_MAIN(TestAccessEventsClosed)
#include "tst_accesseventsclosed.moc"
