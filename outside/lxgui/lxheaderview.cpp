/*
 * Draws a check box in section 0 and turns clicks on it into a signal. The box's presence, state
 * and usability are read from the model's header data at each call, so no copy can go stale.
 * Painting and hit testing both take their geometry from BoxInSection. A press on a usable box is
 * kept from QHeaderView and remembered until the release, which emits the state asked for; only
 * SyncWithRows writes to the model.
 */
#include "lxgui/lxheaderview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

#include "lxgui/lxtreeviewdata.h"

namespace LXGUI {

namespace {
constexpr int kBoxLeft = 6;
} // namespace

LXHeaderView::LXHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

bool LXHeaderView::HasCheckBox() const
{
    return model() && count() > 0 && model()->headerData(0, orientation(), Qt::CheckStateRole).isValid();
}

bool LXHeaderView::IsCheckBoxEnabled() const
{
    return HasCheckBox() && isEnabled()
           && model()->headerData(0, orientation(), struTreeViewData::HeaderCheckRole).toBool();
}

Qt::CheckState LXHeaderView::CheckBoxState() const
{
    if (!HasCheckBox())
        return Qt::Unchecked;
    const int state = model()->headerData(0, orientation(), Qt::CheckStateRole).toInt();
    // A number that is no known check state counts as unchecked.
    return state == Qt::Checked ? Qt::Checked : state == Qt::PartiallyChecked ? Qt::PartiallyChecked : Qt::Unchecked;
}

QRect LXHeaderView::BoxInSection(const QRect& section) const
{
    QStyleOptionButton probe;
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &probe, this);
    // Centred vertically: a section 30 high with an indicator 14 high puts the box 8 below the
    // section's top.
    return QRect(section.left() + kBoxLeft, section.top() + (section.height() - indicator.height()) / 2,
                 indicator.width(), indicator.height());
}

QRect LXHeaderView::CheckBoxRect() const
{
    if (!HasCheckBox() || isSectionHidden(0))
        return QRect();
    // The viewport position takes scrolling into account, so the clickable area moves with the
    // section.
    const QRect section = orientation() == Qt::Horizontal
                              ? QRect(sectionViewportPosition(0), 0, sectionSize(0), height())
                              : QRect(0, sectionViewportPosition(0), width(), sectionSize(0));
    return BoxInSection(section);
}

void LXHeaderView::SyncWithRows()
{
    QAbstractItemModel* source = model();
    if (!source || !HasCheckBox())
        return;
    // Stops at the first row that is not fully checked; a partially checked row counts as
    // unchecked.
    bool all = source->rowCount() > 0;
    for (int row = 0; all && row < source->rowCount(); ++row)
        all = source->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const Qt::CheckState state = all ? Qt::Checked : Qt::Unchecked;
    if (state != CheckBoxState()) {
        source->setHeaderData(0, orientation(), state, Qt::CheckStateRole);
        viewport()->update();
    }
}

void LXHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const bool box = logicalIndex == 0 && HasCheckBox();
    const QRect boxRect = box ? BoxInSection(rect) : QRect();
    // right() is the last pixel inside the box, hence the + 1: with rect.left() 0 and an indicator
    // 14 wide, the box covers 6 to 19 and shift is 20.
    const int shift = boxRect.right() + 1 - rect.left();
    painter->save();
    if (box && !model()->headerData(0, orientation(), Qt::DisplayRole).toString().trimmed().isEmpty() &&
        shift < rect.width()) {
        // A label beside the box starts after it: the section's ground under the box, the section itself
        // (label, sort mark) in the width that is left.
        QStyleOptionHeader ground;
        initStyleOption(&ground);
        ground.rect = rect;
        ground.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &ground, painter, this);
        painter->translate(shift, 0);
        // The width loses what the translation adds, so the section's right edge stays in place.
        QHeaderView::paintSection(painter, rect.adjusted(0, 0, -shift, 0), logicalIndex);
    } else {
        QHeaderView::paintSection(painter, rect, logicalIndex);
    }
    // Undoes the translation before the box is drawn, since boxRect is in the untranslated
    // coordinates.
    painter->restore();
    if (!box)
        return;
    QStyleOptionButton option;
    option.rect = boxRect;
    const Qt::CheckState state = CheckBoxState();
    option.state = state == Qt::Checked            ? QStyle::State_On
                   : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                   : QStyle::State_Off;
    if (IsCheckBoxEnabled())
        option.state |= QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

void LXHeaderView::mousePressEvent(QMouseEvent* event)
{
    // Set anew at every press, so an earlier press cannot leave it true.
    m_boxPressed = event->button() == Qt::LeftButton && IsCheckBoxEnabled() && CheckBoxRect().contains(event->pos());
    if (m_boxPressed)
        return;
    QHeaderView::mousePressEvent(event);
}

void LXHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_boxPressed) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the checks: a release off the box, or after it became unusable, ends the
    // click without a signal.
    m_boxPressed = false;
    if (event->button() != Qt::LeftButton || !IsCheckBoxEnabled() || !CheckBoxRect().contains(event->pos()))
        return;
    emit SignalHeadClicked(CheckBoxState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace LXGUI
