#include "Traffic/ruleleave.h"

#include <QString>
#include <QTableWidget>

#include "Drawing/qshapeoperator.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"

bool MayLeaveRuleRow(QTableWidget* rules, int previousRow, const QString& name, const QShapeOperator& rule,
                     QWidget* parent, const std::function<void()>& restore)
{
    if (rule.IsDrawing()) {
        restore();
        return false;
    }
    const QString message = RuleLeaveRefusal(rules, previousRow, name);
    if (!message.isEmpty()) {
        restore();
        ShowIvsMessage(2, message, parent);
        return false;
    }
    return true;
}

bool MayLeaveCurrentRuleRow(QTableWidget* rules, const QString& name, QWidget* parent)
{
    const int current = rules->currentRow();
    if (current < 0)
        return true;
    const QString refusal = RuleLeaveRefusal(rules, current, name);
    if (!refusal.isEmpty()) {
        ShowIvsMessage(2, refusal, parent);
        return false;
    }
    return true;
}
