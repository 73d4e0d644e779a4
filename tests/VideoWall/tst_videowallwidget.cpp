// The video-wall page against the simulated split decoder and wall controller: the form's start states,
// the walls of both devices reaching the page and the first enabled one drawn on the canvas, a wall device
// going offline, the left bar's panels taking turns, the thumbnail pop-up, and a look at the page.

#include <memory>

#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "System/qsystem.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/favoritetreectrl.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "support/videowallsite.h"

namespace {
// The page loads its walls on worker threads; a loaded machine (or a sanitized build) takes far longer than Qt's
// default five seconds, or than twenty.
constexpr int kWaitMs = 90000;
}

class TestVideoWallWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formStartStates();
    void wallsOfBothDevicesAndFirstEnabledShown();
    void offlineWallDeviceLeavesThePage();
    void wallDeviceDeletedWhileOfflineForgotten();
    void deletedWallDeviceForgotten();
    void leftBarPanelsTakeTurns();
    void thumbnailPopupSwitches();
    void splitDecoderScreenRetiledByLayoutButton();
    void layoutRecordOnlyWithStartPage4();
    void failedAnswersPassedOnEmpty();
    void pageLook();

private:
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
    VideoWallWidgetForm* Ui() const { return m_page->Form(); }
    // Opens the page and waits until a wall is drawn on its canvas.
    bool OpenWithWall();
};

void TestVideoWallWidget::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
}

void TestVideoWallWidget::cleanup()
{
    m_page.reset();
    m_site.reset();
}

bool TestVideoWallWidget::OpenWithWall()
{
    // The page reads its style sheet from the program folder's skin.
    m_site->Env().UseAsProgramFolder();
    m_page.reset(new VideoWallWidget(nullptr));
    m_page->resize(1280, 800);
    m_page->show();
    return QTest::qWaitFor([&] { return Ui()->pTVWallOperateWnd->GetScreenCount() > 0; }, kWaitMs);
}

void TestVideoWallWidget::formStartStates()
{
    m_page.reset(new VideoWallWidget(nullptr));
    VideoWallWidgetForm* ui = Ui();
    // Before any wall is shown only the source table's switch and the roam button can be used.
    for (QToolButton* button : {ui->pLayout1Btn, ui->pLayout4Btn, ui->pLayout6Btn, ui->pLayout8Btn, ui->pLayout9Btn,
                                ui->pLayout16Btn, ui->pLayoutMxNBtn, ui->pScreenSwitchBtn, ui->pReloadTVWallBtn,
                                ui->pCycleWindowBtn, ui->pDeleteWindowBtn, ui->pLayoutClearBtn, ui->pMultiSelectBtn,
                                ui->btnShowNum, ui->btnSavePlan, ui->pConfigRotationBtn, ui->pRotationControlBtn})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    QVERIFY(ui->btnSupportMove->isEnabled());
    QVERIFY(ui->btnShowWindowInfo->isEnabled() && ui->btnShowWindowInfo->isChecked());
    QVERIFY(!ui->btnPlan->isEnabled());
    QCOMPARE(ui->btnPlan->text(), QStringLiteral("Empty"));
    QCOMPARE(ui->btnTree->text(), QStringLiteral("Group Tree"));
    QCOMPARE(ui->pScreenSwitchBtn->toolTip(), QStringLiteral("Screen Switch "));
    QCOMPARE(ui->pMultiSelectBtn->toolTip(), QStringLiteral("Multi Selected"));
    QCOMPARE(ui->btnShowNum->toolTip(), QStringLiteral("Show Window and Screen Num"));
    QCOMPARE(m_page->objectName(), QStringLiteral("VideoWallWidget"));

    // A page that already carries a name keeps it.
    QWidget named;
    named.setObjectName(QStringLiteral("Mine"));
    VideoWallWidgetForm form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("Mine"));
}

void TestVideoWallWidget::wallsOfBothDevicesAndFirstEnabledShown()
{
    QVERIFY(OpenWithWall());
    const int64_t decoder = m_site->Decoder();
    const int64_t controller = m_site->Controller();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(decoder, 1), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(controller, 1), kWaitMs);
    // The wall shown is one of the two seeded walls, drawn with its screens.
    const int64_t shown = m_page->ShownWallDevice();
    QVERIFY(shown == decoder || shown == controller);
    VideoWallOperateWidget* canvas = Ui()->pTVWallOperateWnd;
    const int screens = shown == decoder ? 4 : 3;
    QTRY_COMPARE_WITH_TIMEOUT(canvas->GetScreenCount(), screens, kWaitMs);
    QCOMPARE(canvas->GetDeviceID(), shown);
    QVERIFY(!Ui()->btnVideoWall->toolTip().isEmpty());
    QVERIFY(Ui()->pLayout4Btn->isEnabled());
    QVERIFY(Ui()->btnSavePlan->isEnabled());
    // The decoder's screens are tiled by the decoder; only there the roam button shows.
    QTRY_COMPARE_WITH_TIMEOUT(Ui()->btnSupportMove->isVisibleTo(m_page.get()), shown == decoder, kWaitMs);
}

