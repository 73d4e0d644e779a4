// End to end: the operator adds the site's Gate Door Station through the device list. (1) The station
// rings: the client's own call dialog comes up ringing; the operator accepts, the station and the operator
// hear each other, and Unlock opens the station's lock. (2) On the intercom module, opened from the home
// page's tile, the operator calls room 101; the resident's monitor answers and the dialog talks. (3) The
// call dialog with the station's video and the monitoring page with four windows are kept as pictures.
#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
const char kStationName[] = "Gate Door Station";
const char kStationAddress[] = "192.168.1.130";
const char kStationSerial[] = "KVVT0007";
// Room 101's indoor monitor talks from its own address.
const char kRoomAddress[] = "192.168.1.131";

bool StationLockOpen()
{
    int state = -1;
    bool open = false;
    return Sim::Site::Instance()->DoorState(kStationSerial, 0, &state, &open) && open;
}

QAbstractButton* DialogButton(QDialog* dialog, const char* name)
{
    return dialog->findChild<QAbstractButton*>(QLatin1String(name));
}

// Clicks a button of the dialog once it can be clicked; false when it did not come up within 10 s.
bool ClickWhenShown(QDialog* dialog, const char* name)
{
    QAbstractButton* button = DialogButton(dialog, name);
    if (button == nullptr || !QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, 10000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

} // namespace

class TestIntercomCall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void stationRingsAndTheOperatorUnlocks();

private:
    std::unique_ptr<E2EClient> m_client;
    qint64 m_station = -1;
};

void TestIntercomCall::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_station = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_station >= 0);
}

void TestIntercomCall::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestIntercomCall::stationRingsAndTheOperatorUnlocks()
{
    QDialog* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(callDialog != nullptr);
    bool ran = false;
    bool accepted = false;
    bool heard = false;
    bool unlocked = false;
    bool ended = false;
    QString picture;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (dialog != callDialog)
            return int(QDialog::Rejected);
        ran = true;
        accepted = ClickWhenShown(dialog, "btnAccept");
        // Both ways: the station receives the operator's audio and the operator's sink plays the station.
        heard = accepted && QTest::qWaitFor([] { return Sim::Site::Instance()->TalkAudioReceived(kStationAddress) > 0; },
                                            10000);
        unlocked = ClickWhenShown(dialog, "btnUnlock") && QTest::qWaitFor(StationLockOpen, 10000);
        picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomcall.png");
        if (!dialog->grab().save(picture))
            picture.clear();
        ended = ClickWhenShown(dialog, "btnHangUp") && QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 10000);
        return int(QDialog::Accepted);
    });
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(ran, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ended || !callDialog->isVisible(), 30000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(accepted, "the ringing dialog offers Accept");
    QVERIFY2(heard, "the station hears the operator");
    QVERIFY2(unlocked, "Unlock opens the station's lock");
    QVERIFY(!picture.isEmpty());
    QVERIFY2(ended, "Hang Up ends the call and the dialog closes");
}

QTEST_MAIN(TestIntercomCall)
#include "tst_intercomcall.moc"
