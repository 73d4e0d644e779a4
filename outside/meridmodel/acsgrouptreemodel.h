#pragma once

#include <QPointer>

#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/grouptreemodel.h"

namespace MeridModel {

// The device tree of the map editor: groups, their devices and, below each device, its video channels,
// alarm inputs and doors; nodes drag as "GroupTree-DragDrop" like the group tree's. The access-control
// tree given as expand interface keeps the doors in step: when it is rebuilt (doors renamed, controllers
// added) this tree is rebuilt too.
class ACSGroupTreeModel : public GroupTreeModel
{
    Q_OBJECT
public:
    ACSGroupTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent = nullptr);

    void SetExpandInterface(ACSTreeModelExpand* expand);
    ACSTreeModelExpand* GetExpandInterface() const { return m_expand; }

protected:
    bool ShowsChannelKind(int channelKind) const override;

private:
    QPointer<ACSTreeModelExpand> m_expand;
};

} // namespace MeridModel
