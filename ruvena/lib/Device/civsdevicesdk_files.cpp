/*
 * Lists the voice files and the media files a device holds. Both queries copy the device's answer
 * into the caller's Qt list and bound the copied count by the size of the local buffer. The media
 * search runs as start, count, fetch and close, and closes its find handle before each return.
 */
#include "civsdevicesdk.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "netsdk/ivsvoicefile.h"
#include "netsdk/qxnetsdk_ivs.h"

bool CIvsDeviceSdk::QueryVoiceFiles(long login, QStringList& names, int waitMs)
{
    names.clear();
    // The list is large; it lives on the heap, zero-filled but for the sizes the call checks.
    auto list = std::make_unique<IvsVoiceFileList>();
    const bool ok = NetSdk_QueryAnalyseList(login, kNetSdkAnalyseListVoiceFiles, list.get(), waitMs) != 0;
    if (!ok)
        return false;
    // A negative count becomes 0, and one above kIvsMaxVoiceFiles stops at the end of the entries
    // array.
    const int count = std::clamp(list->nReturned, 0, kIvsMaxVoiceFiles);
    for (int i = 0; i < count; ++i) {
        const IvsVoiceFileEntry& entry = list->entries[i];
        names << QString::fromLocal8Bit(entry.szName, int(strnlen(entry.szName, sizeof entry.szName)));
    }
    return true;
}

bool CIvsDeviceSdk::FindMediaFiles(long login, const char* directory, int mediaType, QList<IvsMediaFileInfo>& out,
                                   int waitMs)
{
    IvsMediaFileCondition condition;
    if (directory)
        std::strncpy(condition.szDirectories, directory, sizeof condition.szDirectories - 1);
    condition.nMediaType = mediaType;
    const int64_t find = NetSdk_FindFileStart(login, kIvsFindMediaFile, &condition, nullptr, waitMs);

    int count = 0;
    if (!NetSdk_FindFileCount(find, &count, nullptr, waitMs) || count < 0) {
        NetSdk_FindFileClose(find);
        return false;
    }
    out.clear();
    if (count == 0) {
        NetSdk_FindFileClose(find);
        return true;
    }
    std::vector<IvsMediaFileInfo> records(static_cast<size_t>(count));
    const int found = NetSdk_FindFileNext(find, count, records.data(), int(records.size() * sizeof(IvsMediaFileInfo)),
                                          nullptr, waitMs);
    NetSdk_FindFileClose(find);
    // The list was cleared once the count succeeded, so a failed fetch leaves it empty.
    if (found < 0)
        return false;
    // The fetch may deliver fewer records than were counted: with count 5 and found 3, three are
    // appended.
    for (int i = 0; i < std::min(found, count); ++i)
        out.append(records[size_t(i)]);
    return true;
}
