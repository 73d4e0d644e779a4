#pragma once

#include <QString>
#include <QtGlobal>

namespace Os {

// Space on the file system that holds the path (a file or a folder; a missing one is looked up through
// the nearest existing folder above it). Any out-parameter may be null. false when nothing can be found.
bool GetDiskFreeSpaceEx(const QString& path, quint64* freeBytesAvailableToCaller, quint64* totalBytes,
                        quint64* totalFreeBytes);

} // namespace Os
