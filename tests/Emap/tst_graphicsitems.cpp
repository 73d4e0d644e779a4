// Channel items on a map scene in a view, driven with mouse events: the pictures of each kind and state, the
// view sector turned and sized by its handles, dragging, lighting with hover video, clicks, renaming, the
// alarm flash, and door commands that switch a door of the simulated site.

#include <memory>
#include <mutex>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QtTest>

#include "Emap/buttonitem.h"
#include "Emap/closeitem.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/locationitem.h"
#include "Emap/pointitem.h"
#include "Emap/textitem.h"
#include "mapviewmouse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/administratorlogin.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {
const QPointF kAt(300, 250);
// The middle of the pin's head, relative to the tip: normal and enlarged.
const QPointF kHead(0, -19);
const QPointF kEnlargedHead(0, -22);

// A 600 x 500 map at scale 1 in a view.
struct MapWindow : MapViewMouse
{
    MapWindow()
    {
        view = new QGraphicsView(&scene);
        window.reset(view);
        QPixmap picture(600, 500);
        picture.fill(QColor(40, 90, 50));
        scene.SetBackground(picture);
        view->setFixedSize(620, 520);
        view->show();
        QApplication::setActiveWindow(view);
    }
    void Click(const QPointF& p) const
    {
        Press(p);
        Release(p);
    }
    void ContextMenu(const QPointF& p) const
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, At(p), view->viewport()->mapToGlobal(At(p)));
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The colour the view shows at the scene point.
    QColor Shown(const QPointF& p) const { return view->viewport()->grab().toImage().pixelColor(At(p)); }

    EMapScene scene;
    std::unique_ptr<QGraphicsView> window;
};

// When the next menu shows: records its entries, then chooses the entry with that text.
void ChooseInNextMenu(QStringList* entries, const QString& choice)
{
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* found = nullptr;
        for (QAction* action : menu->actions()) {
            *entries << action->text();
            if (action->text() == choice)
                found = action;
        }
        if (found == nullptr) {
            menu->close();
            return;
        }
        menu->setActiveAction(found);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// How long the timer of that id has still to run, in ms; -1 when there is none.
// Coarse timers may be moved by up to a twentieth of their interval.
int Remaining(int timerId)
{
    return QAbstractEventDispatcher::instance()->remainingTime(timerId);
}

// Fires the item's own timer as if its time had come.
void Fire(graphicsItems* item, int timerId)
{
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(item, &event);
}

// Records the door answers of the access-control module.
struct DoorAnswers : MeridLogic::IMeridLogicObserver
{
    struct Answer
    {
        int event;
        int result;
        qint64 device;
        int channel;
    };
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId == MeridLogic::EventDoorOpened || event->m_eventId == MeridLogic::EventDoorClosed) {
            const auto* door = static_cast<const MeridLogic::DoorCommandEvent*>(event);
            std::lock_guard<std::mutex> lock(mutex);
            answers.push_back({door->m_eventId, door->m_result, door->m_deviceId, door->m_channel});
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    std::vector<Answer> Taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return answers;
    }
    std::mutex mutex;
    std::vector<Answer> answers;
};
} // namespace

class TestGraphicsItems : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void partsAndPicturesPerKind_data();
    void partsAndPicturesPerKind();
    void handlesTurnAndSizeTheSector();
    void handleDragKeepsTheOppositeEdge_data();
    void handleDragKeepsTheOppositeEdge();
    void iconDragStaysOnTheMapWithItsSector();
    void liveCameraLightsAndAsksForVideo();
    void clicksReportOnlyOnlineItems();
    void renameMakesACustomName();
    void alarmFlashRunsItsTimeAndRestarts();
    void doorCommandsSwitchTheSiteDoor();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<AdministratorLogin> m_login;
    std::unique_ptr<MapWindow> m_map;
};

void TestGraphicsItems::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // Map changes and door commands are the administrator's.
    m_login.reset(new AdministratorLogin);
    QVERIFY(m_login->LoggedIn());
    m_map.reset(new MapWindow);
    QVERIFY(QTest::qWaitForWindowActive(m_map->view));
}

