// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QImage>
#include <QPushButton>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmLinks/alarmlinksound.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/alarmquickoperator.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/storedalarmscheme.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const int kMotion = 3;
const int kChannel = 1;
// The hot key "Open/Close Alarm Sound".
const int kSoundHotKey = 9;

AlarmLinkSound* SoundLink()
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    return hub ? hub->GetLinkSound() : nullptr;
}

bool SoundPlaying()
{
    AlarmLinkSound* sound = SoundLink();
    return sound != nullptr && sound->GetCurrentSound() != nullptr;
}

bool SoundMuted()
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    return hub && hub->GetStatusManager()->IsSoundDisabled();
}

// The pixels of the switch's red cross, which only the muted picture has; -1 when it shows no picture at all.
int MutedCrossPixels(QPushButton* soundSwitch)
{
    const QImage shown = soundSwitch->grab().toImage();
    int red = 0;
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
            drawn += qMax(c.red(), qMax(c.green(), c.blue())) > 120 ? 1 : 0;
        }
    }
    return drawn == 0 ? -1 : red;
}

// The alarm list's rows of the key, handled or not.
int RowsOf(const AlarmEventKey_t& key)
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    QAlarmEventModel* model = hub ? hub->GetEventModel() : nullptr;
    int rows = 0;
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        rows += info != nullptr && info->event.key == key ? 1 : 0;
    }
    return rows;
}
} // namespace

// End to end: a motion alarm whose scheme plays a sound; the operator mutes it with the title bar's sound
// switch and, after unmuting, with the hot key; each time the sound stops and the switch shows it.
class TestAlarmSoundMute : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void switchAndHotKeyMuteTheAlarmSound();

private:
    // The recorder raises the motion alarm again: it ends and comes back.
    bool RaiseMotion();

    std::unique_ptr<E2EClient> m_client;
};

void TestAlarmSoundMute::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAlarmSoundMute::cleanupTestCase()
{
    m_client.reset();
}

bool TestAlarmSoundMute::RaiseMotion()
{
    Sim::SiteAlarm motion;
    motion.type = kMotion;
    motion.channel = kChannel;
    motion.active = false;
    if (!m_client->Site().Site()->RaiseAlarm(kRecorderSerial, motion))
        return false;
    motion.active = true;
    return m_client->Site().Site()->RaiseAlarm(kRecorderSerial, motion);
}

void TestAlarmSoundMute::switchAndHotKeyMuteTheAlarmSound()
{
    // The recorder is added; its motion alarm gets a scheme with sound, read when the client starts again.
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    const qint64 channel = E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, kChannel);
    QVERIFY(channel >= 0);
    const AlarmEventKey_t key(QStringLiteral("%1$1$0$%2").arg(recorder).arg(channel), kMotion);
    QVERIFY(StoreArmedScheme(key, false, true));
    const QString restarted = m_client->Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kRecorderName) >= 0, 10000);

    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::OpenModule(EVENT_MODULE) != nullptr);
    QTalToolBar* bar = window->GetToolBar();
    QVERIFY(bar != nullptr && bar->QuickOperator() != nullptr);
    QPushButton* soundSwitch = bar->QuickOperator()->SoundButton();
    QVERIFY(soundSwitch->isEnabled() && soundSwitch->isVisible());
    QVERIFY(!soundSwitch->isChecked());
    QCOMPARE(MutedCrossPixels(soundSwitch), 0);
    QVERIFY(SoundLink() != nullptr && !SoundPlaying());

    // The alarm sounds; the operator clicks the switch: the sound stops and the switch stays checked.
    QVERIFY(RaiseMotion());
    QTRY_VERIFY_WITH_TIMEOUT(SoundPlaying(), 10000);
    QTest::mouseClick(soundSwitch, Qt::LeftButton);
    QVERIFY(soundSwitch->isChecked());
    QVERIFY(MutedCrossPixels(soundSwitch) > 0);
    QVERIFY(SoundMuted());
    QVERIFY(!SoundPlaying());

    // Muted, a new alarm reaches the list and stays silent.
    const int rows = RowsOf(key);
    QVERIFY(RaiseMotion());
    QTRY_VERIFY_WITH_TIMEOUT(RowsOf(key) > rows, 10000);
    QCOMPARE(SoundLink()->GetPendingCount(), 0);
    QVERIFY(!SoundPlaying());
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarmsoundmute.png")));

    // A second click lets the next alarm sound again.
    QTest::mouseClick(soundSwitch, Qt::LeftButton);
    QVERIFY(!soundSwitch->isChecked());
    QVERIFY(!SoundMuted());
    QVERIFY(RaiseMotion());
    QTRY_VERIFY_WITH_TIMEOUT(SoundPlaying(), 10000);

    // The hot key mutes it through the window's shortcut; the switch follows.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keySequence(window, bar->GetHotKey(kSoundHotKey));
    QVERIFY(SoundMuted());
    QVERIFY(!SoundPlaying());
    QVERIFY(soundSwitch->isChecked());
    QVERIFY(MutedCrossPixels(soundSwitch) > 0);
    // And the same key unmutes it.
    QTest::keySequence(window, bar->GetHotKey(kSoundHotKey));
    QVERIFY(!SoundMuted());
    QVERIFY(!soundSwitch->isChecked());
}

QTEST_MAIN(TestAlarmSoundMute)
#include "tst_alarmsoundmute.moc"
