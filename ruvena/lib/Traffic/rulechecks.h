#pragma once
// The checks the traffic pages make of a scene's rule table before it is left or written: the rules' names,
// and the lane numbers of the rules bound to lanes. Each gives the refusal to show, so that every page keeps
// its own way of showing it.
#include <climits>

#include <QList>
#include <QString>
#include <QStringList>

// Why rules with names (in row order) may not stay so: an empty name, or a name a later row has as well,
// whichever a walk down the rows meets first; an empty text when they may.
QString RuleNamesRefusal(const QStringList& names);

// A rule bound to a lane, as the lane check sees it.
struct LaneBoundRule
{
    int nRuleType = 0;
    int nLane = -1;   // below 0: no lane number
    QString strName;
};

// How a page binds rules to its lanes.
struct RuleLaneLimits
{
    int nLaneCount = 0;              // the lanes of the scene
    int nLaneLimit = INT_MAX;        // lane numbers from this one up are not there either
    bool bNoLaneRefused = false;     // a rule without a lane number is refused as one whose lane is not there
    int nDrawnLaneType = 0;          // a type that needs a lane drawn, not a lane number of its own (0: none)
};

// Why rules (in row order) may not go with the scene's lanes: of each type, taken in the order of its first
// rule, no two rules may have one lane and each lane number must be one the scene has; a rule of the drawn-lane
// type needs a lane at least. An empty text when they may.
QString RuleLanesRefusal(const QList<LaneBoundRule>& rules, const RuleLaneLimits& limits);
