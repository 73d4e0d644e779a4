#pragma once
// Whether a canvas shows the video: its display surface is not hidden. The surface's own state is read, so a
// canvas on a tab that is not the current one counts as shown when the page asked for it.
#include <QWidget>

#include "sonara/sonadisplaysurface.h"

inline bool SurfaceShown(QWidget* window)
{
    Sonara::CSonaDisplaySurface* surface = window->findChild<Sonara::CSonaDisplaySurface*>();
    return surface && !surface->isHidden();
}
