// End to end: the operator adds the site's Gate Door Station through the device list. (1) The station
// rings: the client's own call dialog comes up ringing; the operator accepts, the station and the operator
// hear each other, and Unlock opens the station's lock. (2) On the intercom module, opened from the home
// page's tile, the operator calls room 101; the resident's monitor answers and the dialog talks. (3) The
// call dialog with the station's video and the monitoring page with four windows are kept as pictures.
#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/whenshown.h"

namespace {

using namespace GateDoorStation;

// Room 101's indoor monitor talks from its own address.
const char kRoomAddress[] = "192.168.1.131";

void ClickEntry(LXGUI::LXToolListView* list, int index)
{
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(index).center());
}

// Talk audio the operator's sink played from the open talk port; 0 while none is open.
qint64 TalkPlayed()
{
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    int port = 0;
    if (render == nullptr || render->GetOpenTalkPort(&port) != 0 || port == 0)
        return 0;
    return render->GetTalkAudioPlayed(port);
}

bool WndPlaying(QRealPlayCtrl* area, int wnd)
{
    WndPlayInfo_t record;
    return area->GetWndPlayInfo(wnd, &record) == 0 && record.nState == 1;
}

} // namespace

class TestIntercomCall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void stationRingsAndTheOperatorUnlocks();
    void operatorCallsRoom101();
    void monitoringShowsFourWindows();

private:
    VideoTalkMainWidget* OpenIntercomModule();

    std::unique_ptr<E2EClient> m_client;
    qint64 m_station = -1;
    VideoTalkMainWidget* m_module = nullptr;
};

void TestIntercomCall::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_station = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_station >= 0);
    // Three cameras for the monitoring page's other windows.
    QVERIFY(E2EClient::AddSiteDevice("Entrance Bullet", "192.168.1.64") >= 0);
    QVERIFY(E2EClient::AddSiteDevice("Corridor Dome", "192.168.1.65") >= 0);
    QVERIFY(E2EClient::AddSiteDevice("Square Global Camera", "192.168.1.78") >= 0);
}

VideoTalkMainWidget* TestIntercomCall::OpenIntercomModule()
{
    if (m_module == nullptr)
        m_module = qobject_cast<VideoTalkMainWidget*>(E2EClient::OpenModule(VDP_MODULE));
    return m_module;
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
    QString ringingText;
    QString picture;
    // The ringing call shows by itself.
    WhenShown ringing(callDialog, [&](QWidget* shown) {
        auto* dialog = static_cast<QDialog*>(shown);
        ran = true;
        // Ringing: the station's call waits to be accepted.
        ringingText = Named<QLabel>(dialog, "lblTalkTime")->text();
        accepted = ClickWhenShown(dialog, "btnAccept");
        // Both ways: the station receives the operator's audio and the operator's sink plays the station.
        heard = accepted &&
                QTest::qWaitFor([] { return Sim::Site::Instance()->TalkAudioReceived(kStationAddress) > 0; }, KorvaneTest::WaitMs(10000)) &&
                QTest::qWaitFor([] { return TalkPlayed() > 0; }, KorvaneTest::WaitMs(10000));
        unlocked = ClickWhenShown(dialog, "btnUnlock") && QTest::qWaitFor(GateLockOpen, KorvaneTest::WaitMs(10000));
        picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomcall.png");
        if (!dialog->grab().save(picture))
            picture.clear();
        ended = ClickWhenShown(dialog, "btnHangUp") && QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(10000));
    });
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(ran, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ended || !callDialog->isVisible(), 30000);
    QVERIFY2(accepted, "the ringing dialog offers Accept");
    QCOMPARE(ringingText, QStringLiteral("Accept Time:"));
    QVERIFY2(heard, "the station and the operator hear each other");
    QVERIFY2(unlocked, "Unlock opens the station's lock");
    QVERIFY(!picture.isEmpty());
    QVERIFY2(ended, "Hang Up ends the call and the dialog closes");
}

void TestIntercomCall::operatorCallsRoom101()
{
    VideoTalkMainWidget* module = OpenIntercomModule();
    QVERIFY(module != nullptr);
    ClickEntry(module->GetToolList(), VideoTalkMainWidget::ToolIntercom);
    auto* page = qobject_cast<VideoTalkIntercomWidget*>(module->GetStack()->currentWidget());
    QVERIFY(page != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentDoorStation(), m_station, 10000);

    QDialog* callDialog = TalClientApp().m_pVideoTalkCommunicateDialog;
    bool ran = false;
    bool talked = false;
    bool heard = false;
    bool ended = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (dialog != callDialog)
            return int(QDialog::Rejected);
        ran = true;
        // The resident's monitor answers by itself; then both sides hear each other.
        talked = QTest::qWaitFor([] { return Sim::Site::Instance()->TalkAudioReceived(kRoomAddress) > 0; }, KorvaneTest::WaitMs(15000));
        heard = talked && QTest::qWaitFor([] { return TalkPlayed() > 0; }, KorvaneTest::WaitMs(10000));
        ended = ClickWhenShown(dialog, "btnHangUp") && QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(10000));
        return int(QDialog::Accepted);
    });
    // The dial plate: 1#1#101 and Call.
    for (const char* key : {"btn1", "btnPound", "btn1", "btnPound", "btn1", "btn0", "btn1"})
        QTest::mouseClick(Named<QAbstractButton>(page, key), Qt::LeftButton);
    QCOMPARE(Named<QLineEdit>(page, "edtSearch")->text(), QStringLiteral("1#1#101"));
    QTest::mouseClick(Named<QAbstractButton>(page, "btnCall"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ended || !callDialog->isVisible(), 30000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(talked, "room 101 answers and hears the operator");
    QVERIFY2(heard, "the operator hears room 101");
    QVERIFY2(ended, "Hang Up ends the call and the dialog closes");
}

void TestIntercomCall::monitoringShowsFourWindows()
{
    VideoTalkMainWidget* module = OpenIntercomModule();
    QVERIFY(module != nullptr);
    ClickEntry(module->GetToolList(), VideoTalkMainWidget::ToolMonitor);
    auto* page = qobject_cast<VideoTalkMonitorWidget*>(module->GetStack()->currentWidget());
    QVERIFY(page != nullptr);
    QRealPlayCtrl* area = page->GetVideoArea();
    auto* splits = page->findChild<MeridComponent::SplitToolBar*>();
    QVERIFY(splits != nullptr && splits->SplitButton(4) != nullptr);
    QTest::mouseClick(splits->SplitButton(4), Qt::LeftButton);
    QTRY_COMPARE(area->GetWndCount(), 4);

    // A double click on the devices' group opens the station and the cameras from the selected window on.
    auto* tree = page->findChild<MeridComponent::GroupTreeCtrl*>();
    QVERIFY(tree != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(tree->model() != nullptr && tree->model()->rowCount() > 0, 10000);
    QCOMPARE(area->SetSelectedWnd(0), 0);
    const QModelIndex group = tree->model()->index(0, 0);
    tree->scrollTo(group);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(group).center());
    for (int wnd = 0; wnd < 4; ++wnd)
        QTRY_VERIFY_WITH_TIMEOUT(WndPlaying(area, wnd), 10000);
    // Let each window draw a few frames before the picture is taken.
    QTest::qWait(500);
    QVERIFY(module->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercommonitor.png")));
}

QTEST_MAIN(TestIntercomCall)
#include "tst_intercomcall.moc"
