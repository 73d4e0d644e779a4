#include "Fisheye/eventloop_waitforptz.h"

EventLoop_WaitForPTZ::EventLoop_WaitForPTZ(int* x, int* y, int* z, QWidget* parent)
    : WaitingWidget(parent)
    , m_x(x)
    , m_y(y)
    , m_z(z)
{
}

void EventLoop_WaitForPTZ::onGetPtzMsg(int x, int y, int z)
{
    *m_x = x;
    *m_y = y;
    *m_z = z;
    StopWaiting(true);
}
