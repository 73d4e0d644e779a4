// A composed wall and the video-wall module over the simulated site: a new wall handed over, a stored wall
// loaded back onto the canvas and applied unchanged (scaled and not), the layout question before a change
// that deletes the wall's plans, the one-wall decoder's limit and the screen numbers on the wall.

#include <memory>

#include <QtTest>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qttvwallinfo.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "VideoWall/tvthumbnail.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/videowallsite.h"
#include "tvwallcanvasrig.h"

using namespace TvWallRig;
using MeridLogic::VideoWallSingleWall_t;

namespace {

const char kDecoderName[] = "Control Room Decoder";

// The parts of a wall that make its layout: extents, screen sizes and outputs, screen by screen.
QStringList LayoutOf(const VideoWallSingleWall_t& wall)
{
    QStringList parts;
    for (const auto& block : wall.vecBlocks) {
        QString text = QStringLiteral("%1,%2-%3,%4 unit %5x%6:")
                           .arg(block.iLeft).arg(block.iTop).arg(block.iRight).arg(block.iBottom)
                           .arg(block.iUnitWidth).arg(block.iUnitHeight);
        for (const auto& output : block.vecOutputs)
            text += QStringLiteral(" %1=%2").arg(QString::fromStdString(output.strName)).arg(output.iOutput);
        parts << text;
    }
    return parts;
}

} // namespace

class TestTvWallCompose : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newWallGoesToTheModuleAsCells();
    void storedWallAppliesBackUnchanged_data();
    void storedWallAppliesBackUnchanged();
    void changedLayoutAsksAndDropsThePlans();
    void oneWallDecoderRefusesASecondWall();
    void screenIdsNeedTheFirstScreenBound();
    void smallControllerKeepsOneWall();
    void loadDropsAFusedScreenOfOneScreen();

private:
    MeridLogic::IVideoWallManager* Module() const { return m_site->Module(); }
    int64_t Decoder() const { return m_site->Decoder(); }
    QtMatrixWidgetCompostition* NewCanvas();
    // The decoder's seeded wall removed, so that it may take a new one.
    void EmptyTheDecoder();
    // Binds the screen at the cell to the decoder's output.
    void BindAt(QtMatrixWidgetCompostition* canvas, const QPoint& cell, int output);
    int ScreenAt(QtMatrixWidgetCompostition* canvas, const QPoint& cell) const;
    VideoWallSingleWall_t OnlyWall();
    // A new 2 x 2 wall of the decoder: its top two screens fused, outputs 0 to 3 row by row.
    void AddFusedWall();
    QtMatrixWidgetCompostition* LoadStored(const VideoWallSingleWall_t& wall);

    std::unique_ptr<VideoWallSite> m_site;
    WallEventLog m_events;
    std::vector<std::unique_ptr<QtMatrixWidgetCompostition>> m_canvases;
};

void TestTvWallCompose::init()
{
    // Composing new walls of the split decoder binds its outputs one by one, which only a decoder that drives
    // several walls allows; the one-wall decoder's own test keeps the site as it is.
    const bool oneWall = qstrcmp(QTest::currentTestFunction(), "oneWallDecoderRefusesASecondWall") == 0;
    m_site.reset(new VideoWallSite(!oneWall));
    QVERIFY(m_site->Ready());
    Module()->AddObserver(&m_events);
}

void TestTvWallCompose::cleanup()
{
    m_canvases.clear();
    if (m_site)
        Module()->RemoveObserver(&m_events);
    m_events.Clear();
    m_site.reset();
}

QtMatrixWidgetCompostition* TestTvWallCompose::NewCanvas()
{
    m_canvases.emplace_back(new QtMatrixWidgetCompostition);
    QtMatrixWidgetCompostition* canvas = m_canvases.back().get();
    canvas->resize(722, 578);
    canvas->show();
    return canvas;
}

void TestTvWallCompose::EmptyTheDecoder()
{
    Module()->DeleteVideoWall(Decoder(), 1);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallDeleted), 1);
    std::vector<VideoWallSingleWall_t> walls;
    Module()->GetDeviceVideoWalls(Decoder(), walls);
    QVERIFY(walls.empty());
}

int TestTvWallCompose::ScreenAt(QtMatrixWidgetCompostition* canvas, const QPoint& cell) const
{
    for (QWidgetNormalWnd* tile : canvas->Screens()) {
        if (tile->ScreenInfo()->rectWnd.topLeft() == QPoint(cell.x() * 120, cell.y() * 96))
            return tile->ScreenInfo()->nWndId;
    }
    return -1;
}

void TestTvWallCompose::BindAt(QtMatrixWidgetCompostition* canvas, const QPoint& cell, int output)
{
    const int id = ScreenAt(canvas, cell);
    QVERIFY(id >= 0);
    canvas->OnBindDevice(id, QString::fromLatin1(kDecoderName), QString::number(output + 1), Decoder(), output);
    QCOMPARE(canvas->ScreenInfo(id)->nOutput, output);
}

