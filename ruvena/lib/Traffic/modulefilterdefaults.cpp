/*
 * Gives the filter fields of a module entry fixed values, overwriting what was there; entry must
 * not be null.
 */
#include "Traffic/modulefilterdefaults.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "netsdk/ivsanalysemodule.h"

void WriteModuleFilterDefaults(IvsAnalyseModuleEntry* entry)
{
    // Clears the whole field, so no bytes of a longer earlier name stay behind the new one.
    std::memset(entry->szObjectType, 0, sizeof(entry->szObjectType));
    std::strcpy(entry->szObjectType, "Unknown");
    entry->byFilterType = 1;
    entry->byFilterMode = 2;
    entry->wFilterFlag = 1;
    std::fill(std::begin(entry->byFilterSwitches), std::end(entry->byFilterSwitches), uint8_t(1));
}
