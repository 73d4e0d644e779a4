#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "nexa/repliocomponents.h"

class QTimer;
class QMiniPlayerControl;

namespace Nexa {
class IRenderComponent;
struct RenderNotifyEvent;
} // namespace Nexa

// The small player of a recorder's recording around an alarm: a time-range playback session of the
// channel bound to a render port that draws into the video area, with the rule overlay when the settings
// ask for it and a progress bar over the requested window through which the operator pauses and jumps. A
// left click on the video pauses and resumes.
class QMiniDevRecordPlayer : public QWidget, public Nexa::IPlaybackListener
{
    Q_OBJECT
public:
    explicit QMiniDevRecordPlayer(QWidget* parent = nullptr);
    ~QMiniDevRecordPlayer() override;

    // Plays the channel from start to end: 0 when playback runs, -1 otherwise.
    int PlaybackRecord(const QString& channelId, const QDateTime& start, const QDateTime& end);
    // -1 when a component is missing, 0 otherwise.
    int Stop();
    void SetPause(bool pause);
    // Plays on from that share (0..1) of the first requested window; -1 for a share outside it or when
    // nothing was played yet.
    int SeekTo(float position);

    bool IsPlaying() const { return m_bPlaying; }
    bool IsPaused() const { return m_bPaused; }
    bool IsEndReached() const { return m_bEndReached; }
    int GetPort() const { return m_nPort; }
    long GetSession() const { return m_nSession; }
    int64_t GetStartTime() const { return m_tStart; }
    int64_t GetEndTime() const { return m_tEnd; }
    QWidget* GetVideoArea() const { return m_pVideo; }
    QMiniPlayerControl* GetControl() const { return m_pControl; }

    static int RenderNotifyCallback(int reserved, const Nexa::RenderNotifyEvent* event, void* user);

    // Nexa::IPlaybackListener, on the playback component's threads.
    int OnStreamRunState(int result, int command, int originSession, int currentSession, void* target) override;
    int OnFilePlayOver(int64_t session, int playbackId, void* target) override;
    int OnPlaybackNotify(int kind, int64_t session, void* target) override;
    int OnPlaybackFailed(int code, int command, int playbackId, int64_t session, void* target) override;

signals:
    void SignalPictureSizeChanged(int nPort, int nWidth, int nHeight);
    void SignalStopPlay();
    void SignalRenderControlNotify(bool bPause, int iPlayport);
    void SignalRenderDataOver(int nPort, int nCode);

public slots:
    void OnRefreshPlayRate();
    void OnHandlePictureSize(int nPort, int nWidth, int nHeight);
    void OnStopPlay();
    void OnRenderControlNotify(bool bPause, int iPlayport);
    void OnRenderDataOver(int nPort, int nCode);
    void OnControlPressed();
    void OnControlDraged();
    void OnControlReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pVideo = nullptr;
    QMiniPlayerControl* m_pControl = nullptr;
    Nexa::IRenderComponent* m_pRender = nullptr;
    Nexa::IPlaybackComponent* m_pPlayback = nullptr;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_bEndReached = false;
    int m_nPort = -1;
    long m_nSession = -1;
    int64_t m_tStart = -1;
    int64_t m_tEnd = -1;
    QString m_strChannelId;
    QTimer* m_pTimer = nullptr;
};