void TestGraphicsItems::cleanup()
{
    m_map.reset();
    m_login.reset();
    m_env.reset();
}

void TestGraphicsItems::partsAndPicturesPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("sector");
    QTest::newRow("camera 0") << 0 << "channel1" << true;
    QTest::newRow("camera 1") << 1 << "channel1" << true;
    QTest::newRow("camera 2") << 2 << "channel2" << true;
    QTest::newRow("alarm input") << 3 << "alarm" << false;
    QTest::newRow("door") << 4 << "door" << false;
    QTest::newRow("door as camera") << 5 << "channel1" << false;
    QTest::newRow("other kind") << 9 << "channel1" << true;
}

void TestGraphicsItems::partsAndPicturesPerKind()
{
    QFETCH(int, kind);
    QFETCH(QString, base);
    QFETCH(bool, sector);
    // The editor's item has handles only with a sector, and a close button always.
    {
        graphicsItems editor(&m_map->scene, QPointF(100, 400), kind, 7, 1, 1, true);
        QCOMPARE(editor.Sector() != nullptr, sector);
        for (int index = 0; index < 3; ++index)
            QCOMPARE(editor.Handle(index) != nullptr, sector);
        QVERIFY(editor.Icon()->CloseButton() != nullptr);
    }
    QCOMPARE(m_map->scene.items().size(), 0);

    graphicsItems item(&m_map->scene, kAt, kind, 7, 1, 1, false);
    QCOMPARE(item.Sector() != nullptr, sector);
    QVERIFY(item.Handle(1) == nullptr);
    QVERIFY(item.Icon()->CloseButton() == nullptr);
    QCOMPARE(item.Icon()->type(), int(QGraphicsItem::UserType + 1));

    // Each state shows its own picture, tip at the item's position.
    struct State
    {
        const char* name;
        std::function<void()> set;
        QString picture;
        QPointF head;
        QPoint pixel;
    };
    const QString skin = QStringLiteral("./Skin/theme1/Emap/");
    QList<State> states{
        {"normal", [] {}, base + "_normal.png", kHead, QPoint(15, 15)},
        {"enlarged", [&] { item.Icon()->SetEnlarged(true); }, base + "_hover.png", kEnlargedHead, QPoint(16, 16)},
        {"offline, enlarged or not", [&] { item.SetOnline(false); }, base + "_disable.png", kHead, QPoint(15, 15)},
    };
    if (kind == 4) {
        states << State{"open", [&] {
                            item.SetOnline(true);
                            item.Icon()->SetEnlarged(false);
                            item.SetDoorOpen(true);
                        },
                        "DoorOpen_normal.png", kHead, QPoint(15, 15)};
        states << State{"open, enlarged", [&] { item.Icon()->SetEnlarged(true); }, "DoorOpen_hover.png", kEnlargedHead,
                        QPoint(16, 16)};
        states << State{"open, offline", [&] { item.SetOnline(false); }, "DoorOpen_disable.png", kHead, QPoint(15, 15)};
    }
    for (const State& state : states) {
        state.set();
        QCOMPARE(item.Icon()->PicturePath(), skin + state.picture);
        const QImage picture(skin + state.picture);
        QVERIFY2(!picture.isNull(), state.name);
        QVERIFY2(m_map->Shown(kAt + state.head) == picture.pixelColor(state.pixel), state.name);
    }
}

