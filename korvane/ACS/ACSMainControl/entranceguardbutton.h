#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QString>

// One command button of a door item. It never takes a press itself: the door item, which is selectable,
// gets the press and the release and works out which button lies under the pointer.
class EntranceGuardButton : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
public:
    EntranceGuardButton(const QPixmap& normal, const QPixmap& highlighted, const QPixmap& highlighted2,
                        const QString& caption, QGraphicsItem* parent);

    const QPixmap& NormalPixmap() const { return m_normal; }
    const QPixmap& HighlightedPixmap() const { return m_highlighted; }
    const QString& Caption() const { return m_caption; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalClicked();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPixmap m_highlighted;
    QPixmap m_normal;
    QString m_caption;
};
