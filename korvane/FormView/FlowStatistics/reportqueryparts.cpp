/*
 * Carries the steps around a statistics query: choosing its bucket size, logging it, receiving its
 * end and telling the operator what went wrong. When a query ends, TakeFinishedQuery filters the
 * signal first, and its result and noData flag tell the caller whether to draw, to report a
 * failure or to do nothing. It does not delete a query it turns down; DisposeQuery is the separate
 * step for that.
 */
#include "FormView/FlowStatistics/reportqueryparts.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"

namespace {
const int kQueryFormLog = 16;
const int kTwoDaysSecs = 172800;
const int kMonthSecs = 2678400;
const char kNameSeparator[] = "; ";
} // namespace

int GetGranularity(const QDateTime& start, const QDateTime& end)
{
    // The limits are inclusive and count seconds. Two full days, 00:00:00 to 23:59:59 on the next
    // date, are 172799 and stay hourly; a 31-day month is 2678399 and stays daily.
    const int seconds = int(start.secsTo(end));
    if (seconds <= kTwoDaysSecs)
        return 1;
    if (seconds <= kMonthSecs)
        return 2;
    return 4;
}

void WriteQueryLogs(const QStringList& channelIds)
{
    for (const QString& id : channelIds) {
        const QStringList parts = id.split(QLatin1Char('$'));
        // Empty fields count, so "1$$$2" has four parts and is logged; an identifier of another
        // shape is skipped without stopping the rest.
        if (parts.size() != 4)
            continue;
        ClientLogCtrl::GetInstance()->WriteOperateLog(kQueryFormLog, parts.at(0).toLongLong(), parts.at(3).toInt(),
                                                      std::string());
    }
}

void NotifyReport(const QString& text)
{
    // What the application's notification of kind 1 shows: the text alone, without its title.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}

void DisposeQuery(FlowStatisticsQuery* query, const QObject* sender)
{
    if (!query)
        return;
    // Deleting the object whose signal is being handled would leave its own code running on freed
    // memory. In both cases the caller's pointer is dangling afterwards and must be dropped.
    if (query == sender)
        query->deleteLater();
    else
        delete query;
}

FlowStatisticsQuery* TakeFinishedQuery(int retval, QObject* sender, const FlowStatisticsQuery* awaited,
                                       WaitingWidget* waiting, bool* noData)
{
    *noData = false;
    if (retval == 2) {
        NotifyReport(QObject::tr("Unauthorized!"));
        waiting->StopWaiting(true);
        return nullptr;
    }
    waiting->StopWaiting(true);
    auto* query = qobject_cast<FlowStatisticsQuery*>(sender);
    if (!query)
        return nullptr;
    if (query != awaited || !query->IsFinished()) {
        qDebug() << "FlowStatisticsForm::OnQueryFinished Logic error";
        return nullptr;
    }
    // Null is returned here as for a stray signal; only noData tells the two apart, so the caller
    // has to check it.
    if (query->GetSucceedCount() <= 0) {
        *noData = true;
        return nullptr;
    }
    return query;
}

void NotifyNoData(MeridLogic::IDeviceManager* devices, const QStringList& channelIds, const QString& suffix)
{
    if (channelIds.isEmpty())
        return;
    NotifyReport(GetChannelDisplayNames(devices, channelIds, QLatin1String(kNameSeparator), nullptr) + QLatin1Char(' ')
                 + suffix);
}

void NotifyFailedQuery(MeridLogic::IDeviceManager* devices, const QStringList& channelIds, int lastResult,
                       const QString& hasNoData, const QString& andSoOn)
{
    // The refusal code is looked at for a single channel only, as one last result cannot speak for
    // several. An empty list ends in NotifyNoData, which shows nothing.
    if (channelIds.size() == 1 && lastResult == 2)
        NotifyReport(QObject::tr("Unauthorized!"));
    else if (channelIds.size() == 1)
        NotifyNoData(devices, channelIds, hasNoData);
    else
        NotifyNoData(devices, channelIds, andSoOn);
}

bool RestoreAllFilter(QComboBox* screen, const QString& all)
{
    if (screen->itemText(0) == all)
        return false;
    {
        // Inserting in front moves the current index, which alone would announce the old filter's lines.
        const QSignalBlocker quiet(screen);
        screen->insertItem(0, all);
    }
    // Outside the blocker on purpose, so that this change of index is announced and the page
    // redraws with the restored filter.
    screen->setCurrentIndex(0);
    return true;
}
