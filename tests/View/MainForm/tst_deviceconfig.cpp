// The device configuration page against the simulated site: the clicked device reaches the hosted
// component once, state changes blank it, and the page answers the frame's UI events.

#include <memory>

#include <QStandardItem>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qdelayplayctrl.h"
#include "View/MainForm/deviceconfig.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/grouptreemodel.h"
#include "nexa/confidadevcfg.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

#include <QTemporaryDir>

namespace {
// Two intelligent video servers and a recorder that analyses, each with values for some of its channels.
const char kServersSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Omnix North" serial="KVOX0001" address="10.7.0.1" port="37777" typeCode="5"
          typeText="IVS" channelValues="2,0,1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="4" prefix="North"/>
  </Device>
  <Device kind="recorder" name="Omnix South" serial="KVOX0002" address="10.7.0.2" port="37777" typeCode="5"
          typeText="IVS" channelValues="0,1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="2" prefix="South"/>
  </Device>
  <Device kind="recorder" name="Yard Analyser" serial="KVOX0003" address="10.7.0.3" port="37777" typeCode="3"
          typeText="IVS" channelValues="0,0,2">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="3" prefix="Yard"/>
  </Device>
</SimSite>
)";

// The node of a device in the page's tree (invalid when the tree does not show it); a group may carry the
// same number.
QModelIndex NodeOf(MeridComponent::GroupTreeCtrl* tree, qint64 id)
{
    // Asks for all hits (-1). With match()'s default of one hit, the search could end at a group
    // that has the same number, and the device behind it would count as not shown.
    for (const QModelIndex& node : tree->model()->match(tree->model()->index(0, 0), MeridModel::TreeRoleNodeId, id,
                                                         -1, Qt::MatchRecursive | Qt::MatchExactly)) {
        // Kind 2 marks a device node; the tests pass the same 2 to GetItem when they ask the model
        // for a device.
        if (node.data(MeridModel::TreeRoleNodeKind).toInt() == 2)
            return node;
    }
    return QModelIndex();
}

// The fixture's SDK entity and stream and render components, made the client's for as long as it lives, as
// the page reaches them through the application object.
struct LentComponents
{
    // Lends plain pointers and takes no ownership. Declare it after the LivePlayFixture it borrows
    // from: locals go in reverse order, so the client's pointers are cleared while the fixture
    // still lives.
    explicit LentComponents(const LivePlayFixture& live)
    {
        QTalClientApp& app = TalClientApp();
        app.m_pSdkEntity = live.login.entity;
        app.m_pRealStreamComponent = live.stream;
        app.m_pRenderComponent = live.render;
    }
    // Sets the pointers to null instead of putting back earlier values, so two of these must not
    // overlap: the first to go would also take away what the other one lent.
    ~LentComponents()
    {
        TalClientApp().m_pSdkEntity = nullptr;
        TalClientApp().m_pRealStreamComponent = nullptr;
        TalClientApp().m_pRenderComponent = nullptr;
    }
};
} // namespace

// Qt Test runs init() before each test and cleanup() after it, so each test starts with its own
// environment, simulated site, logic and tree model. Most tests add devices to the logic, select
// them with a UI event as the frame does, and then read what the hosted component, the preview or
// the tree holds. Changes that travel through the event loop are awaited with the QTRY macros;
// plain QCOMPARE and QVERIFY mark what must be true as soon as the call returns.
class TestDeviceConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickedDeviceReachesTheComponentOnce();
    void offlineDeviceBlanksTheComponent();
    void layoutRecordOnlyWhenTheLastLayoutIsRestored();
    void pageWaitsForItsWorker();
    void previewPlaysTheShownDeviceWhileVisible();
    void recorderListsEveryChannel();
    void offlineDeviceClearsThePreview();
    void treeHoldsEveryDeviceAndFollowsTheShownOne();
    void cameraDescriptorTellsStreamsHeadAndLens();
    void analysisServerNodeGivesItsChannelValues();
    void intelligentServerValuesComeFromTheWorker();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
};

