// End to end: what becomes of a call session when the operator does something else with the client. The
// operator adds the site's Gate Door Station through the device list, with a second station at the back
// gate, and opens the intercom page with its call list. (1) The gate rings and the operator accepts it, then
// locks the screen from the user menu of the title bar: within a second the gate's session ends and it
// receives no more of the operator's audio, and no window shows its picture over the lock; after the
// password the call is over and listed as taken, as a hang-up leaves it. (2) The back gate rings during the
// gate's talk: the call window names it (kept as a picture) and, once the operator hangs up on the gate,
// rings and is taken. (3) A shout to the gate from the monitoring page ends at the lock as the call does.
// (4) The gate rings and the operator closes the client: the station records the call as ended.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "ClientInitCtrl/qtalunlockdlg.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "VideoTalk/videotalkchannelid.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/helpmenu.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/cvideotalkmanager.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "qtalclientapp.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"
#include "support/backgatesite.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/monitorstationwindow.h"
#include "support/screengrab.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {

using namespace GateDoorStation;
using namespace BackGateSite;

constexpr int kRoleNumber = 257;
constexpr int kRoleMissed = 258;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Whether the station has recorded a call that came in at or after fromMs as ended (taken or not).
bool StationRecordedCallEnd(const char* serial, qint64 fromMs, bool taken)
{
    const qint64 now = Now();
    for (const Sim::IntercomCallRecord& call : Sim::IntercomHistory::Instance()->Calls(serial, now, fromMs, now)) {
        if (call.callIn && call.room == 0 && call.received == taken)
            return true;
    }
    return false;
}

// The visible windows that show the station's picture.
QStringList WindowsShowingStation(qint64 station)
{
    QStringList windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QRealPlayCtrl* area : top->findChildren<QRealPlayCtrl*>()) {
            for (int wnd = 0; area->isVisible() && wnd < area->GetWndCount(); ++wnd) {
                WndPlayInfo_t record;
                if (area->GetWndPlayInfo(wnd, &record) == 0 && record.nState == 1 &&
                    VideoTalkChannelDeviceId(record.strCameraId) == station)
                    windows << QString::fromLatin1(top->metaObject()->className());
            }
        }
    }
    return windows;
}

QString Text(QWidget* dialog, const char* label)
{
    auto* shown = dialog->findChild<QLabel*>(QLatin1String(label));
    return shown != nullptr && shown->isVisible() ? shown->text() : QString();
}

} // namespace

class TestCallSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theLockEndsTheGateCall();
    void aSecondStationWaitsItsTurn();
    void theLockEndsTheMonitorPagesShout();
    void closingTheClientEndsTheRing();

private:
    // The call list's rows, newest first: number and whether missed.
    QList<QPair<QString, bool>> Calls() const;
    // Locks the screen from the user menu of the title bar. Behind the lock, ended holds within a second,
    // then the station at the address hears nothing more for 1.5 s; behindLock runs; the password ends the
    // lock. Empty when all held, else what did not.
    QString LockAndListen(const char* address, const std::function<bool()>& ended,
                          const std::function<void()>& behindLock = {});

    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    QPointer<VideoTalkMainWidget> m_module;
    QPointer<VideoTalkIntercomWidget> m_page;
    qint64 m_gate = -1;
};

void TestCallSession::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString site = BackGateSite::Write(m_dir.path());
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_gate = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_gate >= 0);
    QVERIFY(E2EClient::AddThroughDeviceList(kBackName, kBackAddress) >= 0);
    // Calls ring long enough that no caller gives up within the test.
    Sim::Site::Instance()->SetIntercomTimes(120, 600);

    auto* module = qobject_cast<VideoTalkMainWidget*>(E2EClient::OpenModule(VDP_MODULE));
    QVERIFY(module != nullptr);
    m_module = module;
    // The first start asks for the server's address; the one offered is kept.
    VideoTalkServerSettingDialog* server = nullptr;
    QTRY_VERIFY((server = module->findChild<VideoTalkServerSettingDialog*>()) != nullptr && server->isVisible());
    QTest::mouseClick(server->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(module->findChild<VideoTalkServerSettingDialog*>() == nullptr);
    LXGUI::LXToolListView* tools = module->GetToolList();
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->ItemRect(VideoTalkMainWidget::ToolIntercom).center());
    m_page = qobject_cast<VideoTalkIntercomWidget*>(module->GetStack()->currentWidget());
    QVERIFY(m_page != nullptr);
    QVERIFY(Calls().isEmpty());
}

void TestCallSession::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

