// The live-play control's own behaviour: the hover buttons a window shows and their states, keyboard
// navigation, the fisheye status file of the live view, the refused live-view right, the Alt+F4 test and
// the full-screen hot key.

#include <map>
#include <memory>

#include <QtTest>

#include "RealPlayCtrl/iliveviewpage.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qtaltoolbar.h"
#include "liveplayfixture.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {

// The live-view page as the control sees it; its fisheye table reads and rewrites FishStatus.txt the way
// the page does.
class FakeLiveViewPage : public QWidget, public ILiveViewPage
{
public:
    explicit FakeLiveViewPage(const QString& fishStatusPath) : m_path(fishStatusPath) {}

    // Keeps a count beside the flag because two toggles bring the flag back to its old value; the
    // count still tells them from none.
    void OnFullScreen() override
    {
        ++toggles;
        fullScreen = !fullScreen;
    }
    bool IsFullScreen() const override { return fullScreen; }
    // Reads the whole file into a table keyed by the first field, erases one key and writes the
    // rest back. The map sorts by key, so a rewritten file comes out in identifier order whatever
    // order it had, and of two lines for one channel the later one is kept. A missing file leaves
    // the table empty and so ends in false.
    bool RemoveFishStatusEntry(std::string channelId) override
    {
        std::map<std::string, QList<QByteArray>> table;
        QFile in(m_path);
        if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QList<QByteArray> lines = in.readAll().split('\n');
            // Text that ends in a newline splits into one empty piece more than it has lines:
            // "a\nb\n" gives "a", "b" and "". Without this the empty piece would become an entry
            // of its own and be written back.
            lines.removeLast();
            for (const QByteArray& line : lines) {
                const QList<QByteArray> fields = line.split(',');
                table[fields.first().toStdString()] = fields;
            }
        }
        // An unknown channel returns before the file is opened for writing, so the truncation
        // below cannot touch it and the lines keep their order.
        if (table.erase(channelId) == 0)
            return false;
        QFile out(m_path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
            return false;
        // Writes at most the first three fields of a line, the identifier and two numbers;
        // anything after them is dropped.
        for (const auto& entry : table)
            out.write(entry.second.mid(0, 3).join(',') + '\n');
        return true;
    }
    int GetOpenVideoInfo(int, std::string&) override { return -1; }
    int AddOpenVideoInfo(int, std::string, int) override { return -1; }
    int SwapOpenVideoInfo(int wndA, int wndB) override
    {
        // Kept in the order of the arguments, so a test can tell a swap of 3 and 0 from one of 0
        // and 3.
        swaps.append(qMakePair(wndA, wndB));
        return 0;
    }

    bool fullScreen = false;
    int toggles = 0;
    QList<QPair<int, int>> swaps;

private:
    QString m_path;
};

// Gives an empty array for a file that cannot be opened as well as for an empty one, so comparing
// with expected lines also fails when the file was not written.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so no row sees
// the windows, rights or files of the one before.
class TestControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hoverButtons_data();
    void hoverButtons();
    void buttonStatesFollowTheRecord();
    void keyboardNavigation_data();
    void keyboardNavigation();
    void fishStatusFileRoundTrip();
    void refusedRightClosesTheWindowsVideo();
    void exchangeKeepsTheMainStreamInWindow0_data();
    void exchangeKeepsTheMainStreamInWindow0();
    void altF4_data();
    void altF4();
    void hotKeyLeavesFullScreen();

private:
    std::unique_ptr<LivePlayFixture> m_live;
};

void TestControl::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(false);
    // The bar's on and off pictures come from the skin.
    m_live->login.env.UseAsProgramFolder();
}

// The controls are locals of the test functions or children of a local page, so they are destroyed
// before the fixture they may be attached to.
void TestControl::cleanup()
{
    m_live.reset();
}

