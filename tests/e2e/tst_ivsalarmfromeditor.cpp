// End to end: the operator adds the analysis server, watches its first channel in the live view and picks
// "IVS Channel Cfg" in that channel's menu; the client starts the rule-settings host with its argument, and
// the host (driven here in-process from the argument the started program got, the password typed on its
// input) draws a tripwire and a region of twenty points and saves them. With no restart, the live picture
// shows both rules, the region closed, and the site's analysis of the channel raises their cross-line and
// cross-region alarms as its person crosses them, which the Events module lists.
#include <QtTest>

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventdisplaywnd.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeoperator.h"
#include "Editors/qivsconfigwidget.h"
#include "Entry/ruvenawidget.h"
#include "Pages/qnormalconfigwidget.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridcomponent/grouptreectrl.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/ruvenaforms.h"
#include "ruvenadlg.h"
#include "sim/simschedule.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/processprobe.h"
#include "support/scheduledsite.h"
#include "support/shownframetag.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"

namespace {
using namespace normalpage;

const char kAnalyserName[] = "Analysis Server";
const char kAnalyserAddress[] = "192.168.1.90";
const char kAnalyserSerial[] = "KVIV0051";
const char kChannelName[] = "Analysis 1";
const char kPassword[] = "Admin@1234";
const int kCrossLine = 302;
const int kCrossRegion = 303;
const QString kLineName = QStringLiteral("GateLine");
const QString kRegionName = QStringLiteral("Pond");

// The site's person walks at the height of 5400 from 1000 to 7000 and back. The tripwire stands across its
// path near the right; the region's twenty points lie on its top, right and bottom edges, so that the
// outline closes with its whole left edge, which the person's path crosses.
const QPoint kLineFrom(6800, 500);
const QPoint kLineTo(6800, 8000);
const QRect kRegion(QPoint(2500, 4800), QPoint(5500, 7400));

QList<QPoint> RegionPoints()
{
    QList<QPoint> points;
    for (int i = 0; i < 8; ++i)   // the top edge, left to right
        points << QPoint(kRegion.left() + kRegion.width() * i / 7, kRegion.top());
    for (int i = 1; i <= 6; ++i)  // the right edge, downwards
        points << QPoint(kRegion.right(), kRegion.top() + kRegion.height() * i / 6);
    for (int i = 1; i <= 6; ++i)  // the bottom edge, to the bottom-left corner
        points << QPoint(kRegion.right() - kRegion.width() * i / 6, kRegion.bottom());
    return points;
}

// The argument of the rule-settings host the client started from the program folder; 0 pid when none runs.
struct StartedHost
{
    qint64 pid = 0;
    QString argument;
};
StartedHost FindStartedHost(const QString& programDir)
{
    StartedHost host;
    for (qint64 pid : ProcessProbe::ProcessesRunningFrom(programDir)) {
        if (!ProcessProbe::ProgramOf(pid).endsWith(QLatin1String("/RuvenaDlg")))
            continue;
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = file.readAll().split('\0');
        if (arguments.size() >= 2) {
            host.pid = pid;
            host.argument = QString::fromLocal8Bit(arguments.at(1));
        }
    }
    return host;
}

// Rows of the events the device's alarms of that type and rule name began.
int AlarmRows(QAlarmEventModel* model, qint64 device, int type, const QString& rule)
{
    const QString prefix = QStringLiteral("%1$").arg(device);
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const AlarmEventHandleInfo_t* info = model->GetRowEvent(row);
        if (info && info->event.nStatus == 1 && info->event.key.AlarmType == type
            && info->event.key.strEventSource.startsWith(prefix)
            && QString::fromUtf8(info->event.szExtraText) == rule)
            ++rows;
    }
    return rows;
}

// Whether the overlay's yellow shows within a few pixels of the device point, in a window that shows the whole
// picture.
bool YellowNear(const QImage& shown, const QPoint& device)
{
    const QPoint at(device.x() * shown.width() / 8192, device.y() * shown.height() / 8192);
    for (int y = at.y() - 3; y <= at.y() + 3; ++y) {
        for (int x = at.x() - 3; x <= at.x() + 3; ++x) {
            if (shown.rect().contains(x, y) && shown.pixel(x, y) == qRgb(255, 255, 0))
                return true;
        }
    }
    return false;
}

