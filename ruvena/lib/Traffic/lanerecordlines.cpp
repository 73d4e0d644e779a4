/*
 * Converts lane lines between a record's fixed point arrays and a shape on a canvas. Point counts
 * are clamped in both directions, so neither a count in a record nor a long drawn line leads past
 * kIvsMaxShapePoints.
 */
#include "Traffic/lanerecordlines.h"

#include <algorithm>

#include <QVector>

#include "Drawing/qshapelane.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalyseglobal.h"

QShapeLane* LaneShapeOfRecord(QDrawWidget* canvas, const IvsLane* lane)
{
    if (!lane)
        return CreateLaneShape(canvas, nullptr, 0, nullptr, 0);
    // A negative count is taken as 0 and one above the limit as the limit.
    return CreateLaneShape(canvas, lane->leftLine, std::clamp(int(lane->nLeftLineCount), 0, int(kIvsMaxShapePoints)),
                           lane->rightLine, std::clamp(int(lane->nRightLineCount), 0, int(kIvsMaxShapePoints)));
}

void WriteLaneLines(QDrawWidget* canvas, QShapeLane* shape, IvsLane* lane)
{
    if (!lane)
        return;
    // Zeroed before the shape is tested, so a lane without a shape does not keep the counts of an
    // earlier one.
    lane->nLeftLineCount = 0;
    lane->nRightLineCount = 0;
    if (!shape)
        return;
    // Buffers sized after the shape, so that no line overruns them whatever it holds.
    QVector<IvsPoint> left(shape->GetLeftLine().size() + 1);
    QVector<IvsPoint> right(shape->GetRightLine().size() + 1);
    int leftCount = 0;
    int rightCount = 0;
    GetLanePoints(canvas, shape, left.data(), &leftCount, right.data(), &rightCount);
    // The buffers may hold more points than the record does; the clamped counts also bound the
    // copies below.
    lane->nLeftLineCount = std::clamp(leftCount, 0, int(kIvsMaxShapePoints));
    lane->nRightLineCount = std::clamp(rightCount, 0, int(kIvsMaxShapePoints));
    std::copy(left.constBegin(), left.constBegin() + lane->nLeftLineCount, lane->leftLine);
    std::copy(right.constBegin(), right.constBegin() + lane->nRightLineCount, lane->rightLine);
}
