#include "meridmodel/acsgrouptreemodel.h"

#include "meridmodel/acstreemodelexpand.h"

namespace MeridModel {

ACSGroupTreeModel::ACSGroupTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : GroupTreeModel(deviceManager, mode, parent)
{
    // The base built the tree before this class's channel kinds applied.
    Refresh();
}

void ACSGroupTreeModel::SetExpandInterface(ACSTreeModelExpand* expand)
{
    if (m_expand != nullptr)
        disconnect(m_expand, nullptr, this, nullptr);
    m_expand = expand;
    if (expand != nullptr)
        connect(expand, &DeviceTreeModelBase::sgnRefreshed, this, &DeviceTreeModelBase::Refresh);
}

bool ACSGroupTreeModel::ShowsChannelKind(int channelKind) const
{
    return channelKind == MeridLogic::ChannelVideo || channelKind == MeridLogic::ChannelAlarmInput ||
           channelKind == MeridLogic::ChannelDoor;
}

} // namespace MeridModel
