#pragma once

#include <cstdint>

#include <QWidget>

class QDiskInfoCtrl30;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace LXGUI {
class LXComboBox;
class LXProgressBar;
} // namespace LXGUI
namespace OrbSdk {
class DevConfig_HardDiskState;
class DevConfigEx_VAULTORHardDiskState;
} // namespace OrbSdk

// The "Disk Manager" tab of the local NVR control page: the disk strategy, a summary of the space allocated
// to the NVR and still unfilled with a bar, and a column of the NVR's disks. The control page loads it and
// carries out its requests (strategy, release, reallocation).
class QDiskmgrEx : public QWidget
{
    Q_OBJECT
public:
    explicit QDiskmgrEx(QWidget* parent = nullptr);
    ~QDiskmgrEx() override;

    // (Re)fills the page from the disk-state record of the NVR's generation; the records are only read
    // during the call, either may be null.
    void SetDiskInfo(int version, int64_t deviceId, int strategy, const OrbSdk::DevConfig_HardDiskState* oldState,
                     const OrbSdk::DevConfigEx_VAULTORHardDiskState* newState);

    int Version() const { return m_version; }
    int Strategy() const;
    int DiskCount() const;
    // The disk controls, in record order.
    QList<QDiskInfoCtrl30*> DiskControls() const;
    LXGUI::LXProgressBar* Bar() const { return m_bar; }

signals:
    void SingnalStrategyChanged(int nIndex);
    void SingnalReleaseDisk(uint8_t disknum);
    void SingnalReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize);

public slots:
    void OnReleaseDisk(uint8_t disknum);
    void OnReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void ClearDisks();
    void PlaceBar();

    int m_version = 0x30000;
    LXGUI::LXComboBox* m_strategy = nullptr;
    QLabel* m_summary = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QVBoxLayout* m_diskLayout = nullptr;
    LXGUI::LXProgressBar* m_bar = nullptr;
    // The bar's figure while it only shows that the NVR restarts.
    int m_barValue = 0;
};
