#pragma once

#include <QPointer>

#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/regiontreemodel.h"

namespace MeridModel {

// The region tree of the access-control console: regions, their video channels and doors (kind 2) and
// their e-maps (kind 3). Like ACSGroupTreeModel it is rebuilt whenever the access-control tree given as
// expand interface is.
class ACSRegionTreeModel : public RegionTreeModel
{
    Q_OBJECT
public:
    ACSRegionTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent = nullptr);

    void SetExpandInterface(ACSTreeModelExpand* expand);
    ACSTreeModelExpand* GetExpandInterface() const { return m_expand; }

protected:
    bool ShowsChannelKind(int channelKind) const override;

private:
    QPointer<ACSTreeModelExpand> m_expand;
};

} // namespace MeridModel
