// Client log search on a large store: 1,000,000 entries over the 3 days before the fill (logins, logouts
// and operations of 6 users on 200 devices), filled once through the store's own write path and kept under
// build/bench-data/logsearch/ for later runs. Then the page's search of the "Operate Log": every operation
// type and a keyword that about 1 % of the entries hold; the count, the first page of 20 rows and the
// client table filled; then page 2 and the last page. Prints the median of 5 runs of each, in milliseconds:
//   first_page_ms <n>
//   next_page_ms <n>
//   last_page_ms <n>
//
// bench_logsearch [--refill]     (--refill: build the store afresh)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "System/qsystem.h"
#include "lxgui/lxdatetimecalendar.h"
#include "nexa/logralogsearch.h"
#include "qtalclientapp.h"

namespace {

const int kEntries = 1000000;
const int64_t kSpanSecs = 259199; // the longest range the page searches: 3 days less a second
const int kRowsPerPage = 20;
const int kRuns = 5;
const char kKeyword[] = "evidence";
const char kAnchorFile[] = "filled-at";

int Fail(const char* what)
{
    std::fprintf(stderr, "bench_logsearch: %s\n", what);
    return 1;
}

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
        if (anchor > 0 && StoredCount(store) == kEntries)
            return anchor;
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
    QSaveFile out(anchorFile.fileName());
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    out.write(QByteArray::number(qlonglong(anchor)));
    return out.commit() ? anchor : 0;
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

private:
    std::unique_ptr<QLogSearchMainDlg> m_page;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeMs(const std::function<bool()>& step, bool& ok)
{
    QElapsedTimer timer;
    timer.start();
    ok = step() && ok;
    return timer.nsecsElapsed() / 1e6;
}

int Run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVANE_QUIET_LOG", "1");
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
            first.push_back(TimeMs([&] { return path.Search(); }, ok));
            next.push_back(TimeMs([&] { return path.Page(2); }, ok));
            last.push_back(TimeMs([&] { return path.Page(path.PageCount()); }, ok));
        }
        if (!ok || path.ShownRows() == 0) {
            status = Fail("the search failed");
        } else {
            std::fprintf(stderr, "matching entries %d, pages %d\n", path.Total(), path.PageCount());
            std::printf("first_page_ms %.1f\nnext_page_ms %.1f\nlast_page_ms %.1f\n", Median(first), Median(next),
                        Median(last));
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
