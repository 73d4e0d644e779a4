// The live map in a window over the simulated site: a map fitted to its window and its view position,
// items that follow their device going offline and online, alarm flashes by the alarm scheme's map-flash
// switch, doors shown as the site reports them, and the door commands of the window menu.

#include <memory>
#include <mutex>
#include <vector>

#include <QImage>
#include <QSaveFile>
#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "Emap/createemap.h"
#include "Emap/emapfile.h"
#include "Emap/emaprealview.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/mapmarker.h"
#include "Emap/pointitem.h"
#include "Emap/qemapview.h"
#include "meridlogic/meridlogicevents.h"

namespace {

const char kRecorder[] = "Lobby Recorder";
const char kDoors[] = "Office Doors";

MeridLogic::IAccessControl* DoorModule()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// The door command answers of the access-control module.
struct DoorAnswers : MeridLogic::IMeridLogicObserver
{
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId == MeridLogic::EventDoorOpened || event->m_eventId == MeridLogic::EventDoorClosed) {
            std::lock_guard<std::mutex> lock(mutex);
            channels.push_back(static_cast<const MeridLogic::DoorCommandEvent*>(event)->m_channel);
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    std::vector<int> Taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return channels;
    }
    std::mutex mutex;
    std::vector<int> channels;
};

} // namespace

class TestQEmapView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadMapFitsTheWindow();
    void viewPositionRoundTrips_data();
    void viewPositionRoundTrips();
    void itemsFollowTheirDeviceOfflineAndOnline();
    void externalAlarmFlashesItsInputItems_data();
    void externalAlarmFlashesItsInputItems();
    void siteDoorsShowAndOpenAllDoorSendsToClosedOnes();

private:
    // The site, the alarm hub (with the scheme of the recorder's input 3 armed, map flash as asked) and a
    // map of an 800 x 600 picture holding the recorder's and the door controller's items.
    void StartSite(bool mapFlash);
    graphicsItems* Item(int kind, qint64 device, int channel) const;
    QEmapView* NewView();

    std::unique_ptr<AlarmSite> m_site;
    std::unique_ptr<QWidget> m_window;
    QEmapView* m_view = nullptr;
    qint64 m_map = -1;
    qint64 m_child = -1;
    qint64 m_recorder = -1;
    qint64 m_doors = -1;
};

void TestQEmapView::init()
{
    m_window.reset(new QWidget);
    m_window->resize(640, 480);
    m_window->show();
}

void TestQEmapView::cleanup()
{
    m_window.reset();
    m_view = nullptr;
    TalClientApp().m_pAccessControl = nullptr;
    m_site.reset();
}

