// The client starts the local NVR program of its configuration folder.
// End to end: the operator opens the video wall page, adds a wall of 2 x 2 screens with the top two fused,
// binds the decoder's outputs by dragging them from the wizard's decoder tree, finishes, and the new wall
// shows in the page's wall strip.
#include <functional>
#include <memory>

#include <QTemporaryDir>
#include <QtTest>

#include "TVWall/decodertreerig.h"
#include "TVWall/qtmatrixcompositionbaseinfo.h"
#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qtmatrixwndcomposition.h"
#include "TVWall/qtmatrxicompositionconfigdlg.h"
#include "TVWall/qtreewidgetctrlex.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "VideoWall/tvthumbnail.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/videowallsite.h"

using namespace DecoderTreeRig;

namespace {
const char kDecoderName[] = "Hall Decoder";
const char kDecoderAddress[] = "192.168.1.150";
// The site's video-wall controller keeps one wall only, and keeps it already.
const char kControllerName[] = "Lobby Wall Controller";
const char kControllerAddress[] = "192.168.1.160";
const char kControllerModel[] = "KV-VWC2006";

VideoWallWidget* VideoWallPage()
{
    QWidget* page = E2EClient::CurrentPage();
    if (page == nullptr)
        return nullptr;
    if (auto* wall = qobject_cast<VideoWallWidget*>(page))
        return wall;
    return page->findChild<VideoWallWidget*>();
}

void ClickCanvas(QWidget* canvas, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
}

// Runs the wizard that the add button opens through the steps, which give what went wrong (empty when all
// went through); answers it with its own result then.
QString RunWizard(QAbstractButton* add, const std::function<QString(QtMatrxiCompositionConfigDlg*)>& steps)
{
    QString failure;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* wizard = qobject_cast<QtMatrxiCompositionConfigDlg*>(dialog);
        if (wizard == nullptr)
            return int(QDialog::Rejected);
        failure = steps(wizard);
        return failure.isEmpty() ? wizard->result() : int(QDialog::Rejected);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return failure;
}

int WallIndexNamed(VideoWallThumbnailWidget* strip, const QString& name)
{
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        if (strip->GetWallNameAt(i) == name)
            return i;
    }
    return -1;
}
} // namespace

class TestTvWall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void wallComposedOnThePageShowsInItsStrip();
    // Before the controller's wall is deleted below.
    void controllerWithItsWallRefusesTheFirstBinding();
    void composedWallStaysAndDeletedWallStaysDeletedAcrossRestart();

private:
    // The program ends and starts again; the video wall page opened from the home page with its wall strip.
    VideoWallWidget* RestartOnWallPage();

    QTemporaryDir m_siteDir;
    std::unique_ptr<E2EClient> m_client;
};

