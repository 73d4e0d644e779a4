// The live map's canvas with items of a recorder of the simulated site: zoom limits by call and by wheel,
// video panes pinned and unpinned by clicks with the chosen camera reported, the preview, a new map that
// forgets the chosen cameras, and door states from access-control sources.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "Emap/emaprealview.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/realplayformap.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

// Lets QVariant hold a std::string, which value<std::string>() needs for the arguments the signal
// spies record. The tests also register the name at run time before they create a spy.
Q_DECLARE_METATYPE(std::string)

namespace {
// Looked up on each call and not kept, because cleanup() ends the logic singleton and the next
// init() starts it anew. The cast gives null if module 1 is no device manager.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}
// The middle of a pin's head, from its tip, at scale 1.
const QPointF kHead(0, -19);
} // namespace

class TestEmapRealView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zoomStaysWithinItsLimits();
    void clicksPinAndUnpinPanesAndReportTheChosenCamera();
    void aClickedPaneFollowsItsItemADraggedOneStays();
    void aNewMapForgetsTheChosenCameras();
    void doorSourcesSetTheirDoorItems();

private:
    void Click(const QPointF& scenePoint);
    void Wheel(const QPointF& scenePoint, int delta);
    // Builds the camera id the canvas reports: device, 1, 0 and channel, joined by dollar signs.
    // Recorder 5 with channel 2 gives 5$1$0$2. Only %1 and %2 are placeholders; the $1 in the
    // middle is plain text.
    std::string Id(int channel) const { return QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(channel).toStdString(); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<EMapScene> m_scene;
    std::unique_ptr<EmapRealView> m_canvas;
    // The id the device manager gave the recorder, valid once init() has seen it online.
    qint64 m_recorder = -1;
};

