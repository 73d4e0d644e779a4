// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>


#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownframetag.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";

// The live-view page of the main window's current tab, or null.
QRealMonitorDlg* CurrentLiveView()
{
    return qobject_cast<QRealMonitorDlg*>(E2EClient::CurrentPage());
}

// The recorder's channel a window shows, read from the frame tag in its pixels; -1 for none of its frames.
int ChannelShown(QRealPlayCtrl* ctrl, int wnd)
{
    return ShownChannelOf(ctrl, wnd, kRecorderSerial);
}

bool RecorderOutputOn(int output)
{
    Sim::DeviceRecord site;
    return Sim::Site::Instance()->FindBySerial(kRecorderSerial, &site) && size_t(output) < site.alarmOutputActive.size()
           && site.alarmOutputActive[size_t(output)];
}

bool ShowsFirstFourChannels(QRealPlayCtrl* ctrl)
{
    for (int wnd = 0; wnd < 4; ++wnd) {
        if (ChannelShown(ctrl, wnd) != wnd)
            return false;
    }
    return true;
}
} // namespace

// End to end: the administrator logs in, the site's recorder is added, the operator opens Live View from the
// home page and double-clicks the recorder in the group tree; its first four channels play. Started again
// with "resume the last live view" on, the client brings the same channels back.
class TestLiveView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void doubleClickedRecorderPlaysInFourWindows();
    void ptzPadKeepsItsHeightBesideTheGroupTree();
    void alarmOutputMenuOffersItsSwitchOnly();
    void restartBringsTheChannelsBack();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestLiveView::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestLiveView::cleanupTestCase()
{
    m_client.reset();
}

void TestLiveView::doubleClickedRecorderPlaysInFourWindows()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);

    // The site's recorder, added as the device list adds it.
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);

    // Live View from the home page's tile.
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QVERIFY(page->isVisible());
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QRealRightBar* rightBar = page->GetRightBar();
    QVERIFY(rightBar != nullptr);
    QVERIFY(page->GetPreviewToolBar() != nullptr && page->GetPreviewToolBar()->isVisible());
    QVERIFY(video->GetWndCount() >= 4);

    // A double click on the recorder in the group tree fills the windows from the first one.
    MeridComponent::DeviceTreeCtrl* tree = rightBar->GetGroupTree();
    QVERIFY(tree->isVisible());
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QString::fromLatin1(kRecorderName))).isValid(), 10000);
    QCOMPARE(video->SetSelectedWnd(0), 0);
    tree->scrollTo(node);
    // The tree may still be laid out again as the recorder's channels arrive; click only where the recorder is.
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 10000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QTRY_VERIFY_WITH_TIMEOUT(ShowsFirstFourChannels(video), 10000);

    // The picture of the tab: the tree with the recorder beside four playing windows.
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_live_view.png")));
}