void TestQEmapView::StartSite(bool mapFlash)
{
    m_site.reset(new AlarmSite({kRecorder, kDoors}));
    QVERIFY(m_site->Ready());
    m_recorder = m_site->Device(kRecorder);
    m_doors = m_site->Device(kDoors);
    DoorModule()->SetDeviceManager(AlarmSite::Logic());
    TalClientApp().m_pAccessControl = DoorModule();

    m_site->Arm({{m_site->Source(kRecorder, MeridLogic::ChannelAlarmInput, 3), 2}});
    if (mapFlash) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open((m_site->ConfigDir() + QStringLiteral("/AlarmScheme.db")).toUtf8().constData(), &db),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "update AlarmBaseInfo set bEmapTwinkle = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    m_site->StartHub();

    const QString picture = m_site->ConfigDir() + QStringLiteral("/plan.png");
    QImage plan(800, 600, QImage::Format_RGB32);
    plan.fill(QColor(60, 90, 120));
    QVERIFY(plan.save(picture));
    const int request = CreateEmap(QStringLiteral("Ground floor"), picture, -1, 1, 1);
    QVERIFY(request > 0);
    std::vector<MeridLogic::EmapInfo_t> maps;
    QTRY_VERIFY(AlarmSite::Logic()->GetEmapList(maps) == 0 && maps.size() == 1);
    m_map = maps.front().m_id;

    const auto channel = [](int kind, qint64 device, int number, int type, const QPointF& at) {
        EmapFileChannel item;
        item.kind = kind;
        item.deviceId = device;
        item.channelNo = number;
        item.channelType = type;
        item.pos = at;
        item.start = 210;
        item.span = 120;
        item.length = 100;
        return item;
    };
    EmapFileContent content;
    content.background = QString::fromStdString(maps.front().m_picturePath);
    content.channels << channel(0, m_recorder, 0, MeridLogic::ChannelVideo, QPointF(100, 100))
                     << channel(1, m_recorder, 3, MeridLogic::ChannelVideo, QPointF(200, 100))
                     << channel(0, m_recorder, -1, MeridLogic::ChannelVideo, QPointF(300, 100))
                     << channel(3, m_recorder, 3, MeridLogic::ChannelAlarmInput, QPointF(100, 300))
                     << channel(3, m_recorder, 2, MeridLogic::ChannelAlarmInput, QPointF(200, 300));
    for (int door = 0; door < 3; ++door)
        content.channels << channel(4, m_doors, door, MeridLogic::ChannelDoor, QPointF(100 + 100 * door, 500));
    content.channels[1].hasName = true;
    content.channels[1].name = QStringLiteral("Till");

    // Hot zones: one to a child map, one to a map deleted since.
    QVERIFY(CreateEmap(QStringLiteral("Office"), picture, m_map, 1, 1) > 0);
    QVERIFY(CreateEmap(QStringLiteral("Old store"), picture, m_map, 1, 1) > 0);
    std::vector<MeridLogic::EmapInfo_t> all;
    QTRY_VERIFY(AlarmSite::Logic()->GetEmapList(all) == 0 && all.size() == 3);
    m_child = all[1].m_id;
    DeleteEmapTree(all[2].m_id);
    content.markers << EmapFileMarker{m_child, QPointF(600, 200)} << EmapFileMarker{all[2].m_id, QPointF(700, 200)};
    QSaveFile mapFile(QString::fromStdString(maps.front().m_mapPath));
    QVERIFY(mapFile.open(QIODevice::WriteOnly) && WriteEmapFile(&mapFile, content) && mapFile.commit());
}

QEmapView* TestQEmapView::NewView()
{
    auto* view = new QEmapView(m_window.get());
    view->show();
    return view;
}

graphicsItems* TestQEmapView::Item(int kind, qint64 device, int channel) const
{
    for (graphicsItems* item : m_view->GetCanvas()->GetDeviceItems(device)) {
        if (item->GetKind() == kind && item->GetChannel() == channel)
            return item;
    }
    return nullptr;
}

void TestQEmapView::loadMapFitsTheWindow()
{
    StartSite(false);
    // As the live-view core does it: the map is loaded before the view is first shown.
    m_view = new QEmapView(m_window.get());
    QCOMPARE(m_view->geometry(), QRect(0, 0, 640, 480));
    QVERIFY(m_view->GetViewPosition().startsWith(QStringLiteral("-1$")));
    m_view->LoadMap(m_map);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QStringList position = m_view->GetViewPosition().split(QLatin1Char('$'));
    QCOMPARE(position.mid(0, 2), QStringList({QString::number(m_map), QStringLiteral("0.800")}));
    QVERIFY(qAbs(position[2].toDouble() - 400) <= 2 && qAbs(position[3].toDouble() - 300) <= 2);
    QCOMPARE(m_view->windowTitle(), QStringLiteral("Ground floor"));
    QCOMPARE(m_view->GetParentMapId(), qint64(-1));
    QCOMPARE(m_view->GetScene()->sceneRect(), QRectF(0, 0, 800, 600));
    // 640 / 800 and 480 / 600.
    QCOMPARE(m_view->GetCanvas()->transform().m11(), 0.8);
    QCOMPARE(m_view->GetCanvas()->GetItems().size(), 8);
    QCOMPARE(Item(1, m_recorder, 3)->GetName(), QStringLiteral("Till"));
    QVERIFY(Item(1, m_recorder, 3)->IsCustomName());
    QVERIFY(!Item(0, m_recorder, 0)->GetName().isEmpty());
    QVERIFY(!Item(0, m_recorder, 0)->IsCustomName());
    QVERIFY(Item(0, m_recorder, 0)->IsOnline());

    // Only the hot zone of a map that still exists shows; it leads into its map, and back.
    QCOMPARE(m_view->GetCanvas()->GetMarkers().size(), 1);
    mapMarker* marker = m_view->GetCanvas()->GetMarkers().at(0);
    QCOMPARE(marker->GetMapId(), m_child);
    emit marker->needEnter();
    QTRY_COMPARE(m_view->GetMapId(), m_child);
    QCOMPARE(m_view->GetParentMapId(), m_map);
    QCOMPARE(m_view->windowTitle(), QStringLiteral("Office"));
    QVERIFY(m_view->GetCanvas()->GetItems().isEmpty());
    m_view->onGotoMap(m_view->GetParentMapId());
    QCOMPARE(m_view->GetMapId(), m_map);
    QCOMPARE(m_view->GetCanvas()->GetItems().size(), 8);

    // The window grows: the view follows its window.
    m_window->resize(800, 600);
    QTRY_COMPARE(m_view->size(), QSize(800, 600));

    // A map the register does not know leaves the view as it was.
    m_view->LoadMap(m_map + 50);
    QCOMPARE(m_view->GetMapId(), m_map);
    QCOMPARE(m_view->GetCanvas()->GetItems().size(), 8);
}

