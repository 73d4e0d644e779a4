// The record page's windows as the operator meets them: a click makes the page follow the window (sound,
// channel, time bar), windows swap by dragging, splits stay within 36 windows, full screen comes and goes,
// the window menu shows what the window allows and runs its commands, the overlay buttons close and zoom, and
// the electronic zoom switches the analysis overlays and is forgotten when playback stops.

#include <memory>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "../LocalRecordAndPicture/renderports.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/splitstorefixture.h"

namespace {
LXGUI::LXMessageNotify* Notices()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

QString Channel(int n)
{
    return QStringLiteral("77$1$0$%1").arg(n);
}

// The top-level entry of the window menu with that label (also inside the menu's sub-menus).
QAction* Entry(QMenu* menu, const QString& label)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == label)
            return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = Entry(action->menu(), label))
                return inner;
        }
    }
    return nullptr;
}

// The operator's choice of an entry, as the menu reports it (a sub-menu's choice reaches the window menu).
void Choose(QMenu* menu, QAction* action)
{
    QVERIFY(action != nullptr);
    if (action->isCheckable())
        action->setChecked(!action->isChecked());
    emit menu->triggered(action);
}
} // namespace

class TestRecordPageWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clickMakesThePageFollowAndOnlyTheSelectedWindowIsHeard();
    void windowsSwapTheirStateWhenDragged();
    void splitsStayWithinThirtySixWindows_data();
    void splitsStayWithinThirtySixWindows();
    void fullScreenByButtonMenuAndEscape();
    void menuShowsWhatTheWindowAllows_data();
    void menuShowsWhatTheWindowAllows();
    void menuCommandsActOnTheSelectedWindow();
    void overlayButtonsCloseAndZoom();
    void electronicZoomSwitchesOverlaysAndIsForgottenOnStop();

private:
    // Window n holds channel n, plays on a port of its own (state 1) or stays idle with records.
    void Occupy(int n, bool playing);
    QSinglePlayMnger* Pane(int n) const { return m_page->GetVideoPlayDlg()->GetVideoWindow()->GetPane(n); }
    void Click(int n, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Pane(n), button, Qt::NoModifier, Pane(n)->rect().center());
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<RenderPorts> m_render;
    Nexa::CIvsDrawInstance m_ivsInstance;
    std::unique_ptr<DeviceRecordMainWgt> m_page;
};

void TestRecordPageWindows::initTestCase()
{
    QTalClientApp& app = TalClientApp();
    app.m_pIvsDrawComponent = m_ivsInstance.CreateIvsDrawInstance();
}

