/*
 * Deletes the rule's shapes, which needs QIShapeBase as a complete type.
 */
#include "Pages/normalruleitem.h"

#include "Drawing/qishapebase.h"

NormalRuleItem::~NormalRuleItem()
{
    qDeleteAll(shapes);
}
