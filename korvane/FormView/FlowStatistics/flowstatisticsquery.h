#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "orbsdk/orbsdkpersoncountmsg.h"

namespace OrbSdk {
class IORBSDKEntity;
class ORBSDKCBMessage;
}

using PersonCountRecord = OrbSdk::PersonCountRecord;

// One person-count query over a list of channels and a period: the channels are fetched one after the
// other (count, page, stop) from the SDK's intelligent module, and the figures summed per bucket. Only one
// query runs in the process at a time; the SDK's single person-count callback hands each reply to it.
class FlowStatisticsQuery : public QObject
{
    Q_OBJECT

public:
    enum ChannelStatus {
        STATUS_WAIT = 0,
        STATUS_COUNT = 1,
        STATUS_PAGE = 2,
        STATUS_ALLPAGE = 3,
        STATUS_OK = 4,
        STATUS_PAGE_ERR = -8,
        STATUS_LOGIC_ERR = -9,
        STATUS_NO_DATA = -10,
    };

    struct ChannelQueryState
    {
        bool opened = false;
        int total = -1;
        qint64 handle = -1;
        QList<PersonCountRecord> records;
        int status = STATUS_WAIT;
    };

    // granularity: 1 hour, 2 day, 4 month buckets; queryType 1 flow, 2 stay time; stayTime in seconds, 0
    // for flow queries and for the pre-query of a stay-time report.
    FlowStatisticsQuery(const QDateTime& start, const QDateTime& end, int granularity, const QStringList& channels,
                        int queryType, int stayTime, QObject* parent = nullptr);
    ~FlowStatisticsQuery() override;

    // 0 started; -1 refused (no SDK module registered, another query running).
    int Query();
    void Stop();
    bool IsFinished() const;
    int GetSucceedCount() const;
    int GetChannelCount() const;
    QDateTime GetStartTime() const;
    // The end as the count step may have moved it one second on.
    QDateTime GetEndTime() const;
    // Bucket start times; count < 0 takes the number of buckets of the period.
    QList<QDateTime> GetTimeList(int count = -1) const;
    // Per-bucket sums over the channels that succeeded.
    QList<int> GetEnterList(int count = -1) const;
    QList<int> GetExitList(int count = -1) const;
    QList<int> GetStayOverList(int count = -1) const;
    QList<int> GetStayUnderList(int count = -1) const;
    QStringList GetSucceedChannels() const;
    QStringList GetFailedChannels() const;
    QStringList GetAllChannels() const;

signals:
    void SignalPreQueryFinished();
    void SignalQueryFinished(int retval);
    void SignalQueryFinishedNoRight();
    void SignalQueryCountRet(int retval);
    void SignalQueryPageRet();
    void SignalQueryStopRet();

protected slots:
    void OnQueryCountRet(int retval);
    void OnQueryPageRet();
    void OnQueryStopRet();

private:
    friend void StopPersonCountQuery(FlowStatisticsQuery* query, bool takeLock);

    void QueryNextChannel();
    void QueryCount();
    void QueryPage();
    void StopChannel();
    // Position of the record's bucket in the period, -1 before its start.
    int BucketOf(const PersonCountRecord& record) const;
    QList<int> Sums(int count, int PersonCountRecord::*field, bool byBucket) const;

    QDateTime m_start;
    QDateTime m_end;
    int m_granularity = 0;
    QMap<QString, ChannelQueryState> m_channels;
    QString m_current;
    int m_queryType = 0;
    int m_stayTime = 0;
};

// Takes the intelligent module of the SDK entity and registers the person-count callback with it: 0, or -1
// when a module is held already or the entity has none. Done by the people-counting page it lives with.
int RegisterPersonCountCallback(OrbSdk::IORBSDKEntity* entity);
// Stops a running query, removes the callback and gives the module back.
void UnregisterPersonCountCallback();
// Ends the query if it is the running one: its open handle is closed and its current channel forgotten.
// takeLock false: the caller holds the query lock.
void StopPersonCountQuery(FlowStatisticsQuery* query, bool takeLock);
// The module's callback, on the SDK's thread.
int PersonCountCallback(int reserved, OrbSdk::ORBSDKCBMessage* reply, void* user);