VideoWallSingleWall_t TestTvWallCompose::OnlyWall()
{
    std::vector<VideoWallSingleWall_t> walls;
    Module()->GetDeviceVideoWalls(Decoder(), walls);
    return walls.size() == 1 ? walls.front() : VideoWallSingleWall_t();
}

void TestTvWallCompose::AddFusedWall()
{
    EmptyTheDecoder();
    QtMatrixWidgetCompostition* canvas = NewCanvas();
    PlaceGrid(*canvas, 2, 2, QPoint(0, 0));
    for (QWidgetNormalWnd* tile : canvas->Screens())
        tile->ScreenInfo()->bSelected = tile->ScreenInfo()->rectWnd.top() == 0;
    canvas->FuseScreens();
    QCOMPARE(canvas->FusedScreens().size(), 1);
    canvas->SetBindMode(true);
    BindAt(canvas, QPoint(0, 0), 0);
    BindAt(canvas, QPoint(1, 0), 1);
    BindAt(canvas, QPoint(0, 1), 2);
    BindAt(canvas, QPoint(1, 1), 3);
    QVERIFY(canvas->IsFusedScreensBound());
    QVERIFY(canvas->ApplyComposition(QStringLiteral("Wall A"), true, true));
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 1);
}

QtMatrixWidgetCompostition* TestTvWallCompose::LoadStored(const VideoWallSingleWall_t& wall)
{
    QTTVWALL_INFO info;
    if (!TVThumbNail::BuildTVWallInfo(Decoder(), wall, info))
        return nullptr;
    QtMatrixWidgetCompostition* canvas = NewCanvas();
    canvas->LoadComposition(info, wall.iLayoutID);
    return canvas;
}

void TestTvWallCompose::newWallGoesToTheModuleAsCells()
{
    AddFusedWall();
    const auto added = m_events.Last(MeridLogic::EventVideoWallAdded);
    QCOMPARE(added.result, 0);
    QCOMPARE(added.device, Decoder());
    QCOMPARE(added.name, std::string("Wall A"));

    const VideoWallSingleWall_t wall = OnlyWall();
    QCOMPARE(wall.iLayoutID, added.layout);
    QVERIFY(wall.bEnable);
    QCOMPARE(wall.iReserved1, 42);
    QCOMPARE(wall.iReserved2, 44);
    // The fused screen first, one cell per member and an output per member; then the single screens.
    QCOMPARE(LayoutOf(wall), QStringList({QStringLiteral("0,0-1,0 unit 1x1: 1=0 2=1"),
                                          QStringLiteral("0,1-0,1 unit 1x1: 3=2"),
                                          QStringLiteral("1,1-1,1 unit 1x1: 4=3")}));
    QCOMPARE(wall.iRows, 2);
    QCOMPARE(wall.iColumns, 2);
    for (const auto& block : wall.vecBlocks)
        QVERIFY(!block.strCompositeID.empty());
}

void TestTvWallCompose::storedWallAppliesBackUnchanged_data()
{
    QTest::addColumn<bool>("large");
    QTest::newRow("not scaled") << false;
    QTest::newRow("scaled") << true;
}

