// The client starts the local NVR program of its configuration folder.
#include <algorithm>

#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSMainControl/drawcardinfo.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardbutton.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "lxgui/lxbaseview.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const int kAccessControlStartPage = 2;

bool SiteDoorOpen(const char* serial, int door)
{
    int state = -1;
    bool open = false;
    return Sim::Site::Instance()->DoorState(serial, door, &state, &open) && open;
}

// The operator draws the controller's card records from its menu in the group tree and extracts the
// person's record into the client's person store; false when a step did not come up.
bool ExtractCardRecord(ACSMainControl* console, const QString& controller, const QString& jobNumber)
{
    bool extracted = false;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest&) { return 0x400; });
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* draw = qobject_cast<DrawCardInfo*>(dialog);
        if (draw == nullptr)
            return int(QDialog::Rejected);
        auto* table = draw->findChild<QAbstractItemView*>(QStringLiteral("tableDrawCardInfo"));
        QStandardItemModel* rows = draw->Model();
        int row = -1;
        const bool listed = QTest::qWaitFor(
            [&] {
                for (row = 0; row < rows->rowCount(); ++row)
                    if (rows->index(row, 1).data().toString() == jobNumber)
                        return true;
                return false;
            },
            KorvaneTest::WaitMs(10000));
        if (listed && table != nullptr) {
            const QModelIndex tick = rows->index(row, 0);
            table->setCurrentIndex(tick);
            QTest::keyClick(table, Qt::Key_Space);
            if (tick.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                QTest::mouseClick(draw->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
                extracted = true;
            }
        }
        QTest::mouseClick(draw->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QList<MenuEntry> entries;
    const bool chosen =
        RightClickNode(console->GetGroupTree(), controller, entries, QStringLiteral("Draw Card Infomation"));
    const bool done = chosen && QTest::qWaitFor([&] { return extracted; }, KorvaneTest::WaitMs(15000));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    return done;
}

// The texts of the event list's shown rows, newest first, each row's cells joined by " | ".
QStringList EventRows(ACSMainControl* console)
{
    QStringList rows;
    auto* table = console->findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    QAbstractItemModel* model = table != nullptr ? table->model() : nullptr;
    if (model == nullptr)
        return rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

bool AnyRowContains(ACSMainControl* console, const QString& text)
{
    const QStringList rows = EventRows(console);
    return std::any_of(rows.cbegin(), rows.cend(), [&](const QString& row) { return row.contains(text); });
}
} // namespace

// End to end: the operator logs in, adds the office's door controller and two cameras, makes the
// access-control console the start page (the home page never offers its tile) and starts the client again:
// the console comes up as the main window's tab with the controller's four doors; "Open Door" opens the
// site's main door and lists it; the controller's card records drawn into the person store, a card swiped
// at the door is listed with its holder. The door menu of the console's tree is for door nodes only.
class TestACSConsole : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void consoleOpensAsTheStartPage();
    void alarmInputNodesOfferNoDoorCommands();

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
    // The home page offers the module's tile; the console is also a start page of its own.
    QVERIFY(TalClientApp().m_pHomePage->IsModuleAvailable(ACS_MODULE));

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

    QTRY_COMPARE_WITH_TIMEOUT(AcsConsoleClicks::DoorsShown(console).keys(),
                              QStringList({"Main Door", "Office Door", "Server Door", "Store Door"}), 10000);

    // "Open Door" on the main door: the controller opens it and the console lists the answer.
    EntranceGuard* mainDoor = AcsConsoleClicks::DoorsShown(console).value(QStringLiteral("Main Door"));
    QVERIFY(mainDoor != nullptr);
    QVERIFY(!SiteDoorOpen(kControllerSerial, mainDoor->GetDoorNo()));
    QVERIFY(AcsConsoleClicks::ClickOpenDoor(console->GetDoorView(), mainDoor));
    QTRY_VERIFY_WITH_TIMEOUT(SiteDoorOpen(kControllerSerial, mainDoor->GetDoorNo()), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(AnyRowContains(console, QStringLiteral("Main Door | Door Open")),
                              qPrintable(EventRows(console).join(QLatin1Char('\n'))), 5000);
    QVERIFY(Sim::Site::Instance()->SetDoorOpen(kControllerSerial, mainDoor->GetDoorNo(), false));

    // Her card record drawn from the controller into the person store (under the controller's own user ID
    // of her), Alice Moreau holds her card to the main door's entry reader: the controller lets her in and
    // the console lists her.
    QVERIFY(ExtractCardRecord(console, QString::fromLatin1(kControllerName), QStringLiteral("9000001001")));
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, mainDoor->GetDoorNo(), 0, "10000001"));
    QTRY_VERIFY2_WITH_TIMEOUT(AnyRowContains(console, QStringLiteral("Alice Moreau")),
                              qPrintable(EventRows(console).join(QLatin1Char('\n'))), 10000);

    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acsconsole.png")));
}

void TestACSConsole::alarmInputNodesOfferNoDoorCommands()
{
    TabItemInfo current;
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(window->GetToolBar()->GetCurrentTab(current), 0);
    auto* frame = qobject_cast<ACSMainWidget*>(current.moduleWidget);
    QVERIFY(frame != nullptr);
    ACSMainControl* console = frame->GetConsole();
    QVERIFY(console != nullptr);
    const QMap<QString, EntranceGuard*> doors = AcsConsoleClicks::DoorsShown(console);
    QVERIFY(doors.contains(QStringLiteral("Store Door")) && doors.contains(QStringLiteral("Office Door")));
    const int storeDoor = doors.value(QStringLiteral("Store Door"))->GetDoorNo();
    const int officeDoor = doors.value(QStringLiteral("Office Door"))->GetDoorNo();
    QVERIFY(!SiteDoorOpen(kControllerSerial, storeDoor));

    // The controller's alarm inputs share their numbers with its doors: their nodes offer no door entries,
    // and nothing reaches a door.
    int dialogs = 0;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    for (const char* input : {"Alarm In 2", "Alarm In 3"}) {
        QVERIFY2(WaitForShownNode(console->GetGroupTree()->model(), QString::fromLatin1(input)).isValid(), input);
        for (const char* choice : {"Remote Open Door", "Door Configuration"}) {
            QList<MenuEntry> entries;
            RightClickNode(console->GetGroupTree(), QString::fromLatin1(input), entries, QString::fromLatin1(choice));
            for (const MenuEntry& entry : entries)
                QVERIFY2(!entry.text.contains(QLatin1String("Door")), qPrintable(entry.text));
        }
    }
    QTest::qWait(300);
    QCOMPARE(dialogs, 0);
    QVERIFY(!SiteDoorOpen(kControllerSerial, storeDoor));
    QVERIFY(!SiteDoorOpen(kControllerSerial, officeDoor));

    // The door's own node still commands that door.
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(console->GetGroupTree(), QStringLiteral("Store Door"), entries,
                           QStringLiteral("Remote Open Door")));
    QTRY_VERIFY_WITH_TIMEOUT(SiteDoorOpen(kControllerSerial, storeDoor), 5000);
    QVERIFY(!SiteDoorOpen(kControllerSerial, officeDoor));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(Sim::Site::Instance()->SetDoorOpen(kControllerSerial, storeDoor, false));
}

QTEST_MAIN(TestACSConsole)
#include "tst_acsconsole.moc"
