// The platform's alarm log (adm_log_alarm.db: one row per alarm, written by the alarm module and updated by
// the client) as the log search page reads it: the alarm records of a three-day range for the checked
// device, in batches, into pages of twenty, with the buttons of a row's picture and recording. The input
// gives the rows of the log, cell by cell (see fuzzcells.h), written into the log the SDK keeps open from a
// connection of its own, as the client writes into it. Whatever the rows hold, the page lists the records
// of the device, of the range and of the types asked for, oldest first, each with the time its row holds,
// page after page, and a row's buttons act on its own record.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStandardItemModel>

#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/qdecrinfocombobox.h"
#include "QLogSearchCtrl/qdevnamecombobox.h"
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
#include "meridlogic/idevicemanager.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/orbsdkalarmlog.h"
#include "qtalclientapp.h"
#include "ui_qlogsearchmaindlg.h"

namespace {
const int kRowsPerPage = 20;
const int64_t kRange = 259199;
const char kFormat[] = "yyyy-MM-dd hh:mm:ss";

qint64 g_device = -1;
std::vector<int32_t> g_types;
QLogSearchMainDlg* g_page = nullptr;
sqlite3* g_db = nullptr;
QString g_picture;

// One record: the time its row gives, and the number its handling note starts with ("#<n> "; -1 without).
using Found = std::pair<int64_t, int>;

int TagOf(const char* note)
{
    const QByteArray text(note ? note : "");
    if (!text.startsWith('#'))
        return -1;
    const int space = text.indexOf(' ');
    bool ok = false;
    const int tag = text.mid(1, space - 1).toInt(&ok);
    return space > 1 && ok ? tag : -1;
}

int64_t TimeOf(const char* date)
{
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(date ? date : ""), QLatin1String(kFormat));
    return at.isValid() ? at.toSecsSinceEpoch() : 0;
}

sqlite3_stmt* Prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(g_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    return statement;
}

// The records of the search, read straight from the rows.
std::vector<Found> Oracle(int64_t start, int64_t end)
{
    std::string sql = "SELECT ALARM_DATE, HANDLE_MESSAGE FROM adm_log_alarm WHERE DEVICE_CODE = ?1 AND "
                      "ALARM_DATE >= ?2 AND ALARM_DATE <= ?3 AND ALARM_TYPE IN (";
    for (size_t i = 0; i < g_types.size(); ++i)
        sql += (i ? ", ?" : "?") + std::to_string(i + 4);
    sql += ") ORDER BY ALARM_DATE, ID";
    sqlite3_stmt* select = Prepare(sql);
    sqlite3_bind_int64(select, 1, g_device);
    const QByteArray from = QDateTime::fromSecsSinceEpoch(start).toString(QLatin1String(kFormat)).toLatin1();
    const QByteArray to = QDateTime::fromSecsSinceEpoch(end).toString(QLatin1String(kFormat)).toLatin1();
    sqlite3_bind_text(select, 2, from.constData(), from.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(select, 3, to.constData(), to.size(), SQLITE_TRANSIENT);
    for (size_t i = 0; i < g_types.size(); ++i)
        sqlite3_bind_int(select, int(i + 4), g_types[i]);
    std::vector<Found> found;
    while (sqlite3_step(select) == SQLITE_ROW)
        found.emplace_back(TimeOf(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))),
                           TagOf(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))));
    sqlite3_finalize(select);
    return found;
}

