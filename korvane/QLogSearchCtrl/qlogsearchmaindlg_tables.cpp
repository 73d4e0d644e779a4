// The log search page's three result tables, its calendars and the first state of its filters.
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>

#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/logtablesorter.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "System/qsystem.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/qnofocusitemdelegate.h"
#include "meridcomponent/styledcopytableview.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "ui_qlogsearchmaindlg.h"

namespace {

const int kAlarmHostDevice = 15;

struct Column
{
    const char* header;
    int width; // -1: the view's default
};

const Column kClientColumns[] = {
    {QT_TRANSLATE_NOOP("QObject", "No."), 70},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "OperTime"), 240},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "User"), 120},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "EventType"), 120},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "DevName"), 270},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Channel Name"), 270},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Remarks"), 200},
};
const Column kDevColumns[] = {
    {QT_TRANSLATE_NOOP("QObject", "No."), 70},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "OperTime"), 240},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "User"), 120},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "LogType"), 120},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Note"), 500},
};
const Column kAlarmColumns[] = {
    {QT_TRANSLATE_NOOP("QObject", "No."), 70},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "OperTime"), 240},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Alarm Type"), 110},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "EventType"), 110},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "DevName"), 120},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Channel Name"), 120},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Deal Message"), 500},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Operation"), -1},
    {QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Remark"), -1},
};

QString HeaderText(const Column& column)
{
    // "No." is shared with other tables of the client.
    const char* context = std::strcmp(column.header, "No.") == 0 ? "QObject" : "QLogSearchMainDlg";
    return QCoreApplication::translate(context, column.header);
}

template <size_t N>
QStandardItemModel* SetUpTable(StyledCopyTableView* view, QListSortFilterProxyModel* proxy, const Column (&columns)[N],
                               int minimumSection)
{
    auto* model = new QStandardItemModel(0, int(N));
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->header()->setMinimumSectionSize(minimumSection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->header()->setStretchLastSection(true);
    view->setAlternatingRowColors(true);
    for (size_t i = 0; i < N; ++i)
        model->setHeaderData(int(i), Qt::Horizontal, HeaderText(columns[i]), Qt::EditRole);
    return model;
}

template <size_t N>
void SetWidths(StyledCopyTableView* view, const Column (&columns)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (columns[i].width > 0)
            view->setColumnWidth(int(i), columns[i].width);
    }
}

bool IsChineseInterface()
{
    QSystem* system = QSystem::GetInstance();
    return system && system->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}

} // namespace

bool QLogSearchMainDlg::InitTables()
{
    m_clientProxy = new QListSortFilterProxyModel(this);
    m_devProxy = new QListSortFilterProxyModel(this);
    m_alarmProxy = new QListSortFilterProxyModel(this);
    m_clientModel = SetUpTable(m_clientView, m_clientProxy, kClientColumns, 50);
    m_devModel = SetUpTable(m_devView, m_devProxy, kDevColumns, 60);
    m_alarmModel = SetUpTable(m_alarmView, m_alarmProxy, kAlarmColumns, 50);
    m_clientSorter = new LogTableSorter(
        m_clientView, LogTableSorter::ClientTable(), [this] { return m_clientPage; }, [this] { return m_rowsPerPage; },
        this);
    m_devSorter = new LogTableSorter(
        m_devView, LogTableSorter::DeviceTable(), [this] { return m_devPage; }, [this] { return m_rowsPerPage; }, this);
    m_alarmSorter = new LogTableSorter(
        m_alarmView, LogTableSorter::AlarmTable(), [this] { return m_alarmPage; }, [this] { return m_rowsPerPage; },
        this);

    InitQueryDates();

    for (int i = 0; i < 3; ++i)
        m_ui->m_cmLogType->addItem(LogNameTables::GetLogCategoryName(i), i + 1);

    FillClientDevices();

    for (int i = 0; i < LogNameTables::DevLogTypeCount(); ++i)
        m_ui->m_cmDevlogtype->addItem(LogNameTables::GetDevLogTypeName(i), i + 1);

    m_rowsPerPage = 20;
    m_lastRowsPerPage = 20;
    m_mode = ModeNone;
    OnClientLogRadioBtnClick();

    OnPerPage(m_ui->wndPage->GetPerPageCount());
    OnPage(m_ui->wndPage->GetCurrentPage());

    SetWidths(m_clientView, kClientColumns);
    SetWidths(m_devView, kDevColumns);
    SetWidths(m_alarmView, kAlarmColumns);
    for (StyledCopyTableView* view : {m_clientView, m_devView, m_alarmView}) {
        view->setItemDelegate(new QNoFocusItemDelegate(this));
        view->header()->setStretchLastSection(true);
    }
    return true;
}

void QLogSearchMainDlg::FillClientDevices()
{
    QDevNameComboBox* box = m_ui->comboClientDevName;
    box->ResetDevices();
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices) {
        std::vector<int64_t> ids;
        devices->GetAllDevices(ids);
        const bool chinese = IsChineseInterface();
        int number = 1;
        for (const int64_t id : ids) {
            MeridLogic::LogicDeviceInfo info;
            if (devices->GetDeviceInfo(id, info) != 0)
                continue;
            // Alarm hosts keep their own alarm log outside this page, except in the Chinese edition.
            if (!chinese && devices->GetDeviceType(id) == kAlarmHostDevice)
                continue;
            box->AddDevice(number++, QString::fromStdString(info.m_name), id);
        }
    }
    box->UpdateCheckedDevices();
}

void QLogSearchMainDlg::InitQueryDates()
{
    const QDate today = QDate::currentDate();
    const QDateTime begin(today, QTime(0, 0, 0));
    const QDateTime end(today, QTime(23, 59, 59));
    m_ui->dateTimesClient->SetSelDate(begin, end);
    m_ui->dateTimesDev->SetSelDate(begin, end);
    m_ui->dateTimesClient->SetRestrcitDateRange(3);
    m_ui->dateTimesDev->SetRestrcitDateRange(2);
}

bool QLogSearchMainDlg::GetQueryTimeRange(QDateTime& start, QDateTime& end) const
{
    if (m_mode == ModeClient) {
        m_ui->dateTimesClient->DateTimeRange(start, end);
        return true;
    }
    if (m_mode == ModeDevice) {
        m_ui->dateTimesDev->DateTimeRange(start, end);
        return true;
    }
    return false;
}
