/*
 * Drives the client log store through its public calls against real SQLite files in a temporary
 * folder, one numbered folder per case or table row. Most cases write records made by MakeInfo,
 * ask for them again with QueryLog, QueryLogCount or GetLogs, and turn the result into a list of
 * positions that can be compared with the order wanted. A restart, or a second writer, is a
 * further NewStore on the same folder. Where the file itself matters, the test opens it with
 * SQLite beside the store, to count rows or to plant contents. Records handed out by QueryLog
 * belong to the caller, so each result is freed after it was read.
 */
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

#include <sqlite3.h>

#include "facetta/damagedstores.h"
#include "nexa/logralogsearch.h"

namespace {
// Some SQL texts further down spell this time out in digits, so a change here has to be made there
// as well.
const qint64 kT0 = 1700000000;

struct Entry
{
    qint64 time;
    int type;
    const char* user;
    const char* device;
    const char* detail;
};

// The known set the query table runs against: one record per 100 s.
const Entry kEntries[] = {
    {kT0 + 0, 1, "admin", "", ""},
    {kT0 + 100, 3, "admin", "Gate Cam", "main stream"},
    {kT0 + 200, 13, "O'Brien", "Lobby NVR", "added by O'Brien"},
    {kT0 + 300, 9, "admin", "Lobby NVR", "saved 100% of clip"},
    {kT0 + 400, 9, "admin", "Yard", "file a_b.vrx"},
    {kT0 + 500, 14, "guest", "Old Box", ""},
    {kT0 + 600, 2, "admin", "", ""},
    {kT0 + 700, 3, "guest", "Yard", "sub stream \"%1\""},
};

// Copies at most N - 1 bytes and fills the rest of those with zeros; the last byte of the field is
// not written. N comes from the array itself, so a plain pointer does not compile here.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N - 1);
}

// Types up to 2 become class 1, "System Log", and the others class 2, "Operate Log". The type text
// and the channel name are the same in every record made here, so a keyword found in "type text"
// or "Channel 1" would match them all and tell nothing.
Nexa::ClientLogInfo MakeInfo(const Entry& entry)
{
    Nexa::ClientLogInfo info;
    Put(info.szUserName, entry.user);
    info.nTime = entry.time;
    info.nLogClass = entry.type <= 2 ? 1 : 2;
    Put(info.szLogClass, entry.type <= 2 ? "System Log" : "Operate Log");
    info.nLogType = entry.type;
    Put(info.szLogType, "type text");
    Put(info.szDeviceName, entry.device);
    Put(info.szChannelName, "Channel 1");
    Put(info.szDetail, entry.detail);
    return info;
}

// The store takes its type filter as a map from a running number to a code: Types({3, 13}) gives 0
// to 3 and 1 to 13. The size is read before the new element goes in, so the keys start at 0 and
// have no gaps.
Nexa::ClientLogTypeList Types(std::initializer_list<int> codes)
{
    Nexa::ClientLogTypeList list;
    for (int code : codes)
        list[int32_t(list.size())] = code;
    return list;
}

// The positions in kEntries of the records a result holds, in key order; the result is freed.
QList<int> Positions(Nexa::ClientLogResult& result)
{
    QList<int> positions;
    int expectedKey = 0;
    for (auto& entry : result) {
        // Result keys must run 0, 1, 2 and so on. A key out of step puts -100 into the list, which
        // no expected list holds, so the comparison fails even when the records themselves are
        // right.
        if (entry.first != expectedKey++)
            positions << -100;
        // The time alone identifies a record, as no two entries share one. A time that is not in
        // the table adds nothing, which shows as a list that is too short.
        for (int i = 0; i < int(sizeof kEntries / sizeof kEntries[0]); ++i) {
            if (entry.second->nTime == kEntries[i].time)
                positions << i;
        }
        delete entry.second;
    }
    result.clear();
    return positions;
}

// Counts through a read-only connection of its own, so the answer is what has reached the file and
// not what the store holds in memory. Another query may be given if its first column is the number
// wanted. A file that does not open, or a statement that fails, gives -1, which matches no
// expected count.
int RowsInFile(const QString& path, const char* sql = "SELECT COUNT(*) FROM client_log")
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // Closed also when opening failed, because SQLite may hand out a connection even then; closing
    // a null pointer does nothing.
    sqlite3_close(db);
    return rows;
}

// A small deterministic sequence, so that a failing case can be run again as it was.
class Sequence
{
public:
    // Gives a number from 0 to below - 1; below must be greater than 0. The state wraps at 64 bits
    // as unsigned arithmetic does, and the upper 31 bits are used because the low bits of such a
    // generator repeat after few steps. Each call moves the state on, so an added or dropped call
    // changes every later record of the case.
    int Next(int below)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % quint64(below));
    }

