// The two people-counting report pages as built offscreen: the forms' widgets, captions and sizes, how the
// flow page's rows share height, what construction fills and hides, the default picture (and the text the
// picture label keeps without it), the period pop-up, and the channel names the pages show.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "lxgui/lxcalendarex.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"

namespace {
// One recorder with four video channels, numbered from 0, so channelDisplayNames can ask for 0 and
// 2 and find that 99 is past the end. The device name and address are repeated in initTestCase,
// and the name again in the expected channel names, so they change together.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall NVR" serial="FORM-NVR-1" address="10.6.1.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Door"/>
  </Device>
</SimSite>
)";

// 16777215 is Qt's own maximum for a widget with no limit set. Rows that limit one direction write
// the number out: QSize(16777215, 25) leaves the width free and stops the height at 25.
const QSize kMax(16777215, 16777215);

// Builds a channel id in the form the name functions take apart at the "$" signs. Device 5 and
// channel number 2 give "5$1$0$2"; the two middle parts are the same for every id made here.
QString Id(qint64 device, int number)
{
    return QStringLiteral("%1$1$0$%2").arg(device).arg(number);
}

// The texts in index order, so that one comparison with a list checks the number, the order and
// the wording of the items. A combo without items gives an empty list.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Data rows name their page by a word because the pages themselves are built anew for each row and
// do not exist yet when the rows are written. Any word other than "flow" gives the stay-time page.
QWidget* Page(const QString& page, QWidget* flow, QWidget* stay)
{
    return page == QLatin1String("flow") ? flow : stay;
}

} // namespace

class TestReportPageForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void formsHoldTheirWidgets_data();
    void formsHoldTheirWidgets();
    void flowChartAreaTakesTheExtraHeight();
    void constructionFillsCombos_data();
    void constructionFillsCombos();
    void constructionHidesRows_data();
    void constructionHidesRows();
    void hourCombosAndPeriodEdits();
    void defaultPictureReplacesPicText();
    void periodEditReleaseOpensTheList();
    void channelDisplayNames();
    void lineColours();
    void savePictures();

private:
    // Declared before the pages, so it is destroyed after them.
    LogicSite m_site;
    qint64 m_hall = -1;
    // The pages have no parent widget, so these pointers own them. They are empty between
    // cleanup() and the next init().
    std::unique_ptr<FlowStatisticsForm> m_flow;
    std::unique_ptr<PassengerStatisticsForm> m_stay;
};

void TestReportPageForms::initTestCase()
{
    // If this fails, Qt Test runs none of the test functions, so they can rely on the logic being
    // there.
    QVERIFY(m_site.StartLogic(kSite, {{"Hall NVR", "10.6.1.5"}}, false));
    // The pages read the skin from the program folder, as the client does.
    m_site.Env().UseAsProgramFolder();
    // Read from the running site and not written down as a number; the expected channel ids are
    // built from it.
    m_hall = m_site.Id(0);
}

// Runs after the last cleanup(), when no page is left that still holds the logic pointer.
void TestReportPageForms::cleanupTestCase()
{
    m_site.StopLogic();
}

// Qt Test calls this before each test function and again before each data row, so a combo changed
// or a row shown in one case does not reach the next.
void TestReportPageForms::init()
{
    m_flow.reset(new FlowStatisticsForm(LogicSite::Logic()));
    m_stay.reset(new PassengerStatisticsForm(LogicSite::Logic()));
}

void TestReportPageForms::cleanup()
{
    m_flow.reset();
    m_stay.reset();
}

