#include "lxgui/lxpixmapitemdelegate.h"

#include <QPainter>

namespace LXGUI {

namespace {

QPixmap StatePixmap(const QModelIndex& index, int role, int state)
{
    const QVariant value = index.data(role);
    if (!value.canConvert<LXPixmapStateMap>())
        return QPixmap();
    const LXPixmapStateMap states = value.value<LXPixmapStateMap>();
    QPixmap pixmap = states.value(state);
    if (pixmap.isNull())
        pixmap = states.value(0);
    return pixmap;
}

} // namespace

LXPixmapItemDelegate::LXPixmapItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QVector<LXPixmapItemDelegate::Button> LXPixmapItemDelegate::Buttons(const QModelIndex& index, const QRect& cellRect)
{
    QVector<Button> buttons;
    if (!index.isValid())
        return buttons;
    const int size = struTreeViewData::kPixmapButtonSize;
    const int spacing = struTreeViewData::kPixmapButtonSpacing;
    for (int k = 0; k < struTreeViewData::kPixmapButtonCount; ++k) {
        const int role = struTreeViewData::PixmapRole0 + k;
        if (StatePixmap(index, role, 0).isNull())
            continue;
        buttons.append(Button{role, QRect()});
    }
    if (buttons.isEmpty())
        return buttons;
    const int width = buttons.size() * size + (buttons.size() - 1) * spacing;
    const Qt::Alignment align(index.data(struTreeViewData::PixmapAlignRole).toInt());
    int x = cellRect.left() + 4;
    if (align & Qt::AlignHCenter || align == 0)
        x = cellRect.left() + (cellRect.width() - width) / 2;
    else if (align & Qt::AlignRight)
        x = cellRect.right() - width - 4;
    const int y = cellRect.top() + (cellRect.height() - size) / 2;
    for (Button& button : buttons) {
        button.rect = QRect(x, y, size, size);
        x += size + spacing;
    }
    return buttons;
}

int LXPixmapItemDelegate::ButtonAt(const QModelIndex& index, const QRect& cellRect, const QPoint& pos)
{
    for (const Button& button : Buttons(index, cellRect)) {
        if (button.rect.contains(pos))
            return button.role;
    }
    return 0;
}

bool LXPixmapItemDelegate::SetHover(const QModelIndex& index, int role)
{
    // Off a button the cell under the mouse does not matter for what is drawn.
    const QModelIndex hovered = role != 0 ? index : QModelIndex();
    if (m_hoverRole == role && m_hoverIndex == hovered)
        return false;
    m_hoverIndex = hovered;
    m_hoverRole = role;
    return true;
}

void LXPixmapItemDelegate::SetPressed(const QModelIndex& index, int role)
{
    m_pressedIndex = index;
    m_pressedRole = role;
}

QSize LXPixmapItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), kMinimumRowHeight));
    return size;
}

void LXPixmapItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVector<Button> buttons = Buttons(index, option.rect);
    for (const Button& button : buttons) {
        int state = 0;
        const int disabledRole = button.role - struTreeViewData::PixmapRole0 + struTreeViewData::PixmapDisabledRole0;
        if (index.data(disabledRole).toBool())
            state = 3;
        else if (m_pressedRole == button.role && m_pressedIndex == index)
            state = 2;
        else if (m_hoverRole == button.role && m_hoverIndex == index)
            state = 1;
        const QPixmap pixmap = StatePixmap(index, button.role, state);
        painter->drawPixmap(button.rect, pixmap);
    }
}

} // namespace LXGUI
