// End to end: the operator adds the site's kind-1 master and a speed dome, opens Live View from the home
// page, calibrates the dome against the master in "Smart Track Config" of the master's node in the device
// tree (two groups of four points: each point's markers dragged on both videos, the dome steered in its own
// video), and presses OK; the master takes the calibration and MasterSlave.xml holds it. A shorter run links
// two speed domes to the site's kind-0 master the same way, four points each on the master's picture.

#include <functional>
#include <memory>

#include <QFile>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "MasterSlave/qmasterslavecfgdlgcomm.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {

const char kMasterName[] = "Plaza Panorama";
const char kMasterSerial[] = "KVMS0012";
const char kDomeName[] = "Parking Speed Dome";
const char kDomeSerial[] = "KVSD0004";
const char kOlderMasterName[] = "Depot Overview";
const char kOlderMasterSerial[] = "KVMS0018";
const char kSecondDomeName[] = "Atrium Speed Dome";
const char kSecondDomeSerial[] = "KVSD0011";

QPoint DomeAt(const char* serial = kDomeSerial)
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(serial, 0, &position);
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

void MouseOnWindow(QRealPlayCtrl* video, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons held)
{
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    SendMouse(pane, type, pane->mapFromGlobal(Surface(video, 0)->mapToGlobal(at)), button, held);
}

bool Plays(QRealPlayCtrl* video)
{
    WndPlayInfo_t record;
    return video->GetWndPlayInfo(0, &record) == 0 && record.nState == 1;
}

// Drags a marker by its middle.
QPoint DragMarker(QMasterSlaveCoverWidget* marker, const QPoint& offset)
{
    const QPoint grip = marker->rect().center();
    SendMouse(marker, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseMove, grip + offset, Qt::NoButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseButtonRelease, grip + offset, Qt::LeftButton, Qt::NoButton);
    return marker->GetCoordinatePos();
}

} // namespace

class TestMasterSlaveCalibration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void calibrationReachesTheMasterAndTheStore();
    void olderDialogLinksTwoDomes();

private:
    void Calibrate(QMasterSlaveCfgDlgCommNew* dialog);
    void PickDome(QSpComBox* picker, const char* name = kDomeName);
    void SteerDome(QRealPlayCtrl* video, const QPoint& offset, const char* serial = kDomeSerial);
    void CalibrateOlder(QMasterSlaveCfgDlgComm* dialog);
    // Live View from the home page, "Smart Track Config" on the master's node of its device tree; the
    // calibration dialog that opens is driven by calibrate.
    template <typename Dialog>
    void RunCalibration(const char* masterName, const std::function<void(Dialog*)>& calibrate);
    void AddPoint(QMasterSlaveCfgDlgCommNew* dialog, const QPoint& masterOffset, const QPoint& domeOffset);

    std::unique_ptr<E2EClient> m_client;
    QList<QPoint> m_domePositions;
};

void TestMasterSlaveCalibration::initTestCase()
{
    Sim::PtzDomes::Instance()->Reset();
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestMasterSlaveCalibration::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
    Sim::PtzDomes::Instance()->Reset();
}

template <typename Dialog>
void TestMasterSlaveCalibration::RunCalibration(const char* masterName, const std::function<void(Dialog*)>& calibrate)
{
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);

    bool calibrated = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* config = qobject_cast<Dialog*>(dialog);
        if (config == nullptr)
            return dialog->QDialog::exec();
        calibrated = true;
        calibrate(config);
        return config->result();
    });
    QList<MenuEntry> entries;
    const bool opened =
        RightClickNode(bar->GetGroupTree(), QString::fromLatin1(masterName), entries, QStringLiteral("Smart Track Config"));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(opened);
    QVERIFY(calibrated);
}

void TestMasterSlaveCalibration::PickDome(QSpComBox* picker, const char* name)
{
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->GetPopupWidget() != nullptr && picker->GetPopupWidget()->isVisible());
    MeridComponent::GroupTreeCtrl* tree = picker->GetTree();
    const QModelIndex node = WaitForShownNode(tree->model(), QString::fromLatin1(name));
    QVERIFY(node.isValid());
    tree->expandAll();
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QTRY_VERIFY(!picker->GetCurrentChannel().isEmpty());
}

