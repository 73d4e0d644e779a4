// Smart search on the record page: cells chosen on the grid over a still picture of a playing window are
// searched for motion in the simulated recorder's records, the hits take their colour on the time bar and
// playback jumps from one hit to the next until the search is left and normal playback resumes.

#include <memory>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "lxgui/lxmodalhook.h"
#include "meridcomponent/splittoolbar.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qsmartareaselectwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordpagefixture.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "sim/simframe.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "View/Common/waitingwidget.h"

Q_DECLARE_METATYPE(QVector<RecordTimeRegion>)

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Dock Recorder" serial="HST-NVR-15" address="10.8.0.15" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Dock"/>
  </Device>
</SimSite>
)";
const int kWaitMs = 15000;
const int kHours = 6;
const QColor kHitColour(255, 0, 255);

bool IsMotionHour(int64_t hourStart)
{
    for (const Sim::RecordSpan& span : Sim::RecordsBetween(0, hourStart, hourStart + 3600)) {
        if (span.type == 2)
            return true;
    }
    return false;
}

void Drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

QByteArray Mask(const QSmartAreaSelectWgt& grid)
{
    QByteArray mask(32 * 32, '\x7f');
    grid.GetSelectedCells(mask.data());
    return mask;
}

// The mask bytes of the listed cells set, all others clear.
QByteArray MaskOf(std::initializer_list<std::pair<int, int>> cells)
{
    QByteArray mask(32 * 32, '\0');
    for (const auto& cell : cells)
        mask[cell.first * 32 + cell.second] = 1;
    return mask;
}

RecordTimeRegion Region(quint32 begin, quint32 end, quint32 type)
{
    RecordTimeRegion region;
    region.begin = begin;
    region.end = end;
    region.type = type;
    return region;
}

SSTimeRegion Hit(uint32_t begin, uint32_t end)
{
    SSTimeRegion hit;
    hit.begin = begin;
    hit.end = end;
    return hit;
}

// Minutes from 07:00 as seconds, for readable tables.
quint32 M(int hour, int minute)
{
    return quint32(((hour - 7) * 60 + minute) * 60 + 100000);
}

QString Text(const QVector<RecordTimeRegion>& regions)
{
    QStringList parts;
    for (const RecordTimeRegion& region : regions)
        parts << QStringLiteral("%1-%2:%3").arg(region.begin).arg(region.end).arg(region.type);
    return parts.join(QLatin1Char(' '));
}
} // namespace

class TestSmartSearch : public QObject, public RecordPagePlayback
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gridSelectsByClickAndDrag();
    void maskHoldsTheChosenCells();
    void hitsAreTrimmedToTheQuery_data();
    void hitsAreTrimmedToTheQuery();
    void hitsAreMergedIntoTheRegions_data();
    void hitsAreMergedIntoTheRegions();

    void searchShowsHitsAndPlaybackJumpsFromHitToHit();
    void exitResumesWhereTheGridWasLaid();
    void emptySelectionAndEmptyResultKeepTheGridOpen();
    void busyDialogEndsEarlyAndTheResultStillComes();

private:
    std::unique_ptr<DeviceRecordMainWgt> ShownPage();
    // Plays window 0 from t and lays the grid over it.
    QSmartAreaSelectWgt* LayGrid(DeviceRecordMainWgt& page, int64_t t);
    // Waits until window n plays (its played time set).
    bool WaitPlaying(DeviceRecordMainWgt& page, int n) const;
    // The time bar's colour at time t.
    QColor BarColourAt(DeviceRecordMainWgt& page, quint32 t) const;
    // Clicks the search button with a dialog answerer that waits for the busy dialog to close.
    void Search(DeviceRecordMainWgt& page);

    Nexa::IPicAccessComponent* m_pictures = nullptr;
    QTemporaryDir m_pictureDir;
    int64_t m_from = 0;
    // Channel 0's motion records in the query: the hits a search of any cell finds.
    std::vector<Sim::RecordSpan> m_motion;
};

void TestSmartSearch::initTestCase()
{
    QVERIFY(StartPlayback(kSite, "Dock Recorder", "10.8.0.15"));
    m_pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QCOMPARE(m_pictures->Init(m_render, m_pictureDir.path().toUtf8().constData(), 0), 0);
    TalClientApp().m_pPicAccessComponent = m_pictures;
    // A span from yesterday whose first hour ends in motion and holds a second motion hour.
    m_from = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toSecsSinceEpoch();
    m_from -= m_from % 3600;
    while (!(IsMotionHour(m_from) && IsMotionHour(m_from + 4 * 3600)))
        m_from += 3600;
    for (const Sim::RecordSpan& span : Sim::RecordsBetween(0, m_from, m_from + kHours * 3600)) {
        if (span.type == 2)
            m_motion.push_back(span);
    }
    QCOMPARE(int(m_motion.size()), 2);
}

