// End to end: the administrator adds the site's thermal camera on the device manager page, opens the thermal
// radiometry report the way the program opens it, picks the camera's thermal channel, queries yesterday and
// ticks every point rule; the chart shows one line per rule.
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>

#include "FormView/IOTReport/radiometryreport.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "support/addthroughdialog.h"
#include "support/checkboxclick.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/screengrab.h"
#include "support/shownnode.h"

namespace {
const char kCameraName[] = "Boiler Room Thermal";
const char kCameraAddress[] = "192.168.1.180";
} // namespace

class TestHeatmapThermal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void thermalChannelQueriedAndCharted();

private:
    // Set up in initTestCase and released in cleanupTestCase, so one running client serves the
    // whole test object.
    std::unique_ptr<E2EClient> m_client;
};

void TestHeatmapThermal::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    // Start reports failure as text, and an empty string means the client is up. A failure here
    // makes Qt Test skip the test function, while cleanupTestCase still runs.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestHeatmapThermal::cleanupTestCase()
{
    // The answerer is static state of the hook, not of this object, so it is cleared before the
    // client is torn down.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestHeatmapThermal::thermalChannelQueriedAndCharted()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1440, 900);

    QVERIFY(AddOnDevicePage(kCameraName, kCameraAddress, 1));

    QContainManager* frame = QContainManager::Existing();
    QVERIFY(frame != nullptr);
    frame->OpenModuleByIndex(THM_IMAGE_MODULE, 0, false);
    // The cast gives null when the current page is of another class, so the next check also
    // catches a wrong module having opened.
    auto* page = qobject_cast<RadiometryReport*>(E2EClient::CurrentPage());
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());

    // The thermal channel of the camera: its point rules come as boxes.
    MeridComponent::GroupTreeCtrl* tree = page->TreeCtrl();
    const QModelIndex node = WaitForShownNode(tree->model(), QStringLiteral("Boiler Thermal"), 10000);
    QVERIFY(node.isValid());
    // visualRect is in viewport coordinates and is empty for a row that is not laid out, so the
    // node is scrolled into view before its centre is clicked.
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    // The click starts a wait, and the boxes are read only once it is over.
    QTRY_VERIFY(!page->Waiting()->IsWaiting());
    QList<QWidget*> boxes = Child<FlowContainer>(page, "wndRulesChk")->Widgets();
    // The count is checked first because at(2) below needs three entries.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(qobject_cast<QCheckBox*>(boxes.at(2))->text(), QStringLiteral("Unnaming"));

    // Yesterday, whole, at the 30-minute interval the page starts with.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // Both ends come from the one date read above, and a day already over gives the same span at
    // whatever hour the test runs.
    Child<LXGUI::LXDateTimeCalendar>(page, "dateTime")
        ->SetSelDate(QDateTime(yesterday, QTime(0, 0)), QDateTime(yesterday, QTime(23, 59, 59)));
    QTest::mouseClick(Child<QPushButton>(page, "btnQuery"), Qt::LeftButton);
    QTRY_VERIFY(!page->Waiting()->IsWaiting());
    ClickCheckBox(Child<QCheckBox>(page, "chkALL"));

    auto* chart = Child<MeridComponent::QLineChart>(page, "lineChart");
    QTRY_VERIFY(chart->isVisible());
    const QList<MeridComponent::lineChartData> lines = chart->getChartData();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).name, QStringLiteral("Burner"));
    // A day holds 48 half hours, and the line has one point more, as when both ends are counted:
    // 48 + 1 = 49.
    QCOMPARE(lines.at(0).points.size(), 49);
    for (const auto& line : lines)
        for (const auto& point : line.points)
            QVERIFY(point.valid);

    // The picture is taken from the screen, so the window has to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(GrabScreen(window->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_heatmap_thermal.png")));
}

QTEST_MAIN(TestHeatmapThermal)
#include "tst_heatmap_thermal.moc"