// "shown" is compared as an ordered list, so it fixes the place of each button as well as the set.
// "disabled" names those of the shown buttons that must be greyed; the others must be enabled.
// "mode" selects the set-up in hoverButtons(), and an empty mode means a plain control.
void TestControl::hoverButtons_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("streamType");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("disabled");
    const QString ch = QString::fromLatin1(LivePlayFixture::Channel(2));
    const QList<int> live = {0, 1, 3, 29, 5, 4, 6};
    QTest::newRow("playing, no playback right") << "" << 1 << 1 << 1 << ch << live << QList<int>{5};
    // Differs from the row above in the playback right alone, which ties button 5 to that right.
    QTest::newRow("playing, playback right") << "replay" << 1 << 1 << 1 << ch << live << QList<int>{};
    QTest::newRow("multi-play picture") << "" << 1 << 1 << 0 << ch << QList<int>{4, 6} << QList<int>{};
    QTest::newRow("e-map without parent map") << "" << 1 << 4 << 0 << "12" << QList<int>{42, 6} << QList<int>{42};
    QTest::newRow("requesting") << "" << 1 << 3 << 1 << ch << live << QList<int>{0, 1, 3, 29, 5, 4};
    QTest::newRow("failed") << "" << 1 << 2 << 1 << ch << live << QList<int>{0, 1, 3, 29, 5, 4};
    QTest::newRow("identifier does not parse") << "" << 1 << 1 << 1 << "abc" << live << QList<int>{0, 1, 3, 29, 5, 4};
    // The embedded sets leave out button 5, so the missing playback right disables nothing here.
    // Window 0 also lacks button 4, which window 1 has.
    QTest::newRow("embedded, window 0") << "embedded" << 0 << 1 << 1 << ch << QList<int>{0, 1, 3, 29} << QList<int>{};
    QTest::newRow("embedded, window 1") << "embedded" << 1 << 1 << 1 << ch << QList<int>{0, 1, 3, 29, 4}
                                        << QList<int>{};
    QTest::newRow("close button only") << "close" << 1 << 1 << 1 << ch << QList<int>{6} << QList<int>{};
    // Button 5 is disabled for want of the playback right, as in the first row; the fisheye record
    // adds button 4.
    QTest::newRow("fisheye: no digital zoom") << "fisheye" << 1 << 1 << 1 << ch << live << QList<int>{5, 4};
    QTest::newRow("intercom door station") << "intercom" << 1 << 1 << 1 << ch << QList<int>{8, 9, 1, 0, 6}
                                           << QList<int>{};
    QTest::newRow("access-control e-map") << "access" << 1 << 4 << 1 << "12" << QList<int>{42, 6} << QList<int>{42};
    // The window tool bar is switched off with neither the intercom nor the access-control mode
    // on; the result must equal the first row.
    QTest::newRow("all flags off: set kept") << "off" << 1 << 1 << 1 << ch << live << QList<int>{5};
}

void TestControl::hoverButtons()
{
    QFETCH(QString, mode);
    QFETCH(int, wnd);
    QFETCH(int, state);
    QFETCH(int, streamType);
    QFETCH(QString, channel);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, disabled);
    QRealPlayCtrl ctrl;
    ctrl.SetSplitNum(4);
    QVideoPlayDlg* area = ctrl.GetVideoPlayDlg();
    if (mode == QLatin1String("replay"))
        m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"),
                                                 channel.toLatin1().constData(), 16 | 64);
    ctrl.SetEmbeddedBtnMode(mode == QLatin1String("embedded"));
    ctrl.SetCloseBtnOnly(mode == QLatin1String("close"));
    // These three modes switch the window tool bar off first. Then "intercom" and "access" turn on
    // one flag each, while "off" leaves both false.
    if (mode == QLatin1String("intercom") || mode == QLatin1String("access") || mode == QLatin1String("off")) {
        ctrl.SetWndToolBarEnable(false);
        ctrl.SetIntercomBtnMode(mode == QLatin1String("intercom"));
        ctrl.SetAccessControlBtnMode(mode == QLatin1String("access"));
    }
    WndPlayInfo_t record;
    // Starts from the control's own record, so the fields that are not set below keep the values
    // the control gave them.
    QCOMPARE(ctrl.GetWndPlayInfo(wnd, &record), 0);
    record.nState = state;
    record.nStreamType = streamType;
    record.strCameraId = channel.toStdString();
    record.bDevType10 = true;
    if (mode == QLatin1String("fisheye"))
        record.nFishInstall = 1;
    // The record must be stored before the enter event, because the bar is checked against it
    // directly after that event.
    QCOMPARE(ctrl.SetWndPlayInfo(wnd, record), 0);
    // The title another window left on the bar.
    area->SetBtnTitle(QStringLiteral("Corridor - Cam 9"));

    // Emitting the signal takes the place of a real pointer. No event loop runs before the title
    // and button checks, so the bar must be filled within the emit, even though the control is not
    // shown yet.
    emit area->sgnEnterEvent(wnd);
    // A window whose identifier names no channel has no title of its own to show.
    if (channel == QLatin1String("abc"))
        QCOMPARE(area->GetPlayBtns()->GetTitle(), QString());
    const std::vector<int>& ids = area->GetPlayBtns()->GetShowBtns();
    QCOMPARE(QList<int>(ids.begin(), ids.end()), shown);
    // The two sides must differ for each button. In the first row button 5 is listed, so it must
    // not be enabled; button 4 is not listed, so it must be. A failure prints the button's id.
    for (int id : shown)
        QVERIFY2(area->GetPlayBtns()->GetBtn(id)->isEnabled() != disabled.contains(id), qPrintable(QString::number(id)));
    // The bar comes over the window once the pointer rested there.
    ctrl.resize(640, 360);
    ctrl.show();
    // Waits instead of checking at once, since the bar appears with a delay after the pointer
    // enters.
    QTRY_VERIFY(area->GetPlayBtns()->isVisible());
    QCOMPARE(area->GetPlayBtns()->GetWnd(), wnd);
}

