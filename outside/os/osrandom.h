#pragma once

#include <cstddef>

namespace Os {

// Fills the buffer with bytes from the system's secure random source. false (the buffer then must not
// be used) when the source fails.
bool GenRandom(void* buffer, size_t length);

} // namespace Os
