// The IoT report page over a simulated IoT host: choosing the host, what a query sends, the paged list of
// the readings, the slot points and value axis of the chart, and the two exports.

#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include <mutex>


#include "FormView/IOTReport/iotreport.h"
#include "FormView/IOTReport/iotreportform.h"
#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "facetta/lximppushbutton.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/noticetexts.h"
#include "support/packageentry.h"
#include "support/sdkdevice.h"
#include "support/treecheckbox.h"
#include "support/treenodemenu.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/Common/pixmapbuttonex.h"

namespace {
// The tests take their numbers from this site: the lab host has three sensors at two access
// points, and key 1 occurs at both, so a sensor is identified by access point and key together.
// Adding, removing or reordering a sensor changes the expected sensor count, the access point list
// and the chart lines further down.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="iothost" name="Lab Sensors" serial="IOT-LAB-1" address="10.7.0.5" port="37777" typeCode="17">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Point"/>
    <Sensor accessPoint="0" key="1" type="11" preview="1" name="Temperatura" base="22" swing="5" low="18" high="26"/>
    <Sensor accessPoint="0" key="2" type="12" preview="0" name="" base="50" swing="10" low="40" high="60"/>
    <Sensor accessPoint="1" key="1" type="11" preview="2" name="Temperatura" base="20" swing="4" low="18" high="24"/>
  </Device>
  <Device kind="iothost" name="Yard Sensors" serial="IOT-YARD-1" address="10.7.0.6" port="37777" typeCode="17">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
    <Sensor accessPoint="0" key="1" type="12" preview="1" name="Yard" base="60" swing="10" low="40" high="80"/>
  </Device>
</SimSite>
)";

// Module 101 as the page sees it, keeping the last data query the page sent.
class RecordingDataQuery : public OrbSdk::IORBSDKDataQuery
{
public:
    // The real module is borrowed: it must not be null and must outlive this object, because the
    // calls below go to it without a check.
    explicit RecordingDataQuery(OrbSdk::IORBSDKDataQuery* real) : m_real(real) {}
    int GetModuleType() const override { return m_real->GetModuleType(); }
    int RegisterCallback(OrbSdk::ORBSDKCallback c, void* u) override { return m_real->RegisterCallback(c, u); }
    int UnregisterCallback(OrbSdk::ORBSDKCallback c, void* u) override { return m_real->UnregisterCallback(c, u); }
    int QueryPointTemperature(int64_t d, int c, int x, int y) override { return m_real->QueryPointTemperature(d, c, x, y); }
    int QueryLaserDistance(int64_t d, int c) override { return m_real->QueryLaserDistance(d, c); }
    int QuerySensorList(int64_t d) override { return m_real->QuerySensorList(d); }
    int QuerySensorData(int64_t d, int ap, int64_t b, int64_t e, const std::set<int32_t>& types,
                        const std::set<int32_t>& statuses) override
    {
        // The arguments are stored before the call is passed on, so they are kept whatever the
        // real module returns. Each query overwrites the previous one. Begin and end are
        // milliseconds since the epoch.
        accessPoint = ap;
        beginMs = b;
        endMs = e;
        sentTypes = types;
        sentStatuses = statuses;
        return m_real->QuerySensorData(d, ap, b, e, types, statuses);
    }
    int CancelSensorQuery(int64_t d) override { return m_real->CancelSensorQuery(d); }
    int QueryRadiometryRules(int64_t d, int c) override { return m_real->QueryRadiometryRules(d, c); }
    int QueryRadiometryData(const OrbSdk::RadiometryQuery_t* q) override { return m_real->QueryRadiometryData(q); }
    int QueryFaceData(int64_t id, const std::string& person) override { return m_real->QueryFaceData(id, person); }

    // The start value -2 is neither an access point of the site nor the -1 sent for all of them. A
    // test that sets it back to -2 can therefore tell that no query went out.
    int accessPoint = -2;
    int64_t beginMs = 0;
    int64_t endMs = 0;
    std::set<int32_t> sentTypes;
    std::set<int32_t> sentStatuses;

private:
    OrbSdk::IORBSDKDataQuery* m_real;
};

