#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <QDateTime>
#include <QSharedPointer>
#include <QList>
#include <QString>

#include "QLogSearchCtrl/logexportsource.h"
#include "View/Common/qdlgskin.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/orbsdkalarmquery.h"
#include "orbsdk/orbsdkdevconfigex.h"

// One alarm-log answer copied off the SDK's thread; freed with its records when the last holder lets go,
// also when the page is gone before the queued answer reaches it.
using AlarmLogAnswer = QSharedPointer<OrbSdk::MutiQueryAlarmMsg>;

class LogTableSorter;
class QLogExporter;
class QAlarmEventPlayer;
class QIvsAlarmAtlasDlg;
class QIvsFaceAtlasDlg;
class QListSortFilterProxyModel;
class QStandardItemModel;
class StyledCopyTableView;
class Ui_QLogSearchMainDlg;

namespace OrbSdk {
class IORBSDKAlarm;
class ORBSDKCBMessage;
}

// The page's whole alarm result: running key (arrival order over all devices and batches) -> record copy.
using AlarmRecordMap = std::map<int, OrbSdk::AlarmLogRecord>;
// The whole result of the last device-log search: running key (arrival order) -> entry copy.
using DevLogItemMap = std::map<int, OrbSdk::DevConfigEx_LogItem>;

// The log search page of the module "LOG-MODULE": the client's own logs (logins and logouts, operator
// actions, alarms) and the logs that devices keep, switched by the tool strip at its left edge. Results are
// shown a page at a time in one of three tables that share the result area.
class QLogSearchMainDlg : public QDlgSkin, public ILogExportSource
{
    Q_OBJECT
public:
    enum Mode { ModeNone = -1, ModeClient = 0, ModeDevice = 1 };
    enum Category { CategorySystem = 0, CategoryOperate = 1, CategoryAlarm = 2 };

    explicit QLogSearchMainDlg(QWidget* parent = nullptr);
    ~QLogSearchMainDlg() override;

    // The page's form; its widgets live as long as the page.
    Ui_QLogSearchMainDlg* Form() const { return m_ui.get(); }
    int CurrentMode() const { return m_mode; }
    int LogCategory() const { return m_logCategory; }
    int RowsPerPage() const { return m_rowsPerPage; }
    // Alarm conditions (the device filter) in place of the keyword, or the reverse.
    void ShowAlarmConditions(bool show);

    // The three tables: client, device and alarm logs.
    StyledCopyTableView* ClientView() const { return m_clientView; }
    StyledCopyTableView* DevView() const { return m_devView; }
    StyledCopyTableView* AlarmView() const { return m_alarmView; }
    QStandardItemModel* ClientModel() const { return m_clientModel; }
    QStandardItemModel* DevModel() const { return m_devModel; }
    QStandardItemModel* AlarmModel() const { return m_alarmModel; }

    // The results the export and the tests read.
    int ClientTotal() const { return m_clientTotal; }
    const DevLogItemMap& DevLogItems() const { return m_devLogItems; }
    const AlarmRecordMap& AlarmRecords() const { return m_alarmRecords; }
    bool Searched() const { return m_searched; }
    bool AlarmQueryFinished() const { return m_alarmFinished; }
    int CurrentClientPage() const { return m_clientPage; }
    int CurrentDevPage() const { return m_devPage; }
    int CurrentAlarmPage() const { return m_alarmPage; }
    int DevPageCount() const { return m_devPageCount; }
    int AlarmPageCount() const { return m_alarmPageCount; }
    int ClientPageCount() const { return m_clientPageCount; }

    // Bit k of the event filter's mask (in rising order) gives the client log type k + 1.
    static Nexa::ClientLogTypeList MaskToLogTypes(quint64 mask);
    // A device-log detail text on one line: "\n" pairs, returns and line feeds become blanks, "\/" becomes
    // "/", and braces and double quotes go.
    static std::string CleanDevLogDetail(const std::string& detail);
    // The channel identifier of the system an alarm record belongs to (the device, a video channel or an
    // alarm input).
    static QString AlarmSourceId(const OrbSdk::AlarmLogRecord& record);

    void UpdatePageCount(int total);
    void SetPager(int page, int pageCount);
    bool GetQueryTimeRange(QDateTime& start, QDateTime& end) const;
    void InitQueryDates();

    // What the export reads of the page.
    Kind ExportKind() const override;
    bool HasExportRecords() const override;
    QString ExportModeItemText() const override;
    QString ExportSelectionText() const override;
    const QAbstractItemModel* ExportTableModel() const override;
    bool PrepareClientExport(ClientLogExportConditions& conditions) override;
    void ForEachAlarmRecord(const std::function<void(const OrbSdk::AlarmLogRecord&)>& visit) const override;
    void ForEachDevLogEntry(const std::function<void(const DevLogExportEntry&)>& visit) const override;
    QLogExporter* Exporter() const { return m_exporter.get(); }

signals:
    void sgnGetDevLogInfo(int result, OrbSdk::DevConfigEx_Log* record);
    void sgnGetAlarmLogInfo(AlarmLogAnswer answer);

public slots:
    void OnToolListCurrentIndexChanged(int iIndex);
    void OnClientLogRadioBtnClick();
    void OnDevLogRadioBtnClick();
    void OnBtnSearch();
    void OnBtnExport();
    void OnTableViewHeaderClicked(int logicIndex);
    void OnDevTableViewHeaderClicked(int logicIndex);
    void OnAlarmTableViewHeaderClicked(int logicIndex);
    void OnCurrentIndexChangedLogType(int index);
    void OnPerPage(int count);
    void OnPage(int page);
    void OnGetDevLogInfo(int result, OrbSdk::DevConfigEx_Log* record);
    void OnGetAlarmLogInfo(AlarmLogAnswer answer);
    bool OnFixClientLogTime(QDateTime& start, QDateTime& end);
    bool OnFixDevLogTime(QDateTime& start, QDateTime& end);
    void OnLinkAlarmRecord();
    void OnLinkAlarmPicture();

protected:
    void customEvent(QEvent* event) override;

private:
    void InitToolList();
    bool InitTables();
    void InitConnections();
    void FillClientDevices();
    void FillClientLogTable();
    void ClearClientResult();
    void ShowCurrentTable();
    void ResortCurrent();

