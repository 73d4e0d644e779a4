#pragma once
#include "Drawing/qishapebase.h"

// A lane: two polylines, its left and right boundary. The point index runs over the first line and then the
// second. Sides: 0 not yet known, 1 left, 2 right; once known, one line is left and the other right.
class QShapeLane : public QIShapeBase {
    Q_OBJECT
public:
    explicit QShapeLane(QObject* parent = nullptr);

    // The first line, the second reversed and the first point again (closed); empty without a first line.
    QList<QPoint> GetPoints() override;
    void Reset() override;
    void DrawWithStyle(HDC dc, QShapeDrawer* drawer, const QString* name, const QColor* colour,
                       const int* penStyle, const int* selected, const QRect* area) override;
    void Draw(HDC dc) override;
    void AddPoint(int x, int y) override;
    void SetPoint(int index, int x, int y) override;
    void MovePoint(int index, int dx, int dy) override;
    void Move(int dx, int dy) override;
    void MousePressed(const QPoint& pos) override;
    void LeftButtonReleased(const QPoint& pos) override;
    void RightButtonReleased(const QPoint& pos) override;
    void MouseMoved(const QPoint& pos) override;
    void MouseDragged(const QPoint& pos, const QPoint& delta) override;

    QList<QPoint> GetLeftLine() const;
    QList<QPoint> GetRightLine() const;
    // First line left, second right.
    void SetLanePoints(const QList<QPoint>& first, const QList<QPoint>& second);
    void SetMaxPointCount(int n) { m_nMaxPointCount = qMax(n, 2); }

protected:
    void ScalePoints(const QRect& from, const QRect& to) override;
    bool HitSelf(const QList<QPoint>& grabBox, const QRect& grabRect, int* index) override;
    bool IsVertexMoveValid(int index) override;

private:
    QPoint* PointAt(int index);
    bool SidesValid() const;
    void DrawFigures(QShapeDrawer* drawer, const QList<QPoint>& first, const QList<QPoint>& second,
                     const QString& name, const QColor& colour, int selected, const QRect& area);

    QList<QPoint> m_firstLine;
    QList<QPoint> m_secondLine;
    int m_nFirstSide = 0;
    int m_nSecondSide = 0;
    int m_nMaxPointCount = 2;
    int m_nMinPointCount = 2;
    QList<QPoint> m_drawFirstLine;
    QList<QPoint> m_drawSecondLine;
    int m_nDrawingLine = 0;
};
