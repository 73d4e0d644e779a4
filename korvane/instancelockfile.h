#pragma once

#include <QString>

// A lock file of the configuration folder whose contents cannot be read (left empty or cut by a power cut
// right after it was made): what it says of its owner is gone, so it is judged by the lock itself. The
// client's lock holds the file's native lock (flock) for as long as its process lives.
namespace InstanceLockFile {

enum class Holder {
    Running,  // a process holds it now: another client runs
    None,     // nobody holds it: it is what a client that ended left
    Unknown,  // it cannot be opened or is no file (why in the text given)
};

// Judges the file at path by its native lock; why holds, for Unknown, what keeps it from being judged.
Holder HolderOf(const QString& path, QString* why = nullptr);

// Removes the file when nobody holds it and it is still the file judged (a client that starts beside this
// one and takes the lock first keeps its own). False when it stays, why then telling the reason.
bool RemoveWhenNotHeld(const QString& path, QString* why = nullptr);

} // namespace InstanceLockFile
