#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QMap>
#include <QScopedPointer>
#include <QString>

#include "ACS/ACSAuthorityManager/acsdoorsectionowner.h"
#include "ACS/ACSAuthorityManager/acsdoorwrite.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "lxgui/lxcustomdialog.h"

class AcsDoorSectionMethodSet;
class QTimer;
class RightManagerAnalyse;
class WaitingWidget;
struct AcsDoorSetParameterForm;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}
namespace OrbSdk {
class DevConfigEx_Base;
class DevConfigEx_DoorCfg;
class IORBSDKDevConfig;
class ORBSDKCBMessage;
}

// What the door parameter dialog borrows; none is owned. A null device-configuration module leaves the
// dialog unable to read or write a door (it then never shows); a null notifier raises no notifications.
struct AcsDoorSetServices
{
    RightManagerAnalyse* rightManager = nullptr;
    MeridLogic::IDeviceManager* deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* treeExpand = nullptr;
    OrbSdk::IORBSDKDevConfig* devConfig = nullptr;
    // Desktop notification: title, content, kind (1 text only).
    std::function<void(const QString&, const QString&, int)> notify;
    // A read or write the controller never answers ends after this long. An answer to a write that comes
    // later is still read: until then the door's time zones keep their slots, old and new.
    int readTimeoutSeconds = 20;
    int writeTimeoutSeconds = 20;
};

// "Door Set-<name>": the parameters one door keeps on its controller. The record is read from the
// controller before the dialog shows, edited here (the weekly sections in their own dialog) and written
// back on OK; the authority database's time-zone slots, holiday mark, reader record and door time groups
// then follow what the controller took. One dialog serves every door its opener hands it.
class AcsDoorSetParameter : public LXGUI::LXCustomDialog, public AcsDoorSectionOwner
{
    Q_OBJECT
public:
    // While a write is unanswered, its door's record is read back this often: the record tells which one the
    // door follows, and the slot uses of the other go back.
    static constexpr int kUnansweredCheckSeconds = 60;
    // The reads back of one door that wait for their answers at once.
    static constexpr int kMostReadsBack = 4;

    explicit AcsDoorSetParameter(const AcsDoorSetServices& services, QWidget* parent = nullptr);
    ~AcsDoorSetParameter() override;

    // The time zones offered for the door's device, with the slot each holds there.
    void SetTimeZoneList(const std::vector<DeviceTimeZone_t>& zones, int64_t deviceId);
    // Prepares the rows for the door and reads its record; returns once the read was answered or gave up.
    void SetDoorInfo(int doorIndex, int64_t doorId, const QString& name);
    // The sections dialog's OK: its 7 x 4 sections into the held record.
    void ApplyWeekSections() override;
    void SetOkButtonEnable(bool enable);
    void SetOkButtonVisible(bool visible);

    // ----- the exchange with the controller -----
    void ShowCfgInfo(const OrbSdk::DevConfigEx_DoorCfg* record);
    // False, with the 128 message shown, when the device has no slot left for a chosen zone.
    bool GetCfgInfo(OrbSdk::DevConfigEx_DoorCfg* record);
    // Collects and writes the held record; returns once the write was answered or gave up. True only when
    // the controller took the record and the authority database followed it.
    bool ApplyCfg();
    void ReadDoorTimeZoneSlots(OrbSdk::DevConfigEx_DoorCfg* record, int64_t deviceId, uint32_t alwaysOpenZone,
                               uint32_t alwaysCloseZone);

    // What a test reads.
    AcsDoorSetParameterForm* Form() const { return m_pForm.data(); }
    const OrbSdk::DevConfigEx_DoorCfg* HeldRecord() const { return m_pCfgData; }
    WaitingWidget* Waiting() const { return m_pWaiting; }
    AcsDoorSectionMethodSet* SectionsDialog() const { return m_pSectionSet; }
    int FixedHeight() const { return m_nFixedHeight; }
    int DoorIndex() const { return m_nDoorIndex; }
    int64_t DoorId() const { return m_nDoorId; }
    int64_t DeviceId() const { return m_nDeviceId; }
    const QString& PendingSlotText() const { return m_strPendingSlots; }
    const QMap<uint32_t, int>& TimeZoneSlots() const { return m_mapTimeZoneSlot; }
    // Writes whose wait gave up before the controller answered, one a door at most; kept in the authority
    // database, so that a dialog of a later run takes them over.
    const std::vector<AcsDoorWrite>& UnansweredWrites() const { return m_unanswered; }
    // The reads back of unanswered writes still waiting for their answers.
    int PendingReadBacks() const { return static_cast<int>(m_checkReads.size()); }
    QTimer* UnansweredCheckTimer() const { return m_pUnansweredCheck; }

signals:
    void sgnGetInfo(int iCfgType, int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData, int retVal);
    void sgnSetInfo(int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData, int retVal);

public slots:
    void OnBtnClicked();
    void OnGetCfg(int iCfgType, int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData, int retVal);
    void OnSetCfg(int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData, int retVal);
    void OnOpenMethodChanged(int iIndex);
    void OnNameTextChanged(const QString& strText);
    void OnDoorStatusTypeIndexChanged(int index);
    void OnClickOKBtn();
    void OnClickCancelBtn();
    void OnbtnNewHolidayEnableClicked(bool on);
    // Reads back the door of each unanswered write, without showing the dialog.
    void CheckUnansweredWrites();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The module's thread: copies the answer and queues it to the GUI thread.
    static int OnDevConfigCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

