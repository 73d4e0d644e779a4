/*
 * Sends mouse clicks to the small-group selector: SelectGroup picks a group from its pool,
 * CheckNode hands the selector's tree to TreeCheckBox.
 */
#include "support/readergroupclicks.h"

#include <QLabel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidget.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "lxgui/lxtreeview.h"
#include "support/treecheckbox.h"

namespace ReaderGroupClicks {

bool SelectGroup(AccessControlUI::CentralizeGroupSelectWidget* selector, int position)
{
    int shown = 0;
    for (AccessControlUI::CentralizeSmallGroupWidget* group : selector->Pool()) {
        if (group->isHidden())
            continue;
        // Hidden pool entries do not count: with hidden, shown, shown, position 1 is the third
        // entry. The result tells whether the selector took the click.
        if (shown++ == position) {
            QTest::mouseClick(group->Form().lblGroupName, Qt::LeftButton);
            return selector->SelectedGroup() == group;
        }
    }
    return false;
}

bool CheckNode(AccessControlUI::CentralizeGroupSelectWidget* selector, int kind, qint64 id)
{
    return TreeCheckBox::Click(selector->Tree()->Form().treeCentralizeDevice, kind, id);
}

} // namespace ReaderGroupClicks
