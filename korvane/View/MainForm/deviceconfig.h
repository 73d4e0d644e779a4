#pragma once

#include <QFrame>
#include <QModelIndex>
#include <QThread>
#include <cstdint>
#include <map>
#include <mutex>

#include "meridlogic/imeridlogic.h"

class DeviceConfig;
class QDelayPlayCtrl;
class QStandardItem;

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace Nexa {
class QDevCfgComp;
}

// The device tree of the device configuration page.
class DevCfgLeftBar : public QWidget
{
    Q_OBJECT
public:
    explicit DevCfgLeftBar(QWidget* parent = nullptr);

    void SelectNode(int kind, int64_t id);
    QStandardItem* GetSelectedItem() const;
    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }

signals:
    void SignalGroupTreeClick(QStandardItem* item, int button);

public slots:
    void OnGroupTreeClick(QModelIndex index, int button);

private:
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
};

// Collects the per-channel values of an intelligent video server away from the GUI thread and hands them
// to the page, waiting until the page has them. It is given the device id when it starts and touches no
// widget; the page stops and waits for it before it goes.
class GetOmnixChlThread : public QThread
{
    Q_OBJECT
public:
    explicit GetOmnixChlThread(QObject* parent = nullptr);

    // Asks for one pass for the device. While a pass runs, the newer device is taken up when it ends, and
    // the older device's values are not handed on.
    void StartFor(int64_t deviceId);
    void Stop();
    // The device whose values the signal carries (read by the receiver while the worker waits for it).
    int64_t PassDeviceId() const;

signals:
    void SignalGetOmnixChlSucc(std::map<int, int> values);

protected:
    void run() override;

private:
    // A request that came while the last pass was ending.
    void OnFinished();
    bool Collect(int64_t deviceId, std::map<int, int>& values) const;

    mutable std::mutex m_mutex;
    int64_t m_deviceId = -1;
    uint64_t m_request = 0;     // requests asked for
    uint64_t m_served = 0;      // the last request a pass answered
    int64_t m_passDeviceId = -1;
    bool m_stopped = false;
};

// The page of the device configuration module: hosts the outside configuration component with the device
// tree, hands it the clicked device and follows the devices' state.
class DeviceConfig : public QFrame, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit DeviceConfig(QWidget* parent = nullptr);
    ~DeviceConfig() override;

    Nexa::QDevCfgComp* GetDevCfgPage() const { return m_page; }
    DevCfgLeftBar* LeftBar() const { return m_leftBar; }
    int64_t GetSelectedDeviceId() const;
    int64_t ShownDeviceId() const { return m_shownDeviceId; }
    int64_t CurrentDeviceId() const { return m_currentDeviceId; }
    GetOmnixChlThread* Worker() const { return m_worker; }
    QDelayPlayCtrl* Preview() const { return m_preview; }
    // A preview control as the component's preview factory makes it: given the application's components,
    // one window, no play buttons.
    static QDelayPlayCtrl* NewPreview();

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDeviceStatusChanged(int64_t deviceId, bool online);
    void SignalDeviceInfoUpdateFinished(int64_t deviceId);
    void SignalDeviceRemove(int64_t deviceId);

public slots:
    void OnGroupTreeClick(QStandardItem* item, int button);
    void OnDeviceStatusChanged(int64_t deviceId, bool online);
    void OnDeviceInfoUpdateFinished(int64_t deviceId);
    void OnDeviceRemove(int64_t deviceId);
    void OnShowSuccessTip(QString text);
    void OnShowErrorTip(QString text);
    void OnOpenVideo(int64_t deviceId, int channel);
    void OnOpenVideo(int64_t deviceId, int channel, QWidget* preview, int nScaleType = 1);
    void OnP2PDeviceLinkToWeb();
    void OnDrawCrowdDistriMapPaintEnabled(QWidget* preview, bool enabled);
    void OnDrawCrowdDistriMapTextPaintEnabled(QWidget* preview, bool enabled);
    void OnDrawCrowdDistriMapPaintTextInfo(QWidget* preview, const QString& text);
    void OnGetOmnixChlSucc(std::map<int, int> values);

protected:
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Nexa::QDevCfgComp* m_page = nullptr;
    DevCfgLeftBar* m_leftBar = nullptr;
    QDelayPlayCtrl* m_preview = nullptr;
    int64_t m_currentDeviceId = -1;
    int64_t m_shownDeviceId = -1;
    GetOmnixChlThread* m_worker = nullptr;
    bool m_observing = false;
};