void TestGraphicsItems::handlesTurnAndSizeTheSector()
{
    graphicsItems item(&m_map->scene, kAt, 0, 7, 1, 1, true);
    double length = 0, start = 0, span = 0;
    item.GetViewAngle(length, start, span);
    QCOMPARE(QList<double>({length, start, span}), QList<double>({120, 210, 120}));
    // The handles stand on the arc: start edge at 210 degrees, end edge at 330, the middle one at 270.
    QCOMPARE(item.Handle(0)->pos(), kAt + QPointF(-103, 60));
    QCOMPARE(item.Handle(2)->pos(), kAt + QPointF(103, 60));
    QCOMPARE(item.Handle(1)->pos(), kAt + QPointF(0, 120));

    // Hidden until the item lights up under the pointer.
    QVERIFY(!item.Handle(1)->IsShown());
    m_map->Hover(kAt + kHead);
    QTRY_VERIFY(item.Handle(1)->IsShown());
    QVERIFY(item.Handle(0)->IsShown() && item.Handle(2)->IsShown());

    // The middle handle turns the sector round the icon and sets its length; the width stays.
    const QPointF grip = item.Handle(1)->pos() + QPointF(0, -10);
    m_map->Hover(grip);
    m_map->Press(grip);
    m_map->Drag(kAt + QPointF(100, 0));
    m_map->Release(kAt + QPointF(100, 0));
    item.GetViewAngle(length, start, span);
    QCOMPARE(QList<double>({length, start, span}), QList<double>({100, -60, 120}));
    QCOMPARE(item.Handle(0)->pos(), kAt + QPointF(50, 86));
    QCOMPARE(item.Handle(2)->pos(), kAt + QPointF(50, -86));
    QCOMPARE(item.Handle(1)->pos(), kAt + QPointF(100, 0));
    QCOMPARE(item.Sector()->boundingRect(), QRectF(-102, -102, 204, 204));

    // The end handle widens it from its side: the start edge stays.
    const QPointF end = item.Handle(2)->pos() + QPointF(0, -10);
    m_map->Hover(end);
    m_map->Press(end);
    m_map->Drag(kAt + QPointF(0, -80));
    m_map->Release(kAt + QPointF(0, -80));
    item.GetViewAngle(length, start, span);
    QCOMPARE(QList<double>({length, start, span}), QList<double>({80, -60, 150}));
}

void TestGraphicsItems::handleDragKeepsTheOppositeEdge_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("handle");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("newStart");
    QTest::addColumn<double>("newSpan");
    QTest::newRow("end edge widens") << 0.0 << 120.0 << 2 << 130.0 << 0.0 << 130.0;
    QTest::newRow("start past the end sweeps back") << 0.0 << 120.0 << 0 << 130.0 << 130.0 << -10.0;
    QTest::newRow("end past the start sweeps back") << 90.0 << 60.0 << 2 << 80.0 << 90.0 << -10.0;
    QTest::newRow("past 360 goes the other way") << 0.0 << 350.0 << 2 << 10.0 << 0.0 << -350.0;
    QTest::newRow("below -360 goes the other way") << 100.0 << -350.0 << 2 << 50.0 << 100.0 << 310.0;
    QTest::newRow("start edge across zero") << 20.0 << 100.0 << 0 << 340.0 << 340.0 << 140.0;
    QTest::newRow("middle turns") << 0.0 << 90.0 << 1 << 180.0 << 135.0 << 90.0;
}

void TestGraphicsItems::handleDragKeepsTheOppositeEdge()
{
    QFETCH(double, start);
    QFETCH(double, span);
    QFETCH(int, handle);
    QFETCH(double, angle);
    QFETCH(double, newStart);
    QFETCH(double, newSpan);
    graphicsItems item(&m_map->scene, kAt, 0, 7, 1, 1, true);
    item.SetViewAngle(120, start, span);
    const double radians = qDegreesToRadians(angle);
    item.DragHandle(handle, kAt + QPointF(90 * std::cos(radians), -90 * std::sin(radians)));
    double length = 0, gotStart = 0, gotSpan = 0;
    item.GetViewAngle(length, gotStart, gotSpan);
    QCOMPARE(length, 90.0);
    QCOMPARE(gotStart, newStart);
    QCOMPARE(gotSpan, newSpan);
}

