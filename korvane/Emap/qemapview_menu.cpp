#include "Emap/qemapview.h"

// The map view shows its background picture only: it holds no channel or door items yet, so opening its
// channels opens none and it has no doors to report or switch.

void QEmapView::CheckDoorItems(bool& anyClosed, bool& anyOpen) const
{
    anyClosed = false;
    anyOpen = false;
}

void QEmapView::onOpenTaskView()
{
    m_taskViewOpened = true;
}

void QEmapView::onCloseTaskView()
{
    m_taskViewOpened = false;
}

void QEmapView::onOpenTvWall()
{
    m_tvWallOpened = true;
    SetTvWallVisible(true);
}

void QEmapView::onOpenAllDoor() {}

void QEmapView::onCloseAllDoor() {}
