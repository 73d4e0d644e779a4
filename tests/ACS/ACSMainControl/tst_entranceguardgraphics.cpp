// The console's door view over a simulated site: the grid that reflows with the width, display codes,
// disabling and locating a door, and door commands passed on with the door's identity.

#include <functional>

#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardbutton.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"

namespace {

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="North Doors" serial="DOORVIEW-AC-1" address="10.8.0.5" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="North A" online="false"/>
    <SubControl number="2" name="North B"/>
    <Door name="North 0" subControl="1"/><Door name="North 1"/><Door name="North 2" subControl="1"/>
    <Door name="North 3" subControl="2"/>
  </Device>
  <Device kind="doorcontroller" name="South Doors" serial="DOORVIEW-AC-2" address="10.8.0.6" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="South 0"/><Door name="South 1"/><Door name="South 2"/>
  </Device>
  <Device kind="doorcontroller" name="West Doors" serial="DOORVIEW-AC-3" address="10.8.0.7" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="West 0"/><Door name="West 1"/>
  </Device>
</SimSite>
)";

// Cell corners as "x,y" texts, so a failed comparison shows where the doors went.
using Places = QStringList;

QString Place(const QPointF& p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

class TestEntranceGuardGraphics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void gridReflowsWithTheWidth();
    void disabledDoorLeavesTheGridAndComesBack();
    void locatingScrollsToTheDoorsRow();
    void commandsCarryTheDoorAndMarkBothItems();
    void addedControllerJoinsTheShownDoors();
    void subControllerDoorsFollowTheirSubController();

private:
    EntranceGuardGraphics* Group() const { return m_widget->View()->GetDoorGroup(0); }
    EntranceGuard* Item(int index) const { return Group()->GetDoorItem(index); }
    Places Positions() const
    {
        Places places;
        for (int i = 0; i < Group()->GetDoorCount(); ++i)
            if (Item(i)->isVisible())
                places << Place(Item(i)->pos());
        return places;
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Group()->GetDoorCount(); ++i)
            names << Item(i)->GetName();
        return names;
    }
    int64_t DoorChannel(int device, int door) const { return m_site.ChannelOf(device, MeridLogic::ChannelDoor, door); }
    void Start(const QVector<int64_t>& controllers, const QSize& size);
    void MakeWidget(MeridModel::ACSTreeModelExpand* expand);
    QPoint ViewPoint(EntranceGuard* item, const QPointF& itemPos) const
    {
        return m_widget->View()->mapFromScene(item->mapToScene(itemPos));
    }
    void ClickButton(EntranceGuard* item, const QPointF& itemPos);

    LogicSite m_site;
    int64_t m_north = -1;
    int64_t m_south = -1;
    QSet<int64_t> m_disabled;
    std::unique_ptr<EntranceGuardWidget> m_widget;
};

void TestEntranceGuardGraphics::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"North Doors", "10.8.0.5"}, {"South Doors", "10.8.0.6"}}, false));
    m_site.Env().UseAsProgramFolder();
    m_north = m_site.Id(0);
    m_south = m_site.Id(1);
}

void TestEntranceGuardGraphics::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestEntranceGuardGraphics::init()
{
    m_disabled.clear();
    MakeWidget(nullptr);
}

void TestEntranceGuardGraphics::MakeWidget(MeridModel::ACSTreeModelExpand* expand)
{
    m_widget.reset();
    ACSDoorContext context;
    context.deviceManager = LogicSite::Logic();
    context.doorEnabled = [this](int64_t channelId) { return !m_disabled.contains(channelId); };
    context.treeExpand = expand;
    m_widget.reset(new EntranceGuardWidget(context));
    // As the console's form has it.
    m_widget->setStyleSheet(QStringLiteral("background:rgb(29, 31, 35);\nborder: none;"));
}

void TestEntranceGuardGraphics::cleanup()
{
    m_widget.reset();
}

void TestEntranceGuardGraphics::Start(const QVector<int64_t>& controllers, const QSize& size)
{
    QCOMPARE(m_widget->AddDoorGroup(LXGUI::StructScaleRect{0, 0, 1, 1, true}, QStringLiteral("1"), QVariant()), 0);
    QCOMPARE(m_widget->UpdateDoorGroup(1, LXGUI::StructScaleRect{0, 0, 1, 1, true}, QVariant()), 0);
    m_widget->ShowDevices(controllers, true);
    m_widget->resize(size);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
}

void TestEntranceGuardGraphics::ClickButton(EntranceGuard* item, const QPointF& itemPos)
{
    QTest::mouseMove(m_widget->View()->viewport(), ViewPoint(item, itemPos));
    QTRY_VERIFY(item->OpenButton()->isVisible());
    QTest::mouseClick(m_widget->View()->viewport(), Qt::LeftButton, Qt::NoModifier, ViewPoint(item, itemPos));
}

