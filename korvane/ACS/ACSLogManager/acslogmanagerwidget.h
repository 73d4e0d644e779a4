#pragma once

#include <vector>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>
#include <QStringList>
#include <QWidget>

#include "ACS/ACSLogManager/accessdrawrec.h"
#include "ACS/ACSLogManager/acsextractionstate.h"
#include "ACS/ACSLogManager/eventpersondetails.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridlogic/accessrecordsearch.h"
#include "meridlogic/imeridlogic.h"

class AttendanceDepTree;
class PixmapButtonEx;
class QAlarmEventPlayer;
class QLabel;
class QListSortFilterProxyModel;
class QStandardItemModel;
class WaitingWidget;
namespace Facetta {
class LXImpPushButton;
class VoComboBox;
}
namespace LXGUI {
class LXComboBox;
class LXDateTimeCalendar;
class LXLineEdit;
class LXPushButton;
class LXTableView;
}
namespace MeridComponent {
class TalTableView;
}

using AccessRecord_t = MeridLogic::AccessRecord_t;
struct EventPersonData_t;

// The access-record page of the access-control module: the operator searches the records the controllers
// reported (swipes, openings, refusals, alarms) by time range, controller, door, department, person, card,
// event, direction, card type and verification, and pages through them. The form exists from construction;
// the table, the lists and every connection are made on the first Init and never again.
class ACSLogManagerWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    // Table columns.
    enum Column {
        ColTime = 0,
        ColNum,
        ColName,
        ColCardNo,
        ColController,
        ColDoor,
        ColEvent,
        ColVerifyStyle,
        ColOutState,
        ColOperation,
        ColumnCount
    };
    // Event kinds of a record, by which its row is coloured.
    enum EventKind { KindAlarm = 0, KindNormal = 1, KindAbnormal = 2 };

    explicit ACSLogManagerWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSLogManagerWidget() override;

    void Init();
    bool IsInitialised() const { return m_pTalTableView != nullptr; }

    // Texts of the record codes, translated in the general context.
    static QString GetAlarmEventName(int code);
    static QString GetOpenEventName(int code);
    static QString GetFailureEventName(int code);
    static QString GetOpenMethodName(int code);
    // The text of the "Event" column and the row's kind.
    static QString GetEventText(int code, int& kind);
    static QString GetVerifyTypeText(int code);
    static QString GetInOutText(int state);
    // The event code of an alarm word of a controller's log line; 100 for none.
    static int AlarmTypeToEvent(const QString& word);

    // Fills a condition from the controls and rebuilds the department-id list.
    void GetQueryCondition(AccessRecord_t& condition);
    bool GetTimeRange(QDateTime& start, QDateTime& end) const;
    // The range a query starts with on that day: from the same day a month earlier to the day's end, never
    // longer than the 31 days a query accepts (after a month of 31 days, or on the 31st, it starts a day later).
    static void DefaultTimeRange(const QDate& today, QDateTime& start, QDateTime& end);
    // The longest range a query accepts: 31 days, exactly 31 days included.
    static constexpr qint64 kLongestRangeMs = 31LL * 24 * 3600 * 1000;
    // Appends the row of one found record.
    void AddRecordRow(AccessRecord_t record);
    // The person panel's record of a played access record: the event, its place and time, its card (stored
    // form), and the person it was stored with.
    void FillEventPersonInfo(qint64 iDeviceID, int iEventType, const QString& strLocation, const QString& strTime,
                             const QString& strCardNo, const RecordPerson& person, EventPersonData_t& info) const;
    // The person a found record was stored with, as the row, the export and the person panel show it.
    RecordPerson PersonOfRecord(const AccessRecord_t& record) const;

    // Observer of the access-control module and the device manager (their threads): signals only.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // --- what tests and neighbours read ---
    MeridComponent::TalTableView* GetTalTableView() const { return m_pTalTableView; }
    QStandardItemModel* GetModel() const { return m_pModel; }
    AttendanceDepTree* GetDepTree() const { return m_pDepTree; }
    const std::vector<AccessRecord_t>& GetLastResult() const { return m_vecLastResult; }
    int GetRecordCount() const { return m_iRecordCount; }
    uint GetDepartmentFilter() const { return m_uDepID; }
    bool IsAdvancedHidden() const { return m_bAdvancedHidden; }
    QWidget* GetTablePlaceholder() const { return tablewidget; }
    QAlarmEventPlayer* GetLinkRecordPlayer() const { return m_pLinkRecordPlayer; }
    const QList<qint64>& GetExtractQueue() const { return m_lstExtractQueue; }
    qint64 GetCurrentController() const { return m_iCurController; }
    ACSExtractionState::Values GetExtractionState() const { return m_extraction.Read(); }

    // --- extraction of the controllers' records (acslogmanagerwidget_draw.cpp) ---
    // Starts the first stage (card records of the last 30 days) for one controller.
    void StartDrawCardRec(qint64 controller);
    // Lets the calling thread's events run for that long.
    static void WaitWithEvents(unsigned milliseconds);

signals:
    void SignalStopWaiting(bool bStop);
    void SignalNotification(QString strTitle, QString strContext, int eType);
    void SignalDrawCardRec(QVector<AccessCardRec_t> vecAccessCardRec);
    void SignalDrawCardLog(QVector<AccessLogRec_t> vecAccessLogRec);
    void SignalStopDrawCardRec(bool bRec);
    void SignalUpdateDevChk();

