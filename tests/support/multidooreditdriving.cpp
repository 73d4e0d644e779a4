/*
 * Drives the interlock editor with mouse events: Pick takes the controller from the drop-down
 * tree, SelectGroup makes a door group current, and TickDoor clicks a door's check box. Since a
 * tick goes to the group selected at that moment, SelectGroup has to come before TickDoor when
 * another group is meant. Pick and TickDoor report success, while SelectGroup and PressOk just
 * send their click.
 */
#include "support/multidooreditdriving.h"

#include <QPushButton>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidget.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/shownnode.h"
#include "support/treecheckbox.h"

namespace MultiDoorEditDriving {

bool Pick(MultiDoorEditWidget* dialog, const QString& controller)
{
    AcsComboBoxTreeCtrl* picker = dialog->Form().cmbDoorSelect;
    QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
    // The tree is used only once the pop-up is on screen, as the click below needs laid-out rows.
    if (!QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    MeridComponent::GroupTreeCtrl* tree = picker->Popup()->GetTreeCtrl();
    const QModelIndex index = WaitForShownNode(tree->model(), controller);
    if (!index.isValid())
        return false;
    const int64_t before = dialog->CurrentDevice();
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    // The editor's own device is compared, not the picker's, so a choice the editor turned down is
    // false. Picking the controller it already has is false too, because nothing changes.
    return dialog->CurrentDevice() != before && dialog->CurrentDevice() > 0;
}

bool TickDoor(MultiDoorEditWidget* dialog, int door)
{
    AccessControlUI::CentralizeGroupSelectWidget* groups = dialog->Form().CentralizeMDModel->GroupSelect();
    QTreeView* tree = groups->Tree()->Form().treeCentralizeDevice;
    // A row inside a collapsed branch has no rectangle to click, so the tree is opened first.
    tree->expandAll();
    return TreeCheckBox::Click(tree, AccessControlUI::CentralizeTreeWidget::KindDoor, door);
}

void SelectGroup(MultiDoorEditWidget* dialog, int place)
{
    // The place must be one that exists in the pool.
    AccessControlUI::CentralizeGroupSelectWidget* groups = dialog->Form().CentralizeMDModel->GroupSelect();
    QTest::mouseClick(groups->Pool().at(place)->Form().lblGroupName, Qt::LeftButton);
}

void PressOk(MultiDoorEditWidget* dialog)
{
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

} // namespace MultiDoorEditDriving
