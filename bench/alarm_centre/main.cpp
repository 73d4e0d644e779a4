// The alarm centre under load: the client, logged in with a fresh configuration folder over the default
// simulated site, shows the event module's alarm window while the site's recorder and camera raise a mix of
// alarms at a fixed rate. Each rate runs in a child process of its own and prints one key=value line per
// figure, the keys led by the rate:
//   r1000_intake_per_s=1000.0 r1000_sent=10000 r1000_stored=10000 r1000_shown=10000 r1000_lost=0
//   r1000_gui_stall_p99_ms=1 r1000_max_gui_stall_ms=12 r1000_base_batches=2000 r1000_base_batch_p99_ms=0.42
//   r1000_base_batch_max_ms=3.10 r1000_gui_stall_p99_vs_base=2.4 r1000_max_gui_stall_vs_base=3.9
//   r1000_gui_busy_ms=900 r1000_base_store_ms=450 r1000_gui_busy_vs_base=2.0 r1000_gui_idle_share=0.91
//   r1000_peak_rss_mb=140
// intake_per_s: records the alarm hub dispatched, per second from the start to the last one; sent: alarms
// the site raised; stored: rows the run added to adm_log_alarm; shown: alarms handed to the table model;
// lost: sent less the smaller of stored and shown. The GUI thread's responsiveness is read from a 5 ms
// timer on it: gui_stall_p99_ms and max_gui_stall_ms are the 99th percentile and the longest of the gaps
// between two of its ticks, less the 5 ms. gui_busy_ms is the GUI thread's CPU time from the start of the
// run until it drained, gui_idle_share the rest of that wall time as a share of it. The benchmark's own
// calls on the GUI thread (stopping the run, counting the stored rows) count in neither, and the client is
// started as an installation past its first run (no user guide opens during a run).
// The baseline (base_...) is the same rows stored alone: the rows the run added to the log, read back and
// written into a fresh store of the same schema through the same statement, in as many transactions as the
// log took for them (its commit counter), split evenly, each transaction timed: base_batches, the 99th
// percentile and the longest transaction, and base_store_ms, all of them. The ratios hold the stalls
// against the transactions' times (what the GUI thread would stall if it stored the alarms itself) and the
// GUI thread's CPU time against the time to store them. peak_rss_mb: the process's peak resident set.
//
// bench_alarm_centre [--seconds N] [--rates 100,1000,10000]

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/benchsupport.h"
#include "sim/simsite.h"
#include "storebaseline.h"

namespace {

using Bench::Fail;
using Bench::WaitFor;
using Bench::PeakRssMb;
using Bench::Percentile;

const int kDefaultSeconds = 10;
const char kDefaultRates[] = "100,1000,10000";
const int kStartTimeoutMs = 60000;
// After the run, the queues count as drained once nothing has moved for this long.
const int kQuietMs = 3000;
const int kDrainTimeoutMs = 120000;
const int kTickMs = 5;
const char kPassword[] = "Bench#2468";

struct SiteDevice
{
    const char* name;
    const char* serial;
    const char* address;
};
const SiteDevice kRecorder{"Lobby Recorder", "KVN16A0001", "192.168.1.108"};
const SiteDevice kCamera{"Entrance Bullet", "KVC4B0002", "192.168.1.64"};

QString AlarmLogPath()
{
    return GetConfigFilePath(QStringLiteral("adm_log_alarm.db"));
}

// CPU time of the calling thread in ms.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Ratio(double value, double base)
{
    return base > 0 ? value / base : 0.0;
}

// Rows of the platform's alarm log; -1 when it cannot be read.
qint64 LoggedRows()
{
    const QByteArray path = AlarmLogPath().toUtf8();
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    qint64 rows = -1;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_prepare_v2(db, "select count(*) from adm_log_alarm", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int64(stmt, 0);
    } else {
        rows = 0;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Runs the dialog's own slots until it has closed itself; gives its result.
int Finish(QDialog* dialog, const char* slot)
{
    QMetaObject::invokeMethod(dialog, slot);
    WaitFor([dialog] { return !dialog->isVisible(); }, 20000);
    return dialog->result();
}

void FillEdits(QWidget* area, int& answer)
{
    for (QLineEdit* edit : area->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(area) || edit->isReadOnly())
            continue;
        edit->setText(edit->echoMode() != QLineEdit::Normal ? QString::fromLatin1(kPassword)
                                                            : QStringLiteral("Answer %1").arg(++answer));
    }
    int index = 0;
    for (QComboBox* box : area->findChildren<QComboBox*>()) {
        if (box->isVisibleTo(area) && box->count() > index + 1)
            box->setCurrentIndex(++index);
    }
}

// The start-up dialogs of a first run, answered as an operator would: the administrator's password and
// security questions, then the login as "admin".
int AnswerStartDialog(QDialog* dialog)
{
    const QByteArray kind = dialog->metaObject()->className();
    int answer = 0;
    if (kind == "InitClientPasswordDlg") {
        for (QWidget* page : dialog->findChildren<QWidget*>()) {
            if (QByteArray(page->metaObject()->className()) == "UserPasswordSettingWidget" && page->isVisible()) {
                FillEdits(page, answer);
                QMetaObject::invokeMethod(dialog, "OnNextStep");
            }
        }
        for (QWidget* page : dialog->findChildren<QWidget*>()) {
            if (QByteArray(page->metaObject()->className()) == "UserPasswordProtectionWidget" && page->isVisible())
                FillEdits(page, answer);
        }
        return Finish(dialog, "OnFinish");
    }
    if (kind == "QClientInitCtrl") {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->isVisibleTo(dialog))
                edit->setText(edit->echoMode() == QLineEdit::Normal ? QStringLiteral("admin")
                                                                    : QString::fromLatin1(kPassword));
        }
        return Finish(dialog, "OnBtnLogin");
    }
    return QDialog::Rejected;
}

