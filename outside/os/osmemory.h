#pragma once

#include <QByteArray>
#include <QtGlobal>

// Physical memory of the machine, with a call shaped like the system's global memory status.
namespace Os {

struct MEMORYSTATUSEX
{
    quint32 dwMemoryLoad = 0; // per cent of physical memory in use (0..100)
    quint64 ullTotalPhys = 0; // bytes
    quint64 ullAvailPhys = 0; // bytes a program could still get without swapping
};

// Reads /proc/meminfo. false (and the status untouched) when it cannot be read or makes no sense.
bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
// The same from a text in the form of /proc/meminfo ("MemTotal:  16314428 kB" lines).
bool ParseMemInfo(const QByteArray& text, MEMORYSTATUSEX* status);

} // namespace Os
