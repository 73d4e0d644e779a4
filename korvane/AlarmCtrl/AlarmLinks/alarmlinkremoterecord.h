#pragma once

#include <cstdint>
#include <functional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "nexa/repliocomponents.h"

class AlarmEventManager;
class IAlarmSchemeManager;

// One download of a device record for an alarm's linked channel.
struct RemoteRecordItem_t
{
    AlarmEvent_t alarm;        // the occurrence
    QString strChannelID;
    int nStreamType = -1;
    // 1 any record, 2 motion detection, 5 intelligent video.
    int nRecordType = 0;
    QDateTime dtStart;
    QDateTime dtEnd;
    // The download component's identifier and the file it writes, once started.
    int nDownloadId = -1;
    QString strPath;
};

// Copies the device's record of an alarm's linked channels (from 5 s before the alarm began to 5 s after it
// ended) into the workstation's record folder once that span is 10 s past, at most MaxDownloads at a time.
// The hub's alarms reach its intake slots queued, through its own signals.
class AlarmLinkRemoteRecord : public QObject, public IAlarmEventListener, public Nexa::IDownloadListener
{
    Q_OBJECT
public:
    static const int MaxDownloads = 10;

    explicit AlarmLinkRemoteRecord(QObject* parent = nullptr);
    ~AlarmLinkRemoteRecord() override;

    // -1 when a pointer is null or the download component is missing.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;

    // The download component's reports, on its threads: they log, and tell this object's GUI thread when one
    // of its downloads ended.
    int OnDownloadResult(int result, int command, int downloadId, Nexa::IDownloadListener* listener) override;
    int OnDownloadProgress(int percent, int64_t sizeKb, int downloadId, Nexa::IDownloadListener* listener) override;
    int OnCancelDownload(int progress, int64_t sizeKb, int downloadId, Nexa::IDownloadListener* listener) override;
    int OnReDownLoadResult(int oldDownloadId, int newDownloadId, Nexa::IDownloadListener* listener) override;

    // 0 when the download was requested; 1 when its file name (which holds the current second) is already
    // written to, so that it is to be asked again later; -1 otherwise.
    int StartDownloadRecord(RemoteRecordItem_t item);

    const QList<RemoteRecordItem_t>& GetOpenItems() const { return m_openItems; }
    const QList<RemoteRecordItem_t>& GetReadyItems() const { return m_readyItems; }
    const QList<RemoteRecordItem_t>& GetDownloadingItems() const { return m_downloadingItems; }
    // Tests: the clock download times and file names are taken from.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

signals:
    void SignalEventOccur(AlarmEvent_t event);
    void SignalEventDisappear(AlarmEvent_t event);
    void SignalDownloadEnded(int downloadId);
    void SignalDownloadRenumbered(int oldDownloadId, int newDownloadId);

public slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnDealWithEventDisappear(AlarmEvent_t event);
    void OnDealWithDownloadRecordTimer();
    void OnDownloadEnded(int downloadId);
    void OnDownloadRenumbered(int oldDownloadId, int newDownloadId);

private:
    QDateTime Now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }
    bool IsThis(Nexa::IDownloadListener* listener) const
    {
        return listener == static_cast<const Nexa::IDownloadListener*>(this);
    }

    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QList<RemoteRecordItem_t> m_openItems;
    QList<RemoteRecordItem_t> m_readyItems;
    QList<RemoteRecordItem_t> m_downloadingItems;
    // The component this object listens to, so that it leaves the same one.
    Nexa::IDownloadComponent* m_downloadListened = nullptr;
    std::function<QDateTime()> m_now;
};
