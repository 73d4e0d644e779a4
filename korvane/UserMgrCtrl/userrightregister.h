#pragma once

#include <cstdint>

#include <QObject>
#include <QSet>

#include "meridlogic/imeridlogic.h"

class QTimer;
namespace MeridLogic {
class IDeviceManager;
}

// Grants the logged-in operator, and the operator's role, channel rights on a device added during the
// run, as soon as the device is first reported online: PTZ and e-focus always, live view with the live-view
// module right, playback and export with the playback module right. Devices added before it existed are
// left alone; a device not yet granted (offline, or no operator to grant to) is tried again every 5 s and
// whenever it reports coming online.
class UserRightRegister : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit UserRightRegister(QObject* parent = nullptr);
    ~UserRightRegister() override;

    // Logic module threads: only signals leave here.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDevAdded(int64_t deviceId);
    void SignalDevOnline(int64_t deviceId);

public slots:
    int OnDevAdded(int64_t deviceId);
    // 0 when the device was granted or is not waiting; -1 when it could not be now (it keeps waiting).
    int OnDevOnline(int64_t deviceId);
    void OnTimer();

private:
    void HandleEvent(const MeridLogic::LogicEvent* event);
    static void GrantChannel(int userId, const QString& channelId);

    QSet<int64_t> m_pendingDevices;
    QTimer* m_retryTimer = nullptr;
    MeridLogic::IDeviceManager* m_observed = nullptr;
};