public slots:
    void OnClickQuery();
    void OnClickRestore();
    void OnClickExport();
    void OnPerPage(int nCount);
    void OnPage(int nPage);
    void OnSelControllerCboItem(int index);
    void OnSelAlarmCboItem(int index);
    void OnCurrentIndexChangedLogType(int index);
    void OnClickDepTreeItem(ulong uDepID);
    void OnClickHigSearch();
    void OnStopWaiting(bool bStop);
    void OnNotification(QString strTitle, QString strContext, int eType);
    void OnUpdateDevChk();
    // Row buttons: play the record's alarm recording (or the linked live video), open its event picture.
    void OnClickListRecordBtn();
    void OnClickListPicBtn();
    void OnClickDrawRerord();
    void OnDrawCardRec(QVector<AccessCardRec_t> vecAccessCardRec);
    void OnDrawCardLog(QVector<AccessLogRec_t> vecAccessLogRec);
    void OnStopDrawCardRec(bool bRec);
    void OnSyncSubOfflineLogFinshed(int64_t iUniqueID);
    void OnStopSyncSubOfflineLog(int64_t iUniqueID, int iSubControlID, bool bOk);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void RetranslateUi();
    void InitConnections();
    void InitTable();
    void SetDefaultTimeRange();
    void ResetConditions();
    void HideAdvancedConditions();
    void ShowAdvancedConditions();
    QList<QWidget*> AdvancedConditions() const;
    void SetArrowImages(const QString& file);
    void UpdateTotalPage(int count);
    void ShowNotice(const QString& text);
    void ClearRows();
    // Rows for the records from first on, at most the page size of them.
    void ShowRecords(const std::vector<AccessRecord_t>& records, size_t first);
    // Whether the record's person is, today, a person of the chosen departments.
    bool PersonInDepartments(const AccessRecord_t& record) const;
    // Makes the condition find the records whose rows show that person's number, when a record was stored
    // with it or a person has it today; false (condition unchanged) when the text names no person.
    bool SetPersonNumberCondition(const QString& number, AccessRecord_t& condition) const;
    void AddOperationButtons(int row, bool hasRecord, const QString& picturePath);
    // The model row of a clicked row button; -1 when the sender is none.
    int RowOfButton(const QObject* button) const;
    void PlayLinkedRecord(int row);
    void OpenMiniReal(const char* channelId);
    // Extraction (acslogmanagerwidget_draw.cpp).
    void InitDrawConnections();
    void StopCurrentExtraction();
    void ConnectSyncSignals();
    void DisconnectSyncSignals();
    void NotifyCardRecords(const MeridLogic::LogicEvent* event);
    void NotifyLogRecords(const MeridLogic::LogicEvent* event);
    // The export: the workbook of the last search at file, and the nine cells of one record.
    void ExportRecords(const QString& file);
    QStringList ExportCells(const AccessRecord_t& record, const QString& personNumber) const;
    // The nine texts a record shows, in column order, as the list and the workbook give them; kind: its
    // event's kind, for the colour.
    QStringList RecordTexts(const AccessRecord_t& record, const QString& personNumber, int& kind) const;

    ACSServices m_services;

    // --- form ---
    QLabel* label = nullptr;
    LXGUI::LXDateTimeCalendar* dateTime = nullptr;
    QLabel* label_4 = nullptr;
    LXGUI::LXLineEdit* lineEditCardNo = nullptr;
    QLabel* label_6 = nullptr;
    LXGUI::LXComboBox* cmbController = nullptr;
    LXGUI::LXComboBox* cmbDoor = nullptr;
    QLabel* label_7 = nullptr;
    Facetta::VoComboBox* cmbDepartment = nullptr;
    QLabel* label_3 = nullptr;
    LXGUI::LXLineEdit* lineEditPersonName = nullptr;
    QLabel* label_10 = nullptr;
    LXGUI::LXComboBox* cmbAlarm = nullptr;
    LXGUI::LXComboBox* cmbEvent = nullptr;
    QLabel* label_9 = nullptr;
    LXGUI::LXComboBox* cmbOutState = nullptr;
    QLabel* label_2 = nullptr;
    LXGUI::LXComboBox* cmbCardType = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* label_8 = nullptr;
    LXGUI::LXComboBox* cmbVerityType = nullptr;
    QLabel* label_11 = nullptr;
    PixmapButtonEx* btnHigSearch = nullptr;
    Facetta::LXImpPushButton* m_btnQuery = nullptr;
    LXGUI::LXPushButton* btnRestore = nullptr;
    QWidget* widgets = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* LabQuerySize = nullptr;
    Facetta::LXImpPushButton* m_btnExport = nullptr;
    LXGUI::LXPushButton* btnDraw = nullptr;
    QWidget* tablewidget = nullptr;

    // --- page state ---
    LXGUI::LXTableView* m_pTableView = nullptr;          // inside the paged view
    QStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    MeridComponent::TalTableView* m_pTalTableView = nullptr;  // null until the first Init
    int m_iRecordCount = 0;
    // The store's newest record when the last search was made: its pages end there, so that records
    // arriving meanwhile move no row of them (-1 before a search).
    qint64 m_iQueryLastRecord = -1;
    qint64 m_iCurController = 0;             // chosen in the controller list, or being extracted
    QList<qint64> m_lstExtractQueue;         // controllers still waiting for their extraction
    WaitingWidget* m_pWaiting = nullptr;
    ACSExtractionState m_extraction;        // what the module's reports read on their thread
    bool m_bBusyWanted = false;              // the last busy request was a start
    AttendanceDepTree* m_pDepTree = nullptr;
    uint m_uDepID = 0;                       // 0: no department filter
    QList<int> m_lstDepIDs;                  // the filter department and every one below it
    std::vector<AccessRecord_t> m_vecFilterResult;   // department search: the records of those departments
    std::vector<AccessRecord_t> m_vecLastResult;     // the last search as the module returned it
    bool m_bAdvancedHidden = true;
    QAlarmEventPlayer* m_pLinkRecordPlayer = nullptr;   // made on the first played record, kept
};
