#pragma once

#include <QString>

// A real small disk for a test: a tmpfs of the size given, mounted on a folder of the test's own in a mount
// namespace of the test process's own. Nothing outside the test's processes sees it, and the kernel takes it
// away with the last of them, also when a check failed or the test was killed.
namespace SmallDisk {

// Called first in main, before any thread exists (threads made later share it): the process's own mount
// namespace. False when it cannot have one (not allowed to mount); Why() then says so.
bool EnterOwnMountNamespace();
QString Why();

// A disk of that many bytes on the folder (made when missing) while it lives; unmounted at its end.
class Mounted
{
public:
    Mounted(const QString& folder, qint64 bytes);
    ~Mounted();
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool IsMounted() const { return m_mounted; }
    QString Why() const { return m_why; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

// Fills the disk of the folder with a file at path until no byte more fits; false when it could not be made.
bool FillWithFile(const QString& path);

} // namespace SmallDisk
