#pragma once
// The object filter fields of a module record that the traffic pages write without offering a control for
// them.
struct IvsAnalyseModuleEntry;

// Object type "Unknown", filter type 1, mode 2, flag 1 and every switch on.
void WriteModuleFilterDefaults(IvsAnalyseModuleEntry* entry);
