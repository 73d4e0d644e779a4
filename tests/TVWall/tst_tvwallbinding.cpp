// Binding decoder, matrix and controller outputs to screens on the composition canvas, against the client's
// device logic over a simulated site: each rule with its refusal, fused screens, and cancelling a binding.

#include <algorithm>
#include <memory>

#include <QDataStream>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"
#include "tvwallcanvasrig.h"

using namespace TvWallRig;

namespace {

// The simulated devices. initTestCase() writes this text to disk and later adds the devices by
// address, so the addresses here must match those in its names table. Both controllers carry
// typeCode 9 and differ in model and output count, so a rule that treats them differently cannot
// rest on the type code alone.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Client address="192.168.1.100"/>
  <Device kind="decoder" name="Matrix" serial="TVM1" address="192.168.1.161" port="37777" typeCode="8"
          typeText="Matrix" model="KV-MX16">
    <User name="admin" password="pw"/><VideoOutputs count="4"/>
  </Device>
  <Device kind="decoder" name="Wall Controller" serial="TVC1" address="192.168.1.162" port="37777" typeCode="9"
          typeText="BIGSCREEN" model="KV-VWC9000">
    <User name="admin" password="pw"/><VideoOutputs count="9"/>
  </Device>
  <Device kind="decoder" name="Small Controller" serial="TVC2" address="192.168.1.163" port="37777"
          typeCode="9" typeText="BIGSCREEN" model="KV-VWC2000">
    <User name="admin" password="pw"/><VideoOutputs count="4"/>
  </Device>
  <Device kind="recorder" name="Hall NVR" serial="TVN1" address="192.168.1.164" port="37777" typeCode="6"
          typeText="NVS" model="KV-NVS04">
    <User name="admin" password="pw"/><VideoChannels count="2" prefix="Hall"/>
  </Device>
</SimSite>
)";

// Fetches the module afresh on each call instead of keeping a pointer, so nothing dangles after
// UnInstance() in cleanupTestCase(). The cast gives null if module 1 does not implement this
// interface.
MeridLogic::IDeviceManager* Logic()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IVideoWallManager* Walls()
{
    return dynamic_cast<MeridLogic::IVideoWallManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(4));
}

} // namespace

// Login, site and device logic are built once and shared by the tests, while init() gives each
// test, and each data row, a new canvas. Bindings on the canvas therefore do not carry over, but
// message boxes and walls stored on a device would, so those are cleared explicitly.
class TestTvWallBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void bindsEachOutputToOneScreen();
    void keepsOneDevicePerLayout();
    void bindsControllersByModelAndFusedScreen();
    void cancelsBindingsOfFusedMembers();
    void fusedTitleStaysClearOfMemberBindings();
    void turnsDroppedTreeChannelsIntoBindings();
    void singleWallControllerKeepsItsWallEnabled_data();
    void singleWallControllerKeepsItsWallEnabled();

private:
    // The device logic assigns the ids at run time, so the tests refer to devices by name. A name
    // that initTestCase() did not store gives -1.
    qint64 DeviceNamed(const char* name) const { return m_ids.value(QString::fromLatin1(name), -1); }
    // The output index counts from zero but its label from one: index 1 is passed on together with
    // the label "Output 2".
    void Bind(int screen, const char* device, int output)
    {
        m_canvas->OnBindDevice(screen, QString::fromLatin1(device), QStringLiteral("Output %1").arg(output + 1),
                               DeviceNamed(device), output);
    }
    QString LastBox() const { return m_login->env.Boxes().LastText(); }

    // The temporary folder, and the site file in it, lasts until the test object is destroyed,
    // which is after m_site has been reset.
    QTemporaryDir m_siteDir;
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    QMap<QString, qint64> m_ids;
    QScopedPointer<QtMatrixWidgetCompostition> m_canvas;
};

