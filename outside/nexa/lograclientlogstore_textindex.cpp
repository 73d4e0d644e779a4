// The word index of the client log store: every run of three characters of the text columns, so that a
// keyword search reads only the records that hold the keyword instead of every record of the time range.

#include "nexa/lograclientlogstore.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "nexa/imagiosqlitestore.h"

namespace Nexa {

namespace {
// The index keeps no copy of the texts. An entry's key is the record's id shifted left by eight bits, then
// a bit for a record that arrived after one of a later time, then the record's type (kUnknownType: look it
// up). Records that kept the order of their times thus have keys in the result order (time, then arrival),
// and a search reads order and type from the keys alone, reading records only to find where its time range
// begins and ends.
const int kKeyShift = 8;
const int64_t kLateBit = 0x80;
const int64_t kTypeMask = 0x7f;
const int32_t kUnknownType = 0x7f;
const int64_t kLargestId = (int64_t(1) << (62 - kKeyShift)) - 1;
#define KEY_OF_RECORD                                                                                        \
    "((ID << 8) | (CASE WHEN ID IN (SELECT ID FROM client_log_late) THEN 128 ELSE 0 END)"                    \
    " | (CASE WHEN LOG_TYPE >= 0 AND LOG_TYPE < 127 THEN LOG_TYPE ELSE 127 END))"
#define TEXT_COLUMNS "USER_NAME, TYPE_TEXT, DEVICE_NAME, CHANNEL_NAME, DETAIL"

// An older version indexed the records by their ids alone, through the records themselves; a store it has
// (again) used is indexed afresh, as its index does not follow what this version drops.
const char kOlderIndex[] = "SELECT 1 FROM sqlite_master WHERE name = 'client_log_text'";
const char kDropIndex[] =
    "DROP TABLE IF EXISTS client_log_text; DROP TABLE IF EXISTS client_log_state;"
    "DROP TABLE IF EXISTS client_log_words; DROP TABLE IF EXISTS client_log_words_state;"
    "DROP TABLE IF EXISTS client_log_late;";
// The index follows the records lazily: writes stay one plain insert, and a keyword search first indexes
// what was written since the last one. LATEST_TIME: the latest time of the records indexed so far.
const char kCreateIndex[] =
    "CREATE VIRTUAL TABLE IF NOT EXISTS client_log_words USING fts5(" TEXT_COLUMNS ", content='', "
    "tokenize='trigram');"
    "CREATE TABLE IF NOT EXISTS client_log_words_state (INDEXED_TO INTEGER NOT NULL, LATEST_TIME INTEGER);"
    "INSERT INTO client_log_words_state SELECT 0, NULL WHERE NOT EXISTS (SELECT 1 FROM client_log_words_state);"
    "CREATE TABLE IF NOT EXISTS client_log_late (ID INTEGER PRIMARY KEY);";
const char kAnyNew[] =
    "SELECT IFNULL((SELECT MAX(ID) FROM client_log), 0) > INDEXED_TO FROM client_log_words_state";
const char kState[] = "SELECT INDEXED_TO, LATEST_TIME, (SELECT MAX(ID) FROM client_log) FROM client_log_words_state";
const char kNewTimes[] = "SELECT ID, LOG_TIME FROM client_log WHERE ID > ?1 AND ID <= ?2 ORDER BY ID";
const char kMarkLate[] = "INSERT INTO client_log_late (ID) VALUES (?1)";
const char kIndexNew[] =
    "INSERT INTO client_log_words (rowid, " TEXT_COLUMNS ") SELECT " KEY_OF_RECORD ", " TEXT_COLUMNS
    " FROM client_log WHERE ID > ?1 AND ID <= ?2";
const char kMarkIndexed[] = "UPDATE client_log_words_state SET INDEXED_TO = ?1, LATEST_TIME = ?2";
const char kUnindexOld[] =
    "INSERT INTO client_log_words (client_log_words, rowid, " TEXT_COLUMNS ") SELECT 'delete', " KEY_OF_RECORD
    ", " TEXT_COLUMNS " FROM client_log WHERE LOG_TIME < ?1 AND ID <= (SELECT INDEXED_TO FROM client_log_words_state)";
const char kForgetLate[] = "DELETE FROM client_log_late WHERE ID IN (SELECT ID FROM client_log WHERE LOG_TIME < ?1)";
const char kMatch[] = "SELECT rowid FROM client_log_words WHERE client_log_words MATCH ?1 ORDER BY rowid";
const char kTimeAndType[] = "SELECT LOG_TIME, LOG_TYPE FROM client_log WHERE ID = ?1";

using ImagioSql::Statement;

// One run of a statement with the values bound in order: SQLITE_ROW, SQLITE_DONE or the failure.
int Run(const Statement& statement, std::initializer_list<int64_t> values)
{
    sqlite3_stmt* prepared = statement.get();
    sqlite3_reset(prepared);
    int index = 1;
    for (int64_t value : values)
        sqlite3_bind_int64(prepared, index++, value);
    return sqlite3_step(prepared);
}

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Whether the text index can find the keyword: it knows runs of three characters, no shorter ones.
bool IndexCanFind(const char* keyword)
{
    int characters = 0;
    for (const char* c = keyword; c && *c; ++c) {
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80)
            ++characters;
    }
    return characters >= 3;
}

// The keyword in the index's own syntax, as one quoted phrase: the keyword as a plain substring.
std::string Phrase(const char* keyword)
{
    std::string phrase = "\"";
    for (const char* c = keyword; *c; ++c)
        phrase += *c == '"' ? std::string("\"\"") : std::string(1, *c);
    phrase += '"';
    return phrase;
}

// The time and type of records by id, within the search's read transaction.
class RecordFacts
{
public:
    explicit RecordFacts(sqlite3* db) : m_statement(db, kTimeAndType) {}
    bool Ok() const { return bool(m_statement); }
    // false when the record cannot be read; a time or type of NULL matches no search.
    bool Read(int64_t id, int64_t& time, int32_t& type, bool& known)
    {
        if (Run(m_statement, {id}) != SQLITE_ROW)
            return false;
        sqlite3_stmt* row = m_statement.get();
        known = sqlite3_column_type(row, 0) != SQLITE_NULL && sqlite3_column_type(row, 1) != SQLITE_NULL;
        time = sqlite3_column_int64(row, 0);
        type = sqlite3_column_int(row, 1);
        return true;
    }
    bool Time(int64_t id, int64_t& time)
    {
        int32_t type = 0;
        bool known = false;
        return Read(id, time, type, known);
    }

private:
    Statement m_statement;
};
} // namespace

