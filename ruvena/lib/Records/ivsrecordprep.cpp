/*
 * Frees, allocates and zeroes the records that a device fills or is sent, keeping each list
 * outside a record in step with its registry buffer. FreeRecordList, PrepareListRead,
 * ReplaceListForWrite and TrimListToFilled do the list work, and the per-record functions call
 * them with fixed capacities. Since a list is known only by the id in its descriptor, buffers are
 * released before a record is zeroed. A record must therefore hold zeroed or live list descriptors
 * before its first prepare call, not uninitialised memory.
 */
#include "Records/ivsrecordprep.h"

#include <algorithm>
#include <cstring>

#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsdevicestate.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivstrafficflow.h"

namespace {
template <typename T>
void Zero(T* record)
{
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}

// Overwrites list->buffer without freeing it, so callers pass a descriptor that was just emptied
// or is new.
bool Allocate(IvsListRef* list, int count, size_t entrySize)
{
    // The product is taken in 64 bits because the registry takes a 32-bit size: 16 entries of
    // 678600 bytes give 10857600, while 7000 of them would pass UINT32_MAX and are refused.
    const uint64_t bytes = uint64_t(std::max(count, 0)) * entrySize;
    if (count <= 0 || bytes > UINT32_MAX)
        return false;
    list->buffer = IvsBufferRegistry::Allocate(uint32_t(bytes));
    return list->buffer != 0;
}
} // namespace

void FreeRecordList(IvsListRef* list)
{
    if (!list)
        return;
    IvsBufferRegistry::Free(list->buffer);
    *list = IvsListRef();
}

bool PrepareListRead(IvsListRef* list, int capacity, size_t entrySize)
{
    if (!list)
        return false;
    FreeRecordList(list);
    if (!Allocate(list, capacity, entrySize))
        return false;
    list->nCapacity = capacity;
    list->nFilled = 0;
    return true;
}

void* ReplaceListForWrite(IvsListRef* list, int count, size_t entrySize)
{
    if (!list)
        return nullptr;
    // Null is returned both here and on failure, so a caller tells them apart by the count it
    // asked for.
    if (count <= 0) {
        FreeRecordList(list);
        return nullptr;
    }
    // The new buffer is taken before the old one goes, so a failed allocation leaves the list as
    // it was.
    IvsListRef fresh;
    if (!Allocate(&fresh, count, entrySize))
        return nullptr;
    fresh.nCapacity = count;
    fresh.nFilled = count;
    FreeRecordList(list);
    *list = fresh;
    return IvsBufferRegistry::Data(list->buffer);
}

int ListEntryCount(const IvsListRef& list, size_t entrySize)
{
    if (entrySize == 0)
        return 0;
    const int held = int(std::min<uint64_t>(IvsBufferRegistry::Size(list.buffer) / entrySize, uint64_t(INT32_MAX)));
    // The smallest of the three wins and a negative field counts as 0: filled 12, capacity 9 and a
    // 540-byte buffer of 60-byte entries give 9.
    return std::max(0, std::min({int(list.nFilled), int(list.nCapacity), held}));
}

void* ListEntryAt(const IvsListRef& list, int index, size_t entrySize)
{
    if (index < 0 || index >= ListEntryCount(list, entrySize))
        return nullptr;
    return IvsBufferRegistry::Data(list.buffer) + size_t(index) * entrySize;
}

bool TrimListToFilled(IvsListRef* list, size_t entrySize)
{
    if (!list)
        return false;
    const int count = ListEntryCount(*list, entrySize);
    if (count == 0) {
        FreeRecordList(list);
        return true;
    }
    IvsListRef fresh;
    if (!Allocate(&fresh, count, entrySize))
        return false;
    // The copy has to come before FreeRecordList, which releases the source bytes.
    std::memcpy(IvsBufferRegistry::Data(fresh.buffer), IvsBufferRegistry::Data(list->buffer), size_t(count) * entrySize);
    fresh.nCapacity = fresh.nFilled = count;
    FreeRecordList(list);
    *list = fresh;
    return true;
}

