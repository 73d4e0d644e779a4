// The video-wall page's source table, window tours, plans and plan tour against the simulated wall
// controller and split decoder: a table edit re-sent to the wall with the busy dialog ended by the answer,
// window tours started and stopped, plans saved, loaded, renamed and deleted through the plan strip, the
// plan tour locking the page under a mask that names the shown plan, and nothing sent without a current wall.

#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "VideoWall/addplandlg.h"
#include "VideoWall/planmanager.h"
#include "VideoWall/planmaskwidget.h"
#include "VideoWall/planthumbnailitem.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/tvthumbnail.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "VideoWall/videowallwindowinfo.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/testdeadline.h"
#include "support/videowallsite.h"
#include "VideoWall/wallpagedriving.h"

namespace {

using Sources = std::vector<MeridLogic::VideoWallSource_t>;

} // namespace

class TestWallPageTours : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tableEditResentAndBusyDialogEndsAtAnswer();
    void tableRowsDeletedAndMoved();
    void windowTourStartedAndStopped();
    void canvasStreamChangeResendsWindowSource();
    void rowPreviewShownAndStreamsMapped();
    void plansSavedLoadedRenamedDeleted();
    void planTourLocksPageUnderMask();
    void refusedTourStartLeavesTheTourStopped();
    void switchedWallEmptiesTableAndOffersItsOwnPreview();
    void nothingSentWithoutCurrentWall();

private:
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
    WallEventLog m_log;
    VideoWallWidgetForm* Ui() const { return m_page->Form(); }
    VideoWallOperateWidget* Canvas() const { return Ui()->pTVWallOperateWnd; }
    // Opens the page on the wall of the device and waits until its screens are drawn.
    bool OpenOnWall(int64_t device, int screens);
    // Opens one window filling screen "A" of the controller's wall, selects it and returns its id.
    int OpenSelectedWindow();
    // Gives the selected window a list on the wall and shows it in the table as the canvas would.
    bool ShowWindowList(int window, const Sources& list);
    // Saves a plan of the current wall through the add-plan dialog.
    void SavePlanNamed(const QString& name);
    // The operator opens the wall pop-up and clicks the device's wall; false when the strip has none.
    bool ClickWallOf(int64_t device);
    // The canvas shows the device's wall with that many screens.
    bool CanvasShows(int64_t device, int screens);
};

void TestWallPageTours::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    m_log.Clear();
    QCOMPARE(m_site->Module()->AddObserver(&m_log), 0);
}

void TestWallPageTours::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_site->Module()->RemoveObserver(&m_log);
    m_page.reset();
    m_site.reset();
}

bool TestWallPageTours::OpenOnWall(int64_t device, int screens)
{
    return WallPageDriving::OpenOnWall(*m_site, m_page, device, screens);
}

int TestWallPageTours::OpenSelectedWindow()
{
    const int64_t controller = m_site->Controller();
    MeridLogic::VideoWallRect_t whole;
    whole.left = 0;
    whole.top = 0;
    whole.right = 8192;
    whole.bottom = 8192;
    m_log.Clear();
    m_site->Module()->OpenWindowsAt(controller, "A", {}, {whole});
    if (!QTest::qWaitFor([&] { return m_log.Count(MeridLogic::EventVideoWallWindowsOpened) > 0; }, KorvaneTest::WaitMs(5000)))
        return -1;
    // The canvas opens the window from the wall's answer; re-reading the scene here would rebuild the
    // screens after the window is selected below and drop that selection.
    const int screen = Canvas()->FindScreenIndex(QStringLiteral("A"));
    if (!QTest::qWaitFor([&] { return Canvas()->GetWindowCount(screen) == 1; }, KorvaneTest::WaitMs(5000)))
        return -1;
    Canvas()->SetSelectedWindowIndexs(screen, 0, true);
    return Canvas()->GetWindowUserData(screen, 0).toInt();
}

bool TestWallPageTours::ShowWindowList(int window, const Sources& list)
{
    // The table shows the list once the wall's answer reached the page, so no answer is left on its way.
    QTableChniModel* model = m_page->GetSourceModel();
    model->removeRows(0, model->rowCount());
    m_site->Module()->SetWindowSourceList(m_site->Controller(), "A", window, list);
    return QTest::qWaitFor([&] { return model->rowCount() == int(list.size()); }, KorvaneTest::WaitMs(5000));
}