void TestRecordPageWindows::init()
{
    m_env.reset(new KorvaneTestEnv);
    QSystem* system = m_env->UseAsProgramFolder();
    system->m_SystemConfig.IsShowIVSRule = true;
    system->m_SettingsInfo.LanguageCode = QStringLiteral("en");
    m_splits.reset(new CWndSplitConfig);
    QVERIFY(SplitStoreFixture::LoadDefault(*m_splits, *m_env));
    TalClientApp().m_pWndSplitConfig = m_splits.get();
    m_render.reset(new RenderPorts);
    QVERIFY(m_render->Init());
    TalClientApp().m_pRenderComponent = m_render->render;
    Notices()->ClearHistory();

    m_page.reset(new DeviceRecordMainWgt);
    m_page->resize(800, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(m_page->GetVideoPlayDlg()->SetSplitNum(9), 0);
}

void TestRecordPageWindows::cleanup()
{
    m_page.reset();
    TalClientApp().m_pRenderComponent = nullptr;
    TalClientApp().m_pWndSplitConfig = nullptr;
    m_render.reset();
    m_splits.reset();
    m_env.reset();
}

void TestRecordPageWindows::Occupy(int n, bool playing)
{
    PlayBackCtrl_Wnd_Info* info = m_page->WndInfo(n);
    info->strCameraID = Channel(n).toStdString();
    info->bHasRecord = 1;
    info->mapRecordFile[n] = Nexa::RecordfileInfoPtr();
    if (playing) {
        info->nPort = m_render->Open();
        info->iPlayState = 1;
        info->tFirstDataTime = 1;
    }
}

void TestRecordPageWindows::clickMakesThePageFollowAndOnlyTheSelectedWindowIsHeard()
{
    Occupy(1, true);
    Occupy(3, true);
    PlayBackCtrl_Wnd_Info* first = m_page->WndInfo(1);
    PlayBackCtrl_Wnd_Info* third = m_page->WndInfo(3);
    Click(1);
    m_page->OpenWndSound(1, 40);
    m_page->WndInfo(3)->bSoundOn = 1;
    m_page->WndInfo(3)->iVolume = 80;
    Nexa::IRenderComponent* render = m_render->render;
    QSignalSpy records(m_page.get(), &DeviceRecordMainWgt::SignalShowCameraRecords);
    QSignalSpy highlighted(m_page.get(), &DeviceRecordMainWgt::SignalHighLightChannel);

    Click(3);
    QVERIFY(!render->IsSoundOpen(first->nPort, 0));
    QCOMPARE(first->bSoundOn, uint8_t(1)); // the wish stays
    QVERIFY(render->IsSoundOpen(third->nPort, 0));
    QCOMPARE(render->GetVolume(third->nPort), 80 * 65535 / 100);
    QVERIFY(m_page->GetPlayCtrlToolBar()->ui.btnVoice->isChecked());
    QCOMPARE(records.last().at(0).toString(), Channel(3));
    QCOMPARE(highlighted.last().at(0).toString(), Channel(3));

    // Back on window 1: its own volume again, window 3 silent.
    Click(1);
    QVERIFY(render->IsSoundOpen(first->nPort, 0));
    QCOMPARE(render->GetVolume(first->nPort), 40 * 65535 / 100);
    QVERIFY(!render->IsSoundOpen(third->nPort, 0));

    // A window that does not want sound leaves the volume button silent.
    Occupy(4, true);
    Click(4);
    QVERIFY(!m_page->GetPlayCtrlToolBar()->ui.btnVoice->isChecked());
    QVERIFY(!render->IsSoundOpen(first->nPort, 0));
}

void TestRecordPageWindows::windowsSwapTheirStateWhenDragged()
{
    Occupy(2, true);
    PlayBackCtrl_Wnd_Info* moved = m_page->WndInfo(2);
    PlayBackCtrl_Wnd_Info* other = m_page->WndInfo(5);
    moved->bEZoom = 1;
    moved->iVolume = 30;
    const uint64_t surface = m_page->GetVideoPlayDlg()->GetWndHandle(2);

    emit m_page->GetVideoPlayDlg()->GetVideoWindow()->sgnChangeWndOrder(2, 5);
    QCOMPARE(m_page->WndInfo(5), moved);
    QCOMPARE(m_page->WndInfo(2), other);
    QCOMPARE(m_page->WndInfo(5)->strCameraID, Channel(2).toStdString());
    // The picture's surface travelled with it, so the record's handle still names it.
    QCOMPARE(m_page->GetVideoPlayDlg()->GetWndHandle(5), surface);
    QCOMPARE(m_page->WndInfo(5)->hWnd, surface);
    QCOMPARE(m_page->WndInfo(5)->bEZoom, 1);
}

void TestRecordPageWindows::splitsStayWithinThirtySixWindows_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("windows"); // 0: refused, the layout stays
    QTest::newRow("six") << false << 2 << 6;
    QTest::newRow("thirty-six") << false << 9 << 36;
    QTest::newRow("forty-nine") << false << 10 << 0;
    QTest::newRow("sixty-four") << false << 11 << 0;
    QTest::newRow("below the codes") << false << -1 << 0;
    QTest::newRow("custom sixteen") << true << 106 << 16;
    QTest::newRow("custom forty-nine") << true << 110 << 0;
    QTest::newRow("custom beyond the templates") << true << 112 << 0;
}

