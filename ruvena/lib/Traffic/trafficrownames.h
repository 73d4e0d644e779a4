#pragma once
// Names in the dome pages' scene and rule tables.
#include <functional>

#include <QString>

class QTableWidget;

// Why the rule shown in previousRow may not be left with name (its name field): empty (only for a row that
// was shown), or the name of another row; an empty text when it may.
QString RuleLeaveRefusal(QTableWidget* rules, int previousRow, const QString& name);

// The first of "Scene1" .. "Scene<most>" that taken refuses; empty when all are taken.
QString FreeSceneName(int most, const std::function<bool(const QString&)>& taken);