// Sits between the page and the real SDK entity. The page gets the recorder for the data query
// module and the real object for the others, so queries still reach the simulated host while the
// test can read what was sent.
class Entity : public OrbSdk::IORBSDKEntity
{
public:
    // The recorder is built from the parameter and not from m_real: query is declared first, so
    // m_real has no value yet at that moment.
    explicit Entity(OrbSdk::IORBSDKEntity* real)
        : query(dynamic_cast<OrbSdk::IORBSDKDataQuery*>(real->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY))), m_real(real)
    {
    }
    OrbSdk::IORBSDKFuncBase* GetModule(int type) override
    {
        // The recorder is handed out as the address of a member, so a page must be gone before
        // this entity is destroyed.
        return type == OrbSdk::ORBSDK_MODULE_DATAQUERY ? &query : m_real->GetModule(type);
    }
    void SetAutoLogin(bool on) override { m_real->SetAutoLogin(on); }
    bool IsAutoLogin() const override { return m_real->IsAutoLogin(); }
    // Does nothing on purpose: the real entity serves all tests and is given back to the factory
    // once, in cleanupTestCase.
    void Release() override {}
    bool IsReleased() const override { return m_real->IsReleased(); }
    RecordingDataQuery query;

private:
    OrbSdk::IORBSDKEntity* m_real;
};

// Builds a reading for the lab host's third sensor (access point 1, key 1), which the page knows
// and therefore accepts. The time is in seconds since the epoch, unlike the milliseconds of a
// query's bounds.
OrbSdk::OrbSensorData_t Reading(qint64 timeSecs, int value)
{
    OrbSdk::OrbSensorData_t reading;
    reading.nAccessPoint = 1;
    reading.nKey = 1;
    reading.nSensorType = 11;
    reading.nPreviewChannel = 2;
    reading.strPositionName = "Temperatura";
    reading.nTime = timeSecs;
    reading.nValue = value;
    return reading;
}

} // namespace

// The site, the logic and the SDK entity are started once and shared by the tests, while init
// builds a new page for each one. Whatever a test changes outside the page, such as a host's
// online state or a system setting, has to be put back by that test.
class TestIOTReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void choosingTheHost();
    void querySends_data();
    void querySends();
    void pagesOfReadings();
    void typeAndStatusTexts();
    void slotPoints_data();
    void slotPoints();
    void valueAxis_data();
    void valueAxis();
    void chartLinesAndPicture();
    void updatePointWidensTheAxis();
    void workbookReadBack();
    void withoutModuleTheQueryFails();
    void deviceMenu();
    void layoutRecord();
    void lateSensorListOfAnotherHostIsNotTaken();

private:
    IOTReportForm* Ui() const { return m_page->Form(); }
    void ClickHost();
    // Queries the period with the filters as chosen and waits for the query's end.
    void Query(const QDateTime& begin, const QDateTime& end);
    // Reads the model behind the list, which holds only the page being shown, so row 0 is the
    // first row of that page and not the first reading received.
    QString Cell(int row, int column) const { return m_page->DataModel()->index(row, column).data().toString(); }
    // Makes the next save dialogs return the given path. The answer stays in force until it is
    // replaced or cleanup removes it, which is why the lambda keeps its own copy of the path. A
    // dialog that is not a file dialog is rejected.
    void AnswerSave(const QString& path)
    {
        LXGUI::LXModalHook::SetDialogAnswerer([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (files == nullptr)
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    LogicSite m_site;
    // Created by the factory in initTestCase and returned to it in cleanupTestCase, so no smart
    // pointer may own it.
    OrbSdk::IORBSDKEntity* m_real = nullptr;
    // Declared before the page, because members are destroyed in reverse order and the page uses
    // this entity until its end.
    std::unique_ptr<Entity> m_entity;
    std::unique_ptr<IOTReport> m_page;
    QTemporaryDir m_out;
    qint64 m_host = -1;
    qint64 m_yard = -1; // a second host, whose sensor list comes late
    QDateTime m_ten;   // yesterday 10:00, local time
};

void TestIOTReport::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Lab Sensors", "10.7.0.5"}, {"Yard Sensors", "10.7.0.6"}}, false));
    m_host = m_site.Id(0);
    m_yard = m_site.Id(1);
    OrbSdk::ORBSDKFactory::SetConfigPath(m_site.Env().ConfigDir().toLocal8Bit().constData());
    m_real = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    // The SDK gets the hosts under the ids the logic gave them, so the id behind a tree node is
    // also the one a sensor query needs. The last argument matches the host's VideoChannels count
    // in kSite.
    AddSdkDevice(m_real, m_host, "IOT-LAB-1", "10.7.0.5", 2);
    AddSdkDevice(m_real, m_yard, "IOT-YARD-1", "10.7.0.6", 1);
    m_entity.reset(new Entity(m_real));
    // With yesterday as the base, the queried periods, which end at 12:00 at the latest, lie
    // wholly in the past whatever the hour of the run.
    m_ten = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
}

void TestIOTReport::cleanupTestCase()
{
    // The wrapper points to the real entity, so it goes first. The page that used it is already
    // gone, since cleanup runs after each test.
    m_entity.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_real);
    m_site.StopLogic();
}

