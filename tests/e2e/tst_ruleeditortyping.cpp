// End to end on an X server of the test's own, without a window manager and with openbox: the operator types
// a rule's name in the rule editor, twice over (forty letters), while an alarm whose scheme links video
// brings the "Alarm Link Video" pop-up up with a new event every 200 ms; then as many letters in another
// program's window. Every letter, typed through the server's keyboard, lands where it was typed, in order,
// and the window typed in keeps the keyboard.
//
// The rule editor's window is the host's, driven in this process as the host's own tests drive it, so that
// the test reads what its field holds: the editor's own windows (its progress dialogs) and the pop-up then
// share one Qt, which hands a key to the window it believes has the keyboard, whatever the server says; and
// the pop-up's policy sees the editor as the client's active window, which it lies over and gives stray keys
// back to. The host in a process of its own is, for the client, another program's window: the plain X window
// of the second part.
// ctest-x-lanes: nowm openbox
#include <memory>

#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "Editors/qivsconfigwidget.h"
#include "Pages/qnormalconfigwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridlogic/idevicemanager.h"
#include "ruvena/hostlaunch.h"
#include "ruvena/messagecatcher.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/storedalarmscheme.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/xpopupdriving.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

const char kRecorderName[] = "Lobby Recorder";
const char kRecorderAddress[] = "192.168.1.108";
const char kRecorderSerial[] = "KVN16A0001";
const char kAnalyserAddress[] = "192.168.1.90";
constexpr int kMotion = 3;
// The host's configuration type of an analysis server's general rules.
constexpr int kGeneralRules = 1;
// Two names of twenty letters: the field takes 21.
const QStringList kNames{QStringLiteral("thequickbrownfoxjump"), QStringLiteral("soverthelazydogsnows")};
constexpr int kEventEveryMs = 200;
constexpr int kLetterPauseMs = 40;

QNormalConfigWidget* GeneralRulesPage(RuvenaDlg& host)
{
    auto* editor = host.SettingWidget() ? qobject_cast<QIvsConfigWidget*>(host.SettingWidget()->CurrentEditor()) : nullptr;
    auto* stack = editor ? editor->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget")) : nullptr;
    return stack ? qobject_cast<QNormalConfigWidget*>(stack->currentWidget()) : nullptr;
}

// Clicks the widget where the X server shows it, once its window is in front there.
bool ClickOnScreen(QWidget* widget)
{
    XScreen& screen = XScreen::Instance();
    if (screen.WaitInFront(widget))
        return screen.Click(widget);
    qWarning("%s is not in front at %d,%d (visible %d); %s", widget->metaObject()->className(),
             screen.ScreenCenter(widget).x(), screen.ScreenCenter(widget).y(), widget->isVisible(),
             qPrintable(screen.Describe()));
    screen.SaveScreenshot(QStringLiteral("e2e_ruleeditortyping_failed_") +
                          QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment())));
    return false;
}

} // namespace

class TestRuleEditorTyping : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void lettersTypedInTheRuleEditorLandWhileThePopupRefreshes();

private:
    std::unique_ptr<E2EClient> m_client;
    qint64 m_recorder = -1;
};

void TestRuleEditorTyping::initTestCase()
{
    QVERIFY2(XScreen::Instance().Available(), "the test runs on an X server of its own");
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_recorder = E2EClient::AddSiteDevice(kRecorderName, kRecorderAddress);
    QVERIFY(m_recorder >= 0);
    // The recorder's motion on its second channel links both its channels, playing.
    const qint64 source = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, 1);
    QVERIFY(source >= 0);
    const AlarmEventKey_t key(QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(source), kMotion);
    QVERIFY(StoreArmedScheme(key, false));
    QVERIFY(StoreRecordedLinks(key, {QStringLiteral("%1$1$0$0").arg(m_recorder), QStringLiteral("%1$1$0$1").arg(m_recorder)},
                               60, true));
    const QString restart = m_client->Restart();
    QVERIFY2(restart.isEmpty(), qPrintable(restart));
    QVERIFY(QTest::qWaitFor([] { return E2EClient::OnlineDeviceId(kRecorderName) >= 0; }, XScreen::kWaitMs));
    QVERIFY2(XScreen::Instance().WaitShown(E2EClient::MainWindow()), "the main window is mapped, managed and drawn");
}

void TestRuleEditorTyping::cleanupTestCase()
{
    m_client.reset();
}

