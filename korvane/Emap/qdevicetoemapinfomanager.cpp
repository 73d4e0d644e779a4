#include "Emap/qdevicetoemapinfomanager.h"

#include <sqlite3.h>

#include "wkl/dprintlog.h"

QDeviceToEmapInfoManager::QDeviceToEmapInfoManager(const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_databasePath(databasePath)
{
}

QDeviceToEmapInfoManager::~QDeviceToEmapInfoManager()
{
    if (m_db)
        sqlite3_close(m_db);
}

bool QDeviceToEmapInfoManager::Open()
{
    if (m_db)
        return true;
    sqlite3* db = nullptr;
    const QByteArray path = m_databasePath.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        WKL_ERROR("cannot open the e-map database: %s", db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db,
                                "create table if not exists device_emap_data (DEVICE_ID BIGINT, "
                                "DEVICE_CHANNEL integer, CHANNEL_TYPE integer, MAP_ID BIGINT)",
                                nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The database is open; its table may still come from an earlier installation's file.
        WKL_ERROR("cannot create the e-map table: %s", error ? error : "");
        sqlite3_free(error);
    }
    m_db = db;
    return true;
}
