#pragma once

#include <functional>

#include <QPoint>

#include "sim/simivs.h"

// The site's analysed objects held still while a test aims at one: from construction to destruction the
// analysis of every channel shows the moment the hold began, so an object found under a point is still
// there when the click arrives. One at a time.
class StillObjects
{
public:
    explicit StillObjects(int channel);

    const Sim::IvsScene& Scene() const { return m_scene; }
    // A point (0..8192 of the picture) inside the object's box and inside no other object's box of the held
    // scene, as far from the box's edges as may be; (-1, -1) when the object is not in the scene or lies
    // wholly under others.
    QPoint SpotOf(int objectId) const;
    // The id of an object of the held scene with a spot of its own, preferring the one given; 0 for none.
    int LoneObject(int preferred = 0) const;
    // Waits until a hit test (0..8192) shows the held scene: every object with a spot of its own is found
    // there, and just beyond its box's edges it is not. False after timeoutMs.
    bool WaitShown(const std::function<int(int x, int y)>& hitTest, int timeoutMs = 10000) const;

private:
    Sim::SceneHold m_hold;
    Sim::IvsScene m_scene;
};