void TestRecordPageWindows::splitsStayWithinThirtySixWindows()
{
    QFETCH(bool, custom);
    QFETCH(int, code);
    QFETCH(int, windows);
    Occupy(0, false);
    Click(0);
    QSignalSpy records(m_page.get(), &DeviceRecordMainWgt::SignalShowCameraRecords);
    PlayCtrlToolBar* tools = m_page->GetPlayCtrlToolBar();
    if (custom)
        emit tools->sgnOnCustomSplit(code);
    else
        emit tools->sgnOnNormalSplit(code);
    if (windows == 0) {
        QCOMPARE(m_page->GetVideoPlayDlg()->GetWndCount(), 9);
        QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("Max split windows cannot more than 36")});
        QCOMPARE(records.count(), 0);
    } else {
        QCOMPARE(m_page->GetVideoPlayDlg()->GetWndCount(), windows);
        QVERIFY(NoticeTexts().isEmpty());
        // The page follows the selected window of the new layout.
        QCOMPARE(records.count(), 1);
        QCOMPARE(records.at(0).at(0).toString(), Channel(0));
    }
}

void TestRecordPageWindows::fullScreenByButtonMenuAndEscape()
{
    QVideoPlayDlgEx* area = m_page->GetVideoPlayDlg();
    Occupy(0, false); // idle with records: its picture is drawn again for the new size
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    emit area->sgnKeyPressed(&escape);
    QVERIFY(!area->isWindow());
    QVERIFY(!m_page->IsFullScreen());

    const QRect before = area->geometry();
    QTest::mouseClick(m_page->GetPlayCtrlToolBar()->ui.btnFullScreen, Qt::LeftButton);
    QVERIFY(m_page->IsFullScreen());
    QTRY_VERIFY(area->isFullScreen());
    emit m_page->GetPlayCtrlToolBar()->SignalFullScreen(); // a second request changes nothing
    QVERIFY(area->isFullScreen());

    // The menu offers the way out.
    m_page->UpdateContextMenu(0);
    QAction* exit = Entry(m_page->GetContextMenu(), QObject::tr("Exit Full Screen"));
    QVERIFY(exit != nullptr);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    emit area->sgnKeyPressed(&other);
    QVERIFY(m_page->IsFullScreen());

    emit area->sgnKeyPressed(&escape);
    QVERIFY(!m_page->IsFullScreen());
    QTRY_VERIFY(!area->isWindow());
    QTRY_COMPARE(area->geometry(), before);
    m_page->UpdateContextMenu(0);
    QCOMPARE(exit->text(), QObject::tr("Full Screen"));

    // And from the menu itself.
    Click(0);
    Choose(m_page->GetContextMenu(), exit);
    QVERIFY(area->isFullScreen());
    QCOMPARE(exit->text(), QObject::tr("Exit Full Screen"));
    Choose(m_page->GetContextMenu(), exit);
    QVERIFY(!m_page->IsFullScreen());
    QCOMPARE(exit->text(), QObject::tr("Full Screen"));
}

void TestRecordPageWindows::menuShowsWhatTheWindowAllows_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("otherPlays");
    QTest::addColumn<bool>("commandsEnabled");
    QTest::addColumn<bool>("closeAllEnabled");
    QTest::addColumn<bool>("ivsVisible");
    QTest::addColumn<bool>("ivsChecked");
    QTest::newRow("idle") << false << true << false << false << false << true << false;
    QTest::newRow("idle, another plays") << false << true << true << false << true << true << false;
    QTest::newRow("playing") << true << true << false << true << true << true << true;
    QTest::newRow("playing backwards") << true << false << false << true << true << false << false;
}

