#pragma once

#include <QString>

namespace Nexa {

// A store file that passed the SQLite check (Koina::CheckSqliteStore) but in which the component cannot
// make its own tables: another program's database, or one a later statement found damaged. It is set
// aside with its journals under a dated name (Facetta::DamagedStores), so that a new empty store can take
// its place, and the operator is told where it was kept. False (the file left in place, not to be written
// over) when it could not be moved.
bool SetAsideForeignStore(const QString& path);

} // namespace Nexa
