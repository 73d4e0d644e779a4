/*
 * Builds a rule item around one raw record buffer, either copied from a stored entry or filled
 * with starting values. The item's name, flags and pointers are then all derived from that buffer,
 * so both paths end in the same state.
 */
#include "Pages/newnormalrule.h"

#include <algorithm>
#include <cstring>

#include <QString>

#include "Dialogs/timesection.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalruletypes.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"

NormalRuleItem* NewNormalRuleItem(const NormalRuleType& type, uint64_t ruleType, int capsIndex, const void* source,
                                  size_t sourceBytes, const QString& name, const IvsRuleCaps* caps,
                                  const IvsSplitCaps* split)
{
    auto* item = new NormalRuleItem;
    // The trailing parentheses zero the buffer, which a short source and the new rule's defaults
    // both rely on.
    item->record.reset(new uint8_t[type.nRecordSize]());
    uint8_t* record = item->record.get();
    if (source) {
        std::memcpy(record, source, std::min<size_t>(sourceBytes, type.nRecordSize));
    } else {
        WriteRuleName(record, name);
        reinterpret_cast<IvsRuleHead*>(record)->bEnable = 1;
        SetNewRuleDefaults(type, record, caps);
        InitTimeSections(reinterpret_cast<IvsTimeSection*>(record + type.nTimeSectionsOffset), kTimeSectionDays,
                         kTimeSectionsPerDay);
        InitRuleBuffer(reinterpret_cast<IvsEventHandler*>(record + type.nEventHandlerOffset), split);
        // Types without a filter have negative offsets, and writing through them would land before
        // the record.
        if (type.nCustomFilterOffset >= 0) {
            WriteRuleInt(record, type.nCustomFilterOffset, 0);
            std::memset(record + type.nObjectFilterOffset, 0, sizeof(IvsObjectFilter));
        }
    }

    // Read back rather than taken from the argument, so the item shows the name as the record
    // holds it.
    item->strName = ReadRuleName(record);
    item->bEnable = reinterpret_cast<const IvsRuleHead*>(record)->bEnable != 0;
    item->pEventHandler = reinterpret_cast<IvsEventHandler*>(record + type.nEventHandlerOffset);
    // TimeSection is laid over the record's IvsTimeSection, so the two layouts must agree.
    item->pTimeSections = reinterpret_cast<TimeSection*>(record + type.nTimeSectionsOffset);
    if (type.nObjectFilterOffset >= 0) {
        item->pObjectFilter = reinterpret_cast<IvsObjectFilter*>(record + type.nObjectFilterOffset);
        item->bCustomFilter = ReadRuleInt(record, type.nCustomFilterOffset) != 0;
    }
    item->nCapsIndex = capsIndex;
    item->nRuleType = ruleType;
    item->nRecordSize = int32_t(type.nRecordSize);
    return item;
}
