// The wall thumbnails and their strip against the simulated split decoder and wall controller: the walls
// drawn in miniature, a click choosing a wall, the delete question and the strip's list of walls.

#include <algorithm>
#include <memory>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "TVWall/qttvwallinfo.h"
#include "VideoWall/tvthumbnail.h"
#include "View/Common/pixmapbuttonex.h"
#include "VideoWall/videowallmetatypes.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/korvanetestenv.h"
#include "support/videowallsite.h"

class TestVideoWallThumbnail : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wallsDrawnInMiniature();
    void compositionRecordMarksJoinedScreens();
    void clickChoosesWallAndClosesPopup();
    void disabledMiniatureIgnoresClicks();
    void deleteAsksOnThePage();
    void deleteRefusedWithoutWallRight();
    void stripListOperations();
    void pageStripLook();

private:
    std::unique_ptr<VideoWallSite> m_site;
    // The miniature as drawn: a white label so the screen lines stand out.
    static QImage Miniature(TVThumbNail& thumb);
};

namespace {

const QColor kLine(19, 19, 20);

// A block of the wall's grid from its inclusive cell extent, its screen size in cells and one output per screen.
MeridLogic::VideoWallBlock_t Block(const char* name, int left, int top, int right, int bottom, int unitWidth,
                                   int unitHeight, std::vector<MeridLogic::VideoWallOutput_t> outputs)
{
    MeridLogic::VideoWallBlock_t block;
    block.strName = name;
    block.iLeft = left;
    block.iTop = top;
    block.iRight = right;
    block.iBottom = bottom;
    block.iUnitWidth = unitWidth;
    block.iUnitHeight = unitHeight;
    block.vecOutputs = std::move(outputs);
    return block;
}

} // namespace

void TestVideoWallThumbnail::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    RegisterVideoWallMetaTypes();
}

void TestVideoWallThumbnail::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_site.reset();
}

QImage TestVideoWallThumbnail::Miniature(TVThumbNail& thumb)
{
    thumb.ScreenLabel()->setAutoFillBackground(true);
    QPalette palette = thumb.ScreenLabel()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    thumb.ScreenLabel()->setPalette(palette);
    return thumb.ScreenLabel()->grab().toImage();
}

void TestVideoWallThumbnail::wallsDrawnInMiniature()
{
    // The decoder's 2x2 wall of single-cell screens on the 180 x 90 miniature: screens of 90 x 45.
    TVThumbNail decoder;
    decoder.SetWallInfo(m_site->Decoder(), 1, true);
    decoder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&decoder));
    QCOMPARE(decoder.ScreenLabel()->size(), QSize(180, 90));
    QVERIFY(!decoder.GetWallName().isEmpty());
    const QImage image = Miniature(decoder);
    struct Probe { int x, y; bool line; };
    const Probe probes[] = {
        {0, 20, true}, {90, 20, true}, {90, 70, true}, {40, 0, true}, {40, 45, true}, {130, 45, true},
        // The outer screens keep their right and bottom sides on the miniature's last column and row.
        {179, 20, true}, {179, 70, true}, {40, 89, true}, {130, 89, true},
        {40, 20, false}, {130, 70, false}, {45, 60, false}, {178, 20, false}, {40, 88, false},
    };
    for (const Probe& p : probes)
        QVERIFY2((QColor(image.pixel(p.x, p.y)) == kLine) == p.line, qPrintable(QStringLiteral("%1,%2").arg(p.x).arg(p.y)));

    // The controller's wall is drawn from its own blocks: some line inside, not the decoder's picture.
    TVThumbNail controller;
    controller.SetWallInfo(m_site->Controller(), 1, true);
    controller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controller));
    const QImage other = Miniature(controller);
    QCOMPARE(QColor(other.pixel(0, 20)), kLine);
    QVERIFY(other != image);

    // A block of several screens keeps each screen's outline: the top block of two single-cell screens
    // has the line between them, the controller-style big screen below (one screen of 2 x 1 cells) has none.
    MeridLogic::VideoWallSingleWall_t blockWall;
    blockWall.strName = "Blocks";
    blockWall.bEnable = true;
    blockWall.vecBlocks = {Block("Top", 0, 0, 1, 0, 1, 1, {{"Output 1", 0}, {"Output 2", 1}}),
                           Block("Bottom", 0, 1, 1, 1, 2, 1, {{"Output 3", 2}})};
    std::vector<MeridLogic::VideoWallSingleWall_t> before;
    m_site->Module()->GetDeviceVideoWalls(m_site->Decoder(), before);
    m_site->Module()->AddVideoWall(m_site->Decoder(), blockWall);
    std::vector<MeridLogic::VideoWallSingleWall_t> after;
    QTRY_VERIFY((m_site->Module()->GetDeviceVideoWalls(m_site->Decoder(), after), after.size() == before.size() + 1));
    MeridLogic::VideoWallSingleWall_t stored;
    QCOMPARE(m_site->Module()->GetVideoWallInfo(m_site->Decoder(), after.back().iLayoutID, stored), 0);
    QCOMPARE(int(stored.vecBlocks.size()), 2);
    QCOMPARE(stored.vecBlocks[0].iUnitWidth, 1);
    QCOMPARE(stored.vecBlocks[1].iUnitWidth, 2);
    TVThumbNail blocks;
    blocks.SetWallInfo(m_site->Decoder(), after.back().iLayoutID, true);
    blocks.show();
    QVERIFY(QTest::qWaitForWindowExposed(&blocks));
    const QImage blockImage = Miniature(blocks);
    QVERIFY(blocks.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/videowall_thumbnail_blocks.png")));
    const Probe blockProbes[] = {
        {0, 20, true}, {179, 20, true}, {40, 0, true}, {130, 0, true}, {40, 45, true}, {130, 45, true},
        {90, 10, true}, {90, 20, true}, {90, 40, true},
        {0, 70, true}, {179, 70, true}, {40, 89, true}, {130, 89, true},
        {89, 20, false}, {91, 20, false}, {90, 60, false}, {90, 70, false}, {90, 80, false},
    };
    for (const Probe& p : blockProbes)
        QVERIFY2((QColor(blockImage.pixel(p.x, p.y)) == kLine) == p.line,
                 qPrintable(QStringLiteral("blocks %1,%2").arg(p.x).arg(p.y)));

    // A wall the module does not know draws nothing.
    TVThumbNail unknown;
    unknown.SetWallInfo(m_site->Decoder(), 77, true);
    unknown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unknown));
    const QImage blank = Miniature(unknown);
    for (int x = 0; x < blank.width(); x += 7)
        for (int y = 0; y < blank.height(); y += 5)
            QVERIFY(QColor(blank.pixel(x, y)) != kLine);
}

