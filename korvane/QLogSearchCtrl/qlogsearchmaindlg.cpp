/*
 * Runs the page that searches client logs, device logs and alarm logs and shows each in its own
 * table. The mode and the log category together pick the table, the sorter, the page count and the
 * export kind, so they are set before the helpers that read them. Client logs are read from the
 * store synchronously, one page at a time. Device and alarm answers arrive through the SDK
 * callback and are passed by signal to the page's thread. Their whole results stay in memory, and
 * paging reads from there. The exporter pulls what it needs from the page through the overrides
 * near the end.
 */
#include "QLogSearchCtrl/qlogsearchmaindlg.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QPointer>
#include <QRegExpValidator>
#include <QStandardItemModel>

#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivsfaceatlasdlg.h"
#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/logtablesorter.h"
#include "QLogSearchCtrl/qlogexporter.h"
#include "System/qsystem.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/styledcopytableview.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/iorbsdkentity.h"
#include "qtalclientapp.h"
#include "ui_qlogsearchmaindlg.h"

namespace {

const int kNotAuthorised = 0x11010029;
const int kAlarmModule = 7;
const int kMsgAlarmQuery = 461;
const int kMsgDevConfig = 763;
// Fixed width with the largest unit first, so comparing two of these texts also compares their
// times; the client table uses them as sort keys.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

struct ToolEntry
{
    // Skin path without its state suffix: ToolIcon appends "-n", "-h" or "-p" to it.
    const char* imageStem;
    // Source text only; it is translated by tr() when the strip is filled.
    const char* toolTip;
};

// Client logs first, then the logs kept by devices.
const ToolEntry kToolEntries[] = {
    {"theme1/LogSearch/Journal-Local", QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Client")},
    {"theme1/LogSearch/Journal-Device", QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Device")},
};

QIcon ToolIcon(const QString& stem)
{
    // Normal, hovered and pressed pictures; a picture missing from the skin leaves that state empty.
    QIcon icon;
    const struct
    {
        const char* suffix;
        QIcon::Mode mode;
    } states[] = {{"-n", QIcon::Normal}, {"-h", QIcon::Active}, {"-p", QIcon::Selected}};
    for (const auto& state : states) {
        const QPixmap pixmap(Facetta::VudeveFun::GetSkinPathEx(stem + QLatin1String(state.suffix)));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap, state.mode, QIcon::Off);
    }
    return icon;
}

// Rounds up, so a partly filled last page counts: 101 records at 50 rows give (101 + 49) / 50 = 3
// pages, and 100 records give 149 / 50 = 2. The guard also keeps a row count of zero, its value
// before one is set, out of the division.
int PagesOf(int count, int rowsPerPage)
{
    if (count <= 0 || rowsPerPage <= 0)
        return 0;
    return (count + rowsPerPage - 1) / rowsPerPage;
}

// For fixed-size character fields: the length stops at the first zero byte or at the end of the
// array, so a completely filled field without a terminator is not read past its end.
QString Utf8(const char* text, size_t size)
{
    return QString::fromUtf8(text, int(strnlen(text, size)));
}

} // namespace

QLogSearchMainDlg::QLogSearchMainDlg(QWidget* parent) : QDlgSkin(parent), m_ui(new Ui_QLogSearchMainDlg)
{
    // Both types travel as arguments of queued signals. Qt can store such arguments only when
    // their type names are registered, and would otherwise drop the call at run time.
    qRegisterMetaType<OrbSdk::DevConfigEx_Log*>("OrbSdk::DevConfigEx_Log*");
    qRegisterMetaType<AlarmLogAnswer>("AlarmLogAnswer");
    m_clientStore = TalClientApp().m_pClientLogSearchComponent;

    m_ui->setupUi(this);

    // The three result tables share the result area; only one shows at a time.
    m_clientView = new StyledCopyTableView(m_ui->wndView);
    m_devView = new StyledCopyTableView(m_ui->wndView);
    m_alarmView = new StyledCopyTableView(m_ui->wndView);
    auto* layout = new QHBoxLayout(m_ui->wndView);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_clientView);
    layout->addWidget(m_devView);
    layout->addWidget(m_alarmView);

