#pragma once

#include <QObject>

class QAbstractButton;

// The module's plain object; it holds nothing.
class AcsRightVudeveWidget : public QObject
{
public:
    AcsRightVudeveWidget();
};

// Widens a short button text (between 26 and 50 px wide, one pixel counted in) with trailing blanks, by
// about its own width less 18 px but never beyond 74 px; other texts stay as they are.
void PadButtonText(QAbstractButton* button);
