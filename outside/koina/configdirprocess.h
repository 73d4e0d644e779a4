#pragma once

#include <QtGlobal>

namespace Koina {

// True when the process was started for the configuration folder this process uses now (its environment
// and current folder name the same folder). A program of another configuration folder (another user, or
// another installation of the same user) belongs to a separate installation. A process whose environment
// cannot be read is not ours.
bool IsProcessOfOwnConfigDir(qint64 pid);

} // namespace Koina