    // Neither the store's wildcards nor control characters can be typed.
    m_ui->m_EditKeyword->setMaxLength(256);
    // The ranges leave out 0x25 (percent) and 0x5F (underscore), and everything from 0x7F to
    // 0x36F, so accented Latin letters are refused as well. The star lets the field stay empty.
    m_ui->m_EditKeyword->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("[\\x0020-\\x0024\\x0026-\\x005E\\x0060-\\x007E\\x0370-\\x9FA5]*")),
        m_ui->m_EditKeyword));

    InitToolList();
    InitTables();
    InitConnections();

    // The page also hands itself over as the export source, so the exporter must not outlive it;
    // the unique_ptr ties the two together.
    m_exporter.reset(new QLogExporter(this, this));
    m_alarmPlayer = new QAlarmEventPlayer(this);
    m_alarmPlayer->hide();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QLogSearchMainDlg.css"),
                                        QStringLiteral("/theme1/LogSearch"));
}

QLogSearchMainDlg::~QLogSearchMainDlg()
{
    delete m_ivsAtlas;
    m_ivsAtlas = nullptr;
    delete m_faceAtlas;
    m_faceAtlas = nullptr;
    // The views go before their models.
    delete m_clientView;
    // Deleting a child widget by hand also takes it out of its parent, so the result area does not
    // delete it a second time.
    delete m_devView;
    delete m_alarmView;
    delete m_alarmModel;
    m_alarmModel = nullptr;
    delete m_devModel;
    m_devModel = nullptr;
    delete m_clientModel;
    m_clientModel = nullptr;

    QTalClientApp& app = TalClientApp();
    // The callbacks carry a raw pointer to this page, so they are unregistered before the records
    // and results below are given up.
    if (m_sdkAlarm)
        m_sdkAlarm->UnregisterCallback(&QLogSearchMainDlg::SdkMessageCallback, this);
    if (app.m_pSdkDevConfig)
        app.m_pSdkDevConfig->UnregisterCallback(&QLogSearchMainDlg::SdkMessageCallback, this);
    m_devLogItems.clear();
    ReleaseDevRecord(true);
    // The SDK holds its own reference to a record while it answers it.
    for (OrbSdk::DevConfigEx_Log* record : m_retiredDevRecords)
        record->Release();
    m_retiredDevRecords.clear();
    m_alarmRecords.clear();
    ClearClientResult();
}

void QLogSearchMainDlg::InitToolList()
{
    LXGUI::LXToolListView* list = m_ui->TabList;
    for (const ToolEntry& entry : kToolEntries) {
        // The position in the strip is meaningful: 0 is the client and 1 the devices, both when
        // the strip is switched and when the export asks for the item's text. Entries must keep
        // that order.
        const int index = list->AddItem(ToolIcon(QLatin1String(entry.imageStem)), QString());
        list->SetItemToolTip(index, tr(entry.toolTip));
    }
    // Chosen before the connection, so opening the page does not count as a switch.
    list->SetCurrentIndex(0);
    connect(list, &LXGUI::LXToolListView::SignalCurrentIndexChanged, this,
            &QLogSearchMainDlg::OnToolListCurrentIndexChanged);
}