void TestIOTReport::init()
{
    // The notice history belongs to a singleton that outlives the page. Without clearing it, a
    // test that compares the whole list would also see the notices of earlier tests.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_page.reset(new IOTReport(LogicSite::Logic(), m_entity.get()));
    m_page->resize(1073, 851);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestIOTReport::cleanup()
{
    // Removed here so that a save path chosen by one test cannot answer a dialog of the next.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_page.reset();
}

void TestIOTReport::ClickHost()
{
    MeridComponent::GroupTreeCtrl* tree = m_page->GroupTree();
    QModelIndex node;
    // The tree is filled some time after the page is shown, so the lookup is repeated until the
    // node appears. The assignment is part of the repeated expression, which leaves the index of
    // the last attempt in node.
    QTRY_VERIFY((node = TreeCheckBox::Shown(tree, 2, m_host)).isValid());
    // The click below needs a position inside the viewport, and visualRect gives one only for a
    // node that is scrolled into view.
    tree->scrollTo(node);
    // The click waits in the modal busy dialog until the host's sensors arrived.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    QCOMPARE(m_page->DeviceId(), m_host);
    // All three lab sensors are expected, so this helper suits only a page with a working data
    // query module. A failed check in a helper leaves the helper but not the calling test.
    QCOMPARE(m_page->SensorInfos().size(), 3);
}

// A host must have been chosen and the period must end after it begins. Otherwise the page sends
// nothing and the wait below runs out.
void TestIOTReport::Query(const QDateTime& begin, const QDateTime& end)
{
    Ui()->dateTime->SetSelDate(begin, end);
    // The end is emitted on the SDK's thread; counted on the page's own, it comes after every batch the
    // page has taken (a spy counts it as it is sent, before the page has the batches).
    QList<int> finished;
    const auto counting = connect(m_page.get(), &IOTReport::SignalQueryFinish, m_page.get(),
                                  [&finished](int result) { finished.append(result); });
    QTest::mouseClick(Ui()->btnQuery, Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    disconnect(counting);
    QCOMPARE(finished.at(0), 0);
}

void TestIOTReport::choosingTheHost()
{
    // A fresh page: the list, the last 30 days, every status, no access point, and no device to query.
    QVERIFY(Ui()->ptvDataTablelist->isVisible());
    QVERIFY(!Ui()->lineChart->isVisible());
    QDateTime begin, end;
    Ui()->dateTime->DateTimeRange(begin, end);
    QCOMPARE(begin, QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0)));
    QCOMPARE(end, QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    QCOMPARE(Ui()->cmbSensorStatus->currentText(), QStringLiteral("All"));
    QCOMPARE(Ui()->cmbAccessPoint->count(), 0);
    QTest::mouseClick(Ui()->btnQuery, Qt::LeftButton);
    // The whole list is compared, which also shows that no other notice came up since the page was
    // opened.
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("Please select device first.")});

    ClickHost();
    // One entry for all access points, with data -1, and one for each of the two in kSite. The
    // text counts from 1 and the data from 0: entry 2 carries access point 1.
    QCOMPARE(Ui()->cmbAccessPoint->count(), 3);
    QCOMPARE(Ui()->cmbAccessPoint->itemText(1), QStringLiteral("1"));
    QCOMPARE(Ui()->cmbAccessPoint->itemData(0).toInt(), -1);
    QCOMPARE(Ui()->cmbAccessPoint->itemData(2).toInt(), 1);

    // A period that does not end after it begins sends nothing.
    Ui()->dateTime->SetSelDate(m_ten, m_ten);
    // Clears what an earlier query may have left in the shared recorder, so that the -2 checked
    // below can only mean that nothing was sent.
    m_entity->query.accessPoint = -2;
    QTest::mouseClick(Ui()->btnQuery, Qt::LeftButton);
    QCOMPARE(NoticeTexts().last(), QStringLiteral("Start time must be less than the end time"));
    QCOMPARE(m_entity->query.accessPoint, -2);
}

