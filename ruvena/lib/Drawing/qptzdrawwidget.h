#pragma once
// A canvas that steers a pan-tilt-zoom camera with the mouse instead of editing shapes. A left click turns
// steering on or off; while on, the pointer in the band along the edges pans and tilts toward that edge,
// faster the farther it is from the centre, the wheel zooms and a right click centres the camera on the
// clicked point. Ten panel buttons send the same commands. The video and shapes show as on any canvas.
#include <QCursor>
#include <QTimer>

#include "Device/civsdevicesdk.h"
#include "Drawing/qdrawwidget.h"

class QPTZDrawWidget : public QDrawWidget {
    Q_OBJECT
public:
    // Direction codes of the cursors; -1 is every direction (steering on, pointer in the middle).
    enum PtzCommand {
        PtzAllDirections = -1,
        PtzUp = 0,
        PtzDown = 1,
        PtzLeft = 2,
        PtzRight = 3,
        PtzZoomIn = 4,
        PtzZoomOut = 5,
        PtzLeftUp = 32,
        PtzRightUp = 33,
        PtzLeftDown = 34,
        PtzRightDown = 35,
    };

    explicit QPTZDrawWidget(QWidget* parent = nullptr);

    // login: the device login, or the platform handle in platform mode; channel: the channel number, or the
    // address of the platform channel's identifier text.
    void SetPtzDevice(int login, long channel, int maxSpeed);
    void SetBorderWidth(int pixels);
    // The direction cursors from the pictures under styleFolder's Cursor folder.
    void LoadCursors(const QString& styleFolder);

    bool IsActive() const { return m_bActive; }
    bool IsStopped() const { return m_bStopped; }
    int GetDirection() const { return m_nDirection; }
    int GetVerticalSpeed() const { return m_nVerticalSpeed; }
    int GetHorizontalSpeed() const { return m_nHorizontalSpeed; }

    bool InBorder(const QPoint& pos) const;
    // Direction and speeds of pos into the current command.
    void TakeDirection(const QPoint& pos);

public slots:
    void PTZButtonPressed(int btnID);
    void PTZButtonReleased(int btnID);

private slots:
    void ZoomTimeOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum CursorIndex { AllCursor, UpCursor, RightUpCursor, RightCursor, RightDownCursor, DownCursor,
                       LeftDownCursor, LeftCursor, LeftUpCursor, CursorCount };

    int SpeedOf(double ratio) const;
    void ShowDirectionCursor(int direction);
    bool Send(int command, int verticalSpeed, int horizontalSpeed, bool stop);
    bool SendCurrent(bool stop);
    bool SendZoom(bool stop);

    QCursor m_cursors[CursorCount];
    QTimer m_zoomTimer;
    qint64 m_nLoginHandle = 0;
    long m_nChannel = 0;
    int m_nMaxSpeed = 1;
    int m_nBorderWidth = 0;
    int m_nDirection = 0;
    int m_nVerticalSpeed = 0;
    int m_nHorizontalSpeed = 0;
    bool m_bActive = false;
    bool m_bStopped = true;
    int m_nZoomSteps = 0;
    bool m_bZoomIn = true;
    CIvsDeviceSdk m_sdk;
};
