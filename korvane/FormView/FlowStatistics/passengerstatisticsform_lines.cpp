// The stay-time page's lines: the beyond and within lines of a query on both charts, the axes they are drawn
// against, the filter and chart choice that redraw them, and the legend chips' highlight and removal.
#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/FlowStatistics/reportlines.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "ui_passengerstatisticsform.h"

namespace {
// Position of the freely chosen period in cmb_Time, the third entry of kPeriods; the two must keep
// the same order.
const int kOptional = 2;
} // namespace

// Only visibility changes: AddStayTimeLines feeds both charts, so the one that appears already
// holds the lines.
void PassengerStatisticsForm::ShowChosenChart()
{
    const bool lines = ui->cmb_ImageType->currentIndex() == 0;
    m_pLineChart->setVisible(lines);
    m_pBarChart->setVisible(!lines);
}

void PassengerStatisticsForm::OnImageTypeChanged(int)
{
    if (m_pCurQuery)
        ShowChosenChart();
}

void PassengerStatisticsForm::OnAddLine(FlowStatisticsQuery* pQuery, LineType_e eLineType)
{
    if (!m_pCurQuery)
        return;
    ui->lbl_Contrast->show();
    ui->btn_Contrast->show();
    m_pTableView->show();
    ui->wgtPic->hide();
    ShowChosenChart();
    // True only while there is no contrast query. Contrast lines are drawn against the main
    // query's axis, which therefore stays as it is.
    if (GetLatestQuery() == m_pCurQuery)
        UpdateXAxis();
    AddStayTimeLines(pQuery, eLineType);
}

void PassengerStatisticsForm::UpdateXAxis()
{
    if (!m_pCurQuery)
        return;
    SetReportXAxis(m_pLineChart, m_pBarChart, m_pCurQuery->GetTimeList(),
                   GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime()));
}

void PassengerStatisticsForm::AddStayTimeLines(FlowStatisticsQuery* pQuery, LineType_e eLineType)
{
    if (!pQuery || !m_pCurQuery)
        return;
    const QDateTime start = pQuery->GetStartTime();
    QDateTime end = pQuery->GetEndTime();
    // Takes the last second off a chosen period: an end of 00:00:00 becomes 23:59:59 of the day
    // before, so the chip's period text does not name the following day. The query keeps its own
    // end.
    if (ui->cmb_Time->currentIndex() == kOptional)
        end = end.addSecs(-1);
    const QList<QDateTime> times = pQuery->GetTimeList();
    const QStringList channels = pQuery->GetSucceedChannels();
    if (channels.isEmpty())
        return;
    const int granularity = GetGranularity(start, end);
    const QString names = GetChannelDisplayNames(m_pDevices, channels, QStringLiteral("; "), nullptr);

    const QList<int> beyond = pQuery->GetStayOverList(times.size());
    const QList<int> within = pQuery->GetStayUnderList(times.size());
    // Colours follow the number of chips already shown: with none the lines get colours 0 and 1,
    // with two they get 2 and 3. Both are reserved even if the filter draws one line.
    const QColor beyondColor = GetLineColor(m_listInfo.size());
    const QColor withinColor = GetLineColor(m_listInfo.size() + 1);
    const QString threshold = QString::number(m_nStayTime);
    const MeridComponent::lineChartData beyondLine =
        MakeLine(beyondColor, tr("Stay Time >=") + threshold, beyond, times, granularity);
    const MeridComponent::lineChartData withinLine =
        MakeLine(withinColor, tr("Stay Time <") + threshold, within, times, granularity);

    // Both series count towards the scale, whichever of them the filter draws.
    TakeExtremes(beyond, m_fFirstMin, m_fFirstMax);
    TakeExtremes(within, m_fSecondMin, m_fSecondMax);
    m_fMaxValue = qMax(m_fFirstMax, m_fSecondMax);
    m_fMinValue = qMin(m_fFirstMin, m_fSecondMin);

    // Each test excludes only the opposite filter, so LINE_ALL passes both.
    const bool drawBeyond = eLineType != LINE_WITHIN;
    const bool drawWithin = eLineType != LINE_BEYOND;
    // Both charts get the same lines in the same order, which lets RemoveChartLine use one index
    // for the two.
    for (MeridComponent::QBaseGraph* chart : {static_cast<MeridComponent::QBaseGraph*>(m_pLineChart),
                                              static_cast<MeridComponent::QBaseGraph*>(m_pBarChart)}) {
        if (drawBeyond)
            chart->addLineData(beyondLine);
        if (drawWithin)
            chart->addLineData(withinLine);
    }
    RescaleReportCharts(m_pLineChart, m_pBarChart, m_fMinValue, m_fMaxValue);

    PassengerStatisticsInfo info;
    info.bClosable = pQuery != m_pCurQuery;
    info.strNames = names;
    info.strPeriod = PeriodText(start, end, granularity);
    if (drawBeyond) {
        info.bBeyond = true;
        info.color = beyondColor;
        // The list size is the next free chip, and OnShowFlowInfo adds that chip to the list. The
        // within line below reads the size again, so the slot must have run by then: from an empty
        // list, beyond takes chip 0 and within chip 1.
        emit SignalShowFlowInfo(m_listInfo.size(), info);
    }
    if (drawWithin) {
        info.bBeyond = false;
        info.color = withinColor;
        emit SignalShowFlowInfo(m_listInfo.size(), info);
    }
}

void PassengerStatisticsForm::RemoveChartLine(int nIndex)
{
    m_pLineChart->removeLine(nIndex);
    m_pBarChart->removeLine(nIndex);
}

void PassengerStatisticsForm::RemoveContrastLines()
{
    for (int i = m_listInfo.size() - 1; i >= 1; --i) {
        RemoveChartLine(i);
        m_listInfo.at(i)->hide();
        disconnect(m_listInfo.at(i), &MyFlowStatisticsInfo::sgnClickClose, this,
                   &PassengerStatisticsForm::OnRemoveLine);
    }
    while (m_listInfo.size() > 1)
        m_listInfo.removeLast();
    update();
}

void PassengerStatisticsForm::OnHighLightLine()
{
    const int index = m_listInfo.indexOf(qobject_cast<MyFlowStatisticsInfo*>(sender()));
    m_pLineChart->lightLine(index < 0 ? 0 : index);
}

void PassengerStatisticsForm::OnClearHighLightLine()
{
    m_pLineChart->clearLight();
}

void PassengerStatisticsForm::OnRemoveLine()
{
    // Chip 0 is the main query's line. Under a one-line filter each contrast query has one chip,
    // so chip 2 belongs to contrast query 1; positions without such a query are ignored.
    const int position = m_listInfo.indexOf(qobject_cast<MyFlowStatisticsInfo*>(sender()));
    if (position < 1 || position > m_listContrastQuery.size())
        return;
    delete m_listContrastQuery.takeAt(position - 1);
    // Redraws from the queries that remain, so the deleted one must already be out of the list.
    OnScreenChanged(ui->cmb_Screen->currentIndex());
    update();
}
