#pragma once

#include <cstdint>

#include <QWidget>

class QLabel;

namespace OrbSdk {
class DevConfig_HardDiskState;
class DevConfigEx_VAULTORHardDiskState;
} // namespace OrbSdk

// The "Disk Manager" tab of the local NVR control page. For now it only shows how many disks the NVR
// reported and carries the page's requests (strategy, release, reallocation) to the control page; the
// disk controls come with the disk allocation page.
class QDiskmgrEx : public QWidget
{
    Q_OBJECT
public:
    explicit QDiskmgrEx(QWidget* parent = nullptr);

    // The NVR's disks as the control page loaded them; the records are only read during the call.
    void SetDiskInfo(int version, int64_t deviceId, int strategy, const OrbSdk::DevConfig_HardDiskState* oldState,
                     const OrbSdk::DevConfigEx_VAULTORHardDiskState* newState);

    int Version() const { return m_version; }
    int Strategy() const { return m_strategy; }
    int DiskCount() const { return m_diskCount; }

signals:
    void SingnalStrategyChanged(int nIndex);
    void SingnalReleaseDisk(uint8_t disknum);
    void SingnalReallocDisk(uint8_t disknum, uint32_t uiNewSpaceSize);

private:
    QLabel* m_summary = nullptr;
    int m_version = 0;
    int m_strategy = 0;
    int m_diskCount = 0;
};
