// Client log search on a large store: 1,000,000 entries over the 3 days before the fill (logins, logouts
// and operations of 6 users on 200 devices), filled once through the store's own write path and kept under
// build/bench-data/logsearch/ for later runs. Then the page's search of the "Operate Log": every operation
// type and a keyword that about 1 % of the entries hold; the count, the first page of 20 rows and the
// client table filled; then page 2 and the last page. Each run starts on the store opened afresh, so that
// the search is one the store has not seen. Beside each, its limit measured in the same run: the
// same bound SQLite statements the store runs (the text index's match, the times of the records that
// bound the range, each row of the page by id) run alone on a connection of their own, and the ratio of
// the two. Medians of 5 runs, in milliseconds, one key=value line each:
//   first_page_ms=<n>  first_page_baseline_ms=<n>  first_page_ratio=<n>
//   next_page_ms=<n>   next_page_baseline_ms=<n>   next_page_ratio=<n>
//   last_page_ms=<n>   last_page_baseline_ms=<n>   last_page_ratio=<n>
//
// bench_logsearch [--refill]     (--refill: build the store afresh)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "os/oswholefile.h"
#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/qdecrinfocombobox.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "System/qsystem.h"
#include "lxgui/lxdatetimecalendar.h"
#include "nexa/lograclientlogstore.h"
#include "nexa/logralogsearch.h"
#include "support/benchsupport.h"
#include "qtalclientapp.h"

namespace {

using Bench::Fail;
using Bench::Median;

const int kEntries = 1000000;
const int64_t kSpanSecs = 259199; // the longest range the page searches: 3 days less a second
const int kRowsPerPage = 20;
const int kRuns = 5;
const char kKeyword[] = "evidence";
const char kAnchorFile[] = "filled-at";

template <size_t N>
void Put(char (&field)[N], const QByteArray& text)
{
    qstrncpy(field, text.constData(), N);
}

// Entry i of the store: one in ten a login, one in ten a logout, the rest operations of every kind; the
// keyword in the detail of one entry in a hundred (all of them operations).
Nexa::ClientLogInfo MakeEntry(int i, int64_t anchor)
{
    static const char* const kUsers[] = {"admin", "operator1", "operator2", "guard.north", "guard.south", "auditor"};
    Nexa::ClientLogInfo info;
    info.nTime = anchor - kSpanSecs + int64_t(i) * kSpanSecs / kEntries;
    const int kind = i % 10;
    info.nLogType = kind == 0 ? 1 : kind == 5 ? 2 : 3 + (i / 10 * 7 + kind) % 18;
    info.nLogClass = info.nLogType <= 2 ? 1 : 2;
    Put(info.szUserName, kUsers[(i / 3) % 6]);
    Put(info.szLogClass, info.nLogClass == 1 ? "System Log" : "Operate Log");
    Put(info.szLogType, LogNameTables::GetClientLogTypeName(info.nLogType).toUtf8());
    if (info.nLogClass == 2) {
        const int device = (i * 13) % 200 + 1;
        const int channel = i % 16 + 1;
        Put(info.szDeviceName, QByteArray("Device-") + QByteArray::number(device).rightJustified(3, '0'));
        Put(info.szChannelName, QByteArray("Channel ") + QByteArray::number(channel));
        QByteArray detail;
        switch (i % 4) {
        case 0:
            detail = "window " + QByteArray::number(i % 64 + 1) + " of split " + QByteArray::number(i % 6);
            break;
        case 1:
            detail = "stream " + QByteArray(i % 3 ? "main" : "sub") + ", " + QByteArray::number(i % 90 + 10) + " s";
            break;
        case 2:
            detail = "from " + QDateTime::fromSecsSinceEpoch(info.nTime - 3600).toString("hh:mm").toUtf8() + " to "
                     + QDateTime::fromSecsSinceEpoch(info.nTime).toString("hh:mm").toUtf8();
            break;
        default:
            detail = "preset " + QByteArray::number(i % 255 + 1);
            break;
        }
        if (i % 100 == 37)
            detail += " " + QByteArray(kKeyword) + "-" + QByteArray::number(i / 100);
        Put(info.szDetail, detail);
    }
    return info;
}

// The store's entry count over all time.
int StoredCount(Nexa::IClientLogSearchComponent* store)
{
    int32_t count = 0;
    return store->QueryLogCount(0, INT64_MAX, nullptr, nullptr, &count) == 0 ? count : -1;
}

// Fills the store unless an earlier run did; returns the time the entries end at (0: failed).
int64_t EnsureFilled(Nexa::IClientLogSearchComponent* store, const QString& folder, bool refill)
{
    QFile anchorFile(folder + QLatin1Char('/') + QLatin1String(kAnchorFile));
    if (!refill && anchorFile.open(QIODevice::ReadOnly)) {
        const int64_t anchor = anchorFile.readAll().trimmed().toLongLong();
        anchorFile.close();
        if (anchor > 0 && StoredCount(store) == kEntries) {
            // A store filled by an older version may have its text index made again: not part of a search.
            int32_t count = 0;
            store->QueryLogCount(anchor - kSpanSecs, anchor, kKeyword, nullptr, &count);
            return anchor;
        }
    }
    if (StoredCount(store) != 0)
        return 0; // the caller starts from an empty folder
    const int64_t anchor = QDateTime::currentSecsSinceEpoch();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kEntries; ++i) {
        const Nexa::ClientLogInfo info = MakeEntry(i, anchor);
        if (store->WriteLog(&info) != 0)
            return 0;
        if ((i + 1) % 100000 == 0)
            std::fprintf(stderr, "filled %d entries, %.1f s\n", i + 1, timer.elapsed() / 1000.0);
    }
    // The store indexes its texts for keyword searches on the first search after writes: part of the fill.
    int32_t count = 0;
    store->QueryLogCount(anchor - kSpanSecs, anchor, kKeyword, nullptr, &count);
    std::fprintf(stderr, "fill done in %.1f s\n", timer.elapsed() / 1000.0);
    return Os::WriteWhole(anchorFile.fileName(), QByteArray::number(qlonglong(anchor))) ? anchor : 0;
}

