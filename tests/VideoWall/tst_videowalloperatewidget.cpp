// The wall canvas against the simulated split decoder (2x2, screens "1" to "4") and wall controller (fused
// screen "A" of 2x2 cells, "B", "C"): grid and fraction tables, layouts over a selected window, re-tiling a
// split decoder's screen, and drops of channels and devices within the local-input and source limits.

#include <memory>

#include <QDataStream>
#include <QFile>
#include <QGraphicsSceneDragDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "VideoWall/videowalloperatewidget.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/videowallsite.h"

using MeridLogic::VideoWallRect_t;
using MeridLogic::VideoWallScene_t;
using MeridLogic::VideoWallWindow_t;

namespace {

// Edges come in the order left, top, right, bottom as fractions of a screen, so Frac(0, 0, 0.5, 1)
// is its left half. bEnable is not set here; the one test that looks at it reads it from a
// rectangle the canvas filled in.
LXGUI::StructScaleRect Frac(double l, double t, double r, double b)
{
    LXGUI::StructScaleRect rect;
    rect.dLeft = l;
    rect.dTop = t;
    rect.dRight = r;
    rect.dBottom = b;
    return rect;
}

// Right and bottom are the last cell covered, not one past it: Block(0, 0, 0, 0) is a single cell
// and Block(0, 0, 1, 1) is 2x2.
MeridLogic::VideoWallBlock_t Block(int l, int t, int r, int b)
{
    MeridLogic::VideoWallBlock_t block;
    block.iLeft = l;
    block.iTop = t;
    block.iRight = r;
    block.iBottom = b;
    return block;
}

// Same edge order as Frac, but in the integer units of the module's window rectangles, where 8192
// is the full width or height of a screen; a quarter is 2048.
VideoWallRect_t Units(int l, int t, int r, int b)
{
    VideoWallRect_t rect;
    rect.left = l;
    rect.top = t;
    rect.right = r;
    rect.bottom = b;
    return rect;
}

// Exact comparison with no tolerance, so a rectangle that is one unit off through rounding fails
// the test.
bool SameRect(const VideoWallRect_t& a, const VideoWallRect_t& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Row by row, top left first. The tests compare the opened windows by position in the answer, so
// reordering these entries means reordering the expected tables too.
std::vector<LXGUI::StructScaleRect> FourLayout()
{
    return {Frac(0, 0, 0.5, 0.5), Frac(0.5, 0, 1, 0.5), Frac(0, 0.5, 0.5, 1), Frac(0.5, 0.5, 1, 1)};
}

// An empty history gives an empty string, so comparing the result with QString() after
// ClearHistory() checks that nothing has been notified since.
QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

} // namespace

// Tests read a count from m_log, act on the canvas and wait until that count has grown by one,
// then look at the last entry. To show that nothing was sent they call SettleRequests() first and
// then expect the old count; comparing at once would pass merely because no answer had come back
// yet.
class TestVideoWallOperateWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridAndFractionTables();
    void layoutOverSelectedWindowOnAndOffCellEdge();
    void splitDecoderScreenRetiled();
    void windowsPlacedByTheModuleSendNoMove();
    void cellByCellAndClose();
    void clearingSplitDecoderEmptiesWindows();
    void dropsOfOnlineAndOfflineChannel();
    void dropOnScreenOpensWindowThenBinds();
    void dropsRefusedWithoutWallRight();
    void windowMenuEntries();
    void seventhLocalInputRefused();
    void recorderOf200ChannelsWithinLimits();

private:
    // The canvas is given a raw pointer to the manager, and the site's module a raw pointer to
    // m_log, so cleanup() takes these apart in a fixed order instead of leaving it to the member
    // destructors.
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallManager> m_manager;
    std::unique_ptr<VideoWallOperateWidget> m_canvas;
    WallEventLog m_log;

    // Shows the device's wall as the module reports it now.
    bool ShowWall(int64_t device);
    // Opens windows through the module and waits until the canvas shows them.
    bool OpenWindows(const QString& composite, const std::vector<LXGUI::StructScaleRect>& rects);
    // Every request sent so far has been answered (a query answered after them has arrived).
    void SettleRequests();
    // Hands a drop straight to the canvas's window handler, without a real drag or the scene's own
    // event delivery. The window is a canvas index, not the module's window id.
    void Drop(int screen, int window, const QString& format, const QByteArray& payload);
    static QByteArray GroupPayload(qint64 id, int kind, int type);
    QStringList& Boxes() { return m_boxes; }
    // Texts of the message boxes asked for since init() or the last clear, oldest first. Comparing
    // the whole list checks the number of boxes as well as their wording.
    QStringList m_boxes;
};

// Builds a fresh site, manager and canvas for the test about to run, so windows and sources from
// one test cannot reach the next. The process-wide parts, the box answerer and the notification
// history, have to be reset by hand.
void TestVideoWallOperateWidget::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    // Qt can carry these types through a queued connection only once they are registered, so this
    // comes before the manager exists and its signals are connected.
    RegisterVideoWallMetaTypes();
    m_site->Module()->AddObserver(&m_log);
    m_boxes.clear();
    // Boxes are recorded and answered in code, so a test can go on without a user. The lambda
    // captures this, which is why cleanup() has to take it out again.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return request.buttons;
    });
    // The notifier is a singleton and outlives the test object's site, so messages of an earlier
    // test would otherwise still be in its history.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_manager.reset(new VideoWallManager);
    m_canvas.reset(new VideoWallOperateWidget);
    m_canvas->SetVideoWallManager(m_manager.get());
    m_canvas->resize(800, 600);
    m_canvas->show();
    // This connection brings the module's scenes onto the canvas; without it ShowWall() would time
    // out. Answers with a nonzero result leave the canvas as it is. With the canvas as context
    // object, the connection ends when the canvas is destroyed.
    connect(m_manager.get(), &VideoWallManager::SignalGetScene, m_canvas.get(),
            [this](int result, int64_t device, int layout, std::vector<VideoWallScene_t> scenes) {
                if (result == 0)
                    m_canvas->ShowWallScene(device, layout, scenes);
            });
}