// One row for each widget, found by its object name. Names such as emterImageLabel, wgtTatalNum
// and lblType_15 are the forms' own spelling and have to match it letter by letter, or the lookup
// finds nothing.
void TestReportPageForms::formsHoldTheirWidgets_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");  // a label's text; "-" for no label
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");

    // Keeps two cases apart: a label that has to be empty has "" and is compared, while a widget
    // that is no label has "-" and skips the comparison.
    const QString no = QStringLiteral("-");
    QTest::newRow("flow time caption") << "flow" << "lblTime" << "QLabel" << "Time:" << QSize(0, 0) << kMax;
    QTest::newRow("flow period") << "flow" << "cmbDateTime" << "LXGUI::LXComboBox" << no << QSize(200, 20) << kMax;
    // Equal minimum and maximum pin a widget to one size, here 20 by 20; the switches and the
    // colour swatch are held the same way.
    QTest::newRow("flow to") << "flow" << "lblTo" << "QLabel" << "to" << QSize(20, 20) << QSize(20, 20);
    QTest::newRow("flow image type") << "flow" << "lblType" << "QLabel" << "Image Type:" << QSize(100, 0)
                                     << QSize(100, 16777215);
    QTest::newRow("flow filter bar") << "flow" << "wgtScreen" << "QWidget" << no << QSize(0, 25) << QSize(16777215, 25);
    QTest::newRow("flow rule") << "flow" << "lblRule" << "QLabel" << "Hour" << QSize(45, 0) << kMax;
    QTest::newRow("flow switch") << "flow" << "btnContrast" << "LXGUI::LXSwitchButton" << no << QSize(40, 20)
                                 << QSize(40, 20);
    QTest::newRow("flow enter swatch") << "flow" << "emterImageLabel" << "QLabel" << "" << QSize(20, 5) << QSize(20, 5);
    QTest::newRow("flow live key") << "flow" << "LiveLabel" << "QLabel" << "Live" << QSize(35, 15) << kMax;
    QTest::newRow("flow channel caption") << "flow" << "lblChannel" << "QLabel" << "Channel Selection:"
                                          << QSize(110, 0) << QSize(110, 16777215);
    QTest::newRow("flow totals") << "flow" << "wgtTatalNum" << "QWidget" << no << QSize(0, 40) << QSize(16777215, 40);
    QTest::newRow("flow exit count") << "flow" << "lblType_15" << "QLabel" << "Exit Count:" << QSize(160, 0) << kMax;
    QTest::newRow("flow enter value") << "flow" << "lbEnterCount" << "QLabel" << "" << QSize(90, 0)
                                      << QSize(90, 16777215);
    QTest::newRow("flow line chart") << "flow" << "lineChart" << "MeridComponent::QLineChart" << no << QSize(0, 0) << kMax;
    QTest::newRow("flow bar chart") << "flow" << "barChart" << "MeridComponent::QBarGraph" << no << QSize(0, 0) << kMax;
    QTest::newRow("flow chip 6") << "flow" << "wgt6" << "MyFlowStatisticsInfo" << no << QSize(260, 25)
                                 << QSize(16777215, 25);
    QTest::newRow("flow table") << "flow" << "tableFlowStatistics" << "MeridComponent::TalTableView" << no
                                << QSize(0, 220) << kMax;
    QTest::newRow("stay time caption") << "stay" << "lbl_Time" << "QLabel" << "Time:" << QSize(90, 0)
                                       << QSize(80, 16777215);
    QTest::newRow("stay bucket") << "stay" << "lbl_TimeBucket" << "QLabel" << "TimeBucket:" << QSize(0, 0) << kMax;
    QTest::newRow("stay hint") << "stay" << "lbl_Hint" << "QLabel" << "Hint" << QSize(0, 0) << kMax;
    QTest::newRow("stay duration") << "stay" << "lbl_Duration" << "QLabel" << "StayTime:" << QSize(90, 0)
                                   << QSize(80, 16777215);
    QTest::newRow("stay diagram") << "stay" << "lbl_DiagramType" << "QLabel" << "DiagramType:" << QSize(0, 0) << kMax;
    QTest::newRow("stay filter") << "stay" << "label" << "QLabel" << "Filter:" << QSize(110, 0) << QSize(110, 16777215);
    QTest::newRow("stay screen") << "stay" << "cmb_Screen" << "LXGUI::LXComboBox" << no << QSize(100, 0)
                                 << QSize(90, 16777215);
    QTest::newRow("stay switch") << "stay" << "btn_Contrast" << "LXGUI::LXSwitchButton" << no << QSize(40, 20)
                                 << QSize(40, 20);
    QTest::newRow("stay contrast type") << "stay" << "cmb_ContrastType" << "LXGUI::LXComboBox" << no
                                        << QSize(100, 0) << QSize(100, 16777215);
    QTest::newRow("stay chip 2") << "stay" << "wgt2" << "MyFlowStatisticsInfo" << no << QSize(260, 25)
                                 << QSize(16777215, 25);
    // Unlike chip 2 this one has no upper limit on its height, so it needs a row of its own.
    QTest::newRow("stay chip 3") << "stay" << "wgt3" << "MyFlowStatisticsInfo" << no << QSize(260, 25) << kMax;
    QTest::newRow("stay table") << "stay" << "tablePassengerStatistics" << "MeridComponent::TalTableView" << no
                                << QSize(0, 0) << kMax;
}

