/*
 * Carries out a whole calibration through the real dialog, from the context menu to OK. Run
 * installs a dialog answerer and opens the menu entry; the answerer hands the dialog to Calibrate,
 * which picks the dome once and then alternates SteerDome and AddPoint for eight points. The
 * simulated dome's position links the two: SteerDome changes it, AddPoint compares it with the
 * stored point. A failing QtTest check returns only from the function it stands in, so callers ask
 * currentTestFailed() before they go on.
 */
#include "support/newcalibrationrun.h"

#include <QMouseEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "sim/simptz.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {

// sendEvent delivers to the target synchronously, whatever lies under the real cursor. "button" is
// the one that changed and "held" the state after the event: a press passes left and left, a move
// none and left, a release left and none.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QWidget* Surface(QRealPlayCtrl* video, int wnd)
{
    // The handle is an integer turned back into a widget pointer, so it must be the address of a
    // QWidget and not a native window id. A handle of 0 gives null.
    return reinterpret_cast<QWidget*>(quintptr(video->GetVideoPlayDlg()->GetWndHandle(wnd)));
}

// Drags a marker by its middle.
QPoint DragMarker(QMasterSlaveCoverWidget* marker, const QPoint& offset)
{
    const QPoint grip = marker->rect().center();
    SendMouse(marker, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseMove, grip + offset, Qt::NoButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseButtonRelease, grip + offset, Qt::LeftButton, Qt::NoButton);
    // This is the position after the release, which the caller compares with the one read before
    // the drag.
    return marker->GetCoordinatePos();
}

} // namespace

QPoint SiteDomeLocation(const char* serial)
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(serial, 0, &position);
    int pan = 0;
    int tilt = 0;
    // Converted to location units so that it can be compared directly with sx and sy of a
    // calibration point.
    Sim::PtzDomes::ToLocation(position, &pan, &tilt, nullptr);
    return QPoint(pan, tilt);
}

void MouseOnVideoWindow(QRealPlayCtrl* video, int wnd, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                        Qt::MouseButtons held)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    // The point is given on the play surface but the event goes to the pane, so it is mapped by
    // way of screen coordinates. If the surface starts 5 px below the pane's top, (10, 10) becomes
    // (10, 15).
    SendMouse(pane, type, pane->mapFromGlobal(Surface(video, wnd)->mapToGlobal(at)), button, held);
}

bool VideoPlays(QRealPlayCtrl* video)
{
    WndPlayInfo_t record;
    return video->GetWndPlayInfo(0, &record) == 0 && record.nState == 1;
}

NewCalibrationRun::NewCalibrationRun(const char* masterName, const char* domeName, const char* domeSerial)
    : m_masterName(QString::fromLatin1(masterName)), m_domeName(QString::fromLatin1(domeName)),
      m_domeSerial(domeSerial)
{
}

void NewCalibrationRun::Run(QRealRightBar* bar, const QString& screenshot)
{
    // The answerer has to be in place before the menu entry is clicked, because the dialog comes
    // up while RightClickNode is still running.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* config = qobject_cast<QMasterSlaveCfgDlgCommNew*>(dialog);
        if (config == nullptr)
            return dialog->QDialog::exec();
        m_shown = true;
        Calibrate(config, screenshot);
        // No exec() is called for this dialog here: Calibrate drives it, and its result takes the
        // place of the modal return value.
        return config->result();
    });
    QList<MenuEntry> entries;
    const bool menu = RightClickNode(bar->GetGroupTree(), m_masterName, entries, QStringLiteral("Smart Track Config"));
    // Removed before the checks, since a failing QVERIFY returns at once. The lambda holds
    // references to this call's locals and must not outlive it.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(menu);
    QVERIFY(m_shown);
}

void NewCalibrationRun::PickDome(QMasterSlaveCfgDlgCommNew* dialog)
{
    QSpComBox* picker = dialog->PlanPicker(0);
    QTest::mouseClick(picker, Qt::LeftButton);
    // The pop-up may not exist before the click, so null is ruled out before its visibility is
    // asked.
    QTRY_VERIFY(picker->GetPopupWidget() != nullptr && picker->GetPopupWidget()->isVisible());
    MeridComponent::GroupTreeCtrl* tree = picker->GetTree();
    const QModelIndex node = WaitForShownNode(tree->model(), m_domeName);
    QVERIFY(node.isValid());
    // The branches are opened before scrolling, as visualRect is empty for a row in a collapsed
    // one.
    tree->expandAll();
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QTRY_VERIFY(!picker->GetCurrentChannel().isEmpty());
}