// Takes things down in the reverse order of use: the canvas before the manager it points to, and
// the log out of the module before the site that holds the module goes.
void TestVideoWallOperateWidget::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_canvas.reset();
    m_manager.reset();
    if (m_site)
        m_site->Module()->RemoveObserver(&m_log);
    m_site.reset();
    m_log.Clear();
}

// Waits for the canvas as well as for the log, because the two are reached by different ways: the
// log observes the module directly, while the canvas gets its scenes through the manager's signal.
// Returns false on timeout, so callers wrap it in QVERIFY.
bool TestVideoWallOperateWidget::ShowWall(int64_t device)
{
    // Taken before the request, so that a scene answer logged earlier cannot end the wait.
    const int before = m_log.Count(1070);
    m_site->Module()->GetCurrentScene(device, 1);
    return QTest::qWaitFor([&] {
        return m_log.Count(1070) > before && m_canvas->GetDeviceID() == device && m_canvas->GetScreenCount() > 0;
    }, KorvaneTest::WaitMs(5000));
}

// Succeeds when the screen has exactly rects.size() windows more than before, so it fits only
// openings that replace nothing: one rectangle on an empty screen waits for a count of 1. It
// returns false when the shown wall has no such screen, and it leaves that screen selected.
bool TestVideoWallOperateWidget::OpenWindows(const QString& composite,
                                             const std::vector<LXGUI::StructScaleRect>& rects)
{
    const int screen = m_canvas->FindScreenIndex(composite);
    if (screen < 0)
        return false;
    m_canvas->SetSelectedScreenIndex(screen);
    const int before = m_canvas->GetWindowCount(screen);
    m_canvas->OpenScreenWindows(rects);
    return QTest::qWaitFor([&] {
        return m_canvas->GetWindowCount(screen) == before + static_cast<int>(rects.size());
    }, KorvaneTest::WaitMs(5000));
}

// Rests on the module answering in the order of the requests: once the new scene answer is logged,
// an answer to something sent earlier would be logged too. It also leaves a fresh scene as the
// last 1070 entry, which one test reads afterwards. A timeout here marks the test as failed but
// returns only from this helper, so the caller's next lines still run.
void TestVideoWallOperateWidget::SettleRequests()
{
    const int before = m_log.Count(1070);
    m_site->Module()->GetCurrentScene(m_canvas->GetDeviceID(), 1);
    QTRY_VERIFY(m_log.Count(1070) > before);
    // Lets events already posted, such as updates on their way to the canvas, be handled before
    // the caller looks at it.
    QCoreApplication::processEvents();
}

// The field widths are part of the format: an 8-byte id followed by two 4-byte integers, 16 bytes
// in QDataStream's big-endian order. Passing a plain int as id still works because the parameter
// widens it, but changing a parameter's stream type would shift the fields after it. The tests
// pass kind 3 with a channel id and kind 2 with a device id.
QByteArray TestVideoWallOperateWidget::GroupPayload(qint64 id, int kind, int type)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << id << qint32(kind) << qint32(type);
    return bytes;
}

// The event only points to the mime data, and both live on this stack frame, so the canvas has to
// read the payload before OnOpenWndEvent returns.
void TestVideoWallOperateWidget::Drop(int screen, int window, const QString& format, const QByteArray& payload)
{
    QMimeData data;
    data.setData(format, payload);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    drop.setPossibleActions(Qt::MoveAction | Qt::CopyAction);
    m_canvas->OnOpenWndEvent(screen, window, &drop);
}