void TestVideoWallThumbnail::compositionRecordMarksJoinedScreens()
{
    // Three blocks: two single-cell screens side by side, a lone screen right of them, and below them one big
    // screen of 2 x 2 cells.
    MeridLogic::VideoWallSingleWall_t wall;
    wall.strName = "Marks";
    wall.bEnable = true;
    wall.vecBlocks = {Block("Pair", 0, 0, 1, 0, 1, 1, {{"Output 1", 0}, {"Output 2", 1}}),
                      Block("Lone", 2, 0, 2, 0, 1, 1, {{"Output 3", 2}}),
                      Block("Big", 1, 1, 2, 2, 2, 2, {{"Output 4", 3}})};

    // The wall controller marks the screens of its joined block; a decoder marks none. A block of one screen
    // is never marked.
    const struct
    {
        const char* device;
        int64_t id;
        int joined;
    } devices[] = {{"controller", m_site->Controller(), 1}, {"decoder", m_site->Decoder(), -1}};
    for (const auto& d : devices) {
        QTTVWALL_INFO info;
        QVERIFY2(TVThumbNail::BuildTVWallInfo(d.id, wall, info), d.device);
        QCOMPARE(info.mapScreens.keys(), QList<int>({0, 1, 100, 200}));
        QCOMPARE(info.mapScreens[0].nCoalitionId, d.joined);
        QCOMPARE(info.mapScreens[1].nCoalitionId, d.joined);
        QCOMPARE(info.mapScreens[100].nCoalitionId, -1);
        QCOMPARE(info.mapScreens[200].nCoalitionId, -1);
        QCOMPARE(info.mapScreens[200].rectRatio, QRectF(120.0 / 721.0, 96.0 / 577.0, 240.0 / 721.0, 192.0 / 577.0));
        // Only the block of two screens has a joined-block record.
        QCOMPARE(info.mapConnectWnds.keys(), QList<int>({0}));
        QCOMPARE(info.mapConnectWnds[0].nCount, 2);
    }
}

