#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/queuedbatch.h"

class AlarmEventManager;
class IAlarmSchemeManager;
class QTableWidget;
class QTimer;

// Switches the alarm outputs an alarm's scheme links: opens each for the scheme's time (a repeat alarm
// only extends it), counts it down and switches it off again. It also fills the pop-up's alarm-output
// table, one row per output of the alarm shown, with a switch the operator opens or closes it with.
// Owned by that table. GUI thread only.
class AlarmLinkAlarmOut : public QObject, public IAlarmEventListener
{
    Q_OBJECT
public:
    explicit AlarmLinkAlarmOut(QTableWidget* parent);
    ~AlarmLinkAlarmOut() override;

    // -1 and nothing kept when either is null; else registers with the hub as an alarm listener, 0.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;

    // 0 done, -1 invalid or refused, -2 device offline.
    int OpenAlarmOut(const QString& outputId, int seconds);
    // 0 done or nothing to do, -1 invalid or refused.
    int CloseAlarmOut(const QString& outputId);
    // "<device>: <output>", or "Unknown Device" / "Device Offline"; available is set when the output can
    // be switched.
    QString GetAlarmOutName(const QString& outputId, bool* available);
    void SetSwitchEnabled(const QString& outputId, bool enabled);
    void RefreshTable();

    // The outputs this object switched on and has not switched off yet, with their remaining time.
    QMap<QString, int> OpenOutputs() const { return m_openOutputs; }

public slots:
    void OnDealWithEventOccur(QString sourceId, int alarmType);
    void OnRefresh(QString sourceId, int alarmType);
    void OnStopRefresh(bool stopped);
    void OnSwitchBtnClicked();
    void OnCloseAlarmOutTimer();
    void OnCheckNameTimer();
    void OnCloseAll();

private:
    // Sends the open or close command to the output's device; false when the device refused.
    bool SendSwitch(qint64 deviceId, int number, bool open);
    // Removes the entry and turns the row's switch off.
    void DropOpenOutput(const QString& outputId);

    QPointer<QTableWidget> m_table;
    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QList<LinkAlarmOut_t> m_outputs;
    QMap<QString, int> m_openOutputs;
    bool m_stopRefresh = false;
    QTimer* m_closeTimer = nullptr;
    QueuedBatch<AlarmEventKey_t> m_incoming;
};
