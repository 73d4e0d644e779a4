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
    RefreshAlongWith(m_expand, expand);
    m_expand = expand;
}

bool ACSRegionTreeModel::ShowsChannelKind(int channelKind) const
{
    return channelKind == MeridLogic::ChannelDoor || RegionTreeModel::ShowsChannelKind(channelKind);
}

} // namespace MeridModel