QList<QPair<QString, bool>> TestCallSession::Calls() const
{
    QList<QPair<QString, bool>> calls;
    auto* table = m_page ? m_page->findChild<LXGUI::LXTableView*>(QStringLiteral("tbvRecordList")) : nullptr;
    auto* rows = table != nullptr ? qobject_cast<QStandardItemModel*>(table->model()) : nullptr;
    for (int row = 0; rows != nullptr && row < rows->rowCount(); ++row)
        calls << qMakePair(rows->item(row, 0)->data(kRoleNumber).toString(), rows->item(row, 0)->data(kRoleMissed).toBool());
    return calls;
}

QString TestCallSession::LockAndListen(const char* address, const std::function<bool()>& ended,
                                       const std::function<void()>& behindLock)
{
    QPointer<QSingleMainDlg> window = E2EClient::MainWindow();
    HelpMenu* menu = window ? window->GetToolBar()->GetHelpMenu() : nullptr;
    if (menu == nullptr)
        return QStringLiteral("no user menu");
    Sim::Site* site = Sim::Site::Instance();
    bool asked = false;
    bool endedWithinASecond = false;
    bool quietAfter = false;
    qint64 heardBefore = 0;
    qint64 heardAfter = 0;
    bool unlockFailed = false;
    const auto dropAnswerer = qScopeGuard([] { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); });
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* lock = qobject_cast<QTalUnlockDlg*>(shown);
        if (lock == nullptr)
            return int(QDialog::Rejected);
        asked = true;
        heardBefore = site->TalkAudioReceived(address);
        endedWithinASecond = QTest::qWaitFor(ended, KorvaneTest::WaitMs(1000));
        heardAfter = site->TalkAudioReceived(address);
        quietAfter = !QTest::qWaitFor([&] { return site->TalkAudioReceived(address) > heardAfter; }, 1500);
        if (behindLock)
            behindLock();
        lock->PasswordEdit()->setText(FirstRunPassword());
        QTest::keyClick(lock->PasswordEdit(), Qt::Key_Return);
        unlockFailed = lock->isVisible();
        return lock->result();
    });
    // Lock Screen from the user menu of the title bar.
    QTest::mouseClick(window->GetToolBar()->findChild<QWidget*>(QStringLiteral("mainWindowBtnUser")), Qt::LeftButton);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the user menu did not open");
    QTest::mouseClick(menu->LockItem(), Qt::LeftButton);
    if (!asked)
        return QStringLiteral("Lock Screen did not ask for the password");
    if (heardBefore <= 0)
        return QStringLiteral("the station heard nothing before the lock");
    if (!endedWithinASecond)
        return QStringLiteral("the session did not end soon after the lock");
    if (!quietAfter)
        return QStringLiteral("the station still hears the operator: %1 bytes, then %2")
            .arg(heardAfter)
            .arg(site->TalkAudioReceived(address));
    if (unlockFailed || QSystem::GetInstance()->m_ScreenLocked)
        return QStringLiteral("the password did not end the lock");
    return QString();
}

