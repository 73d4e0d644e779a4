#include "View/Common/qskincombox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include "System/qsystem.h"

QCmbSizeDelegate::QCmbSizeDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

QSize QCmbSizeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 20);
}

QSkinCombox::QSkinCombox(QWidget* parent) : LXGUI::LXComboBox(parent)
{
    setFont(QSystem::GetInstance()->m_AppFont);
    setItemDelegate(new QCmbSizeDelegate(this));
}

QSkinCombox::~QSkinCombox() = default;

void QSkinCombox::SetArrowPixmap(const QPixmap& strip)
{
    if (strip.isNull())
        return;
    const int width = strip.width() / 5;
    for (int i = 0; i < 4; ++i)
        m_arrows[i] = strip.copy(i * width, 0, width, strip.height());
}

void QSkinCombox::SetArrowPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                                  const QPixmap& disabled)
{
    m_arrows[0] = normal;
    m_arrows[1] = hover;
    m_arrows[2] = pressed;
    m_arrows[3] = disabled;
}

QPixmap QSkinCombox::CurrentArrow() const
{
    QPixmap arrow;
    if (!isEnabled())
        arrow = m_arrows[3];
    else if (m_state == 1)
        arrow = m_arrows[1];
    else if (m_state == 2)
        arrow = m_arrows[2];
    else
        arrow = m_arrows[0];
    if (arrow.isNull() || m_background.isNull())
        return QPixmap();
    return arrow;
}

void QSkinCombox::paintEvent(QPaintEvent* event)
{
    const QPixmap arrow = CurrentArrow();
    if (arrow.isNull()) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int a = arrow.width();
    painter.drawPixmap(QRect(w - a, 0, a, h), arrow);
    const QRect background(0, 0, w - a, h);
    painter.drawPixmap(background, m_background);
    const QString text = currentText();
    if (!text.isEmpty()) {
        const int inset = (h - painter.fontMetrics().height()) / 2;
        painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(QPalette::ButtonText));
        painter.drawText(background.adjusted(m_textIndent, inset, -1, -inset), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

void QSkinCombox::SetState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    update();
}

bool QSkinCombox::IsListActive() const
{
    return view() != nullptr && view()->window() != nullptr && view()->window()->isActiveWindow()
        && view()->isVisible();
}

void QSkinCombox::mousePressEvent(QMouseEvent* event)
{
    SetState(2);
    QComboBox::mousePressEvent(event);
    emit sgnMousePress();
}

void QSkinCombox::enterEvent(QEvent* event)
{
    if (!IsListActive())
        SetState(1);
    QComboBox::enterEvent(event);
}

void QSkinCombox::leaveEvent(QEvent* event)
{
    if (!IsListActive())
        SetState(0);
    QComboBox::leaveEvent(event);
    emit sgnMouseLeave();
}

void QSkinCombox::showPopup()
{
    SetState(2);
    QAbstractItemView* list = view();
    const bool scrollBar = list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && count() > maxVisibleItems();
    int w = width();
    bool widened = false;
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        if (text.isEmpty())
            continue;
        const int needed = metrics.horizontalAdvance(text) + 10;
        if (needed > w) {
            w = needed;
            widened = true;
        }
    }
    if (widened)
        list->setFixedWidth(scrollBar ? w + 10 : w);
    QComboBox::showPopup();
}

void QSkinCombox::hidePopup()
{
    SetState(0);
    QComboBox::hidePopup();
}
