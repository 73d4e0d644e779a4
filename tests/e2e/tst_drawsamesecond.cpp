// End to end: passages of one second at one door are each a record of their own. A person's face and
// another person's card are refused at the office door in the same second; the operator draws the
// controller's records on "Report Form"; the controller then reports a third person's card of that second
// (a reader that reaches it late), and the operator draws again: three records, each with its own card and
// person. The same over a store the client's earlier version left, with the records of two controllers: a
// drawing of one of them leaves the other's records alone, and drawing both gives every record its own
// controller again, with no record twice.
#include <functional>

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxtoollistview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simaccesslog.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/earlierdrawnrows.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

struct Controller
{
    const char* name;
    const char* address;
    const char* serial;
    int door;          // the door the passages are at, from 0
    int reader;        // its entry reader, counted from 1 over the controller's doors
    const char* doorName;
};
const Controller kOffice{"Office Doors", "192.168.1.120", "KVAC0006", 1, 3, "Office Door"};
const Controller kLab{"Lab Doors", "192.168.1.121", "KVAC0023", 0, 1, "Lab Entrance"};

// Persons of the client: one known by face only (no card), two with a card the controller was not given.
struct Person
{
    const char* id;
    const char* name;
    const char* card;
};
const Person kFace{"5201", "Faye Face", ""};
const Person kCard{"5202", "Carl Card", "12345678"};
const Person kLate{"5203", "Lena Late", "87654321"};
// A face or card the controller knows no right for at this door.
constexpr int kNoRight = 16;
constexpr int kFaceMethod = 15;
constexpr int kCardMethod = 3;

// The controller keeps the refused passage in its records, as it does for what no client watched.
void Refused(const Controller& controller, const Person& person, int method, qint64 ms)
{
    Sim::AccessCardEntry entry;
    entry.timeMs = ms;
    entry.cardNo = method == kFaceMethod ? std::string() : std::string(person.card);
    entry.userId = person.id;
    entry.door = controller.door;
    entry.reader = controller.reader;
    entry.openMethod = method;
    entry.errorCode = kNoRight;
    entry.verified = false;
    Sim::KeepRaisedCard(controller.serial, entry);
}

// A second now or just before, on no second the controllers' own schedule records anything.
qint64 QuietSecondMs()
{
    qint64 secs = QDateTime::currentSecsSinceEpoch() - 1;
    while (secs % Sim::AccessCardStepSecs() == 0 || (secs - 3600) % Sim::AccessLogStepSecs() == 0)
        --secs;
    return secs * 1000;
}
} // namespace

class TestDrawSameSecond : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aFaceAndTwoCardsOfOneSecondAreThreeRecords();
    void theSameOverTheEarlierVersionsRecordsOfTwoControllers();

private:
    // The operator draws the records of the controller chosen in the page's list ("All" by default) and
    // waits for the run's end.
    void Draw(const char* controller = nullptr);
    // The page's search over the days around the time; card and person of the records at that time and door.
    QStringList RecordsAt(qint64 ms, const char* doorName);
    // The passages of one second at the controller's door: a face and a card, drawn (by drawing the
    // controller alone, when asked; afterFirst looks at the store then), then a third card of that second
    // reported late, drawn again. secondText: the second, as the records give times.
    void ThreeOfOneSecond(const Controller& controller, QString* secondText, const char* drawnAlone = nullptr,
                          const std::function<void()>& afterFirst = {});
    QString StorePath() const { return m_client->Env().ConfigDir() + QStringLiteral("/AccessControl.db"); }

    std::unique_ptr<E2EClient> m_client;
    ACSLogManagerWidget* m_records = nullptr;
};

void TestDrawSameSecond::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kOffice.name, kOffice.address) >= 0);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    QVERIFY(store != nullptr);
    const qint64 department = OfficeDoorSite::AddDepartment(*store, QStringLiteral("Front Office"));
    QVERIFY(department > 0);
    for (const Person& person : {kFace, kCard, kLate})
        QCOMPARE(store->AddPersonInfoToDB(OfficeDoorSite::Person(QLatin1String(person.id), QLatin1String(person.name),
                                                                 department, QLatin1String(person.card))),
                 0);
    // The persons page does as much after a save: the person numbers are looked up from then on.
    store->InitPersonIDAndCardNoFromDB();

    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")));
    m_records = frame->GetLogPage();
    QTRY_VERIFY(m_records->isVisible() && m_records->IsInitialised());
}

void TestDrawSameSecond::cleanupTestCase()
{
    m_client.reset();
}

void TestDrawSameSecond::Draw(const char* controller)
{
    auto* controllers = m_records->findChild<QComboBox*>(QStringLiteral("cmbController"));
    QVERIFY(controllers != nullptr);
    const int chosen = controller ? controllers->findText(QLatin1String(controller)) : 0;
    QVERIFY2(chosen >= 0, controller);
    controllers->setCurrentIndex(chosen);
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QTest::mouseClick(m_records->findChild<QPushButton*>(QStringLiteral("btnDraw")), Qt::LeftButton);
    QVERIFY(!boxes.Shown().isEmpty());
    QCOMPARE(boxes.Shown().first().text, QStringLiteral("Are you sure to extract device records of the recent 30 days.?"));
    // The run is over once no stage runs and no controller waits.
    QTRY_VERIFY_WITH_TIMEOUT(m_records->GetExtractionState().handle == 0 && m_records->GetExtractQueue().isEmpty(),
                             60000);
    controllers->setCurrentIndex(0);
}

