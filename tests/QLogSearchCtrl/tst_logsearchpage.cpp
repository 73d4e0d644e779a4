// The log search page against the client log store, the SDK and the simulated site: the client log's time
// rules and paging, the device log's batches, and the alarm log's loop over devices and batches.

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "QLogSearchCtrl/qdecrinfocombobox.h"
#include "QLogSearchCtrl/qdevnamecombobox.h"
#include "QLogSearchCtrl/qlogexporter.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "QLogSearchCtrl/qtypelabel.h"
#include "System/qsystem.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/styledcopytableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkalarmlog.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "sim/simdevicelog.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/simsitefixture.h"
#include "support/sqlitenumber.h"
#include "ui_qlogsearchmaindlg.h"

namespace {
// AddDevice compares these with the device names of the simulated site, so they must match
// exactly, capitals included.
const char kRecorder[] = "Lobby Recorder";
const char kCamera[] = "Entrance Bullet";

// The module is fetched again on each call and not cached, because StopRun destroys the logic
// singleton and a later StartRun builds a new one. The cast gives null if module 1 has another
// type.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

LXGUI::LXMessageNotify* Notify()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// The history keeps growing during a test, so tests clear it just before the step whose messages
// they compare.
QStringList NotifiedTexts()
{
    QStringList texts;
    for (const auto& shown : Notify()->History())
        texts << shown.text;
    return texts;
}

// Uses the machine's local time zone. The same function writes the alarm rows' dates and builds
// the expected table texts, so both sides agree in any zone. With the year first, text order is
// also time order.
QString Local(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The shown numbers of a table, top to bottom.
QList<int> Numbers(StyledCopyTableView* view)
{
    // A cell without a number reads as 0 through toInt, so it shows up as a mismatch against a
    // Range starting at 1.
    QList<int> numbers;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        numbers << view->model()->index(row, 0).data().toInt();
    return numbers;
}

// The texts of a column, in text order (the first fill takes the header's own order).
QStringList SortedColumn(StyledCopyTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    texts.sort();
    return texts;
}

// The column's texts, top to bottom.
QStringList ShownColumn(StyledCopyTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// Clicks the middle of the section, away from its edges, where a press could start a resize
// instead of a sort. The position is in viewport coordinates, so it also holds when the header is
// scrolled sideways.
void ClickHeader(StyledCopyTableView* view, int section)
{
    QHeaderView* header = view->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
}

// Both ends are included: Range(41, 45) gives five numbers. If last is below first, the list is
// empty.
QList<int> Range(int first, int last)
{
    QList<int> list;
    for (int i = first; i <= last; ++i)
        list << i;
    return list;
}

// An SDK entity that passes everything to the real one, except that its alarm module refuses every query
// of one device, as an SDK does that cannot take a request.
class RefusingAlarm : public OrbSdk::IORBSDKAlarm
{
public:
    // Keeps a plain pointer and does not own the real module, which must outlive this object.
    RefusingAlarm(OrbSdk::IORBSDKAlarm* real, int64_t refused) : m_real(real), m_refused(refused) {}
    int GetModuleType() const override { return m_real->GetModuleType(); }
    int RegisterCallback(OrbSdk::ORBSDKCallback callback, void* user) override
    {
        return m_real->RegisterCallback(callback, user);
    }
    int UnregisterCallback(OrbSdk::ORBSDKCallback callback, void* user) override
    {
        return m_real->UnregisterCallback(callback, user);
    }
    int SetIvsPath(const char* path) override { return m_real->SetIvsPath(path); }
    std::string GetIvsPath() const override { return m_real->GetIvsPath(); }
    void SetAlarmCallback(OrbSdk::ORBSDKAlarmFilter filter) override { m_real->SetAlarmCallback(filter); }
    OrbSdk::ORBSDKAlarmFilter GetAlarmCallback() const override { return m_real->GetAlarmCallback(); }
    int QueryAlarmLog(const OrbSdk::AlarmLogQuery* query, int offset, int count, const char* text,
                      const char* keyword) override
    {
        // The query carries the device id as decimal text, so the refused number is turned into
        // text before the two are compared.
        if (QByteArray(query->szDeviceId) == QByteArray::number(qint64(m_refused))) {
            // The refusal comes back as the return value and no callback follows for it. The
            // caller must move on by itself, as there is no answer to wait for.
            ++refusals;
            return -1;
        }
        return m_real->QueryAlarmLog(query, offset, count, text, keyword);
    }
    int DeleteDeviceAlarm(int64_t deviceId) override { return m_real->DeleteDeviceAlarm(deviceId); }
    int refusals = 0;

private:
    OrbSdk::IORBSDKAlarm* m_real;
    int64_t m_refused;
};

// Stands in front of the real entity when put into the app's m_pSdkEntity. Only module 7, the
// alarm module, is replaced; requests for other modules go to the real entity, so the rest of the
// client works as usual.
class RefusingEntity : public OrbSdk::IORBSDKEntity
{
public:
    // The cast uses the parameter and not m_real, because alarm is declared before m_real and is
    // therefore built first.
    RefusingEntity(OrbSdk::IORBSDKEntity* real, int64_t refused)
        : alarm(dynamic_cast<OrbSdk::IORBSDKAlarm*>(real->GetModule(7)), refused), m_real(real)
    {
    }
    ~RefusingEntity() override = default;
    OrbSdk::IORBSDKFuncBase* GetModule(int type) override { return type == 7 ? &alarm : m_real->GetModule(type); }
    void SetAutoLogin(bool on) override { m_real->SetAutoLogin(on); }
    bool IsAutoLogin() const override { return m_real->IsAutoLogin(); }
    // Does nothing on purpose: the wrapper lives on a test's stack, and the real entity is given
    // back to the factory by StopRun.
    void Release() override {}
    bool IsReleased() const override { return m_real->IsReleased(); }
    RefusingAlarm alarm;

private:
    OrbSdk::IORBSDKEntity* m_real;
};
} // namespace

// Qt Test runs init before and cleanup after each test function, and for data-driven tests around
// each data row. Every case therefore starts with its own environment, site, SDK entity, stores
// and an empty device list.
class TestLogSearchPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clientTimeCorrections_data();
    void clientTimeCorrections();
    void deviceTimeCorrections_data();
    void deviceTimeCorrections();
    void clientLogPagesFromTheStore();
    void doorCommandsAndMapChangesAreFound();
    void categorySwitchEmptiesResults();
    void keywordRefusesWildcards();
    void deviceLogComesInBatches();
    void rowsPerPageChangedDuringDeviceQuery();
    void refusedDeviceLogin();
    void alarmLogComesInBatchesOfFiveHundred();
    void rowsPerPageChangedDuringAlarmQuery();
    void categoryChangedDuringAlarmQuery();
    void siteAlarmsAppearAfterARestart();
    void refusedFirstAlarmQueryMovesOn();
    void alarmHostsListedOnlyInChinese();
    void alarmSourceIds_data();
    void alarmSourceIds();
    void rowButtonsActOnTheirOwnRecord();

private:
    void StartRun();
    void StopRun();
    void NewPage();
    int64_t AddDevice(const char* name);
    void SetRowsPerPage(int rows);
    void ClickSearch();
    void CheckAllClientDevices();
    // The page on the alarm log, 20 rows a page and every device ticked, over the log an earlier run left:
    // 1200 alarms of the recorder from today's midnight on.
    void AlarmPageOverAnEarlierLog();
    QWidget* PagerChild(const char* name) { return Child<QWidget>(m_page->Form()->wndPage, name); }

    // The environment and the site outlast a run: StopRun and StartRun can be called within one
    // test to act out a client restart over the same files.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    // Comes from the SDK factory and goes back to it in StopRun; null while no run is active.
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    // Owned through a plain pointer: StopRun uninitialises and deletes it.
    Nexa::IClientLogSearchComponent* m_store = nullptr;
    std::unique_ptr<QLogSearchMainDlg> m_page;
};

void TestLogSearchPage::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // The client time rows expect a limit of 30 days, so the hold time is fixed here and not left
    // to a default.
    QSystem::GetInstance()->m_SystemConfig.LogHoldTime = 30;
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    StartRun();
    // Drops whatever start-up may have notified, so that a test begins with an empty history.
    Notify()->ClearHistory();
}