void TestSmartSearch::cleanupTestCase()
{
    TalClientApp().m_pPicAccessComponent = nullptr;
    m_pictures->UnInit();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    StopPlayback();
}

void TestSmartSearch::init()
{
    RecordQuerySite::Notices()->ClearHistory();
}

void TestSmartSearch::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

std::unique_ptr<DeviceRecordMainWgt> TestSmartSearch::ShownPage()
{
    std::unique_ptr<DeviceRecordMainWgt> page = NewShownPage(QSize(1000, 700));
    if (page)
        GiveAnswer(*page, 2, m_from, m_from + kHours * 3600);
    return page;
}

bool TestSmartSearch::WaitPlaying(DeviceRecordMainWgt& page, int n) const
{
    return QTest::qWaitFor(
        [&]() {
            const PlayBackCtrl_Wnd_Info* info = page.WndInfo(n);
            return info->iPlayState == 1 && info->tFirstDataTime != 0 && info->tPlayedTime != 0;
        },
        kWaitMs);
}

QSmartAreaSelectWgt* TestSmartSearch::LayGrid(DeviceRecordMainWgt& page, int64_t t)
{
    if (!page.PlayWndFromTime(0, false, DeviceTime(t)) || !WaitPlaying(page, 0))
        return nullptr;
    QPushButton* search = page.GetPlayCtrlToolBar()->ui.btnSmartSearch;
    if (!QTest::qWaitFor([&]() { return search->isEnabled(); }, kWaitMs))
        return nullptr;
    QTest::mouseClick(search, Qt::LeftButton);
    return page.GetSmartAreaWgt();
}

QColor TestSmartSearch::BarColourAt(DeviceRecordMainWgt& page, quint32 t) const
{
    TimeProgressBar* bar = page.GetTimeProgressBar();
    const QImage shot = bar->grab().toImage();
    const QPoint inScene = bar->Scene()->mapTo(bar, QPoint(int(bar->Scene()->XOf(t)), 34));
    return shot.pixelColor(inScene);
}

void TestSmartSearch::Search(DeviceRecordMainWgt& page)
{
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        QSignalSpy finished(dialog, &QDialog::finished);
        if (dialog->isVisible())
            finished.wait(kWaitMs);
        return dialog->result();
    });
    QTest::mouseClick(page.GetPlayCtrlToolBar()->ui.btnSmartSearch, Qt::LeftButton);
}

// --- the grid ------------------------------------------------------------------------------------------------------

