#pragma once

#include "meridlogic/ilogicmodules.h"
#include "meridmodel/devicetreemodelbase.h"

namespace MeridModel {

// The access-control tree: the access-control controllers (kind 2, type code 12) with their doors
// (kind 3, channel type 6).
class ACSTreeModelExpand : public DeviceTreeModelBase
{
    Q_OBJECT
public:
    ACSTreeModelExpand(MeridLogic::IDeviceManager* deviceManager, MeridLogic::IAccessControl* accessControl,
                       MeridLogic::IAlarmManager* alarmManager, QObject* parent = nullptr);

    MeridLogic::IAccessControl* GetAccessControl() const { return m_accessControl; }
    MeridLogic::IAlarmManager* GetAlarmManager() const { return m_alarmManager; }

protected:
    void Build() override;
    // The doors only.
    bool ShowsChannelKind(int channelKind) const override;

private:
    MeridLogic::IAccessControl* m_accessControl;
    MeridLogic::IAlarmManager* m_alarmManager;
};

} // namespace MeridModel
