// End to end: the desktop session ends while the access-control console is open. The quit signal closes
// the windows and the client un-initialises as at any end; the console, which its window still holds, must
// hear nothing of the logic modules once the application's event intake is gone: a controller that comes
// back then and reports its device information reaches no part of the console.
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <QPointer>
#include <QtTest>

#include "ACS/ACSMainControl/acseventintake.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"
#include "quitsignalwatcher.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";

// Counts the device manager's device-information notifications. Registered after the console: the module
// delivers to its observers in turn, so once this one has one, the console had its turn too.
class InfoChangedSeen : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent*) override { return 0; }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event && event->m_eventId == MeridLogic::EventDeviceInfoChanged)
            ++m_count;
        return 0;
    }
    int Count() const { return m_count.load(); }

private:
    std::atomic<int> m_count{0};
};
} // namespace

class TestACSQuitSignal : public QObject
{
    Q_OBJECT
private slots:
    void sessionEndWithTheConsoleOpen();
};

void TestACSQuitSignal::sessionEndWithTheConsoleOpen()
{
    E2EClient client;
    const QString failure = client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QPointer<ACSMainControl> console = frame->GetConsole();
    QVERIFY(console);
    QTRY_VERIFY(console->isVisible());

    QuitSignalWatcher watcher;
    QVERIFY(::raise(SIGTERM) == 0);
    QTRY_VERIFY(watcher.IsQuitRequested());
    QTRY_VERIFY(!E2EClient::MainWindow()->isVisible());
    // Only closed: the window and the console in it are still there, as after a real quit signal.
    QVERIFY(console);

    // The moment the intake is gone (the client's un-initialisation is under way, the logic modules still
    // run), the controller restarts and comes back with its device information.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    ACSEventIntake* intake = TalClientApp().m_pACSEventIntake;
    QVERIFY(devices && intake);
    InfoChangedSeen seen;
    QCOMPARE(devices->AddObserver(&seen), 0);
    bool reported = false;
    connect(intake, &QObject::destroyed, this, [&] {
        const int before = seen.Count();
        if (!Sim::Site::Instance()->Reboot(kControllerSerial, 50))
            return;
        // The GUI thread is inside the un-initialisation: the notification comes on the module's thread.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (seen.Count() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        reported = seen.Count() > before;
        devices->RemoveObserver(&seen);
    });
    QCOMPARE(client.Stop(), 0);
    QVERIFY2(reported, "the controller's device information did not come while the client was ending");
}

QTEST_MAIN(TestACSQuitSignal)
#include "tst_acsquitsignal.moc"