void TestWallPageTours::tableEditResentAndBusyDialogEndsAtAnswer()
{
    QVERIFY(OpenOnWall(m_site->Controller(), 3));
    const int window = OpenSelectedWindow();
    QVERIFY(window >= 0);
    QVERIFY(Ui()->pCycleWindowBtn->isEnabled());
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1),
                                    VideoWallSite::CameraSource(2)}));
    QTableChniModel* model = m_page->GetSourceModel();
    WaitingWidget* busy = m_page->GetWaitingWidget();
    QSignalSpy timedOut(busy, &WaitingWidget::sgnUnNormalExit);

    // The operator's stay time of the second row goes out with the whole tour list; the wall's answer ends
    // the wait (not the time-out).
    m_log.Clear();
    QVERIFY(model->setData(model->index(1, 4), 25, Qt::EditRole));
    QVERIFY(!busy->IsWaiting());
    QCOMPARE(timedOut.count(), 0);
    const WallEventLog::Entry sent = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet);
    QCOMPARE(sent.result, 0);
    QCOMPARE(int(sent.sources.size()), 3);
    QCOMPARE(sent.sources[1].iStayTime, 25);
    QCOMPARE(sent.sources[0].iStayTime, 10);
    QTRY_COMPARE(model->data(model->index(1, 4)).toString(), QStringLiteral("25s"));

    // A later unrelated answer finds no wait flag left: it does not end a later wait on its own.
    m_log.Clear();
    m_page->ShowBindDevSourceInfo(0, window, QStringLiteral("A"), VideoWallSite::CameraSource(0));
    QVERIFY(!busy->IsWaiting());

    // A tour of one source sent as one bound source.
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(3)}));
    m_log.Clear();
    QVERIFY(model->setData(model->index(0, 5), QStringLiteral("Assist Stream1"), Qt::EditRole));
    QCOMPARE(timedOut.count(), 0);
    const WallEventLog::Entry bound = m_log.Last(MeridLogic::EventVideoWallWindowSourceBound);
    QCOMPARE(bound.result, 0);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 0);
    // The window's caption follows the answer.
    const int screen = Canvas()->FindScreenIndex(QStringLiteral("A"));
    QTRY_VERIFY(Canvas()->GetWindowContentText(screen, 0).contains(QStringLiteral("Assist Stream1")));

    // Changing every stay time at once sends one list; nothing to send shows no busy dialog.
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1)}));
    m_log.Clear();
    QMetaObject::invokeMethod(m_page.get(), "OnUpdateAllSpanTime", Qt::DirectConnection, Q_ARG(int, 30));
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 1);
    const Sources all = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet).sources;
    QCOMPARE(int(all.size()), 2);
    QCOMPARE(all[1].iStayTime, 30);
    QCOMPARE(timedOut.count(), 0);
    model->removeRows(0, model->rowCount());
    m_log.Clear();
    QMetaObject::invokeMethod(m_page.get(), "OnUpdateAllSpanTime", Qt::DirectConnection, Q_ARG(int, 40));
    QVERIFY(!busy->IsWaiting());
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 0);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);

    // A bind started by a drop on the canvas: the list that answers it refills the table and the page
    // clears the canvas's flag, so a later answer is not taken for a drop.
    Canvas()->bBindStarted = true;
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(1), VideoWallSite::CameraSource(2)}));
    QVERIFY(!Canvas()->bBindStarted);
}

