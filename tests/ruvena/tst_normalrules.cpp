/*
 * Drives the general rules page through its widgets and checks the binary rule list it reads and
 * writes. Tests build records byte by byte at fixed offsets, Pack joins them into one buffer of
 * headers and records, and RulesPage gives that buffer to a real page together with made-up
 * capabilities. Load fills the table and canvas from the list, clicks and keys change the rules,
 * and Save writes them into the same list, which Unpack splits again for comparison. Store
 * therefore has to come before Load, while a Load on an empty list makes the page create one new
 * rule.
 */
#include <cstring>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qishapebase.h"
#include "Pages/qnormalconfigwidget.h"
#include "Vudeve/ivsobjectfilter.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivssplitcaps.h"
#include "ruvena/drawrecorder.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/modalwatch.h"
#include "ruvena/ruvenaforms.h"

namespace {

using Fields = QVector<QPair<int, int>>;   // offset in the rule record, value

// Distance from the start of an entry to its record. Pack and Unpack step through the buffer by
// this plus the record size found in the header.
constexpr int kHeaderSize = 528;
// Added to a rule type's event handler offset, this gives the start of the arming times;
// kRecordLatch is counted from the same offset. Both work for any type because that offset is
// looked up per type.
constexpr int kEventHandlerSize = 0x52500;
constexpr int kRecordLatch = 0x78;

// Appends a name to a list of 128-byte slots and counts it. At most 127 bytes are copied and the
// last one is left alone, so the slot must be zeroed beforehand for a long name to end. The caller
// makes sure that a slot is free.
void PutName(char (*names)[128], int32_t* count, const char* name)
{
    strncpy(names[*count], name, 127);
    ++*count;
}

// Copies the bytes instead of casting the pointer, so the offset need not be aligned. Nothing is
// checked: offset + 4 must not exceed the record's size.
int32_t IntAt(const QByteArray& record, int offset)
{
    int32_t value = 0;
    memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

// data() detaches the array first, so writing into a copy such as oversized leaves the array it
// was copied from unchanged.
void SetIntAt(QByteArray& record, int offset, int32_t value)
{
    memcpy(record.data() + offset, &value, sizeof value);
}

// The looked-up entry is dereferenced at once, so the type has to be one the rule table knows. The
// made-up type 9999 gets a hand-made record instead.
int RecordSize(int type)
{
    return int(IvsFindRuleType(type)->nRecordSize);
}

// A stored rule of the type: zeroed, with a name and the enabled flag.
QByteArray StoredRule(int type, const char* name, bool enabled = true)
{
    QByteArray record(RecordSize(type), '\0');
    // The name field takes 128 bytes and the array starts zeroed, so 127 copied bytes always leave
    // a terminator. The flag at 0x80 is the first byte behind the name.
    strncpy(record.data(), name, 127);
    record[0x80] = enabled ? 1 : 0;
    return record;
}

// One rule of the list. The record itself does not say its type, which stands in the header, so
// the two travel together here.
struct Stored
{
    int type;
    QByteArray record;
};

// The buffer as a device sends it: header (type, size, zeros) and record, one after another.
QByteArray Pack(const QList<Stored>& rules)
{
    QByteArray buffer;
    for (const Stored& rule : rules) {
        QByteArray header(kHeaderSize, '\0');
        SetIntAt(header, 0, rule.type);
        // The size comes from the bytes given, not from the type, so a test can store an entry
        // shorter than its type's full record.
        SetIntAt(header, 4, rule.record.size());
        buffer += header + rule.record;
    }
    return buffer;
}

// Reverses Pack for a list the page has written, going by nRuleCount and the size in each header.
// It works on its own copy of the bytes, so the result stays valid after the buffer is freed or
// replaced.
QList<Stored> Unpack(const IvsAnalyseRule& list)
{
    QList<Stored> rules;
    const QByteArray buffer(IvsBufferRegistry::Data(list.buffer), int(IvsBufferRegistry::Size(list.buffer)));
    int offset = 0;
    for (int i = 0; i < list.nRuleCount; ++i) {
        const QByteArray header = buffer.mid(offset, kHeaderSize);
        const int size = IntAt(header, 4);
        rules.append({IntAt(header, 0), buffer.mid(offset + kHeaderSize, size)});
        offset += kHeaderSize + size;
    }
    return rules;
}

// Reads up to the first zero byte, so the record must hold a terminated name at its start.
QString NameOf(const QByteArray& record)
{
    return QString::fromLocal8Bit(record.constData());
}

// The general rules page over a scene whose rule entries have the given types, with the records a host keeps.
class RulesPage
{
public:
    // The order of types matters: it is the order of the choices in the type combo box, and a new
    // rule takes the first one that is free.
    explicit RulesPage(const QList<int>& types, const char* scene = "Normal", int linePoints = 10,
                       int regionPoints = 10, int maxRules = 10, QRuleConfigDialog* dialog = nullptr)
        : analyse(std::make_unique<IvsAnalyseCaps>()), sceneCaps(std::make_unique<IvsSceneCaps>()),
          global(std::make_unique<IvsAnalyseGlobal>()), module(std::make_unique<IvsAnalyseModule>())
    {
        analyse->nMaxRulesPerScene = maxRules;
        analyse->nMaxLinePoints = linePoints;
        analyse->nMaxRegionPoints = regionPoints;
        analyse->nMaxExcludeRegions = 10;
        // The records were value-initialised by make_unique, so copying 127 bytes leaves the scene
        // name terminated.
        strncpy(sceneCaps->szSceneType, scene, 127);
        // Each type gets the same lists, and the first entry of a list is what a new rule starts
        // with: Human for the object, Cross for the action. Type 9 differs in its detect kind
        // alone.
        for (int type : types) {
            IvsRuleCaps& rule = sceneCaps->rules[sceneCaps->nRuleCount++];
            rule.nRuleType = type;
            PutName(rule.szObjectTypes, &rule.nObjectTypeCount, "Human");
            PutName(rule.szObjectTypes, &rule.nObjectTypeCount, "Vehicle");
            PutName(rule.szActions, &rule.nActionCount, "Cross");
            PutName(rule.szActions, &rule.nActionCount, "Appear");
            PutName(rule.szDetectKinds, &rule.nDetectKindCount, type == 9 ? "AbruptSlowdown" : "Blur");
        }
        split.nModeCount = 1;
        split.modes[0] = 4;

        page.resize(1200, 800);
        page.InitView(RuvenaFormsDir(), QString());
        // The page is given plain pointers to the fixture's members, so these have to stay alive
        // as long as it does. All of them are set before UpdateCapabilityUI runs at the end.
        page.SetCapabilities(analyse.get(), &split, sceneCaps.get());
        page.SetGlobalConfig(global.get());
        page.SetModuleConfig(module.get());
        page.SetRuleConfig(&list);
        page.SetRuleConfigDialog(dialog);
        page.show();
        // The rule canvas gets its size, so device points map to its pixels.
        auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
        tabs->setCurrentIndex(tabs->count() - 1);
        // QVERIFY returns from the constructor when it fails, which the language allows here. The
        // test is then marked failed and the remaining set-up is skipped.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // What the video operator does for the canvas when a host gives one.
        Child<QDrawWidget>("m_videoWidget_Rule")->SetShapeOperator(page.GetRuleOperator());
        page.UpdateCapabilityUI();
    }

    // The page gives up its rules before the buffer they were loaded from is freed; the members go
    // after that.
    ~RulesPage()
    {
        page.ClearConfigUI();
        IvsBufferRegistry::Free(list.buffer);
    }

    void Store(const QList<Stored>& rules) { StoreBytes(Pack(rules), rules.size()); }

    // Replaces the stored buffer. Count and length are passed on as given, even if they contradict
    // the bytes, which is what the overrun tests need; a negative length stands for the real size.
    void StoreBytes(const QByteArray& bytes, int count, int length = -1)
    {
        IvsBufferRegistry::Free(list.buffer);
        list.buffer = IvsBufferRegistry::Allocate(uint32_t(bytes.size()));
        memcpy(IvsBufferRegistry::Data(list.buffer), bytes.constData(), size_t(bytes.size()));
        list.nRuleCount = count;
        list.nBufferLength = length < 0 ? bytes.size() : length;
    }

    void Load() { page.UpdateConfigUI(); }

    // Writes into the same list that Load reads, so a Load after a Save shows the page its own
    // output.
    QList<Stored> Save()
    {
        page.GetRuleConfigFromUI(&list);
        return Unpack(list);
    }

    // Searches the whole page by type and object name. A missing child ends the run with its name
    // in the output, so callers can use the result without a check.
    template <typename T>
    T* Child(const char* name)
    {
        T* child = page.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    QTableWidget* Table() { return Child<QTableWidget>("m_tblRulesWidget"); }
    QRuleItemWidget* Row(int row) { return qobject_cast<QRuleItemWidget*>(Table()->cellWidget(row, 0)); }

    // Takes the names from the row widgets, so it shows what the user sees in the table and not
    // what a save would write.
    QStringList RowNames()
    {
        QStringList names;
        for (int row = 0; row < Table()->rowCount(); ++row)
            names << Row(row)->GetRuleName();
        return names;
    }

    QStringList TypeChoices()
    {
        auto* combo = Child<QComboBox>("m_cmbRuleType");
        QStringList choices;
        for (int i = 0; i < combo->count(); ++i)
            choices << combo->itemText(i);
        return choices;
    }

    // The shapes of the current rule, in the order the operator holds them. An empty list is a
    // valid answer, for instance for an audio rule.
    QStringList ShownShapes()
    {
        QStringList names;
        for (QIShapeBase* shape : page.GetRuleOperator()->GetShapeList())
            names << shape->GetName();
        return names;
    }

    // Device points that land on whole pixels of the rule canvas, so that they come back as they went.
    QVector<IvsPoint> CanvasPoints(const QList<QPoint>& pixels)
    {
        // Converts a copy in place from canvas pixels to device units, so the canvas must already
        // have its final size. Points made this way survive loading and saving exactly, which lets
        // tests compare records byte for byte.
        QList<QPoint> device = pixels;
        Child<QDrawWidget>("m_videoWidget_Rule")->ConvertPoints(device, 1);
        QVector<IvsPoint> points;
        for (const QPoint& p : device)
            points.append({p.x(), p.y()});
        return points;
    }

    void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }

    void ClickRow(int row)
    {
        // Item views receive mouse events on their viewport, and visualRect is given in its
        // coordinates, so the click is sent there and not to the table.
        QWidget* viewport = Table()->viewport();
        const QRect cell = Table()->visualRect(Table()->model()->index(row, 0));
        // Beside the row widget's controls, on the row itself.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(cell.right() - 2, cell.center().y()));
    }

    // What the rule canvas paints over a frame.
    void PaintRules(DrawRecorder* recorder)
    {
        // Recording starts afresh with each call. Painting has an effect on the shapes as well: an
        // empty queued shape starts being drawn after a frame, so drawing tests call this before
        // the first click.
        recorder->Clear();
        QPainter painter(recorder);
        page.GetRuleOperator()->Paint(&painter);
    }

    void ClickCanvas(const QPoint& pos)
    {
        QTest::mouseClick(Child<QDrawWidget>("m_videoWidget_Rule"), Qt::LeftButton, Qt::NoModifier, pos);
    }

    // The capability and configuration records are declared ahead of the page. Members are
    // destroyed in reverse order, so the page goes first and never holds a pointer to a freed
    // record.
    std::unique_ptr<IvsAnalyseCaps> analyse;
    std::unique_ptr<IvsSceneCaps> sceneCaps;
    std::unique_ptr<IvsAnalyseGlobal> global;
    std::unique_ptr<IvsAnalyseModule> module;
    IvsSplitCaps split;
    IvsAnalyseRule list;
    QNormalConfigWidget page;
    MessageCatcher messages;
};

// Writes the number of points and the points directly behind it, 8 bytes each. With the count at
// 0x88c the first point starts at 0x890. The size is not checked, and the field has room for 20
// points.
void PutPoints(QByteArray& record, int countOffset, const QVector<IvsPoint>& points)
{
    SetIntAt(record, countOffset, points.size());
    memcpy(record.data() + countOffset + 4, points.constData(), size_t(points.size()) * sizeof(IvsPoint));
}

} // namespace

Q_DECLARE_METATYPE(Fields)

class TstNormalRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("KORVANE_QUIET_LOG", "1"); }

    // A new rule of each type: its shapes, its defaults and what every rule starts with.
    void NewRuleOfEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QStringList>("shapes");
        QTest::addColumn<bool>("objectType");
        // Offsets and expected values of 32-bit fields here, of single bytes in the next column.
        // Fields that a row does not list are not compared.
        QTest::addColumn<Fields>("ints");
        QTest::addColumn<Fields>("bytes");

        const QString normal = QStringLiteral("Normal");
        QTest::newRow("CrossLine") << 2 << normal << QStringList{"Cross Line"} << true
                                   << Fields{{0x888, 2}, {0x537c8, 1}} << Fields{{0x537cc, 0}};
        // The entry's first action is "Cross" (3).
        QTest::newRow("CrossRegion") << 3 << normal << QStringList{"Cross Region"} << true
                                     << Fields{{0x888, 2}, {0x537c8, 1}, {0x537d0, 2}, {0x537d4, 5}, {0x537d8, 5},
                                               {0x537dc, 10}}
                                     << Fields{{0x537cc, 3}};
        QTest::newRow("Left") << 5 << normal << QStringList{"Left Region"} << true
                              << Fields{{0x888, 6}, {0x535dc, 1}} << Fields{{0x535e0, 0}};
        QTest::newRow("Wander") << 7 << normal << QStringList{"Wander Region"} << true
                                << Fields{{0x888, 5}, {0x535dc, 1}, {0x535ec, 10}} << Fields{};
        QTest::newRow("Preservation") << 8 << normal << QStringList{"Preservation Region"} << true
                                      << Fields{{0x888, 6}} << Fields{};
        // The entry's first detect kind is "AbruptSlowdown" (2).
        QTest::newRow("Move") << 9 << normal << QStringList{"Move Region"} << true
                              << Fields{{0x888, 3}, {0x535e0, 1}, {0x537d0, 1}} << Fields{{0x537d4, 2}, {0x81, 5}};
        QTest::newRow("Rioter") << 11 << normal << QStringList{"Rioter Region", "Min Rioter Region"} << true
                                << Fields{{0x888, 30}, {0x535d8, 30}} << Fields{{0x81, 5}};
        QTest::newRow("Fire") << 12 << normal << QStringList{"Fire Region"} << true
                              << Fields{{0x888, 5}, {0x535dc, 5}} << Fields{};
        QTest::newRow("Smoke") << 13 << normal << QStringList{"Smoke Region"} << true
                               << Fields{{0x888, 5}, {0x535dc, 5}} << Fields{};
        // False in the object type column expects a zero at 0x84 and an empty name at 0x88,
        // although the scene entry offers Human and Vehicle for this type too.
        QTest::newRow("Fight") << 14 << normal << QStringList{"Fight Region"} << false
                               << Fields{{0x888, 1}, {0x535d8, 5}, {0x535dc, 2}} << Fields{};
        // "Blur" is abnormality 9; the region is drawn in a prison only.
        QTest::newRow("VideoAbnormal") << 19 << normal << QStringList{} << true
                                       << Fields{{0x88c, 1}, {0x8b0, 65535}} << Fields{{0x890, 9}, {0x81, 5}};
        QTest::newRow("VideoAbnormal in a prison")
            << 19 << QStringLiteral("Prison") << QStringList{"Abnormal Region"} << true
            << Fields{{0x88c, 1}, {0x8b0, 65535}} << Fields{{0x890, 9}};
        QTest::newRow("Retrograde") << 275 << normal << QStringList{"Retrograde Region", "Direction Line"} << true
                                    << Fields{{0xbb8, 1}} << Fields{{0xbbc, 0}, {0x81, 5}};
        QTest::newRow("TakenAway") << 277 << normal << QStringList{"Taken Away Region"} << true
                                   << Fields{{0x888, 6}, {0x535dc, 1}} << Fields{};
        QTest::newRow("Parking") << 278 << normal << QStringList{"Parking Region"} << true
                                 << Fields{{0x888, 10}, {0x535dc, 1}} << Fields{};
        QTest::newRow("PrisonerRise") << 286 << normal << QStringList{"Bed Region", "Alarm Line", "Sleep Direct"}
                                      << false << Fields{{0x888, 1}} << Fields{};
        QTest::newRow("CrossFence") << 287 << normal << QStringList{"Up Stairs Line", "Down Stairs Line"} << true
                                    << Fields{{0x88c, 2}, {0xbc0, 1}} << Fields{};
        QTest::newRow("AudioAbnormal") << 294 << normal << QStringList{} << false
                                       << Fields{{0x888, 60}, {0x88c, 1000}, {0x890, 1000}} << Fields{};
        QTest::newRow("Climb") << 296 << normal << QStringList{"Climb Line"} << false << Fields{} << Fields{};
        QTest::newRow("Leave") << 297 << normal << QStringList{"Leave Region"} << false
                               << Fields{{0x888, 600}, {0x535d8, 1800}, {0x535dc, 3}, {0x535e0, 1}, {0x535e4, 2},
                                         {0x535e8, 3}}
                               << Fields{};
    }

    // Starts from an empty list so that the page builds the rule itself, then checks it three
    // ways: table row, shapes on the canvas and the saved bytes.
    void NewRuleOfEachType()
    {
        QFETCH(int, type);
        QFETCH(QString, scene);
        QFETCH(QStringList, shapes);
        QFETCH(bool, objectType);
        QFETCH(Fields, ints);
        QFETCH(Fields, bytes);

        // The Latin-1 bytes live until the end of this statement, which is long enough because the
        // constructor copies the name.
        RulesPage fixture({type}, scene.toLatin1().constData());
        fixture.Load();   // an empty list gets one new rule
        QCOMPARE(fixture.RowNames(), QStringList{"Rule1"});
        QCOMPARE(fixture.Row(0)->GetCheckState(), Qt::Checked);
        QCOMPARE(fixture.ShownShapes(), shapes);

        const QList<Stored> saved = fixture.Save();
        QCOMPARE(saved.size(), 1);
        const QByteArray& record = saved.first().record;
        QCOMPARE(saved.first().type, type);
        // The record must have the full size of its type; this also covers the fixed offsets read
        // below.
        QCOMPARE(record.size(), RecordSize(type));
        QCOMPARE(NameOf(record), QStringLiteral("Rule1"));
        QCOMPARE(int(record[0x80]), 1);
        QCOMPARE(IntAt(record, 0x84), objectType ? 1 : 0);
        QCOMPARE(QString::fromLatin1(record.constData() + 0x88), objectType ? QStringLiteral("Human") : QString());
        for (const auto& field : ints)
            QVERIFY2(IntAt(record, field.first) == field.second,
                     qPrintable(QStringLiteral("0x%1 is %2").arg(field.first, 0, 16).arg(IntAt(record, field.first))));
        // The cast matters where char is signed: without it a byte above 127 would compare as a
        // negative number.
        for (const auto& field : bytes)
            QVERIFY2(uint8_t(record[field.first]) == field.second, qPrintable(QString::number(field.first, 16)));

        // Linkage and arming times start as every new rule's do.
        const int handler = int(IvsFindRuleType(type)->nEventHandlerOffset);
        QCOMPARE(IntAt(record, handler + kRecordLatch), 10);
        const int week = handler + kEventHandlerSize;
        // The sections of a day lie 28 bytes apart, seven 32-bit fields each. The flag comes
        // first, the end hour at 16, and the flag at 28 already belongs to the second section.
        QCOMPARE(IntAt(record, week), 1);                       // Sunday's first section enabled
        QCOMPARE(IntAt(record, week + 16), 23);                 // ... until 23:59:59
        QCOMPARE(IntAt(record, week + 28), 0);                  // the second one not
    }

    // Shapes keep at most what a record's field holds, and drawn lines stop at the smaller of the capability
    // and that.
    void PointLimits_data()
    {
        QTest::addColumn<int>("capability");
        QTest::addColumn<int>("expected");
        // The field holds 20 points. A capability of 3 is the smaller limit and applies as it is,
        // while one of 40 is cut to 20.
        QTest::newRow("capability below the field") << 3 << 3;
        QTest::newRow("capability above the field") << 40 << 20;
    }

    void PointLimits()
    {
        QFETCH(int, capability);
        QFETCH(int, expected);
        RulesPage fixture({2}, "Normal", capability);
        QByteArray stored = StoredRule(2, "Rule1");
        QList<QPoint> pixels;
        for (int i = 0; i < 20; ++i)
            pixels << QPoint(20 + 15 * i, 30 + (i % 2) * 40);
        PutPoints(stored, 0x88c, fixture.CanvasPoints(pixels));
        // Overwrites the count that PutPoints has just set, so this line has to follow it. The 20
        // real points stay in place.
        SetIntAt(stored, 0x88c, 500);   // a count past the field's 20 points
        fixture.Store({{2, stored}});
        fixture.Load();
        // Twenty points are expected in both rows, also with a capability of 3: a stored line is
        // cut to the field, not to the capability, which limits just what is drawn anew.
        QCOMPARE(fixture.page.GetRuleOperator()->GetShapeList().first()->GetPoints().size(), 20);
        QCOMPARE(IntAt(fixture.Save().first().record, 0x88c), 20);

        // The line drawn again takes no more points than its limit.
        fixture.Click("m_btnReDrawRule");
        // 25 clicks exceed both limits and no right click follows, so the line has to end by
        // itself and ignore the rest.
        for (int i = 0; i < 25; ++i)
            fixture.ClickCanvas(QPoint(20 + 12 * i, 100 + (i % 2) * 30));
        QIShapeBase* line = fixture.page.GetRuleOperator()->GetShapeList().first();
        QCOMPARE(line->GetDrawState() == DrawStateDrawing, false);
        const QByteArray record = fixture.Save().first().record;
        QCOMPARE(IntAt(record, 0x88c), expected);
        // With 3 points this is 0x8a8, the x of a fourth point. The record held 20 points before,
        // so a leftover would be seen here.
        QCOMPARE(IntAt(record, 0x890 + 8 * expected), 0);   // nothing behind the last point
    }

    // A default name takes the lowest number that is not in use, whatever the row: with Rule1 and
    // Rule3 present the new last row becomes Rule2, and the next one Rule4.
    void DefaultNamesAndRuleCount()
    {
        RulesPage fixture({2}, "Normal", 10, 10, 4);
        fixture.Store({{2, StoredRule(2, "Rule1")}, {2, StoredRule(2, "Rule3")}});
        fixture.Load();
        fixture.Click("m_btnAddRule");
        QCOMPARE(fixture.RowNames(), (QStringList{"Rule1", "Rule3", "Rule2"}));
        QCOMPARE(fixture.Table()->currentRow(), 2);
        QCOMPARE(fixture.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Rule2"));
        fixture.Click("m_btnAddRule");
        QCOMPARE(fixture.RowNames().last(), QStringLiteral("Rule4"));

        // Four rows are the maximum passed to the fixture, so the fifth is refused with a message
        // and the table stays as it is.
        fixture.Click("m_btnAddRule");
        QTRY_COMPARE(fixture.messages.Texts(), QStringList{"Outrun max rule number!"});
        QCOMPARE(fixture.Table()->rowCount(), 4);
    }

    // The rules kept unshown go back to the device with the table's: they count against its maximum and
    // their names are taken, for a renamed rule as for a new rule's default name.
    void KeptRulesCountAndKeepTheirNames()
    {
        // The scene offers type 2 alone, so the other two stored rules cannot be shown. Together
        // with Gate they already use three of the four places.
        RulesPage fixture({2}, "Normal", 10, 10, 4);
        QByteArray gate = StoredRule(2, "Gate");
        // Gate gets a drawn line, so an unfinished shape cannot be the reason when CheckConfig
        // refuses below.
        PutPoints(gate, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}}));
        fixture.Store({{2, gate}, {278, StoredRule(278, "Rule1")}, {9999, QByteArray(100, '\x5a')}});
        fixture.Load();
        QCOMPARE(fixture.RowNames(), QStringList{"Gate"});
        QTRY_COMPARE(fixture.messages.Texts(), (QStringList{"Rule is not exist!", "Rule is not exist!"}));
        fixture.messages.Clear();

        auto* name = fixture.Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        // Typing replaces the selected text key by key, and the row in the table follows the edit
        // without a separate confirmation.
        QTest::keyClicks(name, QStringLiteral("Rule1"));
        QCOMPARE(fixture.RowNames(), QStringList{"Rule1"});
        // The table holds a single rule, so the clash can come from nowhere but the rule kept out
        // of sight, which is also named Rule1.
        QVERIFY(!fixture.page.CheckConfig());
        QTRY_COMPARE(fixture.messages.Texts(), QStringList{"Rule name can't repeat!"});
        fixture.messages.Clear();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Gate"));

        // Four at most: the table takes two beside the two kept.
        fixture.Click("m_btnAddRule");
        // Rule1 is skipped because the kept rule has that name. Two rows and two kept rules make
        // four, so the next click must fail although the table shows just two.
        QCOMPARE(fixture.RowNames(), (QStringList{"Gate", "Rule2"}));
        fixture.Click("m_btnAddRule");
        QTRY_COMPARE(fixture.messages.Texts(), QStringList{"Outrun max rule number!"});
        QCOMPARE(fixture.Table()->rowCount(), 2);
    }

    // A scene can hold a fight rule once, while cross-line rules may repeat. The choices therefore
    // depend on the other rows and have to be worked out again when the current row changes or a
    // rule is deleted.
    void SingleInstanceTypes()
    {
        RulesPage fixture({14, 2});
        fixture.Load();
        // The first free type is the fight rule; its own row still offers it.
        QCOMPARE(fixture.Save().first().type, 14);
        QCOMPARE(fixture.TypeChoices(), (QStringList{"FightDetection", "CrossLineDetection"}));

        fixture.Click("m_btnAddRule");
        QCOMPARE(fixture.Save().at(1).type, 2);
        // The fight rule in row 0 takes its type out of the choices for row 1, which is now
        // current.
        QCOMPARE(fixture.TypeChoices(), QStringList{"CrossLineDetection"});
        fixture.ClickRow(0);
        QCOMPARE(fixture.Table()->currentRow(), 0);
        QCOMPARE(fixture.TypeChoices(), (QStringList{"FightDetection", "CrossLineDetection"}));

        // With the fight rule deleted from its row, the rule shown may become one.
        fixture.ClickRow(1);
        QCOMPARE(fixture.TypeChoices(), QStringList{"CrossLineDetection"});
        // Deletes a row that is not current. The shown rule stays the same but moves from row 1 to
        // row 0.
        QTest::mouseClick(fixture.Row(0)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")), Qt::LeftButton);
        QCOMPARE(fixture.RowNames(), QStringList{"Rule2"});
        QCOMPARE(fixture.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Rule2"));
        QCOMPARE(fixture.TypeChoices(), (QStringList{"FightDetection", "CrossLineDetection"}));
        // The list has grown at the front, so the rule's type has moved from index 0 to 1. The
        // selection must follow the type, not the index.
        QCOMPARE(fixture.Child<QComboBox>("m_cmbRuleType")->currentText(), QStringLiteral("CrossLineDetection"));
    }

    void RetypeKeepsNameAndEnabled()
    {
        RulesPage fixture({2, 3});
        // Stored as disabled because a new rule starts enabled; an unchecked flag afterwards
        // proves it was carried over.
        fixture.Store({{2, StoredRule(2, "Gate", false)}});
        fixture.Load();
        QCOMPARE(fixture.ShownShapes(), QStringList{"Cross Line"});
        // Index 1 is type 3, the second type given to the fixture. Choosing it replaces the record
        // with a new one of that type, which takes over the name and the flag.
        fixture.Child<QComboBox>("m_cmbRuleType")->setCurrentIndex(1);

        QCOMPARE(fixture.ShownShapes(), QStringList{"Cross Region"});
        QCOMPARE(fixture.RowNames(), QStringList{"Gate"});
        const QList<Stored> saved = fixture.Save();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().type, 3);
        QCOMPARE(NameOf(saved.first().record), QStringLiteral("Gate"));
        QCOMPARE(int(saved.first().record[0x80]), 0);
        QCOMPARE(IntAt(saved.first().record, 0x537d4), 5);   // a new cross-region rule's defaults
    }

    void RenameAndEnable()
    {
        RulesPage fixture({2});
        QByteArray gate = StoredRule(2, "Gate");
        PutPoints(gate, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}}));
        fixture.Store({{2, gate}});
        fixture.Load();
        auto* name = fixture.Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("North_1"));
        QCOMPARE(fixture.RowNames(), QStringList{"North_1"});
        // The enabled state is changed in the row widget, not in the form beside it, and still has
        // to reach the rule's record.
        QTest::mouseClick(fixture.Row(0)->findChild<QCheckBox*>(QStringLiteral("m_ckRuleEnable")), Qt::LeftButton);
        QByteArray record = fixture.Save().first().record;
        QCOMPARE(NameOf(record), QStringLiteral("North_1"));
        QCOMPARE(int(record[0x80]), 0);

        // A rule without a name is left only once it has one.
        name->selectAll();
        // With all text selected one backspace empties the field. The edit is accepted and the row
        // shows an empty name; the refusal comes with the attempt to add another rule.
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(fixture.RowNames(), QStringList{QString()});
        fixture.Click("m_btnAddRule");
        QTRY_COMPARE(fixture.messages.Texts(), QStringList{"Rule name can't be empty!"});
        QCOMPARE(fixture.Table()->rowCount(), 1);
    }

    void DeleteRenumbersAndKeepsOne()
    {
        RulesPage fixture({2});
        fixture.Store({{2, StoredRule(2, "A")}, {2, StoredRule(2, "B")}, {2, StoredRule(2, "C")}});
        fixture.Load();
        // Clicks the button inside the row's own widget, so the page learns which rule is meant
        // from the number that widget holds.
        auto deleteRow = [&](int row) {
            QTest::mouseClick(fixture.Row(row)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")),
                              Qt::LeftButton);
        };
        deleteRow(0);
        QCOMPARE(fixture.RowNames(), (QStringList{"B", "C"}));
        // C was stored third and had index 2. After the deletion it stands in row 1 and its widget
        // has to be told, or its delete button would point past the end.
        QCOMPARE(fixture.Row(1)->GetIndex(), 1);
        deleteRow(1);   // the row widget's own number now points at its row
        QCOMPARE(fixture.RowNames(), QStringList{"B"});
        QCOMPARE(fixture.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("B"));
        // B is the last rule left; the click brings a message and the row stays.
        deleteRow(0);
        QTRY_COMPARE(fixture.messages.Texts(), QStringList{"It must include one rule at least!"});
        QCOMPARE(fixture.RowNames(), QStringList{"B"});
    }

    void SwitchingRowsWhileDrawingKeepsTheRow()
    {
        RulesPage fixture({2});
        fixture.Store({{2, StoredRule(2, "A")}, {2, StoredRule(2, "B")}});
        fixture.Load();
        fixture.Click("m_btnReDrawRule");
        // One point leaves the line open, the state in which the page refuses to change rows.
        fixture.ClickCanvas(QPoint(40, 40));
        QVERIFY(fixture.page.GetRuleOperator()->IsDrawing());

        fixture.ClickRow(1);
        QTRY_COMPARE(fixture.messages.Texts(), QStringList{"Please complete drawing!"});
        // The click has already reached the table, so the page has to put the row back. Current
        // row, selection and form are checked one by one because each could be left on row B.
        QCOMPARE(fixture.Table()->currentRow(), 0);
        QCOMPARE(fixture.Table()->selectionModel()->selectedRows().value(0).row(), 0);
        QCOMPARE(fixture.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("A"));
    }

    // Clearing a rule queues every one of its shapes for drawing anew, in list order; what is drawn is saved.
    void ClearRuleRedrawsEveryShapeInOrder()
    {
        RulesPage fixture({287});
        QByteArray fence = StoredRule(287, "Stairs");
        PutPoints(fence, 0x890, fixture.CanvasPoints({{30, 30}, {200, 40}}));
        // The second line's count lies at 0x934, which is 0x890 plus 4 bytes for the first count
        // and 20 points of 8 bytes (0xa4).
        PutPoints(fence, 0x934, fixture.CanvasPoints({{30, 90}, {200, 120}}));
        fixture.Store({{287, fence}});
        fixture.Load();
        QShapeOperator* op = fixture.page.GetRuleOperator();
        // Keeps the shape pointers from before the click: clearing must empty these objects and
        // queue them, not replace them.
        const QList<QIShapeBase*> shapes = op->GetShapeList();
        QCOMPARE(fixture.ShownShapes(), (QStringList{"Up Stairs Line", "Down Stairs Line"}));

        fixture.Click("m_btnClearRule");
        QCOMPARE(op->GetDrawQueue(), shapes);
        QCOMPARE(op->GetCurrentShape(), shapes.at(0));
        QVERIFY(shapes.at(0)->GetPoints().isEmpty());
        QVERIFY(shapes.at(1)->GetPoints().isEmpty());

        // Each shape starts drawing once a frame has found it empty.
        const QList<QList<QPoint>> lines = {{QPoint(60, 200), QPoint(300, 220)}, {QPoint(60, 300), QPoint(300, 330)}};
        DrawRecorder recorder;
        for (const QList<QPoint>& line : lines) {
            // Needed before each line, because the next shape in the queue is empty and accepts
            // clicks only after a frame has been painted.
            fixture.PaintRules(&recorder);
            QCoreApplication::processEvents();
            for (const QPoint& point : line) {
                // The loose end follows the mouse to where the next click fixes it.
                QTest::mouseMove(fixture.Child<QDrawWidget>("m_videoWidget_Rule"), point);
                fixture.ClickCanvas(point);
            }
            // Ends the current line, which lets the queue move on to the next shape. The saved
            // count of 2 shows that the right click adds no point.
            QTest::mouseClick(fixture.Child<QDrawWidget>("m_videoWidget_Rule"), Qt::RightButton, Qt::NoModifier,
                              line.last());
        }
        QTRY_VERIFY(!op->IsDrawing());
        const QByteArray saved = fixture.Save().first().record;
        const QVector<IvsPoint> up = fixture.CanvasPoints(lines.at(0));
        const QVector<IvsPoint> down = fixture.CanvasPoints(lines.at(1));
        // Each line's count, then its second point's x and y.
        QCOMPARE(IntAt(saved, 0x890), 2);
        // The second point starts at 0x890 + 4 + 8 = 0x89c and its y follows at 0x8a0. The
        // expected values went through the same pixel conversion, so they can be compared exactly.
        QCOMPARE(IntAt(saved, 0x89c), up.at(1).nX);
        QCOMPARE(IntAt(saved, 0x8a0), up.at(1).nY);
        QCOMPARE(IntAt(saved, 0x934), 2);
        QCOMPARE(IntAt(saved, 0x940), down.at(1).nX);
        QCOMPARE(IntAt(saved, 0x944), down.at(1).nY);
    }

    // The dialog edits the current rule's own record; after OK its shapes follow what was chosen.
    void RuleDialogEditsTheCurrentRule()
    {
        // Declared before the fixture and so destroyed after it; the page holds a plain pointer to
        // the dialog.
        QRuleConfigDialog dialog;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        QVERIFY(dialog.IsFormLoaded());
        RulesPage fixture({2}, "Normal", 10, 10, 10, &dialog);
        QByteArray first = StoredRule(2, "Gate");
        QByteArray second = StoredRule(2, "Door");
        SetIntAt(first, 0x888, 0);
        // The two rules get different directions, 0 and 2, so the dialog shows by its first value
        // which record it was given.
        SetIntAt(second, 0x888, 2);
        PutPoints(first, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}}));
        PutPoints(second, 0x88c, fixture.CanvasPoints({{30, 90}, {200, 120}}));
        fixture.Store({{2, first}, {2, second}});
        fixture.Load();
        fixture.ClickRow(1);
        QCOMPARE(fixture.Table()->currentRow(), 1);
        DrawRecorder bothWays;
        fixture.PaintRules(&bothWays);
        QVERIFY(bothWays.FindText(QStringLiteral("A")));

        // Set up before the click that opens the dialog, because the choices have to be made while
        // it is open. A failing QCOMPARE leaves just this function and not the test around it.
        ModalWatch watch([](QDialog* shown) {
            auto* direction = shown->findChild<QComboBox*>(QStringLiteral("m_cmbLineDirection"));
            QCOMPARE(direction->currentData().toInt(), 2);   // the current rule's, not the first row's
            // Looked up by the stored value, so the order of the entries in the box does not
            // matter.
            direction->setCurrentIndex(direction->findData(0));
            QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
        });
        fixture.Click("m_btnRuleConfig");
        QTRY_VERIFY(!dialog.isVisible());

        DrawRecorder oneWay;
        fixture.PaintRules(&oneWay);
        QVERIFY(oneWay.FindText(QStringLiteral("A")));
        QVERIFY(oneWay.lines.size() < bothWays.lines.size());   // one arrowhead instead of two
        const QList<Stored> saved = fixture.Save();
        // The first rule had 0 from the start and must keep it; the second has gone from 2 to 0
        // through the dialog.
        QCOMPARE(IntAt(saved.at(0).record, 0x888), 0);
        QCOMPARE(IntAt(saved.at(1).record, 0x888), 0);
    }

    void CustomFilterChoice()
    {
        RulesPage fixture({2});
        QByteArray gate = StoredRule(2, "Gate");
        PutPoints(gate, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}}));
        fixture.Store({{2, gate}});
        fixture.Load();
        auto* stack = fixture.Child<QStackedWidget>("m_stackedRuleWidget");
        // The stored record has 0 at 0x535e0, which stands for the global filter; choosing the
        // custom one turns it into 1.
        QVERIFY(fixture.Child<QRadioButton>("m_rdGlobalObjFilter")->isChecked());

        QTest::mouseClick(fixture.Child<QRadioButton>("m_rdCustomObjFilter"), Qt::LeftButton);
        QCOMPARE(stack->currentWidget(), fixture.Child<QWidget>("m_customObjFilterPage"));
        // Saved while the rule's own filter is shown, the rule takes that filter.
        QCOMPARE(IntAt(fixture.Save().first().record, 0x535e0), 1);
        // The rule's own filter starts at 0x535e8, so this is byte 0x7c of it, at 0x53664. The
        // record was stored with zeros there, so the 1 comes from the filter widget.
        QCOMPARE(int(uint8_t(fixture.Save().first().record[0x535e8 + 0x7c])), 1);   // the filter widget's record

        // Back through the filter's title: the rule page again, the custom choice kept.
        auto* custom = fixture.Child<QWidget>("m_widCustomObjFilterConfig");
        // The title works as the way back. Going back must not undo the choice, so the radio
        // button is checked after the stack has changed.
        QTest::mouseClick(custom->findChild<QWidget*>(QStringLiteral("m_labObjTitle")), Qt::LeftButton);
        QCOMPARE(stack->currentWidget(), fixture.Child<QWidget>("m_ruleInfoPage"));
        QVERIFY(fixture.Child<QRadioButton>("m_rdCustomObjFilter")->isChecked());

        QTest::mouseClick(fixture.Child<QRadioButton>("m_rdGlobalObjFilter"), Qt::LeftButton);
        QCOMPARE(IntAt(fixture.Save().first().record, 0x535e0), 0);
    }

    // Every byte the page does not edit goes back as it came, and the shapes where they were.
    void RoundTripKeepsEveryRecord()
    {
        RulesPage fixture({3, 278});
        QByteArray region = StoredRule(3, "Door");
        QByteArray parking = StoredRule(278, "Yard", false);
        // 0x52e30 is the end of the point field, 0x88c + 4 + 20 * 8 = 0x930, plus
        // kEventHandlerSize. Every seventh byte from there on gets a value, so bytes that were
        // dropped or reset stand out.
        for (QByteArray* record : {&region, &parking})
            for (int i = 0x52e30; i < record->size(); i += 7)
                (*record)[i] = char(i % 251);   // arming times and everything behind them
        SetIntAt(region, 0x888, 1);
        // Has to come after the loop: 0x535e0 lies in the range just filled, and the pattern would
        // otherwise leave some other number in the filter choice.
        SetIntAt(region, 0x535e0, 1);   // its own filter
        PutPoints(region, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}, {180, 160}, {40, 150}}));
        PutPoints(parking, 0x88c, fixture.CanvasPoints({{300, 200}, {400, 210}, {350, 300}}));
        const QList<Stored> stored = {{3, region}, {278, parking}};
        fixture.Store(stored);
        fixture.Load();
        QCOMPARE(fixture.RowNames(), (QStringList{"Door", "Yard"}));
        QCOMPARE(fixture.Row(1)->GetCheckState(), Qt::Unchecked);

        const QList<Stored> saved = fixture.Save();
        // The written length must match exactly, which also shows that neither record was
        // shortened or padded.
        QCOMPARE(fixture.list.nBufferLength, int(Pack(stored).size()));
        QCOMPARE(saved.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(saved.at(i).type, stored.at(i).type);
            // Compares whole records, so the fields the page does edit must also come out as
            // stored when nobody has touched them.
            QVERIFY(saved.at(i).record == stored.at(i).record);
        }
    }

    // A count or a header size that overruns the buffer yields only the entries that lie wholly inside it.
    void OverrunningBuffer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("rows");

        const QByteArray two = Pack({{2, StoredRule(2, "One")}, {278, StoredRule(278, "Two")}});
        QTest::newRow("count above the entries") << two << 5 << -1 << QStringList{"One", "Two"};
        QByteArray oversized = two;
        // The second header starts right behind the first entry, with its size at 4. One byte more
        // than the record has is enough to place the entry partly outside the buffer, and it is
        // dropped.
        SetIntAt(oversized, kHeaderSize + RecordSize(2) + 4, RecordSize(278) + 1);
        QTest::newRow("header size past the end") << oversized << 2 << -1 << QStringList{"One"};
        QByteArray negative = two;
        // Header and size add up to 528 - 528 = 0 here, so a reader that trusted the size would
        // stay at the same entry instead of moving on.
        SetIntAt(negative, kHeaderSize + RecordSize(2) + 4, -kHeaderSize);
        QTest::newRow("negative header size") << negative << 2 << -1 << QStringList{"One"};
        // The last byte is cut off while the length still gives the old size, so the reader has to
        // go by the bytes really there.
        QTest::newRow("length above the buffer") << two.left(two.size() - 1) << 2 << two.size()
                                                 << QStringList{"One"};
        // A short entry is taken as far as it goes; the next header follows it directly.
        QTest::newRow("short entry") << Pack({{2, StoredRule(2, "Short").left(0x900)}, {278, StoredRule(278, "Two")}})
                                     << 2 << -1 << QStringList{"Short", "Two"};
    }

    void OverrunningBuffer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(int, length);
        QFETCH(QStringList, rows);
        RulesPage fixture({2, 278});
        fixture.StoreBytes(bytes, count, length);
        fixture.Load();
        QCOMPARE(fixture.RowNames(), rows);
        const QList<Stored> saved = fixture.Save();
        QCOMPARE(saved.size(), rows.size());
        // Holds for the short entry too: it was stored with 0x900 bytes and is written back with
        // the full size of its type.
        QCOMPARE(saved.first().record.size(), RecordSize(2));
    }

    // Rules the scene does not offer, or the page does not create, are reported and written back unchanged
    // after the table's rules.
    void UnbuildableRulesSurviveSave()
    {
        // Type 4 is offered by the scene but not created by the page, and 278 is not offered at
        // all, so both ways of failing are covered.
        RulesPage fixture({2, 4});
        QByteArray parking = StoredRule(278, "Yard");
        QByteArray paste = StoredRule(4, "Paste");
        QByteArray odd(100, '\x5a');
        // A pattern across the record, so that the comparison after saving would notice a rule
        // that was rebuilt from defaults.
        for (int i = 0x888; i < parking.size(); i += 13)
            parking[i] = char(i);
        fixture.Store({{278, parking}, {2, StoredRule(2, "Gate")}, {4, paste}, {9999, odd}});
        // The signals are sent while the rules are loaded, so the spy must exist before Load.
        QSignalSpy results(&fixture.page, &QNormalConfigWidget::IvsConfigResult);
        fixture.Load();
        QCOMPARE(fixture.RowNames(), QStringList{"Gate"});
        QCOMPARE(results.size(), 3);
        QCOMPARE(results.first().first().value<IvsSettingResult>(), IvsResultRuleFailed);
        // One message per rule that could not be built, in stored order: 278, then 4, then 9999.
        // The rule between them loads normally.
        QTRY_COMPARE(fixture.messages.Texts(),
                     (QStringList{"Rule is not exist!", "Can't create rule!", "Rule is not exist!"}));

        fixture.Click("m_btnAddRule");
        const QList<Stored> saved = fixture.Save();
        // Two table rules, Gate and the new Rule1, come first and the three kept ones follow in
        // their stored order, whatever their places were before.
        QCOMPARE(saved.size(), 5);
        QCOMPARE(NameOf(saved.at(0).record), QStringLiteral("Gate"));
        QCOMPARE(NameOf(saved.at(1).record), QStringLiteral("Rule1"));
        QCOMPARE(saved.at(2).type, 278);
        QVERIFY(saved.at(2).record == parking);
        QCOMPARE(saved.at(3).type, 4);
        QVERIFY(saved.at(3).record == paste);
        QCOMPARE(saved.at(4).type, 9999);
        QVERIFY(saved.at(4).record == odd);

        // Loaded again (a scene change), they are kept once, not twice.
        fixture.page.ClearConfigUI();
        // The list now holds the five rules just saved. If ClearConfigUI left the kept ones in the
        // page, loading would add them again and the next save would write eight.
        fixture.Load();
        QCOMPARE(fixture.Save().size(), 5);
    }

    void FightRegionFollowsDetectMode()
    {
        RulesPage fixture({14});
        QByteArray fight = StoredRule(14, "Fight");
        SetIntAt(fight, 0x888, 1);
        PutPoints(fight, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}, {180, 160}}));
        fixture.Store({{14, fight}});
        fixture.Load();
        QCOMPARE(fixture.ShownShapes(), QStringList{"Fight Region"});

        // Passes the change on by field name, as if it came from an editor. Mode 2 works without a
        // region, so the shape goes, and the saved record may not keep its old points.
        fixture.page.CurRuleParamChanged(QStringLiteral("emDetectMode"), 2);
        QVERIFY(fixture.ShownShapes().isEmpty());
        QByteArray record = fixture.Save().first().record;
        QCOMPARE(IntAt(record, 0x88c), 0);
        QCOMPARE(IntAt(record, 0x890), 0);   // and its points gone

        // Mode 3 uses a region again, so the shape has to come back to the canvas.
        fixture.page.CurRuleParamChanged(QStringLiteral("emDetectMode"), 3);
        QCOMPARE(fixture.ShownShapes(), QStringList{"Fight Region"});
    }

    void ChecksNameTheRule()
    {
        {
            RulesPage fixture({2, 9});
            QByteArray gate = StoredRule(2, "Gate");
            // Gives Gate its own filter, which is then copied to 0x535e8 with actual-size
            // measuring switched on. The module record has no calibration area, and the two do not
            // go together.
            SetIntAt(gate, 0x535e0, 1);
            IvsObjectFilter metric;
            metric.byMeasureMode = 1;
            metric.bySizeEnable = 1;
            memcpy(gate.data() + 0x535e8, &metric, sizeof metric);
            QByteArray lane = StoredRule(2, "Lane");
            PutPoints(lane, 0x88c, fixture.CanvasPoints({{30, 30}, {200, 40}}));
            PutPoints(gate, 0x88c, fixture.CanvasPoints({{30, 60}, {200, 80}}));
            // Lane stands first and has nothing to object to, so the message has to name the rule
            // that fails and not simply the current one.
            fixture.Store({{2, lane}, {2, gate}});
            fixture.Load();
            QVERIFY(!fixture.page.CheckConfig());
            QTRY_COMPARE(fixture.messages.Texts(),
                         QStringList{"Gate customized object filter adopts the actual size. Please set calibration area "
                                     "first!"});
        }
        // A page has one message catcher at a time.
        RulesPage moving({2, 9});
        QByteArray move = StoredRule(9, "Move");
        PutPoints(move, 0x88c, moving.CanvasPoints({{30, 30}, {200, 40}, {180, 160}}));
        moving.Store({{9, move}});
        moving.Load();
        // The region is complete and the filter is left at its stored zeros, so the rule's type
        // alone asks for the missing calibration.
        QVERIFY(!moving.page.CheckConfig());
        QTRY_COMPARE(moving.messages.Texts(), QStringList{"Move Detection need calibration!"});
    }
};

QTEST_MAIN(TstNormalRules)
#include "tst_normalrules.moc"
