#pragma once
// The shapes of a U-turn rule on the traffic pages that bind it to a lane of its scene: first the imitation
// of its lane, then its pre, middle and confirm lines.
#include <optional>

#include <QList>
#include <QString>

class IvsRuleRecord;
class QDrawWidget;
class QIShapeBase;

// New shapes (the caller's) of a U-turn rule with record on canvas, the imitation showing lane (may be null);
// each line is drawn from at most pointsRead of its stored points.
QList<QIShapeBase*> NewUturnShapes(QDrawWidget* canvas, IvsRuleRecord& record, QIShapeBase* lane, int pointsRead);

// Shows lane (null: none) in the lane imitation of a U-turn rule's shapes.
void SetUturnLane(const QList<QIShapeBase*>& shapes, QIShapeBase* lane);

// The lane number a U-turn rule with record has after its parameter name took value (an empty name: after
// the rule dialog closed, the record's own); none for a parameter that is no lane.
std::optional<int> UturnLaneAfterChange(const QString& name, int value, const IvsRuleRecord& record);
