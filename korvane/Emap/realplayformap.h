#pragma once

#include <cstdint>
#include <string>

#include <QDialog>
#include <QPoint>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "meridlogic/imeridlogic.h"

class QRealPlayCtrl;

// A small frameless pane with one video window that floats over a live map: the hover preview of a camera
// item and the panes the operator pins by clicking items. The map canvas sizes, places and deletes it. The
// operator drags it by its video and stops it with the video's close button. It follows the device of its
// channel: the video gives way to the offline text and comes back with the device.
class RealPlayFormap : public QDialog, public MeridLogic::IMeridLogicObserver, public IPlayCtrlListener
{
    Q_OBJECT
public:
    explicit RealPlayFormap(QWidget* parent = nullptr);
    ~RealPlayFormap() override;

    // Plays the channel's assist stream; a failure shows its text in the video window.
    void PlayChannel(const char* channelId);
    void StopChannel();
    bool IsPlaying() const { return m_bPlaying; }
    std::string GetChannelId() const { return m_strChannelId; }
    // Where the operator last dragged the pane to (screen); (-1, -1) before any drag.
    QPoint GetDraggedPos() const { return m_ptDragged; }
    QRealPlayCtrl* GetRealPlayCtrl() const { return m_pRealPlayCtrl; }

    // Called on the logic library's thread: they only read the record and emit.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

signals:
    // The operator closed the video with its close button.
    void SignalVideoClosed(std::string strCameraID);
    // The operator pressed the mouse on the video.
    void SignalSelected(std::string strCameraID);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalDeviceRemove(int64_t iUniqueID);

public slots:
    void OnClose();
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnDeviceRemove(int64_t iUniqueID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRealPlayCtrl* m_pRealPlayCtrl = nullptr;
    std::string m_strChannelId;
    // Screen position of the pointer at the press that started a drag; (-1, -1) while none is under way.
    QPoint m_ptDragOrigin{-1, -1};
    QPoint m_ptDragged{-1, -1};
    // The pane's top-left when the drag started.
    QPoint m_ptAtPress{0, 0};
    bool m_bPlaying = false;
};
