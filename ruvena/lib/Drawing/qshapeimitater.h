#pragma once
#include <QMutex>

#include "Drawing/qishapebase.h"

// A display-only mirror: it has no points of its own and draws another region or lane with its own name,
// colour, selection and area, so that one shape can be shown in a second video window.
class QShapeImitater : public QIShapeBase {
    Q_OBJECT
public:
    explicit QShapeImitater(QObject* parent = nullptr);

    // Not owned.
    void SetImitatedShape(QIShapeBase* shape);

    QList<QPoint> GetPoints() override { return QList<QPoint>(); }
    void Reset() override {}
    void Draw(HDC dc) override;
    void AddPoint(int, int) override {}
    void SetPoint(int, int, int) override {}
    void MovePoint(int, int, int) override {}
    void Move(int, int) override {}
    void MousePressed(const QPoint&) override {}
    void LeftButtonReleased(const QPoint&) override {}
    void RightButtonReleased(const QPoint&) override {}
    void MouseMoved(const QPoint&) override {}
    void MouseDragged(const QPoint&, const QPoint&) override {}
    QIShapeBase* HitTest(const QPoint&, int*) override { return nullptr; }
    bool IsIncomplete() override { return false; }

private:
    QIShapeBase* m_pImitatedShape = nullptr;
    QMutex m_mutex;
};
