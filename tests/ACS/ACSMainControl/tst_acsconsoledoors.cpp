// The console's door commands against the simulated site: a door opened from its cell, every door kept
// open, kept closed and back to normal from the two global buttons, a region's two doors of one
// controller, door states asked for, and a door taken out of use and back through its reader record.

#include <algorithm>
#include <mutex>

#include <QScopeGuard>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardbutton.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "nexa/logralogsearch.h"
#include "qtalclientapp.h"
#include "support/acsconsolesite.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"
#include "support/shownnode.h"
#include "support/simsitefixture.h"

namespace {
// Counts the controllers' answers to always-state commands, per door, as they arrive on the logic thread.
class AlwaysStateAnswers : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event && event->m_eventId == MeridLogic::EventDoorAlwaysStateSet) {
            const auto* door = static_cast<const MeridLogic::DoorStateEvent*>(event);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_counts[qMakePair(qint64(door->m_deviceId), int(door->m_channel))] += 1;
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    QMap<QPair<qint64, int>, int> Counts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts;
    }

private:
    std::mutex m_mutex;
    QMap<QPair<qint64, int>, int> m_counts;
};
} // namespace

class TestACSConsoleDoors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void openDoorFromItsCell();
    void allDoorsAlwaysOpenClosedAndBack();
    void globalDoorCommandsShowTheirWholeText();
    void cancelledQuestionChangesNothing();
    void linkageKeepsOneDoor();
    void regionSendsEachDoorOnce();
    void doorStatesAreAskedFor();
    void disabledDoorHiddenAndBack();
    void groupAllOpenTakesItsDoorsAtTheClick();
    void doorLoggedAndToldByTheDevicesAnswer_data();
    void doorLoggedAndToldByTheDevicesAnswer();

private:
    MeridLogic::IDeviceManager* Devices() const { return AcsConsoleSite::Devices(); }
    MeridLogic::IAccessControl* Access() const { return AcsConsoleSite::Access(); }
    qint64 AddDevice(const char* name, const char* address) { return AcsConsoleSite::AddDevice(name, address); }
    EntranceGuardGraphics* Doors() const { return AcsConsoleSite::Doors(*m_console); }
    QStringList DoorNames() const { return AcsConsoleSite::DoorNames(*m_console); }
    EntranceGuard* DoorItem(const QString& name) const
    {
        for (int i = 0; Doors() && i < Doors()->GetDoorCount(); ++i) {
            if (Doors()->GetDoorItem(i)->GetName() == name)
                return Doors()->GetDoorItem(i);
        }
        return nullptr;
    }
    // The newest of the entries of that type; an empty entry when there is none.
    EventListInfo_t Entry(int eventType) const
    {
        EventListInfo_t found;
        for (const EventListInfo_t& info : m_console->GetEventList()) {
            if (info.iEventType == eventType)
                found = info;
        }
        return found;
    }
    qint64 Door(qint64 device, int number) const
    {
        return DeviceChannelKey(Devices(), device, MeridLogic::ChannelDoor, number);
    }
    int SiteState(const char* serial, int door) const
    {
        int state = -1;
        bool open = false;
        return m_site->Site()->DoorState(serial, door, &state, &open) ? state : -1;
    }
    QStringList EventTexts() const
    {
        QStringList texts;
        for (const EventListInfo_t& info : m_console->GetEventList())
            texts << info.strEventText;
        return texts;
    }
    Facetta::LXImpPushButton* Button(const char* name) const
    {
        return m_console->findChild<Facetta::LXImpPushButton*>(QLatin1String(name));
    }
    void SetAllNormal();
    int OperationLogEntries(int type) const
    {
        int count = 0;
        for (const Nexa::ClientLogInfo& entry : m_log->GetLogs())
            count += entry.nLogClass == 2 && entry.nLogType == type ? 1 : 0;
        return count;
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    Nexa::IClientLogSearchComponent* m_log = nullptr;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<ACSMainControl> m_console;
    qint64 m_office = -1;
    qint64 m_lab = -1;
};

