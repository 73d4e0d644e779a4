#pragma once

#include "View/splitinfo.h"

namespace pugi {
class xml_node;
}

// The "Split" element of a window split layout, as plan and view files hold it.

// Reads up to count records from the "Split" children of node into splits. The first record is zeroed
// first; values are taken as they stand (missing ones read 0), so callers that index by them bound them.
void ReadSplitInfoXml(const pugi::xml_node& node, SplitInfo_t* splits, int count);
// Appends one "Split" element per record, with one "Wnd" child per grid cell.
void WriteSplitInfoXml(pugi::xml_node& node, const SplitInfo_t* splits, int count);
