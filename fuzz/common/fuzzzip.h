#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A zip archive of the given entries, stored without compression and with their true checksums, so that
// the fuzzer's changes reach the reader of what is inside the archive rather than die in its inflater.
namespace FuzzZip {

QByteArray Stored(const QList<QPair<QString, QByteArray>>& entries);

} // namespace FuzzZip
