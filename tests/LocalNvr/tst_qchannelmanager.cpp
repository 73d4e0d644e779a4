// The channel page binds cameras into the local NVR program of its configuration folder.
#include <memory>

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include "LocalNvr/localnvrpagefixture.h"
#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qchannelbreviarywigdet.h"
#include "LocalNvr/qchannelitem.h"
#include "LocalNvr/qchannellistwidget.h"
#include "LocalNvr/qchannelmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "support/sdkdevice.h"
#include "support/treecheckbox.h"

namespace {
using LocalNvrTest::Devices;
using LocalNvrTest::Listening;
using LocalNvrTest::NvrLogin;
// Node kinds for TreeCheckBox. The first goes with a device id, the second with a channel's
// numeric id, not with its number on the device.
constexpr int kDeviceKind = 2;
constexpr int kChannelKind = 3;

// The newest message stays the last until another is posted, so an equal text alone does not prove
// a new message. Where that matters, a case compares the history's size or a second effect as
// well.
QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

// The id of the listed device at the address once it is online with its channels; -1 otherwise.
qint64 OnlineDevice(const std::string& address)
{
    // Polled, because logging in and listing the channels happen after AddDevice has returned.
    // Waiting for the channels too lets VideoChannel be used straight afterwards.
    qint64 id = -1;
    const bool found = QTest::qWaitFor([&] {
        std::vector<MeridLogic::LogicDeviceInfo> map;
        Devices()->GetDeviceMap(map);
        for (const auto& device : map) {
            if (device.m_address == address && Devices()->IsDeviceOnline(device.m_id) && !device.m_channelIds.empty())
                id = device.m_id;
        }
        return id >= 0;
    }, KorvaneTest::WaitMs(20000));
    return found ? id : -1;
}

// The numeric id of the device's video channel with the number.
qint64 VideoChannel(qint64 deviceId, int number)
{
    // Numbers count from 0 on the device, so number 3 is the one named "Camera 4". The kind is
    // compared as well as the number, so a channel of another kind with the same number is passed
    // over.
    std::vector<int64_t> ids;
    Devices()->GetDeviceChannels(deviceId, ids);
    for (int64_t id : ids) {
        MeridLogic::ChannelRecord channel;
        if (Devices()->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo && channel.m_number == number)
            return id;
    }
    return -1;
}

// The index is the NVR's channel, not the camera's own. Returns null for an index that has no
// tile, which TileShows relies on while it is polled.
QChannelItem* Tile(QChannelManager& page, int index)
{
    for (QChannelItem* tile : page.BreviaryWidget()->findChildren<QChannelItem*>()) {
        if (tile->GetChannel() == index)
            return tile;
    }
    return nullptr;
}

// The device and channel a tile's picture shows, read from its pixels.
bool TileShows(QChannelManager& page, int index, const char* serial, int channel)
{
    // False as long as the tile, its picture or a readable tag is missing, so it can be retried
    // until the snapshot arrives. Both the device and the channel must match: a picture of another
    // channel of the same recorder does not count.
    QChannelItem* tile = Tile(page, index);
    auto* picture = tile ? tile->findChild<PixmapButtonEx*>(QStringLiteral("pbtnSnapshot")) : nullptr;
    Sim::FrameTag tag;
    return picture && Sim::DecodeFrameTag(picture->GroupPixmap(true, PixmapButtonEx::SlotNormal).toImage(), &tag) &&
           tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(serial)) && tag.channel == channel;
}
} // namespace

// Runs the page against a started NVR program and simulated devices. Before a test, init brings
// the NVR, a single-channel camera and a recorder online and reads the NVR's channel record. The
// tests hand that record to a page, tick nodes in its tree, and move them with the push and pop
// buttons. One object serves all the tests, so what init sets up must be undone in cleanup.
class TestQChannelManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void camerasAreBoundSavedUnboundAndShowTheirSnapshots();
    void checkingMoreThanTheFreeSlotsIsRefused();
    void aTileRefreshCapturesOneFrameOfItsCamera();
    void selectAllAndTheTwoViews();
    void aSaveUsesAtMost32EntriesAndClearsTheUnbound();
    void offlineCamerasSearchesAndDeletedDevicesLeaveNothingPending();

private:
    // The caller owns the returned record and must Release it; null when the read fails.
    OrbSdk::DevConfigEx_RemoteSetting* ReadBack() const;

    LocalNvrTest::PageFixture m_nvr;
    qint64 m_nvrId = -1;
    qint64 m_cameraId = -1;
    qint64 m_recorderId = -1;
    // Owned here and released in cleanup. The page works on this same record and a save writes
    // into it, so a test can prepare entries before the page gets it and inspect them afterwards.
    OrbSdk::DevConfigEx_RemoteSetting* m_record = nullptr;
};

