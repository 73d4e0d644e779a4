#pragma once

#include "meridmodel/devicetreemodelbase.h"

namespace MeridModel {

// The channel tree by region: the default region (kind 1, id 0) with every device's channels (kind 2).
// Mode as in GroupTreeModel.
class RegionTreeModel : public DeviceTreeModelBase
{
    Q_OBJECT
public:
    RegionTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent = nullptr);

protected:
    void Build() override;
};

} // namespace MeridModel
