#include "meridlogic/videotalkdbconnection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "koina/sqlitestorecheck.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

VideoTalkDbConnection::VideoTalkDbConnection(const std::string& path, bool create, const char* createSql,
                                             const char* storeName)
{
    const QString file = QString::fromUtf8(path.c_str());
    if (!create && !QFile::exists(file))
        return;
    if (create)
        QDir().mkpath(QFileInfo(file).absolutePath());
    Koina::CheckSqliteStore(file, StoreRule());
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // The store names residents and their rooms: a new file is owner-only before its first page is written.
    const bool opened = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) == SQLITE_OK;
    if (opened && !Os::KeepToOwner(file))
        WKL_ERROR("Intercom %s store %s cannot be made owner-only", storeName, path.c_str());
    if (!opened || sqlite3_exec(m_db, createSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        WKL_ERROR("Intercom %s store %s cannot be opened", storeName, path.c_str());
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 2000);   // the module's thread may read while the GUI thread writes
}

Koina::SqliteStoreRule VideoTalkDbConnection::StoreRule()
{
    Koina::SqliteStoreRule rule;
    // The tables of the contact, person and server stores.
    rule.ownTables = QStringList{QStringLiteral("contact_remark"), QStringLiteral("vt_organization"),
                                 QStringLiteral("vt_person"),      QStringLiteral("server_setting"),
                                 QStringLiteral("supervisor_order"), QStringLiteral("supervisor_away")};
    return rule;
}

VideoTalkDbConnection::~VideoTalkDbConnection()
{
    sqlite3_close(m_db);
}

} // namespace MeridLogic