void TestEmapRealView::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // The simulated site is started before the logic library and stopped after it, so the recorder
    // has something to connect to for as long as the library runs.
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    TalClientApp().m_pDeviceManager = Devices();
    Devices()->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(Devices()->LoadDevices(), 0);
    QCOMPARE(Devices()->AddDevice(1, "Lobby Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    std::vector<int64_t> ids;
    // Adding the device does not mean that it is online yet, so this waits for the connection. The
    // size is tested before ids[0] is read, which keeps an empty list from being indexed.
    QTRY_VERIFY(Devices()->GetAllDevices(ids) == 0 && ids.size() == 1 && Devices()->IsDeviceOnline(ids[0]));
    m_recorder = ids[0];

    m_scene.reset(new EMapScene);
    QPixmap picture(800, 600);
    picture.fill(QColor(40, 90, 50));
    m_scene->SetBackground(picture);
    m_canvas.reset(new EmapRealView);
    m_canvas->setScene(m_scene.get());
    m_canvas->resize(640, 480);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->SetZoom(1.0);
    // At scale 1 the view now covers about 0 to 640 by 0 to 480 of the scene, so the points the
    // tests click and turn the wheel on are in sight.
    m_canvas->centerOn(320, 240);
}

void TestEmapRealView::cleanup()
{
    // The canvas goes first, with its video panes, while the scene and the device manager still
    // exist. The application's plain pointer is cleared before UnInstance() so that it does not
    // point at a module that is gone.
    m_canvas.reset();
    m_scene.reset();
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

void TestEmapRealView::Click(const QPointF& scenePoint)
{
    // The scene point is converted at the moment of the click, so the current zoom and scroll
    // position are taken into account.
    QTest::mouseClick(m_canvas->viewport(), Qt::LeftButton, Qt::NoModifier, m_canvas->mapFromScene(scenePoint));
}

void TestEmapRealView::Wheel(const QPointF& scenePoint, int delta)
{
    const QPoint at = m_canvas->mapFromScene(scenePoint);
    QWheelEvent wheel(at, m_canvas->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_canvas->viewport(), &wheel);
}

void TestEmapRealView::zoomStaysWithinItsLimits()
{
    m_canvas->SetZoom(0.05);
    // A call beyond a limit is cut to it: 0.05 becomes 0.07 and 3.0 becomes 2.0. The wheel below
    // differs, as it drops the whole step.
    QCOMPARE(m_canvas->GetScale(), 0.07);
    m_canvas->SetZoom(3.0);
    QCOMPARE(m_canvas->GetScale(), 2.0);

    // A wheel step beyond a limit does nothing at all; one within scales by 2^(1/4).
    Wheel(QPointF(300, 300), 120);
    QCOMPARE(m_canvas->GetScale(), 2.0);
    m_canvas->SetZoom(0.07);
    Wheel(QPointF(300, 300), -120);
    QCOMPARE(m_canvas->GetScale(), 0.07);
    m_canvas->SetZoom(1.0);
    // The trip through 0.07 and 2.0 may have moved the scroll position, so the view is centred
    // again before the next point is used.
    m_canvas->centerOn(320, 240);
    Wheel(QPointF(500, 400), 120);
    QVERIFY(qFuzzyCompare(m_canvas->GetScale(), std::pow(2.0, 0.25)));

    // Over a pin the wheel does not zoom.
    m_canvas->SetZoom(1.0);
    m_canvas->centerOn(320, 240);
    m_canvas->AddItem(m_recorder, 0, 0, 1, QPointF(300, 200), 210, 120, 100);
    // The pin stands with its tip at the item's position and its head above it, so the wheel has
    // to turn at the head to hit it. Otherwise the scale would become 1.19.
    Wheel(QPointF(300, 200) + kHead, 120);
    QCOMPARE(m_canvas->GetScale(), 1.0);
}

void TestEmapRealView::clicksPinAndUnpinPanesAndReportTheChosenCamera()
{
    qRegisterMetaType<std::string>("std::string");
    m_canvas->AddItem(m_recorder, 0, 0, 1, QPointF(200, 200), 210, 120, 100);
    m_canvas->AddItem(m_recorder, 2, 1, 1, QPointF(400, 200), 210, 120, 100);
    m_canvas->AddItem(m_recorder, 3, 1, 3, QPointF(200, 400), 0, 0, 0);
    m_canvas->AddItem(m_recorder, 0, -1, 1, QPointF(400, 400), 210, 120, 100);
    // The list follows the order of adding: cameras on channels 0 and 1, an alarm input, and an
    // item of the whole device with channel -1. No names were passed, so the one checked next was
    // found by the canvas itself.
    const QList<graphicsItems*> items = m_canvas->GetItems();
    QVERIFY(!items[0]->GetName().isEmpty());
    QSignalSpy chosen(m_canvas.get(), &EmapRealView::SignalSelectVideoChanged);

    Click(QPointF(200, 200) + kHead);
    // The click is reported through the event loop, so the count is waited for and not compared at
    // once.
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().at(0).value<std::string>(), Id(0));
    auto* pane = qobject_cast<RealPlayFormap*>(m_canvas->GetPinnedPane(items[0]));
    QVERIFY(pane != nullptr);
    QCOMPARE(pane->size(), QSize(300, 225));
    QCOMPARE(pane->GetChannelId(), Id(0));
    QVERIFY(pane->isVisible());
    // The pane's position is compared in screen coordinates: its top left corner lies on the
    // item's tip.
    QCOMPARE(pane->pos(), m_canvas->viewport()->mapToGlobal(m_canvas->mapFromScene(QPointF(200, 200))));

    Click(QPointF(400, 200) + kHead);
    QTRY_COMPARE(chosen.count(), 2);
    QCOMPARE(m_canvas->GetSelectedCamera(), Id(1));

    // No preview for an item that has its pane; the panes hide with the live-view page.
    QMetaObject::invokeMethod(items[0], "needRealPlay", Q_ARG(bool, true));
    QVERIFY(m_canvas->GetHoverPane() == nullptr);
    m_canvas->SetPopupsVisible(false);
    QVERIFY(!pane->isVisible());
    m_canvas->SetPopupsVisible(true);

    // A second click closes the pane and the camera chosen before comes back.
    Click(QPointF(400, 200) + kHead);
    QTRY_COMPARE(chosen.count(), 3);
    // The cameras were chosen in the order 0, 1. Closing the pane of 1 drops it from that order,
    // and 0 is reported again.
    QCOMPARE(chosen.last().at(0).value<std::string>(), Id(0));
    QVERIFY(m_canvas->GetPinnedPane(items[1]) == nullptr);

    // An alarm input opens nothing; an item of the whole device plays channel 0.
    Click(QPointF(200, 400) + kHead);
    // One pass of the event loop lets a wrongly queued report arrive; without it the unchanged
    // count would prove nothing.
    QTest::qWait(0);
    QCOMPARE(chosen.count(), 3);
    QVERIFY(m_canvas->GetPinnedPane(items[2]) == nullptr);
    Click(QPointF(400, 400) + kHead);
    // Camera 0 was already the chosen one and its first pane is still open, yet the click is
    // reported and opens a second pane. Panes belong to items, not to cameras.
    QTRY_COMPARE(chosen.count(), 4);
    QCOMPARE(qobject_cast<RealPlayFormap*>(m_canvas->GetPinnedPane(items[3]))->GetChannelId(), Id(0));

    // A preview of an item without a pane.
    QMetaObject::invokeMethod(items[1], "needRealPlay", Q_ARG(bool, true));
    QVERIFY(m_canvas->GetHoverPane() != nullptr);
    QMetaObject::invokeMethod(items[1], "needRealPlay", Q_ARG(bool, false));
    QVERIFY(m_canvas->GetHoverPane() == nullptr);
}

void TestEmapRealView::aClickedPaneFollowsItsItemADraggedOneStays()
{
    m_canvas->AddItem(m_recorder, 0, 0, 1, QPointF(200, 200), 210, 120, 100);
    Click(QPointF(200, 200) + kHead);
    QTRY_VERIFY(m_canvas->GetPinnedPane(m_canvas->GetItems().first()) != nullptr);
    auto* pane = qobject_cast<RealPlayFormap*>(m_canvas->GetPinnedPane(m_canvas->GetItems().first()));
    QVERIFY(pane != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    // Computed anew on each call, because zoom and resize move the item's place on the screen
    // while its scene point stays.
    const auto itemOnScreen = [this] {
        return m_canvas->viewport()->mapToGlobal(m_canvas->mapFromScene(QPointF(200, 200)));
    };
    QWidget* video = LivePlayFixture::Surface(pane->GetRealPlayCtrl(), 0)->parentWidget();
    const QPoint at = video->rect().center();

    // A click on the video selects the pane; it still follows its item through a zoom and a resize.
    QCursor::setPos(video->mapToGlobal(at));
    QTest::mousePress(video, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(video, Qt::LeftButton, Qt::NoModifier, at);
    // The position (-1, -1) means that the pane was not dragged; a press and release without a
    // move must leave it so.
    QCOMPARE(pane->GetDraggedPos(), QPoint(-1, -1));
    Wheel(QPointF(500, 400), 120);
    // Makes sure the wheel did zoom; otherwise the pane could pass the next check without having
    // followed anything.
    QVERIFY(m_canvas->GetScale() > 1.0);
    QCOMPARE(pane->pos(), itemOnScreen());
    m_canvas->resize(560, 420);
    QTRY_COMPARE(pane->pos(), itemOnScreen());

    // Dragged by its video, it stays where the operator put it.
    QCursor::setPos(video->mapToGlobal(at));
    QTest::mousePress(video, Qt::LeftButton, Qt::NoModifier, at);
    const QPoint pointer = video->mapToGlobal(at) + QPoint(60, 30);
    QCursor::setPos(pointer);
    // A move event names no button of its own, but its button state has to hold the left one, or
    // it would look like a move without a drag.
    QMouseEvent move(QEvent::MouseMove, video->mapFromGlobal(pointer), pointer, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(video, &move);
    // The pane has moved under the pointer, so the local position is computed again from the
    // screen position.
    QTest::mouseRelease(video, Qt::LeftButton, Qt::NoModifier, video->mapFromGlobal(pointer));
    const QPoint put = pane->pos();
    QVERIFY(put != itemOnScreen());
    QCOMPARE(pane->GetDraggedPos(), put);
    Wheel(QPointF(500, 400), -120);
    m_canvas->resize(640, 480);
    // Lets the resize be handled before the check, since a pane that wrongly follows would
    // otherwise still be in its old place.
    QTest::qWait(0);
    QCOMPARE(pane->pos(), put);
}

void TestEmapRealView::aNewMapForgetsTheChosenCameras()
{
    qRegisterMetaType<std::string>("std::string");
    m_canvas->AddItem(m_recorder, 0, 0, 1, QPointF(200, 200), 210, 120, 100);
    QSignalSpy chosen(m_canvas.get(), &EmapRealView::SignalSelectVideoChanged);
    Click(QPointF(200, 200) + kHead);
    QTRY_COMPARE(m_canvas->GetSelectedCamera(), Id(0));

    m_canvas->ClearItems();
    QVERIFY(m_canvas->GetItems().isEmpty());
    // The chosen camera is empty at once, and the empty id is reported too, so listeners learn
    // that no camera is chosen any more.
    QVERIFY(m_canvas->GetSelectedCamera().empty());
    QCOMPARE(chosen.last().at(0).value<std::string>(), std::string());
    // The panes are windows but also children of the canvas, and none may remain right after
    // ClearItems(), without a pass of the event loop.
    QVERIFY(m_canvas->findChildren<RealPlayFormap*>().isEmpty());
}

void TestEmapRealView::doorSourcesSetTheirDoorItems()
{
    // The recorder stands in for a door controller: its alarm input 1 record names channel number 1.
    m_canvas->AddItem(m_recorder, 4, 1, 3, QPointF(200, 200), 0, 0, 0);
    m_canvas->AddItem(m_recorder, 4, 2, 3, QPointF(300, 200), 0, 0, 0);
    // A door source ends in the key of the channel's record, not in the channel number. The canvas
    // has to find the record by that key and match the item through the number stored there.
    const qint64 input1 = DeviceChannelKey(Devices(), m_recorder, MeridLogic::ChannelAlarmInput, 1);
    QVERIFY(input1 > 0);
    const QList<graphicsItems*> items = m_canvas->GetItems();

    // A source without the channel part names only the device and must not open any of its doors.
    m_canvas->onSetDoorStatus(QStringLiteral("%1$1$0").arg(m_recorder), true);
    QVERIFY(!items[0]->IsDoorOpen());
    m_canvas->onSetDoorStatus(QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(input1), true);
    QVERIFY(items[0]->IsDoorOpen());
    // The second door is on the same device but has channel 2, so a match by device alone would
    // fail here.
    QVERIFY(!items[1]->IsDoorOpen());
    m_canvas->onSetDoorStatus(QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(input1), false);
    QVERIFY(!items[0]->IsDoorOpen());
}

QTEST_MAIN(TestEmapRealView)
#include "tst_emaprealview.moc"
