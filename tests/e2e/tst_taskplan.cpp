// The client starts the local NVR program of its configuration folder.
// End to end: the operator opens the tour page, creates a plan with one task of four windows bound to four
// channels of the site's recorder, then starts the tour on the live view, which shows the four channels.
#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

#include "RealPlayCtrl/TaskEdit/qaddtaskbox.h"
#include "RealPlayCtrl/TaskEdit/qmonitortaskplanbasedlg.h"
#include "RealPlayCtrl/TaskEdit/qtaskarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskbutton.h"
#include "RealPlayCtrl/TaskEdit/qtaskplanarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaneditor.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaniconbutton.h"
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownframetag.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";

// The recorder's channel a window shows, read from the frame tag in its pixels; -1 for none of its frames.
int ChannelShown(QRealPlayCtrl* ctrl, int wnd)
{
    return ShownChannelOf(ctrl, wnd, kRecorderSerial);
}
} // namespace

class TestTaskPlan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void planMadeOnTourPageToursTheLiveView();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestTaskPlan::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTaskPlan::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestTaskPlan::planMadeOnTourPageToursTheLiveView()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    TaskPlanSchemeManager* store = app.m_pTaskPlanSchemeManager;
    QVERIFY(store != nullptr);

    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);

    // The tour page: a new plan, then a task whose four windows show channels 4 to 1 of the recorder.
    auto* page = dynamic_cast<QMonitorTaskPlanBaseDlg*>(E2EClient::OpenModule(TOUR_MODULE));
    QVERIFY(page != nullptr && page->Editor() != nullptr);
    QVERIFY(page->isVisible());
    QTaskPlanEditor* editor = page->Editor();
    QTest::mouseClick(editor->PlanList()->AddButton(), Qt::LeftButton);
    QStringList plans;
    store->GetAllPlanNames(&plans);
    QCOMPARE(plans, QStringList{QStringLiteral("TaskPlan 1")});
    QCOMPARE(editor->TaskArea()->GetTaskPlanName(), QStringLiteral("TaskPlan 1"));

    const int order[4] = {3, 2, 1, 0};
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* task = qobject_cast<QTaskWindow*>(dialog);
        if (task == nullptr)
            return 0;
        for (int wnd = 0; wnd < 4; ++wnd)
            task->BindChannel(E2EClient::ChannelKey(recorder, 1, order[wnd]), wnd);
        task->OnSave();
        return task->result();
    });
    QTest::mouseClick(editor->TaskArea()->AddTile()->Button(), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    TaskPlanInfo_t plan;
    QCOMPARE(store->GetTaskPlan(QStringLiteral("TaskPlan 1"), &plan), 0);
    QCOMPARE(plan.lstTasks.size(), 1);
    QCOMPARE(plan.lstTasks.first().nWindows, 4);
    QTRY_VERIFY(editor->TaskArea()->Tiles().size() == 1 && editor->TaskArea()->Tiles().first()->isVisible());
    QTest::qWait(50);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplan_editor.png")));

    // The live view: the plan is offered on the toolbar, the tour starts and fills the four windows.
    // The home page closed when the tour page opened from it; the main frame opens Live View beside it.
    app.m_pHomePage->OpenModule(REALPLAY_MODULE, window, false);
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::CurrentPage());
    QVERIFY(live != nullptr);
    QPreviewToolBar* toolbar = live->GetPreviewToolBar();
    QVERIFY(toolbar != nullptr);
    auto* start = toolbar->findChild<PixmapButtonEx*>(QStringLiteral("btnTour_1"));
    QVERIFY(start != nullptr && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY(live->IsTouring());
    QRealPlayCtrl* video = live->GetPlayCtrl();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int wnd = 0; wnd < 4; ++wnd) {
                if (ChannelShown(video, wnd) != order[wnd])
                    return false;
            }
            return true;
        }(),
        15000);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplan.png")));

    // The tour stops; a second plan arrives in the store; the operator picks it in the toolbar's list.
    auto* stop = toolbar->findChild<PixmapButtonEx*>(QStringLiteral("btnTour_2"));
    QVERIFY(stop != nullptr && stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(!live->IsTouring());
    TaskPlanInfo_t second = plan;
    second.strPlanName = QStringLiteral("TaskPlan 2");
    QCOMPARE(store->AddTaskPlan(second), 0);
    auto* list = toolbar->findChild<QComboBox*>(QStringLiteral("cmbScale_2"));
    QVERIFY(list != nullptr);
    QTRY_COMPARE(list->count(), 2);
    QTest::mouseClick(list, Qt::LeftButton);
    QTRY_VERIFY(list->view()->isVisible());
    // The list takes no release within a double-click interval of opening, as for the opening click's own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = list->model()->index(1, 0);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, Qt::NoModifier, list->view()->visualRect(item).center());
    QTRY_COMPARE(list->currentText(), QStringLiteral("TaskPlan 2"));
    // The pick holds through a tour of it and a change of the store.
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY(live->IsTouring());
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(!live->IsTouring());
    QCOMPARE(list->currentText(), QStringLiteral("TaskPlan 2"));
    TaskPlanInfo_t third = plan;
    third.strPlanName = QStringLiteral("TaskPlan 3");
    QCOMPARE(store->AddTaskPlan(third), 0);
    QTRY_COMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QStringLiteral("TaskPlan 2"));
}

QTEST_MAIN(TestTaskPlan)
#include "tst_taskplan.moc"