void QLogSearchMainDlg::InitConnections()
{
    QTalClientApp& app = TalClientApp();
    // The module comes back as a general interface; the cast yields null if it does not offer the
    // alarm interface.
    m_sdkAlarm = app.m_pSdkEntity
                     ? dynamic_cast<OrbSdk::IORBSDKAlarm*>(app.m_pSdkEntity->GetModule(kAlarmModule))
                     : nullptr;
    if (!m_sdkAlarm)
        return;
    m_sdkAlarm->RegisterCallback(&QLogSearchMainDlg::SdkMessageCallback, this);
    if (app.m_pSdkDevConfig)
        app.m_pSdkDevConfig->RegisterCallback(&QLogSearchMainDlg::SdkMessageCallback, this);

    connect(m_ui->m_pushBtnSearch, &QAbstractButton::clicked, this, &QLogSearchMainDlg::OnBtnSearch);
    connect(m_ui->m_pushBtnExport, &QAbstractButton::clicked, this, &QLogSearchMainDlg::OnBtnExport);
    connect(m_ui->m_EditKeyword, &QLineEdit::returnPressed, this, &QLogSearchMainDlg::OnBtnSearch);
    // In Qt 5 this signal also exists with a text argument, so the overload has to be named.
    connect(m_ui->m_cmLogType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QLogSearchMainDlg::OnCurrentIndexChangedLogType);
    connect(m_ui->wndPage, &QPageComponent::SignalOnPerPage, this, &QLogSearchMainDlg::OnPerPage);
    connect(m_ui->wndPage, &QPageComponent::SignalOnPage, this, &QLogSearchMainDlg::OnPage);
    connect(m_clientView->header(), &QHeaderView::sectionClicked, this, &QLogSearchMainDlg::OnTableViewHeaderClicked);
    connect(m_devView->header(), &QHeaderView::sectionClicked, this, &QLogSearchMainDlg::OnDevTableViewHeaderClicked);
    connect(m_alarmView->header(), &QHeaderView::sectionClicked, this,
            &QLogSearchMainDlg::OnAlarmTableViewHeaderClicked);
    // The answers come from the SDK's threads; the automatic connection brings them to this thread.
    connect(this, &QLogSearchMainDlg::sgnGetDevLogInfo, this, &QLogSearchMainDlg::OnGetDevLogInfo);
    connect(this, &QLogSearchMainDlg::sgnGetAlarmLogInfo, this, &QLogSearchMainDlg::OnGetAlarmLogInfo);
    for (StyledCopyTableView* view : {m_clientView, m_devView, m_alarmView})
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Entry point for both SDK registrations, which may call on a thread of the SDK. It therefore
// touches no widget and only emits signals or queues a call.
int QLogSearchMainDlg::SdkMessageCallback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    // The page has more than one base class, so this cast is right only because the registrations
    // pass a QLogSearchMainDlg pointer and not a pointer to one of its bases.
    auto* page = static_cast<QLogSearchMainDlg*>(user);
    if (!message || !page)
        return 0;
    // A device-log answer always reaches the page, also a refused one: the page ends the query there and
    // gives the buttons back.
    if (message->nMsgType == kMsgDevConfig) {
        // Several kinds of device configuration share this message type; the type is checked
        // before the downcast, and other kinds are ignored.
        auto* base = static_cast<OrbSdk::DevConfigEx_Base*>(message->pData);
        if (base && base->GetType() == OrbSdk::DevConfigEx_Type_Log)
            page->EmitDevLogInfo(message->nResult, static_cast<OrbSdk::DevConfigEx_Log*>(base));
        return 0;
    }
    if (message->nResult == kNotAuthorised) {
        // Notifications belong to the GUI thread; this may be the SDK's.
        const QString text = tr("Unauthorized!");
        // The application object is the context and the text is captured by value, so the
        // notification does not depend on this page still existing when it runs.
        QMetaObject::invokeMethod(
            qApp, [text] { TalClientApp().AddNotification(QString(), text, 1); }, Qt::QueuedConnection);
        return 0;
    }
    if (message->nMsgType == kMsgAlarmQuery)
        page->EmitAlarmLogInfo(static_cast<const OrbSdk::MutiQueryAlarmMsg*>(message));
    return 0;
}

