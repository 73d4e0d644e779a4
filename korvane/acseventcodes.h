#pragma once

#include <array>
#include <cstdint>

// Event codes of the access-control devices, in the order the access-record log offers them as filter
// items (not sorted by code). Every list starts with 0, which the filters show as "All"; the texts come
// from the access-record log's code-to-text operations.

inline constexpr std::array<int32_t, 10> ACSAlarmEventCodes = {
    0, 22, 102, 104, 101, 120, 2, 20000, 20001, 20002,
};

// The ways a door was opened or closed.
inline constexpr std::array<int32_t, 29> ACSNormalEventCodes = {
    0,   109, 110, 117, 114, 108, 111, 130, 142, 113,   143, 107, 106, 23,  147,
    148, 10005, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
};

// Refused or failed passages.
inline constexpr std::array<int32_t, 28> ACSUnnormalEventCodes = {
    0,   121, 122, 124, 125, 132, 133, 134, 135, 136,   137, 138, 141, 129,
    126, 127, 103, 10002, 10000, 128, 161, 162, 163, 164, 165, 166, 167, 168,
};

// The open method configured on a door.
inline constexpr std::array<int32_t, 21> ACSOpenMethodCodes = {
    0, 2, 3, 8, 4, 11, 7, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
};

// Position of the first row holding the code, or -1.
template <std::size_t N>
constexpr int FindACSCode(const std::array<int32_t, N>& codes, int32_t code)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i] == code)
            return int(i);
    }
    return -1;
}
