/*
 * Records what the editors hand to the page and feeds pointer input to a grid widget.
 */
#include "support/timezonegriddriving.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

int FakeTimeZoneListPage::SaveTimeZone(const Nexa::AcsTimeZone_t& zone, Nexa::OperatorRight_e mode)
{
    // Both lists grow together, so one index in saved and modes belongs to one call.
    saved.append(zone);
    modes.append(mode);
    return 0;
}

namespace {

void SendMove(QWidget* grid, const QPoint& pos, Qt::MouseButtons buttons)
{
    // A move changes no button, hence NoButton; the buttons argument alone tells a drag from a
    // hover.
    QMouseEvent move(QEvent::MouseMove, pos, grid->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
}

} // namespace

void HoverGrid(QWidget* grid, const QPoint& pos)
{
    SendMove(grid, pos, Qt::NoButton);
}

void MoveHeldOnGrid(QWidget* grid, const QPoint& pos)
{
    SendMove(grid, pos, Qt::LeftButton);
}

void DragOnGrid(QWidget* grid, const QPoint& press, const QList<QPoint>& moves)
{
    HoverGrid(grid, press);
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, press);
    // With no moves the release falls on the press point, which makes a plain click.
    QPoint last = press;
    for (const QPoint& pos : moves) {
        last = pos;
        MoveHeldOnGrid(grid, pos);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, last);
}