void TestRecordPageWindows::menuShowsWhatTheWindowAllows()
{
    QFETCH(bool, playing);
    QFETCH(bool, forward);
    QFETCH(bool, otherPlays);
    QFETCH(bool, commandsEnabled);
    QFETCH(bool, closeAllEnabled);
    QFETCH(bool, ivsVisible);
    QFETCH(bool, ivsChecked);
    Occupy(0, playing);
    m_page->WndInfo(0)->bForward = forward ? 1 : 0;
    if (otherPlays)
        Occupy(1, true);

    Click(0, Qt::RightButton);
    QMenu* menu = m_page->GetContextMenu();
    QTRY_VERIFY(menu->isVisible());
    for (const char* label : {"Close Video", "Capture Picture", "Audio"})
        QCOMPARE(Entry(menu, QObject::tr(label))->isEnabled(), commandsEnabled);
    QCOMPARE(Entry(menu, QObject::tr("Close All Video"))->isEnabled(), closeAllEnabled);
    QVERIFY(Entry(menu, QObject::tr("Scale Type"))->isEnabled());
    QVERIFY(Entry(menu, QObject::tr("Full Screen"))->isEnabled());
    // A stream that is not a fisheye picture offers no de-warping.
    QVERIFY(!Entry(menu, QObject::tr("Fisheye Install"))->isVisible());
    QVERIFY(!Entry(menu, QObject::tr("Fisheye View"))->isVisible());
    QAction* ivs = Entry(menu, QObject::tr("Ivs Rule"));
    QCOMPARE(ivs->isVisible(), ivsVisible);
    QCOMPARE(ivs->isChecked(), ivsChecked);
    if (ivsVisible)
        QCOMPARE(ivs->isEnabled(), playing);
    menu->hide();
}

void TestRecordPageWindows::menuCommandsActOnTheSelectedWindow()
{
    Occupy(0, true);
    Occupy(1, true);
    PlayBackCtrl_Wnd_Info* info = m_page->WndInfo(0);
    QMenu* menu = m_page->GetContextMenu();
    Click(0);

    // A scale entry is applied and is the only checked one at the next right click.
    Choose(menu, Entry(menu, QStringLiteral("16:9")));
    QCOMPARE(info->iScaleMode, 7);
    int type = -1;
    m_page->GetVideoPlayDlg()->GetWndScaleType(0, &type);
    QCOMPARE(type, 7);
    m_page->UpdateContextMenu(0);
    QStringList checked;
    for (QAction* entry : Entry(menu, QObject::tr("Scale Type"))->menu()->actions()) {
        if (entry->isChecked())
            checked << entry->text();
    }
    QCOMPARE(checked, QStringList{QStringLiteral("16:9")});

    // Outside Chinese one switch takes rule lines and object boxes together.
    QAction* ivs = Entry(menu, QObject::tr("Ivs Rule"));
    ivs->setChecked(true);
    Choose(menu, ivs);
    QVERIFY(!ivs->isChecked());
    QCOMPARE(info->bIvsRule, 0);
    QCOMPARE(info->bIvsObj, 0);

    // Audio switches the window's sound and the icon follows.
    Choose(menu, Entry(menu, QObject::tr("Audio")));
    QCOMPARE(info->bSoundOn, uint8_t(1));
    QVERIFY(m_render->render->IsSoundOpen(info->nPort, 0));
    Choose(menu, Entry(menu, QObject::tr("Audio")));
    QCOMPARE(info->bSoundOn, uint8_t(0));

    // Close Video stops the selected window only; Close All Video the rest.
    Choose(menu, Entry(menu, QObject::tr("Close Video")));
    QCOMPARE(info->iPlayState, 0);
    QCOMPARE(m_page->WndInfo(1)->iPlayState, 1);
    Choose(menu, Entry(menu, QObject::tr("Close All Video")));
    QCOMPARE(m_page->WndInfo(1)->iPlayState, 0);
}

