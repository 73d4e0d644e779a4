#pragma once

#include <vector>

// One page of a rule store's cache: the rule pages have no filter and wrap around, so page 0 is the last
// page and a page past the end starts again at the first. Entries are appended until the out list holds
// perPage (entries it already held count).
template <typename Rule>
void AppendRuleStorePage(const std::vector<Rule>& cache, int perPage, int page, std::vector<Rule>& out)
{
    const int total = int(cache.size());
    if (total == 0 || perPage <= 0)
        return;
    const int pages = (total + perPage - 1) / perPage;
    const int index = (((page - 1) % pages) + pages) % pages;
    for (int i = index * perPage; i < total && int(out.size()) < perPage; ++i)
        out.push_back(cache[size_t(i)]);
}
