// The client starts the local NVR program of its configuration folder.
// End to end on the video-wall page: the operator opens it as the live view's "N" key does, shows the
// site decoder's 2x2 wall, opens four windows on its first screen and drops four recorder channels from the
// device tree onto them; then saves two plans of that wall, configures a plan tour of both and starts it, the
// page locked under the mask that names the plan the wall shows.
#include <QtTest>

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStandardItem>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>

#include "VideoWall/addplandlg.h"
#include "VideoWall/planmaskwidget.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/plantourconfigdlg.h"
#include "VideoWall/tvthumbnail.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"
#include "support/videowallsite.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"

namespace {
const char kDecoderName[] = "Control Room Decoder";
const char kDecoderAddress[] = "192.168.1.150";
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderAddress[] = "192.168.1.108";
const int kWallLayout = 1;
const int kChannelNode = 3;

// The site device of that name, added with the site's login unless the client has it already; its id once
// online, -1 when it does not come online.
qint64 AddSiteDevice(const char* name, const char* address)
{
    qint64 id = E2EClient::OnlineDeviceId(name);
    if (id >= 0)
        return id;
    return E2EClient::AddSiteDevice(name, address);
}

// The grab of a top-level pop-up painted over a grab of the page where it lies on the screen.
QImage WithPopup(QWidget* page, QWidget* popup)
{
    QImage shot = page->grab().toImage();
    if (popup != nullptr && popup->isVisible()) {
        QPainter painter(&shot);
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - page->mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    return shot;
}

// A drag of mime data from outside the canvas, entering, moving over and dropped at a point of its view.
bool DropOnCanvas(QGraphicsView* canvas, const QPoint& at, const QMimeData* data)
{
    QWidget* viewport = canvas->viewport();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}
} // namespace

class TestVideoWall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void fourChannelsBoundOnDecoderWall();
    void draggedChannelStaysInEveryDeviceTree();
    void droppedAlarmInputBindsNothing();
    void planTourOfTwoPlansRunsUnderMask();
    void windowsAndPlansStayOnTheDecoderAcrossRestart();

private:
    // Adds the decoder and the recorder, opens the page from the live view's key and shows the decoder's
    // wall on the canvas through the wall strip.
    void OpenPageOnDecoderWall();
    // The shown node of that channel in the wall page's device tree (null when none), and where its drag data
    // dropped on a window of the first screen was accepted, with the action the canvas took.
    // The page on the decoder's wall with four windows on its first screen, their indexes out.
    void OpenFourWindowsOnFirstScreen(QList<int>& windows);
    QStandardItem* WallTreeNode(qint64 channel) const;
    Qt::DropAction DropChannel(qint64 channel, int window);
    // Saves a plan of the shown wall through the save button and the add-plan dialog.
    void SavePlan(const QString& name);
    VideoWallWidgetForm* Ui() const { return m_page->Form(); }
    VideoWallOperateWidget* Canvas() const { return Ui()->pTVWallOperateWnd; }

    std::unique_ptr<E2EClient> m_client;
    WallEventLog m_log;
    QPointer<VideoWallWidget> m_page;
    int64_t m_decoder = -1;
    int64_t m_recorder = -1;
};

void TestVideoWall::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(TalClientApp().m_pVideoWallManager != nullptr);
    TalClientApp().m_pVideoWallManager->AddObserver(&m_log);
}

void TestVideoWall::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestVideoWall::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    if (TalClientApp().m_pVideoWallManager != nullptr)
        TalClientApp().m_pVideoWallManager->RemoveObserver(&m_log);
    m_client.reset();
}