void TestVideoWallOperateWidget::gridAndFractionTables()
{
    struct GridCase
    {
        std::vector<MeridLogic::VideoWallBlock_t> blocks;
        int rows, columns;
        std::vector<LXGUI::StructScaleRect> rects;
    };
    // The grid is the bounding box of the blocks, wherever it starts. In the first case columns 2
    // to 5 give 4 columns and row 1 alone gives 1 row; the first block covers 2 to 3, so it runs
    // from (2-2)/4 = 0 to (3+1-2)/4 = 0.5. In the third case the last block spans both columns of
    // the second row, hence 0, 0.5, 1, 1.
    const GridCase cases[] = {
        {{Block(2, 1, 3, 1), Block(4, 1, 5, 1)}, 1, 4, {Frac(0, 0, 0.5, 1), Frac(0.5, 0, 1, 1)}},
        {{Block(0, 0, 1, 1)}, 2, 2, {Frac(0, 0, 1, 1)}},
        {{Block(0, 0, 0, 0), Block(1, 0, 1, 0), Block(0, 1, 1, 1)}, 2, 2,
         {Frac(0, 0, 0.5, 0.5), Frac(0.5, 0, 1, 0.5), Frac(0, 0.5, 1, 1)}},
    };
    for (const GridCase& c : cases) {
        MeridLogic::VideoWallSingleWall_t wall;
        wall.vecBlocks = c.blocks;
        int rows = 0, columns = 0;
        std::vector<LXGUI::StructScaleRect> rects;
        VideoWallOperateWidget::ComputeWallGrid(wall, rows, columns, rects);
        QCOMPARE(rows, c.rows);
        QCOMPARE(columns, c.columns);
        // Has to come before the loop: a failed QCOMPARE leaves the test, so c.rects[i] is never
        // read past its end.
        QCOMPARE(rects.size(), c.rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            QCOMPARE(rects[i].dLeft, c.rects[i].dLeft);
            QCOMPARE(rects[i].dTop, c.rects[i].dTop);
            QCOMPARE(rects[i].dRight, c.rects[i].dRight);
            QCOMPARE(rects[i].dBottom, c.rects[i].dBottom);
        }
    }

    // Fractions and wire units: opening rounds, moving cuts.
    struct UnitCase
    {
        double fraction;
        bool rounded;
        int units;
    };
    // 0.49999 of 8192 is 4095.9, which is 4095 when cut and 4096 when rounded. The other two
    // values are whole numbers of units, 2048 and 8192.
    const UnitCase units[] = {{0.49999, false, 4095}, {0.49999, true, 4096}, {0.25, true, 2048}, {1.0, false, 8192}};
    for (const UnitCase& c : units)
        QCOMPARE(Facetta::LXTVWallOperateWnd::ScaleToUnits(c.fraction, c.rounded), c.units);
    QCOMPARE(Facetta::LXTVWallOperateWnd::UnitsToScale(6144), 0.75);

    // A scene window with no rectangle is not opened; the wire rectangle becomes screen fractions.
    QVERIFY(ShowWall(m_site->Controller()));
    // This scene is made by hand and goes straight to ShowWallScene(), past the module, so the
    // canvas alone decides what becomes of it. ShowWall() had to run first so that a screen "B"
    // exists to be found.
    VideoWallScene_t scene;
    scene.strCompositeID = "B";
    VideoWallWindow_t shown;
    shown.iWindowID = 5;
    shown.stRect = Units(2048, 0, 6144, 8192);
    VideoWallWindow_t absent;
    // Its stRect stays as constructed; only the id is set. That is the window expected to be left
    // out, so looking up id 6 below gives -1.
    absent.iWindowID = 6;
    scene.vecWindows = {shown, absent};
    m_canvas->ShowWallScene(m_site->Controller(), 1, {scene});
    const int screen = m_canvas->FindScreenIndex("B");
    QCOMPARE(m_canvas->GetWindowCount(screen), 1);
    LXGUI::StructScaleRect rect;
    QVERIFY(m_canvas->GetWindowScale(screen, m_canvas->FindWindowIndex(screen, 5), rect));
    // 2048 / 8192 = 0.25 and 6144 / 8192 = 0.75.
    QCOMPARE(rect.dLeft, 0.25);
    QCOMPARE(rect.dRight, 0.75);
    QCOMPARE(rect.dBottom, 1.0);
    QCOMPARE(m_canvas->FindWindowIndex(screen, 6), -1);
}

// Goes through the three cases of ApplySplitLayout(): nothing selected, a selected window on cell
// edges, and one off them. Each part uses a screen of its own, so windows opened by an earlier
// part do not count in a later one.
void TestVideoWallOperateWidget::layoutOverSelectedWindowOnAndOffCellEdge()
{
    QVERIFY(ShowWall(m_site->Controller()));
    // No selection: the layout covers the whole screen, replacing nothing.
    const int b = m_canvas->FindScreenIndex("B");
    m_canvas->SetSelectedScreenIndex(b);
    int opened = m_log.Count(1073);
    m_canvas->ApplySplitLayout(FourLayout());
    QTRY_COMPARE(m_log.Count(1073), opened + 1);
    auto answer = m_log.Last(1073);
    QCOMPARE(answer.result, 0);
    // The ints of this answer are the ids of replaced windows; with nothing selected there are
    // none.
    QVERIFY(answer.ints.empty());
    const VideoWallRect_t four[] = {Units(0, 0, 4096, 4096), Units(4096, 0, 8192, 4096), Units(0, 4096, 4096, 8192),
                                    Units(4096, 4096, 8192, 8192)};
    QCOMPARE(answer.windows.size(), size_t(4));
    for (int i = 0; i < 4; ++i)
        QVERIFY(SameRect(answer.windows[size_t(i)].stRect, four[i]));
    QTRY_COMPARE(m_canvas->GetWindowCount(b), 4);

    // One window on the left half (whole cells) of the fused screen: the layout is placed inside it and
    // replaces it.
    QVERIFY(OpenWindows("A", {Frac(0, 0, 0.5, 1)}));
    const int a = m_canvas->FindScreenIndex("A");
    const int index = m_canvas->GetAllWindowIndexs(a).front();
    // A window has two numbers: the canvas index, used for calls on the canvas, and the module's
    // id, kept as the window's user data. The answer below lists ids, so the index would be the
    // wrong thing to compare.
    const int id = m_canvas->GetWindowUserData(a, index).toInt();
    m_canvas->SetSelectedWindowIndexs(a, index, true);
    opened = m_log.Count(1073);
    m_canvas->ApplySplitLayout(FourLayout());
    QTRY_COMPARE(m_log.Count(1073), opened + 1);
    answer = m_log.Last(1073);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.ints, std::vector<int>{id});
    // The layout's fractions are now taken of the window, not of the screen. The window is 4096
    // units wide and 8192 high, so the half marks fall at 2048 across and 4096 down.
    const VideoWallRect_t inside[] = {Units(0, 0, 2048, 4096), Units(2048, 0, 4096, 4096), Units(0, 4096, 2048, 8192),
                                      Units(2048, 4096, 4096, 8192)};
    QCOMPARE(answer.windows.size(), size_t(4));
    for (int i = 0; i < 4; ++i)
        QVERIFY(SameRect(answer.windows[size_t(i)].stRect, inside[i]));
    QTRY_COMPARE(m_canvas->GetWindowCount(a), 4);

    // A window off the cell edge must be aligned first: nothing is sent.
    QVERIFY(OpenWindows("C", {Frac(0, 0, 0.6, 1)}));
    const int c = m_canvas->FindScreenIndex("C");
    m_canvas->SetSelectedWindowIndexs(c, m_canvas->GetAllWindowIndexs(c).front(), true);
    opened = m_log.Count(1073);
    m_canvas->ApplySplitLayout(FourLayout());
    // The box is recorded during ApplySplitLayout() itself, so no waiting is needed; only the
    // absence of a request has to be settled.
    QCOMPARE(Boxes(), QStringList{"Please take self-adaption action first!"});
    SettleRequests();
    QCOMPARE(m_log.Count(1073), opened);
}

