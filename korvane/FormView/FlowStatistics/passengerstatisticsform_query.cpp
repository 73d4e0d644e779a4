#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include <QLineEdit>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportperiod.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "ui_passengerstatisticsform.h"

// The period the operator chooses, the two passes of a stay-time query (a pre-query that counts everyone,
// then the pass with the stay time) and what becomes of their end.

namespace {
const QList<ReportPeriod> kPeriods = {ReportPeriod::Today, ReportPeriod::ThisMonth, ReportPeriod::Optional};
} // namespace

QDateTime PassengerStatisticsForm::Now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

FlowStatisticsQuery* PassengerStatisticsForm::GetLatestQuery() const
{
    return m_listContrastQuery.isEmpty() ? m_pCurQuery : m_listContrastQuery.last();
}

void PassengerStatisticsForm::OnDateTimeFromToChanged(int index)
{
    // An open calendar stays open when another period is chosen.
    m_nTimeMode = index;
    ShowPeriodChoice(PeriodAt(kPeriods, index), Now().date(), ui->cmb_Time, ui->cmb_TimeFrom, ui->cmb_TimeTo,
                     m_pDateCalendar);
}

void PassengerStatisticsForm::OnCalendarDateChanged()
{
    TakePickedRange(m_pDateCalendar, ui->cmb_Time, ui->cmb_TimeFrom, ui->cmb_TimeTo);
}

void PassengerStatisticsForm::OnCloseDate()
{
    if (sender() == m_pDateCalendar)
        m_pDateCalendar->hide();
}

void PassengerStatisticsForm::OnStayTimeChanged(int index)
{
    static const int kStayTimes[] = {5, 30, 60};
    if (index >= 0 && index < 3)
        m_nStayTime = kStayTimes[index];
}

QList<QDateTime> PassengerStatisticsForm::GetQueryTimeRange()
{
    return QueryPeriodRange(this, kPeriods, m_nTimeMode, ui->cmb_Time, ui->cmb_TimeFrom, ui->cmb_TimeTo);
}

void PassengerStatisticsForm::StartQuery(const QList<QDateTime>& range, const QStringList& channels, int queryType)
{
    if (range.size() != 2)
        return;
    if (ui->btn_Contrast->isToggled()) {
        ui->btn_Contrast->setToggle(false);
        ui->btn_Contrast->hide();
        ui->lbl_Contrast->hide();
        ui->wgt_Contrast->hide();
    }
    ClearResult();
    m_listQueryTime = range;
    m_listQueryChannel = channels;
    m_nQueryType = queryType;

    // A pre-query refused for want of rights would otherwise stay the running query and block every later one.
    DisposeQuery(m_pPreQuery, nullptr);
    m_pPreQuery = new FlowStatisticsQuery(range.at(0), range.at(1), GetGranularity(range.at(0), range.at(1)), channels,
                                          queryType, 0, this);
    connect(m_pPreQuery, &FlowStatisticsQuery::SignalPreQueryFinished, this,
            &PassengerStatisticsForm::OnPreQueryFinished);
    connect(m_pPreQuery, &FlowStatisticsQuery::SignalQueryFinishedNoRight, this,
            &PassengerStatisticsForm::OnQueryFinishedNoRight);
    // A refused start sends no signal: the wait's time-out reports it.
    m_pPreQuery->Query();
    ShowDefaultPicture();
    m_pWaitingWidget->StartWaiting();
}

FlowStatisticsQuery* PassengerStatisticsForm::NewStayTimeQuery(int granularity)
{
    auto* query = new FlowStatisticsQuery(m_listQueryTime.value(0), m_listQueryTime.value(1), granularity,
                                          m_listQueryChannel, m_nQueryType, m_nStayTime, this);
    connect(query, &FlowStatisticsQuery::SignalQueryFinished, this, &PassengerStatisticsForm::OnQueryFinished);
    connect(query, &FlowStatisticsQuery::SignalQueryFinishedNoRight, this,
            &PassengerStatisticsForm::OnQueryFinishedNoRight);
    return query;
}

void PassengerStatisticsForm::OnPreQueryFinished()
{
    // The pre-query's records have been handed to the channels' stay-time pass; it is done with.
    if (sender() == m_pPreQuery) {
        DisposeQuery(m_pPreQuery, sender());
        m_pPreQuery = nullptr;
    }
    m_pCurQuery = NewStayTimeQuery(GetGranularity(m_listQueryTime.value(0), m_listQueryTime.value(1)));
    m_pCurQuery->Query();
    WriteQueryLogs(m_listQueryChannel);
}