void TestVideoWall::OpenPageOnDecoderWall()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    m_decoder = AddSiteDevice(kDecoderName, kDecoderAddress);
    QVERIFY(m_decoder > 0);
    m_recorder = AddSiteDevice(kRecorderName, kRecorderAddress);
    QVERIFY(m_recorder > 0);

    QContainManager* frame = QContainManager::Existing();
    QVERIFY(frame != nullptr);
    frame->OpenModuleByIndex(TVWALL_MODULE, 0, false);
    m_page = qobject_cast<VideoWallWidget*>(E2EClient::CurrentPage());
    QVERIFY(m_page != nullptr);
    QTRY_VERIFY(m_page->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(m_page->HasWall(m_decoder, kWallLayout), 10000);

    // The wall strip: the decoder's thumbnail shows its wall on the canvas.
    VideoWallThumbnailWidget* walls = Ui()->wgtVideoConfig;
    if (!Ui()->wgtNail->isVisible() || !walls->isVisibleTo(Ui()->wgtNail))
        QTest::mouseClick(Ui()->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(walls->isVisible());
    int thumbnail = -1;
    for (int i = 0; i < walls->GetWallCount(); ++i) {
        int64_t device = -1;
        int layout = -1;
        if (walls->GetWallAt(i, device, layout) && device == m_decoder && layout == kWallLayout)
            thumbnail = i;
    }
    QVERIFY(thumbnail >= 0);
    QTest::mouseClick(walls->ThumbnailAt(thumbnail)->ScreenLabel(), Qt::LeftButton);
    QTRY_VERIFY(walls->IsWallSelected(m_decoder, kWallLayout));
    QTRY_COMPARE(Canvas()->GetDeviceID(), m_decoder);
    QTRY_COMPARE(Canvas()->GetScreenCount(), 4);
    // The pop-up closes once the wall is shown, leaving the canvas free.
    QTRY_VERIFY(!Ui()->wgtNail->isVisible());
}

void TestVideoWall::fourChannelsBoundOnDecoderWall()
{
    OpenPageOnDecoderWall();
    if (QTest::currentTestFailed())
        return;
    VideoWallOperateWidget* canvas = Canvas();

    // Four windows on the first screen: the screen is clicked, then the four-window layout.
    const int screen = 0;
    LXGUI::StructScaleRect screenRect;
    QVERIFY(canvas->GetScreenScale(screen, screenRect));
    QTest::mouseClick(canvas->viewport(), Qt::LeftButton, Qt::NoModifier,
                      canvas->WallScaleToPixels(screenRect).center().toPoint());
    QTRY_COMPARE(canvas->GetSelectedScreenIndex(), screen);
    // The decoder tiles its screens by 1, 4, 9 or 16: only those layouts are offered.
    QTRY_VERIFY(Ui()->pLayout4Btn->isVisible() && Ui()->pLayout4Btn->isEnabled());
    QVERIFY(!Ui()->pLayout6Btn->isVisible() && !Ui()->pLayoutMxNBtn->isVisible());
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(canvas->GetWindowCount(screen), 4);
    const QList<int> windows = canvas->GetAllWindowIndexs(screen);

    // Channels 1 to 4 of the recorder dragged from the device tree, one onto each window.
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    QVERIFY(tree->isVisible());
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    QStringList expected;
    for (int n = 0; n < 4; ++n) {
        const qint64 channel = E2EClient::ChannelKey(m_recorder, 1, n);
        QVERIFY(channel > 0);
        MeridLogic::ChannelRecord record;
        QCOMPARE(devices->GetChannel(channel, record), 0);
        QStandardItem* node = nullptr;
        QTRY_VERIFY([&] {
            std::vector<QStandardItem*> items;
            tree->GetAllVisibleItem(items);
            for (QStandardItem* item : items) {
                if (item->data(MeridModel::TreeRoleNodeKind).toInt() == kChannelNode
                    && item->data(MeridModel::TreeRoleNodeId).toLongLong() == channel)
                    node = item;
            }
            return node != nullptr;
        }());
        tree->SelectItem(node);
        std::unique_ptr<QMimeData> drag(node->model()->mimeData({node->index()}));
        QVERIFY(drag != nullptr);
        const int window = windows.at(n);
        LXGUI::StructScaleRect rect;
        QVERIFY(canvas->GetWindowScale(screen, window, rect));
        const QPoint centre = canvas->WindowScaleToPixels(screen, rect).center().toPoint();
        QVERIFY(DropOnCanvas(canvas, centre, drag.get()));
        // The window shows where its picture comes from: the recorder's address and the channel's name.
        const QString source = QString::fromLatin1(kRecorderAddress) + QLatin1Char('\n')
                               + QString::fromStdString(record.m_name) + QLatin1Char('\n');
        QTRY_VERIFY2_WITH_TIMEOUT(canvas->GetWindowContentText(screen, window).startsWith(source),
                                  qPrintable(canvas->GetWindowContentText(screen, window)), 10000);
        expected << canvas->GetWindowContentText(screen, window);
    }

    // Each binding stayed with its own window.
    QCOMPARE(canvas->GetAllWindowIndexs(screen), windows);
    for (int n = 0; n < 4; ++n)
        QCOMPARE(canvas->GetWindowContentText(screen, windows.at(n)), expected.at(n));
    QCOMPARE(expected.removeDuplicates(), 0);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_videowall.png")));
}

void TestVideoWall::OpenFourWindowsOnFirstScreen(QList<int>& windows)
{
    OpenPageOnDecoderWall();
    if (QTest::currentTestFailed())
        return;
    VideoWallOperateWidget* canvas = Canvas();
    if (canvas->GetWindowCount(0) < 4) {
        QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
        QTRY_COMPARE(canvas->GetWindowCount(0), 4);
    }
    windows = canvas->GetAllWindowIndexs(0);
}

QStandardItem* TestVideoWall::WallTreeNode(qint64 channel) const
{
    std::vector<QStandardItem*> items;
    Ui()->wgtGroupTree->GetAllVisibleItem(items);
    for (QStandardItem* item : items) {
        if (item->data(MeridModel::TreeRoleNodeKind).toInt() == kChannelNode
            && item->data(MeridModel::TreeRoleNodeId).toLongLong() == channel)
            return item;
    }
    return nullptr;
}

Qt::DropAction TestVideoWall::DropChannel(qint64 channel, int window)
{
    VideoWallOperateWidget* canvas = Canvas();
    MeridComponent::GroupTreeCtrl* tree = Ui()->wgtGroupTree;
    QStandardItem* node = WallTreeNode(channel);
    if (node == nullptr)
        return Qt::IgnoreAction;
    tree->SelectItem(node);
    const QModelIndexList dragged = tree->selectionModel()->selectedIndexes();
    if (dragged.size() != 1)
        return Qt::IgnoreAction;
    std::unique_ptr<QMimeData> data(tree->model()->mimeData(dragged));
    LXGUI::StructScaleRect rect;
    if (data == nullptr || !canvas->GetWindowScale(0, window, rect))
        return Qt::IgnoreAction;
    const QPoint at = canvas->WindowScaleToPixels(0, rect).center().toPoint();
    QWidget* viewport = canvas->viewport();
    const Qt::DropActions actions = tree->model()->supportedDragActions();
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    if (!drop.isAccepted())
        return Qt::IgnoreAction;
    // The offscreen platform ends every drag at once, so its end is played here as an item view plays it
    // when the target took the data with a move: the dragged rows are removed through the view's model.
    if (drop.dropAction() == Qt::MoveAction) {
        for (const QModelIndex& index : dragged)
            tree->model()->removeRows(index.row(), 1, index.parent());
    }
    return drop.dropAction();
}

void TestVideoWall::draggedChannelStaysInEveryDeviceTree()
{
    // The live view's tab first, so that its tree shares the client's device tree with the wall page.
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(live != nullptr && live->GetRightBar() != nullptr);
    QList<int> windows;
    OpenFourWindowsOnFirstScreen(windows);
    if (QTest::currentTestFailed())
        return;
    VideoWallOperateWidget* canvas = Canvas();
    const qint64 channel = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, 5);
    QVERIFY(channel > 0);
    QTRY_VERIFY(WallTreeNode(channel) != nullptr);

    MeridLogic::ChannelRecord record;
    QCOMPARE(TalClientApp().m_pDeviceManager->GetChannel(channel, record), 0);
    QCOMPARE(DropChannel(channel, windows.at(0)), Qt::MoveAction);
    const QString source = QString::fromLatin1(kRecorderAddress) + QLatin1Char('\n')
                           + QString::fromStdString(record.m_name) + QLatin1Char('\n');
    QTRY_VERIFY2_WITH_TIMEOUT(canvas->GetWindowContentText(0, windows.at(0)).startsWith(source),
                              qPrintable(canvas->GetWindowContentText(0, windows.at(0))), 10000);

    // The channel is still in the wall page's tree, in the live view's tree and in the client's model.
    QVERIFY(WallTreeNode(channel) != nullptr);
    MeridComponent::DeviceTreeCtrl* liveTree = live->GetRightBar()->GetGroupTree();
    QVERIFY(TreeCheckBox::Find(liveTree->model(), QModelIndex(), kChannelNode, channel).isValid());
    QVERIFY(TalClientApp().m_pGroupTreeModel->GetItem(kChannelNode, channel) != nullptr);
    // And so it can be dragged again.
    QCOMPARE(DropChannel(channel, windows.at(1)), Qt::MoveAction);
    QVERIFY(WallTreeNode(channel) != nullptr);
}

