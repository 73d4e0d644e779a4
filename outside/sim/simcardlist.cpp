/*
 * Keeps a vector of cards and three hash maps, each from a key to the ascending positions of the
 * cards that carry it. Free edits only set m_stale; the next look-up calls Fresh, which rebuilds
 * the maps from the vector. While m_stale is false the maps match the vector, so push_back and
 * Replace adjust them in place, and skip that work when a rebuild is due anyway.
 */
#include "sim/simcardlist.h"

#include <algorithm>

namespace Sim {

namespace {

template <typename Key>
void Drop(std::unordered_map<Key, std::vector<size_t>>& index, const Key& key, size_t position)
{
    const auto it = index.find(key);
    if (it == index.end())
        return;
    std::vector<size_t>& positions = it->second;
    positions.erase(std::remove(positions.begin(), positions.end(), position), positions.end());
    // No key keeps an empty list, so a key that is found has at least one position and
    // FindRecordNo can take front().
    if (positions.empty())
        index.erase(it);
}

template <typename Key>
void Add(std::unordered_map<Key, std::vector<size_t>>& index, const Key& key, size_t position)
{
    std::vector<size_t>& positions = index[key];
    // Keeps the list ascending: position 2 added to {0, 5} gives {0, 2, 5}, so the first entry
    // stays the earliest card.
    positions.insert(std::upper_bound(positions.begin(), positions.end(), position), position);
}

} // namespace

SimCardList::iterator SimCardList::insert(const_iterator position, const SimCard& card)
{
    // An append moves no other card's position; an insert further forward shifts the later ones
    // and goes through Edit.
    if (position == m_cards.cend()) {
        push_back(card);
        return m_cards.end() - 1;
    }
    return Edit().insert(position, card);
}

SimCardList& SimCardList::operator=(const std::vector<SimCard>& cards)
{
    Edit() = cards;
    return *this;
}

void SimCardList::push_back(const SimCard& card)
{
    m_cards.push_back(card);
    if (!m_stale)
        Index(m_cards.size() - 1);
}

void SimCardList::clear()
{
    m_cards.clear();
    m_byCardNo.clear();
    m_byPerson.clear();
    m_byRecordNo.clear();
    m_stale = false;
}

void SimCardList::Replace(SimCard& held, const SimCard& card)
{
    const size_t position = size_t(&held - m_cards.data());
    if (m_stale) {
        held = card;
        return;
    }
    // Unindex reads the keys from the held card itself, so it runs before they are overwritten.
    Unindex(position);
    held = card;
    Index(position);
}

SimCard* SimCardList::FindCardNo(const std::string& cardNo, const SimCard* except)
{
    Fresh();
    const auto it = m_byCardNo.find(cardNo);
    if (it == m_byCardNo.end())
        return nullptr;
    for (size_t position : it->second) {
        if (&m_cards[position] != except)
            return &m_cards[position];
    }
    return nullptr;
}

SimCard* SimCardList::FindRecordNo(int recordNo)
{
    Fresh();
    const auto it = m_byRecordNo.find(recordNo);
    return it == m_byRecordNo.end() ? nullptr : &m_cards[it->second.front()];
}

std::vector<size_t> SimCardList::PositionsOf(const std::string& personId)
{
    Fresh();
    const auto it = m_byPerson.find(personId);
    return it == m_byPerson.end() ? std::vector<size_t>() : it->second;
}

void SimCardList::Index(size_t position)
{
    const SimCard& card = m_cards[position];
    Add(m_byCardNo, card.cardNo, position);
    Add(m_byPerson, card.personId, position);
    Add(m_byRecordNo, card.recordNo, position);
}

void SimCardList::Unindex(size_t position)
{
    const SimCard& card = m_cards[position];
    Drop(m_byCardNo, card.cardNo, position);
    Drop(m_byPerson, card.personId, position);
    Drop(m_byRecordNo, card.recordNo, position);
}

void SimCardList::Fresh()
{
    if (!m_stale)
        return;
    m_byCardNo.clear();
    m_byPerson.clear();
    m_byRecordNo.clear();
    m_stale = false;
    for (size_t i = 0; i < m_cards.size(); ++i)
        Index(i);
}

} // namespace Sim
