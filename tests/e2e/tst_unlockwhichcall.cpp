// End to end: the door the operator is asked about is the one Unlock opens. The operator adds the site's
// Gate Door Station through the device list, with a second station at the back gate. The gate rings, the
// operator accepts it and clicks Unlock; while "Are you sure to unlock?" is open: (1) the visitor hangs up
// and the back gate rings, its picture coming up in the call window: OK opens no door and the client says
// the call has ended; (2) the gate's call goes on while the back gate rings: OK opens the gate and only it.
#include <functional>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/backgatesite.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/screengrab.h"

namespace {

using namespace GateDoorStation;
using namespace BackGateSite;

const char kNotUnlocked[] = "The call has ended: the door was not unlocked.";

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool LockOpen(const char* serial)
{
    int state = -1;
    bool open = false;
    return Sim::Site::Instance()->DoorState(serial, kGateLock, &state, &open) && open;
}

QString WaitingLine(QDialog* dialog)
{
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("lblWaitingCall"));
    return line != nullptr && line->isVisible() ? line->text() : QString();
}

} // namespace

class TestUnlockWhichCall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void okAfterTheCallerHungUpOpensNothing();
    void okWhileTheCallGoesOnOpensItsOwnDoor();

private:
    // The gate rings and the operator accepts it; false when a step did not come up.
    bool AcceptTheGate();
    // The operator clicks Unlock; while the question is open, whileAsked runs, then the operator clicks OK.
    // False when the question did not come up as the click-only "Are you sure to unlock?".
    bool UnlockAndConfirm(const std::function<void()>& whileAsked);
    // Accept (when it still rings) and Hang Up end the session shown; false when it did not close.
    bool EndTheSessionShown();

    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    VideoTalkCommunicateDialog* m_dialog = nullptr;
};

void TestUnlockWhichCall::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString site = BackGateSite::Write(m_dir.path());
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
    QVERIFY(E2EClient::AddThroughDeviceList(kBackName, kBackAddress) >= 0);
    // Calls ring long enough that no caller gives up within the test.
    Sim::Site::Instance()->SetIntercomTimes(120, 600);
    m_dialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(m_dialog != nullptr);
}

void TestUnlockWhichCall::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestUnlockWhichCall::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client->Env().Boxes().Install();
    // The gate's session, then the back gate's that waited behind it.
    for (int session = 0; m_dialog != nullptr && session < 3; ++session) {
        if (!QTest::qWaitFor([this] { return m_dialog->isVisible(); }, session == 0 ? 0 : 3000))
            break;
        EndTheSessionShown();
    }
    for (const char* serial : {kStationSerial, kBackSerial})
        Sim::Site::Instance()->SetDoorOpen(serial, kGateLock, false);
}

bool TestUnlockWhichCall::AcceptTheGate()
{
    if (!Sim::Site::Instance()->RingDoorStation(kStationSerial) ||
        !QTest::qWaitFor([this] { return m_dialog->isVisible(); }, KorvaneTest::WaitMs(10000)) || !ClickWhenShown(m_dialog, "btnAccept"))
        return false;
    return QTest::qWaitFor([this] { return ShowsStationPicture(m_dialog, kStationSerial); }, KorvaneTest::WaitMs(10000));
}

bool TestUnlockWhichCall::UnlockAndConfirm(const std::function<void()>& whileAsked)
{
    bool asked = false;
    // The question shows for real: the operator's click on its OK answers it.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(shown);
        if (box == nullptr || box->Text() != QStringLiteral("Are you sure to unlock?") || !box->IsClickOnly())
            return int(QDialog::Rejected);
        asked = true;
        whileAsked();
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"));
        if (ok != nullptr && box->isVisible())
            QTest::mouseClick(ok, Qt::LeftButton);
        return box->result();
    });
    const bool clicked = ClickWhenShown(m_dialog, "btnUnlock");
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client->Env().Boxes().Install();
    return clicked && asked;
}

bool TestUnlockWhichCall::EndTheSessionShown()
{
    auto* accept = m_dialog->findChild<QAbstractButton*>(QStringLiteral("btnAccept"));
    if (accept != nullptr && accept->isVisible())
        QTest::mouseClick(accept, Qt::LeftButton);
    return ClickWhenShown(m_dialog, "btnHangUp") && QTest::qWaitFor([this] { return !m_dialog->isVisible(); }, KorvaneTest::WaitMs(10000));
}

void TestUnlockWhichCall::okAfterTheCallerHungUpOpensNothing()
{
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(AcceptTheGate());
    const qint64 clickedAt = Now();
    bool gateHungUp = false;
    bool backPictured = false;
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_unlockwhichcall.png");
    QFile::remove(picture);
    QVERIFY(UnlockAndConfirm([&] {
        // The visitor leaves; the back gate rings and its picture takes the call window's window 0.
        gateHungUp = site->HangUpIntercom(kStationSerial, 0) && site->RingDoorStation(kBackSerial);
        backPictured = QTest::qWaitFor(
            [&] { return m_dialog->isVisible() && ShowsStationPicture(m_dialog, kBackSerial); }, KorvaneTest::WaitMs(20000));
        // The question over the back gate's call, as the operator sees it before the click.
        QRect area = E2EClient::MainWindow()->frameGeometry().united(m_dialog->frameGeometry());
        if (QWidget* box = QApplication::activeModalWidget())
            area = area.united(box->frameGeometry());
        GrabScreen(area).save(picture);
    }));
    QVERIFY2(gateHungUp, "the gate hangs up and the back gate rings");
    QVERIFY2(backPictured, "the back gate's picture comes up in the call window");
    QVERIFY(QFile::exists(picture));

    QTRY_VERIFY2_WITH_TIMEOUT(NoticeTexts().contains(QString::fromLatin1(kNotUnlocked)),
                              qPrintable(NoticeTexts().join(QLatin1Char('\n'))), 10000);
    // Had a command gone out, the station would have recorded it well within this.
    QVERIFY(!QTest::qWaitFor([&] { return LockOpen(kBackSerial) || LockOpen(kStationSerial); }, 2000));
    QVERIFY(!RemoteUnlockRecorded(kBackSerial, clickedAt, Now()));
    QVERIFY(!RemoteUnlockRecorded(kStationSerial, clickedAt, Now()));
}

void TestUnlockWhichCall::okWhileTheCallGoesOnOpensItsOwnDoor()
{
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(AcceptTheGate());
    const int noticesBefore = NoticeTexts().count(QString::fromLatin1(kNotUnlocked));
    const qint64 clickedAt = Now();
    bool backWaits = false;
    QVERIFY(UnlockAndConfirm([&] {
        backWaits = site->RingDoorStation(kBackSerial) &&
                    QTest::qWaitFor([&] { return WaitingLine(m_dialog) == QStringLiteral("Also calling: Back Gate Door Station"); },
                                    KorvaneTest::WaitMs(10000));
    }));
    QVERIFY2(backWaits, "the back gate rings and waits its turn");
    QTRY_VERIFY_WITH_TIMEOUT(LockOpen(kStationSerial), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(RemoteUnlockRecorded(kStationSerial, clickedAt, Now()), 10000);
    QVERIFY(!LockOpen(kBackSerial));
    QVERIFY(!RemoteUnlockRecorded(kBackSerial, clickedAt, Now()));
    QCOMPARE(NoticeTexts().count(QString::fromLatin1(kNotUnlocked)), noticesBefore);
    QVERIFY(ShowsStationPicture(m_dialog, kStationSerial));
}

QTEST_MAIN(TestUnlockWhichCall)
#include "tst_unlockwhichcall.moc"