// Calls the canvas's handler for a split answer directly, with windows and records made up here,
// so what happens to them is the work of the canvas and the manager and not of a new scene from
// the decoder.
void TestVideoWallOperateWidget::splitDecoderScreenRetiled()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(ShowWall(decoder));
    const int screen = m_canvas->FindScreenIndex("1");
    QVERIFY(screen >= 0);
    // Six tiles on screen "1", as a scene of the module would list them.
    VideoWallScene_t scene;
    scene.strCompositeID = "1";
    scene.bFreeMode = false;
    for (int i = 0; i < 6; ++i) {
        VideoWallWindow_t window;
        window.iWindowID = 10 + i;
        // The six windows share one rectangle on purpose: the 2x2 places checked later can then
        // come only from the re-tiling.
        window.stRect = Units(0, 0, 2730, 2730);
        scene.vecWindows.push_back(window);
        // The manager needs a record for each window as well, since the test checks that dropping
        // a window from the canvas drops its record too.
        VideoWallWindowInfo info;
        info.iDevID = decoder;
        info.strCompositeID = "1";
        info.iWindowID = window.iWindowID;
        m_manager->AddWindowInfo(info);
    }
    m_canvas->ShowWallScene(decoder, 1, {scene});
    QCOMPARE(m_canvas->GetWindowCount(screen), 6);

    // Four: the last two go (records too), the rest are tiled 2x2.
    m_canvas->OnDealWithSetSplitMode(0, decoder, "1", 4);
    QCOMPARE(m_canvas->GetWindowCount(screen), 4);
    QCOMPARE(m_canvas->FindWindowIndex(screen, 14), -1);
    QCOMPARE(m_canvas->FindWindowIndex(screen, 15), -1);
    QList<int> kept;
    // Ids from 10 up are the ones made in this test; the filter keeps out records that the first
    // ShowWall() may have brought for the same screen.
    for (const VideoWallWindowInfo& info : m_manager->GetWindowInfos())
        if (info.strCompositeID == "1" && info.iWindowID >= 10)
            kept << info.iWindowID;
    // The order in which the manager lists its records is not under test, so it is evened out
    // before comparing.
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, (QList<int>{10, 11, 12, 13}));
    const LXGUI::StructScaleRect tiles[] = {Frac(0, 0, 0.5, 0.5), Frac(0.5, 0, 1, 0.5), Frac(0, 0.5, 0.5, 1),
                                            Frac(0.5, 0.5, 1, 1)};
    // Windows keep their id order in the tiling: 10 top left, 11 top right, 12 bottom left, 13
    // bottom right.
    for (int k = 0; k < 4; ++k) {
        LXGUI::StructScaleRect rect;
        QVERIFY(m_canvas->GetWindowScale(screen, m_canvas->FindWindowIndex(screen, 10 + k), rect));
        QCOMPARE(rect.dLeft, tiles[k].dLeft);
        QCOMPARE(rect.dTop, tiles[k].dTop);
        QCOMPARE(rect.dRight, tiles[k].dRight);
        QCOMPARE(rect.dBottom, tiles[k].dBottom);
        QVERIFY(!rect.bEnable);
    }
    QVERIFY(!m_canvas->IsScreenFreeMode(screen));

    // Nine on four windows: the new windows come with the scene; free mode always asks for it.
    for (int mode : {9, MeridLogic::kVideoWallFreeSplitMode}) {
        const int before = m_log.Count(1070);
        m_canvas->OnDealWithSetSplitMode(0, decoder, "1", mode);
        QTRY_COMPARE(m_log.Count(1070), before + 1);
    }
    // A failed answer is reported and changes nothing.
    m_canvas->OnDealWithSetSplitMode(1, decoder, "1", 4);
    QCOMPARE(LastNotification(), QStringLiteral("Failed to open window!"));
}

