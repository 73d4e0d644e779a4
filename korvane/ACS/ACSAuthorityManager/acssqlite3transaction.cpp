#include "acssqlite3transaction.h"

#include "acssqlite3db.h"

ACSSQLite3Transaction::ACSSQLite3Transaction(ACSSQLite3DB& db) : m_db(db)
{
    m_active = m_db.ExecuteText("SAVEPOINT acs_authority_save") == 0;
}

ACSSQLite3Transaction::~ACSSQLite3Transaction()
{
    Rollback();
}

bool ACSSQLite3Transaction::Commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.ExecuteText("RELEASE acs_authority_save") == 0)
        return true;
    // A release that failed leaves the savepoint open: give it up rather than leave the connection inside it.
    m_db.ExecuteText("ROLLBACK TO acs_authority_save; RELEASE acs_authority_save");
    return false;
}

void ACSSQLite3Transaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.ExecuteText("ROLLBACK TO acs_authority_save; RELEASE acs_authority_save");
}
