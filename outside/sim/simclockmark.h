#pragma once

namespace Sim {

// The site's recordings, logs and counts follow the wall clock's hour (simrecords.h and the like), so what a
// program sees of them depends on the time it runs at. When KORVANE_SITE_CLOCK_MARKS names a folder, the first
// read of such a schedule leaves a file there named after the program: scripts/test-at-times.sh learns so
// which tests to run at every hour of a day. Without it, nothing.
void NoteClockScheduleRead();

} // namespace Sim
