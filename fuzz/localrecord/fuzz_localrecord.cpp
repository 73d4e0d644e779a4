// The local record store (LocalRecord.db: the files this workstation recorded, and those it recorded for
// alarms) as the playback page's local query reads it: the walk over the last year, day by day, into the
// list of record tiles; and the recordings of an alarm as the alarm pages ask for them. The input gives the
// rows of both tables, cell by cell (see fuzzcells.h), written into the store the client keeps open, as a
// file of an earlier run holds them. Whatever the rows hold, the list shows one tile for every record of
// the recorder's channels that started within the year and whose file is there, each with a size, a start
// and a length it can show; and an alarm gets every recording entered for it.
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/Query/localrecordview.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "PlayBackCtrl/Query/querylocalrecordobserver.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "fuzzcells.h"
#include "fuzzclient.h"
#include "fuzzenv.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/imagiorecordstore.h"
#include "qtalclientapp.h"

namespace {
const int64_t kDay = 86400;
const int kFiles = 40;
const int64_t kAlarmTimes[] = {1767225600, 1767229200, 4294967295LL};

Nexa::IRecordAccessComponent* g_records = nullptr;
std::vector<std::string> g_channels;
QString g_folder;
sqlite3* g_db = nullptr;

std::string Channel(FuzzedDataProvider& input)
{
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        return FuzzCells::Text(input, 80);
    return g_channels[input.ConsumeIntegralInRange<size_t>(0, g_channels.size() - 1)];
}

// A file's columns, as both tables keep them: size, start, end and stream type from numbersAt on; folder,
// file name, channel, device name and channel name from textsAt on.
void BindFile(sqlite3_stmt* insert, int at, int textsAt, FuzzedDataProvider& input, int64_t now)
{
    FuzzCells::BindInteger(insert, at, input.ConsumeBool() ? input.ConsumeIntegralInRange<int64_t>(0, 1 << 30)
                                                            : FuzzCells::Integer(input), input);
    const int64_t start = input.ConsumeIntegralInRange(0, 7) == 0
                              ? FuzzCells::Integer(input)
                              : now - input.ConsumeIntegralInRange<int64_t>(-600, 367 * kDay);
    FuzzCells::BindInteger(insert, at + 1, start, input);
    // A start near the top of the range would carry its length past it: such a file ends at the top.
    const int64_t length = input.ConsumeIntegralInRange(0, 7200);
    const int64_t end = input.ConsumeIntegralInRange(0, 7) == 0 ? FuzzCells::Integer(input)
                        : start > std::numeric_limits<int64_t>::max() - length ? std::numeric_limits<int64_t>::max()
                                                                               : start + length;
    FuzzCells::BindInteger(insert, at + 2, end, input);
    FuzzCells::BindInteger(insert, at + 3, input.ConsumeIntegralInRange(0, 2), input);
    const std::string folder = input.ConsumeIntegralInRange(0, 7) == 0 ? FuzzCells::Text(input, 600)
                                                                       : QFile::encodeName(g_folder).toStdString();
    FuzzCells::BindText(insert, textsAt, folder, input);
    const std::string name = input.ConsumeIntegralInRange(0, 7) == 0
                                 ? FuzzCells::Text(input, 300)
                                 : "r" + std::to_string(input.ConsumeIntegralInRange(0, kFiles)) + ".vrx";
    FuzzCells::BindText(insert, textsAt + 1, name, input);
    FuzzCells::BindText(insert, textsAt + 2, Channel(input), input);
    FuzzCells::BindText(insert, textsAt + 3, FuzzCells::Text(input, 140), input);
    FuzzCells::BindText(insert, textsAt + 4, FuzzCells::Text(input, 180), input);
}

sqlite3_stmt* Prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(g_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    return statement;
}

void WriteRows(FuzzedDataProvider& input, int64_t now)
{
    FuzzCells::Exec(g_db, "BEGIN; DELETE FROM local_record; DELETE FROM alarm_record;");
    sqlite3_stmt* local = Prepare("INSERT INTO local_record (id, size, start_time, end_time, stream_type, folder, "
                                  "file_name, channel_id, device_name, channel_name) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* alarm = Prepare("INSERT INTO alarm_record (id, alarm_time, alarm_type, alarm_channel, size, "
                                  "start_time, end_time, stream_type, record_alarm_type, folder, file_name, "
                                  "channel_id, device_name, channel_name) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int rows = input.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < rows && input.remaining_bytes() > 0; ++i) {
        const bool isAlarm = input.ConsumeIntegralInRange(0, 3) == 0;
        sqlite3_stmt* insert = isAlarm ? alarm : local;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        // The store numbers its rows from 0 on; a row of another number now and then.
        sqlite3_bind_int64(insert, 1, input.ConsumeIntegralInRange(0, 7) == 0 ? FuzzCells::Integer(input) : i);
        if (isAlarm) {
            FuzzCells::BindInteger(insert, 2, kAlarmTimes[input.ConsumeIntegralInRange(0, 2)], input);
            FuzzCells::BindInteger(insert, 3, input.ConsumeIntegralInRange(0, 2), input);
            FuzzCells::BindText(insert, 4, g_channels[input.ConsumeIntegralInRange<size_t>(0, g_channels.size() - 1)],
                                input);
            BindFile(insert, 5, 10, input, now);
            // The alarm type of the recording sits between the stream type and the folder.
            FuzzCells::BindInteger(insert, 9, input.ConsumeIntegralInRange(0, 2), input);
        } else {
            BindFile(insert, 2, 6, input, now);
        }
        sqlite3_step(insert);
    }
    sqlite3_finalize(local);
    sqlite3_finalize(alarm);
    FuzzCells::Exec(g_db, "COMMIT");
}

std::string Field(const unsigned char* text, size_t size)
{
    const std::string whole = text ? reinterpret_cast<const char*>(text) : "";
    return whole.substr(0, size - 1);
}

// The records of the year a walk from `walkStart` finds, read straight from the rows: of the recorder's
// channels, with their file in place.
int RecordsOfTheYear(int64_t walkStart)
{
    sqlite3_stmt* select = Prepare("SELECT channel_id, folder, file_name FROM local_record "
                                   "WHERE start_time > ?1 AND start_time <= ?2");
    sqlite3_bind_int64(select, 1, walkStart - 366 * kDay);
    sqlite3_bind_int64(select, 2, walkStart);
    int count = 0;
    const Nexa::LocalRecordInfo_t sizes;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const unsigned char* channel = sqlite3_column_text(select, 0);
        bool ours = false;
        for (const std::string& each : g_channels)
            ours = ours || (channel && each == reinterpret_cast<const char*>(channel));
        const QString path = QString::fromStdString(Field(sqlite3_column_text(select, 1), sizeof sizes.szDirectory))
                             + QLatin1Char('/')
                             + QString::fromStdString(Field(sqlite3_column_text(select, 2), sizeof sizes.szFileName));
        count += ours && QFile::exists(path) ? 1 : 0;
    }
    sqlite3_finalize(select);
    return count;
}

// How many recordings the rows hold for the alarm.
int RecordingsOf(int64_t time, int type, const std::string& channel)
{
    sqlite3_stmt* select = Prepare("SELECT COUNT(*) FROM alarm_record WHERE alarm_time = ?1 AND alarm_type = ?2 "
                                   "AND alarm_channel = ?3");
    sqlite3_bind_int64(select, 1, time);
    sqlite3_bind_int(select, 2, type);
    sqlite3_bind_text(select, 3, channel.c_str(), int(channel.size()), SQLITE_TRANSIENT);
    const int count = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
    sqlite3_finalize(select);
    return count;
}

class Observer : public QueryLocalRecordObserver
{
public:
    void OnLocalRecordResult(std::map<int, Nexa::LocalRecordInfo_t>* records) override
    {
        told += int(records->size());
    }
    void OnClickLocalRecord(int) override {}
    void OnDoubleClickLocalRecord(int) override {}
    int told = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    LXGUI::LXModalHook::SetMessageBoxAnswerer(
        [](const LXGUI::MessageBoxRequest& request) { return request.buttons & -request.buttons; });
    const qint64 recorder = FuzzClient::StartWithRecorder();
    for (int channel = 0; channel < 2; ++channel)
        g_channels.push_back(std::to_string(recorder) + "$1$0$" + std::to_string(channel));
    Nexa::IDBHandler* handler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    TalClientApp().m_pPicAccessComponent = Nexa::CPicAccessImp::CreatePicAccessComponent(handler);
    static Nexa::CRecordAccessInstance records;
    g_records = records.CreateRecordAccessComponent(handler);
    TalClientApp().m_pRecordAccessComponent = g_records;
    // The walk's days follow each other at once.
    QueryLocalRecord::SetWalkTickForTest(0);

