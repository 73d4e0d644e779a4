#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

// The circular direction pad: eight 45-degree sectors around a dead centre, numbered clockwise from the
// top (0 up ... 7 up-left, -1 none). It reports the direction pressed and released and knows nothing of
// cameras.
class PTZBtns : public QWidget
{
    Q_OBJECT
public:
    PTZBtns(QWidget* parent, bool fourDirectionOnly);

    void SetFourDirectionOnly(bool on) { m_fourDirectionOnly = on; }
    void SetPadEnabled(bool enabled);
    bool IsPadEnabled() const { return m_enabled; }
    // The direction at a point of the widget, -1 for the dead centre and outside the ring.
    int DirectionAt(const QPoint& pos) const;
    QPoint Center() const { return m_center; }
    int PaintState() const { return m_paintState; }
    int CurrentDirection() const { return m_direction; }

signals:
    void SignalPressed(int iIndex);
    void SignalReleased(int iIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum { StateNormal = 0, StateHover = 1, StatePressed = 2, StateDisabled = 3 };
    bool Reported(int direction) const { return !m_fourDirectionOnly || direction % 2 == 0; }

    QPixmap m_background;
    QPixmap m_arrow;
    QPixmap m_arrowHover;
    QPixmap m_arrowDisabled;
    QPixmap m_arrowPressed;
    bool m_enabled = true;
    int m_paintState = StateNormal;
    bool m_pressing = false;
    bool m_fourDirectionOnly = false;
    QPoint m_center;
    int m_direction = -1;
    double m_t1 = 0.0;
    double m_t2 = 0.0;
    int m_innerLimit = 529;
    int m_outerLimit = 3364;
    int m_arrowWidth = 0;
    int m_arrowHeight = 0;
};