void TestSmartSearch::gridSelectsByClickAndDrag()
{
    QWidget surface;
    surface.resize(440, 360); // cells of 20 x 20
    QSmartAreaSelectWgt grid(&surface);
    grid.setGeometry(0, 0, 440, 360);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));

    // A click toggles the cell under it.
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    QCOMPARE(Mask(grid), MaskOf({{1, 2}}));
    // A drag of 3 x 3 pixels is a click where it ends.
    Drag(&grid, QPoint(51, 31), QPoint(54, 34));
    QCOMPARE(Mask(grid), MaskOf({}));

    // A drag from an unselected cell selects the block it covers.
    Drag(&grid, QPoint(10, 10), QPoint(65, 45));
    QCOMPARE(Mask(grid), MaskOf({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
                                 {2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    // From a selected cell, dragging backwards clears the block.
    Drag(&grid, QPoint(45, 45), QPoint(25, 5));
    QCOMPARE(Mask(grid), MaskOf({{0, 0}, {1, 0}, {2, 0}, {2, 3}, {0, 3}, {1, 3}}));

    // The grid follows its window's size.
    surface.resize(220, 180);
    QCOMPARE(grid.size(), QSize(220, 180));
    QCOMPARE(grid.FindColumn(215), 21);
    QCOMPARE(grid.FindRow(175), 17);
}

void TestSmartSearch::maskHoldsTheChosenCells()
{
    QWidget surface;
    surface.resize(660, 540);
    QSmartAreaSelectWgt grid(&surface);
    grid.setGeometry(0, 0, 660, 540);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, QPoint(655, 535));
    const QByteArray mask = Mask(grid);
    QCOMPARE(mask.size(), 1024);
    QCOMPARE(int(mask[0]), 1);
    QCOMPARE(int(mask[17 * 32 + 21]), 1);
    QCOMPARE(mask.count('\0'), 1022);
}

// --- trimming and merging --------------------------------------------------------------------------------------

void TestSmartSearch::hitsAreTrimmedToTheQuery_data()
{
    QTest::addColumn<quint32>("begin");
    QTest::addColumn<quint32>("end");
    QTest::addColumn<quint32>("trimmedBegin");
    QTest::addColumn<quint32>("trimmedEnd");
    // Query 08:00-09:00; a removed hit trims to 0-0.
    QTest::newRow("inside") << M(8, 0) << M(8, 10) << M(8, 0) << M(8, 10);
    QTest::newRow("over the begin") << M(7, 50) << M(8, 5) << M(8, 0) << M(8, 5);
    QTest::newRow("before") << M(7, 0) << M(7, 30) << 0u << 0u;
    QTest::newRow("ending at the begin") << M(7, 30) << M(8, 0) << 0u << 0u;
    QTest::newRow("starting at the end") << M(9, 0) << M(9, 30) << 0u << 0u;
    QTest::newRow("over the end") << M(8, 50) << M(9, 30) << M(8, 50) << M(9, 0);
    QTest::newRow("over both: one cut") << M(7, 0) << M(10, 0) << M(8, 0) << M(10, 0);
}

void TestSmartSearch::hitsAreTrimmedToTheQuery()
{
    QFETCH(quint32, begin);
    QFETCH(quint32, end);
    QFETCH(quint32, trimmedBegin);
    QFETCH(quint32, trimmedEnd);
    std::list<SSTimeRegion> hits{Hit(begin, end)};
    DeviceRecordMainWgt::TrimHitsToSpan(hits, M(8, 0), M(9, 0));
    if (trimmedEnd == 0) {
        QVERIFY(hits.empty());
        return;
    }
    QCOMPARE(int(hits.size()), 1);
    QCOMPARE(hits.front().begin, trimmedBegin);
    QCOMPARE(hits.front().end, trimmedEnd);
}

void TestSmartSearch::hitsAreMergedIntoTheRegions_data()
{
    QTest::addColumn<QVector<RecordTimeRegion>>("records");
    QTest::addColumn<QVector<RecordTimeRegion>>("hits"); // type unused
    QTest::addColumn<QVector<RecordTimeRegion>>("merged");
    QTest::newRow("hit inside")
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(9, 0), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 10), M(8, 20), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(8, 10), 0), Region(M(8, 10), M(8, 20), 5),
                                   Region(M(8, 20), M(9, 0), 0)};
    QTest::newRow("hit over the region's end pushes the next")
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(9, 0), 0), Region(M(9, 5), M(9, 30), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 50), M(9, 10), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(8, 50), 0), Region(M(8, 50), M(9, 10), 5),
                                   Region(M(9, 10), M(9, 30), 0)};
    QTest::newRow("hit before the region is not shown")
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(9, 0), 0)}
        << QVector<RecordTimeRegion>{Region(M(7, 55), M(8, 10), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(9, 0), 0)};
    QTest::newRow("two hits, one region each, types kept")
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(9, 0), 2), Region(M(9, 0), M(10, 0), 1)}
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(8, 30), 0), Region(M(9, 30), M(10, 0), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(8, 30), 5), Region(M(8, 30), M(9, 0), 2),
                                   Region(M(9, 0), M(9, 30), 1), Region(M(9, 30), M(10, 0), 5)};
    QTest::newRow("hit swallowing a whole region")
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(8, 30), 0), Region(M(8, 40), M(8, 50), 1),
                                   Region(M(9, 0), M(9, 30), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 20), M(9, 10), 0)}
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(8, 20), 0), Region(M(8, 20), M(9, 10), 5),
                                   Region(M(9, 10), M(9, 30), 0)};
    QTest::newRow("no hits: nothing")
        << QVector<RecordTimeRegion>{Region(M(8, 0), M(9, 0), 0)} << QVector<RecordTimeRegion>{}
        << QVector<RecordTimeRegion>{};
}

void TestSmartSearch::hitsAreMergedIntoTheRegions()
{
    QFETCH(QVector<RecordTimeRegion>, records);
    QFETCH(QVector<RecordTimeRegion>, hits);
    QFETCH(QVector<RecordTimeRegion>, merged);
    std::list<SSTimeRegion> hitList;
    for (const RecordTimeRegion& hit : hits)
        hitList.push_back(Hit(hit.begin, hit.end));
    QVector<RecordTimeRegion> regions;
    DeviceRecordMainWgt::MergeHitsIntoRegions(records, hitList, regions);
    QCOMPARE(Text(regions), Text(merged));
}