// Takes one window through a chain of record changes; each step builds on the record left by the
// one before, so the order matters.
void TestControl::buttonStatesFollowTheRecord()
{
    QRealPlayCtrl ctrl;
    ctrl.SetSplitNum(4);
    ctrl.resize(640, 360);
    ctrl.show();
    QVideoPlayDlg* area = ctrl.GetVideoPlayDlg();
    QRealPlayBtns* bar = area->GetPlayBtns();
    // A button counts as on while it shows its first pixmap group.
    auto on = [bar](int id) { return bar->GetBtn(id)->IsFirstPixmapGroup(); };

    // A free window offers nothing.
    emit area->sgnEnterEvent(2);
    QVERIFY(!bar->isVisible());

    WndPlayInfo_t record;
    ctrl.GetWndPlayInfo(2, &record);
    record.nState = 1;
    record.nStreamType = 1;
    record.strCameraId = LivePlayFixture::Channel(2).toStdString();
    record.bSoundOpen = 1;
    record.bRecording = 1;
    record.bEZoom = 0;
    ctrl.SetWndPlayInfo(2, record);
    emit area->sgnEnterEvent(2);
    QTRY_VERIFY(bar->isVisible());
    // bSoundOpen and bRecording are set, and buttons 3 and 0 show on; bEZoom is 0, so button 4
    // stays off.
    QVERIFY(on(3));
    QVERIFY(on(0));
    QVERIFY(!on(29));
    QVERIFY(!on(4));

    // Digital zoom on: the zoom button shows it, the record button shows off until the next refresh.
    ctrl.UpdateBtnState(2, 0x11);
    // Reads the record back to separate data from display: bEZoom has become 1 and bRecording is
    // still 1, so button 0 going off is a matter of the picture alone.
    ctrl.GetWndPlayInfo(2, &record);
    QCOMPARE(record.bEZoom, 1);
    QCOMPARE(record.bRecording, 1);
    QVERIFY(on(4));
    QVERIFY(!on(0));
    // The refresh takes the state from the record again, where bRecording is 1, and so turns the
    // button back on without another call from here.
    QTRY_VERIFY_WITH_TIMEOUT(on(0), 3000);

    // Recording stopped from elsewhere; instant replay running: the record button is off and disabled.
    record.bRecording = 0;
    record.bInstantReplay = 1;
    ctrl.SetWndPlayInfo(2, record);
    // The changed record reaches the bar with a later refresh, hence the wait. Once the button is
    // disabled its picture can be checked directly.
    QTRY_VERIFY_WITH_TIMEOUT(!bar->GetBtn(0)->isEnabled(), 3000);
    QVERIFY(!on(0));

    // Leaving the window takes the bar away.
    emit area->sgnLeaveEvent(2);
    QVERIFY(!bar->isVisible());
}

