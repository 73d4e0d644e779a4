#pragma once
#include "Drawing/qshaperectangular.h"

// A double rectangle: an outer rectangle with an inner one (its first child, a member) that follows it, for a
// minimum and a maximum size drawn together.
class QShapeDRectangular : public QShapeRectangular {
    Q_OBJECT
public:
    explicit QShapeDRectangular(QObject* parent = nullptr);

    void Reset() override;
    void MouseDragged(const QPoint& pos, const QPoint& delta) override;
    // The inner rectangle is taken out of the children but never deleted.
    bool RemoveChildShape(QIShapeBase* child) override;
    // Deletes the children after the inner rectangle.
    void ClearChildShapes() override;
    bool SetPointKeepRatio(int ax, int ay, int bx, int by, int corner) override;
    // Mode 0 lets the inner rectangle be selected on its own; mode 1 does not.
    void SetDrawMode(int mode) override;

    QShapeRectangular* GetInnerRect() { return &m_innerRect; }
    void SetRects(int x0, int y0, int x1, int y1, int ix0, int iy0, int ix1, int iy1);
    void SetCentreRects(int cx, int cy, int w, int h, int iw, int ih);
    void SetSizeRatio(int width, int height, double scaleX, double scaleY);
    // Inner size over outer size per axis (signed); written only when the outer size is non-zero both ways.
    void GetSizeRatio(double* rx, double* ry) const;

protected:
    void ScalePoints(const QRect& from, const QRect& to) override;
    bool CanFixPoint() override;
    void RubberMoved() override;

private:
    bool IsDoubleDragValid();

    QShapeRectangular m_innerRect;
    int m_nHorizontalMargin = 10;
    int m_nVerticalMargin = 10;
    int m_nRatioWidth = 0;
    int m_nRatioHeight = 0;
    double m_dInnerScaleX = 0.0;
    double m_dInnerScaleY = 0.0;
    double m_dRatio = 0.0;
};