// The client-log search and paging of the log search page itself, for the "Operate Log": its Search button
// (count, page 1, the client table filled and sorted again) and its pager (one page of records, the table
// filled). The page is set up as an operator leaves it: category, keyword, range and 20 rows per page.
class ClientSearchPath
{
public:
    ClientSearchPath(int64_t start, int64_t end)
    {
        // The page searches only within the kept days: keep as many as the data's age needs.
        const QDateTime from = QDateTime::fromSecsSinceEpoch(start);
        const QDateTime to = QDateTime::fromSecsSinceEpoch(end);
        QSystem::GetInstance()->m_SystemConfig.LogHoldTime = int(from.date().daysTo(QDate::currentDate())) + 2;

        m_page.reset(new QLogSearchMainDlg);
        m_page->resize(1437, 894);
        m_page->show();
        auto* category = m_page->findChild<QComboBox*>(QStringLiteral("m_cmLogType"));
        category->setCurrentIndex(1);
        if (m_page->LogCategory() != 1)
            m_page->OnCurrentIndexChangedLogType(1);
        m_page->findChild<QLineEdit*>(QStringLiteral("m_EditKeyword"))->setText(QString::fromLatin1(kKeyword));
        m_page->findChild<LXGUI::LXDateTimeCalendar*>(QStringLiteral("dateTimesClient"))->SetSelDate(from, to);
        auto* perPage = m_page->findChild<QComboBox*>(QStringLiteral("comboBox"));
        perPage->setCurrentIndex(perPage->findData(kRowsPerPage));
        if (m_page->RowsPerPage() != kRowsPerPage)
            m_page->OnPerPage(kRowsPerPage);
    }

