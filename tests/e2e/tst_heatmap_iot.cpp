// The IoT report as the operator reaches it in the running client: the site's IoT host added through the
// device list, the page opened the way the frame opens module 9, the host chosen in the page's tree, a
// day of readings listed and exported, a reading played back, and the chart of the day.

#include <QtTest>

#include <QFileDialog>
#include <QPushButton>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qminidevrecordplayer.h"
#include "FormView/IOTReport/iotreport.h"
#include "FormView/IOTReport/iotreportform.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"

namespace {
const char kHostName[] = "Server Room Sensors";
const char kHostAddress[] = "192.168.1.170";
} // namespace

class TestHeatmapIot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void reportOfTheServerRoom();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestHeatmapIot::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestHeatmapIot::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestHeatmapIot::reportOfTheServerRoom()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1440, 900);

    const qint64 host = E2EClient::AddThroughDeviceList(kHostName, kHostAddress);
    QVERIFY(host > 0);

    // Module 9 is not on the home page: the frame opens it by its index.
    QContainManager* frame = QContainManager::Existing();
    QVERIFY(frame != nullptr);
    frame->OpenModuleByIndex(IOT_MODULE, 0, false);
    auto* page = qobject_cast<IOTReport*>(E2EClient::CurrentPage());
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    IOTReportForm* ui = page->Form();

    MeridComponent::GroupTreeCtrl* tree = page->GroupTree();
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = TreeCheckBox::Shown(tree, 2, host)).isValid(), 10000);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    QTRY_COMPARE(page->SensorInfos().size(), 4);
    QCOMPARE(ui->cmbAccessPoint->count(), 3);

    // Yesterday, every sensor: a reading of each of the four every 5 minutes, listed ten to a page.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    ui->dateTime->SetSelDate(QDateTime(yesterday, QTime(0, 0)), QDateTime(yesterday, QTime(23, 59, 59)));
    // Counted on the page's thread, the end comes after every batch the page has taken.
    int finished = 0;
    const auto counting = connect(page, &IOTReport::SignalQueryFinish, page, [&finished] { ++finished; });
    QTest::mouseClick(ui->btnQuery, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 10000);
    QCOMPARE(page->SensorData().size(), 4 * 289);   // with today's midnight, half a minute past the end
    QCOMPARE(ui->ptvDataTablelist->GetTotalPage(), 4 * 289 / 10 + 1);

    const QString book = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_heatmap_iot.xlsx");
    QFile::remove(book);
    LXGUI::LXModalHook::SetDialogAnswerer([book](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->selectFile(book);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(ui->btnExport, Qt::LeftButton);
    Facetta::ZrExcelFunction read;
    QVERIFY(read.OpenExcel(book, false));
    QCOMPARE(read.GetRowCout(), 1 + 4 * 289);
    QCOMPARE(read.GetCellValue(2, 3), QStringLiteral("TempSensor"));

    // The first row's PlayBack: the recording of its preview channel around the reading, from the device.
    LXGUI::LXTableView* view = ui->ptvDataTablelist->GetQtableview();
    auto* playBack = qobject_cast<ACSListOperationBtn*>(view->indexWidget(view->model()->index(0, 7)));
    QVERIFY(playBack != nullptr);
    bool deviceTab = false;
    int64_t start = 0;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* player = qobject_cast<QAlarmEventPlayer*>(dialog);
        if (player == nullptr)
            return int(QDialog::Rejected);
        auto* btnDev = player->findChild<QPushButton*>(QStringLiteral("btnDev"));
        deviceTab = btnDev != nullptr && btnDev->isChecked() && player->GetDevPlayer()->isVisible();
        start = player->GetDevPlayer()->GetStartTime();
        player->close();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(playBack->GetFirstButton(), Qt::LeftButton);
    QVERIFY(deviceTab);
    QCOMPARE(start, page->SensorData().at(0).nTime - 5);

    // The chart of the day's temperatures: a line per named sensor of the host (its humidity sensors' lines
    // hold no point).
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    ui->cmbDisplayType->setCurrentIndex(1);
    QTest::mouseClick(ui->btnQuery, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished, 2, 10000);
    disconnect(counting);
    QTRY_VERIFY(ui->lineChart->isVisible());
    const QList<MeridComponent::lineChartData> lines = ui->lineChart->getChartData();
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).points.at(0).valid);
    QVERIFY(!lines.at(1).points.at(0).valid);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_heatmap_iot.png")));
}

QTEST_MAIN(TestHeatmapIot)
#include "tst_heatmap_iot.moc"
