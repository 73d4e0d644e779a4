#pragma once
// The live video of one editor: the channel's stream shown in every registered canvas window, each window's
// shape operator painting the rule shapes over every frame it gets, and play/pause shared by all windows.
//
// Threads: the stream player calls the draw callback on its render thread, where a window's shape operator
// paints under its own lock; everything else runs on the GUI thread. The window and operator lists change
// only before opening or after closing, while no callback runs.
#include <QButtonGroup>
#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

#include "Drawing/civsstreamplayer.h"
#include "Drawing/qvideocheckthread.h"

class QAbstractButton;
class QShapeOperator;
class QWidget;

class QIvsVideoOperator : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseRefreshMs = 40;

    explicit QIvsVideoOperator(int nVideoID, QObject* parent = nullptr);
    // Stops the check thread; the stream is closed by whoever opened it (CloseVideo).
    ~QIvsVideoOperator() override;

    int GetVideoID() const { return m_nVideoID; }

    // Window, op and button are not owned; op (null: nothing painted) paints over that window's frames;
    // playPause (may be null) joins the pause buttons.
    void AddVideoWindow(QWidget* window, QShapeOperator* op, QAbstractButton* playPause);
    void ClearVideoWindows();

    // sharedPlayer: the host's player for the channel (its picture is shown, no device stream is opened),
    // or null to open the device's stream. spare is not read.
    void OpenVideo(qint64 login, int channel, CSonaPlayer* sharedPlayer, int spare, bool show);
    void CloseVideo();
    // Stops the check thread, plays again and takes the draw callback off every window, hiding them.
    void ClosePlayRegion();

    // Checks or unchecks every pause button; while paused the windows are redrawn every 40 ms from the
    // frozen picture, resuming drops what the player buffered meanwhile.
    void SetPaused(bool pause);
    bool IsPaused() const { return m_refreshTimer.isActive(); }

    // source: picture pixels, null for the whole picture. Windows that were never added are ignored.
    void SetVideoRegion(QWidget* window, const QRect* source, bool show);
    void ShowVideoRegion(QWidget* window, bool show);
    void ShowOnlyVideoWindow(int index);
    void ShowOnlyVideoWindow(QWidget* window);

    bool HasVideo() const;
    void GetPictureSize(long* width, long* height) const;

    CIvsStreamPlayer& GetStreamPlayer() { return m_streamPlayer; }

signals:
    void CurrentVideoStateChanged(int nVideoID, bool bState);

private slots:
    void PlayPauseCheckBoxClicked(QAbstractButton* button);
    void RefreshPauseVideoRegion();
    void VideoCheckResultChanged(bool bState);

private:
    struct DisplayRegion {
        int windowIndex = -1;
        bool hasSource = false;
        QRect source;
    };

    // Called by the player per rendered frame and region; user is the operator list.
    static void DrawShapes(long port, long region, HDC dc, void* user);
    void RegisterDraw();

    int m_nVideoID;
    CIvsStreamPlayer m_streamPlayer;
    QList<QWidget*> m_windows;
    QList<QShapeOperator*> m_shapeOperators;
    QButtonGroup m_playPauseButtons;
    QList<DisplayRegion> m_regions;
    QVideoCheckThread m_checkThread;
    QTimer m_refreshTimer;
};
