#include "Pages/calibareatree.h"

#include <QStringList>
#include <QTreeWidgetItem>
#include <QVariant>

#include "Drawing/qshapeline.h"

namespace {
// Line mode in which each new point keeps the x of the first one: a vertical staff.
constexpr int kVerticalLineMode = 2;
// Segment mark of a staff (a measuring bar).
constexpr int kStaffSegmentMark = 9;
} // namespace

CalibAreaItem* CalibAreaOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CalibAreaItem*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

StaffItem* StaffOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<StaffItem*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

void SetCalibItemData(QTreeWidgetItem* item, const void* data)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(data)));
}

void MakeVerticalStaff(QShapeLine* line)
{
    line->SetLineMode(kVerticalLineMode);
    line->SetTexts(kStaffSegmentMark, 0, QStringList());
}
