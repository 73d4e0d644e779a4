// The screen power dialog on the simulated wall devices: tiles by cell, marking, and the power commands
// "Open"/"Close" send for the split decoder (type 7, one wall), a one-screen decoder wall and the wall
// controller.

#include <memory>

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <pugixml.hpp>

#include "VideoWall/videowallscreenswitch.h"
#include "VideoWall/videowallscreenswitchdlg.h"
#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/videowallrecords.h"
#include "support/videowallsite.h"

using namespace MeridLogic;

// Each test builds a fresh simulated site, opens the dialog on one device and wall, works its
// tiles, check box and buttons, and then reads back what reached the module. The evidence comes
// from two places: the module's growing list of power commands and the power state it holds per
// screen cell. The dialogs are locals of the test functions, so they are gone before cleanup
// destroys the site they refer to.
class TestVideoWallScreenSwitchDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tilesFollowTheLayout();
    void marksOneByOne();
    void allSendsByDevice();

private:
    // Null when the site's module is of another class; init checks this once, so the tests use the
    // result directly.
    CVideoWallManager* Module() const { return dynamic_cast<CVideoWallManager*>(m_site->Module()); }
    std::unique_ptr<VideoWallSite> m_site;
};

void TestVideoWallScreenSwitchDlg::init()
{
    // A new site per test means neither logged commands nor switched-off cells carry over from the
    // test before.
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    QVERIFY(Module());
}

void TestVideoWallScreenSwitchDlg::cleanup()
{
    m_site.reset();
}

void TestVideoWallScreenSwitchDlg::tilesFollowTheLayout()
{
    VideoWallScreenSwitchDlg decoder(m_site->Decoder(), 1);
    QCOMPARE(decoder.size(), QSize(560, 360));
    const QList<VideoWallScreenSwitch*> four = decoder.TilesOf("4");
    QCOMPARE(four.size(), 1);
    // Screen 4 is in column 1, row 1 of the 2x2 wall: x = 10 + 250 and y = 10 + 125.
    QCOMPARE(four[0]->geometry(), QRect(260, 135, 250, 125));
    QCOMPARE(four[0]->GetStateText(), QString("Unchecked"));

    // The fused screen "A" covers 2x2 cells of the 2x3 grid: one tile per cell, at the cells' places.
    VideoWallScreenSwitchDlg controller(m_site->Controller(), 1);
    const QList<VideoWallScreenSwitch*> fused = controller.TilesOf("A");
    QCOMPARE(fused.size(), 4);
    QCOMPARE(fused[3]->GetCellIndex(), 3);
    QCOMPARE(fused[3]->geometry(), QRect(10 + 167, 135, 167, 125));
    // An unknown screen id gives an empty list, so index [0] is valid only for ids the wall has.
    QVERIFY(controller.TilesOf("X").isEmpty());

    decoder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&decoder));
    QTest::mouseClick(four[0], Qt::LeftButton);
    // QPixmap::save does not create folders, so the path has to exist first.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    decoder.grab().save(KorvaneTestEnv::ArtefactDir() + "/screenswitch.png");
}

void TestVideoWallScreenSwitchDlg::marksOneByOne()
{
    VideoWallScreenSwitchDlg dialog(m_site->Decoder(), 1);
    auto* all = dialog.findChild<QCheckBox*>("pcheckall");
    QStringList ids = {"1", "2", "3", "4"};
    for (const QString& id : ids) {
        // Checked before every click: the box must stay clear while even one tile is unmarked, and
        // tick only after the fourth.
        QVERIFY(!all->isChecked());
        QTest::mouseClick(dialog.TilesOf(id.toStdString())[0], Qt::LeftButton);
    }
    QVERIFY(all->isChecked());
    QCOMPARE(dialog.TilesOf("2")[0]->GetState(), 1);
    QTest::mouseClick(dialog.TilesOf("2")[0], Qt::LeftButton);
    // Unmarking gives state 2, not 0, and also clears the box for all.
    QCOMPARE(dialog.TilesOf("2")[0]->GetState(), 2);
    QVERIFY(!all->isChecked());
    QCOMPARE(dialog.MarkedCells().size(), 3);

    // Single marks are sent one by one, in the order marked; the cells go off on the wall.
    dialog.findChild<QPushButton*>("btnCloseSelected")->click();
    const auto sent = Module()->ScreenPowerCommands();
    QCOMPARE(int(sent.size()), 3);
    // With 2 unmarked, the commands are 1, 3, 4, so index 2 holds screen 4.
    QCOMPARE(sent[2].screen, std::string("4"));
    QCOMPARE(sent[2].cell, 0);
    QCOMPARE(Module()->GetScreenPower(m_site->Decoder(), 1, "4", 0), 0);
    // Screen 2 was unmarked before the click, so it must still be on.
    QCOMPARE(Module()->GetScreenPower(m_site->Decoder(), 1, "2", 0), 1);
}

