// The flow page's lines: the enter, exit and Live lines of a query on both charts, the axes they are drawn
// against, the filter and chart choice that redraw them, and the legend chips' highlight and removal.
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include <QVariant>

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/FlowStatistics/reportlines.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "ui_flowstatisticsform.h"

namespace {
// The index of This Year in cmbDateTime, as InitForm fills it.
const int kThisYear = 2;
const int kEnterLine = 0;
const int kExitLine = 1;
const int kLiveLine = 2;
} // namespace

// Both charts receive each line in DrawFlowLine, so a change of chart needs no redraw, just this
// switch of visibility.
void FlowStatisticsForm::ShowChosenChart()
{
    const bool lines = ui->cmbImageType->currentIndex() == 0;
    m_pLineChart->setVisible(lines);
    m_pBarChart->setVisible(!lines);
}

void FlowStatisticsForm::OnImageTypeChanged(int)
{
    ShowChosenChart();
}

void FlowStatisticsForm::OnAddLine(FlowStatisticsQuery* pQuery, bool bEnter)
{
    if (!m_pCurQuery)
        return;
    ui->wgtPic->hide();
    ui->wgtScreen->show();
    m_pTableView->show();
    ShowChosenChart();
    // The axis is set while the main query is the latest one. A contrast line leaves it alone and
    // is drawn against the main period, even when its own period is another.
    if (GetLatestQuery() == m_pCurQuery)
        UpdateXAxis();
    AddFlowLine(pQuery, bEnter);
}

void FlowStatisticsForm::UpdateXAxis()
{
    if (!m_pCurQuery)
        return;
    SetReportXAxis(m_pLineChart, m_pBarChart, m_pCurQuery->GetTimeList(),
                   GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime()));
}

void FlowStatisticsForm::AddFlowLine(FlowStatisticsQuery* pQuery, bool bEnter)
{
    DrawFlowLine(pQuery, bEnter ? kEnterLine : kExitLine);
}

void FlowStatisticsForm::AddLiveLine(FlowStatisticsQuery* pQuery)
{
    DrawFlowLine(pQuery, kLiveLine);
}