// The first four columns are positions in the page's combo boxes, the last three what must reach
// the SDK module.
void TestIOTReport::querySends_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("accessPoint");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("all of everything") << 0 << 0 << 0 << 0 << -1 << QList<int>{11, 12} << QList<int>{0, 1, 2, 3, 4};
    // Position 0 means all in these lists, so the codes are shifted by one: access point entry 1
    // sends 0, and status entry 2 sends 1.
    QTest::newRow("point 1, temperature, high")
        << 0 << 1 << 1 << 2 << 0 << QList<int>{11} << QList<int>{1};
    // The same type position as in the row above now sends 12 instead of 11, because the chart's
    // type list starts directly with temperature and has no entry for all.
    QTest::newRow("chart, humidity, low humidity")
        << 1 << 2 << 1 << 5 << 1 << QList<int>{12} << QList<int>{4};
}

void TestIOTReport::querySends()
{
    QFETCH(int, display);
    QFETCH(int, point);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(int, accessPoint);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, statuses);
    ClickHost();
    // The display type has to be chosen before the sensor type, since it decides what the
    // positions of the type list mean.
    Ui()->cmbDisplayType->setCurrentIndex(display);
    Ui()->cmbAccessPoint->setCurrentIndex(point);
    Ui()->cmbType->setCurrentIndex(type);
    Ui()->cmbSensorStatus->setCurrentIndex(status);
    Query(m_ten, m_ten.addSecs(3600));
    const RecordingDataQuery& sent = m_entity->query;
    QCOMPARE(sent.accessPoint, accessPoint);
    QCOMPARE(sent.sentTypes, std::set<int32_t>(types.begin(), types.end()));
    QCOMPARE(sent.sentStatuses, std::set<int32_t>(statuses.begin(), statuses.end()));
    // The period is widened by half a minute on either side.
    QCOMPARE(sent.beginMs, m_ten.addSecs(-30).toMSecsSinceEpoch());
    // 10:00 to 11:00 is sent as 09:59:30 to 11:00:30. The margin fits the chart, whose first slot
    // is centred on the begin and so reaches half a minute before it.
    QCOMPARE(sent.endMs, m_ten.addSecs(3630).toMSecsSinceEpoch());
}

