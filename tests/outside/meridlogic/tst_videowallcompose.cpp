// The video-wall module taking composed walls: a controller's new wall goes onto the device, a changed
// layout gets new screens and loses its plans while an unchanged one keeps both, and requests for devices
// that cannot take them are answered as failures.

#include <memory>

#include <QtTest>

#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "sim/simsite.h"
#include "support/videowallsite.h"

using MeridLogic::VideoWallSingleWall_t;

namespace {

VideoWallSingleWall_t OneScreenWall(const char* name, int column, int output)
{
    VideoWallSingleWall_t wall;
    wall.strName = name;
    wall.bEnable = true;
    MeridLogic::VideoWallScreen_t screen;
    screen.strName = name;
    screen.iLeft = screen.iRight = column;
    screen.vecOutputs = {{"Output", output}};
    wall.vecBlocks = {screen};
    return wall;
}

} // namespace

class TestVideoWallCompose : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controllerWallGoesOntoTheDevice();
    void modifyKeepsOrRenewsScreensAndPlans();
    void refusedRequestsAnswerFailure();

private:
    MeridLogic::IVideoWallManager* Module() const { return m_site->Module(); }
    std::unique_ptr<VideoWallSite> m_site;
    WallEventLog m_events;
};

void TestVideoWallCompose::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    Module()->AddObserver(&m_events);
}

void TestVideoWallCompose::cleanup()
{
    if (m_site)
        Module()->RemoveObserver(&m_events);
    m_events.Clear();
    m_site.reset();
}

void TestVideoWallCompose::controllerWallGoesOntoTheDevice()
{
    const int64_t controller = m_site->Controller();
    Module()->AddVideoWall(controller, OneScreenWall("Annex", 4, 3));
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 1);
    const auto added = m_events.Last(MeridLogic::EventVideoWallAdded);
    QCOMPARE(added.result, 0);
    QCOMPARE(added.layout, 2);   // after the seeded wall 1

    VideoWallSingleWall_t wall;
    QCOMPARE(Module()->GetSingleWall(controller, 2, wall), 0);
    QCOMPARE(wall.strName, std::string("Annex"));
    QCOMPARE(wall.iColumns, 5);
    QVERIFY(!wall.vecBlocks.front().strCompositeID.empty());
    // The controller holds it: read back at its next reload.
    QVERIFY(Sim::Site::Instance()->WallXml(VideoWallSite::kControllerSerial).find("Annex") != std::string::npos);
    Module()->ReloadVideoWall(controller);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallReloaded), 1);
    QCOMPARE(Module()->GetSingleWall(controller, 2, wall), 0);
}

void TestVideoWallCompose::modifyKeepsOrRenewsScreensAndPlans()
{
    const int64_t decoder = m_site->Decoder();
    VideoWallSingleWall_t wall;
    QCOMPARE(Module()->GetSingleWall(decoder, 1, wall), 0);
    const std::string firstScreen = wall.vecBlocks.front().strCompositeID;
    Module()->SavePlan(decoder, 1, "Evening");
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallPlanSaved), 1);

    VideoWallSingleWall_t renamed = wall;
    renamed.strName = "Control Room East";
    for (auto& block : renamed.vecBlocks)
        block.strCompositeID.clear();
    Module()->ModifyVideoWall(decoder, renamed, false);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 1);
    QCOMPARE(m_events.Last(MeridLogic::EventVideoWallModified).value, 0);
    QCOMPARE(Module()->GetSingleWall(decoder, 1, wall), 0);
    QCOMPARE(wall.strName, std::string("Control Room East"));
    QCOMPARE(wall.vecBlocks.front().strCompositeID, firstScreen);
    Module()->GetPlanNames(decoder, 1);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallPlanNamesLoaded), 1);
    QCOMPARE(m_events.Last(MeridLogic::EventVideoWallPlanNamesLoaded).names.size(), size_t(1));

    VideoWallSingleWall_t smaller = OneScreenWall("Control Room East", 0, 0);
    smaller.iLayoutID = 1;
    Module()->ModifyVideoWall(decoder, smaller, true);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 2);
    QCOMPARE(m_events.Last(MeridLogic::EventVideoWallModified).value, 3);
    QCOMPARE(Module()->GetSingleWall(decoder, 1, wall), 0);
    QCOMPARE(wall.vecBlocks.size(), size_t(1));
    QCOMPARE(wall.iRows, 1);
    Module()->GetPlanNames(decoder, 1);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallPlanNamesLoaded), 2);
    QVERIFY(m_events.Last(MeridLogic::EventVideoWallPlanNamesLoaded).names.empty());
}

void TestVideoWallCompose::refusedRequestsAnswerFailure()
{
    auto* module = dynamic_cast<MeridLogic::CVideoWallManager*>(Module());
    QVERIFY(module);
    // No such wall to modify; a wall without screens; an offline device.
    VideoWallSingleWall_t missing = OneScreenWall("Nowhere", 0, 0);
    missing.iLayoutID = 9;
    Module()->ModifyVideoWall(m_site->Decoder(), missing, false);
    Module()->AddVideoWall(m_site->Controller(), VideoWallSingleWall_t());
    QVERIFY(m_site->Site().Site()->SetOnline(VideoWallSite::kControllerSerial, false));
    QTRY_VERIFY(!m_site->Devices()->IsDeviceOnline(m_site->Controller()));
    Module()->AddVideoWall(m_site->Controller(), OneScreenWall("Annex", 4, 3));
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallAdded), 2);
    QTRY_COMPARE(m_events.Count(MeridLogic::EventVideoWallModified), 1);
    for (const auto& entry : m_events.Entries()) {
        if (entry.id == MeridLogic::EventVideoWallAdded || entry.id == MeridLogic::EventVideoWallModified)
            QCOMPARE(entry.result, 1);
    }
    QCOMPARE(Module()->SetScreenIdVisible(m_site->Controller(), true), -1);
    QVERIFY(!module->ScreenIdsShown(m_site->Controller()));
    QCOMPARE(Module()->SetScreenIdVisible(m_site->Decoder(), true), 0);
    QVERIFY(module->ScreenIdsShown(m_site->Decoder()));
}

QTEST_MAIN(TestVideoWallCompose)
#include "tst_videowallcompose.moc"
