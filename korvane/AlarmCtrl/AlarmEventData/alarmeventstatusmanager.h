#pragma once

#include <QMutex>
#include <QObject>

// The operator's four switches that quiet the alarm centre. Several windows show the same switch; each is
// kept once here and every change is announced (never a repeat of the stored value). Not saved: every
// start begins with all four off.
class AlarmEventStatusManager : public QObject
{
    Q_OBJECT
public:
    explicit AlarmEventStatusManager(QObject* parent = nullptr);
    ~AlarmEventStatusManager() override;

    // The linked-video pop-up keeps what it shows.
    void SetStatus(bool stopped);
    bool GetStatus();
    // The alarm list takes no new rows.
    void SetDisplayStopped(bool stopped);
    bool IsDisplayStopped();
    void SetSoundStatus(bool disabled);
    bool IsSoundDisabled();
    // The linked-video pop-up does not open.
    void SetPopupStatus(bool disabled);
    bool GetPopupStatus();

signals:
    void SignalVideoStatusChanged(bool stopped);
    void SignalDisplayStoped(bool stopped);
    void SignalSoundDisabled(bool disabled);
    void SignalLinkVideoDisabled(bool disabled);

private:
    // Stores the value; true when it changed.
    bool Store(bool& flag, bool value);
    bool Read(const bool& flag);

    bool m_videoRefreshStopped = false;
    bool m_displayStopped = false;
    bool m_soundDisabled = false;
    bool m_linkVideoDisabled = false;
    QMutex m_mutex;
};
