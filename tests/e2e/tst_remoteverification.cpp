// End to end: every remote-verification request reaches the operator while its time runs. The operator adds
// the office's door controller with the entrance camera and the Ruf Doors controller, whose doors ask the
// platform about every card; arms the office door's card openings and refusals with the camera, and Ruf
// Hall's requests (Ruf Store's are left as the site comes). A card at Ruf Hall then asks while the access
// pop-up shows a Card Open, while it shows a No Grant, and while a modal dialog is open, and one at Ruf Store
// while the pop-up shows a Card Open or a No Grant: each time the pop-up shows the request with its
// countdown and takes the operator's click (Remote open and OK open the door; Ignore refuses it). Two requests at Ruf
// Hall a few seconds apart that nobody answers each leave one "Remote verification failed" row, named by
// its own request's time. Every click goes through the window system's path, where a modal window takes
// away what is not its own.
// ctest-part: everyRequestIsShownAndAnsweredByAClick
#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "View/Common/qtaluievent.h"
#include "facetta/lximppushbutton.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/meridlogicrecords.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/acseventarming.h"
#include "support/acseventrows.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/strayboxes.h"
#include "support/windowclick.h"

namespace {

const char kOfficeName[] = "Office Doors";
const char kOfficeAddress[] = "192.168.1.120";
const char kOfficeSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kRufName[] = "Ruf Doors";
const char kRufAddress[] = "192.168.1.139";
const char kRufSerial[] = "KVAC0039";
constexpr int kOfficeDoor = 1;
constexpr int kRufHall = 0;
constexpr int kRufStore = 1;
constexpr int kCardOpen = 109;
constexpr int kNoGrant = 121;
constexpr int kRemoteVerification = 143;
constexpr int kIgnoreSeconds = 15;
const char kValidCard[] = "10000001";
const char kRefusedCard[] = "10000099";
const char kHallDoor[] = "Ruf Doors/Ruf Hall";
const char kStoreDoor[] = "Ruf Doors/Ruf Store";
const char kFailed[] = "Remote verification failed, console not authorized";
const char kRequestText[] = "Ignore Remote Verification";

bool RufOpen(int door)
{
    bool open = false;
    return Sim::Site::Instance()->DoorState(kRufSerial, door, nullptr, &open) && open;
}

bool HallOpen()
{
    return RufOpen(kRufHall);
}

// The times of the console's rows at that door of Ruf Doors whose text holds that one, from the top.
QStringList RowTimes(const ACSMainControl& console, int door, const QString& text)
{
    const QString name = QLatin1String(door == kRufHall ? kHallDoor : kStoreDoor);
    QStringList times;
    for (const QString& row : AcsEventRows(console)) {
        const QStringList cells = row.split(QStringLiteral(" | "));
        if (cells.size() >= 3 && cells.at(1).trimmed() == name && cells.at(2).contains(text))
            times << cells.at(0);
    }
    return times;
}

QStringList HallRowTimes(const ACSMainControl& console, const QString& text)
{
    return RowTimes(console, kRufHall, text);
}

QString Later(const QString& time, int seconds)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    return QDateTime::fromString(time, format).addSecs(seconds).toString(format);
}

} // namespace

class TestRemoteVerification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyRequestIsShownAndAnsweredByAClick_data();
    void everyRequestIsShownAndAnsweredByAClick();
    void everyRequestThatRunsOutIsStoredOnce();

private:
    QPushButton* PopupButton(const char* name) const
    {
        return m_popup->findChild<QPushButton*>(QLatin1String(name));
    }
    // The pop-up shows a record of that title.
    bool Shows(const QString& title) const { return m_popup->isVisible() && m_popup->GetTitle() == title; }
    // The pop-up shows a request of that door of Ruf Doors with its countdown running.
    bool ShowsRequest(int door = kRufHall) const
    {
        return Shows(QString::fromLatin1(kRequestText)) && m_popup->CurrentRecord().iDoorNo == door &&
               PopupButton("m_btnOpen")->isVisible() && PopupButton("m_btnOk")->text().startsWith(QStringLiteral("Ignore("));
    }

    std::unique_ptr<E2EClient> m_client;
    std::unique_ptr<StrayBoxes> m_stray;
    EventLinkVideo* m_popup = nullptr;
    ACSMainControl* m_console = nullptr;
};

