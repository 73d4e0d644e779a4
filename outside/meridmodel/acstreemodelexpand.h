#pragma once

#include <QHash>
#include <QStringList>

#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/devicetreemodelbase.h"

namespace MeridModel {

// A sub-controller as the card and fingerprint pages list its readers: each door with the numbers of its
// readers as decimal texts (entry and exit on a two-way sub-controller, else one).
struct ACSSubControlDoor_t
{
    int doorNo = 0;            // channel number of the door on the controller
    QStringList readers;
};
struct ACSSubControlInfo_t
{
    int number = 0;
    QString name;
    bool online = false;
    bool bidirectional = false;
    std::vector<ACSSubControlDoor_t> doors;
};

// The access-control tree: the access-control controllers (kind 2, type code 12) with their doors
// (kind 3, channel type 6). It also answers what the console asks about the controllers whose doors sit on
// sub-controllers (the expand list): which doors exist there, on which sub-controller, whether that answers
// and whether its doors are two-way. The sub-controllers are read again whenever the tree is rebuilt.
// GUI thread only.
class ACSTreeModelExpand : public DeviceTreeModelBase
{
    Q_OBJECT
public:
    using tagACSSubControlInfo = ACSSubControlInfo_t;

    ACSTreeModelExpand(MeridLogic::IDeviceManager* deviceManager, MeridLogic::IAccessControl* accessControl,
                       MeridLogic::IAlarmManager* alarmManager, QObject* parent = nullptr);

    MeridLogic::IAccessControl* GetAccessControl() const { return m_accessControl; }
    MeridLogic::IAlarmManager* GetAlarmManager() const { return m_alarmManager; }

    // Whether the tree lists sub-controllers for the controller.
    bool DeviceIsInExpandList(int64_t deviceId) const;
    // Every controller of the expand list (the centralised ones), in the device manager's order.
    void GetAllInExpandListDevice(std::vector<int64_t>& deviceIds) const;
    // The door (channel number) a reader of a centralised controller serves, the readers counted as
    // GetReadersOfSubControl counts them; first tells whether it is the door's first reader. -1 (first
    // false) for a reader no door has or a controller outside the expand list.
    int GetCentralDoorNo(int64_t deviceId, int readerNo, bool& first) const;
    // The controller's sub-controllers as last read (empty outside the expand list).
    std::vector<MeridLogic::SubControlInfo> GetSubControls(int64_t deviceId) const;
    // Whether the door (channel number) hangs on one of the controller's sub-controllers.
    bool IsExitsDoor(int64_t deviceId, int doorNo) const;
    // The number of the sub-controller the door hangs on; -1 when none does.
    int GetSubControlNo(int64_t deviceId, int doorNo) const;
    // Whether the sub-controller answers (false for one the controller does not have).
    bool GetSubControlStatus(int64_t deviceId, int subControlNo) const;
    // Whether the door's sub-controller has an entry and an exit reader on its doors.
    bool SubControlIsBidirection(int64_t deviceId, int doorNo) const;
    // Whether a controller's own doors all have an entry and an exit reader.
    bool IsBidirectionDevice(int64_t deviceId) const;
    // Whether the controller keeps face data the client can draw.
    bool IsSupportFaceData(int64_t deviceId) const;
    // Whether the controller takes face photos with its cards, is a first-chip controller, or a gate-lane
    // controller.
    bool IsSupportFacePhoto(int64_t deviceId) const;
    bool IsFirstChipBsc(int64_t deviceId) const;
    bool IsAsg(int64_t deviceId) const;
    // Whether the controller has the reduced door form with its short open-method list, or the older
    // open-method list.
    bool IsPek(int64_t deviceId) const;
    bool IsOldRuf(int64_t deviceId) const;
    // Whether the device belongs to the ZRN family: its type text holds "ZRN".
    bool IsZrn(int64_t deviceId) const;
    // Door readers: the reader numbers of the door on its sub-controller, counted from 1 over the controller
    // in sub-controller order (two per door of a two-way sub-controller, else one); empty when no
    // sub-controller has the door.
    std::vector<int> GetReadersOfSubControl(int64_t deviceId, int doorNo) const;
    // The same into a list (emptied first); false when no sub-controller has the door.
    bool GetReadersOfSubControl(int64_t deviceId, int doorNo, std::vector<int>& readers) const;
    // The controller's sub-controllers as last read, with their doors and reader numbers. False for a
    // controller outside the expand list (the list is then empty).
    bool GetSubControlInfo(int64_t deviceId, std::vector<ACSSubControlInfo_t>& subControls) const;
    // One sub-controller of the controller as last read; false when the tree lists no such one.
    bool GetSubControlInfo(int64_t deviceId, int subControlNo, ACSSubControlInfo_t& subControl) const;
    // Has the controller's sub-controllers hand their offline logs to the controller: each reports through
    // SignalStopSyncSubOfflineLog (false for one that does not answer), then SignalSyncSubOfflineLogFinshed
    // tells the controller is done, both later on the GUI thread. False for a controller outside the expand
    // list (nothing is reported then).
    bool SyncSubControlRecord(int64_t deviceId);

signals:
    // A controller of the expand list changed: it was listed anew, or a sub-controller's state or its
    // doors changed.
    void SignalRefreshDeviceStatusItem(int64_t deviceId);
    void SignalStopSyncSubOfflineLog(int64_t deviceId, int subControlNo, bool ok);
    void SignalSyncSubOfflineLogFinshed(int64_t deviceId);

protected:
    void Build() override;
    // The doors only.
    bool ShowsChannelKind(int channelKind) const override;

private:
    MeridLogic::ControllerAbility_t AbilityOf(int64_t deviceId) const;
    const MeridLogic::SubControlInfo* SubControlOfDoor(int64_t deviceId, int doorNo) const;

    MeridLogic::IAccessControl* m_accessControl;
    MeridLogic::IAlarmManager* m_alarmManager;
    QHash<int64_t, std::vector<MeridLogic::SubControlInfo>> m_subControls;
    std::vector<int64_t> m_expandOrder;  // the keys of m_subControls in the device manager's order
};

} // namespace MeridModel