void TestWallPageTours::tableRowsDeletedAndMoved()
{
    QVERIFY(OpenOnWall(m_site->Controller(), 3));
    const int window = OpenSelectedWindow();
    QVERIFY(window >= 0);
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1),
                                    VideoWallSite::CameraSource(2)}));
    QChnlView1* view = Ui()->m_pCameraSourceView;
    QTableChniModel* model = m_page->GetSourceModel();

    // Moving the last row up: the wall gets the new order.
    m_log.Clear();
    emit view->SignalUpBtnClicked(2);
    const Sources moved = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet).sources;
    QCOMPARE(int(moved.size()), 3);
    QCOMPARE(moved[1].iChannel, 2);
    QCOMPARE(model->GetSource(1).iChannel, 2);
    // The first row up and the last row down send nothing.
    m_log.Clear();
    emit view->SignalUpBtnClicked(0);
    emit view->SignalDownBtnClicked(2);
    QCOMPARE(m_log.Entries().size(), size_t(0));

    // Deleting down to one row keeps sending a list; deleting the last row empties the window.
    m_log.Clear();
    emit view->SignalDelBtnClicked(0);
    QCOMPARE(int(m_log.Last(MeridLogic::EventVideoWallWindowTourListSet).sources.size()), 2);
    QTRY_COMPARE(model->rowCount(), 2);
    m_log.Clear();
    emit view->SignalDelBtnClicked(0);
    QCOMPARE(int(m_log.Last(MeridLogic::EventVideoWallWindowTourListSet).sources.size()), 1);
    QTRY_COMPARE(model->rowCount(), 1);
    m_log.Clear();
    emit view->SignalDelBtnClicked(0);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    QTRY_COMPARE(model->rowCount(), 0);
    QVERIFY(!m_page->GetWaitingWidget()->IsWaiting());
}

void TestWallPageTours::windowTourStartedAndStopped()
{
    // The recorder behind the camera sources, so the PTZ panel can name the channel a window shows.
    QVERIFY(m_site->AddOnline("192.168.1.108") > 0);
    QVERIFY(OpenOnWall(m_site->Controller(), 3));
    const int window = OpenSelectedWindow();
    QVERIFY(window >= 0);
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(0, 1), VideoWallSite::CameraSource(1, 1)}));
    QToolButton* cycle = Ui()->pCycleWindowBtn;
    QVERIFY(!cycle->isChecked());
    QCOMPARE(cycle->toolTip(), QStringLiteral("Start Cycle Video Source"));

    QTest::mouseClick(cycle, Qt::LeftButton);
    QTRY_COMPARE(cycle->toolTip(), QStringLiteral("Stop Cycle Video Source"));
    QVERIFY(cycle->isChecked());
    QVERIFY(m_page->GetVideoWallManager()->GetWindowCycleStatus(m_site->Controller(), QStringLiteral("A"), window));
    // The tour moves on to its next camera.
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_page->GetWindowChannelId(m_site->Controller(), QStringLiteral("A"), window).isEmpty(), 5000);

    // While the tour runs the PTZ panel keeps an earlier camera; the stop hands it the window's own source.
    PTZLeftBarWidget* ptz = Ui()->wgtPTZ;
    ptz->SetChannelId("stale");
    QTest::mouseClick(cycle, Qt::LeftButton);
    QTRY_COMPARE(cycle->toolTip(), QStringLiteral("Start Cycle Video Source"));
    QVERIFY(!cycle->isChecked());
    QVERIFY(!m_page->GetVideoWallManager()->GetWindowCycleStatus(m_site->Controller(), QStringLiteral("A"), window));
    const QString shown = m_page->GetWindowChannelId(m_site->Controller(), QStringLiteral("A"), window);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(QString::fromStdString(ptz->GetChannelId()), shown);

    // No window selected: the table empties and the cycle button is locked.
    Canvas()->SetSelectedWindowIndexs(Canvas()->FindScreenIndex(QStringLiteral("A")), 0, false);
    QCOMPARE(m_page->GetSourceModel()->rowCount(), 0);
    QVERIFY(!cycle->isEnabled());
    QVERIFY(!Ui()->pDeleteWindowBtn->isEnabled());
}

