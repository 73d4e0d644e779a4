#include "os/osmemory.h"

#include <QList>

#include <fstream>
#include <iterator>
#include <string>

namespace Os {

bool ParseMemInfo(const QByteArray& text, MEMORYSTATUSEX* status)
{
    if (status == nullptr)
        return false;
    qint64 total = -1;
    qint64 available = -1;
    // Kernels before 3.14 lack MemAvailable; free plus the page cache is what it stands for there.
    qint64 freeAndCache = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const qint64 kib = parts.at(1).toLongLong(&ok);
        if (!ok || kib < 0 || kib > (Q_INT64_C(1) << 50))
            continue;
        const QByteArray& key = parts.at(0);
        if (key == "MemTotal:")
            total = kib;
        else if (key == "MemAvailable:")
            available = kib;
        else if (key == "MemFree:" || key == "Buffers:" || key == "Cached:")
            freeAndCache += kib;
    }
    if (available < 0)
        available = freeAndCache;
    if (total <= 0 || available > total)
        return false;
    status->ullTotalPhys = quint64(total) * 1024;
    status->ullAvailPhys = quint64(available) * 1024;
    status->dwMemoryLoad = quint32(((total - available) * 100 + total / 2) / total);
    return true;
}

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    // /proc files report a size of 0, so read until the end instead of trusting the size.
    std::ifstream file("/proc/meminfo", std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ParseMemInfo(QByteArray::fromStdString(text), status);
}

} // namespace Os