private:
    quint64 m_state = 42;
};

// What a search must give, worked out from the records themselves: time range and type filter, the
// keyword as a substring of a text field in either case (ASCII here), newest first (by time, then arrival).
QList<int> Expected(const QList<Nexa::ClientLogInfo>& written, const QSet<int>& gone, qint64 start, qint64 end,
                    const QByteArray& keyword, const QList<int>& types)
{
    QList<int> found;
    for (int i = 0; i < written.size(); ++i) {
        const Nexa::ClientLogInfo& info = written[i];
        // An empty type list means no filter here. The store tells the two apart: a null list is
        // no filter, an empty one matches nothing, so callers have to pass null for the former.
        if (gone.contains(i) || info.nTime < start || info.nTime > end
            || (!types.isEmpty() && !types.contains(info.nLogType)))
            continue;
        bool holds = false;
        // The class text is not among the searched fields. Each field is looked at by itself, so a
        // keyword cannot match across the end of one and the start of the next.
        for (const char* field : {info.szUserName, info.szLogType, info.szDeviceName, info.szChannelName, info.szDetail})
            holds = holds || QByteArray(field).toLower().contains(keyword.toLower());
        if (holds)
            found << i;
    }
    // Sorting upwards and then reversing puts the later arrival first among equal times. With
    // times 10, 20, 10 at positions 0, 1, 2 the sort gives 0, 2, 1 and the reversal 1, 2, 0. A
    // stable sort downwards would give 1, 0, 2 instead.
    std::stable_sort(found.begin(), found.end(),
                     [&](int a, int b) { return written[a].nTime < written[b].nTime; });
    std::reverse(found.begin(), found.end());
    return found;
}

// The positions in written of a result's records (by their details, which are unique); the result is freed.
QList<int> Found(const QList<Nexa::ClientLogInfo>& written, Nexa::ClientLogResult& result)
{
    QList<int> positions;
    for (auto& entry : result) {
        int position = -1;
        for (int i = 0; i < written.size() && position < 0; ++i) {
            if (qstrcmp(written[i].szDetail, entry.second->szDetail) == 0)
                position = i;
        }
        positions << position;
        delete entry.second;
    }
    result.clear();
    return positions;
}
} // namespace

// The type list travels through the data table as a QVariant, which needs the type declared to
// Qt's meta-type system; this has to stand outside any namespace.
Q_DECLARE_METATYPE(Nexa::ClientLogTypeList)

class TestClientLogStore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function, and for each row of a data
    // table anew.
    void init();
    void cleanup();
    void recordsSurviveARestartAsTyped();
    // Qt Test finds the table by the suffix _data, so the two names have to change together.
    void queriesPickTimeTypesKeywordAndPage_data();
    void queriesPickTimeTypesKeywordAndPage();
    void badArgumentsAndClosedStoreAreRefused();
    void keepTimeDeletesOlderRecordsFromTheFile();
    void unreadableFileIsSetAsideAndLoggingGoesOn();
    void aStoreWithoutARecordNumberLeftIsSetAsideAndLoggingGoesOn();
    void recordsWrittenBetweenSearchesAreFound();
    void pagesOfOneSearchFollowAnotherWriter();
    void keywordSearchesKeepTimeOrderOfRecordsWrittenOutOfOrder();
    void storeIndexedByTheOlderVersionIsIndexedAfresh();

private:
    // Opens a store on the current folder and gives null when Init fails, so every caller checks
    // the pointer first. Calls within one case share the folder and the handler: a second store
    // finds the records of the first, whether that one was closed or is still open.
    std::unique_ptr<Nexa::IClientLogSearchComponent> NewStore()
    {
        std::unique_ptr<Nexa::IClientLogSearchComponent> store(
            Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(m_handler));
        if (store->Init(m_folder.toLocal8Bit().constData(), 0) != 0)
            return nullptr;
        return store;
    }
    // Writes the entries in table order, which is also time order. A failed comparison leaves only
    // this helper, and the calling test goes on with the records written so far.
    void FillKnownSet(Nexa::IClientLogSearchComponent* store)
    {
        for (const Entry& entry : kEntries) {
            const Nexa::ClientLogInfo info = MakeInfo(entry);
            QCOMPARE(store->WriteLog(&info), 0);
        }
    }

    // Holds the folders of all cases and is removed with the test object at the end of the run.
    QTemporaryDir m_dir;
    QString m_folder;
    Nexa::ILogDBHandler* m_handler = nullptr;
};