// Takes things down in the reverse order of init. The page goes first, while the SDK, the device
// logic and the log store it works with still exist.
void TestLogSearchPage::cleanup()
{
    m_page.reset();
    StopRun();
    m_site.reset();
    QSystem::DestroyInstance();
    m_env.reset();
}

// What start-up sets up for the page: the SDK, the device logic with its devices, the client log store.
void TestLogSearchPage::StartRun()
{
    // The path is set before the entity is created. It is the same folder into which the alarm
    // tests write their CAlarmLog rows, which is how the SDK's queries find them.
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QTalClientApp& app = TalClientApp();
    app.m_pSdkEntity = m_entity;
    app.m_pSdkDevConfig = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_entity->GetModule(33));
    // Devices() depends on this Init, so the order matters. A failing QCOMPARE leaves StartRun
    // only, with the remaining app pointers not set.
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
    app.m_pDeviceManager = Devices();
    // On a second StartRun within a test this brings back the devices that the first run added.
    Devices()->LoadDevices();
    // The store is built on the shared log database handler, so StopRun must delete the store
    // before it takes the handler down.
    m_store = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    QCOMPARE(m_store->Init(QFile::encodeName(m_env->ConfigDir() + QStringLiteral("/log/")).constData(), 0), 0);
    app.m_pClientLogSearchComponent = m_store;
}

// Clears the app's pointers before the objects behind them go, so nothing can reach a deleted
// object through the app. The store and the entity are checked for null, so a start that got only
// part of the way can be stopped too.
void TestLogSearchPage::StopRun()
{
    QTalClientApp& app = TalClientApp();
    app.m_pClientLogSearchComponent = nullptr;
    app.m_pDeviceManager = nullptr;
    app.m_pSdkDevConfig = nullptr;
    app.m_pSdkEntity = nullptr;
    if (m_store) {
        m_store->UnInit();
        delete m_store;
        m_store = nullptr;
        Nexa::CLogHandlerInstance::UninitLogDBHandler();
    }
    // The device logic was initialised with the SDK entity, so it ends before the entity is
    // released.
    MeridLogic::MeridLogic::UnInstance();
    if (m_entity)
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
}

