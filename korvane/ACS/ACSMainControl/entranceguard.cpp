#include "entranceguard.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QToolTip>

#include "entranceguardbutton.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"

namespace {

const int kShownNameBytes = 18;

bool PointOnButton(const QPointF& pos, const EntranceGuardButton* button)
{
    const QPointF origin = button->pos();
    return pos.x() >= origin.x() && pos.x() <= origin.x() + EntranceGuard::kButtonWidth && pos.y() >= origin.y()
           && pos.y() <= origin.y() + EntranceGuard::kButtonHeight;
}

} // namespace

EntranceGuard::EntranceGuard(QGraphicsItem* parent) : QGraphicsWidget(parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setAcceptHoverEvents(true);

    m_buttonStrip = QPixmap(QStringLiteral("./Skin/theme1/vudeve/button_imp.png"));
    m_normalPart = m_buttonStrip.copy(0, 0, kButtonWidth, kButtonHeight);
    m_highlightedPart = m_buttonStrip.copy(kButtonWidth, 0, kButtonWidth, kButtonHeight);

    m_openButton = MakeButton(tr("Open Door"), 0);
    connect(m_openButton, &EntranceGuardButton::SignalClicked, this, &EntranceGuard::OnOpenBtnClicked);
    m_closeButton = MakeButton(tr("Close Door"), 1);
    connect(m_closeButton, &EntranceGuardButton::SignalClicked, this, &EntranceGuard::OnCloseBtnClicked);
    m_cancelButton = MakeButton(tr("Cancel"), 2);
    connect(m_cancelButton, &EntranceGuardButton::SignalClicked, this, &EntranceGuard::OnCancelBtnClicked);
    PlaceButtons();

    if (parent && parent->isWidget())
        connect(static_cast<QGraphicsWidget*>(parent), &QGraphicsWidget::geometryChanged, this,
                &EntranceGuard::OnGeometryChanged);

    m_nameLabel = new QGraphicsTextItem(this);
    QFont labelFont = font();
    labelFont.setPointSize(10);
    m_nameLabel->setFont(labelFont);
    m_nameLabel->setDefaultTextColor(QColor(238, 238, 238));
    m_nameLabel->setPos(20, 102);
    if (scene())
        m_nameLabel->installSceneEventFilter(this);
}

EntranceGuard::~EntranceGuard()
{
    m_nameLabel->removeSceneEventFilter(this);
    delete m_nameLabel;
}

EntranceGuardButton* EntranceGuard::MakeButton(const QString& caption, int key)
{
    auto* button = new EntranceGuardButton(m_normalPart, m_highlightedPart, m_highlightedPart, caption, this);
    button->setData(kButtonKey, key);
    button->installEventFilter(this);
    button->setPixmap(m_normalPart);
    return button;
}

void EntranceGuard::PlaceButtons()
{
    m_openButton->setPos(95, 15);
    m_closeButton->setPos(95, 55);
    m_cancelButton->setPos(95, 80);
    const bool shown = m_hovered || m_located;
    m_openButton->setVisible(shown);
    m_closeButton->setVisible(shown);
    // There is no alarm to cancel from the grid: the button is kept for its key only.
    m_cancelButton->setVisible(false);
}

QString EntranceGuard::IconFile(int state, bool online)
{
    if (state < 0 || state > 8 || state == 7)
        return QString();
    if (!online)
        return QStringLiteral("door_offline.png");
    static const char* const kFiles[] = {"door_open.png",    "door_monitor_open.png",    "door_online.png",
                                         "door_monitor.png", "door_online.png",          "door_monitor_offline.png",
                                         "door_offline.png", nullptr,                    "door_alarm.png"};
    return QString::fromLatin1(kFiles[state]);
}

void EntranceGuard::SetOnline(bool online)
{
    m_online = online;
    update();
}

void EntranceGuard::SetState(int state)
{
    m_state = state;
    update();
}

void EntranceGuard::SetLocated(bool located)
{
    m_located = located;
    update();
}

