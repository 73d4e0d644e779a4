/*
 * Turns mouse releases on the tree into two signals, one carrying the item under the pointer and
 * one for a left release on empty space, before the normal tree handling runs.
 */
#include "ACS/ACSUserManager/acstreewidget.h"

#include <QMouseEvent>

#include "facetta/vudevefun.h"

ACSTreeWidget::ACSTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSTreeWidget.css"), QStringLiteral("theme1/ACS"));
}

ACSTreeWidget::~ACSTreeWidget() = default;

void ACSTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Mouse events of an item view arrive in viewport coordinates, which is what itemAt expects.
    QTreeWidgetItem* item = itemAt(event->pos());
    if (event->button() == Qt::LeftButton) {
        if (item)
            emit sgnclickTree(item, true);
        else
            emit sgnClickNull();
    } else if (event->button() == Qt::RightButton) {
        emit sgnclickTree(item, false);
    }
    // Receivers hear of the release before Qt's own handling (itemClicked and the like).
    QTreeWidget::mouseReleaseEvent(event);
}
