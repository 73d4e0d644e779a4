#pragma once
#include "Drawing/qshaperectangular.h"

// A rectangle shown as a cross of two 20-pixel bars (a vertical bar as tall as the rectangle, a horizontal bar
// as wide as it) whose widths and the rectangle's size are edited separately, to give width and height
// proportions. The bars (children, members) cannot move themselves; their drag reports do the editing here.
class QShapeRatio : public QShapeRectangular {
    Q_OBJECT
public:
    explicit QShapeRatio(QObject* parent = nullptr);

    void Reset() override;
    // The bars are taken out of the children but never deleted.
    bool RemoveChildShape(QIShapeBase* child) override;
    // Deletes the children after the bars.
    void ClearChildShapes() override;

    QShapeRectangular* GetVerticalBar() { return &m_verticalBar; }
    QShapeRectangular* GetHorizontalBar() { return &m_horizontalBar; }
    // The bars at these corners and the rectangle spanning the horizontal bar's x and the vertical bar's y.
    void SetRects(int vx0, int vy0, int vx1, int vy1, int hx0, int hy0, int hx1, int hy1);
    void SetCentreRects(int cx, int cy, int vw, int vh, int hw, int hh);

private slots:
    void verChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect);
    void horChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect);

protected:
    bool CanFixPoint() override;
    void RubberMoved() override;

private:
    void BarDragged(QShapeRectangular* bar, const QPoint& curPoint, const QPoint& dragDirect);
    void ResizeSymmetric(QShapeRectangular* shape, int edge, const QPoint& d);

    QShapeRectangular m_verticalBar;
    QShapeRectangular m_horizontalBar;
};
