#pragma once

// How the person store matches a text the operator typed into a search box: any part of the text, in any
// case, with "%" and "_" taken as the characters they are (not part of the store's interface).

#include <sqlite3.h>

#include <QString>

#include "koina/sqlitestorecheck.h"

namespace MeridModel {

class ACSUserDataManager;

namespace PersonSearch {

// The SQL functions the search terms call: FOLDED(text), the text case-folded, and SHOWN_CARD(card), a
// stored card number in the form the store shows it. Registered on every connection of the store.
bool RegisterFunctions(sqlite3* db, const ACSUserDataManager* store);
// The LIKE pattern (with ESCAPE '\') that finds text anywhere, case-folded as FOLDED folds.
QString ContainsPattern(const QString& text);
// The condition "column holds the text", to go with the value ContainsPattern makes of the same text.
// SQLite's own LIKE, which folds ASCII letters, is enough for a text of ASCII characters only and is
// much the faster; any other text compares the case-folded column.
QString ContainsTerm(const QString& column, const QString& text);

// The index of the searched columns of ACM_owner (person ID, name, stored card number, certificate
// number): an FTS5 table with the trigram tokenizer, which folds case, so that a text of three characters
// or more is found in any part of them without reading the table. Triggers on ACM_owner keep it in step
// within the very statement that changes a person, whichever connection or program makes the change.
// Made, and filled from the table in one transaction, when it or one of its triggers is missing (a store
// of an earlier version). False when it cannot be made (a library without FTS5): searches then read the
// table.
bool EnsureIndex(sqlite3* db);
// Whether the index holds what the person table holds (or is missing, to be made by EnsureIndex): FTS5's
// own check, its copy of the columns against the table, and a few persons looked up as a search does. Read
// only; about a tenth of a second for 100,000 persons.
bool IndexHolds(sqlite3* db);
// The person store's own check of its content (Koina::SqliteStoreRule::checkContent): an index that does
// not hold what the table holds is made again from the table, in place with mend, else only tried and
// undone; Damaged when it cannot be made again.
Koina::SqliteContentCheck JudgeIndex(sqlite3* db, bool mend);
// Whether the index finds the text: it takes three characters at least.
bool IndexFinds(const QString& text);
// The index's table, and a query (for MATCH) of the text in one of its columns, which bear the names of
// the ACM_owner columns they index.
extern const char kIndexTable[];
QString IndexQuery(const char* column, const QString& text);

} // namespace PersonSearch
} // namespace MeridModel
