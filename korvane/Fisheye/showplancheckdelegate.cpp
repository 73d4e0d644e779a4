/*
 * Draws list items in the standard way and adds a status mark at the right edge, chosen by a flag
 * in the item's data. paint combines Mark and MarkRect, while sizeHint reserves the space.
 */
#include "Fisheye/showplancheckdelegate.h"

#include <QPainter>

namespace {

constexpr int kMarkSize = 24;
// The model must store the flag under this role; an item without it reads as false and gets the
// incomplete mark.
constexpr int kCheckedRole = Qt::UserRole + 1;

const QString& MarkSheet()
{
    static const QString path = QStringLiteral("./Skin/theme1/vudeve/ptz.png");
    return path;
}

} // namespace

showPlanCheckDelegate::showPlanCheckDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

QPixmap showPlanCheckDelegate::Mark(bool complete)
{
    const QPixmap sheet(MarkSheet());
    // If the image cannot be loaded, the result is a null pixmap and paint leaves the mark out.
    if (sheet.isNull())
        return QPixmap();
    return complete ? sheet.copy(0, 1096, kMarkSize, kMarkSize) : sheet.copy(96, 0, kMarkSize, kMarkSize);
}

QRect showPlanCheckDelegate::MarkRect(const QRect& itemRect)
{
    // Rows lower than 24 pixels shrink the mark. For an item at (0, 0) of 200 by 30, the side is
    // 24, x is 199 - 24 = 175 and y is 14 - 12 = 2.
    const int side = qMin(itemRect.height(), kMarkSize);
    return QRect(itemRect.right() - side, itemRect.center().y() - side / 2, side, side);
}

void showPlanCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // The base class paints first; otherwise its background could cover the mark.
    QStyledItemDelegate::paint(painter, option, index);
    const QPixmap mark = Mark(index.data(kCheckedRole).toBool());
    if (!mark.isNull())
        painter->drawPixmap(MarkRect(option.rect), mark);
}

QSize showPlanCheckDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The extra 48 pixels are twice the mark's width, which leaves a gap between text and mark.
    size.setWidth(size.width() + 48);
    size.setHeight(kMarkSize);
    return size;
}
