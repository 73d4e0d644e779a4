/*
 * Compiles one SQLite statement, runs it and finalises it; parameters are counted from 1, result
 * columns from 0.
 */
#include "meridlogic/videotalkdbstatement.h"

#include <sqlite3.h>

#include "wkl/dprintlog.h"

namespace MeridLogic {

VideoTalkDbStatement::VideoTalkDbStatement(sqlite3* db, const char* sql)
{
    if (db && sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        WKL_ERROR("Intercom store: %s", sqlite3_errmsg(db));
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

VideoTalkDbStatement::~VideoTalkDbStatement()
{
    sqlite3_finalize(m_statement);
}

void VideoTalkDbStatement::Bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so callers may bind a temporary
    // string.
    sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void VideoTalkDbStatement::Bind(int index, int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

int VideoTalkDbStatement::Step()
{
    return sqlite3_step(m_statement);
}

void VideoTalkDbStatement::Reset()
{
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bound values; clearing them makes a parameter that is not bound
    // again NULL.
    sqlite3_clear_bindings(m_statement);
}

int64_t VideoTalkDbStatement::Int(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string VideoTalkDbStatement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // A NULL column gives an empty string; the byte count keeps zero bytes inside a text.
    return text ? std::string(text, size_t(sqlite3_column_bytes(m_statement, column))) : std::string();
}

} // namespace MeridLogic
