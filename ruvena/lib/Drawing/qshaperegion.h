#pragma once
#include "Drawing/qishapebase.h"

// A closed polygon (an intrusion or detection region) of 3..10 corners. A completed region's list is closed:
// its last point repeats the first.
class QShapeRegion : public QIShapeBase {
    Q_OBJECT
public:
    explicit QShapeRegion(QObject* parent = nullptr);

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

    void SetMaxPointCount(int n) { m_nMaxPointCount = qMax(n, 3); }
    void SetMinPointCount(int n) { m_nMinPointCount = qMax(n, 3); }
    // Only a closed list (last point equal to the first) replaces the points.
    void SetRegionPoints(const QList<QPoint>& points);

protected:
    void ScalePoints(const QRect& from, const QRect& to) override;
    bool AcceptsFirstPoint() override;
    bool IsWholeMoveValid() override;
    void DragVertex(int index, const QPoint& delta) override;
    bool IsVertexMoveValid(int index) override;

private:
    // The newest segment crosses an earlier one.
    bool NewestSegmentCrosses() const;
    // Inside the parent, no new crossing, in the area and in the required relation.
    bool PassesDrawChecks();
    void DrawFigures(QShapeDrawer* drawer, const QList<QPoint>& points, const QString& name, int selected,
                     const QRect& area);

    QList<QPoint> m_points;
    int m_nMaxPointCount = 10;
    int m_nMinPointCount = 3;
    QList<QPoint> m_drawPoints;
};
