#pragma once

#include "View/Common/pixmapbuttonex.h"

// Gives the button the four 18 x 18 frames of an image strip (normal, hover, pressed, disabled from left
// to right) and no checked image. A strip that cannot be read leaves the images empty, so the button
// paints as a plain push button and still works.
void SetFourFramePixmaps(PixmapButtonEx* button, const QString& stripPath);

// Stand-alone 18 x 18 image buttons of the access-control lists, used through clicked().
class ACSClearButtonEx : public PixmapButtonEx
{
    Q_OBJECT
public:
    explicit ACSClearButtonEx(QWidget* parent = nullptr);
};

class ACSDeleteButtonEx : public PixmapButtonEx
{
    Q_OBJECT
public:
    explicit ACSDeleteButtonEx(QWidget* parent = nullptr);
};

class ACSSmallAddButtonEx : public PixmapButtonEx
{
    Q_OBJECT
public:
    explicit ACSSmallAddButtonEx(QWidget* parent = nullptr);
};
