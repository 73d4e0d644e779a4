#pragma once

#include <QList>
#include <QPoint>

#include "Fisheye/fishlinktestinput.h"
#include "RealPlayCtrl/liveplayfixture.h"

// The operator's mouse on a window of a tracking window's page, at surface pixels: a press, moves with the
// button held, a release.
inline void MouseOnWindow(QRealPlayCtrl* video, int wnd, const QList<QPoint>& path)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QWidget* surface = LivePlayFixture::Surface(video, wnd);
    auto at = [&](const QPoint& p) { return pane->mapFromGlobal(surface->mapToGlobal(p)); };
    SendMouse(pane, QEvent::MouseButtonPress, at(path.first()), Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i < path.size(); ++i)
        SendMouse(pane, QEvent::MouseMove, at(path.at(i)), Qt::NoButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseButtonRelease, at(path.last()), Qt::LeftButton, Qt::NoButton);
}
