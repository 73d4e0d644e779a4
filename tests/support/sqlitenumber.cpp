/*
 * Small helpers that run SQL text on an open database the caller owns and turn the outcome into
 * plain values. Statements are finalized here on success and failure alike.
 */
#include "support/sqlitenumber.h"

#include <QtGlobal>

#include <sqlite3.h>

int SqliteNumber(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    // Stays -1 unless a row arrives, so a stored -1 looks the same as a failure.
    int value = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

bool SqliteExec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        qWarning("%s", error ? error : "statement failed");
    sqlite3_free(error);
    return ok;
}

QStringList SqliteRows(sqlite3* db, const QByteArray& sql)
{
    QStringList rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            // A NULL column gives a null pointer, which fromUtf8 turns into an empty string: the
            // row 1, NULL, x becomes "1//x".
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            rows << row.join(QLatin1Char('/'));
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare may end here too.
    sqlite3_finalize(statement);
    return rows;
}
