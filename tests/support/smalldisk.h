#pragma once

#include <QString>

// A real file system of its own, small, mounted on a folder of the test (a memory file system, which needs
// the right to mount: where that is not given, Why() says so and the test skips). What the folder held is
// copied onto it first. Filling it leaves a file beside what the program writes, as another program's file
// fills a disk; the program's own writes then fail as on any full disk. Unmounted when it goes, also when the
// test fails; the folder then holds what it held before the mount.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    QString Why() const { return m_why; }

    // Fills the disk with a file of another program until about that many bytes are left; false when it could
    // not. Free() removes that file.
    bool LeaveFree(qint64 bytes);
    void Free();
    // The bytes left on the disk now.
    qint64 FreeBytes() const;

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};
