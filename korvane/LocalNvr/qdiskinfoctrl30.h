#pragma once

#include <cstdint>

#include <QWidget>

class AdjustDiskWidget;
class PixmapButtonEx;
class QLabel;

namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXSlider;
}
namespace OrbSdk {
struct DevConfig_HardDiskInfo;
struct DevConfigEx_VaultorDiskInfo;
} // namespace OrbSdk

// One disk of the local NVR on the disk page: its picture, name and status lines, a slider for the space
// to allocate with the chosen size floating above the handle, a red message line and the Apply button
// ("Allocate" or "Release"). Whether the disk is allocated is fixed by the entry it shows; a new load of
// the page makes new controls.
class QDiskInfoCtrl30 : public QWidget
{
    Q_OBJECT
public:
    explicit QDiskInfoCtrl30(QWidget* parent = nullptr);
    ~QDiskInfoCtrl30() override;

    // Show an entry of the older or newer disk-state record of an NVR of the given version.
    void SetDiskState(int version, int64_t deviceId, const OrbSdk::DevConfig_HardDiskInfo& entry);
    void SetDiskStateEx(int version, int64_t deviceId, const OrbSdk::DevConfigEx_VaultorDiskInfo& entry);
    void DisableControls();

    bool IsAllocated() const { return m_allocated != 0; }
    uint8_t DiskNum() const { return m_diskNum; }
    LXGUI::LXSlider* Slider() const { return m_slider; }
    AdjustDiskWidget* Popup() const { return m_popup; }

    // Whole GB of a size in MB, rounded half up.
    static uint32_t MBToGB(uint32_t mb);

signals:
    void SingnalReleaseDisk(uint8_t disknum);
    void SingnalReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize);

public slots:
    void OnValueChanged(int iValue);
    void OnApplyClicked();
    void SliderMouseReleaseEvent();
    void OnSetDiskValue(int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetupUi();
    void PlaceValueLabel(int value);
    // The slider of an unallocated disk offered size GB: from 6 GB up to one GB short of the whole.
    void OfferSpace(uint32_t size);

    int m_version = 0;
    int64_t m_deviceId = 0;
    int m_allocated = 0;
    uint8_t m_diskNum = 0;

    PixmapButtonEx* m_image = nullptr;
    QLabel* m_name = nullptr;
    LXGUI::LXSlider* m_slider = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_msg = nullptr;
    Facetta::LXImpPushButton* m_apply = nullptr;
    QLabel* m_valueLabel = nullptr;
    AdjustDiskWidget* m_popup = nullptr;
};
