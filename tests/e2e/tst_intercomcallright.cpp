// End to end: the intercom call dialog is for operators who may use the intercom. The administrator adds the
// site's Gate Door Station through the device list and, on the user page, a role holding live view and
// events and one holding the video intercom, each with a user. (1) Logged in as the user without the
// intercom, the station rings: the call reaches the client, and no call dialog comes up, nor its ring.
// (2) Logged in as the intercom user, the station rings: the call dialog comes up with the station's
// picture, the operator accepts, Unlock asks to be sure and, confirmed, opens the station's lock, which the
// station records as a remote unlock; the dialog is kept as a picture.
#include <QAbstractButton>
#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/userpages.h"
#include "support/whenshown.h"

namespace {

using namespace GateDoorStation;

struct Account
{
    const char* role;
    const char* user;
    const char* password;
    const char* menuRights[2];   // the captions of the role's menu rights
};
const Account kWatch = {"Gate Watch", "gatewatch", "Gate#2026", {"Live View", "Events"}};
const Account kIntercom = {"Gate Intercom", "gatetalk", "Talk#2026", {"Video Intercom", nullptr}};

} // namespace

class TestIntercomCallRight : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void operatorWithoutIntercomRightGetsNoCallDialog();
    void intercomOperatorTakesTheRingAndUnlocks();

private:
    // A change of user starts the program again, with the user's login; empty once the user is logged in
    // and the station is online, else what went wrong.
    QString LogInAs(const Account& account);

    std::unique_ptr<E2EClient> m_client;
};

void TestIntercomCallRight::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);

    auto* page = qobject_cast<QUserMgrCtrl*>(E2EClient::ClickHomeTile(USER_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    for (const Account& account : {kWatch, kIntercom}) {
        QStringList rights;
        for (const char* caption : account.menuRights) {
            if (caption != nullptr)
                rights << QString::fromLatin1(caption);
        }
        const QString added = AddRoleWithUser(page, QString::fromLatin1(account.role), rights,
                                              QString::fromLatin1(account.user), QString::fromLatin1(account.password),
                                              m_client->Env().Boxes());
        QVERIFY2(added.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(account.role), added)));
    }
}

void TestIntercomCallRight::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

QString TestIntercomCallRight::LogInAs(const Account& account)
{
    const QString failure = m_client->RestartAsNewProcess([account](QDialog* dialog) {
        return AnswerLoginAs(dialog, QString::fromLatin1(account.user), QString::fromLatin1(account.password));
    });
    if (!failure.isEmpty())
        return failure;
    if (UserRoleVudeve::GetLoginUserName() != QLatin1String(account.user))
        return QStringLiteral("logged in as %1").arg(UserRoleVudeve::GetLoginUserName());
    if (!QTest::qWaitFor([] { return E2EClient::OnlineDeviceId(kStationName) >= 0; }, KorvaneTest::WaitMs(10000)))
        return QStringLiteral("the station did not come online");
    return QString();
}

void TestIntercomCallRight::operatorWithoutIntercomRightGetsNoCallDialog()
{
    const QString login = LogInAs(kWatch);
    QVERIFY2(login.isEmpty(), qPrintable(login));

    auto* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(callDialog != nullptr);
    bool shown = false;
    WhenShown ringing(callDialog, [&](QWidget* dialog) {
        shown = true;
        dialog->close();
    });
    // The call reaches the client's dialog, which keeps it to itself.
    QSignalSpy coming(callDialog, &VideoTalkCommunicateDialog::SignalNotifyCallComing);
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(coming.size() == 1, 10000);
    // The dialog's own handling of the call was queued before the spy saw it: what is queued now runs after.
    bool handled = false;
    QMetaObject::invokeMethod(callDialog, [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(!shown, "no call dialog for an operator without the intercom right");
    QVERIFY(!callDialog->isVisible());
    QVERIFY(callDialog->GetRingSound() == nullptr);
    QVERIFY(!GateLockOpen());
    Sim::Site::Instance()->HangUpIntercom(kStationSerial, 0, true);
}

void TestIntercomCallRight::intercomOperatorTakesTheRingAndUnlocks()
{
    const QString login = LogInAs(kIntercom);
    QVERIFY2(login.isEmpty(), qPrintable(login));

    QDialog* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(callDialog != nullptr);
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    qint64 clicked = 0;
    qint64 opened = 0;
    bool ran = false;
    bool pictured = false;
    bool accepted = false;
    bool unlocked = false;
    bool ended = false;
    QStringList asked;
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomcallright.png");
    QFile::remove(picture);
    // The ringing call shows by itself.
    WhenShown ringing(callDialog, [&](QWidget* shown) {
        auto* dialog = static_cast<QDialog*>(shown);
        ran = true;
        pictured = QTest::qWaitFor([dialog] { return ShowsStationPicture(dialog); }, KorvaneTest::WaitMs(10000));
        accepted = ClickWhenShown(dialog, "btnAccept");
        // The operator confirms the question with OK.
        boxes.Clear();
        boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
        clicked = QDateTime::currentMSecsSinceEpoch();
        unlocked = accepted && ClickWhenShown(dialog, "btnUnlock") && QTest::qWaitFor(GateLockOpen, KorvaneTest::WaitMs(10000));
        opened = QDateTime::currentMSecsSinceEpoch();
        asked = boxes.ShownTexts();
        dialog->grab().save(picture);
        ended = ClickWhenShown(dialog, "btnHangUp") &&
                QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(10000));
    });
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(ran, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ended || !callDialog->isVisible(), 30000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(pictured, "the dialog shows the station's picture");
    QVERIFY2(accepted, "the ringing dialog offers Accept");
    QCOMPARE(asked, QStringList{QStringLiteral("Are you sure to unlock?")});
    QVERIFY2(unlocked, "Unlock opens the station's lock");
    QVERIFY2(RemoteUnlockRecorded(clicked, opened), "the station recorded the remote unlock");
    QVERIFY(QFile::exists(picture));
    QVERIFY2(ended, "Hang Up ends the call and the dialog closes");
}

QTEST_MAIN(TestIntercomCallRight)
#include "tst_intercomcallright.moc"
