// The access-control console's video windows against the simulated site: channels opened into windows and
// pages of the window registry, the stream each window gets, splits and favourite splits, the window menu
// and full screen; local recording into its dated folder, its session handling, and snapshots.

#include <memory>
#include <set>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QStandardItem>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/monitorpagefixture.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Split/customsplit.h"
#include "View/wndsplitconfig.h"
#include "media/vrxreader.h"
#include "meridlogic/idevice.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridcomponent/splittoolbar.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "sim/simmedia.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/silentstreams.h"
#include "support/splitstorefixture.h"

namespace {

// Holds copies of what a menu entry showed, taken while the menu is open, so they can be checked
// after it has closed.
struct MenuItemState
{
    QString text;
    bool enabled = false;
};

} // namespace

// Every test gets a fresh fixture and split store from init, but creates its console itself,
// because some add a device, replace a service or set up the snapshot control first. The checks
// compare three places: the window's play record, the console's window registry and its recording
// record.
class TestACSConsoleVideo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void channelsFillWindowsAndLaterPages();
    void droppedGroupFillsWindowsFromTheSelectedOne();
    void streamTypeFollowsTheSplit_data();
    void streamTypeFollowsTheSplit();
    void splitsAndFavourites();
    void menuOfAnEmptyWindow();
    void escapeLeavesFullScreen();
    void recordFolder_data();
    void recordFolder();
    void recordsIntoTheCleanedDatedFolder();
    void secondStartBeforeFirstFrameClosesTheFirst();
    void failedFirstFrameClosesItsSession();
    void refusedRecordingStreamIsReported_data();
    void refusedRecordingStreamIsReported();
    void snapshotOfAPlayingWindowIsWritten();

private:
    ACSServices Services() const;
    // The console stays owned by m_console, and a second call replaces it. The result is null if
    // the window did not come up, so callers verify it.
    ACSMainControl* NewConsole(const ACSServices& services);
    ACSMainControl* NewConsole() { return NewConsole(Services()); }
    // State 1 means the window plays and 0 that it is idle. The answer comes from the live record
    // of the video area, so it needs an existing console.
    bool Playing(int wnd) const { return m_fx->live->Record(m_console->GetVideoArea(), wnd).nState == 1; }
    std::string Shown(int wnd) const { return m_fx->live->Record(m_console->GetVideoArea(), wnd).strCameraId; }

    std::unique_ptr<MonitorPageFixture> m_fx;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<ACSMainControl> m_console;
    std::unique_ptr<QPicAccessCtrl> m_snapshots;
    // Two tests pass this as the stream service to hold a recording in the state before its first
    // frame; its closed set tells which sessions were ended.
    SilentStreams m_silent;
};

void TestACSConsoleVideo::init()
{
    m_fx.reset(new MonitorPageFixture);
    QVERIFY(m_fx->Start());
    m_splits.reset(new CWndSplitConfig);
    // The split store is loaded from the fixture's environment, so the fixture must have started
    // before.
    QVERIFY(SplitStoreFixture::LoadDefault(*m_splits, m_fx->live->login.env));
    QSystem* system = QSystem::GetInstance();
    // These settings sit in a process-wide object and would carry over from one test to the next.
    // The 9 matters for streamTypeFollowsTheSplit: a split of 4 expects stream 1, while 9 and 16
    // expect stream 2.
    system->m_SystemConfig.ExchangeExtraStreamNum = 9;
    system->m_SettingsInfo.AutoStreamType = 0;
    system->m_SystemConfig.DefaultVideoScale = 2;
    // Session numbers may come again in a later test, so old entries would count as closed
    // sessions there.
    m_silent.closed.clear();
}

void TestACSConsoleVideo::cleanup()
{
    // The console holds raw pointers to the snapshot control, the split store and the fixture's
    // components, so it must go before them.
    m_console.reset();
    m_snapshots.reset();
    m_splits.reset();
    m_fx.reset();
}