void TestACSConsoleDoors::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QVERIFY(AcsConsoleSite::StartLogic(*m_env));
    m_office = AddDevice("Office Doors", "192.168.1.120");
    m_lab = AddDevice("Lab Doors", "192.168.1.121");
    QVERIFY(m_office > 0 && m_lab > 0);
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_log = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    QCOMPARE(m_log->Init(QFile::encodeName(m_env->ConfigDir() + QStringLiteral("/log/")).constData(), 0), 0);
    TalClientApp().m_pClientLogSearchComponent = m_log;
    TalClientApp().m_pDeviceManager = Devices();
}

void TestACSConsoleDoors::cleanupTestCase()
{
    TalClientApp().m_pClientLogSearchComponent = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    if (m_log) {
        m_log->UnInit();
        delete m_log;
        Nexa::CLogHandlerInstance::UninitLogDBHandler();
    }
    ClientLogCtrl::DestroyInstance();
    m_store.reset();
    AcsConsoleSite::StopLogic();
    m_site.reset();
}

void TestACSConsoleDoors::init()
{
    m_expand.reset(new MeridModel::ACSTreeModelExpand(Devices(), Access(), nullptr));
    m_rights.reset(new RightManagerAnalyse(Devices(), m_expand.get(), m_store.get()));
    m_rights->InitDatabase(m_store->GetSqliteHandle());
    ACSServices services;
    services.deviceManager = Devices();
    services.accessControl = Access();
    services.alarmHub = AlarmEventManager::GetInstance().data();
    services.treeExpand = m_expand.get();
    services.rightManager = m_rights.get();
    services.personStore = m_store.get();
    m_console.reset(new ACSMainControl(services));
    m_console->Init();
    m_console->resize(1200, 800);
    m_console->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_console.get()));
    QTRY_COMPARE(DoorNames().size(), 8);
    m_env->Boxes().Clear();
}

void TestACSConsoleDoors::cleanup()
{
    m_console.reset();
    SetAllNormal();
    m_rights.reset();
    m_expand.reset();
}

void TestACSConsoleDoors::SetAllNormal()
{
    for (int door = 0; door < 4; ++door) {
        m_site->Site()->SetDoorAlwaysState("KVAC0006", door, 0);
        m_site->Site()->SetDoorAlwaysState("KVAC0023", door, 0);
    }
}

void TestACSConsoleDoors::openDoorFromItsCell()
{
    EntranceGuard* mainDoor = DoorItem(QStringLiteral("Main Door"));
    QVERIFY(mainDoor);
    ACSGraphicsView* view = m_console->GetDoorView()->View();
    auto at = [&](const QPointF& itemPos) { return view->mapFromScene(mainDoor->mapToScene(itemPos)); };
    QTest::mouseMove(view->viewport(), at(QPointF(45, 45)));
    QTRY_VERIFY(mainDoor->OpenButton()->isVisible());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(QPointF(110, 25)));

    // The site's door opens; the intake picks the single-door texts for the answer. (The opening's entry
    // "Door Open" arrives through the alarm hub, which this fixture does not run.)
    QTRY_COMPARE(SiteState("KVAC0006", 0), 1);
    QCOMPARE(m_console->GetDoorCommandOrigin(), 1);
}

// Under the client's style and skin the two global commands show their whole texts, each in the column, one
// above the other, and say in their tool tips what they do.
void TestACSConsoleDoors::globalDoorCommandsShowTheirWholeText()
{
    const ProductLook look;
    QVERIFY(look.Applied());
    Facetta::LXImpPushButton* open = Button("btnAlwaysOpen");
    Facetta::LXImpPushButton* close = Button("btnAlwaysClose");
    QVERIFY(open && close);
    QWidget* area = open->parentWidget();
    for (Facetta::LXImpPushButton* button : {open, close}) {
        QTRY_VERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(button->text()).arg(button->width()).arg(button->sizeHint().width())));
        QVERIFY(area->rect().contains(button->geometry()));
        QCOMPARE(button->toolTip(), button->text());
    }
    QCOMPARE(open->text(), QStringLiteral("Click Always Open"));
    QVERIFY(!open->geometry().intersects(close->geometry()));
}