void TestRemoteVerification::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 office = E2EClient::AddSiteDevice(kOfficeName, kOfficeAddress);
    const qint64 camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    const qint64 ruf = E2EClient::AddSiteDevice(kRufName, kRufAddress);
    QVERIFY(office >= 0 && camera >= 0 && ruf >= 0);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(frame->GetToolList()->isVisible(), 10000);
    const qint64 officeDoor = E2EClient::ChannelKey(office, MeridLogic::ChannelDoor, kOfficeDoor);
    QVERIFY(ArmDoorEventWithCamera(frame, officeDoor, kCardOpen, camera));
    QVERIFY(ArmDoorEventWithCamera(frame, officeDoor, kNoGrant, camera));
    QVERIFY(AcsConsoleClicks::ArmNormalEvent(frame, E2EClient::ChannelKey(ruf, MeridLogic::ChannelDoor, kRufHall),
                                             kRemoteVerification));
    m_console = frame->GetConsole();
    m_popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(m_console != nullptr && m_popup != nullptr);
    // The questions show for real and only the operator's clicks answer them.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_stray.reset(new StrayBoxes);
}

void TestRemoteVerification::cleanupTestCase()
{
    m_stray.reset();
    m_client.reset();
}

void TestRemoteVerification::cleanup()
{
    // What the pop-up still shows is dismissed.
    QPushButton* ok = PopupButton("m_btnOk");
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (m_popup->isVisible() && ok->isVisible())
                QTest::mouseClick(ok, Qt::LeftButton);
            return !m_popup->isVisible();
        },
        (kIgnoreSeconds + 10) * 1000));
    for (const int door : {kRufHall, kRufStore})
        Sim::Site::Instance()->SetDoorOpen(kRufSerial, door, false);
    Sim::Site::Instance()->SetDoorOpen(kOfficeSerial, kOfficeDoor, false);
}

void TestRemoteVerification::everyRequestIsShownAndAnsweredByAClick_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("door");
    QTest::addColumn<bool>("remoteOpen");
    QTest::newRow("while a Card Open is shown") << QStringLiteral("Card Open") << kRufHall << true;
    QTest::newRow("while a No Grant is shown") << QStringLiteral("No Grant") << kRufHall << false;
    QTest::newRow("while a modal dialog is open") << QString() << kRufHall << true;
    // Ruf Store's requests are not armed: they still come, without a scheme.
    QTest::newRow("unarmed, while a Card Open is shown") << QStringLiteral("Card Open") << kRufStore << true;
    QTest::newRow("unarmed, while a No Grant is shown") << QStringLiteral("No Grant") << kRufStore << true;
}

