// The window area over the video grid: every pane event reaches the play-control listeners and the area's
// signals, window operations by index (out-of-range ones included), the overlay bar over the window the
// pointer rests on, and window texts that stay readable over the render's picture.

#include <functional>
#include <memory>

#include <QtTest>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qinstantreplaycontrol.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qplaywndtext.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/pixmapbuttonex.h"
#include "nexa/lumarendersurface.h"
#include "System/qsystem.h"
#include "support/korvanetestenv.h"

// Makes the enum known to QVariant. The event table below still stores its kinds as int, because
// it also uses negative numbers that are not pane events.
Q_DECLARE_METATYPE(_ActiveType)

namespace {

// Writes every call into a shared log, as "OnClick 1 10 20 owner"; an optional hook runs inside each call.
class LogListener : public IPlayCtrlListener
{
public:
    // The log belongs to the caller and may be shared with other listeners and with LogSignals(),
    // so the order between all of them can be checked. A name is needed only where several
    // listeners write to one log.
    LogListener(QStringList* log, void* owner, const QString& name = QString())
        : m_log(log), m_owner(owner), m_name(name)
    {
    }

    std::function<void()> hook;

    // Each override passes its name and numbers on in the order received, and the context pointer
    // last, so a swapped argument shows up in the text.
    int OnClick(int w, int x, int y, void* c) override { return Log("OnClick", {w, x, y}, c); }
    int OnDBClick(int w, int x, int y, void* c) override { return Log("OnDBClick", {w, x, y}, c); }
    int OnRClick(int w, int x, int y, void* c) override { return Log("OnRClick", {w, x, y}, c); }
    int OnRangeSelect(int w, int a, int b, int d, int e, void* c) override
    {
        return Log("OnRangeSelect", {w, a, b, d, e}, c);
    }
    int OnPlayCtrlCommand(int w, int type, void* c) override { return Log("OnPlayCtrlCommand", {w, type}, c); }
    int OnVideoStateChanged(const char* id, int state) override
    {
        Append(QStringLiteral("OnVideoStateChanged %1 %2").arg(QString::fromLatin1(id)).arg(state));
        return 0;
    }
    int OnTreeItemDropped(void* data, void* kind) override
    {
        // data is the address of a QByteArray, while kind is a small number carried in a pointer
        // and never followed. The table below expects 1 for a group and 2 for a region.
        Append(QStringLiteral("OnTreeItemDropped %1 %2")
                   .arg(QString::fromLatin1(*static_cast<QByteArray*>(data)))
                   .arg(quintptr(kind)));
        return 0;
    }
    // This callback gets no context, so its line never ends in "owner".
    int OnChangeWndOrder(int src, int dst) override { return Log("OnChangeWndOrder", {src, dst}, nullptr); }
    int OnMouseMove(int w, int a, int b, int d, int e, void* c) override
    {
        return Log("OnMouseMove", {w, a, b, d, e}, c);
    }
    int OnMousePress(int w, int x, int y, void* c) override { return Log("OnMousePress", {w, x, y}, c); }
    int OnMouseRelease(int w, void* c) override { return Log("OnMouseRelease", {w}, c); }
    int OnJustMoveMouse(int w, int a, int b, int d, int e, void* c) override
    {
        return Log("OnJustMoveMouse", {w, a, b, d, e}, c);
    }

private:
    // Joins the name and numbers with blanks and then tells what context came along: nothing for
    // null, " owner" for the expected pointer, " other" for a different one. For example, window 1
    // at (10, 20) with the owner gives "OnClick 1 10 20 owner".
    int Log(const char* name, std::initializer_list<int> values, void* ctx)
    {
        QString line = QLatin1String(name);
        for (int v : values)
            line += QLatin1Char(' ') + QString::number(v);
        if (ctx != nullptr)
            line += ctx == m_owner ? QStringLiteral(" owner") : QStringLiteral(" other");
        Append(line);
        return 0;
    }
    // The line is written before the hook runs, so a listener that deletes itself has still left
    // its entry.
    void Append(const QString& line)
    {
        m_log->append(m_name.isEmpty() ? line : m_name + QLatin1Char(':') + line);
        // A copy: the hook may delete this listener.
        const std::function<void()> run = hook;
        // The hook may have destroyed this object, so no member may be used after this call.
        if (run)
            run();
    }