void TestQChannelManager::init()
{
    m_nvr.Start(LocalNvrTest::PageFixture::DevConfigManager);
    // A failed check inside Start returns only from Start, so init has to stop by itself.
    if (QTest::currentTestFailed())
        return;

    QVERIFY(StartLocalVaultor());
    // The program needs time to open its port; the NVR is added as a device only once it listens.
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    // The NVR is itself a device in the list, next to the cameras it will be bound to.
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);
    Devices()->AddDevice(1, "Entrance Bullet", "192.168.1.64", 37777, "admin", "Admin@1234", 1, 0);
    Devices()->AddDevice(1, "Lobby Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0);
    m_nvrId = OnlineDevice("127.0.0.1");
    m_cameraId = OnlineDevice("192.168.1.64");
    m_recorderId = OnlineDevice("192.168.1.108");
    QVERIFY(m_nvrId >= 0 && m_cameraId >= 0 && m_recorderId >= 0);

    // Reading the record goes through the NVR's login, so the NVR must be online by now.
    m_record = ReadBack();
    QVERIFY(m_record);
    QCOMPARE(m_record->nCount, 32u);
    // Answers message boxes at once, since a modal one would otherwise hold up the test. This
    // answer lets a save go ahead.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest&) { return 0x400; });
}

void TestQChannelManager::cleanup()
{
    // The hook is not part of this object and would stay in force for the next test.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    if (m_record)
        m_record->Release();
    // Cleared so that an init that stops before reading a new record does not leave this one to be
    // released twice.
    m_record = nullptr;
    m_nvr.Stop();
}

OrbSdk::DevConfigEx_RemoteSetting* TestQChannelManager::ReadBack() const
{
    auto* record = new OrbSdk::DevConfigEx_RemoteSetting(NvrLogin(m_nvrId), true);
    // Zero means success. The record is created here with one reference, which a failed read has
    // to give back.
    if (TalClientApp().m_pSdkDevConfig->GetDevConfigEx(record) != 0) {
        record->Release();
        return nullptr;
    }
    return record;
}

