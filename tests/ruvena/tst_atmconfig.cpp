// The ATM regions page over the simulated analyser's "ATM" scene: regions from and into the module, the
// cross and paste rules, the checks, and a save to the device read back by a fresh page.
#include <cstring>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/qatmconfigwidget.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/videosurface.h"

using namespace normalpage;

namespace {

// A polygon of the given device points.
IvsPolygon Polygon(const QList<QPoint>& points)
{
    IvsPolygon polygon;
    // The count isn't limited here, so callers pass lists that fit the record's point array; the
    // tests use the four corners of DeviceSquare() or an empty list.
    polygon.nPointCount = points.size();
    for (int i = 0; i < points.size(); ++i)
        polygon.points[i] = IvsPoint{points[i].x(), points[i].y()};
    return polygon;
}

// The reverse of Polygon(). It reads just the first nPointCount points, so leftovers behind them
// don't take part in a comparison.
QList<QPoint> Points(const IvsPolygon& polygon)
{
    QList<QPoint> points;
    for (int i = 0; i < polygon.nPointCount; ++i)
        points << QPoint(polygon.points[i].nX, polygon.points[i].nY);
    return points;
}

// The corners start at (x, y) and go round through x + side first. DeviceSquare(500, 500, 6000)
// runs to (6500, 500), (6500, 6500) and (500, 6500).
QList<QPoint> DeviceSquare(int x, int y, int side)
{
    return {QPoint(x, y), QPoint(x + side, y), QPoint(x + side, y + side), QPoint(x, y + side)};
}

// Appends at the current count and raises it, so the calls in a test fix the stored order. That
// matters where two regions have the same code and the first must win.
void AddSpecial(IvsAnalyseModuleEntry& entry, int code, const QList<QPoint>& points)
{
    IvsSpecialRegion& special = entry.specialRegions[entry.nSpecialRegionCount++];
    special.region = Polygon(points);
    special.nTypeCount = 1;
    special.nType = code;
}

// Each point of b within tolerance device units of a's: one unit for points that were drawn (a canvas pixel
// read back maps to the same device point), one canvas pixel for points that came from the device.
bool SameWithin(const QList<QPoint>& a, const QList<QPoint>& b, int tolerance)
{
    // Points are compared pairwise by position. The same outline that starts at another corner, or
    // runs the other way round, doesn't match.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (qAbs(a[i].x() - b[i].x()) > tolerance || qAbs(a[i].y() - b[i].y()) > tolerance)
            return false;
    return true;
}

bool SameWithinOne(const QList<QPoint>& a, const QList<QPoint>& b)
{
    return SameWithin(a, b, 1);
}

// A canvas pixel of kCanvas in device units, rounded up.
constexpr int kPixel = 15;

// A rule record of the type, named, as stored rules lie in the buffer.
QByteArray StoredRule(int type, const char* name, const QList<QPoint>& region = {})
{
    const IvsRuleTypeLayout* layout = IvsFindRuleType(type);
    // The record gets the exact size the layout gives for its type and starts as zeros, so fields
    // a test doesn't name are 0. The type has to be one that IvsFindRuleType knows.
    QByteArray record(int(layout->nRecordSize), '\0');
    auto* base = reinterpret_cast<IvsShapeRuleBase*>(record.data());
    // At most 127 characters are copied; the zeros already in the record end the string.
    std::strncpy(base->head.szName, name, 127);
    base->head.bEnable = 1;
    base->shape = Polygon(region);
    return record;
}

// Packs the rules in the given order and writes them into the list's buffer. The packed entries
// only point into the byte arrays of the argument, so those have to stay alive until
// WriteRuleEntries returns.
void WriteRules(IvsAnalyseRule* list, const QList<QPair<int, QByteArray>>& rules)
{
    QList<NormalRulePacked> packed;
    for (const auto& rule : rules)
        packed.append(NormalRulePacked{rule.first, reinterpret_cast<const uint8_t*>(rule.second.constData()),
                                       int32_t(rule.second.size())});
    QVERIFY(WriteRuleEntries(list, packed));
}

// The page bound as the editors bind it, to the site channel's records with the "ATM" scene; Load runs what
// the editors run for the scene.
class AtmPage : public BoundPage<QATMConfigWidget> {
public:
    // The three names are the canvases of the detection, crossing-region and paste tabs. The scene
    // is passed as a pointer, so one made by a test has to outlive the page.
    AtmPage(Channel& channel, IvsSceneCaps* scene)
        : BoundPage(channel, scene, {"m_videoWidget_Detect", "m_videoWidget_Cross", "m_videoWidget_Paste"})
    {
    }

