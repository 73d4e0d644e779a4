/*
 * Carries the page's query from the chosen period to the drawn result. The index of the period
 * choice selects an entry of kPeriods, StartQuery stores a new main query in m_pCurQuery and
 * starts it, and the slots below take its outcome and emit SignalAddLine for the curves. Contrast
 * queries stand beside the main one in m_listContrastQuery, and the last of them counts as the
 * latest query. A query that fails is taken out of these members before it is disposed of, so that
 * later slots no longer reach it.
 */
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include <QLineEdit>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportperiod.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "ui_flowstatisticsform.h"

// The period the operator chooses, the start of the page's query and what becomes of its end.

namespace {
// Looked up by position with the index kept in m_nTimeMode, so the order here must match the
// choices offered: index 1 means ThisMonth.
const QList<ReportPeriod> kPeriods = {ReportPeriod::Today, ReportPeriod::ThisMonth, ReportPeriod::ThisYear,
                                      ReportPeriod::Optional};
} // namespace

// A clock set in m_now goes before the system clock, so "today" can be given from outside.
QDateTime FlowStatisticsForm::Now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

FlowStatisticsQuery* FlowStatisticsForm::GetLatestQuery() const
{
    return m_listContrastQuery.isEmpty() ? m_pCurQuery : m_listContrastQuery.last();
}

void FlowStatisticsForm::OnDateTimeFromToChanged(int index)
{
    m_pDateCalendar->hide();
    m_nTimeMode = index;
    ShowPeriodChoice(PeriodAt(kPeriods, index), Now().date(), ui->cmbDateTime, ui->cmbTimeFrom, ui->cmbTimeTo,
                     m_pDateCalendar);
}

void FlowStatisticsForm::OnCalendarDateChanged()
{
    TakePickedRange(m_pDateCalendar, ui->cmbDateTime, ui->cmbTimeFrom, ui->cmbTimeTo);
}

void FlowStatisticsForm::OnCloseDate()
{
    if (sender() == m_pContrastCalendar)
        m_pContrastCalendar->hide();
    else
        m_pDateCalendar->hide();
}

QList<QDateTime> FlowStatisticsForm::GetQueryTimeRange()
{
    return QueryPeriodRange(this, kPeriods, m_nTimeMode, ui->cmbDateTime, ui->cmbTimeFrom, ui->cmbTimeTo);
}

void FlowStatisticsForm::StartQuery(const QList<QDateTime>& range, const QStringList& channels, int queryType)
{
    // Any size but two means that no usable period was chosen; nothing has been changed yet at
    // this point.
    if (range.size() != 2)
        return;
    if (ui->btnContrast->isToggled()) {
        ui->btnContrast->setToggle(false);
        ui->wgtContrast->hide();
    }
    // Has to come before the assignment below, after which the previous query can no longer be
    // reached through m_pCurQuery.
    ClearResult();

    m_pCurQuery = new FlowStatisticsQuery(range.at(0), range.at(1), GetGranularity(range.at(0), range.at(1)), channels,
                                          queryType, 0, this);
    // Connected before Query(), because a device that refuses every channel makes
    // SignalQueryFinished go out inside that call.
    connect(m_pCurQuery, &FlowStatisticsQuery::SignalQueryFinished, this, &FlowStatisticsForm::OnQueryFinished);
    connect(m_pCurQuery, &FlowStatisticsQuery::SignalQueryFinishedNoRight, this,
            &FlowStatisticsForm::OnQueryFinishedNoRight);
    // A refused start sends no signal: the wait's time-out reports it.
    m_pCurQuery->Query();
    ShowDefaultPicture();
    WriteQueryLogs(channels);
    m_pWaitingWidget->StartWaiting();
}