void TestGraphicsItems::iconDragStaysOnTheMapWithItsSector()
{
    graphicsItems item(&m_map->scene, kAt, 1, 7, 1, 1, true);
    PointItem* icon = item.Icon();
    const QPointF grip = kAt + kHead;
    m_map->Hover(grip);
    QTRY_VERIFY(item.Handle(1)->IsShown());
    m_map->Press(grip);
    // Handles and close button step aside while the icon is held.
    QVERIFY(!item.Handle(1)->isVisible());
    QVERIFY(!icon->CloseButton()->isVisible());
    m_map->Drag(grip + QPointF(-40, 30));
    QCOMPARE(icon->pos(), kAt + QPointF(-40, 30));
    QCOMPARE(item.GetPosition(), kAt + QPointF(-40, 30));
    QCOMPARE(item.Sector()->pos(), kAt + QPointF(-40, 30));
    QCOMPARE(item.Handle(1)->pos(), kAt + QPointF(-40, 150));
    // Beyond the edge of the map it stops at the edge.
    m_map->Drag(QPointF(650, 560) + kHead);
    QCOMPARE(icon->pos(), QPointF(600, 500));
    m_map->Release(QPointF(650, 560) + kHead);
    QCOMPARE(item.Sector()->pos(), QPointF(600, 500));
    QVERIFY(item.Handle(1)->isVisible());
    QVERIFY(icon->CloseButton()->isVisible());

    // The close button asks for the item's removal.
    QSignalSpy removal(&item, &graphicsItems::needDelete);
    const QPointF close = icon->mapToScene(icon->CloseButton()->pos());
    m_map->Click(close);
    QCOMPARE(removal.count(), 1);
}

void TestGraphicsItems::liveCameraLightsAndAsksForVideo()
{
    graphicsItems camera(&m_map->scene, kAt, 0, 7, 1, 1, false);
    QSignalSpy video(&camera, &graphicsItems::needRealPlay);
    const QPointF away(50, 50);

    // Lit under the pointer: enlarged and above the others; off again when it leaves before the video was
    // asked for, and nothing is reported.
    m_map->Hover(kAt + kHead);
    QTRY_VERIFY(camera.IsLit());
    QVERIFY(camera.Icon()->IsEnlarged());
    QCOMPARE(camera.Icon()->zValue(), 3.0);
    QCOMPARE(camera.Sector()->zValue(), 1.0);
    QVERIFY(camera.HoverTimerId() != 0);
    QVERIFY(Remaining(camera.HoverTimerId()) > 1000 && Remaining(camera.HoverTimerId()) <= 2100);
    m_map->Hover(away);
    QTRY_VERIFY(!camera.IsLit());
    QCOMPARE(camera.HoverTimerId(), 0);
    QCOMPARE(camera.Icon()->zValue(), 2.0);
    QCOMPARE(video.count(), 0);

    // Resting on it asks for the video once; leaving then closes it.
    m_map->Hover(kAt + kHead);
    QTRY_VERIFY(camera.HoverTimerId() != 0);
    Fire(&camera, camera.HoverTimerId());
    QCOMPARE(camera.HoverTimerId(), 0);
    m_map->Hover(away);
    QTRY_COMPARE(video.count(), 2);
    QCOMPARE(video.at(0).at(0).toBool(), true);
    QCOMPARE(video.at(1).at(0).toBool(), false);

    // A highlight set by the map keeps it lifted without the pointer.
    camera.SetHighlight(true);
    QTRY_VERIFY(camera.Icon()->IsEnlarged());
    QCOMPARE(camera.Icon()->zValue(), 3.0);
    camera.SetHighlight(false);
    QTRY_VERIFY(!camera.Icon()->IsEnlarged());

    // Offline it never lights, whatever the pointer does.
    camera.SetOnline(false);
    m_map->Hover(kAt + kHead);
    QVERIFY(camera.Icon()->IsHovered());
    camera.mCheckLight();
    QVERIFY(!camera.IsLit());
    QCOMPARE(camera.HoverTimerId(), 0);
    m_map->Hover(away);

    // Alarm inputs and doors light up but never ask for video.
    for (const int kind : {3, 4}) {
        graphicsItems item(&m_map->scene, QPointF(150, 150), kind, 7, 1, 3, false);
        m_map->Hover(QPointF(150, 150) + kHead);
        QTRY_VERIFY(item.IsLit());
        QCOMPARE(item.HoverTimerId(), 0);
        m_map->Hover(away);
        QTRY_VERIFY(!item.IsLit());
    }
    QCOMPARE(video.count(), 2);
}