void TestClientLogStore::init()
{
    // Each case, and each row of a table, has a store of its own.
    static int run = 0;
    // The folder does not exist yet. Cases that plant a file before the first open create it
    // themselves; the others leave it to the store, whose Init must then succeed without it.
    m_folder = m_dir.path() + "/" + QString::number(++run) + "/log/";
    m_handler = Nexa::CLogHandlerInstance::InitLogDBHandler();
}

// Runs when the test function has returned, so the stores held in its local variables are gone
// before the handler is given up.
void TestClientLogStore::cleanup()
{
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
}

void TestClientLogStore::recordsSurviveARestartAsTyped()
{
    {
        auto store = NewStore();
        QVERIFY(store);
        FillKnownSet(store.get());
        // A detail filled to the last byte without a terminator.
        Nexa::ClientLogInfo full = MakeInfo({kT0 + 800, 15, "admin", "Yard", ""});
        // Overwrites the terminator too, so the store has to stop at the size of the field instead
        // of looking for a zero.
        std::memset(full.szDetail, 'x', sizeof full.szDetail);
        QCOMPARE(store->WriteLog(&full), 0);
        QCOMPARE(store->UnInit(), 0);
        // Closing the store must also give up its use of the shared handler; a count left above 0
        // would mean that the file is still held.
        QCOMPARE(m_handler->GetUserCount(), 0);
    }
    auto store = NewStore();
    QVERIFY(store);
    // GetLogs gives the oldest record first, the other way round from QueryLog. In this set the
    // order of writing and the order of time are the same, so positions compare directly with
    // kEntries.
    const std::vector<Nexa::ClientLogInfo> logs = store->GetLogs();
    QCOMPARE(int(logs.size()), 9);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(logs[i].nTime, kEntries[i].time);
        QCOMPARE(logs[i].nLogType, kEntries[i].type);
        QCOMPARE(logs[i].nLogClass, kEntries[i].type <= 2 ? 1 : 2);
        QCOMPARE(QByteArray(logs[i].szUserName), QByteArray(kEntries[i].user));
        QCOMPARE(QByteArray(logs[i].szDeviceName), QByteArray(kEntries[i].device));
        QCOMPARE(QByteArray(logs[i].szChannelName), QByteArray("Channel 1"));
        QCOMPARE(QByteArray(logs[i].szDetail), QByteArray(kEntries[i].detail));
    }
    // The overfull detail comes back as 255 characters with a terminator after them.
    QCOMPARE(QByteArray(logs[8].szDetail), QByteArray(255, 'x'));
    QCOMPARE(QByteArray(logs[8].szLogClass), QByteArray("Operate Log"));
}

