#pragma once

#include <QByteArray>
#include <QStringList>

struct sqlite3;

// The first column of the first row of a select, as an integer; -1 when the select fails or gives no row.
int SqliteNumber(sqlite3* db, const QByteArray& sql);
// Runs the statements; false (with the database's message as a warning) when one fails.
bool SqliteExec(sqlite3* db, const QByteArray& sql);
// Every row of a select, its fields as text joined by "/" (a NULL is empty); nothing when it fails.
QStringList SqliteRows(sqlite3* db, const QByteArray& sql);