void TestQChannelManager::camerasAreBoundSavedUnboundAndShowTheirSnapshots()
{
    QChannelManager page;
    page.resize(1000, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy counts(&page, &QChannelManager::OnSignalBindChannelChange);
    page.SetRemoteSetting(0x30000, m_nvrId, m_record, true);
    // Nothing is bound yet, and the page reports that count as soon as it gets the record. Taking
    // the report out of the spy keeps it from being mistaken for a later one.
    QCOMPARE(counts.takeLast().at(0).toInt(), 0);

    // A single-channel camera is one node, bound as a whole; a recorder is bound channel by channel.
    MeridComponent::GroupTreeCtrl* tree = page.GroupTree();
    const qint64 recorderChannel = VideoChannel(m_recorderId, 3);
    QVERIFY(recorderChannel >= 0);
    // The camera's only channel has no node of its own; the device node stands for it.
    QVERIFY(!TreeCheckBox::Shown(tree, kChannelKind, VideoChannel(m_cameraId, 0)).isValid());
    QVERIFY(TreeCheckBox::Click(tree, kDeviceKind, m_cameraId));
    QVERIFY(TreeCheckBox::Click(tree, kChannelKind, recorderChannel));
    QCOMPARE(page.PendingCount(), 2);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);

    // The bindings take the lowest free indexes, here in the order they were ticked.
    QCOMPARE(page.BoundIndexes(), QList<int>({0, 1}));
    // A camera bound as a whole goes by its device name; a recorder's channel adds its own name,
    // and number 3 is "Camera 4".
    QCOMPARE(page.BoundNames(), QStringList({QStringLiteral("Entrance Bullet"), QStringLiteral("Lobby Recorder_Camera 4")}));
    QCOMPARE(counts.takeLast().at(0).toInt(), 2);
    QCOMPARE(page.PendingCount(), 0);
    // Bound cameras leave the tree.
    QVERIFY(!TreeCheckBox::Shown(tree, kDeviceKind, m_cameraId).isValid());
    QVERIFY(!TreeCheckBox::Shown(tree, kChannelKind, recorderChannel).isValid());
    // Only the bound channel leaves; its neighbour on the same recorder can still be picked.
    QVERIFY(TreeCheckBox::Shown(tree, kChannelKind, VideoChannel(m_recorderId, 2)).isValid());

    // Each tile shows a snapshot of its own camera's channel.
    QTRY_VERIFY_WITH_TIMEOUT(TileShows(page, 0, "KVC4B0002", 0), 10000);
    // The tile's index and the camera's channel differ: tile 1 shows channel 3 of the recorder.
    // Snapshots arrive later, hence the retries.
    QTRY_VERIFY_WITH_TIMEOUT(TileShows(page, 1, "KVN16A0001", 3), 10000);

    // Saved and read back from the program.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnSave")), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("Save Vaultor channel config info success!"));
    {
        // A fresh record is read from the program, because m_record would show only what the page
        // wrote locally. The deleter is not called for a null pointer, so a failed read reaches
        // the check below. The block releases this record before the next save.
        std::unique_ptr<OrbSdk::DevConfigEx_RemoteSetting, void (*)(OrbSdk::DevConfigEx_RemoteSetting*)> back(
            ReadBack(), [](OrbSdk::DevConfigEx_RemoteSetting* r) { r->Release(); });
        QVERIFY(back);
        QCOMPARE(int(back->stuChannels[0].byEnable), 1);
        QCOMPARE(back->stuChannels[0].strAddress.str(), std::string("192.168.1.64"));
        QCOMPARE(back->stuChannels[0].nChannel, 0);
        QCOMPARE(back->stuChannels[0].strName.str(), std::string("Entrance Bullet"));
        QCOMPARE(int(back->stuChannels[1].byEnable), 1);
        QCOMPARE(back->stuChannels[1].strAddress.str(), std::string("192.168.1.108"));
        // The array index is the NVR's channel and nChannel is the camera's: entry 1 takes channel
        // 3 of the recorder.
        QCOMPARE(back->stuChannels[1].nChannel, 3);
        QCOMPARE(int(back->stuChannels[2].byEnable), 0);
    }

    // The camera is unbound in the list view; the tree shows it again, and the save frees its channel.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnList")), Qt::LeftButton);
    // The state comes first and the index second: this ticks the camera at index 0.
    page.ListWidget()->SetCheckState(Qt::Checked, 0);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPopChannel")), Qt::LeftButton);
    // The remaining binding keeps index 1; unbinding does not move the others up.
    QCOMPARE(page.BoundIndexes(), QList<int>({1}));
    QCOMPARE(counts.takeLast().at(0).toInt(), 1);
    QVERIFY(TreeCheckBox::Shown(tree, kDeviceKind, m_cameraId).isValid());
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnSave")), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("Save Vaultor channel config info success!"));
    std::unique_ptr<OrbSdk::DevConfigEx_RemoteSetting, void (*)(OrbSdk::DevConfigEx_RemoteSetting*)> back(
        ReadBack(), [](OrbSdk::DevConfigEx_RemoteSetting* r) { r->Release(); });
    QVERIFY(back);
    QCOMPARE(int(back->stuChannels[0].byEnable), 0);
    // The recorder's entry must survive the save that frees entry 0.
    QCOMPARE(int(back->stuChannels[1].byEnable), 1);

    // A reload names the binding after the NVR's own channel at that index.
    QList<int> channels;
    QStringList names;
    page.GetBoundChannels(channels, names);
    QCOMPARE(channels, QList<int>({1}));
    QVERIFY2(names.value(0).startsWith(QStringLiteral("Lobby Recorder_")), qPrintable(names.value(0)));

    // The next binding fills the gap left at 0.
    QVERIFY(TreeCheckBox::Click(tree, kDeviceKind, m_cameraId));
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);
    QCOMPARE(page.BoundIndexes(), QList<int>({0, 1}));
}

