#pragma once

#include <QString>

// A real small disk for a test: a tmpfs of the size given, mounted on a folder of the test's own in a mount
// namespace of the test process's own. Nothing outside the test's processes sees it (the programs the test
// starts share it), and the kernel takes it away with the last of them, also when a check failed or the test
// was killed.
namespace SmallDisk {

// Called first in main, before any thread exists (threads made later share it): the process's own mount
// namespace. False when it cannot have one (not allowed to mount); Why() then says so.
bool EnterOwnMountNamespace();
QString Why();

// A disk of that many bytes on the folder (made when missing) while it lives; unmounted at its end, when the
// folder shows again what it held before. With carry, what the folder held is copied onto the disk first.
class Mounted
{
public:
    enum class Carry { Nothing, WhatTheFolderHeld };
    Mounted(const QString& folder, qint64 bytes, Carry carry = Carry::Nothing);
    ~Mounted();
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool IsMounted() const { return m_mounted; }
    QString Why() const { return m_why; }

    // Fills the disk with a file of another program until about that many bytes are left, as another
    // program's file fills a disk; false when it could not. Free() removes that file.
    bool LeaveFree(qint64 bytes);
    void Free();
    // The bytes left on the disk now, -1 when they cannot be read.
    qint64 FreeBytes() const;

private:
    QString FillerPath() const;

    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

// Fills the disk of the file at path with that file until no more than leave bytes are left (no byte more fits
// with leave 0); false when it could not be made.
bool FillWithFile(const QString& path, qint64 leave = 0);
// The bytes left on the disk of the path, -1 when they cannot be read.
qint64 FreeBytesAt(const QString& path);

} // namespace SmallDisk