// "next", "prev", "up" and "down" go to the selection calls; "moveN" passes the digit N to
// MoveSelection(), where the rows use 0 for up, 1 for down, 2 for previous and 3 for next. With
// nine windows in three rows of three, up from window 2 leaves the top row and lands on 8 in the
// same column, and down from 7 lands on 1.
void TestControl::keyboardNavigation_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("expected");
    QTest::newRow("16: back from 0 wraps") << 16 << 0 << "prev" << 15;
    QTest::newRow("16: next from 15 wraps") << 16 << 15 << "next" << 0;
    QTest::newRow("9: up from row 0 wraps") << 9 << 2 << "up" << 8;
    QTest::newRow("9: down from the last row wraps") << 9 << 7 << "down" << 1;
    // Six windows do not form equal rows, so a vertical step leaves the selection alone, while
    // next and previous still work there.
    QTest::newRow("6: no rows") << 6 << 2 << "up" << 2;
    QTest::newRow("1: nothing to move to") << 1 << 0 << "move3" << 0;
    QTest::newRow("4: move down") << 4 << 1 << "move1" << 3;
    QTest::newRow("6: move next wraps") << 6 << 5 << "move3" << 0;
    QTest::newRow("6: move up stays") << 6 << 4 << "move0" << 4;
    QTest::newRow("16: move previous") << 16 << 5 << "move2" << 4;
}

void TestControl::keyboardNavigation()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QString, op);
    QFETCH(int, expected);
    QRealPlayCtrl ctrl;
    QCOMPARE(ctrl.SetSplitNum(count), 0);
    // The layout has to be set first, because the start window must exist in it: window 15 needs
    // the layout of 16.
    ctrl.SetSelectedWnd(start);
    if (op == QLatin1String("next") || op == QLatin1String("prev"))
        ctrl.SelectNextWnd(op == QLatin1String("next"));
    else if (op == QLatin1String("up") || op == QLatin1String("down"))
        ctrl.SelectWndVertical(op == QLatin1String("up"));
    else
        ctrl.MoveSelection(op.mid(4).toInt());
    // No row expects -1, so a call that leaves the variable unset cannot pass for window 0.
    int selected = -1;
    QCOMPARE(ctrl.GetSelectedWnd(&selected, nullptr), 0);
    QCOMPARE(selected, expected);
}

void TestControl::fishStatusFileRoundTrip()
{
    const QString path = m_live->login.env.ConfigDir() + QStringLiteral("/FishStatus.txt");
    // Any other parent: the control keeps no file.
    {
        // The parent decides whether the status is kept: a plain widget is no live-view page. The
        // path is known all the same, yet saving creates no file.
        QWidget other;
        auto* ctrl = new QRealPlayCtrl(&other);
        QCOMPARE(ctrl->GetFishStatusPath(), path);
        ctrl->SaveFishStatus("7$1$0$2", 1, 3);
        QVERIFY(!QFile::exists(path));
    }
    FakeLiveViewPage page(path);
    auto* ctrl = new QRealPlayCtrl(&page);
    ctrl->SaveFishStatus("7$1$0$2", 1, 3);
    ctrl->SaveFishStatus("7$1$0$1", 0, 5);
    // Neither channel was in the file before, so the lines stand in the order they were saved, not
    // sorted.
    QCOMPARE(ReadAll(path), QByteArray("7$1$0$2,1,3\n7$1$0$1,0,5\n"));
    // The channel's line is replaced, not repeated.
    ctrl->SaveFishStatus("7$1$0$2", 2, 4);
    // The old line is taken out and the new one added at the end, so the channel saved last moves
    // behind the other.
    QCOMPARE(ReadAll(path), QByteArray("7$1$0$1,0,5\n7$1$0$2,2,4\n"));
    ctrl->RemoveFishStatus("7$1$0$1");
    QCOMPARE(ReadAll(path), QByteArray("7$1$0$2,2,4\n"));
    ctrl->RemoveFishStatus("7$1$0$9");
    QCOMPARE(ReadAll(path), QByteArray("7$1$0$2,2,4\n"));
}