    void InitForm();
    void InitConnections();
    void InitValidators();
    void InitMultiDoorList();
    void InitOpenMethodList();
    void LoadDoorCfg();
    void RequestDoorCfg();
    void CenterOnDesktop();
    void ShowTimeZoneChoice(QWidget* box, bool supported, bool enabled, int32_t slotIndex);
    // Slot uses the collection took or gave back, undone when the record is not written after all.
    void UndoCollectionSlots();
    void RefuseSlotLimit();
    // One slot use of the zone on the door's device given back or taken, remembered for the undo; a
    // release of a zone that held no counted slot changes nothing and is not remembered.
    void ReleaseSlotUse(uint32_t timeZoneId);
    int TakeSlotUse(uint32_t timeZoneId, QString* slotList);
    // One time-zone box into a slot index: "Unopened" or disabled gives none, "Unknown" keeps the index.
    enum class ZoneChoice { None, Kept, Chosen };
    ZoneChoice CollectTimeZone(QWidget* box, bool appendKnownSlot, int32_t& index, uint32_t& chosen);
    void ShowReadRecord(const OrbSdk::DevConfigEx_DoorCfg* record);
    void ReadFailed();
    void WriteFailed();
    // The wait gave up on the write just sent: neither its record nor the one before is known to be the
    // door's, so the zones of both keep their slots until the answer comes.
    void WriteUnanswered();
    // The answer to an unanswered write, whenever it comes: the slots of the record the door does not follow
    // go back, and a record taken is followed as on time.
    void SettleLateWrite(std::vector<AcsDoorWrite>::iterator write, int retVal);
    // The door's record, read, settles its unanswered write: taken when it holds what was sent.
    void SettleByRecord(int64_t deviceId, int doorIndex, const OrbSdk::DevConfigEx_DoorCfg& record);
    // The write no longer waits for an answer, here and in the store.
    std::vector<AcsDoorWrite>::iterator ForgetUnanswered(std::vector<AcsDoorWrite>::iterator write);
    // Strikes the row of the door's unanswered write that the write being sent overtakes; false, the operator
    // told and the collection's slot uses handed back, when the store refuses it.
    bool StrikeOvertaken();
    // The same here only (its row is struck already).
    std::vector<AcsDoorWrite>::iterator DropUnanswered(std::vector<AcsDoorWrite>::iterator write);
    // Tells the doors (device, door index) whose kept unanswered write cannot be read.
    void TellUnreadableWrites(const std::vector<std::pair<int64_t, int>>& doors);
    // An outcome, named by the door it is about: "<device>/<door>: <text>".
    void NotifyForDoor(const AcsDoorWrite& write, bool taken, const QString& text);
    // What the write now sent brings into the authority database once taken.
    AcsDoorWrite WriteBeingSent() const;
    // The reader record, the time zones and holiday mark on the device, the door's time groups and its name
    // after the controller took the record.
    void FollowTakenRecord(const AcsDoorWrite& write);
    bool CompleteWrite();
    void Notify(const QString& content);
    void ShowReaderDirection();
    void ShowDoorShown();

    AcsDoorSetServices m_services;
    QScopedPointer<AcsDoorSetParameterForm> m_pForm;
    OrbSdk::DevConfigEx_DoorCfg* m_pCfgData = nullptr;   // owned
    int m_nDoorIndex = 0;
    int64_t m_nDoorId = 0;
    int64_t m_nDeviceId = 0;
    QString m_strOpenedName;

    // ----- slot bookkeeping -----
    uint32_t m_nStoredHoliday = 0;
    uint32_t m_nStoredAlwaysOpen = 0;
    uint32_t m_nStoredAlwaysClose = 0;
    uint32_t m_nChosenHoliday = 0;
    uint32_t m_nChosenAlwaysOpen = 0;
    uint32_t m_nChosenAlwaysClose = 0;
    bool m_bNewSlotRequested = false;
    bool m_bHolidaySelected = false;
    bool m_bFaceHoliday = false;
    int m_nRunningSlot = 0;
    QString m_strPendingSlots;
    // What the last collection did to the device's slot counts, so it can be undone: (zone, +1 taken / -1
    // given back), in order.
    std::vector<std::pair<uint32_t, int>> m_collectionSlotUses;

    WaitingWidget* m_pWaiting = nullptr;
    AcsDoorSectionMethodSet* m_pSectionSet = nullptr;
    bool m_bAlarmEnable = false;
    bool m_bDoorShown = true;
    bool m_bSensorEnable = false;
    bool m_bLockTongueEnable = false;
    bool m_bEntryReaderFirst = true;
    QMap<uint32_t, int> m_mapTimeZoneSlot;
    int m_nFixedHeight = 588;
    bool m_bNewHolidayEnable = false;
    bool m_bCallbackRegistered = false;
    // A read or write was sent and its answer has not come (nor has its wait given up).
    bool m_bReadPending = false;
    bool m_bWritePending = false;
    // The last write was taken and completed.
    bool m_bWriteCompleted = false;
    AcsDoorWrite m_sentWrite;
    std::vector<AcsDoorWrite> m_unanswered;
    QTimer* m_pUnansweredCheck = nullptr;
    // Doors read back for an unanswered write: their answers settle it and show nothing.
    std::vector<std::pair<int64_t, int>> m_checkReads;
};