void TestLogSearchPage::NewPage()
{
    // The new page is constructed before reset deletes the old one, so for a moment both exist.
    // Tests that need the old page gone first call m_page.reset() themselves.
    m_page.reset(new QLogSearchMainDlg);
    // A fixed size gives the header sections and pager buttons the same layout in each run, which
    // the mouse clicks rely on.
    m_page->resize(1437, 894);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// Adds a device of the simulated site under its own name and waits until it is online. Returns the
// new id, or -1 if the device manager refuses it or it does not come online in time; callers check
// for a value of at least 0.
int64_t TestLogSearchPage::AddDevice(const char* name)
{
    Sim::DeviceRecord device;
    // The site knows the address at which the simulated device listens, so it is looked up by name
    // and not written into the tests.
    for (const Sim::DeviceRecord& each : m_site->Site()->Devices()) {
        if (each.name == name)
            device = each;
    }
    if (Devices()->AddDevice(1, name, device.address, 37777, "admin", "Admin@1234", 1, 0) != 0)
        return -1;
    // The add call gives no id back, so the id is searched for by name. It stays -1 until a device
    // with that name is both listed and online, which is why the result of the wait itself can be
    // dropped.
    int64_t id = -1;
    (void)QTest::qWaitFor(
        [&] {
            std::vector<int64_t> ids;
            Devices()->GetAllDevices(ids);
            for (const int64_t each : ids) {
                MeridLogic::LogicDeviceInfo info;
                if (Devices()->GetDeviceInfo(each, info) == 0 && info.m_name == name && Devices()->IsDeviceOnline(each))
                    id = each;
            }
            return id >= 0;
        },
        KorvaneTest::WaitMs(10000));
    return id;
}

// Selects by the item's data and not by its text. Changing the size while a result is shown or a
// query is running makes the page search again, which several tests use on purpose.
void TestLogSearchPage::SetRowsPerPage(int rows)
{
    auto* box = Child<QComboBox>(m_page->Form()->wndPage, "comboBox");
    box->setCurrentIndex(box->findData(rows));
}

void TestLogSearchPage::ClickSearch()
{
    QTest::mouseClick(m_page->Form()->m_pushBtnSearch, Qt::LeftButton);
}

void TestLogSearchPage::CheckAllClientDevices()
{
    // As the operator opens the list, ticks "All" and closes it.
    QDevNameComboBox* box = m_page->Form()->comboClientDevName;
    // The order matters: the rows must exist before row 0, "All", can be ticked, and the ticks
    // count for a search only once UpdateCheckedDevices has moved them into m_checkedDevices.
    box->RebuildCheckRows();
    box->OnChecked(0, true);
    box->UpdateCheckedDevices();
    QVERIFY(!box->m_checkedDevices.isEmpty());
}

// ---- client log ----

void TestLogSearchPage::clientTimeCorrections_data()
{
    // Each start is a midnight this many days ago, and the span is counted from there. An empty
    // message means the range is accepted, and then the two "fixed" columns are not read.
    QTest::addColumn<int>("startDaysAgo");
    QTest::addColumn<int>("spanSecs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("fixedStartDaysAgo");
    QTest::addColumn<int>("fixedSpanSecs"); // -1: end at 23:59:59.999 of the start day

    // The pair 29 and 30 marks the edge of the limit: 29 days back is the oldest start accepted,
    // and 30 is moved to 29 with a message.
    QTest::newRow("29 days back is kept") << 29 << 3600 << QString() << 29 << 3600;
    QTest::newRow("30 days back moves to 29") << 30 << 3600 << "Client log is valid within 30 days." << 29 << 3600 * 24;
    // 259199 is 3 * 86400 - 1, the longest span accepted. One second more, 259200, is refused and
    // cut back to 259199.
    QTest::newRow("3 days less a second") << 5 << 259199 << QString() << 5 << 259199;
    QTest::newRow("3 days cut back") << 5 << 259200 << "The interval time of query is greater than 3 days!" << 5
                                     << 259199;
    // The start is kept, and the end moves from one minute before it to the last millisecond of
    // the start's day.
    QTest::newRow("end before start") << 2 << -60 << "The start time is more than end time!" << 2 << -1;
}

void TestLogSearchPage::clientTimeCorrections()
{
    QFETCH(int, startDaysAgo);
    QFETCH(int, spanSecs);
    QFETCH(QString, message);
    QFETCH(int, fixedStartDaysAgo);
    QFETCH(int, fixedSpanSecs);
    NewPage();

    const QDateTime given(QDate::currentDate().addDays(-startDaysAgo), QTime(0, 0, 0));
    QDateTime start = given;
    QDateTime end = given.addSecs(spanSecs);
    Notify()->ClearHistory();
    // Start and end are passed by reference and corrected in place. The result is false whenever
    // something had to be corrected.
    const bool accepted = m_page->OnFixClientLogTime(start, end);
    QCOMPARE(accepted, message.isEmpty());
    if (accepted) {
        QVERIFY(NotifiedTexts().isEmpty());
        return;
    }
    // Comparing the whole list also proves that a single correction gives a single message.
    QCOMPARE(NotifiedTexts(), QStringList{message});
    const QDateTime fixedStart(QDate::currentDate().addDays(-fixedStartDaysAgo), QTime(0, 0, 0));
    QCOMPARE(start, fixedStart);
    // Minus one stands for the end of the start day. Otherwise the end is compared only if the
    // start stayed where it was; in the 30-day row the start moves by a day and the end is not
    // compared.
    if (fixedSpanSecs < 0)
        QCOMPARE(end, QDateTime(fixedStart.date(), QTime(23, 59, 59, 999)));
    else if (startDaysAgo == fixedStartDaysAgo)
        QCOMPARE(end, fixedStart.addSecs(fixedSpanSecs));
    // The calendar holds the corrected range for the next press.
    QDateTime shownStart;
    QDateTime shownEnd;
    m_page->Form()->dateTimesClient->DateTimeRange(shownStart, shownEnd);
    QCOMPARE(shownStart, start);
    // Compared in whole seconds, because a corrected end can carry 999 milliseconds.
    QCOMPARE(shownEnd.toSecsSinceEpoch(), end.toSecsSinceEpoch());
}

void TestLogSearchPage::deviceTimeCorrections_data()
{
    QTest::addColumn<int>("spanSecs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("fixedSpanSecs");

    QTest::newRow("a day less a second") << 86399 << QString() << 86399;
    // 86399 is 86400 - 1: a full day is already one second too long and is cut back to 23:59:59 of
    // the same day.
    QTest::newRow("a day cut back") << 86400 << "The interval time of query is greater than 1 day!" << 86399;
    // An end before the start becomes the end of the start's day, which from midnight is again
    // 86399 seconds.
    QTest::newRow("end before start") << -1 << "The start time is more than end time!" << 86399;
}

void TestLogSearchPage::deviceTimeCorrections()
{
    QFETCH(int, spanSecs);
    QFETCH(QString, message);
    QFETCH(int, fixedSpanSecs);
    NewPage();

    const QDateTime given(QDate::currentDate().addDays(-1), QTime(0, 0, 0));
    QDateTime start = given;
    QDateTime end = given.addSecs(spanSecs);
    Notify()->ClearHistory();
    QCOMPARE(m_page->OnFixDevLogTime(start, end), message.isEmpty());
    QCOMPARE(NotifiedTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The device log rules move only the end; in all three rows the start stays as given.
    QCOMPARE(start, given);
    QCOMPARE(end.toSecsSinceEpoch(), given.addSecs(fixedSpanSecs).toSecsSinceEpoch());
}

void TestLogSearchPage::clientLogPagesFromTheStore()
{
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0, 0));
    // Writes 45 records one minute apart, from "Box 0" at 00:00 to "Box 44" at 00:44. The number
    // in the name gives the age, so the tests can tell from the names which records a page holds.
    for (int i = 0; i < 45; ++i) {
        Nexa::ClientLogInfo info;
        qstrncpy(info.szUserName, "admin", sizeof info.szUserName);
        info.nTime = midnight.toSecsSinceEpoch() + i * 60;
        info.nLogClass = 2;
        qstrncpy(info.szLogClass, "Operate Log", sizeof info.szLogClass);
        info.nLogType = 13;
        qstrncpy(info.szDeviceName, QByteArray("Box ").append(QByteArray::number(i)).constData(),
                 sizeof info.szDeviceName);
        QCOMPARE(m_store->WriteLog(&info), 0);
    }
    NewPage();
    SetRowsPerPage(20);
    // Index 1 is the operation log, which shows the records written with log class 2.
    m_page->Form()->m_cmLogType->setCurrentIndex(1);
    ClickSearch();

    QCOMPARE(m_page->ClientTotal(), 45);
    // 45 records at 20 a page make pages of 20, 20 and 5.
    QCOMPARE(m_page->Form()->wndPage->GetPageCount(), 3);
    QCOMPARE(Numbers(m_page->ClientView()), Range(1, 20));
    QCOMPARE(m_page->ClientView()->model()->index(0, 3).data().toString(), QStringLiteral("Add Device"));
    // The first page holds the latest twenty, the newest on top.
    QCOMPARE(m_page->ClientView()->model()->index(0, 4).data().toString(), QStringLiteral("Box 44"));
    QStringList latest;
    for (int i = 25; i < 45; ++i)
        latest << QStringLiteral("Box %1").arg(i);
    // Text order puts "Box 4" after "Box 39", so the expected names are sorted as text in the same
    // way as SortedColumn sorts the shown ones.
    latest.sort();
    QCOMPARE(SortedColumn(m_page->ClientView(), 4), latest);

    QTest::mouseClick(qobject_cast<QAbstractButton*>(PagerChild("btnLast")), Qt::LeftButton);
    QCOMPARE(m_page->CurrentClientPage(), 3);
    // Numbers run on across pages: page 3 starts at 2 * 20 + 1 = 41.
    QCOMPARE(Numbers(m_page->ClientView()), Range(41, 45));
    QStringList times;
    // Pages go from new to old, so the last one holds the five oldest records, minutes 0 to 4
    // after midnight.
    for (int i = 0; i < 5; ++i)
        times << Local(midnight.toSecsSinceEpoch() + i * 60);
    QCOMPARE(SortedColumn(m_page->ClientView(), 1), times);
    QCOMPARE(SortedColumn(m_page->ClientView(), 4), (QStringList{"Box 0", "Box 1", "Box 2", "Box 3", "Box 4"}));
    // A click on "DevName" sorts the page by device, rising; "No." and "Remarks" have no sort keys and change
    // nothing.
    const QStringList boxes{"Box 0", "Box 1", "Box 2", "Box 3", "Box 4"};
    ClickHeader(m_page->ClientView(), 4);
    QCOMPARE(ShownColumn(m_page->ClientView(), 4), boxes);
    // Besides the row order, the sort indicator must stay on column 4; otherwise the header would
    // claim an order that the rows do not have.
    for (int refused : {0, 6}) {
        ClickHeader(m_page->ClientView(), refused);
        QCOMPARE(ShownColumn(m_page->ClientView(), 4), boxes);
        QCOMPARE(m_page->ClientView()->header()->sortIndicatorSection(), 4);
    }
    // The numbers belong to the position in the table and not to the record, so sorting leaves
    // them running from 41 to 45.
    QCOMPARE(Numbers(m_page->ClientView()), Range(41, 45));

    // Another page size runs the whole search again from page 1.
    SetRowsPerPage(50);
    QCOMPARE(m_page->Form()->wndPage->GetPageCount(), 1);
    QCOMPARE(Numbers(m_page->ClientView()), Range(1, 45));

    // The export writes the whole result of the search, not the page shown.
    SetRowsPerPage(20);
    // The page size is 20 again at this point, so an export of just the shown page would give 20
    // records and not 45.
    const QString path = m_env->ConfigDir() + QStringLiteral("/operate.xml");
    QCOMPARE(m_page->Exporter()->ExportTo(path), QLogExporter::Written);
    QCOMPARE(int(m_page->Exporter()->ClientRecords().size()), 45);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Each exported record has one opening tag, so counting the tags in the raw file counts the
    // records.
    QCOMPARE(written.readAll().count("<loginfo>"), 45);
}

void TestLogSearchPage::doorCommandsAndMapChangesAreFound()
{
    // The door controller has alarm inputs numbered from 0 too: the door's row must name the door.
    const int64_t doors = AddDevice("Office Doors");
    QVERIFY(doors >= 0);
    TalClientApp().m_UserName = QStringLiteral("admin");
    // Map changes belong to no device or channel. The two -1 values appear as empty device and
    // channel cells, and the map's name goes into the remark.
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogAddMap, -1, -1, "Ground Floor");
    // Door 0 and door 1 appear later as "Main Door" and "Office Door". Door 0 is the telling case,
    // since a lookup among the alarm inputs would find an entry with that number too.
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogOpenDoor, doors, 0, std::string());
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogCloseDoor, doors, 1, std::string());
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogModifyMap, -1, -1, "Ground Floor");
    NewPage();
    Ui_QLogSearchMainDlg* form = m_page->Form();
    form->m_cmLogType->setCurrentIndex(1);
    ClickSearch();

    // Every operation the log holds is found under "All", the newest on top.
    StyledCopyTableView* table = m_page->ClientView();
    // Joins operation, device, channel and remark of a row. Empty cells keep their separators, so
    // a map row reads "Add Map|||Ground Floor".
    const auto row = [table](int r) {
        QStringList texts;
        for (int column = 3; column <= 6; ++column)
            texts << table->model()->index(r, column).data().toString();
        return texts.join(QLatin1Char('|'));
    };
    QCOMPARE(table->model()->rowCount(), 4);
    QStringList rows;
    for (int r = 0; r < 4; ++r)
        rows << row(r);
    // The four records are written within moments and can share the same second, which leaves
    // their order open. The rows are therefore compared sorted.
    rows.sort();
    QCOMPARE(rows, (QStringList{"Add Map|||Ground Floor", "Close Door|Office Doors|Office Door|",
                                "Modify Map|||Ground Floor", "Open Door|Office Doors|Main Door|"}));

    // The filter offers the door and map kinds; the operator keeps "Open Door" only.
    QDecrInfoComboBox* filter = form->comboDecr;
    // Opens the list as the operator does; the labels are looked up only after the list is
    // visible.
    QTest::mouseClick(filter, Qt::LeftButton);
    QTRY_VERIFY(filter->List()->isVisible());
    QTypeLabel* all = nullptr;
    QTypeLabel* open = nullptr;
    QStringList offered;
    for (int r = 0; r < filter->List()->count(); ++r) {
        auto* label = qobject_cast<QTypeLabel*>(filter->List()->itemWidget(filter->List()->item(r)));
        QVERIFY(label != nullptr);
        offered << label->GetText();
        if (label->GetText() == QLatin1String("All"))
            all = label;
        if (label->GetText() == QLatin1String("Open Door"))
            open = label;
    }
    // Only the end of the list is compared, so the kinds listed before the door and map ones can
    // change without breaking this check. The full list is printed on failure.
    QVERIFY2(offered.mid(offered.size() - 5)
                 == (QStringList{"Open Door", "Close Door", "Add Map", "Modify Map", "Delete Map"}),
             qPrintable(offered.join(QLatin1Char(','))));
    QVERIFY(all && open);
    // "All" starts ticked with the operation category, so a click on it clears the ticks and the
    // second click leaves "Open Door" as the only kind.
    QTest::mouseClick(all, Qt::LeftButton);
    QTest::mouseClick(open, Qt::LeftButton);
    filter->hidePopup();
    QCOMPARE(filter->currentText(), QStringLiteral("Open Door"));
    ClickSearch();
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(row(0), QStringLiteral("Open Door|Office Doors|Main Door|"));

    // The export carries them with their names.
    const QString path = m_env->ConfigDir() + QStringLiteral("/doors.xml");
    QCOMPARE(m_page->Exporter()->ExportTo(path), QLogExporter::Written);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    QVERIFY2(xml.contains("Open Door") && xml.contains("Main Door"), xml.constData());
}