void TestACSConsoleDoors::allDoorsAlwaysOpenClosedAndBack()
{
    Facetta::LXImpPushButton* open = Button("btnAlwaysOpen");
    Facetta::LXImpPushButton* close = Button("btnAlwaysClose");
    QVERIFY(open && close);
    auto siteStates = [this](int kept) {
        for (int door = 0; door < 4; ++door) {
            int state = -1;
            bool isOpen = false;
            if (!m_site->Site()->DoorState("KVAC0006", door, &state, &isOpen))
                return false;
            if ((kept == 1 && !isOpen) || (kept == 2 && state != 2) || (kept == 0 && state == 2))
                return false;
        }
        return true;
    };

    QList<bool> clickOnly;
    m_env->Boxes().SetPolicy([&clickOnly](const LXGUI::MessageBoxRequest& request) {
        clickOnly << request.clickOnly;
        return int(LXGUI::LXMessageBox::Ok);
    });
    {
        const auto dropPolicy = qScopeGuard([this] { m_env->Boxes().SetPolicy(nullptr); });
        QTest::mouseClick(open, Qt::LeftButton);
    }
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to keep all doors always open?"));
    // Every door kept open only on a click: no key typed as the question comes up answers it.
    QCOMPARE(clickOnly, QList<bool>{true});
    QTRY_VERIFY(siteStates(1));
    QCOMPARE(open->text(), QStringLiteral("Get Right"));
    QCOMPARE(close->text(), QStringLiteral("Click Always Close"));
    QTRY_COMPARE(Entry(20001).iEventType, 20001);
    EventListInfo_t entry = Entry(20001);
    QCOMPARE(entry.strSourceName, QStringLiteral("All Access Control"));
    QCOMPARE(entry.strEventText, QStringLiteral("Manage NO of All Doors"));

    // Closing all while they are kept open asks to close, not to go back.
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to keep all doors always close?"));
    QTRY_VERIFY(siteStates(2));
    QCOMPARE(open->text(), QStringLiteral("Click Always Open"));
    QCOMPARE(close->text(), QStringLiteral("Get Right"));
    QTRY_COMPARE(Entry(20000).iEventType, 20000);
    entry = Entry(20000);
    QCOMPARE(entry.strSourceName, QStringLiteral("All ACS Control"));
    QCOMPARE(entry.strEventText, QStringLiteral("Manage NC of All Doors"));

    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to change all doors back to normal?"));
    QTRY_VERIFY(siteStates(0));
    QCOMPARE(close->text(), QStringLiteral("Click Always Close"));
    QTRY_COMPARE(Entry(20002).iEventType, 20002);
    QCOMPARE(Entry(20002).strEventText, QStringLiteral("Manage Get Right of All Doors"));
    QCOMPARE(Entry(20002).strSourceName, QStringLiteral("All ACS Control"));
    // The second controller's doors went along.
    int state = -1;
    bool isOpen = true;
    QVERIFY(m_site->Site()->DoorState("KVAC0023", 0, &state, &isOpen));
    QCOMPARE(state, 0);
}

void TestACSConsoleDoors::cancelledQuestionChangesNothing()
{
    Facetta::LXImpPushButton* open = Button("btnAlwaysOpen");
    m_env->Boxes().QueueAnswer(8192);
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(open->text(), QStringLiteral("Click Always Open"));
    QTest::qWait(200);   // long enough for a sent command to have reached the site
    QCOMPARE(SiteState("KVAC0006", 1), 0);
    QVERIFY(!EventTexts().contains(QStringLiteral("Manage NO of All Doors")));
}

void TestACSConsoleDoors::linkageKeepsOneDoor()
{
    // An event's door linkage keeps just its door; the global buttons and the list stay as they were.
    const size_t listed = m_console->GetEventList().size();
    emit m_console->SignalLinkAlwaysOpenOrClose(m_office, 3, 2);
    QTRY_COMPARE(SiteState("KVAC0006", 3), 2);
    QCOMPARE(SiteState("KVAC0006", 2), 0);
    QCOMPARE(Button("btnAlwaysClose")->text(), QStringLiteral("Click Always Close"));
    QCOMPARE(m_console->GetEventList().size(), listed);
}

