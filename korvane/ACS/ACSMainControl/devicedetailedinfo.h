#pragma once

#include <cstdint>

#include "ACS/ACSMainControl/devicedetailedinfo_t.h"
#include "lxgui/lxdialog.h"

class QLabel;

namespace MeridLogic {
class IDeviceManager;
}

// The modal dialog that shows the details of one access controller; it only displays.
class DeviceDetailedInfo : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit DeviceDetailedInfo(QWidget* parent = nullptr);
    ~DeviceDetailedInfo() override;

    void SetDeviceInfo(const DeviceDetailedInfo_t& info);

    // The record of a device as the console shows it; false (record untouched) when the device manager does
    // not know the device. Its texts are the console's own.
    static bool ReadDeviceInfo(MeridLogic::IDeviceManager* devices, int64_t deviceId,
                               DeviceDetailedInfo_t& info);

private:
    struct Form;
    Form* m_pUi = nullptr;
};
