#pragma once

#include <QGraphicsObject>
#include <QString>

class CloseItem;
class QMovie;
class TextItem;
class graphicsItems;

namespace LXGUI {
class LXLineEdit;
}

// The pin of a channel item on a map: its picture tells the kind, whether the device is online, whether a
// door is open and whether the pointer is on it; its name stands above it, and in the editor a close button
// at its top right. It keeps its size on screen whatever the map's zoom. The live map finds icons under the
// pointer by their type.
class PointItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    PointItem(graphicsItems* owner, int kind, bool editable, QGraphicsItem* parent = nullptr);
    ~PointItem() override;

    void SetName(const QString& name);
    const QString& GetName() const { return m_name; }
    void SetEnlarged(bool enlarged);
    bool IsEnlarged() const { return m_enlarged; }
    bool IsHovered() const { return m_hovered; }
    bool IsOnline() const { return m_online; }
    bool IsDoorOpen() const { return m_doorOpen; }
    void SetOnline(bool online);
    void SetDoorOpen(bool open);

    LXGUI::LXLineEdit* StartNameEdit();
    QString GetEditedName() const;
    void EndNameEdit();

    void StartAlarmAnimation();
    void StopAlarmAnimation();
    bool HasAlarmAnimation() const { return m_alarm != nullptr; }

    // The skin picture the icon shows in its present state, relative to the program folder.
    QString PicturePath() const;
    TextItem* Label() const { return m_label; }
    CloseItem* CloseButton() const { return m_closeButton; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

signals:
    // Sent first thing in the destructor, while the icon and its label's name editor still exist.
    void aboutToBeDestroyed();

public slots:
    void onMovieUpdate(QRect rect);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void PlaceLabel();

    bool m_editable = false;
    bool m_doorOpen = false;
    bool m_online = true;
    bool m_pressed = false;
    bool m_hovered = false;
    int m_kind = 0;
    bool m_enlarged = false;
    QString m_name;
    CloseItem* m_closeButton = nullptr;
    TextItem* m_label = nullptr;
    graphicsItems* m_owner = nullptr;
    QMovie* m_alarm = nullptr;
};