void TestGraphicsItems::clicksReportOnlyOnlineItems()
{
    graphicsItems item(&m_map->scene, kAt, 3, 7, 1, 3, false);
    QSignalSpy clicks(&item, &graphicsItems::clicked);
    m_map->Click(kAt + kHead);
    QTRY_COMPARE(clicks.count(), 1);
    // A press on the pin is no drag on the live map.
    m_map->Press(kAt + kHead);
    m_map->Drag(kAt + QPointF(60, 60));
    QCOMPARE(item.Icon()->pos(), kAt);
    // Released away from the pin: no click.
    m_map->Release(kAt + QPointF(60, 60));
    item.SetOnline(false);
    m_map->Click(kAt + kHead);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(clicks.count(), 1);
    item.SetOnline(true);
    m_map->Click(kAt + kHead);
    QTRY_COMPARE(clicks.count(), 2);
}

void TestGraphicsItems::renameMakesACustomName()
{
    graphicsItems item(&m_map->scene, kAt, 0, 7, 1, 1, true);
    item.SetName(QStringLiteral("Gate 1"), false);
    PointItem* icon = item.Icon();
    QVERIFY(icon->Label()->isVisible());
    const QRectF label = icon->Label()->boundingRect();
    QCOMPARE(icon->Label()->pos(), QPointF(-label.width() / 2, -34 - 6 - label.height()));

    struct Case
    {
        QString typed;
        int key;
        QString name;
        bool custom;
    };
    const QList<Case> cases{
        {QStringLiteral("   "), Qt::Key_Return, QStringLiteral("Gate 1"), false},
        {QStringLiteral("Gate 1"), Qt::Key_Return, QStringLiteral("Gate 1"), false},
        {QStringLiteral("North"), Qt::Key_Escape, QStringLiteral("Gate 1"), false},
        {QStringLiteral("North"), Qt::Key_Return, QStringLiteral("North"), true},
    };
    for (const Case& c : cases) {
        QStringList entries;
        ChooseInNextMenu(&entries, QStringLiteral("Edit Name"));
        m_map->ContextMenu(kAt + kHead);
        QCOMPARE(entries, QStringList{QStringLiteral("Edit Name")});
        auto* edit = qobject_cast<QLineEdit*>(icon->Label()->EditorWidget());
        QVERIFY(edit != nullptr);
        // A window system gives the window back its focus when the menu closes; the offscreen one does not.
        QApplication::setActiveWindow(m_map->view);
        QTRY_VERIFY(edit->hasFocus());
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key(c.key));
        QCOMPARE(item.GetName(), c.name);
        QCOMPARE(item.IsCustomName(), c.custom);
        QVERIFY(icon->Label()->EditorWidget() == nullptr);
    }
    // An empty name hides the label.
    item.SetName(QString(), false);
    QVERIFY(!icon->Label()->isVisible());
}

void TestGraphicsItems::alarmFlashRunsItsTimeAndRestarts()
{
    graphicsItems item(&m_map->scene, kAt, 3, 7, 1, 3, false);
    item.StartAlarmFlash(6000);
    QVERIFY(item.Icon()->HasAlarmAnimation());
    QVERIFY(item.FlashTimerId() != 0);
    QVERIFY(Remaining(item.FlashTimerId()) > 5000 && Remaining(item.FlashTimerId()) <= 6300);
    // The animation's frames show beside the pin.
    QTRY_VERIFY(m_map->Shown(kAt + QPointF(18, -14)).red() > 200);

    // A second alarm during the flash starts the time again; the animation runs on.
    item.StartAlarmFlash(6000);
    QVERIFY(item.FlashTimerId() != 0);
    QVERIFY(item.Icon()->HasAlarmAnimation());
    Fire(&item, item.FlashTimerId());
    QVERIFY(!item.Icon()->HasAlarmAnimation());
    QCOMPARE(item.FlashTimerId(), 0);
    QTRY_VERIFY(m_map->Shown(kAt + QPointF(18, -14)) == QColor(40, 90, 50));

    // Without help the flash ends when its time is up.
    item.StartAlarmFlash(20);
    QVERIFY(item.Icon()->HasAlarmAnimation());
    QTRY_VERIFY(!item.Icon()->HasAlarmAnimation());
    QCOMPARE(item.FlashTimerId(), 0);
}

