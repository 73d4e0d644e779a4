/*
 * Joins map id, scale and centre with '$', such as 7$1.250$640.00$360.00.
 */
#include "Emap/qemapview.h"

QString QEmapView::GetViewPosition() const
{
    const QPointF centre = GetViewCentre();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(GetMapId())
        .arg(GetScale(), 0, 'f', 3)
        .arg(centre.x(), 0, 'f', 2)
        .arg(centre.y(), 0, 'f', 2);
}
