// The store of device positions on maps (device_emap_data.db: on which map each device channel was placed
// first) as the map editor reads it when it saves a map: the map's rows afresh, each of its items recorded
// unless another map still holding it is recorded first, the rows of vanished maps removed on the way. The
// input gives the rows of the store, cell by cell (see fuzzcells.h), written into the store the client
// keeps open, as a file of an earlier run holds them, and the items of the map saved. Whatever the rows
// hold, a channel is found on a map the register knows and that a row records for exactly that channel, a
// channel found on none keeps no row, and after the save every item of the map is found on a map.
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <QFile>

#include "Emap/qdevicetoemapinfomanager.h"
#include "fuzzcells.h"
#include "fuzzenv.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"

namespace {
const int64_t kDevices[] = {7, 9000000000123LL};
const int64_t kVanished = 4000000000000LL;

MeridLogic::IDeviceManager* g_register = nullptr;
QDeviceToEmapInfoManager* g_store = nullptr;
sqlite3* g_db = nullptr;
std::vector<int64_t> g_maps;

int64_t MapId(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return kVanished + input.ConsumeIntegralInRange(0, 1);
    case 1:
        return FuzzCells::Integer(input);
    default:
        return g_maps[input.ConsumeIntegralInRange<size_t>(0, g_maps.size() - 1)];
    }
}

using Item = std::tuple<int64_t, int, int>;

Item ItemOf(FuzzedDataProvider& input)
{
    return Item(kDevices[input.ConsumeIntegralInRange(0, 1)], input.ConsumeIntegralInRange(-1, 3),
                input.ConsumeIntegralInRange(0, 3));
}

sqlite3_stmt* Prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(g_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    return statement;
}

// How many rows record the channel; on the map given, when one is.
int RowsOf(const Item& item, const int64_t* map = nullptr)
{
    sqlite3_stmt* count = Prepare(map ? "SELECT COUNT(*) FROM device_emap_data WHERE DEVICE_ID = ?1 AND "
                                        "DEVICE_CHANNEL = ?2 AND CHANNEL_TYPE = ?3 AND MAP_ID = ?4"
                                      : "SELECT COUNT(*) FROM device_emap_data WHERE DEVICE_ID = ?1 AND "
                                        "DEVICE_CHANNEL = ?2 AND CHANNEL_TYPE = ?3");
    sqlite3_bind_int64(count, 1, std::get<0>(item));
    sqlite3_bind_int(count, 2, std::get<1>(item));
    sqlite3_bind_int(count, 3, std::get<2>(item));
    if (map)
        sqlite3_bind_int64(count, 4, *map);
    const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    return rows;
}

bool KnownMap(int64_t map)
{
    MeridLogic::EmapInfo_t info;
    return g_register->GetEmapInfo(map, info) == 0;
}

// The store's answer for the channel, as the editor asks: a map the register knows that a row records the
// channel on, or none, and then no row is left for it.
int64_t Find(const Item& item)
{
    const int64_t map = g_store->FindMapOfChannel(std::get<0>(item), std::get<1>(item), std::get<2>(item));
    if (map == -1 ? RowsOf(item) != 0 : !KnownMap(map) || RowsOf(item, &map) < 1)
        std::abort();
    return map;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    if (MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        std::abort();
    g_register = dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    TalClientApp().m_pDeviceManager = g_register;
    for (const char* name : {"Hall", "Yard", "Roof"}) {
        if (g_register->AddEmapItem(-1, 1, 1, name, "/m/Emap.xml", "/m/Image.png") <= 0)
            std::abort();
    }
    std::vector<MeridLogic::EmapInfo_t> maps;
    g_register->GetEmapList(maps);
    for (const MeridLogic::EmapInfo_t& map : maps)
        g_maps.push_back(map.m_id);
    if (g_maps.size() != 3)
        std::abort();
    const QString path = FuzzEnv::ConfigDir() + QStringLiteral("/device_emap_data.db");
    g_store = new QDeviceToEmapInfoManager(path);
    if (!g_store->Init() || sqlite3_open(QFile::encodeName(path).constData(), &g_db) != SQLITE_OK)
        std::abort();
    sqlite3_busy_timeout(g_db, 5000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzCells::Exec(g_db, "BEGIN; DELETE FROM device_emap_data;");
    sqlite3_stmt* insert = Prepare("INSERT INTO device_emap_data (DEVICE_ID, DEVICE_CHANNEL, CHANNEL_TYPE, MAP_ID) "
                                   "VALUES (?, ?, ?, ?)");
    const int rows = input.ConsumeIntegralInRange(0, 30);
    for (int i = 0; i < rows && input.remaining_bytes() > 0; ++i) {
        sqlite3_reset(insert);
        const Item item = ItemOf(input);
        FuzzCells::BindInteger(insert, 1, std::get<0>(item), input);
        FuzzCells::BindInteger(insert, 2, std::get<1>(item), input);
        FuzzCells::BindInteger(insert, 3, std::get<2>(item), input);
        FuzzCells::BindInteger(insert, 4, MapId(input), input);
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::abort();
    }
    sqlite3_finalize(insert);
    FuzzCells::Exec(g_db, "COMMIT");

    // The operator saves a map with its items: its rows go, and each item is recorded unless found first.
    const int64_t saved = g_maps[input.ConsumeIntegralInRange<size_t>(0, g_maps.size() - 1)];
    std::vector<Item> items;
    for (int count = input.ConsumeIntegralInRange(0, 6); count > 0; --count)
        items.push_back(ItemOf(input));
    if (!g_store->RemoveMap(saved))
        std::abort();
    for (const Item& item : items) {
        if (Find(item) == -1
            && !g_store->AddPosition(std::get<0>(item), std::get<1>(item), std::get<2>(item), saved))
            std::abort();
    }
    for (const Item& item : items) {
        if (Find(item) == -1)
            std::abort();
    }
    return 0;
}