    QStringList* m_log;
    // Compared with the context pointer but never followed.
    void* m_owner;
    QString m_name;
};

// Builds the same text as LogListener::Log(), without the context. It takes 64-bit values because
// the replay times and the packed click points go through it too.
QString Numbers(const char* name, std::initializer_list<qint64> values)
{
    QString line = QLatin1String(name);
    for (qint64 v : values)
        line += QLatin1Char(' ') + QString::number(v);
    return line;
}

// Every signal of the area into the log, as "sgnDevCfgPress 7 8".
void LogSignals(QVideoPlayDlg* area, QStringList* log)
{
    // The connected lambdas capture this helper by value, since it is gone once the function
    // returns. What they keep is the log pointer, so the log has to outlive the area's
    // connections.
    auto add = [log](const QString& line) { log->append(line); };
    QObject::connect(area, &QVideoPlayDlg::sgnRefreshVideo, [=](int w) { add(Numbers("sgnRefreshVideo", {w})); });
    QObject::connect(area, &QVideoPlayDlg::sgnSeekInstantReplay, [=](int w, uint64_t a, uint64_t b) {
        add(Numbers("sgnSeekInstantReplay", {w, qint64(a), qint64(b)}));
    });
    QObject::connect(area, &QVideoPlayDlg::sgnResumeInstantReplay, [=](int w) { add(Numbers("sgnResumeInstantReplay", {w})); });
    QObject::connect(area, &QVideoPlayDlg::sgnPauseInstantReplay, [=](int w) { add(Numbers("sgnPauseInstantReplay", {w})); });
    QObject::connect(area, &QVideoPlayDlg::sgnCloseInstantReplay, [=](int w) { add(Numbers("sgnCloseInstantReplay", {w})); });
    QObject::connect(area, &QVideoPlayDlg::sgnOnMouseWheel, [=](int w, int d) { add(Numbers("sgnOnMouseWheel", {w, d})); });
    // The signal has overloads, so the one with two integers must be picked by hand.
    QObject::connect(area, QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged),
                     [=](int a, int b) { add(Numbers("sgnScreenFoucsChanged", {a, b})); });
    QObject::connect(area, &QVideoPlayDlg::sgnEnterEvent, [=](int w) { add(Numbers("sgnEnterEvent", {w})); });
    QObject::connect(area, &QVideoPlayDlg::sgnLeaveEvent, [=](int w) { add(Numbers("sgnLeaveEvent", {w})); });
    // The byte array is read while the signal is being delivered, so the data need not live longer
    // than the emit.
    QObject::connect(area, &QVideoPlayDlg::sgnAcceptDropEvent, [=](void* data, void* kind) {
        add(QStringLiteral("sgnAcceptDropEvent %1 %2")
                .arg(QString::fromLatin1(*static_cast<QByteArray*>(data)))
                .arg(quintptr(kind)));
    });
    QObject::connect(area, &QVideoPlayDlg::sgnCheckSelVideoWindow,
                     [=](long a, long b) { add(Numbers("sgnCheckSelVideoWindow", {a, b})); });
    QObject::connect(area, &QVideoPlayDlg::sgnExchangeVideoWindow,
                     [=](long a, long b) { add(Numbers("sgnExchangeVideoWindow", {a, b})); });
    QObject::connect(area, &QVideoPlayDlg::sgnDevCfgPress, [=](int x, int y) { add(Numbers("sgnDevCfgPress", {x, y})); });
    QObject::connect(area, &QVideoPlayDlg::sgnDevCfgMove,
                     [=](int a, int b, int c, int d) { add(Numbers("sgnDevCfgMove", {a, b, c, d})); });
    QObject::connect(area, &QVideoPlayDlg::sgnDevCfgRelease, [=]() { add(QStringLiteral("sgnDevCfgRelease")); });
    QObject::connect(area, &QVideoPlayDlg::sgnDevCfgSelected,
                     [=](int a, int b, int c, int d) { add(Numbers("sgnDevCfgSelected", {a, b, c, d})); });
}

// The buttons a bar shows now, from left to right.
QList<int> VisibleButtons(QRealPlayBtns* bar)
{
    // Pairs of x position and id. Sorting them gives the order on screen, which need not be the
    // order of the ids.
    QList<QPair<int, int>> placed;
    for (int id = 0; id < QRealPlayBtns::BtnCount; ++id) {
        // isHidden() looks at the button's own state. isVisible() would be false for every button
        // as long as the bar or the area is not shown, and some tests ask before that.
        if (!bar->GetBtn(id)->isHidden())
            placed.append({bar->GetBtn(id)->x(), id});
    }
    std::sort(placed.begin(), placed.end());
    QList<int> ids;
    for (const auto& p : placed)
        ids.append(p.second);
    return ids;
}

// Counts the pixels whose red, green and blue each differ by less than 40 from the colour, so
// slightly blended pixels still match. The region is in image coordinates and must lie inside the
// image. QRect's right and bottom are its last pixels, hence the <= in both loops.
int CountNear(const QImage& image, const QRect& region, const QColor& colour)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

// QTest calls init() before and cleanup() after each test function and each data row, so every run
// starts with a new environment, owner and area. The one log collects lines from the listeners and
// from the area's signals, which lets a test compare the order across both.
class TestQVideoPlayDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWithTheConfiguredSplit();
    void relaysEveryGridEvent_data();
    void relaysEveryGridEvent();
    void listenersInOrderAndRemovedDuringANotification();
    void splitCounts_data();
    void splitCounts();
    void windowOperationsByIndex();
    void selectionTellsListenersOnlyWhenItMoved_data();
    void selectionTellsListenersOnlyWhenItMoved();
    void clickPointAndExchangeSwitch();
    void resizeRefreshesReportTheLastWindow();
    void overlayBarOverTheHoveredWindow();
    void overlayBarRefusalsAndWindowsOutsideTheSplit();
    void overlayBarButtonStates();
    void textStaysAboveTheRenderedPicture();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QWidget> m_owner;
    // Owned by m_owner as its child widget. It is never deleted here, only set to null after the
    // owner is gone.
    QVideoPlayDlg* m_area = nullptr;
    QStringList m_log;
};

// The environment is in place before the area is built. The owner has no layout, so the area's
// size is set by hand, and tests that resize the owner have to resize the area as well.
void TestQVideoPlayDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_owner.reset(new QWidget);
    m_area = new QVideoPlayDlg(m_owner.get());
    m_owner->resize(640, 360);
    m_area->setGeometry(0, 0, 640, 360);
    m_log.clear();
}

// Deleting the owner deletes the area, while the environment still exists. Listeners on a test's
// stack are already gone by now, so nothing in here may cause a notification.
void TestQVideoPlayDlg::cleanup()
{
    m_owner.reset();
    m_area = nullptr;
    m_env.reset();
}

void TestQVideoPlayDlg::startsWithTheConfiguredSplit()
{
    // The default setting is four windows, window 0 selected.
    QCOMPARE(m_area->GetWndCount(), 4);
    // Starts at -1 so that a call which leaves the output untouched is noticed. The return value
    // is a result code, and the index comes back through the pointer.
    int selected = -1;
    quint64 handle = 0;
    QCOMPARE(m_area->GetSelectedWnd(&selected, &handle), 0);
    QCOMPARE(selected, 0);
    QCOMPARE(handle, m_area->GetWndHandle(0));

    QSystem* system = QSystem::GetInstance();
    // The setting takes effect when an area is built, so it is changed before the second one is
    // made.
    system->m_SystemConfig.DefaultRealWnd = 9;
    QVideoPlayDlg nine;
    QCOMPARE(nine.GetWndCount(), 9);
    // The grid fills the area.
    nine.resize(300, 200);
    // Qt holds back the resize event of a hidden widget until it is shown, so the grid's size can
    // be checked only after this.
    nine.show();
    QCOMPARE(nine.GetVideoWindow()->geometry(), QRect(0, 0, 300, 200));
    // The settings object is a singleton, so the changed value is put back.
    system->m_SystemConfig.DefaultRealWnd = 4;
}