    // The order matters: old shapes and fields go first, then the scene's capabilities are
    // applied, then the stored configuration is shown, and the video is opened last. Tests fill
    // the channel's module and rules before calling this.
    void Load()
    {
        page.ClearConfigUI();
        page.ResetUI();
        page.UpdateCapabilityUI();
        page.UpdateConfigUI();
        page.OpenVideo();
    }

    QWidget* Canvas(const char* name) { return Child<QWidget>(name); }
};

} // namespace

class TestAtmConfig : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Channel> m_channel;
    // Found again in init(), because each test function runs with a new Channel.
    IvsSceneCaps* m_scene = nullptr;

    void ResetRecords()
    {
        *m_channel->module = IvsAnalyseModule();
        // The buffer is freed before the record is overwritten, since the assignment would lose
        // the only pointer to it here. Afterwards the record is blank, so a later call doesn't
        // free the same buffer twice.
        IvsBufferRegistry::Free(m_channel->rules.buffer);
        m_channel->rules = IvsAnalyseRule();
    }

private slots:
    void init()
    {
        m_channel = std::make_unique<Channel>();
        QVERIFY(m_channel->Ready());
        m_scene = m_channel->FindScene("ATM");
        QVERIFY(m_scene);
        // Whatever the channel came with is cleared, so a test starts with no regions and no rules
        // and adds just what it needs.
        ResetRecords();
    }

    // The rule buffer is released while the channel still holds its pointer; dropping the channel
    // comes last.
    void cleanup()
    {
        if (m_channel)
            ResetRecords();
        m_channel.reset();
    }

    void FormBindsAndNamesAreLimited()
    {
        AtmPage atm(*m_channel, m_scene);
        QVERIFY(atm.page.CheckUI());
        for (const char* name : {"m_edtCrossName", "m_edtPasteName"}) {
            auto* edit = atm.Child<QLineEdit>(name);
            QCOMPARE(edit->maxLength(), 21);
            edit->clear();
            // The text is typed key by key so that the field can refuse single characters. The
            // space and the hyphen are dropped, while letters, digits and the underscore stay,
            // which turns "a b-c_9" into "abc_9".
            QTest::keyClicks(edit, QStringLiteral("a b-c_9"));
            QCOMPARE(edit->text(), QStringLiteral("abc_9"));
        }

        // A form loaded again frees what the page showed and starts empty, with its name rules.
        m_channel->module->nModuleCount = 1;
        m_channel->module->modules[0].detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        atm.Load();
        // All three must exist before the form is loaded again; otherwise the null checks that
        // follow would prove nothing. The two rules are defaults, as none were stored.
        QVERIFY(atm.page.DetectRegion() && atm.page.CrossRule() && atm.page.PasteRule());
        atm.page.InitView(RuvenaFormsDir(), QString());
        QVERIFY(atm.page.CheckUI());
        QVERIFY(!atm.page.DetectRegion() && !atm.page.CrossRule() && !atm.page.PasteRule());
        QCOMPARE(atm.page.GetDetectOperator()->GetShapeCount(), 0);
        QCOMPARE(atm.Child<QLineEdit>("m_edtCrossName")->maxLength(), 21);
    }

    // The first region of each kind is shown; a later one and an unknown code are dropped; saving writes
    // screen, keyboard and card in that order, only for regions that exist, and sets every module switch.
    void SpecialRegionsLoadAndSaveInOrder()
    {
        m_channel->module->nModuleCount = 1;
        IvsAnalyseModuleEntry& entry = m_channel->module->modules[0];
        entry.detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        // The card comes first in the stored list, although saving puts the screen first. The
        // second screen region and code 5 are the two entries that must be dropped.
        AddSpecial(entry, QATMConfigWidget::kCodeCard, DeviceSquare(1000, 1000, 800));
        AddSpecial(entry, QATMConfigWidget::kCodeScreen, DeviceSquare(2000, 2000, 900));
        AddSpecial(entry, QATMConfigWidget::kCodeScreen, DeviceSquare(5000, 5000, 700));
        AddSpecial(entry, 5, DeviceSquare(3000, 3000, 700));

        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        QVERIFY(atm.page.DetectRegion());
        QVERIFY(atm.page.ScreenRegion());
        QVERIFY(atm.page.CardRegion());
        QVERIFY(!atm.page.KeyboardRegion());
        // Detection, first screen and card make 3 shapes out of 5 stored regions. The detection
        // region is the current one after loading, which the delete button relies on in other
        // tests.
        QCOMPARE(atm.page.GetDetectOperator()->GetShapeCount(), 3);
        QCOMPARE(atm.page.GetDetectOperator()->GetCurrentShape(), atm.page.DetectRegion());

        // The target starts with leftovers: a count of 7 and a type in slot 5. Saving has to clear
        // the whole list and not just overwrite the slots it fills.
        IvsAnalyseModule saved;
        saved.modules[0].nSpecialRegionCount = 7;   // stale entries are cleared
        saved.modules[0].specialRegions[5].nType = 9;
        atm.page.GetModuleConfigFromUI(&saved);
        const IvsAnalyseModuleEntry& out = saved.modules[0];
        QCOMPARE(saved.nModuleCount, 1);
        QCOMPARE(QByteArray(out.szObjectType), QByteArray("Human"));
        // These points came from the device and were rounded to canvas pixels on the way, so they
        // may differ by up to one pixel, which is 15 device units.
        QVERIFY(SameWithin(Points(out.detectRegion), DeviceSquare(500, 500, 6000), kPixel));
        QCOMPARE(out.nSpecialRegionCount, 2);
        QCOMPARE(out.specialRegions[0].nType, int(QATMConfigWidget::kCodeScreen));
        QCOMPARE(out.specialRegions[0].nTypeCount, 1);
        // The square at 2000 is the first stored screen region. Had the later one at 5000 replaced
        // it, the difference would be far beyond the tolerance.
        QVERIFY(SameWithin(Points(out.specialRegions[0].region), DeviceSquare(2000, 2000, 900), kPixel));
        QCOMPARE(out.specialRegions[1].nType, int(QATMConfigWidget::kCodeCard));
        QVERIFY(SameWithin(Points(out.specialRegions[1].region), DeviceSquare(1000, 1000, 800), kPixel));
        QCOMPARE(out.specialRegions[5].nType, 0);
        for (uint8_t s : out.byModuleSwitches)
            QCOMPARE(int(s), 1);

        // Deleting the screen region forgets only it: the paste rule still watches the detection region.
        atm.page.GetDetectOperator()->SetCurrentShape(atm.page.ScreenRegion());
        atm.Click("m_btnDeleteDetect");
        QVERIFY(!atm.page.ScreenRegion());
        QVERIFY(atm.page.DetectRegion() && atm.page.CardRegion());
        // Four painted lines are the sides of the detection square on the paste canvas.
        QCOMPARE(PaintedLines(atm.page.GetPasteOperator()), 4);
        // The same record is saved into again, and out still refers to it. The count falls from 2
        // to 1, the card moves up to slot 0, and slot 1 must be cleared of the old card entry.
        atm.page.GetModuleConfigFromUI(&saved);
        QCOMPARE(out.nSpecialRegionCount, 1);
        QCOMPARE(out.specialRegions[0].nType, int(QATMConfigWidget::kCodeCard));
        QCOMPARE(out.specialRegions[1].nType, 0);
    }

    // On a device that offers more points than a record field holds, a drawn region stops at 20.
    void RegionsStopAtTheRecordsPoints()
    {
        const int savedLimit = m_channel->caps->nMaxRegionPoints;
        // A limit of 32 lets the device allow more points than the record field holds, so the
        // limit of 20 has to come from the page.
        m_channel->caps->nMaxRegionPoints = 32;
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        atm.Click("m_btnAddDetect");
        QList<QPoint> many;
        // 25 points in a zigzag from x = 40 to x = 616, even ones at y = 400 and odd ones at y =
        // 100. That is 5 more than a record can take and still within the device's own limit.
        for (int i = 0; i < 25; ++i)
            many << QPoint(40 + i * 24, i % 2 ? 100 : 400);
        DrawPolygon(atm.Canvas("m_videoWidget_Detect"), atm.page.GetDetectOperator(), many);
        IvsAnalyseModule saved;
        atm.page.GetModuleConfigFromUI(&saved);
        QCOMPARE(saved.modules[0].detectRegion.nPointCount, 20);
        m_channel->caps->nMaxRegionPoints = savedLimit;
    }

    // Two crossing-region rules, a tripwire and no paste rule: the first crossing-region rule is shown, a
    // default paste rule takes the free default name, and saving writes exactly those two rules.
    void FirstCrossRuleAndADefaultPasteRule()
    {
        m_channel->module->nModuleCount = 1;
        m_channel->module->modules[0].detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        // The tripwire stands first, so the page can't simply take the first entry: it has to look
        // for type 3. "Second" is the later crossing-region rule that must not be shown.
        WriteRules(&m_channel->rules, {{2, StoredRule(2, "Line")},
                                       {3, StoredRule(3, "Rule1", DeviceSquare(1000, 1000, 3000))},
                                       {3, StoredRule(3, "Second", DeviceSquare(4000, 4000, 1000))}});
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        QCOMPARE(atm.Child<QLineEdit>("m_edtCrossName")->text(), QStringLiteral("Rule1"));
        // "Rule1" is already used by the crossing-region rule, so the default paste rule gets the
        // next free name.
        QCOMPARE(atm.Child<QLineEdit>("m_edtPasteName")->text(), QStringLiteral("Rule2"));
        QVERIFY(atm.Child<QCheckBox>("m_ckPasteEnable")->isChecked());
        QCOMPARE(atm.page.GetCrossOperator()->GetShapeCount(), 1);

        // Name and switch are changed on the form alone; the checks below see whether saving
        // collects them into the record.
        atm.Child<QLineEdit>("m_edtCrossName")->setText(QStringLiteral("Cash"));
        atm.Child<QCheckBox>("m_ckCrossEnable")->setChecked(false);
        QVERIFY(atm.page.CheckConfig());
        IvsAnalyseRule saved;
        atm.page.GetRuleConfigFromUI(&saved);
        const QList<NormalRuleEntry> entries = ReadRuleEntries(&saved);
        // Two entries are left of the three stored ones plus the default: the tripwire and the
        // second crossing-region rule are gone. The crossing-region rule is written before the
        // paste rule.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].nRuleType, 3);
        QCOMPARE(entries[1].nRuleType, 4);
        const auto* cross = reinterpret_cast<const IvsCrossRegionDetectionRule*>(entries[0].record);
        QCOMPARE(QByteArray(cross->base.head.szName), QByteArray("Cash"));
        QCOMPARE(int(cross->base.head.bEnable), 0);
        QVERIFY(SameWithin(Points(cross->base.shape), DeviceSquare(1000, 1000, 3000), kPixel));
        // The paste rule watches the detection region, with its defaults.
        const auto* paste = reinterpret_cast<const IvsPasteDetectionRule*>(entries[1].record);
        QVERIFY(SameWithin(Points(paste->base.shape), DeviceSquare(500, 500, 6000), kPixel));
        QCOMPARE(paste->base.nParam, 6);
        QCOMPARE(QByteArray(paste->base.head.szObjectTypes[0]), QByteArray("PastePaper"));
        // The entries read above point into this buffer, so it is freed after the last look at
        // cross and paste.
        IvsBufferRegistry::Free(saved.buffer);
    }

    void DefaultCrossRule()
    {
        // Neither a module nor rules are stored here, so both rules are made from defaults, and
        // the crossing-region rule takes the first free name before the paste rule.
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        NormalRuleItem* cross = atm.page.CrossRule();
        QVERIFY(cross);
        const auto* record = reinterpret_cast<const IvsCrossRegionDetectionRule*>(cross->record.get());
        QCOMPARE(cross->strName, QStringLiteral("Rule1"));
        QCOMPARE(atm.page.PasteRule()->strName, QStringLiteral("Rule2"));
        QCOMPARE(record->base.nParam, 2);
        QCOMPARE(record->nParam3, 5);
        QCOMPARE(record->nParam4, 10);
        QCOMPARE(record->nActionCount, 1);
        QCOMPARE(int(record->actions[0]), 0);   // "Appear", the first the scene lists
        QCOMPARE(QByteArray(record->base.head.szObjectTypes[0]), QByteArray("Human"));
        QCOMPARE(record->base.timeSections[6][9].nEndHour, 23);
    }

    // The crossing region is marked only while its actions include crossing.
    void CrossDirectionMark()
    {
        m_channel->module->nModuleCount = 1;
        WriteRules(&m_channel->rules, {{3, StoredRule(3, "Rule1", DeviceSquare(1000, 1000, 3000))}});
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        QShapeOperator* op = atm.page.GetCrossOperator();
        // The line count of the plain region is the baseline. The mark is recognised by extra
        // painted lines, so the test doesn't depend on its exact shape.
        const int unmarked = PaintedLines(op);
        auto* record = reinterpret_cast<IvsCrossRegionDetectionRule*>(atm.page.CrossRule()->record.get());
        record->nActionCount = 1;
        // Action 3 is crossing. The record is changed directly, and the call without arguments
        // makes the page read the actions and direction from it.
        record->actions[0] = 3;
        record->base.nParam = 1;
        atm.page.CrossRuleParamChanged();
        const int leaving = PaintedLines(op);
        QVERIFY(leaving > unmarked);
        // With a name and a value, the call passes a single changed parameter. Direction -1 takes
        // the mark away.
        atm.page.CrossRuleParamChanged(QStringLiteral("nDirection"), -1);
        QCOMPARE(PaintedLines(op), unmarked);
        // A parameter other than the direction has no effect on the mark, even with a value of 1,
        // which stands for a marked direction in the record above.
        atm.page.CrossRuleParamChanged(QStringLiteral("nOther"), 1);
        QCOMPARE(PaintedLines(op), unmarked);
        record->actions[0] = 0;
        atm.page.CrossRuleParamChanged();
        QCOMPARE(PaintedLines(op), unmarked);
    }

    // OK in the rule dialog with only "Cross" and the direction "Leave" marks the region; with only "Appear"
    // the mark goes.
    void RuleDialogSetsTheDirectionMark()
    {
        // Declared before the page, so it is destroyed after it and the page's pointer to the
        // dialog stays valid throughout.
        QRuleConfigDialog dialog;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        QVERIFY(dialog.IsFormLoaded());
        m_channel->module->nModuleCount = 1;
        WriteRules(&m_channel->rules, {{3, StoredRule(3, "Rule1", DeviceSquare(1000, 1000, 3000))}});
        AtmPage atm(*m_channel, m_scene);
        atm.page.SetRuleConfigDialog(&dialog);
        atm.Load();
        QShapeOperator* op = atm.page.GetCrossOperator();
        const int unmarked = PaintedLines(op);

        // Builds the callback that works the dialog: it ticks just the wanted action, picks the
        // direction and presses OK. Both values are captured by copy, because the callback runs
        // after choose() has returned.
        auto choose = [](int action, int direction) {
            return [action, direction](QDialog* shown) {
                auto* actions = shown->findChild<QListWidget*>(QStringLiteral("m_listActionWidget"));
                QVERIFY(actions && actions->count() > 0);
                for (int i = 0; i < actions->count(); ++i)
                    actions->item(i)->setCheckState(actions->item(i)->data(Qt::UserRole).toInt() == action
                                                        ? Qt::Checked
                                                        : Qt::Unchecked);
                auto* combo = shown->findChild<QComboBox*>(QStringLiteral("m_cmbRegionDirection"));
                QVERIFY(combo);
                combo->setCurrentIndex(combo->findData(direction));
                QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
            };
        };
        {
            // The watch is set up before the click that opens the dialog, so that its callback is
            // in place when the dialog appears.
            ModalWatch watch(choose(3, 1));
            atm.Click("m_btnCrossConfig");
            QTRY_VERIFY(!dialog.isVisible());
        }
        // The record is fetched after the dialog has closed, so the check sees what OK put into
        // the rule.
        const auto* record = reinterpret_cast<const IvsCrossRegionDetectionRule*>(atm.page.CrossRule()->record.get());
        QCOMPARE(record->base.nParam, 1);
        QVERIFY(PaintedLines(op) > unmarked);
        {
            // The direction stays at 1 and just the action changes from 3 to 0, so it is the
            // missing crossing action that removes the mark.
            ModalWatch watch(choose(0, 1));
            atm.Click("m_btnCrossConfig");
            QTRY_VERIFY(!dialog.isVisible());
        }
        QCOMPARE(PaintedLines(op), unmarked);
    }

    // Deleting the detection region leaves the paste rule watching nothing and saving refused, until a new
    // region is drawn, which the paste rule then follows.
    void PasteRuleFollowsTheDetectionRegion()
    {
        MessageCatcher messages;
        m_channel->module->nModuleCount = 1;
        m_channel->module->modules[0].detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        WriteRules(&m_channel->rules, {{3, StoredRule(3, "Rule1", DeviceSquare(1000, 1000, 3000))}});
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        QShapeOperator* paste = atm.page.GetPasteOperator();
        QCOMPARE(PaintedLines(paste), 4);

        // After loading, the detection region is the current shape, so the button deletes it
        // without a selection first.
        atm.Click("m_btnDeleteDetect");
        QVERIFY(!atm.page.DetectRegion());
        QCOMPARE(PaintedLines(paste), 0);
        QVERIFY(!atm.page.CheckConfig());
        // The message isn't expected to be there as soon as CheckConfig() returns, so the check
        // waits up to 5 seconds for it.
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Please draw detect region!"}, 5000);

        atm.Click("m_btnAddDetect");
        QVERIFY(atm.page.DetectRegion());
        atm.Click("m_btnAddDetect");   // one detection region only
        QCOMPARE(atm.page.GetDetectOperator()->GetShapeCount(), 1);
        // Clearing the caught texts lets the next comparison expect a single message and not the
        // earlier one as well.
        messages.Clear();
        // The region exists now but has no finished outline, which gives a different message from
        // having no region at all.
        QVERIFY(!atm.page.CheckConfig());
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Please complete detection drawing!"}, 5000);
        DrawPolygon(atm.Canvas("m_videoWidget_Detect"), atm.page.GetDetectOperator(), Square(QPoint(300, 280), 100));
        QVERIFY(atm.page.CheckConfig());
        QCOMPARE(PaintedLines(paste), 4);
        IvsAnalyseRule saved;
        atm.page.GetRuleConfigFromUI(&saved);
        const QList<NormalRuleEntry> entries = ReadRuleEntries(&saved);
        QCOMPARE(entries.size(), 2);
        IvsAnalyseModule module;
        atm.page.GetModuleConfigFromUI(&module);
        const auto* record = reinterpret_cast<const IvsPasteDetectionRule*>(entries[1].record);
        // Compared without a tolerance: the paste rule and the module both take their points from
        // the same detection shape, so they have to agree exactly.
        QCOMPARE(Points(record->base.shape), Points(module.modules[0].detectRegion));
        QCOMPARE(record->base.shape.nPointCount, 4);
        IvsBufferRegistry::Free(saved.buffer);
    }

    void NameChecks_data()
    {
        // An empty message column means the names are accepted. The last row shows that the
        // comparison is case-sensitive: "Same" and "same" may stand side by side.
        QTest::addColumn<QString>("cross");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("message");
        QTest::newRow("cross empty") << "" << "B" << "Cross region rule name can't be empty!";
        QTest::newRow("paste empty") << "A" << "" << "Paste detect rule name can't be empty!";
        QTest::newRow("same") << "Same" << "Same" << "Cross region and paste detect rule name can't repeat!";
        QTest::newRow("case differs") << "Same" << "same" << "";
    }

    void NameChecks()
    {
        QFETCH(QString, cross);
        QFETCH(QString, paste);
        QFETCH(QString, message);
        MessageCatcher messages;
        m_channel->module->nModuleCount = 1;
        // The detection region and the crossing region are complete, so the names are the one
        // thing left for CheckConfig() to object to.
        m_channel->module->modules[0].detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        WriteRules(&m_channel->rules, {{3, StoredRule(3, "Rule1", DeviceSquare(1000, 1000, 3000))}});
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        atm.Child<QLineEdit>("m_edtCrossName")->setText(cross);
        atm.Child<QLineEdit>("m_edtPasteName")->setText(paste);
        QCOMPARE(atm.page.CheckConfig(), message.isEmpty());
        if (!message.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{message}, 5000);
    }

    void UnfinishedCrossRegionIsRefused()
    {
        MessageCatcher messages;
        m_channel->module->nModuleCount = 1;
        // The detection region is valid, because CheckConfig() would otherwise stop at it and
        // report a different message.
        m_channel->module->modules[0].detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        // Starts drawing the rule's region and leaves it unfinished, so the rule has a shape that
        // can't be saved yet.
        atm.page.GetCrossOperator()->StartDrawShape(atm.page.CrossRule()->shapes.first());
        QVERIFY(!atm.page.CheckConfig());
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Please complete cross region drawing!"}, 5000);
    }

    // A scene that offers no paste rule: the page says so for the first stored one (a later one is dropped,
    // not tried in its place) and for the default it then tries, reports the failure, leaves the paste tab
    // empty and saves the cross rule alone.
    void MissingRuleLeavesItsTabEmpty()
    {
        MessageCatcher messages;
        // A copy of the scene, so cutting its rule count doesn't change the channel's own record.
        // The check on rules[0] makes sure that the one remaining rule is the crossing-region one.
        IvsSceneCaps scene = *m_scene;
        scene.nRuleCount = 1;   // the crossing-region rule only
        QCOMPARE(scene.rules[0].nRuleType, 3);
        m_channel->module->nModuleCount = 1;
        m_channel->module->modules[0].detectRegion = Polygon(DeviceSquare(500, 500, 6000));
        WriteRules(&m_channel->rules, {{3, StoredRule(3, "Rule1", DeviceSquare(1000, 1000, 3000))},
                                       {4, StoredRule(4, "Paste")},
                                       {4, StoredRule(4, "Paste again")}});
        AtmPage atm(*m_channel, &scene);
        // The spy is connected before Load(), since the failures are signalled while the
        // configuration is being shown.
        QSignalSpy results(&atm.page, &QATMConfigWidget::IvsConfigResult);
        atm.Load();
        // One message belongs to the stored rule "Paste" and one to the default that is tried
        // next. "Paste again" adds none.
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList({"Rule is not exist!", "Rule is not exist!"}), 5000);
        QCOMPARE(results.count(), 2);
        // Pending events are handled once more, so a third message that came late would be counted
        // by the next check.
        QCoreApplication::processEvents();
        QCOMPARE(messages.Texts().size(), 2);
        QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultRuleFailed);
        QVERIFY(!atm.page.PasteRule());
        QVERIFY(atm.Child<QLineEdit>("m_edtPasteName")->text().isEmpty());
        QVERIFY(!atm.Child<QCheckBox>("m_ckPasteEnable")->isChecked());
        QCOMPARE(atm.page.GetPasteOperator()->GetShapeCount(), 0);
        atm.Click("m_btnPasteConfig");   // nothing to configure

        // The paste name is empty at this point, but without a paste rule the name check must not
        // refuse the save.
        QVERIFY(atm.page.CheckConfig());
        IvsAnalyseRule saved;
        atm.page.GetRuleConfigFromUI(&saved);
        const QList<NormalRuleEntry> entries = ReadRuleEntries(&saved);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].nRuleType, 3);
        IvsBufferRegistry::Free(saved.buffer);
    }

    // Each tab shows its own canvas only; an index that is no tab shows none; while the page resets, the
    // turn to the first tab switches nothing.
    void TabsShowTheirCanvas()
    {
        AtmPage atm(*m_channel, m_scene);
        atm.Load();
        QList<QWidget*> canvases;
        for (const char* name : {"m_videoWidget_Detect", "m_videoWidget_Cross", "m_videoWidget_Paste"})
            canvases << atm.Canvas(name);
        // Reads the state of the three canvases in tab order, so each comparison also shows that
        // the other two are hidden.
        auto shown = [&canvases] {
            QList<bool> state;
            for (QWidget* canvas : canvases)
                state << SurfaceShown(canvas);
            return state;
        };
        atm.video.OpenVideo(m_channel->login, 0, nullptr, 0, true);
        // The page had been opened by Load() before the video was running; opening it again puts
        // the picture on the canvas of the current tab.
        atm.page.OpenVideo();
        QCOMPARE(shown(), QList<bool>({true, false, false}));
        QTabWidget* tabs = atm.Child<QTabWidget>("m_tabMainWidget");
        tabs->setCurrentIndex(2);
        QCOMPARE(shown(), QList<bool>({false, false, true}));
        tabs->setCurrentIndex(1);
        QCOMPARE(shown(), QList<bool>({false, true, false}));
        // The tab index goes back to 0, but the canvas of tab 1 stays the one shown, because the
        // tab change is ignored during the reset.
        atm.page.ResetUI();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(shown(), QList<bool>({false, true, false}));
        // The slot is called directly, since the tab widget itself wouldn't report an index it
        // doesn't have. The tabs used here are 0 to 2, so 3 hides all canvases.
        atm.page.on_m_tabMainWidget_currentChanged(3);
        QCOMPARE(shown(), QList<bool>({false, false, false}));
        atm.video.CloseVideo();
    }

    // Drawn regions saved to the device come back to a fresh page at the same device coordinates.
    void SaveAndReloadThroughTheDevice()
    {
        {
            AtmPage atm(*m_channel, m_scene);
            atm.Load();
            QWidget* detect = atm.Canvas("m_videoWidget_Detect");
            atm.Click("m_btnAddDetect");
            DrawPolygon(detect, atm.page.GetDetectOperator(), Square(QPoint(350, 290), 250));
            // The keyboard is drawn before the screen, so the screen coming first in the saved
            // list shows that the order goes by kind and not by drawing.
            atm.Click("m_btnAddKeyboard");
            DrawPolygon(detect, atm.page.GetDetectOperator(), Square(QPoint(300, 300), 40));
            atm.Click("m_btnAddScreen");
            DrawPolygon(detect, atm.page.GetDetectOperator(), Square(QPoint(420, 250), 40));
            atm.Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(1);
            // The default region is cleared before a new one is drawn in its place, and the tab is
            // switched first so that its canvas is the visible one.
            atm.Click("m_btnClearCross");
            DrawPolygon(atm.Canvas("m_videoWidget_Cross"), atm.page.GetCrossOperator(),
                        Square(QPoint(200, 200), 60));
            atm.Child<QLineEdit>("m_edtPasteName")->setText(QStringLiteral("Paper"));
            QVERIFY(atm.page.CheckConfig());

            IvsAnalyseModule module;
            IvsAnalyseRule rules;
            atm.page.GetModuleConfigFromUI(&module);
            atm.page.GetRuleConfigFromUI(&rules);
            QVERIFY(m_channel->WriteModule(module));
            int error = 0;
            QCOMPARE(m_channel->sdk.SetConfig(m_channel->login, "VideoAnalyseRule", 0, &rules,
                                              int(sizeof(IvsAnalyseRule)), &error, 7000),
                     1);
            // The device has taken the rules by now, so the buffer made by GetRuleConfigFromUI can
            // go.
            IvsBufferRegistry::Free(rules.buffer);
            // Keeps what was sent to the device. The first page and its records end with this
            // block, so nothing but the device and this copy can supply the values checked below.
            m_expectedModule = module.modules[0];
        }

        QVERIFY(m_channel->ReadConfigs());
        // GetConfig needs a buffer of stated length to put the rules into, so it is allocated
        // beforehand. It belongs to the channel's record from here on and is released by
        // ResetRecords() in cleanup().
        m_channel->rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
        m_channel->rules.nBufferLength = int32_t(kIvsRuleBufferSmall);
        int error = 0;
        QCOMPARE(m_channel->sdk.GetConfig(m_channel->login, "VideoAnalyseRule", 0, &m_channel->rules,
                                          int(sizeof(IvsAnalyseRule)), &error, 3000),
                 1);
        AtmPage again(*m_channel, m_scene);
        again.Load();
        QVERIFY(again.page.DetectRegion());
        QVERIFY(again.page.KeyboardRegion());
        QVERIFY(again.page.ScreenRegion());
        // No card region was drawn, so none may come back.
        QVERIFY(!again.page.CardRegion());
        QCOMPARE(again.Child<QLineEdit>("m_edtPasteName")->text(), QStringLiteral("Paper"));
        IvsAnalyseModule module;
        IvsAnalyseRule rules;
        again.page.GetModuleConfigFromUI(&module);
        again.page.GetRuleConfigFromUI(&rules);
        const IvsAnalyseModuleEntry& entry = module.modules[0];
        // Drawn points lie on canvas pixels and map back to the same place, so one device unit is
        // allowed here and not a whole pixel.
        QVERIFY(SameWithinOne(Points(entry.detectRegion), Points(m_expectedModule.detectRegion)));
        QCOMPARE(entry.nSpecialRegionCount, 2);
        QCOMPARE(entry.specialRegions[0].nType, int(QATMConfigWidget::kCodeScreen));
        QCOMPARE(entry.specialRegions[1].nType, int(QATMConfigWidget::kCodeKeyboard));
        // Slot 1 holds the keyboard region on both sides, as the first save put the screen in slot
        // 0 too.
        QVERIFY(SameWithinOne(Points(entry.specialRegions[1].region), Points(m_expectedModule.specialRegions[1].region)));
        const QList<NormalRuleEntry> entries = ReadRuleEntries(&rules);
        QCOMPARE(entries.size(), 2);
        const auto* cross = reinterpret_cast<const IvsCrossRegionDetectionRule*>(entries[0].record);
        QCOMPARE(cross->base.shape.nPointCount, 4);
        IvsBufferRegistry::Free(rules.buffer);
    }

private:
    // Carries the saved module from the first block of the round-trip test to the comparison after
    // the reload.
    IvsAnalyseModuleEntry m_expectedModule;
};

// Supplies main() with a QApplication for the page and its canvases; the moc output of the class
// above is included right after it.
QTEST_MAIN(TestAtmConfig)
#include "tst_atmconfig.moc"
