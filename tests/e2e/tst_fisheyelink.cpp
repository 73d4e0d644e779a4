// End to end: the operator adds the site's fisheye and speed dome, opens Live View from the home page,
// calibrates the dome against the fisheye in "Smart Track Config" of the fisheye's node in the device tree
// (three points: each marker dragged on the fisheye picture, the dome steered in its own video), and saves;
// the fisheye's "Smart Track" then opens the live link window, where a rectangle on the fisheye picture
// turns the dome to the calibrated spot.

#include <memory>

#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "Fisheye/fishpicturespot.h"
#include "Fisheye/qfishcoverwidget.h"
#include "Fisheye/qfisheyelinkdlg.h"
#include "Fisheye/qfishlinkcfgdialog.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/mywait.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/fishlinkcfg.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {

const char kFisheyeName[] = "Hall Fisheye";
const char kFisheyeSerial[] = "KVFE0005";
const char kDomeName[] = "Parking Speed Dome";
const char kDomeSerial[] = "KVSD0004";

// Where the dome looks, on the scale of a position query.
QPoint DomeAt()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    int pan = 0;
    int tilt = 0;
    Sim::PtzDomes::ToLocation(position, &pan, &tilt, nullptr);
    return QPoint(pan, tilt);
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QWidget* Surface(QRealPlayCtrl* video, int wnd)
{
    return reinterpret_cast<QWidget*>(quintptr(video->GetVideoPlayDlg()->GetWndHandle(wnd)));
}

// A left-button drag over a window of the video area, between two points of its play surface.
void DragOnWindow(QRealPlayCtrl* video, int wnd, const QPoint& from, const QPoint& to, bool release)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QWidget* surface = Surface(video, wnd);
    auto at = [&](const QPoint& p) { return pane->mapFromGlobal(surface->mapToGlobal(p)); };
    SendMouse(pane, QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, at((from + to) / 2), Qt::NoButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton);
    if (release)
        SendMouse(pane, QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton);
}

void ReleaseOnWindow(QRealPlayCtrl* video, int wnd, const QPoint& at)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QWidget* surface = Surface(video, wnd);
    SendMouse(pane, QEvent::MouseButtonRelease, pane->mapFromGlobal(surface->mapToGlobal(at)), Qt::LeftButton,
              Qt::NoButton);
}

bool Plays(QRealPlayCtrl* video, int wnd)
{
    WndPlayInfo_t record;
    return video->GetWndPlayInfo(wnd, &record) == 0 && record.nState == 1;
}

} // namespace

class TestFisheyeLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void calibratedDomeFollowsTheFisheyePicture();

private:
    // What the operator does in the configuration dialog, run while it is modal.
    void Calibrate(QFishLinkCFGDialog* dialog);
    void PickDome(QSpComBox* picker);
    void SteerDome(QFishLinkCFGDialog* dialog, const QPoint& offset);
    void AddPoint(QFishLinkCFGDialog* dialog, const QPoint& markerOffset);

    std::unique_ptr<E2EClient> m_client;
    QList<FishLinkPoint_t> m_calibrated;
};

void TestFisheyeLink::initTestCase()
{
    Sim::PtzDomes::Instance()->Reset();
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestFisheyeLink::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
    Sim::PtzDomes::Instance()->Reset();
}

void TestFisheyeLink::PickDome(QSpComBox* picker)
{
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->GetPopupWidget() != nullptr && picker->GetPopupWidget()->isVisible());
    MeridComponent::GroupTreeCtrl* tree = picker->GetTree();
    const QModelIndex node = WaitForShownNode(tree->model(), QString::fromLatin1(kDomeName));
    QVERIFY(node.isValid());
    tree->expandAll();
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QTRY_VERIFY(!picker->GetCurrentChannel().isEmpty());
}