void TestWallPageTours::canvasStreamChangeResendsWindowSource()
{
    QVERIFY(OpenOnWall(m_site->Controller(), 3));
    const int window = OpenSelectedWindow();
    QVERIFY(window >= 0);
    const int64_t controller = m_site->Controller();
    const QString screenId = QStringLiteral("A");
    const int screen = Canvas()->FindScreenIndex(screenId);
    VideoWallManager* manager = m_page->GetVideoWallManager();
    VideoWallWindowInfo info;
    info.iDevID = controller;
    info.strCompositeID = screenId;
    info.iWindowID = window;
    manager->AddWindowInfo(info);

    // A two-source tour: the shown source takes the stream and a stay of 10 s, the other keeps its own.
    manager->SetWindowTourSources(controller, screenId, window,
                                  {VideoWallSite::CameraSource(0, 20), VideoWallSite::CameraSource(1, 20)});
    manager->SetWindowSource(controller, screenId, window, VideoWallSite::CameraSource(1, 20), false);
    m_log.Clear();
    m_page->OnCurWndStreamChanged(screen, 0, 1);
    QVERIFY(!m_page->GetWaitingWidget()->IsWaiting());
    const Sources tour = m_log.Last(MeridLogic::EventVideoWallWindowTourListSet).sources;
    QCOMPARE(int(tour.size()), 2);
    QCOMPARE(tour[0].iStreamType, 0);
    QCOMPARE(tour[0].iStayTime, 20);
    QCOMPARE(tour[1].iStreamType, 1);
    QCOMPARE(tour[1].iStayTime, 10);

    // One source: sent as the bound source.
    manager->SetWindowTourSources(controller, screenId, window, {VideoWallSite::CameraSource(2, 20)});
    manager->SetWindowSource(controller, screenId, window, VideoWallSite::CameraSource(2, 20), false);
    m_log.Clear();
    m_page->OnCurWndStreamChanged(screen, 0, 1);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 1);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 0);

    // No record of the window: nothing to send and no busy dialog.
    manager->RemoveWindowInfo(controller, screenId, window);
    m_log.Clear();
    m_page->OnCurWndStreamChanged(screen, 0, 1);
    QVERIFY(!m_page->GetWaitingWidget()->IsWaiting());
    QTest::qWait(50);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowSourceBound), 0);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallWindowTourListSet), 0);
}

void TestWallPageTours::rowPreviewShownAndStreamsMapped()
{
    const int64_t recorder = m_site->AddOnline("192.168.1.108");
    QVERIFY(recorder > 0);
    QVERIFY(OpenOnWall(m_site->Controller(), 3));
    const int window = OpenSelectedWindow();
    QVERIFY(window >= 0);
    MeridLogic::VideoWallSource_t assist = VideoWallSite::CameraSource(2);
    assist.iStreamType = 1;
    QVERIFY(ShowWindowList(window, {VideoWallSite::CameraSource(0), assist}));

    // The row's preview shows the page's preview panel (opening the stream is the live view's, with its
    // rights); wall streams map onto the live streams.
    emit Ui()->m_pCameraSourceView->SignalPlayBtnClicked(1);
    QVERIFY(Ui()->wgtPreview->isVisibleTo(m_page.get()));
    QVERIFY(Ui()->btnPreview->isChecked());
    QCOMPARE(VideoWallWidget::ToLiveStreamType(1), 2);
    QCOMPARE(VideoWallWidget::ToLiveStreamType(0), 1);
    QCOMPARE(VideoWallWidget::ToLiveStreamType(2), 3);
    QCOMPARE(VideoWallWidget::ToLiveStreamType(5), 1);
}

void TestWallPageTours::SavePlanNamed(const QString& name)
{
    LXGUI::LXModalHook::SetDialogAnswerer([name](QDialog* dialog) {
        if (auto* add = qobject_cast<AddPlanDlg*>(dialog)) {
            add->findChild<QLineEdit*>(QStringLiteral("m_editTaskName"))->setText(name);
            QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
            return add->result();
        }
        // The busy dialog of a plan load: runs until the answer ends it.
        return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(20000)) ? dialog->result()
                                                                                : int(QDialog::Rejected);
    });
    QTest::mouseClick(Ui()->btnSavePlan, Qt::LeftButton);
}

