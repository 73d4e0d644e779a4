// The flow page's detail table and its legend chips with the totals.
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/FlowStatistics/reporttable.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "ui_flowstatisticsform.h"

namespace {
const int kMaxChips = 6;
} // namespace

void FlowStatisticsForm::InitTable()
{
    m_pTableView = ui->tableFlowStatistics;
    const QStringList headers = {tr("No."), tr("Time"), tr("Name"), tr("Enter"), tr("Exit"), tr("Live")};
    const int widths[] = {40, 200, 200, 120, 120, 80};
    m_pTableModel = new Facetta::LXStandardItemModelEx(0, headers.size(), true);
    m_pTableView->SetModel(m_pTableModel);
    for (int i = 0; i < headers.size(); ++i)
        m_pTableView->SetColumnWidth(i, widths[i]);
    for (int i = 0; i < headers.size(); ++i)
        m_pTableModel->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPerPage, this, &FlowStatisticsForm::OnPerPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPage, this, &FlowStatisticsForm::OnPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalShowMsgInfo, this, &FlowStatisticsForm::OnTableMessage);
    m_pTableView->SetNumOfOnePage({10, 20, 50});
    m_pTableView->SetGoToempty();
    m_pTableView->hide();
    m_nAppliedPerPage = 10;
    m_nPerPage = 10;
}

void FlowStatisticsForm::FillTablePage(int nPage, int nRows)
{
    if (!m_pCurQuery || nPage < 0 || nRows <= 0)
        return;
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    const QList<QDateTime> times = m_pCurQuery->GetTimeList();
    const QList<int> enter = m_pCurQuery->GetEnterList();
    const QList<int> exit = m_pCurQuery->GetExitList();
    const QString names = GetChannelDisplayNames(m_pDevices, m_pCurQuery->GetSucceedChannels(), QStringLiteral("; "),
                                                 nullptr);
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    FillTableRows(m_pTableModel, nPage, nRows, times, granularity, names, {enter, exit, LiveCounts(enter, exit)});
}

void FlowStatisticsForm::SetTablePages(int nCurPage, int nPages)
{
    m_pTableView->SetTotalPage(nPages);
    m_pTableView->SetCurPage(nCurPage);
}

void FlowStatisticsForm::OnInsertFlowTable(int)
{
    const int rows = m_pTableView->GetNumOfOnePage();
    FillTablePage(0, rows);
    if (m_pCurQuery)
        SetTablePages(1, TablePageCount(m_pCurQuery->GetTimeList().size(), rows));
    OnPerPage(rows);
}

void FlowStatisticsForm::OnPerPage(int nCount)
{
    m_nPerPage = nCount;
    if (m_nAppliedPerPage == nCount)
        return;
    m_nAppliedPerPage = nCount;
    if (!m_pCurQuery)
        return;
    FillTablePage(0, nCount);
    SetTablePages(1, TablePageCount(m_pCurQuery->GetTimeList().size(), nCount));
}

void FlowStatisticsForm::OnPage(int nPage)
{
    FillTablePage(nPage - 1, m_nPerPage);
}

void FlowStatisticsForm::OnTableMessage(const QString& strMsg)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), strMsg, 0x4000);
}

void FlowStatisticsForm::OnShowFlowInfo(int nIndex, FlowStatisticsInfo& stuStatisticsInfo)
{
    MyFlowStatisticsInfo* const chips[kMaxChips] = {ui->wgt1, ui->wgt2, ui->wgt3, ui->wgt4, ui->wgt5, ui->wgt6};
    if (nIndex < 0 || nIndex >= kMaxChips)
        return;
    MyFlowStatisticsInfo* chip = chips[nIndex];
    m_listInfo.insert(qMin(nIndex, m_listInfo.size()), chip);
    // A chip shown again keeps one connection of each.
    connect(chip, &MyFlowStatisticsInfo::sgnClickClose, this, &FlowStatisticsForm::OnRemoveLine, Qt::UniqueConnection);
    connect(chip, &MyFlowStatisticsInfo::sgnHighLight, this, &FlowStatisticsForm::OnHighLightLine,
            Qt::UniqueConnection);
    connect(chip, &MyFlowStatisticsInfo::sgnClearHighLight, this, &FlowStatisticsForm::OnClearHighLightLine,
            Qt::UniqueConnection);

    QString pattern;
    if (stuStatisticsInfo.nLineType == 0)
        pattern = tr("%1 %2 enter");
    else if (stuStatisticsInfo.nLineType == 1)
        pattern = tr("%1 %2 exit");
    else
        pattern = tr("%1 %2 live");
    const QString text = pattern.arg(stuStatisticsInfo.strNames, stuStatisticsInfo.strPeriod);
    chip->SetInfo(stuStatisticsInfo.color, text, stuStatisticsInfo.bClosable);
    chip->setToolTip(text);
    chip->show();

    const QString filter = ui->cmbScreen->currentText();
    const QString none = QStringLiteral("--");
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
