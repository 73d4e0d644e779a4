// End to end: the access pop-up's Remote open acts only on the request it asked about. Both doors of the
// site's Ruf Doors ask the platform about every card held to them; the operator adds the controller and
// arms its doors' remote-verification requests. A card at Ruf Hall, and some seconds later one at Ruf Store:
// two requests queue. With two seconds of the first one's countdown left the operator clicks Remote open. Answered in
// time, OK opens Ruf Hall; when the first request's time runs out while the question is open, the question
// closes by itself, opens neither door, the operator is told Ruf Hall was not opened, and the pop-up goes on
// to the second request; a click meant for the question after that acts on nothing.
#include <QDateTime>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "View/Common/qtaluievent.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/meridlogicrecords.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
const char kControllerName[] = "Ruf Doors";
const char kControllerAddress[] = "192.168.1.139";
const char kControllerSerial[] = "KVAC0039";
constexpr int kHall = 0;
constexpr int kStore = 1;
constexpr int kRemoteVerification = 143;
constexpr int kIgnoreSeconds = 15;

bool DoorOpen(int door)
{
    bool open = false;
    return Sim::Site::Instance()->DoorState(kControllerSerial, door, nullptr, &open) && open;
}
} // namespace

class TestRemoteOpenCountdown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void remoteOpenActsOnlyOnTheRequestAskedAbout_data();
    void remoteOpenActsOnlyOnTheRequestAskedAbout();

private:
    std::unique_ptr<E2EClient> m_client;
    EventLinkVideo* m_popup = nullptr;
};

void TestRemoteOpenCountdown::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(frame->GetToolList()->isVisible(), 10000);
    // The operator arms both doors' remote-verification requests.
    for (const int door : {kHall, kStore}) {
        const qint64 channel = E2EClient::ChannelKey(controller, MeridLogic::ChannelDoor, door);
        ACSEventSchemeEditor* editor = AcsConsoleClicks::PickNormalEvent(frame, channel, kRemoteVerification);
        QVERIFY(editor != nullptr);
        const ACSEventSchemeEditor::Form& ui = editor->GetForm();
        if (!ui.btnOpenStatus->isToggled())
            QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
        QTest::mouseClick(ui.btnSave, Qt::LeftButton);
        QTRY_VERIFY(AlarmSchemeManager::GetInstance()->IsAlarmArmed(editor->CurrentKey()));
    }
    m_popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(m_popup != nullptr);
}

void TestRemoteOpenCountdown::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestRemoteOpenCountdown::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client->Env().Boxes().Install();
    // The requests left are ignored.
    auto* ok = m_popup->findChild<QPushButton*>(QStringLiteral("m_btnOk"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (m_popup->isVisible() && ok->isVisible())
                QTest::mouseClick(ok, Qt::LeftButton);
            return !m_popup->isVisible();
        },
        KorvaneTest::WaitMs(20000)));
    for (const int door : {kHall, kStore})
        Sim::Site::Instance()->SetDoorOpen(kControllerSerial, door, false);
}

void TestRemoteOpenCountdown::remoteOpenActsOnlyOnTheRequestAskedAbout_data()
{
    QTest::addColumn<bool>("inTime");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("answered in time") << true << true;
    QTest::newRow("the countdown passes while the question is open") << false << true;
    QTest::newRow("declined after the countdown passed") << false << false;
}

void TestRemoteOpenCountdown::remoteOpenActsOnlyOnTheRequestAskedAbout()
{
    QFETCH(bool, inTime);
    QFETCH(bool, confirmed);
    Sim::Site* site = Sim::Site::Instance();
    QPushButton* open = m_popup->findChild<QPushButton*>(QStringLiteral("m_btnOpen"));
    QVERIFY(open != nullptr);

    QVERIFY(site->SwipeCard(kControllerSerial, kHall, 0, "30000001"));
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->isVisible() && open->isVisible() && m_popup->CurrentRecord().iDoorNo == kHall,
                             10000);
    // The second card comes late enough that its request outlasts the first one's countdown.
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->IgnoreCountdown() <= 6, (kIgnoreSeconds + 5) * 1000);
    QVERIFY(site->SwipeCard(kControllerSerial, kStore, 0, "30000002"));
    // The site asks; no door opens of itself.
    QVERIFY(!DoorOpen(kHall) && !DoorOpen(kStore));
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->IgnoreCountdown() <= 2, (kIgnoreSeconds + 5) * 1000);
    QVERIFY2(m_popup->CurrentRecord().iDoorNo == kHall, "the first request is still shown");
    const QDateTime firstAt = m_popup->CurrentRecord().dtArrival;

    QString asked;
    QStringList told;
    bool closedByItself = false;
    qint64 ranOutAfter = 0;
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(shown);
        if (box == nullptr)
            return int(QDialog::Rejected);
        if (!asked.isEmpty()) {
            told << box->Text();
            return int(QDialog::Rejected);
        }
        asked = box->Text();
        // The first request's fifteen seconds run out while the operator reads the question: it closes.
        if (!inTime) {
            closedByItself = QTest::qWaitFor([&] { return !box->isVisible(); }, KorvaneTest::WaitMs(20000));
            ranOutAfter = firstAt.msecsTo(QDateTime::currentDateTime());
        }
        m_popup->grab().save(KorvaneTestEnv::ArtefactDir() +
                             QStringLiteral("/e2e_remoteopencountdown-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        const QString button = confirmed ? QStringLiteral("LXMessageBoxButton_400") : QStringLiteral("LXMessageBoxButton_2000");
        QTest::mouseClick(box->findChild<QPushButton*>(button), Qt::LeftButton);
        return box->result();
    });
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("Are you sure to open the door?"));

    if (inTime) {
        QTRY_VERIFY_WITH_TIMEOUT(DoorOpen(kHall), 10000);
        QVERIFY(!DoorOpen(kStore));
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(closedByItself, "the question stayed open after its request ran out");
        // The countdown ran while the question was open: the request's own fifteen seconds, no more.
        QVERIFY2(ranOutAfter >= kIgnoreSeconds * 1000 - 1000 && ranOutAfter < (kIgnoreSeconds + 3) * 1000,
                 qPrintable(QString::number(ranOutAfter)));
        QTRY_VERIFY2_WITH_TIMEOUT(
            told.contains(QStringLiteral(
                "The request for Ruf Doors/Ruf Hall timed out while the question was open: the door was not opened.")),
            qPrintable(told.join(QLatin1Char('\n'))), 10000);
        // Had a command gone out, a door would have opened well within this.
        QVERIFY(!QTest::qWaitFor([] { return DoorOpen(kHall) || DoorOpen(kStore); }, 1500));
    }
    // The second request waits its turn, shut.
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->isVisible() && m_popup->CurrentRecord().iDoorNo == kStore, 10000);
    QVERIFY(!DoorOpen(kStore));
}

QTEST_MAIN(TestRemoteOpenCountdown)
#include "tst_remoteopencountdown.moc"
