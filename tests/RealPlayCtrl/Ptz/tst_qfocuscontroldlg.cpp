#include <QSignalSpy>
#include <QSlider>

#include "RealPlayCtrl/Ptz/qfocuscontroldlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "ptzrig.h"

namespace {
// The dialog's settle period in these tests: what they check is which calls a period brings, not its length.
const int kSettleMs = 100;

struct FocusPanel
{
    QWidget host;
    QFocusControlDlg* dlg = nullptr;

    FocusPanel()
    {
        host.resize(197, 200);
        dlg = new QFocusControlDlg(&host);
        dlg->setGeometry(0, 0, 197, 200);
        host.show();
        dlg->SetChannel(0, PtzRig::Dome().constData());
    }
    bool Idle() const { return dlg->ZoomIn()->isEnabled() && dlg->ZoomSlider()->isEnabled(); }
    bool Locked() const { return !dlg->ZoomIn()->isEnabled() && !dlg->AutoFocus()->isEnabled(); }
};

QStringList Notifications()
{
    QStringList texts;
    for (const auto& n : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << n.text;
    return texts;
}
} // namespace

class TestQFocusControlDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QFocusControlDlg::SetSettleForTest(kSettleMs); }
    void cleanupTestCase() { QFocusControlDlg::SetSettleForTest(-1); }
    void init() { LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory(); }

    // A refresh locks the controls until the lens reports idle, then shows where it is; a step drives the
    // dome's lens, locks the panel while the lens moves (querying again each settle period) and ends idle.
    void refreshAndStepDriveTheLens()
    {
        PtzRig rig;
        FocusPanel panel;
        panel.dlg->RefreshState();
        QVERIFY(panel.Locked());
        QTRY_VERIFY(panel.Idle());
        QCOMPARE(panel.dlg->ZoomSlider()->value(), 0);
        QCOMPARE(panel.dlg->FocusSlider()->value(), 50);

        rig.ptz->Clear();
        QTest::mouseClick(panel.dlg->ZoomIn(), Qt::LeftButton);
        QCOMPARE(rig.ptz->Calls(), QStringList({"FocusAdjust 0.05 0.5 0"}));
        QVERIFY(panel.Locked());
        QCOMPARE(panel.dlg->ZoomSlider()->value(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(panel.Idle(), 3000);
        QVERIFY(rig.ptz->Calls().count("QueryFocusState") >= 2); // busy once, then idle
        Sim::PtzPosition p = PtzRig::Position();
        QVERIFY(qAbs(p.zoom - (1 + 29 * 0.05)) < 0.01);

        QTest::mouseClick(panel.dlg->AutoFocus(), Qt::LeftButton);
        QVERIFY(rig.ptz->Calls().contains("FocusAdjust 0.5 0.5 2"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.Idle(), 3000);
        QTest::mouseClick(panel.dlg->ResetFocus(), Qt::LeftButton);
        QVERIFY(rig.ptz->Calls().contains("FocusAdjust -1 -1 0"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.Idle(), 3000);
        QCOMPARE(panel.dlg->ZoomSlider()->value(), 0);
    }

    // Steps wrap at the ends; a step that overshoots sends the bounded value.
    void stepsWrapAndStayInRange_data()
    {
        QTest::addColumn<int>("button"); // 0 zoom +, 1 zoom -, 2 focus +, 3 focus -
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("zoom + at 100") << 0 << 100 << 0;
        QTest::newRow("zoom - at 0") << 1 << 0 << 100;
        QTest::newRow("zoom + at 45") << 0 << 45 << 50;
        QTest::newRow("zoom + at 98") << 0 << 98 << 100;
        QTest::newRow("focus + at 100") << 2 << 100 << 0;
        QTest::newRow("focus - at 2") << 3 << 2 << 0;
    }
    void stepsWrapAndStayInRange()
    {
        QFETCH(int, button);
        QFETCH(int, from);
        QFETCH(int, to);
        PtzRig rig;
        FocusPanel panel;
        const bool zoom = button < 2;
        QSlider* slider = zoom ? panel.dlg->ZoomSlider() : panel.dlg->FocusSlider();
        QSlider* other = zoom ? panel.dlg->FocusSlider() : panel.dlg->ZoomSlider();
        {
            const QSignalBlocker a(slider), b(other); // placed, not moved by the operator
            slider->setValue(from);
            other->setValue(30);
        }
        rig.ptz->Clear();
        PixmapButtonEx* buttons[] = {panel.dlg->ZoomIn(), panel.dlg->ZoomOut(), panel.dlg->FocusIn(),
                                     panel.dlg->FocusOut()};
        panel.dlg->EnableControls();
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        QCOMPARE(slider->value(), to);
        const QString expected = zoom ? QString("FocusAdjust %1 0.3 0").arg(double(float(to) / 100.0f))
                                      : QString("FocusAdjust 0.3 %1 0").arg(double(float(to) / 100.0f));
        QCOMPARE(rig.ptz->Calls().value(0), expected);
        // The step itself starts no settle.
        QTest::qWait(3 * kSettleMs);
        QCOMPARE(rig.ptz->Calls().filter("FocusAdjust").count(), 1);
    }

    // Three slider moves within the settle period send one adjustment with the values of that moment.
    void sliderSettles()
    {
        PtzRig rig;
        FocusPanel panel;
        rig.ptz->Clear();
        panel.dlg->ZoomSlider()->setValue(10);
        panel.dlg->ZoomSlider()->setValue(20);
        panel.dlg->FocusSlider()->setValue(70);
        QVERIFY(rig.ptz->Calls().isEmpty());
        QTRY_COMPARE(rig.ptz->Calls().filter("FocusAdjust"), QStringList({"FocusAdjust 0.2 0.7 0"}));
        QCOMPARE(panel.dlg->ZoomSlider()->toolTip(), QStringLiteral("20"));
        QVERIFY(panel.Locked());
        QTRY_VERIFY_WITH_TIMEOUT(panel.Idle(), 3000);
    }

    // Reports for another camera change nothing; refusals are notified, and "Unauthorized!" schedules no
    // further query.
    void reportsAndRefusals()
    {
        PtzRig rig;
        FocusPanel panel;
        panel.dlg->DisableControls();
        emit panel.dlg->sgnQueryFoucsState("other$1$0$0", 0, 0, 0.9f, 0.9f);
        QVERIFY(panel.Locked());
        QCOMPARE(panel.dlg->ZoomSlider()->value(), 0);

        emit panel.dlg->sgnQueryFoucsState(PtzRig::Dome(), 0, 0, 0.507f, 0.25f);
        QCOMPARE(panel.dlg->ZoomSlider()->value(), 50);
        QCOMPARE(panel.dlg->ZoomSlider()->toolTip(), QStringLiteral("50"));
        QVERIFY(panel.Idle());

        rig.ptz->Clear();
        emit panel.dlg->sgnQueryFoucsState(PtzRig::Dome(), 2, 1, 0.9f, 0.9f);
        QCOMPARE(panel.dlg->ZoomSlider()->value(), 50);
        QVERIFY(panel.Locked());
        QCOMPARE(Notifications(), QStringList({"Unauthorized!"}));
        QTest::qWait(3 * kSettleMs);
        QVERIFY(rig.ptz->Calls().isEmpty());

        emit panel.dlg->sgnFocusControl(PtzRig::Dome(), 5, 0, 0, 0);
        QCOMPARE(Notifications().last(), QStringLiteral("Operation failed!"));
        QVERIFY(rig.ptz->Calls().contains("QueryFocusState"));

        // A camera without a motorised lens refuses the query.
        FocusPanel plain;
        plain.dlg->SetChannel(1, "12345$1$0$0");
        plain.dlg->RefreshState();
        QTRY_COMPARE(Notifications().last(), QStringLiteral("Query focus state failed!"));
    }

    // The live view refreshes the panel on every change of its window; a recorder's channel has no lens to
    // answer, and the operator is told once which channel that is, not at every refresh.
    void refusedQueryIsReportedOnceByName()
    {
        PtzRig rig;
        const qint64 recorder = rig.live->AddOnlineRecorder();
        QVERIFY(recorder >= 0);
        // The names come from the client's device manager.
        TalClientApp().m_pDeviceManager = LivePlayFixture::Devices();
        const auto release = qScopeGuard([] { TalClientApp().m_pDeviceManager = nullptr; });
        const QByteArray channel = QByteArray::number(recorder) + "$1$0$0";
        FocusPanel panel;
        panel.dlg->SetChannel(2, channel.constData());
        for (int i = 0; i < 4; ++i)
            panel.dlg->RefreshState();
        QTRY_COMPARE(rig.ptz->Calls().count("QueryFocusState"), 4);
        QTRY_COMPARE(Notifications().size(), 1);
        QTest::qWait(3 * kSettleMs);
        const QStringList shown = Notifications();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("Lobby Recorder/"))
                     && shown.first().endsWith(QStringLiteral(": Query focus state failed!")),
                 qPrintable(shown.first()));

        // Another channel that fails is told of again.
        panel.dlg->SetChannel(3, "12345$1$0$0");
        panel.dlg->RefreshState();
        QTRY_COMPARE(Notifications().size(), 2);
        QCOMPARE(Notifications().last(), QStringLiteral("Query focus state failed!"));
    }

    // Without the electronic-focus right the controls stay locked even with an idle lens.
    void withoutTheFocusRightStayLocked()
    {
        PtzRig rig(false);
        FocusPanel panel;
        panel.dlg->RefreshState();
        QTRY_COMPARE(rig.ptz->Calls().count("QueryFocusState"), 1);
        QTest::qWait(200);
        QVERIFY(panel.Locked());
        QCOMPARE(panel.dlg->FocusSlider()->value(), 50); // the lens is shown all the same

        panel.dlg->SetZoomHidden(true);
        QVERIFY(panel.dlg->ZoomSlider()->isHidden() && panel.dlg->ZoomIn()->isHidden());
        QVERIFY(!panel.dlg->FocusSlider()->isHidden());
    }
};

QTEST_MAIN(TestQFocusControlDlg)
#include "tst_qfocuscontroldlg.moc"
