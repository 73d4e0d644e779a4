#include "Traffic/rulebuttons.h"

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapeoperator.h"

int ExecRuleDialog(QRuleConfigDialog* dialog, const QList<NormalRuleItem*>& rules)
{
    dialog->SetRuleList(rules);
    dialog->ShowRuleConfig();
    return dialog->exec();
}

void RedrawCurrentShape(QShapeOperator& op)
{
    if (QIShapeBase* shape = op.GetCurrentShape())
        op.StartDrawShape(shape);
}

void RedrawShapes(QShapeOperator& op, const QList<QIShapeBase*>& shapes, bool skipImitations)
{
    for (QIShapeBase* shape : shapes)
        if (!skipImitations || !qobject_cast<QShapeImitater*>(shape))
            op.StartDrawShape(shape);
}
