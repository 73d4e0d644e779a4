// The edit canvas on its own: wheel zoom within its limits, the scale kept across resizes, the overlays in
// their corners, one drag preview per drag, and items and markers removed by their close buttons.

#include <memory>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QToolButton>
#include <QtTest>

#include "Emap/closeitem.h"
#include "Emap/emapeditview.h"
#include "Emap/emapscene.h"
#include "Emap/graphicsitems.h"
#include "Emap/mapmarker.h"
#include "Emap/minimapwidget.h"
#include "Emap/pointitem.h"
#include "meridmodel/grouptreemodel.h"
#include "support/korvanetestenv.h"

namespace {
// Sends one wheel event to the middle of the viewport and returns once it has been handled. A
// delta of 120 is one notch of an ordinary mouse wheel, and a negative delta turns it the other
// way.
void Wheel(EmapEditView& view, int delta)
{
    const QPoint at = view.viewport()->rect().center();
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

std::unique_ptr<QMimeData> Node(qint64 id, int kind, int type)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Order and widths are the format of the dragged node: a 64-bit id, then kind and type as
    // 32-bit integers, 16 bytes in all. A reader of that format would take wrong values from any
    // other layout.
    stream << id << qint32(kind) << qint32(type);
    std::unique_ptr<QMimeData> data(new QMimeData);
    data->setData(MeridModel::GroupTreeModel::MimeType(), bytes);
    return data;
}

// Pins on a scene that holds no channel item: drag previews.
int PreviewsOn(const QGraphicsScene& scene)
{
    int n = 0;
    // items() returns child items too, so a pin nested in another item is counted as well.
    for (QGraphicsItem* item : scene.items())
        if (item->type() == PointItem::Type)
            ++n;
    return n;
}
} // namespace

// QtTest runs init() and cleanup() around each test function, so no test sees the zoom, items or
// opacity that another one left.
class TestEmapEditView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wheelZoomsWithinLimits();
    void resizeKeepsTheScaleAndTheCorners();
    void oneDragPreviewPerDrag();
    void closeButtonsRemoveItemsAndMarkers();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<EMapScene> m_scene;
    std::unique_ptr<EmapEditView> m_view;
};

void TestEmapEditView::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_scene.reset(new EMapScene);
    QPixmap picture(1600, 1200);
    picture.fill(Qt::darkGreen);
    m_scene->SetBackground(picture);
    m_view.reset(new EmapEditView);
    // setScene() does not take ownership, so the scene stays with m_scene and has to live as long
    // as the view shows it.
    m_view->setScene(m_scene.get());
    // View and picture are both 4:3, so a resize to 1600 x 1200 changes width and height by the
    // same factor.
    m_view->resize(800, 600);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestEmapEditView::cleanup()
{
    // Torn down in the reverse order of init(), so the view never outlives its scene, nor the
    // scene the environment.
    m_view.reset();
    m_scene.reset();
    m_env.reset();
}

void TestEmapEditView::wheelZoomsWithinLimits()
{
    QCOMPARE(m_view->Scale(), 1.0);
    // Each notch multiplies the scale by 2^(1/4), about 1.189, so four of them lead from 1.0 to
    // 2.0. A fifth would give 2.38 and must change nothing.
    for (int notch = 0; notch < 4; ++notch)
        Wheel(*m_view, 120);
    QVERIFY(qAbs(m_view->Scale() - 2.0) < 1e-6);
    Wheel(*m_view, 120);
    QVERIFY(qAbs(m_view->Scale() - 2.0) < 1e-6);

    // Setting the transform directly places the scale just above the lower limit. One notch down
    // would give about 0.126, below the 0.14 that the resize test ends at, so the step is dropped
    // and not shortened to reach the limit.
    m_view->setTransform(QTransform::fromScale(0.15, 0.15));
    Wheel(*m_view, -120);
    QCOMPARE(m_view->Scale(), 0.15);
    // The eagle eye follows the zoom at once.
    m_view->setTransform(QTransform::fromScale(0.5, 0.5));
    Wheel(*m_view, 120);
    QVERIFY(!m_view->MiniMap()->GetViewRect().isEmpty());
}

