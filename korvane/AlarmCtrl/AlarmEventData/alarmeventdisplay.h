#pragma once

#include <utility>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/queuedbatch.h"

class AlarmEventManager;
class IAlarmSchemeManager;
class QAlarmEventModel;

// The hub's listener behind the alarm window: the only way alarms reach the alarm table. While the
// operator has "Stop Refresh" on it holds new alarms back (the first 999) and hands them over in one batch
// when refresh resumes. It passes the table's confirmations to the alarm database, applies confirmations
// made elsewhere to the table, and keeps the main frame's alarm counter in step.
class AlarmEventDisplay : public QObject, public IAlarmEventListener
{
    Q_OBJECT
public:
    // Alarms held back while refresh is stopped; later ones are lost.
    static constexpr int kMaxBuffered = 999;

    explicit AlarmEventDisplay(QObject* parent = nullptr);
    ~AlarmEventDisplay() override;

    // -1, keeping nothing, when either is null; else registers with the hub.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);
    void UnInit();

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;

    QAlarmEventModel* GetModel() const { return m_model; }

signals:
    void SignalEventOccur(AlarmEvent_t event);
    void SignalEventDisappear(AlarmEvent_t event);

public slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnDealWithEventDisappear(AlarmEvent_t event);
    void OnStopRefresh(bool stopped);
    void OnConfirmAlarmEvent(int row);
    void OnConfirmed(AlarmEventHandleInfo_t info);
    void OnRefreshAlarmBar(int handled, int unhandled);

private:
    // False when the record was not taken (no hub or store); the buffer drops it silently when full.
    bool Take(const AlarmEvent_t& event);
    void ConnectConfirmed();
    void DisconnectConfirmed();

    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QAlarmEventModel* m_model = nullptr;
    QList<AlarmEvent_t> m_bufferedEvents;
    bool m_stopped = false;
    QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>> m_bufferedHandling;
    // Occurrences and disappearances (true) in the order the hub gave them.
    QueuedBatch<std::pair<bool, AlarmEvent_t>> m_incoming;
};