// Collects the services from the running client application, so it must be called after the
// fixture has started. The snapshot control is null unless a test has created it beforehand.
ACSServices TestACSConsoleVideo::Services() const
{
    QTalClientApp& app = TalClientApp();
    ACSServices services;
    services.deviceManager = LivePlayFixture::Devices();
    services.sdkEntity = app.m_pSdkEntity;
    services.render = app.m_pRenderComponent;
    services.realStream = app.m_pRealStreamComponent;
    services.ivsDraw = app.m_pIvsDrawComponent;
    services.recordAccess = app.m_pRecordAccessComponent;
    services.splitStore = m_splits.get();
    services.picAccessCtrl = m_snapshots.get();
    return services;
}

// Shows the console and switches to its video page with a click, as the page bar and the video
// area are tested there.
ACSMainControl* TestACSConsoleVideo::NewConsole(const ACSServices& services)
{
    m_console.reset(new ACSMainControl(services));
    m_console->Init();
    m_console->resize(1100, 760);
    m_console->show();
    if (!QTest::qWaitForWindowExposed(m_console.get()))
        return nullptr;
    // The operator chooses View.
    QTest::mouseClick(m_console->findChild<QPushButton*>(QStringLiteral("btnWindow")), Qt::LeftButton);
    return m_console.get();
}

void TestACSConsoleVideo::channelsFillWindowsAndLaterPages()
{
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    // With 4 windows to a page, position p lies on page p / 4 in window p % 4; position 4 is
    // therefore window 0 of page 1.
    QCOMPARE(area->GetWndCount(), 4);
    // Three sources from window 2 on, as a dropped group hands them over one window after the other.
    for (int i = 0; i < 3; ++i)
        m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(i + 1)), 2 + i);
    QTRY_VERIFY(Playing(2) && Playing(3));
    QCOMPARE(Shown(2), m_fx->Channel(1).toStdString());
    QCOMPARE(Shown(3), m_fx->Channel(2).toStdString());
    QCOMPARE(m_fx->live->Record(area, 2).nStreamType, 1);
    // The third waits at position 4, the first window of page 1.
    OpenVideoInfo_t entry;
    QCOMPARE(m_console->GetWindowRegistry()->GetOpenVideoInfo(4, entry), 0);
    QCOMPARE(entry.strCameraID, m_fx->Channel(3));
    // The entry holds -1 for the stream type while its page is not shown; windows that play have a
    // real type, such as the 1 checked above.
    QCOMPARE(entry.nStreamType, -1);
    QSliceBar* pages = m_console->GetPageBar();
    // Positions 0 to 4 are reached, and five positions need two pages of four.
    QCOMPARE(pages->GetPageCount(), 2);
    QTRY_VERIFY(pages->isVisible());
    // It floats over the video page only.
    QTest::mouseClick(m_console->findChild<QPushButton*>(QStringLiteral("btnList")), Qt::LeftButton);
    QVERIFY(!pages->isVisible());
    QTest::mouseClick(m_console->findChild<QPushButton*>(QStringLiteral("btnWindow")), Qt::LeftButton);
    QVERIFY(pages->isVisible());

    QTest::mouseClick(pages->GetPageButton(1), Qt::LeftButton);
    QCOMPARE(m_console->GetCurrentWndPage(), 1);
    QTRY_VERIFY(Playing(0));
    QCOMPARE(Shown(0), m_fx->Channel(3).toStdString());
    QTRY_COMPARE(LivePlayFixture::ChannelShown(area, 0), 3);
    // Windows 2 and 3 played on page 0, so this also shows that leaving a page ends its videos;
    // positions 5 to 7 hold nothing.
    for (int wnd = 1; wnd < 4; ++wnd)
        QCOMPARE(m_fx->live->Record(area, wnd).nState, 0);

    // Back on page 0 the first two come back where they were.
    QTest::mouseClick(pages->GetPageButton(0), Qt::LeftButton);
    QTRY_VERIFY(Playing(2) && Playing(3));
    QCOMPARE(Shown(3), m_fx->Channel(2).toStdString());
    // Window 0 was in use on page 1 and must be idle again, because position 0 was never given a
    // channel.
    QCOMPARE(m_fx->live->Record(area, 0).nState, 0);
}