void PassengerStatisticsForm::OnContrastPreQueryFinished()
{
    if (sender() == m_pPreQuery) {
        DisposeQuery(m_pPreQuery, sender());
        m_pPreQuery = nullptr;
    }
    if (!m_pCurQuery)
        return;
    // The main query's buckets, with which the contrast pre-query was made too.
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    FlowStatisticsQuery* contrast = NewStayTimeQuery(granularity);
    m_listContrastQuery.append(contrast);
    contrast->Query();
    WriteQueryLogs(m_listQueryChannel);
}

void PassengerStatisticsForm::OnQueryFinished(int retval)
{
    m_nQueryResult = retval;
    bool noData = false;
    FlowStatisticsQuery* query = TakeFinishedQuery(retval, sender(), GetLatestQuery(), m_pWaitingWidget, &noData);
    if (noData) {
        OnQueryFailed();
        return;
    }
    if (!query)
        return;
    NotifyNoData(m_pDevices, query->GetFailedChannels(), tr("and so on have no Passenger data"));

    const QString all = tr("All");
    if (!ui->btn_Contrast->isToggled() && RestoreAllFilter(ui->cmb_Screen, all))
        return;
    const QString filter = ui->cmb_Screen->currentText();
    if (filter == all)
        emit SignalAddLine(query, LINE_ALL);
    else if (filter == tr("Beyond Stay Time"))
        emit SignalAddLine(query, LINE_BEYOND);
    else
        emit SignalAddLine(query, LINE_WITHIN);
    if (query == m_pCurQuery)
        emit SignalInsertFlowTable(0);
}

void PassengerStatisticsForm::OnQueryFinishedNoRight()
{
    NotifyReport(QObject::tr("Unauthorized!"));
    m_pWaitingWidget->StopWaiting(true);
    // A refused query would stay the process's running query and refuse every later one, on either page.
    // A pre-query (the main one's or a contrast's) and a contrast pass hold nothing worth keeping; the main
    // stay-time pass stays the page's query, but stopped.
    auto* query = qobject_cast<FlowStatisticsQuery*>(sender());
    if (!query)
        return;
    query->Stop();
    if (query == m_pPreQuery)
        m_pPreQuery = nullptr;
    else if (!m_listContrastQuery.removeOne(query))
        return;
    DisposeQuery(query, sender());
}

void PassengerStatisticsForm::OnQueryFailed()
{
    // A pre-query that has not finished is what the wait was for; without this the time-out would report
    // (and delete) a finished result, or no query at all.
    const bool preQuery = m_pPreQuery != nullptr;
    FlowStatisticsQuery* query = preQuery ? m_pPreQuery : GetLatestQuery();
    if (!query)
        return;
    NotifyFailedQuery(m_pDevices, query->GetAllChannels(), m_nQueryResult, tr("has no Passenger data"),
                      tr("and so on have no Passenger data"));

    FlowStatisticsQuery* gone = nullptr;
    if (preQuery) {
        gone = m_pPreQuery;
        m_pPreQuery = nullptr;
    } else if (!m_listContrastQuery.isEmpty()) {
        gone = m_listContrastQuery.takeLast();
    } else {
        gone = m_pCurQuery;
        m_pCurQuery = nullptr;
    }
    // Deleting a running query stops it and closes its handle on the device.
    DisposeQuery(gone, sender());
}

void PassengerStatisticsForm::OnScreenChanged(int)
{
    m_pLineChart->clearChartData();
    m_pBarChart->clearChartData();
    HideLineInfos();
    const QString filter = ui->cmb_Screen->currentText();
    if (filter == tr("All")) {
        emit SignalAddLine(m_pCurQuery, LINE_ALL);
        emit SignalInsertFlowTable(0);
        return;
    }
    const LineType_e line = filter == tr("Beyond Stay Time") ? LINE_BEYOND : LINE_WITHIN;
    emit SignalAddLine(m_pCurQuery, line);
    for (FlowStatisticsQuery* contrast : m_listContrastQuery)
        emit SignalAddLine(contrast, line);
}