// Builds from the bottom up: program folder, simulated site, logic, then the client's pointers.
// The tree model comes last because it is constructed with the device manager.
void TestDeviceConfig::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    TalClientApp().m_pDeviceManager = LivePlayFixture::Devices();
    TalClientApp().m_pGroupTreeModel = new MeridModel::GroupTreeModel(LivePlayFixture::Devices(), 1, nullptr);
}

// Takes down in the reverse order of init(). The tree model was given the device manager, so it
// goes before the logic is released, and the client's pointers are nulled so that nothing reaches
// the old objects between two tests.
void TestDeviceConfig::cleanup()
{
    delete TalClientApp().m_pGroupTreeModel;
    TalClientApp().m_pGroupTreeModel = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

// DeviceInfoCount() counts how often the component was handed a device. It goes 1 for the
// recorder, stays 1 when the recorder is selected again, then 2 for the camera and 3 for the
// recorder once more. Only the device shown at the moment is skipped; one shown earlier is handed
// over anew.
void TestDeviceConfig::clickedDeviceReachesTheComponentOnce()
{
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    const qint64 camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder >= 0 && camera >= 0);
    DeviceConfig page;
    page.resize(1000, 600);
    page.show();
    Nexa::QDevCfgComp* component = page.GetDevCfgPage();
    // Before a selection the component must be disabled; otherwise the same check after the click
    // would prove nothing.
    QVERIFY(!component->IsConfigEnabled());

    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder);
    QTRY_COMPARE(component->DeviceInfoCount(), 1);
    QVERIFY(component->IsConfigEnabled());
    QCOMPARE(component->DeviceInfo().name, QStringLiteral("Lobby Recorder"));
    QCOMPARE(component->DeviceInfo().idText, QString::number(recorder));
    QCOMPARE(page.GetSelectedDeviceId(), recorder);
    QVERIFY(component->ShownText().contains(QStringLiteral("Lobby Recorder")));
    QVERIFY(!component->ChannelList(4).isEmpty() || !component->ChannelList(1).isEmpty());

    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder); // the shown device is not reloaded
    QCOMPARE(component->DeviceInfoCount(), 1);
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, camera);
    QCOMPARE(component->DeviceInfoCount(), 2);
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder);
    QCOMPARE(component->DeviceInfoCount(), 3);

    // An id beyond 32 bits that the tree does not know selects nothing.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder + (qint64(1) << 32));
    QCOMPARE(page.GetSelectedDeviceId(), recorder);
    // The style sheet applies to the whole application and serves only the saved picture. The
    // short wait lets the event loop run before the grab, and the sheet is taken off again so that
    // later tests run unstyled.
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QTest::qWait(20);
    page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/device_config_page.png"));
    qApp->setStyleSheet(QString());
}

void TestDeviceConfig::offlineDeviceBlanksTheComponent()
{
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder >= 0);
    // The page is not shown in this test: selecting a device and blanking it on a state change
    // must both work while it is hidden.
    DeviceConfig page;
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder);
    QVERIFY(page.GetDevCfgPage()->IsConfigEnabled());
    QCOMPARE(page.ShownDeviceId(), recorder);
    QVERIFY(m_site->Site()->SetOnline("KVN16A0001", false));
    // -1 stands for no device shown. The state change reaches the page through the event loop, so
    // the test waits for it here and can then check the component at once.
    QTRY_COMPARE_WITH_TIMEOUT(page.ShownDeviceId(), qint64(-1), 5000);
    QVERIFY(!page.GetDevCfgPage()->IsConfigEnabled());
}

// The page answers UIEVENT_RECOVER_RECORD by filling the caller's pointer. With InitialPage 0 the
// pointer stays null; with 4 it receives a new record that carries the tab position from the
// event, here 3.
void TestDeviceConfig::layoutRecordOnlyWhenTheLastLayoutIsRestored()
{
    DeviceConfig page;
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
    QRecoverSubWndBase* record = nullptr;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(&page, 3, &record);
    QVERIFY(record == nullptr);
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 4;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(&page, 3, &record);
    QVERIFY(record != nullptr);
    QCOMPARE(record->moduleIndex, int(DEV_CFG_MODULE));
    QCOMPARE(record->tabPos, 3);
    // The record belongs to whoever asked for it.
    delete record;
}

