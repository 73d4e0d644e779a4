#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/simcard.h"

namespace Sim {

// The cards a device holds, in the order they were written, found by card number, person ID and record
// number without a walk of the list: a controller of a large site holds tens of thousands and the authority
// download looks one up for every card and face it writes. Read like a vector. A change through a
// non-const element or iterator may change what a card is found by, so the index is made again at the next
// look-up; the writes of the download go through push_back, Replace and UpdatePerson, which keep it.
class SimCardList
{
public:
    using iterator = std::vector<SimCard>::iterator;
    using const_iterator = std::vector<SimCard>::const_iterator;

    SimCardList() = default;
    SimCardList(std::initializer_list<SimCard> cards) : m_cards(cards), m_stale(true) {}

    // ----- read -----
    const_iterator begin() const { return m_cards.begin(); }
    const_iterator end() const { return m_cards.end(); }
    const_iterator cbegin() const { return m_cards.cbegin(); }
    const_iterator cend() const { return m_cards.cend(); }
    size_t size() const { return m_cards.size(); }
    bool empty() const { return m_cards.empty(); }
    const SimCard& operator[](size_t i) const { return m_cards[i]; }
    const SimCard& at(size_t i) const { return m_cards.at(i); }
    const SimCard& front() const { return m_cards.front(); }
    const SimCard& back() const { return m_cards.back(); }
    const std::vector<SimCard>& All() const { return m_cards; }
    operator const std::vector<SimCard>&() const { return m_cards; }

    // ----- free change (the index is made again at the next look-up) -----
    iterator begin() { return Edit().begin(); }
    iterator end() { return Edit().end(); }
    SimCard& operator[](size_t i) { return Edit()[i]; }
    SimCard& at(size_t i) { return Edit().at(i); }
    SimCard& front() { return Edit().front(); }
    SimCard& back() { return Edit().back(); }
    std::vector<SimCard>& Edit()
    {
        m_stale = true;
        return m_cards;
    }
    iterator insert(const_iterator position, const SimCard& card);
    iterator erase(const_iterator position) { return Edit().erase(position, position + 1); }
    iterator erase(const_iterator first, const_iterator last) { return Edit().erase(first, last); }
    SimCardList& operator=(const std::vector<SimCard>& cards);

    // ----- changes that keep the index -----
    void push_back(const SimCard& card);
    void clear();
    // The card in place of the one held (an element of this list).
    void Replace(SimCard& held, const SimCard& card);
    // fn on every card of the person ID, in list order; fn leaves card numbers, person IDs and record
    // numbers as they are.
    template <typename Fn>
    void UpdatePerson(const std::string& personId, Fn fn)
    {
        Fresh();
        const auto it = m_byPerson.find(personId);
        if (it == m_byPerson.end())
            return;
        for (size_t i : it->second)
            fn(m_cards[i]);
    }

    // ----- look-ups (null: none) -----
    // The first card of that number, leaving out the one given.
    SimCard* FindCardNo(const std::string& cardNo, const SimCard* except = nullptr);
    SimCard* FindRecordNo(int recordNo);
    // Positions of the person's cards, in list order.
    std::vector<size_t> PositionsOf(const std::string& personId);

private:
    void Index(size_t position);
    void Unindex(size_t position);
    void Fresh();

    std::vector<SimCard> m_cards;
    // Positions in list order for each key.
    std::unordered_map<std::string, std::vector<size_t>> m_byCardNo;
    std::unordered_map<std::string, std::vector<size_t>> m_byPerson;
    std::unordered_map<int, std::vector<size_t>> m_byRecordNo;
    bool m_stale = false;
};

} // namespace Sim
