// The client starts the local NVR program of its configuration folder.
// End to end: the client starts with two monitor plans in its store. On the live view the operator picks the
// second plan in the toolbar's list with the mouse and with the keyboard, tours it and stops the tour; the
// list keeps the pick and opens again.
#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/tabiteminfo.h"
#include "View/wndsplitconfig.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownframetag.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const QString kFirstPlan = QStringLiteral("TaskPlan 1");
const QString kSecondPlan = QStringLiteral("TaskPlan 2");

// A plan of one task whose single window shows the recorder's channel of that number.
TaskPlanInfo_t OneChannelPlan(const QString& name, qint64 recorder, int channel)
{
    MonitorTask_t task;
    task.strName = QStringLiteral("Task 1");
    task.nWindows = 1;
    task.stSplitInfo = TalClientApp().m_pWndSplitConfig->normalSplits[0];
    ChnlInfo_t entry;
    entry.strChnlId = QStringLiteral("%1$1$0$%2").arg(recorder).arg(channel).toStdString();
    entry.nStreamType = 2;
    task.mapWndChnls[0].append(entry);
    TaskPlanInfo_t plan;
    plan.strPlanName = name;
    plan.lstTasks.append(task);
    return plan;
}

// How light the lightest pixel of the widget as shown is (0 to 255): its text, on this skin's dark ground.
int LightestPixel(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            lightest = qMax(lightest, QColor(image.pixel(x, y)).lightness());
    }
    return lightest;
}

// The operator's click on the closed list; true once its popup shows.
bool OpenList(QComboBox* list)
{
    QTest::mouseClick(list, Qt::LeftButton);
    if (!QTest::qWaitFor([list] { return list->view()->isVisible(); }, 5000))
        return false;
    // The list takes no release within a double-click interval of opening, as for the opening click's own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    return true;
}
} // namespace

class TestTaskPlanChoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondPlanPickedOnStartedClientHoldsThroughTour();

private:
    std::unique_ptr<E2EClient> m_client;
    qint64 m_recorder = -1;
};

void TestTaskPlanChoice::initTestCase()
{
    m_client.reset(new E2EClient);
    QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager;
    QVERIFY(store != nullptr);
    QCOMPARE(store->AddTaskPlan(OneChannelPlan(kFirstPlan, m_recorder, 0)), 0);
    QCOMPARE(store->AddTaskPlan(OneChannelPlan(kSecondPlan, m_recorder, 2)), 0);
    // Both plans are in the store the client reads when it starts.
    failure = m_client->Restart();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QStringList plans;
    TalClientApp().m_pTaskPlanSchemeManager->GetAllPlanNames(&plans);
    QCOMPARE(plans, (QStringList{kFirstPlan, kSecondPlan}));
}

void TestTaskPlanChoice::cleanupTestCase()
{
    m_client.reset();
}

void TestTaskPlanChoice::secondPlanPickedOnStartedClientHoldsThroughTour()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::ClickHomeTile(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QPreviewToolBar* toolbar = live->GetPreviewToolBar();
    QVERIFY(toolbar != nullptr);
    auto* list = toolbar->findChild<QComboBox*>(QStringLiteral("cmbScale_2"));
    auto* start = toolbar->findChild<PixmapButtonEx*>(QStringLiteral("btnTour_1"));
    auto* stop = toolbar->findChild<PixmapButtonEx*>(QStringLiteral("btnTour_2"));
    QVERIFY(list != nullptr && start != nullptr && stop != nullptr);
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), kFirstPlan);

    // The mouse: the list opens and the second entry is clicked.
    QVERIFY(OpenList(list));
    QAbstractItemView* view = list->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(list->model()->index(1, 0)).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), kSecondPlan);
    QCOMPARE(live->GetPlanPosition(), 1);

    // The keyboard: back to the first with Up and Return, then the second with Down and Return.
    for (const auto& pick : {qMakePair(Qt::Key_Up, kFirstPlan), qMakePair(Qt::Key_Down, kSecondPlan)}) {
        QVERIFY(OpenList(list));
        QTest::keyClick(view, pick.first);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(list->currentText(), pick.second);
    }
    QCOMPARE(live->GetPlanPosition(), 1);

    // The tour plays the picked plan; meanwhile the list is closed to the operator.
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY(live->IsTouring());
    QRealPlayCtrl* video = live->GetPlayCtrl();
    QTRY_COMPARE_WITH_TIMEOUT(ShownChannelOf(video, 0, kRecorderSerial), 2, 15000);
    QVERIFY(!list->isEnabled());
    // It looks shut: its text is dimmed.
    QVERIFY2(LightestPixel(list) < 160, qPrintable(QString::number(LightestPixel(list))));
    QTest::mouseClick(list, Qt::LeftButton);
    QVERIFY(!view->isVisible());
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplanchoice_tour.png")));

    // After the tour the list is the operator's again: it opens, and it still holds the pick.
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(!live->IsTouring());
    QVERIFY(list->isEnabled());
    QVERIFY2(LightestPixel(list) > 200, qPrintable(QString::number(LightestPixel(list))));
    QCOMPARE(list->currentText(), kSecondPlan);
    QVERIFY(OpenList(list));
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplanchoice.png")));
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), kSecondPlan);
    QCOMPARE(live->GetPlanPosition(), 1);
}

QTEST_MAIN(TestTaskPlanChoice)
#include "tst_taskplanchoice.moc"
