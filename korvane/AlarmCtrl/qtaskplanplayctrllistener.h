#pragma once

#include <QObject>

#include "RealPlayCtrl/iplayctrllistener.h"

// Turns the close button (6) of a live window into SignalCloseVideo and the e-map return button (42) into
// SignalEmapReturn with the window; everything else a video area reports is ignored.
class QTaskPlanPlayCtrlListener : public QObject, public IPlayCtrlListener
{
    Q_OBJECT
public:
    explicit QTaskPlanPlayCtrlListener(QObject* parent = nullptr);

    int OnClick(int, int, int, void*) override { return 0; }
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
    void SignalCloseVideo();
    void SignalEmapReturn(int wnd);
};
