/*
 * Drives the monitoring page with mouse events in a fixed order: find the station's node, select
 * window 0, double-click the node, wait for play, click the window, wait for the unlock button.
 * Each step builds on the one before, and the first that fails ends the run with false.
 */
#include "support/monitorstationwindow.h"

#include <QAbstractButton>
#include <QtTest>

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/treecheckbox.h"

namespace {
constexpr int kDeviceNode = 2;
} // namespace

bool OpenStationInWindow0(VideoTalkMonitorWidget* monitor, qint64 station)
{
    auto* tree = monitor->findChild<MeridComponent::GroupTreeCtrl*>();
    QRealPlayCtrl* area = monitor->GetVideoArea();
    if (tree == nullptr || area == nullptr)
        return false;
    tree->expandAll();
    QModelIndex node;
    // The node is looked up anew on each poll and left in the outer variable, so the index clicked
    // below is the last one found.
    if (!QTest::qWaitFor([&] { return (node = TreeCheckBox::Shown(tree, kDeviceNode, station)).isValid(); },
                         KorvaneTest::WaitMs(10000)) ||
        area->SetSelectedWnd(0) != 0)
        return false;
    tree->scrollTo(node);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    const bool playing = QTest::qWaitFor(
        [area] {
            WndPlayInfo_t record;
            return area->GetWndPlayInfo(0, &record) == 0 && record.nState == 1;
        },
        KorvaneTest::WaitMs(10000));
    const QPoint inWindow(20, 20);
    // childAt gives the innermost child at that point, so the click is mapped into that widget's
    // own coordinates.
    QWidget* window = playing ? area->childAt(inWindow) : nullptr;
    if (window == nullptr)
        return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFrom(area, inWindow));
    auto* unlock = monitor->findChild<QAbstractButton*>(QStringLiteral("btnUnlock"));
    return unlock != nullptr && QTest::qWaitFor([unlock] { return unlock->isEnabled() && unlock->isVisible(); },
                                                KorvaneTest::WaitMs(10000));
}
