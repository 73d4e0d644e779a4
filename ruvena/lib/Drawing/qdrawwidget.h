#pragma once
// The canvas of a channel's live video: the stream player renders into its native window and the rule
// shapes are painted over each frame through its shape operator, so the widget paints nothing itself. It
// hands the operator its area, forwards the mouse to it and converts point lists between the device space
// (0..8191 on both axes over the whole picture) and its pixels, with or without a zoom rectangle.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "Drawing/qshaperectangular.h"

class QShapeOperator;

class QDrawWidget : public QWidget {
    Q_OBJECT
public:
    explicit QDrawWidget(QWidget* parent = nullptr);

    // Not owned. Gives the operator the widget's current area (ShapeArea); on every resize the operator and
    // its shapes take the new area, the shapes' points scaled along.
    void SetShapeOperator(QShapeOperator* op);
    QShapeOperator* GetShapeOperator() const { return m_pShapeOperator; }
    // (0, 0, width, height), right and bottom inclusive: the area whose pixels shapes on this canvas hold. The
    // operator (and its shapes) take it here too when a resize has not reached them yet.
    QRect ShapeArea();

    // Converts the list in place: 0 device -> pixel, 1 pixel -> device, 2 full-view -> zoomed-view pixel,
    // 3 zoomed -> full-view pixel, 4 device -> zoomed-view pixel, 5 zoomed-view pixel -> device. Another mode,
    // a widget without width or height, or (modes 2..5) such a zoom rectangle, leaves the list as it is.
    void ConvertPoints(QList<QPoint>& points, int mode);

    // The part of the picture that fills the widget when zoomed, in full-view pixels.
    QShapeRectangular ZoomRect;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QShapeOperator* m_pShapeOperator = nullptr;
    int m_nLastX = 0;
    int m_nLastY = 0;
};