// Kinds from 0 up are pane events and go out through the pane's signal. The negative ones select a
// replay bar signal or a direct call in the test body. The expected lines are compared in order,
// so a row also fixes whether listeners or signals come first.
void TestQVideoPlayDlg::relaysEveryGridEvent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QStringList>("expected");
    // Built from two corners, so the logged numbers are left, top, right and bottom: 5 6 50 60.
    const QRect drag(QPoint(5, 6), QPoint(50, 60));
    // The signal carries the point packed into one number, x * 65536 + y: 10 * 65536 + 20 =
    // 655380.
    QTest::newRow("click") << int(AT_CLICK) << QVariant(QPoint(10, 20))
                           << QStringList{"OnClick 1 10 20 owner", "sgnCheckSelVideoWindow 1 655380"};
    QTest::newRow("right click") << int(AT_RCLICK) << QVariant(QPoint(10, 20)) << QStringList{"OnRClick 1 10 20 owner"};
    QTest::newRow("double click") << int(AT_DBCLICK) << QVariant(QPoint(10, 20))
                                  << QStringList{"OnDBClick 1 10 20 owner"};
    QTest::newRow("range") << int(AT_RANGE_SELECT) << QVariant(drag)
                           << QStringList{"OnRangeSelect 1 5 6 50 60 owner", "sgnDevCfgSelected 5 6 50 60"};
    // The flag is added to the window index: 256 + 1 = 257. The signal has no index and is the
    // same as for a plain range.
    QTest::newRow("flagged range") << int(AT_RANGE_SELECT_EX) << QVariant(drag)
                                   << QStringList{"OnRangeSelect 257 5 6 50 60 owner", "sgnDevCfgSelected 5 6 50 60"};
    QTest::newRow("move") << int(AT_MOUSE_MOVE) << QVariant(drag)
                          << QStringList{"OnMouseMove 1 5 6 50 60 owner", "sgnDevCfgMove 5 6 50 60"};
    // A plain move goes to the listeners alone, while the move above it also raises a signal.
    QTest::newRow("just move") << int(AT_JUST_MOVE) << QVariant(drag)
                               << QStringList{"OnJustMoveMouse 1 5 6 50 60 owner"};
    QTest::newRow("press") << int(AT_MOUSE_PRESS) << QVariant(QPoint(7, 8))
                           << QStringList{"OnMousePress 1 7 8 owner", "sgnDevCfgPress 7 8"};
    QTest::newRow("release") << int(AT_MOUSE_RELEASE) << QVariant(0)
                             << QStringList{"OnMouseRelease 1 owner", "sgnDevCfgRelease"};
    QTest::newRow("group drop") << int(AT_DROP_GROUP) << QVariant(QByteArray("g7"))
                                << QStringList{"OnTreeItemDropped g7 1", "sgnAcceptDropEvent g7 1"};
    QTest::newRow("region drop") << int(AT_DROP_REGION) << QVariant(QByteArray("r9"))
                                 << QStringList{"OnTreeItemDropped r9 2", "sgnAcceptDropEvent r9 2"};
    // Here the area's signal comes before the listeners, the other way round from a click.
    // Afterwards both windows are refreshed, source first.
    QTest::newRow("exchange") << int(AT_EXCHANGE) << QVariant(QPoint(1, 2))
                              << QStringList{"sgnExchangeVideoWindow 1 2", "OnChangeWndOrder 1 2",
                                             "sgnScreenFoucsChanged 1 2", "sgnRefreshVideo 1", "sgnRefreshVideo 2"};
    QTest::newRow("wheel") << int(AT_WHEEL) << QVariant(-2) << QStringList{"sgnOnMouseWheel 1 -2"};
    QTest::newRow("enter") << int(AT_ENTER) << QVariant(0) << QStringList{"sgnEnterEvent 1"};
    QTest::newRow("leave") << int(AT_LEAVE) << QVariant(0) << QStringList{"sgnLeaveEvent 1"};
    // An empty list still tests something: a selection event must reach neither the listeners nor
    // the signals.
    QTest::newRow("select") << int(AT_SELECT) << QVariant(0) << QStringList{};
    // Not pane events: the replay bar under the window and the engine's video states.
    QTest::newRow("replay seek") << -1 << QVariant() << QStringList{"sgnSeekInstantReplay 1 100 200"};
    QTest::newRow("replay pause") << -2 << QVariant() << QStringList{"sgnPauseInstantReplay 1"};
    QTest::newRow("replay resume") << -3 << QVariant() << QStringList{"sgnResumeInstantReplay 1"};
    QTest::newRow("replay close") << -4 << QVariant() << QStringList{"sgnCloseInstantReplay 1"};
    QTest::newRow("video state") << -5 << QVariant() << QStringList{"OnVideoStateChanged 7$1$0$2 0"};
}

