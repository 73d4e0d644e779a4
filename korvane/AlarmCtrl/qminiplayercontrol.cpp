#include "AlarmCtrl/qminiplayercontrol.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {
const int kHeight = 10;
} // namespace

QMiniPlayerControl::QMiniPlayerControl(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setMouseTracking(false);
    if (parent != nullptr)
        parent->installEventFilter(this);
    // Made before any owner connects, so the value is already set when an owner's slot reads it.
    connect(this, &QMiniPlayerControl::SignalStart, this, &QMiniPlayerControl::SetValue);
    connect(this, &QMiniPlayerControl::SignalValueChanged, this, &QMiniPlayerControl::SetValue);
    connect(this, &QMiniPlayerControl::SignalEnd, this, &QMiniPlayerControl::SetValue);
}

float QMiniPlayerControl::ValueAt(int x) const
{
    const int w = width();
    if (w <= 0 || x <= 0)
        return 0.0f;
    if (x >= w)
        return 1.0f;
    return float(x) / float(w);
}

int QMiniPlayerControl::SetValue(float value)
{
    // Written so that a NaN fails too.
    if (!(value >= 0.0f && value <= 1.0f))
        return -1;
    if (m_bPressed && sender() != this)
        return -1;
    m_fValue = value;
    update();
    return 0;
}

bool QMiniPlayerControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Show:
            show();
            StickToParent();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            StickToParent();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QMiniPlayerControl::StickToParent()
{
    const QWidget* owner = parentWidget();
    if (owner != nullptr)
        setGeometry(0, owner->height() - height(), owner->width(), height());
}

void QMiniPlayerControl::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const int split = qBound(0, int(m_fValue * float(w) + 0.5f), w);
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QColor rest(QStringLiteral("#1e2021"));
        rest.setAlpha(125);
        painter.fillRect(QRect(split, 0, w - split, h), rest);
        painter.fillRect(QRect(0, 0, split, h), QColor(QStringLiteral("#0569FF")));
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void QMiniPlayerControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_bPressed = true;
    const float value = ValueAt(event->pos().x());
    emit SignalStart(value);
    emit SignalValueChanged(value);
}

void QMiniPlayerControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    emit SignalValueChanged(ValueAt(event->pos().x()));
}

void QMiniPlayerControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_bPressed = false;
    const float value = ValueAt(event->pos().x());
    emit SignalValueChanged(value);
    emit SignalEnd(value);
}

void QMiniPlayerControl::enterEvent(QEvent* event)
{
    update();
    QWidget::enterEvent(event);
}

void QMiniPlayerControl::leaveEvent(QEvent* event)
{
    update();
    QWidget::leaveEvent(event);
}
