#pragma once

#include <functional>
#include <list>
#include <string>

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "FormView/FlowStatistics/passengerstatisticsinfo.h"

class FlowStatisticsQuery;
class MyFlowStatisticsInfo;
class QComboxDevTree;
struct ContrastControls;
class ReportTablePager;
class WaitingWidget;
namespace Facetta {
class LXStandardItemModelEx;
}
namespace LXGUI {
class LXCalendarEx;
}
namespace MeridComponent {
class QBarGraph;
class QLineChart;
class TalTableView;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace Ui {
class PassengerStatisticsForm;
}

// The line of a stay-time query.
enum LineType_e {
    LINE_ALL = 0,
    LINE_BEYOND = 1,
    LINE_WITHIN = 2,
};

// The stay-time report: people who stayed at least, or less than, 5, 30 or 60 seconds, over the checked
// channels, as lines or bars with legend chips, a paged detail table and contrast lines.
class PassengerStatisticsForm : public QWidget
{
    Q_OBJECT
public:
    // devices: where channel names come from; may be null, then no channel has a name.
    PassengerStatisticsForm(MeridLogic::IDeviceManager* devices, QWidget* parent = nullptr);
    ~PassengerStatisticsForm() override;

    // Charts hidden, the default picture in their place.
    void ShowDefaultPicture();
    // Forgets the shown result and the page's queries.
    void ClearResult();

    bool eventFilter(QObject* watched, QEvent* event) override;

    LXGUI::LXCalendarEx* DateCalendar() const { return m_pDateCalendar; }
    LXGUI::LXCalendarEx* ContrastCalendar() const { return m_pContrastCalendar; }
    QComboxDevTree* ContrastDevTree() const { return m_pContrastDevTree; }
    WaitingWidget* Waiting() const { return m_pWaitingWidget; }
    int TimeMode() const { return m_nTimeMode; }
    int StayTime() const { return m_nStayTime; }

    // Start and end of the chosen period; empty after the operator was asked to choose one.
    QList<QDateTime> GetQueryTimeRange();
    // Starts the pre-query over the range and channels and returns when the wait for both passes has ended.
    void StartQuery(const QList<QDateTime>& range, const QStringList& channels, int queryType);
    // Where the page reads "now" for its periods; the wall clock without one.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Asks for a file and writes the current result there as a PDF text or a workbook.
    void Export();

signals:
    void SignalAddLine(FlowStatisticsQuery* pQuery, LineType_e eLineType);
    void SignalShowFlowInfo(int nIndex, PassengerStatisticsInfo& stuStatisticsInfo);
    void SignalInsertFlowTable(int nIndex);

private slots:
    void OnDateTimeFromToChanged(int index);
    void OnCalendarDateChanged();
    void OnCloseDate();
    void OnStayTimeChanged(int index);
    void OnImageTypeChanged(int index);
    void OnPreQueryFinished();
    void OnContrastPreQueryFinished();
    void OnQueryFinished(int retval);
    void OnQueryFinishedNoRight();
    void OnQueryFailed();
    void OnAddLine(FlowStatisticsQuery* pQuery, LineType_e eLineType);
    void OnShowFlowInfo(int nIndex, PassengerStatisticsInfo& stuStatisticsInfo);
    void OnContrast();
    void OnContrastTypeChanged(int iIndex);
    void ContrastTypeChanged(int nIndex);
    void OnContrastDevTree(std::list<std::string> channels);
    void OnContrastByTimeOK();
    void OnScreenChanged(int index);
    void OnChannelTimePress();
    void OnRemoveLine();
    void OnInsertFlowTable(int nIndex);
    void OnPerPage(int nCount);
    void OnPage(int nPage);
    void OnTableMessage(const QString& strMsg);
    void OnHighLightLine();
    void OnClearHighLightLine();

private:
    void InitForm();
    void HideLineInfos();
    // The query whose end the page waits for: the newest contrast query, else the main one.
    FlowStatisticsQuery* GetLatestQuery() const;
    // The stay-time pass over what the pre-query counted, with the chosen stay time.
    FlowStatisticsQuery* NewStayTimeQuery(int granularity);
    QDateTime Now() const;
    void InitTable();
    // nPage from 0.
    void FillTablePage(int nPage, int nRows);
    ReportTablePager Pager();
    bool ExportInfoPdf(const QString& strPath);
    bool ExportInfoExcel(const QString& strPath);

    // Lines and contrast.
    void UpdateXAxis();
    void AddStayTimeLines(FlowStatisticsQuery* pQuery, LineType_e eLineType);
    void RemoveChartLine(int nIndex);
    void RemoveContrastLines();
    void ShowChosenChart();
    void DropContrastQueries();
    ContrastControls Contrast() const;
    // Starts the first pass of a contrast query over the period and channels.
    void StartContrastPreQuery(const QDateTime& start, const QDateTime& end, const QStringList& channels);

    Ui::PassengerStatisticsForm* ui = nullptr;
    MeridLogic::IDeviceManager* m_pDevices = nullptr;
    MeridComponent::QLineChart* m_pLineChart = nullptr;
    MeridComponent::QBarGraph* m_pBarChart = nullptr;
    MeridComponent::TalTableView* m_pTableView = nullptr;
    WaitingWidget* m_pWaitingWidget = nullptr;
    int m_nTimeMode = 0;
    QComboxDevTree* m_pContrastDevTree = nullptr;
    bool m_bChannelTimeOpen = false;
    FlowStatisticsQuery* m_pCurQuery = nullptr;
    QList<FlowStatisticsQuery*> m_listContrastQuery;
    int m_nQueryResult = 0;
    int m_nStayTime = 5;
    Facetta::LXStandardItemModelEx* m_pTableModel = nullptr;
    int m_nPerPage = 10;
    int m_nAppliedPerPage = 10;
    QList<MyFlowStatisticsInfo*> m_listInfo;
    float m_fMaxValue = 0;
    float m_fMinValue = 0;
    float m_fFirstMin = 0;
    float m_fFirstMax = 0;
    float m_fSecondMin = 0;
    float m_fSecondMax = 0;
    LXGUI::LXCalendarEx* m_pDateCalendar = nullptr;
    LXGUI::LXCalendarEx* m_pContrastCalendar = nullptr;
    QList<QDateTime> m_listQueryTime;
    int m_nQueryType = 0;
    QStringList m_listQueryChannel;
    std::function<QDateTime()> m_now;
    // A pre-query (main or contrast) not finished yet: a time-out reports and ends this one.
    FlowStatisticsQuery* m_pPreQuery = nullptr;
};
