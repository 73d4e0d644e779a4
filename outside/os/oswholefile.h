#pragma once

class QSaveFile;

namespace Os {

// Commits a file written through QSaveFile only when every byte reached the disk. QSaveFile's own commit
// flushes its last buffered bytes without looking at the result, so on a full disk it would put a cut file
// in place of the old one. False (the old file as it was, the new one dropped) when anything failed.
bool CommitWhole(QSaveFile& file);

} // namespace Os
