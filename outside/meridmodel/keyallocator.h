#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QVector>
#include <QtGlobal>

struct sqlite3;

namespace MeridModel {

// A column of some store whose rows name a key of a kind: a row there means the key still stands for
// something, so a new row given that key would take it over.
struct KeyNaming
{
    // The store's file in the configuration folder; null for the person store itself.
    const char* storeFile;
    const char* table;
    const char* column;
    // Which rows of the table name this kind (a column shared by two kinds); null: every row.
    const char* rowsOfKind;
    // The column holds a comma-separated list of keys rather than one.
    bool keyList = false;
};

// One kind of key: where its counter is kept, how far it goes, and every column of every store that
// names it, the kind's own table first.
struct KeyKind
{
    // The person store's setting (ACS_PERSON_CONFIG) that holds the key the next new row may take at
    // the lowest: it only moves on, so a restart does not give out again a key freed at the top.
    const char* counterKey;
    qint64 last;
    std::vector<KeyNaming> namedBy;
    // For a kind that counts down below its smallest key before it grows: the setting that holds the lowest
    // key ever given, so that the count down never gives one again either; null for a kind that only grows.
    const char* lowestKey = nullptr;

    static const KeyKind& PersonCode();
    static const KeyKind& DepartmentId();
    static const KeyKind& TimeZoneId();
    // The authority objects whose rows other rows name: a reused key would hand those to a new object.
    static const KeyKind& HolidayId();
    static const KeyKind& DoorGroupId();
    static const KeyKind& FirstEnterRuleId();
    static const KeyKind& MultiCardUserGroupId();
    static const KeyKind& AntiPassBackRuleId();
    static const KeyKind& MultiDoorRuleId();
};

// Gives the keys of one kind for new rows: each one that no row of any store names, at or above the kind's
// counter and one above the highest in its own table; once the top is reached, the lowest that nothing
// names. A kind that counts down first gives the highest key nothing names below both its smallest key and
// the lowest it ever gave, and grows as the others do once none is left below. One object serves one run of
// new rows (a dialog's save, a whole import), which then takes consecutive keys without reading the stores
// afresh for each. The stores it reads other than the person
// store are opened read-only for each read, so that an object may serve any thread given its own
// connection to the person store.
// A key one run gave stays offered, for every other run of the process over the same store file, until its
// row is stored or the run that gave it ends: two roads at once (an import and a dialog) never give one key.
class KeyAllocator
{
public:
    using NamedElsewhere = std::function<bool(qint64 key)>;
    using BeforeRead = std::function<void()>;
    using Given = std::function<void(qint64 key)>;

    // store: a connection to the person store; folder: where the other stores' files lie. namedElsewhere
    // answers for a store held in memory; beforeRead lets a store's owner write out what it holds back;
    // given hears of each key the run gives.
    KeyAllocator(const KeyKind& kind, sqlite3* store, const QString& folder, NamedElsewhere namedElsewhere = {},
                 BeforeRead beforeRead = {}, Given given = {});
    // Gives back the keys the run offered and no row took.
    ~KeyAllocator();
    KeyAllocator(const KeyAllocator&) = delete;
    KeyAllocator& operator=(const KeyAllocator&) = delete;

    // The next key of the run; 0 when none is left or the person store cannot be read.
    qint64 Next();
    // Those of the keys that some row of some store names; false when the person store cannot be read.
    bool Named(const QVector<qint64>& keys, std::set<qint64>& named);

    // Moves the kind's counter past the key given to a new row (and the lowest key given down to it), in the
    // caller's transaction when one is open; neither ever goes back. False when it cannot be written.
    static bool NoteGiven(sqlite3* store, const KeyKind& kind, qint64 key);
    // The counter as stored (0 when never set), and moving it on to at least counter.
    static bool ReadCounter(sqlite3* store, const KeyKind& kind, qint64& counter);
    static bool WriteCounter(sqlite3* store, const KeyKind& kind, qint64 counter);
    // The rows naming these keys are committed to the store: whichever run offered them, they are offered no
    // more (the store names them now).
    static void Stored(sqlite3* store, const KeyKind& kind, const QVector<qint64>& keys);

private:
    // The lowest key the kind's counter and own table allow now (past the kind's last key once it was
    // given); 0 when unreadable.
    qint64 StoreFloor() const;
    // Adds the keys from first to end (both included) that some store names; false when the person store
    // cannot be read.
    bool ReadKeys(qint64 first, qint64 end, std::set<qint64>& named) const;
    // The lowest key from first to the kind's last that nothing names; 0 when none; -1 when unreadable.
    qint64 FirstFreeFrom(qint64 first);
    // Counting down: the highest key below the kind's smallest and lowest given that nothing names; 0 when
    // none; -1 when unreadable.
    qint64 FreeBelow();
    bool Free(qint64 key) const;
    // Free, and offered by this run from now on, in one step: a run of another thread cannot take it between.
    bool Take(qint64 key);

    // The process's offered keys of every run, by store file and kind.
    static std::string OfferSpace(sqlite3* store, const KeyKind& kind);
    static bool Offer(const std::string& space, qint64 key, const KeyAllocator* run);
    static void GiveBack(const std::string& space, const KeyAllocator* run);

    const KeyKind& m_kind;
    sqlite3* m_store;
    QString m_folder;
    NamedElsewhere m_namedElsewhere;
    BeforeRead m_beforeRead;
    Given m_heard;
    bool m_readBefore = false;
    qint64 m_next = 0;
    // The keys named from m_windowFirst to m_windowEnd, as read at the run's last look.
    qint64 m_windowFirst = 0;
    qint64 m_windowEnd = -1;
    std::set<qint64> m_windowNamed;
    // The keys the run gave, which their new rows may not hold yet.
    std::set<qint64> m_given;
    std::string m_offerSpace;
};

} // namespace MeridModel
