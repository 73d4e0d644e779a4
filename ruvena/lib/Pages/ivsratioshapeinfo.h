#pragma once
// The ratio cross of an object filter between device coordinates and a canvas: its centre and the sizes of
// its two bars (first the vertical bar, second the horizontal one), whose width over height give the
// filter's two ratios.

class QDrawWidget;
class QShapeRatio;

// A new ratio shape (the caller owns it) around centre with bars of the two sizes, all in device
// coordinates (sizes truncated); without a canvas or an argument it comes back empty.
QShapeRatio* CreateRatioShape(QDrawWidget* canvas, const int centre[2], const float firstSize[2],
                              const float secondSize[2]);
// Centre of the shape and the sizes of its two bars in device coordinates; nothing without an argument.
void GetRatioShapeInfo(QDrawWidget* canvas, QShapeRatio* shape, int centre[2], float firstSize[2],
                       float secondSize[2]);
