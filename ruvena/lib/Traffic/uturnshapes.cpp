/*
 * Builds the shape list of a U-turn rule and keeps its lane imitation current. The order of the
 * list is a contract: NewUturnShapes puts the imitation first, and SetUturnLane looks for it only
 * there. UturnLaneAfterChange works out the lane number from a changed parameter or from the
 * record.
 */
#include "Traffic/uturnshapes.h"

#include <algorithm>

#include <QCoreApplication>

#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapeline.h"
#include "Records/ivsrulerecord.h"
#include "Records/ivstrafficrules.h"
#include "Vudeve/ivsshapefactory.h"

QList<QIShapeBase*> NewUturnShapes(QDrawWidget* canvas, IvsRuleRecord& record, QIShapeBase* lane, int pointsRead)
{
    // The index i picks both the name and the record's line, so this order must match that of
    // RuleUturnLine.
    static const char* const kLineNames[3] = {QT_TRANSLATE_NOOP("UturnShapes", "PreLine"),
                                              QT_TRANSLATE_NOOP("UturnShapes", "MiddleLine"),
                                              QT_TRANSLATE_NOOP("UturnShapes", "ConfirmLine")};
    auto* imitation = new QShapeImitater;
    imitation->SetImitatedShape(lane);
    QList<QIShapeBase*> shapes{imitation};
    for (int i = 0; i < 3; ++i) {
        const IvsPolygon* line = RuleUturnLine(record, i);
        // A stored count of 5 with pointsRead 2 gives 2 points. pointsRead must not be negative,
        // since std::clamp needs its lower bound at or below its upper one.
        QShapeLine* shape = CreateLineShape(canvas, line ? line->points : nullptr,
                                            line ? std::clamp(line->nPointCount, 0, pointsRead) : 0);
        shape->SetName(QCoreApplication::translate("UturnShapes", kLineNames[i]));
        shape->SetMaxPointCount(2);
        shapes << shape;
    }
    return shapes;
}

void SetUturnLane(const QList<QIShapeBase*>& shapes, QIShapeBase* lane)
{
    // An empty list, or a first shape of another type, is left as it is.
    if (auto* imitation = shapes.isEmpty() ? nullptr : qobject_cast<QShapeImitater*>(shapes.first()))
        imitation->SetImitatedShape(lane);
}

std::optional<int> UturnLaneAfterChange(const QString& name, int value, const IvsRuleRecord& record)
{
    if (name == QLatin1String("nLane"))
        return value;
    if (name.isEmpty())
        return RuleLane(record);
    return std::nullopt;
}
