// What a finished authority download of persons changes in the store.
#include "meridmodel/acsuserdatamanager.h"

#include <sqlite3.h>

namespace MeridModel {

bool ACSUserDataManager::RightDataDownPersonChange(qint64 personCode, RightUserOperatorType_e type)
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

} // namespace MeridModel
