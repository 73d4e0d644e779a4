/*
 * Tests the face configuration page directly on a channel's records, mostly without going through
 * the device. A case prepares the module or the rule list, binds a FacePage to a scene, calls
 * Show, works the widgets and canvases, and then has the page copy its state back through
 * GetGlobalConfig, GetModuleConfig or GetRuleConfig. Two canvases matter: the region is drawn on
 * the detection canvas, and the rule's shape on the other one follows it. The channel owns the
 * records and the rule buffer, so pages must be gone before cleanup frees them.
 */
#include <cmath>
#include <cstring>
#include <memory>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/qfaceconfigwidget.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsfacerecords.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/videosurface.h"

using namespace normalpage;

namespace {

// The face page bound as an editor binds it to the channel's records and the given scene.
class FacePage : public BoundPage<QFaceConfigWidget> {
public:
    // The two names are the form's canvases for detection and for the rule. The scene decides
    // whether the page can offer a face rule at all.
    FacePage(Channel& channel, IvsSceneCaps* scene)
        : BoundPage(channel, scene, {"m_videoWidget_Detect", "m_videoWidget_Face"})
    {
    }

    // Empties the widgets and resets them before the bound records are shown, so nothing from an
    // earlier state remains. A case changes the records first and calls this afterwards.
    void Show()
    {
        page.ClearConfigUI();
        page.ResetUI();
        page.UpdateConfigUI();
        page.ShowCurrentScene();
    }

    // A new detection region drawn as a square on the detection canvas.
    void DrawRegion(const QPoint& centre, int half)
    {
        // The click already creates the region, still without points, so it must exist before the
        // mouse draws it. A failed check here leaves this helper but not the calling case.
        Click("m_btnAddDetect");
        QVERIFY(page.GetDetectRegion());
        DrawPolygon(Child<QWidget>("m_videoWidget_Detect"), page.GetDetectOperator(), Square(centre, half));
        QVERIFY(!page.GetDetectOperator()->IsDrawing());
    }
};

// Gives null when there is no rule, when the rule has no shape, or when its first shape is of
// another class; qobject_cast yields null for the last.
QShapeImitater* RuleShape(QFaceConfigWidget& page)
{
    NormalRuleItem* rule = page.GetFaceRule();
    return rule && !rule->shapes.isEmpty() ? qobject_cast<QShapeImitater*>(rule->shapes.first()) : nullptr;
}

} // namespace