void TestVideoWallWidget::offlineWallDeviceLeavesThePage()
{
    QVERIFY(OpenWithWall());
    const int64_t decoder = m_site->Decoder();
    const int64_t controller = m_site->Controller();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(decoder, 1) && m_page->HasWall(controller, 1), kWaitMs);
    const int64_t shown = m_page->ShownWallDevice();
    const int64_t other = shown == decoder ? controller : decoder;
    const char* serial = shown == decoder ? VideoWallSite::kDecoderSerial : VideoWallSite::kControllerSerial;

    // The shown wall's device goes offline: its walls leave and the other device's wall takes the canvas.
    QVERIFY(m_site->Site().Site()->SetOnline(serial, false));
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->HasWall(shown, 1), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->ShownWallDevice(), other, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Ui()->pTVWallOperateWnd->GetDeviceID(), other, kWaitMs);
    // With no wall left the canvas is emptied and the commands are locked.
    const char* otherSerial = other == decoder ? VideoWallSite::kDecoderSerial : VideoWallSite::kControllerSerial;
    QVERIFY(m_site->Site().Site()->SetOnline(otherSerial, false));
    QTRY_COMPARE_WITH_TIMEOUT(Ui()->pTVWallOperateWnd->GetScreenCount(), 0, kWaitMs);
    QVERIFY(!Ui()->pLayout4Btn->isEnabled());
    QVERIFY(Ui()->btnVideoWall->text().isEmpty());
}

void TestVideoWallWidget::deletedWallDeviceForgotten()
{
    QVERIFY(OpenWithWall());
    const int64_t controller = m_site->Controller();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(controller, 1), kWaitMs);
    QCOMPARE(m_site->Devices()->DeleteDevice(controller), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->HasWall(controller, 1), kWaitMs);
    // The module forgets the device's walls too.
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    QTRY_VERIFY_WITH_TIMEOUT((m_site->Module()->GetDeviceVideoWalls(controller, walls), walls.empty()), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->ShownWallDevice(), m_site->Decoder(), kWaitMs);
}

