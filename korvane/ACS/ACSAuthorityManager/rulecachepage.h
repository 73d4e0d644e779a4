#pragma once

#include <cstddef>

// One page of a rule cache, appended to out until it holds perPage entries. Rule pages wrap around: page 0
// is the last page and a page past the end starts again at the first.
template <typename Cache, typename Out>
void AppendRuleCachePage(const Cache& cache, int perPage, int page, Out& out)
{
    const auto total = static_cast<long long>(cache.size());
    if (total == 0 || perPage <= 0)
        return;
    const long long pages = (total + perPage - 1) / perPage;
    long long index = (static_cast<long long>(page) - 1) % pages;
    if (index < 0)
        index += pages;
    for (long long i = index * perPage; i < total && static_cast<long long>(out.size()) < perPage; ++i)
        out.push_back(cache[static_cast<std::size_t>(i)]);
}
