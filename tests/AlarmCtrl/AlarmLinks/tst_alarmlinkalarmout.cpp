/*
 * Runs AlarmLinkAlarmOut against a simulated recorder and alarm host, and reads the result from
 * the site's own device records as well as from the class. Each test puts linked outputs under one
 * alarm key in the scheme store, then reports the alarm, refreshes the table or clicks a row's
 * switch. OpenOutputs gives the milliseconds left per output. The timers are stopped, so the
 * countdown moves only when a test calls Ticks.
 */
#include <QtTest>

#include <QTableWidget>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkalarmout.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "AlarmCtrl/AlarmLinks/fakeschemes.h"
#include "lxgui/lxswitchbutton.h"
#include "sim/simsite.h"

namespace {
const char kRecorder[] = "Lobby Recorder";
const char kHost[] = "Perimeter Alarm Host";
const int kMotion = 3;

bool SiteOutputActive(const char* device, int index)
{
    // The record is fetched anew on each call, so it shows the present state. An unknown device or
    // an index past the last output gives false.
    Sim::DeviceRecord record;
    return AlarmSite::FindSiteDevice(device, &record) && index < record.AlarmOutputCount() &&
           record.alarmOutputActive[size_t(index)];
}

// The countdown and the name check are driven by hand: no test waits for wall-clock time.
void StopTimers(QObject* object)
{
    // Only the object's own timers are stopped; those of nested child objects keep running.
    for (QTimer* timer : object->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
}

// One tick takes 20 ms off each open output: 200 ticks bring 10000 down to 6000.
void Ticks(AlarmLinkAlarmOut* outputs, int count)
{
    for (int i = 0; i < count; ++i)
        outputs->OnCloseAlarmOutTimer();
}

LXGUI::LXSwitchButton* RowSwitch(QTableWidget* table, int row)
{
    // Column 1 holds a cell widget with the switch somewhere inside it, hence the search below the
    // cell. A row without a cell widget gives null.
    QWidget* cell = table->cellWidget(row, 1);
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}
} // namespace

// Alarm outputs a scheme links, switched on the simulated site's recorder and alarm host.
class TestAlarmLinkAlarmOut : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void autoOpenHoldsTheOutputAndARepeatExtendsIt();
    void manualSwitchOnAnOfflineDeviceFallsBack();
    void alarmHostOutputGoesThroughItsRecord();
    void tableListsEachOutputOnceAndNamesBadOnes();
    void hidingThePopupClosesEveryOutput_data();
    void hidingThePopupClosesEveryOutput();

private:
    // An output identifier has four fields joined by "$": the channel, then 3, 0 and 0.
    // Identifiers of three or five fields are refused, as the table test shows.
    QString OutputId(const char* device, int number) const
    {
        return QStringLiteral("%1$3$0$0").arg(m_site->Channel(device, MeridLogic::ChannelAlarmOutput, number));
    }
    // The alarm's source is the recorder's first video channel; the outputs it links may belong to
    // another device.
    AlarmEventKey_t Key() const { return AlarmEventKey_t(m_site->Source(kRecorder, MeridLogic::ChannelVideo, 0), kMotion); }

    std::unique_ptr<AlarmSite> m_site;
    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<FakeSchemes> m_schemes;
    std::unique_ptr<QTableWidget> m_table;
    // Made on m_table and not deleted by the test, so it is usable only between init and cleanup.
    AlarmLinkAlarmOut* m_outputs = nullptr;
};

void TestAlarmLinkAlarmOut::init()
{
    m_site.reset(new AlarmSite({kRecorder, kHost}));
    QVERIFY(m_site->Ready());
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    m_schemes.reset(new FakeSchemes);
    m_table.reset(new QTableWidget(0, 2));
    m_outputs = new AlarmLinkAlarmOut(m_table.get());
    // Done before Init and before any output is opened, so no countdown step comes from the clock.
    StopTimers(m_outputs);
    // Init without a scheme store is refused, and the same object can still be initialised
    // properly afterwards.
    QCOMPARE(m_outputs->Init(m_hub, QSharedPointer<IAlarmSchemeManager>()), -1);
    QCOMPARE(m_outputs->Init(m_hub, m_schemes), 0);
}

void TestAlarmLinkAlarmOut::cleanup()
{
    // The table goes while the hub, the schemes and the site it was working with still exist.
    m_table.reset();
    m_outputs = nullptr;
    m_schemes.reset();
    m_hub.reset();
    m_site.reset();
}

