// The mini live dialog against the simulated site: it plays the channel it is given under the device and
// channel names, follows the device offline and back, lets go of it when it is deleted, and closes the
// video before it goes.

#include <memory>

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/qminirealdlg.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "liveplayfixture.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// Qt Test runs init() and cleanup() around each test function and each data row, so a case starts
// on a fresh simulated site with one recorder and one camera online. Their ids are kept in
// members, and the recorder's goes into the channel ids that the dialog opens. The tests change
// the site or the dialog, then read the outcome from two sides: the window's record, text and
// picture, and the session and port counts of the stream and render components. The application
// object points at the fixture's components, so setup and teardown order matters.
class TestQMiniRealDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void playsTheChannelAndFollowsTheDevice();
    void nothingPlays_data();
    void nothingPlays();
    void closeButtonClosesTheVideoFirst();

private:
    static QRealPlayCtrl* Ctrl(QMiniRealDlg* dlg) { return dlg->GetRealPlayCtrl(); }

    std::unique_ptr<LivePlayFixture> m_live;
    // Both ids are -1 until init() has registered the devices; a valid id is 0 or more.
    qint64 m_recorder = -1;
    qint64 m_camera = -1;
};

void TestQMiniRealDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(false);
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    QTalClientApp& app = TalClientApp();
    app.m_pDeviceManager = LivePlayFixture::Devices();
    app.m_pRealStreamComponent = m_live->stream;
    app.m_pRenderComponent = m_live->render;
    m_recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    m_camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    QVERIFY(m_recorder >= 0 && m_camera >= 0);
    // The stream component finds the channel's device by the same id.
    m_live->AddRecorderAs(m_recorder);
}

void TestQMiniRealDlg::cleanup()
{
    // The application's pointers are cleared before the logic instance and the fixture go, so the
    // application object is not left pointing at destroyed components.
    QTalClientApp& app = TalClientApp();
    app.m_pRealStreamComponent = nullptr;
    app.m_pRenderComponent = nullptr;
    app.m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_live.reset();
}

void TestQMiniRealDlg::playsTheChannelAndFollowsTheDevice()
{
    const QByteArray channel = LivePlayFixture::Channel(5, m_recorder);
    m_live->GrantLiveView(channel);
    QWidget page;
    QMiniRealDlg dlg(&page);
    QCOMPARE(dlg.size(), QSize(480, 400));
    // The margins are 4 pixels left and right, 32 on top and 6 below: 480 - 8 = 472 and 400 - 32 -
    // 6 = 362.
    QCOMPARE(Ctrl(&dlg)->geometry(), QRect(4, 32, 472, 362));
    QCOMPARE(Ctrl(&dlg)->GetVideoPlayDlg()->GetWndCount(), 1);
    // No overlay buttons over the video.
    QRealPlayBtns* bar = Ctrl(&dlg)->GetVideoPlayDlg()->GetPlayBtns();
    // isHidden() is asked because the dialog is not shown yet: isVisible() would be false for any
    // child at this point and prove nothing.
    for (int id = 0; id <= 42; ++id)
        QVERIFY(bar->GetBtn(id) == nullptr || bar->GetBtn(id)->isHidden());
    dlg.OpenChannel(channel.constData());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.GetTitle(), QStringLiteral("Lobby Recorder-")
                                 + QString::fromStdString(GetChannelNameByNo(m_recorder, 5, 1, -1)));
    // Without this check an empty channel name would let the title comparison pass on "Lobby
    // Recorder-" alone.
    QVERIFY(!GetChannelNameByNo(m_recorder, 5, 1, -1).empty());
    QTRY_COMPARE(LivePlayFixture::Record(Ctrl(&dlg), 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&dlg), 0), 5);
    QCOMPARE(LivePlayFixture::Record(Ctrl(&dlg), 0).nStreamType, 1);

    // The style sheet is loaded only for the saved picture and removed again afterwards, so the
    // geometry check below runs without it. The relative path needs the skin folder under the
    // current directory.
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&dlg), 0), 5);
    QVERIFY(dlg.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/live_mini_dialog.png")));
    qApp->setStyleSheet(QString());

    // The video follows the dialog's size below the title bar.
    dlg.resize(640, 480);
    // The same margins at the new size: 640 - 8 = 632 and 480 - 38 = 442.
    QTRY_COMPARE(Ctrl(&dlg)->geometry(), QRect(4, 32, 632, 442));

    // Another device going offline leaves the video alone.
    QSignalSpy states(&dlg, &QMiniRealDlg::SignalDeviceStatusChanged);
    QVERIFY(m_live->site.Site()->SetOnline("KVC4B0002", false));
    // Status signals of other devices may arrive as well, so the whole list is searched for the
    // camera's id together with false instead of looking at one position.
    const auto cameraOffline = [&] {
        for (const QList<QVariant>& state : states) {
            if (state.at(0).value<int64_t>() == m_camera && !state.at(1).toBool())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(cameraOffline(), 5000);
    // Delivers whatever the status change has queued, so a late reaction of the dialog would
    // already show in the state and session count checked next.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(LivePlayFixture::Record(Ctrl(&dlg), 0).nState, 1);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);

    // The shown device offline: the offline text in place of the picture; back online it plays again by
    // itself.
    QVERIFY(m_live->site.Site()->SetOnline("KVN16A0001", false));
    // State 2 keeps the window bound to its channel without a session, which is why it can return
    // to state 1 below with no second OpenChannel().
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::Record(Ctrl(&dlg), 0).nState, 2, 5000);
    QVERIFY(LivePlayFixture::Text(Ctrl(&dlg), 0).contains(QStringLiteral("Device offline!")));
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&dlg), 0), -1);
    QVERIFY(m_live->site.Site()->SetOnline("KVN16A0001", true));
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::Record(Ctrl(&dlg), 0).nState, 1, 5000);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&dlg), 0), 5);

    // Deleting the device closes the video for good: the window is free again; the dialog stays.
    QCOMPARE(LivePlayFixture::Devices()->DeleteDevice(m_recorder), 0);
    // Unlike the offline case, deletion ends in state 0 with the camera id and the text cleared.
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::Record(Ctrl(&dlg), 0).nState, 0, 5000);
    QVERIFY(LivePlayFixture::Record(Ctrl(&dlg), 0).strCameraId.empty());
    QCOMPARE(LivePlayFixture::Text(Ctrl(&dlg), 0), QString());
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(&dlg), 0), -1);
    QVERIFY(dlg.isVisible());
}

