#include "meridcomponent/checkheaderview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

namespace MeridComponent {

CheckHeaderView::CheckHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

bool CheckHeaderView::HasCheck() const
{
    return model() && model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid();
}

bool CheckHeaderView::IsChecked() const
{
    return HasCheck() && model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CheckHeaderView::SyncWithRows()
{
    QAbstractItemModel* source = model();
    if (!source || !HasCheck())
        return;
    bool all = source->rowCount() > 0;
    for (int row = 0; all && row < source->rowCount(); ++row)
        all = source->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    if (all != IsChecked()) {
        source->setHeaderData(0, Qt::Horizontal, all ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        viewport()->update();
    }
}

QRect CheckHeaderView::CheckRect(const QRect& section)
{
    return QRect(section.left() + 6, section.center().y() - 7, 14, 14);
}

void CheckHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const bool box = logicalIndex == 0 && HasCheck();
    const QRect boxRect = box ? CheckRect(rect) : QRect();
    const int shift = boxRect.right() + 1 - rect.left();
    painter->save();
    if (box && !model()->headerData(0, orientation(), Qt::DisplayRole).toString().trimmed().isEmpty()
        && shift < rect.width()) {
        // A label beside the box starts after it, as in the library's own header: the section's ground
        // under the box, the section (label, sort mark) in the width that is left.
        QStyleOptionHeader ground;
        initStyleOption(&ground);
        ground.rect = rect;
        ground.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &ground, painter, this);
        painter->translate(shift, 0);
        QHeaderView::paintSection(painter, rect.adjusted(0, 0, -shift, 0), logicalIndex);
    } else {
        QHeaderView::paintSection(painter, rect, logicalIndex);
    }
    painter->restore();
    if (!box)
        return;
    QStyleOptionButton option;
    option.rect = boxRect;
    option.state = QStyle::State_Enabled | (IsChecked() ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

void CheckHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (HasCheck() && logicalIndexAt(event->pos()) == 0
        && CheckRect(QRect(sectionViewportPosition(0), 0, sectionSize(0), height())).contains(event->pos())) {
        emit SignalCheckClicked();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

} // namespace MeridComponent