void TestTvWallBinding::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    // SimSiteFixture is handed this path further down, so the file has to be complete before that.
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_login.reset(new LoginFixture);
    m_login->LogInAtComponent("admin");
    m_site.reset(new SimSiteFixture(path));
    QVERIFY(m_site->Loaded());
    // Init() takes the entity that the login fixture holds, so the login has to come first.
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
    // The application object gets plain pointers to the two managers. cleanupTestCase() sets them
    // back to null before the logic is destroyed.
    TalClientApp().m_pDeviceManager = Logic();
    Walls()->SetDeviceManager(Logic());
    TalClientApp().m_pVideoWallManager = Walls();
    Logic()->LoadOrganization(
        (m_login->env.ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(Logic()->LoadDevices(), 0);
    const char* const names[][2] = {{"Matrix", "192.168.1.161"}, {"Wall Controller", "192.168.1.162"},
                                    {"Small Controller", "192.168.1.163"}, {"Hall NVR", "192.168.1.164"}};
    for (const auto& device : names)
        QCOMPARE(Logic()->AddDevice(1, device[0], device[1], 37777, "admin", "pw", 1, 0), 0);
    std::vector<int64_t> ids;
    // A device that was added successfully need not be online yet, so this polls for up to ten
    // seconds until the four devices are online and their type is known. The size check is needed
    // as well, because all_of is true for an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(Logic()->GetAllDevices(ids) == 0 && ids.size() == 4 &&
                                 std::all_of(ids.begin(), ids.end(), [](int64_t id) {
                                     return Logic()->IsDeviceOnline(id) && Logic()->GetDeviceType(id) > 0;
                                 }),
                             10000);
    std::vector<MeridLogic::LogicDeviceInfo> map;
    Logic()->GetDeviceMap(map);
    // Collected only now that the four devices are known to the logic; DeviceNamed() answers from
    // this map.
    for (const MeridLogic::LogicDeviceInfo& info : map)
        m_ids.insert(QString::fromStdString(info.m_name), info.m_id);
}

void TestTvWallBinding::cleanupTestCase()
{
    // Teardown runs against the order of setup: first the application forgets the managers, then
    // the logic that owns them goes, and last the site and the login whose entity the logic was
    // initialised with.
    TalClientApp().m_pDeviceManager = nullptr;
    TalClientApp().m_pVideoWallManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
}

void TestTvWallBinding::init()
{
    m_canvas.reset(new QtMatrixWidgetCompostition);
    m_canvas->show();
    // Two rows of two give the screens 0 to 3, numbered row by row from the top left.
    PlaceGrid(*m_canvas, 2, 2, QPoint(0, 0));
    m_canvas->SetBindMode(true);
    // The boxes belong to the shared login fixture, so messages from an earlier test would
    // otherwise still be counted here.
    m_login->env.Boxes().Clear();
}

void TestTvWallBinding::cleanup()
{
    // The canvas goes while the device logic is still alive, since cleanupTestCase() runs after
    // the last cleanup().
    m_canvas.reset();
}

void TestTvWallBinding::bindsEachOutputToOneScreen()
{
    Bind(0, "Matrix", 1);
    const QTSCREENTSHOW_INFO* screen = m_canvas->ScreenInfo(0);
    QCOMPARE(TvWallText(screen->szDeviceId), QString::number(DeviceNamed("Matrix")));
    QCOMPARE(screen->nOutput, 1);
    // The classes seen in these tests are 3 for the matrix, 4 for the wall controllers and 2 for
    // the NVS.
    QCOMPARE(screen->nBindType, 3);
    QCOMPARE(screen->nBindMode, 2);
    // The name holds two lines, the screen's own name and then device and output. Screen 0 is
    // shown as Screen1.
    QCOMPARE(TvWallText(screen->szName), QStringLiteral("Screen1\nMatrix-Output 2"));
    // Binding the same output to the same screen again is not a conflict, so no box may appear.
    Bind(0, "Matrix", 1);
    QVERIFY(m_login->env.Boxes().Shown().isEmpty());
    // Output 1 already belongs to screen 0. The refusal must leave screen 1 without a device, and
    // the next free output is then accepted there.
    Bind(1, "Matrix", 1);
    QCOMPARE(LastBox(), QStringLiteral("One decode device can only binded to one screen!"));
    QVERIFY(!m_canvas->ScreenInfo(1)->szDeviceId[0]);
    Bind(1, "Matrix", 2);
    QCOMPARE(m_canvas->ScreenInfo(1)->nOutput, 2);
}

void TestTvWallBinding::keepsOneDevicePerLayout()
{
    Bind(0, "Matrix", 0);
    // Output 0 of this controller is free, so only the rule of one device per layout can refuse
    // the binding.
    Bind(1, "Wall Controller", 0);
    QCOMPARE(LastBox(), QStringLiteral("One video wall layout can only bind one decode device!"));
    QCOMPARE(m_login->env.Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QVERIFY(!m_canvas->ScreenInfo(1)->szDeviceId[0]);
}

void TestTvWallBinding::bindsControllersByModelAndFusedScreen()
{
    // Screen 0 is not fused. The small controller is refused there, while the large one is
    // accepted on the same screen right after, which shows that the refusal left nothing behind.
    Bind(0, "Small Controller", 0);
    QCOMPARE(LastBox(), QStringLiteral("The ordinary screen cannot bind BigScreen!"));
    QVERIFY(!m_canvas->ScreenInfo(0)->szDeviceId[0]);
    Bind(0, "Wall Controller", 0);
    QCOMPARE(m_canvas->ScreenInfo(0)->nBindType, 4);

    // A small controller drives a fused screen as a whole.
    m_canvas->ClearAllScreens();
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 0));
    // FuseScreens() works on the selected screens, and the selection is set directly instead of
    // through mouse events.
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->ScreenInfo()->bSelected = true;
    m_canvas->FuseScreens();
    const int fusedId = m_canvas->FusedScreens().firstKey();
    QVERIFY(!m_canvas->IsFusedScreensBound());
    // Binding one member already writes class, mode and device into the fused record.
    // IsFusedScreensBound() asks for more: it stays false until member 1 has its output too.
    Bind(0, "Small Controller", 0);
    QCOMPARE(m_canvas->FusedScreens().value(fusedId).nBindType, 4);
    QCOMPARE(m_canvas->FusedScreens().value(fusedId).nBindMode, 1);
    QCOMPARE(TvWallText(m_canvas->FusedScreens().value(fusedId).szDeviceId),
             QString::number(DeviceNamed("Small Controller")));
    QCOMPARE(m_canvas->ScreenInfo(0)->nBindType, 4);
    QVERIFY(!m_canvas->IsFusedScreensBound());   // member 1 still unbound
    Bind(1, "Small Controller", 1);
    QVERIFY(m_canvas->IsFusedScreensBound());
}