void TestQEmapView::viewPositionRoundTrips_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<double>("scale");
    // Where the view is centred afterwards; (-1, -1): not compared.
    QTest::addColumn<QPointF>("centre");
    QTest::newRow("map alone is fitted") << QString() << 0.8 << QPointF(-1, -1);
    QTest::newRow("scale as given") << QStringLiteral("$0.5") << 0.5 << QPointF(-1, -1);
    QTest::newRow("scale not clamped") << QStringLiteral("$3") << 3.0 << QPointF(-1, -1);
    QTest::newRow("scale and centre") << QStringLiteral("$1.25$300$200") << 1.25 << QPointF(300, 200);
}

void TestQEmapView::viewPositionRoundTrips()
{
    QFETCH(QString, fields);
    QFETCH(double, scale);
    QFETCH(QPointF, centre);
    StartSite(false);
    m_view = NewView();
    m_view->SetViewPosition(QString::number(m_map) + fields);
    QCOMPARE(m_view->GetMapId(), m_map);
    QCOMPARE(m_view->GetCanvas()->transform().m11(), scale);
    const QStringList given = m_view->GetViewPosition().split(QLatin1Char('$'));
    QCOMPARE(given.size(), 4);
    QCOMPARE(given[0], QString::number(m_map));
    QCOMPARE(given[1], QString::number(scale, 'f', 3));
    // The view scrolls by whole pixels of the window: a centre is kept to within a pixel or so.
    const auto near = [scale](const QStringList& position, const QPointF& point) {
        return qAbs(position[2].toDouble() - point.x()) <= 1.5 / scale &&
               qAbs(position[3].toDouble() - point.y()) <= 1.5 / scale;
    };
    if (centre.x() >= 0)
        QVERIFY2(near(given, centre), qPrintable(given.join('$')));

    // What one view gives, another takes.
    QEmapView* other = NewView();
    other->SetViewPosition(m_view->GetViewPosition());
    const QStringList taken = other->GetViewPosition().split(QLatin1Char('$'));
    QCOMPARE(taken.mid(0, 2), given.mid(0, 2));
    QVERIFY2(near(taken, QPointF(given[2].toDouble(), given[3].toDouble())), qPrintable(taken.join('$')));
}

void TestQEmapView::itemsFollowTheirDeviceOfflineAndOnline()
{
    StartSite(false);
    m_view = NewView();
    m_view->LoadMap(m_map);
    graphicsItems* named = Item(1, m_recorder, 3);
    graphicsItems* camera = Item(0, m_recorder, 0);
    graphicsItems* door = Item(4, m_doors, 0);
    const QString cameraName = camera->GetName();

    const std::string serial = AlarmSite::Serial(kRecorder);
    m_site->Site()->SetOnline(serial, false);
    QTRY_VERIFY(!camera->IsOnline());
    QVERIFY(!named->IsOnline());
    QVERIFY(door->IsOnline());
    // Offline items keep their labels.
    QCOMPARE(named->GetName(), QStringLiteral("Till"));

    m_site->Site()->SetOnline(serial, true);
    QTRY_VERIFY(camera->IsOnline());
    QVERIFY(named->IsOnline());
    // Back online, every item takes the device's current names, its own names too.
    QCOMPARE(camera->GetName(), cameraName);
    QVERIFY(!named->IsCustomName());
    QVERIFY(named->GetName() != QStringLiteral("Till"));
    QVERIFY(!named->GetName().isEmpty());
    MeridLogic::LogicDeviceInfo device;
    QCOMPARE(AlarmSite::Logic()->GetDeviceInfo(m_recorder, device), 0);
    QCOMPARE(Item(0, m_recorder, -1)->GetName(), QString::fromStdString(device.m_name));
}