void TestVideoWallThumbnail::clickChoosesWallAndClosesPopup()
{
    QWidget popup;
    auto* strip = new VideoWallThumbnailWidget(&popup);
    (new QHBoxLayout(&popup))->addWidget(strip);
    strip->AddWall(m_site->Decoder(), 1, true);
    strip->AddWall(m_site->Controller(), 1, true);
    popup.resize(800, 170);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    strip->SelectAt(0);
    QSignalSpy shown(strip, &VideoWallThumbnailWidget::SignalTVWallShow);

    TVThumbNail* second = strip->ThumbnailAt(1);
    QTest::mouseClick(second->ScreenLabel(), Qt::LeftButton);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).value<int64_t>(), m_site->Controller());
    QCOMPARE(shown.at(0).at(1).toInt(), 1);
    QCOMPARE(shown.at(0).at(2).toString(), second->GetWallName());
    QVERIFY(!strip->IsSelectedAt(0));
    QVERIFY(strip->IsSelectedAt(1));
    QVERIFY(!popup.isVisible());
    // The selected thumbnail wears the bright frame.
    QCOMPARE(QColor(second->grab().toImage().pixel(0, 60)), QColor(0x05, 0x69, 0xFF));
    QCOMPARE(QColor(strip->ThumbnailAt(0)->grab().toImage().pixel(0, 60)), QColor(0x13, 0x13, 0x14));

    int64_t device = 0;
    int layout = 0;
    QString name;
    QVERIFY(strip->GetSelectedWallInfo(device, layout, name));
    QCOMPARE(device, m_site->Controller());
}

void TestVideoWallThumbnail::disabledMiniatureIgnoresClicks()
{
    QWidget popup;
    auto* strip = new VideoWallThumbnailWidget(&popup);
    (new QHBoxLayout(&popup))->addWidget(strip);
    strip->AddWall(m_site->Decoder(), 1, false);
    popup.resize(800, 170);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    TVThumbNail* thumb = strip->ThumbnailAt(0);
    // Added disabled, the switch is off but the miniature still answers until a state reaches it.
    QVERIFY(!thumb->IsWallEnabled());
    QVERIFY(thumb->ScreenLabel()->isEnabled());

    strip->SetWallEnabled(m_site->Decoder(), 2, false);  // another wall: nothing changes
    QVERIFY(thumb->ScreenLabel()->isEnabled());
    strip->SetWallEnabled(m_site->Decoder(), 1, false);
    QVERIFY(!thumb->ScreenLabel()->isEnabled());

    QSignalSpy shown(strip, &VideoWallThumbnailWidget::SignalTVWallShow);
    QTest::mouseClick(thumb->ScreenLabel(), Qt::LeftButton);
    QCOMPARE(shown.count(), 0);
    QVERIFY(!thumb->IsSelected());
    QVERIFY(popup.isVisible());

    // A reported state is shown only: it sends no enable request back.
    WallEventLog log;
    m_site->Module()->AddObserver(&log);
    strip->SetWallEnabled(m_site->Decoder(), 1, true);
    QVERIFY(thumb->IsWallEnabled() && thumb->ScreenLabel()->isEnabled());
    // The operator's own toggle does send one; answers come in order, so a request from the reported
    // state would have been answered before it.
    thumb->EnableSwitch()->click();
    QTRY_VERIFY(log.Count(MeridLogic::EventVideoWallEnabled) >= 1);
    m_site->Module()->RemoveObserver(&log);
    QCOMPARE(log.Count(MeridLogic::EventVideoWallEnabled), 1);
}

void TestVideoWallThumbnail::deleteAsksOnThePage()
{
    m_site->Env().UseAsProgramFolder();
    VideoWallWidget page(nullptr);
    VideoWallThumbnailWidget* strip = page.Form()->wgtVideoConfig;
    QTRY_VERIFY(strip->HasWall(m_site->Controller(), 1));
    int row = -1;
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        int64_t device = 0;
        int layout = 0;
        if (strip->GetWallAt(i, device, layout) && device == m_site->Controller())
            row = i;
    }
    TVThumbNail* thumb = strip->ThumbnailAt(row);
    QVERIFY(thumb->DeleteButton()->isVisibleTo(thumb));

    QList<LXGUI::MessageBoxRequest> asked;
    int answer = LXGUI::LXMessageBox::Cancel;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked.append(request);
        return answer;
    });
    thumb->DeleteButton()->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).parent, static_cast<QWidget*>(&page));
    QCOMPARE(asked.at(0).text, QStringLiteral("Are you sure to delete the video wall?"));
    QCOMPARE(asked.at(0).buttons, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    QTest::qWait(50);
    QVERIFY(strip->HasWall(m_site->Controller(), 1));

    answer = LXGUI::LXMessageBox::Ok;
    thumb->DeleteButton()->click();
    // The page drops the thumbnail when the module's answer arrives.
    QTRY_VERIFY(!strip->HasWall(m_site->Controller(), 1));

    // The split decoder's walls follow its outputs: neither deleted nor switched.
    int64_t device = 0;
    int layout = 0;
    QVERIFY(strip->GetWallAt(0, device, layout));
    QCOMPARE(device, m_site->Decoder());
    QVERIFY(!strip->ThumbnailAt(0)->DeleteButton()->isVisibleTo(strip->ThumbnailAt(0)));
    QVERIFY(!strip->ThumbnailAt(0)->EnableSwitch()->isVisibleTo(strip->ThumbnailAt(0)));
}