void TestTvWallBinding::cancelsBindingsOfFusedMembers()
{
    m_canvas->ClearAllScreens();
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 0));
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->ScreenInfo()->bSelected = true;
    m_canvas->FuseScreens();
    const int fusedId = m_canvas->FusedScreens().firstKey();
    Bind(0, "Matrix", 0);
    Bind(1, "Matrix", 1);
    QCOMPARE(m_canvas->FusedScreens().value(fusedId).nBindType, 3);
    // Action 4 of the context menu cancels the binding of the given screen. The device line
    // disappears from its name, while its bind mode stays at 2.
    m_canvas->OnRightMenuAction(4, 0);
    QCOMPARE(TvWallText(m_canvas->ScreenInfo(0)->szName), QStringLiteral("Screen1"));
    QCOMPARE(m_canvas->ScreenInfo(0)->nBindMode, 2);
    QCOMPARE(m_canvas->FusedScreens().value(fusedId).nBindType, 3);   // member 1 still bound
    // With the last bound member gone, the fused record loses its class and its device id as well.
    m_canvas->OnRightMenuAction(4, 1);
    QCOMPARE(m_canvas->FusedScreens().value(fusedId).nBindType, 0);
    QVERIFY(!m_canvas->FusedScreens().value(fusedId).szDeviceId[0]);
    // Dissolving a fused screen bound as a whole resets its members' class.
    Bind(0, "Matrix", 0);
    // The members are still selected from the fusion above, which UnfuseScreens() needs to find
    // the fused screen.
    m_canvas->UnfuseScreens();
    QCOMPARE(m_canvas->ScreenInfo(0)->nBindType, 0);
    QCOMPARE(m_canvas->ScreenInfo(0)->nOutput, 0);   // the member keeps its own output
}