void TestACSConsoleVideo::droppedGroupFillsWindowsFromTheSelectedOne()
{
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    MeridModel::ACSGroupTreeModel* model = m_console->GetGroupTreeModel();
    MeridLogic::TabDevice_t recorder;
    QCOMPARE(LivePlayFixture::Devices()->GetDeviceInfo(m_fx->recorder, recorder), 0);
    // The tree model fills over time. The drag is built from its items, so the group and the
    // recorder must be there first.
    QTRY_VERIFY(model->GetItem(1, recorder.m_groupId) && model->GetItem(2, m_fx->recorder));
    // Builds the same bytes a drag from the tree would carry. The caller owns the object mimeData
    // returns, so it is held in a smart pointer and the bytes are copied out before it goes.
    const auto dragOf = [&](QStandardItem* item) {
        std::unique_ptr<QMimeData> mime(model->mimeData({item->index()}));
        return mime->data(MeridModel::GroupTreeModel::MimeType());
    };

    // The recorder's group, dropped with window 2 selected: its channels in the order shown, two on this page
    // and the rest registered for the pages after it.
    area->SetSelectedWnd(2);
    QByteArray drag = dragOf(model->GetItem(1, recorder.m_groupId));
    // The second argument is the number 1 packed into a pointer, not an address that can be read.
    QCOMPARE(m_console->OnTreeItemDropped(&drag, reinterpret_cast<void*>(quintptr(1))), 0);
    QTRY_VERIFY(Playing(2) && Playing(3));
    QCOMPARE(Shown(2), m_fx->Channel(0).toStdString());
    QCOMPARE(Shown(3), m_fx->Channel(1).toStdString());
    QCOMPARE(m_fx->live->Record(area, 0).nState, 0);
    OpenVideoInfo_t entry;
    // The drop starts at position 2, so channels 0 and 1 play in windows 2 and 3, and channel 2
    // waits at position 4.
    QCOMPARE(m_console->GetWindowRegistry()->GetOpenVideoInfo(4, entry), 0);
    QCOMPARE(entry.strCameraID, m_fx->Channel(2));
    // Sixteen channels from position 2 on take 2 to 17, which leaves 18 as the next free one.
    // Eighteen positions of four to a page make five pages.
    QCOMPARE(m_console->GetWindowRegistry()->GetNextFreeWndIndex(), 2 + 16);
    QCOMPARE(m_console->GetPageBar()->GetPageCount(), 5);

    // One channel goes into the selected window and no other.
    area->SetSelectedWnd(0);
    // GetDevice and GetChannel hand out references that must be released. The id is read before
    // the release, and both are given back before the next waiting check, which could leave the
    // function early.
    MeridLogic::IDevice* device = LivePlayFixture::Devices()->GetDevice(m_fx->recorder);
    QVERIFY(device);
    MeridLogic::IChannel* channel = device->GetChannel(1, 9);
    const qint64 channelId = channel ? channel->GetId() : -1;
    if (channel)
        channel->Release();
    device->Release();
    // A missing channel leaves the id at -1; then no item is found and the test fails here.
    QTRY_VERIFY(model->GetItem(3, channelId));
    drag = dragOf(model->GetItem(3, channelId));
    QCOMPARE(m_console->OnTreeItemDropped(&drag, reinterpret_cast<void*>(quintptr(1))), 0);
    QTRY_VERIFY(Playing(0));
    QCOMPARE(Shown(0), m_fx->Channel(9).toStdString());
    // Window 1 must stay idle: a single channel does not spread to the windows after the selected
    // one.
    QCOMPARE(m_fx->live->Record(area, 1).nState, 0);
}

// The stream type depends on the number of windows and not on which window is used, so 9 windows
// are tried with window 4 and with window 0.
void TestACSConsoleVideo::streamTypeFollowsTheSplit_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("stream");
    QTest::newRow("4 windows: main") << 4 << 1 << 1;
    QTest::newRow("9 windows: assist") << 9 << 4 << 2;
    QTest::newRow("9 windows, window 0: assist") << 9 << 0 << 2;
    QTest::newRow("16 windows: assist") << 16 << 3 << 2;
}

void TestACSConsoleVideo::streamTypeFollowsTheSplit()
{
    QFETCH(int, windows);
    QFETCH(int, wnd);
    QFETCH(int, stream);
    QVERIFY(NewConsole());
    // The split is set before the channel is opened, so the stream is chosen for the new window
    // count.
    m_console->OnNormalSplit(windows);
    QCOMPARE(m_console->GetVideoArea()->GetWndCount(), windows);
    m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(0)), wnd);
    QTRY_VERIFY(Playing(wnd));
    QCOMPARE(m_fx->live->Record(m_console->GetVideoArea(), wnd).nStreamType, stream);
}

