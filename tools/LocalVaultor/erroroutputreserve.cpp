#include "erroroutputreserve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ErrorOutputReserve {
namespace {
// A few hundred notices and gap lines.
constexpr off_t kReserveBytes = 256 * 1024;
} // namespace

void Keep()
{
    struct stat info;
    if (::fstat(STDERR_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // An allocation that fails half-way may give back what it reached, on some file systems what was kept
    // before too: it is asked for only where it cannot fail for want of room.
    struct statvfs disk;
    if (::fstatvfs(STDERR_FILENO, &disk) != 0 || off_t(disk.f_bavail) * off_t(disk.f_frsize) < 4 * kReserveBytes)
        return;
    (void)::fallocate(STDERR_FILENO, FALLOC_FL_KEEP_SIZE, info.st_size, kReserveBytes);
}

} // namespace ErrorOutputReserve
