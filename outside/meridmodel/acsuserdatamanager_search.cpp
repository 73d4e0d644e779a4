#include "meridmodel/acsuserdatamanager_search.h"

#include <iterator>

#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/acsuserdatamanager_sql.h"
#include "wkl/dprintlog.h"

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

const char* const kIndexTriggers[] = {"ACM_owner_search_insert", "ACM_owner_search_delete", "ACM_owner_search_update"};

// The index holds its own copy of the four columns, so that a person's entry goes by its code alone
// (REPLACE and a changed code included), whatever the entry was made from.
const char* const kMakeIndex[] = {
    "DROP TRIGGER IF EXISTS ACM_owner_search_insert",
    "DROP TRIGGER IF EXISTS ACM_owner_search_delete",
    "DROP TRIGGER IF EXISTS ACM_owner_search_update",
    "DROP TABLE IF EXISTS ACM_owner_search",
    "CREATE VIRTUAL TABLE ACM_owner_search USING fts5(OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD, "
    "tokenize = 'trigram', columnsize = 0)",
    "INSERT INTO ACM_owner_search (rowid, OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD) "
    "SELECT OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD FROM ACM_owner",
    // A row put in by INSERT OR REPLACE takes the place of its code's entry: the row it replaced went
    // without a delete trigger.
    "CREATE TRIGGER ACM_owner_search_insert AFTER INSERT ON ACM_owner BEGIN "
    "DELETE FROM ACM_owner_search WHERE rowid = new.OWNER_CODE; "
    "INSERT INTO ACM_owner_search (rowid, OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD) "
    "VALUES (new.OWNER_CODE, new.OWNER_ID, new.OWNER_Name, new.CARD_NUMBER, new.IDENTITY_CARD); END",
    "CREATE TRIGGER ACM_owner_search_delete AFTER DELETE ON ACM_owner BEGIN "
    "DELETE FROM ACM_owner_search WHERE rowid = old.OWNER_CODE; END",
    "CREATE TRIGGER ACM_owner_search_update AFTER UPDATE OF OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, "
    "IDENTITY_CARD ON ACM_owner BEGIN "
    "DELETE FROM ACM_owner_search WHERE rowid IN (old.OWNER_CODE, new.OWNER_CODE); "
    "INSERT INTO ACM_owner_search (rowid, OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD) "
    "VALUES (new.OWNER_CODE, new.OWNER_ID, new.OWNER_Name, new.CARD_NUMBER, new.IDENTITY_CARD); END",
};

bool Run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    WKL_ERROR("person store: the search index was not made: %s", error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

bool IndexComplete(sqlite3* db)
{
    PersonSql::Statement present(db, "SELECT COUNT(*) FROM sqlite_master WHERE (type = 'table' AND name = ?1) "
                                     "OR (type = 'trigger' AND tbl_name = 'ACM_owner' AND name IN (?2, ?3, ?4))");
    if (!present)
        return false;
    sqlite3_bind_text(present.get(), 1, kIndexTable, -1, SQLITE_STATIC);
    for (int i = 0; i < int(std::size(kIndexTriggers)); ++i)
        sqlite3_bind_text(present.get(), i + 2, kIndexTriggers[i], -1, SQLITE_STATIC);
    return present.Row() && sqlite3_column_int(present.get(), 0) == 1 + int(std::size(kIndexTriggers));
}

} // namespace

const char kIndexTable[] = "ACM_owner_search";

bool EnsureIndex(sqlite3* db)
{
    if (IndexComplete(db))
        return true;
    if (!Run(db, "BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    for (const char* sql : kMakeIndex)
        ok = ok && Run(db, sql);
    if (ok && Run(db, "COMMIT"))
        return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool IndexFinds(const QString& text)
{
    // Characters, not UTF-16 units: the tokenizer counts code points.
    int characters = 0;
    for (int i = 0; i < text.size() && characters < 3; ++i) {
        if (!text.at(i).isLowSurrogate())
            ++characters;
    }
    return characters >= 3;
}

QString IndexQuery(const char* column, const QString& text)
{
    QString phrase = text;
    phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("%1 : \"%2\"").arg(QLatin1String(column), phrase);
}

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

QString ACSUserDataManager::TextSearchTerm(const _PERSON& texts, bool withCertificate, QList<QVariant>& values) const
{
    // What the indexes find, and the terms that read every row: a text too short for the substring index.
    QStringList indexed;
    QList<QVariant> indexedValues;
    QStringList queries;
    QStringList scanned;
    QList<QVariant> scannedValues;
    const auto contains = [&](const char* column, const QString& text) {
        if (m_searchIndexed && PersonSearch::IndexFinds(text)) {
            queries << PersonSearch::IndexQuery(column, text);
            return;
        }
        scanned << PersonSearch::ContainsTerm(QStringLiteral("o.") + QLatin1String(column), text);
        scannedValues << QVariant(PersonSearch::ContainsPattern(text));
    };
    if (!texts.personId.isEmpty())
        contains("OWNER_ID", texts.personId);
    if (!texts.name.isEmpty())
        contains("OWNER_Name", texts.name);
    if (!texts.cardNo.isEmpty()) {
        // The card is also taken whole as typed, which finds a decimal number among cards stored in
        // hexadecimal.
        indexed << QStringLiteral("SELECT OWNER_CODE FROM ACM_owner WHERE CARD_NUMBER = ?");
        indexedValues << QVariant(GetActualCardNumber(texts.cardNo));
        if (m_cardShowType == 1) {
            // The substring index holds the stored (hexadecimal) form: the decimal form is read from the
            // card numbers' own index, which is much smaller than the table.
            indexed << QStringLiteral("SELECT OWNER_CODE FROM ACM_owner WHERE ")
                           + PersonSearch::ContainsTerm(QStringLiteral("SHOWN_CARD(CARD_NUMBER)"), texts.cardNo);
            indexedValues << QVariant(PersonSearch::ContainsPattern(texts.cardNo));
        } else {
            // In hexadecimal the list shows a card as it is stored.
            contains("CARD_NUMBER", texts.cardNo);
        }
    }
    if (withCertificate && !texts.certificateNo.isEmpty())
        contains("IDENTITY_CARD", texts.certificateNo);
    if (!queries.isEmpty()) {
        indexed.prepend(QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(QLatin1String(PersonSearch::kIndexTable)));
        indexedValues.prepend(QVariant(queries.join(QStringLiteral(" OR "))));
    }
    if (indexed.isEmpty() && scanned.isEmpty())
        return QString();
    // The persons the index finds are looked up by their codes; a term that reads every row is tested on
    // each row of the one pass that the query makes anyway.
    QStringList any;
    if (!indexed.isEmpty()) {
        any << QStringLiteral("o.OWNER_CODE IN (%1)").arg(indexed.join(QStringLiteral(" UNION ALL ")));
        values << indexedValues;
    }
    any << scanned;
    values << scannedValues;
    return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace MeridModel
