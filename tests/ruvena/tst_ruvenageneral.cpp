// The host's window end to end on the analyser's general channel, as Korvane starts it: a detection region
// and a tripwire drawn with the mouse, the tripwire's arming times set in the rule dialog, Save, and the
// window opened again showing both where they were; the saved tripwire is then what the intelligent module
// sends for that channel to the live view's overlay.
#include <cstring>
#include <memory>
#include <mutex>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qtimesectionwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Editors/qivsconfigwidget.h"
#include "Entry/ruvenawidget.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/qnormalconfigwidget.h"
#include "RealPlayCtrl/ivsrulesettingslaunch.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsrulerecords.h"
#include "orbsdk/orbsdkfactory.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvenadlg.h"
#include "sim/simframe.h"
#include "sim/simivs.h"
#include "support/korvanetestenv.h"

namespace {

using namespace normalpage;

const char kAnalyserAddress[] = "192.168.1.90";
// Names the same analyser as the address does: the frame tag carries a hash of it, and the
// intelligent module is given it in step 4.
const char kAnalyserSerial[] = "KVIV0051";
const char kPassword[] = "Admin@1234";
const int kChannel = 0;

// What the device keeps for the channel after a Save: the detection region and the tripwire with its week.
struct Kept
{
    QList<QPoint> region;
    QList<QPoint> line;
    QString lineName;
    // Starts zeroed, so a week that was never read cannot pass for 08:00 to 18:00.
    IvsTimeSection monday{};
    // Set only when a tripwire record was decoded. The region is filled independently of it, so it
    // may be present while this is still false.
    bool found = false;
};

// The count comes from the record, so the loop is also bounded by the size of the point array. A
// zero count gives an empty list.
QList<QPoint> PointsOf(const IvsPolygon& polygon)
{
    QList<QPoint> points;
    for (int i = 0; i < polygon.nPointCount && i < kIvsMaxShapePoints; ++i)
        points << QPoint(polygon.points[i].nX, polygon.points[i].nY);
    return points;
}

// Asks the device itself, through an SDK object of its own but on the caller's login, so the
// answer doesn't depend on what the host's window holds. When a read fails, the fields it would
// have filled keep their defaults.
Kept ReadKept(long login)
{
    Kept kept;
    CIvsDeviceSdk sdk;
    auto module = std::make_unique<IvsAnalyseModule>();
    // The SDK answers 1 on success. Leaving here is free of clean-up because the rule buffer is
    // not allocated yet.
    if (sdk.GetConfig(login, "VideoAnalyseModule", kChannel, module.get(), int(sizeof *module), nullptr, 3000) != 1)
        return kept;
    // The first module with a region wins; later ones are not looked at.
    for (int i = 0; i < module->nModuleCount && i < kIvsMaxModules; ++i)
        if (module->modules[i].detectRegion.nPointCount > 0) {
            kept.region = PointsOf(module->modules[i].detectRegion);
            break;
        }
    IvsAnalyseRule rules;
    // The registry's buffer belongs to this function until the Free at the end. The early return
    // lies above this line, and the loop leaves with break, so each path from here reaches that
    // Free.
    rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
    rules.nBufferLength = int32_t(kIvsRuleBufferSmall);
    if (sdk.GetConfig(login, "VideoAnalyseRule", kChannel, &rules, int(sizeof rules), nullptr, 3000) == 1) {
        for (const NormalRuleEntry& entry : ReadRuleEntries(&rules)) {
            // Type 2 is the tripwire here. The length check keeps the copy below from reading past
            // a record shorter than the structure.
            if (entry.nRuleType != 2 || entry.nRecordSize < int(sizeof(IvsCrossLineDetectionRule)))
                continue;
            IvsCrossLineDetectionRule rule;
            // Copied out into a local rule, so what is kept no longer depends on the buffer that
            // is freed below.
            std::memcpy(&rule, entry.record, sizeof rule);
            kept.line = PointsOf(rule.base.shape);
            kept.lineName = QString::fromUtf8(rule.base.head.szName);
            // Day 1 is Monday and section 0 its first period, the pair the rule dialog is made to
            // fill in step 2.
            kept.monday = rule.base.timeSections[1][0];
            kept.found = true;
            break;
        }
    }
    IvsBufferRegistry::Free(rules.buffer);
    return kept;
}

// Device coordinates of the shape as the canvas maps its pixels; a closed region without its repeated
// first point, as the records keep it.
QList<QPoint> DevicePoints(QDrawWidget* canvas, QIShapeBase* shape)
{
    QList<QPoint> points = shape->GetPoints();
    // A region drawn as A B C D A becomes A B C D. The size test leaves a two-point line whole
    // even if both ends coincide.
    if (points.size() > 2 && points.first() == points.last())
        points.removeLast();
    // Converts the local list in place, with 1 choosing the direction from canvas pixels to device
    // coordinates.
    canvas->ConvertPoints(points, 1);
    return points;
}

// Compares point by point in order, so the same polygon started at another corner does not match.
// The tolerance holds for each axis by itself: with 1, (100,200) matches (101,199) but not
// (102,200).
bool Near(const QList<QPoint>& a, const QList<QPoint>& b, int tolerance)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (qAbs(a[i].x() - b[i].x()) > tolerance || qAbs(a[i].y() - b[i].y()) > tolerance)
            return false;
    return true;
}