void TestQChannelManager::checkingMoreThanTheFreeSlotsIsRefused()
{
    // An NVR that takes only one camera.
    m_record->nCount = 1;
    QChannelManager page;
    page.resize(1000, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The limit comes from nCount, so it had to be lowered before the page got the record.
    page.SetRemoteSetting(0x30000, m_nvrId, m_record, true);

    MeridComponent::GroupTreeCtrl* tree = page.GroupTree();
    QVERIFY(TreeCheckBox::Click(tree, kChannelKind, VideoChannel(m_recorderId, 0)));
    // The click counts as delivered even though the page takes the tick back; only the mark and
    // the pending count tell whether it stayed.
    QVERIFY(TreeCheckBox::Click(tree, kChannelKind, VideoChannel(m_recorderId, 1)));
    QCOMPARE(LastNotification(), QStringLiteral("Cannot bind channels more than 1."));
    QCOMPARE(TreeCheckBox::Mark(tree, kChannelKind, VideoChannel(m_recorderId, 1)), int(Qt::Unchecked));
    QCOMPARE(page.PendingCount(), 1);

    // ">>" with nothing checked says so and binds nothing.
    TreeCheckBox::Click(tree, kChannelKind, VideoChannel(m_recorderId, 0));
    // The second click on the same node unticks it and frees the single slot again.
    QCOMPARE(page.PendingCount(), 0);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("You must check at least one channel."));
    QVERIFY(page.BoundIndexes().isEmpty());

    // A whole recorder ticked with one free slot: its first channel stays, the rest are unticked, one message.
    const int before = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().size();
    QVERIFY(TreeCheckBox::Click(tree, kDeviceKind, m_recorderId));
    QCOMPARE(LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().size(), before + 1);
    QCOMPARE(LastNotification(), QStringLiteral("Cannot bind channels more than 1."));
    QCOMPARE(TreeCheckBox::Mark(tree, kChannelKind, VideoChannel(m_recorderId, 0)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(tree, kChannelKind, VideoChannel(m_recorderId, 1)), int(Qt::Unchecked));
    QCOMPARE(TreeCheckBox::Mark(tree, kChannelKind, VideoChannel(m_recorderId, 15)), int(Qt::Unchecked));
    QCOMPARE(page.PendingCount(), 1);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);
    QCOMPARE(page.BoundIndexes(), QList<int>({0}));
    QCOMPARE(page.BoundNames(), QStringList({QStringLiteral("Lobby Recorder_Camera 1")}));
}

void TestQChannelManager::aTileRefreshCapturesOneFrameOfItsCamera()
{
    // The live-video path the hidden refresh window plays through.
    Nexa::CRealStreamInstance streamInstance;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRealStreamComponent* stream = streamInstance.CreateRealStreamInstance();
    QCOMPARE(stream->Init(m_nvr.Client().entity), 0);
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QCOMPARE(render->Init(), 0);
    Nexa::IPicAccessComponent* pictures =
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(pictures);
    QCOMPARE(pictures->Init(render, QFile::encodeName(m_nvr.Client().env.ConfigDir() + "/Pictures"), 0), 0);
    QTalClientApp& app = TalClientApp();
    // The page is not handed these components; it reaches them through the application object, so
    // they are set before it is built.
    app.m_pSdkEntity = m_nvr.Client().entity;
    app.m_pRealStreamComponent = stream;
    app.m_pRenderComponent = render;
    app.m_pPicAccessComponent = pictures;
    m_nvr.Client().LogInAtComponent("admin");
    // The SDK entity gets the camera under the same id as the device list, the id a refresh queues
    // it by.
    AddSdkDevice(m_nvr.Client().entity, m_cameraId, "KVC4B0002", "192.168.1.64", 1);

    {
        // The block destroys the page before the components it plays through are detached and shut
        // down.
        QChannelManager page;
        page.resize(1000, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.SetRemoteSetting(0x30000, m_nvrId, m_record, true);
        QVERIFY(TreeCheckBox::Click(page.GroupTree(), kDeviceKind, m_cameraId));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);
        QCOMPARE(page.BoundIndexes(), QList<int>({0}));

        // Pressed twice before its task starts, the tile is queued once, by its device as a whole.
        QSignalSpy captures(&page, &QChannelManager::sgnCaptureResult);
        QChannelItem* tile = Tile(page, 0);
        QVERIFY(tile);
        // The tile's signal is sent directly, twice in a row with no event loop between, so the
        // queued task cannot start before the queue is read.
        emit tile->SignalRefreshSnapshot(0);
        emit tile->SignalRefreshSnapshot(0);
        // Only the leading part is filled in: a camera with id 7 would be queued as "7$1$0$0". The
        // second press finds the same entry and adds none.
        QCOMPARE(page.RefreshQueue(), QStringList({QStringLiteral("%1$1$0$0").arg(m_cameraId)}));

        QTRY_COMPARE_WITH_TIMEOUT(captures.count(), 1, 20000);
        Sim::FrameTag tag;
        QVERIFY(Sim::DecodeFrameTag(captures.at(0).at(0).value<QImage>(), &tag));
        // The frame's own tag shows that it came from the camera itself and not just that some
        // image was captured.
        QCOMPARE(tag.deviceHash, Sim::DeviceHash(QStringLiteral("KVC4B0002")));
        QCOMPARE(tag.channel, 0);
        // The entry leaves the queue some time after the result is reported, so this is retried.
        QTRY_VERIFY(page.RefreshQueue().isEmpty());
        QVERIFY(TileShows(page, 0, "KVC4B0002", 0));

        // Going back to the grid asks every tile afresh, so a refresh still waiting is dropped.
        emit Tile(page, 0)->SignalRefreshSnapshot(0);
        QCOMPARE(page.RefreshQueue().size(), 1);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnList")), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnBreviary")), Qt::LeftButton);
        QVERIFY(page.RefreshQueue().isEmpty());
    }
    // The application lets go of the components before they are shut down, so nothing can reach a
    // closed one through it, and the next test starts without them.
    app.m_pSdkEntity = nullptr;
    app.m_pRealStreamComponent = nullptr;
    app.m_pRenderComponent = nullptr;
    app.m_pPicAccessComponent = nullptr;
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    stream->UnInit();
    render->UnInit();
}

