#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button that draws a state picture at its left, cut from a strip of four squares: normal, hover,
// pressed, disabled.
class QTaskPlanIconButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QTaskPlanIconButton(QWidget* parent = nullptr);
    ~QTaskPlanIconButton() override;

    void SetIconStrip(const QString& path);
    bool HasIcons() const { return !m_normal.isNull(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressed;
    QPixmap m_disabled;
    bool m_hovered = false;
    bool m_down = false;
};
