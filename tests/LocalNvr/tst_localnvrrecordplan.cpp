// The record plan tab saves into the local NVR program of its configuration folder.

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "LocalNvr/localnvrpagefixture.h"
#include "LocalNvr/RecordPlan/qrecplanconfig.h"
#include "LocalNvr/RecordPlan/qrecplancontrol.h"
#include "LocalNvr/qchannelcopyto.h"
#include "LocalNvr/qchannellistwidget.h"
#include "LocalNvr/qdiskmgrex.h"
#include "LocalNvr/qvaultorctrlex.h"
#include "LocalNvr/vaultormainframe.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
using LocalNvrTest::Devices;
using LocalNvrTest::Listening;
using LocalNvrTest::NvrLogin;

// Returns an empty string when nothing has been notified, so a missing message fails the
// comparison with a readable difference instead of calling last() on an empty list.
QString LastNotification()
{
    const auto& history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

// The name is the widget's object name, searched through the whole subtree. The result is null
// when no child has both that name and that type.
template <class T>
T* Child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

// Press and release on a bar at two seconds of the day, as the operator drags.
void Stroke(QRecPlanControl* bar, int from, int to)
{
    // Inverse of the bar's time axis: the day is spread over width() - 4 pixels, and the result
    // lands one pixel inside. On a bar 868 wide a pixel is 100 seconds, so 06:10 (22200 s) gives 3
    // + 222 + 1 = 226. The product is taken in 64 bits so that it cannot overflow int on the way
    // to the division.
    auto x = [bar](int second) { return 3 + int(qint64(second) * (bar->width() - 4) / 86400) + 1; };
    const int y = bar->height() - 6;
    // The pointer rests there first (sent directly: a move to where the cursor already is is dropped).
    QMouseEvent rest(QEvent::MouseMove, QPoint(x(from), y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns and leaves ownership with the caller, which the stack
    // event needs; postEvent would take it over and delete it.
    QApplication::sendEvent(bar, &rest);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x(from), y));
    // A move with a button held names no button as its cause and lists the left one among those
    // pressed. Without that list the bar would see a plain hover between press and release.
    QMouseEvent drag(QEvent::MouseMove, QPoint(x(to), y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x(to), y));
}
} // namespace

// Drives the real main frame with mouse clicks against a running NVR program, then checks the
// result twice: through the SDK, to see what was stored, and through the page, to see that it
// reads the same back. The one scenario runs once for each NVR generation.
class TestLocalNvrRecordPlan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plansCopiesAndResetsAreSavedAndReadBack_data();
    void plansCopiesAndResetsAreSavedAndReadBack();

private:
    LocalNvrTest::PageFixture m_nvr;
};

void TestLocalNvrRecordPlan::init()
{
    m_nvr.Start();
    // A failed check inside Start() returns only from Start(), so the failure has to be asked for
    // here before going on.
    if (QTest::currentTestFailed())
        return;
    // Message boxes raised during the test are answered with Ok through this hook, so no step has
    // to wait for a click.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([](const LXGUI::MessageBoxRequest&) { return int(LXGUI::LXMessageBox::Ok); });
}

void TestLocalNvrRecordPlan::cleanup()
{
    // Qt Test calls cleanup after a failed row too, so the answerer does not outlive its test.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_nvr.Stop();
}

void TestLocalNvrRecordPlan::plansCopiesAndResetsAreSavedAndReadBack_data()
{
    QTest::addColumn<QString>("generation");
    QTest::addColumn<int>("version");
    // The generation is the text handed to the program; the version is the number the page must
    // then report for it. The two columns have to agree.
    QTest::newRow("3.x") << QStringLiteral("3") << 0x30000;
    QTest::newRow("2.x") << QStringLiteral("2") << 0x20000;
}