void TestACSConsoleDoors::regionSendsEachDoorOnce()
{
    MeridLogic::IDeviceManager* devices = Devices();
    const qint64 region = devices->AddRegion(1, "Reception");
    QVERIFY(region > 1);
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 0), region), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 3), region), 0);
    m_console->OnChangeTreeModel();
    QVERIFY(m_console->GetRegionTree()->isVisible());
    m_console->GetRegionTree()->expandAll();
    QVERIFY(WaitForShownNode(m_console->GetRegionTree()->model(), QStringLiteral("Server Door")).isValid());

    // One controller behind two visible doors: each of its doors gets the command once.
    AlwaysStateAnswers answers;
    QCOMPARE(Access()->AddObserver(&answers), 0);
    QTest::mouseClick(Button("btnAlwaysClose"), Qt::LeftButton);
    QTRY_COMPARE(answers.Counts().size(), 4);
    QTest::qWait(100);   // a repeated command would answer within this
    Access()->RemoveObserver(&answers);
    for (int door = 0; door < 4; ++door) {
        QCOMPARE(answers.Counts().value(qMakePair(m_office, door)), 1);
        QCOMPARE(SiteState("KVAC0006", door), 2);
    }

    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 0), 1), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 3), 1), 0);
    QCOMPARE(devices->DeleteRegion(region), 0);
}

void TestACSConsoleDoors::doorStatesAreAskedFor()
{
    // A door opened on the site while the console looked away shows open once the states are asked for.
    EntranceGuard* store = DoorItem(QStringLiteral("Store Door"));
    EntranceGuard* server = DoorItem(QStringLiteral("Server Door"));
    QVERIFY(store && server);
    QTRY_COMPARE(store->GetState(), server->GetState());   // both closed after the first refresh
    const int closed = server->GetState();
    m_console->hide();
    QVERIFY(m_site->Site()->SetDoorAlwaysState("KVAC0006", 2, 1));
    m_console->show();
    QTRY_VERIFY(store->GetState() != closed);
    QCOMPARE(server->GetState(), closed);
}

void TestACSConsoleDoors::disabledDoorHiddenAndBack()
{
    const qint64 door = Door(m_office, 1);
    MeridModel::_AcsReaderInfo reader;
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(door), reader), 1);
    reader.bEnable = false;
    QCOMPARE(m_rights->AddDoorReader(door, reader), 0);
    QTRY_VERIFY(!DoorNames().contains(QStringLiteral("Office Door")));

    reader.bEnable = true;
    QCOMPARE(m_rights->AddDoorReader(door, reader), 0);
    QTRY_VERIFY(DoorNames().contains(QStringLiteral("Office Door")));
    QCOMPARE(DoorNames().size(), 8);
}

// All Open acts on the doors the group held when the operator right-clicked it: a controller moved into the
// group while the menu is open keeps its doors shut.
void TestACSConsoleDoors::groupAllOpenTakesItsDoorsAtTheClick()
{
    MeridLogic::IDeviceManager* devices = Devices();
    const qint64 wing = devices->AddGroup(1, "Wing");
    QVERIFY(wing > 1);
    const auto back = qScopeGuard([&] {
        devices->MoveDeviceToGroup(m_office, 1);
        devices->MoveDeviceToGroup(m_lab, 1);
        devices->DeleteGroup(wing);
    });
    QCOMPARE(devices->MoveDeviceToGroup(m_office, wing), 0);
    MeridComponent::GroupTreeCtrl* tree = m_console->GetGroupTree();
    tree->expandAll();
    const QModelIndex node = WaitForShownNode(tree->model(), QStringLiteral("Wing"));
    QVERIFY(node.isValid());
    for (int door = 0; door < 4; ++door)
        QVERIFY(m_site->Site()->SetDoorOpen("KVAC0006", door, false));
    QVERIFY(m_site->Site()->SetDoorOpen("KVAC0023", 0, false));

    bool moved = false;
    const MenuAnswer answer = AnswerMenuOpenedBy([&] { m_console->ShowGroupTreeMenu(node); },
                                                 [&](QMenu* menu) {
                                                     moved = devices->MoveDeviceToGroup(m_lab, wing) == 0;
                                                     return FindMenuEntry(menu, QStringLiteral("All Open"));
                                                 });
    QVERIFY(answer.taken);
    QVERIFY(moved);
    for (int door = 0; door < 4; ++door)
        QTRY_COMPARE(SiteState("KVAC0006", door), 1);
    QTest::qWait(100);   // a command to the moved controller would have reached the site within this
    QCOMPARE(SiteState("KVAC0023", 0), 0);
}