void TestQMiniRealDlg::nothingPlays_data()
{
    QTest::addColumn<QByteArray>("channel");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("identifier that does not parse") << QByteArray("Lobby$1$0$x") << true << "" << "";
    // Qt Test builds the rows before init() runs for them, so the recorder's id is not known here.
    // The empty channel tells the test body to build the identifier itself.
    QTest::newRow("no live-view right") << QByteArray() << false << "Lobby Recorder-"
                                        << "Video open failed! No power to operate!";
}

void TestQMiniRealDlg::nothingPlays()
{
    QFETCH(QByteArray, channel);
    QFETCH(bool, granted);
    QFETCH(QString, title);
    QFETCH(QString, text);
    if (channel.isEmpty())
        channel = LivePlayFixture::Channel(2, m_recorder);
    // The unparsable identifier gets the right as well, so its refusal cannot be put down to a
    // missing permission.
    if (granted)
        m_live->GrantLiveView(channel);
    QMiniRealDlg dlg;
    dlg.show();
    dlg.OpenChannel(channel.constData());
    QCOMPARE(dlg.GetTitle().left(title.size()), title);
    // The prefix comparison above passes for any title when the expected one is empty, since
    // left(0) is empty. This line makes that row demand a truly empty title.
    QCOMPARE(dlg.GetTitle().isEmpty(), title.isEmpty());
    QCOMPARE(LivePlayFixture::Text(Ctrl(&dlg), 0), text);
    QVERIFY(LivePlayFixture::Record(Ctrl(&dlg), 0).strCameraId.empty());
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
}

void TestQMiniRealDlg::closeButtonClosesTheVideoFirst()
{
    const QByteArray channel = LivePlayFixture::Channel(9, m_recorder);
    m_live->GrantLiveView(channel);
    QWidget page;
    // -1 means the finished signal never came, which the final comparison with 0 tells apart from
    // a dialog that closed with no session open.
    int sessionsWhenClosed = -1;
    bool played = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dlg = qobject_cast<QMiniRealDlg*>(shown);
        // Waiting for the picture of channel 9 makes sure there is a running video to close. A
        // dialog of another type leaves played false.
        played = dlg != nullptr
            && QTest::qWaitFor([&] { return LivePlayFixture::ChannelShown(Ctrl(dlg), 0) == 9; }, KorvaneTest::WaitMs(5000));
        connect(shown, &QDialog::finished, [&] { sessionsWhenClosed = m_live->stream->GetSessionCount(); });
        auto* close = shown->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
        if (close != nullptr)
            QTest::mouseClick(close, Qt::LeftButton);
        return shown->result();
    });
    {
        // The inner block destroys the dialog while the variables captured by reference, and its
        // parent page, still exist.
        QMiniRealDlg dlg(&page);
        dlg.OpenChannel(channel.constData());
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(played);
    QCOMPARE(sessionsWhenClosed, 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
}

QTEST_MAIN(TestQMiniRealDlg)
#include "tst_qminirealdlg.moc"
