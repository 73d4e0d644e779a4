#include "support/fisheyepan.h"

#include <QCoreApplication>
#include <QWindow>
#include <QtTest>

namespace FisheyePan {

const std::vector<Pan>& Pans()
{
    static const std::vector<Pan> pans = {{"30 px right", QPoint(1, 0), 3},
                                          {"40 px up", QPoint(0, -1), 4},
                                          {"150 px left", QPoint(-1, 0), 15},
                                          {"100 px down", QPoint(0, 1), 10}};
    return pans;
}

QString PanEachWay(const Surface& surface)
{
    for (const Pan& pan : Pans()) {
        // The pointer rests on the window first, so the window knows the region under it; a window that shows
        // its buttons under the pointer gives room from its picture for them, so the middle is aimed after.
        const QSize shown = surface.size();
        QTest::mouseMove(surface.top, surface.onWindow(QPoint(shown.width() / 2, shown.height() / 2 + 4)));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QSize size = surface.size();
        const QPoint from(size.width() / 2, size.height() / 2);
        QTest::mouseMove(surface.top, surface.onWindow(from));
        QCoreApplication::processEvents();
        const FisheyeWindowMenu::ViewPart before = surface.view();
        QTest::mousePress(surface.top, Qt::LeftButton, Qt::NoModifier, surface.onWindow(from));
        for (int step = 1; step <= pan.steps; ++step)
            QTest::mouseMove(surface.top, surface.onWindow(from + pan.step * (10 * step)));
        QTest::mouseRelease(surface.top, Qt::LeftButton, Qt::NoModifier,
                            surface.onWindow(from + pan.step * (10 * pan.steps)));
        const FisheyeWindowMenu::ViewPart after = surface.view();
        // Pixels of the window to parts of the picture the view shows: the view spans the whole window.
        const bool across = pan.step.x() != 0;
        const double perPixel =
            across ? double(before.width) / size.width() : double(before.height) / size.height();
        const int moved = across ? (before.x - after.x) * pan.step.x() : (before.y - after.y) * pan.step.y();
        const bool alongThePointer =
            moved >= int(perPixel * 10 * (pan.steps - 1)) - 2 && moved <= int(perPixel * 10 * pan.steps) + 2;
        if (!alongThePointer || after.width != before.width || after.height != before.height)
            return QStringLiteral("%1: before %2, after %3, moved %4")
                .arg(QLatin1String(pan.name), FisheyeWindowMenu::Describe(before), FisheyeWindowMenu::Describe(after))
                .arg(moved);
    }
    return QString();
}

} // namespace FisheyePan
