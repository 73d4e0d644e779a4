#pragma once

#include <QtGlobal>

namespace AccessControlUI {
class CentralizeGroupSelectWidget;
}

// The small-group selector of a centralized controller as the operator uses it: a click on a shown group
// selects it, a click on a tree node's check box puts the node into the selected group.
namespace ReaderGroupClicks {
// The position-th group in use (from 0); false when there is none.
bool SelectGroup(AccessControlUI::CentralizeGroupSelectWidget* selector, int position);
// The check box of the node of that kind and id; false when the tree does not show it.
bool CheckNode(AccessControlUI::CentralizeGroupSelectWidget* selector, int kind, qint64 id);
} // namespace ReaderGroupClicks
