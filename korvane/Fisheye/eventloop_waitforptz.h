#pragma once

#include "View/Common/waitingwidget.h"

// The modal busy animation of a speed dome's position query: it runs until the answer has been written
// through the three pointers (or the wait is ended otherwise). It owns nothing but its animation.
class EventLoop_WaitForPTZ : public WaitingWidget
{
    Q_OBJECT
public:
    EventLoop_WaitForPTZ(int* x, int* y, int* z, QWidget* parent);

public slots:
    void onGetPtzMsg(int x, int y, int z);

private:
    int* m_x;
    int* m_y;
    int* m_z;
};
