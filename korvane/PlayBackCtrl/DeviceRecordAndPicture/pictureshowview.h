#pragma once

#include <QGraphicsView>

// The picture viewer: one picture as the background of its scene, zoomed by the wheel within fixed bounds,
// dragged by hand, kept at a sensible zoom when resized. Escape brings it back into its page from full screen.
class PictureShowView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PictureShowView(QWidget* parent = nullptr);

    // One zoom step by factor, ignored when the result would leave kMinScale .. kMaxScale.
    void ScaleView(double factor);

    // The scale that fits a scene rectangle into a view of the given size, clamped to kMinScale .. kMaxScale;
    // 0 when either is empty (nothing to fit).
    static double FittedScale(const QSizeF& view, const QRectF& scene);

    static constexpr double kMinScale = 0.14;
    static constexpr double kMaxScale = 3.0;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
