/*
 * Sends renames of kind 1 to the device manager, succeeding only if it exists and returns 0, and
 * leaves other kinds to DeviceTreeCtrl.
 */
#include "meridcomponent/regiontreectrl.h"

#include "meridlogic/idevicemanager.h"

namespace MeridComponent {

RegionTreeCtrl::RegionTreeCtrl(QWidget* parent) : DeviceTreeCtrl(NodeKinds{1, 0, 2, 3}, parent)
{
}

bool RegionTreeCtrl::CommitRename(int kind, qint64 id, const QString& name)
{
    if (kind == 1)
        return GetDeviceManager() != nullptr && GetDeviceManager()->RenameRegion(id, name.toStdString()) == 0;
    return DeviceTreeCtrl::CommitRename(kind, id, name);
}

} // namespace MeridComponent