void TestQVideoPlayDlg::relaysEveryGridEvent()
{
    QFETCH(int, kind);
    QFETCH(QVariant, payload);
    QFETCH(QStringList, expected);
    LogListener listener(&m_log, m_owner.get());
    QCOMPARE(m_area->AddPlayCtrlListener(&listener), 0);
    // Selecting window 1 itself makes an OnClick line, which the clear below removes.
    QCOMPARE(m_area->SetSelectedWnd(1), 0);
    LogSignals(m_area, &m_log);
    // Wherever the pointer is, it is not inside window 1.
    QCursor::setPos(m_owner->mapToGlobal(QPoint(-100, -100)));
    m_log.clear();

    // Emitting the pane's own signal tests one kind at a time, without the extra events a real
    // mouse action would bring.
    QSinglePlayMnger* pane = m_area->GetVideoWindow()->GetPane(1);
    QInstantReplayControl* bar = m_area->GetVideoWindow()->GetReplayBar(1);
    if (kind == AT_EXCHANGE) {
        // The payload of an exchange is the address of two integers, source and target, stored as
        // a number. The array is on this stack frame, which works because the emit is delivered
        // before it returns.
        int pair[2] = {payload.toPoint().x(), payload.toPoint().y()};
        emit pane->sgnChildActive(pane, AT_EXCHANGE, qint64(quintptr(pair)));
    } else if (kind >= 0) {
        emit pane->sgnChildActive(pane, _ActiveType(kind), payload);
    } else if (kind == -1) {
        emit bar->sgnSeekInstantReplay(1, 100, 200);
    } else if (kind == -2) {
        emit bar->sgnPauseInstantReplay(1);
    } else if (kind == -3) {
        emit bar->sgnResumeInstantReplay(1);
    } else if (kind == -4) {
        emit bar->sgnCloseInstantReplay(1);
    } else {
        // Video states do not come from a pane. They enter through this call, and the id must
        // reach the listener unchanged.
        QCOMPARE(m_area->NotifyVideoStateChanged("7$1$0$2", 0), 0);
    }
    // The whole log is compared, so an extra line fails the row just as a lost or misplaced one
    // does.
    QCOMPARE(m_log, expected);
}

void TestQVideoPlayDlg::listenersInOrderAndRemovedDuringANotification()
{
    LogListener a(&m_log, m_owner.get(), QStringLiteral("a"));
    // On the heap because this listener deletes itself further down. The other two stay on the
    // stack.
    auto b = std::make_unique<LogListener>(&m_log, m_owner.get(), QStringLiteral("b"));
    LogListener c(&m_log, m_owner.get(), QStringLiteral("c"));
    QCOMPARE(m_area->AddPlayCtrlListener(nullptr), -1);
    QCOMPARE(m_area->AddPlayCtrlListener(&a), 0);
    QCOMPARE(m_area->AddPlayCtrlListener(b.get()), 0);
    // Adding the same listener again succeeds and makes a second entry, so it is told twice, each
    // time at its own place in the order.
    QCOMPARE(m_area->AddPlayCtrlListener(&a), 0);
    m_area->NotifyVideoStateChanged("x", 2);
    QCOMPARE(m_log, (QStringList{"a:OnVideoStateChanged x 2", "b:OnVideoStateChanged x 2", "a:OnVideoStateChanged x 2"}));

    // Removing one entry of a twice-added listener leaves the other.
    m_area->RemovePlayCtrlListener(&a);
    m_log.clear();
    m_area->NotifyVideoStateChanged("x", 2);
    // The list was a, b, a. That b now comes first shows that the earlier of the two entries was
    // taken out.
    QCOMPARE(m_log, (QStringList{"b:OnVideoStateChanged x 2", "a:OnVideoStateChanged x 2"}));

    // A page that closes while it is told removes and deletes itself; the others are told as usual, the
    // gone one never again, and one added meanwhile hears the next notification.
    b->hook = [&]() {
        // The removal has to come before the deletion, or the area would keep a pointer to a
        // destroyed listener. This lambda belongs to that same listener, and the copy taken in
        // Append() keeps it alive until it has finished.
        m_area->RemovePlayCtrlListener(b.get());
        b.reset();
        m_area->AddPlayCtrlListener(&c);
    };
    m_log.clear();
    m_area->NotifyVideoStateChanged("x", 1);
    // Although b takes itself out of the list in mid-round, a must not be skipped, and c has to
    // stay silent until the next round.
    QCOMPARE(m_log, (QStringList{"b:OnVideoStateChanged x 1", "a:OnVideoStateChanged x 1"}));
    m_log.clear();
    m_area->NotifyVideoStateChanged("x", 0);
    QCOMPARE(m_log, (QStringList{"a:OnVideoStateChanged x 0", "c:OnVideoStateChanged x 0"}));
}

void TestQVideoPlayDlg::splitCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("windows");
    // The accepted counts. Each makes exactly that many windows.
    for (int n : {1, 4, 6, 8, 9, 13, 16, 20, 25, 36, 64})
        QTest::addRow("%d", n) << n << 0 << n;
    // 49 is refused although it would fill a square grid of 7 by 7. A refused count returns -7001
    // and leaves the four windows from the start.
    for (int n : {49, 0, -1, 2, 65})
        QTest::addRow("%d refused", n) << n << -7001 << 4;
}

void TestQVideoPlayDlg::splitCounts()
{
    QFETCH(int, count);
    QFETCH(int, result);
    QFETCH(int, windows);
    QCOMPARE(m_area->SetSplitNum(count), result);
    QCOMPARE(m_area->GetWndCount(), windows);
}

