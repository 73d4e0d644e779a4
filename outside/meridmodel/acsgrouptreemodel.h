#pragma once

#include <QPointer>

#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/grouptreemodel.h"

namespace MeridModel {

// The device tree of the map editor and the access-control console: groups, their devices and, below each
// device, its video channels, alarm inputs and doors; nodes drag as "GroupTree-DragDrop" like the group
// tree's. The access-control tree given as expand interface keeps the doors in step: when it is rebuilt
// (doors renamed, controllers added) this tree is rebuilt too. A controller of its expand list shows its
// sub-controllers (kind 5; id the controller's, number in TreeRoleSubControlNo, named as the controller
// calls them) with their doors below them instead of the doors themselves; doors on no sub-controller are
// left out.
class ACSGroupTreeModel : public GroupTreeModel
{
    Q_OBJECT
public:
    ACSGroupTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent = nullptr);

    void SetExpandInterface(ACSTreeModelExpand* expand);
    ACSTreeModelExpand* GetExpandInterface() const { return m_expand; }
    // Whether the controller's sub-controller answers; false without an expand interface.
    bool GetSubControlStatus(int64_t deviceId, int subControlNo) const;

protected:
    bool ShowsChannelKind(int channelKind) const override;
    void AppendDeviceChildren(QStandardItem* deviceItem, const MeridLogic::LogicDeviceInfo& device,
                              bool online) override;

private:
    QPointer<ACSTreeModelExpand> m_expand;
};

} // namespace MeridModel
