#pragma once
// The rule types a traffic page's scene offers, as its capability entries list them: the rule-type box shows
// them in that order and keeps each one's entry index as its data.
class QComboBox;
struct IvsAnalyseCaps;
struct IvsSceneCaps;

// The scene's rule capability entries in use; 0 without capabilities.
int RuleCapsCount(const IvsSceneCaps* caps);

// The rule type of entry capIndex; 0 for an index outside the entries in use.
int RuleCapsType(const IvsSceneCaps* caps, int capIndex);

// The index of the first entry in use of ruleType; -1 for none.
int RuleCapsIndexOf(const IvsSceneCaps* caps, int ruleType);

// The most rules one scene may hold; 0 without capabilities.
int MaxSceneRules(const IvsAnalyseCaps* caps);

// Fills box, cleared first, with the name of each entry's type, the entry's index its data. The page keeps
// its type handler off meanwhile: the box's current item changes.
void FillRuleTypeBox(QComboBox* box, const IvsSceneCaps* caps);
