#pragma once

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmLinks/shortfolderlinks.h"
#include "AlarmCtrl/queuedbatch.h"

class QTimer;
class AlarmEventManager;
class IAlarmSchemeManager;
struct SMTPMailConfig;
struct SMTPMail;

// Mails alarms whose scheme asks for it: alarms are collected and, every "EmailSendInterval" seconds,
// all collected since the last mail go out together in one message, with the pictures that arrived for
// them attached. The mail library does the sending and reports the outcome to the print log.
class AlarmLinkSMTP : public QObject, public IAlarmEventListener
{
    Q_OBJECT
public:
    explicit AlarmLinkSMTP(QObject* parent = nullptr);
    ~AlarmLinkSMTP() override;

    // -1, keeping nothing, when either is null. Registers with the hub, starts the mail library and hands
    // it the mail settings when mail is on and a receiver is set.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);
    void UnInit();

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;

    // Given to the mail library: its report goes to the print log.
    static int fg_SendEmailCallback(int code, const char* text, void* user);
    // The mail settings as the library takes them. False, with a print-log line naming the setting, when
    // a setting does not fit its field: a cut server, address or password would reach someone else.
    static bool FillMailConfig(SMTPMailConfig* config);

    int GetSendInterval() const { return m_interval; }
    int GetQueuedAlarmCount() const { return m_mailQueue.size(); }
    int GetQueuedPictureCount() const { return m_picQueue.size(); }

public slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnSMTPTimer();

private:
    // The setting's interval; one that would make the timer spin is taken as the default.
    static int SettingsInterval();
    void StartTimer(int seconds);
    // Appends the picture's attachment record; false (with a print-log line) when it cannot be attached.
    bool AddAttachment(const AlarmEvent_t& picture, SMTPMail* mail);
    // Whether the scheme of the source and type asks for a mail.
    bool WantsMail(const AlarmEventKey_t& key) const;
    // Queues the record for the next mail: a picture to attach, else an alarm line.
    void Keep(const AlarmEvent_t& event);

    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QList<AlarmEvent_t> m_mailQueue;
    QList<AlarmEvent_t> m_picQueue;
    // Pictures are kept below the configuration folder, whose path alone may fill the record's field.
    ShortFolderLinks m_shortPaths;
    QTimer* m_sendTimer = nullptr;
    int m_interval = 0;
    bool m_libraryStarted = false;
    QueuedBatch<AlarmEvent_t> m_incoming;
};