void NewCalibrationRun::SteerDome(QMasterSlaveCfgDlgCommNew* dialog, const QPoint& offset)
{
    QRealPlayCtrl* video = dialog->Form().widget_ptzview;
    QWidget* surface = Surface(video, 0);
    QVERIFY(surface != nullptr);
    const QPoint before = SiteDomeLocation(m_domeSerial);
    const QPoint centre = surface->rect().center();
    MouseOnVideoWindow(video, 0, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    // The drag goes in two moves, half way and then all the way: for an offset of (120, 0) the
    // mouse is 60 and then 120 px right of the centre.
    MouseOnVideoWindow(video, 0, QEvent::MouseMove, centre + offset / 2, Qt::NoButton, Qt::LeftButton);
    MouseOnVideoWindow(video, 0, QEvent::MouseMove, centre + offset, Qt::NoButton, Qt::LeftButton);
    // The button stays down during this wait. The distance is the pan change plus the tilt change
    // in location units, so 80 of pan and 30 of tilt are enough.
    QTRY_VERIFY_WITH_TIMEOUT((SiteDomeLocation(m_domeSerial) - before).manhattanLength() > 100, 10000);
    // Letting go is a click of the rocker: the dome stops.
    MouseOnVideoWindow(video, 0, QEvent::MouseButtonRelease, centre + offset, Qt::LeftButton, Qt::NoButton);
    // AddPoint takes the dome's position as its reference, so the dome must be at rest before the
    // next point is added.
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->IsMoving(m_domeSerial, 0));
}

void NewCalibrationRun::AddPoint(QMasterSlaveCfgDlgCommNew* dialog, const QPoint& masterOffset,
                                 const QPoint& domeOffset)
{
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    // The count before the click is the index of the new row: with 3 rows present, the new one is
    // row 3 and the count becomes 4.
    const int row = ui.tableWidget->rowCount();
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QCOMPARE(ui.tableWidget->rowCount(), row + 1);
    QMasterSlaveCoverWidget* master = dialog->MasterMarkerOfRow(row);
    QMasterSlaveCoverWidget* dome = dialog->SlaveMarkerOfRow(row);
    QVERIFY(master != nullptr && master->isVisible() && master->IsEditable());
    QVERIFY(dome != nullptr && dome->isVisible() && dome->IsEditable());
    const QPoint masterStart = master->GetCoordinatePos();
    // A drag that leaves the marker where it was fails here, so a point is never confirmed with an
    // untouched marker.
    QVERIFY(DragMarker(master, masterOffset) != masterStart);
    const QPoint domeStart = dome->GetCoordinatePos();
    QVERIFY(DragMarker(dome, domeOffset) != domeStart);

    // The button is searched by name in the whole table, so it must belong to the one row being
    // edited. Its disappearance after the click shows that the point was taken.
    auto* ok = ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    QVERIFY(ok != nullptr);
    // Read before the click, so the stored point is compared with where the dome looked when it
    // was confirmed.
    const QPoint looking = SiteDomeLocation(m_domeSerial);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK")) == nullptr);
    QVERIFY(!master->IsEditable() && !dome->IsEditable());
    const MasterSlavePoint_t& point = dialog->CurrentGroup().points.back();
    QCOMPARE(QPoint(point.sx, point.sy), looking);
    // Added after the checks have passed, so the list holds confirmed points only.
    m_domePositions << looking;
}

void NewCalibrationRun::Calibrate(QMasterSlaveCfgDlgCommNew* dialog, const QString& screenshot)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Master Slave Config"));
    QCOMPARE(dialog->MasterNameField()->text(), m_masterName);
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);

    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    PickDome(dialog);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/10"));
    QTRY_VERIFY_WITH_TIMEOUT(VideoPlays(ui.m_pWidget) && VideoPlays(ui.widget_ptzview), 10000);
    // The lambda is called on the spot, so the macro runs it again with a fresh record on each
    // try. Steering by mouse starts only after window 0 reports bMousePtz as 1.
    QTRY_VERIFY([&] {
        WndPlayInfo_t record;
        return ui.widget_ptzview->GetWndPlayInfo(0, &record) == 0 && record.bMousePtz == 1;
    }());

    // The dome is steered right, down, left and up in turn, so each point follows a turn in
    // another direction.
    const QPoint steer[] = {QPoint(120, 0), QPoint(0, 80), QPoint(-120, 0), QPoint(0, -60)};
    const QPoint masterDrag[] = {QPoint(-150, -90), QPoint(140, -80), QPoint(120, 100), QPoint(-130, 90)};
    const QPoint domeDrag[] = {QPoint(-80, -50), QPoint(90, -40), QPoint(70, 60), QPoint(-60, 50)};
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 4; ++i) {
            SteerDome(dialog, steer[i]);
            // The second group halves the drags to get different points: the master's (-150, -90)
            // becomes (-75, -45), the dome's (-80, -50) becomes (-40, -25).
            AddPoint(dialog, masterDrag[i] / (group + 1), domeDrag[i] / (group + 1));
            if (QTest::currentTestFailed())
                return;
        }
        if (group == 0) {
            // One group of four points must leave OK disabled; it is expected to be enabled after
            // the second group.
            QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
            QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
            QCOMPARE(ui.label_index->text(), QStringLiteral("2/10"));
        }
    }
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());

    // The markers are windows of their own: the screen shows them over the videos.
    if (!screenshot.isEmpty())
        QVERIFY(GrabScreen(dialog->frameGeometry()).save(screenshot));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // The result is read once the dialog has closed, when it is final.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}
