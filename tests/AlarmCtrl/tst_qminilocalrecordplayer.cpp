// The small local-record player and its progress bar over a real ".vrx" recording: the bar's positions and
// its hold while pressed, the status title, pausing and seeking through the bar, the window's close button,
// and a missing file.

#include <cmath>
#include <limits>
#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "AlarmCtrl/qminilocalrecordplayer.h"
#include "AlarmCtrl/qminiplayercontrol.h"
#include "ClientInitCtrl/loginfixture.h"
#include "PlayBackCtrl/DownLoad/vrxfixture.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/recordingrender.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "sim/simframe.h"
#include "support/noticetexts.h"

namespace {
const int kFrames = 250;

// The render component with the pause, resume and position requests recorded before they are passed on.
class CountingRender : public RecordingRender
{
public:
    using RecordingRender::RecordingRender;
    int Pause(int port) override
    {
        calls << QStringLiteral("pause");
        return RecordingRender::Pause(port);
    }
    int Resume(int port) override
    {
        calls << QStringLiteral("resume");
        return RecordingRender::Resume(port);
    }
    int SetPlayPos(int port, float position) override
    {
        calls << QStringLiteral("pos %1").arg(double(position));
        return RecordingRender::SetPlayPos(port, position);
    }
    QStringList calls;
};

} // namespace

class TestQMiniLocalRecordPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void barPositionsAndHold_data();
    void barPositionsAndHold();
    void barSticksToTheParentsBottom();
    void playsWithTitleAndSeeksThroughTheBar();
    void closeButtonStopsAndClearsTheTitle();
    void missingFileTakesNoPort();

private:
    QString Title() const { return m_player->GetVideoPlayDlg()->GetPlayBtns()->GetTitle(); }
    void ShowPlaying();

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<Nexa::CRenderInstance> m_instance;
    std::unique_ptr<CountingRender> m_render;
    std::unique_ptr<QMiniLocalRecordPlayer> m_player;
    QTemporaryDir m_files;
    QString m_path;
};

void TestQMiniLocalRecordPlayer::init()
{
    m_login.reset(new LoginFixture);
    m_login->LogInAtComponent("admin");
    m_instance.reset(new Nexa::CRenderInstance);
    Nexa::IRenderComponent* inner = m_instance->CreateRenderInstance();
    QCOMPARE(inner->Init(), 0);
    m_render.reset(new CountingRender(inner));
    TalClientApp().m_pRenderComponent = m_render.get();
    m_path = m_files.filePath(QStringLiteral("alarm.vrx"));
    if (!QFile::exists(m_path))
        QVERIFY(VrxFixture::WriteRecording(m_path, kFrames));
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestQMiniLocalRecordPlayer::cleanup()
{
    m_player.reset();
    TalClientApp().m_pRenderComponent = nullptr;
    m_render.reset();
    m_instance.reset();
    m_login.reset();
}

void TestQMiniLocalRecordPlayer::ShowPlaying()
{
    m_player.reset(new QMiniLocalRecordPlayer);
    m_player->resize(640, 480);
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    QCOMPARE(m_player->PlayLocalRecord(m_path, QStringLiteral("7$1$0$1")), 0);
    QVERIFY(m_player->IsPlaying());
    Sim::FrameTag tag;
    QTRY_VERIFY(Sim::DecodeFrameTag(m_render->GetShownFrame(m_player->GetPort()), &tag));
}

void TestQMiniLocalRecordPlayer::barPositionsAndHold_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<float>("value");
    QTest::newRow("left of the bar") << -3 << 0.0f;
    QTest::newRow("left edge") << 0 << 0.0f;
    QTest::newRow("a quarter") << 100 << 0.25f;
    QTest::newRow("right edge") << 400 << 1.0f;
    QTest::newRow("right of the bar") << 460 << 1.0f;
}

void TestQMiniLocalRecordPlayer::barPositionsAndHold()
{
    QFETCH(int, x);
    QFETCH(float, value);
    QMiniPlayerControl bar;
    bar.resize(400, 10);
    QCOMPARE(bar.ValueAt(x), value);

    // Values outside 0..1 are refused; while pressed only the bar's own signals move it.
    for (float refused : {-0.1f, 1.01f, std::numeric_limits<float>::quiet_NaN()})
        QCOMPARE(bar.SetValue(refused), -1);
    QSignalSpy order(&bar, &QMiniPlayerControl::SignalValueChanged);
    QSignalSpy starts(&bar, &QMiniPlayerControl::SignalStart);
    QSignalSpy ends(&bar, &QMiniPlayerControl::SignalEnd);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 5));
    QCOMPARE(starts.count(), 1);
    QCOMPARE(order.count(), 1);
    QCOMPARE(bar.GetValue(), 0.75f);
    QCOMPARE(bar.SetValue(0.2f), -1);
    QCOMPARE(bar.GetValue(), 0.75f);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
    QCOMPARE(ends.count(), 1);
    QCOMPARE(ends.at(0).at(0).toFloat(), 0.25f);
    QCOMPARE(bar.GetValue(), 0.25f);
    QCOMPARE(bar.SetValue(0.5f), 0);
}