void TestQVideoPlayDlg::windowOperationsByIndex()
{
    m_owner->show();
    // The geometry and visibility checks below need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    QVideoWindow* grid = m_area->GetVideoWindow();

    // Handles: the play surface of each of the 64 places, nothing outside them.
    for (int wnd : {0, 3, 63})
        QCOMPARE(m_area->GetWndHandle(wnd), quint64(quintptr(grid->GetPane(wnd)->GetPlayWnd())));
    for (int wnd : {-1, 64, 1000})
        QCOMPARE(m_area->GetWndHandle(wnd), quint64(0));

    // Geometry: only windows of the split.
    QRect rect;
    QVERIFY(m_area->GetWndGeometry(3, rect));
    QCOMPARE(rect, grid->GetPane(3)->geometry());
    QVERIFY(m_area->GetWndRect(3, rect));
    QCOMPARE(rect.size(), grid->GetPane(3)->GetPlayWnd()->size());
    // 4 is the first index beyond the split. The rectangle still holds the values of window 3
    // here, so the check shows that a refused call empties it.
    for (int wnd : {-1, 4, 64}) {
        QVERIFY(!m_area->GetWndGeometry(wnd, rect));
        QCOMPARE(rect, QRect(0, 0, 0, 0));
        QVERIFY(!m_area->GetWndRect(wnd, rect));
    }

    // Texts, scale types and modes reach the pane of the index, and nothing else.
    m_area->SetWndText(2, QStringLiteral("Video requesting..."));
    QCOMPARE(grid->GetPane(2)->GetPlayWnd()->GetText(), QStringLiteral("Video requesting..."));
    QCOMPARE(grid->GetPane(2)->GetPlayWnd()->GetTextColor(), QColor(Qt::white));
    m_area->SetWndScaleType(1, 7, 0, 0);
    int type = -1;
    m_area->GetWndScaleType(1, &type);
    QCOMPARE(type, 7);
    // For an index outside the 64 places the output is set to 1 and does not keep the 7 from the
    // call before.
    m_area->GetWndScaleType(64, &type);
    QCOMPARE(type, 1);
    m_area->SetWndMouseMode(0, true, false);
    QVERIFY(grid->GetPane(0)->IsMouseMode());
    m_area->SetWndDragEnable(3, false);
    QVERIFY(!grid->GetPane(3)->IsDragEnable());
    // These setters ignore an index out of range and still return 0, so their result does not tell
    // a caller whether a window was reached. SetSelectedWnd() differs and returns -1.
    for (int wnd : {-1, 64}) {
        QCOMPARE(m_area->SetWndText(wnd, QStringLiteral("x")), 0);
        QCOMPARE(m_area->SetWndScaleType(wnd, 3, 0, 0), 0);
        QCOMPARE(m_area->SetWndMouseMode(wnd, true, true), 0);
        QCOMPARE(m_area->ShowInstantReplayBar(wnd, true), 0);
        QCOMPARE(m_area->InitInstantReplayBar(wnd, 1000), 0);
    }

    // The replay bar: shown under the window, length from the settings, record button off meanwhile.
    const int record[] = {0, 6};
    m_area->SetShowBtns(record, 2);
    // Set before the bar is initialised, because its total time is taken from here. The check
    // expects 120 and not the 5000 passed in the call.
    QSystem::GetInstance()->m_SystemConfig.InstantReplayTime = 120;
    m_area->InitInstantReplayBar(1, 5000);
    m_area->ShowInstantReplayBar(1, true);
    QVERIFY(grid->GetReplayBar(1)->isVisible());
    QCOMPARE(grid->GetReplayBar(1)->GetTotalTime(), 120);
    // Window 0 is selected while the replay bar opens under window 1, yet the record button is
    // disabled all the same.
    QVERIFY(!m_area->GetPlayBtns()->GetBtn(0)->isEnabled());
    m_area->ShowInstantReplayBar(1, false);
    QVERIFY(m_area->GetPlayBtns()->GetBtn(0)->isEnabled());

    // Selection by point: the window containing it, without telling listeners.
    LogListener listener(&m_log, m_owner.get());
    // Added this late so that the log holds nothing but what the selection by point might cause.
    m_area->AddPlayCtrlListener(&listener);
    QVERIFY(m_area->GetWndGeometry(3, rect));
    QCOMPARE(m_area->SelectWndByPoint(rect.center().x(), rect.center().y()), 0);
    int selected = -1;
    m_area->GetSelectedWnd(&selected, nullptr);
    QCOMPARE(selected, 3);
    QCOMPARE(m_area->SelectWndByPoint(-5, -5), -1);
    QVERIFY(m_log.isEmpty());
    // Both outputs are optional, and null for either one is accepted.
    QCOMPARE(m_area->GetSelectedWnd(nullptr, nullptr), 0);
}

void TestQVideoPlayDlg::selectionTellsListenersOnlyWhenItMoved_data()
{
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("expected");
    // The selection is reported as a click at (0, 0), since no real point belongs to it.
    QTest::newRow("another window") << 2 << 0 << QStringList{"OnClick 2 0 0 owner"};
    // Selecting the window that is already selected counts as success but tells nobody.
    QTest::newRow("the selected one") << 0 << 0 << QStringList{};
    // Place 5 has a pane, but the split of four does not show it, so it cannot be selected.
    QTest::newRow("beyond the split") << 5 << -1 << QStringList{};
    QTest::newRow("beyond 63") << 64 << -1 << QStringList{};
    QTest::newRow("none") << -1 << -1 << QStringList{};
}

void TestQVideoPlayDlg::selectionTellsListenersOnlyWhenItMoved()
{
    QFETCH(int, wnd);
    QFETCH(int, result);
    QFETCH(QStringList, expected);
    LogListener listener(&m_log, m_owner.get());
    m_area->AddPlayCtrlListener(&listener);
    QCOMPARE(m_area->SetSelectedWnd(wnd), result);
    QCOMPARE(m_log, expected);
    int selected = -1;
    m_area->GetSelectedWnd(&selected, nullptr);
    // After a refused call the selection must still be window 0, where the area starts.
    QCOMPARE(selected, result == 0 ? wnd : 0);
}

