#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

// The eagle eye of the edit canvas: the whole map picture fitted into a small square, with the part of the
// map the canvas shows marked on it. A click or a drag with the left button asks the canvas to centre on
// the map point under the mouse.
class miniMapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit miniMapWidget(QWidget* parent = nullptr);

    void SetPixmap(const QPixmap& picture);
    // The visible area in map pixels; an unchanged area causes no repaint (the canvas polls it).
    void SetViewRect(const QRect& area);
    QRect GetViewRect() const { return m_viewRect; }
    const QPixmap& GetPixmap() const { return m_picture; }

    // Where the fitted picture lies in the widget.
    QRect FittedRect() const;
    // The marker of the visible area in widget pixels, before the one-pixel shrink; empty when none is
    // drawn.
    QRect MarkerRect() const;

signals:
    void gotoPoint(QPoint scenePoint);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void EmitPointAt(const QPoint& pos);

    QRect m_viewRect;
    QPixmap m_picture;
};
