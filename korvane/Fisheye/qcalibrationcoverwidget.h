#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QMouseEvent;
class QPainter;

// The marker of one calibration point on a video picture: a small frameless tool window above the video
// area (its Qt parent), placed in screen coordinates. It follows the video area and shows only the part of
// itself over it; its centre is told in the picture's normalised 8192 x 8192 space. Editable, it shows a
// running dashed frame around a see-through box and is dragged by the operator; committed, it shows a still
// frame with a cross and lets clicks through to the video beneath. Where on the picture the centre may stand
// is the one thing the kinds of marker differ in (PullOntoPicture). GUI thread only.
class QCalibrationCoverWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QCalibrationCoverWidget(QWidget* parent);
    ~QCalibrationCoverWidget() override;

    void SetColor(const QColor& color);
    QColor GetColor() const { return m_color; }
    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    // The part of the marker (its own coordinates) that may be seen.
    void SetDisplayRect(const QRect& rect);
    QRect GetDisplayRect() const { return m_displayRect; }
    // Where the video area lies on the screen; a shown marker moves with it.
    void SetBoundRect(const QRect& rect);
    QRect GetBoundRect() const { return m_boundRect; }
    // The part of the picture, in normalised coordinates, that the bound rectangle shows.
    void SetCoordinateRect(const QRect& rect);
    QRect GetCoordinateRect() const { return m_coordinateRect; }
    bool HasMouse() const { return m_mouseInside; }

    // Puts the top-left corner at a screen point, the centre pulled onto the picture.
    void MoveCoverTo(const QPoint& topLeft);
    // The centre in normalised coordinates.
    QPoint GetCoordinatePos() const;

signals:
    void moved(const QPoint& centre);
    void hasMouseChanged(bool inside);

protected:
    // Where a wanted centre (screen coordinates) ends up. Here: inside the bound rectangle, which the
    // picture fills.
    virtual QPoint PullOntoPicture(QPoint centre) const;

    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateMask();
    void DrawDashes(QPainter& painter) const;
    void DrawCross(QPainter& painter) const;
    QPoint NormalisedOf(const QPoint& centre) const;
    // A top-left corner that keeps the centre inside the bound rectangle.
    QPoint ClampIntoBound(const QPoint& topLeft) const;
    void UpdateVisiblePart();
    // Committed, the window is transparent for input; where the platform still delivers a click, it is
    // handed to the video area's widget under the pointer.
    void SetPassThrough(bool on);
    void ForwardToBeneath(QMouseEvent* event);
    // True when a mouse event is not the marker's to drag with: handed to the video beneath (committed) or
    // ignored (a marker that was never editable).
    bool HandOn(QMouseEvent* event);

    QColor m_color = QColor(255, 255, 255, 255);
    bool m_editable = false;
    int m_timerId = 0;
    int m_phase = 0;
    bool m_mouseInside = false;
    QRect m_displayRect;
    QRect m_boundRect;
    QRect m_coordinateRect = QRect(0, 0, 8192, 8192);
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    bool m_passThrough = false;
    QPointer<QWidget> m_forwardTarget;
};