void TestFisheyeLink::SteerDome(QFishLinkCFGDialog* dialog, const QPoint& offset)
{
    QRealPlayCtrl* video = dialog->Form().widget_ptzview;
    QWidget* surface = Surface(video, 0);
    QVERIFY(surface != nullptr);
    const QPoint before = DomeAt();
    const QPoint centre = surface->rect().center();
    DragOnWindow(video, 0, centre, centre + offset, false);
    // Far enough that the calibrated positions lie well apart.
    QTRY_VERIFY_WITH_TIMEOUT((DomeAt() - before).manhattanLength() > 200, 10000);
    // A click of the rocker stops the dome.
    ReleaseOnWindow(video, 0, centre + offset);
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
}

void TestFisheyeLink::AddPoint(QFishLinkCFGDialog* dialog, const QPoint& markerOffset)
{
    QFishLinkCFGDialogForm& ui = dialog->Form();
    const int row = ui.tableWidget->rowCount();
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QCOMPARE(ui.tableWidget->rowCount(), row + 1);
    QFishCoverWidget* marker = dialog->MarkerOfRow(row);
    QVERIFY(marker != nullptr && marker->isVisible() && marker->IsEditable());

    // The marker dragged from the middle of the fisheye picture.
    const QPoint start = marker->GetCoordinatePos();
    const QPoint grip = marker->rect().center();
    SendMouse(marker, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseMove, grip + markerOffset, Qt::NoButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseButtonRelease, grip + markerOffset, Qt::LeftButton, Qt::NoButton);
    const QPoint spot = marker->GetCoordinatePos();
    QVERIFY(spot != start);
    QCOMPARE(ui.tableWidget->item(row, 1)->data(Qt::UserRole).toPoint(), spot);

    // Its OK button asks the dome where it looks.
    auto* ok = ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    QVERIFY(ok != nullptr);
    const QPoint looking = DomeAt();
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK")) == nullptr);
    QVERIFY(!marker->IsEditable());
    QCOMPARE(ui.tableWidget->item(row, 2)->data(Qt::UserRole).toPoint(), looking);
    FishLinkPoint_t point;
    point.fx = spot.x();
    point.fy = spot.y();
    point.bx = looking.x();
    point.by = looking.y();
    m_calibrated << point;
}