// Finds the widget anywhere below the page and compares its class, limits and text with the row. A
// missing widget ends the test at the QVERIFY, before the pointer is used.
void TestReportPageForms::formsHoldTheirWidgets()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QWidget* widget = Page(page, m_flow.get(), m_stay.get())->findChild<QWidget*>(name);
    QVERIFY(widget);
    // The meta object gives the class the widget really has, with its namespace. A plain QComboBox
    // in the place of an LXGUI::LXComboBox would fail here although it behaves much the same.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
    // The cast gives null for anything but a label, so the "-" rows must not get past this
    // condition.
    if (text != QLatin1String("-"))
        QCOMPARE(qobject_cast<QLabel*>(widget)->text(), text);
}

// Measures the chart and the table, makes the window higher and measures again. On the flow page
// the chart has to take all of the gain; on the stay-time page both grow and the chart grows more.
void TestReportPageForms::flowChartAreaTakesTheExtraHeight()
{
    QWidget* chart = m_flow->findChild<QWidget*>("wgtLineChart");
    QWidget* table = m_flow->findChild<QWidget*>("tableFlowStatistics");
    // The tables stay hidden until a result is drawn; the layout is measured as it then stands.
    table->show();
    // The heights mean something once the window is up and its layout has been applied, so the
    // page is shown and waited for before the first measurement.
    m_flow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_flow.get()));
    // The starting size is checked because the sums below build on it: 964 - 764 gives the 200 the
    // chart must gain.
    QCOMPARE(m_flow->size(), QSize(891, 764));
    const int chartHeight = chart->height();
    const int tableHeight = table->height();
    QVERIFY(tableHeight >= 220);
    m_flow->resize(891, 964);
    // The new layout arrives through the event loop, hence the retrying comparison. Once the chart
    // has its new height the same layout has placed the table too, so the next line can compare at
    // once.
    QTRY_COMPARE(chart->height(), chartHeight + 200);
    QCOMPARE(table->height(), tableHeight);

    // On the stay-time page the chart row gets the larger share.
    QWidget* stayChart = m_stay->findChild<QWidget*>("wgtChart");
    QWidget* stayTable = m_stay->findChild<QWidget*>("tablePassengerStatistics");
    stayTable->show();
    m_stay->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stay.get()));
    QCOMPARE(m_stay->size(), QSize(894, 790));
    const int stayChartHeight = stayChart->height();
    const int stayTableHeight = stayTable->height();
    // 1000 more in height, enough for both rows to gain visibly. The exact split is left open; the
    // check is on which gain is larger.
    m_stay->resize(894, 1790);
    QTRY_VERIFY(stayChart->height() > stayChartHeight);
    const int chartGain = stayChart->height() - stayChartHeight;
    const int tableGain = stayTable->height() - stayTableHeight;
    // Both gains are put in the message, since a bare failure would not tell whether the table
    // stood still or outgrew the chart.
    QVERIFY2(tableGain > 0 && chartGain > tableGain, qPrintable(QStringLiteral("%1 %2").arg(chartGain).arg(tableGain)));
}