void TestLogSearchPage::categorySwitchEmptiesResults()
{
    Nexa::ClientLogInfo info;
    info.nTime = QDateTime::currentSecsSinceEpoch();
    info.nLogClass = 2;
    info.nLogType = 11;
    QCOMPARE(m_store->WriteLog(&info), 0);
    NewPage();
    Ui_QLogSearchMainDlg* form = m_page->Form();
    form->m_cmLogType->setCurrentIndex(1);
    // The kinds on offer follow the category: this mask for index 1, the value 3 (bits 0 and 1)
    // for index 0, and bits 20 to 35 for index 2. The last one does not fit into 32 bits, so the
    // mask must stay a 64-bit value.
    QCOMPARE(form->comboDecr->GetTypeMask(), QDecrInfoComboBox::kOperateAllMask);
    form->m_EditKeyword->setText(QStringLiteral("x"));
    form->m_EditKeyword->clear();
    ClickSearch();
    QCOMPARE(m_page->ClientModel()->rowCount(), 1);
    // Set after the search, so that there is a keyword left for the category switch to clear.
    form->m_EditKeyword->setText(QStringLiteral("Group"));

    form->m_cmLogType->setCurrentIndex(0);
    // The rows and the total go as soon as the category changes, without another search, so
    // results of one log are not shown under the name of another.
    QCOMPARE(m_page->ClientModel()->rowCount(), 0);
    QCOMPARE(m_page->ClientTotal(), 0);
    QVERIFY(form->m_EditKeyword->text().isEmpty());
    QCOMPARE(form->comboDecr->GetTypeMask(), Q_INT64_C(3));
    QVERIFY(m_page->ClientView()->isVisibleTo(m_page.get()));

    form->m_cmLogType->setCurrentIndex(2);
    QCOMPARE(form->comboDecr->GetTypeMask(), Q_INT64_C(0xffff00000));
    QVERIFY(m_page->AlarmView()->isVisibleTo(m_page.get()));
    // isVisibleTo asks whether the widget would be shown inside the page, so the answer does not
    // depend on the state of the window itself.
    QVERIFY(!m_page->ClientView()->isVisibleTo(m_page.get()));
    QVERIFY(form->wndClientDev->isVisibleTo(m_page.get()));
    QVERIFY(!form->wndKeyword->isVisibleTo(m_page.get()));
}

void TestLogSearchPage::keywordRefusesWildcards()
{
    NewPage();
    LXGUI::LXLineEdit* edit = m_page->Form()->m_EditKeyword;
    edit->setFocus();
    // The keys are typed one by one, as the operator's input arrives. The percent sign and the
    // underscore, wildcards in an SQL LIKE pattern, are dropped, while the quote is an ordinary
    // character and stays.
    QTest::keyClicks(edit, QStringLiteral("a%b_c'd"));
    QCOMPARE(edit->text(), QStringLiteral("abc'd"));
}

// ---- device log ----

namespace {
// What each device-log answer carried, read on the SDK's thread while the record was answered.
struct DevAnswers
{
    // Add runs on the SDK's thread and Get on the test's thread, so both take this lock.
    std::mutex mutex;
    QList<QPair<int, int>> list; // state, count
    void Add(OrbSdk::DevConfigEx_Log* record)
    {
        std::lock_guard<std::mutex> lock(mutex);
        list << qMakePair(record->nState, record->nCount);
    }
    // Returns a copy made under the lock, so the caller can read it while further answers arrive.
    QList<QPair<int, int>> Get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list;
    }
};

// A past range that starts on an entry of the device's schedule and holds that many entries.
QPair<QDateTime, QDateTime> ScheduleRange(int entries)
{
    // Rounding down to a multiple of the step puts the start exactly on an entry. Both ends of the
    // range count, so 250 entries need 249 steps between start and end. Starting two days back
    // keeps the range in the past.
    const int64_t step = Sim::DeviceLogStepSecs();
    const int64_t start = (QDateTime::currentSecsSinceEpoch() - 2 * 86400) / step * step;
    return {QDateTime::fromSecsSinceEpoch(start), QDateTime::fromSecsSinceEpoch(start + (entries - 1) * step)};
}
} // namespace

