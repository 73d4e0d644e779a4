/*
 * Plays a camera in the live view and works its fisheye menus as an operator does, then reads the
 * outcome from the window's play record and from the render component. PlayInFirstWindow comes
 * first, as the other helpers need its playing window. Dewarp picks the installation and then the
 * display mode, waiting for the record to follow each pick. Checks that fail inside the menu
 * helper end only that helper, so a caller has to ask whether the test has failed before it goes
 * on.
 */
#include "support/fisheyewindowmenu.h"

#include <functional>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidgetAction>
#include <QtTest>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "meridcomponent/grouptreectrl.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/shownnode.h"

namespace FisheyeWindowMenu {

namespace {

// The operator right-clicks the window and, in the window menu's submenu of that title, clicks the button
// the pick gives from the popup widget the submenu shows.
void ChooseFromWindowMenu(QRealPlayCtrl* video, int wnd, const QString& submenu,
                          const std::function<PixmapButtonEx*(QWidget*)>& pick)
{
    // The poll writes to these locals by reference; the timer is a local too, so no tick can come
    // after they are gone.
    bool handled = false;
    QString missing;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Acts once, and only on the window's own menu: a popup whose title is the submenu's text
        // is passed over.
        if (menu == nullptr || handled || menu->menuAction()->text() == submenu)
            return;
        // Set before anything is clicked, so that a tick arriving while the menu is still open
        // does nothing.
        handled = true;
        QMenu* inner = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == submenu && action->menu() != nullptr)
                inner = action->menu();
        }
        // On a failure the menu is closed and the reason kept in missing; the checks run after the
        // click has returned, not inside the timer's handler.
        if (inner == nullptr || !inner->menuAction()->isEnabled()) {
            missing = QStringLiteral("no enabled entry \"%1\"").arg(submenu);
            menu->close();
            return;
        }
        // The right arrow key opens the submenu of the active entry, so its widget is on screen
        // before the button in it is clicked.
        menu->setActiveAction(inner->menuAction());
        QTest::keyClick(menu, Qt::Key_Right);
        QWidget* popup = nullptr;
        for (QAction* action : inner->actions()) {
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
                popup = widgetAction->defaultWidget();
        }
        PixmapButtonEx* button = popup != nullptr ? pick(popup) : nullptr;
        if (button == nullptr || !button->isEnabled()) {
            missing = QStringLiteral("no enabled button in \"%1\"").arg(submenu);
            menu->close();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
    poll.start();
    // The poll is already running here, since the right click may not return until the menu has
    // closed.
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QTest::mouseClick(pane, Qt::RightButton, Qt::NoModifier, pane->rect().center());
    QVERIFY(handled);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The popups must be gone before the next pick, or its poll could take the old menu for the
    // new one.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

} // namespace

QRealMonitorDlg* PlayInFirstWindow(const QString& cameraName)
{
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    if (page == nullptr || page->GetRightBar() == nullptr)
        return nullptr;
    QRealPlayCtrl* video = page->GetPlayCtrl();
    auto* tree = page->GetRightBar()->GetGroupTree();
    // Three waits guard the double click and its result: the camera's node is shown, the node lies
    // under the point to be clicked, and window 0 reports playing with fisheye type 1. The page is
    // returned only when all three hold.
    const QModelIndex node = WaitForShownNode(tree->model(), cameraName, 10000);
    if (!node.isValid() || video->SetSelectedWnd(0) != 0)
        return nullptr;
    tree->scrollTo(node);
    if (!QTest::qWaitFor([&] { return tree->indexAt(tree->visualRect(node).center()) == node; },
                         KorvaneTest::WaitMs(10000)))
        return nullptr;
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    const bool playing = QTest::qWaitFor(
        [&] { return Record(video, 0).nState == 1 && video->GetRealPlayFunction()->GetFisheyeType(0) == 1; }, KorvaneTest::WaitMs(10000));
    return playing ? page : nullptr;
}

MenuAnswer TakeEntry(QRealPlayCtrl* video, int wnd, const QString& text)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    // An empty text chooses no entry, which lets a caller open the menu without taking anything
    // from it.
    return AnswerMenuOpenedBy(
        [pane] { QTest::mouseClick(pane, Qt::RightButton, Qt::NoModifier, pane->rect().center()); },
        [&text](QMenu* menu) { return text.isEmpty() ? nullptr : FindMenuEntry(menu, text); });
}

