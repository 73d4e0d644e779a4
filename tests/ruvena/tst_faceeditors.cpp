/*
 * Runs three face editor widgets against a test channel's device and checks both what they show
 * and what they write back. Apart from one case that drives the recognition part by itself, a case
 * stores rules or a module on the channel, lets Loaded build and load the editor, clicks its
 * buttons by name, and then looks at the results, messages or records that follow. Loading is
 * asynchronous, so the cases wait in the event loop before they look at widgets. They share
 * m_channel, which init builds anew for each case, and the editors must be gone before cleanup
 * drops it.
 */
#include <cmath>
#include <cstring>
#include <memory>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshaperectangular.h"
#include "Editors/qivsfaceconfigwidget.h"
#include "Editors/qivsfacedetectionconfigwidget.h"
#include "Editors/qivsfacerecognitionconfigwidget.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"

using namespace normalpage;

namespace {

// The rule helpers and the editors must use the same number, or an editor would load a list other
// than the one a case has written.
constexpr int kChannel = 0;

// The channel's rule list as the device keeps it.
struct StoredRules
{
    // Rule type and raw record bytes, in the order the list gave them. The vector is also empty
    // after a failed read, so the cases compare its size before they index it.
    std::vector<std::pair<int32_t, QByteArray>> rules;
};

// Replaces the channel's whole list with the given rules. The result is true when the list could
// be packed and SetConfig returned 1.
bool WriteRules(Channel& channel, const std::vector<std::pair<int32_t, QByteArray>>& rules)
{
    IvsAnalyseRule list;
    QList<NormalRulePacked> packed;
    // The entry gets a pointer into the QByteArray, so the bytes must stay in place until the list
    // is built; the rules parameter keeps them alive that long.
    for (const auto& rule : rules)
        packed.append({rule.first, reinterpret_cast<const uint8_t*>(rule.second.constData()), int32_t(rule.second.size())});
    if (!WriteRuleEntries(&list, packed))
        return false;
    int error = 0;
    const bool ok = channel.sdk.SetConfig(channel.login, "VideoAnalyseRule", kChannel, &list, int(sizeof list), &error,
                                          7000)
                    == 1;
    // The list names its buffer by id, so the buffer may go only once SetConfig has returned. It
    // is freed whether or not the write succeeded.
    IvsBufferRegistry::Free(list.buffer);
    return ok;
}

// Asks the device itself, so a case sees what was really stored and not what an editor still holds
// in memory.
StoredRules ReadRules(Channel& channel)
{
    StoredRules stored;
    // The buffer has to outlive the loop below that reads the records; it is released when the
    // function returns. The same size, 0x400000 or 4 MiB, is announced in nBufferLength.
    IvsOwnedBuffer buffer(0x400000);
    IvsAnalyseRule list;
    list.buffer = buffer.Id();
    list.nBufferLength = 0x400000;
    int error = 0;
    // Any return value but 1 gives the empty list, so a caller can't tell a failed read from a
    // channel without rules.
    if (channel.sdk.GetConfig(channel.login, "VideoAnalyseRule", kChannel, &list, int(sizeof list), &error, 3000) != 1)
        return stored;
    // This QByteArray constructor makes a deep copy, so the stored bytes stay valid after the
    // buffer is gone.
    for (const NormalRuleEntry& entry : ReadRuleEntries(&list))
        stored.rules.emplace_back(entry.nRuleType,
                                  QByteArray(reinterpret_cast<const char*>(entry.record), entry.nRecordSize));
    return stored;
}

// Takes the object's memory as it lies, sizeof bytes with padding included, so it suits plain
// records without pointers of their own.
template <typename Rule>
QByteArray Bytes(const Rule& rule)
{
    return QByteArray(reinterpret_cast<const char*>(&rule), int(sizeof rule));
}

// The similarity is narrowed to eight bits: 120 passes unchanged, while 256 would become 0.
// byParam2 is 7 because a default rule carries 5, so a 7 found after a save proves that the stored
// value was kept.
IvsFaceRecognitionRule RecognitionRule(const char* name, int similarity, int candidates)
{
    IvsFaceRecognitionRule rule;
    std::strncpy(rule.head.szName, name, 127);
    rule.head.bEnable = 1;
    rule.bySimilarity = uint8_t(similarity);
    rule.byParam2 = 7;
    rule.nMaxCandidate = candidates;
    return rule;
}

// A face module with a detection rectangle and a face size filter; accuracy valid as given.
IvsAnalyseModule FaceModule(bool accuracyValid)
{
    IvsAnalyseModule module;
    module.nModuleCount = 1;
    IvsAnalyseModuleEntry& m = module.modules[0];
    // The corners run round the rectangle, so points[0] holds the left edge at 1000 and points[2]
    // the bottom edge at 6000. The save case checks these two.
    const IvsPoint corners[4] = {{1000, 1000}, {5000, 1000}, {5000, 6000}, {1000, 6000}};
    m.detectRegion.nPointCount = 4;
    std::copy(std::begin(corners), std::end(corners), m.detectRegion.points);
    m.bySensitivity = 7;
    // The value 4 below is stored in both cases; with the flag at 0 an editor has to ignore it and
    // show 1.
    m.bAccuracyValid = accuracyValid ? 1 : 0;
    m.byAccuracy = 4;
    m.bFaceSizeFilter = 1;
    m.faceSizeCenter = IvsPoint{4000, 4000};
    m.fMaxFaceWidth = 1500.0f;
    m.fMaxFaceHeight = 1500.0f;
    m.fMinFaceWidth = 500.0f;
    m.fMinFaceHeight = 500.0f;
    // The sizes above count times this factor: a maximum of 1500 stands for 3000 and a minimum of
    // 500 for 1000.
    m.fFaceSizeScale = 2.0f;
    return module;
}

// An editor of the channel with its form, its canvas at kCanvas, shown and loaded.
template <typename Editor>
class Loaded {
public:
    // InitView comes first because it creates the children that findChild looks up. The canvas
    // gets a fixed size so that the mouse positions used in the cases don't depend on the window
    // layout.
    explicit Loaded(Channel& channel)
    {
        editor.InitView(RuvenaFormsDir(), QString());
        if (QWidget* canvas = editor.template findChild<QWidget*>(QStringLiteral("m_videoWidget_FaceDetect")))
            canvas->setFixedSize(kCanvas);
        editor.SetDeviceInfo(channel.login, kChannel, nullptr, 0);
        int caps[1] = {2};
        editor.SetDeviceCaps(caps);
        editor.resize(1200, 800);
        editor.show();
    }