// Makes a deep copy because the queued signal is handled after the callback has returned. The
// fields are copied one by one, since copying the whole message would also take over the SDK's
// record pointer, which the deleter would then free.
void QLogSearchMainDlg::EmitAlarmLogInfo(const OrbSdk::MutiQueryAlarmMsg* message)
{
    // The records live only during the callback: the page gets its own copy and deletes it after use.
    AlarmLogAnswer copy(new OrbSdk::MutiQueryAlarmMsg, [](OrbSdk::MutiQueryAlarmMsg* answer) {
        delete[] answer->pRecords;
        delete answer;
    });
    copy->nMsgType = message->nMsgType;
    copy->nSequence = message->nSequence;
    copy->nResult = message->nResult;
    copy->stuQuery = message->stuQuery;
    copy->nOffset = message->nOffset;
    copy->nCount = message->nCount;
    std::memcpy(copy->szText, message->szText, sizeof copy->szText);
    // A missing record array or a negative count becomes 0, so the allocation and the copy below
    // run only with records to read.
    copy->nRecordNum = message->pRecords ? std::max(0, message->nRecordNum) : 0;
    if (copy->nRecordNum > 0) {
        copy->pRecords = new OrbSdk::AlarmLogRecord[size_t(copy->nRecordNum)];
        std::copy(message->pRecords, message->pRecords + copy->nRecordNum, copy->pRecords);
    }
    // The queued call holds the shared pointer, so the records stay alive until the last slot or
    // pending event lets go of it.
    emit sgnGetAlarmLogInfo(copy);
}

// Unlike an alarm answer, the record is passed on as the SDK's own object and not copied. It must
// stay referenced until the queued slot has run, which is why the page counts unanswered requests
// per record.
void QLogSearchMainDlg::EmitDevLogInfo(int result, OrbSdk::DevConfigEx_Log* record)
{
    emit sgnGetDevLogInfo(result, record);
}

// ---- mode and category ----

void QLogSearchMainDlg::OnToolListCurrentIndexChanged(int iIndex)
{
    // Any other index, such as -1 for no selection, changes nothing.
    if (iIndex == 0)
        OnClientLogRadioBtnClick();
    else if (iIndex == 1)
        OnDevLogRadioBtnClick();
}

// Shows the table that belongs to the current mode and category; callers set both first. Device
// mode returns early and leaves the choice between device filter and keyword as it was, because
// those belong to the client conditions.
void QLogSearchMainDlg::ShowCurrentTable()
{
    m_clientView->hide();
    m_devView->hide();
    m_alarmView->hide();
    if (m_mode == ModeDevice) {
        m_devView->show();
        return;
    }
    const bool alarm = m_logCategory == CategoryAlarm;
    ShowAlarmConditions(alarm);
    (alarm ? m_alarmView : m_clientView)->show();
}

void QLogSearchMainDlg::OnClientLogRadioBtnClick()
{
    if (m_mode == ModeClient)
        return;
    // Set before the calls below, since ShowCurrentTable and UpdatePageCount choose by mode.
    m_mode = ModeClient;
    m_ui->wndMerid->show();
    m_ui->wndDev->hide();
    ShowCurrentTable();
    // The pager is shared by all tables, and the rows per page may have changed in device mode, so
    // the count is worked out again. Alarm records are all in memory and can be counted; the
    // client result holds a single page, so its total comes from the last count query.
    if (m_logCategory == CategoryAlarm) {
        UpdatePageCount(int(m_alarmRecords.size()));
        SetPager(m_alarmPage, m_alarmPageCount);
    } else {
        UpdatePageCount(m_clientTotal);
        SetPager(m_clientPage, m_clientPageCount);
    }
}

void QLogSearchMainDlg::ShowAlarmConditions(bool show)
{
    m_ui->wndClientDev->setVisible(show);
    m_ui->wndKeyword->setVisible(!show);
}