void TestTvWallCompose::storedWallAppliesBackUnchanged()
{
    QFETCH(bool, large);
    if (large) {
        // Seven rows: the wizard's record is scaled to sixths of the wall.
        EmptyTheDecoder();
        VideoWallSingleWall_t wall;
        wall.strName = "Tall";
        wall.bEnable = true;
        MeridLogic::VideoWallBlock_t top, low;
        top.strName = "Top";
        top.vecOutputs = {{"1", 0}};
        low.strName = "Low";
        low.iLeft = low.iRight = 1;
        low.iTop = low.iBottom = 6;
        low.vecOutputs = {{"2", 1}};
        wall.vecBlocks = {top, low};
        Module()->AddVideoWall(Decoder(), wall);
        QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 1);
    } else {
        AddFusedWall();
    }
    const VideoWallSingleWall_t stored = OnlyWall();
    QtMatrixWidgetCompostition* canvas = LoadStored(stored);
    QVERIFY(canvas);
    QVERIFY(canvas->IsEditMode());
    QCOMPARE(canvas->WallId(), stored.iLayoutID);
    if (large) {
        QCOMPARE(canvas->minimumHeight(), int(576 * 7 / 6.0f));
        QVERIFY(ScreenAt(canvas, QPoint(1, 6)) >= 0);
    } else {
        // Renumbered row by row before the fused screen took its members.
        QCOMPARE(canvas->Screens().keys(), QList<int>({0, 1, 2, 3}));
        QCOMPARE(canvas->FusedScreens().size(), 1);
        const QTCONNECTWND_INFO fused = canvas->FusedScreens().first();
        QCOMPARE(fused.rectWnd, QRect(0, 0, 240, 96));
        QCOMPARE(QList<int>({fused.nWndIds[0], fused.nWndIds[1]}), QList<int>({0, 1}));
    }
    // Every binding came back with the whole device id.
    for (QWidgetNormalWnd* tile : canvas->Screens())
        QCOMPARE(QByteArray(tile->ScreenInfo()->szDeviceId), QByteArray::number(qint64(Decoder())));

    // The record written back from the canvas holds the same screens where they are.
    QTTVWALL_INFO saved;
    canvas->SaveComposition(saved);
    QCOMPARE(saved.mapScreens.size(), canvas->Screens().size());
    QtMatrixWidgetCompostition* again = NewCanvas();
    again->resize(canvas->size());
    saved.fRatioX = saved.fRatioY = 1.0f;
    again->LoadComposition(saved, stored.iLayoutID);
    for (QWidgetNormalWnd* tile : canvas->Screens())
        QCOMPARE(RectOf(*again, tile->ScreenInfo()->nWndId), tile->ScreenInfo()->rectWnd);

    // Applied unchanged: no question, and the module's wall is the same.
    m_site->Env().Boxes().Clear();
    QVERIFY(canvas->ApplyComposition(QString::fromStdString(stored.strName), true, true));
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 1);
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
    QCOMPARE(m_events.Last(MeridLogic::EventVideoWallModified).value, 0);
    QVERIFY(!canvas->IsEditMode());
    QCOMPARE(LayoutOf(OnlyWall()), LayoutOf(stored));
}

void TestTvWallCompose::changedLayoutAsksAndDropsThePlans()
{
    AddFusedWall();
    const VideoWallSingleWall_t stored = OnlyWall();
    Module()->SavePlan(Decoder(), stored.iLayoutID, "Morning");
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallPlanSaved), 1);

    QtMatrixWidgetCompostition* canvas = LoadStored(stored);
    QVERIFY(canvas);
    PlaceGrid(*canvas, 1, 1, QPoint(250, 10));   // a fifth screen, right of the wall
    QCOMPARE(canvas->Screens().size(), 5);
    const QString question = QStringLiteral("The video wall layout has been modified, so video wall plans will be "
                                            "deleted. Are you sure to modify the video wall?");

    m_site->Env().Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QVERIFY(!canvas->ApplyComposition(QStringLiteral("Wall A"), true, true));
    QCOMPARE(m_site->Env().Boxes().LastText(), question);
    QVERIFY(canvas->IsEditMode());
    QTest::qWait(50);
    QCOMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 0);

    m_site->Env().Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    QVERIFY(canvas->ApplyComposition(QStringLiteral("Wall A"), true, true));
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 1);
    QCOMPARE(m_events.Last(MeridLogic::EventVideoWallModified).value, 3);   // plans to delete, and deleted
    QCOMPARE(OnlyWall().vecBlocks.size(), size_t(4));

    Module()->GetPlanNames(Decoder(), stored.iLayoutID);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallPlanNamesLoaded), 1);
    QVERIFY(m_events.Last(MeridLogic::EventVideoWallPlanNamesLoaded).names.empty());
}

void TestTvWallCompose::oneWallDecoderRefusesASecondWall()
{
    // The decoder keeps its seeded wall and drives it as a whole: none of its outputs is bound to a screen,
    // on a new wall nor on its own.
    const VideoWallSingleWall_t stored = OnlyWall();
    QtMatrixWidgetCompostition* canvas = NewCanvas();
    PlaceGrid(*canvas, 1, 1, QPoint(0, 0));
    canvas->SetBindMode(true);
    const int screen = ScreenAt(canvas, QPoint(0, 0));
    canvas->OnBindDevice(screen, QString::fromLatin1(kDecoderName), QStringLiteral("1"), Decoder(), 0);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("The maximum VideoWall number of NDC is 1!"));
    QVERIFY(!canvas->ScreenInfo(screen)->szDeviceId[0]);

    QtMatrixWidgetCompostition* own = LoadStored(stored);
    QVERIFY(own);
    own->SetBindMode(true);
    const QByteArray before(own->ScreenInfo(0)->szName);
    own->OnBindDevice(0, QString::fromLatin1(kDecoderName), QStringLiteral("4"), Decoder(), 3);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("One decode device can only binded to one screen!"));
    QCOMPARE(QByteArray(own->ScreenInfo(0)->szName), before);

    // Its wall saved back is no longer edited: handed over again it would be a second wall, which is refused.
    QVERIFY(own->ApplyComposition(QString::fromStdString(stored.strName), true, true));
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 1);
    QVERIFY(!own->ApplyComposition(QStringLiteral("Second"), true, true));
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("The maxinum VideoWall number of NDC is 1!"));
    QTest::qWait(50);
    QCOMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 0);
}

