#include "meridmodel/acsregiontreemodel.h"

namespace MeridModel {

ACSRegionTreeModel::ACSRegionTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : RegionTreeModel(deviceManager, mode, parent)
{
    // The base built the tree before this class's channel kinds applied.
    Refresh();
}

void ACSRegionTreeModel::SetExpandInterface(ACSTreeModelExpand* expand)
{
    if (m_expand != nullptr)
        disconnect(m_expand, nullptr, this, nullptr);
    m_expand = expand;
    if (expand != nullptr)
        connect(expand, &DeviceTreeModelBase::sgnRefreshed, this, &DeviceTreeModelBase::Refresh);
}

bool ACSRegionTreeModel::ShowsChannelKind(int channelKind) const
{
    return channelKind == MeridLogic::ChannelDoor || RegionTreeModel::ShowsChannelKind(channelKind);
}

} // namespace MeridModel
