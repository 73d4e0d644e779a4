// What a finished authority download of persons changes in the store, and who is told of it.
#include "meridmodel/acsuserdatamanager.h"

#include <algorithm>

#include <sqlite3.h>

namespace MeridModel {

bool ACSUserDataManager::StoreRightChange(qint64 personCode, RightUserOperatorType_e type)
{
    const char* sql = nullptr;
    switch (type) {
    case RightUserDeleted:
        sql = "DELETE FROM ACS_DOOR_GROUP_USER WHERE UserID = ?";
        break;
    case RightUserCardLost:
        sql = "UPDATE ACM_owner SET CARD_STATE = 2 WHERE OWNER_CODE = ?";
        break;
    case RightUserCardFrozen:
        sql = "UPDATE ACM_owner SET CARD_STATE = ((IFNULL(CARD_STATE, 0) & ~1) | 1) WHERE OWNER_CODE = ?";
        break;
    case RightUserCardUnfrozen:
        sql = "UPDATE ACM_owner SET CARD_STATE = (IFNULL(CARD_STATE, 0) & ~1) WHERE OWNER_CODE = ?";
        break;
    default:
        return true;
    }
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        // Without authority tables no membership can be left to remove.
        return type == RightUserDeleted;
    }
    sqlite3_bind_int64(statement, 1, personCode);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

bool ACSUserDataManager::RightDataDownPersonChange(qint64 personCode, RightUserOperatorType_e type,
                                                   IUserDataChangeListener* reporter)
{
    if (!StoreRightChange(personCode, type))
        return false;
    bool told = true;
    // A listener may take itself off while it is told.
    const std::vector<IUserDataChangeListener*> listeners = m_listeners;
    for (IUserDataChangeListener* listener : listeners) {
        if (listener != reporter)
            told = listener->OnPersonChanged(static_cast<unsigned long>(personCode), type) && told;
    }
    return told;
}

bool ACSUserDataManager::RightDataDownPersonChange(const std::vector<unsigned long>& personCodes,
                                                   RightUserOperatorType_e type, IUserDataChangeListener* reporter)
{
    if (personCodes.empty())
        return true;
    const bool several = personCodes.size() > 1 && m_db;
    if (several && !Exec("BEGIN IMMEDIATE"))
        return false;
    bool stored = true;
    for (unsigned long code : personCodes) {
        stored = StoreRightChange(static_cast<qint64>(code), type);
        if (!stored)
            break;
    }
    if (several)
        stored = EndTransaction(stored);
    if (!stored)
        return false;
    bool told = true;
    const std::vector<IUserDataChangeListener*> listeners = m_listeners;
    for (IUserDataChangeListener* listener : listeners) {
        if (listener != reporter)
            told = listener->OnPersonsChanged(personCodes, type) && told;
    }
    return told;
}

bool ACSUserDataManager::AddUserChangeListener(IUserDataChangeListener* listener)
{
    if (!listener)
        return false;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
    return true;
}

bool ACSUserDataManager::DelUserChangeListener(IUserDataChangeListener* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (!listener || found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    return true;
}

} // namespace MeridModel