void TestVideoWallWidget::wallDeviceDeletedWhileOfflineForgotten()
{
    QVERIFY(OpenWithWall());
    const int64_t decoder = m_site->Decoder();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(decoder, 1), kWaitMs);
    VideoWallManager* manager = m_page->GetVideoWallManager();
    manager->SaveVideoWallFile();
    const auto fileNamesDecoder = [manager] {
        QFile file(manager->WallFilePath());
        return file.open(QIODevice::ReadOnly) &&
               file.readAll().contains(QByteArray("serial=\"") + VideoWallSite::kDecoderSerial + '"');
    };
    QVERIFY(fileNamesDecoder());

    // Offline first: the thumbnails leave, the module keeps the walls.
    QVERIFY(m_site->Site().Site()->SetOnline(VideoWallSite::kDecoderSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->HasWall(decoder, 1), kWaitMs);
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    m_site->Module()->GetDeviceVideoWalls(decoder, walls);
    QVERIFY(!walls.empty());

    // Deleted then: its walls go with it, from the module and from the wall file.
    QCOMPARE(m_site->Devices()->DeleteDevice(decoder), 0);
    QTRY_VERIFY_WITH_TIMEOUT((m_site->Module()->GetDeviceVideoWalls(decoder, walls), walls.empty()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!fileNamesDecoder(), kWaitMs);
    QVERIFY(!m_page->HasWall(decoder, 1));
}

void TestVideoWallWidget::leftBarPanelsTakeTurns()
{
    QVERIFY(OpenWithWall());
    VideoWallWidgetForm* ui = Ui();
    QWidget* page = m_page.get();
    QVERIFY(ui->wgtGroupTree->isVisibleTo(page));
    QVERIFY(!ui->wgtRegionTree->isVisibleTo(page));
    QVERIFY(!ui->wgtFavorite->isVisibleTo(page));
    QVERIFY(!ui->wgtPreview->isVisibleTo(page));
    QVERIFY(!ui->wgtPTZ->isVisibleTo(page));

    // The device tree and the favourites take turns, from either button.
    QTest::mouseClick(ui->btnTree, Qt::LeftButton);
    QVERIFY(!ui->wgtGroupTree->isVisibleTo(page));
    QVERIFY(ui->wgtFavorite->isVisibleTo(page));
    QVERIFY(ui->btnFavorite->isChecked());
    QTest::mouseClick(ui->btnFavorite, Qt::LeftButton);
    QVERIFY(!ui->wgtFavorite->isVisibleTo(page));
    QVERIFY(ui->wgtGroupTree->isVisibleTo(page));
    QVERIFY(ui->btnTree->isChecked());

    // Preview and PTZ follow their own buttons.
    QTest::mouseClick(ui->btnPreview, Qt::LeftButton);
    QVERIFY(ui->wgtPreview->isVisibleTo(page));
    QTest::mouseClick(ui->btnPTZ, Qt::LeftButton);
    QVERIFY(ui->wgtPTZ->isVisibleTo(page));
    QTest::mouseClick(ui->btnPreview, Qt::LeftButton);
    QVERIFY(!ui->wgtPreview->isVisibleTo(page));

    // The source table follows its switch.
    QTest::mouseClick(ui->btnShowWindowInfo, Qt::LeftButton);
    QVERIFY(!ui->m_pCameraSourceView->isVisibleTo(page));
    QTest::mouseClick(ui->btnShowWindowInfo, Qt::LeftButton);
    QVERIFY(ui->m_pCameraSourceView->isVisibleTo(page));
}

void TestVideoWallWidget::thumbnailPopupSwitches()
{
    QVERIFY(OpenWithWall());
    VideoWallWidgetForm* ui = Ui();
    QVERIFY(!ui->wgtNail->isVisible());
    QTest::mouseClick(ui->btnVideoWall, Qt::LeftButton);
    QVERIFY(ui->wgtNail->isVisible());
    QVERIFY(ui->wgtVideoConfig->isVisibleTo(ui->wgtNail));
    QVERIFY(!ui->wgtPlan->isVisibleTo(ui->wgtNail));
    // The plan button switches the open pop-up over to the plans without closing it.
    QTRY_VERIFY_WITH_TIMEOUT(ui->btnPlan->isEnabled(), kWaitMs);
    QTest::mouseClick(ui->btnPlan, Qt::LeftButton);
    QVERIFY(ui->wgtNail->isVisible());
    QVERIFY(ui->wgtPlan->isVisibleTo(ui->wgtNail));
    QVERIFY(!ui->wgtVideoConfig->isVisibleTo(ui->wgtNail));
    QTest::mouseClick(ui->btnPlan, Qt::LeftButton);
    QVERIFY(!ui->wgtNail->isVisible());

    // Hiding the page closes the pop-up; showing it again does not reopen it.
    QTest::mouseClick(ui->btnVideoWall, Qt::LeftButton);
    QVERIFY(ui->wgtNail->isVisible());
    m_page->hide();
    QVERIFY(!ui->wgtNail->isVisible());
    m_page->show();
    QVERIFY(!ui->wgtNail->isVisible());
}

void TestVideoWallWidget::splitDecoderScreenRetiledByLayoutButton()
{
    QVERIFY(OpenWithWall());
    const int64_t decoder = m_site->Decoder();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(decoder, 1), kWaitMs);
    // Its split caps are answered before its scene. The scene is counted once it reached this thread (a spy
    // would count it on the library's thread, before the page took the caps queued ahead of it).
    int scenes = 0;
    QObject receiver;
    connect(m_page->GetVideoWallManager(), &VideoWallManager::SignalGetScene, &receiver, [&] { ++scenes; });
    m_page->OnScreenShow(decoder, 1, QStringLiteral("Decoder wall"));
    VideoWallOperateWidget* canvas = Ui()->pTVWallOperateWnd;
    QTRY_VERIFY_WITH_TIMEOUT(scenes > 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(canvas->GetDeviceID(), decoder, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(canvas->GetScreenCount(), 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Ui()->pLayout4Btn->isEnabled(), kWaitMs);
    // The decoder takes 1, 4, 9 or 16 windows per screen: four windows tile the selected screen, then nine.
    canvas->SetSelectedScreenIndex(1);
    const QString screen = canvas->GetScreenUserData(1).toString();
    // Only the window counts the decoder accepts are offered.
    QWidget* page = m_page.get();
    QTRY_VERIFY_WITH_TIMEOUT(!Ui()->pLayout6Btn->isVisibleTo(page), kWaitMs);
    for (QToolButton* hidden : {Ui()->pLayout8Btn, Ui()->pLayoutMxNBtn, Ui()->pMultiSelectBtn})
        QVERIFY2(!hidden->isVisibleTo(page), qPrintable(hidden->objectName()));
    for (QToolButton* offered : {Ui()->pLayout1Btn, Ui()->pLayout4Btn, Ui()->pLayout9Btn, Ui()->pLayout16Btn})
        QVERIFY2(offered->isVisibleTo(page), qPrintable(offered->objectName()));
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(canvas->GetWindowCount(canvas->FindScreenIndex(screen)), 4, kWaitMs);
    QTest::mouseClick(Ui()->pLayout9Btn, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(canvas->GetWindowCount(canvas->FindScreenIndex(screen)), 9, kWaitMs);
    QVERIFY(!canvas->IsScreenFreeMode(canvas->FindScreenIndex(screen)));
}

void TestVideoWallWidget::layoutRecordOnlyWithStartPage4()
{
    m_page.reset(new VideoWallWidget(nullptr));
    QSystem* system = QSystem::GetInstance();
    const int saved = system->m_SystemConfig.InitialPage;
    for (int initialPage : {0, 4}) {
        system->m_SystemConfig.InitialPage = initialPage;
        QRecoverSubWndBase* record = nullptr;
        SendUIEvent<UIEVENT_RECOVER_RECORD>(m_page.get(), 2, &record);
        QCOMPARE(record != nullptr, initialPage == 4);
        if (record != nullptr) {
            QCOMPARE(int(record->tabPos), 2);
            QCOMPARE(int(record->moduleIndex), 3);
            QCOMPARE(record->className, QByteArrayLiteral("QRecoverSubWndBase"));
            QVERIFY(!record->isActive);
            delete record;
        }
    }
    system->m_SystemConfig.InitialPage = saved;
}

void TestVideoWallWidget::failedAnswersPassedOnEmpty()
{
    m_page.reset(new VideoWallWidget(nullptr));
    QSignalSpy caps(m_page.get(), &VideoWallWidget::SignalGetSplitCaps);
    QSignalSpy cycle(m_page.get(), &VideoWallWidget::SignalUpdateWindowCycleBtn);
    const int64_t decoder = m_site->Decoder();

    // A failed split-caps answer carries no window counts, whatever the record holds.
    MeridLogic::VideoWallSplitCapsEvent capsEvent;
    capsEvent.m_eventId = MeridLogic::EventVideoWallSplitCapsReported;
    capsEvent.m_result = 1;
    capsEvent.m_deviceId = decoder;
    capsEvent.m_compositeId = "1";
    capsEvent.m_capsData = {1, 4};
    m_page->ResponseEvent(&capsEvent);
    QCOMPARE(caps.size(), 1);
    QCOMPARE(caps.at(0).at(0).toInt(), 1);
    QCOMPARE(caps.at(0).at(1).value<int64_t>(), decoder);
    QVERIFY(caps.at(0).at(3).value<std::vector<int>>().empty());

    // A failed tour answer reaches the button but leaves the window's tour state alone.
    MeridLogic::VideoWallWindowFlagEvent tourEvent;
    tourEvent.m_eventId = MeridLogic::EventVideoWallWindowTourEnabled;
    tourEvent.m_result = 1;
    tourEvent.m_deviceId = decoder;
    tourEvent.m_compositeId = "1";
    tourEvent.m_windowId = 1;
    tourEvent.m_flag = true;
    m_page->ResponseEvent(&tourEvent);
    QCOMPARE(cycle.size(), 1);
    QCOMPARE(cycle.at(0).at(1).toInt(), 1);
    QVERIFY(!m_page->GetVideoWallManager()->GetWindowCycleStatus(decoder, QStringLiteral("1"), 1));
}

void TestVideoWallWidget::pageLook()
{
    QVERIFY(OpenWithWall());
    // The decoder's 2x2 wall, whichever wall the page opened with.
    m_page->OnScreenShow(m_site->Decoder(), 1, QStringLiteral("Decoder wall"));
    QTRY_COMPARE_WITH_TIMEOUT(Ui()->pTVWallOperateWnd->GetDeviceID(), m_site->Decoder(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Ui()->pTVWallOperateWnd->GetScreenCount(), 4, kWaitMs);
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/videowall_page.png")));
}

QTEST_MAIN(TestVideoWallWidget)
#include "tst_videowallwidget.moc"
