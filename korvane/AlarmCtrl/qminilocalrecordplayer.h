#pragma once

#include <QWidget>

#include "RealPlayCtrl/iplayctrllistener.h"

class QTimer;
class QVBoxLayout;
class QVideoPlayDlg;
class QMiniPlayerControl;

namespace Nexa {
class IRenderComponent;
struct RenderNotifyEvent;
} // namespace Nexa

// The small player of a local alarm recording: the file plays on a render port in a one-window video area,
// with the rule overlay when the settings ask for it, a progress bar along the bottom and the bit rate and
// picture size as the title of the window's button strip. A click on the video pauses and resumes.
class QMiniLocalRecordPlayer : public QWidget, public IPlayCtrlListener
{
    Q_OBJECT
public:
    explicit QMiniLocalRecordPlayer(QWidget* parent = nullptr);
    ~QMiniLocalRecordPlayer() override;

    // 0 when the file plays; -1 without the channel's playback right, a render component, the file, or when
    // the render component refuses it (the operator is told, except for the missing component).
    int PlayLocalRecord(const QString& filePath, const QString& channelId);
    // -1 without a render component, 0 otherwise.
    int Stop();

    bool IsPlaying() const { return m_bPlaying; }
    bool IsPaused() const { return m_bPaused; }
    int GetPort() const { return m_nPort; }
    QVideoPlayDlg* GetVideoPlayDlg() const { return m_pWndPlay; }
    QMiniPlayerControl* GetControl() const { return m_pControl; }

    static int RenderNotifyCallback(int reserved, const Nexa::RenderNotifyEvent* event, void* user);

    // IPlayCtrlListener
    int OnClick(int wnd, int x, int y, void* ctx) override;
    int OnDBClick(int, int, int, void*) override { return 0; }
    int OnRClick(int, int, int, void*) override { return 0; }
    int OnRangeSelect(int, int, int, int, int, void*) override { return 0; }
    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnVideoStateChanged(const char*, int) override { return 0; }
    int OnTreeItemDropped(void*, void*) override { return 0; }
    int OnChangeWndOrder(int, int) override { return 0; }
    int OnMouseMove(int, int, int, int, int, void*) override { return 0; }
    int OnMousePress(int, int, int, void*) override { return 0; }
    int OnMouseRelease(int, void*) override { return 0; }

signals:
    void SignalFileRefed(int nPort, bool bSuccess);
    void SignalPictureSizeChanged(int nPort, int nWidth, int nHeight);

public slots:
    void OnHandlePictureSize(int nPort, int nWidth, int nHeight);
    void OnHandelFileRefed(int nPort, bool bSuccess);
    void OnRefreshPlayPos();
    void OnRefreshRecordStatus();
    void OnControlPressed();
    void OnControlDraged();
    void OnControlReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The slider's value when it names a place in the file; false otherwise.
    bool SliderPosition(float* position) const;
    void Notify(const QString& title, const QString& text);

    QVBoxLayout* m_pLayout = nullptr;
    QVideoPlayDlg* m_pWndPlay = nullptr;
    QMiniPlayerControl* m_pControl = nullptr;
    Nexa::IRenderComponent* m_pRender = nullptr;
    bool m_bPaused = false;
    bool m_bPlaying = false;
    int m_nPort = -1;
    QTimer* m_pPosTimer = nullptr;
    QTimer* m_pStatusTimer = nullptr;
};