// Covers two links: from a favourite to a button of the split bar, and from that button to the
// video area and the number of pages.
void TestACSConsoleVideo::splitsAndFavourites()
{
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    auto* bar = m_console->findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitBar"));
    QVERIFY(bar && bar->isVisible());

    // Favourite types whose window counts are not favourites yet.
    const int* likes = m_console->GetLikeSplits();
    QList<QPair<int, int>> fresh;   // type, window count
    for (int type = 0; type < CustomSplit::kPositions; ++type) {
        const int count = CustomSplit::GetWindowCount(type);
        if (count != likes[0] && count != likes[1] && count != likes[2])
            fresh.append({type, count});
    }
    // There are three slots, so four new types are needed to see the first slot used a second
    // time.
    QVERIFY(fresh.size() >= 4);
    // Each becomes a button of the bar at the next slot; the fourth replaces the first.
    for (int i = 0; i < 4; ++i)
        m_console->OnLikeSplit(fresh.at(i).first, fresh.at(i).second);
    // The types go to slots 0, 1, 2 and then 0 again, so the bar reads fourth, second, third.
    QCOMPARE(bar->GetSplits(), (QList<int>{fresh.at(3).second, fresh.at(1).second, fresh.at(2).second}));
    // The configuration keeps the split type, while the bar works with the window count.
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LikeSplite[0], fresh.at(3).first);
    // A count already a favourite is not added again.
    m_console->OnLikeSplit(fresh.at(2).first, fresh.at(2).second);
    QCOMPARE(bar->GetSplits(), (QList<int>{fresh.at(3).second, fresh.at(1).second, fresh.at(2).second}));

    // The bar's button splits the video area; the page bar follows the new count.
    QToolButton* button = bar->SplitButton(9);
    // The bar has a button for 9 windows only if that count is a favourite, so it is added when
    // missing. Further types with 9 windows are ignored, because the count is then already there.
    if (button == nullptr) {
        for (int type = 0; type < CustomSplit::kPositions; ++type) {
            if (CustomSplit::GetWindowCount(type) == 9)
                m_console->OnLikeSplit(type, 9);
        }
        button = bar->SplitButton(9);
    }
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(area->GetWndCount(), 9);
    // With 9 windows, position 9 is window 0 of page 1, which gives two pages. The same ten
    // positions make ten pages once the split has a single window.
    m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(0)), 9);
    QCOMPARE(m_console->GetPageBar()->GetPageCount(), 2);
    m_console->OnNormalSplit(1);
    QCOMPARE(area->GetWndCount(), 1);
    QCOMPARE(m_console->GetPageBar()->GetPageCount(), 10);
}

void TestACSConsoleVideo::menuOfAnEmptyWindow()
{
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    area->SetSelectedWnd(1);
    QList<MenuItemState> items;
    QList<MenuItemState> streamItems;
    // The second function gets the menu while it is open, reads its entries and returns null, so
    // that none is chosen.
    const MenuAnswer answer = AnswerMenuOpenedBy([&] { m_console->OnRClick(1, 5, 5, area); },
                                                 [&](QMenu* menu) -> QAction* {
                                                     for (QAction* action : menu->actions()) {
                                                         // Separators are left out, so the positions match
                                                         // the expected list below.
                                                         if (!action->isSeparator())
                                                             items.append({action->text(), action->isEnabled()});
                                                     }
                                                     return nullptr;
                                                 });
    QVERIFY(answer.opened);
    // Entries that act on a video are disabled in an empty window. Scale type and full screen stay
    // enabled, as they do not need one.
    const QList<QPair<QString, bool>> expected = {
        {"Close Video", false}, {"Close All Video", false}, {"Capture", false},     {"Start Audio", false},
        {"Start Record", false}, {"Start Talk", false},     {"Stream Type", false}, {"Scale Type", true},
        {"Full Screen", true}};
    // The sizes are compared first, because the loop reads both lists by the same index.
    QCOMPARE(items.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(items.at(i).text, expected.at(i).first);
        QCOMPARE(items.at(i).enabled, expected.at(i).second);
    }
}