void TestVideoWallScreenSwitchDlg::allSendsByDevice()
{
    // A one-screen wall on the decoder, read from the module's wall file.
    VideoWallSingleWall_t single;
    single.iLayoutID = 2;
    single.strName = "Single";
    single.bEnable = true;
    VideoWallBlock_t block;
    block.strCompositeID = "S";
    // The block reaches column 1 and its screen is 2 cells wide, so a single output fills it.
    block.iRight = 1;
    block.iUnitWidth = 2;
    block.vecOutputs.push_back({"Output 1", 0});
    single.vecBlocks.push_back(block);
    std::vector<VideoWallSingleWall_t> walls;
    // The decoder's present walls go into the file along with the new one, because the second case
    // still needs layout 1.
    m_site->Module()->GetDeviceVideoWalls(m_site->Decoder(), walls);
    walls.push_back(single);
    pugi::xml_document document;
    pugi::xml_node device = document.append_child("VideoWalls").append_child("Device");
    device.append_attribute("id") = static_cast<long long>(m_site->Decoder());
    device.append_attribute("serial") = VideoWallSite::kDecoderSerial;
    for (const VideoWallSingleWall_t& wall : walls)
        VideoWallXml::WriteWall(device.append_child("VideoWall"), wall);
    const QString path = m_site->Env().ConfigDir() + "/VideoWall.xml";
    QVERIFY(document.save_file(path.toUtf8().constData()));
    QCOMPARE(m_site->Module()->LoadVideoWalls(path.toUtf8().constData()), 0);

    struct Case
    {
        int64_t device;
        int layout;
        // Screen id and cell per command, in sending order; cell -1 addresses the whole screen,
        // and an empty id the whole wall.
        std::vector<std::pair<std::string, int>> expected;
    };
    const Case cases[] = {
        {m_site->Decoder(), 2, {{"S", -1}}},                                      // one screen: whole screen
        {m_site->Decoder(), 1, {{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}}},         // cell by cell
        {m_site->Controller(), 1, {{"", -1}}},                                    // other type: whole wall
    };
    for (const Case& c : cases) {
        // The command list runs on across the cases, so each looks only past this offset: the
        // first case adds 1 command, and the second then compares entries 1 to 4.
        size_t before = Module()->ScreenPowerCommands().size();
        VideoWallScreenSwitchDlg dialog(c.device, c.layout);
        auto* all = dialog.findChild<QCheckBox*>("pcheckall");
        dialog.findChild<QPushButton*>("btnOpenSelected")->click();  // nothing marked: nothing sent
        QCOMPARE(Module()->ScreenPowerCommands().size(), before);
        all->click();
        dialog.findChild<QPushButton*>("btnCloseSelected")->click();
        const auto sent = Module()->ScreenPowerCommands();
        // A wrong count ends the test here, before the loop could index past the end of the list.
        QCOMPARE(sent.size() - before, c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            QCOMPARE(sent[before + i].screen, c.expected[i].first);
            QCOMPARE(sent[before + i].cell, c.expected[i].second);
            QCOMPARE(sent[before + i].on, false);
        }
        // The controller's whole-wall command carries no screen id and so matches no tile; its
        // fused screen A stands in for the checks below.
        const std::string first = dialog.TilesOf(c.expected[0].first).isEmpty()
                                      ? std::string("A") : c.expected[0].first;
        // Cell 0 must be off even where the command named only a whole screen or wall.
        QCOMPARE(Module()->GetScreenPower(c.device, c.layout, first, 0), 0);
        QVERIFY(dialog.TilesOf(first)[0]->GetState() == 1);  // tiles and box stay as they were
        QVERIFY(all->isChecked());
    }
}

// Supplies a main with a QApplication, which the widgets need; the moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVideoWallScreenSwitchDlg)
#include "tst_videowallscreenswitchdlg.moc"