void TestQVideoPlayDlg::clickPointAndExchangeSwitch()
{
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    LogListener listener(&m_log, m_owner.get());
    m_area->AddPlayCtrlListener(&listener);
    LogSignals(m_area, &m_log);
    QSinglePlayMnger* pane = m_area->GetVideoWindow()->GetPane(0);
    // Read after the window is exposed, because the point beyond the surface below is built from
    // the real width.
    const int width = pane->GetPlayWnd()->width();

    emit pane->sgnChildActive(pane, AT_CLICK, QPoint(40, 30));
    QCOMPARE(m_area->GetLastClickPoint(), QPoint(40, 30));
    // Beyond the surface: the point stays, the listeners and the owner still hear it.
    m_log.clear();
    emit pane->sgnChildActive(pane, AT_CLICK, QPoint(width + 100, 30));
    QCOMPARE(m_area->GetLastClickPoint(), QPoint(40, 30));
    // Packed as in the event table. With a surface 300 wide, x is 400 and the number is 400 *
    // 65536 + 30 = 26214430.
    QCOMPARE(m_log, (QStringList{Numbers("OnClick", {0, width + 100, 30}) + " owner",
                                 Numbers("sgnCheckSelVideoWindow", {0, qint64(width + 100) * 65536 + 30})}));

    // Exchanges switched off: a window dropped on another changes nothing.
    m_area->SetWndOrderChangeEnable(false);
    // Taken before the exchange, to follow where the surface of window 1 ends up.
    const quint64 handle1 = m_area->GetWndHandle(1);
    m_log.clear();
    int pair[2] = {1, 2};
    emit pane->sgnChildActive(pane, AT_EXCHANGE, qint64(quintptr(pair)));
    QVERIFY(m_log.isEmpty());
    QCOMPARE(m_area->GetWndHandle(1), handle1);
    m_area->SetWndOrderChangeEnable(true);
    emit pane->sgnChildActive(pane, AT_EXCHANGE, qint64(quintptr(pair)));
    // The handle moves with its pane: what was window 1 now answers at index 2. Code that stored a
    // handle keeps the same picture, while code that stored an index gets the other one.
    QCOMPARE(m_area->GetWndHandle(2), handle1);

    // A bar command goes to the selected window; only the refreshing buttons ask the owner to refresh.
    m_log.clear();
    // The commands go to window 2 because the exchange has left its target selected. Button 1 is
    // passed on and no more, while button 3 also raises the signal, with 0 in place of a point.
    m_area->NotifyPlayCtrlCommand(1);
    m_area->NotifyPlayCtrlCommand(3);
    QCOMPARE(m_log, (QStringList{"OnPlayCtrlCommand 2 1 owner", "OnPlayCtrlCommand 2 3 owner",
                                 "sgnCheckSelVideoWindow 2 0"}));
    // Without an owner nothing is emitted to refresh.
    QVideoPlayDlg orphan;
    LogListener orphanListener(&m_log, nullptr);
    orphan.AddPlayCtrlListener(&orphanListener);
    LogSignals(&orphan, &m_log);
    m_log.clear();
    orphan.NotifyPlayCtrlCommand(3);
    QCOMPARE(m_log, QStringList{"OnPlayCtrlCommand 0 3"});
}

void TestQVideoPlayDlg::resizeRefreshesReportTheLastWindow()
{
    LogSignals(m_area, &m_log);
    m_log.clear();
    // Two notifications inside 100 ms: the first timer reports the index stored last (-1, all windows).
    m_area->OnWndReSize(2);
    m_area->OnWndReSize(-1);
    QTRY_COMPARE(m_log, (QStringList{"sgnRefreshVideo -1", "sgnRefreshVideo -1"}));
    m_log.clear();
    m_area->OnWndReSize(3);
    // A single call reports its own index. QTRY_COMPARE keeps the event loop running until the log
    // matches or its time is up, which lets the timer fire.
    QTRY_COMPARE(m_log, QStringList{"sgnRefreshVideo 3"});
}

void TestQVideoPlayDlg::overlayBarOverTheHoveredWindow()
{
    LogListener listener(&m_log, m_owner.get());
    m_area->AddPlayCtrlListener(&listener);
    // What the live-play control does on hover.
    connect(m_area, &QVideoPlayDlg::sgnEnterEvent, m_area, [this](int wnd) { m_area->ShowWndBtns(true, wnd); });
    connect(m_area, &QVideoPlayDlg::sgnLeaveEvent, m_area, [this](int wnd) { m_area->ShowWndBtns(false, wnd); });
    // The order of this list is the order on the bar from left to right, as the check on the
    // visible buttons shows.
    const int live[] = {0, 1, 3, 29, 5, 4, 6};
    QCOMPARE(m_area->SetShowBtns(live, 7), 0);
    // Makes each window wide enough for seven buttons and the whole title beside them.
    m_owner->resize(1280, 720);
    m_area->setGeometry(0, 0, 1280, 720);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    QRealPlayBtns* bar = m_area->GetPlayBtns();
    QVERIFY(bar->isHidden());

    QRect window3;
    QVERIFY(m_area->GetWndGeometry(3, window3));
    QTest::mouseMove(m_owner.get(), window3.center());
    // The bar comes when a timer has run out, not with the move itself, so the test has to wait
    // for it.
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->GetWnd(), 3);
    // The bar lies along the top edge of the window, as wide as the window and 20 pixels high.
    QCOMPARE(bar->geometry(), QRect(window3.topLeft(), QSize(window3.width(), 20)));
    QCOMPARE(VisibleButtons(bar), (QList<int>{0, 1, 3, 29, 5, 4, 6}));
    // Right-aligned with 5 pixels after each.
    QCOMPARE(bar->GetBtn(6)->geometry(), QRect(window3.width() - 21, 0, 16, 16));
    QCOMPARE(bar->GetTitleLabel()->width(), window3.width() - 7 * 21);
    // The pictures of the skin are there: the close button shows its first set, sound its off set.
    QVERIFY(!bar->GetBtn(6)->GroupPixmap(true, PixmapButtonEx::SlotNormal).isNull());
    QVERIFY(bar->GetBtn(6)->IsFirstPixmapGroup());
    QVERIFY(!bar->GetBtn(3)->IsFirstPixmapGroup());
    QVERIFY(!bar->GetBtn(30)->GroupPixmap(false, PixmapButtonEx::SlotNormal).isNull());

    // The title: stream, bit rate and resolution, cut with "..." when the window is narrow.
    const QString title = QStringLiteral("Main Stream(2048kbps, 1920*1080)");
    QCOMPARE(m_area->SetBtnTitle(title), 0);
    QCOMPARE(bar->GetTitleLabel()->text(), title);
    // A title that fits needs no tool tip. Once it is cut, the tool tip holds the full text.
    QCOMPARE(bar->GetTitleLabel()->toolTip(), QString());
    const QString longTitle = title + QStringLiteral(" - Recorder in the north car park, channel 16");
    m_area->SetBtnTitle(longTitle);
    // Where the cut falls depends on the font, so the test checks the rules instead of an exact
    // text: it ends in three dots, the rest is the beginning of the title, and the whole fits the
    // label.
    const QString shown = bar->GetTitleLabel()->text();
    QVERIFY(shown.endsWith(QStringLiteral("...")));
    QVERIFY(longTitle.startsWith(shown.chopped(3)));
    QVERIFY(bar->GetTitleLabel()->fontMetrics().horizontalAdvance(shown) <= bar->GetTitleLabel()->width());
    QCOMPARE(bar->GetTitleLabel()->toolTip(), longTitle);
    QImage picture = m_owner->grab().toImage();
    // Kept for looking at by eye. No check depends on the file.
    picture.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/live_overlay_bar.png"));

    // The pointer moving from the window onto the bar keeps it; a press selects the window and tells the
    // listeners the button type.
    QTest::mouseMove(m_owner.get(), bar->mapTo(m_owner.get(), bar->GetBtn(6)->geometry().center()));
    QVERIFY(bar->isVisible());
    m_log.clear();
    QTest::mouseClick(bar->GetBtn(6), Qt::LeftButton);
    // Window 0 was selected until now, so the press first moves the selection to window 3 and then
    // sends the command. The next press finds it selected and sends the command alone.
    QCOMPARE(m_log, (QStringList{"OnClick 3 0 0 owner", "OnPlayCtrlCommand 3 6 owner"}));
    m_log.clear();
    QTest::mouseClick(bar->GetBtn(29), Qt::LeftButton);
    QCOMPARE(m_log, QStringList{"OnPlayCtrlCommand 3 29 owner"});

    // Out through the top edge the bar hides; into another window it comes over that one.
    QTest::mouseMove(m_owner.get(), QPoint(window3.center().x(), window3.top() - 30));
    QTRY_VERIFY(bar->isHidden());
    QRect window0;
    m_area->GetWndGeometry(0, window0);
    QTest::mouseMove(m_owner.get(), window0.center());
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->GetWnd(), 0);
    // There is one bar for all windows. It changes place instead of each window having its own.
    QCOMPARE(bar->pos(), window0.topLeft());
}

