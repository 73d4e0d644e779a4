// The door writes whose answer never came, as the authority database keeps them (one row a door, its write
// as JSON) and a later run reads them back. The input's pieces (see fuzzpieces.h) are the rows' texts, of the
// doors 0, 1, ... of one controller. Whatever a row holds, a write read from it keeps its door, and saving
// what was read gives the text that reads back as the same write: nothing a run keeps drifts from one run to
// the next.
#include <cstdlib>
#include <vector>

#include <sqlite3.h>

#include <QByteArray>
#include <QByteArrayList>

#include "ACS/ACSAuthorityManager/acsdoorwritestore.h"
#include "fuzzcells.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

namespace {
const int64_t kDevice = 7;
sqlite3* g_db = nullptr;

// The texts the store keeps now, by door.
std::vector<QByteArray> Texts()
{
    std::vector<QByteArray> texts;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(g_db, "SELECT WriteData FROM ACS_DOOR_WRITE_UNANSWERED ORDER BY DeviceID, DoorIndex", -1,
                           &select, nullptr)
        != SQLITE_OK)
        abort();
    while (sqlite3_step(select) == SQLITE_ROW)
        texts.emplace_back(static_cast<const char*>(sqlite3_column_blob(select, 0)), sqlite3_column_bytes(select, 0));
    sqlite3_finalize(select);
    return texts;
}

void SaveAll(const std::vector<AcsDoorWrite>& writes)
{
    FuzzCells::Exec(g_db, "DELETE FROM ACS_DOOR_WRITE_UNANSWERED");
    for (const AcsDoorWrite& write : writes) {
        if (!AcsDoorWriteStore::Save(g_db, write))
            abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    if (sqlite3_open(":memory:", &g_db) != SQLITE_OK)
        abort();
    // The store makes its table with its first write.
    AcsDoorWrite first;
    if (!AcsDoorWriteStore::Save(g_db, first))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    FuzzCells::Exec(g_db, "DELETE FROM ACS_DOOR_WRITE_UNANSWERED");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(g_db, "INSERT INTO ACS_DOOR_WRITE_UNANSWERED (DeviceID, DoorIndex, WriteData) VALUES (?, ?, ?)",
                           -1, &insert, nullptr)
        != SQLITE_OK)
        abort();
    for (int door = 0; door < pieces.size(); ++door) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, kDevice);
        sqlite3_bind_int(insert, 2, door);
        sqlite3_bind_text(insert, 3, pieces.at(door).constData(), pieces.at(door).size(), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            abort();
    }
    sqlite3_finalize(insert);

    const std::vector<AcsDoorWrite> read = AcsDoorWriteStore::Load(g_db);
    if (read.size() > size_t(pieces.size()))
        abort();
    int lastDoor = -1;
    for (const AcsDoorWrite& write : read) {
        if (write.deviceId != kDevice || write.doorIndex <= lastDoor || write.doorIndex >= pieces.size())
            abort();
        lastDoor = write.doorIndex;
    }
    SaveAll(read);
    const std::vector<QByteArray> saved = Texts();
    const std::vector<AcsDoorWrite> again = AcsDoorWriteStore::Load(g_db);
    if (again.size() != read.size())
        abort();
    SaveAll(again);
    if (Texts() != saved)
        abort();
    return 0;
}