void TestMasterSlaveCalibration::SteerDome(QRealPlayCtrl* video, const QPoint& offset, const char* serial)
{
    QWidget* surface = Surface(video, 0);
    QVERIFY(surface != nullptr);
    const QPoint before = DomeAt(serial);
    const QPoint centre = surface->rect().center();
    MouseOnWindow(video, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    MouseOnWindow(video, QEvent::MouseMove, centre + offset / 2, Qt::NoButton, Qt::LeftButton);
    MouseOnWindow(video, QEvent::MouseMove, centre + offset, Qt::NoButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((DomeAt(serial) - before).manhattanLength() > 100, 10000);
    // Letting go is a click of the rocker: the dome stops.
    MouseOnWindow(video, QEvent::MouseButtonRelease, centre + offset, Qt::LeftButton, Qt::NoButton);
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->IsMoving(serial, 0));
}

void TestMasterSlaveCalibration::AddPoint(QMasterSlaveCfgDlgCommNew* dialog, const QPoint& masterOffset,
                                          const QPoint& domeOffset)
{
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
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

    auto* ok = ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    QVERIFY(ok != nullptr);
    const QPoint looking = DomeAt();
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK")) == nullptr);
    QVERIFY(!master->IsEditable() && !dome->IsEditable());
    const MasterSlavePoint_t& point = dialog->CurrentGroup().points.back();
    QCOMPARE(QPoint(point.sx, point.sy), looking);
    m_domePositions << looking;
}

void TestMasterSlaveCalibration::Calibrate(QMasterSlaveCfgDlgCommNew* dialog)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Master Slave Config"));
    QCOMPARE(dialog->MasterNameField()->text(), QString::fromLatin1(kMasterName));
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);

    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    PickDome(dialog->PlanPicker(0));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/10"));
    QTRY_VERIFY_WITH_TIMEOUT(Plays(ui.m_pWidget) && Plays(ui.widget_ptzview), 10000);
    QTRY_VERIFY([&] {
        WndPlayInfo_t record;
        return ui.widget_ptzview->GetWndPlayInfo(0, &record) == 0 && record.bMousePtz == 1;
    }());

    const QPoint steer[] = {QPoint(120, 0), QPoint(0, 80), QPoint(-120, 0), QPoint(0, -60)};
    const QPoint masterDrag[] = {QPoint(-150, -90), QPoint(140, -80), QPoint(120, 100), QPoint(-130, 90)};
    const QPoint domeDrag[] = {QPoint(-80, -50), QPoint(90, -40), QPoint(70, 60), QPoint(-60, 50)};
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 4; ++i) {
            SteerDome(dialog->Form().widget_ptzview, steer[i]);
            AddPoint(dialog, masterDrag[i] / (group + 1), domeDrag[i] / (group + 1));
            if (QTest::currentTestFailed())
                return;
        }
        if (group == 0) {
            QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
            QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
            QCOMPARE(ui.label_index->text(), QStringLiteral("2/10"));
        }
    }
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());

    // The markers are windows of their own: the screen shows them over the videos.
    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/masterslave_new_calibration.png")));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestMasterSlaveCalibration::calibrationReachesTheMasterAndTheStore()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kMasterName, "192.168.1.73") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);

    RunCalibration<QMasterSlaveCfgDlgCommNew>(kMasterName,
                                              [this](QMasterSlaveCfgDlgCommNew* dialog) { Calibrate(dialog); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_domePositions.size(), 8);

    // The master took both groups.
    MeridLogic::MasterSlaveInfo_t onMaster;
    QVERIFY(Sim::Site::Instance()->MasterSlaveCalibration(kMasterSerial, &onMaster));
    QCOMPARE(onMaster.slaveList.size(), size_t(1));
    QCOMPARE(onMaster.slaveList.front().groups.size(), size_t(2));

    // MasterSlave.xml in the configuration folder, read by a store of its own.
    QFile file(QMasterSlaveConfigManager::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QCOMPARE(xml.count("<PointPair"), 2);
    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t stored;
    const std::string master = QByteArray::number(E2EClient::OnlineDeviceId(kMasterName)).toStdString() + "$1$0$0";
    QVERIFY(reread.GetConfig(master, stored));
    QCOMPARE(stored.role, 1u);
    QCOMPARE(stored.slaveList.size(), size_t(1));
    QCOMPARE(stored.slaveList.front().sn, std::string(kDomeSerial));
    const std::vector<MasterSlavePointPair_t>& groups = stored.slaveList.front().groups;
    QCOMPARE(groups.size(), size_t(2));
    QCOMPARE(groups.at(1).index, 1u);
    QCOMPARE(groups.at(1).points.size(), size_t(4));
    QCOMPARE(QPoint(groups.at(1).points.at(2).sx, groups.at(1).points.at(2).sy), m_domePositions.at(6));
    // The client's own store holds it as a usable configuration: tracking is offered for the master.
    QVERIFY(TalClientApp().m_pMasterSlaveConfigManager->HasValidConfig(QString::fromStdString(master)));
}

void TestMasterSlaveCalibration::CalibrateOlder(QMasterSlaveCfgDlgComm* dialog)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->MasterNameField()->text(), QString::fromLatin1(kOlderMasterName));
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    PickDome(dialog->PlanPicker(0), kDomeName);
    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    QCOMPARE(dialog->PlanRowCount(), 2);
    PickDome(dialog->PlanPicker(1), kSecondDomeName);
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.comboBox->count(), 2);

    const struct
    {
        const char* serial;
        QPoint steer;
    } domes[] = {{kDomeSerial, QPoint(120, 0)}, {kSecondDomeSerial, QPoint(0, 80)}};
    const QPoint masterDrag[] = {QPoint(-150, -90), QPoint(140, -80), QPoint(120, 100), QPoint(-130, 90)};
    for (int d = 0; d < 2; ++d) {
        ui.comboBox->setCurrentIndex(d);
        QTRY_VERIFY_WITH_TIMEOUT(Plays(ui.m_pWidget) && Plays(ui.widget_ptzview), 10000);
        QTRY_VERIFY([&] {
            WndPlayInfo_t record;
            return ui.widget_ptzview->GetWndPlayInfo(0, &record) == 0 && record.bMousePtz == 1;
        }());
        for (int i = 0; i < 4; ++i) {
            if (i == 0)
                SteerDome(ui.widget_ptzview, domes[d].steer, domes[d].serial);
            const int row = ui.tableWidget->rowCount();
            QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
            QMasterSlaveCoverWidget* marker = dialog->MasterMarkerOfRow(row);
            QVERIFY(marker != nullptr && marker->isVisible() && marker->IsEditable());
            const QPoint start = marker->GetCoordinatePos();
            QVERIFY(DragMarker(marker, masterDrag[i] / (d + 1)) != start);
            auto* ok = ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
            QVERIFY(ok != nullptr);
            const QPoint looking = DomeAt(domes[d].serial);
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_VERIFY(!dialog->HasPendingPoint());
            QCOMPARE(ui.tableWidget->rowCount(), row + 1);
            const MasterSlavePoint_t& point = dialog->Slaves().at(size_t(d)).points.back();
            QCOMPARE(QPoint(point.sx, point.sy), looking);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(ui.comboBox->itemData(d, Qt::UserRole + 1).toBool(), true);
    }

    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/masterslavecfg_older.png")));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestMasterSlaveCalibration::olderDialogLinksTwoDomes()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kOlderMasterName, "192.168.1.81") >= 0);
    if (E2EClient::OnlineDeviceId(kDomeName) < 0)
        QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kSecondDomeName, "192.168.1.72") >= 0);

    RunCalibration<QMasterSlaveCfgDlgComm>(kOlderMasterName,
                                           [this](QMasterSlaveCfgDlgComm* dialog) { CalibrateOlder(dialog); });
    if (QTest::currentTestFailed())
        return;

    MeridLogic::MasterSlaveInfo_t onMaster;
    QVERIFY(Sim::Site::Instance()->MasterSlaveCalibration(kOlderMasterSerial, &onMaster));
    QCOMPARE(onMaster.slaveList.size(), size_t(2));
    QCOMPARE(onMaster.slaveList.at(1).sn, std::string(kSecondDomeSerial));

    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t stored;
    const std::string master =
        QByteArray::number(E2EClient::OnlineDeviceId(kOlderMasterName)).toStdString() + "$1$0$0";
    QVERIFY(reread.GetConfig(master, stored));
    QCOMPARE(stored.role, 0u);
    QCOMPARE(stored.wideView, 0);
    QCOMPARE(stored.slaveList.size(), size_t(2));
    for (const SlaveInfo_t& dome : stored.slaveList)
        QCOMPARE(dome.points.size(), size_t(4));
}

QTEST_MAIN(TestMasterSlaveCalibration)
#include "tst_masterslavecalibration.moc"
