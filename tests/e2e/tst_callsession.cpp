// End to end: what becomes of a call session when the operator does something else with the client. The
// operator adds the site's Gate Door Station through the device list, with a second station at the back
// gate, and opens the intercom page with its call list. (1) The gate rings and the operator accepts it, then
// locks the screen from the user menu of the title bar: within a second the gate's session ends and it
// receives no more of the operator's audio, and no window shows its picture over the lock; after the
// password the call is over and listed as taken, as a hang-up leaves it. (2) The back gate rings during the
// gate's talk: the call window names it (kept as a picture) and, once the operator hangs up on the gate,
// rings and is taken. (3) The gate rings and the operator closes the client: the station records the call
// as ended.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <pugixml.hpp>

#include "ClientInitCtrl/qtalunlockdlg.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "VideoTalk/videotalkchannelid.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/helpmenu.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "qtalclientapp.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/simsitefixture.h"

namespace {

using namespace GateDoorStation;

const char kBackName[] = "Back Gate Door Station";
const char kBackSerial[] = "KVVT0017";
const char kBackAddress[] = "192.168.1.190";
constexpr int kRoleNumber = 257;
constexpr int kRoleMissed = 258;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The default site with a second door station at the back gate (building 2, unit 1, number 8002), a copy
// of the gate's without its residents.
QString SiteWithBackGate(const QString& folder)
{
    pugi::xml_document site;
    if (!site.load_file(QFile::encodeName(SimSiteFixture::DefaultSitePath()).constData()))
        return QString();
    pugi::xml_node root = site.child("SimSite");
    const pugi::xml_node gate = root.find_child_by_attribute("Device", "serial", kStationSerial);
    if (!gate)
        return QString();
    pugi::xml_node back = root.insert_copy_after(gate, gate);
    const std::pair<const char*, const char*> values[] = {
        {"name", kBackName}, {"serial", kBackSerial}, {"address", kBackAddress}, {"mac", "3c:ef:8c:10:00:71"},
        {"building", "2"},   {"unit", "1"},           {"code", "8002"},
    };
    for (const auto& value : values)
        back.attribute(value.first).set_value(value.second);
    while (pugi::xml_node monitor = back.child("IndoorMonitor"))
        back.remove_child(monitor);
    while (pugi::xml_node card = back.child("Card"))
        back.remove_child(card);
    const QString path = QDir(folder).filePath(QStringLiteral("SimSite.xml"));
    return site.save_file(QFile::encodeName(path).constData()) ? path : QString();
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
    void closingTheClientEndsTheRing();

private:
    // The call list's rows, newest first: number and whether missed.
    QList<QPair<QString, bool>> Calls() const;

    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    QPointer<VideoTalkIntercomWidget> m_page;
    qint64 m_gate = -1;
};

void TestCallSession::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString site = SiteWithBackGate(m_dir.path());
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

void TestCallSession::theLockEndsTheGateCall()
{
    QPointer<QSingleMainDlg> window = E2EClient::MainWindow();
    QVERIFY(window);
    HelpMenu* menu = window->GetToolBar()->GetHelpMenu();
    QVERIFY(menu != nullptr);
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

    bool asked = false;
    bool endedWithinASecond = false;
    bool quietAfter = false;
    qint64 heardBefore = 0;
    qint64 heardAfter = 0;
    QStringList pictured;
    bool unlockFailed = false;
    const auto dropAnswerer = qScopeGuard([] { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); });
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* lock = qobject_cast<QTalUnlockDlg*>(shown);
        if (lock == nullptr)
            return int(QDialog::Rejected);
        asked = true;
        heardBefore = site->TalkAudioReceived(kStationAddress);
        endedWithinASecond = QTest::qWaitFor(
            [&] { return !dialog->isVisible() && StationRecordedCallEnd(kStationSerial, rangAt, true); }, 1000);
        heardAfter = site->TalkAudioReceived(kStationAddress);
        quietAfter = !QTest::qWaitFor([&] { return site->TalkAudioReceived(kStationAddress) > heardAfter; }, 1500);
        pictured = WindowsShowingStation(m_gate);
        lock->PasswordEdit()->setText(FirstRunPassword());
        QTest::keyClick(lock->PasswordEdit(), Qt::Key_Return);
        unlockFailed = lock->isVisible();
        return lock->result();
    });
    // Lock Screen from the user menu of the title bar.
    QTest::mouseClick(window->GetToolBar()->findChild<QWidget*>(QStringLiteral("mainWindowBtnUser")), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu->LockItem(), Qt::LeftButton);
    QVERIFY2(asked, "Lock Screen asks for the password");
    QVERIFY2(endedWithinASecond, "the gate's session ends within a second of the lock");
    QVERIFY2(quietAfter, qPrintable(QStringLiteral("the gate still hears the operator: %1 bytes, then %2")
                                        .arg(heardAfter)
                                        .arg(site->TalkAudioReceived(kStationAddress))));
    QVERIFY(heardBefore > 0);
    QVERIFY2(pictured.isEmpty(), qPrintable(QStringLiteral("the gate's picture over the lock: ") + pictured.join(',')));
    QVERIFY2(!unlockFailed, "the password ends the lock");
    QVERIFY(!QSystem::GetInstance()->m_ScreenLocked);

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