void TestVideoWall::droppedAlarmInputBindsNothing()
{
    QList<int> windows;
    OpenFourWindowsOnFirstScreen(windows);
    if (QTest::currentTestFailed())
        return;
    VideoWallOperateWidget* canvas = Canvas();
    // Alarm input 1 of the recorder shares its number with the recorder's first camera.
    const qint64 input = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelAlarmInput, 0);
    const qint64 camera = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, 0);
    const qint64 other = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, 7);
    QVERIFY(input > 0 && camera > 0 && other > 0);
    QTRY_VERIFY(WallTreeNode(input) != nullptr);
    MeridLogic::ChannelRecord cameraRecord;
    QCOMPARE(TalClientApp().m_pDeviceManager->GetChannel(camera, cameraRecord), 0);
    const QString before = canvas->GetWindowContentText(0, windows.at(2));
    QVERIFY(!before.contains(QString::fromStdString(cameraRecord.m_name)));

    DropChannel(input, windows.at(2));
    // A camera dropped afterwards on the next window is bound in order after anything the input caused.
    QCOMPARE(DropChannel(other, windows.at(3)), Qt::MoveAction);
    MeridLogic::ChannelRecord otherRecord;
    QCOMPARE(TalClientApp().m_pDeviceManager->GetChannel(other, otherRecord), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        canvas->GetWindowContentText(0, windows.at(3)).contains(QString::fromStdString(otherRecord.m_name)), 10000);
    QCOMPARE(canvas->GetWindowContentText(0, windows.at(2)), before);
}

