/*
 * Both functions press on the picker's line edit, wait for the popup and then for the node in its
 * tree model, and click the node there. PickTreeNode judges the click by whether the popup closes
 * and leaves it closed; ClickTreeNodeOnce returns right after the click and leaves the popup as
 * the picker left it.
 */
#include "support/controllerpick.h"

#include <QLineEdit>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "facetta/vocombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/shownnode.h"

bool PickTreeNode(AcsComboBoxTreeCtrl* picker, const QString& text)
{
    QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    QTreeView* tree = picker->Popup()->GetTreeCtrl();
    const QModelIndex index = WaitForShownNode(tree->model(), text);
    bool picked = false;
    if (index.isValid()) {
        // visualRect is empty for a node under a collapsed parent, and one scrolled out of view
        // cannot be hit, so both are settled before the click.
        tree->expandAll();
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        picked = QTest::qWaitFor([&] { return !picker->Popup()->isVisible(); }, KorvaneTest::WaitMs(1000));
    }
    // Reached after a refused click or a missing node too, so the next pick starts from a closed
    // popup.
    picker->ShowTreePopup(false);
    return picked;
}

bool ClickTreeNodeOnce(AcsComboBoxTreeCtrl* picker, const QString& text)
{
    if (!picker->Popup()->isVisible())
        QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    QTreeView* tree = picker->Popup()->GetTreeCtrl();
    const QModelIndex index = WaitForShownNode(tree->model(), text);
    if (!index.isValid())
        return false;
    tree->expandAll();
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    return true;
}
