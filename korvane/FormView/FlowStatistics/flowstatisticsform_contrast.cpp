// The flow page's contrast: the switch, the contrast type and its pickers, and the contrast queries by
// channel (other channels over the main period) and by time (the main channels over another period).
#include "FormView/FlowStatistics/flowstatisticsform.h"


#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportcontrast.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagebox.h"
#include "ui_flowstatisticsform.h"

namespace {
// Limit on the channels of one contrast query, which share a single line; the number of lines is
// checked separately by ContrastLineFits.
const int kMaxContrastChannels = 6;
const int kHistogram = 1;
const int kFlowQuery = 1;
const int kButtonYes = LXGUI::LXMessageBox::Yes;
} // namespace

// Deletes the queries but not their lines. Callers run RemoveContrastLines first, so that no chip
// is left at a position that has no query.
void FlowStatisticsForm::DropContrastQueries()
{
    qDeleteAll(m_listContrastQuery);
    m_listContrastQuery.clear();
}

// Collects pointers to the page's widgets for the contrast helpers; the form keeps owning them.
// InitForm must have created the picker and the calendar before.
ContrastControls FlowStatisticsForm::Contrast() const
{
    ContrastControls controls;
    controls.button = ui->btnContrast;
    controls.caption = ui->lblChannel;
    controls.screen = ui->cmbScreen;
    controls.panel = ui->wgtContrast;
    controls.channelTime = ui->cmbChannelTime;
    controls.contrastType = ui->cmbContrastType;
    controls.picker = m_pContrastDevTree;
    controls.calendar = m_pContrastCalendar;
    controls.covered = {ui->wgtTatalNum, ui->wgtColor};
    return controls;
}

void FlowStatisticsForm::OnContrast()
{
    const bool on = ui->btnContrast->isToggled();
    // A contrast borrows either the period or the channels of the main query, so it cannot start
    // without one. The switch is put back before the prompt, so it does not read as on while
    // nothing is compared.
    if (!m_pCurQuery && on) {
        ui->btnContrast->setToggle(false);
        ShowPagePrompt(this, tr("Please query first!"), kButtonYes);
        return;
    }
    const ContrastControls controls = Contrast();
    if (on) {
        ShowContrastOn(this, controls, tr("The enter and exit can not compare at the same time!"));
        return;
    }

    // Lines and queries go before the controls are restored, so a redraw from here on meets the
    // main query alone.
    RemoveContrastLines();
    DropContrastQueries();
    if (!ShowContrastOff(this, controls))
        OnScreenChanged(ui->cmbScreen->currentIndex());
}

void FlowStatisticsForm::OnContrastTypeChanged(int index)
{
    // Sets the state that a press on the box would have left, so ContrastTypeChanged can open the
    // picker of the new type and clear the flag as it does after OnChannelTimePress.
    m_bChannelTimeOpen = true;
    RemoveContrastLines();
    DropContrastQueries();
    ContrastTypeChanged(index);
}

void FlowStatisticsForm::ContrastTypeChanged(int nIndex)
{
    if (OpenContrastPicker(this, nIndex, Contrast()))
        m_bChannelTimeOpen = false;
}

void FlowStatisticsForm::OnContrastDevTree(std::list<std::string> channels)
{
    if (!m_pCurQuery) {
        ShowPagePrompt(this, tr("Please query first!"), kButtonYes);
        return;
    }
    if (channels.empty()) {
        ShowPagePrompt(this, tr("Please select one or more channels!"), kButtonYes);
        return;
    }
    // Six channels pass; seven bring the prompt.
    if (channels.size() > size_t(kMaxContrastChannels)) {
        ShowPagePrompt(this, tr("The max count of channels is %1!").arg(kMaxContrastChannels), kButtonYes);
        return;
    }
    // The size is that of the contrast queries already there, so this check has to come before the
    // new one is appended.
    if (!ContrastLineFits(this, m_listContrastQuery.size(), ui->cmbImageType->currentIndex() == kHistogram))
        return;

    const QStringList ids = ChannelIdList(channels);
    m_pContrastDevTree->hide();
    const QDateTime start = m_pCurQuery->GetStartTime();
    const QDateTime end = m_pCurQuery->GetEndTime();
    // Start, end and granularity are those of the main query, so the buckets line up with the x
    // axis, which UpdateXAxis builds from the main query.
    auto* query = new FlowStatisticsQuery(start, end, GetGranularity(start, end), ids, kFlowQuery, 0, this);
    // The query has to be listed and connected before Query() runs: GetLatestQuery looks for it in
    // the list, and a result reported at once would find no slot otherwise.
    m_listContrastQuery.append(query);
    connect(query, &FlowStatisticsQuery::SignalQueryFinished, this, &FlowStatisticsForm::OnQueryFinished);
    connect(query, &FlowStatisticsQuery::SignalQueryFinishedNoRight, this, &FlowStatisticsForm::OnQueryFinishedNoRight);
    WriteQueryLogs(ids);
    query->Query();
    m_pWaitingWidget->StartWaiting();
}

void FlowStatisticsForm::OnContrastByTimeOK()
{
    // The calendar reports only the operator's own picks (its OK, or a range's second click): each is one.
    if (sender() != m_pContrastCalendar)
        return;
    QDateTime start;
    QDateTime end;
    // After a true result start and end are used and m_pCurQuery is dereferenced, so true has to
    // imply that a main query exists.
    if (!TakeContrastPeriod(this, m_pContrastCalendar, ui->cmbChannelTime, ui->cmbTimeFrom, ui->cmbTimeTo, m_pCurQuery,
                            m_listContrastQuery.size(), ui->cmbImageType->currentIndex() == kHistogram, kFlowQuery,
                            &start, &end))
        return;
    // These are the channels that succeeded in the main query, not those asked for, so both lines
    // cover the same set.
    const QStringList channels = m_pCurQuery->GetSucceedChannels();
    // Taken from the main period and not from the picked one, so that both lines have buckets of
    // one size: a main query by hour is contrasted by hour, however long the picked period is.
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    auto* query = new FlowStatisticsQuery(start, end, granularity, channels, kFlowQuery, 0, this);
    m_listContrastQuery.append(query);
    connect(query, &FlowStatisticsQuery::SignalQueryFinished, this, &FlowStatisticsForm::OnQueryFinished);
    connect(query, &FlowStatisticsQuery::SignalQueryFinishedNoRight, this, &FlowStatisticsForm::OnQueryFinishedNoRight);
    WriteQueryLogs(channels);
    query->Query();
    m_pWaitingWidget->StartWaiting();
}