void TestClientLogStore::queriesPickTimeTypesKeywordAndPage_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QByteArray>("keyword"); // null: none
    QTest::addColumn<bool>("anyType");
    QTest::addColumn<Nexa::ClientLogTypeList>("types");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("expected"); // newest first

    // The records lie between kT0 and kT0 + 700, so this range takes them all in with room on both
    // sides.
    const qint64 all0 = kT0 - 1000, all1 = kT0 + 1000;
    const Nexa::ClientLogTypeList none;
    // A count of 0 means no limit, so offset 0 with count 0 asks for the whole result.
    QTest::newRow("everything") << all0 << all1 << QByteArray() << true << none << 0 << 0
                                << QList<int>{7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("bounds inclusive") << kT0 + 100 << kT0 + 300 << QByteArray() << true << none << 0 << 0
                                      << QList<int>{3, 2, 1};
    QTest::newRow("start after end") << kT0 + 300 << kT0 + 100 << QByteArray() << true << none << 0 << 0
                                     << QList<int>{};
    // Types 3 and 13 stand at positions 1, 7 and 2; newest first that is 7, 2, 1.
    QTest::newRow("type list") << all0 << all1 << QByteArray() << false << Types({3, 13}) << 0 << 0
                               << QList<int>{7, 2, 1};
    // An empty list lets nothing through. Only a null list, anyType in this table, stands for
    // every type.
    QTest::newRow("empty type list") << all0 << all1 << QByteArray() << false << none << 0 << 0 << QList<int>{};
    QTest::newRow("login and logout") << all0 << all1 << QByteArray() << false << Types({1, 2}) << 0 << 0
                                      << QList<int>{6, 0};
    QTest::newRow("keyword with apostrophe") << all0 << all1 << QByteArray("O'Brien") << true << none << 0 << 0
                                             << QList<int>{2};
    // Taken as a LIKE wildcard the percent sign would match all eight records; as a character it
    // occurs only in "100%" and in "%1".
    QTest::newRow("keyword percent is literal") << all0 << all1 << QByteArray("%") << true << none << 0 << 0
                                                << QList<int>{7, 3};
    QTest::newRow("keyword underscore is literal") << all0 << all1 << QByteArray("a_b") << true << none << 0 << 0
                                                   << QList<int>{4};
    QTest::newRow("keyword backslash") << all0 << all1 << QByteArray("\\") << true << none << 0 << 0 << QList<int>{};
    QTest::newRow("keyword in device, any case") << all0 << all1 << QByteArray("lobby") << true << none << 0 << 0
                                                 << QList<int>{3, 2};
    // An FTS5 index made of trigrams finds nothing for fewer than three characters, so a keyword
    // this short needs another way to its records.
    QTest::newRow("keyword of two letters") << all0 << all1 << QByteArray("ya") << true << none << 0 << 0
                                            << QList<int>{7, 4};
    // Double quotes delimit strings in the FTS5 query language, so a keyword that holds them must
    // not reach a MATCH expression as it is.
    QTest::newRow("keyword with double quotes") << all0 << all1 << QByteArray("\"%1\"") << true << none << 0 << 0
                                                << QList<int>{7};
    // Record 1 has the user "admin" and the device "Gate Cam"; only texts run together would hold
    // this keyword.
    QTest::newRow("keyword across fields matches nothing") << all0 << all1 << QByteArray("adminGate") << true << none
                                                           << 0 << 0 << QList<int>{};
    QTest::newRow("keyword in user") << all0 << all1 << QByteArray("guest") << true << none << 0 << 0
                                     << QList<int>{7, 5};
    // An empty but non-null keyword acts like no keyword at all, so the type filter alone decides
    // and leaves record 5.
    QTest::newRow("empty keyword") << all0 << all1 << QByteArray("") << false << Types({14}) << 0 << 0
                                   << QList<int>{5};
    QTest::newRow("keyword and types") << all0 << all1 << QByteArray("Yard") << false << Types({9}) << 0 << 0
                                       << QList<int>{4};
    // Skipping 7 and 6 leaves 5, 4, 3 as the page of three.
    QTest::newRow("offset and count") << all0 << all1 << QByteArray() << true << none << 2 << 3
                                      << QList<int>{5, 4, 3};
    QTest::newRow("last short page") << all0 << all1 << QByteArray() << true << none << 6 << 3 << QList<int>{1, 0};
    QTest::newRow("offset past the end") << all0 << all1 << QByteArray() << true << none << 8 << 3 << QList<int>{};
    // The filter leaves 7, 4, 3, 1. The offset still counts when there is no limit, so the first
    // is dropped and 4, 3, 1 remain.
    QTest::newRow("offset with count 0") << all0 << all1 << QByteArray() << false << Types({3, 9}) << 1 << 0
                                         << QList<int>{4, 3, 1};
}

void TestClientLogStore::queriesPickTimeTypesKeywordAndPage()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QByteArray, keyword);
    QFETCH(bool, anyType);
    QFETCH(Nexa::ClientLogTypeList, types);
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(QList<int>, expected);

    auto store = NewStore();
    QVERIFY(store);
    FillKnownSet(store.get());
    // A null QByteArray becomes a null pointer, an empty one a pointer to an empty string, so both
    // forms of "no keyword" reach the store. constData on its own would turn null into the empty
    // string too.
    const char* key = keyword.isNull() ? nullptr : keyword.constData();
    const Nexa::ClientLogTypeList* typeList = anyType ? nullptr : &types;

    Nexa::ClientLogResult result;
    QCOMPARE(store->QueryLog(start, end, key, typeList, offset, count, &result), 0);
    QCOMPARE(Positions(result), expected);

    // The count knows nothing of pages, so it is held against a second query without offset and
    // limit. Positions has emptied the result by then, and the map can be used again.
    int32_t total = -1;
    QCOMPARE(store->QueryLogCount(start, end, key, typeList, &total), 0);
    QCOMPARE(store->QueryLog(start, end, key, typeList, 0, 0, &result), 0);
    QCOMPARE(total, int32_t(Positions(result).size()));
}