// --- on the page -----------------------------------------------------------------------------------------------------

void TestSmartSearch::searchShowsHitsAndPlaybackJumpsFromHitToHit()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayCtrlToolBarForm& bar = page->GetPlayCtrlToolBar()->ui;
    const int64_t playFrom = m_from + 120;
    QSmartAreaSelectWgt* grid = LayGrid(*page, playFrom);
    QVERIFY(grid);
    const DeviceRecordMainWgt::SmartSearchInfo& state = page->GetSmartSearchInfo();

    // The window stands still under a grid that covers it, alone in the video area.
    const auto* surface = reinterpret_cast<QWidget*>(quintptr(page->GetVideoPlayDlg()->GetWndHandle(0)));
    QCOMPARE(grid->parentWidget(), surface);
    QCOMPARE(grid->size(), surface->size());
    QVERIFY(grid->isVisible());
    QVERIFY(!page->GetVideoPlayDlg()->IsSplitView());
    QCOMPARE(state.iState, 0);
    QCOMPARE(page->WndInfo(0)->iPlayState, 0);
    QVERIFY(state.tResumeTime >= uint32_t(playFrom));
    QVERIFY(bar.btnExitSearch->isVisible());
    QVERIFY(!bar.wgtSplitBar->isVisible());
    QVERIFY(!bar.btnFullScreen->isVisible());
    QVERIFY(!page->GetTimeProgressBar()->isEnabled());
    QTRY_VERIFY(!bar.btnPalyPause->isEnabled());

    // Cells chosen, the search runs behind the busy dialog and the hits are the motion records.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTRY_VERIFY(bar.btnSmartSearch->isEnabled());
    Search(*page);
    QCOMPARE(state.iState, 1);
    QCOMPARE(state.nQueryId, -1);
    QCOMPARE(int(state.listHits.size()), 2);
    QCOMPARE(state.listHits.front().begin, uint32_t(m_motion[0].startSecs));
    QCOMPARE(state.listHits.back().end, uint32_t(m_motion[1].endSecs));
    QVERIFY(!grid->isVisible());
    QVERIFY(page->GetTimeProgressBar()->isEnabled());
    QTRY_COMPARE(bar.btnSmartSearch->toolTip(), QStringLiteral("Reselect Area"));
    const quint32 inHit = quint32(m_motion[0].startSecs + 300);
    QCOMPARE(BarColourAt(*page, inHit), kHitColour);
    QVERIFY(BarColourAt(*page, quint32(m_from + 600)) != kHitColour);

    // "Reselect Area" lays a fresh grid over the idle window; a new search shows the hits again.
    QTest::mouseClick(bar.btnSmartSearch, Qt::LeftButton);
    QCOMPARE(state.iState, 0);
    grid = page->GetSmartAreaWgt();
    QVERIFY(grid && grid->isVisible() && grid->isEnabled());
    QCOMPARE(Mask(*grid), MaskOf({}));
    QVERIFY(!page->GetTimeProgressBar()->isEnabled());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(grid->width() - 5, grid->height() - 5));
    QTRY_VERIFY(bar.btnSmartSearch->isEnabled());
    Search(*page);
    QCOMPARE(state.iState, 1);
    QCOMPARE(int(state.listHits.size()), 2);

    // Play goes to the first hit; near its end the window jumps on to the start of the next one.
    QTest::mouseClick(bar.btnPalyPause, Qt::LeftButton);
    QVERIFY(WaitPlaying(*page, 0));
    QVERIFY(page->WndInfo(0)->tPlayedTime >= uint32_t(m_motion[0].startSecs));
    QVERIFY(page->WndInfo(0)->tPlayedTime < uint32_t(m_motion[0].startSecs + 60));
    QVERIFY(page->PlayWndFromTime(0, false, DeviceTime(m_motion[0].endSecs - 3)));
    QVERIFY(state.bInHit);
    QVERIFY(QTest::qWaitFor(
        [&]() {
            const uint32_t played = page->WndInfo(0)->tPlayedTime;
            return played >= uint32_t(m_motion[1].startSecs) && played < uint32_t(m_motion[1].startSecs + 60);
        },
        kWaitMs));
    QVERIFY(state.itCurHit != state.listHits.end());
    QCOMPARE(state.itCurHit->begin, uint32_t(m_motion[1].startSecs));

    // "Exit Search" leaves the playing window as it is and brings the plain regions back.
    const int session = page->WndInfo(0)->nSessionId;
    QTest::mouseClick(bar.btnExitSearch, Qt::LeftButton);
    QCOMPARE(state.iState, 2);
    QVERIFY(!page->IsSmartSearch());
    QVERIFY(!page->GetSmartAreaWgt());
    QCOMPARE(page->WndInfo(0)->nSessionId, session);
    QVERIFY(!bar.btnExitSearch->isVisible());
    QVERIFY(bar.wgtSplitBar->isVisible());
    QVERIFY(bar.btnFullScreen->isVisible());
    QVERIFY(BarColourAt(*page, inHit) != kHitColour);
}