qint64 OnlineDevice(const char* name)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    std::vector<MeridLogic::LogicDeviceInfo> all;
    if (devices)
        devices->GetDeviceMap(all);
    for (const auto& device : all) {
        if (device.m_name == name && devices->IsDeviceOnline(device.m_id))
            return device.m_id;
    }
    return -1;
}

// Counts what the hub dispatches, on the GUI thread, with the time of the last one.
class DispatchCounter : public IAlarmEventListener
{
public:
    int OnEventOccur(const AlarmEvent_t&) override { return Count(); }
    int OnEventDisappear(const AlarmEvent_t&) override { return Count(); }

    qint64 count = 0;
    qint64 lastMs = 0;
    QElapsedTimer clock;

private:
    int Count()
    {
        ++count;
        lastMs = clock.elapsed();
        return 0;
    }
};

// The mix the site raises in turn: motion, video loss and tampering on the recorder's channels, whole-device
// alarms (a channel text of three fields), and the camera's motion; each raised alarm is ended again.
std::vector<Sim::Site::MixedAlarm> AlarmMix()
{
    std::vector<Sim::Site::MixedAlarm> mix;
    const auto add = [&mix](const SiteDevice& device, int type, int channel) {
        for (const bool active : {true, false}) {
            Sim::Site::MixedAlarm entry;
            entry.serialNumber = device.serial;
            entry.alarm.type = type;
            entry.alarm.channel = channel;
            entry.alarm.active = active;
            mix.push_back(entry);
        }
    };
    for (int channel = 1; channel <= 8; ++channel)
        add(kRecorder, 3, channel);
    add(kRecorder, 1, 9);
    add(kRecorder, 4, 10);
    add(kRecorder, 8, -1);
    add(kCamera, 3, 1);
    add(kCamera, 1, 1);
    return mix;
}