// Text for failure messages, such as "(10,20) (30,40)".
QString Describe(const QList<QPoint>& points)
{
    QStringList texts;
    for (const QPoint& point : points)
        texts << QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
    return texts.join(QLatin1Char(' '));
}

// Tripwires the intelligent module sends for one session, decoded.
struct Overlay
{
    // Guards rules and count, which the callback writes and the test reads while messages may
    // still be arriving.
    std::mutex mutex;
    std::vector<Sim::IvsRule> rules;
    // Counts decoded messages, so the test can tell a scene without rules from no scene yet.
    int count = 0;

    // Static, so that it can be passed as a plain function pointer; the Overlay itself travels in
    // the user pointer. Messages of another kind or that fail to decode return -1 and leave the
    // last good rules in place.
    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* self = static_cast<Overlay*>(user);
        auto* data = dynamic_cast<OrbSdk::ORBSDKIntelligentMsg*>(message);
        if (!data || message->nMsgType != OrbSdk::ORBSDK_MSG_INTELLIGENT_DATA)
            return -1;
        // Decoded into a local scene before the lock is taken, so a failed decode changes nothing
        // and the lock covers just the copy.
        Sim::IvsScene scene;
        if (!Sim::DecodeScene(static_cast<const char*>(data->pData), data->nDataLen, &scene))
            return -1;
        std::lock_guard<std::mutex> lock(self->mutex);
        self->rules = scene.rules;
        ++self->count;
        return 0;
    }
};

} // namespace

// One long scenario, as each step needs what the one before it left on the simulated device.
// OpenHost and the page helpers serve both openings of the window.
class TestRuvenaGeneral : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawSaveAndReopen();

private:
    // The host's window, started from the argument Korvane builds for the general scenario and the
    // password typed in; null when it does not come up with the editor loaded.
    std::unique_ptr<RuvenaDlg> OpenHost(QTextStream* out);
    QIvsConfigWidget* Editor(RuvenaDlg& host);
    QNormalConfigWidget* NormalPage(RuvenaDlg& host);
    void ShowTabOf(QNormalConfigWidget* page, const char* canvas);

    // A member, so the folder lasts for the whole run and is removed with the test object.
    QTemporaryDir m_configDir;
};

void TestRuvenaGeneral::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    // Set before the first site or host is created, so that they start with the temporary folder
    // in place.
    qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
}

// Goes through the argument text and the password input instead of filling the argument by hand,
// so the launch format is tested too. Each step that fails or runs out of time returns null, and
// the window made so far is destroyed with its pointer. The stream must outlive the returned
// window, which writes to it.
std::unique_ptr<RuvenaDlg> TestRuvenaGeneral::OpenHost(QTextStream* out)
{
    IvsLaunchParam param;
    param.address = kAnalyserAddress;
    param.port = 37777;
    param.userName = "admin";
    param.channel = kChannel;
    // As the program starts: its argument as Korvane builds it, the password on its input.
    QByteArray typed(kPassword);
    QBuffer input(&typed);
    RuvenaLaunchArgument argument;
    // The 1 is the configuration type of the general scenario; checking it after parsing shows
    // that the field survived the round trip.
    if (!RuvenaLaunchArgument::FromCommandLine({QStringLiteral("RuvenaDlg"), IvsLaunchArgument(param, 1)}, &input,
                                               &argument)
        || argument.configType != 1)
        return nullptr;
    auto host = std::make_unique<RuvenaDlg>(argument, RuvenaFormsDir(), out);
    host->resize(1500, 950);
    if (!host->Start())
        return nullptr;
    host->show();
    if (!QTest::qWaitForWindowExposed(host.get()))
        return nullptr;
    // Start can return before the editor exists, so the window is polled for it while events run.
    if (!QTest::qWaitFor([&] { return Editor(*host) != nullptr; }, KorvaneTest::WaitMs(10000)))
        return nullptr;
    QIvsConfigWidget* editor = Editor(*host);
    auto* apply = editor->findChild<QPushButton*>(QStringLiteral("m_btnApply"));
    // Existing is not enough: until loading has ended and Apply is enabled, a test could draw on a
    // page that is still being filled.
    if (!QTest::qWaitFor([&] { return !editor->IsLoading() && apply->isEnabled(); }, KorvaneTest::WaitMs(15000)))
        return nullptr;
    return host;
}

