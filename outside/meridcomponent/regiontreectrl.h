#pragma once

#include "meridcomponent/devicetreectrl.h"

namespace MeridComponent {

// The region tree control: regions (kind 1), channels (2), e-maps (3). A renamed region goes to the device
// logic's RenameRegion; hidden devices and black-listed device types leave their channels out.
class RegionTreeCtrl : public DeviceTreeCtrl
{
    Q_OBJECT
public:
    explicit RegionTreeCtrl(QWidget* parent = nullptr);

protected:
    bool CommitRename(int kind, qint64 id, const QString& name) override;
};

} // namespace MeridComponent
