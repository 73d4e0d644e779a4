#pragma once

#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

struct sqlite3;
struct sqlite3_stmt;

// For a target whose reader reads the rows of an SQLite store: rows are inserted through a statement, cell
// by cell from the input, mostly with a value of the column's own kind (what the store's writer binds), now
// and then with a value of any storage class (what a damaged store, another program or an older version
// leaves): NULL, an integer, a real, a text or a blob. The fuzzer thus changes the values our reader gets,
// not the file format SQLite parses.
namespace FuzzCells {

// An integer of the column's own kind: small, near the bounds of 32 and 64 bits, or any.
int64_t Integer(FuzzedDataProvider& input);
// A text of the column's own kind: up to maxBytes of the input, which may hold any byte.
std::string Text(FuzzedDataProvider& input, size_t maxBytes);

// Binds the value at index: value itself, or now and then one of any storage class.
void BindInteger(sqlite3_stmt* statement, int index, int64_t value, FuzzedDataProvider& input);
void BindText(sqlite3_stmt* statement, int index, const std::string& value, FuzzedDataProvider& input);
// One of any storage class.
void BindAny(sqlite3_stmt* statement, int index, FuzzedDataProvider& input);

// Runs the statements, aborting when they fail: the target's own schema is no input.
void Exec(sqlite3* db, const char* sql);

} // namespace FuzzCells
