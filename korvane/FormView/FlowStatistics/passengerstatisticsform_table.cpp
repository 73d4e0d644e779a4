// The stay-time page's detail table and its legend chips.
#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/FlowStatistics/reporttable.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "ui_passengerstatisticsform.h"

namespace {
const int kMaxChips = 6;
} // namespace

void PassengerStatisticsForm::InitTable()
{
    m_pTableView = ui->tablePassengerStatistics;
    const QStringList headers = {tr("No."), tr("Time"), tr("Name"), tr("Beyond Stay Time"), tr("Within Stay Time")};
    const int widths[] = {40, 200, 200, 140, 140};
    m_pTableModel = new Facetta::LXStandardItemModelEx(0, headers.size(), true);
    m_pTableView->SetModel(m_pTableModel);
    for (int i = 0; i < headers.size(); ++i)
        m_pTableView->SetColumnWidth(i, widths[i]);
    for (int i = 0; i < headers.size(); ++i)
        m_pTableModel->setHeaderData(i, Qt::Horizontal, headers.at(i), Qt::EditRole);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPerPage, this, &PassengerStatisticsForm::OnPerPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalOnPage, this, &PassengerStatisticsForm::OnPage);
    connect(m_pTableView, &MeridComponent::TalTableView::SignalShowMsgInfo, this,
            &PassengerStatisticsForm::OnTableMessage);
    m_pTableView->SetNumOfOnePage({10, 20, 50});
    m_pTableView->SetGoToempty();
    m_pTableView->hide();
    m_nAppliedPerPage = 10;
    m_nPerPage = 10;
}

void PassengerStatisticsForm::FillTablePage(int nPage, int nRows)
{
    if (!m_pCurQuery || nPage < 0 || nRows <= 0)
        return;
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    const QString names = GetChannelDisplayNames(m_pDevices, m_pCurQuery->GetSucceedChannels(), QStringLiteral("; "),
                                                 nullptr);
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    FillTableRows(m_pTableModel, nPage, nRows, m_pCurQuery->GetTimeList(), granularity, names,
                  {m_pCurQuery->GetStayOverList(), m_pCurQuery->GetStayUnderList()});
}

void PassengerStatisticsForm::SetTablePages(int nCurPage, int nPages)
{
    m_pTableView->SetTotalPage(nPages);
    m_pTableView->SetCurPage(nCurPage);
}

void PassengerStatisticsForm::OnInsertFlowTable(int)
{
    const int rows = m_pTableView->GetNumOfOnePage();
    FillTablePage(0, rows);
    if (m_pCurQuery)
        SetTablePages(1, TablePageCount(m_pCurQuery->GetTimeList().size(), rows));
    OnPerPage(rows);
}

void PassengerStatisticsForm::OnPerPage(int nCount)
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

void PassengerStatisticsForm::OnPage(int nPage)
{
    FillTablePage(nPage - 1, m_nPerPage);
}

void PassengerStatisticsForm::OnTableMessage(const QString& strMsg)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), strMsg, 0x4000);
}

void PassengerStatisticsForm::OnShowFlowInfo(int nIndex, PassengerStatisticsInfo& stuStatisticsInfo)
{
    MyFlowStatisticsInfo* const chips[kMaxChips] = {ui->wgt1, ui->wgt2, ui->wgt3, ui->wgt4, ui->wgt5, ui->wgt6};
    if (nIndex < 0 || nIndex >= kMaxChips)
        return;
    MyFlowStatisticsInfo* chip = chips[nIndex];
    m_listInfo.insert(qMin(nIndex, m_listInfo.size()), chip);
    // A chip shown again keeps one connection of each.
    connect(chip, &MyFlowStatisticsInfo::sgnClickClose, this, &PassengerStatisticsForm::OnRemoveLine,
            Qt::UniqueConnection);
    connect(chip, &MyFlowStatisticsInfo::sgnHighLight, this, &PassengerStatisticsForm::OnHighLightLine,
            Qt::UniqueConnection);
    connect(chip, &MyFlowStatisticsInfo::sgnClearHighLight, this, &PassengerStatisticsForm::OnClearHighLightLine,
            Qt::UniqueConnection);

    const QString pattern = stuStatisticsInfo.bBeyond ? tr("%1 %2 Stay Time >= %3s") : tr("%1 %2 Stay Time < %3s");
    const QString text =
        pattern.arg(stuStatisticsInfo.strNames, stuStatisticsInfo.strPeriod, QString::number(m_nStayTime));
    chip->SetInfo(stuStatisticsInfo.color, text, stuStatisticsInfo.bClosable);
    chip->setToolTip(text);
    chip->show();
}