void TestIOTReport::pagesOfReadings()
{
    ClickHost();
    Ui()->cmbAccessPoint->setCurrentIndex(2);   // the second access point: one temperature sensor
    Ui()->cmbType->setCurrentIndex(1);
    Query(m_ten, m_ten.addSecs(7200));          // a reading every 5 minutes: 10:00 to 12:00 are 25
    // 7200 s hold 24 steps of 300 s, and with a reading at both ends that makes 25: two pages of
    // 10 and a last one of 5.
    QCOMPARE(m_page->SensorData().size(), 25);
    MeridComponent::TalTableView* paged = Ui()->ptvDataTablelist;
    QCOMPARE(paged->GetNumOfOnePage(), 10);
    QCOMPARE(paged->GetTotalPage(), 3);
    QCOMPARE(m_page->DataModel()->rowCount(), 10);
    QTest::mouseClick(paged->NextButton(), Qt::LeftButton);
    QTest::mouseClick(paged->NextButton(), Qt::LeftButton);
    QCOMPARE(paged->GetCurPage(), 3);
    QCOMPARE(m_page->DataModel()->rowCount(), 5);
    // The third page starts with reading 20, counted from 0: 20 * 300 s = 6000 s after 10:00,
    // which is 11:40.
    QCOMPARE(Cell(0, 0), m_ten.addSecs(20 * 300).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(Cell(4, 0), m_ten.addSecs(7200).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // This column shows the access point as the SDK numbers it, from 0, so the entry chosen as the
    // third in the combo box appears as 1.
    QCOMPARE(Cell(0, 1), QStringLiteral("1"));
    QCOMPARE(Cell(0, 2), QStringLiteral("TempSensor"));
    QCOMPARE(Cell(0, 3), QStringLiteral("Temperatura"));
    QCOMPARE(Cell(0, 6), QStringLiteral("2"));
    LXGUI::LXTableView* view = paged->GetQtableview();
    // The button is a widget laid over the cell and not model data, so it is fetched from the view
    // by the index of the view's own model.
    auto* button = qobject_cast<ACSListOperationBtn*>(view->indexWidget(view->model()->index(0, 7)));
    QVERIFY(button);

    // A further batch shows page 1 of everything received, also after another page was shown.
    emit m_page->SignalUpdateSensorDataList({Reading(m_ten.addSecs(7500).toSecsSinceEpoch(), 30),
                                             Reading(m_ten.addSecs(7800).toSecsSinceEpoch(), 31)});
    QTRY_COMPARE(m_page->SensorData().size(), 27);
    QCOMPARE(paged->GetCurPage(), 1);
    QCOMPARE(paged->GetTotalPage(), 3);
    QCOMPARE(Cell(0, 0), m_ten.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // Readings of a sensor the host does not list are dropped; one without a preview channel has no button.
    OrbSdk::OrbSensorData_t stranger = Reading(m_ten.toSecsSinceEpoch(), 1);
    // No sensor in kSite has key 9.
    stranger.nKey = 9;
    emit m_page->SignalUpdateSensorDataList({stranger});
    QCOMPARE(m_page->SensorData().size(), 27);
}

void TestIOTReport::typeAndStatusTexts()
{
    // The text functions are static and need no host. Codes the page does not know, here type 13
    // and status 7, give a fixed text instead of an empty one.
    QCOMPARE(IOTReport::TypeText(12), QStringLiteral("HumiditySensor"));
    QCOMPARE(IOTReport::TypeText(13), QStringLiteral("Unknown"));
    QCOMPARE(IOTReport::StatusText(4), QStringLiteral("Low humidity"));
    QCOMPARE(IOTReport::StatusText(7), QStringLiteral("Unknown"));
}

void TestIOTReport::slotPoints_data()
{
    QTest::addColumn<int>("periodSecs");
    QTest::addColumn<QList<int>>("readingSecs");   // after the period's begin; value = offset
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("values");         // -1 for an invalid point
    const QDateTime b = m_ten;
    // A point's label is the time at the centre of its slot.
    auto label = [&b](int secs) { return b.addSecs(secs).toString(QStringLiteral("M/d h:mm")); };
    // 100 s: slots of 60 s centred on the begin, +60 s and +120 s; the first slot starts 30 s before.
    QTest::newRow("100 s, no readings") << 100 << QList<int>{} << QStringList{label(0), label(60), label(120)}
                                        << QList<int>{-1, -1, -1};
    // Both readings fall into the first slot, which is centred on offset 0. The one at -5 is
    // nearer to the centre than the one at -20 and gives the point its value; the other slots stay
    // invalid.
    QTest::newRow("10 and 25 s into a slot") << 100 << QList<int>{-20, -5} << QStringList{label(0), label(60), label(120)}
                                             << QList<int>{-5, -1, -1};
    // The reading at +3 is 3 s from the centre, against 5 s for the one at -5, so it replaces it.
    QTest::newRow("a reading at 33 s is nearer") << 100 << QList<int>{-20, -5, 3}
                                                 << QStringList{label(0), label(60), label(120)}
                                                 << QList<int>{3, -1, -1};
    // The reading at +6 is 6 s away and loses to the one at -5. Being later is not enough; only
    // the distance to the centre counts.
    QTest::newRow("a reading at 36 s is not") << 100 << QList<int>{-20, -5, 6}
                                              << QStringList{label(0), label(60), label(120)}
                                              << QList<int>{-5, -1, -1};
    // A long period gets wider slots: the two centres are 86340 s apart, which is 23 h 59 min,
    // instead of 60 s.
    QTest::newRow("a whole day") << 86399 << QList<int>{} << QStringList{label(0), label(86340)}
                                 << QList<int>{-1, -1};
    // With a single slot the centre is the middle of the period, 20 s after the begin. The reading
    // at 30 s is 10 s away and the one at 5 s is 15 s away, so 30 is taken.
    QTest::newRow("under a minute: one slot") << 40 << QList<int>{5, 30} << QStringList{label(20)}
                                              << QList<int>{30};
}

void TestIOTReport::slotPoints()
{
    QFETCH(int, periodSecs);
    QFETCH(QList<int>, readingSecs);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, values);
    QList<OrbSdk::OrbSensorData_t> readings;
    // Each reading's value equals its offset in seconds, so a point's value also tells which
    // reading was chosen for it.
    for (const int secs : readingSecs)
        readings << Reading(m_ten.addSecs(secs).toSecsSinceEpoch(), secs);
    const auto points = IOTReport::BuildLinePoints(readings, m_ten, m_ten.addSecs(periodSecs));
    // Comparing the sizes first keeps the index in the loop within both lists.
    QCOMPARE(points.size(), labels.size());
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(points.at(i).text, labels.at(i));
        QCOMPARE(points.at(i).valid, values.at(i) != -1);
        if (points.at(i).valid)
            QCOMPARE(int(points.at(i).value), values.at(i));
    }
}

// In both rows the axis starts at the low value and ends one step plus one above the high value:
// 37 + 5 + 1 = 43 and 20 + 4 + 1 = 25.
void TestIOTReport::valueAxis_data()
{
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("0 to 37") << 0.0f << 37.0f << 5 << 0.0 << 43.0;
    QTest::newRow("-5 to 20") << -5.0f << 20.0f << 4 << -5.0 << 25.0;
}

void TestIOTReport::valueAxis()
{
    QFETCH(float, low);
    QFETCH(float, high);
    QFETCH(int, step);
    QFETCH(double, from);
    QFETCH(double, to);
    int gotStep = 0;
    double gotFrom = 0;
    double gotTo = 0;
    IOTReport::ValueAxis(low, high, &gotStep, &gotFrom, &gotTo);
    QCOMPARE(gotStep, step);
    // QCOMPARE allows a small relative difference between doubles, but none against zero, so the
    // first row needs a start of exactly 0.
    QCOMPARE(gotFrom, from);
    QCOMPARE(gotTo, to);
}

void TestIOTReport::chartLinesAndPicture()
{
    ClickHost();
    Ui()->cmbDisplayType->setCurrentIndex(1);
    QCOMPARE(Ui()->cmbType->itemText(0), QStringLiteral("Temperatura"));
    Query(m_ten, m_ten.addSecs(3600));
    QVERIFY(Ui()->lineChart->isVisible());
    // Two named temperature sensors: a line each, coloured by their places in the sensor list.
    const QList<MeridComponent::lineChartData> lines = Ui()->lineChart->getChartData();
    // The two sensors share the name Temperatura and differ in their access point, so the name
    // alone must not decide which line a reading belongs to.
    QCOMPARE(lines.size(), 2);
    // The sensors stand first and third in kSite with the humidity sensor between them. Reordering
    // them there can change the colours expected here.
    QCOMPARE(lines.at(0).color, QColor(0, 0, 255));
    QCOMPARE(lines.at(1).color, QColor(0, 222, 255));
    QCOMPARE(lines.at(0).name, QStringLiteral("Temperatura"));
    // A second query starts with new lines.
    Query(m_ten, m_ten.addSecs(3600));
    // Lines added to those of the first query would give 4.
    QCOMPARE(Ui()->lineChart->getChartData().size(), 2);

    const QString path = m_out.filePath(QStringLiteral("chart.png"));
    AnswerSave(path);
    QTest::mouseClick(Ui()->btnExport, Qt::LeftButton);
    const QImage picture(path);
    // A missing or unreadable file would load as an empty image, so the size also proves that a
    // picture was written. It is not the size of the chart on screen, as the whole page is only
    // 1073 wide.
    QCOMPARE(picture.size(), QSize(1280, 800));
    // A format nothing writes fails and keeps what the file held.
    const QString kept = m_out.filePath(QStringLiteral("chart.xyz"));
    QFile existing(kept);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("before");
    // Closing writes the buffered text to disk, so the export really meets a file with content.
    existing.close();
    AnswerSave(kept);
    QTest::mouseClick(Ui()->btnExport, Qt::LeftButton);
    QCOMPARE(NoticeTexts().last(), QStringLiteral("Export failed!\nUnsupported image format"));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("before"));
}