// Starts the new category empty. A running alarm search is stopped first, and the category is
// stored before ShowCurrentTable and UpdatePageCount, which read it. Rows and records are cleared
// together so that the table and the export agree that there is nothing.
void QLogSearchMainDlg::OnCurrentIndexChangedLogType(int index)
{
    StopAlarmSearch();
    m_logCategory = index;
    ShowCurrentTable();
    m_clientModel->removeRows(0, m_clientModel->rowCount());
    m_alarmModel->removeRows(0, m_alarmModel->rowCount());
    ClearClientResult();
    m_alarmRecords.clear();
    m_alarmPageCount = 0;
    m_clientPageCount = 0;
    m_clientTotal = 0;
    m_ui->m_EditKeyword->clear();
    if (index == CategorySystem || index == CategoryOperate) {
        // Preselects every log type of the new category; the mask is turned into store types when
        // a search starts.
        m_ui->comboDecr->SetLogTypeMask(QDecrInfoComboBox::AllMaskOf(index));
        UpdatePageCount(0);
        SetPager(m_clientPage, m_clientPageCount);
    } else if (index == CategoryAlarm) {
        m_ui->comboDecr->SetLogTypeMask(QDecrInfoComboBox::kAlarmAllMask);
        FillClientDevices();
        UpdatePageCount(int(m_alarmRecords.size()));
        SetPager(m_alarmPage, m_alarmPageCount);
    }
    m_ui->comboDecr->UpdateShowText();
}

// ---- search ----

Nexa::ClientLogTypeList QLogSearchMainDlg::MaskToLogTypes(quint64 mask)
{
    Nexa::ClientLogTypeList types;
    for (int bit = 0; bit < 64; ++bit) {
        // The 1 is widened before the shift because bits above 31 do not fit an int. Keys simply
        // count up from 0 while values name the types: mask 0b1010 has bits 1 and 3 set and gives
        // {0: 2, 1: 4}.
        if (mask & (quint64(1) << bit))
            types.emplace(int32_t(types.size()), bit + 1);
    }
    return types;
}

// The page owns the records that the store puts into the map. Clearing the map alone would leak
// them, so this runs before each new query and after a failed one.
void QLogSearchMainDlg::ClearClientResult()
{
    for (auto& entry : m_clientResult)
        delete entry.second;
    m_clientResult.clear();
}

// Searches with the conditions now in the form. A device or alarm search is only started here and
// its answers come later; a system or operator log search is finished, with its first page shown,
// when this returns.
void QLogSearchMainDlg::OnBtnSearch()
{
    m_searched = true;
    QDateTime start;
    QDateTime end;
    if (!GetQueryTimeRange(start, end))
        return;
    // A false result means the range had to be changed. The search stops so that the operator can
    // see the corrected range and start it again.
    if (m_mode == ModeClient ? !OnFixClientLogTime(start, end) : !OnFixDevLogTime(start, end))
        return;

    // The keyword pointer below points into this array, which must therefore live until the
    // queries are done. An empty field is passed on as null, not as an empty text.
    const QByteArray keywordText = m_ui->m_EditKeyword->text().toUtf8();
    const char* keyword = keywordText.isEmpty() ? nullptr : keywordText.constData();
    const int64_t startSecs = start.toSecsSinceEpoch();
    const int64_t endSecs = end.toSecsSinceEpoch();

    if (m_mode == ModeDevice) {
        SearchDeviceLog(start, end);
        return;
    }
    if (!m_clientStore)
        return;
    const Nexa::ClientLogTypeList types = MaskToLogTypes(quint64(m_ui->comboDecr->GetTypeMask()));
    if (types.empty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Select one type of log at least,please!"));
        return;
    }
    // Done before the split, so an alarm search also drops the client rows.
    ClearClientResult();
    m_clientModel->removeRows(0, m_clientModel->rowCount());

    if (m_logCategory == CategoryAlarm) {
        StartAlarmSearch();
        m_ui->wndPage->ClearPageInput();
        return;
    }

    // Kept for the export, which uses these values and not the form, so editing the form after a
    // search does not change what is exported.
    m_exportStart = startSecs;
    m_exportEnd = endSecs;
    m_exportKeyword = keywordText.left(255).toStdString();
    m_exportTypes = types;
    int32_t total = 0;
    // Two queries: the count gives the number of pages, and the second call loads just the first
    // page of records.
    if (m_clientStore->QueryLogCount(startSecs, endSecs, keyword, &types, &total) != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Query client log number failed!"));
        return;
    }
    m_clientTotal = total;
    if (m_clientStore->QueryLog(startSecs, endSecs, keyword, &types, 0, m_rowsPerPage, &m_clientResult) != 0) {
        ClearClientResult();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Query client log failed!"));
        return;
    }
    // Must be set before the table is filled, because the row numbers are computed from it.
    m_clientPage = 1;
    FillClientLogTable();
    UpdatePageCount(m_clientTotal);
    SetPager(1, m_clientPageCount);
    if (m_clientTotal == 0)
        TalClientApp().AddNotification(QString(), tr("No matching records!"), 1);
    m_ui->wndPage->ClearPageInput();
}

