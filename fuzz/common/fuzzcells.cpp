/*
 * Fills the cells of an SQLite row from the fuzzer's input. The typed binders first draw a number
 * that decides between the caller's value and BindAny, which draws a storage class and then a
 * value of it. All draws come from the one provider, so their order decides what a saved input
 * means. Stepping and resetting the statement is left to the caller.
 */
#include "fuzzcells.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <sqlite3.h>

namespace FuzzCells {

int64_t Integer(FuzzedDataProvider& input)
{
    // Two of the four choices fall to the default, so about half the draws are unrestricted.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeIntegralInRange<int64_t>(-2, 200);
    case 1: {
        const int64_t bounds[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                  int64_t(std::numeric_limits<uint32_t>::max()), std::numeric_limits<int64_t>::min(),
                                  std::numeric_limits<int64_t>::max()};
        const int64_t bound = bounds[input.ConsumeIntegralInRange(0, 4)];
        const int step = input.ConsumeIntegralInRange(-1, 1);
        // Stepping past either 64-bit bound would be signed overflow, so the bound itself is
        // returned there. The 32-bit bounds do step over: 2147483647 with step 1 gives 2147483648.
        const bool past = (step < 0 && bound == std::numeric_limits<int64_t>::min())
                          || (step > 0 && bound == std::numeric_limits<int64_t>::max());
        return past ? bound : bound + step;
    }
    default:
        return input.ConsumeIntegral<int64_t>();
    }
}

std::string Text(FuzzedDataProvider& input, size_t maxBytes)
{
    return input.ConsumeRandomLengthString(maxBytes);
}

void BindAny(sqlite3_stmt* statement, int index, FuzzedDataProvider& input)
{
    // Once the input is used up a draw gives its lower bound, here 0, so the cell becomes NULL.
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        sqlite3_bind_null(statement, index);
        break;
    case 1:
        sqlite3_bind_int64(statement, index, Integer(input));
        break;
    case 2:
        sqlite3_bind_double(statement, index, input.ConsumeFloatingPoint<double>());
        break;
    case 3: {
        const std::string text = Text(input, 600);
        // The explicit length keeps zero bytes inside the text, and SQLITE_TRANSIENT makes SQLite
        // copy it before the local string dies.
        sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const std::string bytes = Text(input, 600);
        sqlite3_bind_blob(statement, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void BindInteger(sqlite3_stmt* statement, int index, int64_t value, FuzzedDataProvider& input)
{
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        BindAny(statement, index, input);
    else
        sqlite3_bind_int64(statement, index, value);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& value, FuzzedDataProvider& input)
{
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        BindAny(statement, index, input);
    else
        sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
}

void Exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
}

} // namespace FuzzCells