void TestVideoWallThumbnail::deleteRefusedWithoutWallRight()
{
    m_site->Env().UseAsProgramFolder();
    VideoWallWidget page(nullptr);
    VideoWallThumbnailWidget* strip = page.Form()->wgtVideoConfig;
    QTRY_VERIFY(strip->HasWall(m_site->Controller(), 1));
    TVThumbNail* thumb = nullptr;
    for (int i = 0; i < strip->GetWallCount(); ++i) {
        int64_t device = 0;
        int layout = 0;
        if (strip->GetWallAt(i, device, layout) && device == m_site->Controller())
            thumb = strip->ThumbnailAt(i);
    }
    QVERIFY(thumb != nullptr);
    WallEventLog log;
    m_site->Module()->AddObserver(&log);
    QVERIFY(m_site->WithdrawWallRight());
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    QStringList asked;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked << request.text;
        return LXGUI::LXMessageBox::Ok;
    });

    QTest::mouseClick(thumb->DeleteButton(), Qt::LeftButton);
    // Refused before the question: the operator is told why and the wall device is asked nothing.
    QVERIFY(asked.isEmpty());
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.last().text, QStringLiteral("You do not have video wall right."));
    // A query sent after the click is answered after anything the click could have sent.
    m_site->Module()->GetCurrentScene(m_site->Controller(), 1);
    QTRY_VERIFY(log.Count(MeridLogic::EventVideoWallScenesReported) > 0);
    QCoreApplication::processEvents();
    m_site->Module()->RemoveObserver(&log);
    QCOMPARE(log.Count(MeridLogic::EventVideoWallDeleted), 0);
    QVERIFY(strip->HasWall(m_site->Controller(), 1));
    MeridLogic::VideoWallSingleWall_t wall;
    QCOMPARE(m_site->Module()->GetVideoWallInfo(m_site->Controller(), 1, wall), 0);
}

void TestVideoWallThumbnail::stripListOperations()
{
    VideoWallThumbnailWidget strip;
    const int64_t dec = m_site->Decoder();
    const int64_t ctl = m_site->Controller();
    QSignalSpy added(&strip, &VideoWallThumbnailWidget::SignalBtnAddVideoWallClicked);
    strip.AddButton()->click();
    QCOMPARE(added.count(), 1);

    // Nothing selected: outputs untouched, answers false.
    int64_t device = 42;
    int layout = 43;
    QString name = QStringLiteral("keep");
    strip.GetSelectedWall(device, layout);
    QVERIFY(!strip.GetSelectedWallInfo(device, layout, name));
    QVERIFY(!strip.GetWallAt(0, device, layout));
    QCOMPARE(device, int64_t(42));
    QCOMPARE(layout, 43);
    QVERIFY(!strip.IsSelectedWallEnabled());

    strip.AddWall(dec, 1, true);
    strip.AddWall(ctl, 1, false);
    strip.AddWall(dec, 1, true);  // the same wall twice: two thumbnails
    QCOMPARE(strip.GetWallCount(), 3);
    // The row: add button, thumbnails in list order, then the spacer.
    auto* row = strip.findChild<QHBoxLayout*>(QStringLiteral("layoutTVWallThumbnail"));
    QVERIFY(row != nullptr);
    QCOMPARE(row->count(), 5);
    QCOMPARE(row->itemAt(0)->widget(), static_cast<QWidget*>(strip.AddButton()));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row->itemAt(i + 1)->widget(), static_cast<QWidget*>(strip.ThumbnailAt(i)));
    QVERIFY(row->itemAt(4)->spacerItem() != nullptr);

    QVERIFY(strip.GetFirstEnabledWall(device, layout, name));
    QCOMPARE(device, dec);
    QVERIFY(strip.IsWallEnabledAt(0) && !strip.IsWallEnabledAt(1) && !strip.IsWallEnabledAt(3));
    QCOMPARE(strip.GetWallNameAt(3), QString());
    QVERIFY(!strip.GetWallNameAt(1).isEmpty());
    QList<int> layouts;
    strip.GetWallsOfDevice(dec, layouts);
    QCOMPARE(layouts, QList<int>({1, 1}));

    // SelectWall marks both copies; SelectAt past the end changes nothing; ClearSelection only the first.
    strip.SelectWall(dec, 1);
    QVERIFY(strip.IsSelectedAt(0) && !strip.IsSelectedAt(1) && strip.IsSelectedAt(2));
    strip.SelectAt(3);
    QVERIFY(strip.IsSelectedAt(0) && strip.IsSelectedAt(2));
    strip.ClearSelection();
    QVERIFY(!strip.IsSelectedAt(0) && strip.IsSelectedAt(2));
    QVERIFY(strip.IsSelectedWallEnabled());
    strip.SelectAt(1);
    QVERIFY(!strip.IsSelectedAt(2) && strip.IsWallSelected(ctl, 1));
    QVERIFY(!strip.IsSelectedWallEnabled());

    // Plan counts start at 1 and belong to the first copy only; unknown walls and rows give 0.
    strip.SetPlanCount(dec, 1, 4);
    QCOMPARE(strip.GetPlanCountAt(0), 4);
    QCOMPARE(strip.GetPlanCountAt(2), 1);
    QCOMPARE(strip.GetPlanCount(ctl, 9), 0);
    QCOMPARE(strip.GetPlanCountAt(3), 0);

    strip.SetWallName(dec, 1, QStringLiteral("A rather long name for a wall of screens"));
    QCOMPARE(strip.GetWallNameAt(2), QStringLiteral("A rather long name for a wall of screens"));
    QVERIFY(strip.ThumbnailAt(0)->findChild<QLabel*>(QStringLiteral("m_tvwallName"))->text().endsWith(QChar(0x2026)));

    // RemoveWall takes the first match only; an unknown wall changes nothing.
    TVThumbNail* copy = strip.ThumbnailAt(2);
    strip.RemoveWall(dec, 1);
    QCOMPARE(strip.GetWallCount(), 2);
    QCOMPARE(strip.ThumbnailAt(1), copy);
    strip.RemoveWall(dec, 5);
    QCOMPARE(strip.GetWallCount(), 2);
    QCOMPARE(row->count(), 4);
}

