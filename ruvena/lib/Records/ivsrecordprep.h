#pragma once
// Getting the analysis records ready for a read or a write. A record is zeroed (its size fields preset)
// before every read; the lists that live outside a record (registry buffers named by a 4-byte id, see
// netsdk/ivsbufferregistry.h) are freed and given again at their fixed capacities, so the device can fill
// them. Before a write the owner of the data replaces a list by one of exactly the entries it sends. The
// editor owns every list of its records and frees them with the Free* calls when it is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>

struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsDomePosition;
struct IvsEventHandlerCaps;
struct IvsIntelliTrackScene;
struct IvsListRef;
struct IvsMasterSlaveCaps;
struct IvsMasterSlaveGlobal;
struct IvsTrafficFlowStat;
using IvsAnalyseCalibrate = IvsListRef;

// Fixed read capacities of the owned lists.
constexpr int kIvsDayNightListCapacity = 9;        // 60-byte entries, scenes 2..10
constexpr int kIvsCalibrationListCapacity = 9;     // 8244-byte entries, scenes 2..10
constexpr int kIvsFlowOverflowCapacity = 16;       // 678600-byte entries
constexpr int kIvsPlateCalibrationCapacity = 10;   // 8268-byte entries

// --- Any owned list --------------------------------------------------------------------------------------

// Frees the list's buffer; capacity, filled and id become 0.
void FreeRecordList(IvsListRef* list);
// The old buffer freed and a zero-filled one of capacity entries given, capacity set, filled 0. False (the
// list left empty) when the memory cannot be had.
bool PrepareListRead(IvsListRef* list, int capacity, size_t entrySize);
// For a write: a new zero-filled buffer of exactly count entries, both count fields set to count, then the
// old buffer freed. Count 0 leaves no buffer and both fields 0. Returns the new entries (null for 0 or when
// the memory cannot be had, the list then left as it was). Fill the entries from your own items, not from
// the old list: it is gone when this returns.
void* ReplaceListForWrite(IvsListRef* list, int count, size_t entrySize);
template <typename Entry>
Entry* ReplaceListForWrite(IvsListRef* list, int count)
{
    return static_cast<Entry*>(ReplaceListForWrite(list, count, sizeof(Entry)));
}
// For writing a list back as it was read: the pack sends as many entries as the capacity field says, and a
// read leaves the capacity at the read room (9 day-night entries where the device filled 2). This replaces
// the list by one of exactly its filled entries, copied in order (no buffer for none). False, the list as
// it was, when the memory cannot be had.
bool TrimListToFilled(IvsListRef* list, size_t entrySize);
template <typename Entry>
bool TrimListToFilled(IvsListRef* list)
{
    return TrimListToFilled(list, sizeof(Entry));
}
// Entry index of the list as the device filled it (or the writer set it): null when index is not below the
// filled count (bounded by the capacity) or the buffer does not hold it.
void* ListEntryAt(const IvsListRef& list, int index, size_t entrySize);
template <typename Entry>
Entry* ListEntryAt(const IvsListRef& list, int index)
{
    return static_cast<Entry*>(ListEntryAt(list, index, sizeof(Entry)));
}
// The entries the list holds: filled, bounded by the capacity and the buffer's size.
int ListEntryCount(const IvsListRef& list, size_t entrySize);

// --- Per record ------------------------------------------------------------------------------------------

// "VideoAnalyseGlobal": lists freed, record zeroed, day-night (9) and calibration (9) lists given.
bool PrepareGlobalRead(IvsAnalyseGlobal* global);
void FreeGlobalLists(IvsAnalyseGlobal* global);
// Zeroes the record without leaking its lists (a new scene category or type starts empty).
void ResetGlobal(IvsAnalyseGlobal* global);
// A global record of a reader's own that frees its lists with itself.
struct IvsGlobalListsFree {
    void operator()(IvsAnalyseGlobal* global) const;
};
using IvsOwnedGlobal = std::unique_ptr<IvsAnalyseGlobal, IvsGlobalListsFree>;
// Zeroed, with no lists (PrepareGlobalRead gives them).
IvsOwnedGlobal NewOwnedGlobal();

// "VideoAnalyseModule": zeroed.
void PrepareModuleRead(IvsAnalyseModule* module);

// "TrafficFlowStat": overflow freed, record zeroed, 16 zero-filled overflow entries given.
bool PrepareTrafficFlowRead(IvsTrafficFlowStat* flow);
void FreeTrafficFlowLists(IvsTrafficFlowStat* flow);

// "VideoAnalyseCalibrate": 10 plate calibrations of 8268 bytes.
bool PrepareCalibrateRead(IvsAnalyseCalibrate* calibrate);
void FreeCalibrate(IvsAnalyseCalibrate* calibrate);

// "VideoAnalyseRule": the old buffer freed, count 0, a zero-filled buffer of bufferSize bytes
// (kIvsRuleBufferLarge or kIvsRuleBufferSmall) and that length.
bool PrepareRuleRead(IvsAnalyseRule* rules, uint32_t bufferSize);
// No rules, no buffer, length 0.
void FreeRuleBuffer(IvsAnalyseRule* rules);

// "IntelliTrackScene": zeroed, 2256 at 0x0, 136 for the tour part, 12 in every tour point, 192 in every
// scene; with partSizes also 12 at 0x98 and 16 at 0x12c (the multi-scene and speed-dome tracking editors;
// the intelligent-tracking traffic editor leaves them 0).
void InitIntelliTrackSceneRecord(IvsIntelliTrackScene* scene, bool partSizes);

// "MasterSlaveTrackerGlobal" zeroed with size 16460; the master-slave capability record zeroed with 16404.
void PrepareMasterSlaveGlobalRead(IvsMasterSlaveGlobal* global);
void PrepareMasterSlaveCapsRead(IvsMasterSlaveCaps* caps);

// Dome position (command 54): zeroed, the channel at 0x0.
void PrepareDomePositionRead(IvsDomePosition* position, int channel);

// What an editor keeps when "capsManager.get&EventManagerEventHandler" gets no answer: zeroed, first int 1.
void SetEventHandlerCapsDefault(IvsEventHandlerCaps* caps);