// Null while there is no settings widget or the current editor is of another class, which lets
// OpenHost poll it.
QIvsConfigWidget* TestRuvenaGeneral::Editor(RuvenaDlg& host)
{
    return host.SettingWidget() != nullptr ? qobject_cast<QIvsConfigWidget*>(host.SettingWidget()->CurrentEditor())
                                           : nullptr;
}

// Needs a host that OpenHost returned, since the editor is used unchecked. The result is null when
// the scene shows a page of another kind.
QNormalConfigWidget* TestRuvenaGeneral::NormalPage(RuvenaDlg& host)
{
    QIvsConfigWidget* editor = Editor(host);
    auto* stack = editor->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget"));
    return qobject_cast<QNormalConfigWidget*>(stack->currentWidget());
}

// Finds the tab by looking for the page that contains the canvas, so the order of the tabs can
// change without touching the tests.
void TestRuvenaGeneral::ShowTabOf(QNormalConfigWidget* page, const char* canvas)
{
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
    QWidget* drawn = page->findChild<QWidget*>(QLatin1String(canvas));
    QVERIFY(tabs && drawn);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(drawn))
            tabs->setCurrentIndex(i);
    // The callers compute click positions from the canvas size, so the tab must be laid out first.
    // The width test rejects a canvas that is visible but not yet stretched.
    QTRY_VERIFY(drawn->isVisible() && drawn->width() > 100);
}