// Checks the range against three rules, each working on the result of the one before: age, order,
// then length. Returns true if nothing had to change. Otherwise it writes the corrected range to
// the caller and the form, reports the first message only, and returns false.
bool QLogSearchMainDlg::OnFixClientLogTime(QDateTime& start, QDateTime& end)
{
    QDateTime from = start;
    QDateTime to = end;
    QStringList messages;
    const int holdDays = QSystem::GetInstance()->m_SystemConfig.LogHoldTime;
    // Today counts as one of the valid days: with 30 days and today the 30th, the oldest day is 29
    // days back, the 1st.
    const QDate oldest = QDate::currentDate().addDays(-(holdDays - 1));
    if (from.date() < oldest) {
        messages << tr("Client log is valid within %1 days.").arg(holdDays);
        from = QDateTime(oldest, QTime(0, 0, 0));
    }
    // This also catches a range that lay wholly before the oldest day: its start has just been
    // moved past its end, so the end becomes the last moment of the new start day.
    if (to < from) {
        messages << tr("The start time is more than end time!");
        to = QDateTime(from.date(), QTime(23, 59, 59, 999));
    }
    // One second less than 3 x 86400 = 259200, so a range from 00:00:00 on one day may run to
    // 23:59:59 on the second day after it.
    if (from.secsTo(to) > 259199) {
        messages << tr("The interval time of query is greater than 3 days!");
        to = from.addSecs(259199);
    }
    if (messages.isEmpty())
        return true;
    start = from;
    end = to;
    m_ui->dateTimesClient->SetSelDate(from, to);
    TalClientApp().AddNotification(QString(), messages.first(), 1);
    return false;
}

void QLogSearchMainDlg::FillClientLogTable()
{
    m_clientModel->removeRows(0, m_clientModel->rowCount());
    int row = 0;
    for (const auto& entry : m_clientResult) {
        const Nexa::ClientLogInfo* record = entry.second;
        const QString time =
            QDateTime::fromSecsSinceEpoch(record->nTime).toString(QLatin1String(kTimeFormat));
        const QString user = Utf8(record->szUserName, sizeof record->szUserName);
        const QString type = LogNameTables::GetClientRecordTypeName(record->nLogType);
        // Records of class 1 have no device or channel: those cells stay empty and get no sort
        // keys.
        const bool withDevice = record->nLogClass != 1;
        const QString device = withDevice ? Utf8(record->szDeviceName, sizeof record->szDeviceName) : QString();
        const QString channel = withDevice ? Utf8(record->szChannelName, sizeof record->szChannelName) : QString();

        QList<QStandardItem*> items;
        auto* number = new QStandardItem;
        // Numbering runs on across pages: the first row of page 3 at 50 rows is (3 - 1) x 50 + 0 +
        // 1 = 101. It is stored as an integer, not as text, so that 10 does not compare below 9.
        number->setData((m_clientPage - 1) * m_rowsPerPage + row + 1, Qt::EditRole);
        items << number;
        for (const QString& text :
             {time, user, type, device, channel, Utf8(record->szDetail, sizeof record->szDetail)})
            items << new QStandardItem(text);
        if (withDevice) {
            // Each list begins with the column's own text and goes on with the other columns, so
            // rows that are equal in the sorted column still have an order. The indexes follow the
            // order of the cells above: 1 is the time and 5 the channel. The number and the detail
            // get no keys.
            LogTableSorter::SetSortKeys(items[1], {time, user, type, device, channel});
            LogTableSorter::SetSortKeys(items[2], {user, time, type, device, channel});
            LogTableSorter::SetSortKeys(items[3], {type, time, user, device, channel});
            LogTableSorter::SetSortKeys(items[4], {device, time, user, type, channel});
            LogTableSorter::SetSortKeys(items[5], {channel, time, user, type, device});
        } else {
            LogTableSorter::SetSortKeys(items[1], {time, user, type});
            LogTableSorter::SetSortKeys(items[2], {user, time, type});
            LogTableSorter::SetSortKeys(items[3], {type, time, user});
        }
        // The model takes ownership of the items.
        m_clientModel->appendRow(items);
        ++row;
    }
    // New rows arrive in the order of the result map; this applies the sorting in force to them.
    m_clientSorter->Resort();
    m_clientView->viewport()->update();
}

