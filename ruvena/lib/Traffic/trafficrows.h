#pragma once
// The rows of the traffic pages' scene and rule tables.
#include <algorithm>
#include <functional>
#include <iterator>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Pages/rulerowwidgets.h"

struct NormalRuleItem;
class QTableWidget;

// A one-column table of rows: its header fixed, not clickable, filling the width; one row selected at a time.
void InitRowTable(QTableWidget* table);

// Gives rule (the current row's; null: none) and the current row's widget the name typed for it.
void RenameCurrentRule(QTableWidget* rules, NormalRuleItem* rule, const QString& name);

// The data a rule row widget holds for rule, the page's own rule object.
qlonglong RuleRowData(const void* rule);

// The address of the rule a row's widget holds as RuleRowData; 0 without a table or such a row.
quintptr RuleRowAddress(QTableWidget* rules, int row);

// The rule (of the page's own rule type) a row's widget holds as RuleRowData; null without one.
template <typename Rule>
Rule* RuleOfRow(QTableWidget* rules, int row)
{
    const quintptr address = RuleRowAddress(rules, row);
    return address ? reinterpret_cast<Rule*>(address) : nullptr;
}

// Makes the widget of row (which must have one) hold data instead.
void SetRuleRowData(QTableWidget* rules, int row, const QVariant& data);

// Puts rule, newly made for the type chosen for old, in old's row of rules and in old's place in list (at its
// end when old is not there): of old, only the name and the enable state carry over. Old is the caller's.
template <typename Rule>
void PutRetypedRule(QTableWidget* rules, int row, QList<Rule*>& list, Rule* old, Rule* rule)
{
    rule->strName = old->strName;
    rule->bEnable = old->bEnable;
    SetRuleRowData(rules, row, RuleRowData(rule));
    const int at = list.indexOf(old);
    if (at >= 0)
        list[at] = rule;
    else
        list.append(rule);
}

// Removes row (the table deletes its widget) and numbers the widgets of the later rows one lower.
void RemoveRuleTableRow(QTableWidget* rules, int row);

// The names the rule row widgets show, in row order; an empty one for a row without a widget.
QStringList RuleRowNames(QTableWidget* rules);

// Why the rule shown in previousRow may not be left with name (its name field): empty (only for a row that
// was shown), or the name of another row; an empty text when it may.
QString RuleLeaveRefusal(QTableWidget* rules, int previousRow, const QString& name);

// Why the scene names of the rows 0..rows-1 (nameAt(row)) may not stand: the checked row's (every row's when
// row < 0) is empty or repeats another row's; an empty text when they may.
QString SceneNameRefusal(int rows, const std::function<QString(int row)>& nameAt, int row);

// The first of "Scene1" .. "Scene<most>" that taken refuses; empty when all are taken.
QString FreeSceneName(int most, const std::function<bool(const QString&)>& taken);

// The same among "Rule1" .. "Rule<most>".
QString FreeRuleName(int most, const std::function<bool(const QString&)>& taken);

// The first of "Rule1" .. "Rule<most>" that no rule (an item with strName) of rules has.
template <typename Rules>
QString FreeRuleNameAmong(int most, const Rules& rules)
{
    return FreeRuleName(most, [&rules](const QString& name) {
        return std::any_of(std::begin(rules), std::end(rules),
                           [&name](const auto* rule) { return rule->strName == name; });
    });
}

// Whether the scene of one of the rows 0..rows-1 matches (sceneAt(row): the row's scene, or null).
template <typename SceneAt, typename Match>
bool AnyRowScene(int rows, SceneAt sceneAt, Match match)
{
    for (int row = 0; row < rows; ++row)
        if (const auto* scene = sceneAt(row); scene && match(*scene))
            return true;
    return false;
}

// The first of "Scene1" .. "Scene<most>" that no scene of the rows 0..rows-1 (items with strName) has.
template <typename SceneAt>
QString FreeSceneNameOfRows(int most, int rows, SceneAt sceneAt)
{
    return FreeSceneName(most, [&](const QString& name) {
        return AnyRowScene(rows, sceneAt, [&name](const auto& scene) { return scene.strName == name; });
    });
}

// The first preset 1..most that no scene of the rows 0..rows-1 (items with the preset in nId) has; 0 when
// all are taken.
template <typename SceneAt>
int FreeScenePresetOfRows(int most, int rows, SceneAt sceneAt)
{
    for (int id = 1; id <= most; ++id)
        if (!AnyRowScene(rows, sceneAt, [id](const auto& scene) { return scene.nId == id; }))
            return id;
    return 0;
}