QWidget* ShownWindow(QRealPlayCtrl* video, int wnd)
{
    return reinterpret_cast<QWidget*>(quintptr(video->GetVideoPlayDlg()->GetWndHandle(wnd)));
}

QNormalConfigWidget* GeneralRulesPage(RuvenaDlg& host)
{
    auto* editor = host.SettingWidget() ? qobject_cast<QIvsConfigWidget*>(host.SettingWidget()->CurrentEditor()) : nullptr;
    auto* stack = editor ? editor->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget")) : nullptr;
    return stack ? qobject_cast<QNormalConfigWidget*>(stack->currentWidget()) : nullptr;
}

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}
} // namespace

class TestIvsAlarmFromEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rulesSavedInTheEditorRaiseTheirAlarms();

private:
    // The operator's rule of that type and name, drawn through the points on the page's rule canvas.
    void DrawRule(QNormalConfigWidget* page, const char* type, const QString& name, const QList<QPoint>& device);

    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    qint64 m_analyser = -1;
};

void TestIvsAlarmFromEditor::initTestCase()
{
    // The site's analysis looks every second.
    const QString site = ScheduledSite(m_dir.path(), {{QStringLiteral("ivs")}});
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    E2EClient::MainWindow()->resize(1280, 800);
    m_analyser = E2EClient::AddSiteDevice(kAnalyserName, kAnalyserAddress);
    QVERIFY(m_analyser >= 0);
}

void TestIvsAlarmFromEditor::cleanupTestCase()
{
    Sim::SiteSchedule::SetEnabled(false);
    m_client.reset();
}

void TestIvsAlarmFromEditor::DrawRule(QNormalConfigWidget* page, const char* type, const QString& name,
                                      const QList<QPoint>& device)
{
    auto* table = Child<QTableWidget>(page, "m_tblRulesWidget");
    QVERIFY(table);
    const int rows = table->rowCount();
    QShapeOperator* rule = page->GetRuleOperator();
    // A channel with no rule opens on a blank rule of the page's own, which the canvas's first frame starts
    // drawing, and then Add Rule is refused: the first rule is drawn into that blank one.
    const bool blank = rows == 1 && (rule->IsDrawing() || rule->GetShapeList().isEmpty() ||
                                     rule->GetShapeList().first()->GetPoints().isEmpty());
    if (!blank) {
        QTest::mouseClick(Child<QPushButton>(page, "m_btnAddRule"), Qt::LeftButton);
        QTRY_COMPARE(table->rowCount(), rows + 1);
    }
    auto* types = Child<QComboBox>(page, "m_cmbRuleType");
    const int index = types->findText(QLatin1String(type));
    QVERIFY2(index >= 0, type);
    types->setCurrentIndex(index);
    auto* edit = Child<QLineEdit>(page, "m_edtRuleName");
    edit->selectAll();
    QTest::keyClicks(edit, name);

    auto* canvas = Child<QDrawWidget>(page, "m_videoWidget_Rule");
    QTest::mouseClick(Child<QPushButton>(page, "m_btnReDrawRule"), Qt::LeftButton);
    QList<QPoint> pixels = device;
    canvas->ConvertPoints(pixels, 0);
    PaintFrame(rule);
    for (const QPoint& pixel : pixels)
        LeftClick(canvas, pixel);
    if (rule->IsDrawing())
        RightClick(canvas, pixels.last());
    QVERIFY(!rule->IsDrawing());
}