void TestLogSearchPage::deviceLogComesInBatches()
{
    QVERIFY(AddDevice(kRecorder) >= 0);
    NewPage();
    SetRowsPerPage(20);
    LXGUI::LXToolListView* strip = m_page->Form()->TabList;
    // The second item of the strip switches the page to the device log; the page's mode is checked
    // before the test goes on.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->ItemRect(1).center());
    QCOMPARE(m_page->CurrentMode(), int(QLogSearchMainDlg::ModeDevice));
    QCOMPARE(m_page->Form()->comboDeviceDevName->currentText(), QString::fromLatin1(kRecorder));
    const auto range = ScheduleRange(250);
    m_page->Form()->dateTimesDev->SetSelDate(range.first, range.second);

    DevAnswers answers;
    // The direct connection runs the lambda on the emitting thread, before the signal returns and
    // while the record can be read. By default the call would be queued to the test's thread and
    // come later.
    connect(m_page.get(), &QLogSearchMainDlg::sgnGetDevLogInfo, this,
            [&](int, OrbSdk::DevConfigEx_Log* record) { answers.Add(record); }, Qt::DirectConnection);
    ClickSearch();
    // While a query runs, the search button and the other tab are locked. The button becoming
    // usable again is the sign that the query has ended.
    QVERIFY(!m_page->Form()->m_pushBtnSearch->isEnabled());
    QVERIFY(!strip->IsItemEnabled(0));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->Form()->m_pushBtnSearch->isEnabled(), 10000);

    // State 0 comes with the first batch and state 1 with the following ones. The batches hold 100
    // + 100 + 50 = 250 entries, then an empty one shows that nothing is left, and state 2 closes
    // the query.
    const QList<QPair<int, int>> expected{{0, 100}, {1, 100}, {1, 50}, {1, 0}, {2, 0}};
    QCOMPARE(answers.Get(), expected);
    QVERIFY(strip->IsItemEnabled(0));
    QCOMPARE(int(m_page->DevLogItems().size()), 250);
    // 250 entries at 20 a page need 13 pages; the last one holds the ten entries 241 to 250.
    QCOMPARE(m_page->Form()->wndPage->GetPageCount(), 13);
    QCOMPARE(Numbers(m_page->DevView()), Range(1, 20));

    QTest::mouseClick(qobject_cast<QAbstractButton*>(PagerChild("btnLast")), Qt::LeftButton);
    QCOMPARE(Numbers(m_page->DevView()), Range(241, 250));
    // Device entries are listed from old to new, so the last page ends with the entry at the end
    // of the range, and its first row lies nine steps earlier.
    QCOMPARE(SortedColumn(m_page->DevView(), 1).last(), Local(range.second.toSecsSinceEpoch()));
    QCOMPARE(SortedColumn(m_page->DevView(), 1).first(),
             Local(range.second.toSecsSinceEpoch() - 9 * Sim::DeviceLogStepSecs()));

    // The operator's clicks on the header: "OperTime" reverses the rows of the page, "User" sorts by user,
    // rising and then falling, numbered down the table as shown; "No." and "Note" have no sort keys and
    // change neither the order nor the indicator.
    StyledCopyTableView* view = m_page->DevView();
    const QStringList before = ShownColumn(view, 1);
    ClickHeader(view, 1);
    QStringList reversed = before;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(ShownColumn(view, 1), reversed);
    QCOMPARE(Numbers(view), Range(241, 250));
    ClickHeader(view, 2);
    const QStringList byUser = ShownColumn(view, 2);
    QCOMPARE(byUser, SortedColumn(view, 2));
    // Several entries can have the same user, so the user column alone would hide a changed order.
    // The times differ from entry to entry and show any move of a row.
    const QStringList timesByUser = ShownColumn(view, 1);
    for (int refused : {0, 4}) {
        ClickHeader(view, refused);
        QCOMPARE(ShownColumn(view, 1), timesByUser);
        QCOMPARE(view->header()->sortIndicatorSection(), 2);
        QCOMPARE(view->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }
    // A second click on the same header turns the order round. Only the user texts are compared,
    // so the order among rows of one user does not matter.
    ClickHeader(view, 2);
    QStringList falling = byUser;
    std::reverse(falling.begin(), falling.end());
    QCOMPARE(ShownColumn(view, 2), falling);
    QCOMPARE(Numbers(view), Range(241, 250));
}

void TestLogSearchPage::rowsPerPageChangedDuringDeviceQuery()
{
    QVERIFY(AddDevice(kRecorder) >= 0);
    NewPage();
    SetRowsPerPage(20);
    LXGUI::LXToolListView* strip = m_page->Form()->TabList;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->ItemRect(1).center());
    const auto range = ScheduleRange(250);
    m_page->Form()->dateTimesDev->SetSelDate(range.first, range.second);

    // Right after the first batch is shown the operator picks another page size: the running query is
    // stopped and the search starts again with the new size.
    bool changed = false;
    size_t shownBeforeChange = 0;
    // With the default connection the lambda runs on the test's thread, where it can touch the
    // page's widgets. It waits until the page holds entries and then acts once; the answers of the
    // restarted search find changed already set.
    connect(m_page.get(), &QLogSearchMainDlg::sgnGetDevLogInfo, this, [&](int, OrbSdk::DevConfigEx_Log*) {
        if (changed || m_page->DevLogItems().empty())
            return;
        changed = true;
        shownBeforeChange = m_page->DevLogItems().size();
        SetRowsPerPage(50);
    });
    ClickSearch();
    QTRY_VERIFY_WITH_TIMEOUT(changed, 10000);
    // Exactly one batch had been taken in, so the change really fell into the running query.
    QCOMPARE(int(shownBeforeChange), 100);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->Form()->m_pushBtnSearch->isEnabled(), 10000);
    QCOMPARE(int(m_page->DevLogItems().size()), 250);
    QString previous;
    // Each time must be later than the one before it. An entry kept from the stopped query would
    // repeat a time and fail here, even if the total were right.
    for (const auto& entry : m_page->DevLogItems()) {
        const QString time = QString::fromUtf8(entry.second.strTime.c_str());
        QVERIFY2(time > previous, qPrintable(time));
        previous = time;
    }
    QCOMPARE(m_page->Form()->wndPage->GetPageCount(), 5);
    QCOMPARE(Numbers(m_page->DevView()), Range(1, 50));
    // Nothing of the replaced search arrives later.
    QTest::qWait(200);
    // The wait before this gives late answers of the stopped query time to arrive; the count must
    // still be that of one complete search.
    QCOMPARE(int(m_page->DevLogItems().size()), 250);
}

void TestLogSearchPage::refusedDeviceLogin()
{
    const int64_t id = AddDevice(kRecorder);
    QVERIFY(id >= 0);
    NewPage();
    LXGUI::LXToolListView* strip = m_page->Form()->TabList;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->ItemRect(1).center());
    MeridLogic::LogicDeviceInfo info;
    QCOMPARE(Devices()->GetDeviceInfo(id, info), 0);
    QCOMPARE(Devices()->ModifyDevice(id, info.m_name, info.m_address, uint32_t(info.m_port), "admin", "wrong", 1, 0), 0);
    // The new password takes effect a moment after the call returns. A search started earlier
    // could still log in with the old one.
    QTRY_VERIFY(Devices()->GetDeviceInfo(id, info) == 0 && info.m_password == "wrong");

    Notify()->ClearHistory();
    ClickSearch();
    QTRY_VERIFY_WITH_TIMEOUT(NotifiedTexts().contains(QStringLiteral("Unauthorized!")), 10000);
    // A failed login has to unlock the page like a finished query, or the operator could not try
    // again.
    QVERIFY(m_page->Form()->m_pushBtnSearch->isEnabled());
    QVERIFY(strip->IsItemEnabled(0));
    QVERIFY(m_page->DevLogItems().empty());
}

// ---- alarm log ----