void TestEmapEditView::resizeKeepsTheScaleAndTheCorners()
{
    m_view->resize(1600, 1200);
    // Twice the size gives twice the scale, so the same part of the map stays in sight. The resize
    // may be handled later by the event loop, hence the retrying check.
    QTRY_VERIFY(qAbs(m_view->Scale() - 2.0) < 1e-9);
    m_view->setTransform(QTransform::fromScale(0.2, 0.2));
    m_view->resize(800, 600);
    // Half the size would turn 0.2 into 0.1. Unlike a wheel step, a resize past the limit is cut
    // to it, which gives 0.14.
    QTRY_VERIFY(qAbs(m_view->Scale() - 0.14) < 1e-9);

    const QRect area = m_view->contentsRect();
    // QRect::right() is the last pixel inside, not one past it. With an area from 0 to 799, a
    // width of 160 starts at 799 - 159 = 640 and ends flush at 799; the button follows the same
    // rule with 19 and 20.
    QCOMPARE(m_view->MiniMap()->geometry(), QRect(area.right() - 159, area.bottom() - 159, 160, 160));
    QCOMPARE(m_view->MiniMapButton()->geometry(), QRect(area.right() - 19, area.bottom() - 19, 20, 20));
    // The button hides and shows the eagle eye and stays in the corner.
    QTest::mouseClick(m_view->MiniMapButton(), Qt::LeftButton);
    QVERIFY(m_view->MiniMap()->isHidden());
    QVERIFY(!m_view->MiniMapButton()->isChecked());
    QVERIFY(m_view->MiniMapButton()->isVisible());
    QTest::mouseClick(m_view->MiniMapButton(), Qt::LeftButton);
    QVERIFY(m_view->MiniMap()->isVisible());
}

void TestEmapEditView::oneDragPreviewPerDrag()
{
    // A group node of a camera is shown while dragging; dropping it adds nothing.
    std::unique_ptr<QMimeData> group = Node(1, 1, 1);
    const QPoint at = m_view->mapFromScene(QPointF(300, 300));
    // The first round leaves the view again, the second keeps its preview for the drop below. The
    // count of one after the loop shows that the first preview is gone from the scene too.
    for (int round = 0; round < 2; ++round) {
        QDragEnterEvent enter(at, Qt::CopyAction, group.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(m_view->DragPreview() != nullptr);
        QVERIFY(m_view->DragPreview()->IsEnlarged());
        if (round == 0) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(m_view->viewport(), &leave);
            QVERIFY(m_view->DragPreview() == nullptr);
        }
    }
    QCOMPARE(PreviewsOn(*m_scene), 1);
    QDropEvent drop(at, Qt::CopyAction, group.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(m_view->DragPreview() == nullptr);
    QCOMPARE(PreviewsOn(*m_scene), 0);
    QVERIFY(m_view->Items().isEmpty());

    // A node of a kind the map does not hold is refused at once.
    std::unique_ptr<QMimeData> alarmHost = Node(8, 2, 15);
    // Drag events start out ignored, so a refusal shows as an accepted flag that was never set,
    // with no preview made.
    QDragEnterEvent refused(at, Qt::CopyAction, alarmHost.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &refused);
    QVERIFY(!refused.isAccepted());
    QVERIFY(m_view->DragPreview() == nullptr);
}

void TestEmapEditView::closeButtonsRemoveItemsAndMarkers()
{
    m_view->SetItemOpacity(0.4);
    graphicsItems* item = m_view->AddNamedItem(7, QStringLiteral("Gate"), 0, 1, 1, QPointF(400, 400), 210, 120, 120);
    m_view->AddNamedItem(7, QStringLiteral("Door"), 4, 2, 6, QPointF(500, 400), 0, 0, 0);
    mapMarker* marker = m_view->AddMarker(-1, QStringLiteral("Hall"), QString(), QPointF(600, 400));
    QCOMPARE(m_view->Items().size(), 2);
    m_view->SetItemOpacity(0.7);
    QCOMPARE(m_view->GetOpacity(), 0.7);

    // The list is shorter as soon as the signal returns, but the object itself may be deleted
    // later by the event loop. QPointer turns null at that moment, so it can be waited for without
    // touching freed memory.
    QPointer<graphicsItems> gone(item);
    emit item->Icon()->CloseButton()->clicked();
    QCOMPARE(m_view->Items().size(), 1);
    QTRY_VERIFY(gone.isNull());
    QPointer<mapMarker> goneMarker(marker);
    emit marker->CloseButton()->clicked();
    QVERIFY(m_view->Markers().isEmpty());
    QTRY_VERIFY(goneMarker.isNull());

    m_view->ClearItems();
    QVERIFY(m_view->Items().isEmpty());
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestEmapEditView)
#include "tst_emapeditview.moc"