    // Runs while the editor member is still alive; members are destroyed after the destructor's
    // body.
    ~Loaded() { editor.ClosePlayRegion(); }

    // Loads the channel and waits for the shown result.
    bool Load()
    {
        // This call may return before the data is there, so the wait below keeps the event loop
        // running. If the conditions aren't met within the time limit, the result is false.
        editor.ReloadChannel();
        // Done once the task has finished and the form is enabled again for the shown channel.
        return QTest::qWaitFor([this] { return !editor.IsLoading() && editor.IsReady() && Child<QWidget>("m_btnApply")->isEnabled(); }, KorvaneTest::WaitMs(10000));
    }

    // Gives null when the form has no child of that name and type. Most callers use the result
    // directly, so a renamed form item shows up as a crash, not as a failed check.
    template <typename T>
    T* Child(const char* name)
    {
        return editor.template findChild<T*>(QLatin1String(name));
    }

    // A failed QVERIFY2 marks the test as failed but returns from this helper alone; the calling
    // case goes on. On a disabled button click() does nothing.
    void Click(const char* name)
    {
        QPushButton* button = Child<QPushButton>(name);
        QVERIFY2(button, name);
        button->click();
    }

    Editor editor;
};

// With the device gone after a load, an editor's save and its next load fail at its first item, which the
// message names; the save reports failure.
template <typename Editor>
void FailsAtItsFirstItem(Channel& channel, const QString& item)
{
    // Declared before the editor and so destroyed after it, which keeps it listening for the
    // editor's whole life.
    MessageCatcher messages;
    Loaded<Editor> editor(channel);
    QVERIFY(editor.Load());
    // The device goes offline only after a complete load, because the form must be enabled for the
    // save button to react.
    QVERIFY(channel.site.Site()->SetOnline("KVIV0051", false));
    QSignalSpy results(&editor.editor, &QIIvsBaseConfigWidget::IvsConfigResult);
    editor.Click("m_btnSave");
    // Comparing the whole list, not just looking for the text, shows that the save stopped at the
    // first item: a second failing item would add a message.
    QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Save %1 failed!").arg(item)});
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultSaveFailed);
    // Without this the save's message would still be in the list and the comparison after the
    // reload could not match.
    messages.Clear();
    editor.editor.ReloadChannel();
    // The time limit is given explicitly, since QTRY_COMPARE by itself waits five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Load %1 failed!").arg(item)}, 10000);
    // The calling case runs this helper several times on one channel, and the next run starts with
    // a load that needs the device.
    QVERIFY(channel.site.Site()->SetOnline("KVIV0051", true));
}

} // namespace

class TestFaceEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and skips the function if the check here fails,
    // so no case starts on a channel that isn't ready.
    void init()
    {
        m_channel = std::make_unique<Channel>();
        QVERIFY(m_channel->Ready());
    }

    // Called after each test function, when the function's local editors have already been
    // destroyed.
    void cleanup() { m_channel.reset(); }

    // The face editor shows the stored recognition rule clamped, the module's shapes and, with the accuracy
    // flag cleared, accuracy 1; a save writes that rule alone, the clamped similarity and a valid accuracy.
    void FaceEditorKeepsOnlyTheRecognitionRule()
    {
        // Type 2 stands first in the list, so the editor has to search for type 279 and can't
        // simply take the first rule.
        IvsCrossLineDetectionRule tripwire;
        std::strcpy(tripwire.base.head.szName, "Tripwire");
        QVERIFY(WriteRules(*m_channel, {{2, Bytes(tripwire)}, {279, Bytes(RecognitionRule("Faces", 120, 2))}}));
        QVERIFY(m_channel->WriteModule(FaceModule(false)));

        MessageCatcher messages;
        Loaded<QIvsFaceConfigWidget> face(*m_channel);
        QVERIFY(face.Load());
        QTRY_VERIFY(face.editor.RecognitionPart()->Rule() != nullptr);
        QCOMPARE(face.editor.RecognitionPart()->Rule()->strName, QStringLiteral("Faces"));
        // The stored 120 lies above the box's maximum, so the box holds 100, and this is what the
        // save later writes.
        QCOMPARE(face.Child<QSpinBox>("m_spSimilarity")->value(), 100);
        QCOMPARE(face.Child<QSpinBox>("m_spMaxCandidate")->value(), 2);
        // byAccuracy is stored as 4, but its valid flag is 0, so the slider doesn't take it.
        QCOMPARE(face.Child<QSlider>("m_hsDetectionAccuracy")->value(), 1);
        QCOMPARE(face.Child<QSlider>("m_hsSensitivity")->value(), 7);
        QVERIFY(face.editor.DetectPart()->DetectRect() != nullptr);
        QVERIFY(face.editor.DetectPart()->SizeShape() != nullptr);

        // Created after the load, so the count starts at zero and covers the save alone.
        QSignalSpy results(&face.editor, &QIIvsBaseConfigWidget::IvsConfigResult);
        face.Click("m_btnSave");
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultSaveOk);

        const StoredRules stored = ReadRules(*m_channel);
        // Two rules were written and one is left: the save replaces the list and drops the
        // tripwire rule.
        QCOMPARE(int(stored.rules.size()), 1);
        QCOMPARE(stored.rules[0].first, 279);
        // Points into the bytes owned by stored, which therefore has to live as long as rule is
        // used.
        const auto* rule = reinterpret_cast<const IvsFaceRecognitionRule*>(stored.rules[0].second.constData());
        QCOMPARE(QString::fromLatin1(rule->head.szName), QStringLiteral("Faces"));
        QCOMPARE(int(rule->bySimilarity), 100);
        QCOMPARE(int(rule->byParam2), 7);   // carried, not reset
        QCOMPARE(rule->nMaxCandidate, 2);

        // Refills m_channel->module from the device. The reference below is taken afterwards, so
        // the checks read the saved values.
        QVERIFY(m_channel->ReadConfigs());
        const IvsAnalyseModuleEntry& m = m_channel->module->modules[0];
        QCOMPARE(m_channel->module->nModuleCount, 1);
        // The save turns the shown value into a valid one: the flag goes from 0 to 1 and the
        // accuracy from 4 to 1.
        QCOMPARE(int(m.bAccuracyValid), 1);
        QCOMPARE(int(m.byAccuracy), 1);
        QCOMPARE(int(m.bySensitivity), 7);
        // The factor is worked into the sizes on saving, so 1500 times 2 returns as 3000 times 1.
        QCOMPARE(m.fFaceSizeScale, 1.0f);
        // FaceModule assigns none of these filter fields, so the values come from the editor's
        // save.
        QCOMPARE(int(m.byFilterType), 1);
        QCOMPARE(int(m.byFilterMode), 0);
        QCOMPARE(int(m.wFilterFlag), 1);
        QCOMPARE(int(m.byFilterSwitches[3]), 1);
        // The shapes come back at the device coordinates they were read from (sizes times the old scale).
        QCOMPARE(m.detectRegion.nPointCount, 4);
        // A margin of 15 units allows for rounding on the way through the canvas: the left edge
        // may return as anything from 985 to 1015.
        QVERIFY(std::abs(m.detectRegion.points[0].nX - 1000) <= 15 && std::abs(m.detectRegion.points[2].nY - 6000) <= 15);
        QVERIFY(std::abs(m.faceSizeCenter.nX - 4000) <= 15);
        QVERIFY(std::abs(m.fMaxFaceWidth - 3000.0f) <= 25.0f);
        QVERIFY(std::abs(m.fMinFaceHeight - 1000.0f) <= 25.0f);
        QVERIFY(messages.Texts().contains(QStringLiteral("Save Success!")));
    }

    // A channel without a recognition rule: the recognition editor shows the default rule and a save writes
    // it as the channel's only rule.
    void RecognitionEditorCreatesTheDefaultRule()
    {
        // The list isn't empty but lacks type 279. This covers the harder case, in which the
        // editor must neither show nor keep a foreign rule.
        IvsCrossLineDetectionRule tripwire;
        QVERIFY(WriteRules(*m_channel, {{2, Bytes(tripwire)}}));

        MessageCatcher messages;
        Loaded<QIvsFaceRecognitionConfigWidget> recognition(*m_channel);
        QVERIFY(recognition.Load());
        QTRY_VERIFY(recognition.editor.RecognitionPart()->Rule() != nullptr);
        QCOMPARE(recognition.editor.RecognitionPart()->Rule()->strName, QStringLiteral("FaceRecognition"));
        QCOMPARE(recognition.Child<QSpinBox>("m_spSimilarity")->value(), 80);
        QCOMPARE(recognition.Child<QSpinBox>("m_spMaxCandidate")->value(), 3);

        recognition.Child<QSpinBox>("m_spSimilarity")->setValue(40);   // clamped by the box
        recognition.Child<QSpinBox>("m_spMaxCandidate")->setValue(1);
        QSignalSpy results(&recognition.editor, &QIIvsBaseConfigWidget::IvsConfigResult);
        // Apply writes the rule just as Save does but reports IvsResultApplyOk in place of
        // IvsResultSaveOk.
        recognition.Click("m_btnApply");
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultApplyOk);

        const StoredRules stored = ReadRules(*m_channel);
        QCOMPARE(int(stored.rules.size()), 1);
        QCOMPARE(stored.rules[0].first, 279);
        // The record must have its full size before the cast below may read its fields.
        QCOMPARE(stored.rules[0].second.size(), int(sizeof(IvsFaceRecognitionRule)));
        const auto* rule = reinterpret_cast<const IvsFaceRecognitionRule*>(stored.rules[0].second.constData());
        QCOMPARE(QString::fromLatin1(rule->head.szName), QStringLiteral("FaceRecognition"));
        QCOMPARE(int(rule->head.bEnable), 1);
        // The box was given 40 and raised it to its minimum, so 50 is stored.
        QCOMPARE(int(rule->bySimilarity), 50);
        // The default rule brings 5 here, unlike the 7 that the other case stores and finds again.
        QCOMPARE(int(rule->byParam2), 5);
        QCOMPARE(int(rule->byParam3), 1);
        QCOMPARE(rule->nMaxCandidate, 1);
    }

    // Only type 279 without a shape is built.
    void RecognitionRuleOfAnotherTypeIsRefused()
    {
        // The part is used without a form or a channel, so the outcome depends on the arguments
        // alone.
        QIvsFaceRecognitionPart part;
        QSignalSpy results(&part, &QIvsFaceRecognitionPart::IvsConfigResult);
        MessageCatcher messages;
        // An int is no shape; its address merely serves as a non-null pointer, so the refusal must
        // come before the part uses it as a shape.
        int shape = 0;
        QVERIFY(part.CreateRule(26, nullptr, nullptr, 0, nullptr) == nullptr);
        QVERIFY(part.CreateRule(279, &shape, nullptr, 0, nullptr) == nullptr);
        QCOMPARE(results.count(), 2);
        QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultRuleFailed);
        QTRY_COMPARE(messages.Texts(), QStringList({"Can't create rule!", "Can't create rule!"}));
        // The caller owns the rule it gets, and the unique_ptr deletes it.
        std::unique_ptr<NormalRuleItem> rule(part.CreateRule(279, nullptr, nullptr, 0, nullptr));
        QVERIFY(rule);
    }

    // The checks of Apply, in order, and the difference between the two module editors: the face editor
    // asks to complete only while drawing, the face-detection editor also for a shape left incomplete.
    void ChecksOfTheModuleEditors()
    {
        // Both shapes are stored, so each deletion below makes exactly one further check fail.
        QVERIFY(m_channel->WriteModule(FaceModule(true)));
        MessageCatcher messages;
        {
            Loaded<QIvsFaceConfigWidget> face(*m_channel);
            QVERIFY(face.Load());
            QTRY_VERIFY(face.editor.DetectPart()->SizeShape() != nullptr);
            QSignalSpy results(&face.editor, &QIIvsBaseConfigWidget::IvsConfigResult);
            face.Click("m_btnDeleteSize");
            QVERIFY(face.editor.DetectPart()->SizeShape() == nullptr);
            face.Click("m_btnApply");
            QTRY_VERIFY(messages.Texts().contains(QStringLiteral("Please draw face size region!")));
            // Now both shapes are missing and the message asks for the detect region, which shows
            // that this check comes before the one for the face size.
            face.Click("m_btnDeleteDetect");
            face.Click("m_btnApply");
            QTRY_VERIFY(messages.Texts().contains(QStringLiteral("Please draw detect region!")));
            // A new rectangle waiting to be drawn: the operator is drawing it.
            face.Click("m_btnDrawDetect");
            QVERIFY(face.editor.DetectPart()->DetectRect() != nullptr);
            PaintFrame(face.editor.DetectPart()->Operator());
            QVERIFY(face.editor.DetectPart()->Operator()->IsDrawing());
            messages.Clear();
            face.Click("m_btnDrawSize");   // another shape while drawing: refused
            QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete drawing!")});
            QVERIFY(face.editor.DetectPart()->SizeShape() == nullptr);
            messages.Clear();
            face.Click("m_btnApply");
            QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete drawing!")});
            // The spy has been listening since before the first of the three Apply clicks, and
            // each of them was stopped by a check.
            QCOMPARE(results.count(), 0);   // nothing was written
        }
        {
            // Incomplete but not being drawn: a rectangle given one corner only.
            Loaded<QIvsFaceDetectionConfigWidget> detect(*m_channel);
            // The module written at the start is still in place, since the first editor saved
            // nothing, so this one starts with a finished rectangle.
            QVERIFY(detect.Load());
            QTRY_VERIFY(detect.editor.DetectPart()->DetectRect() != nullptr);
            QShapeOperator* op = detect.editor.DetectPart()->Operator();
            auto* half = new QShapeRectangular;
            op->AddShape(half);
            // Makes the finished rectangle current again. The operator is then not drawing, yet it
            // still holds the incomplete shape, and that is the state in which the two editors
            // differ.
            op->SetCurrentShape(detect.editor.DetectPart()->DetectRect());
            QVERIFY(!op->IsDrawing());
            QVERIFY(op->HasIncompleteShape());
            messages.Clear();
            detect.Click("m_btnApply");
            QTRY_COMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete drawing!")});
            op->RemoveShape(half);
        }
    }

    // The face-detection editor: shapes drawn with the mouse, saved, and back at the same device coordinates.
    void DetectionEditorDrawsSavesAndReloads()
    {
        // An empty module makes sure that the shapes saved later are the ones drawn here.
        QVERIFY(m_channel->WriteModule(IvsAnalyseModule()));
        MessageCatcher messages;
        // Lives outside the block because the second editor's result is compared with it after the
        // first editor is gone.
        IvsAnalyseModuleEntry saved;
        {
            Loaded<QIvsFaceDetectionConfigWidget> detect(*m_channel);
            QVERIFY(detect.Load());
            QWidget* canvas = detect.Child<QWidget>("m_videoWidget_FaceDetect");
            QShapeOperator* op = detect.editor.DetectPart()->Operator();
            // The operator takes the canvas's area when it is given to the canvas.
            static_cast<QDrawWidget*>(canvas)->SetShapeOperator(op);
            QVERIFY(detect.editor.DetectPart()->DetectRect() == nullptr);

            detect.Click("m_btnDrawDetect");
            PaintFrame(op);
            // Two clicks on opposite corners, (100, 100) and (400, 300), make the rectangle, with
            // a move without buttons between them. It is saved as four points.
            LeftClick(canvas, QPoint(100, 100));
            Mouse(canvas, QEvent::MouseMove, QPoint(400, 300), Qt::NoButton, Qt::NoButton);
            LeftClick(canvas, QPoint(400, 300));
            QVERIFY(!op->IsDrawing());

            detect.Click("m_btnDrawSize");
            QVERIFY(detect.editor.DetectPart()->SizeShape() != nullptr);
            PaintFrame(op);
            // The size shape takes more steps than the rectangle: this click, then a release at
            // (300, 250) and another at (330, 280). Only after the last one must it be complete.
            LeftClick(canvas, QPoint(200, 150));
            Mouse(canvas, QEvent::MouseMove, QPoint(300, 250), Qt::NoButton, Qt::NoButton);
            Mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 250), Qt::LeftButton, Qt::NoButton);
            Mouse(canvas, QEvent::MouseMove, QPoint(330, 280), Qt::NoButton, Qt::NoButton);
            Mouse(canvas, QEvent::MouseButtonRelease, QPoint(330, 280), Qt::LeftButton, Qt::NoButton);
            QVERIFY2(!op->IsDrawing() && !op->HasIncompleteShape(), "size shape drawn");

            // The values 3 and 9 differ from those in FaceModule and from each other, so swapped
            // or unsaved sliders would be noticed.
            detect.Child<QSlider>("m_hsSensitivity")->setValue(3);
            detect.Child<QSlider>("m_hsDetectionAccuracy")->setValue(9);
            QSignalSpy results(&detect.editor, &QIIvsBaseConfigWidget::IvsConfigResult);
            detect.Click("m_btnSave");
            QTRY_COMPARE(results.count(), 1);
            QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultSaveOk);
            QVERIFY(m_channel->ReadConfigs());
            // Copied by value, because the later ReadConfigs refills the module this entry belongs
            // to.
            saved = m_channel->module->modules[0];
            QCOMPARE(saved.detectRegion.nPointCount, 4);
            QCOMPARE(int(saved.bySensitivity), 3);
            QCOMPARE(int(saved.byAccuracy), 9);
            QCOMPARE(saved.bFaceSizeFilter, 1);
            QVERIFY(saved.fMaxFaceWidth > saved.fMinFaceWidth && saved.fMinFaceWidth > 0.0f);
        }
        Loaded<QIvsFaceDetectionConfigWidget> again(*m_channel);
        QVERIFY(again.Load());
        QTRY_VERIFY(again.editor.DetectPart()->SizeShape() != nullptr);
        QCOMPARE(again.Child<QSlider>("m_hsSensitivity")->value(), 3);
        QCOMPARE(again.Child<QSlider>("m_hsDetectionAccuracy")->value(), 9);
        QSignalSpy results(&again.editor, &QIIvsBaseConfigWidget::IvsConfigResult);
        // Nothing is changed before this Apply, so any difference comes from converting to the
        // canvas and back. One unit is allowed, which keeps shapes from drifting with repeated
        // saves.
        again.Click("m_btnApply");
        QTRY_COMPARE(results.count(), 1);
        QVERIFY(m_channel->ReadConfigs());
        const IvsAnalyseModuleEntry& m = m_channel->module->modules[0];
        for (int i = 0; i < 4; ++i) {
            QVERIFY(std::abs(m.detectRegion.points[i].nX - saved.detectRegion.points[i].nX) <= 1);
            QVERIFY(std::abs(m.detectRegion.points[i].nY - saved.detectRegion.points[i].nY) <= 1);
        }
        QVERIFY(std::abs(m.faceSizeCenter.nX - saved.faceSizeCenter.nX) <= 1);
        QVERIFY(std::abs(m.fMaxFaceWidth - saved.fMaxFaceWidth) <= 1.0f);
        QVERIFY(std::abs(m.fMinFaceHeight - saved.fMinFaceHeight) <= 1.0f);
    }

    // The two editors with a module read and write it first, so its name appears in their
    // messages; the recognition editor starts with the rules. Each call leaves the device online
    // for the next.
    void FailedReadsAndWritesNameTheirItem()
    {
        // With both shapes present, the checks for missing shapes can't stop the save before it
        // reaches the device.
        QVERIFY(m_channel->WriteModule(FaceModule(true)));
        FailsAtItsFirstItem<QIvsFaceConfigWidget>(*m_channel, QStringLiteral("module configuration information"));
        FailsAtItsFirstItem<QIvsFaceDetectionConfigWidget>(*m_channel,
                                                           QStringLiteral("module configuration information"));
        FailsAtItsFirstItem<QIvsFaceRecognitionConfigWidget>(*m_channel,
                                                             QStringLiteral("rule configuration information"));
    }

private:
    std::unique_ptr<Channel> m_channel;
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in this source file, so its moc output has to be included below it.
QTEST_MAIN(TestFaceEditors)
#include "tst_faceeditors.moc"