void TestWallPageTours::plansSavedLoadedRenamedDeleted()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(OpenOnWall(decoder, 4));
    PlanThumbnailWidget* strip = Ui()->wgtPlan;
    VideoWallThumbnailWidget* walls = Ui()->wgtVideoConfig;
    QTRY_VERIFY(Ui()->btnSavePlan->isEnabled());
    QTRY_COMPARE(walls->GetPlanCount(decoder, 1), strip->PlanItemCount());

    // Saved: a thumbnail, selected and named on the plan button; the plan file written for the decoder.
    const int before = strip->PlanItemCount();
    SavePlanNamed(QStringLiteral("Morning"));
    QTRY_VERIFY(strip->HasPlanItem(QStringLiteral("Morning")));
    QCOMPARE(strip->PlanItemCount(), before + 1);
    QCOMPARE(Ui()->btnPlan->toolTip(), QStringLiteral("Morning"));
    QCOMPARE(walls->GetPlanCount(decoder, 1), before + 1);
    QTRY_VERIFY(QFile::exists(m_page->GetVideoWallManager()->PlanFilePath()));
    SavePlanNamed(QStringLiteral("Evening"));
    QTRY_VERIFY(strip->HasPlanItem(QStringLiteral("Evening")));

    // Loaded by its thumbnail: the wall applies it and the page reads the scene again.
    m_log.Clear();
    const int morning = before;
    QCOMPARE(strip->PlanNameAt(morning), QStringLiteral("Morning"));
    emit strip->SignalSelectPlan(QStringLiteral("Morning"));
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallPlanLoaded).result, 0);
    QVERIFY(!m_page->GetWaitingWidget()->IsWaiting());
    QTRY_VERIFY(m_log.Count(MeridLogic::EventVideoWallScenesReported) > 0);
    // "Empty" loads nothing.
    m_log.Clear();
    emit strip->SignalSelectPlan(QStringLiteral("Empty"));
    QCOMPARE(Ui()->btnPlan->text(), QStringLiteral("Empty"));
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanLoaded), 0);

    // Renamed; refused names are not sent and put the thumbnail back.
    const struct {
        QString name;
        bool sent;
    } renames[] = {
        {QString(), false},
        {QStringLiteral("Evening"), false},
        {QString(11, QChar(0x65E9)), false},   // 33 UTF-8 bytes
        {QStringLiteral("morning"), true},     // names differ by case
    };
    for (const auto& rename : renames) {
        m_log.Clear();
        const int boxes = m_site->Env().Boxes().Shown().size();
        emit strip->SignalRenamePlan(QStringLiteral("Morning"), rename.name);
        if (rename.sent) {
            QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallPlanRenamed), 1);
            QTRY_VERIFY(strip->HasPlanItem(rename.name));
            QVERIFY(!strip->HasPlanItem(QStringLiteral("Morning")));
        } else {
            QTest::qWait(50);
            QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanRenamed), 0);
            QCOMPARE(m_site->Env().Boxes().Shown().size(), boxes + 1);
            QCOMPARE(m_site->Env().Boxes().Shown().last().title, QStringLiteral("Prompt"));
        }
    }

    // Deleted after the question: the thumbnail leaves and the wall's count drops.
    const int count = walls->GetPlanCount(decoder, 1);
    emit strip->SignalDeletePlan(QStringLiteral("morning"));
    QTRY_VERIFY(!strip->HasPlanItem(QStringLiteral("morning")));
    QCOMPARE(walls->GetPlanCount(decoder, 1), count - 1);
    QStringList names;
    QTRY_VERIFY((m_page->GetPlanManager()->GetPlanNames(names), !names.contains(QStringLiteral("morning"))));

    // A new screen layout of the wall deletes its plans on the device: the strip keeps no thumbnail of
    // them from the modification's answer on, before the wall is opened again.
    QVERIFY(strip->HasPlanItem(QStringLiteral("Evening")));
    int stripAtAnswer = -1;
    connect(m_page.get(), &VideoWallWidget::SignalModifyVideoWall, this,
            [&] { stripAtAnswer = strip->PlanItemCount(); }, Qt::QueuedConnection);
    MeridLogic::VideoWallSingleWall_t wall;
    QCOMPARE(m_site->Module()->GetVideoWallInfo(decoder, 1, wall), 0);
    QCOMPARE(m_site->Module()->ModifyVideoWall(decoder, wall, true), 0);
    QTRY_VERIFY(stripAtAnswer >= 0);
    QCOMPARE(stripAtAnswer, 1);
    QCOMPARE(Ui()->btnPlan->text(), QStringLiteral("Empty"));
    QTRY_COMPARE(Canvas()->GetDeviceID(), decoder);
    QVERIFY(!strip->HasPlanItem(QStringLiteral("Evening")));
}