void TestDeviceConfig::pageWaitsForItsWorker()
{
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    auto* page = new DeviceConfig;
    // A QPointer turns null when its object is destroyed, so it can be tested after the page is
    // deleted, when a plain pointer would dangle.
    QPointer<GetOmnixChlThread> worker = page->Worker();
    // Each round waits for its pass to finish before the next StartFor, so the same thread object
    // must be able to start again and again. wait() gives false after 2000 ms, so a pass that
    // hangs fails the test instead of blocking it.
    for (int i = 0; i < 20; ++i) {
        page->Worker()->StartFor(recorder);
        QVERIFY(page->Worker()->wait(2000));
    }
    // Started without a wait, so that the delete below can meet a pass that is still under way.
    page->Worker()->StartFor(recorder);
    delete page; // stops and waits for the running pass: nothing is left behind
    QVERIFY(worker.isNull());
}

void TestDeviceConfig::previewPlaysTheShownDeviceWhileVisible()
{
    LivePlayFixture live;
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder >= 0);
    live.AddRecorderAs(recorder);
    live.LogIn(true);
    const LentComponents lent(live);
    const QByteArray channel = LivePlayFixture::Channel(0, recorder);
    {
        // The window owns the page and goes at the end of this inner block, while the fixture and
        // the lent components are still there. That lets the last check of the test count the
        // sessions left after the page is gone.
        QWidget window;
        auto* page = new DeviceConfig(&window);
        page->resize(1000, 600);
        window.resize(1000, 600);
        window.show();
        QDelayPlayCtrl* preview = page->Preview();
        QVERIFY(preview->isVisible());

        // The component asks for the shown device's first channel: it plays at once on the assist stream.
        QTRY_VERIFY(TalClientApp().m_pGroupTreeModel->GetItem(2, recorder) != nullptr);   // the tree has heard of it
        SendUIEvent<UIEVENT_SELECT_DEVICE>(page, recorder);
        WndPlayInfo_t record = LivePlayFixture::Record(preview, 0);
        QCOMPARE(QByteArray::fromStdString(record.strCameraId), channel);
        QCOMPARE(record.nStreamType, 2);
        QCOMPARE(record.nScaleType, 1);
        QVERIFY(preview->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0)->IsMouseMode());
        // ChannelShown counts channels from 0 and gives -1 for none. The play record is filled as
        // soon as the device is selected, but the picture arrives later, so only this check waits.
        QTRY_COMPARE(LivePlayFixture::ChannelShown(preview, 0), 0);

        // A page on a tab in the background holds no stream.
        page->hide();
        // Checked without waiting: hiding the page has to close the session before hide() returns.
        QCOMPARE(live.stream->GetSessionCount(), 0);
        page->show();
        // The selection played stream type 2; coming back into view, the preview plays the same
        // channel on type 1.
        QCOMPARE(LivePlayFixture::Record(preview, 0).nStreamType, 1);
        QTRY_COMPARE(LivePlayFixture::ChannelShown(preview, 0), 0);

        // Offline: the window waits as failed; back online it plays again.
        QVERIFY(m_site->Site()->SetOnline("KVN16A0001", false));
        // State 2 is the failed, waiting window and state 1 the playing one. The channel id must
        // outlast the offline spell, as it is what the preview plays again.
        QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::Record(preview, 0).nState, 2, 5000);
        QCOMPARE(live.stream->GetSessionCount(), 0);
        QVERIFY(m_site->Site()->SetOnline("KVN16A0001", true));
        QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::Record(preview, 0).nState, 1, 5000);
        QCOMPARE(QByteArray::fromStdString(LivePlayFixture::Record(preview, 0).strCameraId), channel);

        // The factory's previews are set up alike.
        std::unique_ptr<QDelayPlayCtrl> made(DeviceConfig::NewPreview());
        QCOMPARE(made->GetVideoPlayDlg()->GetWndCount(), 1);
        QVERIFY(!made->IsPlayBtnsEnabled());
        made->resize(320, 180);
        made->show();
        // Emits the component's signal in its place. The channel must play in the preview named in
        // the signal, not in the page's own. Channels count from 0 here, so 3 is the recorder's
        // fourth.
        emit page->GetDevCfgPage()->SignalOpenVideoTest(recorder, 3, made.get(), 0);
        QCOMPARE(QByteArray::fromStdString(LivePlayFixture::Record(made.get(), 0).strCameraId),
                 LivePlayFixture::Channel(3, recorder));
        QTRY_COMPARE(LivePlayFixture::ChannelShown(made.get(), 0), 3);
    }
    // The fixture's stream component outlives the block above, so a session left open by either
    // preview would still be counted.
    QCOMPARE(live.stream->GetSessionCount(), 0);
}