void TestQVideoPlayDlg::overlayBarRefusalsAndWindowsOutsideTheSplit()
{
    QRealPlayBtns* bar = m_area->GetPlayBtns();
    // One more than the 17 ids accepted. All are 0, so the accepted call with 17 also shows that
    // repeated ids are not refused.
    int many[18] = {};
    QCOMPARE(m_area->SetShowBtns(many, 18), -1);
    QCOMPARE(m_area->SetShowBtns(many, -1), -1);
    QCOMPARE(m_area->SetShowBtns(nullptr, 3), -1);
    QCOMPARE(m_area->SetShowBtns(many, 17), 0);
    // Null is accepted together with a count of 0 and clears the bar. With a count of 3 it is
    // refused.
    QCOMPARE(m_area->SetShowBtns(nullptr, 0), 0);
    QVERIFY(VisibleButtons(bar).isEmpty());
    // An unknown id stays in the stored list but gets no button, so code that walks GetShowBtns()
    // must expect GetBtn() to return null.
    const int closeAndUnknown[] = {6, 99};
    QCOMPARE(m_area->SetShowBtns(closeAndUnknown, 2), 0);
    QCOMPARE(VisibleButtons(bar), QList<int>{6});
    QCOMPARE(bar->GetShowBtns(), (std::vector<int>{6, 99}));

    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    // The timer that delays the bar, found by its type. The search takes the first QTimer below
    // the area, so adding another one there could change what is tested.
    auto* timer = m_area->findChild<QTimer*>();
    QVERIFY(timer != nullptr);
    // Shown then hidden before the pointer rested: the timer is stopped, the bar never comes.
    m_area->ShowWndBtns(true, 3);
    QVERIFY(timer->isActive());
    m_area->ShowWndBtns(false, 3);
    QVERIFY(!timer->isActive());

    // A window beyond the split has an empty rectangle: the bar takes it and that window. An index the bar
    // cannot hold leaves it over the window it stood on, shown again.
    m_area->ShowWndBtns(true, 1);
    QTRY_VERIFY(bar->isVisible());
    QRect one;
    QVERIFY(m_area->GetWndGeometry(1, one));
    QCOMPARE(bar->geometry(), QRect(one.topLeft(), QSize(one.width(), 20)));
    m_area->ShowWndBtns(true, 5);
    // The bar is already visible over window 1, so its visibility proves nothing yet. The timer
    // having run out shows that the new request was handled.
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->GetWnd(), 5);
    // The window's rectangle is empty, but the bar keeps its fixed height of 20.
    QCOMPARE(bar->geometry(), QRect(0, 0, 0, 20));
    for (int wnd : {64, -1}) {
        // Brings the bar back to window 1, so both indices are tried from the same starting place.
        m_area->ShowWndBtns(true, 1);
        QTRY_COMPARE(bar->GetWnd(), 1);
        m_area->ShowWndBtns(false, 1);
        m_area->ShowWndBtns(true, wnd);
        QTRY_VERIFY(!timer->isActive());
        QVERIFY2(bar->isVisible(), qPrintable(QString::number(wnd)));
        QCOMPARE(bar->GetWnd(), 1);
        QCOMPARE(bar->geometry(), QRect(one.topLeft(), QSize(one.width(), 20)));
    }
    // A press on a bar that belongs to no window area tells nobody.
    QRealPlayBtns loose(nullptr);
    loose.SetShowBtns(closeAndUnknown, 2);
    QTest::mouseClick(loose.GetBtn(6), Qt::LeftButton);

    // Switched off, the bar neither shows nor hides.
    bar->SetBarEnabled(false);
    m_area->ShowWndBtns(false, 1);
    QVERIFY(bar->isVisible());
    bar->SetBarEnabled(true);
    m_area->ShowWndBtns(false, 1);
    QVERIFY(bar->isHidden());
    bar->SetBarEnabled(false);
    m_area->ShowWndBtns(true, 2);
    // The delay still runs while the bar is switched off, but nothing is shown when it ends.
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(bar->isHidden());
}