// Pixels where the two images differ.
static QRegion Differences(const QImage& a, const QImage& b)
{
    QRegion region;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

void TestTvWallBinding::fusedTitleStaysClearOfMemberBindings()
{
    m_canvas->ClearAllScreens();
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 0));
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->ScreenInfo()->bSelected = true;
    m_canvas->FuseScreens();
    // Deselected before the pictures are taken; the selection comes back only for UnfuseScreens().
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->ScreenInfo()->bSelected = false;
    Bind(0, "Matrix", 0);
    Bind(1, "Matrix", 1);
    // Kept now because the fused record is gone once the screen is dissolved, and the comparison
    // at the end still needs its area.
    const QRect fused = m_canvas->FusedScreens().first().rectWnd;
    QCoreApplication::processEvents();

    // Where the title lands: the canvas drawn without its tiles, with and without the fused screen's title
    // (the title goes with the fused screen when it is dissolved, the members keep their bindings).
    const auto canvasAlone = [&] {
        QImage image(m_canvas->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Without the fill, two renderings could differ in
        // places that were never drawn.
        image.fill(Qt::transparent);
        // Leaving DrawChildren out of the flags keeps the tiles, which are child widgets, out of
        // the picture.
        m_canvas->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const QImage withTitle = canvasAlone();
    // Where the members' texts land: the whole canvas with and without them.
    const QImage withTexts = m_canvas->grab().toImage();
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->SetDisplayText(QString());
    const QImage withoutTexts = m_canvas->grab().toImage();
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->ScreenInfo()->bSelected = true;
    m_canvas->UnfuseScreens();
    const QImage withoutTitle = canvasAlone();

    const QRegion title = Differences(withTitle, withoutTitle) & fused;
    const QRegion texts = Differences(withTexts, withoutTexts) & fused;
    // An empty region intersects nothing, so without these two checks the last one would pass even
    // if no title or no text had been drawn.
    QVERIFY(!title.isEmpty());
    QVERIFY(!texts.isEmpty());
    QVERIFY2(!title.intersects(texts), "the fused screen's title is drawn over its members' texts");
}

void TestTvWallBinding::turnsDroppedTreeChannelsIntoBindings()
{
    std::vector<int64_t> channels;
    QCOMPARE(Logic()->GetDeviceChannels(DeviceNamed("Hall NVR"), channels), 0);
    QVERIFY(channels.size() >= 2);
    MeridLogic::ChannelRecord second;
    QCOMPARE(Logic()->GetChannel(channels[1], second), 0);
    QWidgetNormalWnd* tile = m_canvas->Screens().value(2);
    // Packs the node id as 64 bits, then the kind and a further number as 32 bits each, in the
    // order the tile reads them. The events are sent synchronously, so the local mime data
    // outlives both of them.
    auto drop = [tile](qint64 nodeId, int kind) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << nodeId << qint32(kind) << qint32(6);
        QMimeData data;
        data.setData(QStringLiteral("GroupTree-DragDrop"), bytes);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tile, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tile, &event);
    };
    QSignalSpy bind(tile, &QWidgetResize::sgnBindDevice);
    // The id is a valid channel, so only the kind, 2 instead of 3, can make the tile ignore this
    // drop.
    drop(channels[1], 2);            // a device node: nothing
    drop(987654321, 3);              // a channel the device logic does not know: nothing
    QCOMPARE(bind.count(), 0);
    drop(channels[1], 3);
    QCOMPARE(bind.count(), 1);
    // Arguments 1 to 4 are device name, channel name, device id and channel number; the last must
    // come from the channel record and not from the dropped node id.
    QCOMPARE(bind[0].at(1).toString(), QStringLiteral("Hall NVR"));
    QCOMPARE(bind[0].at(2).toString(), QString::fromStdString(second.m_name));
    QCOMPARE(bind[0].at(3).toLongLong(), DeviceNamed("Hall NVR"));
    QCOMPARE(bind[0].at(4).toLongLong(), qint64(second.m_number));
    // The canvas bound it: an NVS drives one screen as class 2.
    QCOMPARE(m_canvas->ScreenInfo(2)->nBindType, 2);
    QCOMPARE(TvWallText(m_canvas->ScreenInfo(2)->szName),
             QStringLiteral("Screen3\nHall NVR-%1").arg(QString::fromStdString(second.m_name)));
}

void TestTvWallBinding::singleWallControllerKeepsItsWallEnabled_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("usingRightNow");
    QTest::addColumn<bool>("refused");
    // Disabled means applied without "Using Right Now". The same model is accepted once the wall
    // is in use, and the large model is accepted even when disabled.
    QTest::newRow("single-wall model, disabled") << "Small Controller" << false << true;
    QTest::newRow("single-wall model, in use") << "Small Controller" << true << false;
    QTest::newRow("large model, disabled") << "Wall Controller" << false << false;
}

void TestTvWallBinding::singleWallControllerKeepsItsWallEnabled()
{
    QFETCH(QString, device);
    QFETCH(bool, usingRightNow);
    QFETCH(bool, refused);
    // A fused screen, which either controller drives as a whole.
    m_canvas->ClearAllScreens();
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 0));
    for (QWidgetNormalWnd* tile : m_canvas->Screens())
        tile->ScreenInfo()->bSelected = true;
    m_canvas->FuseScreens();
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid during the call.
    Bind(0, device.toLatin1().constData(), 0);
    Bind(1, device.toLatin1().constData(), 1);
    QVERIFY(m_canvas->IsFusedScreensBound());
    // Whatever was shown while binding must not count; the checks below look at messages from
    // ApplyComposition() alone.
    m_login->env.Boxes().Clear();
    QCOMPARE(m_canvas->ApplyComposition(QStringLiteral("Hall"), true, usingRightNow), !refused);
    if (refused) {
        QCOMPARE(LastBox(), QStringLiteral("The video wall controller KV-VWC2000 and the decoder KV-NVD0405 cannot "
                                           "keep a video wall disabled, please choose \"Using Right Now\"!"));
    } else {
        QVERIFY(m_login->env.Boxes().Shown().isEmpty());
        std::vector<MeridLogic::VideoWallSingleWall_t> walls;
        // The wall may reach the device's list only after ApplyComposition() has returned, so the
        // list is polled.
        QTRY_VERIFY(Walls()->GetDeviceVideoWalls(DeviceNamed(device.toLatin1().constData()), walls) == 0 &&
                    walls.size() == 1);
        // The device logic outlives this row. A wall left behind would break the size check for
        // another row on the same device.
        Walls()->DeleteVideoWall(DeviceNamed(device.toLatin1().constData()), walls.front().iLayoutID);
    }
}

QTEST_MAIN(TestTvWallBinding)
#include "tst_tvwallbinding.moc"
