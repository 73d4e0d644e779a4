#pragma once

class ACSSQLite3DB;

// Several statements of one save, applied together or not at all. It is a savepoint, so it also nests inside
// a transaction a caller has open. Without Commit the statements are rolled back when it goes out of scope.
class ACSSQLite3Transaction
{
public:
    explicit ACSSQLite3Transaction(ACSSQLite3DB& db);
    ACSSQLite3Transaction(const ACSSQLite3Transaction&) = delete;
    ACSSQLite3Transaction& operator=(const ACSSQLite3Transaction&) = delete;
    ~ACSSQLite3Transaction();

    bool IsActive() const { return m_active; }
    // True when the statements are kept; false when the savepoint could not be opened or released.
    bool Commit();
    void Rollback();

private:
    ACSSQLite3DB& m_db;
    bool m_active = false;
};