void PickInstall(QRealPlayCtrl* video, int wnd, int installType)
{
    ChooseFromWindowMenu(video, wnd, QStringLiteral("Fisheye Install"), [installType](QWidget* popup) {
        auto* install = qobject_cast<QFisheyeInstallMenu*>(popup);
        return install != nullptr ? install->Button(installType) : nullptr;
    });
}

void PickDisplayMode(QRealPlayCtrl* video, int wnd, int installType, int displayMode)
{
    ChooseFromWindowMenu(video, wnd, QStringLiteral("Fisheye View"), [installType, displayMode](QWidget* popup) {
        auto* display = qobject_cast<QFisheyeDisplayMenu*>(popup);
        // The cast gives both returns of the lambda the same type, as its deduced return type
        // requires.
        if (display == nullptr)
            return static_cast<PixmapButtonEx*>(nullptr);
        // Modes and buttons are paired by position: a mode third in GroupModes is the button at
        // index 2. A mode outside the group gives -1 and so no button, which the menu helper
        // reports as a failure.
        const int at = QFisheyeDisplayMenu::GroupModes(installType).indexOf(displayMode);
        const QList<PixmapButtonEx*> buttons = display->GroupButtons(installType);
        return at >= 0 && at < buttons.size() ? buttons.at(at) : nullptr;
    });
}

void Dewarp(QRealPlayCtrl* video, int wnd, int installType, int displayMode)
{
    PickInstall(video, wnd, installType);
    // A failed check in PickInstall returns only from the helper it is in, so the failure is asked
    // for here before the wait below.
    if (QTest::currentTestFailed())
        return;
    // The installation must have reached the record first, as the display buttons are looked up by
    // installation type.
    QTRY_VERIFY(Record(video, wnd).bFisheyeOn == 1 && Record(video, wnd).nFishInstall == installType);
    PickDisplayMode(video, wnd, installType, displayMode);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(Record(video, wnd).nFishMode, displayMode);
}

QWidget* Surface(QRealPlayCtrl* video, int wnd)
{
    // The window handle is used as the widget's address, not as a native window id.
    return reinterpret_cast<QWidget*>(quintptr(video->GetVideoPlayDlg()->GetWndHandle(wnd)));
}

QPoint OnWindow(QRealPlayCtrl* video, int wnd, const QPoint& surfacePoint)
{
    QWidget* surface = Surface(video, wnd);
    // Gives coordinates on the top-level window, for mouse events sent there instead of to the
    // surface.
    return surface->mapTo(surface->window(), surfacePoint);
}

ViewPart ViewOf(int port, int installType, int displayMode, int regionIndex)
{
    ViewPart view;
    int16_t points[320];
    int offset = 0;
    // Only the view's centre and size are kept; the points and the offset are filled for the call
    // and dropped.
    TalClientApp().m_pRenderComponent->GetFisheyePointInfo(port, installType, displayMode, regionIndex, 0, nullptr,
                                                           nullptr, nullptr, nullptr, points, 0, 0, &view.x, &view.y,
                                                           &view.width, &view.height, &offset);
    return view;
}

QString Describe(const ViewPart& view)
{
    return QStringLiteral("centre (%1, %2), %3 x %4").arg(view.x).arg(view.y).arg(view.width).arg(view.height);
}

WndPlayInfo_t Record(QRealPlayCtrl* video, int wnd)
{
    // A fresh copy on each call, so a wait has to call this again to see a change. The status of
    // the query is not passed on.
    WndPlayInfo_t record;
    video->GetWndPlayInfo(wnd, &record);
    return record;
}

} // namespace FisheyeWindowMenu
