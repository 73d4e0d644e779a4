// The thermal radiometry report against a simulated thermal camera, driven as the operator drives it: the
// channel clicked in the tree, the rule boxes, the range limits of each interval, the drawn lines in
// Celsius and Fahrenheit, unticking lines, a reading the camera pushes, refusals and the picture export.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "FormView/IOTReport/radiometryreport.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/checkboxclick.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/sdkdevice.h"
#include "support/treecheckbox.h"

namespace {
// All four rules sit on channel 1, the second video channel. Three are of type 1 and one of type
// 2, so switching the kind changes the list; the rule with the empty name and -2 degrees covers
// both the substitute name and readings below zero.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Kiln Thermal" serial="RAD-TH-1" address="10.7.0.5" port="37777" typeCode="18"
          thermal="true">
    <User name="admin" password="pw"/>
    <VideoChannel name="Kiln Visible"/>
    <VideoChannel name="Kiln Thermal"/>
    <RadiometryRule channel="1" key1="1" key2="1" type="1" name="Door" temperature="40"/>
    <RadiometryRule channel="1" key1="1" key2="2" type="1" name="" temperature="-2"/>
    <RadiometryRule channel="1" key1="1" key2="3" type="1" name="Flue" temperature="60"/>
    <RadiometryRule channel="1" key1="1" key2="4" type="2" name="Belt" temperature="25"/>
  </Device>
</SimSite>
)";
// Has to equal the serial in the XML above, because scripted answers and pushed readings are
// addressed to the camera by it.
const char kSerial[] = "RAD-TH-1";

// Counts seconds from yesterday's midnight, so the ranges built from it lie in the past at
// whatever hour the test runs.
QDateTime Yesterday(int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).addSecs(hour * 3600 + minute * 60 + second);
}
} // namespace

// The simulated site and the SDK entity are started once for all tests, while each test gets a new
// page. State that outlives a page, such as hooks and scripted answers, is therefore put back in
// cleanup().
class TestRadiometryReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void channelClickListsRulesOfTheKind();
    void allBoxFollowsAndLeadsTheRuleBoxes();
    void queryNeedsAChannel();
    void rangeLimits_data();
    void rangeLimits();
    void tickingBeforeDataAsksAgain();
    void linesInEitherUnitAndUntickedLinesRenumber();
    void pushedReadingsReplaceTheLines();
    void refusalsAndMissingModule();
    void exportKeepsTheFileOnFailure();

private:
    // Looks a widget up by its object name. The result is null when name or type does not match,
    // and the callers use it unchecked, so renaming a widget in the page means renaming it here.
    template <class T> T* Child(const char* name) const { return m_page->findChild<T*>(QString::fromLatin1(name)); }
    void ClickChannel();
    void SetRange(int intervalIndex, const QDateTime& start, const QDateTime& end);
    QList<QCheckBox*> Boxes() const;
    QStringList BoxTexts() const;
    QStringList LineNames() const;
    void Make(OrbSdk::IORBSDKDataQuery* module);

    LogicSite m_site;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKDataQuery* m_module = nullptr;
    std::unique_ptr<RadiometryReport> m_page;
    // The texts the page passed to its notify service, in order. Tests compare the whole list, so
    // an unexpected extra notice fails them too.
    QStringList m_notices;
    qint64 m_thermal = -1;
};

void TestRadiometryReport::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Kiln Thermal", "10.7.0.5"}}, false));
    m_thermal = m_site.Id(0);
    OrbSdk::ORBSDKFactory::SetConfigPath(m_site.Env().ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    // The cast yields null if the module is absent or of another type; the check below then stops
    // the run before a page is built on it.
    m_module = dynamic_cast<OrbSdk::IORBSDKDataQuery*>(m_entity->GetModule(101));
    QVERIFY(m_module);
    AddSdkDevice(m_entity, m_thermal, kSerial, "10.7.0.5",
                 {m_site.ChannelOf(0, MeridLogic::ChannelVideo, 0), m_site.ChannelOf(0, MeridLogic::ChannelVideo, 1)},
                 "admin");
}

