#pragma once

#include <QWidget>

// The thin progress bar of the small players: 10 pixels high, it sticks to the bottom edge of its parent,
// paints the played part in blue and reports presses, drags and releases of the left button as positions
// from 0 to 1.
class QMiniPlayerControl : public QWidget
{
    Q_OBJECT
public:
    explicit QMiniPlayerControl(QWidget* parent = nullptr);

    float GetValue() const { return m_fValue; }
    bool IsPressed() const { return m_bPressed; }
    // The position for a mouse x: 0 left of the bar (or without width), 1 at and beyond its right edge.
    float ValueAt(int x) const;

public slots:
    // -1 for a value outside 0..1, and while the operator holds the bar unless the bar itself sets it;
    // otherwise 0.
    int SetValue(float value);

signals:
    void SignalStart(float value);
    void SignalValueChanged(float value);
    void SignalEnd(float value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void StickToParent();

    float m_fValue = 0.0f;
    bool m_bPressed = false;
};