void TestRecordPageWindows::overlayButtonsCloseAndZoom()
{
    Occupy(0, true);
    Occupy(1, true);
    Click(1);
    PlayBackCtrl_Wnd_Info* info = m_page->WndInfo(1);
    QRealPlayBtns* bar = m_page->GetVideoPlayDlg()->GetPlayBtns();

    // Zoom on a de-warped window is refused with a notice only.
    info->iFishInstall = 1;
    QCOMPARE(m_page->OnPlayCtrlCommand(-1, 4, nullptr), 0);
    QCOMPARE(info->bEZoom, 0);
    QCOMPARE(NoticeTexts(),
             QStringList{QStringLiteral("The current video is under fisheye de-warp, it fails to enable electronic zoom!")});

    info->iFishInstall = -1;
    m_page->OnPlayCtrlCommand(-1, 4, nullptr);
    QCOMPARE(info->bEZoom, 1);
    QVERIFY(bar->GetBtn(4)->IsFirstPixmapGroup());
    // Entering another window shows the button as that window has it.
    emit m_page->GetVideoPlayDlg()->sgnEnterEvent(0);
    QVERIFY(!bar->GetBtn(4)->IsFirstPixmapGroup());

    // Close stops the selected window and nothing else runs.
    QCOMPARE(m_page->OnPlayCtrlCommand(-1, 6, nullptr), 0);
    QCOMPARE(info->iPlayState, 0);
    QCOMPARE(m_page->WndInfo(0)->iPlayState, 1);
    QCOMPARE(info->bEZoom, 0); // a stopped window is no longer zoomed
}

void TestRecordPageWindows::electronicZoomSwitchesOverlaysAndIsForgottenOnStop()
{
    Occupy(0, true);
    Occupy(2, false);
    Click(0);
    PlayBackCtrl_Wnd_Info* info = m_page->WndInfo(0);
    QWidget* surface = reinterpret_cast<QWidget*>(quintptr(info->hWnd));
    m_render->Show(info->nPort, RenderPorts::Picture(Qt::darkGreen));
    CEZoomManager* zoom = m_page->GetZoomManager();
    QCOMPARE(zoom->AddPort(surface, info->nPort), 0);

    m_page->SwitchEZoom(0);
    QCOMPARE(info->bEZoom, 1);
    QCOMPARE(info->bIvsRule, 0);
    QCOMPARE(info->bIvsObj, 0);
    // A rectangle dragged on the selected window zooms it; one without area is ignored.
    QTRY_VERIFY(m_render->render->GetShownFrame(info->nPort).width() > 0);
    m_page->OnRangeSelect(0, 10, 10, 10, 90, m_page.get());
    QRect shown;
    QSize size;
    QVERIFY(zoom->GetZoomRect(surface, shown, size, 1));
    QVERIFY(shown.isNull());
    m_page->OnRangeSelect(0, 10, 10, surface->width() / 2, surface->height() / 2, m_page.get());
    QVERIFY(zoom->GetZoomRect(surface, shown, size, 1));
    QVERIFY(!shown.isNull());

    m_page->SwitchEZoom(0);
    QCOMPARE(info->bEZoom, 0);
    QCOMPARE(info->bIvsRule, 1);
    QCOMPARE(info->bIvsObj, 1);
    QVERIFY(zoom->GetZoomRect(surface, shown, size, 1));
    QVERIFY(shown.isNull()); // back to the whole picture

    // An idle window takes the zoom flag, but its stored overlays stay as they are.
    PlayBackCtrl_Wnd_Info* idle = m_page->WndInfo(2);
    idle->bIvsRule = 1;
    m_page->SwitchEZoom(2);
    QCOMPARE(idle->bEZoom, 1);
    QCOMPARE(idle->bIvsRule, 1);

    // Stopping makes the zoom manager forget the window.
    m_page->SwitchEZoom(0);
    m_page->OnPlayCtrlCommand(0, 6, nullptr);
    QCOMPARE(zoom->RemovePort(surface), -1);
}

QTEST_MAIN(TestRecordPageWindows)
#include "tst_recordpagewindows.moc"