void TestLiveView::ptzPadKeepsItsHeightBesideTheGroupTree()
{
    QRealMonitorDlg* page = CurrentLiveView();
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    MeridComponent::DeviceTreeCtrl* tree = bar->GetGroupTree();
    QPTZDlg* pad = bar->GetPtzDlg();
    QVERIFY(pad != nullptr);
    QVERIFY(tree->isVisible());
    const QList<QPushButton*> tabs = bar->findChildren<QPushButton*>(QStringLiteral("TabCondition"));
    QCOMPARE(tabs.size(), 3);
    QPushButton* viewTab = tabs.at(1);
    QPushButton* ptzTab = tabs.at(2);

    // A window of a channel without a PTZ head selected, then the PTZ tab with the group tree open.
    QSinglePlayMnger* pane = page->GetPlayCtrl()->GetVideoPlayDlg()->GetVideoWindow()->GetPane(1);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
    QTest::mouseClick(ptzTab, Qt::LeftButton);
    QTRY_VERIFY(pad->isVisible());

    // The normal pad's 285-pixel area at the bottom of the bar; the tree and both tabs above it.
    const auto checkLayout = [&] {
        QVERIFY(tree->isVisible());
        QCOMPARE(pad->height(), 275);
        QCOMPARE(pad->geometry().bottom(), bar->rect().bottom() - 10);
        QVERIFY2(tree->geometry().bottom() < viewTab->geometry().top(), qPrintable(QStringLiteral("tree %1 view tab %2")
                     .arg(tree->geometry().bottom()).arg(viewTab->geometry().top())));
        QVERIFY(viewTab->geometry().bottom() < ptzTab->geometry().top());
        QVERIFY(ptzTab->geometry().bottom() < pad->geometry().top());
        for (QWidget* sibling : {static_cast<QWidget*>(tree), static_cast<QWidget*>(viewTab)})
            QVERIFY(!sibling->geometry().intersects(pad->geometry()));
    };
    checkLayout();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(bar->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/newop-ptzbar.png")));

    // The layout holds when the window grows, and the pad goes with the second click on its tab.
    QSingleMainDlg* window = E2EClient::MainWindow();
    window->resize(1280, 900);
    QTRY_VERIFY(bar->height() > 746);
    checkLayout();
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(ptzTab, Qt::LeftButton);
    QTRY_VERIFY(!pad->isVisible());
    QCOMPARE(ptzTab->geometry().bottom(), bar->geometry().bottom());
    QVERIFY(tree->geometry().height() > 331);
    window->resize(1280, 800);
}

void TestLiveView::alarmOutputMenuOffersItsSwitchOnly()
{
    QRealMonitorDlg* page = CurrentLiveView();
    QVERIFY(page != nullptr);
    MeridComponent::DeviceTreeCtrl* tree = page->GetRightBar()->GetGroupTree();
    QVERIFY(tree->isVisible());
    const int windowOfOutput = 0;
    const int shownBefore = ChannelShown(page->GetPlayCtrl(), windowOfOutput);

    // The recorder's first output: its own switch, and nothing to play.
    QVERIFY(!RecorderOutputOn(0));
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(tree, QStringLiteral("Alarm Out 1"), entries, QStringLiteral("Alarm Out 1")));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).text, QStringLiteral("Alarm Out 1"));
    QVERIFY(entries.at(0).checkable && entries.at(0).enabled && !entries.at(0).checked);
    QTRY_VERIFY(RecorderOutputOn(0));
    QVERIFY(!RecorderOutputOn(1));
    QVERIFY(RightClickNode(tree, QStringLiteral("Alarm Out 1"), entries, QStringLiteral("Alarm Out 1")));
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.at(0).checked);
    QTRY_VERIFY(!RecorderOutputOn(0));

    // An alarm input has no menu; a camera keeps its stream entries.
    QVERIFY(!RightClickNode(tree, QStringLiteral("Alarm In 1"), entries));
    QVERIFY(RightClickNode(tree, QStringLiteral("Camera 2"), entries));
    QVERIFY(!entries.isEmpty() && entries.at(0).text == QStringLiteral("Main Stream"));
    QCOMPARE(ChannelShown(page->GetPlayCtrl(), windowOfOutput), shownBefore);
}

void TestLiveView::restartBringsTheChannelsBack()
{
    QVERIFY(m_client->Started());
    QRealMonitorDlg* before = CurrentLiveView();
    QVERIFY(before != nullptr);

    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.IsResumePre = true;
    system->m_SystemConfig.InitialPage = 1;
    QVERIFY(system->SaveNormalConfig());
    // The operator closes the main window (and confirms), which records its tabs; the client ends and starts.
    const QString failure = m_client->Restart();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QRealMonitorDlg* page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = CurrentLiveView()) != nullptr, 5000);
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QTRY_VERIFY_WITH_TIMEOUT(ShowsFirstFourChannels(video), 10000);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                  QStringLiteral("/e2e_live_view_resumed.png")));
}

QTEST_MAIN(TestLiveView)
#include "tst_liveview.moc"
