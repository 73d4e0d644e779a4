#pragma once

#include <QByteArray>
#include <QRect>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qrealplayctrl.h"

// The single-window live pane of the calibration dialogs: one channel in window 0 with digital zoom
// (overlay button, rectangle, drag, wheel). After every zoom change it reports the visible part of the
// picture in the markers' normalised space of 8192 x 8192, and it tells when the mouse enters or leaves.
// GUI thread only.
class QSpViewWidget : public QRealPlayCtrl, public IPlayCtrlListener
{
    Q_OBJECT
public:
    // The play components the pane plays through; its dialog hands over the application's.
    struct Components
    {
        Nexa::IRealStreamComponent* realStream = nullptr;
        Nexa::IRenderComponent* render = nullptr;
        Nexa::ITalkStreamComponent* talkStream = nullptr;
        Nexa::IPlaybackComponent* playback = nullptr;
        Nexa::IIvsDrawComponent* ivsDraw = nullptr;
        Nexa::CQueryComponent* query = nullptr;
        OrbSdk::IORBSDKEntity* sdkEntity = nullptr;
    };

    explicit QSpViewWidget(const Components& components, QWidget* parent = nullptr);
    // Hands the components to a video area of a calibration dialog, as this pane takes them.
    static void AttachComponents(QRealPlayCtrl* video, const Components& components);
    ~QSpViewWidget() override;

    // Opens the channel's main stream in window 0: 0, or the base's refusal (shown in the window).
    int OpenChannel(const QByteArray& channelId);
    QByteArray GetChannel() const { return m_channelId; }
    // Zooms the window to a rectangle of its pixels and reports the visible part; -1 for an empty one.
    int ZoomToRect(int wnd, int left, int top, int right, int bottom);
    bool HasMouse() const { return m_mouseInside != 0; }

    // The window area's reports.
    int OnClick(int, int, int, void*) override { return 0; }
    int OnDBClick(int, int, int, void*) override { return 0; }
    int OnRClick(int, int, int, void*) override { return 0; }
    int OnRangeSelect(int wnd, int left, int top, int right, int bottom, void* sender) override;
    int OnPlayCtrlCommand(int wnd, int btnType, void* sender) override;
    int OnVideoStateChanged(const char* channelId, int state) override;
    int OnTreeItemDropped(void*, void*) override { return 0; }
    int OnChangeWndOrder(int, int) override { return 0; }
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender) override;
    int OnMousePress(int, int, int, void*) override { return 0; }
    int OnMouseRelease(int, void*) override { return 0; }

    // The visible part of a picture rectangle in normalised coordinates; the whole picture when the
    // picture size is unknown.
    static QRect ScaleToNormalised(const QRect& visible, const QSize& picture);

signals:
    void sgnUpdateLocalRecState(int wnd, int state);
    void openVideoResult(bool result);
    void onZoom(const QRect& visible);
    void hasMouseChange(bool inside);

public slots:
    void OnBtnEZoom(int wnd);
    void OnMouseWheel(int wnd, int delta);
    void OnUpdateLocalRecState(int wnd, int state);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ReportVisibleArea(int wnd);
    // The window area zooms and moves a zoomed window by itself, after its listeners have heard of the
    // gesture: the report waits for that.
    void ReportVisibleAreaLater(int wnd);
    bool IsWndEZoom(int wnd) const;

    Components m_components;
    QByteArray m_channelId;
    int m_mouseInside = 0;
};
