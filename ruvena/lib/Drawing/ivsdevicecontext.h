#pragma once
// The drawing target of the rule shapes. The stream player composes each frame and hands its draw callback a
// painter on that frame; the shapes and their drawers only ever see it through these names.
#include <QtGlobal>

class QPainter;
class QPen;

typedef QPainter* HDC;
// A pen that a drawer creates and owns.
typedef QPen* HPEN;
// 0x00BBGGRR; the alpha of a QColor is not kept.
typedef quint32 COLORREF;