// Covers two ways in which the module places a selected window, a new split and a layout over the
// window. Both are checked against one count of 1075 taken before the first, so a move sent in
// either part fails the test.
void TestVideoWallOperateWidget::windowsPlacedByTheModuleSendNoMove()
{
    // A selected tile re-tiled after the split decoder's answer stays where the module put it: no move is
    // sent, and none comes back refused.
    const int64_t decoder = m_site->Decoder();
    QVERIFY(ShowWall(decoder));
    const int screen = m_canvas->FindScreenIndex("1");
    int answers = m_log.Count(1072);
    m_site->Module()->SetSplitMode(decoder, "1", 9);
    QTRY_COMPARE(m_log.Count(1072), answers + 1);
    QTRY_COMPARE(m_canvas->GetWindowCount(screen), 9);
    m_canvas->SetSelectedScreenIndex(screen);
    // The selection is what makes this case worth testing, so it has to be made before the split
    // changes. Window id 1 is picked because it is there both with nine tiles and with four.
    m_canvas->SetSelectedWindowIndexs(screen, m_canvas->FindWindowIndex(screen, 1), true);
    // Empties the history just before the re-tiling, so the empty LastNotification() further down
    // speaks for this step alone.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    const int moves = m_log.Count(1075);
    answers = m_log.Count(1072);
    m_site->Module()->SetSplitMode(decoder, "1", 4);
    QTRY_COMPARE(m_log.Count(1072), answers + 1);
    QTRY_COMPARE(m_canvas->GetWindowCount(screen), 4);
    LXGUI::StructScaleRect tile;
    QVERIFY(m_canvas->GetWindowScale(screen, m_canvas->FindWindowIndex(screen, 1), tile));
    // The first of four tiles ends at one half, so this shows the window really was placed anew
    // and did not just keep its place among nine.
    QCOMPARE(tile.dRight, 0.5);
    SettleRequests();
    QCOMPARE(m_log.Count(1075), moves);
    QCOMPARE(LastNotification(), QString());

    // The window a layout replaces continues as its first window, in the module's place for it, and the
    // canvas shows the module's windows; the place is not sent back.
    QVERIFY(ShowWall(m_site->Controller()));
    QVERIFY(OpenWindows("A", {Frac(0, 0, 0.5, 1)}));
    const int a = m_canvas->FindScreenIndex("A");
    const int index = m_canvas->GetAllWindowIndexs(a).front();
    const int id = m_canvas->GetWindowUserData(a, index).toInt();
    m_canvas->SetSelectedWindowIndexs(a, index, true);
    m_canvas->ApplySplitLayout(FourLayout());
    QTRY_COMPARE(m_canvas->GetWindowCount(a), 4);
    LXGUI::StructScaleRect kept;
    // Found by the old id, which shows that the window went on as part of the layout. It is the
    // first quarter of the left half: 0.5 * 0.5 = 0.25 across and 0.5 down.
    QVERIFY(m_canvas->GetWindowScale(a, m_canvas->FindWindowIndex(a, id), kept));
    QCOMPARE(kept.dRight, 0.25);
    QCOMPARE(kept.dBottom, 0.5);
    SettleRequests();
    QCOMPARE(m_log.Count(1075), moves);
    QList<int> shown;
    for (int each : m_canvas->GetAllWindowIndexs(a))
        shown << m_canvas->GetWindowUserData(a, each).toInt();
    QList<int> module;
    // The last 1070 entry is the scene that SettleRequests() has just asked for, so it was taken
    // after the layout was applied.
    for (const VideoWallScene_t& scene : m_log.Last(1070).scenes)
        if (scene.strCompositeID == "A")
            for (const VideoWallWindow_t& window : scene.vecWindows)
                module << window.iWindowID;
    std::sort(shown.begin(), shown.end());
    std::sort(module.begin(), module.end());
    QCOMPARE(shown, module);
}

void TestVideoWallOperateWidget::cellByCellAndClose()
{
    QVERIFY(ShowWall(m_site->Controller()));
    const int a = m_canvas->FindScreenIndex("A");
    m_canvas->SetSelectedScreenIndex(a);
    // The fused screen spans 2x2 cells: four windows, row by row, then no more.
    const VideoWallRect_t cells[] = {Units(0, 0, 4096, 4096), Units(4096, 0, 8192, 4096), Units(0, 4096, 4096, 8192),
                                     Units(4096, 4096, 8192, 8192)};
    // One opening is waited for before the next is asked for, so that Last(1073) is the answer for
    // this cell and the windows are compared in the right order.
    for (const VideoWallRect_t& cell : cells) {
        const int opened = m_log.Count(1073);
        QVERIFY(m_canvas->OpenNextCellWindow(a));
        QTRY_COMPARE(m_log.Count(1073), opened + 1);
        QVERIFY(SameRect(m_log.Last(1073).windows.front().stRect, cell));
    }
    // With four windows open no cell is left, and false means that nothing was opened.
    QVERIFY(!m_canvas->OpenNextCellWindow(a));
    QTRY_COMPARE(m_canvas->GetWindowCount(a), 4);

    // An unselected window's close button sends nothing; a selected one is closed.
    const int closed = m_log.Count(1074);
    // Nothing has selected a window up to here, only the screen, so this close has to be ignored.
    m_canvas->OnCloseWindow(a, m_canvas->GetAllWindowIndexs(a).front());
    SettleRequests();
    QCOMPARE(m_log.Count(1074), closed);
    // The index is fetched anew in each round, since the one just closed is gone. The wait for
    // count - 1 keeps the loop from closing the same window twice, and a timeout there leaves the
    // test, so the loop cannot run on forever.
    while (m_canvas->GetWindowCount(a) > 0) {
        const int count = m_canvas->GetWindowCount(a);
        const int index = m_canvas->GetAllWindowIndexs(a).front();
        m_canvas->SetSelectedWindowIndexs(a, index, true);
        m_canvas->OnCloseWindow(a, index);
        QTRY_COMPARE(m_canvas->GetWindowCount(a), count - 1);
    }
    // With the screen empty the cells start over.
    const int opened = m_log.Count(1073);
    QVERIFY(m_canvas->OpenNextCellWindow(a));
    QTRY_COMPARE(m_log.Count(1073), opened + 1);
    QVERIFY(SameRect(m_log.Last(1073).windows.front().stRect, cells[0]));
}

// On a split decoder, clearing takes the sources out of the windows but leaves the windows: the
// request goes out as a binding with a source that is not valid, and the count of 1069 stays as it
// was.
void TestVideoWallOperateWidget::clearingSplitDecoderEmptiesWindows()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(ShowWall(decoder));
    const int screen = m_canvas->FindScreenIndex("1");
    QVERIFY(m_canvas->GetWindowCount(screen) > 0);
    const int id = m_canvas->GetWindowUserData(screen, m_canvas->GetAllWindowIndexs(screen).front()).toInt();
    // Gives a single window a source, so the clearing has one window to empty and exactly one
    // binding answer is expected.
    m_manager->SetWindowSource(decoder, "1", id, VideoWallSite::CameraSource(0), true);

    const int cleared = m_log.Count(1069);
    const int bound = m_log.Count(1078);
    m_canvas->OnClearAllOpenWindowBtnClicked();
    QTRY_COMPARE(m_log.Count(1078), bound + 1);
    const auto answer = m_log.Last(1078);
    QCOMPARE(answer.window, id);
    QVERIFY(!answer.sources.front().bValid);
    SettleRequests();
    QCOMPARE(m_log.Count(1069), cleared);
    QVERIFY(m_canvas->GetWindowCount(screen) > 0);
}