// In full screen the video area leaves the stacked widget and becomes a window of its own; Esc has
// to undo both.
void TestACSConsoleVideo::escapeLeavesFullScreen()
{
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    auto* stack = m_console->findChild<QStackedWidget*>(QStringLiteral("MainControlStackedWidget"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc without full screen changes nothing.
    m_console->OnKeyPressed(&escape);
    QVERIFY(!m_console->IsFullScreen());
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(area));

    m_console->OnFullScreen();
    QVERIFY(m_console->IsFullScreen());
    QTRY_VERIFY(area->isFullScreen());
    QVERIFY(area->isWindow());
    QCOMPARE(stack->indexOf(area), -1);

    // The key goes to the video area itself, since that is now the top-level window the operator
    // would be typing into.
    QTest::keyClick(area, Qt::Key_Escape);
    QTRY_VERIFY(!m_console->IsFullScreen());
    QVERIFY(!area->isWindow());
    // Putting a widget back into a stack does not make it the current page, so its place and its
    // being shown are checked separately.
    QCOMPARE(stack->indexOf(area), 1);
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(area));
}

// The folder is the root with forward slashes and a single separator, then the cleaned device
// name, an underscore, the date as yyyyMMdd, @, the id and a closing slash.
void TestACSConsoleVideo::recordFolder_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("device");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("folder");
    QTest::newRow("backslashes, trailing separator") << "D:\\Rec\\" << "Gate" << qint64(7) << "D:/Rec/Gate_20240305@7/";
    // The id is 2^32 + 7; cut to 32 bits it would read 7 and share a folder with device 7.
    QTest::newRow("64-bit id") << "/rec" << "Gate" << qint64(0x100000007LL) << "/rec/Gate_20240305@4294967303/";
    // The two dots and the slash each become an underscore, so the name stays one folder below the
    // root.
    QTest::newRow("climbing name") << "/rec" << "../x" << qint64(7) << "/rec/___x_20240305@7/";
    // Nine characters, from the backslash to the bar, are each replaced by one underscore.
    QTest::newRow("separators and reserved") << "/rec/" << "a\\b/c:d*e?f\"g<h>i|j" << qint64(7)
                                             << "/rec/a_b_c_d_e_f_g_h_i_j_20240305@7/";
}

// The function is static and gets its date as an argument, so it needs no console and the expected
// text stays constant.
void TestACSConsoleVideo::recordFolder()
{
    QFETCH(QString, root);
    QFETCH(QString, device);
    QFETCH(qint64, id);
    QFETCH(QString, folder);
    QCOMPARE(ACSMainControl::LocalRecordFolder(root, device, QDate(2024, 3, 5), id), folder);
}

void TestACSConsoleVideo::recordsIntoTheCleanedDatedFolder()
{
    // The device name has characters a folder must not contain: "../Gate:1" becomes "___Gate_1" in
    // the path below.
    const qint64 camera = m_fx->live->AddOnlineDevice("../Gate:1", "192.168.1.64", "KVC4B0002", 1);
    QVERIFY(camera >= 0);
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    m_console->OpenChannelInWindow(QString::fromLatin1(LivePlayFixture::Channel(0, camera)), 0);
    QTRY_VERIFY(Playing(0));

    // The record button of the window's overlay.
    m_console->OnPlayCtrlCommand(0, 0, area);
    // Notices count windows from 1, so window 0 is reported as Window1.
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Window1 local record start.")));
    // The session is opened first and the job starts with the stream's first frame, so a job
    // number above 0 shows that recording has really begun.
    QTRY_VERIFY(m_console->GetWndRecord(0).iRecordJob > 0);
    QTRY_VERIFY(m_fx->live->Record(area, 0).bRecording != 0);
    const QString folder = m_fx->RecordPath() + QStringLiteral("/___Gate_1_%1@%2/")
                                                    .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                                                    .arg(camera);
    QCOMPARE(QString::fromUtf8(m_console->GetWndRecord(0).szRecordDir), folder);
    // Waits until data has reached the file; stopping earlier could leave no frame to read back
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->RecordFiles().isEmpty() && QFileInfo(m_fx->RecordFiles().first()).size() > 0,
                             15000);
    QTest::qWait(0);

    // The same command stops a running recording. The notice that follows carries the path of the
    // finished file.
    m_console->OnPlayCtrlCommand(0, 0, area);
    QTRY_COMPARE(MonitorPageFixture::RecordNotices().size(), 1);
    const QString path = MonitorPageFixture::RecordNotices().first();
    // Both sides go through QFileInfo, so a different spelling of the same folder does not fail
    // the comparison.
    QCOMPARE(QFileInfo(path).absolutePath() + QLatin1Char('/'), QFileInfo(folder).absolutePath() + QLatin1Char('/'));
    QVERIFY2(path.endsWith(QStringLiteral(".vrx")), qPrintable(path));
    // Nothing went outside the record path.
    QVERIFY(QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(m_fx->RecordPath()).canonicalFilePath()));
    // Reading a frame back shows that the file was closed in a playable state and is more than
    // some bytes on disk.
    Media::VrxReader reader;
    QVERIFY2(reader.Open(path), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QVERIFY(reader.ReadFrame(&frame, &time));
    QTRY_VERIFY(m_fx->live->Record(area, 0).bRecording == 0);
    // Both numbers must return to -1, or the window would still count as recording and the next
    // start would meet an old session.
    QCOMPARE(m_console->GetWndRecord(0).iStreamSession, -1);
    QCOMPARE(m_console->GetWndRecord(0).iRecordJob, -1);
}