void TestControl::refusedRightClosesTheWindowsVideo()
{
    QRealPlayCtrl ctrl;
    m_live->Attach(&ctrl);
    ctrl.SetSplitNum(4);
    ctrl.resize(640, 360);
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    const QByteArray granted = LivePlayFixture::Channel(5);
    m_live->GrantLiveView(granted);
    QCOMPARE(ctrl.OpenVideo(1, granted.constData(), 1, 1), 0);
    // Playback must really have started; otherwise the zero session and port counts below would
    // prove nothing.
    QTRY_COMPARE(LivePlayFixture::Record(&ctrl, 1).nState, 1);

    // Another channel without the right in the same window: its video goes, the window says why, and the
    // selection still moves on.
    ctrl.SetSelectedWnd(1);
    QCOMPARE(ctrl.OpenVideo(1, LivePlayFixture::Channel(6).constData(), 1, -1, true), -7001);
    // Record, stream session and render port are all checked straight after the call, so the
    // refusal must have closed the earlier video before it returned.
    QCOMPARE(LivePlayFixture::Record(&ctrl, 1).nState, 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QCOMPARE(LivePlayFixture::Text(&ctrl, 1), QStringLiteral("Video open failed! No power to operate!"));
    int selected = -1;
    ctrl.GetSelectedWnd(&selected, nullptr);
    QCOMPARE(selected, 2);

    // The right is checked on the first 99 characters; the engine still gets the whole identifier and
    // refuses it, so the window tells of a failed open, not of a missing right.
    const QByteArray longId = granted + "$" + QByteArray(120, '9');
    // The identifier is longer than 99 characters, so the granted text is a true prefix of it. The
    // differing codes show which check refused: -7001 for the missing right, -7901 for the failed
    // open.
    m_live->GrantLiveView(longId.left(99));
    QCOMPARE(ctrl.OpenVideo(1, longId.constData(), 1, 3), -7901);
    QCOMPARE(LivePlayFixture::Text(&ctrl, 3), QStringLiteral("Video open failed!"));
}

void TestControl::exchangeKeepsTheMainStreamInWindow0_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("defaultStream");
    QTest::addColumn<int>("stream0");
    QTest::addColumn<int>("stream3");
    // Window 0 gets window 3's assist stream; in the layouts with one big window it plays the main one.
    QTest::newRow("8 windows") << 8 << 0 << 1 << 2;
    QTest::newRow("6 windows") << 6 << 0 << 1 << 2;
    // Window 0 starts with channel 1 on stream 1 and window 3 with channel 2 on stream 2. With
    // nine windows the streams travel with their channels, giving 2 and 1. With eight or six,
    // window 0 gets channel 2 but on stream 1, and window 3 gets channel 1 on stream 2.
    QTest::newRow("9 windows") << 9 << 0 << 2 << 1;
    // A default stream type of 1 lifts the rule for the big window, so the result is that of the
    // nine windows.
    QTest::newRow("8, assist by default") << 8 << 1 << 2 << 1;
}

void TestControl::exchangeKeepsTheMainStreamInWindow0()
{
    QFETCH(int, split);
    QFETCH(int, defaultStream);
    QFETCH(int, stream0);
    QFETCH(int, stream3);
    // This setting belongs to the application-wide instance and outlives the control, so each row
    // sets its own value first and 0 is put back at the end.
    QSystem::GetInstance()->m_SystemConfig.DefaultStreamType = defaultStream;
    FakeLiveViewPage page(QString{});
    auto* ctrl = new QRealPlayCtrl(&page);
    m_live->Attach(ctrl);
    ctrl->SetSplitNum(split);
    page.resize(800, 480);
    ctrl->resize(800, 480);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int channel : {1, 2})
        m_live->GrantLiveView(LivePlayFixture::Channel(channel));
    QCOMPARE(ctrl->OpenVideo(1, LivePlayFixture::Channel(1).constData(), 1, 0), 0);
    QCOMPARE(ctrl->OpenVideo(1, LivePlayFixture::Channel(2).constData(), 2, 3), 0);
    // Both windows must be playing before the exchange, or there would be no two running streams
    // to swap.
    QTRY_VERIFY(LivePlayFixture::Record(ctrl, 0).nState == 1 && LivePlayFixture::Record(ctrl, 3).nState == 1);

    ctrl->OnExchangeVideoWindow(3, 0);
    QCOMPARE(page.swaps, (QList<QPair<int, int>>{{3, 0}}));
    QTRY_VERIFY(LivePlayFixture::Record(ctrl, 0).nState == 1 && LivePlayFixture::Record(ctrl, 3).nState == 1);
    QCOMPARE(LivePlayFixture::Record(ctrl, 0).nStreamType, stream0);
    QCOMPARE(LivePlayFixture::Record(ctrl, 3).nStreamType, stream3);
    // The channels change places in each row, whatever happens to the stream types.
    QCOMPARE(LivePlayFixture::Record(ctrl, 0).strCameraId, LivePlayFixture::Channel(2).toStdString());
    QCOMPARE(LivePlayFixture::Record(ctrl, 3).strCameraId, LivePlayFixture::Channel(1).toStdString());
    ctrl->CloseAllVideo();
    QSystem::GetInstance()->m_SystemConfig.DefaultStreamType = 0;
}