void TestWallPageTours::planTourLocksPageUnderMask()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(OpenOnWall(decoder, 4));
    QTRY_VERIFY(Ui()->btnSavePlan->isEnabled());
    SavePlanNamed(QStringLiteral("One"));
    QTRY_VERIFY(Ui()->wgtPlan->HasPlanItem(QStringLiteral("One")));
    SavePlanNamed(QStringLiteral("Two"));
    QTRY_VERIFY(Ui()->wgtPlan->HasPlanItem(QStringLiteral("Two")));
    QToolButton* rotation = Ui()->pRotationControlBtn;
    QTRY_VERIFY(rotation->isEnabled());

    // No tour configured: refused with a prompt, nothing sent.
    PlanTourInfo tour;
    m_page->GetPlanManager()->GetPlanTourInfo(tour);
    if (tour.lstPlanNames.isEmpty()) {
        m_log.Clear();
        QTest::mouseClick(rotation, Qt::LeftButton);
        QCOMPARE(m_site->Env().Boxes().Shown().last().text, QStringLiteral("Please firstly config plan tour!"));
        QVERIFY(!rotation->isChecked());
        QTest::qWait(50);
        QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanTourEnabled), 0);
    }

    m_site->Module()->SetPlanTour(decoder, 1, 60, {"Two", "One"});
    m_site->Module()->GetPlanTour(decoder, 1);
    QTRY_VERIFY((m_page->GetPlanManager()->GetPlanTourInfo(tour), tour.lstPlanNames.size() == 2));

    QTest::mouseClick(rotation, Qt::LeftButton);
    PlanMaskWidget* mask = m_page->GetPlanMaskWidget();
    QTRY_VERIFY(mask->isVisible());
    QCOMPARE(mask->PlanName(), QStringLiteral("Two"));
    QCOMPARE(mask->size(), Canvas()->size());
    QVERIFY(rotation->isChecked() && rotation->isEnabled());
    QCOMPARE(rotation->toolTip(), QStringLiteral("Close Rotation"));
    VideoWallWidgetForm* ui = Ui();
    for (QWidget* locked : std::initializer_list<QWidget*>{
             ui->btnPlan, ui->btnSavePlan, ui->pConfigRotationBtn, ui->pLayout1Btn, ui->pLayout4Btn,
             ui->pLayoutMxNBtn, ui->pLayoutClearBtn, ui->pScreenSwitchBtn, ui->pReloadTVWallBtn,
             ui->pMultiSelectBtn, ui->pCycleWindowBtn, ui->pDeleteWindowBtn, ui->btnShowNum,
             ui->m_pCameraSourceView})
        QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));

    // The mask's stop button ends the tour: controls back, the shown plan loaded again and selected.
    m_log.Clear();
    QTest::mouseClick(mask->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(!mask->isVisible());
    QVERIFY(!rotation->isChecked());
    QVERIFY(ui->btnPlan->isEnabled() && ui->btnSavePlan->isEnabled() && ui->pLayoutClearBtn->isEnabled());
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallPlanLoaded), 1);
    QCOMPARE(ui->btnPlan->toolTip(), QStringLiteral("Two"));
    QVERIFY(ui->wgtPlan->IsPlanSelectedAt(ui->wgtPlan->PlanItemCount() - 1));
}

void TestWallPageTours::refusedTourStartLeavesTheTourStopped()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(OpenOnWall(decoder, 4));
    QTRY_VERIFY(Ui()->btnSavePlan->isEnabled());
    SavePlanNamed(QStringLiteral("One"));
    QTRY_VERIFY(Ui()->wgtPlan->HasPlanItem(QStringLiteral("One")));
    m_site->Module()->SetPlanTour(decoder, 1, 60, {"One"});
    m_site->Module()->GetPlanTour(decoder, 1);
    PlanTourInfo tour;
    QTRY_VERIFY((m_page->GetPlanManager()->GetPlanTourInfo(tour), tour.lstPlanNames.size() == 1));
    // The plan goes from the wall elsewhere, and with it the wall's tour: the page still keeps the tour.
    m_site->Module()->DeletePlan(decoder, 1, "One");
    QTRY_VERIFY(!Ui()->wgtPlan->HasPlanItem(QStringLiteral("One")));
    QToolButton* rotation = Ui()->pRotationControlBtn;
    QTRY_VERIFY(rotation->isEnabled());

    // The wall refuses the start: the button shows the tour stopped, and the next click asks for a start
    // again, not for a stop that would load a plan.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_log.Clear();
    QTest::mouseClick(rotation, Qt::LeftButton);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallPlanTourEnabled), 1);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallPlanTourEnabled).result, 1);
    QTRY_VERIFY(!rotation->isChecked());
    QVERIFY(!m_page->GetPlanMaskWidget()->isVisible());
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << shown.text;
    QVERIFY2(texts.contains(QStringLiteral("Failed to start plan cycle!")), qPrintable(texts.join('|')));

    QTest::mouseClick(rotation, Qt::LeftButton);
    QTRY_COMPARE(m_log.Count(MeridLogic::EventVideoWallPlanTourEnabled), 2);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallPlanTourEnabled).value, 1);
    QTRY_VERIFY(!rotation->isChecked());
    QTest::qWait(100);
    QCOMPARE(m_log.Count(MeridLogic::EventVideoWallPlanLoaded), 0);
}