QStringList TestDrawSameSecond::RecordsAt(qint64 ms, const char* doorName)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms);
    auto* range = m_records->findChild<LXGUI::LXDateTimeCalendar*>(QStringLiteral("dateTime"));
    if (!range)
        return {QStringLiteral("no time range")};
    range->SetSelDate(at.addDays(-1), at.addDays(1));
    QTest::mouseClick(m_records->findChild<QPushButton*>(QStringLiteral("m_btnQuery")), Qt::LeftButton);
    const QString time = at.toString(QLatin1String(kTimeFormat));
    QStringList found;
    for (const AccessRecord_t& record : m_records->GetLastResult()) {
        if (QString::fromStdString(record.strTime) == time && record.strDoorName == doorName)
            found << QStringLiteral("%1|%2").arg(QString::fromStdString(record.strCardNo),
                                                 QString::fromStdString(record.strPersonName));
    }
    found.sort();
    return found;
}

void TestDrawSameSecond::ThreeOfOneSecond(const Controller& controller, QString* secondText, const char* drawnAlone,
                                          const std::function<void()>& afterFirst)
{
    const qint64 second = QuietSecondMs();
    *secondText = QDateTime::fromMSecsSinceEpoch(second).toString(QLatin1String(kTimeFormat));
    Refused(controller, kFace, kFaceMethod, second);
    Refused(controller, kCard, kCardMethod, second + 400);
    Draw(drawnAlone);
    if (afterFirst)
        afterFirst();
    QVERIFY(!QTest::currentTestFailed());
    const QStringList two{QStringLiteral("%1|%2").arg(QLatin1String(kCard.card), QLatin1String(kCard.name)),
                          QStringLiteral("|%1").arg(QLatin1String(kFace.name))};
    QStringList rows = RecordsAt(second, controller.doorName);
    QVERIFY2(rows == two, qPrintable(rows.join(QLatin1Char(','))));

    Refused(controller, kLate, kCardMethod, second + 800);
    Draw();
    QStringList three = two;
    three << QStringLiteral("%1|%2").arg(QLatin1String(kLate.card), QLatin1String(kLate.name));
    three.sort();
    rows = RecordsAt(second, controller.doorName);
    QVERIFY2(rows == three, qPrintable(rows.join(QLatin1Char(','))));
    // Drawn once more: nothing more, nothing merged.
    Draw();
    rows = RecordsAt(second, controller.doorName);
    QVERIFY2(rows == three, qPrintable(rows.join(QLatin1Char(','))));
}

void TestDrawSameSecond::aFaceAndTwoCardsOfOneSecondAreThreeRecords()
{
    QString second;
    ThreeOfOneSecond(kOffice, &second);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_drawsamesecond.png")));
}

void TestDrawSameSecond::theSameOverTheEarlierVersionsRecordsOfTwoControllers()
{
    QVERIFY(E2EClient::AddSiteDevice(kLab.name, kLab.address) >= 0);
    QTRY_VERIFY(m_records->findChild<QComboBox*>(QStringLiteral("cmbController"))->findText(QLatin1String(kLab.name)) > 0);
    // Both controllers' 30 days, then the store as the earlier version left them: among them the chassis
    // alarms of both, at the same times, without their controller.
    // What the controllers record from then on is drawn later.
    const QString drawnAt = QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat));
    Draw();
    const QStringList drawn = EarlierDrawnRows::Rows(StorePath());
    QVERIFY(drawn.size() > 200);
    QVERIFY(EarlierDrawnRows::Rewrite(StorePath()) > 10);
    const QStringList earlier = EarlierDrawnRows::Rows(StorePath());
    QCOMPARE(earlier.size(), drawn.size());
    QVERIFY(earlier != drawn);

    // Lab Doors alone first: the office's records stay as the earlier version left them.
    const qint64 lab = E2EClient::OnlineDeviceId(kLab.name);
    const auto labRowsOnly = [&] {
        const QStringList now = EarlierDrawnRows::Rows(StorePath());
        QVERIFY(now.size() >= drawn.size());
        for (int i = 0; i < drawn.size(); ++i) {
            const bool ofLab = drawn.at(i).section(QLatin1Char('|'), 1, 1).toLongLong() == lab;
            QVERIFY2(now.at(i) == (ofLab ? drawn.at(i) : earlier.at(i)),
                     qPrintable(now.at(i) + QStringLiteral(" was ") + drawn.at(i)));
        }
    };
    QString second;
    ThreeOfOneSecond(kLab, &second, kLab.name, labRowsOnly);
    QVERIFY(!QTest::currentTestFailed());

    // Both drawn since: every earlier record is the one drawn, its controller, card and person again.
    const QStringList now = EarlierDrawnRows::Rows(StorePath());
    QVERIFY(now.size() >= drawn.size() + 3);
    for (int i = 0; i < drawn.size(); ++i)
        QCOMPARE(now.at(i), drawn.at(i));
    // Beyond them: the three of that second, and what the controllers recorded since the first drawing.
    QStringList atSecond;
    for (int i = drawn.size(); i < now.size(); ++i) {
        const QString time = now.at(i).section(QLatin1Char('|'), 4);
        if (time == second)
            atSecond << now.at(i).section(QLatin1Char('|'), 2, 2);
        else
            QVERIFY2(time > drawnAt, qPrintable(now.at(i)));
    }
    atSecond.sort();
    QCOMPARE(atSecond, (QStringList{QString(), QLatin1String(kCard.card), QLatin1String(kLate.card)}));
}

QTEST_MAIN(TestDrawSameSecond)
#include "tst_drawsamesecond.moc"
