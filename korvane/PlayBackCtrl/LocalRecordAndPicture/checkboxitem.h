#pragma once

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QString>

// The check box of a tile. With a channel identifier it only toggles when the operator may export that
// channel's records.
class CheckBoxItem : public QGraphicsPixmapItem
{
public:
    CheckBoxItem(const QPixmap& unchecked, const QPixmap& checked, QGraphicsItem* parent);

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    void SetChannelId(const QString& channelId) { m_channelId = channelId; }
    QString GetChannelId() const { return m_channelId; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_checked = false;
    QPixmap m_unchecked;
    QPixmap m_checkedPixmap;
    QString m_channelId;
};
