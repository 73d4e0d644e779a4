// The flow page's contrast: the switch, the contrast type and its pickers, and the contrast queries by
// channel (other channels over the main period) and by time (the main channels over another period).
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include <QLineEdit>
#include <QVariant>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagebox.h"
#include "ui_flowstatisticsform.h"

namespace {
const int kMaxContrastQueries = 5;
const int kMaxLines = 6;
const int kMaxContrastChannels = 6;
const int kChannelContrast = 0;
const int kTimeContrast = 1;
const int kHistogram = 1;
const int kFlowQuery = 1;
const int kButtonYes = LXGUI::LXMessageBox::Yes;
const int kButtonOk = LXGUI::LXMessageBox::Ok;
const char kZeroProperty[] = "bZero";
} // namespace

void FlowStatisticsForm::ShowPrompt(const QString& text, int button)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, button);
}

void FlowStatisticsForm::DropContrastQueries()
{
    qDeleteAll(m_listContrastQuery);
    m_listContrastQuery.clear();
}

bool FlowStatisticsForm::ContrastLineFits()
{
    if (m_listContrastQuery.size() < kMaxContrastQueries)
        return true;
    if (ui->cmbImageType->currentIndex() == kHistogram)
        ShowPrompt(tr("The max count of Histogram is %1!").arg(kMaxLines), kButtonYes);
    else
        ShowPrompt(tr("The max count of line is %1!").arg(kMaxLines), kButtonYes);
    return false;
}

void FlowStatisticsForm::OnContrast()
{
    const bool on = ui->btnContrast->isToggled();
    if (!m_pCurQuery && on) {
        ui->btnContrast->setToggle(false);
        ShowPrompt(tr("Please query first!"), kButtonYes);
        return;
    }
    if (on) {
        ui->lblChannel->setText(tr("Channel Selection:"));
        ui->btnContrast->setToolTip(tr("Turn Off"));
        if (ui->cmbScreen->itemText(0) == tr("All")) {
            const bool allShown = ui->cmbScreen->currentIndex() == 0;
            ui->cmbScreen->setProperty(kZeroProperty, allShown);
            if (allShown)
                NotifyReport(tr("The enter and exit can not compare at the same time!"));
            ui->cmbScreen->removeItem(0);
        }
        ui->wgtContrast->show();
        ui->wgtTatalNum->hide();
        ui->wgtColor->hide();
        ui->cmbChannelTime->lineEdit()->setText(ui->cmbChannelTime->currentIndex() < 1 ? tr("Please select")
                                                                                        : tr("Time"));
        ui->cmbContrastType->setCurrentIndex(kChannelContrast);
        return;
    }

    RemoveContrastLines();
    ui->btnContrast->setToolTip(tr("Turn On"));
    if (ui->cmbScreen->itemText(0) != tr("All")) {
        // Inserting before the current item moves its index; the redraw waits until the contrast queries are gone.
        const QSignalBlocker quiet(ui->cmbScreen);
        ui->cmbScreen->insertItem(0, tr("All"));
    }
    ui->wgtContrast->hide();
    ui->wgtTatalNum->show();
    ui->wgtColor->show();
    m_pContrastDevTree->hide();
    m_pContrastCalendar->hide();
    DropContrastQueries();
    // Back to the channel type before the redraw: a type change drops every line but the first.
    ui->cmbContrastType->setCurrentIndex(kChannelContrast);
    if (ui->cmbScreen->property(kZeroProperty).toBool() && ui->cmbScreen->currentIndex() != 0)
        ui->cmbScreen->setCurrentIndex(0);
    else
        OnScreenChanged(ui->cmbScreen->currentIndex());
}

void FlowStatisticsForm::OnContrastTypeChanged(int index)
{
    m_bChannelTimeOpen = true;
    RemoveContrastLines();
    DropContrastQueries();
    ContrastTypeChanged(index);
}

void FlowStatisticsForm::ContrastTypeChanged(int nIndex)
{
    if (!ui->btnContrast->isToggled())
        return;
    const QRect place = ui->cmbChannelTime->geometry();
    const QPoint anchor = ui->cmbChannelTime->parentWidget()->mapToGlobal(place.bottomLeft());
    if (nIndex == kChannelContrast) {
        ui->cmbChannelTime->lineEdit()->setText(tr("Please select"));
        m_pContrastDevTree->move(anchor.x(), anchor.y() + 50);
        m_pContrastDevTree->show();
        ui->lblChannel->setText(tr("Channel Selection:"));
    } else if (nIndex == kTimeContrast) {
        m_bChannelTimeOpen = false;
        ui->cmbChannelTime->lineEdit()->setText(tr("Time"));
        m_pContrastCalendar->move(anchor.x(), anchor.y() + 45);
        m_pContrastCalendar->show();
        ui->lblChannel->setText(tr("Time Selection:"));
    }
}

void FlowStatisticsForm::OnContrastDevTree(std::list<std::string> channels)
{
    if (!m_pCurQuery) {
        ShowPrompt(tr("Please query first!"), kButtonYes);
        return;
    }
    if (channels.empty()) {
        ShowPrompt(tr("Please select one or more channels!"), kButtonYes);
        return;
    }
    if (channels.size() > size_t(kMaxContrastChannels)) {
        ShowPrompt(tr("The max count of channels is %1!").arg(kMaxContrastChannels), kButtonYes);
        return;
    }
    if (!ContrastLineFits())
        return;

    QStringList ids;
    for (const std::string& channel : channels)
        ids.append(QString::fromStdString(channel));
    m_pContrastDevTree->hide();
    const QDateTime start = m_pCurQuery->GetStartTime();
    const QDateTime end = m_pCurQuery->GetEndTime();
    auto* query = new FlowStatisticsQuery(start, end, GetGranularity(start, end), ids, kFlowQuery, 0, this);
    m_listContrastQuery.append(query);
    connect(query, &FlowStatisticsQuery::SignalQueryFinished, this, &FlowStatisticsForm::OnQueryFinished);
    WriteQueryLogs(ids);
    query->Query();
    m_pWaitingWidget->StartWaiting();
}

void FlowStatisticsForm::OnContrastByTimeOK()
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
    ui->cmbChannelTime->lineEdit()->setText(
        QStringLiteral("%1-%2").arg(from.date().toString(dateFormat), to.date().toString(dateFormat)));
    const QDateTime start(from.date(), ui->cmbTimeFrom->currentData(Qt::UserRole).toTime());
    const QDateTime end(to.date(), ui->cmbTimeTo->currentData(Qt::UserRole).toTime());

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
        const FlowStatisticsQuery probe(start, end, granularity, channels, kFlowQuery, 0);
        if (probe.GetTimeList().size() > m_pCurQuery->GetTimeList().size()) {
            ShowPrompt(tr("Contrast time cannot be more than query time!"), kButtonOk);
            return;
        }
    }
    auto* query = new FlowStatisticsQuery(start, end, granularity, channels, kFlowQuery, 0, this);
    m_listContrastQuery.append(query);
    connect(query, &FlowStatisticsQuery::SignalQueryFinished, this, &FlowStatisticsForm::OnQueryFinished);
    WriteQueryLogs(channels);
    query->Query();
    m_pWaitingWidget->StartWaiting();
}
