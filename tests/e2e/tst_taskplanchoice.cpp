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
#include "orvessastyle.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownframetag.h"
#include "support/testdeadline.h"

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

// How light the lightest pixel of the list's text field as shown is (0 to 255): its text, on this skin's dark
// ground. The drop-down arrow beside it is left out: the style draws it etched when the list is disabled.
int LightestTextPixel(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QImage image = list->grab(field).toImage();
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            lightest = qMax(lightest, QColor(image.pixel(x, y)).lightness());
    }
    return lightest;
}

// The operator's hand: the mouse moves onto the point and clicks there, through the widget's window as the
// window system delivers it, so that an open list's popup and the application's filters see it as they see a
// real click.
void ClickAt(QWidget* widget, const QPoint& at)
{
    QWindow* window = widget->window()->windowHandle();
    const QPoint point = widget->mapTo(widget->window(), at);
    QTest::mouseMove(window, point);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

// A click on the closed list; true once its popup shows. The operator's next click comes later than a double
// click would: the popup takes a release sooner than that after the opening press, without a move in between,
// for the opening click's own and ignores it.
bool OpenList(QComboBox* list)
{
    ClickAt(list, list->rect().center());
    if (!QTest::qWaitFor([list] { return list->view()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    return true;
}

// A key pressed and released while the list's popup is open, which then has the keyboard.
void KeyOnOpenList(QComboBox* list, Qt::Key key)
{
    QTest::keyClick(list->view()->window()->windowHandle(), key);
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
    // The program's own style, as its entry sets it: it decides how a list's popup opens and follows the mouse.
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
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
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), kFirstPlan);

    // The mouse: the list opens and the second entry is clicked.
    QVERIFY(OpenList(list));
    QAbstractItemView* view = list->view();
    ClickAt(view->viewport(), view->visualRect(list->model()->index(1, 0)).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), kSecondPlan);
    QCOMPARE(live->GetPlanPosition(), 1);

    // The keyboard: back to the first with Up and Return, then the second with Down and Return.
    for (const auto& pick : {qMakePair(Qt::Key_Up, kFirstPlan), qMakePair(Qt::Key_Down, kSecondPlan)}) {
        QVERIFY(OpenList(list));
        KeyOnOpenList(list, pick.first);
        KeyOnOpenList(list, Qt::Key_Return);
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
    QVERIFY2(LightestTextPixel(list) < 160, qPrintable(QString::number(LightestTextPixel(list))));
    ClickAt(list, list->rect().center());
    QVERIFY(!view->isVisible());
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplanchoice_tour.png")));

    // After the tour the list is the operator's again: it opens, and it still holds the pick.
    QTest::mouseClick(stop, Qt::LeftButton);
    QTRY_VERIFY(!live->IsTouring());
    QVERIFY(list->isEnabled());
    QVERIFY2(LightestTextPixel(list) > 200, qPrintable(QString::number(LightestTextPixel(list))));
    QCOMPARE(list->currentText(), kSecondPlan);
    QVERIFY(OpenList(list));
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplanchoice.png")));
    KeyOnOpenList(list, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), kSecondPlan);
    QCOMPARE(live->GetPlanPosition(), 1);
}

QTEST_MAIN(TestTaskPlanChoice)
#include "tst_taskplanchoice.moc"
