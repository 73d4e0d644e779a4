/*
 * Offers window state by the triple of device id, composite id and window id, and announces wall
 * and device events as Qt signals. Records enter through AddWindowInfo or a successful scenes
 * report in ResponseEvent; the setters only change records that already exist. The window methods
 * take the lock themselves, so callers need none, but two calls in a row are not one atomic step.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <QObject>
#include <QString>

#include "VideoWall/videowallwindowinfo.h"
#include "meridlogic/imeridlogic.h"
#include "wkl/dmutex.h"

namespace MeridLogic {
class IDeviceManager;
class IVideoWallManager;
}

// The page's front of the video-wall logic module: hands the module its two stores, turns the module's and
// the device manager's events (on the library's thread) into signals, and keeps one record per window of
// the wall layout the page shows, changed only under its lock.
class VideoWallManager : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit VideoWallManager(QObject* parent = nullptr);
    // Unregisters the observer, so the device manager and the module should still be valid, or
    // their application pointers null, when this runs.
    ~VideoWallManager() override;

    void SaveVideoWallFile();
    void SavePlanFile();
    QString WallFilePath() const { return m_strWallFilePath; }
    QString PlanFilePath() const { return m_strPlanFilePath; }

    void AddWindowInfo(const VideoWallWindowInfo& info);
    void RemoveWindowInfo(int64_t iDevID, QString strCompositeID, int iWindowID);
    // Has no effect unless iLayoutID equals the current layout.
    void RemoveDeviceWindowInfos(int64_t iDevID, int iLayoutID);
    bool GetWindowCycleStatus(int64_t iDevID, QString strCompositeID, int iWindowID);
    void SetWindowCycleStatus(int64_t iDevID, QString strCompositeID, int iWindowID, bool bCycle);
    int GetWindowWorkMode(int64_t iDevID, QString strCompositeID, int iWindowID);
    void SetWindowWorkMode(int64_t iDevID, QString strCompositeID, int iWindowID, int iWorkMode);
    bool GetWindowAudioStatus(int64_t iDevID, QString strCompositeID, int iWindowID);
    // An empty list does not always leave the tour empty: on some device types the bound source
    // takes its place.
    void SetWindowTourSources(int64_t iDevID, QString strCompositeID, int iWindowID,
                              const std::vector<MeridLogic::VideoWallSource_t>& vecSources);
    void GetWindowTourSources(int64_t iDevID, QString strCompositeID, int iWindowID,
                              std::vector<MeridLogic::VideoWallSource_t>& vecSources);
    void ClearWindowTour(int64_t iDevID, QString strCompositeID, int iWindowID);
    void SetWindowSource(int64_t iDevID, QString strCompositeID, int iWindowID,
                         const MeridLogic::VideoWallSource_t& stSource, bool bResetTour);
    // The getters with an output parameter leave it unchanged when the window has no record.
    void GetWindowSource(int64_t iDevID, QString strCompositeID, int iWindowID,
                         MeridLogic::VideoWallSource_t& stSource);
    void GetWindowPtzState(int64_t iDevID, QString strCompositeID, int iWindowID, PTZStateInfo& state);
    void SetWindowPtzState(int64_t iDevID, QString strCompositeID, int iWindowID, const PTZStateInfo& state);

    // Copies for tests and the page's own checks.
    std::vector<VideoWallWindowInfo> GetWindowInfos();
    int GetCurrentLayoutID();

    // Takes the module's results and reports and is the only place that changes the current
    // layout. It returns 0 whatever the event was.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDeviceOffline(int64_t iDevID);
    // Emitted for both directions despite its name; isOnline tells which one it is.
    void SignalPreviewDeviceOffline(int64_t iDevID, bool isOnline);
    void SignalDeviceUpdateFinished(int64_t iDevID);
    void SignalDeleteDevice(int iResult, int64_t iDevID);
    void SignalLoadAllWall();
    void SignalUpdateAllWall(int64_t iDevID);
    // An iResult of 0 means success. With any other value the list is empty, as it is for
    // SignalGetScene.
    void SignalUpdateWallStatus(int iResult, int64_t iDevID, std::vector<MeridLogic::VideoWallLayoutStatus_t> vecStatus);
    void SignalGetScene(int iResult, int64_t iDevID, int iLayoutID, std::vector<MeridLogic::VideoWallScene_t> vecScene);
    // Also emitted when the change failed, and without a result code.
    void SignalUpdateWindowCycleStatus(int64_t iDevID, QString strCompositeID, int iWindowID);
    void SignalSetWindowWorkMode(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID);
    void SignalUpdateWindowAudioStatus(int iResult, int64_t iDevID, QString strCompositeID);
    void SignalEnableWindowAudioStatus(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID, bool bEnable);
    void SignalDealAlarmhostTree();

protected slots:
    void OnDealWithDeviceUpdateFinished(int64_t iDevID);
    void OnDealWithLoadAllWall();

private:
    static MeridLogic::IVideoWallManager* Module();
    static MeridLogic::IDeviceManager* Devices();
    // Must be called with m_pMutex held.
    void SetWorkModeLocked(int64_t iDevID, const QString& strCompositeID, int iWindowID, int iWorkMode);

    // Searched linearly by the three ids. Read or change it only under m_pMutex, since the
    // library's thread rebuilds it.
    std::vector<VideoWallWindowInfo> m_vecWindowInfo;
    std::unique_ptr<wkl::DMutex> m_pMutex;
    // Stays -1 until the first successful scenes report and is guarded by the same lock as the
    // records.
    int m_iCurrentLayoutID = -1;
    QString m_strWallFilePath;
    QString m_strPlanFilePath;
};
