#pragma once

#include <QByteArray>

struct sqlite3;

// The first column of the first row of a select, as an integer; -1 when the select fails or gives no row.
int SqliteNumber(sqlite3* db, const QByteArray& sql);
// Runs the statements; false (with the database's message as a warning) when one fails.
bool SqliteExec(sqlite3* db, const QByteArray& sql);
