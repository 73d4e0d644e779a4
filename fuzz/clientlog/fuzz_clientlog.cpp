// The client's own log (ClientLog.db: the records of earlier runs, searched through its word index) as the
// log search page reads it: the system or the operation records of a three-day range, with or without a
// keyword, page after page. The input gives the rows of the store, cell by cell (see fuzzcells.h): the
// store is made by the client, the rows are written into it as a file of an earlier run holds them, and the
// client opens it again. Whatever the rows hold, the page finds the records whose time lies in the range,
// whose type is asked for and whose texts hold the keyword (letters of either case), newest first, every
// page the next twenty of them: the same with the word index as without it.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include "QLogSearchCtrl/qdecrinfocombobox.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "fuzzcells.h"
#include "fuzzclient.h"
#include "fuzzenv.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/styledcopytableview.h"
#include "nexa/lograclientlogstore.h"
#include "nexa/logralogsearch.h"
#include "qtalclientapp.h"
#include "ui_qlogsearchmaindlg.h"

namespace {
const int kRowsPerPage = 20;
const int64_t kRange = 259199; // the longest range the page searches: three days less a second

Nexa::IClientLogSearchComponent* g_store = nullptr;
QLogSearchMainDlg* g_page = nullptr;
QString g_folder;

QString StorePath()
{
    return g_folder + QLatin1String(Nexa::CClientLogStore::FileName);
}

// One record as the page shows it and as the oracle finds it: its time as shown, and the number the
// detail of a row of the input starts with ("#<n> "; -1 without one).
using Shown = std::pair<QString, int>;

int TagOf(const QByteArray& detail)
{
    if (!detail.startsWith('#'))
        return -1;
    const int space = detail.indexOf(' ');
    bool ok = false;
    const int tag = detail.mid(1, space - 1).toInt(&ok);
    return space > 1 && ok ? tag : -1;
}

QString TimeText(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// What the rows hold for the search, read straight from the file: the plain reading of the conditions.
std::vector<Shown> Oracle(int64_t start, int64_t end, const std::vector<int32_t>& types, const std::string& keyword)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(StorePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    std::string sql = "SELECT LOG_TIME, DETAIL FROM client_log WHERE LOG_TIME >= ?1 AND LOG_TIME <= ?2 AND LOG_TYPE IN (";
    for (size_t i = 0; i < types.size(); ++i)
        sql += (i ? ", ?" : "?") + std::to_string(i + 3);
    sql += ")";
    std::string pattern;
    if (!keyword.empty()) {
        pattern = "%";
        for (char c : keyword) {
            if (c == '%' || c == '_' || c == '\\')
                pattern += '\\';
            pattern += c;
        }
        pattern += '%';
        const std::string p = "?" + std::to_string(types.size() + 3);
        sql += " AND (USER_NAME LIKE " + p + " ESCAPE '\\' OR TYPE_TEXT LIKE " + p + " ESCAPE '\\' OR DEVICE_NAME LIKE "
               + p + " ESCAPE '\\' OR CHANNEL_NAME LIKE " + p + " ESCAPE '\\' OR DETAIL LIKE " + p + " ESCAPE '\\')";
    }
    sql += " ORDER BY LOG_TIME DESC, ID DESC";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_bind_int64(statement, 1, start);
    sqlite3_bind_int64(statement, 2, end);
    for (size_t i = 0; i < types.size(); ++i)
        sqlite3_bind_int(statement, int(i + 3), types[i]);
    if (!pattern.empty())
        sqlite3_bind_text(statement, int(types.size() + 3), pattern.c_str(), int(pattern.size()), SQLITE_TRANSIENT);
    std::vector<Shown> found;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* detail = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        found.emplace_back(TimeText(sqlite3_column_int64(statement, 0)), TagOf(QByteArray(detail ? detail : "")));
    }
    if (rc != SQLITE_DONE)
        std::abort();
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

// The rows of the input, into the store as the client made it.
std::vector<std::string> WriteRows(FuzzedDataProvider& input, int64_t start, const std::vector<int32_t>& types)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(StorePath()).constData(), &db) != SQLITE_OK)
        std::abort();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO client_log (ID, USER_NAME, LOG_TIME, LOG_CLASS, CLASS_TEXT, LOG_TYPE, TYPE_TEXT, "
                           "DEVICE_NAME, CHANNEL_NAME, DETAIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr)
        != SQLITE_OK)
        std::abort();
    FuzzCells::Exec(db, "BEGIN");
    std::vector<std::string> texts;
    const int rows = input.ConsumeIntegralInRange(0, 45);
    for (int i = 0; i < rows && input.remaining_bytes() > 0; ++i) {
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        // Mostly the next id, as the store gives it; now and then one of its own, out of order.
        if (input.ConsumeIntegralInRange(0, 3) == 0)
            sqlite3_bind_int64(insert, 1, FuzzCells::Integer(input));
        const std::string user = FuzzCells::Text(input, 70);
        FuzzCells::BindText(insert, 2, user, input);
        const int64_t time = input.ConsumeIntegralInRange(0, 7) == 0
                                 ? FuzzCells::Integer(input)
                                 : start + input.ConsumeIntegralInRange<int64_t>(-600, kRange + 600);
        FuzzCells::BindInteger(insert, 3, time, input);
        FuzzCells::BindInteger(insert, 4, input.ConsumeIntegralInRange(1, 2), input);
        FuzzCells::BindText(insert, 5, "Operate Log", input);
        const int64_t type = input.ConsumeIntegralInRange(0, 7) == 0
                                 ? FuzzCells::Integer(input)
                                 : types[input.ConsumeIntegralInRange<size_t>(0, types.size() - 1)];
        FuzzCells::BindInteger(insert, 6, type, input);
        const std::string typeText = FuzzCells::Text(input, 70);
        FuzzCells::BindText(insert, 7, typeText, input);
        const std::string device = FuzzCells::Text(input, 300);
        FuzzCells::BindText(insert, 8, device, input);
        const std::string channel = FuzzCells::Text(input, 300);
        FuzzCells::BindText(insert, 9, channel, input);
        const std::string detail = "#" + std::to_string(i) + " " + FuzzCells::Text(input, 300);
        FuzzCells::BindText(insert, 10, detail, input);
        // A row whose id is taken is not there, as in any store. After a row of the highest id the next
        // new id fails as a full store, which takes back the rows written so far: the store is what is left.
        if (sqlite3_step(insert) != SQLITE_DONE && sqlite3_get_autocommit(db))
            FuzzCells::Exec(db, "BEGIN");
        texts.insert(texts.end(), {user, typeText, device, channel, detail});
    }
    sqlite3_finalize(insert);
    FuzzCells::Exec(db, "COMMIT");
    sqlite3_close(db);
    return texts;
}