void TestClientLogStore::badArgumentsAndClosedStoreAreRefused()
{
    auto store = NewStore();
    QVERIFY(store);
    FillKnownSet(store.get());
    Nexa::ClientLogResult result;
    int32_t total = 0;
    // In turn a negative offset, a negative count, no result map and no place for the total; each
    // alone must make the call fail with -1.
    QCOMPARE(store->QueryLog(0, kT0 * 2, nullptr, nullptr, -1, 10, &result), -1);
    QCOMPARE(store->QueryLog(0, kT0 * 2, nullptr, nullptr, 0, -1, &result), -1);
    QCOMPARE(store->QueryLog(0, kT0 * 2, nullptr, nullptr, 0, 10, nullptr), -1);
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, nullptr, nullptr, nullptr), -1);
    // A refused query must leave the map as it was, or a caller would own records it does not
    // expect.
    QVERIFY(result.empty());
    QCOMPARE(store->WriteLog(nullptr), -1);

    // After UnInit the object still exists and the arguments are good, so the -1 below can only
    // come from the store being closed.
    QCOMPARE(store->UnInit(), 0);
    const Nexa::ClientLogInfo info = MakeInfo(kEntries[0]);
    QCOMPARE(store->WriteLog(&info), -1);
    QCOMPARE(store->QueryLog(0, kT0 * 2, nullptr, nullptr, 0, 10, &result), -1);
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, nullptr, nullptr, &total), -1);
    QVERIFY(result.empty());
}

void TestClientLogStore::keepTimeDeletesOlderRecordsFromTheFile()
{
    auto store = NewStore();
    QVERIFY(store);
    FillKnownSet(store.get());
    const QString file = QDir(m_folder).filePath("ClientLog.db");
    QCOMPARE(RowsInFile(file), 8);
    // A keyword search has indexed the records before some of them go.
    int32_t lobby = -1;
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, "Lobby", nullptr, &lobby), 0);
    QCOMPARE(lobby, 2);
    // The limit is a point in time, not a span. At kT0 + 350 the records at 0, 100, 200 and 300 go
    // and the four from kT0 + 400 on stay.
    QCOMPARE(store->SetLogKeepTime(kT0 + 350), 0);
    // Both "Lobby" records, at 200 and 300, were among those deleted. An index that still listed
    // them would go on counting 2.
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, "Lobby", nullptr, &lobby), 0);
    QCOMPARE(lobby, 0);
    QCOMPARE(RowsInFile(file), 4);
    const std::vector<Nexa::ClientLogInfo> logs = store->GetLogs();
    QCOMPARE(int(logs.size()), 4);
    QCOMPARE(logs.front().nTime, kT0 + 400);
    int32_t total = -1;
    QCOMPARE(store->QueryLogCount(kT0, kT0 + 300, nullptr, nullptr, &total), 0);
    QCOMPARE(total, 0);
}

void TestClientLogStore::unreadableFileIsSetAsideAndLoggingGoesOn()
{
    QVERIFY(QDir().mkpath(m_folder));
    QFile junk(QDir(m_folder).filePath("ClientLog.db"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // Filled with one letter the file lacks the header of an SQLite database, so it cannot be
    // opened as one.
    junk.write(QByteArray(8192, 'j'));
    junk.close();

    auto store = NewStore();
    QVERIFY(store);
    const Nexa::ClientLogInfo info = MakeInfo(kEntries[1]);
    QCOMPARE(store->WriteLog(&info), 0);
    QCOMPARE(int(store->GetLogs().size()), 1);
    const QStringList aside = QDir(m_folder).entryList({"ClientLog.db.damaged-*"});
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(m_folder).filePath(aside.front()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The file set aside must hold the very bytes it had before; it is moved out of the way, not
    // repaired or emptied.
    QCOMPARE(kept.readAll(), QByteArray(8192, 'j'));
}

void TestClientLogStore::aStoreWithoutARecordNumberLeftIsSetAsideAndLoggingGoesOn()
{
    // Another program writes a record at the highest record number: before the client opens the log, and
    // while it runs.
    const QString file = QDir(m_folder).filePath("ClientLog.db");
    // Uses the largest 64-bit row number, 2^63 - 1. SQLite refuses a further insert into an
    // AUTOINCREMENT table once that number is taken, though the file itself is in order.
    auto writeOutside = [&file] {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
                  && sqlite3_exec(db, "INSERT INTO client_log (ID, USER_NAME, LOG_TIME, DETAIL) VALUES "
                                      "(9223372036854775807, 'outside', 1700000000, 'from outside')",
                                  nullptr, nullptr, nullptr)
                         == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    };
    // Discards notes left by earlier cases, so that each round below can expect exactly one of its
    // own.
    Facetta::DamagedStores::TakeNotes();
    // Both rounds use the same folder. In the first the full table is met on opening, in the
    // second by a store that is already running.
    for (const bool whileOpen : {false, true}) {
        auto store = NewStore();
        QVERIFY(store);
        const Nexa::ClientLogInfo before = MakeInfo(kEntries[1]);
        QCOMPARE(store->WriteLog(&before), 0);
        if (!whileOpen) {
            QCOMPARE(store->UnInit(), 0);
            QVERIFY(writeOutside());
            store = NewStore();
            QVERIFY(store);
        } else {
            QVERIFY(writeOutside());
        }
        // Every later record is kept, in a log of its own; the records before lie in the file set aside.
        for (int n = 0; n < 3; ++n) {
            const Nexa::ClientLogInfo info = MakeInfo(kEntries[2 + n]);
            QVERIFY2(store->WriteLog(&info) == 0, whileOpen ? "while open" : "at start");
        }
        // Three, not five: neither the record written before nor the one from outside is carried
        // over into the new log.
        QCOMPARE(int(store->GetLogs().size()), 3);
        const QStringList aside = QDir(m_folder).entryList({"ClientLog.db.damaged-*"});
        // The file set aside in the first round stays in the folder, so the second round finds
        // two.
        QCOMPARE(aside.size(), whileOpen ? 2 : 1);
        const QStringList notes = Facetta::DamagedStores::TakeNotes();
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(QDir::toNativeSeparators(file)), qPrintable(notes.first()));
        QCOMPARE(store->UnInit(), 0);
        // Removed after the store was closed, so that the next round begins with an empty log. The
        // files set aside are left alone.
        QVERIFY(QFile::remove(file));
    }
}

void TestClientLogStore::recordsWrittenBetweenSearchesAreFound()
{
    auto store = NewStore();
    QVERIFY(store);
    FillKnownSet(store.get());
    int32_t count = -1;
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, "Yard", nullptr, &count), 0);
    QCOMPARE(count, 2);
    // The search above has already brought the index up to date, so this record is found only if
    // the next search takes in what came later.
    const Nexa::ClientLogInfo more = MakeInfo({kT0 + 900, 5, "admin", "Back Yard", ""});
    QCOMPARE(store->WriteLog(&more), 0);
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, "Yard", nullptr, &count), 0);
    QCOMPARE(count, 3);
    // Also after a restart, with the index where the last search left it.
    QCOMPARE(store->WriteLog(&more), 0);
    QCOMPARE(store->UnInit(), 0);
    store = NewStore();
    QVERIFY(store);
    Nexa::ClientLogResult result;
    QCOMPARE(store->QueryLog(0, kT0 * 2, "back yard", nullptr, 0, 0, &result), 0);
    QCOMPARE(int(result.size()), 2);
    for (auto& entry : result)
        delete entry.second;
}