void EntranceGuard::SetPressed(bool pressed)
{
    m_pressed = pressed;
    m_resetOpen = true;
}

void EntranceGuard::SetName(const QString& name)
{
    m_name = name;
    // The label's room is measured in bytes of the local encoding, the cut in characters.
    if (name.toLocal8Bit().size() <= kShownNameBytes) {
        m_nameLabel->setPlainText(name);
        m_elided = false;
    } else {
        m_nameLabel->setPlainText(name.left(kShownNameBytes) + QStringLiteral("..."));
        m_elided = true;
    }
}

void EntranceGuard::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    PlaceButtons();
    QGraphicsWidget::paint(painter, option, widget);

    if ((option->state & QStyle::State_MouseOver) || m_located) {
        painter->setPen(QPen(QColor(42, 46, 51), 1, Qt::SolidLine));
        painter->setBrush(QColor(42, 46, 51));
        painter->drawRect(QRect(0, 0, kCellWidth, kCellHeight));
    } else {
        painter->fillRect(QRect(0, 0, 90, 90), QColor(29, 31, 35));
    }

    const QString file = IconFile(m_state, m_online);
    if (file.isEmpty())
        return;
    const QPixmap icon(QStringLiteral("./Skin/theme1/ACS/") + file);
    if (!icon.isNull())
        painter->drawPixmap(QRect(0, 5, 90, 90), icon);
}

bool EntranceGuard::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    if (watched == m_nameLabel && event->type() == QEvent::GraphicsSceneHoverEnter && m_elided) {
        const auto* hover = static_cast<QGraphicsSceneHoverEvent*>(event);
        QToolTip::showText(hover->screenPos(), m_name);
    }
    return false;
}

void EntranceGuard::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    for (EntranceGuardButton* button : {m_openButton, m_closeButton, m_cancelButton})
        button->setPixmap(PointOnButton(event->pos(), button) ? m_highlightedPart : m_normalPart);
    if (m_resetOpen) {
        m_resetOpen = false;
        m_openButton->setPixmap(m_normalPart);
    }
    update();
}

void EntranceGuard::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    Q_UNUSED(event);
    m_hovered = false;
    for (EntranceGuardButton* button : {m_openButton, m_closeButton, m_cancelButton})
        button->setPixmap(m_normalPart);
    update();
}

void EntranceGuard::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene* owner = scene();
    if (!owner || owner->views().isEmpty())
        return;
    QGraphicsItem* hit = owner->itemAt(event->scenePos(), QTransform());
    const QVariant key = hit ? hit->data(kButtonKey) : QVariant();
    if (!key.isValid()) {
        emit SignalACSClicked();
        update();
        return;
    }
    if (!m_online) {
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(
            tr("The current device is offline!"));
        return;
    }
    switch (key.toInt()) {
    case 0:
        emit SignalOpenBtnClicked();
        break;
    case 1:
        emit SignalCloseBtnClicked();
        break;
    case 2:
        emit SignalCancelBtnClicked();
        break;
    default:
        emit SignalACSClicked();
        break;
    }
}

QVariant EntranceGuard::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A scene event filter holds only between items of one scene: the label's is set once the door is in one.
    if (change == ItemSceneHasChanged && scene() && m_nameLabel)
        m_nameLabel->installSceneEventFilter(this);
    return QGraphicsWidget::itemChange(change, value);
}

void EntranceGuard::OnGeometryChanged()
{
    const auto* group = static_cast<QGraphicsWidget*>(parentItem());
    if (!group)
        return;
    const QSizeF size = m_hovered ? QSizeF(kCellWidth, kCellHeight) : QSizeF(90, 90);
    setGeometry(QRectF(QPointF(group->size().width() * m_placement.dLeft, group->size().height() * m_placement.dTop),
                       size));
}

void EntranceGuard::OnOpenBtnClicked()
{
    emit SignalOpenBtnClicked();
}

void EntranceGuard::OnCloseBtnClicked()
{
    emit SignalCloseBtnClicked();
}

void EntranceGuard::OnCancelBtnClicked()
{
    emit SignalCancelBtnClicked();
}