void TestDeviceConfig::recorderListsEveryChannel()
{
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder >= 0);
    const int channels = LivePlayFixture::Devices()->GetChannelCount(recorder, MeridLogic::ChannelVideo);
    QCOMPARE(channels, 16);
    DeviceConfig page;
    QTRY_VERIFY(TalClientApp().m_pGroupTreeModel->GetItem(2, recorder) != nullptr);   // the tree has heard of it
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder);
    // The component's lists number channels from 1, while the stream side counts from 0: the
    // recorder's 16 channels are 1 to 16 here and 0 to 15 there.
    QList<int> all;
    for (int n = 1; n <= channels; ++n)
        all << n;
    Nexa::QDevCfgComp* component = page.GetDevCfgPage();
    QCOMPARE(component->ChannelList(1), all);
    QCOMPARE(component->ChannelList(4), all);
    // This is the manager's channel count, 16, and not the record's own value2, which the camera
    // descriptor test expects to be 8 for the same recorder.
    QCOMPARE(component->DeviceInfo().videoCount, channels);
    QVERIFY(component->ShownText().contains(QStringLiteral("Video channels: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16\n"
                                                          "Alarm inputs: 1, 2, 3, 4\nAlarm outputs: 1, 2")));
}

void TestDeviceConfig::offlineDeviceClearsThePreview()
{
    LivePlayFixture live;
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    const qint64 camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder >= 0 && camera >= 0);
    live.AddRecorderAs(recorder);
    live.LogIn(true);
    const LentComponents lent(live);
    QWidget window;
    auto* page = new DeviceConfig(&window);
    page->resize(1000, 600);
    window.resize(1000, 600);
    window.show();
    QDelayPlayCtrl* preview = page->Preview();
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page, recorder);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(preview, 0), 0);

    QVERIFY(m_site->Site()->SetOnline("KVC4B0002", false));
    // Waits until the manager itself reports the camera offline. Selected any earlier, it could
    // still be taken for an online device and the test would miss the case it is for.
    QTRY_VERIFY_WITH_TIMEOUT(!LivePlayFixture::Devices()->IsDeviceOnline(camera), 5000);
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page, camera);
    QVERIFY(!page->GetDevCfgPage()->IsConfigEnabled());
    // An empty camera id means the window's record was cleared, not just stopped. This matters
    // below: a record that kept its channel would play again when the page is shown, as in the
    // visibility test.
    QCOMPARE(LivePlayFixture::Record(preview, 0).strCameraId, std::string());
    QCOMPARE(live.stream->GetSessionCount(), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(preview, 0), -1);
    // Nothing comes back when the page is shown again.
    page->hide();
    page->show();
    QCOMPARE(LivePlayFixture::Record(preview, 0).strCameraId, std::string());
    QCOMPARE(live.stream->GetSessionCount(), 0);
}

