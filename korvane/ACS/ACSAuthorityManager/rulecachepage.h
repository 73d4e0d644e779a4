#pragma once

#include <vector>

// The rule caches of the rule stores: lists of records in store order, found by their KeyID.

// The first cached rule with the record's key takes all its values; without one the record is appended.
template <typename Rule>
void ReplaceOrAppendCached(std::vector<Rule>& cache, const Rule& rule)
{
    for (Rule& cached : cache) {
        if (cached.KeyID == rule.KeyID) {
            cached = rule;
            return;
        }
    }
    cache.push_back(rule);
}

// The first cached rule with that key; null when none.
template <typename Rule, typename Key>
Rule* FindCached(std::vector<Rule>& cache, const Key& keyId)
{
    for (Rule& cached : cache) {
        if (cached.KeyID == keyId)
            return &cached;
    }
    return nullptr;
}

template <typename Rule, typename Key>
const Rule* FindCached(const std::vector<Rule>& cache, const Key& keyId)
{
    for (const Rule& cached : cache) {
        if (cached.KeyID == keyId)
            return &cached;
    }
    return nullptr;
}

// Copies the first cached rule with that key; false, and out untouched, when none.
template <typename Rule, typename Key>
bool CopyCached(const std::vector<Rule>& cache, const Key& keyId, Rule& out)
{
    const Rule* cached = FindCached(cache, keyId);
    if (cached)
        out = *cached;
    return cached != nullptr;
}

// Removes the first cached rule with that key, if any.
template <typename Rule, typename Key>
void EraseFirstCached(std::vector<Rule>& cache, const Key& keyId)
{
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->KeyID == keyId) {
            cache.erase(it);
            return;
        }
    }
}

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