void TestIvsAlarmFromEditor::rulesSavedInTheEditorRaiseTheirAlarms()
{
    // The channel plays in the live view's first window, with the site's own tripwire over it.
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QRealRightBar* bar = live->GetRightBar();
    QRealPlayCtrl* video = live->GetPlayCtrl();
    MeridComponent::DeviceTreeCtrl* tree = bar->GetGroupTree();
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QLatin1String(kChannelName))).isValid(), 10000);
    QCOMPARE(video->SetSelectedWnd(0), 0);
    tree->scrollTo(node);
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 10000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QTRY_COMPARE_WITH_TIMEOUT(ShownChannelOf(video, 0, kAnalyserSerial), 0, 10000);
    const QPoint lineMiddle(kLineFrom.x(), 7600);
    const QPoint closingEdge(kRegion.left(), kRegion.center().y());
    QVERIFY(!YellowNear(ShownWindow(video, 0)->grab().toImage(), lineMiddle));

    // "IVS Channel Cfg" in the channel's menu starts the host for the channel's general rules.
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(tree, QLatin1String(kChannelName), entries, QStringLiteral("IVS Channel Cfg")));
    StartedHost started;
    QTRY_VERIFY_WITH_TIMEOUT((started = FindStartedHost(m_client->Env().ProgramDir())).pid > 0, 10000);
    QCOMPARE(started.argument, QStringLiteral("192.168.1.90,37777,admin,,1,0,0,1"));
    // This process drives the same host; the started one is ended, unused.
    ::kill(pid_t(started.pid), SIGTERM);
    QByteArray typed(kPassword);
    QBuffer input(&typed);
    RuvenaLaunchArgument argument;
    QVERIFY(RuvenaLaunchArgument::FromCommandLine({QStringLiteral("RuvenaDlg"), started.argument}, &input, &argument));
    // The host's messages ("Save Success!") are answered as the operator answers them.
    MessageCatcher messages;
    QString output;
    QTextStream out(&output);
    RuvenaDlg host(argument, RuvenaFormsDir(), &out);
    host.resize(1500, 950);
    QVERIFY2(host.Start(), qPrintable(output));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QNormalConfigWidget* page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = GeneralRulesPage(host)) != nullptr, 10000);
    auto* editor = qobject_cast<QIvsConfigWidget*>(host.SettingWidget()->CurrentEditor());
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && Child<QPushButton>(editor, "m_btnApply")->isEnabled(), 15000);

    // The tripwire and the region, drawn on the rule tab, then Save.
    auto* tabs = Child<QTabWidget>(page, "m_tabMainWidget");
    QWidget* ruleCanvas = Child<QWidget>(page, "m_videoWidget_Rule");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(ruleCanvas))
            tabs->setCurrentIndex(i);
    }
    QTRY_VERIFY(ruleCanvas->isVisible() && ruleCanvas->width() > 100);
    DrawRule(page, "CrossLineDetection", kLineName, {kLineFrom, kLineTo});
    DrawRule(page, "CrossRegionDetection", kRegionName, RegionPoints());
    // The region holds all twenty points, closed on the first.
    QCOMPARE(page->GetRuleOperator()->GetShapeList().size(), 1);
    const QList<QPoint> drawn = page->GetRuleOperator()->GetShapeList().first()->GetPoints();
    QCOMPARE(drawn.size(), 21);
    QCOMPARE(drawn.first(), drawn.last());
    messages.Clear();
    QTest::mouseClick(Child<QPushButton>(editor, "m_btnSave"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(output.contains(QStringLiteral("Result 2")), 15000);
    QVERIFY2(messages.Texts().contains(QStringLiteral("Save Success!")),
             qPrintable(messages.Texts().join(QLatin1Char('|'))));
    QVERIFY2(!output.contains(QStringLiteral("Result 3")), qPrintable(output));
    QVERIFY(!output.contains(QLatin1String(kPassword)));
    QVERIFY(host.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_ivsalarm_editor.png")));
    host.Leave();
    host.close();

    // The live picture shows the saved rules at once: the tripwire, and the region with its closing edge.
    QTRY_VERIFY_WITH_TIMEOUT(YellowNear(ShownWindow(video, 0)->grab().toImage(), lineMiddle), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(YellowNear(ShownWindow(video, 0)->grab().toImage(), closingEdge), 10000);
    QVERIFY(ShownWindow(video, 0)->grab().save(KorvaneTestEnv::ArtefactDir()
                                               + QStringLiteral("/e2e_ivsalarm_overlay.png")));

    // The site's analysis runs as outside tests: each rule's alarm reaches the Events module once the
    // person crosses it (at least once every twelve seconds).
    auto* events = qobject_cast<QAlarmEventDisplayWnd*>(E2EClient::OpenModule(EVENT_MODULE));
    QVERIFY(events != nullptr);
    auto* model = qobject_cast<QAlarmEventModel*>(events->TableView()->model());
    QVERIFY(model != nullptr);
    Sim::SiteSchedule::SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(model, m_analyser, kCrossLine, kLineName) >= 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(model, m_analyser, kCrossRegion, kRegionName) >= 1, 20000);
    QCOMPARE(AlarmRows(model, m_analyser, kCrossLine, kRegionName), 0);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_ivsalarm.png")));
}

QTEST_MAIN(TestIvsAlarmFromEditor)
#include "tst_ivsalarmfromeditor.moc"
