/*
 * Plays the operator's part in master-slave calibration with synthetic mouse input and checks the
 * outcome against the simulated dome. CalibrateFromDeviceTree brings the dialog up and passes it
 * to a callback; CalibrateNewDialog can then drive it, alternating SteerDome, which turns the dome
 * and waits for it to rest, with MarkPoint, which places and confirms a marker pair. That order
 * lets the stored point be compared with a position that no longer changes.
 */
#include "support/calibrationdriving.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include <QTableWidget>

#include "Fisheye/qcalibrationcoverwidget.h"
#include "MasterSlave/qmasterslavecalibrationframe.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "sim/simptz.h"
#include "support/e2eclient.h"
#include "support/screengrab.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {

// Used twice in SteerDome, for the turn and again for the stop, so one call may wait for both.
constexpr int kSteerTimeoutMs = 10000;

// The event is delivered before this returns, so it can live on the stack. As Qt defines it, held
// is the button state after the event: it includes the left button on a press and leaves it out on
// a release.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The window handle is read back as a widget pointer, which holds only while the play area's
// handles carry widget addresses.
QWidget* Surface(QRealPlayCtrl* video, int wnd = 0)
{
    return reinterpret_cast<QWidget*>(quintptr(video->GetVideoPlayDlg()->GetWndHandle(wnd)));
}

void MouseOnWindow(QRealPlayCtrl* video, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons held)
{
    MouseOnVideoWindow(video, 0, type, at, button, held);
}

// Null means that no point awaits confirmation; MarkPoint relies on both answers.
PixmapButtonEx* PendingOk(QTableWidget* table)
{
    return table->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
}

// The record may be read only when this returns true.
bool PlayRecord(QRealPlayCtrl* video, WndPlayInfo_t* record)
{
    return video->GetWndPlayInfo(0, record) == 0;
}

} // namespace

// The pane takes the mouse for its window; at is in the window's play surface.
void MouseOnVideoWindow(QRealPlayCtrl* video, int wnd, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                        Qt::MouseButtons held)
{
    // The point goes through screen coordinates because the pane gets the event while the caller
    // counts from the play surface, and their origins may differ.
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    SendMouse(pane, type, pane->mapFromGlobal(Surface(video, wnd)->mapToGlobal(at)), button, held);
}

QPoint DomeLocation(const char* serial)
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(serial, 0, &position);
    int pan = 0;
    int tilt = 0;
    // The last output is not wanted here, hence the null pointer.
    Sim::PtzDomes::ToLocation(position, &pan, &tilt, nullptr);
    return QPoint(pan, tilt);
}

bool VideoPlays(QRealPlayCtrl* video)
{
    WndPlayInfo_t record;
    return PlayRecord(video, &record) && record.nState == 1;
}

bool SteersByMouse(QRealPlayCtrl* video)
{
    WndPlayInfo_t record;
    return PlayRecord(video, &record) && record.bMousePtz == 1;
}

QPoint DragMarker(QCalibrationCoverWidget* marker, const QPoint& offset)
{
    // Points are relative to the marker. With a 40 by 40 marker the grip is (19, 19), and an
    // offset of (-150, -90) moves to (-131, -71), outside the marker; the event still arrives
    // because it is sent to the widget directly.
    const QPoint grip = marker->rect().center();
    SendMouse(marker, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseMove, grip + offset, Qt::NoButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseButtonRelease, grip + offset, Qt::LeftButton, Qt::NoButton);
    return marker->GetCoordinatePos();
}

bool PickDome(QSpComBox* picker, const QString& name)
{
    QTest::mouseClick(picker, Qt::LeftButton);
    // The popup may not exist yet right after the click, so null is tested before visibility.
    if (!QTest::qWaitFor([&] { return picker->GetPopupWidget() != nullptr && picker->GetPopupWidget()->isVisible(); },
                         KorvaneTest::WaitMs(5000)))
        return false;
    MeridComponent::GroupTreeCtrl* tree = picker->GetTree();
    const QModelIndex node = WaitForShownNode(tree->model(), name);
    if (!node.isValid())
        return false;
    // A node under a collapsed parent has no visual rectangle, and one scrolled away lies outside
    // the viewport, so both steps come before the click.
    tree->expandAll();
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    return QTest::qWaitFor([&] { return !picker->GetCurrentChannel().isEmpty(); }, KorvaneTest::WaitMs(5000));
}

