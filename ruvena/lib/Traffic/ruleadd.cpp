#include "Traffic/ruleadd.h"

#include <QCoreApplication>

#include "Drawing/qshapeoperator.h"
#include "Vudeve/ivsmessage.h"

bool MayAddSceneRule(const QShapeOperator& op, bool typesOffered, const RuleAddCounts& counts, QWidget* parent)
{
    if (op.IsDrawing()) {
        ShowIvsMessage(2, QCoreApplication::translate("RuleAdd", "Please complete drawing!"), parent);
        return false;
    }
    if (!typesOffered)
        return false;
    if (counts.nSceneRules >= counts.nMaxSceneRules) {
        ShowIvsMessage(2, QCoreApplication::translate("RuleAdd", "Outrun max rule number at the current scene!"),
                       parent);
        return false;
    }
    if (counts.nAllRules >= counts.nMaxAllRules) {
        ShowIvsMessage(2, QCoreApplication::translate("RuleAdd", "Outrun max rule number!"), parent);
        return false;
    }
    return true;
}