// Until the first frame there is a session but no job. A second toggle in that state is not a
// stop: it closes the waiting session and opens another, so no session is left behind.
void TestACSConsoleVideo::secondStartBeforeFirstFrameClosesTheFirst()
{
    ACSServices services = Services();
    services.realStream = &m_silent;
    QVERIFY(NewConsole(services));
    m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(0)), 0);
    m_console->ToggleLocalRecord(0);
    const int first = m_console->GetWndRecord(0).iStreamSession;
    QVERIFY(first >= 0);
    // The job is still -1, which proves that the second toggle meets a start that is still
    // waiting.
    QCOMPARE(m_console->GetWndRecord(0).iRecordJob, -1);
    QVERIFY(!m_silent.closed.count(first));

    m_console->ToggleLocalRecord(0);
    const int second = m_console->GetWndRecord(0).iStreamSession;
    // The numbers must differ, or the checks on the closed set could not tell the two sessions
    // apart.
    QVERIFY(second >= 0 && second != first);
    QVERIFY(m_silent.closed.count(first));
    QVERIFY(!m_silent.closed.count(second));

    // Closing the window ends the one that waits.
    m_console->CloseWindowVideo(0);
    QVERIFY(m_silent.closed.count(second));
    QCOMPARE(m_console->GetWndRecord(0).iStreamSession, -1);
}

// Calls the first-frame handler directly to try two cases: a frame for a session the window does
// not hold, and one for its own session without a stream to record from.
void TestACSConsoleVideo::failedFirstFrameClosesItsSession()
{
    ACSServices services = Services();
    services.realStream = &m_silent;
    QVERIFY(NewConsole(services));
    m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(0)), 1);
    m_console->ToggleLocalRecord(1);
    const int session = m_console->GetWndRecord(1).iStreamSession;
    QVERIFY(session >= 0);
    // Another session's first frame is not this window's.
    QCOMPARE(m_console->OnFirstStreamOccur(1, session + 50, nullptr), 0);
    QCOMPARE(m_console->GetWndRecord(1).iStreamSession, session);

    QCOMPARE(m_console->OnFirstStreamOccur(1, session, nullptr), 0);
    // On failure the session must be closed as well as forgotten; once its number is overwritten
    // with -1, nothing in the record could close it later.
    QVERIFY(m_silent.closed.count(session));
    QCOMPARE(m_console->GetWndRecord(1).iStreamSession, -1);
    QCOMPARE(m_console->GetWndRecord(1).iRecordJob, -1);
    // Window 1 is reported as Window2, because notices count from 1.
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Window2 local record failed.")));
    QCOMPARE(m_fx->live->Record(m_console->GetVideoArea(), 1).bRecording, 0);
}

// The two refusals have different codes but must end in the same notice and the same clean-up.
void TestACSConsoleVideo::refusedRecordingStreamIsReported_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("channel offline") << int(Nexa::REALSTREAM_RESULT_DEVICE_OFFLINE);
    QTest::newRow("no resources") << int(Nexa::REALSTREAM_FAIL_NO_RESOURCES);
}

