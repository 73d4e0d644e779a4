#pragma once
// A lane's two lines between a lane shape on a canvas and a lane record (device coordinates).
class QDrawWidget;
class QShapeLane;
struct IvsLane;

// A lane shape of the record's left and right lines (each at most a record line's points); an empty shape
// to draw without a record.
QShapeLane* LaneShapeOfRecord(QDrawWidget* canvas, const IvsLane* lane);

// The shape's left and right lines into the record's lines and counts; a record line keeps the first
// points that fit. Without a shape both counts are 0 and the lines stay as they were.
void WriteLaneLines(QDrawWidget* canvas, QShapeLane* shape, IvsLane* lane);