    g_folder = FuzzEnv::ConfigDir() + QStringLiteral("/Local Records");
    QDir().mkpath(g_folder);
    for (int i = 0; i < kFiles; ++i) {
        QFile file(g_folder + QStringLiteral("/r%1.vrx").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
    }
    // The store opens on the first query, in the configuration folder, and stays open.
    Nexa::LocalRecordQuery_t none;
    std::map<int, Nexa::LocalRecordInfo_t> found;
    if (g_records->QueryRecord(&none, &found) != 0)
        std::abort();
    const QString path = FuzzEnv::ConfigDir() + QLatin1Char('/') + QLatin1String(Nexa::CLocalRecordStore::FileName);
    if (sqlite3_open(QFile::encodeName(path).constData(), &g_db) != SQLITE_OK)
        std::abort();
    sqlite3_busy_timeout(g_db, 5000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    WriteRows(input, QDateTime::currentSecsSinceEpoch());

    Observer observer;
    {
        QueryLocalRecord query;
        query.AddRecordObserver(&observer);
        query.resize(260, 700);
        query.show();
        // The walk's days run on this thread, one an event round: rounds without a pause.
        QElapsedTimer walking;
        walking.start();
        while (query.IsWalking() && walking.elapsed() < 30000)
            QCoreApplication::processEvents();
        if (query.IsWalking())
            std::abort();
        FuzzClient::ProcessEventsFor(1);
        LocalRecordView* view = query.RecordView();
        const int expected = RecordsOfTheYear(query.WalkStart());
        if (observer.told != expected || view->RecordCount() != expected || view->View()->GetItemCount() != expected)
            std::abort();
        // Every tile shows a size, a start and a length as a person reads them.
        static const QRegularExpression size(QStringLiteral("^\\d+\\.\\d\\dMB$"));
        static const QRegularExpression length(QStringLiteral("^\\d\\d+:\\d\\d:\\d\\d$"));
        for (int i = 0; i < view->View()->GetItemCount(); ++i) {
            auto* tile = dynamic_cast<LocalRecordItem*>(view->Layout()->ItemAt(i));
            if (!tile || !size.match(tile->Text(1)).hasMatch() || tile->Text(2).isEmpty()
                || !length.match(tile->Text(3)).hasMatch())
                std::abort();
        }
        query.RemoveRecordObserver(&observer);
    }
    PicLoadThread::DestroyPicLoadThreads();

    for (const int64_t time : kAlarmTimes) {
        for (int type = 0; type < 3; ++type) {
            for (const std::string& channel : g_channels) {
                std::vector<Nexa::AlarmRecordInfo> recordings;
                if (g_records->QueryAlarmRecord(uint32_t(time), type, channel.c_str(), &recordings) != 0
                    || int(recordings.size()) != RecordingsOf(time, type, channel))
                    std::abort();
            }
        }
    }
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    return 0;
}