void TestDeviceConfig::treeHoldsEveryDeviceAndFollowsTheShownOne()
{
    // Every device on the site's network (the workstation's own software NVR answers only while it runs).
    size_t onNetwork = 0;
    for (const Sim::DeviceRecord& device : m_site->Site()->Devices()) {
        if (!device.processes.empty())
            continue;
        ++onNetwork;
        QVERIFY(LivePlayFixture::AddOnlineInLogic(device.name.c_str(), device.address.c_str()) >= 0);
    }
    DeviceConfig page;
    page.resize(1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    MeridComponent::GroupTreeCtrl* tree = page.LeftBar()->Tree();
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    // The model is asked first, so the tree is searched only for devices the model knows.
    auto nodeOf = [&](qint64 id) { return model->GetItem(2, id) != nullptr ? NodeOf(tree, id) : QModelIndex(); };
    // Gives the id of the highlighted node, or -1 unless the tree names a selected item and the
    // view's current index is really selected. A remembered item without a visible highlight
    // therefore counts as none.
    auto highlighted = [&] {
        QStandardItem* item = tree->GetSelectedItem();
        const bool selected = tree->selectionModel()->isSelected(tree->currentIndex());
        return item != nullptr && selected ? item->data(MeridModel::TreeRoleNodeId).toLongLong() : qint64(-1);
    };

    // Every device of the list has its node, but for the kinds without configuration pages.
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    LivePlayFixture::Devices()->GetDeviceMap(devices);
    QCOMPARE(devices.size(), onNetwork);
    const QSet<int> withoutPages{7, 8, 15, 9, 10, 14, 5};
    int shown = 0;
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        const bool listed = !withoutPages.contains(device.m_typeCode);
        // Checks both directions: a device with pages must have a node, and one of a kind without
        // pages must not have one.
        QVERIFY2(nodeOf(device.m_id).isValid() == listed, device.m_name.c_str());
        shown += listed ? 1 : 0;
    }
    // Keeps the loop from passing on a site where almost every device is of an excluded kind.
    QVERIFY(shown >= 6);

    // Relies on the order of the device map: the first two entries must be listed in the tree, and
    // neither may be KVC4D0003, whose state changes below as the other device.
    const qint64 recorder = devices[0].m_id;
    const qint64 camera = devices[1].m_id;
    SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, recorder);
    QCOMPARE(page.ShownDeviceId(), recorder);
    QCOMPARE(highlighted(), recorder);

    // Another device's state change rebuilds the tree: the highlight stays on the shown device.
    QSignalSpy rebuilt(model, &MeridModel::DeviceTreeModelBase::sgnRefreshed);
    QVERIFY(m_site->Site()->SetOnline("KVC4D0003", false));
    QTRY_VERIFY_WITH_TIMEOUT(rebuilt.count() > 0, 5000);
    QVERIFY(page.GetDevCfgPage()->IsConfigEnabled());
    QCOMPARE(page.GetDevCfgPage()->DeviceInfo().idText, QString::number(recorder));
    QCOMPARE(highlighted(), recorder);

    // A click on another node shows that device and moves the highlight with it.
    const QModelIndex cameraNode = nodeOf(camera);
    QVERIFY(cameraNode.isValid());
    // visualRect gives viewport coordinates, and an item view takes its mouse events on the
    // viewport, so the click goes there and not to the tree itself.
    const QRect cell = tree->visualRect(cameraNode);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(page.ShownDeviceId(), camera);
    QCOMPARE(highlighted(), camera);
    // Drops the rebuilds counted so far; otherwise the next wait would be satisfied at once by an
    // old one.
    rebuilt.clear();
    QVERIFY(m_site->Site()->SetOnline("KVC4D0003", true));
    QTRY_VERIFY_WITH_TIMEOUT(rebuilt.count() > 0, 5000);
    QCOMPARE(highlighted(), camera);
}

