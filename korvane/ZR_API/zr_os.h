#pragma once

#include <cstddef>
#include <cstdint>

#include <pthread.h>

// A thin layer of plain functions for threads, thread-local storage, locks, time, bounded strings and
// folder creation, kept with the calling conventions the rest of the client was written against
// (0 for success, -1 for failure unless stated).

using ZR_ThreadId = unsigned int;
using ZR_ThreadRoutine = unsigned (*)(void* argument);
struct ZR_ThreadObject;
using ZR_ThreadHandle = ZR_ThreadObject*;

// Creation flag: the thread waits until ZR_ResumeThread.
constexpr unsigned ZR_CREATE_SUSPENDED = 4;
// Priority value meaning "leave the system default".
constexpr int ZR_THREAD_PRIORITY_DEFAULT = 127;
// Thread priorities run from -15 (idle) over 0 (normal) to 15 (time critical), relative to the process.
constexpr int ZR_THREAD_PRIORITY_MIN = -15;
constexpr int ZR_THREAD_PRIORITY_MAX = 15;

// Starts routine(argument) on a new thread. With a handle out-parameter the caller owns the handle and
// releases it with ZR_CloseThreadHandle; without one the thread runs on its own. Returns 0 or -1.
int ZR_CreateThread(ZR_ThreadRoutine routine, void* argument, unsigned flags, ZR_ThreadId* threadId,
                    ZR_ThreadHandle* handle, int priority, unsigned stackSize);
int ZR_SetThreadPriority(ZR_ThreadHandle thread, int priority);
// Lets a suspended thread run; 0, or -1 for a null handle.
int ZR_ResumeThread(ZR_ThreadHandle thread);
// Waits up to timeoutMs (0xFFFFFFFF: no limit) for the thread to end: 0 when it ended (its exit code
// stored when exitCode is given), 1 on timeout, -1 for a null handle.
int ZR_WaitThread(ZR_ThreadHandle thread, unsigned timeoutMs, unsigned* exitCode);
int ZR_CloseThreadHandle(ZR_ThreadHandle thread);
[[noreturn]] void ZR_ExitThread(unsigned exitCode);
bool ZR_IsCurrentThread(ZR_ThreadId threadId);
ZR_ThreadId ZR_GetCurrentThreadId();

constexpr unsigned long ZR_TLS_OUT_OF_INDEXES = 0xFFFFFFFFul;
// Allocates a slot, stores its index and returns it (ZR_TLS_OUT_OF_INDEXES when none is left).
unsigned long ZR_TlsAlloc(unsigned long* index);
void* ZR_TlsGetValue(unsigned long index);
bool ZR_TlsSetValue(unsigned long index, void* value);
bool ZR_TlsFree(unsigned long index);

int ZR_Sleep(unsigned milliseconds);
// Milliseconds of a monotonic clock.
uint64_t ZR_GetTickCountMs();

struct ZR_LocalTime
{
    int year = 0;
    int month = 0; // 1 to 12
    int dayOfWeek = 0; // 0 Sunday
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};
int ZR_GetLocalTime(ZR_LocalTime* time);

// A recursive lock, as a thread may enter a section it already holds.
struct ZR_CriticalSection
{
    pthread_mutex_t mutex;
};
int ZR_InitCriticalSection(ZR_CriticalSection* section);
int ZR_DeleteCriticalSection(ZR_CriticalSection* section);
int ZR_EnterCriticalSection(ZR_CriticalSection* section);
int ZR_LeaveCriticalSection(ZR_CriticalSection* section);

struct ZR_Lock
{
    bool deleted = false;
    ZR_CriticalSection section;
};
int ZR_LockInit(ZR_Lock* lock);
// Deletes the section the first time only.
int ZR_LockDestroy(ZR_Lock* lock);

// Bounded formatting: -1 for a size below 1; otherwise always terminated, returning the number of
// characters that stand in the buffer (size - 1 when the text was cut).
int ZR_Snprintf(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Copies at most size - 1 characters and a terminator; returns the number copied.
size_t ZR_StrCopy(char* destination, const char* source, size_t size);
// As ZR_StrCopy, but copies at most count characters.
size_t ZR_StrCopyN(char* destination, size_t size, const char* source, size_t count);
// Appends within size bytes in all; returns the number appended.
size_t ZR_StrCat(char* destination, const char* source, size_t size);

// Creates every folder along the path up to its last separator ("/" or "\"); the part after the last
// separator is not created. False as soon as a folder can neither be found nor made.
bool ZR_MakeDirs(const char* path);
