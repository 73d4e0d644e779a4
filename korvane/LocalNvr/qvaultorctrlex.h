#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include "LocalNvr/localvaultorinfo.h"
#include "meridlogic/imeridlogic.h"

class QFileInfo;
class QChannelManager;
class QDiskmgrEx;
class QRecPlanConfig;
class QVersionInfoWidget;

namespace OrbSdk {
struct DevLogin_Info;
class DevConfig_HardDiskState;
class DevConfig_TimeRecordPlan;
class DevConfigEx_RecordDelay;
class DevConfigEx_RecordPlan;
class DevConfigEx_RemoteSetting;
class DevConfigEx_SettingNormal;
class DevConfigEx_VAULTORHardDiskState;
} // namespace OrbSdk

// The local NVR's control page: name, address, port, state and bound channels over an On/Off switch, and
// the disk, channel, record plan and version tabs. A one-second poll follows the NVR program and device;
// when the NVR becomes reachable it reads the NVR's configuration and hands it to the tabs, and it writes
// back what the tabs ask for. It owns the NVR's configuration records between loads.
class QVaultorCtrlEx : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    static constexpr int kChannels = 32;
    static constexpr int kVersion3 = 0x30000;

    explicit QVaultorCtrlEx(QWidget* parent = nullptr);
    ~QVaultorCtrlEx() override;

    bool FindLocalVaultor();
    void RefreshLocalAddresses();
    bool IsLocalAddress(const QString& address) const;
    void UpdateSwitchState();
    void ShowMainDlg(bool show);
    // 0 when the NVR service answers for the device.
    int QueryVaultorOnline(int64_t id);
    void SetTabsEnabled(bool on);
    // The On/Off flow; false when the operator cancelled.
    bool OnSwitchReleased();

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Reading the NVR's configuration for the tabs.
    void LoadDiskPage();
    void LoadDiskState();
    void LoadChannelPage(bool show);
    void LoadRecordPlans(int64_t deviceId);
    void LoadRecordPlanPage();

    int VersionNumber() const { return m_version; }
    int64_t DeviceId() const { return m_deviceId.load(); }
    const LocalVaultorInfo& NvrInfo() const { return *m_info; }
    QDiskmgrEx* DiskPage() const { return m_diskPage; }
    QChannelManager* ChannelPage() const { return m_channelPage; }
    QRecPlanConfig* RecordPlanPage() const { return m_planPage; }
    QVersionInfoWidget* VersionPage() const { return m_versionPage; }
    const OrbSdk::DevConfigEx_RecordPlan* HeldPlanEx(int channel) const;
    const OrbSdk::DevConfig_TimeRecordPlan* HeldPlan(int channel) const;

    // Removes a file or a whole folder; true when nothing of it is left.
    static bool RemoveRecursively(const QFileInfo& entry);

signals:
    void SignalUpdateDeviceOnlineStatus(int64_t iDevID, bool bOnline, int iErrorCode);
    void SignalAddNotification(QString strMsg);

public slots:
    void DeleteVAULTORIcon();
    quintptr GetSysTrayWnd();
    void OnOnBtnClicked();
    void OnGroupBtnClicked(int id);
    void OnDiskStrategyChanged(int nIndex);
    void OnBindChannelChange(int iCount);
    void OnSaveRecordPlan();
    void OnReleaseDisk(uint8_t disknum);
    void OnReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize);
    void OnUpdateDeviceOnlineStatus(int64_t iDevID, bool bOnline, int iErrorCode);
    void OnAddNotification(QString strMsg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Form;

    void StartVaultorTask();
    bool RunWithWaitDialog(void (QVaultorCtrlEx::*operation)());
    void Reload();
    OrbSdk::DevLogin_Info Login() const;
    std::string IdText() const;
    void Notify(const QString& text);
    bool HasUserRight(const QString& right, bool* queried);
    void CompleteEmptyDays(int channel);
    static void ConvertPlanFromEx(OrbSdk::DevConfig_TimeRecordPlan* plan, const OrbSdk::DevConfigEx_RecordPlan* planEx);
    static void ConvertPlanToEx(OrbSdk::DevConfigEx_RecordPlan* planEx, const OrbSdk::DevConfig_TimeRecordPlan* plan);
    void ReleaseRecords();

    std::unique_ptr<Form> m_ui;
    int m_timerId = 0;
    std::atomic<int64_t> m_deviceId{0};
    int m_currentTab = 0;
    bool m_reloadNeeded = true;
    // A new allocation restarts the NVR: its tabs load again only once it has been seen away and back.
    bool m_restartAwaited = false;
    QElapsedTimer m_restartClock;
    std::atomic<bool> m_busy{false};
    int m_version = kVersion3;
    std::set<QString> m_localAddresses;
    std::unique_ptr<LocalVaultorInfo> m_info;

    QDiskmgrEx* m_diskPage = nullptr;
    QChannelManager* m_channelPage = nullptr;
    QRecPlanConfig* m_planPage = nullptr;
    QVersionInfoWidget* m_versionPage = nullptr;

    OrbSdk::DevConfigEx_RemoteSetting* m_remoteSetting = nullptr;
    OrbSdk::DevConfigEx_SettingNormal* m_settingNormal = nullptr;
    // Whether the held normal settings are the NVR's: a record that could not be read holds reset values,
    // and writing it would replace the NVR's other normal settings.
    bool m_settingNormalRead = false;
    OrbSdk::DevConfigEx_RecordDelay* m_recordDelay = nullptr;
    OrbSdk::DevConfig_HardDiskState* m_diskState = nullptr;
    OrbSdk::DevConfigEx_VAULTORHardDiskState* m_diskStateEx = nullptr;
    OrbSdk::DevConfig_TimeRecordPlan* m_plans[kChannels] = {};
    OrbSdk::DevConfigEx_RecordPlan* m_plansEx[kChannels] = {};
};
