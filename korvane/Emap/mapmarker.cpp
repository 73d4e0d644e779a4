#include "Emap/mapmarker.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QPixmap>

#include "Emap/closeitem.h"
#include "Emap/textitem.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmenu.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
// Height of the hot-block picture, normal and enlarged; the label stands 6 pixels above it.
constexpr qreal kPictureHeight = 34;
constexpr qreal kEnlargedHeight = 38;
constexpr qreal kLabelGap = 6;
} // namespace

mapMarker::mapMarker(const QString& name, const QString& picturePath, bool editable, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_editable(editable)
    , m_picturePath(picturePath)
{
    setCursor(Qt::ArrowCursor);
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setZValue(2);
    if (m_editable) {
        m_closeButton = new CloseItem(this);
        m_closeButton->setPos(16, -37);
        m_closeButton->setZValue(5);
        connect(m_closeButton, &CloseItem::clicked, this, &mapMarker::needDelete);
    }
    m_label = new TextItem(this);
    SetName(name);
}

void mapMarker::SetMapId(qint64 mapId)
{
    m_mapId = mapId;
    if (mapId == -1)
        return;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::EmapInfo_t map;
    if (devices == nullptr || devices->GetEmapInfo(mapId, map) != 0)
        return;
    m_picturePath = QString::fromStdString(map.m_picturePath);
    SetName(QString::fromStdString(map.m_name));
}

void mapMarker::SetName(const QString& name)
{
    m_name = name;
    m_label->setHtml(TextItem::LabelHtml(name));
    m_label->adjustSize();
    PlaceLabel();
    m_label->show();
}

void mapMarker::PlaceLabel()
{
    const QRectF label = m_label->boundingRect();
    const qreal picture = m_enlarged ? kEnlargedHeight : kPictureHeight;
    m_label->setPos(-label.width() / 2, -picture - kLabelGap - label.height());
}

void mapMarker::SetEnlarged(bool enlarged)
{
    if (enlarged == m_enlarged)
        return;
    m_enlarged = enlarged;
    PlaceLabel();
    update();
}

void mapMarker::StartNameEdit()
{
    LXGUI::LXLineEdit* edit = m_label->StartEdit(m_name);
    if (edit == nullptr)
        return;
    edit->setFocus();
    connect(edit, &QLineEdit::textEdited, this, &mapMarker::onNameEdited);
    edit->installEventFilter(this);
}

void mapMarker::FinishNameEdit(bool accept)
{
    if (accept) {
        const QString text = m_label->GetEditedText();
        if (!text.isEmpty() && text != m_name)
            SetName(text);
    }
    m_label->EndEdit();
}

void mapMarker::onNameEdited(QString str)
{
    TextItem::KeepNameLength(qobject_cast<QLineEdit*>(sender()), str);
}

bool mapMarker::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    // Events of an editor that has already been closed change nothing.
    if (editor == nullptr || editor != m_label->EditorWidget())
        return false;
    return TextItem::FinishOnEditorEvent(editor, event, [this](bool accept) { FinishNameEdit(accept); });
}

QRectF mapMarker::boundingRect() const
{
    return QRectF(-16, -38, 44, 38);
}

QPainterPath mapMarker::shape() const
{
    QPainterPath path(QPointF(0, 0));
    if (m_enlarged) {
        path.lineTo(-13, -10);
        path.lineTo(-13, -37);
        path.lineTo(12, -37);
        path.lineTo(12, -10);
    } else {
        path.lineTo(-12, -10);
        path.lineTo(-12, -33);
        path.lineTo(11, -33);
        path.lineTo(11, -10);
    }
    path.closeSubpath();
    return path;
}

void mapMarker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_enlarged)
        painter->drawPixmap(QPointF(-16, -38), QPixmap(QStringLiteral("./Skin/theme1/Emap/hotBlock_hover.png")));
    else
        painter->drawPixmap(QPointF(-15, -34), QPixmap(QStringLiteral("./Skin/theme1/Emap/hotBlock_normal.png")));
}

void mapMarker::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    SetEnlarged(true);
    QGraphicsObject::hoverEnterEvent(event);
}

void mapMarker::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    SetEnlarged(false);
    QGraphicsObject::hoverLeaveEvent(event);
}

void mapMarker::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    if (m_editable) {
        m_pressed = true;
        m_closeButton->hide();
    }
    event->accept();
}

void mapMarker::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_editable || !m_pressed) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    const QPointF down = event->buttonDownPos(Qt::LeftButton);
    if (!m_dragging && QLineF(event->pos(), down).length() >= QApplication::startDragDistance())
        m_dragging = true;
    QPointF next = event->scenePos() - down;
    if (scene() != nullptr) {
        const QRectF area = scene()->sceneRect();
        next.setY(qBound(area.top(), next.y(), area.bottom()));
        next.setX(qBound(area.left(), next.x(), area.right()));
    }
    if (m_dragging)
        setPos(next);
    event->accept();
}

void mapMarker::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    m_closeButton->show();
    event->accept();
    m_dragging = false;
}

void mapMarker::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    emit needEnter();
    event->accept();
}

void mapMarker::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!m_editable) {
        event->ignore();
        return;
    }
    LXGUI::LXMenu menu;
    QAction* editName = menu.addAction(tr("Edit Name"));
    if (menu.exec(event->screenPos()) == editName)
        StartNameEdit();
}
