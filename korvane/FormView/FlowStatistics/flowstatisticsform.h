#pragma once

#include <functional>
#include <list>
#include <string>

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "FormView/FlowStatistics/flowstatisticsinfo.h"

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
class FlowStatisticsForm;
}

// The flow report: people entering, leaving and present per hour, day or month over the checked channels,
// as lines or bars with legend chips, a paged detail table and up to five contrast lines.
class FlowStatisticsForm : public QWidget
{
    Q_OBJECT
public:
    // devices: where channel names come from; may be null, then no channel has a name.
    FlowStatisticsForm(MeridLogic::IDeviceManager* devices, QWidget* parent = nullptr);
    ~FlowStatisticsForm() override;

    // Charts and totals hidden, the default picture in their place.
    void ShowDefaultPicture();
    // Forgets the shown result and the page's queries.
    void ClearResult();

    bool eventFilter(QObject* watched, QEvent* event) override;

    LXGUI::LXCalendarEx* DateCalendar() const { return m_pDateCalendar; }
    LXGUI::LXCalendarEx* ContrastCalendar() const { return m_pContrastCalendar; }
    QComboxDevTree* ContrastDevTree() const { return m_pContrastDevTree; }
    WaitingWidget* Waiting() const { return m_pWaitingWidget; }
    int TimeMode() const { return m_nTimeMode; }

    // Start and end of the chosen period; empty after the operator was asked to choose one.
    QList<QDateTime> GetQueryTimeRange();
    // Starts the query over the range and channels and returns when its wait has ended.
    void StartQuery(const QList<QDateTime>& range, const QStringList& channels, int queryType);
    // Where the page reads "now" for its periods; the wall clock without one.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Asks for a file and writes the current result there as a PDF text or a workbook.
    void Export();

signals:
    void SignalAddLine(FlowStatisticsQuery* pQuery, bool bEnter);
    void SignalShowFlowInfo(int nIndex, FlowStatisticsInfo& stuStatisticsInfo);
    void SignalInsertFlowTable(int nIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void OnImageTypeChanged(int index);
    void OnScreenChanged(int index);
    void OnContrastTypeChanged(int index);
    void OnChannelTimePress();
    void OnCalendarDateChanged();
    void OnCloseDate();
    void OnDateTimeFromToChanged(int index);
    void OnContrastByTimeOK();
    void OnQueryFinished(int retval);
    void OnQueryFinishedNoRight();
    void OnQueryFailed();
    void OnContrast();
    void OnContrastDevTree(std::list<std::string> channels);
    void OnAddLine(FlowStatisticsQuery* pQuery, bool bEnter);
    void OnRemoveLine();
    void OnInsertFlowTable(int nIndex);
    void OnShowFlowInfo(int nIndex, FlowStatisticsInfo& stuStatisticsInfo);
    void OnPerPage(int nCount);
    void OnPage(int nPage);
    void OnTableMessage(const QString& strMsg);
    void OnHighLightLine();
    void OnClearHighLightLine();

private:
    void InitForm();
    void HideLineInfos();
    void ContrastTypeChanged(int nIndex);
    // The query whose end the page waits for: the newest contrast query, else the main one.
    FlowStatisticsQuery* GetLatestQuery() const;
    QDateTime Now() const;
    void InitTable();
    // nPage from 0.
    void FillTablePage(int nPage, int nRows);
    ReportTablePager Pager();
    bool ExportInfoPdf(const QString& strPath);
    bool ExportInfoExcel(const QString& strPath);

    // Lines and contrast.
    void UpdateXAxis();
    void AddFlowLine(FlowStatisticsQuery* pQuery, bool bEnter);
    void AddLiveLine(FlowStatisticsQuery* pQuery);
    // nLineType as a chip's: 0 enter, 1 exit, 2 live.
    void DrawFlowLine(FlowStatisticsQuery* pQuery, int nLineType);
    void RemoveChartLine(int nIndex);
    void RemoveContrastLines();
    void ShowChosenChart();
    void DropContrastQueries();
    ContrastControls Contrast() const;

    Ui::FlowStatisticsForm* ui = nullptr;
    MeridLogic::IDeviceManager* m_pDevices = nullptr;
    MeridComponent::QLineChart* m_pLineChart = nullptr;
    MeridComponent::QBarGraph* m_pBarChart = nullptr;
    MeridComponent::TalTableView* m_pTableView = nullptr;
    WaitingWidget* m_pWaitingWidget = nullptr;
    LXGUI::LXCalendarEx* m_pDateCalendar = nullptr;
    LXGUI::LXCalendarEx* m_pContrastCalendar = nullptr;
    QComboxDevTree* m_pContrastDevTree = nullptr;
    bool m_bChannelTimeOpen = false;
    int m_nTimeMode = 0;
    Facetta::LXStandardItemModelEx* m_pTableModel = nullptr;
    int m_nPerPage = 10;
    int m_nAppliedPerPage = 10;
    QList<MyFlowStatisticsInfo*> m_listInfo;
    float m_fMinValue = 0;
    float m_fMaxValue = 0;
    FlowStatisticsQuery* m_pCurQuery = nullptr;
    QList<FlowStatisticsQuery*> m_listContrastQuery;
    int m_nQueryResult = 0;
    int m_nEnterTotal = 0;
    int m_nExitTotal = 0;
    std::function<QDateTime()> m_now;
};