namespace {
// Collects the number of records in each answer, in order of arrival. The lock is needed because
// the answers are added through a direct connection on the emitting thread.
struct AlarmAnswers
{
    std::mutex mutex;
    QList<int> counts;
    void Add(const AlarmLogAnswer& answer)
    {
        std::lock_guard<std::mutex> lock(mutex);
        counts << answer->nRecordNum;
    }
    QList<int> Get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return counts;
    }
};

// Builds rows one second apart, so each alarm has its own time and the tests can detect repeated
// or mixed-in records.
std::vector<OrbSdk::AlarmLogRow> AlarmRows(int64_t device, int count, int64_t from)
{
    std::vector<OrbSdk::AlarmLogRow> rows;
    for (int i = 0; i < count; ++i) {
        OrbSdk::AlarmLogRow row;
        row.deviceCode = device;
        row.channelSeq = 0;
        row.alarmType = 2;
        // Alternates between 1 and 2, beginning with 1.
        row.alarmStat = 1 + i % 2;
        row.alarmDate = Local(from + i).toStdString();
        row.devType = 3;
        rows.push_back(row);
    }
    return rows;
}
} // namespace

void TestLogSearchPage::AlarmPageOverAnEarlierLog()
{
    // The device is added first because each log row carries the device's id.
    const int64_t id = AddDevice(kRecorder);
    QVERIFY(id >= 0);
    const int64_t from = QDateTime(QDate::currentDate(), QTime(0, 0, 0)).toSecsSinceEpoch();
    {
        // The block closes this log object before the page sends its first query. The rows go
        // straight into the SDK's log, without passing through the simulated site.
        OrbSdk::CAlarmLog log(m_env->ConfigDir().toStdString());
        QVERIFY(log.Write(AlarmRows(id, 1200, from)));
    }
    NewPage();
    SetRowsPerPage(20);
    m_page->Form()->m_cmLogType->setCurrentIndex(2);
    CheckAllClientDevices();
}

void TestLogSearchPage::alarmLogComesInBatchesOfFiveHundred()
{
    AlarmPageOverAnEarlierLog();
    // A failed QVERIFY leaves only the helper in which it stands, so each caller checks for the
    // failure and stops there itself.
    if (QTest::currentTestFailed())
        return;

    AlarmAnswers answers;
    connect(m_page.get(), &QLogSearchMainDlg::sgnGetAlarmLogInfo, this,
            [&](AlarmLogAnswer answer) { answers.Add(answer); }, Qt::DirectConnection);
    ClickSearch();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->AlarmQueryFinished(), 10000);
    // 1200 alarms come as 500 + 500 + 200. The short third batch already shows the end, so no
    // further query with an empty answer follows.
    QCOMPARE(answers.Get(), (QList<int>{500, 500, 200}));
    QCOMPARE(int(m_page->AlarmRecords().size()), 1200);
    // 1200 records at 20 a page fill 60 pages, the last one with numbers 1181 to 1200.
    QCOMPARE(m_page->Form()->wndPage->GetPageCount(), 60);
    QVERIFY(m_page->Form()->m_pushBtnSearch->isEnabled());
    QVERIFY(m_page->Form()->TabList->IsItemEnabled(1));
    QCOMPARE(Numbers(m_page->AlarmView()), Range(1, 20));
    QCOMPARE(m_page->AlarmView()->model()->index(0, 4).data().toString(), QString::fromLatin1(kRecorder));

    QTest::mouseClick(qobject_cast<QAbstractButton*>(PagerChild("btnLast")), Qt::LeftButton);
    QCOMPARE(Numbers(m_page->AlarmView()), Range(1181, 1200));
}

void TestLogSearchPage::rowsPerPageChangedDuringAlarmQuery()
{
    AlarmPageOverAnEarlierLog();
    if (QTest::currentTestFailed())
        return;
    // Right after the first answer is shown the operator picks another page size: the search starts again
    // and the answer still on its way for the first search is not mixed into the new result.
    bool changed = false;
    // Runs on the test's thread, waits until records have reached the page, and changes the size
    // only once.
    connect(m_page.get(), &QLogSearchMainDlg::sgnGetAlarmLogInfo, this, [&](AlarmLogAnswer) {
        if (changed || m_page->AlarmRecords().empty())
            return;
        changed = true;
        SetRowsPerPage(50);
    });
    ClickSearch();
    QTRY_VERIFY_WITH_TIMEOUT(changed, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->AlarmQueryFinished(), 10000);
    // Gives an answer still on its way for the first search time to arrive before the records are
    // counted.
    QTest::qWait(200);
    QCOMPARE(int(m_page->AlarmRecords().size()), 1200);
    // Starts below any real alarm time. The strictly rising check then fails on a record that was
    // taken in twice.
    int64_t previous = -1;
    for (const auto& entry : m_page->AlarmRecords()) {
        QVERIFY(entry.second.nAlarmTime > previous);
        previous = entry.second.nAlarmTime;
    }
    QCOMPARE(m_page->Form()->wndPage->GetPageCount(), 24);
    QVERIFY(m_page->Form()->m_pushBtnSearch->isEnabled());
}

void TestLogSearchPage::categoryChangedDuringAlarmQuery()
{
    // One operation record, so that the search after the switch has exactly one row to find.
    Nexa::ClientLogInfo info;
    info.nTime = QDateTime::currentSecsSinceEpoch();
    info.nLogClass = 2;
    info.nLogType = 11;
    QCOMPARE(m_store->WriteLog(&info), 0);
    AlarmPageOverAnEarlierLog();
    if (QTest::currentTestFailed())
        return;
    // Right after the first batch is shown the operator picks the operation log: the alarm search stops,
    // and the batch still on its way neither asks for the next one nor reaches the operation log's pager.
    int answered = 0;
    // Stays -1 until the lambda has made the switch, so the later check also proves that the
    // switch took place.
    int switchedPages = -1;
    connect(m_page.get(), &QLogSearchMainDlg::sgnGetAlarmLogInfo, this, [&](AlarmLogAnswer) {
        // Answers after the first are counted but not acted on; the count tells when the late
        // batch has arrived.
        if (++answered != 1)
            return;
        m_page->Form()->m_cmLogType->setCurrentIndex(QLogSearchMainDlg::CategoryOperate);
        switchedPages = m_page->Form()->wndPage->GetPageCount();
    });
    ClickSearch();
    // The checks below mean something only once the second batch has come in after the switch, so
    // the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(answered >= 2, 10000);
    Ui_QLogSearchMainDlg* form = m_page->Form();
    QVERIFY(m_page->AlarmRecords().empty());
    QVERIFY(form->m_pushBtnSearch->isEnabled());
    QVERIFY(form->TabList->IsItemEnabled(1));
    QVERIFY(switchedPages >= 0 && switchedPages <= 1);
    // The page count is the same as right after the switch, so the late alarm batch did not reach
    // the pager.
    QCOMPARE(form->wndPage->GetPageCount(), switchedPages);

    ClickSearch();
    QCOMPARE(m_page->ClientModel()->rowCount(), 1);
    QCOMPARE(form->wndPage->GetPageCount(), 1);
    QVERIFY(m_page->AlarmRecords().empty());
}