void TestClientLogStore::pagesOfOneSearchFollowAnotherWriter()
{
    // The count and the pages of one search are found once; what another connection to the same file
    // writes in between must still show on the next page asked for.
    auto store = NewStore();
    QVERIFY(store);
    FillKnownSet(store.get());
    int32_t count = -1;
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, "Yard", nullptr, &count), 0);
    QCOMPARE(count, 2);
    Nexa::ClientLogResult first;
    // Takes the older of the two records as a page of one; the search behind it is the one just
    // counted.
    QCOMPARE(store->QueryLog(0, kT0 * 2, "Yard", nullptr, 1, 1, &first), 0);
    QCOMPARE(int(first.size()), 1);
    auto other = NewStore();
    QVERIFY(other);
    // Older than everything else, so it belongs at the end of the result, where a list remembered
    // from the first search has no place for it.
    const Nexa::ClientLogInfo earliest = MakeInfo({kT0 - 60, 5, "admin", "Side Yard", ""});
    QCOMPARE(other->WriteLog(&earliest), 0);
    QCOMPARE(store->QueryLogCount(0, kT0 * 2, "Yard", nullptr, &count), 0);
    QCOMPARE(count, 3);
    Nexa::ClientLogResult page;
    // The earliest record comes last, newest first.
    QCOMPARE(store->QueryLog(0, kT0 * 2, "Yard", nullptr, 2, 1, &page), 0);
    QCOMPARE(int(page.size()), 1);
    QCOMPARE(QByteArray(page.at(0)->szDeviceName), QByteArray("Side Yard"));
    for (auto* result : {&first, &page}) {
        for (auto& entry : *result)
            delete entry.second;
    }
}

