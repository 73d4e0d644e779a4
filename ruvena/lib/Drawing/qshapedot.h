#pragma once
#include "Drawing/qishapebase.h"

// One point (a calibration or reference point), drawn as a mark of its own type and radius.
class QShapeDot : public QIShapeBase {
    Q_OBJECT
public:
    explicit QShapeDot(QObject* parent = nullptr);

    QList<QPoint> GetPoints() override;
    void Reset() override;
    void Draw(HDC dc) override;
    // Appends; only the first point is drawn, hit, moved and edited.
    void AddPoint(int x, int y) override;
    void SetPoint(int index, int x, int y) override;
    void MovePoint(int index, int dx, int dy) override;
    void Move(int dx, int dy) override;
    void MousePressed(const QPoint& pos) override;
    void LeftButtonReleased(const QPoint& pos) override;
    void RightButtonReleased(const QPoint& pos) override;
    void MouseMoved(const QPoint& pos) override;
    void MouseDragged(const QPoint& pos, const QPoint& delta) override;

    void SetMarkStyle(int type, int radius);
    void SetDotPoint(const QPoint& point);

protected:
    void ScalePoints(const QRect& from, const QRect& to) override;

private:
    QList<QPoint> m_points;
    int m_nMarkType = 3;
    int m_nMarkRadius = 3;
    QList<QPoint> m_drawPoints;
};
