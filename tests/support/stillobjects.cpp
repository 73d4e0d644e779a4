/*
 * Finds points of a held scene that belong to one object alone, and waits until a live hit test
 * agrees with that scene. The scene is read once, at construction, and every later answer is
 * worked out from that copy. SpotOf() carries the geometry; the other methods treat its (-1, -1)
 * as "cannot be aimed at".
 */
#include "support/stillobjects.h"

#include <algorithm>

#include <QtTest>

// The hold is declared before the scene in the class and so is made first; the scene is then taken
// at the very moment held.
StillObjects::StillObjects(int channel) : m_scene(Sim::SceneAt(channel, m_hold.AtMs())) {}

QPoint StillObjects::SpotOf(int objectId) const
{
    const auto wanted = std::find_if(m_scene.objects.begin(), m_scene.objects.end(),
                                     [objectId](const Sim::IvsObject& o) { return o.id == objectId; });
    if (wanted == m_scene.objects.end())
        return QPoint(-1, -1);
    const QRect box = wanted->box;
    // Of the box's points on a fine grid, the one farthest from every edge and every other box.
    QPoint best(-1, -1);
    // A covered point gets margin -1 and must beat this to be chosen, so a wholly covered object
    // keeps (-1, -1). A point on the box's own edge, margin 0, still counts.
    int bestMargin = -1;
    // About 40 steps along the shorter side: a box of 400 by 1000 is searched every 10 units. At
    // least 1, or a small box would loop forever.
    const int step = std::max(1, std::min(box.width(), box.height()) / 40);
    for (int y = box.top(); y <= box.bottom(); y += step) {
        for (int x = box.left(); x <= box.right(); x += step) {
            int margin = std::min({x - box.left(), box.right() - x, y - box.top(), box.bottom() - y});
            for (const Sim::IvsObject& other : m_scene.objects) {
                if (other.id == objectId)
                    continue;
                const QRect o = other.box;
                if (o.contains(x, y)) {
                    margin = -1;
                    break;
                }
                // The gap on each axis is 0 while the point is level with the other box. The
                // larger gap counts as the distance: 30 to the left and 10 above gives 30.
                const int dx = std::max({o.left() - x, 0, x - o.right()});
                const int dy = std::max({o.top() - y, 0, y - o.bottom()});
                margin = std::min(margin, std::max(dx, dy));
            }
            if (margin > bestMargin) {
                bestMargin = margin;
                best = QPoint(x, y);
            }
        }
    }
    return best;
}

int StillObjects::LoneObject(int preferred) const
{
    // The 0 default means no preference. A preferred object without a spot falls through to the
    // first one that has one.
    if (preferred > 0 && SpotOf(preferred).x() >= 0)
        return preferred;
    for (const Sim::IvsObject& object : m_scene.objects) {
        if (SpotOf(object.id).x() >= 0)
            return object.id;
    }
    return 0;
}

bool StillObjects::WaitShown(const std::function<int(int x, int y)>& hitTest, int timeoutMs) const
{
    return QTest::qWaitFor(
        [&] {
            // Objects without a spot are skipped, so a scene in which none has one passes at once.
            for (const Sim::IvsObject& object : m_scene.objects) {
                const QPoint spot = SpotOf(object.id);
                if (spot.x() < 0)
                    continue;
                if (hitTest(spot.x(), spot.y()) != object.id)
                    return false;
                // Beyond the edges, level with the spot: an earlier moment of a moving object would still
                // be found on one side. Two steps of the coarser hit-test scale (1024) beyond.
                const QRect box = object.box;
                // With a scale of 8192 this is 16 units.
                const int out = Sim::kIvsScale / 1024 * 2;
                for (const QPoint& beyond : {QPoint(box.left() - out, spot.y()), QPoint(box.right() + out, spot.y()),
                                             QPoint(spot.x(), box.top() - out), QPoint(spot.x(), box.bottom() + out)}) {
                    // Points outside the picture are not tested, as for a box that touches the
                    // picture's edge. Finding another object beyond the edge is fine; only the
                    // same one means the picture is not yet the held one.
                    if (beyond.x() >= 0 && beyond.y() >= 0 && beyond.x() < Sim::kIvsScale &&
                        beyond.y() < Sim::kIvsScale && hitTest(beyond.x(), beyond.y()) == object.id)
                        return false;
                }
            }
            return true;
        },
        timeoutMs);
}