void TestRuleEditorTyping::lettersTypedInTheRuleEditorLandWhileThePopupRefreshes()
{
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    QVERIFY(hub);
    AlarmLinkVideo* popup = hub->GetLinkVideo();
    QVERIFY(popup != nullptr);
    // The pop-up refreshes at most every 3 s of its clock: each alarm moves its clock on by that much, so
    // that every alarm refreshes it.
    qint64 movedOnMs = 0;
    popup->SetClock([&movedOnMs] { return QDateTime::currentDateTime().addMSecs(movedOnMs); });
    int shown = 0;
    connect(popup, &AlarmLinkVideo::SignalRefresh, this, [&shown] { ++shown; });
    QTimer events;
    events.setInterval(kEventEveryMs);
    connect(&events, &QTimer::timeout, this, [&] {
        movedOnMs += 3500;
        Sim::SiteAlarm motion;
        motion.type = kMotion;
        motion.channel = 1;
        Sim::Site::Instance()->RaiseAlarm(kRecorderSerial, motion);
    });

    // The operator opens the rule editor of the analysis server's channel.
    QString output;
    QTextStream out(&output);
    MessageCatcher messages;
    std::unique_ptr<RuvenaDlg> host = hostlaunch::StartHost(kAnalyserAddress, kGeneralRules, &out);
    QVERIFY2(host != nullptr, qPrintable(output));
    host->setGeometry(QRect(QPoint(0, 0), host->screen()->availableSize()));
    QVERIFY2(XScreen::Instance().WaitShown(host.get()), "the rule editor is mapped, managed and drawn");
    QVERIFY(hostlaunch::LoadedEditor<QIvsConfigWidget>(*host, false) != nullptr);
    QNormalConfigWidget* page = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (page = GeneralRulesPage(*host)) != nullptr; }, XScreen::kWaitMs));
    auto* name = page->findChild<QLineEdit*>(QStringLiteral("m_edtRuleName"));
    auto* rules = page->findChild<QTableWidget*>(QStringLiteral("m_tblRulesWidget"));
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
    QVERIFY(name != nullptr && rules != nullptr && tabs != nullptr);
    // The rule tab, clicked where it shows.
    int ruleTab = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(name))
            ruleTab = i;
    }
    QVERIFY(ruleTab >= 0);
    XScreen& screen = XScreen::Instance();
    QVERIFY(screen.ClickAt(screen.ScreenPoint(tabs->tabBar(), tabs->tabBar()->tabRect(ruleTab).center())));
    QVERIFY(QTest::qWaitFor([&] { return rules->isVisible() && name->isVisible(); }, XScreen::kWaitMs));

    // The first alarm brings the pop-up up; the operator goes on in the editor.
    events.start();
    QVERIFY2(QTest::qWaitFor([popup] { return popup->isVisible() && XScreen::Instance().StackIndex(popup) >= 0; }, XScreen::kWaitMs),
             "the alarm shows its pop-up");
    // Where the operator has put it: beside the editor, covering neither its rule list nor the name.
    popup->resize(480, 320);
    const QRect area = popup->screen()->geometry();
    const QRect keep = QRect(screen.ScreenPoint(rules, QPoint()), rules->size())
                           .united(QRect(screen.ScreenPoint(name, QPoint()), name->size()));
    QPoint aside;
    for (const QPoint& corner : {area.topLeft(), QPoint(area.right() - 480, area.top()),
                                 QPoint(area.left(), area.bottom() - 320), QPoint(area.right() - 480, area.bottom() - 320)}) {
        if (!QRect(corner, QSize(480, 320)).adjusted(-20, -20, 20, 20).intersects(keep))
            aside = corner;
    }
    QVERIFY2(!aside.isNull() || !QRect(QPoint(), QSize(480, 320)).intersects(keep), "room for the pop-up beside the editor");
    popup->move(aside);
    QVERIFY(QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(popup)).topLeft() == aside; }, XScreen::kWaitMs));
    WaitStackingSettled();
    // The site's own rule, chosen in the list: its name is typed twice over, the field cleared between (it
    // takes 21 letters).
    QVERIFY(rules->rowCount() > 0);
    if (rules->currentRow() < 0) {
        const QRect cell = rules->visualRect(rules->model()->index(0, 0));
        QVERIFY(screen.ClickAt(screen.ScreenPoint(rules->viewport(), QPoint(cell.left() + 6, cell.center().y()))));
    }
    QVERIFY2(QTest::qWaitFor([&] { return rules->currentRow() == 0 && name->isEnabled(); }, XScreen::kWaitMs),
             qPrintable(QStringLiteral("row %1 of %2").arg(rules->currentRow()).arg(rules->rowCount())));
    for (const QString& letters : kNames) {
        name->clear();
        QVERIFY(ClickOnScreen(name));
        // What the server says has the keyboard: a window manager gives it on the click.
        QVERIFY2(QTest::qWaitFor([&] {
                     return host->focusWidget() == name && screen.FocusedClient() == XScreen::ClientOf(host.get());
                 }, XScreen::kWaitMs), "a click puts the keyboard in the rule's name");
        const int before = shown;
        QVERIFY(TypeThroughServer(letters, kLetterPauseMs));
        const bool arrived = QTest::qWaitFor([&] { return name->text().size() >= letters.size(); }, XScreen::kWaitMs);
        QVERIFY2(arrived, qPrintable(QStringLiteral("letters in the rule's name: %1; the client's window with the keyboard: %2")
                                         .arg(name->text(), QApplication::activeWindow() != nullptr
                                                                ? QLatin1String(QApplication::activeWindow()->metaObject()->className())
                                                                : QStringLiteral("none"))));
        QVERIFY2(shown - before >= 3, "the pop-up showed new alarms while the letters were typed");
        QCOMPARE(name->text(), letters);
        QVERIFY2(host->isActiveWindow(), "the editor keeps the keyboard");
    }
    {
        ForeignWindow other(QRect(40, 120, 420, 300));
        QVERIFY(other.WaitMapped());
        QVERIFY(other.TakeFocus());
        const int before = shown;
        const QString all = kNames.join(QString());
        QVERIFY(TypeThroughServer(all, kLetterPauseMs));
        const bool arrived = QTest::qWaitFor([&] { return other.Typed().size() >= all.size(); }, XScreen::kWaitMs);
        QVERIFY2(arrived, qPrintable(QStringLiteral("letters in the other program: ") + other.Typed()));
        QVERIFY2(shown - before >= 3, "the pop-up showed new alarms while the letters were typed");
        QCOMPARE(other.Typed(), all);
    }
    events.stop();
    host->Leave();
    host->close();
    popup->hide();
}

KORVANE_X_TEST_MAIN(TestRuleEditorTyping)
#include "tst_ruleeditortyping.moc"