void TestQChannelManager::selectAllAndTheTwoViews()
{
    QChannelManager page;
    page.resize(1000, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.SetRemoteSetting(0x30000, m_nvrId, m_record, true);
    for (int number : {0, 1, 2})
        QVERIFY(TreeCheckBox::Click(page.GroupTree(), kChannelKind, VideoChannel(m_recorderId, number)));
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);
    QCOMPARE(page.BoundIndexes(), QList<int>({0, 1, 2}));

    // The select-all box ticks every tile and list entry, and unticks them again.
    auto* selectAll = page.findChild<QCheckBox*>(QStringLiteral("checkBoxSelChannel"));
    QVERIFY(selectAll);
    // The first click goes from none straight to all, though the box can also show the partial
    // state.
    selectAll->click();
    QCOMPARE(page.BreviaryWidget()->GetSelectState(), 2);
    QCOMPARE(page.ListWidget()->GetSelectState(), 2);
    selectAll->click();
    QCOMPARE(page.BreviaryWidget()->GetSelectState(), 0);
    QCOMPARE(page.ListWidget()->GetSelectState(), 0);

    // One tile ticked: the box shows "some"; the tick reaches the list.
    auto* tick = Tile(page, 1)->findChild<QCheckBox*>(QStringLiteral("chkBoxChannel"));
    QVERIFY(tick);
    tick->click();
    // One of three tiles is ticked, so the box changes without being clicked itself.
    QCOMPARE(int(selectAll->checkState()), int(Qt::PartiallyChecked));
    std::vector<int> ticked;
    page.ListWidget()->GetCheckedChannels(ticked);
    // The result holds NVR indexes, not places in the list.
    QCOMPARE(ticked, std::vector<int>({1}));

    // Back from the list, the grid is rebuilt unticked while the list keeps its tick; "<<" unbinds it.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnList")), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnBreviary")), Qt::LeftButton);
    QCOMPARE(page.BreviaryWidget()->GetSelectState(), 0);
    page.ListWidget()->GetCheckedChannels(ticked);
    QCOMPARE(ticked, std::vector<int>({1}));
    // The grid is on show with nothing ticked, so the binding at 1 is found through the list's
    // tick. The others keep 0 and 2.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPopChannel")), Qt::LeftButton);
    QCOMPARE(page.BoundIndexes(), QList<int>({0, 2}));

    // "<<" with nothing ticked changes nothing and reports nothing.
    QSignalSpy counts(&page, &QChannelManager::OnSignalBindChannelChange);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPopChannel")), Qt::LeftButton);
    QCOMPARE(counts.count(), 0);
    QCOMPARE(page.BoundIndexes(), QList<int>({0, 2}));
}

