#include "Emap/pointitem.h"

#include <QPointer>

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPixmap>

#include "Emap/closeitem.h"
#include "Emap/graphicsitems.h"
#include "Emap/textitem.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmenu.h"

namespace {
// Height of the pin picture, normal and enlarged; the label stands 6 pixels above it.
constexpr qreal kPictureHeight = 34;
constexpr qreal kEnlargedHeight = 38;
constexpr qreal kLabelGap = 6;
const QString kSkin = QStringLiteral("./Skin/theme1/Emap/");

QString BaseName(int kind, bool doorOpen)
{
    switch (kind) {
    case 2:
        return QStringLiteral("channel2");
    case 3:
        return QStringLiteral("alarm");
    case 4:
        return doorOpen ? QStringLiteral("DoorOpen") : QStringLiteral("door");
    default:
        return QStringLiteral("channel1");
    }
}
} // namespace

PointItem::PointItem(graphicsItems* owner, int kind, bool editable, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_editable(editable)
    , m_kind(kind)
    , m_owner(owner)
{
    setCursor(Qt::ArrowCursor);
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setZValue(2);
    if (m_editable) {
        m_closeButton = new CloseItem(this);
        m_closeButton->setZValue(5);
        m_closeButton->setPos(15, -37);
        if (m_owner != nullptr)
            connect(m_closeButton, &CloseItem::clicked, m_owner, &graphicsItems::needDelete);
    }
    m_label = new TextItem(this);
    m_label->setPos(-30, -80);
    m_label->hide();
}

PointItem::~PointItem()
{
    emit aboutToBeDestroyed();
    delete m_alarm;
}

void PointItem::SetName(const QString& name)
{
    m_name = name;
    if (name.isEmpty()) {
        m_label->setHtml(QString());
        m_label->hide();
        return;
    }
    m_label->setHtml(TextItem::LabelHtml(name));
    m_label->adjustSize();
    PlaceLabel();
    m_label->show();
}

void PointItem::PlaceLabel()
{
    const QRectF label = m_label->boundingRect();
    const qreal picture = m_enlarged ? kEnlargedHeight : kPictureHeight;
    m_label->setPos(-label.width() / 2, -picture - kLabelGap - label.height());
}

void PointItem::SetEnlarged(bool enlarged)
{
    if (enlarged == m_enlarged)
        return;
    m_enlarged = enlarged;
    PlaceLabel();
    update();
}

void PointItem::SetOnline(bool online)
{
    m_online = online;
    update();
}

void PointItem::SetDoorOpen(bool open)
{
    m_doorOpen = open;
    update();
}

LXGUI::LXLineEdit* PointItem::StartNameEdit()
{
    return m_label->StartEdit(m_name);
}

QString PointItem::GetEditedName() const
{
    return m_label->GetEditedText();
}

void PointItem::EndNameEdit()
{
    m_label->EndEdit();
}

void PointItem::StartAlarmAnimation()
{
    // A flash that comes again while one runs keeps the animation going where it is.
    if (m_alarm != nullptr)
        return;
    m_alarm = new QMovie(kSkin + QStringLiteral("map_alarm.gif"));
    connect(m_alarm, &QMovie::updated, this, &PointItem::onMovieUpdate);
    m_alarm->start();
}

void PointItem::StopAlarmAnimation()
{
    if (m_alarm == nullptr)
        return;
    m_alarm->stop();
    delete m_alarm;
    m_alarm = nullptr;
    update();
}

void PointItem::onMovieUpdate(QRect rect)
{
    update(rect.x(), rect.y() - 28, rect.width(), rect.height());
}

QString PointItem::PicturePath() const
{
    const QString state = !m_online ? QStringLiteral("_disable") : m_enlarged ? QStringLiteral("_hover")
                                                                              : QStringLiteral("_normal");
    return kSkin + BaseName(m_kind, m_doorOpen) + state + QStringLiteral(".png");
}

QRectF PointItem::boundingRect() const
{
    return QRectF(-16, -38, 44, 38);
}

QPainterPath PointItem::shape() const
{
    // A pin: the round head above, the tip at the item's origin.
    const QRectF head = m_enlarged ? QRectF(-16, -38, 32, 32) : QRectF(-15, -34, 30, 30);
    QPainterPath path(QPointF(0, 0));
    path.arcTo(head, -30, 240);
    path.closeSubpath();
    return path;
}

void PointItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPointF corner = m_online && m_enlarged ? QPointF(-16, -38) : QPointF(-15, -34);
    painter->drawPixmap(corner, QPixmap(PicturePath()));
    if (m_alarm != nullptr)
        painter->drawPixmap(QPointF(0, -28), m_alarm->currentPixmap());
}

void PointItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    const bool editable = m_owner == nullptr || m_owner->IsEditable();
    const bool door = m_kind == 4 || m_kind == 5;
    if (!editable && !door) {
        event->ignore();
        return;
    }
    LXGUI::LXMenu menu;
    // The menu runs its own event loop, in which the map may be read again and this item deleted.
    const QPointer<PointItem> self(this);
    if (editable) {
        QAction* editName = menu.addAction(tr("Edit Name"));
        if (menu.exec(event->screenPos()) == editName && self && m_owner != nullptr)
            m_owner->StartNameEdit();
        return;
    }
    QAction* open = menu.addAction(tr("Open Door"));
    QAction* close = menu.addAction(tr("Close Door"));
    QAction* chosen = menu.exec(event->screenPos());
    if (!self || m_owner == nullptr || chosen == nullptr)
        return;
    if (chosen == open)
        m_owner->SendDoorCommand(true);
    else if (chosen == close)
        m_owner->SendDoorCommand(false);
}

void PointItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    if (m_editable) {
        if (m_owner != nullptr)
            m_owner->HideHandles(true);
        if (m_closeButton != nullptr)
            m_closeButton->hide();
    }
    event->accept();
}

void PointItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_editable || !m_pressed) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    QPointF next = event->scenePos() - event->buttonDownPos(Qt::LeftButton);
    if (scene() != nullptr) {
        const QRectF area = scene()->sceneRect();
        next.setY(qBound(area.top(), next.y(), area.bottom()));
        next.setX(qBound(area.left(), next.x(), area.right()));
    }
    setPos(next);
    if (m_owner != nullptr)
        m_owner->MoveTo(next);
    event->accept();
}

void PointItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (m_editable) {
        if (m_owner != nullptr)
            m_owner->HideHandles(false);
        if (m_closeButton != nullptr)
            m_closeButton->show();
    } else if (m_owner != nullptr && shape().contains(event->pos())) {
        m_owner->NotifyClicked();
    }
    event->accept();
}

void PointItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    if (m_owner != nullptr)
        m_owner->RefreshLight();
    QGraphicsObject::hoverEnterEvent(event);
}

void PointItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    if (m_owner != nullptr)
        m_owner->RefreshLight();
    QGraphicsObject::hoverLeaveEvent(event);
}

QVariant PointItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemPositionHasChanged && m_owner != nullptr)
        m_owner->MoveTo(value.toPointF());
    return QGraphicsObject::itemChange(change, value);
}
