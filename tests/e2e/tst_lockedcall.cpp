// End to end: the screen lock keeps the gate shut. The administrator adds the site's Gate Door Station
// through the device list and, on the user page, a role holding the video intercom with a user, who then
// logs in. The operator locks the screen from the user menu of the title bar and the station rings: the
// call reaches the client and is listed as missed, but no call dialog comes up (its Unlock would open the
// gate to whoever stands at the locked client) and the station records no unlock. The operator types the
// password while the station still rings: the call dialog comes up with the station's picture, Accept
// answers it and Unlock, confirmed, opens the gate, which the station records; the dialog over the client
// is kept as a picture.
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "ClientInitCtrl/qtalunlockdlg.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/helpmenu.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/testdeadline.h"
#include "support/userpages.h"
#include "support/whenshown.h"

namespace {

using namespace GateDoorStation;

const char kRole[] = "Gate Intercom";
const char kUser[] = "gatetalk";
const char kPassword[] = "Talk#2026";

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

class TestLockedCall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRingBehindTheLockWaitsForThePassword();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestLockedCall::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);

    auto* page = qobject_cast<QUserMgrCtrl*>(E2EClient::ClickHomeTile(USER_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    const QString added = AddRoleWithUser(page, QString::fromLatin1(kRole), {QStringLiteral("Video Intercom")},
                                          QString::fromLatin1(kUser), QString::fromLatin1(kPassword),
                                          m_client->Env().Boxes());
    QVERIFY2(added.isEmpty(), qPrintable(added));

    // A change of user starts the program again, with the user's login.
    const QString login = m_client->RestartAsNewProcess([](QDialog* dialog) {
        return AnswerLoginAs(dialog, QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
    });
    QVERIFY2(login.isEmpty(), qPrintable(login));
    QCOMPARE(UserRoleVudeve::GetLoginUserName(), QString::fromLatin1(kUser));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kStationName) >= 0, 10000);
}

void TestLockedCall::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestLockedCall::aRingBehindTheLockWaitsForThePassword()
{
    QPointer<QSingleMainDlg> window = E2EClient::MainWindow();
    QVERIFY(window);
    HelpMenu* menu = window->GetToolBar()->GetHelpMenu();
    QVERIFY(menu != nullptr);
    auto* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(callDialog != nullptr);
    QSignalSpy listed(callDialog, &VideoTalkCommunicateDialog::SignalInsertRecordList);
    QSignalSpy taken(callDialog, &VideoTalkCommunicateDialog::SignalUpdateRecordList);
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();

    // Behind the lock.
    bool asked = false;
    bool lockedWhileAsked = false;
    bool rang = false;
    bool missed = false;
    bool callShownBehindLock = false;
    bool gateShutBehindLock = false;
    bool unlockFailed = false;
    qint64 lockedAt = 0;
    qint64 unlockedAt = 0;
    // After the unlock.
    bool callShown = false;
    bool pictured = false;
    bool accepted = false;
    bool unlocked = false;
    bool ended = false;
    qint64 clicked = 0;
    qint64 opened = 0;
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_lockedcall.png");
    QFile::remove(picture);

    // The answerer below holds this function's variables: it goes with them, whatever fails.
    const auto dropAnswerer = qScopeGuard([] { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); });
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* lock = qobject_cast<QTalUnlockDlg*>(dialog)) {
            asked = true;
            lockedAt = Now();
            lockedWhileAsked = QSystem::GetInstance()->m_ScreenLocked;
            rang = Sim::Site::Instance()->RingDoorStation(kStationSerial);
            missed = QTest::qWaitFor([&] { return listed.size() == 1; }, KorvaneTest::WaitMs(10000)) && listed.at(0).at(1).toBool();
            // What the dialog does with the call was queued before the list heard of it: it has been done
            // once what is queued now has run.
            bool handled = false;
            QMetaObject::invokeMethod(callDialog, [&handled] { handled = true; }, Qt::QueuedConnection);
            if (!QTest::qWaitFor([&handled] { return handled; }, KorvaneTest::WaitMs(5000)))
                qWarning("the queued step did not run");
            callShownBehindLock = callShownBehindLock || callDialog->isVisible();
            gateShutBehindLock = !GateLockOpen();
            // The operator types the password while the station still rings.
            unlockedAt = Now();
            lock->PasswordEdit()->setText(QString::fromLatin1(kPassword));
            QTest::keyClick(lock->PasswordEdit(), Qt::Key_Return);
            unlockFailed = lock->isVisible();
            return lock->result();
        }
        return int(QDialog::Rejected);
    });
    // The call shows by itself.
    WhenShown ringing(callDialog, [&](QWidget* shown) {
        auto* dialog = static_cast<QDialog*>(shown);
        if (QSystem::GetInstance()->m_ScreenLocked) {
            // Whoever stands at the locked client answers and opens the gate.
            callShownBehindLock = true;
            boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
            if (ClickWhenShown(dialog, "btnAccept") && ClickWhenShown(dialog, "btnUnlock") &&
                !QTest::qWaitFor(GateLockOpen, KorvaneTest::WaitMs(5000)))
                qWarning("the gate did not open");
            ClickWhenShown(dialog, "btnHangUp");
            return;
        }
        callShown = true;
        pictured = QTest::qWaitFor([dialog] { return ShowsStationPicture(dialog); }, KorvaneTest::WaitMs(10000));
        accepted = ClickWhenShown(dialog, "btnAccept");
        boxes.Clear();
        boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
        clicked = Now();
        unlocked = accepted && ClickWhenShown(dialog, "btnUnlock") && QTest::qWaitFor(GateLockOpen, KorvaneTest::WaitMs(10000));
        opened = Now();
        QRect area = window->frameGeometry().united(dialog->frameGeometry());
        GrabScreen(area).save(picture);
        ended = ClickWhenShown(dialog, "btnHangUp") && QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(10000));
    });

    // Lock Screen from the user menu of the title bar.
    QTest::mouseClick(window->GetToolBar()->findChild<QWidget*>(QStringLiteral("mainWindowBtnUser")), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu->LockItem(), Qt::LeftButton);
    QVERIFY2(asked, "Lock Screen asks for the password");
    QVERIFY(lockedWhileAsked);
    QVERIFY2(rang, "the station rings behind the lock");
    QVERIFY2(missed, "the call reaches the client and is listed as missed");
    QVERIFY2(!unlockFailed, "the user's password ends the lock");
    QVERIFY(!QSystem::GetInstance()->m_ScreenLocked);
    QVERIFY2(!callShownBehindLock, "no call dialog behind the lock");
    QVERIFY2(gateShutBehindLock, "the gate stays shut behind the lock");
    QVERIFY2(!RemoteUnlockRecorded(lockedAt, unlockedAt), "the station recorded no unlock behind the lock");

    // The call still rings: its dialog comes up once the client is unlocked.
    QTRY_VERIFY_WITH_TIMEOUT(callShown, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ended || !callDialog->isVisible(), 30000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(pictured, "the dialog shows the station's picture");
    QVERIFY2(accepted, "the ringing dialog offers Accept");
    QVERIFY2(unlocked, "Unlock opens the station's lock");
    QVERIFY2(RemoteUnlockRecorded(clicked, opened), "the station recorded the unlock after the password");
    // Listed once as missed, then taken.
    QCOMPARE(listed.size(), 1);
    QVERIFY(!taken.isEmpty() && taken.at(0).at(1).toBool());
    QVERIFY(QFile::exists(picture));
    QVERIFY2(ended, "Hang Up ends the call and the dialog closes");
}

QTEST_MAIN(TestLockedCall)
#include "tst_lockedcall.moc"