void TestQMiniLocalRecordPlayer::barSticksToTheParentsBottom()
{
    QWidget parent;
    parent.resize(300, 200);
    auto* bar = new QMiniPlayerControl(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(bar->geometry(), QRect(0, 190, 300, 10));
    parent.resize(500, 120);
    QTRY_COMPARE(bar->geometry(), QRect(0, 110, 500, 10));
    parent.hide();
    QVERIFY(bar->isHidden());
}

void TestQMiniLocalRecordPlayer::playsWithTitleAndSeeksThroughTheBar()
{
    ShowPlaying();
    const int port = m_player->GetPort();
    double kbps = 0;
    int width = 0;
    int height = 0;
    QTRY_VERIFY(m_render->GetBitrateInfo(port, &kbps) == 0 && m_render->GetPictureSize(port, &width, &height) == 0);
    QTRY_COMPARE(Title(), QStringLiteral("%1kbps, %2x%3").arg(qint64(kbps)).arg(width).arg(height));
    QCOMPARE(QSize(width, height), QSize(320, 240));
    // The bar follows the file.
    QTRY_VERIFY(m_player->GetControl()->GetValue() > 0.0f);

    // Pressing at three quarters pauses and jumps there; while held the bar stays; releasing resumes.
    QMiniPlayerControl* bar = m_player->GetControl();
    const QPoint threeQuarters(bar->width() * 3 / 4, 5);
    m_render->calls.clear();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, threeQuarters);
    QCOMPARE(m_render->calls.mid(0, 2), (QStringList{QStringLiteral("pause"), QStringLiteral("pos 0.75")}));
    QTRY_VERIFY(std::fabs(m_render->GetPlayPos(port) - 0.75f) < 0.02f);
    const float held = bar->GetValue();
    QTest::qWait(100);
    QCOMPARE(bar->GetValue(), held);
    m_render->calls.clear();
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, threeQuarters);
    QCOMPARE(m_render->calls,
             (QStringList{QStringLiteral("pos 0.75"), QStringLiteral("pos 0.75"), QStringLiteral("resume")}));
    QTRY_VERIFY(m_render->GetPlayPos(port) > 0.75f);

    // Paused by a click on the video, a drag on the bar leaves it paused.
    QCOMPARE(m_player->OnClick(0, 10, 10, nullptr), 0);
    QVERIFY(m_player->IsPaused());
    m_render->calls.clear();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 4, 5));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 4, 5));
    QCOMPARE(m_render->calls, (QStringList() << QStringLiteral("pos 0.25") << QStringLiteral("pos 0.25")
                                           << QStringLiteral("pos 0.25") << QStringLiteral("pos 0.25")));
    QVERIFY(m_player->IsPaused());
    QVERIFY(NoticeTexts().isEmpty());
}

void TestQMiniLocalRecordPlayer::closeButtonStopsAndClearsTheTitle()
{
    ShowPlaying();
    QTRY_VERIFY(!Title().isEmpty());
    QCOMPARE(m_player->OnPlayCtrlCommand(0, 6, nullptr), 0);
    QVERIFY(!m_player->IsPlaying());
    QCOMPARE(m_player->GetPort(), -1);
    QCOMPARE(m_player->GetControl()->GetValue(), 0.0f);
    QCOMPARE(m_render->GetPortCount(), 0);
    QTRY_COMPARE(Title(), QString());
}

void TestQMiniLocalRecordPlayer::missingFileTakesNoPort()
{
    m_player.reset(new QMiniLocalRecordPlayer);
    QCOMPARE(m_player->PlayLocalRecord(m_files.filePath(QStringLiteral("gone.vrx")), QStringLiteral("7$1$0$1")), -1);
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("Local record is not found.")});
    QCOMPARE(m_render->GetPortCount(), 0);
    QVERIFY(!m_player->IsPlaying());
}

QTEST_MAIN(TestQMiniLocalRecordPlayer)
#include "tst_qminilocalrecordplayer.moc"
