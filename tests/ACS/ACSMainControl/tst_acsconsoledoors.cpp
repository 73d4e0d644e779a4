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
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/acsconsolesite.h"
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

    std::unique_ptr<KorvaneTestEnv> m_env;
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
}

void TestACSConsoleDoors::cleanupTestCase()
{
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

QTEST_MAIN(TestACSConsoleDoors)
#include "tst_acsconsoledoors.moc"