void TestTvWallCompose::screenIdsNeedTheFirstScreenBound()
{
    auto* module = dynamic_cast<MeridLogic::CVideoWallManager*>(Module());
    QVERIFY(module);
    QtMatrixWidgetCompostition* canvas = NewCanvas();
    PlaceGrid(*canvas, 1, 2, QPoint(0, 0));
    canvas->SetBindMode(true);
    BindAt(canvas, QPoint(1, 0), 1);   // the second screen only
    QCOMPARE(canvas->ShowScreenId(true), 0);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("First please bind decode device correctly!"));
    QVERIFY(!module->ScreenIdsShown(Decoder()));

    BindAt(canvas, QPoint(0, 0), 0);
    QCOMPARE(canvas->ShowScreenId(true), 0);
    QVERIFY(module->ScreenIdsShown(Decoder()));
    QCOMPARE(canvas->ShowScreenId(false), 0);
    QVERIFY(!module->ScreenIdsShown(Decoder()));
}

void TestTvWallCompose::smallControllerKeepsOneWall()
{
    // The site's controller is neither the large model nor the single-wall one, and already keeps a wall:
    // the first binding of a new wall to it is refused, naming the controller's own model.
    const int64_t controller = m_site->Controller();
    std::vector<VideoWallSingleWall_t> kept;
    Module()->GetDeviceVideoWalls(controller, kept);
    QCOMPARE(kept.size(), size_t(1));
    QtMatrixWidgetCompostition* canvas = NewCanvas();
    PlaceGrid(*canvas, 1, 2, QPoint(0, 0));
    for (QWidgetNormalWnd* tile : canvas->Screens())
        tile->ScreenInfo()->bSelected = true;
    canvas->FuseScreens();
    canvas->SetBindMode(true);
    auto bindAll = [&] {
        int output = 0;
        for (QWidgetNormalWnd* tile : canvas->Screens()) {
            canvas->OnBindDevice(tile->ScreenInfo()->nWndId, QStringLiteral("Lobby Wall Controller"),
                                 QStringLiteral("Output %1").arg(output + 1), controller, output);
            ++output;
        }
    };
    const int boxes = m_site->Env().Boxes().Shown().size();
    bindAll();
    QCOMPARE(m_site->Env().Boxes().Shown().size(), boxes + 2);
    const QString refusal = m_site->Env().Boxes().LastText();
    QVERIFY2(refusal.contains(QStringLiteral("KV-VWC2006")) && refusal.contains(QStringLiteral("keeps one video wall only")),
             qPrintable(refusal));
    QVERIFY(!refusal.contains(QStringLiteral("KV-VWC2000")));
    for (QWidgetNormalWnd* tile : canvas->Screens())
        QCOMPARE(tile->ScreenInfo()->nOutput, -1);

    // Without its wall the controller takes the bindings; a wall that reaches it before Finish still stops
    // the apply, with the same notice.
    Module()->DeleteVideoWall(controller, kept.front().iLayoutID);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallDeleted), 1);
    bindAll();
    QVERIFY(canvas->IsFusedScreensBound());
    Module()->AddVideoWall(controller, kept.front());
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 1);
    QVERIFY(!canvas->ApplyComposition(QStringLiteral("Second Lobby"), true, false));
    QCOMPARE(m_site->Env().Boxes().LastText(), refusal);
    QCOMPARE(canvas->ShowScreenId(true), 0);
    QVERIFY(m_site->Env().Boxes().LastText().contains(QStringLiteral("do not support showing or hiding screen IDs")));
    QTest::qWait(50);
    QCOMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 1);
}

void TestTvWallCompose::loadDropsAFusedScreenOfOneScreen()
{
    QTTVWALL_INFO info;
    QTSCREENTSHOW_INFO screen;
    screen.nWndId = 0;
    screen.rectRatio = QRectF(0.0, 0.0, 120.0 / 722, 96.0 / 578);
    info.mapScreens.insert(0, screen);
    QTCONNECTWND_INFO fused;
    fused.nWndId = 5;
    fused.rectRatio = QRectF(0.0, 0.0, 240.0 / 722, 96.0 / 578);   // its second screen is gone
    info.mapConnectWnds.insert(5, fused);
    QtMatrixWidgetCompostition* canvas = NewCanvas();
    canvas->LoadComposition(info, 3);
    QCOMPARE(canvas->Screens().size(), 1);
    QVERIFY(canvas->FusedScreens().isEmpty());
    QCOMPARE(canvas->ScreenInfo(0)->nCoalitionId, -1);
    QCOMPARE(canvas->GetScreenCount(), 1);
}

QTEST_MAIN(TestTvWallCompose)
#include "tst_tvwallcompose.moc"