int RunRate(int argc, char** argv, int rate, int seconds)
{
    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    const QString configDir = root.path() + QStringLiteral("/config");
    if (!QDir().mkpath(configDir))
        return Fail("cannot make the configuration folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(configDir));

    QApplication app(argc, argv);
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    LXGUI::LXDir::SetCurrentPath(programDir);
    // Only the alarms of the measured runs: the events the default site schedules would be counted too.
    Sim::SiteSchedule::SetEnabled(false);
    if (!Sim::Site::Instance()->LoadDefault())
        return Fail(qPrintable(Sim::Site::Instance()->LastError()));
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    if (css.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(css.readAll()));
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
    // The local recording program is not part of what is measured.
    QSystem::GetInstance()->m_SystemConfig.StartVAULTOR = 0;
    // Nor is the user guide a fresh installation opens (and the settings it saves) 1.5 s after the main
    // window is built, which would otherwise fall into the first measured run.
    QSystem::GetInstance()->m_SystemConfig.FirstInstalled = false;

    // Nothing may wait for an operator: every message box takes its confirming button.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest& request) {
        if (request.buttons & LXGUI::LXMessageBox::Ok)
            return int(LXGUI::LXMessageBox::Ok);
        if (request.buttons & LXGUI::LXMessageBox::Yes)
            return int(LXGUI::LXMessageBox::Yes);
        return request.buttons;
    });
    LXGUI::LXModalHook::SetDialogAnswerer(AnswerStartDialog);
    const bool started = TalClientApp().Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    if (!started)
        return Fail("the client did not start after the login");

    int result = 0;
    {
        MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
        for (const SiteDevice& device : {kRecorder, kCamera}) {
            if (!devices || devices->AddDevice(1, device.name, device.address, 37777, "admin", "Admin@1234", 1, 0) != 0)
                return Fail("a site device could not be added");
        }
        if (!WaitFor([] { return OnlineDevice(kRecorder.name) >= 0 && OnlineDevice(kCamera.name) >= 0; },
                     kStartTimeoutMs))
            return Fail("the site devices did not come online");

        QSingleMainDlg* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
        if (!window)
            return Fail("no main window");
        window->resize(1280, 800);
        TalClientApp().m_pHomePage->OpenModule(EVENT_MODULE, window, false);
        TabItemInfo current;
        window->GetToolBar()->GetCurrentTab(current);
        auto* page = qobject_cast<QAlarmEventDisplayWnd*>(current.moduleWidget);
        auto* model = page ? qobject_cast<QAlarmEventModel*>(page->TableView()->model()) : nullptr;
        QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
        if (!model || !page->isVisible() || !hub)
            return Fail("the alarm window did not open");

        DispatchCounter dispatched;
        hub->AddListener(&dispatched);
        const qint64 rowsBefore = LoggedRows();
        const LogMark logBefore = MarkAlarmLog(AlarmLogPath());
        const qint64 shownBefore = model->GetReceivedCount();

        // The GUI thread's responsiveness: the longest gap between two ticks of a short timer.
        QElapsedTimer tickClock;
        qint64 lastTick = -1;
        std::vector<double> stalls;
        stalls.reserve(size_t(seconds) * 1000 / kTickMs * 2);
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        const auto tick = [&] {
            const qint64 now = tickClock.elapsed();
            if (lastTick >= 0)
                stalls.push_back(double(qMax<qint64>(0, now - lastTick - kTickMs)));
            lastTick = now;
        };
        QObject::connect(&ticker, &QTimer::timeout, tick);
        // The benchmark's own blocking calls on the GUI thread (stopping the run, counting the stored rows,
        // which waits on the log's writer) are not the client's: the gap before one ends where it starts,
        // the next starts where it ends, and its CPU time is left out.
        double ownCpuMs = 0;
        const auto untimed = [&](const std::function<void()>& call) {
            const double cpuBefore = ThreadCpuMs();
            if (lastTick >= 0)
                tick();
            call();
            if (lastTick >= 0)
                lastTick = tickClock.elapsed();
            ownCpuMs += ThreadCpuMs() - cpuBefore;
        };
        const double cpuStart = ThreadCpuMs();
        tickClock.start();
        ticker.start(kTickMs);

        dispatched.clock.start();
        const int64_t handle = Sim::Site::Instance()->StartAlarmRun(AlarmMix(), double(rate));
        if (handle == 0)
            return Fail("the site refused the alarm run");
        WaitFor([] { return false; }, seconds * 1000);
        qint64 sent = 0;
        untimed([&] { sent = Sim::Site::Instance()->StopAlarmRun(handle); });

        // Drained: everything sent was dispatched, logged and shown, or nothing has moved for a while.
        qint64 stored = 0;
        qint64 shown = 0;
        qint64 lastProgress = 0;
        QElapsedTimer drain;
        drain.start();
        qint64 seen = -1;
        WaitFor(
            [&] {
                untimed([&] { stored = LoggedRows() - rowsBefore; });
                shown = model->GetReceivedCount() - shownBefore;
                const qint64 moved = stored + shown + dispatched.count;
                if (moved != seen) {
                    seen = moved;
                    lastProgress = drain.elapsed();
                }
                if (stored >= sent && shown >= sent && dispatched.count >= sent)
                    return true;
                return drain.elapsed() - lastProgress > kQuietMs;
            },
            kDrainTimeoutMs);
        ticker.stop();
        const double guiBusyMs = ThreadCpuMs() - cpuStart - ownCpuMs;
        const double wallMs = double(tickClock.elapsed());
        hub->RemoveListener(&dispatched);

        StoreBaseline base;
        if (!MeasureStoreBaseline(AlarmLogPath(), logBefore, root.path() + QStringLiteral("/baseline"), base))
            return Fail("the run's rows could not be stored again for the baseline");
        const double stallP99 = Percentile(stalls, 0.99);
        const double stallMax = stalls.empty() ? 0.0 : *std::max_element(stalls.begin(), stalls.end());

        const double intakeSeconds = double(dispatched.lastMs) / 1000.0;
        const qint64 lost = sent - qMin(stored, shown);
        const QByteArray key = "r" + QByteArray::number(rate) + "_";
        const struct {
            const char* name;
            double value;
            int decimals;
        } figures[] = {{"intake_per_s", intakeSeconds > 0 ? double(dispatched.count) / intakeSeconds : 0.0, 1},
                       {"sent", double(sent), 0},
                       {"stored", double(stored), 0},
                       {"shown", double(shown), 0},
                       {"lost", double(lost), 0},
                       {"gui_stall_p99_ms", stallP99, 0},
                       {"max_gui_stall_ms", stallMax, 0},
                       {"base_batches", double(base.batches), 0},
                       {"base_batch_p99_ms", base.batchP99Ms, 2},
                       {"base_batch_max_ms", base.batchMaxMs, 2},
                       {"gui_stall_p99_vs_base", Ratio(stallP99, base.batchP99Ms), 1},
                       {"max_gui_stall_vs_base", Ratio(stallMax, base.batchMaxMs), 1},
                       {"gui_busy_ms", guiBusyMs, 0},
                       {"base_store_ms", base.totalMs, 0},
                       {"gui_busy_vs_base", Ratio(guiBusyMs, base.totalMs), 1},
                       {"gui_idle_share", wallMs > 0 ? qBound(0.0, 1.0 - guiBusyMs / wallMs, 1.0) : 0.0, 2},
                       {"peak_rss_mb", PeakRssMb(), 0}};
        for (const auto& figure : figures)
            std::printf("%s%s=%.*f\n", key.constData(), figure.name, figure.decimals, figure.value);
        std::fflush(stdout);
        if (lost != 0)
            result = 1;

        QPointer<QSingleMainDlg> closing = window;
        window->OnCloseWindow();
        WaitFor([&closing] { return closing.isNull(); }, 5000);
    }
    TalClientApp().Uninitialize();
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    Sim::Site::Instance()->Reset();
    return result;
}

