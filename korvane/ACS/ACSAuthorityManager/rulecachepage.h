#pragma once

#include <vector>

// One page of a rule cache as the rule pages ask for it: pages counted from 1 wrap around (page 0 is the
// last page, one past the end the first again); entries are appended until out holds perPage of them,
// entries it already held counting.
template <typename Rule>
void AppendRuleCachePage(const std::vector<Rule>& cache, int perPage, int page, std::vector<Rule>& out)
{
    const int total = static_cast<int>(cache.size());
    if (total == 0 || perPage <= 0)
        return;
    const int pages = (total + perPage - 1) / perPage;
    const int index = (((page - 1) % pages) + pages) % pages;
    for (int i = index * perPage; i < total && static_cast<int>(out.size()) < perPage; ++i)
        out.push_back(cache[static_cast<size_t>(i)]);
}
