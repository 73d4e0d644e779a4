#pragma once

class QWidget;

// Raises the top-level window where the window system stacks windows; elsewhere (offscreen, where nothing is
// stacked) asks nothing, which such a platform would only answer with a warning.
void RaiseWindow(QWidget* window);