void TestQVideoPlayDlg::overlayBarButtonStates()
{
    QRealPlayBtns* bar = m_area->GetPlayBtns();
    // Collects the ids of the enabled buttons in the order of the stored list. The null test
    // passes over ids that have no button.
    auto enabled = [bar]() {
        QList<int> ids;
        for (int id : bar->GetShowBtns()) {
            if (bar->GetBtn(id) != nullptr && bar->GetBtn(id)->isEnabled())
                ids.append(id);
        }
        return ids;
    };
    const int live[] = {0, 1, 3, 29, 5, 4, 6};
    bar->SetShowBtns(live, 7);
    // The list of exceptions is empty, yet button 6 stays enabled, so a bar disabled this way can
    // still be closed.
    bar->EnableBtnsExcept(false, nullptr, 0);
    QCOMPARE(enabled(), QList<int>{6});
    const int emap[] = {42, 6};
    bar->SetShowBtns(emap, 2);
    bar->EnableBtnsExcept(false, nullptr, 0);
    QCOMPARE(enabled(), QList<int>{6});

    // Close stays enabled with mode 0 even when it is not last; mode 1 takes it too.
    const int closeFirst[] = {6, 1};
    bar->SetShowBtns(closeFirst, 2);
    // The last argument is the mode: 0 spares the close button and 1 includes it, as the next two
    // calls show in both directions.
    m_area->SetBtnsEnabled(false, 0, 0);
    QCOMPARE(enabled(), QList<int>{6});
    m_area->SetBtnsEnabled(true, 0, 1);
    QCOMPARE(enabled(), (QList<int>{6, 1}));
    m_area->SetBtnsEnabled(false, 0, 1);
    QCOMPARE(enabled(), QList<int>{});

    // Enabling touches shown buttons only, and sets them off; on states reach any button.
    const int sound = 3;
    // Button 3 is not on the bar at this point, which holds 6 and 1, yet its state can be switched
    // to on.
    m_area->SetBtnState(3, 1);
    QVERIFY(bar->GetBtn(3)->IsFirstPixmapGroup());
    bar->GetBtn(3)->setEnabled(true);
    // Because button 3 is not in the shown list, this call leaves both its enabled state and its
    // picture alone. After the full list is set, the same call changes both.
    bar->EnableBtns(false, &sound, 1);
    QVERIFY(bar->GetBtn(3)->isEnabled());
    QVERIFY(bar->GetBtn(3)->IsFirstPixmapGroup());
    bar->SetShowBtns(live, 7);
    bar->EnableBtns(false, &sound, 1);
    QVERIFY(!bar->GetBtn(3)->isEnabled());
    QVERIFY(!bar->GetBtn(3)->IsFirstPixmapGroup());

    // A window beyond 63 leaves the bar where it stood.
    QCOMPARE(bar->MoveToWnd(QPoint(10, 20), 300, 2), 0);
    // The index is checked before anything is moved. A refused call changes neither the geometry
    // nor the stored window.
    QCOMPARE(bar->MoveToWnd(QPoint(50, 60), 100, 64), -1);
    QCOMPARE(bar->geometry(), QRect(10, 20, 300, 20));
    QCOMPARE(bar->GetWnd(), 2);
}

void TestQVideoPlayDlg::textStaysAboveTheRenderedPicture()
{
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    // The cast back works because the handle is the surface's address, as the test by index shows.
    auto* surface = reinterpret_cast<QPlayWnd*>(quintptr(m_area->GetWndHandle(0)));
    // The render's picture layer, as the render component lays it over the surface at the first frame.
    QImage frame(320, 180, QImage::Format_RGB32);
    frame.fill(QColor(0, 0, 160));
    // A child of the surface, which deletes it, so the test does not.
    auto* picture = new Nexa::CRenderSurface(surface);
    picture->SetFrame(frame);
    QImage shown = surface->grab().toImage();
    // Cuts an eighth off each side and a quarter off top and bottom, so edges do not count. For
    // 320 x 180 this leaves 240 x 90 pixels starting at (40, 45).
    const QRect middle = shown.rect().adjusted(shown.width() / 8, shown.height() / 4, -shown.width() / 8,
                                               -shown.height() / 4);
    QVERIFY(CountNear(shown, middle, QColor(0, 0, 160)) > middle.width() * middle.height() * 9 / 10);
    // No white pixel before the text is set, so white found later in this region comes from the
    // text.
    QCOMPARE(CountNear(shown, middle, Qt::white), 0);

    // A text set after the frames came is drawn over them, in white.
    m_area->SetWndText(0, QStringLiteral("Device offline!"));
    shown = surface->grab().toImage();
    QVERIFY(CountNear(shown, middle, Qt::white) > 30);
    // Qt paints sibling widgets in the order of the child list, so the last child lies on top.
    QCOMPARE(surface->children().last(), surface->GetTextLayer());

    // A layer raised later (a new picture layer, a port reopened) still stays below the text.
    auto* later = new Nexa::CRenderSurface(surface);
    later->SetFrame(frame);
    picture->raise();
    shown = surface->grab().toImage();
    QVERIFY(CountNear(shown, middle, Qt::white) > 30);

    // Cleared, the video is all there is.
    m_area->SetWndText(0, QString());
    shown = surface->grab().toImage();
    QCOMPARE(CountNear(shown, middle, Qt::white), 0);
    // The layer is hidden, not just painted empty, so nothing is left lying over the video.
    QVERIFY(!surface->GetTextLayer()->isVisible());
}

QTEST_MAIN(TestQVideoPlayDlg)
#include "tst_qvideoplaydlg.moc"
