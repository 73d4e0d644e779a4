/*
 * Links the calibration tree to its records and carries both to and from the global record. Each
 * item holds a plain address in its user role, with no mark of its type: top items are read with
 * CalibAreaOfItem, children with StaffOfItem, and mixing them up misreads memory. ShowCalibAreas
 * fills the tab through the page's builders, ReadCalibAreas writes it back, and FreeCalibTree
 * releases items, records and regions, which Qt does not do for the records. Tree order is what
 * counts: it gives the names and the places in the record.
 */
#include "Pages/calibareatree.h"

#include <algorithm>

#include <QDoubleSpinBox>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>
#include <QVector>

#include "Drawing/qshapeline.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
// Line mode in which each new point keeps the x of the first one: a vertical staff.
constexpr int kVerticalLineMode = 2;
// Segment mark of a staff (a measuring bar).
constexpr int kStaffSegmentMark = 9;
} // namespace

CalibAreaItem* CalibAreaOfItem(const QTreeWidgetItem* item)
{
    // An item whose role was never set yields 0 and so null, the same as no item.
    return item ? reinterpret_cast<CalibAreaItem*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

StaffItem* StaffOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<StaffItem*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

void SetCalibItemData(QTreeWidgetItem* item, const void* data)
{
    // Goes through an unsigned integer as wide as a pointer, then one that QVariant stores; the
    // two readers above undo exactly this.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(data)));
}

void MakeVerticalStaff(QShapeLine* line)
{
    line->SetLineMode(kVerticalLineMode);
    line->SetTexts(kStaffSegmentMark, 0, QStringList());
}

QTreeWidgetItem* FindCalibItem(const QTreeWidget* tree, const QIShapeBase* shape)
{
    if (!shape)
        return nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        const CalibAreaItem* area = CalibAreaOfItem(top);
        if (area->pRegion == shape)
            return top;
        // A staff's line is a child of its area's region, so the staffs of other areas need no
        // search. A test staff passes here but has no item, and the search ends in null.
        if (shape->GetParentShape() != area->pRegion)
            continue;
        for (int c = 0; c < top->childCount(); ++c)
            if (StaffOfItem(top->child(c))->pLine == shape)
                return top->child(c);
    }
    return nullptr;
}

void RenameCalibAreas(QTreeWidget* tree, const QString& pattern)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        const QString name = pattern.arg(i + 1);
        item->setText(0, name);
        // The item and the shape carry the same name, so tree and canvas agree.
        CalibAreaOfItem(item)->pRegion->SetName(name);
    }
}

void RenameVerticalStaffs(QTreeWidgetItem* areaItem, const QString& pattern)
{
    int n = 0;
    for (int i = 0; i < areaItem->childCount(); ++i) {
        QTreeWidgetItem* child = areaItem->child(i);
        StaffItem* staff = StaffOfItem(child);
        if (staff->nType != StaffItem::kVertical)
            continue;
        // Counts vertical staffs only: children vertical, horizontal, vertical are named 1 and 2,
        // the horizontal one keeping its own name.
        const QString name = pattern.arg(++n);
        child->setText(0, name);
        staff->pLine->SetName(name);
    }
}

void ShowStaffLengths(const CalibAreaItem* area, QDoubleSpinBox* horizontal, QDoubleSpinBox* vertical)
{
    if (area) {
        horizontal->setValue(area->dHorRealLength);
        // The area has one length per kind, so it is locked while a staff relies on it. Once the
        // last staff of the kind is deleted, the box opens again with the old length in it.
        horizontal->setEnabled(area->nHorStaffCount == 0);
        vertical->setValue(area->dVerRealLength);
        vertical->setEnabled(area->nVerStaffCount == 0);
        return;
    }
    horizontal->setEnabled(true);
    vertical->setEnabled(true);
    horizontal->setValue(1.0);
    vertical->setValue(1.0);
}

void SetStaffLengthInputs(QDoubleSpinBox* horizontal, QDoubleSpinBox* vertical)
{
    // Decimals come before the range, because the box rounds its limits to them: at one decimal
    // 0.06 would become 0.1. Values set from code are held to the range too, so a vertical length
    // of 12 shows as 10.
    vertical->setDecimals(2);
    vertical->setRange(0.06, 10.0);
    horizontal->setDecimals(2);
    horizontal->setRange(0.06, 100.0);
}

