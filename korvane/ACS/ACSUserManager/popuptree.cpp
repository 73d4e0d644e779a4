#include "ACS/ACSUserManager/popuptree.h"

#include <QHeaderView>
#include <QTreeWidget>

void SetUpPopupTree(QTreeWidget* tree)
{
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    tree->setAnimated(true);
    tree->setFocusPolicy(Qt::ClickFocus);
    tree->hide();
}