// ---- paging ----

void QLogSearchMainDlg::UpdatePageCount(int total)
{
    // Only the count of the table now in use is written, so the mode and the category must already
    // be the new ones.
    const int pages = PagesOf(total, m_rowsPerPage);
    if (m_mode == ModeDevice)
        m_devPageCount = pages;
    else if (m_logCategory == CategoryAlarm)
        m_alarmPageCount = pages;
    else
        m_clientPageCount = pages;
}

void QLogSearchMainDlg::SetPager(int page, int pageCount)
{
    m_ui->wndPage->SetPageCount(pageCount);
    m_ui->wndPage->SetCurrentPage(page);
}

void QLogSearchMainDlg::ResortCurrent()
{
    if (m_mode == ModeDevice)
        m_devSorter->Resort();
    else if (m_logCategory == CategoryAlarm)
        m_alarmSorter->Resort();
    else
        m_clientSorter->Resort();
}

// The new row count is stored in any case, but a search runs only if the number really changed and
// the current table has records. Without records it simply applies to the next search.
void QLogSearchMainDlg::OnPerPage(int count)
{
    m_rowsPerPage = count;
    if (count == m_lastRowsPerPage)
        return;
    m_alarmFinished = false;
    m_lastRowsPerPage = count;
    bool hasResult = false;
    if (m_mode == ModeDevice)
        hasResult = !m_devLogItems.empty();
    else if (m_logCategory == CategoryAlarm)
        hasResult = !m_alarmRecords.empty();
    else
        hasResult = !m_clientResult.empty();
    if (!hasResult)
        return;
    // Page borders move with the row count, so the search is repeated in full instead of recutting
    // the old result.
    OnBtnSearch();
    ResortCurrent();
}

// Device and alarm pages are cut from the results in memory; a client page is fetched from the
// store again, as only one page of it is held.
void QLogSearchMainDlg::OnPage(int page)
{
    QDateTime start;
    QDateTime end;
    if (!GetQueryTimeRange(start, end))
        return;
    if (m_mode == ModeDevice) {
        m_devPage = page;
        FillDevLogTable(page);
        return;
    }
    if (m_logCategory == CategoryAlarm) {
        m_alarmPage = page;
        ShowAlarmPage(page);
        m_alarmSorter->Resort();
        return;
    }
    if (!m_clientStore)
        return;
    const QByteArray keywordText = m_ui->m_EditKeyword->text().toUtf8();
    const char* keyword = keywordText.isEmpty() ? nullptr : keywordText.constData();
    const Nexa::ClientLogTypeList types = MaskToLogTypes(quint64(m_ui->comboDecr->GetTypeMask()));
    ClearClientResult();
    m_clientPage = page;
    // The offset counts the records to skip: page 3 at 50 rows skips 100 and loads records 101 to
    // 150.
    if (m_clientStore->QueryLog(start.toSecsSinceEpoch(), end.toSecsSinceEpoch(), keyword, &types,
                                (page - 1) * m_rowsPerPage, m_rowsPerPage, &m_clientResult) != 0) {
        ClearClientResult();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Query client log failed!"));
        return;
    }
    FillClientLogTable();
    m_clientSorter->Resort();
}

// ---- sorting ----

// A call from the table's own header is the operator's click: the header has already moved its indicator, and
// sections without sort keys are refused. Any other call sorts again by the section it names.
void QLogSearchMainDlg::OnTableViewHeaderClicked(int logicIndex)
{
    // In a direct call sender() is not the header, so the comparison also tells a click from a
    // call made by code.
    m_clientSorter->SortBySection(logicIndex, sender() == m_clientView->header());
}