    // The Search button. false when nothing was found.
    bool Search()
    {
        m_page->OnBtnSearch();
        return m_page->ClientTotal() > 0 && m_page->CurrentClientPage() == 1;
    }
    // The pager.
    bool Page(int n)
    {
        m_page->OnPage(n);
        return m_page->CurrentClientPage() == n && ShownRows() > 0;
    }
    int PageCount() const { return (m_page->ClientTotal() + kRowsPerPage - 1) / kRowsPerPage; }
    int Total() const { return m_page->ClientTotal(); }
    int ShownRows() const { return m_page->ClientModel()->rowCount(); }
    // The event filter's types as the page leaves them (every operation type).
    quint64 TypeMask() const { return quint64(m_page->findChild<QDecrInfoComboBox*>()->GetTypeMask()); }

private:
    std::unique_ptr<QLogSearchMainDlg> m_page;
};

// The statements the store runs for one search of the page, prepared once on a read-only connection: the
// keyword as one quoted phrase of the text index (its keys carry id, order and type), the times of the few
// records that find where the time range begins and ends, and one record by id for each row of a page.
class BareQueries
{
public:
    BareQueries(const QString& dbPath, int64_t start, int64_t end, const Nexa::ClientLogTypeList& types)
        : m_start(start), m_end(end)
    {
        for (const auto& type : types)
            m_types.push_back(type.second);
        if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        if (sqlite3_prepare_v2(m_db, "SELECT rowid FROM client_log_words WHERE client_log_words MATCH ?1 ORDER BY rowid",
                               -1, &m_match, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "SELECT LOG_TIME, LOG_TYPE FROM client_log WHERE ID = ?1", -1, &m_time, nullptr)
                   != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "SELECT USER_NAME, LOG_TIME, LOG_CLASS, CLASS_TEXT, LOG_TYPE, TYPE_TEXT, "
                                        "DEVICE_NAME, CHANNEL_NAME, DETAIL FROM client_log WHERE ID = ?1",
                                  -1, &m_page, nullptr) != SQLITE_OK)
            return;
        const std::string pattern = std::string("\"") + kKeyword + "\"";
        sqlite3_bind_text(m_match, 1, pattern.c_str(), int(pattern.size()), SQLITE_TRANSIENT);
        m_ready = true;
    }
    ~BareQueries()
    {
        sqlite3_finalize(m_match);
        sqlite3_finalize(m_time);
        sqlite3_finalize(m_page);
        sqlite3_close(m_db);
    }
    bool Ready() const { return m_ready; }
    // The matches of the wanted types within the time range (the store's data keeps the order of its times).
    int Count()
    {
        sqlite3_reset(m_match);
        m_ids.clear();
        while (sqlite3_step(m_match) == SQLITE_ROW) {
            const int64_t key = sqlite3_column_int64(m_match, 0);
            if (std::find(m_types.begin(), m_types.end(), int32_t(key & 0x7f)) != m_types.end())
                m_ids.push_back(key >> 8);
        }
        const size_t first = FirstFrom(m_start);
        const size_t last = FirstFrom(m_end + 1);
        m_ids = std::vector<int64_t>(m_ids.begin() + first, m_ids.begin() + last);
        return int(m_ids.size());
    }
    // Every column of every row of the page read, as the store copies them into its records.
    int Page(int offset)
    {
        int rows = 0;
        size_t bytes = 0;
        for (size_t i = size_t(offset); i < m_ids.size() && rows < kRowsPerPage; ++i) {
            sqlite3_reset(m_page);
            sqlite3_bind_int64(m_page, 1, m_ids[i]);
            if (sqlite3_step(m_page) != SQLITE_ROW)
                return 0;
            for (int column = 0; column < 9; ++column)
                bytes += size_t(sqlite3_column_bytes(m_page, column));
            ++rows;
        }
        return bytes > 0 ? rows : 0;
    }

private:
    // The first match at or after the time, by the times of O(log n) records.
    size_t FirstFrom(int64_t time)
    {
        size_t low = 0;
        size_t high = m_ids.size();
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            sqlite3_reset(m_time);
            sqlite3_bind_int64(m_time, 1, m_ids[middle]);
            const int64_t at = sqlite3_step(m_time) == SQLITE_ROW ? sqlite3_column_int64(m_time, 0) : INT64_MAX;
            if (at < time)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_match = nullptr;
    sqlite3_stmt* m_time = nullptr;
    sqlite3_stmt* m_page = nullptr;
    int64_t m_start = 0;
    int64_t m_end = 0;
    std::vector<int32_t> m_types;
    std::vector<int64_t> m_ids;
    bool m_ready = false;
};

