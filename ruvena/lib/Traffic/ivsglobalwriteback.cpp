/*
 * Shrinks the two lists of a global record to the entries they really hold, so that writing the
 * record back sends no spare room. Each list is copied out, replaced by one of the exact size and
 * filled again.
 */
#include "Traffic/ivsglobalwriteback.h"

#include <cstring>

#include <QByteArray>

#include "Records/ivsrecordprep.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
bool KeepFilled(IvsListRef* list, size_t entrySize)
{
    const int count = ListEntryCount(*list, entrySize);
    // Capacity and filled count must both match the entry count; otherwise the list is rebuilt.
    if (count == list->nCapacity && count == list->nFilled)
        return true;
    // The entries are copied out first: the old buffer is gone once the list is replaced.
    QByteArray entries(int(size_t(count) * entrySize), '\0');
    for (int i = 0; i < count; ++i)
        std::memcpy(entries.data() + size_t(i) * entrySize, ListEntryAt(*list, i, entrySize), entrySize);
    // An empty list has nothing to copy back, so the returned pointer is not looked at.
    if (count == 0) {
        ReplaceListForWrite(list, 0, entrySize);
        return true;
    }
    void* fresh = ReplaceListForWrite(list, count, entrySize);
    if (!fresh)
        return false;
    std::memcpy(fresh, entries.constData(), size_t(entries.size()));
    return true;
}
} // namespace

bool KeepGlobalListsAsRead(IvsAnalyseGlobal* global)
{
    if (!global)
        return false;
    return KeepFilled(&global->dayNightList, sizeof(IvsDayNightEntry))
           && KeepFilled(&global->calibrationList, sizeof(IvsSceneCalibration));
}
