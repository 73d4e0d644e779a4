// The keys runs have given and no row holds yet, shared by every run of the process: the stores cannot tell
// them, since their rows are written only when the run's dialog, import or form saves.
#include "meridmodel/keyallocator.h"

#include <map>
#include <mutex>

#include <sqlite3.h>

namespace MeridModel {

namespace {
struct OfferedKeys
{
    std::mutex lock;
    // Offer space, then key, then the run that offered it.
    std::map<std::string, std::map<qint64, const KeyAllocator*>> spaces;
};

OfferedKeys& Offered()
{
    static OfferedKeys offered;
    return offered;
}
} // namespace

std::string KeyAllocator::OfferSpace(sqlite3* store, const KeyKind& kind)
{
    // Two connections to one file share their offers; a store without a file (held in memory) has its own.
    const char* file = store ? sqlite3_db_filename(store, "main") : nullptr;
    std::string space = file && *file ? std::string(file) : "memory:" + std::to_string(reinterpret_cast<quintptr>(store));
    return space + '|' + kind.counterKey;
}

bool KeyAllocator::Offer(const std::string& space, qint64 key, const KeyAllocator* run)
{
    OfferedKeys& offered = Offered();
    std::lock_guard<std::mutex> hold(offered.lock);
    return offered.spaces[space].emplace(key, run).second;
}

void KeyAllocator::GiveBack(const std::string& space, const KeyAllocator* run)
{
    OfferedKeys& offered = Offered();
    std::lock_guard<std::mutex> hold(offered.lock);
    const auto keys = offered.spaces.find(space);
    if (keys == offered.spaces.end())
        return;
    for (auto key = keys->second.begin(); key != keys->second.end();)
        key = key->second == run ? keys->second.erase(key) : std::next(key);
    if (keys->second.empty())
        offered.spaces.erase(keys);
}

void KeyAllocator::Stored(sqlite3* store, const KeyKind& kind, const QVector<qint64>& keys)
{
    const std::string space = OfferSpace(store, kind);
    OfferedKeys& offered = Offered();
    std::lock_guard<std::mutex> hold(offered.lock);
    const auto found = offered.spaces.find(space);
    if (found == offered.spaces.end())
        return;
    for (const qint64 key : keys)
        found->second.erase(key);
}

bool KeyAllocator::Take(qint64 key)
{
    if (!Free(key))
        return false;
    if (m_offerSpace.empty())
        m_offerSpace = OfferSpace(m_store, m_kind);
    return Offer(m_offerSpace, key, this);
}

} // namespace MeridModel