void TestIOTReport::updatePointWidensTheAxis()
{
    ClickHost();
    Ui()->cmbDisplayType->setCurrentIndex(1);
    Query(m_ten, m_ten.addSecs(3600));
    MeridComponent::QLineChart* chart = Ui()->lineChart;
    QVERIFY(chart->lineCount() > 0);
    // value(0) gives null for an empty list, so a chart without a vertical axis fails the next
    // check instead of crashing.
    auto* axis = qobject_cast<QtCharts::QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(axis != nullptr);
    const double low = axis->min();
    const double high = axis->max();

    // A value inside the range changes the point only.
    m_page->OnUpdatePoint(0, 0, low);
    QCOMPARE(chart->getChartData().at(0).points.at(0).value, low);
    QVERIFY(chart->getChartData().at(0).points.at(0).valid);
    // The axis is looked up again after each update, because a pointer from before it would be
    // stale if the chart has replaced its axes.
    axis = qobject_cast<QtCharts::QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    QCOMPARE(axis->min(), low);
    QCOMPARE(axis->max(), high);

    // A value beyond the largest widens the axis as a batch of readings would.
    m_page->OnUpdatePoint(0, 1, 90);
    QCOMPARE(chart->getChartData().at(0).points.at(1).value, 90.0);
    int step = 0;
    double from = 0;
    double to = 0;
    // The old minimum can serve as the smallest value, since ValueAxis starts the axis at the low
    // value itself. The largest is now the new point.
    IOTReport::ValueAxis(float(low), 90.0f, &step, &from, &to);
    axis = qobject_cast<QtCharts::QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    QCOMPARE(axis->min(), from);
    QCOMPARE(axis->max(), to);
}