void TestGraphicsItems::doorCommandsSwitchTheSiteDoor()
{
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    MeridLogic::MeridLogic* logic = MeridLogic::MeridLogic::Instance();
    QCOMPARE(logic->Init(nullptr, "key"), 0);
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    auto* doors = dynamic_cast<MeridLogic::IAccessControl*>(logic->GetLogicMdl(6));
    QVERIFY(devices != nullptr && doors != nullptr);
    doors->SetDeviceManager(devices);
    TalClientApp().m_pDeviceManager = devices;
    TalClientApp().m_pAccessControl = doors;
    DoorAnswers answers;
    QCOMPARE(doors->AddObserver(&answers), 0);
    devices->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(devices->LoadDevices(), 0);
    QCOMPARE(devices->AddDevice(1, "Office Doors", "192.168.1.120", 37777, "admin", "Admin@1234", 1, 0), 0);
    std::vector<int64_t> ids;
    QTRY_VERIFY(devices->GetAllDevices(ids) == 0 && ids.size() == 1 && devices->IsDeviceOnline(ids[0]));
    const qint64 device = ids[0];
    const auto siteDoorOpen = [](int door) {
        Sim::DeviceRecord record;
        return Sim::Site::Instance()->FindBySerial("KVAC0006", &record) && record.doors.at(door).open;
    };

    {
        graphicsItems item(&m_map->scene, kAt, 4, device, 1, 6, false);
        QStringList entries;
        ChooseInNextMenu(&entries, QStringLiteral("Open Door"));
        m_map->ContextMenu(kAt + kHead);
        QCOMPARE(entries, QStringList({QStringLiteral("Open Door"), QStringLiteral("Close Door")}));
        QTRY_VERIFY(siteDoorOpen(1));
        QVERIFY(!siteDoorOpen(0));
        QTRY_COMPARE(answers.Taken().size(), size_t(1));
        // The picture waits for the door's own report.
        QVERIFY(!item.IsDoorOpen());

        entries.clear();
        ChooseInNextMenu(&entries, QStringLiteral("Close Door"));
        m_map->ContextMenu(kAt + kHead);
        QTRY_VERIFY(!siteDoorOpen(1));
        QTRY_COMPARE(answers.Taken().size(), size_t(2));
    }
    const std::vector<DoorAnswers::Answer> taken = answers.Taken();
    QCOMPARE(taken[0].event, int(MeridLogic::EventDoorOpened));
    QCOMPARE(taken[1].event, int(MeridLogic::EventDoorClosed));
    for (const DoorAnswers::Answer& answer : taken) {
        QCOMPARE(answer.result, 0);
        QCOMPARE(answer.device, device);
        QCOMPARE(answer.channel, 1);
    }

    // A camera pin offers no door menu on the live map.
    {
        graphicsItems camera(&m_map->scene, QPointF(100, 100), 0, device, 0, 1, false);
        m_map->ContextMenu(QPointF(100, 100) + kHead);
        QCoreApplication::processEvents();
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // A door the controller does not have, or a controller that is offline, answers a failure and nothing
    // switches; a device the library does not list is refused at once.
    QCOMPARE(doors->OpenDoor(device + 100, 0), -1);
    QCOMPARE(doors->OpenDoor(device, 9), 0);
    Sim::Site::Instance()->SetOnline("KVAC0006", false);
    QTRY_VERIFY(!devices->IsDeviceOnline(device));
    QCOMPARE(doors->OpenDoor(device, 2), 0);
    QTRY_COMPARE(answers.Taken().size(), size_t(4));
    QCOMPARE(answers.Taken()[2].result, 1);
    QCOMPARE(answers.Taken()[3].result, 1);
    QVERIFY(!siteDoorOpen(2));

    doors->RemoveObserver(&answers);
    TalClientApp().m_pAccessControl = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
}

QTEST_MAIN(TestGraphicsItems)
#include "tst_graphicsitems.moc"
