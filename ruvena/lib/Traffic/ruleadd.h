#pragma once
// The limits a multi-scene traffic page keeps when a rule is added to the scene shown: no rule is added
// while one is drawn, and neither the scene nor the device may hold more rules than it takes.
class QShapeOperator;
class QWidget;

// The rules there are and may be, in the scene shown and on the device.
struct RuleAddCounts
{
    int nSceneRules = 0;
    int nMaxSceneRules = 0;
    int nAllRules = 0;
    int nMaxAllRules = 0;
};

// Whether a new rule may join the scene's: not while op draws, not without a rule type to offer (said to no
// one), nor once the scene or the device holds its most rules. Each refusal but the silent one is shown to
// parent.
bool MayAddSceneRule(const QShapeOperator& op, bool typesOffered, const RuleAddCounts& counts, QWidget* parent);
