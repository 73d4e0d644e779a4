#pragma once

#include <set>
#include <vector>

// What a save by difference writes: the old entries whose key no new entry has (removed) and the new
// entries whose key no old entry has (added), each in its own list's order.
template <typename Entry, typename KeyOf>
void SplitByDifference(const std::vector<Entry>& newList, const std::vector<Entry>& oldList, KeyOf keyOf,
                       std::vector<Entry>& removed, std::vector<Entry>& added)
{
    using Key = decltype(keyOf(newList.front()));
    std::set<Key> newKeys;
    std::set<Key> oldKeys;
    for (const Entry& entry : newList)
        newKeys.insert(keyOf(entry));
    for (const Entry& entry : oldList)
        oldKeys.insert(keyOf(entry));
    for (const Entry& entry : oldList) {
        if (!newKeys.count(keyOf(entry)))
            removed.push_back(entry);
    }
    for (const Entry& entry : newList) {
        if (!oldKeys.count(keyOf(entry)))
            added.push_back(entry);
    }
}
