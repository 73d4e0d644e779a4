#include "meridmodel/acsuserdatamanager_search.h"

#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {
namespace PersonSearch {

namespace {

QString ArgumentText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void ResultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// SQLite's own LIKE folds ASCII letters only: "ä" would not find "Ä".
void Folded(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    ResultText(context, ArgumentText(arguments[0]).toCaseFolded());
}

// The operator types the number as the list shows it (decimal or padded hexadecimal), not as it is stored.
void ShownCard(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* store = static_cast<const ACSUserDataManager*>(sqlite3_user_data(context));
    ResultText(context, store->GetShowCardNumber(ArgumentText(arguments[0])));
}

} // namespace

bool RegisterFunctions(sqlite3* db, const ACSUserDataManager* store)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(db, "FOLDED", 1, flags, nullptr, &Folded, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(db, "SHOWN_CARD", 1, flags, const_cast<ACSUserDataManager*>(store), &ShownCard,
                                   nullptr, nullptr) == SQLITE_OK;
}

QString ContainsPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : text.toCaseFolded()) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

QString ContainsTerm(const QString& column, const QString& text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    return (ascii ? QStringLiteral("%1 LIKE ? ESCAPE '\\'") : QStringLiteral("FOLDED(%1) LIKE ? ESCAPE '\\'"))
        .arg(column);
}

} // namespace PersonSearch
} // namespace MeridModel