bool SteerDome(QRealPlayCtrl* video, const char* serial, const QPoint& offset)
{
    QWidget* surface = Surface(video);
    if (surface == nullptr)
        return false;
    // Read before the press, as the turn is measured from here.
    const QPoint before = DomeLocation(serial);
    const QPoint centre = surface->rect().center();
    MouseOnWindow(video, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    // The drag goes in two steps: for an offset of (120, 0), first 60 and then 120 pixels right of
    // the centre.
    MouseOnWindow(video, QEvent::MouseMove, centre + offset / 2, Qt::NoButton, Qt::LeftButton);
    MouseOnWindow(video, QEvent::MouseMove, centre + offset, Qt::NoButton, Qt::LeftButton);
    // The button stays down during the wait. The changes of pan and tilt are added up, so 70 and
    // 40 make 110 and count as turned.
    const bool turned =
        QTest::qWaitFor([&] { return (DomeLocation(serial) - before).manhattanLength() > 100; }, KorvaneTest::WaitMs(kSteerTimeoutMs));
    // Sent even when the dome did not turn, so that no drag is left open.
    MouseOnWindow(video, QEvent::MouseButtonRelease, centre + offset, Qt::LeftButton, Qt::NoButton);
    return turned && QTest::qWaitFor([&] { return !Sim::PtzDomes::Instance()->IsMoving(serial, 0); }, KorvaneTest::WaitMs(kSteerTimeoutMs));
}

// The checks return from this function only, so a caller has to ask QTest::currentTestFailed()
// before it goes on or uses domeAt.
void MarkPoint(QMasterSlaveCalibrationFrame* dialog, const char* domeSerial, const QPoint& masterOffset,
               const QPoint& domeOffset, QPoint* domeAt)
{
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    // The row count before the click is also the index of the row the click adds.
    const int row = ui.tableWidget->rowCount();
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QCOMPARE(ui.tableWidget->rowCount(), row + 1);
    QMasterSlaveCoverWidget* master = dialog->MasterMarkerOfRow(row);
    QMasterSlaveCoverWidget* dome = dialog->SlaveMarkerOfRow(row);
    QVERIFY(master != nullptr && master->isVisible() && master->IsEditable());
    QVERIFY(dome != nullptr && dome->isVisible() && dome->IsEditable());
    const QPoint masterStart = master->GetCoordinatePos();
    QVERIFY(DragMarker(master, masterOffset) != masterStart);
    const QPoint domeStart = dome->GetCoordinatePos();
    QVERIFY(DragMarker(dome, domeOffset) != domeStart);

    PixmapButtonEx* ok = PendingOk(ui.tableWidget);
    QVERIFY(ok != nullptr);
    *domeAt = DomeLocation(domeSerial);
    // The dome's location is taken just before this click, so it belongs to the moment of
    // confirmation.
    QTest::mouseClick(ok, Qt::LeftButton);
    // The button's disappearance shows that the point was accepted; only then must both markers be
    // locked.
    QTRY_VERIFY(PendingOk(ui.tableWidget) == nullptr);
    QVERIFY(!master->IsEditable() && !dome->IsEditable());
}

bool CalibrateFromDeviceTree(const QString& masterName, const std::function<bool(QDialog*)>& calibrate)
{
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    if (page == nullptr || page->GetRightBar() == nullptr)
        return false;
    bool calibrated = false;
    // The lambda holds references to calibrated and calibrate, so it must be removed before this
    // function returns.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        // For a declined dialog the qualified call runs QDialog's own exec, not an override.
        if (!calibrate(dialog))
            return dialog->QDialog::exec();
        calibrated = true;
        return dialog->result();
    });
    QList<MenuEntry> entries;
    const bool chosen = RightClickNode(page->GetRightBar()->GetGroupTree(), masterName, entries,
                                       QStringLiteral("Smart Track Config"));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return chosen && calibrated;
}

void CalibrateNewDialog(QMasterSlaveCfgDlgCommNew* dialog, const QString& masterName, const QString& domeName,
                        const char* domeSerial, QList<QPoint>* domePositions, const QString& screenshot)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Master Slave Config"));
    QCOMPARE(dialog->MasterNameField()->text(), masterName);
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);

    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    QVERIFY(PickDome(dialog->PlanPicker(0), domeName));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/10"));
    // Both videos must play, and the dome's must be in mouse mode, before a drag across it can
    // steer.
    QTRY_VERIFY_WITH_TIMEOUT(VideoPlays(ui.m_pWidget) && VideoPlays(ui.widget_ptzview), 10000);
    QTRY_VERIFY(SteersByMouse(ui.widget_ptzview));

    // The three arrays are read with the same index, one entry for each point. The steering drags
    // add up to (0, 20), so they largely cancel out over a group.
    const QPoint steer[] = {QPoint(120, 0), QPoint(0, 80), QPoint(-120, 0), QPoint(0, -60)};
    const QPoint masterDrag[] = {QPoint(-150, -90), QPoint(140, -80), QPoint(120, 100), QPoint(-130, 90)};
    const QPoint domeDrag[] = {QPoint(-80, -50), QPoint(90, -40), QPoint(70, 60), QPoint(-60, 50)};
    // The second group halves the marker offsets: (-150, -90) becomes (-75, -45). The steering
    // drags stay the same.
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 4; ++i) {
            QVERIFY(SteerDome(ui.widget_ptzview, domeSerial, steer[i]));
            QPoint looking;
            MarkPoint(dialog, domeSerial, masterDrag[i] / (group + 1), domeDrag[i] / (group + 1), &looking);
            // A failed check inside MarkPoint does not end this function by itself.
            if (QTest::currentTestFailed())
                return;
            const MasterSlavePoint_t& point = dialog->CurrentGroup().points.back();
            // The dialog's stored slave point must equal what the dome reported at the
            // confirmation.
            QCOMPARE(QPoint(point.sx, point.sy), looking);
            if (domePositions)
                *domePositions << looking;
        }
        // One group of four points is not enough for OK; the button is expected to be enabled only
        // after the second.
        if (group == 0) {
            QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
            QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
            QCOMPARE(ui.label_index->text(), QStringLiteral("2/10"));
        }
    }
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());

    // The markers are windows of their own: the screen shows them over the videos.
    if (!screenshot.isEmpty())
        QVERIFY(GrabScreen(dialog->frameGeometry()).save(screenshot));
    // The dialog must first close; its result is checked after that.
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}