void TestLocalNvrRecordPlan::plansCopiesAndResetsAreSavedAndReadBack()
{
    QFETCH(QString, generation);
    QFETCH(int, version);
    const bool newer = version >= 0x30000;
    // Set in this process before the start, because the child inherits the environment as it is at
    // that moment. The next row overwrites it.
    qputenv("KORVANE_LOCAL_NVR_VERSION", generation.toUtf8());
    // A failed check leaves the function early; QProcess's destructor then kills a program that is
    // still running.
    QProcess nvr;
    nvr.start(m_nvr.Client().env.ProgramDir() + QStringLiteral("/LocalVaultor"), QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    // The socket has to accept connections before the device is added, since a started process is
    // not yet one that answers.
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);

    VAULTORMainFrame frame;
    frame.resize(1200, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVaultorCtrlEx* page = frame.CtrlPage();
    // The tabs have loaded once the disk tab (the current one) shows the NVR's disks.
    QTRY_VERIFY_WITH_TIMEOUT(page->DiskPage()->DiskCount() >= 1 && page->DiskPage()->Version() == version, 20000);
    QCOMPARE(page->VersionNumber(), version);
    const int64_t id = page->DeviceId();

    // Three cameras are bound to NVR channels 1, 3 and 6.
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    // Read first and then changed, so that the channels and fields not touched below go back as
    // the NVR gave them.
    auto* remote = new OrbSdk::DevConfigEx_RemoteSetting(NvrLogin(id), true);
    QCOMPARE(config->GetDevConfigEx(remote), 0);
    // Indexes count from zero here, so 0, 2 and 5 are the operator's channels 1, 3 and 6. The gaps
    // tell a channel number apart from its position in a list.
    for (int channel : {0, 2, 5}) {
        remote->stuChannels[channel].byEnable = 1;
        remote->stuChannels[channel].strAddress = "10.1.0.20";
        remote->stuChannels[channel].nChannel = channel;
        remote->stuChannels[channel].strName = "Camera " + std::to_string(channel + 1);
    }
    QCOMPARE(config->SetDevConfigEx(remote), 0);
    remote->Release();
    // The bindings were written through the SDK after the tabs had loaded. The count checked below
    // shows whether the plan tab knows the three channels.
    QTest::mouseClick(Child<QPushButton>(*page, "pbtnChannel"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(*page, "pbtnRecordPlan"), Qt::LeftButton);
    QRecPlanConfig* plans = page->RecordPlanPage();
    QTRY_VERIFY(plans->isVisible());
    QCOMPARE(plans->ChannelCount(), 3);
    QCOMPARE(plans->ShownChannel(), 0);

    // Channel 1: Motion on Tuesday from 06:00 to 08:00 drawn over the loaded plan, after its Regular day was
    // erased there; span 15, assist stream and a delay of 30 on a newer NVR.
    Child<QPushButton>(*plans, "btnReset")->click();
    QRecPlanControl* tuesday = plans->findChild<QRecPlanControl*>(QStringLiteral("btnPlanTue"));
    QTest::mouseClick(Child<LXGUI::LXCheckBox>(*plans, "chkType_1"), Qt::LeftButton);
    // The stroke runs from 06:10 to 07:40, while the checks below expect 6 and 8: the bar has to
    // widen it to whole hours.
    Stroke(tuesday, 6 * 3600 + 600, 7 * 3600 + 2400);
    QTest::mouseClick(Child<LXGUI::LXCheckBox>(*plans, "chkType_2"), Qt::LeftButton);
    Stroke(tuesday, 6 * 3600 + 600, 7 * 3600 + 2400);
    // Day 2 is Tuesday. Erasing 06:00 to 08:00 splits the Regular day into two sections, 0 and 1,
    // so Motion takes the third place, index 2.
    const RecPlanSection motion = plans->Week(0).stSections[2][2];
    QCOMPARE(motion.nKindMask, 1);
    QCOMPARE(motion.nBeginHour, 6);
    QCOMPARE(motion.nEndHour, 8);
    if (newer) {
        Child<QComboBox>(*plans, "cmbStreamType")->setCurrentIndex(1);
        Child<QSpinBox>(*plans, "spnBoxRecordSpan")->setValue(15);
        Child<QSpinBox>(*plans, "spnBoxDelay")->setValue(30);
    }

    // Copied to channels 3 and 6; then channel 3 is reset.
    QTest::mouseClick(Child<QPushButton>(*plans, "btnCopyto"), Qt::LeftButton);
    auto* popup = plans->findChild<QChannelCopyTo*>();
    QVERIFY(popup);
    popup->findChild<QChannelListWidget*>()->SetAllCheckState(Qt::Checked);
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    auto* channels = Child<QComboBox>(*plans, "cmbChannel");
    // Looked up by item data, which holds the channel index. Channel 2 is the second of three
    // entries, so its position differs from its number.
    channels->setCurrentIndex(channels->findData(2));
    QCOMPARE(plans->ShownChannel(), 2);
    QTest::mouseClick(Child<QPushButton>(*plans, "btnReset"), Qt::LeftButton);

    QTest::mouseClick(Child<QPushButton>(*plans, "btnSave"), Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("Save record info success!"));
    QVERIFY(frame.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localnvr_record_plan_%1.png").arg(generation)));

    // What the NVR holds now.
    for (int channel : {0, 2, 5}) {
        const bool reset = channel == 2;
        int tuesdayMask[6] = {};
        int mondayEndHour = 0;
        int spanBack = 0;
        int streamBack = 0;
        if (newer) {
            OrbSdk::DevConfigEx_RecordPlan back(NvrLogin(id), true);
            back.nChannel = channel;
            QCOMPARE(config->GetDevConfigEx(&back), 0);
            for (int n = 0; n < 6; ++n) {
                const auto& s = back.Section(2, n);
                // Converts the separate kind flags to the mask the page and the older record use:
                // Regular is 4, Motion is 1. Both branches can then share the checks below.
                tuesdayMask[n] = (s.byKinds[0] ? 4 : 0) | (s.byKinds[1] ? 1 : 0) | (s.byKinds[2] ? 2 : 0);
            }
            mondayEndHour = back.Section(1, 0).iEndHour;
            OrbSdk::DevConfigEx_RecordControl control(NvrLogin(id), true);
            control.nChannel = channel;
            QCOMPARE(config->GetDevConfigEx(&control), 0);
            spanBack = control.nRecordSpan;
            streamBack = control.nAssistStream != 0 ? 1 : 0;
        } else {
            // The older record names its device by an identifier string, where the newer ones
            // carry a complete login.
            OrbSdk::DevConfig_TimeRecordPlan back(2, std::to_string(id).c_str(), true);
            back.ClearSections();
            back.nChannel = channel;
            QCOMPARE(TalClientApp().m_pSdkNvrService->GetNvrConfig(&back), 0);
            for (int n = 0; n < 6; ++n)
                tuesdayMask[n] = int(back.stuSections[2][n].dwRecordMask);
            mondayEndHour = back.stuSections[1][0].iEndHour;
            spanBack = back.nRecordSpan;
            streamBack = back.nStreamType;
        }
        // Monday was never drawn on, so it still ends in hour 23 on all three channels.
        QCOMPARE(mondayEndHour, 23);
        if (reset) {
            QCOMPARE(tuesdayMask[0], 4);
            QCOMPARE(tuesdayMask[1], 0);
        } else {
            // Regular before and after the Motion section.
            QCOMPARE(QList<int>(tuesdayMask, tuesdayMask + 3), (QList<int>{4, 4, 1}));
        }
        // Span 15 and the assist stream were set only on a newer NVR. A reset channel, and each
        // channel of an older one, keeps span 4 and stream 0.
        QCOMPARE(spanBack, reset || !newer ? 4 : 15);
        QCOMPARE(streamBack, reset || !newer ? 0 : 1);
    }
    // Delays sit in one record for all channels, as parallel arrays: entry n pairs nChannels[n]
    // with nDelays[n], and nCount tells how many are valid. The reset channel 2 is back at 10
    // between two copies of 30.
    if (newer) {
        OrbSdk::DevConfigEx_RecordDelay delay(NvrLogin(id), true);
        QCOMPARE(config->GetDevConfigEx(&delay), 0);
        QCOMPARE(delay.nCount, 3u);
        QCOMPARE((QList<int>{delay.nChannels[0], delay.nChannels[1], delay.nChannels[2]}), (QList<int>{0, 2, 5}));
        QCOMPARE((QList<int>{delay.nDelays[0], delay.nDelays[1], delay.nDelays[2]}), (QList<int>{30, 10, 30}));
    }

    // Read again from the NVR, the page shows the same.
    page->LoadRecordPlans(id);
    page->LoadRecordPlanPage();
    QCOMPARE(plans->ShownChannel(), 0);
    QCOMPARE(plans->Week(5).stSections[2][2].nKindMask, 1);
    QCOMPARE(plans->Week(2).stSections[2][0].nEndSecond, 59);
    QCOMPARE(Child<QSpinBox>(*plans, "spnBoxDelay")->value(), newer ? 30 : 10);
    QCOMPARE(plans->Setting(5).nDelay, newer ? 30 : 10);

    nvr.kill();
    // Waiting for the end keeps this process from answering the next row's Listening() in place of
    // the new one.
    nvr.waitForFinished(KorvaneTest::WaitMs(10000));
}

QTEST_MAIN(TestLocalNvrRecordPlan)
#include "tst_localnvrrecordplan.moc"
