#include "os/oswholefile.h"

#include <QSaveFile>

namespace Os {

bool CommitWhole(QSaveFile& file)
{
    if (!file.flush()) {
        file.cancelWriting();
        file.commit(); // closes the file and drops what was written
        return false;
    }
    return file.commit();
}

} // namespace Os