void TestLogSearchPage::siteAlarmsAppearAfterARestart()
{
    const int64_t id = AddDevice(kRecorder);
    QVERIFY(id >= 0);
    Sim::DeviceRecord device;
    for (const Sim::DeviceRecord& each : m_site->Site()->Devices()) {
        if (each.name == kRecorder)
            device = each;
    }
    // Raising and clearing the same input gives two log entries: the alarm that occurs and its
    // end.
    QVERIFY(m_site->Site()->SetAlarmInput(device.serialNumber, 1, true));
    QVERIFY(m_site->Site()->SetAlarmInput(device.serialNumber, 1, false));
    // The alarm module writes its log in batches a moment after the alarms arrive, and a stop drops a batch
    // not written yet: both alarms are in the log before the client ends.
    const auto logged = [&] {
        // Opens the database read-only, so the check cannot create or change it. As long as the
        // file cannot be opened the result is -1 and the caller tries again. Closing is right in
        // both cases: sqlite3_open_v2 usually gives a handle even on failure, and closing a null
        // handle does nothing.
        sqlite3* db = nullptr;
        const QByteArray path = QFile::encodeName(m_env->ConfigDir() + QStringLiteral("/adm_log_alarm.db"));
        int rows = -1;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            rows = SqliteNumber(db, "SELECT COUNT(*) FROM adm_log_alarm WHERE DEVICE_CODE = " + QByteArray::number(qint64(id)));
        sqlite3_close(db);
        return rows;
    };
    QTRY_COMPARE(logged(), 2);

    // The client ends and starts again: the device logic reads its devices back, the SDK its alarm log.
    StopRun();
    StartRun();
    std::vector<int64_t> ids;
    // The devices may not be listed at once after the restart, and the page needs them for its
    // device box, so the test waits for the one device to return.
    QTRY_VERIFY_WITH_TIMEOUT(Devices()->GetAllDevices(ids) == 0 && ids.size() == 1, 5000);
    NewPage();
    m_page->Form()->m_cmLogType->setCurrentIndex(2);
    CheckAllClientDevices();
    ClickSearch();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->AlarmQueryFinished(), 10000);
    QCOMPARE(int(m_page->AlarmRecords().size()), 2);
    QCOMPARE(m_page->AlarmModel()->rowCount(), 2);
    QCOMPARE(m_page->AlarmModel()->index(0, 3).data().toString(), QStringLiteral("Event Occur"));
    QCOMPARE(m_page->AlarmModel()->index(1, 3).data().toString(), QStringLiteral("Event Disappear"));
    // Only an alarm that occurred has its linked-record button.
    QWidget* occurred = m_page->AlarmView()->indexWidget(m_page->AlarmView()->model()->index(0, 7));
    // Row 0 is the alarm that occurred. It has a record button but no picture button, as this
    // alarm brought no picture.
    QVERIFY(occurred && occurred->findChild<QWidget*>(QStringLiteral("btnRecord")));
    QVERIFY(!occurred->findChild<QWidget*>(QStringLiteral("btnPic")));
    // The row of the ended alarm has no button cell at all.
    QVERIFY(!m_page->AlarmView()->indexWidget(m_page->AlarmView()->model()->index(1, 7)));
}

void TestLogSearchPage::refusedFirstAlarmQueryMovesOn()
{
    const int64_t recorder = AddDevice(kRecorder);
    const int64_t camera = AddDevice(kCamera);
    QVERIFY(recorder >= 0 && camera >= 0);
    {
        OrbSdk::CAlarmLog log(m_env->ConfigDir().toStdString());
        QVERIFY(log.Write(AlarmRows(camera, 3, QDateTime(QDate::currentDate(), QTime(0, 0, 0)).toSecsSinceEpoch())));
    }
    std::vector<int64_t> order;
    Devices()->GetAllDevices(order);
    // The test makes sense only if the refused device is asked first, so the order is checked
    // before the search.
    QCOMPARE(order.front(), recorder);
    RefusingEntity refusing(m_entity, recorder);
    // Put in place before the page is built, so the page works with the refusing entity from the
    // start.
    TalClientApp().m_pSdkEntity = &refusing;
    NewPage();
    m_page->Form()->m_cmLogType->setCurrentIndex(2);
    CheckAllClientDevices();
    ClickSearch();
    // The refusal comes back within the click, so it can be counted without waiting. Exactly one
    // shows that the refused device is not asked again.
    QCOMPARE(refusing.alarm.refusals, 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_page->AlarmQueryFinished(), 10000);
    // The recorder gives nothing, and the three records are those of the camera, the next device
    // in the loop.
    QCOMPARE(int(m_page->AlarmRecords().size()), 3);
    QVERIFY(m_page->Form()->m_pushBtnSearch->isEnabled());
    QVERIFY(m_page->Form()->TabList->IsItemEnabled(1));

    // Every device refused: the loop ends at once with the buttons usable.
    m_page.reset();
    RefusingEntity refusingAll(m_entity, camera);
    TalClientApp().m_pSdkEntity = &refusingAll;
    NewPage();
    m_page->Form()->m_cmLogType->setCurrentIndex(2);
    QDevNameComboBox* box = m_page->Form()->comboClientDevName;
    // The camera's row alone, ticked as the operator's click does.
    box->RebuildCheckRows();
    // Row 0 is "All", row 1 the recorder and row 2 the camera, in the order in which the devices
    // were added.
    qobject_cast<QTypeLabel*>(box->List()->itemWidget(box->List()->item(2)))->SetChecked(true);
    box->OnChecked(2, true);
    box->UpdateCheckedDevices();
    QCOMPARE(box->m_checkedDevices.size(), 1);
    Notify()->ClearHistory();
    ClickSearch();
    // No wait here: the only ticked device is refused during the click, so the query must already
    // be over when the click returns.
    QVERIFY(m_page->AlarmQueryFinished());
    QVERIFY(m_page->Form()->m_pushBtnSearch->isEnabled());
    QCOMPARE(NotifiedTexts(), QStringList{QStringLiteral("No matching records!")});
    m_page.reset();
    // Both refusing entities end with this function, so the page is destroyed and the app gets the
    // real entity back before that.
    TalClientApp().m_pSdkEntity = m_entity;
}

void TestLogSearchPage::alarmHostsListedOnlyInChinese()
{
    QVERIFY(AddDevice(kRecorder) >= 0);
    QVERIFY(AddDevice("Perimeter Alarm Host") >= 0);
    for (const char* language : {"en", "zh_cn"}) {
        // Set before the page is built, and each language gets a page of its own, so the device
        // list is filled under the language being tested.
        QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QLatin1String(language);
        NewPage();
        QStringList names;
        for (const QDevNameComboBox::DeviceEntry& entry : m_page->Form()->comboClientDevName->DeviceEntries())
            names << entry.first;
        const QStringList expected = qstrcmp(language, "zh_cn") == 0
                                         ? QStringList{"All", kRecorder, "Perimeter Alarm Host"}
                                         : QStringList{"All", kRecorder};
        QCOMPARE(names, expected);
        m_page.reset();
    }
}

void TestLogSearchPage::alarmSourceIds_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("id");

    // The id is 2^32 + 11, too large for 32 bits: cut to 32 bits it would read 11, so the rows
    // also prove that the full id is kept. Types 24 and 10 concern the whole device, so the id
    // stands alone.
    QTest::newRow("device offline") << 24 << 3 << "4294967307";
    QTest::newRow("disk full") << 10 << 3 << "4294967307";
    // An alarm on a channel adds "$1$0$" and the channel number, here 5.
    QTest::newRow("motion on a channel") << 3 << 3 << "4294967307$1$0$5";
    QTest::newRow("IVS on a channel") << 302 << 1 << "4294967307$1$0$5";
    // For device type 15 the part after the id begins with 3 instead of 1, and the channel is
    // added even for type 24, which on other devices gives the bare id.
    QTest::newRow("alarm host input") << 3 << 15 << "4294967307$3$0$5";
    QTest::newRow("alarm host, device-level type") << 24 << 15 << "4294967307$3$0$5";
}

void TestLogSearchPage::alarmSourceIds()
{
    QFETCH(int, alarmType);
    QFETCH(int, deviceType);
    QFETCH(QString, id);
    OrbSdk::AlarmLogRecord record;
    qstrncpy(record.szDeviceId, "4294967307", sizeof record.szDeviceId);
    record.nAlarmType = alarmType;
    record.nDeviceType = deviceType;
    record.nChannel = 5;
    QCOMPARE(QLogSearchMainDlg::AlarmSourceId(record), id);
}