void WriteRows(FuzzedDataProvider& input, int64_t start)
{
    FuzzCells::Exec(g_db, "BEGIN IMMEDIATE; DELETE FROM adm_log_alarm;");
    sqlite3_stmt* insert = Prepare(
        "INSERT INTO adm_log_alarm (DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE, HANDLE_MESSAGE, "
        "DEV_TYPE, HANDLE_STAT, RULE_PATH, PIC_PATH, EXTRA_TEXT, DEVICE_NAME, CHANNEL_NAME, ALARM_SOURCE) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int rows = input.ConsumeIntegralInRange(0, 50);
    for (int i = 0; i < rows && input.remaining_bytes() > 0; ++i) {
        sqlite3_reset(insert);
        FuzzCells::BindInteger(insert, 1, input.ConsumeIntegralInRange(0, 7) == 0 ? FuzzCells::Integer(input) : g_device,
                               input);
        FuzzCells::BindInteger(insert, 2, input.ConsumeIntegralInRange(-1, 3), input);
        const int64_t type = input.ConsumeIntegralInRange(0, 7) == 0
                                 ? FuzzCells::Integer(input)
                                 : g_types[input.ConsumeIntegralInRange<size_t>(0, g_types.size() - 1)];
        FuzzCells::BindInteger(insert, 3, type, input);
        FuzzCells::BindInteger(insert, 4, input.ConsumeIntegralInRange(0, 2), input);
        const std::string date =
            input.ConsumeIntegralInRange(0, 7) == 0
                ? FuzzCells::Text(input, 24)
                : QDateTime::fromSecsSinceEpoch(start + input.ConsumeIntegralInRange<int64_t>(-600, kRange + 600))
                      .toString(QLatin1String(kFormat))
                      .toStdString();
        FuzzCells::BindText(insert, 5, date, input);
        FuzzCells::BindText(insert, 6, "#" + std::to_string(i) + " " + FuzzCells::Text(input, 300), input);
        FuzzCells::BindInteger(insert, 7, input.ConsumeIntegralInRange(0, 16), input);
        FuzzCells::BindInteger(insert, 8, input.ConsumeIntegralInRange(0, 16), input);
        FuzzCells::BindText(insert, 9, FuzzCells::Text(input, 80), input);
        FuzzCells::BindText(insert, 10, input.ConsumeBool() ? g_picture.toStdString() : FuzzCells::Text(input, 300),
                            input);
        FuzzCells::BindText(insert, 11, FuzzCells::Text(input, 80), input);
        FuzzCells::BindText(insert, 12, FuzzCells::Text(input, 80), input);
        FuzzCells::BindText(insert, 13, FuzzCells::Text(input, 80), input);
        FuzzCells::BindText(insert, 14, FuzzCells::Text(input, 80), input);
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::abort();
    }
    sqlite3_finalize(insert);
    FuzzCells::Exec(g_db, "COMMIT");
}

// The types the page asks the SDK for the device: every alarm type of its kind, as one list of at most
// 1023 characters.
std::vector<int32_t> AskedTypes()
{
    QList<int> types;
    LogNameTables::GetAlarmTypesByFilter(quint64(QDecrInfoComboBox::kAlarmAllMask), types,
                                         TalClientApp().m_pDeviceManager->GetDeviceType(g_device));
    const QByteArray list = LogNameTables::AlarmTypeList(types);
    std::vector<int32_t> asked;
    if (!OrbSdk::CAlarmLog::ParseTypeList(list.constData(), asked) || asked.empty())
        std::abort();
    return asked;
}

// The shown page: its numbers, from the first of the page on, and every row's buttons.
void CheckShownPage(int page, int records)
{
    QStandardItemModel* model = g_page->AlarmModel();
    const int rows = std::max(0, std::min(kRowsPerPage, records - (page - 1) * kRowsPerPage));
    if (model->rowCount() != rows)
        std::abort();
    std::vector<int> numbers;
    for (int row = 0; row < rows; ++row)
        numbers.push_back(model->index(row, 0).data().toInt());
    std::sort(numbers.begin(), numbers.end());
    for (int row = 0; row < rows; ++row) {
        if (numbers[size_t(row)] != (page - 1) * kRowsPerPage + row + 1)
            std::abort();
    }
    StyledCopyTableView* view = g_page->AlarmView();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QWidget* cell = view->indexWidget(view->model()->index(row, 7));
        if (!cell)
            continue;
        for (QPushButton* button : cell->findChildren<QPushButton*>())
            button->click();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    qRegisterMetaType<AlarmLogAnswer>("AlarmLogAnswer");
    LXGUI::LXModalHook::SetMessageBoxAnswerer(
        [](const LXGUI::MessageBoxRequest& request) { return request.buttons & -request.buttons; });
    g_device = FuzzClient::StartWithRecorder();
    // The page searches only with the client's own log at hand, as the start-up gives it.
    Nexa::IClientLogSearchComponent* clientLog =
        Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    if (clientLog->Init(QFile::encodeName(FuzzEnv::ConfigDir() + QStringLiteral("/log/")).constData(), 0) != 0)
        std::abort();
    TalClientApp().m_pClientLogSearchComponent = clientLog;
    g_types = AskedTypes();
    g_picture = FuzzEnv::ConfigDir() + QStringLiteral("/alarm.jpg");
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::green);
    if (!picture.save(g_picture, "JPG"))
        std::abort();
    const QString path = FuzzEnv::ConfigDir() + QStringLiteral("/adm_log_alarm.db");
    if (sqlite3_open(QFile::encodeName(path).constData(), &g_db) != SQLITE_OK)
        std::abort();
    sqlite3_busy_timeout(g_db, 5000);

    g_page = new QLogSearchMainDlg;
    g_page->resize(1437, 894);
    g_page->show();
    Ui_QLogSearchMainDlg* form = g_page->Form();
    auto* perPage = form->wndPage->findChild<LXGUI::LXComboBox*>(QStringLiteral("comboBox"));
    perPage->setCurrentIndex(perPage->findData(kRowsPerPage));
    form->m_cmLogType->setCurrentIndex(QLogSearchMainDlg::CategoryAlarm);
    // As the operator opens the device list, ticks "All" and closes it.
    QDevNameComboBox* devices = form->comboClientDevName;
    devices->RebuildCheckRows();
    devices->OnChecked(0, true);
    devices->UpdateCheckedDevices();
    if (devices->m_checkedDevices.size() != 1)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QDateTime from(QDate::currentDate().addDays(-2), QTime(0, 0, 0));
    const int64_t start = from.toSecsSinceEpoch();
    WriteRows(input, start);

    Ui_QLogSearchMainDlg* form = g_page->Form();
    form->dateTimesClient->SetSelDate(from, from.addSecs(kRange));
    form->m_pushBtnSearch->click();
    if (!FuzzClient::WaitFor([] { return g_page->AlarmQueryFinished(); }, 20000))
        std::abort();

    const std::vector<Found> expected = Oracle(start, start + kRange);
    std::vector<Found> listed;
    for (const auto& entry : g_page->AlarmRecords())
        listed.emplace_back(entry.second.nAlarmTime, TagOf(entry.second.szDealText));
    if (listed != expected)
        std::abort();
    const int records = int(expected.size());
    CheckShownPage(1, records);
    if (records > kRowsPerPage) {
        form->wndPage->findChild<QPushButton*>(QStringLiteral("btnLast"))->click();
        CheckShownPage((records + kRowsPerPage - 1) / kRowsPerPage, records);
    }
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    return 0;
}
