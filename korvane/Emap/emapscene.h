#pragma once

#include <QGraphicsScene>
#include <QPixmap>

// A scene that carries one picture as its background, in picture pixel coordinates: after SetBackground the
// scene point (x, y) is the picture's pixel (x, y). Map views put their items on it; picture pages use it as a
// plain canvas.
class EMapScene : public QGraphicsScene
{
public:
    explicit EMapScene(QObject* parent = nullptr);

    // Destroys every item, keeps the picture and makes the scene rectangle the picture's rectangle at 0,0.
    void SetBackground(const QPixmap& picture);
    const QPixmap& Background() const { return m_background; }

protected:
    // The whole picture, stretched into the current scene rectangle; nothing else.
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    QPixmap m_background;
};