void TestVideoWallOperateWidget::dropsOfOnlineAndOfflineChannel()
{
    const int64_t camera = m_site->AddOnline("192.168.1.64");
    QVERIFY(camera > 0);
    std::vector<int64_t> channels;
    QCOMPARE(m_site->Devices()->GetDeviceChannels(camera, channels), 0);
    const int64_t channel = channels.front();
    QVERIFY(ShowWall(m_site->Controller()));
    QVERIFY(OpenWindows("B", {Frac(0, 0, 1, 1)}));
    const int b = m_canvas->FindScreenIndex("B");
    const int window = m_canvas->GetAllWindowIndexs(b).front();
    const int id = m_canvas->GetWindowUserData(b, window).toInt();

    // Online: bound as one source, main stream, and the window's record takes it.
    m_canvas->SetStreamType(2);
    int bound = m_log.Count(1078);
    Drop(b, window, "GroupTree-DragDrop", GroupPayload(channel, 3, 1));
    // Set while the drop is being handled, so it can be checked at once; the answer itself needs a
    // wait.
    QVERIFY(m_canvas->bBindStarted);
    QTRY_COMPARE(m_log.Count(1078), bound + 1);
    const auto answer = m_log.Last(1078);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.window, id);
    QCOMPARE(answer.sources.size(), size_t(1));
    QCOMPARE(answer.sources.front().strIP, std::string("192.168.1.64"));
    QCOMPARE(answer.sources.front().iStreamType, 0);
    QCOMPARE(answer.sources.front().iStayTime, 10);
    // The manager's record may be updated after the log has its entry, so the check is repeated
    // until it holds. A new source is made on every try, so a value read earlier cannot carry
    // over.
    QTRY_VERIFY([&] {
        MeridLogic::VideoWallSource_t source;
        m_manager->GetWindowSource(m_site->Controller(), "B", id, source);
        return source.bValid && source.strIP == "192.168.1.64";
    }());

    // Offline: a notification, nothing sent.
    QVERIFY(Sim::Site::Instance()->SetOnline("KVC4B0002", false));
    // The device manager learns of the change with a delay. Without this wait the drop could still
    // find the camera online and be bound.
    QTRY_VERIFY(!m_site->Devices()->IsDeviceOnline(camera));
    bound = m_log.Count(1078);
    Drop(b, window, "GroupTree-DragDrop", GroupPayload(channel, 3, 1));
    QCOMPARE(LastNotification(), QStringLiteral("Cannot bind offline channel."));
    SettleRequests();
    QCOMPARE(m_log.Count(1078), bound);
}

void TestVideoWallOperateWidget::dropOnScreenOpensWindowThenBinds()
{
    const int64_t camera = m_site->AddOnline("192.168.1.65");
    QVERIFY(camera > 0);
    std::vector<int64_t> channels;
    QCOMPARE(m_site->Devices()->GetDeviceChannels(camera, channels), 0);
    QVERIFY(ShowWall(m_site->Controller()));
    const int c = m_canvas->FindScreenIndex("C");
    // The screen has to start empty: only then does a window count of 1 below mean that the drop
    // opened it.
    QCOMPARE(m_canvas->GetWindowCount(c), 0);

    // Dropped on the screen's empty part: a window opens in the cell under the point, then takes the item.
    QMimeData data;
    data.setData("GroupTree-DragDrop", GroupPayload(channels.front(), 3, 1));
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    LXGUI::StructScaleRect screen;
    QVERIFY(m_canvas->GetScreenScale(c, screen));
    // GetScreenScale() gives the screen's place on the wall as fractions; turned into pixels, its
    // centre is a point that lies surely on screen "C" whatever the canvas size.
    drop.setScenePos(m_canvas->WallScaleToPixels(screen).center());
    const int bound = m_log.Count(1078);
    // OnScreenEvent() is the way in for a drop that hits no window; Drop() would need a window
    // index, and there is none yet.
    m_canvas->OnScreenEvent(c, &drop);
    QCOMPARE(m_canvas->GetSelectedScreenIndex(), c);
    // Two answers follow from one drop: first the window opens, then the channel is bound to it.
    // The binding count was read before the drop, so neither can be missed.
    QTRY_COMPARE(m_canvas->GetWindowCount(c), 1);
    QTRY_COMPARE(m_log.Count(1078), bound + 1);
    const auto answer = m_log.Last(1078);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.composite, std::string("C"));
    QCOMPARE(answer.window, m_canvas->GetWindowUserData(c, m_canvas->GetAllWindowIndexs(c).front()).toInt());
    QCOMPARE(answer.sources.front().strIP, std::string("192.168.1.65"));

    // A favourite payload of three fields binds nothing.
    const int before = m_log.Count(1078) + m_log.Count(1081);
    Drop(c, m_canvas->GetAllWindowIndexs(c).front(), "Favorite-Dragdrop", "3,0,7");
    SettleRequests();
    QCOMPARE(m_log.Count(1078) + m_log.Count(1081), before);
}

