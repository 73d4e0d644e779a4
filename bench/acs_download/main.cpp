// The authority download of a large site: face-photo controllers of the simulated site (100 by default), each
// with one door, and persons (10,000) with a card and a 20 KB face photo each, all in one door group that
// has the door of every controller. The download goes the real way: the door group's download
// (RightDataDownDoorGroup) with its person items and device jobs, the six workers and their device
// downloaders, the device SDK stand-in, the per-person results into the device-person store and the task's
// commit. Every controller answers each call after the latency given (0.2 ms by default).
// Figures, one key=value line each:
//   pairs            person-controller pairs sent
//   persons_per_s    persons through the whole download, from the call to its return
//   bound_per_s      what the controllers' own streams allow: persons over the busy time of the busiest
//                    controller (latency and work of the calls it answered, from the simulator; a call that
//                    waited for the controller is taken as soon as the one before is done)
//   efficiency_pct   persons_per_s of bound_per_s
//   cpu_cores        the process's CPU time over the download's time
//   gui_cores        the GUI thread's CPU time over the download's time
//   peak_rss_mb      the process's peak resident set
//   commit_ms        from the last call any controller answered to the download's return
//   records_ok_pct   pairs whose controller holds the card with its door and face, and whose stored device
//                    record number is the one the controller holds it under
//
// bench_acs_download [--persons N] [--devices N] [--latency-ms X]

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "meridlogic/idevice.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simschedule.h"
#include "sim/simsite.h"
#include "support/benchsupport.h"

namespace {

using Bench::Fail;

constexpr uint32_t kGroup = 1;
constexpr int kPhotoBytes = 20 * 1024;
constexpr int kFirstCode = 1;
const char kLogin[] = "pw";

std::string Serial(int index)
{
    char text[16];
    std::snprintf(text, sizeof(text), "KVFD%04d", index);
    return text;
}

std::string Address(int index)
{
    return "10.40." + std::to_string(index / 200) + "." + std::to_string(10 + index % 200);
}

QString CardOf(int code)
{
    return QStringLiteral("%1").arg(0x20000000 + code, 8, 16, QLatin1Char('0')).toUpper();
}

QString PersonIdOf(int code)
{
    return QString::number(500000 + code);
}

bool WriteSite(const QString& path, int devices)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimSite schedule=\"off\">\n";
    for (int i = 0; i < devices; ++i) {
        xml += "  <Device kind=\"doorcontroller\" name=\"Face " + std::to_string(i) + "\" serial=\"" + Serial(i)
               + "\" address=\"" + Address(i) + "\" port=\"37777\" typeCode=\"12\" accessClass=\"facePhoto\" "
               + "fingerprint=\"false\">\n    <User name=\"admin\" password=\"" + kLogin + "\"/>\n"
               + "    <Door name=\"Gate " + std::to_string(i) + "\"><Reader name=\"Gate In " + std::to_string(i)
               + "\" entry=\"true\"/></Door>\n  </Device>\n";
    }
    xml += "</SimSite>\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(xml.data(), qint64(xml.size())) == qint64(xml.size());
}