void TestAlarmLinkAlarmOut::autoOpenHoldsTheOutputAndARepeatExtendsIt()
{
    const QString first = OutputId(kRecorder, 0);
    const QString second = OutputId(kRecorder, 1);
    // Same alarm and same time, so auto-open is the one difference between the two outputs.
    m_schemes->outputs[Key()] = {Output(first, true, 10), Output(second, false, 10)};

    // The hub's call is taken one pass of the event loop later.
    AlarmEvent_t alarm;
    alarm.key = Key();
    alarm.nStatus = 1;
    m_outputs->OnEventOccur(alarm);
    QVERIFY(!SiteOutputActive(kRecorder, 0));
    QTRY_VERIFY(SiteOutputActive(kRecorder, 0));
    QVERIFY(!SiteOutputActive(kRecorder, 1)); // listed without auto-open: never opened by an alarm
    // The scheme gives seconds, the countdown runs in milliseconds: 10 becomes 10000.
    QCOMPARE(m_outputs->OpenOutputs().value(first), 10000);

    // 4 s later the same alarm keeps it open for the larger time; no second switching command.
    Ticks(m_outputs, 200);
    // 200 ticks of 20 ms are 4000 ms, and 10000 - 4000 leaves 6000.
    QCOMPARE(m_outputs->OpenOutputs().value(first), 6000);
    QVERIFY(m_hub->GetStatusManager());
    m_hub->GetStatusManager()->SetStatus(true); // a stopped refresh does not stop the outputs
    // This is the direct intake: it acts before it returns, so the result is compared without
    // waiting.
    m_outputs->OnDealWithEventOccur(Key().strEventSource, kMotion);
    QCOMPARE(m_outputs->OpenOutputs().value(first), 10000);

    // 499 ticks take 9980 ms and leave 20, so the output is still on. The next tick reaches 0 and
    // switches it off.
    Ticks(m_outputs, 499);
    QVERIFY(SiteOutputActive(kRecorder, 0));
    Ticks(m_outputs, 1);
    QVERIFY(!SiteOutputActive(kRecorder, 0));
    QVERIFY(m_outputs->OpenOutputs().isEmpty());
}

void TestAlarmLinkAlarmOut::manualSwitchOnAnOfflineDeviceFallsBack()
{
    const QString output = OutputId(kRecorder, 1);
    m_schemes->outputs[Key()] = {Output(output, false, 5)};
    // A refresh lists the linked outputs in the table and opens none of them.
    m_outputs->OnRefresh(Key().strEventSource, kMotion);
    QCOMPARE(m_table->rowCount(), 1);
    // The label counts from 1, the index from 0: output 1 reads "Alarm Out 2".
    QCOMPARE(m_table->item(0, 0)->text(), QStringLiteral("Lobby Recorder: Alarm Out 2"));
    LXGUI::LXSwitchButton* button = RowSwitch(m_table.get(), 0);
    QVERIFY(button && button->isEnabled() && !button->isToggled());

    // By hand: on for the scheme's time, off again at once.
    button->click();
    QVERIFY(SiteOutputActive(kRecorder, 1));
    QCOMPARE(m_outputs->OpenOutputs().value(output), 5000);
    button->click();
    QVERIFY(!SiteOutputActive(kRecorder, 1));
    // The click has already switched the output off; the list of open outputs is checked after one
    // more tick.
    Ticks(m_outputs, 1);
    QVERIFY(m_outputs->OpenOutputs().isEmpty());

    // The device goes away before the name check noticed: the switch falls back to off.
    QVERIFY(m_site->Site()->SetOnline(AlarmSite::Serial(kRecorder), false));
    const qint64 recorder = m_site->Device(kRecorder);
    // The site's change reaches the logic layer with a delay, so the test waits until that layer
    // reports the device offline.
    QTRY_VERIFY_WITH_TIMEOUT(!AlarmSite::Logic()->IsDeviceOnline(recorder), 10000);
    // The row is still enabled because the name check, which would disable it, has not run.
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(!button->isToggled());
    // -2 stands for a device that is offline; a malformed identifier gives -1 instead.
    QCOMPARE(m_outputs->OpenAlarmOut(output, 5), -2);
    QVERIFY(m_outputs->OpenOutputs().isEmpty());

    // The stopped timer's step is called by hand; it renames the row and disables its switch.
    m_outputs->OnCheckNameTimer();
    QCOMPARE(m_table->item(0, 0)->text(), QStringLiteral("Device Offline"));
    QVERIFY(!button->isEnabled());
}

void TestAlarmLinkAlarmOut::alarmHostOutputGoesThroughItsRecord()
{
    const QString siren = OutputId(kHost, 2);
    m_schemes->outputs[Key()] = {Output(siren, true, 30)};
    m_outputs->OnDealWithEventOccur(Key().strEventSource, kMotion);
    QVERIFY(SiteOutputActive(kHost, 2));
    // The neighbouring output stays off, which shows that the index reached the right place in the
    // host's record.
    QVERIFY(!SiteOutputActive(kHost, 1));

    m_outputs->OnCloseAll();
    QVERIFY(!SiteOutputActive(kHost, 2));
    QVERIFY(m_site->Site()->SetOnline(AlarmSite::Serial(kHost), false));
    const qint64 host = m_site->Device(kHost);
    QTRY_VERIFY_WITH_TIMEOUT(!AlarmSite::Logic()->IsDeviceOnline(host), 10000);
    // An offline host's output is refused and leaves no entry.
    QCOMPARE(m_outputs->OpenAlarmOut(siren, 30), -2);
    QVERIFY(m_outputs->OpenOutputs().isEmpty());
}

