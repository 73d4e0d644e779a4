#pragma once

// How the person store matches a text the operator typed into a search box: any part of the text, in any
// case, with "%" and "_" taken as the characters they are (not part of the store's interface).

#include <sqlite3.h>

#include <QString>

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

} // namespace PersonSearch
} // namespace MeridModel