void TestEntranceGuardGraphics::gridReflowsWithTheWidth()
{
    Start({m_north}, QSize(800, 400));
    QCOMPARE(Names(), QStringList({"North 0", "North 1", "North 2", "North 3"}));
    // Four columns; the height step narrows the scene to 790, the gap shrinks from 20 to 16.
    QTRY_COMPARE(Positions(), Places({"10,10", "206,10", "402,10", "598,10"}));
    QCOMPARE(Item(0)->size(), QSizeF(180, 100));

    // Each layout at a new width signals its height, and the height narrows the scene by 10 once more:
    // the cells each layout gave, in order, without the group's corner they pass through in between.
    QList<int> heights;
    connect(Group(), &EntranceGuardGraphics::SignalSetSceneHeight, this, [&](int height) { heights << height; });
    QVector<Places> cells(4);
    for (int i = 0; i < 4; ++i) {
        connect(Item(i), &QGraphicsWidget::geometryChanged, this, [&cells, this, i] {
            const QString place = Place(Item(i)->pos());
            if (place != "0,0" && (cells[i].isEmpty() || cells[i].last() != place))
                cells[i] << place;
        });
    }
    m_widget->resize(600, 400);
    QTRY_VERIFY(!heights.isEmpty());
    QCOMPARE(heights, QList<int>({258, 258}));
    QCOMPARE(cells, QVector<Places>({{"10,10"}, {"210,10", "205,10"}, {"410,10", "400,10"}, {"10,134"}}));
    const Places settled{"10,10", "205,10", "400,10", "10,134"};
    QTRY_COMPARE(Positions(), settled);
    QCOMPARE(Group()->UsableWidth(), 580);
    QCOMPARE(m_widget->View()->scene()->sceneRect(), QRectF(0, 0, 590, 400));

    // Too narrow for the grid: nothing moves.
    m_widget->resize(571, 400);
    QTRY_COMPARE(m_widget->View()->width(), 571);
    QCOMPARE(Positions(), settled);
    QCOMPARE(Group()->UsableWidth(), 580);
}

void TestEntranceGuardGraphics::disabledDoorLeavesTheGridAndComesBack()
{
    Start({m_north}, QSize(600, 400));
    QTRY_COMPARE(Positions().size(), 4);

    // Disabled while its reader record still says it is in use: the item stays but takes no cell.
    m_widget->SetDoorState(1, m_north, false, DOOR_ENABLE_CHANGED);
    QCOMPARE(Group()->GetDoorCount(), 4);
    QCOMPARE(Item(1)->GetState(), 7);
    QCOMPARE(Positions(), Places({"10,10", "205,10", "400,10"}));
    QCOMPARE(Item(2)->pos(), QPointF(205, 10));

    // Its reader record disabled too: the rebuild leaves it out.
    m_disabled << DoorChannel(0, 1);
    m_widget->SetDoorState(1, m_north, false, DOOR_ENABLE_CHANGED);
    QCOMPARE(Names(), QStringList({"North 0", "North 2", "North 3"}));

    // Enabled again, any later code brings it back in that code's state.
    m_disabled.clear();
    m_widget->SetDoorState(1, m_north, false, DOOR_CLOSED_MONITORED);
    QCOMPARE(Names(), QStringList({"North 0", "North 1", "North 2", "North 3"}));
    QCOMPARE(Item(1)->GetState(), 3);
    QCOMPARE(Positions().size(), 4);

    // Codes change a shown door in place.
    m_widget->SetDoorState(2, m_north, false, DOOR_OPEN_UNMONITORED);
    QCOMPARE(Item(2)->GetState(), 0);
    m_widget->SetDoorState(2, m_north, false, DOOR_ALARM);
    QCOMPARE(Item(2)->GetState(), 8);
    m_widget->SetDoorState(2, m_north, false, static_cast<DoorType_e>(99));
    QCOMPARE(Item(2)->GetState(), 1);

    // One door channel asked for by itself: shown when enabled, not when disabled.
    m_widget->ShowDevices({DoorChannel(1, 2)}, false);
    QCOMPARE(Names(), QStringList({"South 2"}));
    QCOMPARE(Item(0)->GetDeviceId(), m_south);
    QCOMPARE(Item(0)->GetDoorNo(), 2);
    m_disabled << DoorChannel(1, 2);
    m_widget->ShowDevices({DoorChannel(1, 2)}, false);
    QCOMPARE(Group()->GetDoorCount(), 0);
}