void TestVideoWallThumbnail::pageStripLook()
{
    m_site->Env().UseAsProgramFolder();
    VideoWallWidget page(nullptr);
    page.resize(1280, 800);
    page.show();
    VideoWallWidgetForm* ui = page.Form();
    QTRY_VERIFY(ui->wgtVideoConfig->GetWallCount() == 2);
    ui->btnVideoWall->click();
    QTRY_VERIFY(ui->wgtNail->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(ui->wgtNail));
    const QImage strip = ui->wgtNail->grab().toImage();
    QVERIFY(strip.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/videowall_strip.png")));

    // The skin keeps the strip dark like the plan strip, with the wall names in light text on their tiles.
    QVERIFY(QColor(strip.pixel(strip.width() - 20, strip.height() / 2)).lightness() < 60);
    TVThumbNail* first = ui->wgtVideoConfig->ThumbnailAt(0);
    const QImage tile = first->grab().toImage();
    QVERIFY(QColor(tile.pixel(2, tile.height() - 3)).lightness() < 60);
    auto* name = first->findChild<QLabel*>(QStringLiteral("m_tvwallName"));
    QVERIFY(name != nullptr && !name->text().isEmpty());
    const QImage nameImage = name->grab().toImage();
    int brightest = 0;
    for (int x = 0; x < nameImage.width(); ++x)
        for (int y = 0; y < nameImage.height(); ++y)
            brightest = std::max(brightest, QColor(nameImage.pixel(x, y)).lightness());
    QVERIFY2(brightest > 180, qPrintable(QString::number(brightest)));

    // A click in the strip puts that wall on the canvas and closes the pop-up.
    TVThumbNail* controller = nullptr;
    for (int i = 0; i < 2; ++i)
        if (ui->wgtVideoConfig->ThumbnailAt(i)->GetDevId() == m_site->Controller())
            controller = ui->wgtVideoConfig->ThumbnailAt(i);
    QVERIFY(controller != nullptr);
    QTest::mouseClick(controller->ScreenLabel(), Qt::LeftButton);
    QCOMPARE(page.ShownWallDevice(), m_site->Controller());
    QTRY_VERIFY(!ui->wgtNail->isVisible());
    int64_t device = 0;
    int layout = 0;
    ui->wgtVideoConfig->GetSelectedWall(device, layout);
    QCOMPARE(device, m_site->Controller());
}

QTEST_MAIN(TestVideoWallThumbnail)
#include "tst_videowallthumbnail.moc"