void TestClientLogStore::keywordSearchesKeepTimeOrderOfRecordsWrittenOutOfOrder()
{
    // Mostly in time order, as a running client writes them, with the clock set back now and then, records
    // of the same second, and types beyond the usual codes.
    auto store = NewStore();
    QVERIFY(store);
    Sequence random;
    QList<Nexa::ClientLogInfo> written;
    // Deleted records stay in written and are only marked here by position. Taking them out would
    // shift the positions and make the running numbers in the details repeat.
    QSet<int> gone;
    qint64 clock = kT0;
    const auto writeSome = [&](int n) {
        static const char* const kDevices[] = {"Gate Cam", "Lobby NVR", "Yard", "Back Gate"};
        static const int kTypes[] = {1, 3, 9, 13, 126, 127, 300, -2};
        for (int i = 0; i < n; ++i) {
            // About one record in twenty sets the clock back by 0 to 29 s, the others move it on
            // by 0 to 4 s. That is some 1.2 s per record on average, so 300 records span roughly
            // 350 s and the narrower searches below fall among them.
            clock += random.Next(20) == 0 ? -random.Next(30) : random.Next(5);
            Nexa::ClientLogInfo info =
                MakeInfo({clock, kTypes[random.Next(8)], random.Next(2) ? "admin" : "guest", kDevices[random.Next(4)], ""});
            // The running number makes each detail unique, which Found relies on. A third of them
            // hold "GATE" in capitals, so a search for "gate" matches through the detail as well
            // as through the device names.
            const QByteArray detail = "record " + QByteArray::number(written.size())
                                      + (random.Next(3) == 0 ? " GATE pass" : " plain");
            Put(info.szDetail, detail.constData());
            // A failure here leaves only the lambda, which is why the test asks currentTestFailed
            // after the calls. The record is noted only after it was written, so written holds no
            // record the store refused.
            QCOMPARE(store->WriteLog(&info), 0);
            written << info;
        }
    };
    const auto searchesAgree = [&](const char* stage) {
        struct Search
        {
            qint64 start;
            qint64 end;
            QByteArray keyword;
            QList<int> types;
        };
        // The ranges cover everything, a part, a single second and a start after the end, which
        // must give nothing. Type lists are mixed in because keyword, time and type have to be
        // applied together.
        const Search searches[] = {
            {kT0 - 5000, kT0 + 50000, "gate", {}},
            {kT0 - 5000, kT0 + 50000, "Lobby", {3, 127, 300}},
            {kT0 + 100, kT0 + 300, "gate", {}},
            {kT0 + 150, kT0 + 150, "record", {}},
            {kT0 + 200, kT0 + 600, "gate pass", {1, 9, -2, 126}},
            {kT0 + 700, kT0 + 100, "gate", {}},
        };
        for (const Search& search : searches) {
            Nexa::ClientLogTypeList types;
            for (int type : search.types)
                types[int32_t(types.size())] = type;
            const Nexa::ClientLogTypeList* typeList = search.types.isEmpty() ? nullptr : &types;
            const QList<int> expected = Expected(written, gone, search.start, search.end, search.keyword, search.types);
            int32_t total = -1;
            QCOMPARE(store->QueryLogCount(search.start, search.end, search.keyword.constData(), typeList, &total), 0);
            QCOMPARE(total, int32_t(expected.size()));
            Nexa::ClientLogResult result;
            QCOMPARE(store->QueryLog(search.start, search.end, search.keyword.constData(), typeList, 0, 0, &result), 0);
            const QList<int> found = Found(written, result);
            if (found != expected)
                QFAIL(qPrintable(QString("%1, \"%2\" from %3: %4 records, not the %5 expected in their order")
                                     .arg(stage, QString(search.keyword)).arg(search.start - kT0)
                                     .arg(found.size()).arg(expected.size())));
            // A page from the middle is that part of the whole.
            QCOMPARE(store->QueryLog(search.start, search.end, search.keyword.constData(), typeList, 3, 5, &result), 0);
            // Records 3 to 7 of the whole. Where fewer match, mid gives a shorter or empty list,
            // and the store must do the same.
            QCOMPARE(Found(written, result), expected.mid(3, 5));
        }
    };
    writeSome(300);
    QVERIFY(!QTest::currentTestFailed());
    searchesAgree("first records");
    if (QTest::currentTestFailed())
        return;
    // Records leave by age, late ones among them; what comes after is indexed on top of what stayed.
    const qint64 keepFrom = kT0 + 120;
    QCOMPARE(store->SetLogKeepTime(keepFrom), 0);
    for (int i = 0; i < written.size(); ++i) {
        // A record exactly at the limit stays, hence less than and not less or equal. Because of
        // the clock set back, the records to go are not simply the first ones written.
        if (written[i].nTime < keepFrom)
            gone << i;
    }
    // Without a deleted record the checks that follow would prove nothing about the clean-up.
    QVERIFY(!gone.isEmpty());
    // Nothing of them is left in the text index, late or not: every record's detail holds "record".
    QCOMPARE(RowsInFile(QDir(m_folder).filePath("ClientLog.db"),
                        "SELECT COUNT(*) FROM client_log_words WHERE client_log_words MATCH 'record'"),
             written.size() - gone.size());
    // New records come on top of an index with gaps, and late ones may be older than some that
    // stayed.
    writeSome(200);
    searchesAgree("after the clean-up");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(store->UnInit(), 0);
    store = NewStore();
    QVERIFY(store);
    writeSome(50);
    searchesAgree("after a restart");
    if (QTest::currentTestFailed())
        return;
}

