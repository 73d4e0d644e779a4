#pragma once
// What the rule buttons of a traffic page's rules tab do alike on every page: the rule dialog over the
// scene's rules, drawing the current shape again, and drawing a rule's shapes afresh.
#include <QList>

class QIShapeBase;
class QRuleConfigDialog;
class QShapeOperator;
struct NormalRuleItem;

// Opens dialog on rules (its pages list them) and gives its result: 1 when accepted.
int ExecRuleDialog(QRuleConfigDialog* dialog, const QList<NormalRuleItem*>& rules);

// The page's rules as the rule dialog takes them.
template <typename Rule>
QList<NormalRuleItem*> DialogRules(const QList<Rule*>& rules)
{
    QList<NormalRuleItem*> items;
    for (Rule* rule : rules)
        items << rule;
    return items;
}

// Starts drawing the operator's current shape again, if it has one.
void RedrawCurrentShape(QShapeOperator& op);

// Starts drawing each of shapes afresh, but for lane imitations where skipImitations: those have no points of
// their own to draw.
void RedrawShapes(QShapeOperator& op, const QList<QIShapeBase*>& shapes, bool skipImitations);