void TestRemoteVerification::everyRequestIsShownAndAnsweredByAClick()
{
    QFETCH(QString, before);
    QFETCH(int, door);
    QFETCH(bool, remoteOpen);
    Sim::Site* site = Sim::Site::Instance();
    QScopedPointer<QDialog> dialog;
    if (before.isEmpty()) {
        dialog.reset(new QDialog(E2EClient::MainWindow()));
        dialog->setWindowTitle(QStringLiteral("Working"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->resize(400, 300);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    } else {
        QVERIFY(site->SwipeCard(kOfficeSerial, kOfficeDoor, 0, before == QLatin1String("Card Open") ? kValidCard : kRefusedCard));
        QTRY_VERIFY_WITH_TIMEOUT(Shows(before), 10000);
    }

    // A request is named by its door and its second: this one comes in a second of its own.
    const QStringList earlier = RowTimes(*m_console, door, QString::fromLatin1(kRequestText));
    QTRY_VERIFY_WITH_TIMEOUT(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) != earlier.value(0), 3000);
    QVERIFY(site->SwipeCard(kRufSerial, door, 0, "30000001"));
    QTRY_VERIFY2_WITH_TIMEOUT(ShowsRequest(door), qPrintable(m_popup->GetTitle()), 5000);
    QString requestAt;
    // The request's own row: the newest once the list holds one more (or, full, a new one on top).
    const auto listed = [&] {
        const QStringList now = RowTimes(*m_console, door, QString::fromLatin1(kRequestText));
        if (now.size() > earlier.size() || now.value(0) != earlier.value(0))
            requestAt = now.value(0);
        return !requestAt.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(), 5000);
    m_popup->grab().save(KorvaneTestEnv::ArtefactDir() +
                         QStringLiteral("/e2e_remoteverification-%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    if (remoteOpen) {
        QVERIFY(ClickThroughWindow(PopupButton("m_btnOpen")));
        LXGUI::LXMessageBox* question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = m_popup->findChild<LXGUI::LXMessageBox*>()) != nullptr && question->isVisible(),
                                 5000);
        QCOMPARE(question->Text(), QStringLiteral("Are you sure to open the door?"));
        QVERIFY(ClickThroughWindow(question->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"))));
        QTRY_VERIFY_WITH_TIMEOUT(RufOpen(door), 10000);
    } else {
        QVERIFY(ClickThroughWindow(PopupButton("m_btnOk")));
        QTRY_VERIFY_WITH_TIMEOUT(!ShowsRequest(door), 5000);
        QVERIFY(!RufOpen(door));
    }
    // A request answered by Remote open leaves no failed row; one refused leaves one, at its own time.
    QVERIFY(!requestAt.isEmpty());
    const auto failed = [&] { return RowTimes(*m_console, door, QString::fromLatin1(kFailed)).count(Later(requestAt, kIgnoreSeconds)); };
    if (remoteOpen)
        QVERIFY(!QTest::qWaitFor([&] { return failed() > 0; }, 1500));
    else
        QTRY_COMPARE_WITH_TIMEOUT(failed(), 1, 5000);
    if (dialog != nullptr)
        QVERIFY2(dialog->isVisible(), "the open dialog stays open");
}

void TestRemoteVerification::everyRequestThatRunsOutIsStoredOnce()
{
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->SwipeCard(kOfficeSerial, kOfficeDoor, 0, kRefusedCard));
    QTRY_VERIFY_WITH_TIMEOUT(Shows(QStringLiteral("No Grant")), 10000);
    // The list keeps its latest rows only: each request is found by its own time, not by counting.
    const int requestsBefore = HallRowTimes(*m_console, QString::fromLatin1(kRequestText)).size();

    QVERIFY(site->SwipeCard(kRufSerial, kRufHall, 0, "30000001"));
    QTRY_VERIFY_WITH_TIMEOUT(ShowsRequest(), 5000);
    // The second card comes some seconds later, at the same door.
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->IgnoreCountdown() <= kIgnoreSeconds - 4, 10000);
    QVERIFY(site->SwipeCard(kRufSerial, kRufHall, 0, "30000002"));
    QTRY_VERIFY2_WITH_TIMEOUT(HallRowTimes(*m_console, QString::fromLatin1(kRequestText)).size() >= qMin(requestsBefore + 2, 2),
                              qPrintable(AcsEventRows(*m_console).mid(0, 6).join(QLatin1Char('\n'))), 5000);
    const QStringList requests = HallRowTimes(*m_console, QString::fromLatin1(kRequestText)).mid(0, 2);
    QVERIFY2(requests.size() == 2 && requests.at(0) != requests.at(1), qPrintable(requests.join(QLatin1Char(','))));

    // Nobody answers: each request, while its time runs, is what the pop-up shows; then it fails, once.
    const auto failedOf = [&](const QString& request) {
        return HallRowTimes(*m_console, QString::fromLatin1(kFailed)).count(Later(request, kIgnoreSeconds));
    };
    QTRY_VERIFY_WITH_TIMEOUT(failedOf(requests.at(0)) > 0 && failedOf(requests.at(1)) > 0,
                             (2 * kIgnoreSeconds + 10) * 1000);
    // No further row comes for either.
    QVERIFY(!QTest::qWaitFor([&] { return failedOf(requests.at(0)) > 1 || failedOf(requests.at(1)) > 1; }, 2000));
    QCOMPARE(failedOf(requests.at(0)), 1);
    QCOMPARE(failedOf(requests.at(1)), 1);
    QVERIFY(!HallOpen());
}

QTEST_MAIN(TestRemoteVerification)
#include "tst_remoteverification.moc"