void TestDeviceConfig::cameraDescriptorTellsStreamsHeadAndLens()
{
    const struct
    {
        const char* name;
        const char* address;
        int value1;    // streams
        int value2;    // video inputs
        bool flag1;    // turns
        bool flag3;    // fisheye lens
        QList<int> alarmInputs;   // a camera lists them from two on
    } cases[] = {
        {"Entrance Bullet", "192.168.1.64", 3, 1, false, false, {}},
        {"Parking Speed Dome", "192.168.1.66", 2, 1, true, false, {1, 2}},
        {"Hall Fisheye", "192.168.1.67", 2, 1, false, true, {}},
        // Not a camera: the record's own values.
        {"Lobby Recorder", "192.168.1.108", 0, 8, false, false, {}},
    };
    // One page serves all the cases, so each selection must also replace what the device before it
    // left: the dome's alarm inputs 1 and 2 have to be gone when the fisheye is shown.
    DeviceConfig page;
    for (const auto& test : cases) {
        const qint64 id = LivePlayFixture::AddOnlineInLogic(test.name, test.address);
        QVERIFY2(id >= 0, test.name);
        QTRY_VERIFY(TalClientApp().m_pGroupTreeModel->GetItem(2, id) != nullptr);
        SendUIEvent<UIEVENT_SELECT_DEVICE>(&page, id);
        const Nexa::DevCfgDeviceInfo& info = page.GetDevCfgPage()->DeviceInfo();
        QCOMPARE(info.name, QString::fromLatin1(test.name));
        QCOMPARE(info.value1, test.value1);
        QCOMPARE(info.value2, test.value2);
        QCOMPARE(info.flag1, test.flag1);
        QCOMPARE(info.flag2, false);
        QCOMPARE(info.flag3, test.flag3);
        // List 2 holds the alarm inputs.
        QCOMPARE(page.GetDevCfgPage()->ChannelList(2), test.alarmInputs);
        // A camera's single video input makes no list.
        if (info.kind == 1)
            QVERIFY(page.GetDevCfgPage()->ChannelList(1).isEmpty());
    }
}

void TestDeviceConfig::analysisServerNodeGivesItsChannelValues()
{
    const qint64 server = LivePlayFixture::AddOnlineInLogic("Analysis Server", "192.168.1.90");
    QVERIFY(server >= 0);
    DeviceConfig page;
    page.resize(1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    MeridComponent::GroupTreeCtrl* tree = page.LeftBar()->Tree();
    QTRY_VERIFY(NodeOf(tree, server).isValid());
    // scrollTo also expands collapsed parents. The click then waits until the node's centre lies
    // inside the viewport, since a point outside it would hit nothing.
    tree->scrollTo(NodeOf(tree, server));   // its group opened, as the operator does first
    QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(NodeOf(tree, server)).center()));
    // The node is looked up afresh each time instead of being kept, because a rebuild of the tree
    // makes earlier indexes invalid.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(NodeOf(tree, server)).center());

    Nexa::QDevCfgComp* component = page.GetDevCfgPage();
    QCOMPARE(page.ShownDeviceId(), server);
    QCOMPARE(component->DeviceInfo().kind, 3);
    // The channels that analyse, each with the stream it takes; the others have no value.
    const std::map<int, int> streams{{1, 1}, {2, 2}, {3, 1}};
    QCOMPARE(component->ChannelMap(), streams);
    QCOMPARE(component->ChannelList(4), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A kind 3 server has its values complete as soon as it is selected, without the worker; a
    // kind 5 server, in the next test, has to wait for it.
    QVERIFY(component->IsChannelMapReady());
    QVERIFY(!page.Worker()->isRunning());
    QVERIFY(component->ShownText().endsWith(QStringLiteral("\nAnalysed streams: 1 main, 2 assist, 3 main")));
    page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/device_config_analysis_server.png"));
}