// Tries three ways to bind a channel and expects each to be refused with one notification, before
// a request goes out and without a change to the manager's record.
void TestVideoWallOperateWidget::dropsRefusedWithoutWallRight()
{
    const int64_t camera = m_site->AddOnline("192.168.1.64");
    QVERIFY(camera > 0);
    std::vector<int64_t> channels;
    QCOMPARE(m_site->Devices()->GetDeviceChannels(camera, channels), 0);
    QVERIFY(ShowWall(m_site->Controller()));
    // Has to come before the right is withdrawn, because the first and third attempts need a
    // window that is already open.
    QVERIFY(OpenWindows("B", {Frac(0, 0, 1, 1)}));
    const int b = m_canvas->FindScreenIndex("B");
    const int c = m_canvas->FindScreenIndex("C");
    const int window = m_canvas->GetAllWindowIndexs(b).front();
    QVERIFY(m_site->WithdrawWallRight());
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    const int opened = m_log.Count(MeridLogic::EventVideoWallWindowsOpened);
    const int bound = m_log.Count(1078) + m_log.Count(1081);

    // On a window, on a screen's empty part, and the canvas asked directly, as a road around the page would.
    Drop(b, window, "GroupTree-DragDrop", GroupPayload(channels.front(), 3, 1));
    QVERIFY(!m_canvas->bBindStarted);
    QMimeData data;
    data.setData("GroupTree-DragDrop", GroupPayload(channels.front(), 3, 1));
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&data);
    LXGUI::StructScaleRect screen;
    QVERIFY(m_canvas->GetScreenScale(c, screen));
    drop.setScenePos(m_canvas->WallScaleToPixels(screen).center());
    m_canvas->OnScreenEvent(c, &drop);
    // BindChannel() takes only a window index and works on the selected screen, so "B" has to be
    // selected for the index to mean the window opened above.
    m_canvas->SetSelectedScreenIndex(b);
    m_canvas->BindChannel(window, channels.front());

    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    // One note per attempt. This holds only because the history was cleared after the right was
    // withdrawn.
    QCOMPARE(history.size(), 3);
    for (const auto& note : history)
        QCOMPARE(note.text, QStringLiteral("You do not have video wall right."));
    SettleRequests();
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowsOpened), opened);
    QCOMPARE(m_log.Count(1078) + m_log.Count(1081), bound);
    QCOMPARE(m_canvas->GetWindowCount(c), 0);
    // Starts out as constructed and is filled from the manager's record, which must still hold no
    // valid source.
    MeridLogic::VideoWallSource_t source;
    m_manager->GetWindowSource(m_site->Controller(), "B", m_canvas->GetWindowUserData(b, window).toInt(), source);
    QVERIFY(!source.bValid);
}

void TestVideoWallOperateWidget::windowMenuEntries()
{
    QVERIFY(ShowWall(m_site->Controller()));
    QVERIFY(OpenWindows("B", {Frac(0, 0, 1, 1)}));
    const int b = m_canvas->FindScreenIndex("B");
    const int window = m_canvas->GetAllWindowIndexs(b).front();
    const int id = m_canvas->GetWindowUserData(b, window).toInt();
    m_canvas->SetSelectedWindowIndexs(b, window, true);

    // Which entries the menu offers, read while it is open, then closed without a choice.
    auto enabledEntries = [&] {
        QStringList enabled;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions())
                if (action->isEnabled())
                    enabled << action->text();
            // Closing the popup ends the menu's loop without triggering an action, so reading the
            // entries changes nothing on the wall.
            menu->close();
        });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        m_canvas->OnOpenWndEvent(b, window, &event);
        return enabled;
    };
    struct Case
    {
        bool sources;
        QStringList enabled;
    };
    // A controller's windows have no wall mode; without sources only the free window's "Bottom" is left.
    const Case cases[] = {
        {false, {"Bottom"}},
        {true, {"Clear Source", "Open PTZ", "Bottom", "Change StreamType"}},
    };
    for (const Case& c : cases) {
        std::vector<MeridLogic::VideoWallSource_t> sources;
        if (c.sources)
            sources = {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1)};
        // An empty list leaves the window without sources, which is the first case; two cameras
        // make up the second.
        m_manager->SetWindowTourSources(m_site->Controller(), "B", id, sources);
        QCOMPARE(enabledEntries(), c.enabled);
    }
}

// Fills the limit of six through the manager's records, then checks both sides of it: a further
// window is refused, while a window that already counts may change its input.
void TestVideoWallOperateWidget::seventhLocalInputRefused()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(ShowWall(decoder));
    // Nine tiles on screen "1" from the decoder itself.
    const int splitSet = m_log.Count(1072);
    m_site->Module()->SetSplitMode(decoder, "1", 9);
    QTRY_COMPARE(m_log.Count(1072), splitSet + 1);
    QCOMPARE(m_log.Last(1072).result, 0);
    const int screen = m_canvas->FindScreenIndex("1");
    QTRY_COMPARE(m_canvas->GetWindowCount(screen), 9);
    m_canvas->SetSelectedScreenIndex(screen);

    // Six windows already show the decoder's local input.
    MeridLogic::LogicDeviceInfo info;
    QCOMPARE(m_site->Devices()->GetDeviceInfo(decoder, info), 0);
    // The source carries the decoder's own address and port, and this is what lets the canvas
    // count it as a local input.
    MeridLogic::VideoWallSource_t local;
    local.bValid = true;
    local.strIP = info.m_address;
    local.iPort = info.m_port;
    local.iChannel = 0;
    local.iStreamType = 5;
    QList<int> indexes = m_canvas->GetAllWindowIndexs(screen);
    // Fixes which windows are taken: after sorting, indexes[0] to indexes[5] show the local input
    // and indexes[6] is one without it.
    std::sort(indexes.begin(), indexes.end());
    for (int k = 0; k < 6; ++k)
        m_manager->SetWindowSource(decoder, "1", m_canvas->GetWindowUserData(screen, indexes[k]).toInt(), local, true);
    QCOMPARE(m_canvas->CountLocalInputs(), 6);

    std::vector<int64_t> channels;
    m_site->Devices()->GetDeviceChannels(decoder, channels);
    const int64_t input = channels.front();
    QVERIFY(m_canvas->IsWallLocalInput(decoder, 1));

    // A seventh is refused.
    const int bound = m_log.Count(1078);
    m_canvas->BindChannel(indexes[6], input);
    QCOMPARE(Boxes(), QStringList{"Local video signal from NDC can not exceed 6!"});
    SettleRequests();
    QCOMPARE(m_log.Count(1078), bound);

    // One of the six takes another input: the number does not grow, preview stream.
    m_canvas->BindChannel(indexes[0], channels.at(1));
    QTRY_COMPARE(m_log.Count(1078), bound + 1);
    const auto answer = m_log.Last(1078);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.sources.front().iStreamType, 5);
    QCOMPARE(answer.sources.front().iChannel, 1);
    // The one box is from the refusal above; this binding has added none.
    QCOMPARE(Boxes().size(), 1);
}