namespace {
// Returns null if the row has no button cell or the cell has no button of that name. Column 7
// holds the buttons.
QPushButton* RowButton(StyledCopyTableView* view, int row, const char* name)
{
    QWidget* cell = view->indexWidget(view->model()->index(row, 7));
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

QIvsAlarmAtlasDlg* Atlas(QWidget* page, const char* className)
{
    // findChildren also returns objects of derived classes, so the exact class name is compared to
    // tell the plain atlas from the face one.
    for (QIvsAlarmAtlasDlg* atlas : page->findChildren<QIvsAlarmAtlasDlg*>()) {
        if (qstrcmp(atlas->metaObject()->className(), className) == 0)
            return atlas;
    }
    return nullptr;
}
} // namespace

void TestLogSearchPage::rowButtonsActOnTheirOwnRecord()
{
    const int64_t id = AddDevice(kRecorder);
    QVERIFY(id >= 0);
    const QString picture = m_env->ConfigDir() + QStringLiteral("/alarm.png");
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture));
    const int64_t t0 = QDateTime(QDate::currentDate(), QTime(0, 0, 0)).toSecsSinceEpoch();
    {
        // A: no picture; B and C: IVS pictures, C also a linked recording.
        std::vector<OrbSdk::AlarmLogRow> rows = AlarmRows(id, 3, t0);
        const int types[] = {302, 303, 302};
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].alarmType = types[i];
            // All three alarms are marked as occurred, replacing the alternating states from
            // AlarmRows, so that each row gets its record button.
            rows[i].alarmStat = 1;
            rows[i].alarmDate = Local(t0 + int64_t(i) * 10).toStdString();
            // The first row names a picture file that does not exist; it tests the message for a
            // missing picture.
            rows[i].picPath = i == 0 ? (picture + QStringLiteral(".gone")).toStdString() : picture.toStdString();
        }
        OrbSdk::CAlarmLog log(m_env->ConfigDir().toStdString());
        QVERIFY(log.Write(rows));
    }
    Nexa::IDBHandler* handler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    Nexa::CRecordAccessInstance recordInstance;
    Nexa::IRecordAccessComponent* records = recordInstance.CreateRecordAccessComponent(handler);
    QVERIFY(records);
    Nexa::AlarmRecordInfo linked;
    qstrncpy(linked.szDirectory, qPrintable(m_env->ConfigDir() + QStringLiteral("/rec/")), sizeof linked.szDirectory);
    qstrncpy(linked.szFileName, "alarm_c.vrx", sizeof linked.szFileName);
    // The same form as the ids in alarmSourceIds: device id, "$1$0$" and the channel, which is 0
    // in the rows from AlarmRows.
    const QByteArray channel = QByteArray::number(qint64(id)) + "$1$0$0";
    qstrncpy(linked.szChannelId, channel.constData(), sizeof linked.szChannelId);
    qstrncpy(linked.szTitle1, kRecorder, sizeof linked.szTitle1);
    qstrncpy(linked.szTitle2, "Camera 1", sizeof linked.szTitle2);
    // The recording is linked by time, alarm type and channel. Row C at t0 + 20 matches all three;
    // row A has the same type and channel but another time, so it must find no recording.
    QVERIFY(records->AddAlarmRecord(&linked, uint32_t(t0 + 20), 302, channel.constData()) >= 0);
    TalClientApp().m_pRecordAccessComponent = records;

    NewPage();
    m_page->Form()->m_cmLogType->setCurrentIndex(2);
    CheckAllClientDevices();
    ClickSearch();
    QTRY_VERIFY_WITH_TIMEOUT(m_page->AlarmQueryFinished(), 10000);
    StyledCopyTableView* view = m_page->AlarmView();
    QCOMPARE(view->model()->rowCount(), 3);

    // Newest first, by the operator's clicks on "OperTime".
    QHeaderView* header = view->header();
    // Clicks at most twice: if the first click sorts rising, the second turns the order round. The
    // loop ends as soon as the newest row is on top.
    for (int click = 0; click < 2 && view->model()->index(0, 1).data().toString() != Local(t0 + 20); ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 10, 5));
    QCOMPARE(view->model()->index(0, 1).data().toString(), Local(t0 + 20));
    // From here on row 0 is C, row 1 is B and row 2 is A.
    QCOMPARE(view->model()->index(2, 1).data().toString(), Local(t0));
    // "Operation" and "Remark" hold no sort keys: a click on them keeps the order.
    for (int refused : {7, 8}) {
        ClickHeader(view, refused);
        QCOMPARE(view->model()->index(0, 1).data().toString(), Local(t0 + 20));
        QCOMPARE(header->sortIndicatorSection(), 1);
    }
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/logsearch_alarm_rows.png")));

    QTest::mouseClick(RowButton(view, 0, "btnPic"), Qt::LeftButton);
    QIvsAlarmAtlasDlg* ivs = Atlas(m_page.get(), "QIvsAlarmAtlasDlg");
    QVERIFY(ivs && ivs->isVisible());
    // An IVS picture opens the plain atlas only; no face atlas has been created.
    QVERIFY(!Atlas(m_page.get(), "QIvsFaceAtlasDlg"));
    // The one atlas is reset for the next picture.
    ivs->hide();
    QTest::mouseClick(RowButton(view, 1, "btnPic"), Qt::LeftButton);
    // The same object must come back for row B, so the page keeps one atlas and does not add a new
    // one with each click.
    QCOMPARE(Atlas(m_page.get(), "QIvsAlarmAtlasDlg"), ivs);
    QVERIFY(ivs->isVisible());
    Notify()->ClearHistory();
    QTest::mouseClick(RowButton(view, 2, "btnPic"), Qt::LeftButton);
    QCOMPARE(NotifiedTexts(), QStringList{QStringLiteral("Alarm event captrue is not found.")});

    Notify()->ClearHistory();
    QTest::mouseClick(RowButton(view, 2, "btnRecord"), Qt::LeftButton);
    QCOMPARE(NotifiedTexts(), QStringList{QStringLiteral("No records were found.")});

    // The newest row's recording is offered in a menu; the pick goes to the alarm player, which refuses an
    // operator without the playback right.
    QStringList offered;
    // Set up before the click, because the click does not return until the menu is closed. The
    // timer fires inside the menu's own event loop, waits for the popup, notes its entries and
    // picks the first one with Return.
    QTimer::singleShot(0, this, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, KorvaneTest::WaitMs(5000));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            offered << action->property("strName").toString();
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Notify()->ClearHistory();
    QTest::mouseClick(RowButton(view, 0, "btnRecord"), Qt::LeftButton);
    // The menu has closed by the time the click returns, so the list is complete. The entry joins
    // the two titles of the recording with a slash.
    QCOMPARE(offered, QStringList{QStringLiteral("Lobby Recorder / Camera 1")});
    auto* player = m_page->findChild<QAlarmEventPlayer*>();
    QVERIFY(player);
    // The path is the recording's directory followed by its file name. The player has been given
    // the file although it then refuses to play it.
    QCOMPARE(player->GetFilePath(), m_env->ConfigDir() + QStringLiteral("/rec/alarm_c.vrx"));
    QCOMPARE(NotifiedTexts(), QStringList{QStringLiteral("You do not have playback menu right.")});

    // The page goes first, then the app's pointer to the record component, and the database
    // handler behind both is taken down last.
    m_page.reset();
    TalClientApp().m_pRecordAccessComponent = nullptr;
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
}

// QTEST_MAIN creates the QApplication that the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLogSearchPage)
#include "tst_logsearchpage.moc"
