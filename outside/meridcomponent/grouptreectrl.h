#pragma once

#include "meridcomponent/devicetreectrl.h"

namespace MeridComponent {

// The device group tree control: groups (kind 1), devices (2), channels (3), e-maps (4). A renamed group
// goes to the device logic's RenameGroup.
class GroupTreeCtrl : public DeviceTreeCtrl
{
    Q_OBJECT
public:
    explicit GroupTreeCtrl(QWidget* parent = nullptr);

protected:
    bool CommitRename(int kind, qint64 id, const QString& name) override;
};

} // namespace MeridComponent
