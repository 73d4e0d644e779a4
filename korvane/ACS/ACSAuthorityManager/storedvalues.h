#pragma once

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "ACS/ACSAuthorityManager/acssqlite3query.h"

// Reading the rule stores' columns as the stores wrote them, and the stamp their rows carry.

// A number stored as text; a NULL leaves the record's value, anything not a number reads as 0.
template <typename Number>
void ReadStoredNumber(const ACSSQLite3Query& row, int column, Number& value)
{
    if (!row.IsNullAt(column))
        value = static_cast<Number>(QString::fromUtf8(row.TextAt(column)).trimmed().toLongLong());
}

inline void ReadStoredText(const ACSSQLite3Query& row, int column, QString& value)
{
    if (!row.IsNullAt(column))
        value = QString::fromUtf8(row.TextAt(column));
}

// A switch is on exactly when it reads "1"; a NULL leaves the record's value.
inline void ReadStoredSwitch(const ACSSQLite3Query& row, int column, int32_t& value)
{
    if (!row.IsNullAt(column))
        value = qstrcmp(row.TextAt(column), "1") == 0 ? 1 : 0;
}

// OperatorTime of the rows an operation writes.
inline QString OperatorTimeNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A list of numbers as one column: decimal, joined by single commas ("2,3,4").
inline QString StoredNumberListText(const std::vector<int32_t>& numbers)
{
    QStringList parts;
    for (const int32_t number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(','));
}

// Empty parts are dropped, a part not a number reads as 0; a NULL is an empty list.
inline std::vector<int32_t> ReadStoredNumberList(const char* text)
{
    std::vector<int32_t> numbers;
    for (const QString& part : QString::fromUtf8(text ? text : "").split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.push_back(part.toInt());
    return numbers;
}