void ReadStaff(QDrawWidget* canvas, const StaffItem* item, IvsStaff* staff)
{
    staff->nKind = item->nType;
    staff->fLength = static_cast<float>(item->dRealLength);
    // Room for every point the line holds, its closing point included.
    QVector<IvsPoint> ends(item->pLine->GetPoints().size() + 1);
    int count = 0;
    GetShapePoints(canvas, item->pLine, ends.data(), &count);
    // With fewer than two points the ends in the record stay as they were; points after the second
    // are ignored.
    if (count >= 2) {
        staff->nX1 = ends[0].nX;
        staff->nY1 = ends[0].nY;
        staff->nX2 = ends[1].nX;
        staff->nY2 = ends[1].nY;
    }
}

void ReadCalibAreas(QDrawWidget* canvas, const QTreeWidget* tree, int maxAreas, IvsAnalyseGlobal* global)
{
    global->nCalibrateAreaCount = 0;
    // The whole array is reset, not just the areas about to be written: otherwise deleted areas
    // would linger behind the new count, and the staff counts below would not start afresh.
    for (IvsCalibrateArea& area : global->calibrateAreas)
        area = IvsCalibrateArea();
    // maxAreas must not exceed the size of calibrateAreas, which is indexed without a further
    // check.
    const int areas = std::min(tree->topLevelItemCount(), maxAreas);
    for (int i = 0; i < areas; ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        IvsCalibrateArea& record = global->calibrateAreas[i];
        QIShapeBase* region = CalibAreaOfItem(item)->pRegion;
        // Room for every point the shape holds, its closing point included.
        QVector<IvsPoint> points(region->GetPoints().size() + 1);
        int count = 0;
        GetPolygonPoints(canvas, region, points.data(), &count);
        // The buffer fits the shape, the record does not have to: of 23 points the first 20 are
        // kept.
        count = std::clamp(count, 0, int(kIvsMaxShapePoints));
        std::copy(points.begin(), points.begin() + count, record.points);
        record.nPointCount = count;
        record.nSaved = 1;
        // Staffs are found through the tree items, so the hidden test staffs, which have none, do
        // not reach the record.
        const int staffs = std::min(item->childCount(), kIvsMaxStaffs);
        for (int s = 0; s < staffs; ++s) {
            ReadStaff(canvas, StaffOfItem(item->child(s)), &record.staffs[s]);
            ++record.nStaffCount;
        }
        ++global->nCalibrateAreaCount;
    }
}

void ShowCalibAreas(const IvsAnalyseGlobal& global, int maxAreas, int maxPoints, QTreeWidget* tree,
                    QShapeOperator& op, bool& selecting,
                    const std::function<QTreeWidgetItem*(const IvsPoint* points, int count)>& addArea,
                    const std::function<void(QTreeWidgetItem* areaItem, const IvsStaff& staff)>& addStaff)
{
    // The counts come from the record and are not taken on trust: -1 shows nothing. std::clamp
    // needs maxAreas and maxPoints to be zero or more.
    const int areas = std::clamp(global.nCalibrateAreaCount, 0, maxAreas);
    for (int i = 0; i < areas; ++i) {
        const IvsCalibrateArea& record = global.calibrateAreas[i];
        QTreeWidgetItem* areaItem = addArea(record.points, std::clamp(record.nPointCount, 0, maxPoints));
        const int staffs = std::clamp(record.nStaffCount, 0, kIvsMaxStaffs);
        for (int s = 0; s < staffs; ++s)
            addStaff(areaItem, record.staffs[s]);
    }
    if (areas > 0) {
        // Relies on addArea having put its item into the tree, and on the tree being empty before,
        // or an older area would be selected.
        QTreeWidgetItem* first = tree->topLevelItem(0);
        tree->setCurrentItem(first);
        // Raised only around the operator's change; the tree's own change just above runs the
        // page's handlers as usual. Left raised, it would keep the operator's handler silent for
        // good.
        selecting = true;
        op.SetCurrentShape(CalibAreaOfItem(first)->pRegion);
        selecting = false;
        tree->expandAll();
    }
}

void FreeCalibTree(QTreeWidget* tree)
{
    while (tree && tree->topLevelItemCount() > 0) {
        // Taken out before anything is freed, so that signals of the shrinking tree do not find an
        // item with a dead record.
        QTreeWidgetItem* top = tree->takeTopLevelItem(0);
        for (int c = 0; c < top->childCount(); ++c)
            delete StaffOfItem(top->child(c));
        if (CalibAreaItem* area = CalibAreaOfItem(top)) {
            // The staffs' lines go before the region that holds them. No operator is told here, so
            // the caller must see to it that none still uses these regions.
            area->pRegion->ClearChildShapes();
            delete area->pRegion;
            delete area;
        }
        delete top;
    }
}