void TestRuvenaGeneral::drawSaveAndReopen()
{
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    MessageCatcher messages;
    QString output;
    QTextStream out(&output);
    // Declared outside the blocks because steps 3 and 4 compare against what step 1 and 2 left on
    // the device.
    Kept kept;
    {
        // Held in a block of its own, so the first window is gone before the second opens and
        // nothing can be carried over in memory.
        std::unique_ptr<RuvenaDlg> host = OpenHost(&out);
        QVERIFY2(host, qPrintable(output + messages.Texts().join(QLatin1Char('\n'))));
        QVERIFY(!output.contains(QLatin1String(kPassword)));
        QNormalConfigWidget* page = NormalPage(*host);
        QVERIFY2(page, "the channel's scene shows the general rules page");

        // 1. The detection region, four clicks and the right button.
        ShowTabOf(page, "m_videoWidget_Detect");
        auto* detectCanvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
        QShapeOperator* detect = page->GetDetectOperator();
        // The channel may already have a region. Removing it makes the count of 1 below prove that
        // the new one was added.
        if (detect->GetShapeCount() > 0)
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnDeleteDetect")), Qt::LeftButton);
        QCOMPARE(detect->GetShapeCount(), 0);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnAddDetect")), Qt::LeftButton);
        // Positions are fractions of the canvas, so the test holds at any size. On 800 by 600 the
        // corners are (80,60), (720,75), (640,540) and (100,480).
        const QSize detectSize = detectCanvas->size();
        const QList<QPoint> regionPixels = {
            {detectSize.width() / 10, detectSize.height() / 10},
            {detectSize.width() * 9 / 10, detectSize.height() / 8},
            {detectSize.width() * 8 / 10, detectSize.height() * 9 / 10},
            {detectSize.width() / 8, detectSize.height() * 8 / 10}};
        DrawPolygon(detectCanvas, detect, regionPixels);
        QVERIFY(!detect->IsDrawing());
        QCOMPARE(detect->GetShapeCount(), 1);

        // The tripwire: a "CrossLineDetection" rule, its line drawn anew.
        ShowTabOf(page, "m_videoWidget_Rule");
        auto* ruleCanvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Rule"));
        auto* types = page->findChild<QComboBox*>(QStringLiteral("m_cmbRuleType"));
        // findText gives -1 when the scene does not offer the type.
        const int crossLine = types->findText(QStringLiteral("CrossLineDetection"));
        QVERIFY2(crossLine >= 0, "the scene offers the tripwire");
        types->setCurrentIndex(crossLine);
        QShapeOperator* rule = page->GetRuleOperator();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnReDrawRule")), Qt::LeftButton);
        // On an 800 by 600 canvas the line runs from (160,300) to (640,360).
        const QSize ruleSize = ruleCanvas->size();
        const QPoint from(ruleSize.width() / 5, ruleSize.height() / 2);
        const QPoint to(ruleSize.width() * 4 / 5, ruleSize.height() * 3 / 5);
        PaintFrame(rule);
        LeftClick(ruleCanvas, from);
        LeftClick(ruleCanvas, to);
        // The second click may already complete a line; the right button is pressed only if the
        // operator is still drawing.
        if (rule->IsDrawing())
            RightClick(ruleCanvas, to);
        QVERIFY(!rule->IsDrawing());
        QCOMPARE(rule->GetShapeList().size(), 1);
        // Exact pixels in the order clicked, as nothing has been converted yet.
        QCOMPARE(rule->GetShapeList().first()->GetPoints(), (QList<QPoint>{from, to}));

        // 2. Arming times: Monday 08:00 to 18:00 in the rule dialog.
        {
            // Set up before the click that opens the dialog, since the handler has to be waiting
            // when it appears. Other dialogs are passed over.
            ModalWatch watch([](QDialog* shown) {
                if (!qobject_cast<QRuleConfigDialog*>(shown))
                    return;
                QTest::mouseClick(shown->findChild<QRadioButton*>(QStringLiteral("m_rdMonday")), Qt::LeftButton);
                // The section is picked by its own index, so the order in which findChildren
                // returns them does not matter.
                QList<QTimeSectionWidget*> sections = shown->findChildren<QTimeSectionWidget*>();
                QTimeSectionWidget* first = nullptr;
                for (QTimeSectionWidget* section : sections)
                    if (section->GetIndex() == 0)
                        first = section;
                QVERIFY(first);
                first->findChild<QCheckBox*>(QStringLiteral("m_ckEnable"))->setChecked(true);
                first->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->setTime(QTime(8, 0, 0));
                first->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->setTime(QTime(18, 0, 0));
                QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
            });
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnRuleConfig")), Qt::LeftButton);
            // The handler's click on OK has to have closed the dialog before the page is used
            // again.
            QTRY_VERIFY(!host->SettingWidget()->RuleConfigDialog()->isVisible());
        }

        // The picture: the tripwire over the channel's synthetic frame.
        Sim::FrameTag tag;
        QImage picture;
        // Frames arrive on their own time, so the canvas is grabbed until a tag can be decoded.
        // The picture left behind is the grab that succeeded, and it is the one saved.
        QVERIFY(QTest::qWaitFor(
            [&] {
                picture = ruleCanvas->grab().toImage();
                return Sim::DecodeFrameTag(picture, &tag);
            },
            KorvaneTest::WaitMs(10000)));
        const QString png = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_general.png");
        QVERIFY(picture.save(png));
        Sim::FrameTag saved;
        // Read back from the file, so the checks below also show that the tag survives saving.
        // Channel and serial hash prove that the frame belongs to this analyser.
        QVERIFY(Sim::DecodeFrameTag(QImage(png), &saved));
        QCOMPARE(saved.channel, kChannel);
        QCOMPARE(saved.deviceHash, Sim::DeviceHash(QLatin1String(kAnalyserSerial)));

        // Save: the three configurations go to the device.
        messages.Clear();
        QTest::mouseClick(Editor(*host)->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
        // The host reports through its text output, so the test waits for its result line before
        // reading the device; reading sooner could find the old configuration.
        QTRY_VERIFY_WITH_TIMEOUT(output.contains(QStringLiteral("Result 2")), 15000);
        QVERIFY2(!output.contains(QStringLiteral("Result 3")), qPrintable(output));

        // Uses the host's own login, so it must run before Leave logs out.
        kept = ReadKept(long(host->LoginHandle()));
        QVERIFY(kept.found);
        // The drawn shapes are converted with the canvas's own mapping and may differ from the
        // stored ones by one device unit per axis.
        QVERIFY2(Near(kept.region, DevicePoints(detectCanvas, detect->GetShapeList().first()), 1),
                 qPrintable(Describe(kept.region)));
        QVERIFY2(Near(kept.line, DevicePoints(ruleCanvas, rule->GetShapeList().first()), 1),
                 qPrintable(Describe(kept.line)));
        QCOMPARE(kept.monday.nEnable, 1);
        QCOMPARE(kept.monday.nStartHour, 8);
        QCOMPARE(kept.monday.nEndHour, 18);
        // Leaves explicitly while the host still exists; the log-out line is checked once the
        // block has destroyed it.
        host->Leave();
    }
    QVERIFY(output.contains(QStringLiteral("Logged out")));

    // 3. Opened again: the shapes at the same device coordinates.
    {
        std::unique_ptr<RuvenaDlg> host = OpenHost(&out);
        QVERIFY(host);
        QNormalConfigWidget* page = NormalPage(*host);
        QVERIFY(page);
        ShowTabOf(page, "m_videoWidget_Detect");
        auto* detectCanvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
        // Retried, as the shapes may appear a little after the editor reports that it has loaded.
        QTRY_COMPARE(page->GetDetectOperator()->GetShapeCount(), 1);
        const QList<QPoint> region = DevicePoints(detectCanvas, page->GetDetectOperator()->GetShapeList().first());
        // Compared in device coordinates, because pixel positions depend on the size this window's
        // canvas happens to have.
        QVERIFY2(Near(region, kept.region, 1), qPrintable(Describe(region) + " / " + Describe(kept.region)));

        ShowTabOf(page, "m_videoWidget_Rule");
        auto* ruleCanvas = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Rule"));
        auto* types = page->findChild<QComboBox*>(QStringLiteral("m_cmbRuleType"));
        // Nothing selects the type this time: the page must have taken it from the saved rule.
        QCOMPARE(types->currentText(), QStringLiteral("CrossLineDetection"));
        QTRY_COMPARE(page->GetRuleOperator()->GetShapeList().size(), 1);
        const QList<QPoint> line = DevicePoints(ruleCanvas, page->GetRuleOperator()->GetShapeList().first());
        QVERIFY2(Near(line, kept.line, 1), qPrintable(Describe(line) + " / " + Describe(kept.line)));
        host->Leave();
    }

    // 4. The intelligent module sends the saved tripwire for the channel to the live view's overlay.
    KorvaneTestEnv env;
    // The path is set before the entity is created, so that the entity starts with it.
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 51;
    device.strSerialNumber = kAnalyserSerial;
    // The first id stands for channel 0, the one the tripwire was saved on; the subscription below
    // names it together with device 51.
    device.vecVideoChannelIDs = {901, 902};
    auto* devices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    QVERIFY(devices);
    devices->AddDevice(device);
    auto* module = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
    QVERIFY(module);
    Overlay overlay;
    // Registered before subscribing, so the first message cannot slip past. The overlay has to
    // live until the entity is released, as the module keeps calling with its address.
    QCOMPARE(module->RegisterCallback(&Overlay::Callback, &overlay), 0);
    QCOMPARE(module->SubscribeIntelligent("51$1$0$901", 3), 0);
    // The lock is taken afresh for each poll and dropped in between, which lets the callback in.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            std::lock_guard<std::mutex> lock(overlay.mutex);
            return overlay.count > 0;
        }(),
        5000);
    {
        std::lock_guard<std::mutex> lock(overlay.mutex);
        // Exactly one rule: the region must not be sent as a rule, nor the tripwire twice.
        QCOMPARE(overlay.rules.size(), size_t(1));
        QCOMPARE(QString::fromStdString(overlay.rules[0].name), kept.lineName);
        QList<QPoint> sent;
        for (const QPoint& point : overlay.rules[0].points)
            sent << point;
        // Equality without tolerance, since both sides are device coordinates and no canvas lies
        // between them.
        QCOMPARE(sent, kept.line);
    }
    // Reached after the block above has dropped the lock, so a callback still running can finish
    // while the entity shuts down.
    entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

QTEST_MAIN(TestRuvenaGeneral)
#include "tst_ruvenageneral.moc"
