// End to end: an installation that ran the client's earlier version. Its store holds the controller's records
// as that version drew them: the controller's chassis and local alarms without their controller, a short
// card's refused swipe without the card. The operator draws the controller's records on "Report Form" again:
// no record is stored a second time, and the earlier rows now show their controller, card and person.
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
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
// A person of the client whose card of six digits the controller was never given.
const char kCard[] = "123456";
const char kPersonName[] = "Hana Short";
// The access-record page's event classes: 1 alarms (the chassis and the local alarms among them).
constexpr int kAlarmClass = 1;

// Controller, card and person of every row the page's last search holds (at that time only, when given).
QStringList Rows(const ACSLogManagerWidget* records, const QString& time = QString())
{
    QStringList rows;
    for (const AccessRecord_t& record : records->GetLastResult())
        if (time.isEmpty() || QString::fromStdString(record.strTime) == time)
            rows << QStringLiteral("%1|%2|%3")
                    .arg(QString::fromStdString(record.strDeviceName), QString::fromStdString(record.strCardNo),
                         QString::fromStdString(record.strPersonName));
    return rows;
}
} // namespace

class TestDrawAfterUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void earlierRowsAreNotDrawnAgainAndShowTheirController();

private:
    void DrawAndWait(ACSLogManagerWidget* records);

    std::unique_ptr<E2EClient> m_client;
};

void TestDrawAfterUpgrade::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The swipe happened while no client watched the controller: only the controller's records hold it.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kOfficeDoor, kEntryReader, kCard));
    QVERIFY(!StoredSwipes::LastSwipeTime(kControllerSerial, kCard).isEmpty());
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    QVERIFY(store != nullptr);
    const qint64 department = OfficeDoorSite::AddDepartment(*store, QStringLiteral("Front Office"));
    QVERIFY(department > 0);
    QCOMPARE(store->AddPersonInfoToDB(OfficeDoorSite::Person(QStringLiteral("5101"), QLatin1String(kPersonName),
                                                             department, QLatin1String(kCard))),
             0);
}

void TestDrawAfterUpgrade::cleanupTestCase()
{
    m_client.reset();
}

void TestDrawAfterUpgrade::DrawAndWait(ACSLogManagerWidget* records)
{
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnDraw")), Qt::LeftButton);
    QVERIFY(!boxes.Shown().isEmpty());
    QCOMPARE(boxes.Shown().first().text, QStringLiteral("Are you sure to extract device records of the recent 30 days.?"));
    QTRY_VERIFY_WITH_TIMEOUT(records->GetExtractionState().handle == 0 && records->GetExtractQueue().isEmpty(), 30000);
}

void TestDrawAfterUpgrade::earlierRowsAreNotDrawnAgainAndShowTheirController()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    QVERIFY(AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    auto* query = records->findChild<QPushButton*>(QStringLiteral("m_btnQuery"));
    QVERIFY(query != nullptr);

    // The earlier version's drawing of the controller's 30 days.
    DrawAndWait(records);
    const QString store = m_client->Env().ConfigDir() + QStringLiteral("/AccessControl.db");
    const int rows = EarlierDrawnRows::Count(store);
    QVERIFY(rows > 100);
    QVERIFY(EarlierDrawnRows::Rewrite(store) > 10);
    QCOMPARE(EarlierDrawnRows::Count(store), rows);

    if (!records->findChild<QComboBox*>(QStringLiteral("cmbAlarm"))->isVisible())
        QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnHigSearch")), Qt::LeftButton);
    auto* eventClass = records->findChild<QComboBox*>(QStringLiteral("cmbAlarm"));
    QTRY_VERIFY(eventClass->isVisible());
    eventClass->setCurrentIndex(kAlarmClass);
    QTest::mouseClick(query, Qt::LeftButton);
    const QStringList alarms = Rows(records);
    QVERIFY(!alarms.isEmpty());
    QVERIFY2(alarms.contains(QStringLiteral("||")), qPrintable(alarms.join(QLatin1Char(','))));
    // The swipe is the newest record: the first of the search.
    const QString swiped = StoredSwipes::LastSwipeTime(kControllerSerial, kCard);
    eventClass->setCurrentIndex(0);
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(Rows(records, swiped), QStringList{QStringLiteral("%1||").arg(QLatin1String(kControllerName))});

    // Drawn again after the upgrade: not one row more, and every earlier row as the drawing has it now.
    DrawAndWait(records);
    QCOMPARE(EarlierDrawnRows::Count(store), rows);
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(Rows(records, swiped), QStringList{QStringLiteral("%1|%2|%3").arg(QLatin1String(kControllerName),
                                                                               QLatin1String(kCard),
                                                                               QLatin1String(kPersonName))});
    eventClass->setCurrentIndex(kAlarmClass);
    QTest::mouseClick(query, Qt::LeftButton);
    QCOMPARE(Rows(records).size(), alarms.size());
    for (const AccessRecord_t& record : records->GetLastResult())
        QCOMPARE(QString::fromStdString(record.strDeviceName), QLatin1String(kControllerName));
    const QAbstractItemModel* shown = records->GetModel();
    QVERIFY(shown->rowCount() > 0);
    for (int row = 0; row < shown->rowCount(); ++row)
        QCOMPARE(shown->index(row, ACSLogManagerWidget::ColController).data().toString(), QLatin1String(kControllerName));
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_drawafterupgrade.png")));
}

QTEST_MAIN(TestDrawAfterUpgrade)
#include "tst_drawafterupgrade.moc"