// Every console road to a door command, against the three answers a command can get: the device did it,
// the module refused it at once (a device it does not list), the device is offline and answers that it
// failed. Only a door the device changed is in the operation log; a refused or failed one is told.
void TestACSConsoleDoors::doorLoggedAndToldByTheDevicesAnswer_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("siteState");   // the site's door 1 after the command, -1: as it was
    QTest::addColumn<int>("opened");      // operation-log entries "door opened" added
    QTest::addColumn<int>("closed");      // and "door closed"
    QTest::addColumn<QString>("told");

    const QString notTaken = QStringLiteral("The device did not take the command: the door was not changed.");
    const QString notCarried = QStringLiteral("The device did not carry out the command: the door was not changed.");
    for (const char* road : {"door cell open", "door cell close", "alarm linkage always open"}) {
        const bool open = qstrcmp(road, "door cell open") == 0;
        const bool kept = qstrcmp(road, "alarm linkage always open") == 0;
        const int done = kept ? 1 : open ? 1 : 0;
        QTest::newRow(qPrintable(QStringLiteral("%1, accepted").arg(QLatin1String(road))))
            << road << "accepted" << done << (open ? 1 : 0) << (!open && !kept ? 1 : 0) << QString();
        QTest::newRow(qPrintable(QStringLiteral("%1, refused by the module").arg(QLatin1String(road))))
            << road << "refused" << -1 << 0 << 0 << notTaken;
        QTest::newRow(qPrintable(QStringLiteral("%1, offline device").arg(QLatin1String(road))))
            << road << "offline" << -1 << 0 << 0 << notCarried;
    }
}

void TestACSConsoleDoors::doorLoggedAndToldByTheDevicesAnswer()
{
    QFETCH(QString, road);
    QFETCH(QString, answer);
    QFETCH(int, siteState);
    QFETCH(int, opened);
    QFETCH(int, closed);
    QFETCH(QString, told);

    // Door 1 starts closed for an open, open for a close.
    const bool closing = road == QLatin1String("door cell close");
    QVERIFY(m_site->Site()->SetDoorOpen("KVAC0006", 1, closing));
    const int before = SiteState("KVAC0006", 1);
    const qint64 device = answer == QLatin1String("refused") ? m_office + 100000 : m_office;
    if (answer == QLatin1String("offline")) {
        QVERIFY(m_site->Site()->SetOnline("KVAC0006", false));
        QTRY_VERIFY(!Devices()->IsDeviceOnline(m_office));
    }
    auto online = qScopeGuard([this] { m_site->Site()->SetOnline("KVAC0006", true); });
    const int openedBefore = OperationLogEntries(kLogOpenDoor);
    const int closedBefore = OperationLogEntries(kLogCloseDoor);
    m_env->Boxes().Clear();

    if (road == QLatin1String("door cell open"))
        emit m_console->GetDoorView()->SignalOpen(1, device);
    else if (closing)
        emit m_console->GetDoorView()->SignalClose(1, device);
    else
        emit m_console->SignalLinkAlwaysOpenOrClose(device, 1, MeridLogic::DoorAlwaysOpen);

    if (siteState >= 0)
        QTRY_COMPARE(SiteState("KVAC0006", 1), siteState);
    if (told.isEmpty()) {
        QTRY_COMPARE(OperationLogEntries(kLogOpenDoor) - openedBefore + OperationLogEntries(kLogCloseDoor) - closedBefore,
                     opened + closed);
    } else {
        QTRY_VERIFY2(m_env->Boxes().ShownTexts().contains(told), qPrintable(m_env->Boxes().ShownTexts().join('|')));
    }
    // A late entry or a second notice would come within this.
    QTest::qWait(100);
    QCOMPARE(OperationLogEntries(kLogOpenDoor) - openedBefore, opened);
    QCOMPARE(OperationLogEntries(kLogCloseDoor) - closedBefore, closed);
    QCOMPARE(m_env->Boxes().ShownTexts(), told.isEmpty() ? QStringList() : QStringList{told});
    online.dismiss();
    QVERIFY(m_site->Site()->SetOnline("KVAC0006", true));
    QTRY_VERIFY(Devices()->IsDeviceOnline(m_office));
    if (siteState < 0)
        QCOMPARE(SiteState("KVAC0006", 1), before);
}

QTEST_MAIN(TestACSConsoleDoors)
#include "tst_acsconsoledoors.moc"