void QLogSearchMainDlg::OnDevTableViewHeaderClicked(int logicIndex)
{
    m_devSorter->SortBySection(logicIndex, sender() == m_devView->header());
}

void QLogSearchMainDlg::OnAlarmTableViewHeaderClicked(int logicIndex)
{
    m_alarmSorter->SortBySection(logicIndex, sender() == m_alarmView->header());
}

// ---- export ----

void QLogSearchMainDlg::OnBtnExport()
{
    m_exporter->OnBtnExport();
}

// Device mode wins over the category, which keeps its client value while devices are shown.
ILogExportSource::Kind QLogSearchMainDlg::ExportKind() const
{
    if (m_mode == ModeDevice)
        return DeviceLog;
    if (m_logCategory == CategoryAlarm)
        return AlarmLog;
    return m_logCategory == CategoryOperate ? OperateLog : SystemLog;
}

// Asks the stored records and not the table rows. For client logs a non-empty current page is
// enough.
bool QLogSearchMainDlg::HasExportRecords() const
{
    if (m_mode == ModeDevice)
        return !m_devLogItems.empty();
    if (m_logCategory == CategoryAlarm)
        return !m_alarmRecords.empty();
    return !m_clientResult.empty();
}

QString QLogSearchMainDlg::ExportModeItemText() const
{
    return m_ui->TabList->GetItemText(m_mode == ModeDevice ? 1 : 0);
}

QString QLogSearchMainDlg::ExportSelectionText() const
{
    return m_mode == ModeDevice ? m_ui->comboDeviceDevName->currentText() : m_ui->m_cmLogType->currentText();
}

// Hands out the item model itself, not the sorting proxy that the page keeps for the same table.
const QAbstractItemModel* QLogSearchMainDlg::ExportTableModel() const
{
    if (m_mode == ModeDevice)
        return m_devModel;
    return m_logCategory == CategoryAlarm ? m_alarmModel : m_clientModel;
}

bool QLogSearchMainDlg::PrepareClientExport(ClientLogExportConditions& conditions)
{
    // The logins and logouts the page opened with were not searched by the operator: search them now so
    // that the export has conditions.
    if (!m_searched && m_logCategory == CategorySystem)
        OnBtnSearch();
    conditions.start = m_exportStart;
    conditions.end = m_exportEnd;
    conditions.keyword = QByteArray::fromStdString(m_exportKeyword);
    conditions.types = m_exportTypes;
    return true;
}

void QLogSearchMainDlg::ForEachAlarmRecord(const std::function<void(const OrbSdk::AlarmLogRecord&)>& visit) const
{
    // Records are visited by rising key, which is their order of arrival. The visitor gets a
    // reference into the map, so it must not start anything that clears the records.
    for (const auto& entry : m_alarmRecords)
        visit(entry.second);
}

void QLogSearchMainDlg::ForEachDevLogEntry(const std::function<void(const DevLogExportEntry&)>& visit) const
{
    for (const auto& entry : m_devLogItems) {
        // Built anew for each entry and gone after the visit; a visitor that needs the texts later
        // has to copy them.
        DevLogExportEntry out;
        out.time = QString::fromUtf8(entry.second.strTime.c_str());
        out.logType = QString::fromUtf8(entry.second.strType.c_str());
        out.userName = QString::fromUtf8(entry.second.strUser.c_str());
        out.detail = QString::fromUtf8(entry.second.strDetail.c_str());
        visit(out);
    }
}

// ---- window state ----

void QLogSearchMainDlg::customEvent(QEvent* event)
{
    // Only the saved-layout request, while the client reopens its layout at start; nothing of the search
    // is kept.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // isHidden() tells whether the page itself was hidden, so a page whose parent window is not
    // shown yet still counts as open.
    QRecoverSubWndBase::AnswerRequest(request, LOG_MODULE, !isHidden());
}
