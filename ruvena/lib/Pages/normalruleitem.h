#pragma once
// The in-memory rule of every editor: one per row of a rules table, owned by its page.
#include <cstdint>
#include <memory>

#include <QList>
#include <QString>

#include "Dialogs/timesection.h"

class QIShapeBase;
struct IvsEventHandler;
struct IvsObjectFilter;

struct NormalRuleItem
{
    NormalRuleItem() = default;
    NormalRuleItem(const NormalRuleItem&) = delete;
    NormalRuleItem& operator=(const NormalRuleItem&) = delete;
    ~NormalRuleItem();

    int nCapsIndex = -1;                          // position of the type in the scene's rule list
    uint64_t nRuleType = 0;                       // device rule type code
    QString strName;
    bool bEnable = false;
    QList<QIShapeBase*> shapes;                   // drawn on the rule canvas, owned
    IvsEventHandler* pEventHandler = nullptr;     // inside the record
    TimeSection* pTimeSections = nullptr;         // inside the record: 7 days of 10
    IvsObjectFilter* pObjectFilter = nullptr;     // inside the record, null for types without a filter
    bool bCustomFilter = false;
    int32_t nRecordSize = 0;
    std::unique_ptr<uint8_t[]> record;            // zeroed buffer of the type's record size
};