void TestFisheyeLink::Calibrate(QFishLinkCFGDialog* dialog)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Fisheye Link Config"));
    // The fisheye answers with its own (still empty) linkage data: the plan page stays.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->BusyOverlay()->isVisible(), 5000);
    QVERIFY(dialog->DeviceLoadSucceeded());
    QFishLinkCFGDialogForm& ui = dialog->Form();
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);

    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    QCOMPARE(dialog->PlanRowCount(), 1);
    PickDome(dialog->PlanPicker(0));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Plays(ui.m_pWidget, 0) && Plays(ui.widget_ptzview, 0), 10000);
    QTRY_VERIFY([&] {
        WndPlayInfo_t record;
        return ui.widget_ptzview->GetWndPlayInfo(0, &record) == 0 && record.bMousePtz == 1;
    }());

    const QPoint steer[] = {QPoint(150, 0), QPoint(0, 100), QPoint(-150, 0)};
    const QPoint drag[] = {QPoint(-120, -40), QPoint(110, -50), QPoint(10, 120)};
    for (int i = 0; i < 3; ++i) {
        SteerDome(dialog, steer[i]);
        AddPoint(dialog, drag[i]);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), true);

    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/fisheyelink_config.png")));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // The fisheye keeps the plan too; the dialog closes when it has answered.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestFisheyeLink::calibratedDomeFollowsTheFisheyePicture()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kFisheyeName, "192.168.1.67") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);

    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);

    // "Smart Track Config" of the fisheye's node opens the configuration dialog modally.
    bool configured = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* config = qobject_cast<QFishLinkCFGDialog*>(dialog);
        if (config == nullptr)
            return dialog->QDialog::exec();
        configured = true;
        Calibrate(config);
        return config->result();
    });
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(bar->GetGroupTree(), QString::fromLatin1(kFisheyeName), entries,
                           QStringLiteral("Smart Track Config")));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(configured);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_calibrated.size(), 3);

    // The plan is in fishlink.xml and on the fisheye.
    FishLinkInfo_t plan;
    plan.id = QString::fromLatin1(QByteArray::number(E2EClient::OnlineDeviceId(kFisheyeName)) + "$1$0$0");
    TalClientApp().m_pFishLinkCFGManage->GetLinkPlan(plan);
    QCOMPARE(plan.balls.size(), 1);
    QCOMPARE(plan.balls.at(0).points.size(), 3);
    QCOMPARE(plan.balls.at(0).points.at(1).bx, m_calibrated.at(1).bx);
    std::string xml;
    QVERIFY(Sim::Site::Instance()->FishLinkXml(kFisheyeSerial, &xml));
    const MeridLogic::FishLinkCFG_t kept = MeridLogic::FishLinkCfgFromXml(xml);
    QCOMPARE(kept.balls.size(), size_t(1));
    QCOMPARE(kept.balls.at(0).key, std::string(kDomeSerial));

    // "Smart Track" opens the live link window; a rectangle on the first calibrated spot of the fisheye
    // picture turns the dome back to where it looked then.
    QVERIFY(RightClickNode(bar->GetGroupTree(), QString::fromLatin1(kFisheyeName), entries,
                           QStringLiteral("Smart Track")));
    QPointer<QFisheyeLinkDlg> live = qobject_cast<QFisheyeLinkDlg*>(bar->GetFishLinkWnd());
    QVERIFY(live != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(live.data()));
    QTRY_COMPARE_WITH_TIMEOUT(live->GetLinkDescriptions().size(), 1, 10000);
    QRealPlayCtrl* video = live->GetMonitorDlg()->GetPlayCtrl();
    QTRY_VERIFY_WITH_TIMEOUT(Plays(video, 1), 10000);
    Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 180.0, 45.0, 1.0);
    const QPoint parked = DomeAt();
    // The stored spot lies in the square around the lens circle; on the live window's play surface it is
    // where the lens circle of the picture puts it.
    const QWidget* picture = Surface(video, 0);
    QVERIFY(picture != nullptr);
    WndPlayInfo_t fish;
    QVERIFY(video->GetWndPlayInfo(0, &fish) == 0);
    const LensCircle lens = LensCircleOf(TalClientApp().m_pRenderComponent, fish.nPlayPort);
    QVERIFY(lens.IsKnown());
    const FishLinkPoint_t& first = m_calibrated.first();
    const QPoint onPicture = LensSpotOnPicture(lens, QPoint(first.fx, first.fy));
    const QPoint spot(int(qint64(onPicture.x()) * picture->width() / 8192),
                      int(qint64(onPicture.y()) * picture->height() / 8192));
    DragOnWindow(video, 0, spot - QPoint(20, 20), spot + QPoint(20, 20), true);
    QTRY_VERIFY(DomeAt() != parked);
    // The markers and the live window read spots on the same lens square: the dome meets the first
    // calibrated position within half a degree on pan and on tilt.
    const QPoint turned = DomeAt();
    const QString where = QStringLiteral("dome at %1, %2; calibrated %3, %4")
                              .arg(turned.x())
                              .arg(turned.y())
                              .arg(first.bx)
                              .arg(first.by);
    QVERIFY2(qAbs(turned.x() - first.bx) <= 5 && qAbs(turned.y() - first.by) <= 5, qPrintable(where));
    QVERIFY(GrabScreen(live->frameGeometry()).save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/fisheyelink_live.png")));
    live->OnCloseBtmClicked();
    QTRY_VERIFY(live.isNull());
}

QTEST_MAIN(TestFisheyeLink)
#include "tst_fisheyelink.moc"
