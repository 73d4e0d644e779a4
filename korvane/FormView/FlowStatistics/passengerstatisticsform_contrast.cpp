// The stay-time page's contrast: the switch, the contrast type and its pickers, and the contrast queries by
// channel and by time, each started as a pre-query whose end makes the real contrast query.
#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include <QLineEdit>
#include <QVariant>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagebox.h"
#include "ui_passengerstatisticsform.h"

namespace {
const int kMaxContrastQueries = 5;
const int kMaxLines = 6;
const int kChannelContrast = 0;
const int kTimeContrast = 1;
const int kHistogram = 1;
const int kStayQuery = 2;
const int kButtonYes = LXGUI::LXMessageBox::Yes;
const int kButtonOk = LXGUI::LXMessageBox::Ok;
const char kZeroProperty[] = "bZero";
} // namespace

void PassengerStatisticsForm::ShowPrompt(const QString& text, int button)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, button);
}

void PassengerStatisticsForm::DropContrastQueries()
{
    qDeleteAll(m_listContrastQuery);
    m_listContrastQuery.clear();
}

bool PassengerStatisticsForm::ContrastLineFits()
{
    if (m_listContrastQuery.size() < kMaxContrastQueries)
        return true;
    if (ui->cmb_ImageType->currentIndex() == kHistogram)
        ShowPrompt(tr("The max count of Histogram is %1!").arg(kMaxLines), kButtonYes);
    else
        ShowPrompt(tr("The max count of line is %1!").arg(kMaxLines), kButtonYes);
    return false;
}

void PassengerStatisticsForm::OnContrast()
{
    const bool on = ui->btn_Contrast->isToggled();
    if (!m_pCurQuery && on) {
        ui->btn_Contrast->setToggle(false);
        ShowPrompt(tr("Please query first!"), kButtonYes);
        return;
    }
    if (on) {
        ui->lbl_Channel->setText(tr("Channel Selection:"));
        ui->btn_Contrast->setToolTip(tr("Turn Off"));
        if (ui->cmb_Screen->itemText(0) == tr("All")) {
            const bool allShown = ui->cmb_Screen->currentIndex() == 0;
            ui->cmb_Screen->setProperty(kZeroProperty, allShown);
            if (allShown)
                NotifyReport(tr("The Beyond and Within can not compare at the same time!"));
            ui->cmb_Screen->removeItem(0);
        }
        ui->wgt_Contrast->show();
        ui->cmb_ChannelTime->lineEdit()->setText(ui->cmb_ChannelTime->currentIndex() < 1 ? tr("Please select")
                                                                                          : tr("Time"));
        ui->cmb_ContrastType->setCurrentIndex(kChannelContrast);
        return;
    }

    RemoveContrastLines();
    ui->btn_Contrast->setToolTip(tr("Turn On"));
    if (ui->cmb_Screen->itemText(0) != tr("All")) {
        // Inserting before the current item moves its index; the redraw waits until the contrast queries are gone.
        const QSignalBlocker quiet(ui->cmb_Screen);
        ui->cmb_Screen->insertItem(0, tr("All"));
    }
    ui->wgt_Contrast->hide();
    m_pContrastDevTree->hide();
    m_pContrastCalendar->hide();
    DropContrastQueries();
    // Back to the channel type before the redraw: a type change drops every line but the first.
    ui->cmb_ContrastType->setCurrentIndex(kChannelContrast);
    if (ui->cmb_Screen->property(kZeroProperty).toBool() && ui->cmb_Screen->currentIndex() != 0)
        ui->cmb_Screen->setCurrentIndex(0);
    else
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
    if (!ui->btn_Contrast->isToggled())
        return;
    const QRect place = ui->cmb_ChannelTime->geometry();
    const QPoint anchor = ui->cmb_ChannelTime->parentWidget()->mapToGlobal(place.bottomLeft());
    if (nIndex == kChannelContrast) {
        ui->cmb_ChannelTime->lineEdit()->setText(tr("Please select"));
        m_pContrastDevTree->move(anchor.x(), anchor.y() + 50);
        m_pContrastDevTree->show();
        ui->lbl_Channel->setText(tr("Channel Selection:"));
    } else if (nIndex == kTimeContrast) {
        m_bChannelTimeOpen = false;
        ui->cmb_ChannelTime->lineEdit()->setText(tr("Time"));
        m_pContrastCalendar->move(anchor.x(), anchor.y() + 45);
        m_pContrastCalendar->show();
        ui->lbl_Channel->setText(tr("Time Selection:"));
    }
}

void PassengerStatisticsForm::StartContrastPreQuery(const QDateTime& start, const QDateTime& end,
                                                    const QStringList& channels)
{
    m_listQueryTime = {start, end};
    m_listQueryChannel = channels;
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    auto* preQuery = new FlowStatisticsQuery(start, end, granularity, channels, kStayQuery, 0, this);
    connect(preQuery, &FlowStatisticsQuery::SignalPreQueryFinished, this,
            &PassengerStatisticsForm::OnContrastPreQueryFinished);
    WriteQueryLogs(channels);
    preQuery->Query();
    m_pWaitingWidget->StartWaiting();
}

void PassengerStatisticsForm::OnContrastDevTree(std::list<std::string> channels)
{
    if (!m_pCurQuery) {
        ShowPrompt(tr("Please query first!"), kButtonYes);
        return;
    }
    if (channels.empty()) {
        NotifyReport(tr("Please select one or more channels!"));
        return;
    }
    if (!ContrastLineFits())
        return;
    QStringList ids;
    for (const std::string& channel : channels)
        ids.append(QString::fromStdString(channel));
    m_pContrastDevTree->hide();
    StartContrastPreQuery(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime(), ids);
}

void PassengerStatisticsForm::OnContrastByTimeOK()
{
    // The first two reports after each accepted result are not taken as a pick.
    if (++m_nContrastDateChanges < 3)
        return;
    if (sender() != m_pContrastCalendar)
        return;
    QDateTime from;
    QDateTime to;
    m_pContrastCalendar->DateTimeRange(from, to);
    const QString dateFormat = QStringLiteral("yyyy.MM.dd");
    ui->cmb_ChannelTime->lineEdit()->setText(
        QStringLiteral("%1-%2").arg(from.date().toString(dateFormat), to.date().toString(dateFormat)));
    const QDateTime start(from.date(), ui->cmb_TimeFrom->currentData(Qt::UserRole).toTime());
    const QDateTime end(to.date(), ui->cmb_TimeTo->currentData(Qt::UserRole).toTime());

    if (!m_pCurQuery || m_pCurQuery->GetSucceedCount() <= 0) {
        ShowPrompt(tr("Please query first!"), kButtonYes);
        return;
    }
    if (!ContrastLineFits())
        return;
    if (start >= end) {
        ShowPrompt(tr("Start time must be less than the end time"), kButtonOk);
        return;
    }
    const int granularity = GetGranularity(m_pCurQuery->GetStartTime(), m_pCurQuery->GetEndTime());
    const QStringList channels = m_pCurQuery->GetSucceedChannels();
    {
        const FlowStatisticsQuery probe(start, end, granularity, channels, kStayQuery, 0);
        if (probe.GetTimeList().size() > m_pCurQuery->GetTimeList().size()) {
            ShowPrompt(tr("Contrast time cannot be more than query time!"), kButtonOk);
            return;
        }
    }
    StartContrastPreQuery(start, end, channels);
}