void TestRadiometryReport::cleanupTestCase()
{
    // The entity goes before the logic is stopped, the reverse of the order in which they were
    // started.
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_site.StopLogic();
}

// Builds the page around the given module; a null module stands for an SDK without data queries.
// When a page already exists, the new one is constructed before reset() destroys the old one.
void TestRadiometryReport::Make(OrbSdk::IORBSDKDataQuery* module)
{
    RadiometryReport::Services services;
    services.dataQuery = module;
    services.devices = LogicSite::Logic();
    // The lambda captures this and stays with the page, so notices that arrive later from the
    // event loop are recorded as well.
    services.notify = [this](const QString&, const QString& text, int) { m_notices.append(text); };
    m_page.reset(new RadiometryReport(services));
    m_page->resize(1073, 851);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestRadiometryReport::init()
{
    m_notices.clear();
    Make(m_module);
}

void TestRadiometryReport::cleanup()
{
    m_page.reset();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // A default answer takes back the failure that refusalsAndMissingModule() scripts. Since
    // cleanup() also runs after a failed test, the next test starts with a camera that answers.
    Sim::Site::Instance()->SetRequestAnswer(kSerial, "QueryRadiometryData", Sim::RequestAnswer());
}

// Selects the thermal channel with a real click and returns once the page has stopped waiting.
// Most tests start with it, because a query without a channel is refused.
void TestRadiometryReport::ClickChannel()
{
    MeridComponent::GroupTreeCtrl* tree = m_page->TreeCtrl();
    const qint64 channel = m_site.ChannelOf(0, MeridLogic::ChannelVideo, 1);
    QModelIndex node;
    // The assignment sits inside the polled condition, so the index is looked up again on each try
    // until the tree shows the node.
    QTRY_VERIFY((node = TreeCheckBox::Shown(tree, 3, channel)).isValid());
    // Scrolling must come before visualRect(): the rectangle of a row out of view lies outside the
    // viewport, and the click would miss it.
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    // The click waits for the camera's answer in the waiting widget's loop.
    QTRY_VERIFY(!m_page->Waiting()->IsWaiting());
}

// The interval is given as a combo box index: 0 to 3 select 5, 10, 20 and 30 minutes.
void TestRadiometryReport::SetRange(int intervalIndex, const QDateTime& start, const QDateTime& end)
{
    Child<QComboBox>("cmbInrerval")->setCurrentIndex(intervalIndex);
    Child<LXGUI::LXDateTimeCalendar>("dateTime")->SetSelDate(start, end);
}

// Reads the boxes afresh on each call, since a channel click or a change of kind gives the page
// another list. Tests call it again instead of keeping the pointers.
QList<QCheckBox*> TestRadiometryReport::Boxes() const
{
    QList<QCheckBox*> boxes;
    for (QWidget* widget : Child<FlowContainer>("wndRulesChk")->Widgets())
        boxes.append(qobject_cast<QCheckBox*>(widget));
    return boxes;
}

QStringList TestRadiometryReport::BoxTexts() const
{
    QStringList texts;
    for (QCheckBox* box : Boxes())
        texts.append(box->text());
    return texts;
}

// Gives the names in the chart's own order, which is the order in which the lines were added and
// can differ from that of the boxes.
QStringList TestRadiometryReport::LineNames() const
{
    QStringList names;
    for (const auto& line : Child<MeridComponent::QLineChart>("lineChart")->getChartData())
        names.append(line.name);
    return names;
}

void TestRadiometryReport::channelClickListsRulesOfTheKind()
{
    ClickChannel();
    // The rule with the empty name is listed as "Unnaming", and "Belt" is left out because it is
    // of type 2.
    QCOMPARE(BoxTexts(), QStringList({"Door", "Unnaming", "Flue"}));
    QVERIFY(Child<QCheckBox>("chkALL")->isVisible());
    QCOMPARE(Boxes().at(2)->property("usedcolorindex").toInt(), 2);

    // The second kind has a single rule, and with one box the "All" box is hidden.
    Child<QComboBox>("cmbStatisticalType")->setCurrentIndex(1);
    QCOMPARE(BoxTexts(), QStringList({"Belt"}));
    QVERIFY(!Child<QCheckBox>("chkALL")->isVisible());
}

void TestRadiometryReport::allBoxFollowsAndLeadsTheRuleBoxes()
{
    ClickChannel();
    auto* all = Child<QCheckBox>("chkALL");
    const auto checked = [this] {
        QList<bool> states;
        for (QCheckBox* box : Boxes())
            states.append(box->isChecked());
        return states;
    };
    ClickCheckBox(Boxes().at(1));
    QCOMPARE(all->checkState(), Qt::PartiallyChecked);
    // A three-state QCheckBox steps from partly checked to checked, so this click completes the
    // selection instead of clearing it.
    ClickCheckBox(all);
    QCOMPARE(all->checkState(), Qt::Checked);
    QCOMPARE(checked(), QList<bool>({true, true, true}));
    ClickCheckBox(all);
    QCOMPARE(all->checkState(), Qt::Unchecked);
    QCOMPARE(checked(), QList<bool>({false, false, false}));
    // Once partly checked, "All" has three states: from unchecked a click checks every box.
    ClickCheckBox(all);
    QCOMPARE(all->checkState(), Qt::Checked);
    QCOMPARE(checked(), QList<bool>({true, true, true}));
    // No query was accepted yet: nothing is drawn.
    QVERIFY(LineNames().isEmpty());
}

void TestRadiometryReport::queryNeedsAChannel()
{
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    QCOMPARE(m_notices, QStringList({"Please select channel first."}));
}

void TestRadiometryReport::rangeLimits_data()
{
    QTest::addColumn<int>("intervalIndex");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("interval");
    // The last column is what Interval() returns after the click: a range that is too long or
    // empty leaves -1, while one that is merely too short keeps the chosen interval. The upper
    // limit itself is allowed: 21600 seconds pass at 5 minutes, 21601 do not.
    QTest::newRow("6 h at 5 minutes") << 0 << 6 * 3600 << QString() << 5;
    QTest::newRow("6 h 1 s at 5 minutes") << 0 << 6 * 3600 + 1 << "Search time can not be more than 6 hours" << -1;
    QTest::newRow("12 h 1 s at 10 minutes") << 1 << 12 * 3600 + 1 << "Search time can not be more than 12 hours"
                                            << -1;
    QTest::newRow("24 h at 30 minutes") << 3 << 24 * 3600 << QString() << 30;
    QTest::newRow("24 h 1 s at 20 minutes") << 2 << 24 * 3600 + 1 << "Search time can not be more than 24 hours"
                                            << -1;
    QTest::newRow("4 minutes at 5") << 0 << 4 * 60 << "Search time can not be less than 5 minutes" << 5;
    // With 0 seconds the start equals the end. The range is also shorter than the interval, but
    // the notice about the order of the times wins.
    QTest::newRow("start at the end") << 3 << 0 << "Start time must be less than the end time" << -1;
}

void TestRadiometryReport::rangeLimits()
{
    QFETCH(int, intervalIndex);
    QFETCH(int, seconds);
    QFETCH(QString, notice);
    ClickChannel();
    SetRange(intervalIndex, Yesterday(0), Yesterday(0).addSecs(seconds));
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->Waiting()->IsWaiting());
    QCOMPARE(m_notices, notice.isEmpty() ? QStringList() : QStringList({notice}));
    QTEST(m_page->Interval(), "interval");
    // The chart is shown only after an accepted query, so its visibility must agree with the
    // absence of a notice.
    QCOMPARE(Child<QWidget>("lineChart")->isVisible(), notice.isEmpty());
}