// Works out the values, colour and caption of one line, adds it to both charts and announces its
// chip. The values are requested with as many entries as the time list has, so points and times
// match.
void FlowStatisticsForm::DrawFlowLine(FlowStatisticsQuery* pQuery, int nLineType)
{
    if (!pQuery || !m_pCurQuery)
        return;
    const QDateTime start = pQuery->GetStartTime();
    QDateTime end = pQuery->GetEndTime();
    // Takes a second off the end used for the granularity and the period text; the query keeps its
    // own. An end at midnight on 1 January becomes 23:59:59 on 31 December, so the text stays
    // within the year.
    if (ui->cmbDateTime->currentIndex() == kThisYear)
        end = end.addSecs(-1);

    const QList<QDateTime> times = pQuery->GetTimeList();
    const int buckets = times.size();
    QList<int> values;
    if (nLineType == kLiveLine) {
        const QList<int> enter = pQuery->GetEnterList(buckets);
        const QList<int> exit = pQuery->GetExitList(buckets);
        // Live is worked out bucket by bucket and not carried over: enter {3, 10} and exit {5, 4}
        // give {0, 6}.
        for (int i = 0; i < enter.size() && i < exit.size(); ++i)
            values.append(qMax(0, enter.at(i) - exit.at(i)));
    } else {
        values = nLineType == kEnterLine ? pQuery->GetEnterList(buckets) : pQuery->GetExitList(buckets);
        qint64 sum = 0;
        for (int value : values)
            sum += value;
        // Summed in 64 bits and then cut to the range of int, so a huge count stops at INT_MAX and
        // does not wrap around.
        const int total = int(qBound<qint64>(0, sum, INT_MAX));
        if (nLineType == kEnterLine)
            m_nEnterTotal = total;
        else
            m_nExitTotal = total;
    }

    const QStringList channels = pQuery->GetSucceedChannels();
    // The totals are stored by now, so a query with no succeeded channel still sets them but gets
    // no line, chip or Live line.
    if (channels.isEmpty())
        return;
    const int granularity = GetGranularity(start, end);
    const QString names = GetChannelDisplayNames(m_pDevices, channels, QStringLiteral("; "), nullptr);
    // The colour follows the number of chips listed: with two there, the new line takes index 2,
    // green.
    const QColor color = GetLineColor(m_listInfo.size());
    const QString kind = nLineType == kEnterLine ? tr("Enter") : nLineType == kExitLine ? tr("Exit") : tr("Live");
    const MeridComponent::lineChartData line =
        MakeLine(color, names + QLatin1Char(' ') + kind, values, times, granularity);
    // The new values have to enter the extremes before the charts are rescaled, or this line could
    // run off the scale.
    TakeExtremes(values, m_fMinValue, m_fMaxValue);
    m_pLineChart->addLineData(line);
    m_pBarChart->addLineData(line);
    RescaleReportCharts(m_pLineChart, m_pBarChart, m_fMinValue, m_fMaxValue);

    FlowStatisticsInfo info;
    info.nLineType = nLineType;
    // A line of the main query cannot be closed by its chip; a contrast line can.
    info.bClosable = pQuery != m_pCurQuery;
    info.color = color;
    info.strNames = names;
    info.strPeriod = PeriodText(start, end, granularity);
    // info is a local passed by reference, so the slot has to run before emit returns, as a direct
    // connection does.
    emit SignalShowFlowInfo(m_listInfo.size(), info);

    // Live needs both enter and exit, so it follows the exit line when the filter shows all. The
    // nested call draws a Live line, so it goes no deeper.
    if (nLineType == kExitLine && ui->cmbScreen->currentText() == tr("All"))
        AddLiveLine(pQuery);
}

void FlowStatisticsForm::RemoveChartLine(int nIndex)
{
    m_pLineChart->removeLine(nIndex);
    m_pBarChart->removeLine(nIndex);
}

void FlowStatisticsForm::RemoveContrastLines()
{
    // Runs from the last index down, as removing a line would shift those after it: with three
    // chips, 2 and then 1 go, and 0, the first main line, stays. The chips are only hidden, as the
    // form reuses them.
    for (int i = m_listInfo.size() - 1; i >= 1; --i) {
        RemoveChartLine(i);
        m_listInfo.at(i)->hide();
        disconnect(m_listInfo.at(i), &MyFlowStatisticsInfo::sgnClickClose, this, &FlowStatisticsForm::OnRemoveLine);
    }
    while (m_listInfo.size() > 1)
        m_listInfo.removeLast();
    update();
}

void FlowStatisticsForm::OnHighLightLine()
{
    const int index = m_listInfo.indexOf(qobject_cast<MyFlowStatisticsInfo*>(sender()));
    // A sender that is not in the list gives -1, and the first line is lit instead.
    m_pLineChart->lightLine(index < 0 ? 0 : index);
}

void FlowStatisticsForm::OnClearHighLightLine()
{
    m_pLineChart->clearLight();
}

void FlowStatisticsForm::OnRemoveLine()
{
    const int position = m_listInfo.indexOf(qobject_cast<MyFlowStatisticsInfo*>(sender()));
    // Chip 0 belongs to the main query and chip n to contrast query n - 1, so chip 2 removes entry
    // 1. An unlisted sender gives -1 and is ignored, as is a chip beyond the contrast queries.
    if (position < 1 || position > m_listContrastQuery.size())
        return;
    // The query leaves the list before the filter handler runs, so the redraw no longer finds it.
    delete m_listContrastQuery.takeAt(position - 1);
    OnScreenChanged(ui->cmbScreen->currentIndex());
    update();
}