// Runs each rate in a child process and passes its line on.
int RunAll(int argc, char** argv, const QList<int>& rates, int seconds)
{
    QCoreApplication app(argc, argv);
    int result = 0;
    for (const int rate : rates) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--rate"), QString::number(rate), QStringLiteral("--seconds"),
                     QString::number(seconds)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_alarm_centre: the run at %d alarms/s failed or lost alarms\n", rate);
            result = 1;
        }
        std::printf("%s", child.readAllStandardOutput().constData());
        std::fflush(stdout);
    }
    return result;
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_alarm_centre [--seconds N] [--rates 100,1000,10000]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = kDefaultSeconds;
    QByteArray rateList = kDefaultRates;
    int childRate = 0;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            seconds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--rates") == 0 && hasValue)
            rateList = argv[++i];
        else if (std::strcmp(argv[i], "--rate") == 0 && hasValue)
            childRate = std::atoi(argv[++i]);
        else
            return Usage();
    }
    QList<int> rates;
    for (const QByteArray& text : rateList.split(',')) {
        bool ok = false;
        const int rate = text.trimmed().toInt(&ok);
        if (!ok || rate < 1)
            return Usage();
        rates.append(rate);
    }
    if (seconds < 1)
        return Usage();
    return childRate > 0 ? RunRate(argc, argv, childRate, seconds) : RunAll(argc, argv, rates, seconds);
}
