/*
 * Sends renames of kind 1 to RenameGroup, where a missing manager or non-zero result counts as
 * refusal, and leaves other kinds to the base class.
 */
#include "meridcomponent/grouptreectrl.h"

#include "meridlogic/idevicemanager.h"

namespace MeridComponent {

GroupTreeCtrl::GroupTreeCtrl(QWidget* parent) : DeviceTreeCtrl(NodeKinds{1, 2, 3, 4}, parent)
{
}

bool GroupTreeCtrl::CommitRename(int kind, qint64 id, const QString& name)
{
    if (kind == 1)
        return GetDeviceManager() != nullptr && GetDeviceManager()->RenameGroup(id, name.toStdString()) == 0;
    return DeviceTreeCtrl::CommitRename(kind, id, name);
}

} // namespace MeridComponent