void TestClientLogStore::storeIndexedByTheOlderVersionIsIndexedAfresh()
{
    // A store as the version before wrote it: its text index read the texts from the records by id.
    QVERIFY(QDir().mkpath(m_folder));
    const QString file = QDir(m_folder).filePath("ClientLog.db");
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // Order matters: the records go in before the index is filled from them. They get the IDs 1 to
    // 3, and the 3 in client_log_state marks all of them as indexed, so a store that trusted this
    // mark would see no work to do.
    const char* const older[] = {
        "CREATE TABLE client_log (ID INTEGER PRIMARY KEY AUTOINCREMENT, USER_NAME TEXT, LOG_TIME INTEGER, "
        "LOG_CLASS INTEGER, CLASS_TEXT TEXT, LOG_TYPE INTEGER, TYPE_TEXT TEXT, DEVICE_NAME TEXT, CHANNEL_NAME TEXT, "
        "DETAIL TEXT)",
        "CREATE INDEX client_log_time ON client_log (LOG_TIME, ID)",
        "CREATE TABLE client_log_state (INDEXED_TO INTEGER NOT NULL)",
        "CREATE VIRTUAL TABLE client_log_text USING fts5(USER_NAME, TYPE_TEXT, DEVICE_NAME, CHANNEL_NAME, DETAIL, "
        "content='client_log', content_rowid='ID', tokenize='trigram')",
        "INSERT INTO client_log (USER_NAME, LOG_TIME, LOG_CLASS, CLASS_TEXT, LOG_TYPE, TYPE_TEXT, DEVICE_NAME, "
        "CHANNEL_NAME, DETAIL) VALUES ('admin', 1700000100, 2, 'Operate Log', 3, 'type text', 'Gate Cam', "
        "'Channel 1', 'main stream'), ('guest', 1700000050, 2, 'Operate Log', 9, 'type text', 'Back Gate', "
        "'Channel 1', 'clip'), ('admin', 1700000200, 2, 'Operate Log', 9, 'type text', 'Yard', 'Channel 1', '')",
        "INSERT INTO client_log_text (rowid, USER_NAME, TYPE_TEXT, DEVICE_NAME, CHANNEL_NAME, DETAIL) "
        "SELECT ID, USER_NAME, TYPE_TEXT, DEVICE_NAME, CHANNEL_NAME, DETAIL FROM client_log",
        "INSERT INTO client_log_state VALUES (3)",
    };
    for (const char* sql : older)
        QVERIFY2(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sqlite3_errmsg(db));
    sqlite3_close(db);

    // The first round has to rebuild the index when it meets the old tables, the second opens a
    // file already brought over and adds to it.
    for (int open = 0; open < 2; ++open) {
        auto store = NewStore();
        QVERIFY(store);
        if (open == 1) {
            // Written after the index was made again.
            const Nexa::ClientLogInfo more = MakeInfo({kT0 + 300, 13, "admin", "Side Gate", "gate"});
            QCOMPARE(store->WriteLog(&more), 0);
        }
        Nexa::ClientLogResult result;
        QCOMPARE(store->QueryLog(0, kT0 * 2, "GATE", nullptr, 0, 0, &result), 0);
        QList<QByteArray> devices;
        for (auto& entry : result) {
            devices << entry.second->szDeviceName;
            delete entry.second;
        }
        // "Gate Cam" is at kT0 + 100 and "Back Gate" at kT0 + 50, though written one after the
        // other, so the order shows that time decides. "Side Gate" at kT0 + 300 goes to the front.
        QCOMPARE(devices, open == 0 ? QList<QByteArray>({"Gate Cam", "Back Gate"})
                                    : QList<QByteArray>({"Side Gate", "Gate Cam", "Back Gate"}));
        int32_t total = -1;
        const Nexa::ClientLogTypeList clips = Types({9});
        QCOMPARE(store->QueryLogCount(0, kT0 * 2, "gate", &clips, &total), 0);
        // Of the two records of type 9 only "Back Gate" holds the keyword, and the one added later
        // has type 13, so the total is 1 in both rounds.
        QCOMPARE(total, 1);
    }
    // Three old records and one new: making the index afresh has neither lost nor doubled any.
    QCOMPARE(RowsInFile(file), 4);
}

QTEST_MAIN(TestClientLogStore)
#include "tst_clientlogstore.moc"