void TestVideoWall::SavePlan(const QString& name)
{
    const int saved = m_log.Count(MeridLogic::EventVideoWallPlanSaved);
    LXGUI::LXModalHook::SetDialogAnswerer([name](QDialog* dialog) {
        auto* add = qobject_cast<AddPlanDlg*>(dialog);
        if (add == nullptr)
            return int(QDialog::Rejected);
        QLineEdit* edit = add->findChild<QLineEdit*>(QStringLiteral("m_editTaskName"));
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
        return add->result();
    });
    QTest::mouseClick(Ui()->btnSavePlan, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QTRY_VERIFY(m_log.Count(MeridLogic::EventVideoWallPlanSaved) > saved);
    QCOMPARE(m_log.Last(MeridLogic::EventVideoWallPlanSaved).result, 0);
    QTRY_VERIFY(Ui()->wgtPlan->HasPlanItem(name));
}

void TestVideoWall::planTourOfTwoPlansRunsUnderMask()
{
    OpenPageOnDecoderWall();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(Ui()->btnSavePlan->isEnabled());
    const QStringList plans{QStringLiteral("Day Shift"), QStringLiteral("Night Shift")};
    for (const QString& plan : plans) {
        SavePlan(plan);
        if (QTest::currentTestFailed())
            return;
    }
    PlanThumbnailWidget* strip = Ui()->wgtPlan;

    // The tour: both plans in order, each shown for 30 seconds.
    QTRY_VERIFY(Ui()->pConfigRotationBtn->isEnabled());
    const int tourSet = m_log.Count(MeridLogic::EventVideoWallPlanTourSet);
    bool configured = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* config = qobject_cast<PlanTourConfigDlg*>(dialog);
        if (config == nullptr)
            return int(QDialog::Rejected);
        auto* stay = config->findChild<QLineEdit*>(QStringLiteral("lineEditStayTime"));
        auto* combo = config->findChild<LXGUI::LXComboBox*>(QStringLiteral("comboBox"));
        auto* add = config->findChild<QPushButton*>(QStringLiteral("btnAdd"));
        auto* table = config->findChild<QAbstractItemView*>(QStringLiteral("tabPlanTour"));
        // No tour was configured on this wall before.
        const bool empty = table->model()->rowCount() == 0;
        stay->selectAll();
        QTest::keyClicks(stay, QStringLiteral("30"));
        for (const QString& plan : plans) {
            combo->setCurrentText(plan);
            QTest::mouseClick(add, Qt::LeftButton);
        }
        configured = empty && table->model()->rowCount() == 2;
        QTest::mouseClick(config->findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
        // The dialog closes itself once the wall took the tour.
        if (!QTest::qWaitFor([config] { return !config->isVisible(); }, KorvaneTest::WaitMs(10000)))
            return int(QDialog::Rejected);
        return config->result();
    });
    QTest::mouseClick(Ui()->pConfigRotationBtn, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(configured);
    QTRY_VERIFY(m_log.Count(MeridLogic::EventVideoWallPlanTourSet) > tourSet);
    const WallEventLog::Entry tour = m_log.Last(MeridLogic::EventVideoWallPlanTourSet);
    QCOMPARE(tour.result, 0);
    QCOMPARE(tour.value, 30);
    QCOMPARE(tour.names, (std::vector<std::string>{"Day Shift", "Night Shift"}));

    // Before the tour starts the operator looks at the plan strip: both plans after the empty entry.
    QTest::mouseClick(Ui()->btnPlan, Qt::LeftButton);
    QTRY_VERIFY(strip->isVisible());
    QCOMPARE(strip->PlanItemCount(), 3);
    QCOMPARE(strip->PlanNameAt(1), plans.at(0));
    QCOMPARE(strip->PlanNameAt(2), plans.at(1));
    // Three thumbnails fit the strip: once laid out it has nothing to scroll.
    auto* stripArea = strip->findChild<QScrollArea*>();
    QVERIFY(stripArea != nullptr);
    QTRY_VERIFY(!stripArea->horizontalScrollBar()->isVisible() && !stripArea->verticalScrollBar()->isVisible());
    const QImage withStrip = WithPopup(m_page, Ui()->wgtNail);

    // Started: the mask lies over the canvas and names the plan the wall shows; the commands are locked.
    QToolButton* rotation = Ui()->pRotationControlBtn;
    QTRY_VERIFY(rotation->isEnabled());
    QTest::mouseClick(rotation, Qt::LeftButton);
    PlanMaskWidget* mask = m_page->GetPlanMaskWidget();
    QTRY_VERIFY(mask->isVisible());
    QVERIFY(rotation->isChecked());
    QVERIFY(!Ui()->wgtNail->isVisible());
    QVERIFY(!Ui()->btnPlan->isEnabled() && !Ui()->pLayout1Btn->isEnabled());
    QCOMPARE(mask->geometry(), Canvas()->rect());
    auto* shownName = mask->findChild<QLabel*>(QStringLiteral("labelShowName"));
    QVERIFY(shownName != nullptr && shownName->isVisible());
    // The wall's own report of the plan it shows now.
    const int reports = m_log.Count(MeridLogic::EventVideoWallPlanCycleChanged);
    TalClientApp().m_pVideoWallManager->GetPlanTourStatus(m_decoder, kWallLayout);
    QTRY_VERIFY(m_log.Count(MeridLogic::EventVideoWallPlanCycleChanged) > reports);
    const WallEventLog::Entry status = m_log.Last(MeridLogic::EventVideoWallPlanCycleChanged);
    QCOMPARE(status.result, 0);
    QCOMPARE(status.value, 1);
    QVERIFY(plans.contains(QString::fromStdString(status.name)));
    QTRY_COMPARE(shownName->text(), QString::fromStdString(m_log.Last(MeridLogic::EventVideoWallPlanCycleChanged).name));
    QCOMPARE(strip->PlanItemCount(), 3);

    // One picture: the page with its plan strip open, and the same page under the running tour.
    const QImage touring = m_page->grab().toImage();
    QImage both(touring.width(), withStrip.height() + touring.height(), QImage::Format_RGB32);
    both.fill(Qt::black);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, withStrip);
        painter.drawImage(0, withStrip.height(), touring);
    }
    QVERIFY(both.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_wallplan.png")));

    // The mask's stop button ends the tour and gives the controls back.
    QTest::mouseClick(mask->findChild<QPushButton*>(QStringLiteral("btnStopCycle")), Qt::LeftButton);
    QTRY_VERIFY(!mask->isVisible());
    QVERIFY(!rotation->isChecked());
    QVERIFY(Ui()->btnPlan->isEnabled());
}