    // Device logs.
    void SearchDeviceLog(const QDateTime& start, const QDateTime& end);
    void FillDevLogTable(int page);
    void SetDevQueryRunning(bool running);
    void ReleaseDevRecord(bool stopQuery);
    bool SendDevRecord();

    // Alarm logs.
    void StartAlarmSearch();
    // Ends a running alarm-log search where it stands (another log category was chosen).
    void StopAlarmSearch();
    void QueryNextAlarmDevice();
    void QueryNextAlarmBatch(int offset);
    void FinishAlarmQuery(int finished);
    void ShowAlarmPage(int page);
    void SetAlarmQueryRunning(bool running);
    const OrbSdk::AlarmLogRecord* RecordOfButton(QObject* button, int* row) const;

    static int SdkMessageCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    void EmitAlarmLogInfo(const OrbSdk::MutiQueryAlarmMsg* message);
    void EmitDevLogInfo(int result, OrbSdk::DevConfigEx_Log* record);

    std::unique_ptr<Ui_QLogSearchMainDlg> m_ui;
    int m_mode = ModeClient;
    // Index of the log category box: 0 "System Log", 1 "Operate Log", 2 "Alarm Log".
    int m_logCategory = 0;
    int m_rowsPerPage = 0;
    int m_lastRowsPerPage = 0;

    // Tables.
    StyledCopyTableView* m_clientView = nullptr;
    StyledCopyTableView* m_devView = nullptr;
    StyledCopyTableView* m_alarmView = nullptr;
    QStandardItemModel* m_clientModel = nullptr;
    QStandardItemModel* m_devModel = nullptr;
    QStandardItemModel* m_alarmModel = nullptr;
    QListSortFilterProxyModel* m_clientProxy = nullptr;
    QListSortFilterProxyModel* m_devProxy = nullptr;
    QListSortFilterProxyModel* m_alarmProxy = nullptr;
    LogTableSorter* m_clientSorter = nullptr;
    LogTableSorter* m_devSorter = nullptr;
    LogTableSorter* m_alarmSorter = nullptr;

    // Client logs.
    Nexa::IClientLogSearchComponent* m_clientStore = nullptr;
    Nexa::ClientLogResult m_clientResult;
    int m_clientTotal = 0;
    int m_clientPage = 0;
    int m_clientPageCount = 0;
    bool m_searched = false;
    // The last client search, for the export.
    int64_t m_exportStart = 0;
    int64_t m_exportEnd = 0;
    std::string m_exportKeyword;
    Nexa::ClientLogTypeList m_exportTypes;

    // Device logs.
    OrbSdk::DevConfigEx_Log* m_devRecord = nullptr;
    // Set while the current record's query runs on the device (not yet stopped or failed).
    bool m_devQueryRunning = false;
    // Requests sent and not yet answered, per record; a record is given back only when none is left.
    std::map<OrbSdk::DevConfigEx_Log*, int> m_devOutstanding;
    // Records of replaced searches, waiting for their last answer.
    std::set<OrbSdk::DevConfigEx_Log*> m_retiredDevRecords;
    DevLogItemMap m_devLogItems;
    int m_devPage = 0;
    int m_devPageCount = 0;
    qint64 m_lastDevId = -1;

    // Alarm logs.
    OrbSdk::IORBSDKAlarm* m_sdkAlarm = nullptr;
    OrbSdk::AlarmLogQuery m_alarmQuery;
    std::string m_alarmKeyword;
    bool m_hasAlarmKeyword = false;
    AlarmRecordMap m_alarmRecords;
    int m_alarmDeviceIndex = -1;
    int m_alarmPendingSeq = 0;
    // The sequence numbers of the queries of the running search: an answer to an earlier search (one
    // started again by a change of rows per page) is dropped unread.
    std::set<int> m_alarmSearchSeqs;
    bool m_alarmQueryPending = false;
    bool m_alarmFinished = false;
    int m_alarmPage = 0;
    int m_alarmPageCount = 0;

    // Linked record and picture of an alarm row.
    QAlarmEventPlayer* m_alarmPlayer = nullptr;
    QIvsAlarmAtlasDlg* m_ivsAtlas = nullptr;
    QIvsFaceAtlasDlg* m_faceAtlas = nullptr;

    std::unique_ptr<QLogExporter> m_exporter;
};