MeridLogic::IDeviceManager* DeviceManager()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// The site's controllers added and online; their ids in site order, empty when they did not come.
std::vector<int64_t> StartControllers(const QString& configDir, const QString& sitePath, int devices)
{
    Sim::SiteSchedule::SetEnabled(false);
    if (!Sim::Site::Instance()->LoadFile(sitePath) || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        return {};
    MeridLogic::IDeviceManager* manager = DeviceManager();
    if (!manager)
        return {};
    manager->LoadOrganization((configDir + QStringLiteral("/Organization/Organization.xml")).toStdString());
    if (manager->LoadDevices() != 0)
        return {};
    for (int i = 0; i < devices; ++i) {
        const std::string name = "Face " + std::to_string(i);
        if (manager->AddDevice(1, name.c_str(), Address(i).c_str(), 37777, "admin", kLogin, 1, 0) != 0)
            return {};
    }
    std::vector<int64_t> ids;
    const bool online = Bench::WaitFor(
        [&] {
            return manager->GetAllDevices(ids) == 0 && int(ids.size()) == devices
                   && std::all_of(ids.begin(), ids.end(), [&](int64_t id) { return manager->IsDeviceOnline(id); });
        },
        60000);
    if (!online)
        return {};
    // In the order of the site, by address.
    std::vector<int64_t> ordered;
    for (int i = 0; i < devices; ++i) {
        for (int64_t id : ids) {
            MeridLogic::IDevice* device = manager->GetDevice(id);
            if (!device)
                continue;
            const bool same = device->GetIP() == Address(i);
            device->Release();
            if (same) {
                ordered.push_back(id);
                break;
            }
        }
    }
    return int(ordered.size()) == devices ? ordered : std::vector<int64_t>{};
}

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The persons with their cards and photos, the door group with every controller's door and all persons in it.
bool FillStore(sqlite3* db, int persons, const std::vector<int64_t>& controllers)
{
    if (!MakeACSPersonPicFolder())
        return false;
    QByteArray photo(kPhotoBytes, '\0');
    sqlite3_stmt* person = nullptr;
    sqlite3_stmt* member = nullptr;
    sqlite3_stmt* door = nullptr;
    bool ok = Exec(db, "BEGIN")
              && Exec(db, "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, DoorGroupType, "
                          "OperatorTime, OperatorType) VALUES (1, 'All gates', 0, 0, '2025-01-01 00:00:00', -1)")
              && sqlite3_prepare_v2(db,
                                    "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_STATE, "
                                    "START_DATE, END_DATE, OWNER_PIC) VALUES (?, ?, ?, ?, 0, '2024-01-01 00:00:00', "
                                    "'2034-01-01 00:00:00', ?)",
                                    -1, &person, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(db,
                                    "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, FirstEnter, "
                                    "OperatorTime, OperatorType, PreDeviceNumber, SyncDeviceOK) VALUES (?, 1, ?, 0, "
                                    "'2025-01-01 00:00:00', 0, '-1', 1)",
                                    -1, &member, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(db,
                                    "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, "
                                    "OperatorTime, OperatorType) VALUES (?, 1, ?, ?, 0, '2025-01-01 00:00:00', 0)",
                                    -1, &door, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < persons; ++i) {
        const int code = kFirstCode + i;
        const QByteArray id = PersonIdOf(code).toUtf8();
        const QByteArray name = QStringLiteral("Person %1").arg(code, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray card = CardOf(code).toUtf8();
        const QByteArray picture = QStringLiteral("bench_%1.jpg").arg(code).toUtf8();
        for (int b = 0; b < photo.size(); ++b)
            photo[b] = char((code * 31 + b * 7) & 0xff);
        QFile file(ACSPersonPicFolder() + QString::fromUtf8(picture));
        ok = file.open(QIODevice::WriteOnly) && file.write(photo) == photo.size();
        file.close();
        sqlite3_bind_int(person, 1, code);
        sqlite3_bind_text(person, 2, id.constData(), id.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(person, 3, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(person, 4, card.constData(), card.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(person, 5, picture.constData(), picture.size(), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(person) == SQLITE_DONE;
        sqlite3_reset(person);
        sqlite3_bind_int(member, 1, code);
        sqlite3_bind_int(member, 2, code);
        ok = ok && sqlite3_step(member) == SQLITE_DONE;
        sqlite3_reset(member);
    }
    for (size_t i = 0; ok && i < controllers.size(); ++i) {
        sqlite3_bind_int64(door, 1, qint64(i) + 1);
        sqlite3_bind_int64(door, 2, controllers[i]);
        sqlite3_bind_int64(door, 3, controllers[i] * 8);
        ok = sqlite3_step(door) == SQLITE_DONE;
        sqlite3_reset(door);
    }
    sqlite3_finalize(person);
    sqlite3_finalize(member);
    sqlite3_finalize(door);
    return Exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pairs whose controller holds the person's card for its door with the face, under the stored record number.
long long RecordsOk(sqlite3* deviceDb, const std::vector<int64_t>& controllers, int persons)
{
    long long ok = 0;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(deviceDb,
                           "SELECT UserCode, DeviceRecNo FROM ACS_DEVICE_PERSION WHERE DeviceID = ? AND MsgType = 0",
                           -1, &rows, nullptr) != SQLITE_OK)
        return 0;
    for (size_t i = 0; i < controllers.size(); ++i) {
        std::map<long long, int> stored;
        sqlite3_bind_int64(rows, 1, controllers[i]);
        while (sqlite3_step(rows) == SQLITE_ROW)
            stored[sqlite3_column_int64(rows, 0)] = sqlite3_column_int(rows, 1);
        sqlite3_reset(rows);
        Sim::DeviceRecord device;
        if (!Sim::Site::Instance()->FindBySerial(Serial(int(i)), &device))
            continue;
        std::map<std::string, const Sim::SimCard*> held;
        for (const Sim::SimCard& card : device.cards)
            held[card.cardNo] = &card;
        for (int p = 0; p < persons; ++p) {
            const int code = kFirstCode + p;
            const auto card = held.find(CardOf(code).toStdString());
            const auto row = stored.find(code);
            if (card != held.end() && row != stored.end() && card->second->recordNo == row->second
                && card->second->personId == PersonIdOf(code).toStdString() && card->second->photo
                && card->second->doors == std::vector<int>{0})
                ++ok;
        }
    }
    sqlite3_finalize(rows);
    return ok;
}

int Run(int argc, char** argv, int persons, int devices, double latencyMs)
{
    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.path()));
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    const QString sitePath = root.filePath(QStringLiteral("SimSite.xml"));
    if (!WriteSite(sitePath, devices))
        return Fail("the site file was not written");
    const std::vector<int64_t> controllers = StartControllers(root.path(), sitePath, devices);
    if (int(controllers.size()) != devices)
        return Fail("the controllers did not come online");
    // A million 20 KB photos do not fit in memory: the controllers keep only that one came.
    Sim::Site::Instance()->SetKeepsFacePhotoBytes(false);

    int result = 0;
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() != 0)
            return Fail("the person store does not open");
        auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
        if (access)
            access->SetDeviceManager(DeviceManager());
        MeridModel::ACSTreeModelExpand expand(DeviceManager(), access, nullptr);
        RightManagerAnalyse rights(DeviceManager(), &expand, &store, access);
        rights.InitDatabase(store.GetSqliteHandle());
        if (!FillStore(store.GetSqliteHandle(), persons, controllers))
            return Fail("the store was not filled");

        QWidget page;
        page.resize(800, 600);
        DoorGroup_t group;
        group.DoorGroupID = kGroup;
        group.DoorGroupName = QStringLiteral("All gates");

        Sim::Site::Instance()->SetSdkLatencyUs(int(latencyMs * 1000 + 0.5));
        Sim::Site::Instance()->ResetControllerBusy();
        const double cpuStart = ProcessCpuSeconds();
        const double guiStart = ThreadCpuSeconds();
        const int64_t start = SteadyNs();
        const bool done = rights.RightDataDownDoorGroup(&page, group, true);
        const int64_t end = SteadyNs();
        const double guiCpu = ThreadCpuSeconds() - guiStart;
        const double cpu = ProcessCpuSeconds() - cpuStart;
        Sim::Site::Instance()->SetSdkLatencyUs(0);
        if (!done)
            result = Fail("the download did not succeed");

        int64_t busiestNs = 0;
        int64_t lastEnd = start;
        for (int i = 0; i < devices; ++i) {
            const Sim::Site::ControllerBusy busy = Sim::Site::Instance()->ControllerBusyOf(Serial(i));
            busiestNs = std::max(busiestNs, busy.busyNs);
            lastEnd = std::max(lastEnd, busy.lastEndNs);
        }
        const double seconds = double(end - start) / 1e9;
        const long long pairs = (long long)persons * devices;
        const double perS = persons / seconds;
        const double bound = busiestNs > 0 ? persons / (double(busiestNs) / 1e9) : 0;
        const long long ok = RecordsOk(rights.DeviceDatabaseHandle(), controllers, persons);
        std::printf("pairs=%lld\n", pairs);
        std::printf("persons_per_s=%.1f\n", perS);
        std::printf("bound_per_s=%.1f\n", bound);
        std::printf("efficiency_pct=%.1f\n", bound > 0 ? 100.0 * perS / bound : 0.0);
        std::printf("cpu_cores=%.2f\n", cpu / seconds);
        std::printf("gui_cores=%.3f\n", guiCpu / seconds);
        std::printf("peak_rss_mb=%.1f\n", Bench::PeakRssMb());
        std::printf("commit_ms=%.1f\n", double(end - lastEnd) / 1e6);
        std::printf("records_ok_pct=%.2f\n", pairs > 0 ? 100.0 * double(ok) / double(pairs) : 0.0);
        std::fflush(stdout);
    }
    MeridLogic::MeridLogic::UnInstance();
    // The controllers keep their persons in the temporary folder a while after a change: kept now and gone,
    // the folder goes whole.
    Sim::Site::Instance()->Reset();
    return result;
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_acs_download [--persons N] [--devices N] [--latency-ms X]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int persons = 10000;
    int devices = 100;
    double latencyMs = 0.2;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--persons") == 0 && i + 1 < argc)
            persons = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--devices") == 0 && i + 1 < argc)
            devices = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--latency-ms") == 0 && i + 1 < argc)
            latencyMs = std::atof(argv[++i]);
        else
            return Usage();
    }
    if (persons < 1 || devices < 1 || devices > 2000 || latencyMs < 0)
        return Usage();
    return Run(argc, argv, persons, devices, latencyMs);
}
