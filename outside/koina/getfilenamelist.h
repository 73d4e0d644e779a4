#pragma once

#include <string>
#include <vector>

namespace Koina {

// The names (not paths) of the plain files in a folder, sorted by name; sub-folders are not listed.
// The folder and the names are local 8-bit texts; "\" in the folder counts as "/". A missing folder
// gives an empty list.
std::vector<std::string> GetFileNameList(const std::string& folder);

} // namespace Koina