bool CClientLogStore::CreateTextIndex(sqlite3* db)
{
    bool older = false;
    {
        Statement probe(db, kOlderIndex);
        older = probe && Run(probe, {}) == SQLITE_ROW;
    }
    if (!older)
        return Exec(db, kCreateIndex);
    // The records stay as they are; only the index is made again, on the next keyword search.
    if (!Exec(db, "BEGIN IMMEDIATE"))
        return false;
    if (Exec(db, kDropIndex) && Exec(db, kCreateIndex) && Exec(db, "COMMIT"))
        return true;
    Exec(db, "ROLLBACK");
    return false;
}

bool CClientLogStore::UnindexOldLocked(int64_t before)
{
    for (const char* sql : {kUnindexOld, kForgetLate}) {
        Statement statement(m_db, sql);
        if (!statement || Run(statement, {before}) != SQLITE_DONE)
            return false;
    }
    return true;
}

bool CClientLogStore::UseTextIndexLocked(const char* keyword)
{
    if (!m_textIndex || !IndexCanFind(keyword))
        return false;
    {
        // Most searches follow no write: they need no write transaction.
        Statement anyNew(m_db, kAnyNew);
        if (!anyNew || Run(anyNew, {}) != SQLITE_ROW)
            return false;
        if (sqlite3_column_int(anyNew.get(), 0) == 0)
            return true;
    }
    ++m_generation;
    if (!Exec(m_db, "BEGIN IMMEDIATE"))
        return false;
    bool ok = false;
    {
        Statement state(m_db, kState);
        Statement times(m_db, kNewTimes);
        Statement late(m_db, kMarkLate);
        Statement index(m_db, kIndexNew);
        Statement mark(m_db, kMarkIndexed);
        if (state && times && late && index && mark && Run(state, {}) == SQLITE_ROW) {
            const int64_t from = sqlite3_column_int64(state.get(), 0);
            bool anyTime = sqlite3_column_type(state.get(), 1) != SQLITE_NULL;
            int64_t latest = sqlite3_column_int64(state.get(), 1);
            const int64_t to = sqlite3_column_int64(state.get(), 2);
            // Ids beyond what a key holds (never reached by a log) are searched without the index.
            ok = to <= kLargestId;
            int rc = ok ? Run(times, {from, to}) : SQLITE_DONE;
            for (; ok && rc == SQLITE_ROW; rc = sqlite3_step(times.get())) {
                const bool timed = sqlite3_column_type(times.get(), 1) != SQLITE_NULL;
                const int64_t time = sqlite3_column_int64(times.get(), 1);
                if (timed && (!anyTime || time >= latest)) {
                    latest = time;
                    anyTime = true;
                } else {
                    ok = Run(late, {sqlite3_column_int64(times.get(), 0)}) == SQLITE_DONE;
                }
            }
            ok = ok && rc == SQLITE_DONE && Run(index, {from, to}) == SQLITE_DONE;
            if (ok) {
                sqlite3_reset(mark.get());
                sqlite3_bind_int64(mark.get(), 1, to);
                if (anyTime)
                    sqlite3_bind_int64(mark.get(), 2, latest);
                else
                    sqlite3_bind_null(mark.get(), 2);
                ok = sqlite3_step(mark.get()) == SQLITE_DONE;
            }
        }
    }
    if (ok && Exec(m_db, "COMMIT"))
        return true;
    // The index is behind: this search reads the records themselves.
    Exec(m_db, "ROLLBACK");
    return false;
}

