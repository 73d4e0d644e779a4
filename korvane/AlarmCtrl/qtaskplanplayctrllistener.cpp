#include "AlarmCtrl/qtaskplanplayctrllistener.h"

namespace {
const int kCloseBtn = 6;
const int kEmapReturnBtn = 42;
} // namespace

QTaskPlanPlayCtrlListener::QTaskPlanPlayCtrlListener(QObject* parent)
    : QObject(parent)
{
}

int QTaskPlanPlayCtrlListener::OnPlayCtrlCommand(int wnd, int btnType, void*)
{
    if (btnType == kCloseBtn)
        emit SignalCloseVideo();
    else if (btnType == kEmapReturnBtn)
        emit SignalEmapReturn(wnd);
    return 0;
}
