#pragma once

#include <QGraphicsObject>
#include <QString>

class CloseItem;
class TextItem;

// A hot zone on a map: the item that leads to one of its child maps, a hot-block picture with the child
// map's name above it. A double-click enters the child map; in the editor it is also dragged, renamed in
// place and removed with its close button. It keeps its size on screen whatever the map's zoom.
class mapMarker : public QGraphicsObject
{
    Q_OBJECT
public:
    mapMarker(const QString& name, const QString& picturePath, bool editable, QGraphicsItem* parent = nullptr);

    // Links the marker to a map; a map the register knows gives it that map's name and picture path.
    void SetMapId(qint64 mapId);
    qint64 GetMapId() const { return m_mapId; }
    void SetName(const QString& name);
    QString GetName() const { return m_name; }
    QString GetPicturePath() const { return m_picturePath; }
    bool IsEditable() const { return m_editable; }
    void SetEnlarged(bool enlarged);
    bool IsEnlarged() const { return m_enlarged; }
    // Renaming in place: the editor opens over the label; finishing with accept takes its text as the name
    // when it is neither blank nor the same.
    void StartNameEdit();
    void FinishNameEdit(bool accept);

    TextItem* Label() const { return m_label; }
    CloseItem* CloseButton() const { return m_closeButton; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void needDelete();
    void needEnter();

public slots:
    void onNameEdited(QString str);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void PlaceLabel();

    qint64 m_mapId = -1;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_dragging = false;
    bool m_editable = false;
    QString m_name;
    QString m_picturePath;
    bool m_enlarged = false;
    CloseItem* m_closeButton = nullptr;
    TextItem* m_label = nullptr;
};