bool PrepareGlobalRead(IvsAnalyseGlobal* global)
{
    ResetGlobal(global);
    // If the second list fails, the first keeps its buffer until FreeGlobalLists or the next
    // prepare.
    return PrepareListRead(&global->dayNightList, kIvsDayNightListCapacity, sizeof(IvsDayNightEntry))
           && PrepareListRead(&global->calibrationList, kIvsCalibrationListCapacity, sizeof(IvsSceneCalibration));
}

void FreeGlobalLists(IvsAnalyseGlobal* global)
{
    FreeRecordList(&global->dayNightList);
    FreeRecordList(&global->calibrationList);
}

void ResetGlobal(IvsAnalyseGlobal* global)
{
    // Zeroing first would wipe the ids and leave the buffers allocated with nothing naming them.
    FreeGlobalLists(global);
    Zero(global);
}

void IvsGlobalListsFree::operator()(IvsAnalyseGlobal* global) const
{
    if (global == nullptr)
        return;
    FreeGlobalLists(global);
    delete global;
}

IvsOwnedGlobal NewOwnedGlobal()
{
    return IvsOwnedGlobal(new IvsAnalyseGlobal());
}

void PrepareModuleRead(IvsAnalyseModule* module)
{
    Zero(module);
}

bool PrepareTrafficFlowRead(IvsTrafficFlowStat* flow)
{
    FreeTrafficFlowLists(flow);
    Zero(flow);
    return PrepareListRead(&flow->overflow, kIvsFlowOverflowCapacity, sizeof(IvsTrafficFlowEntry));
}

void FreeTrafficFlowLists(IvsTrafficFlowStat* flow)
{
    FreeRecordList(&flow->overflow);
}

bool PrepareCalibrateRead(IvsAnalyseCalibrate* calibrate)
{
    return PrepareListRead(calibrate, kIvsPlateCalibrationCapacity, sizeof(IvsPlateCalibration));
}

void FreeCalibrate(IvsAnalyseCalibrate* calibrate)
{
    FreeRecordList(calibrate);
}

bool PrepareRuleRead(IvsAnalyseRule* rules, uint32_t bufferSize)
{
    FreeRuleBuffer(rules);
    // nBufferLength is a signed 32-bit field, so larger sizes are refused; the old rules are
    // already gone by then.
    if (bufferSize == 0 || bufferSize > uint32_t(INT32_MAX))
        return false;
    rules->buffer = IvsBufferRegistry::Allocate(bufferSize);
    rules->nBufferLength = rules->buffer ? int32_t(bufferSize) : 0;
    return rules->buffer != 0;
}

void FreeRuleBuffer(IvsAnalyseRule* rules)
{
    IvsBufferRegistry::Free(rules->buffer);
    *rules = IvsAnalyseRule();
}

void InitIntelliTrackSceneRecord(IvsIntelliTrackScene* scene, bool partSizes)
{
    // Comes first because it would wipe the size fields set below.
    Zero(scene);
    scene->nSize = int32_t(sizeof(IvsIntelliTrackScene));
    scene->nTourSize = 136;
    for (IvsTourPoint& point : scene->tourPoints)
        point.nSize = int32_t(sizeof(IvsTourPoint));
    for (IvsTrackScene& element : scene->scenes)
        element.nSize = int32_t(sizeof(IvsTrackScene));
    if (partSizes) {
        scene->nSingleSize = 12;
        scene->nPartSize = 16;
    }
}

void PrepareMasterSlaveGlobalRead(IvsMasterSlaveGlobal* global)
{
    Zero(global);
    global->nSize = int32_t(sizeof(IvsMasterSlaveGlobal));
}

void PrepareMasterSlaveCapsRead(IvsMasterSlaveCaps* caps)
{
    Zero(caps);
    caps->nSize = int32_t(sizeof(IvsMasterSlaveCaps));
}

void PrepareDomePositionRead(IvsDomePosition* position, int channel)
{
    Zero(position);
    position->nChannel = channel;
}

void SetEventHandlerCapsDefault(IvsEventHandlerCaps* caps)
{
    Zero(caps);
    caps->words[0] = 1;
}
