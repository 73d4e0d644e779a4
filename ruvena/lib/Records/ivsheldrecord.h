#pragma once
// An analysis record held on the heap (the big ones are megabytes) together with the owned lists it names:
// destroying the holder frees the record's registry buffers as well, so an editor that keeps its records in
// holders cannot leak them.
#include <memory>

#include "Records/ivsrecordprep.h"

// The owned lists of a record, freed; nothing for a record that has none.
inline void FreeOwnedLists(IvsAnalyseGlobal* global) { FreeGlobalLists(global); }
inline void FreeOwnedLists(IvsTrafficFlowStat* flow) { FreeTrafficFlowLists(flow); }
inline void FreeOwnedLists(IvsListRef* list) { FreeRecordList(list); }   // "VideoAnalyseCalibrate"
inline void FreeOwnedLists(IvsAnalyseRule* rules) { FreeRuleBuffer(rules); }
template <typename T>
void FreeOwnedLists(T*)
{
}

template <typename T>
class IvsHeldRecord
{
public:
    // A record as its layout's defaults make it (zero, with the layout's size fields).
    IvsHeldRecord() : m_record(std::make_unique<T>()) {}
    ~IvsHeldRecord() { FreeOwnedLists(m_record.get()); }
    IvsHeldRecord(const IvsHeldRecord&) = delete;
    IvsHeldRecord& operator=(const IvsHeldRecord&) = delete;

    T* get() const { return m_record.get(); }
    T* operator->() const { return m_record.get(); }
    T& operator*() const { return *m_record; }

private:
    std::unique_ptr<T> m_record;
};
