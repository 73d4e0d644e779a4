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

// The parts both split files share.
// One "Wnd" element's cell, values as they stand (missing ones read 0, "enable" false).
void ReadSplitWndXml(const pugi::xml_node& wnd, SplitWndInfo_t& cell);
// Appends the record's "Split" element (row, col, count) with one "Wnd" child per grid cell, never more cells
// than a record holds; "enable" is written as the file's own words for true and false.
void AppendSplitXml(pugi::xml_node& node, const SplitInfo_t& info, const char* enabled, const char* disabled);
