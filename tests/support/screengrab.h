#pragma once

#include <QImage>
#include <QRect>

// What the screen shows in the area (global coordinates): every visible top-level window painted at its
// place, tool windows (markers, pop-ups) over the others, each at its window opacity. The offscreen
// platform grabs one window at a time; this puts them together as a person would see them.
QImage GrabScreen(const QRect& area);
