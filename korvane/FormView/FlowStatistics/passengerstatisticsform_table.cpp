// The stay-time page's detail table and its legend chips.
#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportchip.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/FlowStatistics/reporttable.h"
#include "FormView/FlowStatistics/reporttablepager.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "ui_passengerstatisticsform.h"

void PassengerStatisticsForm::InitTable()
{
    m_pTableView = ui->tablePassengerStatistics;
    // The order of the headings is the order in which FillTablePage supplies the values; the
    // widths below pair with them one to one.
    const QStringList headers = {tr("No."), tr("Time"), tr("Name"), tr("Beyond Stay Time"), tr("Within Stay Time")};
    const QList<int> widths = {40, 200, 200, 140, 140};
    m_pTableModel = SetUpReportTable(m_pTableView, headers, widths);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPerPage, this, &PassengerStatisticsForm::OnPerPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPage, this, &PassengerStatisticsForm::OnPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalShowMsgInfo, this,
            &PassengerStatisticsForm::OnTableMessage);
    m_nAppliedPerPage = 10;
    m_nPerPage = 10;
}

// Shows page nPage, counted from 0, of the current query with nRows rows to a page. Without a
// query, or with a senseless page or size, the table keeps what it shows.
void PassengerStatisticsForm::FillTablePage(int nPage, int nRows)
{
    if (!m_pCurQuery || nPage < 0 || nRows <= 0)
        return;
    // The old rows go first, or a short last page would still show rows of the page before.
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    const QString names = GetChannelDisplayNames(m_pDevices, m_pCurQuery->GetSucceedChannels(), QStringLiteral("; "),
                                                 nullptr);
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    // Beyond comes before within, as in the headings.
    FillTableRows(m_pTableModel, nPage, nRows, m_pCurQuery->GetTimeList(), granularity, names,
                  {m_pCurQuery->GetStayOverList(), m_pCurQuery->GetStayUnderList()});
}

// Built anew for each request, so the rows per page are kept in the form's members. The callbacks
// look at m_pCurQuery when they are called; a size of -1 tells "no query" from a result with 0
// buckets.
ReportTablePager PassengerStatisticsForm::Pager()
{
    return ReportTablePager(
        m_pTableView, m_nPerPage, m_nAppliedPerPage,
        [this] { return m_pCurQuery ? m_pCurQuery->GetTimeList().size() : -1; },
        [this](int page, int rows) { FillTablePage(page, rows); });
}

void PassengerStatisticsForm::OnInsertFlowTable(int)
{
    Pager().Refill();
}

void PassengerStatisticsForm::OnPerPage(int nCount)
{
    Pager().ChooseRowsPerPage(nCount);
}

void PassengerStatisticsForm::OnPage(int nPage)
{
    Pager().ShowPage(nPage);
}

void PassengerStatisticsForm::OnTableMessage(const QString& strMsg)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), strMsg, 0x4000);
}

void PassengerStatisticsForm::OnShowFlowInfo(int nIndex, PassengerStatisticsInfo& stuStatisticsInfo)
{
    // The page has six chips, so indexes 0 to 5 are served; for index 6 the result is null and the
    // line goes without a legend entry.
    MyFlowStatisticsInfo* chip =
        TakeReportChip(this, {ui->wgt1, ui->wgt2, ui->wgt3, ui->wgt4, ui->wgt5, ui->wgt6}, nIndex, m_listInfo,
                       &PassengerStatisticsForm::OnRemoveLine, &PassengerStatisticsForm::OnHighLightLine,
                       &PassengerStatisticsForm::OnClearHighLightLine);
    if (!chip)
        return;

    const QString pattern = stuStatisticsInfo.bBeyond ? tr("%1 %2 Stay Time >= %3s") : tr("%1 %2 Stay Time < %3s");
    // Passing the three strings in one arg() call replaces them in a single pass, so a "%2" inside
    // a channel name is not taken for a placeholder. A threshold of 30 ends the text in "30s".
    const QString text =
        pattern.arg(stuStatisticsInfo.strNames, stuStatisticsInfo.strPeriod, QString::number(m_nStayTime));
    ShowReportChip(chip, stuStatisticsInfo.color, text, stuStatisticsInfo.bClosable);
}
