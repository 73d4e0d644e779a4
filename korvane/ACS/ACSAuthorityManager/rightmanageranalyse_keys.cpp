// Keys of new rows of the authority tables: one counter per table for the run, started from what the table
// holds, so that a batch of inserts takes consecutive keys without asking the database each time.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>
#include <cstdint>

#include <QRegularExpression>

#include "wkl/dprintlog.h"

namespace {
// Keys are handed out as int32: a table whose largest key is here has none left above it.
constexpr int64_t kLastKey = INT32_MAX;

// Table and column names go into the statement text (SQLite binds values only): they are the code's own
// constants, and anything else is refused rather than glued in.
bool IsPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}
} // namespace

bool RightManagerAnalyse::ReadLargestKey(const QString& table, const QString& column, int64_t& largest)
{
    largest = 0;
    if (!IsPlainName(table) || !IsPlainName(column)) {
        WKL_ERROR("RightManagerAnalyse: no key column %s.%s", qPrintable(table), qPrintable(column));
        return false;
    }
    // Some key columns are declared as text; their keys are still numbers and must compare as numbers.
    const QString sql = QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2").arg(column, table);
    ACSSQLite3Query query = m_db.QueryText(sql.toUtf8().constData());
    if (query.AtEnd())
        return false;
    largest = query.Int64At(0, 0);
    return true;
}

int32_t RightManagerAnalyse::NextTableKey(const QString& table, const QString& column)
{
    const QString name = table.trimmed();
    const int32_t cached = m_mapTableKeys.value(name, 0);
    if (cached != 0)
        return cached < kLastKey ? cached + 1 : 0;
    int64_t largest = 0;
    // An unreadable table is not remembered: the next call reads it again.
    if (!ReadLargestKey(name, column.trimmed(), largest))
        return 1;
    // Keys are never taken from below the largest (rows elsewhere may still name a removed one): once the
    // last key is in use, 0 says that none is left, and the table is read again next time.
    if (largest >= kLastKey) {
        WKL_ERROR("RightManagerAnalyse: no key left in %s", qPrintable(name));
        return 0;
    }
    const auto next = static_cast<int32_t>(std::max<int64_t>(largest, 0) + 1);
    m_mapTableKeys.insert(name, next);
    return next;
}

bool RightManagerAnalyse::KeyRunFits(int32_t first, size_t count)
{
    return count == 0 || (first > 0 && uint64_t(count) <= uint64_t(kLastKey - first) + 1);
}

void RightManagerAnalyse::AdvanceTableKey(const QString& table, int32_t step)
{
    const QString name = table.trimmed();
    const int64_t advanced = int64_t(m_mapTableKeys.value(name, 0)) + step;
    m_mapTableKeys.insert(name, static_cast<int32_t>(std::min(std::max<int64_t>(advanced, 0), kLastKey)));
}

void RightManagerAnalyse::QueryFirstRow(ACSSQLite3Statement& select, QString& first, QString& second)
{
    first.clear();
    second.clear();
    ACSSQLite3Query query = select.Query();
    if (query.AtEnd())
        return;
    first = QString::fromUtf8(query.TextAt(0, ""));
    if (query.ColumnCount() > 1)
        second = QString::fromUtf8(query.TextAt(1, ""));
}