void TestEntranceGuardGraphics::locatingScrollsToTheDoorsRow()
{
    Start({m_north, m_south}, QSize(600, 200));
    QTRY_COMPARE(Positions().size(), 7);
    QScrollBar* bar = m_widget->View()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() >= 124);
    QCOMPARE(bar->value(), 0);

    // The fifth item is the South controller's first door, in the second row.
    m_widget->SetDoorState(0, m_south, true, DOOR_LOCATE);
    QCOMPARE(bar->value(), 124);
    QVERIFY(Item(4)->IsLocated());
    QCOMPARE(Item(4)->GetState(), 3);
    QVERIFY(!Item(0)->IsLocated());

    // A door without an item: every highlight goes, the view stays where it is.
    m_widget->SetDoorState(9, m_south, true, DOOR_LOCATE);
    for (int i = 0; i < Group()->GetDoorCount(); ++i)
        QVERIFY(!Item(i)->IsLocated());
    QCOMPARE(bar->value(), 124);
}

void TestEntranceGuardGraphics::commandsCarryTheDoorAndMarkBothItems()
{
    Start({m_north}, QSize(600, 400));
    QTRY_COMPARE(Positions().size(), 4);
    QSignalSpy opened(m_widget.get(), &EntranceGuardWidget::SignalOpen);
    QSignalSpy closed(m_widget.get(), &EntranceGuardWidget::SignalClose);
    QSignalSpy clicked(m_widget.get(), &EntranceGuardWidget::SignalACSClicked);

    ClickButton(Item(2), QPointF(110, 25));
    ClickButton(Item(3), QPointF(110, 65));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first(), QVariantList({2, QVariant::fromValue<int64_t>(m_north)}));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first(), QVariantList({3, QVariant::fromValue<int64_t>(m_north)}));

    // The door used before shows its Open button plain on its next move, even under the pointer.
    QTest::mouseMove(m_widget->View()->viewport(), ViewPoint(Item(2), QPointF(120, 25)));
    QCOMPARE(Item(2)->OpenButton()->pixmap().toImage(), Item(2)->OpenButton()->NormalPixmap().toImage());
    QTest::mouseMove(m_widget->View()->viewport(), ViewPoint(Item(2), QPointF(121, 25)));
    QCOMPARE(Item(2)->OpenButton()->pixmap().toImage(), Item(2)->OpenButton()->HighlightedPixmap().toImage());
    QVERIFY(!Item(2)->IsPressed() && !Item(3)->IsPressed());

    QTest::mouseClick(m_widget->View()->viewport(), Qt::LeftButton, Qt::NoModifier, ViewPoint(Item(0), {45, 45}));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first(), QVariantList({0, QVariant::fromValue<int64_t>(m_north)}));
}

void TestEntranceGuardGraphics::addedControllerJoinsTheShownDoors()
{
    Start({m_south}, QSize(600, 400));
    QCOMPARE(Names(), QStringList({"South 0", "South 1", "South 2"}));

    // Its information arrives from the logic library's thread once it is logged in.
    MeridLogic::IDeviceManager* devices = LogicSite::Logic();
    QCOMPARE(devices->AddDevice(1, "West Doors", "10.8.0.7", 37777, "admin", "pw", 1, 0), 0);
    QTRY_COMPARE(Names(), QStringList({"South 0", "South 1", "South 2", "West 0", "West 1"}));
    QTRY_COMPARE(Positions().size(), 5);

    std::vector<int64_t> ids;
    devices->GetAllDevices(ids);
    QCOMPARE(int(ids.size()), 3);
    QVERIFY(Group()->Controllers().contains(ids.back()));
    QCOMPARE(devices->DeleteDevice(ids.back()), 0);
    QTRY_VERIFY(devices->GetDeviceType(ids.back()) != 12);
}

void TestEntranceGuardGraphics::subControllerDoorsFollowTheirSubController()
{
    // North's doors sit on sub-controllers: doors 0 and 2 on the offline one, door 3 on the online one, and
    // door 1 on none.
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(access);
    access->SetDeviceManager(LogicSite::Logic());
    MeridModel::ACSTreeModelExpand expand(LogicSite::Logic(), access, nullptr);
    QVERIFY(expand.DeviceIsInExpandList(m_north));
    QVERIFY(!expand.DeviceIsInExpandList(m_south));
    MakeWidget(&expand);
    Start({m_north, m_south}, QSize(800, 400));
    QCOMPARE(Names(), QStringList({"North 0", "North 2", "North 3", "South 0", "South 1", "South 2"}));
    QList<bool> online;
    for (int i = 0; i < Group()->GetDoorCount(); ++i)
        online << Item(i)->IsOnline();
    QCOMPARE(online, QList<bool>({false, false, true, true, true, true}));
    m_widget.reset();
}

QTEST_MAIN(TestEntranceGuardGraphics)
#include "tst_entranceguardgraphics.moc"
