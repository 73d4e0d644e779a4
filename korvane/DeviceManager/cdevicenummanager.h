#pragma once

#include <QObject>

namespace MeridLogic {
class IDeviceManager;
}

// Counts the listed devices by kind for the paths that add devices. Kind counters count online devices
// only; the total counts every listed device. Nothing is kept between recounts that a reader could rely
// on: every reader recounts (UpdateDevNum) right before reading. GUI thread only.
class CDeviceNumManager : public QObject
{
    Q_OBJECT
public:
    ~CDeviceNumManager() override;

    static CDeviceNumManager* GetInstance();
    // Recounts from the given device manager (the application object's when none is given).
    static void UpdateDevNum(MeridLogic::IDeviceManager* deviceManager = nullptr);
    static void ResetDevNum();

    // The refusal text of the first add limit that fails, or an empty text when one more device may be
    // added: the list holds listedCount devices of at most maxDeviceCount; the kind limits (64 video
    // devices, 8 management stations, 64 door stations, counted by the last recount) only when
    // kindLimits is set (each add path decides by the interface language).
    static QString AddLimitMessage(int listedCount, int maxDeviceCount, bool kindLimits);

    static int GetVideoDevNum() { return s_ipc + s_dvr + s_nvr; }
    static int GetAllDevNum() { return s_all; }
    static int GetIpcNum() { return s_ipc; }
    static int GetDvrNum() { return s_dvr; }
    static int GetNvrNum() { return s_nvr; }
    static int GetNdcNum() { return s_ndc; }
    static int GetMatrixNum() { return s_matrix; }
    static int GetBigScreenNum() { return s_bigScreen; }
    static int GetOstNum() { return s_ost; }
    static int GetSupervisorNum() { return s_supervisor; }
    static int GetAccessControllerNum() { return s_accessController; }
    static int GetAlarmHostNum() { return s_alarmHost; }
    static int GetAttendanceNum() { return s_attendance; }

private:
    CDeviceNumManager() = default;

    static CDeviceNumManager* s_instance;
    static int s_ipc;
    static int s_dvr;
    static int s_nvr;
    static int s_ndc;
    static int s_matrix;
    static int s_bigScreen;
    static int s_ost;
    static int s_supervisor;
    static int s_accessController;
    static int s_alarmHost;
    static int s_attendance;
    static int s_all;
};
