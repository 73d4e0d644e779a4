#pragma once

#include <QString>

#include "View/Common/qdlgskin.h"
#include "nexa/tiltorptz.h"

class QLabel;
class QSlider;
class PixmapButtonEx;

// The electronic zoom and focus panel of the live view's side bar for cameras with a motorised lens. Each
// change goes to the PTZ component as one absolute (zoom, focus) pair; the controls stay locked until the
// camera reports its lens idle again, and then show where the lens really is.
class QFocusControlDlg : public QDlgSkin, public Nexa::IPtzListener
{
    Q_OBJECT
public:
    explicit QFocusControlDlg(QWidget* parent);
    ~QFocusControlDlg() override;

    void SetChannel(int window, const char* channelId);
    QString Channel() const { return QString::fromLatin1(m_channel); }
    int Window() const { return m_window; }
    void RefreshState();
    void SetZoomHidden(bool hidden);
    void DisableControls();
    void EnableControls();

    QSlider* ZoomSlider() const { return m_zoomSlider; }
    QSlider* FocusSlider() const { return m_focusSlider; }
    PixmapButtonEx* ZoomIn() const { return m_zoomIn; }
    PixmapButtonEx* ZoomOut() const { return m_zoomOut; }
    PixmapButtonEx* FocusIn() const { return m_focusIn; }
    PixmapButtonEx* FocusOut() const { return m_focusOut; }
    PixmapButtonEx* AutoFocus() const { return m_autoFocus; }
    PixmapButtonEx* ResetFocus() const { return m_resetFocus; }
    // Tests: the wait before a slider change is sent and between two queries of a moving lens (1000 ms
    // unless set; a negative value restores it).
    static void SetSettleForTest(int milliseconds);

    // Nexa::IPtzListener, on the component's thread.
    int OnQueryPrePoint(Nexa::IPtzComponent*, std::vector<Nexa::PrePointInfo>) override { return 0; }
    int OnQueryCruise(Nexa::IPtzComponent*) override { return 0; }
    int OnQueryFocusState(const char* channelId, int nRet, int nState, float fZoom, float fFocus) override;
    int OnFocusControl(const char* channelId, int nRet, int nClientOperation, float fZoom, float fFocus) override;

signals:
    int sgnQueryFoucsState(QString strCameraId, int nRet, int nState, float fZoom, float fFocus);
    int sgnFocusControl(QString strCameraId, int nRet, int nClientOperation, float fZoom, float fFocus);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnTimerQueryFocusStatus();
    void OnBtnClick(QObject* pSdr = nullptr);
    void OnZoomInOut(int value);
    void OnFocusInOut(int value);
    int QueryFoucsState(QString strCameraId, int nRet, int nState, float fZoom, float fFocus);
    int FocusControlResult(QString strCameraId, int nRet, int nClientOperation, float fZoom, float fFocus);
    void OnChangeFocus();

private:
    void ConnectSliders(bool on);
    QLabel* CreateTitle(const QString& text);
    void Notify(const QString& text);
    // "device/channel" as the device manager names them; empty when it does not know the channel.
    static QString ChannelNameOf(const QString& cameraId);

    PixmapButtonEx* m_focusIn = nullptr;
    PixmapButtonEx* m_zoomIn = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QSlider* m_focusSlider = nullptr;
    PixmapButtonEx* m_focusOut = nullptr;
    PixmapButtonEx* m_zoomOut = nullptr;
    QLabel* m_focusTitle = nullptr;
    QLabel* m_zoomTitle = nullptr;
    PixmapButtonEx* m_autoFocus = nullptr;
    PixmapButtonEx* m_resetFocus = nullptr;

    Nexa::IPtzComponent* m_component = nullptr;
    int m_window = -1;
    char m_channel[64] = {0};
    // The channel whose failed query was last reported; empty once a query succeeds.
    QString m_reportedChannel;
    int m_listenerHandle = 0;
    bool m_changePending = false;
};