void TestRadiometryReport::tickingBeforeDataAsksAgain()
{
    // A range shorter than the interval is refused but keeps the interval: a ticked box then asks for the
    // data again, without the waiting widget, and its line comes with the answer.
    ClickChannel();
    // Four minutes at the 5-minute interval: refused, yet Interval() is then 5 and no longer -1,
    // which is what lets the tick below send a request.
    SetRange(0, Yesterday(1), Yesterday(1, 4));
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    QCOMPARE(m_notices, QStringList({"Search time can not be less than 5 minutes"}));
    ClickCheckBox(Boxes().at(0));
    QVERIFY(!m_page->Waiting()->IsWaiting());
    auto* chart = Child<MeridComponent::QLineChart>("lineChart");
    // No waiting widget marks the end of this request, so the test polls until the line appears.
    QTRY_COMPARE(LineNames(), QStringList({"Door"}));
    QVERIFY(chart->isVisible());
    // A second click on the same channel asks for the rules again: the same boxes come back.
    ClickChannel();
    QCOMPARE(BoxTexts(), QStringList({"Door", "Unnaming", "Flue"}));
}

void TestRadiometryReport::linesInEitherUnitAndUntickedLinesRenumber()
{
    ClickChannel();
    SetRange(3, Yesterday(0), Yesterday(6));
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->Waiting()->IsWaiting());
    QVERIFY(m_notices.isEmpty());

    ClickCheckBox(Child<QCheckBox>("chkALL"));
    QCOMPARE(LineNames(), QStringList({"Door", "Unnaming", "Flue"}));
    auto* chart = Child<MeridComponent::QLineChart>("lineChart");
    // A copy taken before the unit changes; the comparisons below depend on it still holding the
    // Celsius values in the first line order.
    const QList<MeridComponent::lineChartData> celsius = chart->getChartData();
    // Six hours at 30 minutes are 12 steps, hence 13 grid times with both ends counted.
    QCOMPARE(celsius.at(0).points.size(), 13);
    for (const auto& point : celsius.at(2).points) {
        QVERIFY(point.valid);
        QVERIFY(point.value > 55 && point.value < 65);
    }
    // The unnamed rule reads below zero: the axis reaches down past it.
    QVERIFY(m_page->YMin() < 0);

    QTest::mouseClick(Child<QRadioButton>("rdbFahrenheit"), Qt::LeftButton);
    const QList<MeridComponent::lineChartData> fahrenheit = chart->getChartData();
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < celsius.at(line).points.size(); ++i)
            QVERIFY(qAbs(fahrenheit.at(line).points.at(i).value - (celsius.at(line).points.at(i).value * 1.8 + 32)) < 1e-6);
    }
    // A box ticked again in Fahrenheit draws from the Celsius samples.
    ClickCheckBox(Boxes().at(0));
    ClickCheckBox(Boxes().at(0));
    // Unticking and ticking "Door" moved its line from index 0 to the end. That is why index 2 is
    // compared with index 0 of the earlier copy next.
    QCOMPARE(LineNames(), QStringList({"Unnaming", "Flue", "Door"}));
    QVERIFY(qAbs(chart->getChartData().at(2).points.at(4).value - fahrenheit.at(0).points.at(4).value) < 1e-4);

    QTest::mouseClick(Child<QRadioButton>("rdbCentigrade"), Qt::LeftButton);
    QVERIFY(qAbs(chart->getChartData().at(1).points.at(7).value - celsius.at(2).points.at(7).value) < 1e-4);

    // Unticking the line at index 0 moves the others down: unticking "Door" (now last) still finds its line.
    ClickCheckBox(Boxes().at(1));
    // The box at index 1 belonged to the line at chart index 0, so box and line positions no
    // longer agree here.
    QCOMPARE(LineNames(), QStringList({"Flue", "Door"}));
    ClickCheckBox(Boxes().at(0));
    QCOMPARE(LineNames(), QStringList({"Flue"}));
    QCOMPARE(Child<QCheckBox>("chkALL")->checkState(), Qt::PartiallyChecked);
}

