/*
 * Keeps intercom residents and organizations in two SQLite tables of one file. The calls that
 * touch the tables take m_mutex, get the connection from Db(), which reuses or reopens it, and
 * then prepare their statements as locals. That order matters: the statements are finalised before
 * the lock is released, so a later call can close the connection. Adding, changing or deleting a
 * row answers -1 while m_refusing is set, and reading goes on.
 */
#include "meridlogic/videotalkpersonstore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/videotalkdbstatement.h"
#include "koina/sqlitefreekey.h"
#include "koina/sqlitestorecheck.h"
#include "meridlogic/videotalkdbconnection.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {

// Runs at each opening, so every statement is IF NOT EXISTS. AUTOINCREMENT keeps a deleted row's
// id from being given to a new one. The index has the same NOCASE collation as the comparison in
// CardHolder, without which SQLite could not use it there.
const char kCreate[] =
    "CREATE TABLE IF NOT EXISTS vt_organization (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "parent_id INTEGER NOT NULL, name TEXT NOT NULL, device_ids TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS vt_person (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "organization_id INTEGER NOT NULL, room_code TEXT NOT NULL, card_no TEXT NOT NULL, "
    "card_type INTEGER NOT NULL, card_status INTEGER NOT NULL, device_ids TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS vt_person_card ON vt_person (card_no COLLATE NOCASE);";

// Writes the device_ids column: {12, 30} becomes "12,30" and an empty list the empty text, which
// SplitIds turns back into an empty list.
std::string JoinIds(const std::vector<int64_t>& ids)
{
    std::string text;
    for (const int64_t id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

// Reads what JoinIds wrote and drops parts that are not whole numbers: "12,,x7,30" gives 12 and
// 30.
std::vector<int64_t> SplitIds(const std::string& text)
{
    std::vector<int64_t> ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        char* rest = nullptr;
        const long long id = std::strtoll(part.c_str(), &rest, 10);
        // An empty part also leaves rest at a terminating zero, so without the first test it would
        // be taken as id 0.
        if (!part.empty() && rest && *rest == '\0')
            ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

// Column numbers follow the SELECT of GetPersons; a change to its column order has to be made here
// too.
VideoTalkPerson_t PersonOf(const VideoTalkDbStatement& row)
{
    VideoTalkPerson_t person;
    person.id = row.Int(0);
    person.name = row.Text(1);
    person.organizationId = row.Int(2);
    person.roomCode = row.Text(3);
    person.card.cardNo = row.Text(4);
    person.card.cardType = int32_t(row.Int(5));
    person.card.cardStatus = int32_t(row.Int(6));
    person.deviceIds = SplitIds(row.Text(7));
    return person;
}

// Fills ?1 to ?7, which the INSERT and the UPDATE of a resident share. The id is ?8 in both and is
// left to the caller.
void BindPerson(VideoTalkDbStatement& statement, const VideoTalkPerson_t& person)
{
    statement.Bind(1, person.name);
    statement.Bind(2, person.organizationId);
    statement.Bind(3, person.roomCode);
    statement.Bind(4, person.card.cardNo);
    statement.Bind(5, int64_t(person.card.cardType));
    statement.Bind(6, int64_t(person.card.cardStatus));
    statement.Bind(7, JoinIds(person.deviceIds));
}

// Device and inode together name the file itself rather than its path, so a file replaced under
// the same name is noticed. The outputs are written only on success.
bool FileIdentity(const std::string& path, uint64_t* device, uint64_t* inode)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    *device = uint64_t(info.st_dev);
    *inode = uint64_t(info.st_ino);
    return true;
}

} // namespace

VideoTalkPersonStore::VideoTalkPersonStore(std::string folder)
    : m_folder(std::move(folder))
{
}

VideoTalkPersonStore::~VideoTalkPersonStore()
{
    Close();
}

// Worked out anew at each call when m_folder is empty, which is how Db() notices a changed
// configuration folder.
std::string VideoTalkPersonStore::Path() const
{
    const std::string folder =
        m_folder.empty() ? Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath() : m_folder;
    return folder + "/VideoTalk.db";
}

// Does nothing harmful without a connection. No statement may still be open on it, because
// sqlite3_close would then refuse and the handle would be lost.
void VideoTalkPersonStore::Close()
{
    sqlite3_close(m_db);
    m_db = nullptr;
    m_openPath.clear();
}

// To be called with m_mutex held, and before the caller prepares a statement, since it may close
// the connection that statement would belong to.
sqlite3* VideoTalkPersonStore::Db()
{
    const std::string path = Path();
    uint64_t device = 0;
    uint64_t inode = 0;
    const bool exists = FileIdentity(path, &device, &inode);
    // An open SQLite handle stays with the old file after a removal or replacement, and writes
    // through it would miss the file now at the path. Hence the comparison of path, device and
    // inode.
    if (m_db && exists && path == m_openPath && device == m_openDevice && inode == m_openInode)
        return m_db;
    // Closed before the store check, so that the file is not checked or set aside under this
    // object's own connection.
    Close();
    const QString file = QString::fromUtf8(path.c_str());
    QDir().mkpath(QFileInfo(file).absolutePath());
    Koina::CheckSqliteStore(file, VideoTalkDbConnection::StoreRule());
    // Residents and their rooms: a new file is owner-only before its first page is written.
    const bool opened =
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (opened && !Os::KeepToOwner(file))
        WKL_ERROR("Intercom person store %s cannot be made owner-only", path.c_str());
    // The identity is read last, when the file surely exists. A failed sqlite3_open_v2 can still
    // leave a handle, which Close() releases.
    if (!opened || sqlite3_exec(m_db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !FileIdentity(path, &m_openDevice, &m_openInode)) {
        WKL_ERROR("Intercom person store %s cannot be opened", path.c_str());
        Close();
        return nullptr;
    }
    // A statement that meets another connection's lock retries for up to 2000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(m_db, 2000);
    m_openPath = path;
    return m_db;
}

bool VideoTalkPersonStore::OrganizationStored(sqlite3* db, int64_t id)
{
    VideoTalkDbStatement find(db, "SELECT 1 FROM vt_organization WHERE id = ?1");
    if (!find.Ok())
        return false;
    find.Bind(1, id);
    return find.Step() == SQLITE_ROW;
}

// NOCASE makes "00ab12cd" and "00AB12CD" the same card. AddPerson passes 0 as exceptId, which
// leaves out no row numbered from 1; UpdatePerson passes the resident's own id, so that keeping
// his card is no conflict.
int64_t VideoTalkPersonStore::CardHolder(sqlite3* db, const std::string& cardNo, int64_t exceptId)
{
    // An empty number means no card, so many residents may have it at once.
    if (cardNo.empty())
        return 0;
    VideoTalkDbStatement find(db, "SELECT id FROM vt_person WHERE card_no = ?1 COLLATE NOCASE AND id <> ?2 LIMIT 1");
    if (!find.Ok())
        return 0;
    find.Bind(1, cardNo);
    find.Bind(2, exceptId);
    return find.Step() == SQLITE_ROW ? find.Int(0) : 0;
}

// A parentId of -1 asks for all organizations, not just the top level. With 1 at the top and 2
// below it, -1 gives both, and 1 gives only organization 2.
int VideoTalkPersonStore::GetOrganizations(int64_t parentId, std::vector<VideoTalkOrganization_t>* list)
{
    if (!list)
        return -1;
    list->clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    VideoTalkDbStatement rows(db, "SELECT id, parent_id, name, device_ids FROM vt_organization ORDER BY id");
    if (!rows.Ok())
        return -1;
    std::vector<VideoTalkOrganization_t> all;
    int step = SQLITE_ROW;
    while ((step = rows.Step()) == SQLITE_ROW) {
        VideoTalkOrganization_t org;
        org.id = rows.Int(0);
        org.parentId = rows.Int(1);
        org.name = rows.Text(2);
        org.deviceIds = SplitIds(rows.Text(3));
        all.push_back(org);
    }
    // Rows were gathered apart from the caller's list, so a read that breaks off leaves that list
    // empty.
    if (step != SQLITE_DONE)
        return -1;
    // childIds is not stored but derived from the parent ids. This runs over all rows before the
    // filter, because the children of a listed organization have another parent and would be
    // filtered out.
    for (VideoTalkOrganization_t& org : all) {
        for (const VideoTalkOrganization_t& child : all) {
            if (child.parentId == org.id)
                org.childIds.insert(child.id);
        }
    }
    for (const VideoTalkOrganization_t& org : all) {
        if (parentId == -1 || org.parentId == parentId)
            list->push_back(org);
    }
    return 0;
}

int64_t VideoTalkPersonStore::AddOrganization(VideoTalkOrganization_t* org)
{
    if (!org)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    // Any parent below 1 is stored as -1, the top level; a real parent has to exist already.
    const int64_t parent = org->parentId > 0 ? org->parentId : -1;
    if (!db || m_refusing || (parent > 0 && !OrganizationStored(db, parent)))
        return -1;
    // Residents and sub-organizations name their organization without a declared reference.
    const int64_t explicitId = Koina::KeyForNewRow(db, "vt_organization", "id",
                                                   {{"vt_person", "organization_id"}, {"vt_organization", "parent_id"}});
    // A negative key ends the add, a positive one is bound as the id, and 0 leaves the choice to
    // AUTOINCREMENT.
    if (explicitId < 0)
        return -1;
    VideoTalkDbStatement insert(
        db, "INSERT INTO vt_organization (id, parent_id, name, device_ids) VALUES (?4, ?1, ?2, ?3)");
    if (!insert.Ok())
        return -1;
    if (explicitId > 0)
        insert.Bind(4, explicitId);  // left unbound (NULL), the table counts on by itself
    insert.Bind(1, parent);
    insert.Bind(2, org->name);
    insert.Bind(3, JoinIds(org->deviceIds));
    if (insert.Step() != SQLITE_DONE)
        return -1;
    // Read under the same lock as the insert, so no other call on this store can insert in
    // between. The caller's record then matches the row, with its parent normalised.
    org->id = sqlite3_last_insert_rowid(db);
    org->parentId = parent;
    return org->id;
}

int VideoTalkPersonStore::UpdateOrganization(const VideoTalkOrganization_t* org)
{
    if (!org || org->id <= 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    const int64_t parent = org->parentId > 0 ? org->parentId : -1;
    if (!db || m_refusing || parent == org->id || (parent > 0 && !OrganizationStored(db, parent)))
        return -1;
    VideoTalkDbStatement update(db, "UPDATE vt_organization SET parent_id = ?1, name = ?2, device_ids = ?3 WHERE id = ?4");
    if (!update.Ok())
        return -1;
    update.Bind(1, parent);
    update.Bind(2, org->name);
    update.Bind(3, JoinIds(org->deviceIds));
    update.Bind(4, org->id);
    // An UPDATE that matches no row also ends in SQLITE_DONE; the change count tells an unknown id
    // apart. SQLite counts a matched row even if its values stay the same, so saving unchanged
    // data succeeds.
    return update.Step() == SQLITE_DONE && sqlite3_changes(db) == 1 ? 0 : -1;
}

// Deletes this one row; residents and sub-organizations that name the id keep it. A null
// connection needs no test of its own, as the statement is then not Ok().
int VideoTalkPersonStore::DeleteOrganization(int64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    if (m_refusing)
        return -1;
    VideoTalkDbStatement remove(db, "DELETE FROM vt_organization WHERE id = ?1");
    if (!remove.Ok())
        return -1;
    remove.Bind(1, id);
    return remove.Step() == SQLITE_DONE && sqlite3_changes(db) == 1 ? 0 : -1;
}

int VideoTalkPersonStore::GetPersons(int64_t organizationId, std::vector<VideoTalkPerson_t>* list)
{
    if (!list)
        return -1;
    list->clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    // ?1 stands twice but is bound once; -1 switches the organization filter off.
    VideoTalkDbStatement rows(db, "SELECT id, name, organization_id, room_code, card_no, card_type, card_status, device_ids "
                       "FROM vt_person WHERE ?1 = -1 OR organization_id = ?1 ORDER BY id");
    if (!rows.Ok())
        return -1;
    rows.Bind(1, organizationId);
    int step = SQLITE_ROW;
    while ((step = rows.Step()) == SQLITE_ROW)
        list->push_back(PersonOf(rows));
    if (step != SQLITE_DONE) {
        // Rows went straight into the caller's list, so a partial result is removed before the
        // failure is reported.
        list->clear();
        return -1;
    }
    return 0;
}

// An id already in the record is ignored and overwritten with the new one. The lock spans the card
// check and the insert, so two threads using this store cannot both add the same card.
int64_t VideoTalkPersonStore::AddPerson(VideoTalkPerson_t* person)
{
    if (!person)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    if (!db || m_refusing || CardHolder(db, person->card.cardNo, 0) != 0)
        return -1;
    const int64_t explicitId = Koina::KeyForNewRow(db, "vt_person", "id");
    if (explicitId < 0)
        return -1;
    VideoTalkDbStatement insert(db, "INSERT INTO vt_person (id, name, organization_id, room_code, card_no, card_type, "
                                    "card_status, device_ids) VALUES (?8, ?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!insert.Ok())
        return -1;
    BindPerson(insert, *person);
    if (explicitId > 0)
        insert.Bind(8, explicitId);
    if (insert.Step() != SQLITE_DONE)
        return -1;
    person->id = sqlite3_last_insert_rowid(db);
    return person->id;
}

int VideoTalkPersonStore::UpdatePerson(const VideoTalkPerson_t* person)
{
    if (!person || person->id <= 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    if (!db || m_refusing || CardHolder(db, person->card.cardNo, person->id) != 0)
        return -1;
    VideoTalkDbStatement update(db, "UPDATE vt_person SET name = ?1, organization_id = ?2, room_code = ?3, card_no = ?4, "
                         "card_type = ?5, card_status = ?6, device_ids = ?7 WHERE id = ?8");
    if (!update.Ok())
        return -1;
    BindPerson(update, *person);
    update.Bind(8, person->id);
    // As for organizations, an id without a row gives -1.
    return update.Step() == SQLITE_DONE && sqlite3_changes(db) == 1 ? 0 : -1;
}

int VideoTalkPersonStore::DeletePerson(int64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    if (m_refusing)
        return -1;
    VideoTalkDbStatement remove(db, "DELETE FROM vt_person WHERE id = ?1");
    if (!remove.Ok())
        return -1;
    remove.Bind(1, id);
    return remove.Step() == SQLITE_DONE && sqlite3_changes(db) == 1 ? 0 : -1;
}

// False for an empty number, as CardHolder finds no holder for it.
bool VideoTalkPersonStore::IsCardUsed(const std::string& cardNo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    return db && CardHolder(db, cardNo, 0) != 0;
}

void VideoTalkPersonStore::SetRefusingWrites(bool refusing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refusing = refusing;
}

// Works on SQLite's own sqlite_sequence table, whose seq is the last id used, not the next.
bool VideoTalkPersonStore::SetNextIds(int64_t next)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    sqlite3* db = Db();
    if (!db || next < 1)
        return false;
    for (const char* table : {"vt_organization", "vt_person"}) {
        // AUTOINCREMENT keeps its counter here once a table has had a row; a fresh table has none yet.
        VideoTalkDbStatement raise(db, "UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2");
        // That table has no unique constraint on name, so the insert itself has to test for an
        // existing row. For each table, at most one of the two statements changes something; a
        // counter already high enough is left alone.
        VideoTalkDbStatement first(db, "INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 "
                            "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)");
        if (!raise.Ok() || !first.Ok())
            return false;
        for (VideoTalkDbStatement* statement : {&raise, &first}) {
            statement->Bind(1, std::string(table));
            // With next 5000000000, seq becomes 4999999999 and the following row gets 5000000000.
            statement->Bind(2, next - 1);
            if (statement->Step() != SQLITE_DONE)
                return false;
        }
    }
    return true;
}

} // namespace MeridLogic