void TestControl::altF4_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Alt+F4") << int(QEvent::KeyPress) << int(Qt::Key_F4) << int(Qt::AltModifier) << true;
    // Alt has to be among the modifiers; further ones held with it do not matter.
    QTest::newRow("Ctrl+Alt+F4") << int(QEvent::KeyPress) << int(Qt::Key_F4) << int(Qt::AltModifier | Qt::ControlModifier)
                                 << true;
    QTest::newRow("F4") << int(QEvent::KeyPress) << int(Qt::Key_F4) << int(Qt::NoModifier) << false;
    QTest::newRow("Alt+F5") << int(QEvent::KeyPress) << int(Qt::Key_F5) << int(Qt::AltModifier) << false;
    QTest::newRow("Alt+F4 released") << int(QEvent::KeyRelease) << int(Qt::Key_F4) << int(Qt::AltModifier) << false;
}

void TestControl::altF4()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, expected);
    QRealPlayCtrl ctrl;
    QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers));
    // A marker value: it must still be 42 afterwards, also in the rows where the message is
    // recognised.
    long result = 42;
    QCOMPARE(ctrl.IsAltF4Message(&event, &result), expected);
    // The window area's native filter has to agree with the control's own test for each event.
    QCOMPARE(ctrl.GetVideoPlayDlg()->FilterNativeMessage(&event, &result), expected);
    QCOMPARE(result, 42L);
    QVERIFY(!ctrl.IsAltF4Message(nullptr, &result));
}

void TestControl::hotKeyLeavesFullScreen()
{
    // The main window's title bar holds the configured hot keys; the first one is full screen ("F2").
    QWidget mainWindow;
    // Set before the bar is created, since the bar counts as the main one by belonging to this
    // window.
    TalClientApp().m_pMainWnd = &mainWindow;
    auto* bar = new QTalToolBar(&mainWindow, false);
    QVERIFY(bar->IsMainBar());
    const QKeySequence key = bar->GetHotKey(0);
    QVERIFY(!key.isEmpty());

    FakeLiveViewPage page(QString{});
    auto* ctrl = new QRealPlayCtrl(&page);
    // Full screen: the page made the control a window of its own.
    ctrl->setWindowFlags(Qt::Window);
    ctrl->InstallShortcut();
    QCOMPARE(ctrl->GetFullScreenKey(), key);
    // Sets the flag directly instead of calling OnFullScreen(), so the toggle count still starts
    // at 0.
    page.fullScreen = true;
    ctrl->resize(320, 180);
    ctrl->show();
    QVERIFY(QTest::qWaitForWindowExposed(ctrl));
    // Qt matches a window's shortcuts against the active window, so the key is sent only after the
    // control has become active.
    QApplication::setActiveWindow(ctrl);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(ctrl));
    QSignalSpy pressed(ctrl, &QRealPlayCtrl::SignalFullScreen);

    // In a key sequence one integer holds the key and its modifiers together. The mask splits
    // them: for plain F2 the first part is the key and the second is empty.
    QTest::keyClick(ctrl, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(page.toggles, 1);
    QVERIFY(!page.fullScreen);
    // Out of full screen the key does not put the control back.
    QTest::keyClick(ctrl, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
    // The signal comes with this press too, but the page is not asked to toggle, because it is no
    // longer in full screen.
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(page.toggles, 1);

    ctrl->RemoveShortcut();
    QTest::keyClick(ctrl, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
    // Still 2 after a third press: with the shortcut removed the key no longer reaches the signal.
    QCOMPARE(pressed.count(), 2);
    // The bar goes while its parent window still exists, and the application's pointer is cleared
    // before that local window is destroyed.
    delete bar;
    TalClientApp().m_pMainWnd = nullptr;
}

QTEST_MAIN(TestControl)
#include "tst_control.moc"
