#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/queuedbatch.h"

class QSound;
class QTimer;
class AlarmEventManager;
class IAlarmSchemeManager;

// Plays the sound of an alarm or access-control event whose scheme asks for one. Events are collected as
// they come; every 100 ms the newest one's sound starts, once the running sound has played for more than
// 3 s. The operator's sound switch silences it at once.
class AlarmLinkSound : public QObject, public IAlarmEventListener, public IACSAlarmEventListener
{
    Q_OBJECT
public:
    explicit AlarmLinkSound(QObject* parent = nullptr);
    ~AlarmLinkSound() override;

    // -1, keeping nothing, when either is null. Registers with the hub as both kinds of listener and
    // follows the hub's sound switch.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);
    void UnInit();

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;
    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    void StopSound();
    // The file of an alarm type, from the settings as they are now.
    QString GetSoundFile(int alarmType) const;

    // The sound playing (or played last and not yet replaced); null when there is none.
    QSound* GetCurrentSound() const { return m_sound; }
    int GetPendingCount() const { return m_pending.size(); }
    bool IsSoundDisabled() const { return m_soundDisabled; }
    // Tests only: the clock the 3 s replacement rule reads.
    void SetClockForTest(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void SignalEventOccur(AlarmEvent_t event);

public slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnOpenSoundTimer();
    void OnSoundDisabled(bool disabled);

private:
    QDateTime Now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    // Whether the scheme of the source and type is armed and asks for a sound.
    bool WantsSound(const AlarmEventKey_t& key) const;
    // Queues an event whose scheme asks for a sound, unless the sound is off.
    void Take(const AlarmEvent_t& event);

    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QList<AlarmEvent_t> m_pending;
    QSound* m_sound = nullptr;
    QDateTime m_soundStart;
    bool m_soundDisabled = false;
    QTimer* m_timer = nullptr;
    std::function<QDateTime()> m_clock;
    QueuedBatch<AlarmEvent_t> m_incoming;
};