void TestACSConsoleVideo::refusedRecordingStreamIsReported()
{
    QFETCH(int, refusal);
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();
    m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(2)), 0);
    QTRY_VERIFY(Playing(0));
    // Counted while just the window's own video runs, so a session left over from the refused
    // recording would show as one too many.
    const int sessions = m_fx->live->stream->GetSessionCount();
    // The window's stream runs on; the channel refuses every further request.
    Sim::MediaRules::Instance()->SetStreamRefusal(LivePlayFixture::kRecorderSerial, 2, refusal);

    m_console->OnPlayCtrlCommand(0, 0, area);
    // The start notice must be there as soon as the command returns; the refusal comes later and
    // is waited for.
    QVERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Window1 local record start.")));
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Window1 local record failed.")));
    QCOMPARE(m_console->GetWndRecord(0).iStreamSession, -1);
    QCOMPARE(m_console->GetWndRecord(0).iRecordJob, -1);
    QTRY_COMPARE(m_fx->live->stream->GetSessionCount(), sessions);
    QCOMPARE(m_fx->live->Record(area, 0).bRecording, 0);
    // A refused recording must not disturb the video the window is already showing.
    QVERIFY(Playing(0));

    // Once the channel answers again, the same button records.
    Sim::MediaRules::Instance()->SetStreamRefusal(LivePlayFixture::kRecorderSerial, 2, 0);
    // The same command must work again, which shows that the refused attempt left no state behind
    // that blocks a new one.
    m_console->OnPlayCtrlCommand(0, 0, area);
    QTRY_VERIFY(m_console->GetWndRecord(0).iRecordJob > 0);
    QTRY_VERIFY(m_fx->live->Record(area, 0).bRecording != 0);
    // Stops the recording and waits for it to end, so that none is running when cleanup takes the
    // console down.
    m_console->OnPlayCtrlCommand(0, 0, area);
    QTRY_VERIFY(m_fx->live->Record(area, 0).bRecording == 0);
}

// The picture component and its control are created here, because the other tests run without
// them. They must exist before the console, which receives the control through Services().
void TestACSConsoleVideo::snapshotOfAPlayingWindowIsWritten()
{
    const QString shots = m_fx->live->login.env.ConfigDir() + QStringLiteral("/Shots");
    QSystem::GetInstance()->m_SystemConfig.CapturePath = shots;
    Nexa::IPicAccessComponent* pictures =
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(pictures);
    QCOMPARE(pictures->Init(m_fx->live->render,
                            QFile::encodeName(m_fx->live->login.env.ConfigDir() + QStringLiteral("/Pictures")), 0),
             0);
    // It is created without a parent, so m_snapshots is its single owner.
    m_snapshots.reset(new QPicAccessCtrl(nullptr));
    m_snapshots->SetPicAccessComponent(pictures);
    QVERIFY(NewConsole());
    QRealPlayCtrl* area = m_console->GetVideoArea();

    // A window that shows nothing takes no picture.
    m_console->CaptureWindow(2);
    m_console->OpenChannelInWindow(QString::fromLatin1(m_fx->Channel(4)), 0);
    QTRY_VERIFY(Playing(0));
    // Waits for the channel's picture itself, so that the capture below has something to write.
    QTRY_VERIFY(LivePlayFixture::ChannelShown(area, 0) == 4);
    QVERIFY(QDir(shots).entryList(QDir::Files).isEmpty());

    // Command 1 of the window's overlay takes a picture; command 0 is the record button used in
    // the tests above.
    m_console->OnPlayCtrlCommand(0, 1, area);
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(shots).entryList(QDir::Files).isEmpty(), 10000);
    const QString file = QDir(shots).absoluteFilePath(QDir(shots).entryList(QDir::Files).first());
    QVERIFY(!QImage(file).isNull());
    // The snapshot control is the application's: the console lends it to the video area only.
    m_console.reset();
    // Had the console become the parent, destroying it would have deleted the control, and
    // m_snapshots would delete it a second time.
    QVERIFY(!m_snapshots->parent());
    Nexa::CPicAccessImp::DestoryPicAccessComponent();
}

QTEST_MAIN(TestACSConsoleVideo)
#include "tst_acsconsolevideo.moc"