// The lists are compared as a whole, so an item added, dropped or moved on a page has to be
// changed here too. The two period lists differ: the stay-time page has no "This Year".
void TestReportPageForms::constructionFillsCombos_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("flow period") << "flow" << "cmbDateTime"
                                 << QStringList{"Today", "This Month", "This Year", "Optional"};
    QTest::newRow("flow image") << "flow" << "cmbImageType" << QStringList{"Line", "Histogram"};
    QTest::newRow("flow filter") << "flow" << "cmbScreen" << QStringList{"All", "Enter", "Exit"};
    QTest::newRow("flow contrast") << "flow" << "cmbContrastType" << QStringList{"Channel", "Time"};
    QTest::newRow("stay period") << "stay" << "cmb_Time" << QStringList{"Today", "This Month", "Optional"};
    QTest::newRow("stay image") << "stay" << "cmb_ImageType" << QStringList{"Line", "Histogram"};
    QTest::newRow("stay filter") << "stay" << "cmb_Screen"
                                 << QStringList{"All", "Beyond Stay Time", "Within Stay Time"};
    QTest::newRow("stay contrast") << "stay" << "cmb_ContrastType" << QStringList{"Channel", "Time"};
    QTest::newRow("stay threshold") << "stay" << "cmb_StayTime" << QStringList{"5s", "30s", "60s"};
}

void TestReportPageForms::constructionFillsCombos()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    // Looked up by the Qt base class, which also matches the pages' own LXGUI::LXComboBox.
    auto* combo = Page(page, m_flow.get(), m_stay.get())->findChild<QComboBox*>(name);
    QVERIFY(combo);
    QCOMPARE(Items(combo), items);
    // Each combo starts on its first item, which makes "Today", "Line", "All", "Channel" and "5s"
    // the state a new page opens in.
    QCOMPARE(combo->currentIndex(), 0);
}

void TestReportPageForms::constructionHidesRows_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    // Neither page shows a chip before a line is drawn, so both rows add the same six names to
    // their hidden list.
    const QStringList chips{"wgt1", "wgt2", "wgt3", "wgt4", "wgt5", "wgt6"};
    // The + binds tighter than <<, so the chips are joined to the list before it goes into the row
    // as one value.
    QTest::newRow("flow") << "flow" << QStringList{"wgtPic", "btnContrast", "wgtLineChart"}
                          << QStringList{"wgtScreen", "wgtContrast", "wgtTatalNum", "lineChart", "barChart",
                                         "tableFlowStatistics"} + chips;
    QTest::newRow("stay") << "stay" << QStringList{"wgtPic", "wgt_Type"}
                          << QStringList{"lbl_Hint", "lbl_Contrast", "btn_Contrast", "wgt_Contrast", "lineChart",
                                         "barChart", "tablePassengerStatistics"} + chips;
}

