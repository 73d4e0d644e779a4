// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const int kAccessControlStartPage = 2;

// The door view's door items of its first group, by name; empty while it has none.
QMap<QString, EntranceGuard*> DoorsShown(ACSMainControl* console)
{
    QMap<QString, EntranceGuard*> doors;
    EntranceGuardWidget* host = console->GetDoorView();
    EntranceGuardGraphics* group = host != nullptr && host->View() != nullptr ? host->View()->GetDoorGroup(0) : nullptr;
    if (group == nullptr)
        return doors;
    for (int i = 0; i < group->GetDoorCount(); ++i)
        if (EntranceGuard* item = group->GetDoorItem(i))
            doors.insert(item->GetName(), item);
    return doors;
}
} // namespace

// End to end: the operator logs in, adds the office's door controller and two cameras, makes the
// access-control console the start page (the home page never offers its tile) and starts the client again:
// the console comes up as the main window's tab with the controller's four doors.
class TestACSConsole : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void consoleOpensAsTheStartPage();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestACSConsole::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    QVERIFY(E2EClient::AddSiteDevice("Entrance Bullet", "192.168.1.64") >= 0);
    QVERIFY(E2EClient::AddSiteDevice("Corridor Dome", "192.168.1.65") >= 0);
}

void TestACSConsole::cleanupTestCase()
{
    m_client.reset();
}

void TestACSConsole::consoleOpensAsTheStartPage()
{
    // The home page keeps the module's tile hidden.
    QVERIFY(!TalClientApp().m_pHomePage->IsModuleAvailable(ACS_MODULE));

    const QString failure = m_client->RestartWithStartPage(kAccessControlStartPage);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    TabItemInfo current;
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, int(ACS_MODULE));
    auto* frame = qobject_cast<ACSMainWidget*>(current.moduleWidget);
    QVERIFY(frame != nullptr);
    ACSMainControl* console = frame->GetConsole();
    QVERIFY(console != nullptr && console->IsInitialised());
    QTRY_VERIFY(console->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(DoorsShown(console).keys(),
                              QStringList({"Main Door", "Office Door", "Server Door", "Store Door"}), 10000);

    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acsconsole.png")));
}

QTEST_MAIN(TestACSConsole)
#include "tst_acsconsole.moc"
