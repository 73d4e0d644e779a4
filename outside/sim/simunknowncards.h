#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace Sim {

// The numbers of the cards the site's readers read that no controller holds ("E1" and at least six
// hexadecimal digits), so that a card read at a reader can be issued to a person. A number is never given
// twice: the next one is kept with the site's own state (DeviceStateStore::WriteSite), so that a run of
// the site over the same configuration folder goes on where the last one stopped, and a number a
// controller holds (a card issued from an earlier read) is passed over.
class UnknownCards
{
public:
    // held: whether a controller of the site holds the card number.
    explicit UnknownCards(std::function<bool(const std::string&)> held);

    // Starts a run: what earlier runs gave is read again from the site's state.
    void Restart();
    // The next number; kept before it is given. One thread at a time.
    std::string Next();

    static std::string NumberOf(uint64_t counter);

private:
    std::function<bool(const std::string&)> m_held;
    // Given in this run, next: what a write of the site's state that failed would lose.
    std::atomic<uint64_t> m_next{0};
};

} // namespace Sim