void TestReportPageForms::constructionHidesRows()
{
    QFETCH(QString, page);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QWidget* widget = Page(page, m_flow.get(), m_stay.get());
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    // isHidden() tells the widget's own state. isVisible() would also be false for a widget that
    // merely sits inside a hidden one, and so could not show which of the two was hidden.
    for (const QString& name : shown)
        QVERIFY2(!widget->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(widget->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    // These look at the flow page in both rows; it is the "flow" row that has this page on screen.
    QVERIFY(!m_flow->DateCalendar()->isVisible());
    QVERIFY(!m_flow->ContrastCalendar()->isVisible());
    QVERIFY(!m_flow->ContrastDevTree()->isVisible());
    QCOMPARE(m_flow->findChild<QWidget*>("btnContrast")->toolTip(), QStringLiteral("Turn On"));
    QVERIFY(m_stay->findChild<QWidget*>("btn_Contrast")->toolTip().isEmpty());
}

void TestReportPageForms::hourCombosAndPeriodEdits()
{
    // The hour is read before and after the page is built. If the page is built as 13:59 turns to
    // 14:00, the second combo may stand at 13 or 14, and both are accepted below.
    const int hourBefore = QTime::currentTime().hour();
    // A page of its own, because the one from init() was built before the first reading of the
    // hour.
    FlowStatisticsForm page(LogicSite::Logic());
    const int hourAfter = QTime::currentTime().hour();
    auto* from = page.findChild<QComboBox*>("cmbTimeFrom");
    auto* to = page.findChild<QComboBox*>("cmbTimeTo");
    QCOMPARE(from->count(), 24);
    QCOMPARE(to->count(), 24);
    // Item n of the two combos spans hour n from its first to its last second: item 7 runs from
    // 07:00:00 to 07:59:59. The text leaves the seconds out, so the item data is checked as well.
    QCOMPARE(from->itemText(7), QStringLiteral("07:00"));
    QCOMPARE(from->itemData(7).toTime(), QTime(7, 0, 0));
    QCOMPARE(to->itemText(7), QStringLiteral("07:59"));
    QCOMPARE(to->itemData(7).toTime(), QTime(7, 59, 59));
    QCOMPARE(from->currentIndex(), 0);
    QVERIFY(to->currentIndex() == hourBefore || to->currentIndex() == hourAfter);

    // Today's date in the period edit; the flow page's contrast edit is read-only, the stay-time page's not.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    auto* period = page.findChild<QComboBox*>("cmbDateTime");
    // For an editable combo currentText() is the text of its edit, which is how a date can stand
    // there while the current item is "Today". Yesterday is accepted in case midnight passed after
    // the page was built.
    QVERIFY(period->currentText() == today
            || period->currentText() == QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy.MM.dd")));
    QVERIFY(period->lineEdit()->isReadOnly());
    QCOMPARE(period->lineEdit()->alignment(), Qt::AlignCenter);
    QVERIFY(page.findChild<QComboBox*>("cmbChannelTime")->lineEdit()->isReadOnly());
    QVERIFY(m_stay->findChild<QComboBox*>("cmb_Time")->lineEdit()->isReadOnly());
    QVERIFY(!m_stay->findChild<QComboBox*>("cmb_ChannelTime")->lineEdit()->isReadOnly());
    QCOMPARE(m_stay->findChild<QComboBox*>("cmb_TimeFrom")->count(), 24);
    QCOMPARE(page.TimeMode(), 0);
    // The threshold as a number, in agreement with the first item, "5s".
    QCOMPARE(m_stay->StayTime(), 5);
}

void TestReportPageForms::defaultPictureReplacesPicText()
{
    // The two form types differ, so both pointers are cast to QWidget* to give the braced list one
    // element type.
    for (QWidget* page : {static_cast<QWidget*>(m_flow.get()), static_cast<QWidget*>(m_stay.get())}) {
        auto* label = page->findChild<QLabel*>(page == m_flow.get() ? "lblPic" : "lbl_Pic");
        // With ReturnByValue a label without a picture gives an empty pixmap, so a missing picture
        // fails on its size and no null pointer is followed.
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(120, 120));
        // Setting a pixmap clears a label's text, so an empty text belongs to a picture that was
        // loaded.
        QVERIFY(label->text().isEmpty());
    }
    // Without the skin the label keeps the form's text.
    QTemporaryDir elsewhere;
    // The picture is looked for from the current folder while a page is being built. The folder is
    // changed just for the two constructors and put back before the comparisons, because a failing
    // one returns from the test at once.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    FlowStatisticsForm flow(LogicSite::Logic());
    PassengerStatisticsForm stay(LogicSite::Logic());
    QVERIFY(QDir::setCurrent(current));
    QCOMPARE(flow.findChild<QLabel*>("lblPic")->text(), QStringLiteral("pic"));
    QCOMPARE(stay.findChild<QLabel*>("lbl_Pic")->text(), QStringLiteral("pic"));
}

void TestReportPageForms::periodEditReleaseOpensTheList()
{
    m_flow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_flow.get()));
    auto* period = m_flow->findChild<QComboBox*>("cmbDateTime");
    QVERIFY(!period->view()->isVisible());
    // A release without a press before it, which shows that it is the release in the edit that
    // opens the list. The edit is read-only, so a click there has no typing to start.
    QTest::mouseRelease(period->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(period->view()->isVisible());
    // An open popup takes the mouse, so it is closed before the page is destroyed.
    period->hidePopup();
}

void TestReportPageForms::channelDisplayNames()
{
    // Each device or channel obtained from this interface is given back with one Release(). The
    // channel pointer is used twice, so the first channel is released before the second is
    // fetched.
    MeridLogic::IDeviceManager* devices = LogicSite::Logic();
    MeridLogic::IDevice* device = devices->GetDevice(m_hall);
    QVERIFY(device);
    MeridLogic::IChannel* channel = device->GetChannel(MeridLogic::ChannelVideo, 2);
    QVERIFY(channel);
    // The channel's part of the name is read from the logic, so the expectation does not depend on
    // how the site makes names from the "Door" prefix.
    const QString second = QStringLiteral("Hall NVR:") + QString::fromStdString(channel->GetName());
    channel->Release();
    channel = device->GetChannel(MeridLogic::ChannelVideo, 0);
    const QString first = QStringLiteral("Hall NVR:") + QString::fromStdString(channel->GetName());
    channel->Release();
    device->Release();

    struct Case
    {
        QString id;
        QString name;
        int status;
    };
    // A known channel gives "device:channel". A number past the device's four channels falls back
    // to the device name and still counts as found. An id with three parts where there should be
    // four, and an id of an unknown device, give an empty name and -1.
    const Case cases[] = {
        {Id(m_hall, 2), second, 0},
        {Id(m_hall, 99), QStringLiteral("Hall NVR"), 0},
        {QStringLiteral("%1$1$2").arg(m_hall), QString(), -1},
        {Id(m_hall + 1000, 0), QString(), -1},
    };
    for (const Case& c : cases) {
        // 7 is neither of the two results, so the comparison also proves that the function wrote a
        // status.
        int status = 7;
        QCOMPARE(GetChannelDisplayName(devices, c.id, &status), c.name);
        QCOMPARE(status, c.status);
        // Without a device manager even a good id gives an empty name and -1.
        QCOMPARE(GetChannelDisplayName(nullptr, c.id, &status), QString());
        QCOMPARE(status, -1);
    }

    int status = 7;
    // The unknown id in the middle is left out together with its separator, so two names remain
    // with one "; " between them. One name found is enough for status 0.
    QCOMPARE(GetChannelDisplayNames(devices, {Id(m_hall, 0), Id(m_hall + 1000, 0), Id(m_hall, 2)},
                                    QStringLiteral("; "), &status),
             first + QStringLiteral("; ") + second);
    QCOMPARE(status, 0);
    // With no id resolved the text is empty and the status -1; "x" does not have the form of an id
    // at all.
    QCOMPARE(GetChannelDisplayNames(devices, {Id(m_hall + 1000, 0), QStringLiteral("x")}, QStringLiteral("; "), &status),
             QString());
    QCOMPARE(status, -1);
}

void TestReportPageForms::lineColours()
{
    const QList<QColor> expected{QColor(232, 89, 12),  QColor(8, 174, 245), QColor(0, 255, 0),   QColor(255, 255, 0),
                                 QColor(0, 255, 255), QColor(255, 0, 0),   QColor(255, 255, 255), QColor(255, 255, 255)};
    // Runs in step with the colours above, so the two lists and the loop's 8 change together.
    // Numbers 0 to 5 have colours of their own; 6 and -1 both give white.
    const int n[] = {0, 1, 2, 3, 4, 5, 6, -1};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(GetLineColor(n[i]), expected.at(i));
    // The first three are the flow form's swatches.
    QCOMPARE(m_flow->findChild<QLabel*>("liveImageLabel")->styleSheet(),
             QStringLiteral("background-color: rgb(0, 255, 0);"));
}

// Writes a picture of each page for looking at. The test checks that the files could be saved and
// compares them with nothing.
void TestReportPageForms::savePictures()
{
    // Every row shown, so the picture shows the whole layout.
    for (QWidget* page : {static_cast<QWidget*>(m_flow.get()), static_cast<QWidget*>(m_stay.get())}) {
        for (const char* name : {"wgtScreen", "wgtContrast", "wgtTatalNum", "wgt_Contrast", "lbl_Contrast",
                                 "btn_Contrast", "lbl_Hint", "wgt1", "wgt2", "wgt3", "wgt4", "wgt5", "wgt6"}) {
            // One list of names serves both pages; a name the page does not have gives null and is
            // passed over.
            if (QWidget* widget = page->findChild<QWidget*>(name))
                widget->show();
        }
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    QVERIFY(m_flow->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/peoplecount_forms_flow.png")));
    QVERIFY(m_stay->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/peoplecount_forms_stay.png")));
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReportPageForms)
#include "tst_reportpageforms.moc"
