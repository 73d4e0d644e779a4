// The alarm schemes (AlarmScheme.db) as the client's start takes them into its scheme store and the event
// configuration page shows and saves them: the rows of every table, cell by cell (see fuzzcells.h), keyed on
// the sources of a recorder of the site, on others and on texts of any kind, as a file of an earlier run, of
// another version or a damaged one holds them. Whatever the rows hold, every scheme read has its periods
// within the day and its linked windows within its layout; a scheme shown on the page's editors and taken
// back from them is taken back the same way when shown again; and what the page's Save hands to the store is
// read back from the file by the next start as the store kept it. (The linked doors are left out of that
// last comparison: how their ids are stored is another matter.)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QWidget>

#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmouteditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"
#include "facetta/damagedstores.h"
#include "fuzzcells.h"
#include "fuzzclient.h"
#include "fuzzenv.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"

namespace {

sqlite3* g_db = nullptr;
QString g_path;
std::vector<std::string> g_sources;
QWidget* g_holder = nullptr;
QAlarmNotifyEditor* g_notify = nullptr;
QAlarmVideoEditor* g_video = nullptr;
QAlarmOutEditor* g_out = nullptr;
QAlarmDefenceTimeEditor* g_times = nullptr;

const char* const kTables[] = {"AlarmUniqueID",      "AlarmBaseInfo",      "AlarmSplitInfo",
                               "AlarmLinkVideoID",   "AlarmLinkVideoInfo", "AlarmLinkAlarmOutID",
                               "AlarmLinkDoorInfo",  "AlarmLinkAlarmOutInfo", "AlarmDefenceTimeInfo"};

sqlite3_stmt* Prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(g_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    return statement;
}

// A row id that another row refers to: mostly one of the first few, now and then any.
int64_t RowRef(FuzzedDataProvider& input)
{
    return input.ConsumeIntegralInRange(0, 7) == 0 ? FuzzCells::Integer(input) : input.ConsumeIntegralInRange(1, 6);
}

int64_t Small(FuzzedDataProvider& input, int64_t low, int64_t high)
{
    return input.ConsumeIntegralInRange(0, 5) == 0 ? FuzzCells::Integer(input)
                                                   : input.ConsumeIntegralInRange(low, high);
}

std::string Source(FuzzedDataProvider& input)
{
    const size_t pick = input.ConsumeIntegralInRange<size_t>(0, g_sources.size());
    return pick < g_sources.size() ? g_sources[pick] : FuzzCells::Text(input, 40);
}

// One row of one table, its cells from the input.
void InsertRow(FuzzedDataProvider& input)
{
    const int table = input.ConsumeIntegralInRange(0, int(sizeof kTables / sizeof *kTables) - 1);
    static const char* const kInserts[] = {
        "insert or replace into AlarmUniqueID (AlarmUniqueID, strEventSource, AlarmType) values (?, ?, ?)",
        "insert into AlarmBaseInfo (AlarmUniqueID, bOpen, bOpenSound, bEmapTwinkle, bSendEmail, SplitRow, "
        "SplitCloum, SplitCount) values (?, ?, ?, ?, ?, ?, ?, ?)",
        "insert into AlarmSplitInfo (AlarmUniqueID, windowID, bEnable, iCombine, X1, X2, Y1, Y2) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)",
        "insert or replace into AlarmLinkVideoID (AlarmLinkVideoID, strLinkDevID) values (?, ?)",
        "insert into AlarmLinkVideoInfo (AlarmUniqueID, AlarmLinkVideoID, WindowID, bOpen, bRecord, Preposition, "
        "StreamType, Time) values (?, ?, ?, ?, ?, ?, ?, ?)",
        "insert or replace into AlarmLinkAlarmOutID (AlarmLinkAlarmOutID, strLinkAlarmID) values (?, ?)",
        "insert into AlarmLinkDoorInfo (AlarmUniqueID, AlarmLinkDoorID, bAlwaysOpen) values (?, ?, ?)",
        "insert into AlarmLinkAlarmOutInfo (AlarmUniqueID, AlarmLinkAlarmOutID, bAutoOpen, Time) values (?, ?, ?, ?)",
        "insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) values (?, ?, ?, ?)",
    };
    sqlite3_stmt* insert = Prepare(kInserts[table]);
    int column = 1;
    auto integer = [&](int64_t value) { FuzzCells::BindInteger(insert, column++, value, input); };
    auto text = [&](const std::string& value) { FuzzCells::BindText(insert, column++, value, input); };
    auto flag = [&] { integer(input.ConsumeIntegralInRange(0, 1)); };
    switch (table) {
    case 0:
        integer(RowRef(input));
        text(Source(input));
        integer(Small(input, 0, 60));
        break;
    case 1:
        integer(RowRef(input));
        flag();
        flag();
        flag();
        flag();
        integer(Small(input, 0, 8));
        integer(Small(input, 0, 8));
        integer(Small(input, 0, 64));
        break;
    case 2:
        integer(RowRef(input));
        integer(Small(input, 0, 64));
        flag();
        for (int i = 0; i < 5; ++i)
            integer(Small(input, 0, 8));
        break;
    case 3:
    case 5:
        integer(RowRef(input));
        text(Source(input));
        break;
    case 4:
        integer(RowRef(input));
        integer(RowRef(input));
        integer(Small(input, 0, 64));
        flag();
        flag();
        integer(Small(input, -1, 255));
        integer(Small(input, -2, 3));
        integer(Small(input, 0, 600));
        break;
    case 6:
        integer(RowRef(input));
        integer(FuzzCells::Integer(input));
        flag();
        break;
    case 7:
        integer(RowRef(input));
        integer(RowRef(input));
        flag();
        integer(Small(input, 0, 600));
        break;
    default:
        integer(RowRef(input));
        integer(Small(input, 0, 8));
        integer(Small(input, 0, 86400));
        integer(Small(input, 0, 86400));
        break;
    }
    // A row another program's constraint refuses (a primary key of no integer) is a row not written.
    sqlite3_step(insert);
    sqlite3_finalize(insert);
}

bool SameSplit(const SplitInfo_t& a, const SplitInfo_t& b)
{
    if (a.row != b.row || a.col != b.col || a.count != b.count)
        return false;
    const qint64 windows = qBound<qint64>(0, qint64(a.row) * a.col, SplitInfo_t::MaxWindows);
    for (int w = 0; w < windows; ++w) {
        const SplitWndInfo_t& x = a.wnds[w];
        const SplitWndInfo_t& y = b.wnds[w];
        if (x.enable != y.enable || x.combine != y.combine || x.x1 != y.x1 || x.x2 != y.x2 || x.y1 != y.y1
            || x.y2 != y.y2)
            return false;
    }
    return true;
}

bool SameVideo(const LinkVideoInfo_t& a, const LinkVideoInfo_t& b)
{
    if (!SameSplit(a.stSplitInfo, b.stSplitInfo) || a.mapLinkVideo.keys() != b.mapLinkVideo.keys())
        return false;
    for (auto it = a.mapLinkVideo.cbegin(); it != a.mapLinkVideo.cend(); ++it) {
        const LinkVideoChannel_t& x = it.value();
        const LinkVideoChannel_t& y = b.mapLinkVideo.value(it.key());
        if (x.strLinkDevID != y.strLinkDevID || x.Preposition != y.Preposition || x.StreamType != y.StreamType
            || x.bOpen != y.bOpen || x.bRecord != y.bRecord || x.Time != y.Time)
            return false;
    }
    return true;
}

// The outputs by identifier, the last entry of an identifier winning, as a write keeps one row for each.
QMap<QString, QPair<bool, int>> Outputs(const QList<LinkAlarmOut_t>& outputs)
{
    QMap<QString, QPair<bool, int>> byId;
    for (const LinkAlarmOut_t& output : outputs)
        byId.insert(output.strLinkAlarmID, qMakePair(output.bAutoOpen, output.Time));
    return byId;
}

bool SameScheme(const AlarmScheme_t& a, const AlarmScheme_t& b)
{
    if (a.bOpen != b.bOpen || a.stBaseInfo.bOpenSound != b.stBaseInfo.bOpenSound
        || a.stBaseInfo.bEmapTwinkle != b.stBaseInfo.bEmapTwinkle || a.stBaseInfo.bSendEmail != b.stBaseInfo.bSendEmail)
        return false;
    if (!SameVideo(a.stLinkVideoInfo, b.stLinkVideoInfo) || Outputs(a.lstLinkAlarmOut) != Outputs(b.lstLinkAlarmOut))
        return false;
    for (int day = 0; day < AlarmScheme_t::DayCount; ++day) {
        if (!(a.lstDefenceTime[day] == b.lstDefenceTime[day]))
            return false;
    }
    return true;
}

// What a finding shows of a scheme.
void Print(const char* what, const AlarmEventKey_t& key, const AlarmScheme_t& s)
{
    const SplitInfo_t& split = s.stLinkVideoInfo.stSplitInfo;
    std::fprintf(stderr, "%s %s/%d: open %d sound %d twinkle %d mail %d split %d x %d (%d) videos %d outputs %d days",
                 what, key.strEventSource.toUtf8().constData(), key.AlarmType, s.bOpen, s.stBaseInfo.bOpenSound,
                 s.stBaseInfo.bEmapTwinkle, s.stBaseInfo.bSendEmail, split.row, split.col, split.count,
                 s.stLinkVideoInfo.mapLinkVideo.size(), s.lstLinkAlarmOut.size());
    for (const AlarmDefenceTime_t& day : s.lstDefenceTime) {
        std::fprintf(stderr, " [");
        for (const DefenceTime_t& period : day)
            std::fprintf(stderr, " %d-%d", period.Begin, period.End);
        std::fprintf(stderr, " ]");
    }
    for (auto it = s.stLinkVideoInfo.mapLinkVideo.cbegin(); it != s.stLinkVideoInfo.mapLinkVideo.cend(); ++it)
        std::fprintf(stderr, " w%d=%s", it.key(), it.value().strLinkDevID.toUtf8().constData());
    std::fprintf(stderr, "\n");
}

void CheckRead(const AlarmScheme_t& scheme)
{
    for (const AlarmDefenceTime_t& day : scheme.lstDefenceTime) {
        for (const DefenceTime_t& period : day) {
            if (period.Begin < 0 || period.End < period.Begin)
                std::abort();
        }
    }
    for (auto it = scheme.stLinkVideoInfo.mapLinkVideo.cbegin(); it != scheme.stLinkVideoInfo.mapLinkVideo.cend(); ++it) {
        if (it.key() < 0 || it.key() >= scheme.stLinkVideoInfo.stSplitInfo.count)
            std::abort();
    }
}

// The scheme as the page takes it back from its editors after showing it (the page's own switch aside).
AlarmScheme_t ShownAndTaken(const AlarmScheme_t& scheme)
{
    g_notify->SetSchemeBase(&scheme.stBaseInfo);
    g_video->SetLinkVideoInfo(scheme.stLinkVideoInfo);
    g_out->SetLinkAlarmOuts(scheme.lstLinkAlarmOut);
    g_times->SetDefenceTime(scheme.lstDefenceTime);
    AlarmScheme_t taken = scheme;
    g_notify->GetSchemeBase(&taken.stBaseInfo);
    g_video->GetLinkVideoInfo(&taken.stLinkVideoInfo);
    g_out->GetLinkAlarmOuts(taken.lstLinkAlarmOut);
    g_times->GetDefenceTime(taken.lstDefenceTime);
    return taken;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(
        [](const LXGUI::MessageBoxRequest& request) { return request.buttons & -request.buttons; });
    const qint64 device = FuzzClient::StartWithRecorder();
    auto* devices = dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    std::vector<MeridLogic::ChannelRecord> channels;
    devices->GetChannelMap(channels);
    const std::string id = std::to_string(device);
    g_sources.push_back(id + "$1$0$0");
    g_sources.push_back(id + "$0$0$0");
    g_sources.push_back("4000000000000$1$0$7");
    for (const MeridLogic::ChannelRecord& channel : channels) {
        if (channel.m_deviceId != device)
            continue;
        const char* kind = channel.m_kind == MeridLogic::ChannelVideo ? "$1$0$" : "$3$0$";
        g_sources.push_back(id + kind + std::to_string(channel.m_id));
    }
    if (g_sources.size() < 5)
        std::abort();
    g_path = FuzzEnv::ConfigDir() + QStringLiteral("/AlarmScheme.db");
    { AlarmSchemeDatabaseParser tables(g_path); }
    if (sqlite3_open(QFile::encodeName(g_path).constData(), &g_db) != SQLITE_OK)
        std::abort();
    sqlite3_busy_timeout(g_db, 5000);
    g_holder = new QWidget;
    g_notify = new QAlarmNotifyEditor(g_holder);
    g_video = new QAlarmVideoEditor(g_holder);
    g_out = new QAlarmOutEditor(g_holder);
    g_times = new QAlarmDefenceTimeEditor(g_holder);
    g_holder->resize(967, 820);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzCells::Exec(g_db, "BEGIN");
    // The file of this input alone: the numbering of new rows starts afresh too.
    for (const char* table : kTables)
        FuzzCells::Exec(g_db, (std::string("DELETE FROM ") + table).c_str());
    FuzzCells::Exec(g_db, "DELETE FROM sqlite_sequence");
    for (int rows = input.ConsumeIntegralInRange(0, 40); rows > 0 && input.remaining_bytes() > 0; --rows)
        InsertRow(input);
    // A row past the last number a table can give (its key at the highest id) ends the transaction itself.
    if (!sqlite3_get_autocommit(g_db))
        FuzzCells::Exec(g_db, "COMMIT");

    // The start: the store takes in the file.
    AlarmSchemeManager::Create();
    QMap<AlarmEventKey_t, AlarmScheme_t> read;
    QMap<AlarmEventKey_t, AlarmScheme_t> kept;
    {
        const QSharedPointer<AlarmSchemeManager> store = AlarmSchemeManager::GetInstance();
        store->GetAllAlarmSchemes(read);
        const QDateTime at(QDate(2026, 3, 4), QTime(12, 30));
        int shown = 0;
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            CheckRead(it.value());
            store->IsAlarmArmedAt(it.key(), at);
            LinkVideoInfo_t video;
            store->GetLinkVideoInfo(it.key(), &video);
            // The page: shown and taken back, then shown again.
            if (shown++ < 6) {
                const AlarmScheme_t taken = ShownAndTaken(it.value());
                const AlarmScheme_t again = ShownAndTaken(taken);
                if (!SameScheme(again, taken)) {
                    Print("taken", it.key(), taken);
                    Print("taken again", it.key(), again);
                    std::abort();
                }
            }
        }
        // The page's Save hands its whole copy back.
        store->ModifyAlarmScheme(read);
        store->GetAllAlarmSchemes(kept);
    }
    // The exit: the store goes once its save is done.
    AlarmSchemeManager::Destroy();
    {
        AlarmSchemeManager next;
        QMap<AlarmEventKey_t, AlarmScheme_t> again;
        next.GetAllAlarmSchemes(again);
        if (again.keys() != kept.keys())
            std::abort();
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (!SameScheme(it.value(), again.value(it.key()))) {
                Print("saved", it.key(), it.value());
                Print("read back", it.key(), again.value(it.key()));
                std::abort();
            }
        }
    }
    Facetta::DamagedStores::TakeNotes();
    return 0;
}
