#pragma once
#include "Drawing/qishapebase.h"

// An axis-aligned rectangle stored as two opposite corners p0 = (x0, y0) and p1 = (x1, y1). Corners are
// numbered 0 (x0, y0), 1 (x1, y0), 2 (x1, y1), 3 (x0, y1); edge e joins corner e and corner (e + 1) % 4 and is
// reported by the hit test as index -1 - e. Drawn with a click, a move and a second click (or a right click);
// while drawn the rubber corner is corner 2.
class QShapeRectangular : public QIShapeBase {
    Q_OBJECT
public:
    explicit QShapeRectangular(QObject* parent = nullptr);

    // With two corners the closed outline of corners 0, 1, 2, 3, 0; otherwise the stored points.
    QList<QPoint> GetPoints() override;
    void Reset() override;
    void Draw(HDC dc) override;
    void AddPoint(int x, int y) override;
    void SetPoint(int corner, int x, int y) override;
    void MovePoint(int corner, int dx, int dy) override;
    void Move(int dx, int dy) override;
    void MousePressed(const QPoint& pos) override;
    void LeftButtonReleased(const QPoint& pos) override;
    void RightButtonReleased(const QPoint& pos) override;
    void MouseMoved(const QPoint& pos) override;
    void MouseDragged(const QPoint& pos, const QPoint& delta) override;
    // Moves (bx, by) onto the line of the ratio through (ax, ay) and sets it as the corner; false (nothing
    // set) without a ratio or for a degenerate corner.
    virtual bool SetPointKeepRatio(int ax, int ay, int bx, int by, int corner);
    // 0 free, 1 keep the ratio.
    virtual void SetDrawMode(int mode);

    void SetRect(int x0, int y0, int x1, int y1);
    void SetCentreRect(int cx, int cy, int w, int h);
    // 1: dragging a corner moves the opposite corner the other way.
    void SetSymmetric(int symmetric) { m_nSymmetric = symmetric; }
    // 1: edges are dragged instead of corners; a corner then moves the whole shape.
    void SetEdgeMode(int edgeMode) { m_nEdgeMode = edgeMode; }
    void SetRatio(int width, int height);
    int GetDrawMode() const { return m_nDrawMode; }

    QList<QPoint> GetRectPoints() const { return m_points; }
    QPoint GetCenter() const;
    // Signed (x1 - x0, y1 - y0).
    QSize GetSize() const;
    int GetWidth() const;
    int GetHeight() const;
    QPoint GetTopLeft() const;
    QPoint GetCorner(int corner) const;

protected:
    void ScalePoints(const QRect& from, const QRect& to) override;
    bool HitSelf(const QList<QPoint>& grabBox, const QRect& grabRect, int* index) override;
    // Whether a click may fix the point being drawn.
    virtual bool CanFixPoint();
    // What follows the rubber corner while drawn (the inner rectangle, the bars).
    virtual void RubberMoved() {}
    // Width and height above 5, inside the parent and in the area.
    virtual bool IsDragValid();
    bool IsRectDragValid();
    // Reads the rectangle's snapshot and draws it.
    void DrawRectangle(HDC dc);

    QList<QPoint> m_points;
    int m_nSymmetric = 0;
    int m_nEdgeMode = 0;
    int m_nDrawMode = 0;
    QList<QPoint> m_drawPoints;
    int m_nRatioWidth = 0;
    int m_nRatioHeight = 0;
    double m_dRatio = 0.0;
    // Whether adding the second point applies the rubber move at once (only the plain rectangle).
    bool m_bMoveOnSecondPoint = true;
};