void TestSmartSearch::exitResumesWhereTheGridWasLaid()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayCtrlToolBarForm& bar = page->GetPlayCtrlToolBar()->ui;
    const int64_t playFrom = m_from + 900;
    QSmartAreaSelectWgt* grid = LayGrid(*page, playFrom);
    QVERIFY(grid);
    const uint32_t resume = page->GetSmartSearchInfo().tResumeTime;
    QVERIFY(resume >= uint32_t(playFrom) && resume < uint32_t(playFrom + 60));

    // "Reselect Area" on a stopped window lays a fresh grid over the same snapshot.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseClick(bar.btnModifySearch, Qt::LeftButton);
    QSmartAreaSelectWgt* again = page->GetSmartAreaWgt();
    QVERIFY(again && again->isVisible());
    QCOMPARE(Mask(*again), MaskOf({}));
    QCOMPARE(page->GetSmartSearchInfo().tResumeTime, resume);

    QTest::mouseClick(bar.btnExitSearch, Qt::LeftButton);
    QVERIFY(page->GetVideoPlayDlg()->IsSplitView());
    QVERIFY(WaitPlaying(*page, 0));
    const uint32_t played = page->WndInfo(0)->tPlayedTime;
    QVERIFY2(played >= resume && played < resume + 30, qPrintable(QString::number(int64_t(played) - resume)));
    QVERIFY(page->GetTimeProgressBar()->isEnabled());
}

void TestSmartSearch::emptySelectionAndEmptyResultKeepTheGridOpen()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayCtrlToolBarForm& bar = page->GetPlayCtrlToolBar()->ui;
    QSmartAreaSelectWgt* grid = LayGrid(*page, m_from + 60);
    QVERIFY(grid);
    QTRY_VERIFY(bar.btnSmartSearch->isEnabled());
    QTest::mouseClick(bar.btnSmartSearch, Qt::LeftButton);
    QVERIFY(RecordQuerySite::NoticeTexts().contains(QStringLiteral("Please select cells to search!")));
    QVERIFY(grid->isEnabled());
    QCOMPARE(page->GetSmartSearchInfo().nQueryId, -1);

    // No hit: told so, the grid stays up for another try.
    page->OnSmartSearchResult(std::list<SSTimeRegion>{Hit(uint32_t(m_from - 600), uint32_t(m_from - 60))});
    QVERIFY(RecordQuerySite::NoticeTexts().contains(QStringLiteral("The smart search result is empty!")));
    QCOMPARE(page->GetSmartSearchInfo().iState, 0);
    QVERIFY(grid->isVisible() && grid->isEnabled());
}

void TestSmartSearch::busyDialogEndsEarlyAndTheResultStillComes()
{
    auto page = ShownPage();
    QVERIFY(page);
    QSmartAreaSelectWgt* grid = LayGrid(*page, m_from + 60);
    QVERIFY(grid);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTRY_VERIFY(page->GetPlayCtrlToolBar()->ui.btnSmartSearch->isEnabled());
    // The operator gives up waiting as the time-out would.
    int timeout = 0;
    bool escape = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* waiting = qobject_cast<WaitingWidget*>(dialog);
        if (waiting == nullptr)
            return 0;
        timeout = waiting->Timeout();
        escape = waiting->IsEscapeEnabled();
        QTest::keyClick(waiting, Qt::Key_Escape);
        return dialog->result();
    });
    QTest::mouseClick(page->GetPlayCtrlToolBar()->ui.btnSmartSearch, Qt::LeftButton);
    QCOMPARE(timeout, 15);
    QVERIFY(escape);
    QVERIFY(page->GetSmartSearchInfo().nQueryId >= 0);
    QVERIFY(!grid->isEnabled());
    QTRY_COMPARE(page->GetSmartSearchInfo().iState, 1);
    QCOMPARE(int(page->GetSmartSearchInfo().listHits.size()), 2);
}

QTEST_MAIN(TestSmartSearch)
#include "tst_smartsearch.moc"
