// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/manuladddevice.h"
#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsmainform.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/meridlogicrecords.h"
#include "sim/simsite.h"
#include "support/addthroughdialog.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/noticetexts.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const char kRecorderAddress[] = "192.168.1.108";
const char kCameraName[] = "Entrance Bullet";
const char kCameraSerial[] = "KVC4B0002";
const char kCameraAddress[] = "192.168.1.64";
const int kCountingChannels = 6;
const int kQueryMs = 30000;

// The moment the devices and the report pages take as now, so that the figures, and the screenshot, are
// the same at every hour the test runs.
QDateTime Now()
{
    return QDateTime(QDate(2024, 6, 12), QTime(15, 30));
}

int VisibleChips(QWidget* page)
{
    int chips = 0;
    for (MyFlowStatisticsInfo* chip : page->findChildren<MyFlowStatisticsInfo*>())
        chips += chip->isVisible() ? 1 : 0;
    return chips;
}

int TableRows(QWidget* page)
{
    auto* table = Child<MeridComponent::TalTableView>(page, "tableFlowStatistics");
    QAbstractItemModel* model = table->GetQtableview()->model();
    return table->isVisible() && model ? model->rowCount() : 0;
}

} // namespace

// End to end: the operator adds the site's recorder through the device list, opens People Counting from
// the home page, checks the recorder's six counting channels and queries today's and this year's flow,
// switches to the histogram, compares the entrance camera's channel, and exports the report as a PDF and
// a workbook.
class TestPeopleCount : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void flowReportOfSixChannelsWithAContrastAndExports();

private:
    // Presses "Query" and waits until the page has drawn the result (or the query ended without one).
    bool Query(FlowStatisticsMainForm* page);
    void AddDevice(DevAddWidget* devices, const char* name, const char* address);
    // Answers the export's file dialog with the path.
    void Export(FlowStatisticsMainForm* page, const QString& path);

    std::unique_ptr<E2EClient> m_client;
};

void TestPeopleCount::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPeopleCount::cleanupTestCase()
{
    m_client.reset();
}