void TestQEmapView::externalAlarmFlashesItsInputItems_data()
{
    QTest::addColumn<bool>("mapFlash");
    QTest::newRow("map flash on") << true;
    QTest::newRow("map flash off") << false;
}

void TestQEmapView::externalAlarmFlashesItsInputItems()
{
    QFETCH(bool, mapFlash);
    StartSite(mapFlash);
    m_view = NewView();
    m_view->LoadMap(m_map);
    QSignalSpy handed(m_view, &QEmapView::sgnHandleAlarmNotify);

    m_site->Site()->SetAlarmInput(AlarmSite::Serial(kRecorder), 3, true);
    QTRY_COMPARE(handed.count(), 1);
    // The handling is queued behind the hand-over.
    QCoreApplication::processEvents();

    QCOMPARE(Item(3, m_recorder, 3)->Icon()->HasAlarmAnimation(), mapFlash);
    if (mapFlash)
        QVERIFY(Item(3, m_recorder, 3)->FlashTimerId() != 0);
    for (graphicsItems* item : m_view->GetCanvas()->GetItems()) {
        if (item != Item(3, m_recorder, 3))
            QVERIFY2(!item->Icon()->HasAlarmAnimation(), qPrintable(item->GetName()));
    }
}

void TestQEmapView::siteDoorsShowAndOpenAllDoorSendsToClosedOnes()
{
    StartSite(false);
    m_view = NewView();
    m_view->LoadMap(m_map);
    DoorAnswers answers;
    QCOMPARE(DoorModule()->AddObserver(&answers), 0);
    const std::string serial = AlarmSite::Serial(kDoors);
    const auto siteDoorOpen = [&](int door) {
        Sim::DeviceRecord record;
        return Sim::Site::Instance()->FindBySerial(serial, &record) && record.doors.at(door).open;
    };
    bool canOpen = false;
    bool canClose = true;
    m_view->CheckDoorItems(&canOpen, &canClose);
    QVERIFY(canOpen && !canClose);

    // A door opened on the site shows open.
    m_site->Site()->SetDoorOpen(serial, 1, true);
    QTRY_VERIFY(Item(4, m_doors, 1)->IsDoorOpen());
    QVERIFY(!Item(4, m_doors, 0)->IsDoorOpen());
    m_view->CheckDoorItems(&canOpen, &canClose);
    QVERIFY(canOpen && canClose);

    // Only the closed doors are sent the command; they show open once the site reports it.
    m_view->onOpenAllDoor();
    QTRY_VERIFY(siteDoorOpen(0) && siteDoorOpen(2));
    QTRY_COMPARE(answers.Taken().size(), size_t(2));
    std::vector<int> taken = answers.Taken();
    std::sort(taken.begin(), taken.end());
    QCOMPARE(taken, (std::vector<int>{0, 2}));
    QTRY_VERIFY(Item(4, m_doors, 0)->IsDoorOpen() && Item(4, m_doors, 2)->IsDoorOpen());
    m_view->CheckDoorItems(&canOpen, &canClose);
    QVERIFY(!canOpen && canClose);

    // With every door open, "Open All Door" sends nothing.
    m_view->onOpenAllDoor();
    m_view->onCloseAllDoor();
    QTRY_VERIFY(!siteDoorOpen(0) && !siteDoorOpen(1) && !siteDoorOpen(2));
    QTRY_COMPARE(answers.Taken().size(), size_t(5));
    QTRY_VERIFY(!Item(4, m_doors, 0)->IsDoorOpen() && !Item(4, m_doors, 1)->IsDoorOpen());
    DoorModule()->RemoveObserver(&answers);
}

QTEST_MAIN(TestQEmapView)
#include "tst_qemapview.moc"
