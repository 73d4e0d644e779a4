// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <sqlite3.h>

#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTranslator>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "AlarmCtrl/qivsalarmatlas.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivspicwidget.h"
#include "System/qsystem.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const int kMotion = 3;
const int kInput = 2;
// An IVS rule whose record carries the object's box.
const int kIvs = 1003;

QSingleMainDlg* MainWindow()
{
    return qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
}

qint64 RecorderId()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    std::vector<MeridLogic::LogicDeviceInfo> all;
    if (devices)
        devices->GetDeviceMap(all);
    for (const auto& device : all) {
        if (device.m_name == kRecorderName && devices->IsDeviceOnline(device.m_id))
            return device.m_id;
    }
    return -1;
}

// The source of the recorder's channel of that kind and number.
QString Source(qint64 recorder, int kind, int number)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    std::vector<int64_t> ids;
    devices->GetDeviceChannels(recorder, ids);
    for (const int64_t id : ids) {
        MeridLogic::ChannelRecord record;
        if (devices->GetChannel(id, record) == 0 && record.m_kind == kind && record.m_number == number)
            return QStringLiteral("%1$%2$0$%3").arg(recorder).arg(kind == MeridLogic::ChannelAlarmInput ? 3 : 1).arg(id);
    }
    return QString();
}

// Arms the alarm schemes of the keys around the clock, as the scheme page stores them.
bool Arm(const QList<AlarmEventKey_t>& keys)
{
    const QString path = GetConfigFilePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const AlarmEventKey_t& key : keys) {
        QString sql = QStringLiteral("insert into AlarmUniqueID (strEventSource, AlarmType) values ('%1', %2);"
                                     "insert into AlarmBaseInfo (AlarmUniqueID, bOpen) values (last_insert_rowid(), 1);")
                          .arg(key.strEventSource)
                          .arg(key.AlarmType);
        for (int day = 1; day <= 7; ++day)
            sql += QStringLiteral("insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) select "
                                  "AlarmUniqueID, %1, 0, 86399 from AlarmUniqueID where strEventSource = '%2' and "
                                  "AlarmType = %3;")
                       .arg(day)
                       .arg(key.strEventSource)
                       .arg(key.AlarmType);
        ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

QString LogText(const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    QString text;
    if (sqlite3_open(GetConfigFilePath(QStringLiteral("adm_log_alarm.db")).toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

// The row of the current page that shows the alarm type, -1 when none does.
int RowOfType(QAlarmEventModel* model, int type)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        if (info && info->event.key.AlarmType == type)
            return row;
    }
    return -1;
}

QPushButton* RowButton(QAlarmEventView* view, int row, int column, const char* name)
{
    QWidget* cell = view->indexWidget(view->model()->index(row, column));
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

int RedPixels(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    }
    return red;
}
} // namespace

// End to end: the recorder's motion, alarm-input and IVS alarms, armed in the alarm schemes, appear in the
// event module's table; the operator confirms one, which reaches the alarm log, and opens the IVS alarm's
// picture, which shows the rule's object boxes.
class TestAlarmWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void siteAlarmsAreListedConfirmedAndShown();

private:
    bool Start();
    bool Restart();

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTranslator m_english;
    bool m_started = false;
};

void TestAlarmWindow::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    const QString programDir = m_env->ProgramDir();
    m_env->UseAsProgramFolder();
    LXGUI::LXDir::SetCurrentPath(programDir);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QVERIFY(m_english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")));
    QCoreApplication::installTranslator(&m_english);
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
    QVERIFY2(Start(), "the client did not start after the login");
}

void TestAlarmWindow::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    if (m_started)
        TalClientApp().Uninitialize();
    QCoreApplication::removeTranslator(&m_english);
    qApp->setStyleSheet(QString());
    m_site.reset();
    m_env.reset();
}

bool TestAlarmWindow::Start()
{
    LXGUI::LXModalHook::SetDialogAnswerer(AnswerFirstRunDialog);
    m_started = TalClientApp().Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return m_started;
}

bool TestAlarmWindow::Restart()
{
    QPointer<QSingleMainDlg> window = MainWindow();
    if (window)
        window->OnCloseWindow();
    if (!QTest::qWaitFor([&] { return window.isNull(); }, 5000))
        return false;
    TalClientApp().Uninitialize();
    m_started = false;
    return Start();
}