void TestAlarmLinkAlarmOut::tableListsEachOutputOnceAndNamesBadOnes()
{
    // One proper identifier, given twice, and three bad ones: a field too few, a field too many,
    // and four fields that name a video channel instead of an output.
    const QString output = OutputId(kRecorder, 0);
    const QString threeFields = QStringLiteral("%1$3$0").arg(m_site->Channel(kRecorder, MeridLogic::ChannelAlarmOutput, 0));
    const QString fiveFields = output + QStringLiteral("$0");
    const QString videoChannel = QStringLiteral("%1$3$0$0").arg(m_site->Channel(kRecorder, MeridLogic::ChannelVideo, 0));
    m_schemes->outputs[Key()] = {Output(output, true, 5), Output(threeFields, true, 5), Output(output, true, 8),
                                 Output(fiveFields, true, 5), Output(videoChannel, true, 5)};
    m_outputs->OnRefresh(Key().strEventSource, kMotion);
    // Five entries give four rows, because the repeated identifier shares one.
    QCOMPARE(m_table->rowCount(), 4);
    int named = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Rows are told apart by the identifier kept in the name cell, so the test does not depend
        // on their order.
        const QString id = m_table->item(row, 0)->data(Qt::UserRole).toString();
        LXGUI::LXSwitchButton* button = RowSwitch(m_table.get(), row);
        QVERIFY(button);
        if (id == output) {
            ++named;
            QCOMPARE(m_table->item(row, 0)->text(), QStringLiteral("Lobby Recorder: Alarm Out 1"));
            QCOMPARE(button->property("iTime").toInt(), 8); // the later entry holds
            QVERIFY(button->isEnabled());
        } else {
            QCOMPARE(m_table->item(row, 0)->text(), QStringLiteral("Unknown Device"));
            QVERIFY(!button->isEnabled());
            // A bad identifier is refused on opening and on closing alike, so the disabled switch
            // is not the only guard.
            QCOMPARE(m_outputs->OpenAlarmOut(id, 5), -1);
            QCOMPARE(m_outputs->CloseAlarmOut(id), -1);
        }
    }
    QCOMPARE(named, 1);

    // A stopped refresh keeps the rows of the alarm shown before.
    m_hub->GetStatusManager()->SetStatus(true);
    // With the linked outputs emptied, a refresh that went through would leave no rows.
    m_schemes->outputs[Key()] = {};
    m_outputs->OnRefresh(Key().strEventSource, kMotion);
    QCOMPARE(m_table->rowCount(), 4);
}

// Minimised by the window system and brought back first, the pop-up is still up: its outputs stay on until
// it is hidden.
void TestAlarmLinkAlarmOut::hidingThePopupClosesEveryOutput_data()
{
    QTest::addColumn<bool>("minimisedFirst");
    QTest::newRow("hidden") << false;
    QTest::newRow("minimised and restored, then hidden") << true;
}

void TestAlarmLinkAlarmOut::hidingThePopupClosesEveryOutput()
{
    QFETCH(bool, minimisedFirst);
    AlarmLinkVideo popup;
    QCOMPARE(popup.Init(m_hub, m_schemes), 0);
    // The pop-up has an instance of its own, apart from m_outputs, so its timers are stopped
    // separately.
    AlarmLinkAlarmOut* outputs = popup.AlarmOut();
    QVERIFY(outputs);
    StopTimers(outputs);
    m_schemes->outputs[Key()] = {Output(OutputId(kRecorder, 0), true, 60), Output(OutputId(kHost, 0), true, 60)};
    // Opened by an alarm the pop-up never showed: no row lists them.
    outputs->OnDealWithEventOccur(Key().strEventSource, kMotion);
    QVERIFY(SiteOutputActive(kRecorder, 0) && SiteOutputActive(kHost, 0));
    // With no rows, closing has to work from the open outputs and cannot go by the table.
    QCOMPARE(popup.AlarmOutTable()->rowCount(), 0);

    popup.show();
    // The window must really be on screen first, or minimising and hiding it would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    if (minimisedFirst) {
        popup.showMinimized();
        QTRY_VERIFY(popup.isMinimized());
        QVERIFY(SiteOutputActive(kRecorder, 0) && SiteOutputActive(kHost, 0));
        popup.showNormal();
        QTRY_VERIFY(!popup.isMinimized());
        QVERIFY(SiteOutputActive(kRecorder, 0) && SiteOutputActive(kHost, 0));
        // Both entries are still counted as open, so neither output was closed and opened again
        // without its entry.
        QCOMPARE(outputs->OpenOutputs().size(), 2);
    }
    popup.hide();
    // Checked right after hide() with no pass of the event loop, so the outputs are closed within
    // that call.
    QVERIFY(!SiteOutputActive(kRecorder, 0));
    QVERIFY(!SiteOutputActive(kHost, 0));
    QVERIFY(outputs->OpenOutputs().isEmpty());
}

QTEST_MAIN(TestAlarmLinkAlarmOut)
#include "tst_alarmlinkalarmout.moc"