void TestRadiometryReport::pushedReadingsReplaceTheLines()
{
    ClickChannel();
    SetRange(0, Yesterday(2), Yesterday(3));
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->Waiting()->IsWaiting());
    ClickCheckBox(Boxes().at(2));
    auto* chart = Child<MeridComponent::QLineChart>("lineChart");
    QCOMPARE(chart->getChartData().size(), 1);
    // One hour at 5 minutes gives 12 steps and 13 grid times.
    QCOMPARE(chart->getChartData().at(0).points.size(), 13);

    // The camera pushes its readings of 02:31: only the grid time 02:30 shows a value now.
    QVERIFY(Sim::Site::Instance()->ReportRadiometry(kSerial, Yesterday(2, 31, 20).toMSecsSinceEpoch()));
    // The first point was valid after the query, so its turning invalid is the sign that the
    // pushed reading has arrived.
    QTRY_COMPARE(chart->getChartData().at(0).points.at(0).valid, false);
    const auto points = chart->getChartData().at(0).points;
    // Grid time 02:30 is index 6, 30 minutes divided by 5. The reading at 02:31:20 is 80 seconds
    // after it and 220 before 02:35, so with half an interval of 150 seconds no other point takes
    // it.
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(points.at(i).valid, i == 6);
    QVERIFY(points.at(6).value > 55 && points.at(6).value < 65);
    QVERIFY(m_notices.isEmpty());

    // A minute outside the range takes nothing: "No data!".
    QVERIFY(Sim::Site::Instance()->ReportRadiometry(kSerial, Yesterday(5).toMSecsSinceEpoch()));
    QTRY_COMPARE(m_notices, QStringList({"No data!"}));
}

