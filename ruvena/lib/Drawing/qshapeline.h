/*
 * Declares a polyline shape whose point edits, mouse handlers and drawing override QIShapeBase, so
 * code holding a base pointer can drive it like the other shapes.
 */
#pragma once
#include "Drawing/qishapebase.h"

// A polyline (a tripwire, for instance) of 2..10 points; mode 1 keeps it horizontal, mode 2 vertical.
class QShapeLine : public QIShapeBase {
    Q_OBJECT
public:
    explicit QShapeLine(QObject* parent = nullptr);

    QList<QPoint> GetPoints() override;
    void Reset() override;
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

    void SetLineMode(int mode) { m_nLineMode = mode; }
    // A limit below 2 is raised to 2, because a line needs two ends: SetMaxPointCount(1) stores 2.
    void SetMaxPointCount(int n) { m_nMaxPointCount = qMax(n, 2); }
    void SetMinPointCount(int n) { m_nMinPointCount = qMax(n, 2); }
    // Swaps the whole list in one step; the draw state and the current index stay as they were.
    void SetLinePoints(const QList<QPoint>& points) { m_points = points; }

protected:
    void ScalePoints(const QRect& from, const QRect& to) override;

private:
    QList<QPoint> m_points;
    int m_nMaxPointCount = 10;
    int m_nMinPointCount = 2;
    int m_nLineMode = 0;
    QList<QPoint> m_drawPoints;
};