bool TestWallPageTours::CanvasShows(int64_t device, int screens)
{
    return WallPageDriving::CanvasShows(m_page.get(), device, screens);
}

bool TestWallPageTours::ClickWallOf(int64_t device)
{
    return WallPageDriving::ClickWallOf(m_page.get(), device);
}

void TestWallPageTours::switchedWallEmptiesTableAndOffersItsOwnPreview()
{
    const int64_t decoder = m_site->Decoder();
    QVERIFY(OpenOnWall(m_site->Controller(), 3));
    QVERIFY(ClickWallOf(decoder));
    QVERIFY(CanvasShows(decoder, 4));

    // One of the decoder's own inputs in a window of its wall.
    MeridLogic::VideoWallSource_t input = VideoWallSite::CameraSource(0);
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_site->Devices()->GetDeviceMap(devices);
    for (const auto& device : devices) {
        if (device.m_id == decoder) {
            input.strIP = device.m_address;
            input.iPort = device.m_port;
            input.strUserName = device.m_userName;
            input.strPassword = device.m_password;
        }
    }
    const int screen = Canvas()->FindScreenIndex(QStringLiteral("1"));
    QTRY_VERIFY(Canvas()->GetWindowCount(screen) > 0);
    Canvas()->SetSelectedWindowIndexs(screen, 0, true);
    const int window = Canvas()->GetWindowUserData(screen, 0).toInt();
    QTableChniModel* model = m_page->GetSourceModel();
    m_site->Module()->SetWindowSource(decoder, "1", window, &input);
    QTRY_COMPARE(model->rowCount(), 1);
    QCOMPARE(model->GetSource(0).strIP, input.strIP);
    // The table knows the wall it belongs to: only there does an input offer the preview stream.
    QVERIFY2(model->GetStreamChoices(0).toStringList().contains(QStringLiteral("Preview Stream")),
             qPrintable(model->GetStreamChoices(0).toStringList().join('|')));

    // The operator switches to the controller's wall: the decoder window's row goes at once, before the
    // controller's screens arrive.
    QVERIFY(ClickWallOf(m_site->Controller()));
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(CanvasShows(m_site->Controller(), 3));
}

void TestWallPageTours::nothingSentWithoutCurrentWall()
{
    QVERIFY(OpenOnWall(m_site->Decoder(), 4));
    QTRY_VERIFY(Ui()->pRotationControlBtn->isEnabled());
    Ui()->wgtVideoConfig->ClearSelection();
    m_log.Clear();
    QMetaObject::invokeMethod(m_page.get(), "OnPlanNamesChanged", Qt::DirectConnection,
                              Q_ARG(QString, QStringLiteral("Any")));
    QMetaObject::invokeMethod(m_page.get(), "OnBtnDeletePlan", Qt::DirectConnection,
                              Q_ARG(QString, QStringLiteral("Any")));
    QMetaObject::invokeMethod(m_page.get(), "OnRenamePlan", Qt::DirectConnection,
                              Q_ARG(QString, QStringLiteral("Any")), Q_ARG(QString, QStringLiteral("Other")));
    QMetaObject::invokeMethod(m_page.get(), "OnStopPlanCycle", Qt::DirectConnection);
    QMetaObject::invokeMethod(m_page.get(), "OnSavePlanBtnClicked", Qt::DirectConnection);
    QVERIFY(!m_page->GetWaitingWidget()->IsWaiting());
    QTest::qWait(100);
    for (int id : {MeridLogic::EventVideoWallPlanLoaded, MeridLogic::EventVideoWallPlanSaved,
                   MeridLogic::EventVideoWallPlanRenamed, MeridLogic::EventVideoWallPlanDeleted,
                   MeridLogic::EventVideoWallPlanTourEnabled})
        QCOMPARE(m_log.Count(id), 0);
}

QTEST_MAIN(TestWallPageTours)
#include "tst_wallpagetours.moc"