void TestPeopleCount::AddDevice(DevAddWidget* devices, const char* name, const char* address)
{
    LXGUI::LXModalHook::SetDialogAnswerer([name, address](QDialog* dialog) {
        return qobject_cast<ManulAddDevice*>(dialog) ? AddThroughDialog(dialog, name, address) : int(QDialog::Rejected);
    });
    QTest::mouseClick(Child<QPushButton>(devices, "btnAdd"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

bool TestPeopleCount::Query(FlowStatisticsMainForm* page)
{
    // The waiting dialog runs its own loop inside the click, until the query's end closes it.
    QTest::mouseClick(Child<QPushButton>(page, "btnQuery"), Qt::LeftButton);
    return QTest::qWaitFor([page] { return !page->FlowForm()->Waiting()->isVisible(); }, KorvaneTest::WaitMs(kQueryMs));
}

void TestPeopleCount::Export(FlowStatisticsMainForm* page, const QString& path)
{
    QFile::remove(path);
    LXGUI::LXModalHook::SetDialogAnswerer([path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Child<QPushButton>(page, "btnExport"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestPeopleCount::flowReportOfSixChannelsWithAContrastAndExports()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1600, 900);

    auto* devices = qobject_cast<DevAddWidget*>(E2EClient::OpenModule(DEV_MANAGE_MODULE));
    QVERIFY(devices != nullptr);
    AddDevice(devices, kRecorderName, kRecorderAddress);
    AddDevice(devices, kCameraName, kCameraAddress);
    QTRY_COMPARE_WITH_TIMEOUT(devices->OnlineDevNumLabel()->text(), QStringLiteral("2"), 10000);
    const qint64 recorder = E2EClient::OnlineDeviceId(kRecorderName);
    const qint64 camera = E2EClient::OnlineDeviceId(kCameraName);
    QVERIFY(recorder >= 0 && camera >= 0);
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->SetClock(kRecorderSerial, Now().toMSecsSinceEpoch()));
    QVERIFY(site->SetClock(kCameraSerial, Now().toMSecsSinceEpoch()));

    auto* page = qobject_cast<FlowStatisticsMainForm*>(E2EClient::OpenModule(PERSONCOUNT_MODULE));
    QVERIFY2(page != nullptr, "People Counting did not open as its page");
    QTRY_VERIFY(page->isVisible());
    FlowStatisticsForm* flow = page->FlowForm();
    QVERIFY(flow->isVisible());
    flow->SetClock(Now);

    // Six counting channels of the recorder, checked in the module's own tree.
    MeridComponent::GroupTreeCtrl* tree = page->TreeCtrl();
    const std::vector<qint64> channels = E2EClient::VideoChannelKeys(recorder, kCountingChannels);
    QCOMPARE(int(channels.size()), kCountingChannels);
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 3, channels.back()).isValid());
    for (const qint64 channel : channels)
        QVERIFY(TreeCheckBox::Click(tree, 3, channel));
    QCOMPARE(page->GetCheckedChannels().size(), kCountingChannels);

    // Today, the whole day up to the device's hour.
    auto* period = Child<QComboBox>(flow, "cmbDateTime");
    period->setCurrentIndex(1);
    period->setCurrentIndex(0);
    auto* toHour = Child<QComboBox>(flow, "cmbTimeTo");
    toHour->setCurrentIndex(15);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    QVERIFY(Query(page));
    auto* lines = Child<MeridComponent::QLineChart>(flow, "lineChart");
    QTRY_VERIFY2(lines->isVisible(), qPrintable(NoticeTexts().join('|')));
    QVERIFY(lines->lineCount() >= 2);
    QCOMPARE(Child<QLabel>(flow, "lblRule")->text(), QStringLiteral("Hour"));
    QVERIFY(VisibleChips(flow) >= 2);
    QVERIFY(TableRows(flow) > 0);
    QVERIFY(page->GetCheckedChannels().isEmpty());

    // This Year: month buckets, the channels checked again.
    for (const qint64 channel : channels)
        QVERIFY(TreeCheckBox::Click(tree, 3, channel));
    period->setCurrentIndex(2);
    QVERIFY(Query(page));
    QTRY_VERIFY(lines->isVisible());
    QVERIFY(lines->lineCount() >= 2);
    QCOMPARE(Child<QLabel>(flow, "lblRule")->text(), QStringLiteral("Month"));
    QVERIFY(TableRows(flow) > 0);

    // The histogram shows the same lines as bars.
    auto* chartType = Child<QComboBox>(flow, "cmbImageType");
    chartType->setCurrentIndex(1);
    auto* bars = Child<MeridComponent::QBarGraph>(flow, "barChart");
    QTRY_VERIFY(bars->isVisible());
    QVERIFY(!lines->isVisible());
    QCOMPARE(bars->lineCount(), lines->lineCount());

    // A contrast line: the entrance camera's channel over the same year. Contrast compares one direction,
    // so the page leaves "All" for the entering persons' line.
    auto* contrast = Child<LXGUI::LXSwitchButton>(flow, "btnContrast");
    QTest::mouseClick(contrast, Qt::LeftButton);
    QVERIFY(contrast->isToggled());
    QTRY_VERIFY(Child<QWidget>(flow, "wgtContrast")->isVisible());
    QCOMPARE(Child<QComboBox>(flow, "cmbScreen")->currentText(), QStringLiteral("Enter"));
    QTRY_COMPARE(bars->lineCount(), 1);
    const int chipsBefore = VisibleChips(flow);
    Child<QComboBox>(flow, "cmbContrastType")->setCurrentIndex(0);
    QTest::mouseClick(Child<QComboBox>(flow, "cmbChannelTime"), Qt::LeftButton);
    QComboxDevTree* picker = flow->ContrastDevTree();
    QTRY_VERIFY(picker->isVisible());
    QTRY_VERIFY(TreeCheckBox::Shown(picker->TreeCtrl(), 2, camera).isValid());
    QVERIFY(TreeCheckBox::Click(picker->TreeCtrl(), 2, camera));
    QTest::mouseClick(picker->OkButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([flow] { return !flow->Waiting()->isVisible(); }, KorvaneTest::WaitMs(kQueryMs)));
    QTRY_VERIFY2(bars->lineCount() == 2, qPrintable(NoticeTexts().join('|')));
    QCOMPARE(VisibleChips(flow), chipsBefore + 1);

    QTest::qWait(300);
    const QString artefacts = KorvaneTestEnv::ArtefactDir();
    QVERIFY(window->grab().save(artefacts + QStringLiteral("/e2e_peoplecount.png")));

    // The report as a PDF and as a workbook, kept beside the screenshot.
    const QString pdf = artefacts + QStringLiteral("/e2e_peoplecount.pdf");
    Export(page, pdf);
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(4) == "%PDF");
    const QString workbook = artefacts + QStringLiteral("/e2e_peoplecount.xlsx");
    Export(page, workbook);
    Facetta::ZrExcelFunction reader;
    QVERIFY2(reader.OpenExcel(workbook, false), qPrintable(reader.GetErrorMsg()));
    QVERIFY(reader.GetRowCout() > 3);
    const QList<LXGUI::LXMessageNotify::Notification> notices =
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    QCOMPARE(notices.last().kind, QStringLiteral("file"));
    QCOMPARE(notices.last().text, workbook);

    // A name typed without a suffix: the report is written as the chosen filter's workbook.
    const QString typed = QDir::cleanPath(artefacts + QStringLiteral("/e2e_peoplecount_typed"));
    QFile::remove(typed + QStringLiteral(".xlsx"));
    Export(page, typed);
    QVERIFY(!QFileInfo::exists(typed));
    Facetta::ZrExcelFunction typedBook;
    QVERIFY2(typedBook.OpenExcel(typed + QStringLiteral(".xlsx"), false), qPrintable(typedBook.GetErrorMsg()));
    QVERIFY(typedBook.GetRowCout() > 3);
    const LXGUI::LXMessageNotify::Notification last =
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().last();
    QCOMPARE(last.kind, QStringLiteral("file"));
    QCOMPARE(last.text, typed + QStringLiteral(".xlsx"));
}

QTEST_MAIN(TestPeopleCount)
#include "tst_peoplecount.moc"