class TestFacePage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_channel = std::make_unique<Channel>();
        QVERIFY(m_channel->Ready());
        // A new channel is built for each case, so the scene has to be looked up again; the
        // pointer from the previous channel is no longer valid.
        m_face = m_channel->FindScene("FaceDetection");
        QVERIFY(m_face);
    }

    void cleanup()
    {
        // The buffer's id is kept in the channel's rules, so it must be freed before the channel
        // goes. A case that swaps the buffer leaves the new id there for this call.
        IvsBufferRegistry::Free(m_channel->rules.buffer);
        m_channel.reset();
    }

    // No stored rule: an enabled "Rule1" with the scene's first object and face types, its region the
    // detection region once drawn; the copies write the module, the global values and this one rule.
    void NewRuleTakesTheDrawnRegion()
    {
        *m_channel->module = IvsAnalyseModule();
        FacePage face(*m_channel, m_face);
        face.Show();
        QVERIFY(face.page.GetFaceRule());
        QVERIFY(face.Child<QCheckBox>("m_ckFaceEnable")->isChecked());
        QCOMPARE(face.Child<QLineEdit>("m_edtFaceName")->text(), QStringLiteral("Rule1"));
        // The rule has its shape from the start, before any region exists; it just has nothing to
        // follow yet.
        QVERIFY(RuleShape(face.page));
        QCOMPARE(face.page.GetRuleOperator()->GetShapeCount(), 1);

        face.DrawRegion(QPoint(300, 250), 100);
        face.Child<QCheckBox>("m_ckContourATrack")->setChecked(true);
        face.Child<QLineEdit>("m_edtFaceName")->setText(QStringLiteral("Faces_1"));
        MessageCatcher messages;
        // Passes because the region is complete and the name isn't empty; the case further down
        // removes these conditions one at a time.
        QVERIFY(face.page.CheckConfig());

        IvsAnalyseGlobal& global = *m_channel->global;
        IvsAnalyseModule& module = *m_channel->module;
        // These calls fill the channel's records from the page. Nothing is sent to the device
        // here, so the checks below look at the copied values alone.
        face.page.GetGlobalConfig(&global);
        face.page.GetModuleConfig(&module);
        face.page.GetRuleConfig(&m_channel->rules);
        QCOMPARE(QString::fromLatin1(global.szSceneType), QStringLiteral("FaceDetection"));
        QCOMPARE(FaceGlobalFields(global).nFaceValue1, 1);
        QCOMPARE(FaceGlobalFields(global).nFaceValue2, 2);
        QCOMPARE(module.nModuleCount, 1);
        const IvsAnalyseModuleEntry& m = module.modules[0];
        QCOMPARE(QString::fromLatin1(m.szObjectType), QStringLiteral("HumanFace"));
        QCOMPARE(m.detectRegion.nPointCount, 4);
        QCOMPARE(int(FaceModuleFields(m).bContourAssistTrack), 1);
        QCOMPARE(int(m.byFilterType), 1);
        // The first and the last switch are sampled, which catches a loop that starts late or
        // stops one short.
        QCOMPARE(int(m.byModuleSwitches[0]), 1);
        QCOMPARE(int(m.byModuleSwitches[kIvsFaceModuleSwitches - 1]), 1);

        const QList<NormalRuleEntry> entries = ReadRuleEntries(&m_channel->rules);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].nRuleType, 26);
        QCOMPARE(entries[0].nRecordSize, int(sizeof(IvsFaceDetectionRule)));
        // The record lies in the rule buffer, so the pointer is good only while that buffer
        // exists.
        const auto* rule = reinterpret_cast<const IvsFaceDetectionRule*>(entries[0].record);
        QCOMPARE(QString::fromLatin1(rule->base.head.szName), QStringLiteral("Faces_1"));
        QCOMPARE(int(rule->base.head.bEnable), 1);
        QCOMPARE(rule->base.head.nObjectTypeCount, 1);
        QCOMPARE(QString::fromLatin1(rule->base.head.szObjectTypes[0]), QStringLiteral("HumanFace"));
        QCOMPARE(rule->nFaceTypeCount, 1);
        QVERIFY(rule->szFaceTypes[0][0] != 0);
        // This is the duration the rule dialog shows as 60 in the dialog case.
        QCOMPARE(rule->base.nParam, 60);
        QCOMPARE(rule->base.shape.nPointCount, 4);
        // Compared without a margin: the rule's shape follows the region, so both must yield the
        // very same coordinates.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rule->base.shape.points[i].nX, m.detectRegion.points[i].nX);
        QVERIFY(messages.Texts().isEmpty());
    }

    // Saved through the device and shown again: the region, the switch, the face scene's global values and
    // the rule come back.
    void SavedFaceSceneShowsAgain()
    {
        *m_channel->module = IvsAnalyseModule();
        // Keeps the module as the page delivered it, since ReadConfigs later refills the channel's
        // own record.
        IvsAnalyseModule written;
        {
            FacePage face(*m_channel, m_face);
            face.Show();
            face.DrawRegion(QPoint(350, 280), 120);
            face.Child<QCheckBox>("m_ckContourATrack")->setChecked(true);
            // Disabled and named "Gate", the rule differs from a new one, which is enabled and
            // called "Rule1". A rule that got lost on the way could not pass for the loaded one.
            face.Child<QCheckBox>("m_ckFaceEnable")->setChecked(false);
            face.Child<QLineEdit>("m_edtFaceName")->setText(QStringLiteral("Gate"));
            face.page.GetGlobalConfig(m_channel->global.get());
            face.page.GetModuleConfig(m_channel->module.get());
            face.page.GetRuleConfig(&m_channel->rules);
            written = *m_channel->module;
        }
        int error = 0;
        QVERIFY(m_channel->WriteGlobal(*m_channel->global));
        QVERIFY(m_channel->WriteModule(written));
        // Has to run before the buffer is freed below, because the list refers to its records
        // through that buffer.
        QVERIFY(m_channel->sdk.SetConfig(m_channel->login, "VideoAnalyseRule", 0, &m_channel->rules,
                                         int(sizeof(IvsAnalyseRule)), &error, 7000)
                == 1);
        QVERIFY(m_channel->ReadConfigs());
        QCOMPARE(QString::fromLatin1(m_channel->global->szSceneType), QStringLiteral("FaceDetection"));
        QCOMPARE(FaceGlobalFields(*m_channel->global).nFaceValue1, 1);
        QCOMPARE(FaceGlobalFields(*m_channel->global).nFaceValue2, 2);
        // Freed before the struct is reset, as the reset would lose the id. With a new buffer,
        // what the page shows next can't be left over from the first page.
        IvsBufferRegistry::Free(m_channel->rules.buffer);
        m_channel->rules = IvsAnalyseRule();
        m_channel->rules.buffer = IvsBufferRegistry::Allocate(0x400000);
        // The length must match the allocation, since it tells GetConfig how much room there is.
        m_channel->rules.nBufferLength = 0x400000;
        QVERIFY(m_channel->sdk.GetConfig(m_channel->login, "VideoAnalyseRule", 0, &m_channel->rules,
                                         int(sizeof(IvsAnalyseRule)), &error, 3000)
                == 1);

        FacePage face(*m_channel, m_face);
        face.Show();
        QVERIFY(face.page.GetDetectRegion());
        QVERIFY(face.Child<QCheckBox>("m_ckContourATrack")->isChecked());
        QVERIFY(!face.Child<QCheckBox>("m_ckFaceEnable")->isChecked());
        QCOMPARE(face.Child<QLineEdit>("m_edtFaceName")->text(), QStringLiteral("Gate"));
        // Taken from the page and not from the channel's record, so the points have passed through
        // the canvas twice, and one unit of rounding is allowed.
        IvsAnalyseModule again;
        face.page.GetModuleConfig(&again);
        const IvsPolygon& a = written.modules[0].detectRegion;
        const IvsPolygon& b = again.modules[0].detectRegion;
        // Equal counts are required first; the loop uses a's count to index both polygons.
        QCOMPARE(b.nPointCount, a.nPointCount);
        for (int i = 0; i < a.nPointCount; ++i) {
            QVERIFY(std::abs(a.points[i].nX - b.points[i].nX) <= 1);
            QVERIFY(std::abs(a.points[i].nY - b.points[i].nY) <= 1);
        }
    }

    // Deleting the region leaves the rule canvas without it, and Apply asks for one; the checks in order.
    void ChecksAndDeletedRegion()
    {
        *m_channel->module = IvsAnalyseModule();
        FacePage face(*m_channel, m_face);
        face.Show();
        MessageCatcher messages;
        // The region is added but gets no points yet, so CheckConfig has to refuse it as
        // unfinished.
        face.Click("m_btnAddDetect");
        PaintFrame(face.page.GetDetectOperator());
        QVERIFY(!face.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete detection drawing!")});
        // Draws the region that was added above. DrawRegion would press the add button once more.
        DrawPolygon(face.Child<QWidget>("m_videoWidget_Detect"), face.page.GetDetectOperator(),
                    Square(QPoint(300, 300), 80));
        QVERIFY(face.page.CheckConfig());

        // The four sides of the square are painted on the rule canvas, although the drawing took
        // place on the detection canvas.
        QCOMPARE(PaintedLines(face.page.GetRuleOperator()), 4);
        face.Click("m_btnDeleteDetect");
        QVERIFY(!face.page.GetDetectRegion());
        // The rule keeps its shape object after the deletion. It paints nothing now and picks up
        // the next region without a new rule being made.
        QVERIFY(RuleShape(face.page));
        QCOMPARE(PaintedLines(face.page.GetRuleOperator()), 0);
        messages.Clear();
        QVERIFY(!face.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please draw detect region!")});

        face.DrawRegion(QPoint(300, 300), 80);
        QCOMPARE(PaintedLines(face.page.GetRuleOperator()), 4);   // the rule follows the new region
        // With a region in place again, the empty name is the one thing left to object to.
        face.Child<QLineEdit>("m_edtFaceName")->clear();
        messages.Clear();
        QVERIFY(!face.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Face detect rule name can't be empty!")});
    }

    // A scene that does not offer type 26: "Rule is not exist!", the signal, an empty rule tab, and the
    // stored rule list is neither changed nor replaced.
    void SceneWithoutTheRuleLeavesTheListAlone()
    {
        // The list holds a valid type 26 rule, so it is the scene and not the stored data that
        // rules the type out.
        IvsFaceDetectionRule stored;
        std::strcpy(stored.base.head.szName, "Stored");
        QList<NormalRulePacked> packed{{26, reinterpret_cast<const uint8_t*>(&stored), int32_t(sizeof stored)}};
        QVERIFY(WriteRuleEntries(&m_channel->rules, packed));
        // Remembers the count and the buffer's id but not the records inside it, which is why the
        // stored name is checked as well at the end.
        const IvsAnalyseRule before = m_channel->rules;

        FacePage face(*m_channel, m_channel->FindScene("Normal"));
        // Connected before Show, because the failure is reported while the page is being shown.
        QSignalSpy results(&face.page, &QFaceConfigWidget::IvsConfigResult);
        MessageCatcher messages;
        face.Show();
        QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Rule is not exist!")});
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultRuleFailed);
        QVERIFY(!face.page.GetFaceRule());
        QCOMPARE(face.page.GetRuleOperator()->GetShapeCount(), 0);
        QVERIFY(face.Child<QLineEdit>("m_edtFaceName")->text().isEmpty());
        QVERIFY(!face.Child<QLineEdit>("m_edtFaceName")->isEnabled());
        QVERIFY(!face.Child<QWidget>("m_btnFaceConfig")->isEnabled());

        // The detection side works on even though the page has no rule.
        face.DrawRegion(QPoint(300, 300), 80);
        messages.Clear();
        // The name field is empty here and the check still passes: a name is demanded only when
        // the page has a rule.
        QVERIFY(face.page.CheckConfig());
        // Without a rule the page must not touch the list. Writing an empty one would delete what
        // another scene has stored.
        face.page.GetRuleConfig(&m_channel->rules);
        QCOMPARE(m_channel->rules.nRuleCount, before.nRuleCount);
        QCOMPARE(m_channel->rules.buffer, before.buffer);
        const QList<NormalRuleEntry> entries = ReadRuleEntries(&m_channel->rules);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(QString::fromLatin1(reinterpret_cast<const IvsFaceDetectionRule*>(entries[0].record)->base.head.szName),
                 QStringLiteral("Stored"));
        face.Click("m_btnFaceConfig");   // disabled: nothing opens
        QVERIFY(messages.Texts().isEmpty());
    }

    // The stored face rule is the one shown.
    void StoredRuleIsShown()
    {
        // A rule of type 2 comes first, so the page must look for its rule by type and not by
        // position.
        IvsCrossLineDetectionRule other;
        IvsFaceDetectionRule stored;
        std::strcpy(stored.base.head.szName, "Door");
        // A new rule would be enabled, so the cleared box proves that the stored record was read.
        stored.base.head.bEnable = 0;
        QList<NormalRulePacked> packed{{2, reinterpret_cast<const uint8_t*>(&other), int32_t(sizeof other)},
                                       {26, reinterpret_cast<const uint8_t*>(&stored), int32_t(sizeof stored)}};
        QVERIFY(WriteRuleEntries(&m_channel->rules, packed));
        FacePage face(*m_channel, m_face);
        face.Show();
        QCOMPARE(face.Child<QLineEdit>("m_edtFaceName")->text(), QStringLiteral("Door"));
        QVERIFY(!face.Child<QCheckBox>("m_ckFaceEnable")->isChecked());
    }

    // The rule button opens the shared dialog on this rule: what is confirmed there is what the page then
    // writes; a cancelled dialog leaves the rule as it was.
    void RuleDialogEditsTheRule()
    {
        // Declared before the page and so destroyed after it, because the page works with a
        // pointer to this dialog.
        QRuleConfigDialog dialog;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        QVERIFY(dialog.IsFormLoaded());
        FacePage face(*m_channel, m_face);
        face.page.SetRuleConfigDialog(&dialog);
        face.Show();
        face.DrawRegion(QPoint(300, 300), 80);

        // Builds the action that runs on the open dialog: it expects 60, enters the given seconds
        // and presses OK only if confirm is true. As both runs expect 60, the second also proves
        // that the cancelled 30 wasn't remembered.
        auto setDuration = [](int seconds, bool confirm) {
            return [seconds, confirm](QDialog* shown) {
                auto* duration = shown->findChild<QSpinBox*>(QStringLiteral("m_spMinDuration"));
                QVERIFY(duration && duration->isVisibleTo(shown));
                QCOMPARE(duration->value(), 60);
                duration->setValue(seconds);
                if (confirm)
                    QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
            };
        };
        {
            // Must exist before the click, so that the action is ready when the dialog appears.
            // The block ends this watch before the next one is set up.
            ModalWatch watch(setDuration(30, false));
            face.Click("m_btnFaceConfig");
            QTRY_VERIFY(!dialog.isVisible());
        }
        face.page.GetRuleConfig(&m_channel->rules);
        QList<NormalRuleEntry> entries = ReadRuleEntries(&m_channel->rules);
        QCOMPARE(entries.size(), 1);
        // The box was set to 30 but not confirmed, so the page still writes 60.
        QCOMPARE(reinterpret_cast<const IvsFaceDetectionRule*>(entries[0].record)->base.nParam, 60);
        {
            ModalWatch watch(setDuration(45, true));
            face.Click("m_btnFaceConfig");
            QTRY_VERIFY(!dialog.isVisible());
        }
        face.page.GetRuleConfig(&m_channel->rules);
        entries = ReadRuleEntries(&m_channel->rules);
        QCOMPARE(entries.size(), 1);
        const auto* rule = reinterpret_cast<const IvsFaceDetectionRule*>(entries[0].record);
        QCOMPARE(rule->base.nParam, 45);
        // Taking over the dialog's values must not cost the rule its region.
        QCOMPARE(rule->base.shape.nPointCount, 4);
    }

    // A form loaded again frees the region and the rule the page showed and starts empty.
    void ReloadedFormStartsEmpty()
    {
        FacePage face(*m_channel, m_face);
        face.Show();
        face.DrawRegion(QPoint(300, 300), 80);
        QVERIFY(face.page.GetFaceRule());
        // A second InitView on a page that already shows something. The cases find widgets through
        // Child, and the name field below is looked up after the reload for that reason.
        face.page.InitView(RuvenaFormsDir(), QString());
        QVERIFY(face.page.CheckUI());
        QVERIFY(!face.page.GetDetectRegion());
        QVERIFY(!face.page.GetFaceRule());
        // Both operators must have let go of their shapes, or they would go on painting objects
        // that no longer exist.
        QCOMPARE(face.page.GetDetectOperator()->GetShapeCount(), 0);
        QCOMPARE(face.page.GetRuleOperator()->GetShapeCount(), 0);
        // The limit has to be set on the name field again after the reload.
        QCOMPARE(face.Child<QLineEdit>("m_edtFaceName")->maxLength(), 21);
    }

    // Letters, digits and underscore only, at most 21 of them.
    void NameTakesWordCharactersOnly()
    {
        FacePage face(*m_channel, m_face);
        face.Show();
        QLineEdit* name = face.Child<QLineEdit>("m_edtFaceName");
        // A new rule's name is already in the field and would otherwise mix with the typed text.
        name->clear();
        name->setFocus();
        // Of the nine keys the space, the hyphen and the exclamation mark are dropped, and six
        // characters remain.
        QTest::keyClicks(name, QStringLiteral("ab c-d_9!"));
        QCOMPARE(name->text(), QStringLiteral("abcd_9"));
        name->clear();
        // Thirty keys are typed; the field takes 21 and ignores the last nine.
        QTest::keyClicks(name, QString(30, QLatin1Char('x')));
        QCOMPARE(name->text().size(), 21);
    }

    // The tabs show the detection or the rule canvas; while the page resets, a tab change switches nothing.
    void TabsSwitchTheWindowOnlyWhenReady()
    {
        FacePage face(*m_channel, m_face);
        face.Show();
        QWidget* detect = face.Child<QWidget>("m_videoWidget_Detect");
        QWidget* rule = face.Child<QWidget>("m_videoWidget_Face");
        // The video is opened first, since otherwise there would be no surface to place on a
        // canvas.
        face.video.OpenVideo(m_channel->login, 0, nullptr, 0, true);
        face.page.ShowVideoWindow();
        QVERIFY(SurfaceShown(detect) && !SurfaceShown(rule));
        QTabWidget* tabs = face.Child<QTabWidget>("m_tabMainWidget");
        // Tab 0 belongs to the detection canvas and tab 1 to the rule canvas.
        tabs->setCurrentIndex(1);
        QVERIFY(!SurfaceShown(detect) && SurfaceShown(rule));
        // ResetUI turns to the first tab with the ready flag off: the rule canvas stays the shown one.
        face.page.ResetUI();
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!SurfaceShown(detect) && SurfaceShown(rule));
        // The tab is already 0, and QTabWidget reports no change when the same index is set again.
        // Going to 1 and back produces a real change, which moves the surface.
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        QVERIFY(SurfaceShown(detect) && !SurfaceShown(rule));
        face.video.CloseVideo();
    }

private:
    // Holds the records, the rule buffer's id and the device login that the pages work with.
    std::unique_ptr<Channel> m_channel;
    // Not owned; init sets it for each case, and it is stale once the channel has been reset.
    IvsSceneCaps* m_face = nullptr;
};

// Creates the application object and runs the private slots as tests. The moc output is included
// after it because the Q_OBJECT class has no header of its own.
QTEST_MAIN(TestFacePage)
#include "tst_facepage.moc"
