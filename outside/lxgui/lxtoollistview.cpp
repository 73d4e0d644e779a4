/*
 * Lays out entries as rows of fixed height and paints them from a list, with no child widgets.
 * ItemRect and IndexAt are the two directions of the same row arithmetic, which painting, tool
 * tips and the mouse share. The mouse handlers only change m_hover or the current index and ask
 * for a repaint; paintEvent works out each entry's look from that state.
 */
#include "lxgui/lxtoollistview.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace LXGUI {

namespace {
constexpr int kIconSize = 24;
}

LXToolListView::LXToolListView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and the hover look would not
    // follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // A plain QWidget subclass needs this attribute for a style sheet background to be drawn.
    setAttribute(Qt::WA_StyledBackground, true);
}

LXToolListView::~LXToolListView() = default;

int LXToolListView::AddItem(const QIcon& icon, const QString& text)
{
    Item item;
    item.icon = icon;
    item.text = text;
    m_items.append(item);
    updateGeometry();
    update();
    return m_items.size() - 1;
}

void LXToolListView::SetItemToolTip(int index, const QString& text)
{
    if (IsValid(index))
        m_items[index].toolTip = text;
}

void LXToolListView::SetCurrentIndex(int index)
{
    // The enabled flag is not looked at here, so code can make a disabled entry current; only the
    // mouse press tests it.
    if (!IsValid(index) || index == m_current)
        return;
    // Stored before the signal, so that a slot asking CurrentIndex gets the new entry.
    m_current = index;
    update();
    emit SignalCurrentIndexChanged(index);
}

void LXToolListView::SetItemEnabled(int index, bool enabled)
{
    if (!IsValid(index) || m_items[index].enabled == enabled)
        return;
    m_items[index].enabled = enabled;
    update();
}

QString LXToolListView::GetItemText(int index) const
{
    return IsValid(index) ? m_items.at(index).text : QString();
}

QString LXToolListView::GetItemToolTip(int index) const
{
    return IsValid(index) ? m_items.at(index).toolTip : QString();
}

QIcon LXToolListView::GetItemIcon(int index) const
{
    return IsValid(index) ? m_items.at(index).icon : QIcon();
}

bool LXToolListView::IsItemEnabled(int index) const
{
    return IsValid(index) && m_items.at(index).enabled;
}

QRect LXToolListView::ItemRect(int index) const
{
    return QRect(0, index * kItemHeight, width(), kItemHeight);
}

int LXToolListView::IndexAt(const QPoint& pos) const
{
    // Negative y needs its own test: -5 / 40 is 0 in integer division and would hit the first
    // entry.
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 0)
        return -1;
    const int index = pos.y() / kItemHeight;
    return IsValid(index) ? index : -1;
}

QSize LXToolListView::sizeHint() const
{
    // An empty strip still asks for the height of one row; three entries give 37 x 120.
    return QSize(37, qMax(1, m_items.size()) * kItemHeight);
}

bool LXToolListView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = IndexAt(help->pos());
        if (index >= 0 && !m_items.at(index).toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), m_items.at(index).toolTip, this, ItemRect(index));
        else
            QToolTip::hideText();
        // Handled even when there is no tip to show, so the base class does not look for one of
        // its own.
        return true;
    }
    return QWidget::event(event);
}

void LXToolListView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items.at(i);
        const QRect rect = ItemRect(i);
        // The order decides the look: disabled wins over current, and current over hovered.
        QIcon::Mode mode = QIcon::Normal;
        if (!item.enabled)
            mode = QIcon::Disabled;
        else if (i == m_current)
            mode = QIcon::Selected;
        else if (i == m_hover)
            mode = QIcon::Active;
        if (i == m_current)
            painter.fillRect(rect, palette().color(QPalette::Highlight).darker(150));
        else if (i == m_hover && item.enabled)
            painter.fillRect(rect, palette().color(QPalette::Midlight));

        QRect iconRect(0, 0, kIconSize, kIconSize);
        if (item.text.isEmpty()) {
            iconRect.moveCenter(rect.center());
        } else {
            // With a text, the icon moves to the top of the row and the text starts 4 + 24 = 28
            // pixels below the row's top, leaving it 12 of the 40.
            iconRect.moveCenter(QPoint(rect.center().x(), rect.top() + 4 + kIconSize / 2));
            painter.setPen(palette().color(item.enabled ? QPalette::Active : QPalette::Disabled,
                                           QPalette::WindowText));
            painter.drawText(rect.adjusted(0, 4 + kIconSize, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             item.text);
        }
        item.icon.paint(&painter, iconRect, Qt::AlignCenter, mode, QIcon::Off);
    }
}

void LXToolListView::mousePressEvent(QMouseEvent* event)
{
    const int index = event->button() == Qt::LeftButton ? IndexAt(event->pos()) : -1;
    if (index < 0 || !m_items.at(index).enabled) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The current index changes before the click is reported. A click on the entry that is already
    // current emits only SignalClickedItem.
    SetCurrentIndex(index);
    emit SignalClickedItem(index);
}

void LXToolListView::mouseMoveEvent(QMouseEvent* event)
{
    const int index = IndexAt(event->pos());
    if (index != m_hover) {
        m_hover = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void LXToolListView::leaveEvent(QEvent* event)
{
    // No move event arrives once the mouse is outside, so the hover has to be cleared here.
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

} // namespace LXGUI