// Drops a whole recorder on a window of each kind of wall. Its 200 channels exceed both limits, so
// the list is cut, the user is told, and the part that fits is still sent.
void TestVideoWallOperateWidget::recorderOf200ChannelsWithinLimits()
{
    // The default site with one recorder of 200 channels more.
    QFile source(SimSiteFixture::DefaultSitePath());
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray xml = source.readAll();
    const QByteArray recorder =
        "  <Device kind=\"recorder\" name=\"Big Recorder\" serial=\"KVN200A0099\" address=\"192.168.1.199\" "
        "port=\"37777\" mask=\"255.255.255.0\" gateway=\"192.168.1.1\" mac=\"3c:ef:8c:10:00:99\" typeCode=\"3\" "
        "typeText=\"NVR\" model=\"KV-NVR5832\" searchDelayMs=\"20\">\n"
        "    <User name=\"admin\" password=\"Admin@1234\"/>\n"
        "    <VideoChannels count=\"200\" prefix=\"Camera\"/>\n"
        "  </Device>\n";
    // The recorder goes in just before the closing tag, so the devices of the default site stay
    // and the controller and decoder can still be used.
    xml.replace("</SimSite>", recorder + "</SimSite>");
    QTemporaryDir dir;
    const QString path = dir.filePath("SimSite.xml");
    QFile site(path);
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write(xml);
    // Writes out what is still buffered; Load() opens the file by its path and would otherwise
    // read it incomplete.
    site.close();
    QVERIFY(m_site->Site().Load(path));
    const int64_t nvr = m_site->AddOnline("192.168.1.199");
    QVERIFY(nvr > 0);

    MeridModel::GroupTreeModel model(m_site->Devices(), 1);
    // The application object and the canvas get plain pointers to the model and tree on this stack
    // frame, so both are set back to null at the end of the test.
    TalClientApp().m_pGroupTreeModel = &model;
    MeridComponent::GroupTreeCtrl tree;
    tree.SetModel(&model);
    m_canvas->SetGroupTreeCtrl(&tree);
    // The channels reach the tree model over time. With fewer than 200 rows at the moment of the
    // drop, the list might stay below a limit and the cut would not be tested.
    QTRY_VERIFY(model.GetItem(2, nvr) != nullptr && model.GetItem(2, nvr)->rowCount() == 200);

    struct Case
    {
        int64_t wall;
        const char* screen;
        size_t sent;
        const char* message;
    };
    const Case cases[] = {
        {m_site->Controller(), "B", 128, "The Max Number of Video Source is 128!"},
        {m_site->Decoder(), "2", 32, "Maximum Number of Video Source that NDC window support is 32!"},
    };
    for (const Case& c : cases) {
        QVERIFY(ShowWall(c.wall));
        const int screen = m_canvas->FindScreenIndex(c.screen);
        // The decoder's screen may have windows of its own from the start; one is opened only
        // where there is none.
        if (m_canvas->GetWindowCount(screen) == 0)
            QVERIFY(OpenWindows(c.screen, {Frac(0, 0, 1, 1)}));
        const int window = m_canvas->GetAllWindowIndexs(screen).front();
        m_canvas->SetSelectedScreenIndex(screen);
        // Each case must see only its own message, and the list still holds the one from the case
        // before.
        m_boxes.clear();
        const int listed = m_log.Count(1081);
        Drop(screen, window, "GroupTree-DragDrop", GroupPayload(nvr, 2, 3));
        QCOMPARE(m_boxes, QStringList{QString::fromLatin1(c.message)});
        QTRY_COMPARE(m_log.Count(1081), listed + 1);
        const auto answer = m_log.Last(1081);
        QCOMPARE(answer.result, 0);
        QCOMPARE(answer.sources.size(), c.sent);
        QCOMPARE(answer.sources.front().strIP, std::string("192.168.1.199"));
        // Channels are counted from 0, so 128 sent sources end with channel 127 and 32 with
        // channel 31. Together with the size this shows that the first ones are kept and the rest
        // cut off.
        QCOMPARE(answer.sources.back().iChannel, int(c.sent) - 1);
    }
    m_canvas->SetGroupTreeCtrl(nullptr);
    TalClientApp().m_pGroupTreeModel = nullptr;
}

// Makes the QApplication that the canvas and the menu need, then runs the private slots. The class
// is declared in a .cpp file with Q_OBJECT, so its moc output has to be included after it.
QTEST_MAIN(TestVideoWallOperateWidget)
#include "tst_videowalloperatewidget.moc"