void TestDeviceConfig::intelligentServerValuesComeFromTheWorker()
{
    QTemporaryDir folder;
    const QString sitePath = folder.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(sitePath, kServersSite));
    QVERIFY(m_site->Load(sitePath));
    const qint64 north = LivePlayFixture::AddOnlineInLogic("Omnix North", "10.7.0.1");
    const qint64 south = LivePlayFixture::AddOnlineInLogic("Omnix South", "10.7.0.2");
    const qint64 yard = LivePlayFixture::AddOnlineInLogic("Yard Analyser", "10.7.0.3");
    QVERIFY(north >= 0 && south >= 0 && yard >= 0);
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    for (qint64 id : {north, south, yard})
        QTRY_VERIFY(model->GetItem(2, id) != nullptr);
    // The site file's channelValues are read by position from 1, and a 0 gives no entry: "2,0,1"
    // becomes channel 1 with 2 and channel 3 with 1, "0,1" only channel 2 with 1, and "0,0,2" only
    // channel 3 with 2.
    const std::map<int, int> northValues{{1, 2}, {3, 1}};
    const std::map<int, int> southValues{{2, 1}};
    const std::map<int, int> yardValues{{3, 2}};

    // Held by pointer so that the test can destroy the page midway. The component and the worker
    // go with the page, so neither plain pointer may be used after the reset.
    auto page = std::make_unique<DeviceConfig>();
    Nexa::QDevCfgComp* component = page->GetDevCfgPage();
    GetOmnixChlThread* worker = page->Worker();
    // The page hands the server over without its values and waits for them.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page.get(), north);
    QCOMPARE(component->DeviceInfo().kind, 5);
    QCOMPARE(component->ChannelList(4), (QList<int>{1, 2, 3, 4}));
    // Not ready and empty are separate facts: an empty map alone could also mean a server on which
    // no channel analyses. The text says "reading..." only while the values are outstanding.
    QVERIFY(!component->IsChannelMapReady());
    QVERIFY(component->ChannelMap().empty());
    QVERIFY(component->ShownText().endsWith(QStringLiteral("\nAnalysed streams: reading...")));
    QTRY_VERIFY(component->IsChannelMapReady());
    QCOMPARE(component->ChannelMap(), northValues);
    QVERIFY(component->ShownText().endsWith(QStringLiteral("\nAnalysed streams: 1 assist, 3 main")));
    // Lets the first pass end, so that the next selection starts from an idle worker.
    QTRY_VERIFY(worker->isFinished());

    // The operator moves on before the values arrive: those of the server left behind are not shown.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page.get(), south);
    // Follows without a return to the event loop, so the page has had no chance to take the
    // southern server's values before it moves on.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page.get(), yard);
    QCOMPARE(component->ChannelMap(), yardValues);
    // The worker ends only once the page has taken the values it had.
    QTRY_VERIFY(worker->isFinished());
    // Compared again after the worker has ended: late values for channel 2 must not have replaced
    // or joined the analyser's single entry, channel 3.
    QCOMPARE(component->ChannelMap(), yardValues);
    // The recorder's own values are complete at once and shown, though the server never delivered.
    QVERIFY(component->IsChannelMapReady());
    QVERIFY2(component->ShownText().endsWith(QStringLiteral("\nAnalysed streams: 3 assist")),
             qPrintable(component->ShownText()));

    // From one server to the next: the last one's values arrive, though a pass was still running.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page.get(), north);
    // Here both selections need the worker. The northern pass must neither block the southern one
    // nor leave its values behind, so the map has to end as channel 2 with 1 and nothing else.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page.get(), south);
    QTRY_VERIFY(component->IsChannelMapReady());
    QTRY_VERIFY(worker->isFinished());
    QCOMPARE(component->ChannelMap(), southValues);

    // A page that goes while its worker waits to hand over lets it go.
    SendUIEvent<UIEVENT_SELECT_DEVICE>(page.get(), north);
    // Makes sure the pass is really under way, as an idle worker would make the destruction below
    // trivial.
    QVERIFY(worker->isRunning());
    QPointer<GetOmnixChlThread> gone = worker;
    page.reset();
    QVERIFY(gone.isNull());
}

QTEST_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
