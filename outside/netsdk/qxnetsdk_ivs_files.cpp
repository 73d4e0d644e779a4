// The media-file search of an analyser: start, count, next, close.
#include "netsdk/qxnetsdk_ivs.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "netsdk/ivsmediafile.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;
using NetSdkSession::FieldText;
using NetSdkSession::PutField;

namespace {

struct Search
{
    std::vector<IvsMediaFileInfo> files;
    size_t next = 0;
};

std::mutex g_mutex;
std::map<int64_t, Search> g_searches;
int64_t g_lastHandle = 0x6100;

void PutTime(int64_t secs, int32_t (&time)[6])
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    const QDate date = at.date();
    const QTime clock = at.time();
    const int32_t values[6] = {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
    std::memcpy(time, values, sizeof values);
}

// A file lies in a directory of the condition: "" (or no directory) is every directory; several are
// separated by ";", each matched at the start of the path.
bool InDirectories(const std::string& path, const std::string& directories)
{
    const QStringList list = QString::fromStdString(directories).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.isEmpty())
        return true;
    const QString file = QString::fromStdString(path);
    for (const QString& directory : list) {
        if (file.startsWith(directory))
            return true;
    }
    return false;
}

int32_t SizeField(const void* record)
{
    int32_t size = 0;
    std::memcpy(&size, record, sizeof size);
    return size;
}

} // namespace

int64_t NetSdk_FindFileStart(int64_t loginHandle, int findType, void* condition, void*, int)
{
    if (findType != kNetSdkFindMediaFiles || !condition || SizeField(condition) != int(sizeof(IvsMediaFileCondition)))
        return Fail(kNetSdkErrorBadBlock), 0;
    IvsMediaFileCondition wanted;
    std::memcpy(&wanted, condition, sizeof wanted);
    const std::string directories = FieldText(wanted.szDirectories);
    Search search;
    if (!NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
            if (!device.analyser.present)
                return Fail(kNetSdkErrorBadBlock);
            for (const Sim::SimMediaFile& file : device.analyser.mediaFiles) {
                if ((wanted.nMediaType != 0 && file.mediaType != wanted.nMediaType)
                    || !InDirectories(file.path, directories))
                    continue;
                IvsMediaFileInfo info;
                info.nChannel = file.channel;
                PutField(info.szFilePath, file.path);
                info.nMediaType = file.mediaType;
                info.nFileSize = uint32_t(file.size);
                PutTime(file.startSecs, info.startTime);
                PutTime(file.endSecs, info.endTime);
                search.files.push_back(info);
            }
            return true;
        }))
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    // Handles stay within a signed 32-bit cell.
    g_lastHandle = g_lastHandle >= 0x7000ffff ? 0x6100 : g_lastHandle + 1;
    g_searches[g_lastHandle] = std::move(search);
    return g_lastHandle;
}

int NetSdk_FindFileCount(int64_t findHandle, int* count, void*, int)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_searches.find(findHandle);
    if (it == g_searches.end() || !count)
        return Fail(it == g_searches.end() ? kNetSdkErrorInvalidHandle : kNetSdkErrorBadBlock), 0;
    *count = int(it->second.files.size());
    return 1;
}

int NetSdk_FindFileNext(int64_t findHandle, int maxCount, void* records, int bufferSize, void*, int)
{
    constexpr int kRecordSize = int(sizeof(IvsMediaFileInfo));
    if (maxCount < 0 || !records || bufferSize / kRecordSize < maxCount)
        return Fail(kNetSdkErrorBadBlock), -1;
    auto* bytes = static_cast<char*>(records);
    for (int i = 0; i < maxCount; ++i) {
        if (SizeField(bytes + i * kRecordSize) != kRecordSize)
            return Fail(kNetSdkErrorBadBlock), -1;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_searches.find(findHandle);
    if (it == g_searches.end())
        return Fail(kNetSdkErrorInvalidHandle), -1;
    Search& search = it->second;
    int filled = 0;
    while (filled < maxCount && search.next < search.files.size()) {
        std::memcpy(bytes + filled * kRecordSize, &search.files[search.next], sizeof(IvsMediaFileInfo));
        ++search.next;
        ++filled;
    }
    return filled;
}

int NetSdk_FindFileClose(int64_t findHandle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_searches.erase(findHandle) > 0 ? 1 : (Fail(kNetSdkErrorInvalidHandle), 0);
}
