#pragma once

#include <map>

namespace Nexa {
struct LocalRecordInfo_t;
}

// What a page learns of the local record walk: each day's records and the operator's choices.
class QueryLocalRecordObserver
{
public:
    // The records found by one step of the walk, keyed by record number. The batch is emptied at the next
    // step: copy what is needed before returning.
    virtual void OnLocalRecordResult(std::map<int, Nexa::LocalRecordInfo_t>* records) = 0;
    // A record was clicked; -1 for none.
    virtual void OnClickLocalRecord(int recordNo) = 0;
    virtual void OnDoubleClickLocalRecord(int recordNo) = 0;

protected:
    ~QueryLocalRecordObserver() = default;
};
