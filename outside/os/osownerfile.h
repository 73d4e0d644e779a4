#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace Os {

// Files that hold a password, an answer, a key or a scrambled secret, and the configuration folder they
// lie in, belong to their owner alone: these rights, not the scrambled forms, keep the machine's other
// users out.
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Replaces the file whole with the bytes, owner-only. A failed write leaves the old file as it was.
bool WriteOwnerOnlyWhole(const QString& path, const QByteArray& bytes);
// Creates a missing folder owner-only (the folders above it with the usual rights). An existing folder is
// left as it is. False when there is no folder at the path afterwards.
bool MakeOwnerOnlyFolder(const QString& path);
// Takes every right of the group and of the others from an existing file or folder; the owner's own rights
// stay. True when the path is missing or is owner-only afterwards.
bool KeepToOwner(const QString& path);

} // namespace Os