void TestIOTReport::workbookReadBack()
{
    ClickHost();
    Ui()->cmbAccessPoint->setCurrentIndex(2);
    Ui()->cmbType->setCurrentIndex(1);
    Query(m_ten, m_ten.addSecs(7200));
    const QString path = m_out.filePath(QStringLiteral("iot.xlsx"));
    AnswerSave(path);
    // The export lets events through while it writes: the busy bar stands over the page meanwhile.
    bool busyWhileWriting = false;
    // The timer fires the next time events are processed. The click below returns only after the
    // export, so the flag becomes true only if the export processes events while the bar is up.
    QTimer::singleShot(0, [&busyWhileWriting] {
        busyWhileWriting = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->IsModalProgressBarShown();
    });
    QTest::mouseClick(Ui()->btnExport, Qt::LeftButton);
    QCOMPARE(NoticeTexts().last(), QStringLiteral("It's successful to operation."));
    QVERIFY(busyWhileWriting);
    QVERIFY(!LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->IsModalProgressBarShown());

    Facetta::ZrExcelFunction book;
    QVERIFY(book.OpenExcel(path, false));
    // One header row and the 25 readings of the two hours.
    QCOMPARE(book.GetRowCout(), 26);
    QCOMPARE(book.GetColumnCout(), 8);
    QStringList header;
    QVERIFY(book.GetRowValue(1, header));
    // The eighth column has no title. In the rows below the header it repeats the preview channel,
    // which is why the expected row ends in 2 twice.
    QCOMPARE(header, (QStringList{"Time", "Access point", "Type", "Detect Position Name", "Current Value", "Status",
                                  "Preview Channel", ""}));
    QStringList first;
    QVERIFY(book.GetRowValue(2, first));
    // The value and the status come from the simulation, so the expected row takes them from the
    // page's own first reading instead of fixed numbers.
    const OrbSdk::OrbSensorData_t& reading = m_page->SensorData().at(0);
    QCOMPARE(first, (QStringList{m_ten.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), "1", "TempSensor",
                                 "Temperatura", QString::number(reading.nValue),
                                 IOTReport::StatusText(reading.nStatus), "2", "2"}));
    // The time, the access point and the value are text cells of the sheet, not numbers.
    const QString sheet = QString::fromUtf8(PackageEntry(path, "xl/worksheets/sheet1.xml"));
    for (const char* cell : {"A2", "B2", "E2"}) {
        const QRegularExpression text(QStringLiteral("<c r=\"%1\"[^>]* t=\"s\"").arg(QLatin1String(cell)));
        QVERIFY2(text.match(sheet).hasMatch(), cell);
    }
}

