#include "meridmodel/acsuserdatamanager_search.h"

#include <iterator>
#include <limits>

#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/acsuserdatamanager_sql.h"
#include "koina/sqlitestorecheck.h"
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
#define PERSON_INDEX_COLUMNS                                                                                         \
    "fts5(OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD, tokenize = 'trigram', columnsize = 0)"

// Made after RemoveIndex, in the same transaction.
const char* const kMakeIndex[] = {
    "DROP TRIGGER IF EXISTS ACM_owner_search_insert",
    "DROP TRIGGER IF EXISTS ACM_owner_search_delete",
    "DROP TRIGGER IF EXISTS ACM_owner_search_update",
    "CREATE VIRTUAL TABLE ACM_owner_search USING " PERSON_INDEX_COLUMNS,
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

// The tables FTS5 keeps an index in ("<index>_<suffix>").
const char* const kShadowSuffixes[] = {"data", "idx", "content", "docsize", "config"};
const char kFreshIndex[] = "ACM_owner_search_fresh";

bool Run(sqlite3* db, const char* sql, bool quiet = false)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    if (!quiet)
        WKL_ERROR("person store: the search index was not made: %s", error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

bool Run(sqlite3* db, const QString& sql, bool quiet = false)
{
    return Run(db, sql.toUtf8().constData(), quiet);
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

// What the schema holds under that name in main: "table", "view", "index", "trigger", or empty.
QString MainObjectType(sqlite3* db, const QString& name)
{
    PersonSql::Statement type(db, "SELECT type FROM main.sqlite_master WHERE name = ?1 COLLATE NOCASE LIMIT 1");
    if (!type)
        return QString();
    PersonSql::BindText(type.get(), 1, name);
    return type.Row() ? PersonSql::ColumnText(type.get(), 0) : QString();
}

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool DropObject(sqlite3* db, const QString& name)
{
    const QString type = MainObjectType(db, name);
    return type.isEmpty() || Run(db, QStringLiteral("DROP %1 main.%2").arg(type.toUpper(), Quoted(name)));
}

// Removes the index whatever became of it. An index FTS5 cannot open (one of its tables dropped, written
// over or of another version) cannot be dropped either: its tables are first given the rows of a fresh
// empty index, after which it opens, and drops, as any.
bool RemoveIndex(sqlite3* db)
{
    const QString index = QLatin1String(kIndexTable);
    const QString type = MainObjectType(db, index);
    if (type.isEmpty())
        return true;
    if (type != QLatin1String("table"))
        return DropObject(db, index);
    if (Run(db, "DROP TABLE main.ACM_owner_search", true))
        return true;
    const QString fresh = QLatin1String(kFreshIndex);
    if (!Run(db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(fresh))
        || !Run(db, QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING " PERSON_INDEX_COLUMNS).arg(fresh)))
        return false;
    bool ok = true;
    for (const char* suffix : kShadowSuffixes) {
        const QString shadow = index + QLatin1Char('_') + QLatin1String(suffix);
        const QString freshShadow = fresh + QLatin1Char('_') + QLatin1String(suffix);
        ok = ok && DropObject(db, shadow);
        PersonSql::Statement made(db, "SELECT sql FROM temp.sqlite_master WHERE type = 'table' AND name = ?1");
        if (!ok || !made)
            break;
        PersonSql::BindText(made.get(), 1, freshShadow);
        if (!made.Row())
            continue;  // a table this kind of index does without
        QString create = PersonSql::ColumnText(made.get(), 0);
        const int open = create.indexOf(QLatin1Char('('));
        if (open < 0) {
            ok = false;
            break;
        }
        create = QStringLiteral("CREATE TABLE main.%1").arg(Quoted(shadow)) + create.mid(open);
        ok = Run(db, create)
             && Run(db, QStringLiteral("INSERT INTO main.%1 SELECT * FROM temp.%2").arg(Quoted(shadow), Quoted(freshShadow)));
    }
    ok = Run(db, QStringLiteral("DROP TABLE temp.%1").arg(fresh)) && ok;
    return ok && Run(db, "DROP TABLE main.ACM_owner_search");
}

// Within the caller's transaction.
bool RemakeIndex(sqlite3* db)
{
    if (!RemoveIndex(db))
        return false;
    for (const char* sql : kMakeIndex) {
        if (!Run(db, sql))
            return false;
    }
    return true;
}

enum class Health { Sound, Missing, Unsound, Unknown };

// A statement on the index that failed: the index is unsound unless the failure says nothing of it (the
// store held by another connection, a file that may not be written, a full disk...).
Health HealthOf(int result)
{
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_CANTOPEN:
    case SQLITE_INTERRUPT:
        return Health::Unknown;
    default:
        return Health::Unsound;
    }
}

// Whether one person's entry is found by the index, by the first of its columns long enough for it.
Health ProbeFinds(sqlite3* db, sqlite3_stmt* person)
{
    static const char* const kColumns[] = {"OWNER_ID", "OWNER_Name", "CARD_NUMBER", "IDENTITY_CARD"};
    for (int column = 0; column < int(std::size(kColumns)); ++column) {
        const QString text = PersonSql::ColumnText(person, column + 1);
        if (!IndexFinds(text))
            continue;
        PersonSql::Statement found(db, "SELECT 1 FROM ACM_owner_search WHERE ACM_owner_search MATCH ?1 AND rowid = ?2");
        if (!found)
            return HealthOf(sqlite3_errcode(db));
        PersonSql::BindText(found.get(), 1, IndexQuery(kColumns[column], text));
        sqlite3_bind_int64(found.get(), 2, sqlite3_column_int64(person, 0));
        const int step = found.Step();
        if (step == SQLITE_ROW)
            return Health::Sound;
        return step == SQLITE_DONE ? Health::Unsound : HealthOf(step);
    }
    return Health::Sound;
}

// Whether the index holds what the person table holds. FTS5's integrity check compares its index with its
// own copy of the columns; that copy is compared with the person table, row by row along both tables'
// keys; and since the check does not read the index the way a search does (the pages a term is looked up
// by), a few persons spread over the table are looked up as a search would.
Health IndexHealth(sqlite3* db)
{
    if (!IndexComplete(db))
        return MainObjectType(db, QLatin1String(kIndexTable)).isEmpty() ? Health::Missing : Health::Unsound;
    {
        PersonSql::Statement check(db, "INSERT INTO ACM_owner_search (ACM_owner_search) VALUES ('integrity-check')");
        const int step = check ? check.Step() : sqlite3_errcode(db);
        if (step != SQLITE_DONE)
            return HealthOf(step);
    }
    {
        PersonSql::Statement compare(
            db, "SELECT (SELECT COUNT(*) FROM ACM_owner) = (SELECT COUNT(*) FROM ACM_owner_search_content) "
                "AND NOT EXISTS (SELECT 1 FROM ACM_owner o LEFT JOIN ACM_owner_search_content c "
                "ON c.id = o.OWNER_CODE WHERE c.id IS NULL OR c.c0 IS NOT o.OWNER_ID OR c.c1 IS NOT o.OWNER_Name "
                "OR c.c2 IS NOT o.CARD_NUMBER OR c.c3 IS NOT o.IDENTITY_CARD)");
        if (!compare || !compare.Row())
            return HealthOf(sqlite3_errcode(db));
        if (sqlite3_column_int(compare.get(), 0) != 1)
            return Health::Unsound;
    }
    constexpr int kProbes = 8;
    PersonSql::Statement range(db, "SELECT MIN(OWNER_CODE), MAX(OWNER_CODE) FROM ACM_owner");
    if (!range || !range.Row())
        return HealthOf(sqlite3_errcode(db));
    const qint64 first = sqlite3_column_int64(range.get(), 0);
    const qint64 last = sqlite3_column_int64(range.get(), 1);
    // Spread over the codes in use, never the same person twice; in unsigned steps, since the codes of a
    // store may lie anywhere in the 64-bit range (both ends included).
    const quint64 step = (quint64(last) - quint64(first)) / (kProbes - 1);
    qint64 probed = first;
    for (int probe = 0; probe < kProbes && last >= first; ++probe) {
        PersonSql::Statement person(db, "SELECT OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, IDENTITY_CARD "
                                        "FROM ACM_owner WHERE OWNER_CODE >= ?1 ORDER BY OWNER_CODE LIMIT 1");
        if (!person)
            return HealthOf(sqlite3_errcode(db));
        qint64 from = qint64(quint64(first) + step * quint64(probe));
        if (probe > 0 && from <= probed) {
            if (probed == std::numeric_limits<qint64>::max())
                break;
            from = probed + 1;
        }
        sqlite3_bind_int64(person.get(), 1, from);
        if (!person.Row())
            break;
        probed = sqlite3_column_int64(person.get(), 0);
        const Health found = ProbeFinds(db, person.get());
        if (found != Health::Sound)
            return found;
    }
    return Health::Sound;
}

bool FtsAvailable(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    const bool available = sqlite3_prepare_v2(db, "SELECT fts5(NULL)", -1, &statement, nullptr) == SQLITE_OK;
    sqlite3_finalize(statement);
    return available;
}

} // namespace

const char kIndexTable[] = "ACM_owner_search";

bool EnsureIndex(sqlite3* db)
{
    if (IndexComplete(db))
        return true;
    if (!FtsAvailable(db) || !Run(db, "BEGIN IMMEDIATE"))
        return false;
    if (RemakeIndex(db) && Run(db, "COMMIT"))
        return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool IndexHolds(sqlite3* db)
{
    const Health health = IndexHealth(db);
    return health == Health::Sound || health == Health::Missing;
}

Koina::SqliteContentCheck JudgeIndex(sqlite3* db, bool mend)
{
    // A library without FTS5 reads no index, and makes none: its searches read the table.
    if (!FtsAvailable(db))
        return Koina::SqliteContentCheck::Whole;
    switch (IndexHealth(db)) {
    case Health::Sound:
    case Health::Missing:  // a store of an earlier version: its owner makes the index when it opens it
        return Koina::SqliteContentCheck::Whole;
    case Health::Unknown:
        return Koina::SqliteContentCheck::Unknown;
    case Health::Unsound:
        break;
    }
    // Remade from the person table; without mend only to learn whether it can be, and undone.
    const int begin = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begin != SQLITE_OK)
        return HealthOf(begin) == Health::Unknown ? Koina::SqliteContentCheck::Unknown
                                                  : Koina::SqliteContentCheck::Damaged;
    const bool remade = RemakeIndex(db);
    const bool kept = remade && mend && Run(db, "COMMIT");
    const int failure = sqlite3_errcode(db);
    if (kept) {
        WKL_ERROR("person store: its search index did not hold what the person table holds and was made again");
        return Koina::SqliteContentCheck::Whole;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (remade && !mend)
        return Koina::SqliteContentCheck::Whole;
    if (HealthOf(failure) == Health::Unknown)
        return Koina::SqliteContentCheck::Unknown;
    WKL_ERROR("person store: its search index is damaged and cannot be made again");
    return Koina::SqliteContentCheck::Damaged;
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