void TestRadiometryReport::refusalsAndMissingModule()
{
    ClickChannel();
    Sim::RequestAnswer fail;
    fail.mode = Sim::RequestAnswer::Fail;
    // Set only after the channel click, so the rules are already listed and the query below is the
    // request that meets the failure.
    Sim::Site::Instance()->SetRequestAnswer(kSerial, "QueryRadiometryData", fail);
    SetRange(3, Yesterday(0), Yesterday(6));
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    QTRY_VERIFY(!m_page->Waiting()->IsWaiting());
    QCOMPARE(m_notices, QStringList({"No data!"}));

    // Without the SDK's data-query module nothing is sent and the operator is told.
    m_notices.clear();
    // Replaces the page that init() made with one that has no module.
    Make(nullptr);
    ClickChannel();
    QCOMPARE(m_notices, QStringList({"Query data failed!"}));
    QVERIFY(Boxes().isEmpty());
    // Nor does a query wait out the time-out for an answer that cannot come.
    SetRange(3, Yesterday(0), Yesterday(6));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Child<QWidget>("btnQuery"), Qt::LeftButton);
    // The click returns only when the page has dealt with it, so the elapsed time shows whether it
    // sat waiting.
    QVERIFY(clock.elapsed() < 5000);
    // One notice comes from the channel click and one from the query.
    QCOMPARE(m_notices, QStringList({"Query data failed!", "Query data failed!"}));
}

void TestRadiometryReport::exportKeepsTheFileOnFailure()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("chart.png"));
    QString answer = good;
    // The answerer holds answer by reference, so changing the variable below redirects the next
    // file dialog. Any other dialog is rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([&answer](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->selectFile(answer);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Child<QWidget>("btnExport"), Qt::LeftButton);
    // The picture has a fixed size that does not follow the page, which is 1073 by 851 here. An
    // unreadable file would give an empty size and fail as well.
    QCOMPARE(QImage(good).size(), QSize(1280, 800));
    QVERIFY(m_notices.isEmpty());

    // A suffix no picture format has: the save fails, the existing file stays as it was.
    const QString kept = dir.filePath(QStringLiteral("chart.xyz"));
    QFile existing(kept);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    answer = kept;
    QTest::mouseClick(Child<QWidget>("btnExport"), Qt::LeftButton);
    QCOMPARE(m_notices, QStringList({"Export failed!\nUnsupported image format"}));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    // Reading the old bytes back shows that the failed export neither truncated nor replaced the
    // file.
    QCOMPARE(existing.readAll(), QByteArray("kept"));
}

// The page is made of widgets, so this test needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestRadiometryReport)
#include "tst_radiometryreport.moc"
