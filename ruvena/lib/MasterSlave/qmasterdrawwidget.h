#pragma once
// The master camera's canvas on the master-slave calibration page. In draw mode it is an ordinary canvas
// (the page's point markers and zoom region are drawn and selected on it); outside draw mode, while a
// tracking test runs, a press asks the device's master-slave tracker to track the pressed point of the
// master picture.
#include <cstdint>

#include "Device/civsdevicesdk.h"
#include "Drawing/qdrawwidget.h"

class QMasterDrawWidget : public QDrawWidget {
public:
    static constexpr int kPointTrackWaitMs = 3000;

    explicit QMasterDrawWidget(QWidget* parent = nullptr);

    // The login (sign-extended) and the master channel the point-track request goes to.
    void SetDevice(int login, int channel);
    void SetDrawMode(bool draw) { m_bDrawMode = draw; }
    bool IsDrawMode() const { return m_bDrawMode; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RequestPointTrack(const QPoint& pos);

    int64_t m_nLoginHandle = 0;
    int m_nChannel = 0;
    bool m_bDrawMode = true;
    CIvsDeviceSdk m_sdk;
};