// The keyword as the operator types it, from the input or from a piece of a row's text, in printable
// ASCII; the field itself refuses what it does not take.
std::string Keyword(FuzzedDataProvider& input, const std::vector<std::string>& texts)
{
    std::string typed;
    const int kind = input.ConsumeIntegralInRange(0, 2);
    if (kind == 1) {
        typed = FuzzCells::Text(input, 8);
    } else if (kind == 2 && !texts.empty()) {
        const std::string& text = texts[input.ConsumeIntegralInRange<size_t>(0, texts.size() - 1)];
        const size_t from = input.ConsumeIntegralInRange<size_t>(0, text.size());
        typed = text.substr(from, input.ConsumeIntegralInRange<size_t>(1, 6));
        if (input.ConsumeBool())
            std::transform(typed.begin(), typed.end(), typed.begin(), [](char c) { return char(std::toupper(c)); });
    }
    typed.erase(std::remove_if(typed.begin(), typed.end(), [](char c) { return c < 0x20 || c > 0x7e; }), typed.end());
    QLineEdit* edit = g_page->Form()->m_EditKeyword;
    edit->clear();
    for (char c : typed)
        edit->insert(QString(QLatin1Char(c)));
    return edit->text().toStdString();
}

std::vector<Shown> ShownPage()
{
    const QAbstractItemModel* model = g_page->ClientView()->model();
    std::vector<Shown> shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown.emplace_back(model->index(row, 1).data().toString(), TagOf(model->index(row, 6).data().toString().toUtf8()));
    return shown;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(
        [](const LXGUI::MessageBoxRequest& request) { return request.buttons & -request.buttons; });
    FuzzClient::StartWithRecorder();
    g_folder = FuzzEnv::ConfigDir() + QStringLiteral("/log/");
    g_store = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    TalClientApp().m_pClientLogSearchComponent = g_store;
    g_page = new QLogSearchMainDlg;
    g_page->resize(1437, 894);
    g_page->show();
    auto* perPage = g_page->Form()->wndPage->findChild<LXGUI::LXComboBox*>(QStringLiteral("comboBox"));
    perPage->setCurrentIndex(perPage->findData(kRowsPerPage));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int category = input.ConsumeIntegralInRange(0, 1);
    std::vector<int32_t> types;
    for (const auto& entry : QLogSearchMainDlg::MaskToLogTypes(quint64(QDecrInfoComboBox::AllMaskOf(category))))
        types.push_back(entry.second);
    const QDateTime from(QDate::currentDate().addDays(-2), QTime(0, 0, 0));
    const int64_t start = from.toSecsSinceEpoch();
    const int64_t end = start + kRange;

    // The store as the client makes it, the rows of an earlier run in it, opened again.
    g_store->UnInit();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(StorePath() + QLatin1String(suffix));
    if (g_store->Init(QFile::encodeName(g_folder).constData(), 0) != 0)
        std::abort();
    g_store->UnInit();
    const std::vector<std::string> texts = WriteRows(input, start, types);
    if (g_store->Init(QFile::encodeName(g_folder).constData(), 0) != 0)
        std::abort();

    Ui_QLogSearchMainDlg* form = g_page->Form();
    form->m_cmLogType->setCurrentIndex(category);
    form->dateTimesClient->SetSelDate(from, from.addSecs(kRange));
    const std::string keyword = Keyword(input, texts);
    form->m_pushBtnSearch->click();
    // The range the page searched: the calendar's, which ends no later than today does.
    QDateTime shownStart;
    QDateTime shownEnd;
    form->dateTimesClient->DateTimeRange(shownStart, shownEnd);
    if (shownStart.toSecsSinceEpoch() != start || shownEnd.toSecsSinceEpoch() != end)
        std::abort();

    const std::vector<Shown> expected = Oracle(start, end, types, keyword);
    if (g_page->ClientTotal() != int(expected.size()))
        std::abort();
    const int pages = (int(expected.size()) + kRowsPerPage - 1) / kRowsPerPage;
    auto* next = form->wndPage->findChild<QPushButton*>(QStringLiteral("btnNext"));
    for (int page = 1; page <= std::max(pages, 1); ++page) {
        if (page > 1)
            next->click();
        if (pages > 0 && g_page->CurrentClientPage() != page)
            std::abort();
        const size_t first = size_t(page - 1) * kRowsPerPage;
        std::vector<Shown> want(expected.begin() + long(std::min(first, expected.size())),
                                expected.begin() + long(std::min(first + kRowsPerPage, expected.size())));
        std::vector<Shown> shown = ShownPage();
        // The page may sort its rows by a column the operator chose; which rows it holds is the search's.
        std::sort(want.begin(), want.end());
        std::sort(shown.begin(), shown.end());
        if (shown != want)
            std::abort();
    }
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    return 0;
}
