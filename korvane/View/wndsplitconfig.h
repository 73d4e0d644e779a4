#pragma once

#include "View/splitinfo.h"

namespace pugi {
class xml_node;
}

// The window-split store of WndSplit.xml: the twelve normal layouts (by split index), twelve custom
// templates (custom split index - 100) and the special layouts (special split index - 200). One store
// exists in the process, owned by the application object; pages read its members directly.
class CWndSplitConfig
{
public:
    static constexpr int GroupSize = 12;

    // All counts and records zero.
    CWndSplitConfig();

    // Path in the local 8-bit code page. True when the file parsed, its root "WndSplit" holds the three
    // groups and every count, grid and cell is within range; otherwise false and the store is left as it
    // was.
    bool LoadConfig(const char* path);
    // Writes the whole store; the file is replaced as a whole. True when written.
    bool SaveConfig(const char* path) const;

    int nNormalCount = 0;
    int nCustomCount = 0;
    int nSpecialCount = 0;
    SplitInfo_t normalSplits[GroupSize];
    SplitInfo_t customSplits[GroupSize];
    SplitInfo_t specialSplits[GroupSize];

private:
    // False at the first value or record out of range.
    static bool ReadSplitGroup(const pugi::xml_node& group, SplitInfo_t* splits);
    static void WriteSplitGroup(pugi::xml_node& group, int count, const SplitInfo_t* splits);
};