void TestCallSession::theLockEndsTheGateCall()
{
    VideoTalkCommunicateDialog* dialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(dialog != nullptr);
    Sim::Site* site = Sim::Site::Instance();

    const qint64 rangAt = Now();
    QVERIFY(site->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
    QVERIFY(ClickWhenShown(dialog, "btnAccept"));
    QTRY_VERIFY_WITH_TIMEOUT(site->TalkAudioReceived(kStationAddress) > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsStationPicture(dialog), 10000);
    QVERIFY(!WindowsShowingStation(m_gate).isEmpty());

    QStringList pictured;
    const QString locked = LockAndListen(
        kStationAddress,
        [&] { return !dialog->isVisible() && StationRecordedCallEnd(kStationSerial, rangAt, true); },
        [&] { pictured = WindowsShowingStation(m_gate); });
    QVERIFY2(locked.isEmpty(), qPrintable(locked));
    QVERIFY2(pictured.isEmpty(), qPrintable(QStringLiteral("the gate's picture over the lock: ") + pictured.join(',')));

    // After the unlock the call is over and listed as taken, as the operator's hang-up leaves it.
    bool handled = false;
    QMetaObject::invokeMethod(dialog, [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
    QVERIFY(!dialog->isVisible());
    QVERIFY(WindowsShowingStation(m_gate).isEmpty());
    const QList<QPair<QString, bool>> calls = Calls();
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls.first(), qMakePair(QStringLiteral("8001"), false));
}

void TestCallSession::aSecondStationWaitsItsTurn()
{
    QPointer<QSingleMainDlg> window = E2EClient::MainWindow();
    VideoTalkCommunicateDialog* dialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(window && dialog != nullptr);
    Sim::Site* site = Sim::Site::Instance();
    const int rows = Calls().size();

    QVERIFY(site->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
    QVERIFY(ClickWhenShown(dialog, "btnAccept"));
    const qint64 gateHeard = site->TalkAudioReceived(kStationAddress);
    QTRY_VERIFY_WITH_TIMEOUT(site->TalkAudioReceived(kStationAddress) > gateHeard, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsStationPicture(dialog), 10000);

    // The back gate rings during the talk: the window names it over the gate's picture, with a tone.
    QVERIFY(site->RingDoorStation(kBackSerial));
    QTRY_COMPARE_WITH_TIMEOUT(Text(dialog, "lblWaitingCall"), QStringLiteral("Also calling: Back Gate Door Station"), 10000);
    QVERIFY(dialog->GetWaitingTone() != nullptr);
    QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 "));
    QCOMPARE(Calls().size(), rows + 2);
    QCOMPARE(Calls().first(), qMakePair(QStringLiteral("8002"), true));
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_callsession.png");
    QFile::remove(picture);
    QVERIFY(GrabScreen(window->frameGeometry().united(dialog->frameGeometry())).save(picture));

    // The operator hangs up on the gate: the back gate, still ringing, comes up and is taken.
    QVERIFY(ClickWhenShown(dialog, "btnHangUp"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetTitle(), QStringLiteral("Building2 unit1 is calling you"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
    QVERIFY(Text(dialog, "lblWaitingCall").isEmpty());
    QVERIFY(ClickWhenShown(dialog, "btnAccept"));
    QTRY_VERIFY_WITH_TIMEOUT(site->TalkAudioReceived(kBackAddress) > 0, 10000);
    QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building2 unit1 "));
    QVERIFY(ClickWhenShown(dialog, "btnHangUp"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
    // Both taken: the back gate's newest, the gate's below it.
    const QList<QPair<QString, bool>> calls = Calls();
    QCOMPARE(calls.size(), rows + 2);
    QCOMPARE(calls.at(0), qMakePair(QStringLiteral("8002"), false));
    QCOMPARE(calls.at(1), qMakePair(QStringLiteral("8001"), false));
}

// The operator shouts to the gate from the monitoring page and locks the screen: the shout ends at once and
// the gate hears nothing more.
void TestCallSession::theLockEndsTheMonitorPagesShout()
{
    QVERIFY(m_module);
    LXGUI::LXToolListView* tools = m_module->GetToolList();
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->ItemRect(VideoTalkMainWidget::ToolMonitor).center());
    auto* monitor = qobject_cast<VideoTalkMonitorWidget*>(m_module->GetStack()->currentWidget());
    QVERIFY(monitor != nullptr);
    QVERIFY(OpenStationInWindow0(monitor, m_gate));
    QRealPlayCtrl* area = monitor->GetVideoArea();
    const auto shouting = [area] {
        WndPlayInfo_t record;
        return area->GetWndPlayInfo(0, &record) == 0 && record.bTalkOpen != 0;
    };
    auto* shout = monitor->findChild<QAbstractButton*>(QStringLiteral("btnStartShout"));
    QVERIFY(shout != nullptr);
    QTRY_VERIFY(shout->isVisible() && shout->isEnabled());
    Sim::Site* site = Sim::Site::Instance();
    const qint64 heard = site->TalkAudioReceived(kStationAddress);
    QTest::mouseClick(shout, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(shouting(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(site->TalkAudioReceived(kStationAddress) > heard, 10000);

    auto* talks = static_cast<MeridLogic::CVideoTalkManager*>(TalClientApp().m_pVideoTalkManager);
    QVERIFY(!talks->ActiveSessions().empty());
    // Ended with the intercom server too, not only on the client's side.
    const QString locked =
        LockAndListen(kStationAddress, [&] { return !shouting() && talks->ActiveSessions().empty(); });
    QVERIFY2(locked.isEmpty(), qPrintable(locked));
    // The page offers the shout again once the lock is over.
    QTRY_VERIFY(shout->isVisible() && shout->isEnabled());
}

void TestCallSession::closingTheClientEndsTheRing()
{
    VideoTalkCommunicateDialog* dialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(dialog != nullptr);
    const qint64 rangAt = Now();
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsStationPicture(dialog), 10000);
    QVERIFY(!StationRecordedCallEnd(kStationSerial, rangAt, false));

    // The operator closes the main window; the client ends (and is started again for the clean-up).
    bool endedOnClose = false;
    const QString failure = m_client->Restart(
        [&] { endedOnClose = StationRecordedCallEnd(kStationSerial, rangAt, false); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(endedOnClose, "the station sees its ringing session ended when the client closes");
}

QTEST_MAIN(TestCallSession)
#include "tst_callsession.moc"