void TestIOTReport::withoutModuleTheQueryFails()
{
    // An SDK entity that hands out no module 101: the host is chosen without sensors, the query says so.
    class NoModule : public OrbSdk::IORBSDKEntity
    {
    public:
        OrbSdk::IORBSDKFuncBase* GetModule(int) override { return nullptr; }
        void SetAutoLogin(bool) override {}
        bool IsAutoLogin() const override { return false; }
        void Release() override {}
        bool IsReleased() const override { return false; }
    } none;
    // The page from init is replaced by one that uses the entity without modules.
    m_page.reset(new IOTReport(LogicSite::Logic(), &none));
    m_page->show();
    // ClickHost cannot be used here, because it expects three sensors and this page receives none.
    MeridComponent::GroupTreeCtrl* tree = m_page->GroupTree();
    QModelIndex node;
    QTRY_VERIFY((node = TreeCheckBox::Shown(tree, 2, m_host)).isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    QCOMPARE(m_page->DeviceId(), m_host);
    Ui()->dateTime->SetSelDate(m_ten, m_ten.addSecs(600));
    QTest::mouseClick(Ui()->btnQuery, Qt::LeftButton);
    QCOMPARE(NoticeTexts().last(), QStringLiteral("Query data failed!"));
    // The page refers to the local entity, so it is destroyed here and not later in cleanup, when
    // that entity no longer exists.
    m_page.reset();
}

void TestIOTReport::deviceMenu()
{
    auto texts = [](const QList<MenuEntry>& entries) {
        QStringList shown;
        for (const MenuEntry& entry : entries)
            shown << entry.text;
        return shown;
    };
    MeridComponent::GroupTreeCtrl* tree = m_page->GroupTree();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 2, m_host).isValid());
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(tree, QStringLiteral("Lab Sensors"), entries));
    QCOMPARE(texts(entries), (QStringList{"Logout", "Update Channels"}));
    // A group has no menu; an offline host offers only the login.
    QVERIFY(!RightClickNode(tree, QStringLiteral("DefaultGroup"), entries));
    QVERIFY(Sim::Site::Instance()->SetOnline("IOT-LAB-1", false));
    // The logic learns of the lost connection with some delay, and the offline menu appears only
    // after that. The wait is longer than the default of 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(!LogicSite::Logic()->IsDeviceOnline(m_host), 10000);
    QVERIFY(RightClickNode(tree, QStringLiteral("Lab Sensors"), entries));
    QCOMPARE(texts(entries), QStringList{"Login"});
    QVERIFY(Sim::Site::Instance()->SetOnline("IOT-LAB-1", true));
    // The last argument picks the entry to trigger. Logging in again also restores the shared host
    // for the tests that follow.
    QVERIFY(RightClickNode(tree, QStringLiteral("Lab Sensors"), entries, QStringLiteral("Login")));
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(m_host), 10000);
}

void TestIOTReport::layoutRecord()
{
    // Only while the client starts on the last layout does the page answer, naming module 9.
    int& startPage = QSystem::GetInstance()->m_SystemConfig.InitialPage;
    const int before = startPage;
    QRecoverSubWndBase* record = nullptr;
    startPage = 0;
    // The event carries the address of the pointer, and the page answers by writing a record into
    // it. sendEvent returns after the page has handled the event, so the result can be checked at
    // once.
    QTalUIEvent ignored(UIEVENT_RECOVER_RECORD, 2, &record);
    QCoreApplication::sendEvent(m_page.get(), &ignored);
    QVERIFY(record == nullptr);
    startPage = 4;
    QTalUIEvent request(UIEVENT_RECOVER_RECORD, 2, &record);
    QCoreApplication::sendEvent(m_page.get(), &request);
    // Restored before the checks that follow, since a failing one leaves the function and would
    // skip it.
    startPage = before;
    QVERIFY(record != nullptr);
    QCOMPARE(record->moduleIndex, 9);
    QCOMPARE(record->tabPos, 2);
    QVERIFY(record->isActive);
    // The record handed out through the event belongs to the one who asked.
    delete record;
}

void TestIOTReport::lateSensorListOfAnotherHostIsNotTaken()
{
    ClickHost();
    // The yard host's answer to a question asked before the operator chose the lab host arrives now.
    QSignalSpy answers(m_page.get(), &IOTReport::SignalUpdateSensorDeviceList);
    // The question goes through the same module the page listens to, so the page receives the yard
    // host's list although the lab host is chosen.
    QCOMPARE(m_entity->query.QuerySensorList(m_yard), 0);
    QTRY_COMPARE(answers.count(), 1);
    // The spy counts the signal when it is sent, which can be before the page has handled it.
    // Delivering the waiting calls here makes the next checks look at the state after the page
    // dealt with the answer.
    QCoreApplication::sendPostedEvents(m_page.get(), QEvent::MetaCall);
    QCOMPARE(m_page->DeviceId(), m_host);
    // Had the answer been taken, there would be one sensor, named Yard.
    QCOMPARE(m_page->SensorInfos().size(), 3);
    QCOMPARE(m_page->SensorInfos().at(0).strName, std::string("Temperatura"));
}

// The page consists of widgets, so the test needs the full application object that this macro
// creates.
QTEST_MAIN(TestIOTReport)
#include "tst_iotreport.moc"