double TimeMs(const std::function<bool()>& step, bool& ok)
{
    QElapsedTimer timer;
    timer.start();
    ok = step() && ok;
    return timer.nsecsElapsed() / 1e6;
}

int Run(int argc, char** argv)
{
    Bench::QuietHeadless();
    QTemporaryDir config;
    if (!config.isValid())
        return Fail("no temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    const bool refill = app.arguments().contains(QStringLiteral("--refill"));

    const QString folder =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data/logsearch")).absolutePath();
    if (refill)
        QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return Fail("cannot make the data folder");
    Nexa::IClientLogSearchComponent* store =
        Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    if (store->Init(QFile::encodeName(folder + QLatin1Char('/')).constData(), 0) != 0)
        return Fail("cannot open the store");
    TalClientApp().m_pClientLogSearchComponent = store;

    int64_t anchor = EnsureFilled(store, folder, refill);
    if (anchor == 0) {
        // A store of another size (an interrupted fill): start from an empty folder once.
        store->UnInit();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (store->Init(QFile::encodeName(folder + QLatin1Char('/')).constData(), 0) != 0)
            return Fail("cannot open the store");
        anchor = EnsureFilled(store, folder, true);
    }
    if (anchor == 0)
        return Fail("cannot fill the store");

    int status = 0;
    {
        ClientSearchPath path(anchor - kSpanSecs, anchor);
        std::vector<double> first, next, last;
        bool ok = true;
        for (int run = 0; run < kRuns; ++run) {
            // Each run is a search the store has not seen: opened afresh, it keeps nothing of the last one.
            store->UnInit();
            if (store->Init(QFile::encodeName(folder + QLatin1Char('/')).constData(), 0) != 0)
                return Fail("cannot open the store again");
            first.push_back(TimeMs([&] { return path.Search(); }, ok));
            next.push_back(TimeMs([&] { return path.Page(2); }, ok));
            last.push_back(TimeMs([&] { return path.Page(path.PageCount()); }, ok));
        }
        if (!ok || path.ShownRows() == 0) {
            status = Fail("the search failed");
        } else {
            std::fprintf(stderr, "matching entries %d, pages %d\n", path.Total(), path.PageCount());
            BareQueries bare(folder + QLatin1Char('/') + QLatin1String(Nexa::CClientLogStore::FileName),
                             anchor - kSpanSecs, anchor, QLogSearchMainDlg::MaskToLogTypes(path.TypeMask()));
            std::vector<double> bareFirst, bareNext, bareLast;
            const int lastOffset = (path.PageCount() - 1) * kRowsPerPage;
            for (int run = 0; run < kRuns && bare.Ready(); ++run) {
                bareFirst.push_back(TimeMs([&] { return bare.Count() == path.Total() && bare.Page(0) > 0; }, ok));
                bareNext.push_back(TimeMs([&] { return bare.Page(kRowsPerPage) > 0; }, ok));
                bareLast.push_back(TimeMs([&] { return bare.Page(lastOffset) > 0; }, ok));
            }
            if (!bare.Ready() || !ok)
                return Fail("the bare queries failed");
            const struct {
                const char* name;
                double page;
                double bare;
            } figures[] = {{"first_page", Median(first), Median(bareFirst)},
                           {"next_page", Median(next), Median(bareNext)},
                           {"last_page", Median(last), Median(bareLast)}};
            for (const auto& figure : figures) {
                std::printf("%s_ms=%.1f\n%s_baseline_ms=%.1f\n%s_ratio=%.2f\n", figure.name, figure.page, figure.name,
                            figure.bare, figure.name, figure.bare > 0 ? figure.page / figure.bare : 0.0);
            }
        }
    }
    TalClientApp().m_pClientLogSearchComponent = nullptr;
    store->UnInit();
    delete store;
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    return Run(argc, argv);
}
