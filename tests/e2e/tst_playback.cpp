// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/devicetreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/simsitefixture.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";

// What window wnd shows on screen, read from the frame tag in its pixels.
bool ShownTag(DeviceRecordMainWgt* page, int wnd, Sim::FrameTag* tag)
{
    auto* surface = reinterpret_cast<QWidget*>(quintptr(page->GetVideoPlayDlg()->GetWndHandle(wnd)));
    return surface != nullptr && Sim::DecodeFrameTag(surface->grab().toImage(), tag);
}

int SecondOfDay(uint secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}
} // namespace

// End to end: the administrator logs in and adds the site's recorder; in the playback tab the operator
// searches four of its channels, clicks the time bar to play the first window, switches synchronous play on
// and clicks the time bar again: the four windows play their channels from the clicked second together.
class TestPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fourChannelsPlayTogetherFromTheTimeBar();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestPlayback::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPlayback::cleanupTestCase()
{
    m_client.reset();
}

void TestPlayback::fourChannelsPlayTogetherFromTheTimeBar()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);

    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    const std::vector<qint64> channelNodes = E2EClient::VideoChannelKeys(recorder, 4);
    QCOMPARE(int(channelNodes.size()), 4);

    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::OpenModule(PLAYBACK_MODULE));
    QVERIFY(tab != nullptr);
    PlayBackCtrlDlg* host = tab->GetPlayBackCtrl();
    QTRY_VERIFY(host->isVisible());
    QueryRecordCtrl* panel = host->GetQueryRecordCtrl();
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    QueryCondition* form = panel->m_pQueryDeviceRecord->GetQueryCondition();
    for (const qint64 node : channelNodes) {
        QTRY_VERIFY_WITH_TIMEOUT(TreeCheckBox::Shown(tree->GetTreeCtrl(), 3, node).isValid(), 10000);
        QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), 3, node));
    }
    QCOMPARE(tree->CheckedChannels().size(), 4);

    // Search: the record page fills one window per channel and puts window 0 on its time bar.
    QSignalSpy answered(host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    QTest::mouseClick(Child<QAbstractButton>(form, "btnSearch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    DeviceRecordMainWgt* page = host->GetDeviceRecordWgt();
    QTRY_VERIFY(page->isVisible());
    for (int n = 0; n < 4; ++n)
        QTRY_VERIFY_WITH_TIMEOUT(!page->WndInfo(n)->mapRecordFile.empty(), 10000);

    // A second all four channels recorded, inside the searched day and before now.
    uint target = 0;
    for (uint t = page->WndInfo(0)->tFirstRecord + 60; t + 120 < uint(QDateTime::currentSecsSinceEpoch()) && target == 0;
         t += 60) {
        bool all = true;
        for (int n = 0; n < 4 && all; ++n)
            all = page->HasRecordAt(n, t) && page->HasRecordAt(n, t + 120);
        if (all)
            target = t;
    }
    QVERIFY(target != 0);

    TimeProgressBar* timeBar = page->GetTimeProgressBar();
    TimeProgressScene* scene = timeBar->Scene();
    auto barPoint = [&](uint t) {
        const uint axis = t + (QDateTime::fromSecsSinceEpoch(t).isDaylightTime() ? 3600 : 0);
        return QPoint(int(scene->XOf(axis)), 34);
    };
    QSignalSpy clicked(timeBar, &TimeProgressBar::SignalClicked);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QTest::mouseClick(scene, Qt::LeftButton, Qt::NoModifier, barPoint(target));
    QCOMPARE(clicked.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(page->WndInfo(0)->tFirstDataTime != 0, 10000);
    QPushButton* sync = page->GetPlayCtrlToolBar()->ui.btnSyncPlay;
    QTRY_VERIFY_WITH_TIMEOUT(sync->isEnabled() && page->GetWndPlayedTime(0) != 0, 10000);
    QTest::mouseClick(sync, Qt::LeftButton);
    QVERIFY(page->IsSyncPlay());

    // A click on the bar while they play together moves all four to the clicked second.
    const uint later = target + 60;
    QTest::mouseClick(scene, Qt::LeftButton, Qt::NoModifier, barPoint(later));
    QCOMPARE(clicked.count(), 2);
    const uint sought = clicked.at(1).at(0).toUInt();
    QVERIFY(page->IsSyncPlay());
    QCOMPARE(page->GetSyncRefTime(), uint32_t(sought));
    for (int n = 0; n < 4; ++n) {
        Sim::FrameTag tag;
        QTRY_VERIFY2_WITH_TIMEOUT(ShownTag(page, n, &tag) && tag.channel == n &&
                                      qAbs(int(tag.secondOfDay) - SecondOfDay(sought)) <= 3,
                                  qPrintable(QStringLiteral("window %1").arg(n)), 10000);
    }
    QTRY_VERIFY(timeBar->Scene()->PlayPosition() != 0);
    QTest::qWait(500);
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_playback.png")));
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