void TestTvWall::initTestCase()
{
    // The site's decoder drives several walls, so its outputs are bound screen by screen in the wizard.
    const QString site = VideoWallSite::MultiWallDecoderSite(m_siteDir);
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTvWall::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestTvWall::wallComposedOnThePageShowsInItsStrip()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    MeridLogic::IDeviceManager* devices = app.m_pDeviceManager;
    QVERIFY(devices != nullptr);
    const qint64 decoder = E2EClient::AddSiteDevice(kDecoderName, kDecoderAddress);
    QVERIFY(decoder >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(devices->GetDeviceType(decoder) == 7, 10000);

    // The device trees list the decoder once they have caught up with its arrival.
    QTRY_VERIFY_WITH_TIMEOUT(app.m_pGroupTreeModel != nullptr && app.m_pGroupTreeModel->GetItem(2, decoder) != nullptr,
                             10000);

    // The video wall page from the home page.
    window->GetToolBar()->ActivateTab(DEFAULTPAGE_MODULE, QString());
    auto* home = qobject_cast<HomePageDlg*>(E2EClient::CurrentPage());
    QVERIFY(home != nullptr);
    home->OnCreateModule(TVWALL_MODULE);
    VideoWallWidget* page = nullptr;
    QTRY_VERIFY((page = VideoWallPage()) != nullptr && page->isVisible());
    VideoWallThumbnailWidget* strip = page->Form()->wgtVideoConfig;
    // The wall button drops the strip of configured walls down; its add button opens the wizard.
    QTest::mouseClick(page->Form()->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(strip->AddButton()->isVisible());

    const QString name = QStringLiteral("Hall Wall");
    const QString shot = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_tvwall.png");
    const QString failure = RunWizard(strip->AddButton(), [&](QtMatrxiCompositionConfigDlg* wizard) {
        if (wizard->IsSinglePage() || wizard->CurrentStep() != 1)
            return QStringLiteral("the wizard did not open on its first step");
        wizard->show();
        QtMatrixWndComposition* layout = wizard->LayoutPage();
        QtMatrixWidgetCompostition* canvas = layout->Canvas();
        auto* addFour = layout->findChild<PixmapButtonEx*>(QStringLiteral("m_btnAdd4"));
        auto* fuse = layout->findChild<PixmapButtonEx*>(QStringLiteral("m_btnFuse"));
        if (addFour == nullptr || fuse == nullptr || !addFour->isVisible() || !fuse->isVisible())
            return QStringLiteral("the layout toolbar is not shown");

        // The 4-screen grid placed at the canvas's corner.
        QTest::mouseClick(addFour, Qt::LeftButton);
        ClickCanvas(canvas, QPoint(10, 10));
        if (canvas->Screens().size() != 4)
            return QStringLiteral("the grid placed %1 screens").arg(canvas->Screens().size());

        // The top two screens selected with Ctrl and fused.
        QList<QWidgetNormalWnd*> top;
        for (QWidgetNormalWnd* tile : canvas->Screens()) {
            if (tile->ScreenInfo()->rectWnd.top() == 0)
                top << tile;
        }
        if (top.size() != 2)
            return QStringLiteral("the grid has no top row of two");
        const QPoint mid(top[0]->width() / 2, top[0]->height() / 2);
        QTest::mouseClick(top[0], Qt::LeftButton, Qt::NoModifier, mid);
        QTest::mouseClick(top[1], Qt::LeftButton, Qt::ControlModifier, mid);
        QTest::mouseClick(fuse, Qt::LeftButton);
        if (canvas->FusedScreens().size() != 1)
            return QStringLiteral("the two screens were not fused");

        auto* edit = wizard->BaseInfoPage()->findChild<LXGUI::LXLineEdit*>();
        if (edit == nullptr)
            return QStringLiteral("no name field");
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
        if (wizard->CurrentStep() != 2 || !wizard->DecoderTree()->isVisible())
            return QStringLiteral("Next Step did not reach the binding step");

        // Each of the decoder's outputs dragged from the decoder tree onto its screen.
        MeridComponent::GroupTreeCtrl* tree = wizard->DecoderTree()->TreeCtrl();
        tree->expandAll();
        int output = 0;
        for (QWidgetNormalWnd* tile : canvas->Screens()) {
            const QModelIndex node = OutputNode(tree, decoder, QStringLiteral("Output %1").arg(++output));
            if (!node.isValid())
                return QStringLiteral("the decoder tree shows no Output %1 of the decoder but: %2")
                                .arg(output)
                                .arg(ShownNodes(tree).join(QStringLiteral(", ")));
            DropNode(tree, node, tile);
            if (tile->ScreenInfo()->nOutput != output - 1)
                return QStringLiteral("Output %1 was not bound").arg(output);
        }
        QCoreApplication::processEvents();
        if (!wizard->grab().save(shot))
            return QStringLiteral("the screenshot was not saved");
        QTest::mouseClick(wizard->FinishButton(), Qt::LeftButton);
        return wizard->result() == QDialog::Accepted ? QString() : QStringLiteral("Finish refused");
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(QFile::exists(shot));

    // The new wall shows in the page's strip, on the decoder.
    QTRY_VERIFY_WITH_TIMEOUT(WallIndexNamed(strip, name) >= 0, 10000);
    int64_t device = -1;
    int layoutId = -1;
    QVERIFY(strip->GetWallAt(WallIndexNamed(strip, name), device, layoutId));
    QCOMPARE(qint64(device), decoder);
    // Its thumbnail is shown when the operator drops the strip down.
    if (!strip->isVisible())
        QTest::mouseClick(page->Form()->btnVideoWall, Qt::LeftButton);
    TVThumbNail* thumbnail = strip->ThumbnailAt(WallIndexNamed(strip, name));
    QVERIFY(thumbnail != nullptr);
    QTRY_VERIFY(thumbnail->isVisible());
    // The strip drops down as a window of its own.
    QVERIFY(strip->window()->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_tvwall_strip.png")));
}

VideoWallWidget* TestTvWall::RestartOnWallPage()
{
    const QString failure = m_client->RestartAsNewProcess();
    if (!failure.isEmpty()) {
        qWarning("%s", qPrintable(failure));
        return nullptr;
    }
    QSingleMainDlg* window = E2EClient::MainWindow();
    if (window == nullptr)
        return nullptr;
    window->resize(1280, 800);
    window->GetToolBar()->ActivateTab(DEFAULTPAGE_MODULE, QString());
    auto* home = qobject_cast<HomePageDlg*>(E2EClient::CurrentPage());
    if (home == nullptr)
        return nullptr;
    home->OnCreateModule(TVWALL_MODULE);
    VideoWallWidget* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = VideoWallPage()) != nullptr && page->isVisible(); }, KorvaneTest::WaitMs(10000)))
        return nullptr;
    return page;
}

// As on real wall devices, the wall composed on the decoder stays after the program starts again, and the
// wall deleted from the wall controller does not come back.
void TestTvWall::composedWallStaysAndDeletedWallStaysDeletedAcrossRestart()
{
    const QString composed = QStringLiteral("Hall Wall");
    const QString seeded = QStringLiteral("Lobby 2x3");
    qint64 controller = E2EClient::OnlineDeviceId(kControllerName);
    if (controller < 0)
        controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
    VideoWallWidget* page = VideoWallPage();
    QVERIFY(page != nullptr);
    VideoWallThumbnailWidget* strip = page->Form()->wgtVideoConfig;
    QTRY_VERIFY_WITH_TIMEOUT(WallIndexNamed(strip, seeded) >= 0, 10000);
    if (!strip->isVisible())
        QTest::mouseClick(page->Form()->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(strip->isVisible());

    // The controller's wall deleted from its thumbnail, the question confirmed.
    TVThumbNail* thumbnail = strip->ThumbnailAt(WallIndexNamed(strip, seeded));
    QVERIFY(thumbnail != nullptr);
    QTRY_VERIFY(thumbnail->DeleteButton()->isVisible());
    QTest::mouseClick(thumbnail->DeleteButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(WallIndexNamed(strip, seeded) < 0, 10000);

    page = RestartOnWallPage();
    QVERIFY(page != nullptr);
    strip = page->Form()->wgtVideoConfig;
    QTRY_VERIFY_WITH_TIMEOUT(WallIndexNamed(strip, composed) >= 0, 10000);
    // Once the controller answers again, it holds no wall.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    QTRY_VERIFY_WITH_TIMEOUT(devices->IsDeviceOnline(controller), 10000);
    std::vector<MeridLogic::VideoWallSingleWall_t> walls{MeridLogic::VideoWallSingleWall_t()};
    QTRY_VERIFY_WITH_TIMEOUT(TalClientApp().m_pVideoWallManager->GetDeviceVideoWalls(controller, walls) == 0
                                 && walls.empty(),
                             10000);
    QVERIFY(WallIndexNamed(strip, seeded) < 0);
    if (!strip->isVisible())
        QTest::mouseClick(page->Form()->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(strip->isVisible());
    QVERIFY(strip->window()->grab().save(KorvaneTestEnv::ArtefactDir()
                                         + QStringLiteral("/e2e_newop_wall_after_restart.png")));
}

void TestTvWall::controllerWithItsWallRefusesTheFirstBinding()
{
    QTalClientApp& app = TalClientApp();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    const qint64 controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(app.m_pDeviceManager->GetDeviceType(controller) == 9, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.m_pGroupTreeModel->GetItem(2, controller) != nullptr, 10000);

    VideoWallWidget* page = VideoWallPage();
    QVERIFY(page != nullptr && page->isVisible());
    VideoWallThumbnailWidget* strip = page->Form()->wgtVideoConfig;
    if (!strip->AddButton()->isVisible())
        QTest::mouseClick(page->Form()->btnVideoWall, Qt::LeftButton);
    QTRY_VERIFY(strip->AddButton()->isVisible());

    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    QString refusal;
    const QString failure = RunWizard(strip->AddButton(), [&](QtMatrxiCompositionConfigDlg* wizard) {
        wizard->show();
        QtMatrixWndComposition* layout = wizard->LayoutPage();
        QtMatrixWidgetCompostition* canvas = layout->Canvas();
        // Four screens fused into one, as this controller takes them.
        QTest::mouseClick(layout->findChild<PixmapButtonEx*>(QStringLiteral("m_btnAdd4")), Qt::LeftButton);
        ClickCanvas(canvas, QPoint(10, 10));
        const QList<QWidgetNormalWnd*> tiles = canvas->Screens().values();
        if (tiles.size() != 4)
            return QStringLiteral("the grid placed %1 screens").arg(tiles.size());
        const QPoint mid(tiles[0]->width() / 2, tiles[0]->height() / 2);
        QTest::mouseClick(tiles[0], Qt::LeftButton, Qt::NoModifier, mid);
        for (int i = 1; i < tiles.size(); ++i)
            QTest::mouseClick(tiles[i], Qt::LeftButton, Qt::ControlModifier, mid);
        QTest::mouseClick(layout->findChild<PixmapButtonEx*>(QStringLiteral("m_btnFuse")), Qt::LeftButton);
        if (canvas->FusedScreens().size() != 1)
            return QStringLiteral("the screens were not fused");
        auto* edit = wizard->BaseInfoPage()->findChild<LXGUI::LXLineEdit*>();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Lobby Second"));
        QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
        if (wizard->CurrentStep() != 2)
            return QStringLiteral("Next Step did not reach the binding step");

        // The controller's first output dropped on a screen: refused there and then.
        MeridComponent::GroupTreeCtrl* tree = wizard->DecoderTree()->TreeCtrl();
        tree->expandAll();
        // The controller's outputs reach the tree a little after the controller itself.
        QModelIndex node;
        if (!QTest::qWaitFor([&] { return (node = OutputNode(tree, controller, QStringLiteral("Output 1"))).isValid(); },
                             KorvaneTest::WaitMs(10000)))
            return QStringLiteral("no Output 1 of the controller in: %1").arg(ShownNodes(tree).join(", "));
        const int shown = boxes.Shown().size();
        DropNode(tree, node, tiles[0]);
        if (boxes.Shown().size() != shown + 1)
            return QStringLiteral("the binding was not refused with a notice");
        refusal = boxes.LastText();
        for (QWidgetNormalWnd* tile : tiles) {
            if (tile->ScreenInfo()->nOutput != -1)
                return QStringLiteral("a screen was bound");
        }
        QTest::mouseClick(wizard->CancelButton(), Qt::LeftButton);
        return QString();
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(refusal.contains(QLatin1String(kControllerModel)) && refusal.contains(QStringLiteral("one video wall")),
             qPrintable(refusal));
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    app.m_pVideoWallManager->GetDeviceVideoWalls(controller, walls);
    QCOMPARE(walls.size(), size_t(1));
}

QTEST_MAIN(TestTvWall)
#include "tst_tvwall.moc"
