// End to end: the desktop session ends while the access-control console is open. The quit signal closes
// the windows and the client un-initialises as at any end; the console, which its window still holds, must
// hear nothing of the logic modules once the application's event intake is gone: a controller that comes
// back then, goes offline and online and reports its device information reaches no part of the console (its
// trees hear nothing, it asks for no door state), and a door command's answer lists nothing on it and reaches
// no door of its view.
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSMainControl/acseventintake.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"
#include "quitsignalwatcher.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/testdeadline.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";

// Counts the device manager's device-information notifications and the access-control module's door
// answers. Registered after the console: a module delivers to its observers in turn, so once this one has
// one, the console had its turn too.
class LogicSeen : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event && event->m_eventId == MeridLogic::EventDoorStateReported)
            ++m_doorStates;
        if (event && event->m_eventId == MeridLogic::EventDoorClosed)
            ++m_doorsClosed;
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event && event->m_eventId == MeridLogic::EventDeviceInfoChanged)
            ++m_count;
        return 0;
    }
    int Count() const { return m_count.load(); }
    int DoorStates() const { return m_doorStates.load(); }
    int DoorsClosed() const { return m_doorsClosed.load(); }

private:
    std::atomic<int> m_count{0};
    std::atomic<int> m_doorStates{0};
    std::atomic<int> m_doorsClosed{0};
};

// Waits on a logic module's thread while the GUI thread is busy elsewhere.
template <typename Condition>
bool WaitOnLogic(Condition condition, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(KorvaneTest::WaitMs(seconds * 1000));
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}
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
    const int64_t controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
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
    MeridLogic::IAccessControl* access = TalClientApp().m_pAccessControl;
    ACSEventIntake* intake = TalClientApp().m_pACSEventIntake;
    QVERIFY(devices && access && intake);
    LogicSeen seen;
    QCOMPARE(devices->AddObserver(&seen), 0);
    QCOMPARE(access->AddObserver(&seen), 0);
    // What the console passes on of the logic modules, from whichever thread: a door event listed, a door's
    // state for its door view, a controller's state for its trees.
    QSignalSpy listed(console.data(), &ACSMainControl::SignalLoadDoorEventInfo);
    QSignalSpy doorStates(console.data(), &ACSMainControl::SignalSetDoorStateResult);
    QSignalSpy controllerStates(console.data(), &ACSMainControl::SignalDeviceStatusChanged);
    QVERIFY(listed.isValid() && doorStates.isValid() && controllerStates.isValid());
    bool reported = false;
    bool answered = false;
    int askedStates = -1;
    int passedOn = -1;
    connect(intake, &QObject::destroyed, this, [&] {
        const int before = seen.Count();
        const int statesBefore = seen.DoorStates();
        listed.clear();
        doorStates.clear();
        controllerStates.clear();
        if (!Sim::Site::Instance()->Reboot(kControllerSerial, 50))
            return;
        // The GUI thread is inside the un-initialisation: the notifications come on the modules' threads.
        reported = WaitOnLogic([&] { return seen.Count() > before; }, 15);
        // A door command's answer comes after those of the door states any observer asked for meanwhile.
        const int closedBefore = seen.DoorsClosed();
        answered = access->CloseDoor(controller, 1) == 0 && WaitOnLogic([&] { return seen.DoorsClosed() > closedBefore; }, 10);
        askedStates = seen.DoorStates() - statesBefore;
        passedOn = int(listed.count() + doorStates.count() + controllerStates.count());
        devices->RemoveObserver(&seen);
        access->RemoveObserver(&seen);
    });
    QCOMPARE(client.Stop(), 0);
    QVERIFY2(reported, "the controller's device information did not come while the client was ending");
    QVERIFY2(answered, "the door command was not answered while the client was ending");
    // The console asked for no door state of the returning controller, and passed nothing on.
    QCOMPARE(askedStates, 0);
    QCOMPARE(passedOn, 0);
}

QTEST_MAIN(TestACSQuitSignal)
#include "tst_acsquitsignal.moc"
