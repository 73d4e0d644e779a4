// The stay-time page's contrast: the switch, the contrast type and its pickers, and the contrast queries by
// channel and by time, each started as a pre-query whose end makes the real contrast query.
#include "FormView/FlowStatistics/passengerstatisticsform.h"


#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportcontrast.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagebox.h"
#include "ui_passengerstatisticsform.h"

namespace {
const int kHistogram = 1;
const int kStayQuery = 2;
const int kButtonYes = LXGUI::LXMessageBox::Yes;
} // namespace

void PassengerStatisticsForm::DropContrastQueries()
{
    qDeleteAll(m_listContrastQuery);
    m_listContrastQuery.clear();
}

ContrastControls PassengerStatisticsForm::Contrast() const
{
    ContrastControls controls;
    controls.button = ui->btn_Contrast;
    controls.caption = ui->lbl_Channel;
    controls.screen = ui->cmb_Screen;
    controls.panel = ui->wgt_Contrast;
    controls.channelTime = ui->cmb_ChannelTime;
    controls.contrastType = ui->cmb_ContrastType;
    controls.picker = m_pContrastDevTree;
    controls.calendar = m_pContrastCalendar;
    controls.covered = {};
    return controls;
}

void PassengerStatisticsForm::OnContrast()
{
    const bool on = ui->btn_Contrast->isToggled();
    if (!m_pCurQuery && on) {
        ui->btn_Contrast->setToggle(false);
        ShowPagePrompt(this, tr("Please query first!"), kButtonYes);
        return;
    }
    const ContrastControls controls = Contrast();
    if (on) {
        ShowContrastOn(this, controls, tr("The Beyond and Within can not compare at the same time!"));
        return;
    }

    RemoveContrastLines();
    DropContrastQueries();
    if (!ShowContrastOff(this, controls))
        OnScreenChanged(ui->cmb_Screen->currentIndex());
}

void PassengerStatisticsForm::OnContrastTypeChanged(int iIndex)
{
    m_bChannelTimeOpen = true;
    RemoveContrastLines();
    DropContrastQueries();
    ContrastTypeChanged(iIndex);
}

void PassengerStatisticsForm::ContrastTypeChanged(int nIndex)
{
    if (OpenContrastPicker(this, nIndex, Contrast()))
        m_bChannelTimeOpen = false;
}

void PassengerStatisticsForm::StartContrastPreQuery(const QDateTime& start, const QDateTime& end,
                                                    const QStringList& channels)
{
    m_listQueryTime = {start, end};
    m_listQueryChannel = channels;
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    // Held as the page's pre-query, so that a refusal or the wait's end finds it (and not the main result).
    DisposeQuery(m_pPreQuery, nullptr);
    m_pPreQuery = new FlowStatisticsQuery(start, end, granularity, channels, kStayQuery, 0, this);
    connect(m_pPreQuery, &FlowStatisticsQuery::SignalPreQueryFinished, this,
            &PassengerStatisticsForm::OnContrastPreQueryFinished);
    connect(m_pPreQuery, &FlowStatisticsQuery::SignalQueryFinishedNoRight, this,
            &PassengerStatisticsForm::OnQueryFinishedNoRight);
    WriteQueryLogs(channels);
    m_pPreQuery->Query();
    m_pWaitingWidget->StartWaiting();
}

void PassengerStatisticsForm::OnContrastDevTree(std::list<std::string> channels)
{
    if (!m_pCurQuery) {
        ShowPagePrompt(this, tr("Please query first!"), kButtonYes);
        return;
    }
    if (channels.empty()) {
        NotifyReport(tr("Please select one or more channels!"));
        return;
    }
    if (!ContrastLineFits(this, m_listContrastQuery.size(), ui->cmb_ImageType->currentIndex() == kHistogram))
        return;
    m_pContrastDevTree->hide();
    StartContrastPreQuery(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime(), ChannelIdList(channels));
}

void PassengerStatisticsForm::OnContrastByTimeOK()
{
    // The calendar reports only the operator's own picks (its OK, or a range's second click): each is one.
    if (sender() != m_pContrastCalendar)
        return;
    QDateTime start;
    QDateTime end;
    if (!TakeContrastPeriod(this, m_pContrastCalendar, ui->cmb_ChannelTime, ui->cmb_TimeFrom, ui->cmb_TimeTo,
                            m_pCurQuery, m_listContrastQuery.size(), ui->cmb_ImageType->currentIndex() == kHistogram,
                            kStayQuery, &start, &end))
        return;
    StartContrastPreQuery(start, end, m_pCurQuery->GetSucceedChannels());
}