void TestAlarmWindow::siteAlarmsAreListedConfirmedAndShown()
{
    // The recorder is added; its alarms are armed in the schemes, which the client reads at start.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    QVERIFY(devices != nullptr);
    QCOMPARE(devices->AddDevice(1, kRecorderName, "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    QTRY_VERIFY_WITH_TIMEOUT(RecorderId() >= 0, 10000);
    const qint64 recorder = RecorderId();
    const QString channel1 = Source(recorder, MeridLogic::ChannelVideo, 1);
    const QString channel2 = Source(recorder, MeridLogic::ChannelVideo, 2);
    const QString input1 = Source(recorder, MeridLogic::ChannelAlarmInput, 1);
    QVERIFY(!channel1.isEmpty() && !channel2.isEmpty() && !input1.isEmpty());
    QVERIFY(Arm({{channel1, kMotion}, {input1, kInput}, {channel2, kIvs}}));
    QVERIFY2(Restart(), "the client did not start again");
    QTRY_VERIFY_WITH_TIMEOUT(RecorderId() >= 0, 10000);

    // The event module's tab.
    QSingleMainDlg* window = MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    TalClientApp().m_pHomePage->OpenModule(EVENT_MODULE, window, false);
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    auto* page = qobject_cast<QAlarmEventDisplayWnd*>(current.moduleWidget);
    QVERIFY(page != nullptr);
    QVERIFY(page->isVisible());
    auto* model = qobject_cast<QAlarmEventModel*>(page->TableView()->model());
    QVERIFY(model != nullptr);
    QCOMPARE(page->CountLabel()->text(), QStringLiteral("Handled: 0, Unhandled: 0"));

    // The site raises the three alarms.
    Sim::Site* site = m_site->Site();
    Sim::SiteAlarm motion;
    motion.type = kMotion;
    motion.channel = 1;
    QVERIFY(site->RaiseAlarm(kRecorderSerial, motion));
    QVERIFY(site->SetAlarmInput(kRecorderSerial, 1, true));
    Sim::SiteAlarm ivs;
    ivs.type = kIvs;
    ivs.channel = 2;
    ivs.picture = true;
    QVERIFY(site->RaiseAlarm(kRecorderSerial, ivs));
    QTRY_COMPARE_WITH_TIMEOUT(model->GetTotalCount(), 3, 10000);
    QTRY_COMPARE(page->CountLabel()->text(), QStringLiteral("Handled: 0, Unhandled: 3"));
    QVERIFY(RowOfType(model, kMotion) >= 0 && RowOfType(model, kInput) >= 0 && RowOfType(model, kIvs) >= 0);

    // The operator confirms the motion alarm with its status button; the log's row takes the handling.
    const int motionRow = RowOfType(model, kMotion);
    QPushButton* status = RowButton(page->TableView(), motionRow, 8, "btnHandlingStatus");
    QVERIFY(status != nullptr);
    QTest::mouseClick(status, Qt::LeftButton);
    QCOMPARE(model->GetRowEvent(motionRow)->nHandleState, 2);
    QTRY_COMPARE(page->CountLabel()->text(), QStringLiteral("Handled: 1, Unhandled: 2"));
    QTRY_COMPARE_WITH_TIMEOUT(LogText(QStringLiteral("select HANDLE_STAT || '|' || HANDLE_USER from adm_log_alarm "
                                                     "where ALARM_TYPE = %1")
                                          .arg(kMotion)),
                              QStringLiteral("2|admin"), 10000);

    // The IVS alarm's picture, once the log holds its paths, opens in the IVS alarm atlas with its boxes.
    QTRY_VERIFY_WITH_TIMEOUT(!LogText(QStringLiteral("select PIC_PATH from adm_log_alarm where ALARM_TYPE = %1 "
                                                     "and RULE_PATH <> ''")
                                          .arg(kIvs))
                                  .isEmpty(),
                             20000);
    QPushButton* picture = RowButton(page->TableView(), RowOfType(model, kIvs), 9, "btnImg");
    QVERIFY(picture != nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    QIvsAlarmAtlasDlg* atlas = page->IvsAtlas();
    QVERIFY(atlas != nullptr);
    QTRY_VERIFY(atlas->isVisible());
    QCOMPARE(atlas->Atlas()->Cells().size(), 1);
    QIvsPicWidget* cell = atlas->Atlas()->Cells().first();
    QVERIFY(!cell->GetRulePath().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(cell->IsDrawRules() && RedPixels(cell->grab().toImage()) > 50, 10000);

    // At 1280 pixels the whole table, operation column included, fits without sideways scrolling.
    QAlarmEventView* table = page->TableView();
    QCOMPARE(table->header()->length(), table->viewport()->width());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    // The handled alarm's status button shows its picture, not an empty square.
    const QImage handled = status->grab().toImage();
    int green = 0;
    for (int y = 0; y < handled.height(); ++y) {
        for (int x = 0; x < handled.width(); ++x) {
            const QRgb p = handled.pixel(x, y);
            green += qGreen(p) > 150 && qRed(p) < 120 && qBlue(p) < 160 ? 1 : 0;
        }
    }
    QVERIFY(green > 20);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_window.png")));
    QVERIFY(atlas->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarm_atlas.png")));
}

QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
