#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

#include "ACS/ACSAuthorityManager/timezonepanelhost.h"

// The time-zone page as the editors see it (the parent of their parent): it keeps what Save hands over
// and counts the requests to show the current zone again; the test emits its signal as the page does.
class FakeTimeZoneListPage : public QWidget, public TimeZonePanelHost
{
    Q_OBJECT
public:
    int SaveTimeZone(const Nexa::AcsTimeZone_t& zone, Nexa::OperatorRight_e mode) override;
    void ShowCurrentTimeZone() override { ++shownCurrent; }

    QList<Nexa::AcsTimeZone_t> saved;
    QList<Nexa::OperatorRight_e> modes;
    int shownCurrent = 0;

signals:
    void TimeZoneSpecialDayWidgetShow();
};

// The pointer over the grid without a button, as the hover sees it.
void HoverGrid(QWidget* grid, const QPoint& pos);
// The pointer moved with the left button held.
void MoveHeldOnGrid(QWidget* grid, const QPoint& pos);
// Hovers and presses at press, moves to each point with the left button held, releases at the last.
void DragOnGrid(QWidget* grid, const QPoint& press, const QList<QPoint>& moves);