void TestQChannelManager::aSaveUsesAtMost32EntriesAndClearsTheUnbound()
{
    // A record of more entries than the page binds: entries from 32 on are left as they are.
    m_record->nCount = 40;
    m_record->stuChannels[35].byEnable = 1;
    m_record->stuChannels[35].strAddress = "10.9.9.9";
    // Leftovers in an entry that stays unbound: the save must reset the port and empty the name.
    m_record->stuChannels[5].nPort = 1;
    m_record->stuChannels[5].strName = "left over";
    QChannelManager page;
    page.SetRemoteSetting(0x30000, m_nvrId, m_record, false);
    QVERIFY(TreeCheckBox::Click(page.GroupTree(), kDeviceKind, m_cameraId));
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnPushChannel")), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnSave")), Qt::LeftButton);

    // The save fills in the record the page was given, so it can be inspected without reading it
    // back.
    QCOMPARE(int(m_record->stuChannels[0].byEnable), 1);
    QCOMPARE(m_record->stuChannels[0].nIndex, 0);
    QCOMPARE(m_record->stuChannels[0].strUser.str(), std::string("admin"));
    QCOMPARE(m_record->stuChannels[0].nOne, 1);
    // Starts at 1 because only entry 0 is bound. Unbound entries are reset, not skipped: they keep
    // their own index and get the default port, so entry 5 goes from port 1 to 37777 and loses
    // "left over".
    for (int i = 1; i < 32; ++i) {
        QCOMPARE(int(m_record->stuChannels[i].byEnable), 0);
        QCOMPARE(m_record->stuChannels[i].nIndex, i);
        QCOMPARE(m_record->stuChannels[i].nPort, 37777);
        QVERIFY(m_record->stuChannels[i].strName.empty());
    }
    // Entry 35 lies within nCount but beyond the 32 the page handles, so its address and its
    // enabled flag survive the save.
    QCOMPARE(int(m_record->stuChannels[35].byEnable), 1);
    QCOMPARE(m_record->stuChannels[35].strAddress.str(), std::string("10.9.9.9"));

    // A refused question saves nothing.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest&) { return 0x2000; });
    const QString before = LastNotification();
    // Index 0 is still bound on the page, so a save would set this back to 1. Its staying 0 proves
    // that nothing was written, which an unchanged last message could not show by itself.
    m_record->stuChannels[0].byEnable = 0;
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pbtnSave")), Qt::LeftButton);
    QCOMPARE(int(m_record->stuChannels[0].byEnable), 0);
    QCOMPARE(LastNotification(), before);
}

void TestQChannelManager::offlineCamerasSearchesAndDeletedDevicesLeaveNothingPending()
{
    QChannelManager page;
    page.resize(1000, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.SetRemoteSetting(0x30000, m_nvrId, m_record, true);
    MeridComponent::GroupTreeCtrl* tree = page.GroupTree();

    // A search unticks what was ticked and forgets it.
    QVERIFY(TreeCheckBox::Click(tree, kChannelKind, VideoChannel(m_recorderId, 0)));
    QCOMPARE(page.PendingCount(), 1);
    // The text matches the recorder, so its node stays in the tree and its mark can still be read.
    // The tick is dropped within the call; no wait is needed.
    tree->SetSearchText(QStringLiteral("Lobby"));
    QCOMPARE(page.PendingCount(), 0);
    QCOMPARE(TreeCheckBox::Mark(tree, kChannelKind, VideoChannel(m_recorderId, 0)), int(Qt::Unchecked));
    tree->SetSearchText(QString());
    // The search field's clear button fades with an animation that only frees itself once it has run.
    QTest::qWait(300);

    // A deleted device leaves the pending list.
    QVERIFY(TreeCheckBox::Click(tree, kChannelKind, VideoChannel(m_recorderId, 1)));
    QCOMPARE(page.PendingCount(), 1);
    // From here on m_recorderId names no device, so the rest of the test uses only the camera.
    QCOMPARE(Devices()->DeleteDevice(m_recorderId), 0);
    // The page learns of the deletion a little later, hence the retry.
    QTRY_COMPARE_WITH_TIMEOUT(page.PendingCount(), 0, 5000);

    // An offline camera cannot be ticked.
    QVERIFY(m_nvr.Site().Site()->SetOnline("KVC4B0002", false));
    // The site drops the camera at once, but the device list has to notice it before a click can
    // be refused.
    QTRY_VERIFY_WITH_TIMEOUT(!Devices()->IsDeviceOnline(m_cameraId), 10000);
    // An offline camera is still shown in the tree, so it can be clicked; the refusal comes from
    // the page.
    QTRY_VERIFY(TreeCheckBox::Shown(tree, kDeviceKind, m_cameraId).isValid());
    QVERIFY(TreeCheckBox::Click(tree, kDeviceKind, m_cameraId));
    QCOMPARE(LastNotification(), QStringLiteral("Cannot bind offline channel."));
    // The tick is taken back at once, leaving neither a mark nor a pending entry.
    QCOMPARE(TreeCheckBox::Mark(tree, kDeviceKind, m_cameraId), int(Qt::Unchecked));
    QCOMPARE(page.PendingCount(), 0);
}

QTEST_MAIN(TestQChannelManager)
#include "tst_qchannelmanager.moc"
