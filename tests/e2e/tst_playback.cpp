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
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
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

// Where a click on the time bar asks for the second t.
QPoint BarPoint(TimeProgressScene* scene, uint t)
{
    const uint axis = t + (QDateTime::fromSecsSinceEpoch(t).isDaylightTime() ? 3600 : 0);
    return QPoint(int(scene->XOf(axis)), 34);
}

// How far apart two pictures look: the mean difference per colour channel (0 to 255), both brought to one
// small size first so that the way each was scaled does not count.
double Difference(const QImage& a, const QImage& b)
{
    const QSize size(96, 54);
    const QImage x = a.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 sum = 0;
    for (int row = 0; row < size.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < size.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col])) +
                   qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * size.width() * size.height());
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
    void zoomSwitchMagnifiesTheDraggedPart();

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
    // Yesterday, recorded whole whatever the hour the test runs at: just after midnight today has barely begun.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    form->GetQueryTimeCtrl()->StartCalendar()->setSelectedDate(yesterday);
    form->GetQueryTimeCtrl()->EndCalendar()->setSelectedDate(yesterday);

    // Search: the record page fills one window per channel and puts window 0 on its time bar.
    QSignalSpy answered(host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    QTest::mouseClick(Child<QAbstractButton>(form, "btnSearch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    DeviceRecordMainWgt* page = host->GetDeviceRecordWgt();
    QTRY_VERIFY(page->isVisible());
    for (int n = 0; n < 4; ++n)
        QTRY_VERIFY_WITH_TIMEOUT(!page->WndInfo(n)->mapRecordFile.empty(), 10000);

    // A second all four channels recorded, inside the searched day.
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
    auto barPoint = [&](uint t) { return BarPoint(scene, t); };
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

// On the windows the search above plays: the operator pauses window 0, switches its zoom on with the
// window's button and drags a rectangle over its middle; the window shows that part magnified. Zoom off
// shows the whole picture again, and so does a new start from the time bar after zooming once more.
void TestPlayback::zoomSwitchMagnifiesTheDraggedPart()
{
    // The playback tab the search above opened is still the current one.
    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::CurrentPage());
    QVERIFY(tab != nullptr);
    DeviceRecordMainWgt* page = tab->GetPlayBackCtrl()->GetDeviceRecordWgt();
    QVideoPlayDlg* area = page->GetVideoPlayDlg();
    const PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
    QVERIFY2(info->iPlayState == 1 && info->tFirstDataTime != 0, "window 0 plays from the search before");
    QCOMPARE(area->SetSelectedWnd(0), 0);
    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnPalyPause, Qt::LeftButton);
    QTRY_COMPARE(int(info->iPlayState), 2);

    auto* surface = reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(0)));
    QVERIFY(surface != nullptr);
    QImage whole;
    QTRY_VERIFY([&] {
        const QImage now = surface->grab().toImage();
        const bool still = now == whole;
        whole = now;
        return still;
    }());
    Sim::FrameTag tag;
    QVERIFY(ShownTag(page, 0, &tag));

    QSinglePlayMnger* pane = area->GetVideoWindow()->GetPane(0);
    QRealPlayBtns* bar = area->GetPlayBtns();
    auto pressZoomButton = [&] {
        QTest::mouseMove(pane, pane->rect().center());
        QTRY_VERIFY(bar->isVisible() && bar->GetWnd() == 0);
        QTest::mouseClick(bar->GetBtn(4), Qt::LeftButton);
    };
    const QRect part(QPoint(surface->width() / 4, surface->height() / 4),
                     QPoint(surface->width() * 3 / 4, surface->height() * 3 / 4));
    auto drag = [&] {
        QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, pane->mapFromGlobal(surface->mapToGlobal(part.topLeft())));
        QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier,
                            pane->mapFromGlobal(surface->mapToGlobal(part.bottomRight())));
    };

    pressZoomButton();
    QCOMPARE(int(info->bEZoom), 1);
    QVERIFY(bar->GetBtn(4)->IsFirstPixmapGroup());
    drag();
    // The middle of the picture fills the window: it looks like the whole picture's middle made larger,
    // not like the whole picture, and the tag strip at the picture's edge is out of sight.
    const QImage magnified = whole.copy(part).scaled(whole.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage zoomed;
    QTRY_VERIFY2([&] {
        zoomed = surface->grab().toImage();
        return Difference(zoomed, magnified) * 3 < Difference(zoomed, whole);
    }(),
                 qPrintable(QStringLiteral("to the part %1, to the whole %2")
                                .arg(Difference(zoomed, magnified))
                                .arg(Difference(zoomed, whole))));
    QVERIFY(!ShownTag(page, 0, &tag));
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_playback_zoomed.png")));

    pressZoomButton();
    QCOMPARE(int(info->bEZoom), 0);
    QTRY_VERIFY(Difference(surface->grab().toImage(), whole) * 3 < Difference(zoomed, whole));
    QVERIFY(ShownTag(page, 0, &tag));

    // Zoomed again, then started anew from the time bar: the new stream shows the whole picture.
    pressZoomButton();
    drag();
    QTRY_VERIFY(!ShownTag(page, 0, &tag));
    TimeProgressBar* timeBar = page->GetTimeProgressBar();
    QSignalSpy clicked(timeBar, &TimeProgressBar::SignalClicked);
    QTest::mouseClick(timeBar->Scene(), Qt::LeftButton, Qt::NoModifier,
                      BarPoint(timeBar->Scene(), page->GetWndPlayedTime(0) - 60));
    QCOMPARE(clicked.count(), 1);
    const uint sought = clicked.at(0).at(0).toUInt();
    QCOMPARE(int(info->bEZoom), 0);
    QVERIFY(!bar->GetBtn(4)->IsFirstPixmapGroup());
    QTRY_VERIFY_WITH_TIMEOUT(ShownTag(page, 0, &tag) && qAbs(int(tag.secondOfDay) - SecondOfDay(sought)) <= 3, 10000);
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