int64_t CClientLogStore::DataVersionLocked() const
{
    Statement statement(m_db, "PRAGMA data_version");
    return statement && Run(statement, {}) == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : -1;
}

const std::vector<int64_t>* CClientLogStore::KeywordMatchesLocked(int64_t start, int64_t end, const char* keyword,
                                                                  const std::map<int32_t, int32_t>* types)
{
    if (!keyword || !*keyword || !UseTextIndexLocked(keyword))
        return nullptr;
    std::vector<int32_t> typeCodes;
    if (types) {
        for (const auto& entry : *types)
            typeCodes.push_back(entry.second);
    }
    // Bringing the index up counts as a change of our own; what is asked for is the state after it.
    KeywordMatches& kept = *m_matches;
    const int64_t version = DataVersionLocked();
    if (kept.valid && kept.generation == m_generation && kept.dataVersion == version && kept.start == start
        && kept.end == end && kept.keyword == keyword && kept.anyType == !types && kept.types == typeCodes)
        return &kept.ids;
    kept.valid = false;
    kept.ids.clear();
    // One read transaction: the index and the records it names are seen as of one moment.
    if (!Exec(m_db, "BEGIN"))
        return nullptr;
    const bool found = FindMatchesLocked(keyword, start, end, types ? &typeCodes : nullptr, kept.ids);
    Exec(m_db, "COMMIT");
    if (!found) {
        kept.ids.clear();
        return nullptr;
    }
    kept.valid = true;
    kept.generation = m_generation;
    kept.dataVersion = version;
    kept.start = start;
    kept.end = end;
    kept.keyword = keyword;
    kept.anyType = !types;
    kept.types = typeCodes;
    return &kept.ids;
}

bool CClientLogStore::FindMatchesLocked(const char* keyword, int64_t start, int64_t end,
                                        const std::vector<int32_t>* types, std::vector<int64_t>& ids)
{
    if ((types && types->empty()) || start > end)
        return true;
    bool wanted[kUnknownType] = {};
    for (int32_t type : types ? *types : std::vector<int32_t>()) {
        if (type >= 0 && type < kUnknownType)
            wanted[type] = true;
    }
    const auto typeWanted = [&](int32_t type) {
        return !types || (type >= 0 && type < kUnknownType ? wanted[type]
                                                           : std::find(types->begin(), types->end(), type) != types->end());
    };
    RecordFacts facts(m_db);
    Statement match(m_db, kMatch);
    if (!facts.Ok() || !match)
        return false;
    const std::string phrase = Phrase(keyword);
    sqlite3_bind_text(match.get(), 1, phrase.c_str(), static_cast<int>(phrase.size()), SQLITE_TRANSIENT);

    // Matches of the wanted types: those in time order by their keys, and those that came late.
    std::vector<int64_t> inOrder;
    std::vector<std::pair<int64_t, int64_t>> late; // (time, id), only those within the range
    int rc;
    while ((rc = sqlite3_step(match.get())) == SQLITE_ROW) {
        const int64_t key = sqlite3_column_int64(match.get(), 0);
        const int64_t id = key >> kKeyShift;
        const int32_t code = static_cast<int32_t>(key & kTypeMask);
        int64_t time = 0;
        int32_t type = code;
        bool known = true;
        const bool isLate = (key & kLateBit) != 0;
        if (code == kUnknownType || isLate) {
            if (!facts.Read(id, time, type, known))
                return false;
            if (!known || (code != kUnknownType && type != code))
                continue;
        }
        if (!typeWanted(type))
            continue;
        if (!isLate)
            inOrder.push_back(id);
        else if (time >= start && time <= end)
            late.emplace_back(time, id);
    }
    if (rc != SQLITE_DONE)
        return false;

    // The first of inOrder from position `from` on whose (time, id) is not below the given one, reading the
    // times of O(log n) records; false when a record cannot be read.
    bool ok = true;
    const auto firstNotBelow = [&](size_t from, int64_t time, int64_t id) {
        size_t low = from;
        size_t high = inOrder.size();
        while (low < high && ok) {
            const size_t middle = low + (high - low) / 2;
            int64_t middleTime = 0;
            ok = facts.Time(inOrder[middle], middleTime);
            if (middleTime < time || (middleTime == time && inOrder[middle] < id))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    const size_t first = firstNotBelow(0, start, INT64_MIN);
    const size_t last = end == INT64_MAX ? inOrder.size() : firstNotBelow(first, end + 1, INT64_MIN);
    if (!ok)
        return false;
    std::sort(late.begin(), late.end());
    ids.reserve(last - first + late.size());
    size_t next = first;
    for (const auto& record : late) {
        const size_t at = std::min(last, firstNotBelow(next, record.first, record.second));
        ids.insert(ids.end(), inOrder.begin() + next, inOrder.begin() + at);
        ids.push_back(record.second);
        next = at;
    }
    ids.insert(ids.end(), inOrder.begin() + next, inOrder.begin() + last);
    return ok;
}

} // namespace Nexa
