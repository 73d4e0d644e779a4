// What a finished query hands the report pages: bucket times and per-bucket sums.
#include "FormView/FlowStatistics/flowstatisticsquery.h"

namespace {
const int kHour = 1;
const int kDay = 2;
const int kMonth = 4;
}

bool FlowStatisticsQuery::IsFinished() const
{
    for (const ChannelQueryState& channel : m_channels) {
        if (channel.status >= STATUS_WAIT && channel.status <= STATUS_ALLPAGE)
            return false;
    }
    return true;
}

int FlowStatisticsQuery::GetSucceedCount() const
{
    return GetSucceedChannels().size();
}

int FlowStatisticsQuery::GetChannelCount() const
{
    return m_channels.size();
}

QDateTime FlowStatisticsQuery::GetStartTime() const
{
    return m_start;
}

QDateTime FlowStatisticsQuery::GetEndTime() const
{
    return m_end;
}

QStringList FlowStatisticsQuery::GetSucceedChannels() const
{
    QStringList ids;
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        if (it->status == STATUS_OK)
            ids.append(it.key());
    }
    return ids;
}

QStringList FlowStatisticsQuery::GetFailedChannels() const
{
    QStringList ids;
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        if (it->status != STATUS_OK)
            ids.append(it.key());
    }
    return ids;
}

QStringList FlowStatisticsQuery::GetAllChannels() const
{
    return m_channels.keys();
}

// Hours count whole hours from the start, so a two-day period has 48 buckets and day 2 never folds onto
// day 1; days count calendar days and months calendar months from the start's, across year ends.
int FlowStatisticsQuery::BucketOf(const PersonCountRecord& record) const
{
    const QDateTime time = QDateTime::fromTime_t(uint(quint64(record.nBucketTime) & 0xffffffffu));
    switch (m_granularity) {
    case kHour: {
        const qint64 seconds = m_start.secsTo(time);
        return seconds < 0 ? -1 : int(seconds / 3600);
    }
    case kDay: {
        const qint64 days = m_start.date().daysTo(time.date());
        return days < 0 ? -1 : int(days);
    }
    case kMonth: {
        const int months = (time.date().year() - m_start.date().year()) * 12 + time.date().month()
                           - m_start.date().month();
        return months < 0 ? -1 : months;
    }
    default:
        return -1;
    }
}

QList<QDateTime> FlowStatisticsQuery::GetTimeList(int count) const
{
    if (count < 0) {
        const QDateTime last = m_end.addSecs(-1);
        if (m_granularity == kHour) {
            const qint64 seconds = m_start.secsTo(m_end);
            count = seconds > 0 ? int((seconds + 3599) / 3600) : 0;
        } else if (m_granularity == kDay) {
            count = int(m_start.date().daysTo(m_end.date())) + 1;
        } else if (m_granularity == kMonth) {
            count = (last.date().year() - m_start.date().year()) * 12 + last.date().month()
                    - m_start.date().month() + 1;
        }
    }
    QList<QDateTime> times;
    QDateTime time = m_start;
    for (int i = 0; i < count; ++i) {
        times.append(time);
        if (m_granularity == kHour)
            time = time.addSecs(3600);
        else if (m_granularity == kDay)
            time = time.addDays(1);
        else
            time = time.addMonths(1);
    }
    return times;
}

// Enter and exit go by position (the j-th record of each channel into entry j), stays by bucket time.
QList<int> FlowStatisticsQuery::Sums(int count, int PersonCountRecord::*field, bool byBucket) const
{
    if (count < 0)
        count = GetTimeList(-1).size();
    QList<int> sums;
    for (int i = 0; i < count; ++i)
        sums.append(0);
    for (const ChannelQueryState& channel : m_channels) {
        if (channel.status != STATUS_OK)
            continue;
        for (int j = 0; j < channel.records.size(); ++j) {
            const PersonCountRecord& record = channel.records.at(j);
            const int b = byBucket ? BucketOf(record) : j;
            if (b >= 0 && b < count)
                sums[b] += record.*field;
        }
    }
    return sums;
}

QList<int> FlowStatisticsQuery::GetEnterList(int count) const
{
    return Sums(count, &PersonCountRecord::nEnter, false);
}

QList<int> FlowStatisticsQuery::GetExitList(int count) const
{
    return Sums(count, &PersonCountRecord::nExit, false);
}

QList<int> FlowStatisticsQuery::GetStayOverList(int count) const
{
    return Sums(count, &PersonCountRecord::nStayOver, true);
}

QList<int> FlowStatisticsQuery::GetStayUnderList(int count) const
{
    return Sums(count, &PersonCountRecord::nStayUnder, true);
}
