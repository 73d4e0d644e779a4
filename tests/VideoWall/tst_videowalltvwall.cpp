// Composing walls from the video wall page: the add button runs the wizard, a new wall of the decoder with a
// fused screen is bound by dragging outputs from the decoder tree and saved, shows in the wall strip and
// reaches the wall file; a thumbnail's settings open the wizard on that wall, and a renamed wall is renamed in
// the strip.

#include <memory>

#include <QFile>
#include <QPushButton>
#include <QtTest>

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
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/videowallsite.h"
#include "TVWall/decodertreerig.h"
#include "TVWall/tvwallcanvasrig.h"

using namespace DecoderTreeRig;
using namespace TvWallRig;

class TestVideoWallTvWall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addsAFusedWallFromThePage();

private:
    int WallIndexNamed(const QString& name) const;
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
};

void TestVideoWallTvWall::init()
{
    // The decoder drives several walls, so its outputs are bound screen by screen from the decoder tree.
    m_site.reset(new VideoWallSite(true));
    QVERIFY(m_site->Ready());
    m_site->UseGroupTreeModel();
}

void TestVideoWallTvWall::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_page.reset();
    m_site.reset();
}

int TestVideoWallTvWall::WallIndexNamed(const QString& name) const
{
    VideoWallThumbnailWidget* strip = m_page->Form()->wgtVideoConfig;
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        if (strip->GetWallNameAt(i) == name)
            return i;
    }
    return -1;
}

void TestVideoWallTvWall::addsAFusedWallFromThePage()
{
    // The decoder's seeded wall goes first: the new wall takes its place in the strip.
    WallEventLog events;
    m_site->Module()->AddObserver(&events);
    m_site->Module()->DeleteVideoWall(m_site->Decoder(), 1);
    QTRY_COMPARE(events.Count(MeridLogic::EventVideoWallDeleted), 1);
    m_site->Module()->RemoveObserver(&events);

    m_site->Env().UseAsProgramFolder();
    m_page.reset(new VideoWallWidget(nullptr));
    m_page->resize(1280, 800);
    m_page->show();
    VideoWallThumbnailWidget* strip = m_page->Form()->wgtVideoConfig;
    QTRY_COMPARE(strip->GetWallCount(), 1);

    const int64_t decoder = m_site->Decoder();
    QString shot;
    bool wasTwoStep = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* wizard = qobject_cast<QtMatrxiCompositionConfigDlg*>(dialog);
        if (!wizard)
            return int(QDialog::Rejected);
        wasTwoStep = !wizard->IsSinglePage() && wizard->CurrentStep() == 1;
        QtMatrixWidgetCompostition* canvas = wizard->LayoutPage()->Canvas();
        PlaceGrid(*canvas, 2, 2, QPoint(10, 10));
        for (QWidgetNormalWnd* tile : canvas->Screens())
            tile->ScreenInfo()->bSelected = tile->ScreenInfo()->rectWnd.top() == 0;
        canvas->FuseScreens();
        wizard->BaseInfoPage()->SetTVWallName(QStringLiteral("Ops Wall"));
        wizard->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/tvwall_wizard_layout_step.png"));
        QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
        if (wizard->CurrentStep() != 2)
            return int(QDialog::Rejected);
        // Each output dragged from the decoder tree onto its screen.
        MeridComponent::GroupTreeCtrl* tree = wizard->DecoderTree()->TreeCtrl();
        if (!wizard->DecoderTree()->isVisible())
            return int(QDialog::Rejected);
        int output = 0;
        for (QWidgetNormalWnd* tile : canvas->Screens()) {
            const QModelIndex node = OutputNode(tree, decoder, QStringLiteral("Output %1").arg(++output));
            if (!node.isValid() || !DropNode(tree, node, tile))
                return int(QDialog::Rejected);
        }
        tree->expandAll();
        shot = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/tvwall_wizard_binding_step.png");
        wizard->grab().save(shot);
        QTest::mouseClick(wizard->FinishButton(), Qt::LeftButton);
        return wizard->result();
    });
    QTest::mouseClick(strip->AddButton(), Qt::LeftButton);
    QVERIFY(wasTwoStep);
    QVERIFY(QFile::exists(shot));

    // The new wall shows in the strip and is in the wall file.
    QTRY_VERIFY(WallIndexNamed(QStringLiteral("Ops Wall")) >= 0);
    MeridLogic::VideoWallSingleWall_t wall;
    int64_t device = -1;
    int layout = -1;
    QVERIFY(strip->GetWallAt(WallIndexNamed(QStringLiteral("Ops Wall")), device, layout));
    QCOMPARE(device, decoder);
    QCOMPARE(m_site->Module()->GetSingleWall(decoder, layout, wall), 0);
    QCOMPARE(wall.vecBlocks.size(), size_t(3));
    QCOMPARE(wall.vecBlocks.front().vecOutputs.size(), size_t(2));
    const auto wallFile = [&] {
        QFile file(m_site->Env().ConfigDir() + QStringLiteral("/VideoWall.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY2(wallFile().contains("Ops Wall"), wallFile().constData());

    // The thumbnail's settings open the wizard on that wall, whose decoder tree shows the wall's device only.
    int loadedScreens = -1, loadedFused = -1;
    QStringList treeNodes;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* wizard = qobject_cast<QtMatrxiCompositionConfigDlg*>(dialog);
        if (!wizard || wizard->IsSinglePage())
            return int(QDialog::Rejected);
        QtMatrixWidgetCompostition* canvas = wizard->LayoutPage()->Canvas();
        loadedScreens = canvas->Screens().size();
        loadedFused = canvas->FusedScreens().size();
        wizard->BaseInfoPage()->SetTVWallName(QStringLiteral("Ops Wall East"));
        QTest::mouseClick(wizard->NextButton(), Qt::LeftButton);
        treeNodes = ShownNodes(wizard->DecoderTree()->TreeCtrl());
        QTest::mouseClick(wizard->FinishButton(), Qt::LeftButton);
        return wizard->result();
    });
    TVThumbNail* thumbnail = strip->ThumbnailAt(WallIndexNamed(QStringLiteral("Ops Wall")));
    QVERIFY(thumbnail);
    QTest::mouseClick(thumbnail->ModifyButton(), Qt::LeftButton);
    QCOMPARE(loadedScreens, 4);
    QCOMPARE(loadedFused, 1);
    QCOMPARE(treeNodes.size(), 5);
    QCOMPARE(treeNodes.first(), QStringLiteral("192.168.1.150"));   // the decoder, added under its address
    QTRY_VERIFY(WallIndexNamed(QStringLiteral("Ops Wall East")) >= 0);
    QCOMPARE(strip->GetWallCount(), 2);
}

QTEST_MAIN(TestVideoWallTvWall)
#include "tst_videowalltvwall.moc"
