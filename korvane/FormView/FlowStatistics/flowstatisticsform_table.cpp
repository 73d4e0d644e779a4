// The flow page's detail table and its legend chips with the totals.
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportchip.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/FlowStatistics/reporttable.h"
#include "FormView/FlowStatistics/reporttablepager.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "ui_flowstatisticsform.h"

void FlowStatisticsForm::InitTable()
{
    m_pTableView = ui->tableFlowStatistics;
    // Headers and widths pair up by position. FillTablePage passes its counts in the same order as
    // the last three columns: enter, exit, live.
    const QStringList headers = {tr("No."), tr("Time"), tr("Name"), tr("Enter"), tr("Exit"), tr("Live")};
    const QList<int> widths = {40, 200, 200, 120, 120, 80};
    m_pTableModel = SetUpReportTable(m_pTableView, headers, widths);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPerPage, this, &FlowStatisticsForm::OnPerPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPage, this, &FlowStatisticsForm::OnPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalShowMsgInfo, this, &FlowStatisticsForm::OnTableMessage);
    // The pager gets both numbers each time Pager() builds it, so they live in the form and have
    // to be set before the first refill.
    m_nAppliedPerPage = 10;
    m_nPerPage = 10;
}

// Pages count from 0. A call without a main query or with an unusable page or row count returns
// before the old rows are removed, so the table keeps what it shows.
void FlowStatisticsForm::FillTablePage(int nPage, int nRows)
{
    if (!m_pCurQuery || nPage < 0 || nRows <= 0)
        return;
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    const QList<QDateTime> times = m_pCurQuery->GetTimeList();
    const QList<int> enter = m_pCurQuery->GetEnterList();
    const QList<int> exit = m_pCurQuery->GetExitList();
    // The names of all succeeded channels become one text, joined with "; ", for the whole page of
    // rows.
    const QString names = GetChannelDisplayNames(m_pDevices, m_pCurQuery->GetSucceedChannels(), QStringLiteral("; "),
                                                 nullptr);
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    FillTableRows(m_pTableModel, nPage, nRows, times, granularity, names, {enter, exit, LiveCounts(enter, exit)});
}

// Built anew for each call and holding nothing that must last. Its lambdas capture this, so a
// pager must not outlive the form. A row count of -1 says that there is no main query, as distinct
// from 0 for a query without times.
ReportTablePager FlowStatisticsForm::Pager()
{
    return ReportTablePager(
        m_pTableView, m_nPerPage, m_nAppliedPerPage,
        [this] { return m_pCurQuery ? m_pCurQuery->GetTimeList().size() : -1; },
        [this](int page, int rows) { FillTablePage(page, rows); });
}

// The argument is not used: the pager decides which page is filled again.
void FlowStatisticsForm::OnInsertFlowTable(int)
{
    Pager().Refill();
}

void FlowStatisticsForm::OnPerPage(int nCount)
{
    Pager().ChooseRowsPerPage(nCount);
}

void FlowStatisticsForm::OnPage(int nPage)
{
    Pager().ShowPage(nPage);
}

void FlowStatisticsForm::OnTableMessage(const QString& strMsg)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), strMsg, 0x4000);
}

void FlowStatisticsForm::OnShowFlowInfo(int nIndex, FlowStatisticsInfo& stuStatisticsInfo)
{
    MyFlowStatisticsInfo* chip =
        TakeReportChip(this, {ui->wgt1, ui->wgt2, ui->wgt3, ui->wgt4, ui->wgt5, ui->wgt6}, nIndex, m_listInfo,
                       &FlowStatisticsForm::OnRemoveLine, &FlowStatisticsForm::OnHighLightLine,
                       &FlowStatisticsForm::OnClearHighLightLine);
    // Without a chip the totals below stay unchanged too.
    if (!chip)
        return;

    // Types other than 0 and 1 are worded as live. Both values go into one arg call, which
    // replaces them in a single pass, so a channel name that contains "%2" stays as it is. Names
    // "Gate" and period "Today" with type 0 give "Gate Today enter".
    QString pattern;
    if (stuStatisticsInfo.nLineType == 0)
        pattern = tr("%1 %2 enter");
    else if (stuStatisticsInfo.nLineType == 1)
        pattern = tr("%1 %2 exit");
    else
        pattern = tr("%1 %2 live");
    const QString text = pattern.arg(stuStatisticsInfo.strNames, stuStatisticsInfo.strPeriod);
    ShowReportChip(chip, stuStatisticsInfo.color, text, stuStatisticsInfo.bClosable);

    const QString filter = ui->cmbScreen->currentText();
    const QString none = QStringLiteral("--");
    // The live number never falls below zero: 12 in and 15 out show 0, not -3. With one direction
    // filtered, the totals that are not drawn show "--".
    if (filter == tr("All")) {
        ui->lbEnterCount->setText(QString::number(m_nEnterTotal));
        ui->lbExitCount->setText(QString::number(m_nExitTotal));
        ui->lbLiveCount->setText(QString::number(qMax(0, m_nEnterTotal - m_nExitTotal)));
    } else if (filter == tr("Enter")) {
        ui->lbEnterCount->setText(QString::number(m_nEnterTotal));
        ui->lbExitCount->setText(none);
        ui->lbLiveCount->setText(none);
    } else if (filter == tr("Exit")) {
        ui->lbExitCount->setText(QString::number(m_nExitTotal));
        ui->lbEnterCount->setText(none);
        ui->lbLiveCount->setText(none);
    }
}