// The program ends and starts again: the decoder's first screen still shows its four windows with their
// sources, as a real decoder keeps showing them, and both plans are still offered.
void TestVideoWall::windowsAndPlansStayOnTheDecoderAcrossRestart()
{
    OpenPageOnDecoderWall();
    if (QTest::currentTestFailed())
        return;
    const int screen = 0;
    QTRY_COMPARE(Canvas()->GetWindowCount(screen), 4);
    QStringList shown;
    for (const int window : Canvas()->GetAllWindowIndexs(screen))
        shown << Canvas()->GetWindowContentText(screen, window);
    QVERIFY(!shown.filter(QString::fromLatin1(kRecorderAddress)).isEmpty());

    TalClientApp().m_pVideoWallManager->RemoveObserver(&m_log);
    const QString failure = m_client->RestartAsNewProcess();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    TalClientApp().m_pVideoWallManager->AddObserver(&m_log);
    OpenPageOnDecoderWall();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(Canvas()->GetWindowCount(screen), 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QStringList now;
            for (const int window : Canvas()->GetAllWindowIndexs(screen))
                now << Canvas()->GetWindowContentText(screen, window);
            return now == shown;
        }(),
        10000);
    QTRY_VERIFY(Ui()->wgtPlan->HasPlanItem(QStringLiteral("Day Shift")));
    QVERIFY(Ui()->wgtPlan->HasPlanItem(QStringLiteral("Night Shift")));
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir()
                                                  + QStringLiteral("/e2e_newop_videowall_after_restart.png")));
}

QTEST_MAIN(TestVideoWall)
#include "tst_videowall.moc"