void FlowStatisticsForm::OnQueryFinished(int retval)
{
    // Stored first, since OnQueryFailed reads it for its notice.
    m_nQueryResult = retval;
    bool noData = false;
    FlowStatisticsQuery* query = TakeFinishedQuery(retval, sender(), GetLatestQuery(), m_pWaitingWidget, &noData);
    if (noData) {
        OnQueryFailed();
        return;
    }
    if (!query)
        return;
    NotifyNoData(m_pDevices, query->GetFailedChannels(), tr("and so on have no flow data"));

    const bool contrastOn = ui->btnContrast->isToggled();
    if (!contrastOn)
        ui->wgtTatalNum->show();
    ui->wgtScreen->show();
    // The axis label follows the main query; a contrast is drawn on the same axis and leaves it
    // alone.
    if (query == m_pCurQuery) {
        switch (GetGranularity(query->GetStartTime(), query->GetEndTime())) {
        case 2:
            ui->lblRule->setText(tr("Day"));
            break;
        case 4:
            ui->lblRule->setText(tr("Month"));
            break;
        default:
            ui->lblRule->setText(tr("Hour"));
            break;
        }
    }

    const QString all = tr("All");
    // A true result ends the slot before a line is added here; OnScreenChanged is the other place
    // that adds both lines for "All".
    if (!contrastOn && RestoreAllFilter(ui->cmbScreen, all))
        return;
    const QString filter = ui->cmbScreen->currentText();
    if (filter == all) {
        emit SignalAddLine(query, true);
        emit SignalAddLine(query, false);
    } else if (filter == tr("Enter")) {
        emit SignalAddLine(query, true);
    } else if (filter == tr("Exit")) {
        emit SignalAddLine(query, false);
    }
    if (query == m_pCurQuery)
        emit SignalInsertFlowTable(0);
}

void FlowStatisticsForm::OnQueryFinishedNoRight()
{
    NotifyReport(QObject::tr("Unauthorized!"));
    m_pWaitingWidget->StopWaiting(true);
    // A refused query would stay the process's running query and refuse every other page's query until
    // this page queries again. The main query stays the page's query, but stopped; a contrast holds nothing
    // worth keeping.
    auto* query = qobject_cast<FlowStatisticsQuery*>(sender());
    if (!query)
        return;
    query->Stop();
    // removeOne succeeds for a contrast and fails for the main query, which is not in the list.
    if (m_listContrastQuery.removeOne(query))
        DisposeQuery(query, sender());
}

void FlowStatisticsForm::OnQueryFailed()
{
    FlowStatisticsQuery* query = GetLatestQuery();
    if (!query)
        return;
    // Comes before the removal below, because the notice needs the query's channels.
    NotifyFailedQuery(m_pDevices, query->GetAllChannels(), m_nQueryResult, tr("has no flow data"),
                      tr("and so on have no flow data"));

    // Picks the same query as GetLatestQuery: with a main query and two contrasts, the second
    // contrast goes and the other two stay.
    FlowStatisticsQuery* gone = m_listContrastQuery.isEmpty() ? m_pCurQuery : m_listContrastQuery.takeLast();
    if (gone == m_pCurQuery)
        m_pCurQuery = nullptr;
    DisposeQuery(gone, sender());
}

void FlowStatisticsForm::OnScreenChanged(int)
{
    // The curves are redrawn from the queries already held, without asking the device again.
    m_pLineChart->clearChartData();
    m_pBarChart->clearChartData();
    HideLineInfos();
    const QString filter = ui->cmbScreen->currentText();
    if (filter == tr("All")) {
        emit SignalAddLine(m_pCurQuery, true);
        emit SignalAddLine(m_pCurQuery, false);
        emit SignalInsertFlowTable(0);
        return;
    }
    // Any text other than "Enter" counts as exit here. The main line comes first, then the
    // contrasts in list order.
    const bool enter = filter == tr("Enter");
    emit SignalAddLine(m_pCurQuery, enter);
    for (FlowStatisticsQuery* contrast : m_listContrastQuery)
        emit SignalAddLine(contrast, enter);
}
