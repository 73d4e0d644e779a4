/*
 * Checks the record helpers against raw memory: where fields sit in large fixed-layout records,
 * how lists and rules held in registry buffers are sized, walked and freed, and what a newly
 * created rule contains. Most checks write through a helper and read back at a byte offset, or the
 * other way round, so a moved struct member shows up as a wrong value. Variable-length data lives
 * outside the records in IvsBufferRegistry, reached by id, and the tests compare its live count
 * with a baseline to find buffers that outlive their record. The last groups cover plain lookups
 * and text: scene capabilities, lane names, plate hints and day/night periods.
 */
#include <cstring>
#include <memory>

#include <QtTest>

#include "Records/daynightperiods.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsheldrecord.h"
#include "Records/ivslanenames.h"
#include "Records/ivsplatehints.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenecaps.h"
#include "Records/ivsscenefields.h"
#include "Records/ivstrafficrules.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/ivstrafficflow.h"

// QTest::addColumn and QFETCH pass values through the meta-type system, so both enums must be
// declared here before the data-driven tests can use them as columns.
Q_DECLARE_METATYPE(IvsRuleEditor)
Q_DECLARE_METATYPE(DayNightCheck)

namespace {

// Reads four bytes in host byte order. The memcpy keeps the read valid for an offset that is not
// aligned for int32_t and avoids casting the record to another type.
int32_t IntAt(const uint8_t* record, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// A rule buffer of the given entries, each {type, header size, bytes held}; the bytes of entry i are i + 1.
struct Entry
{
    // Goes into the header's nRuleType.
    int32_t type;
    // Goes into nRecordSize and also decides how far the next header is placed, so a size that
    // does not suit the type gives an odd but walkable buffer.
    int32_t headerSize;
};

// Lays out header, record, header, record and so on, and returns an id the caller must free, here
// through FreeRuleBuffer. Only whole headers are written. The last record is filled up to the end
// of the buffer, so a length too small for the entries cuts the data without writing outside it.
IvsBufferId BuildBuffer(const QVector<Entry>& entries, uint32_t length)
{
    const IvsBufferId id = IvsBufferRegistry::Allocate(length);
    char* data = IvsBufferRegistry::Data(id);
    uint64_t at = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (at + sizeof(IvsRuleHeader) > length)
            break;
        IvsRuleHeader header;
        header.nRuleType = entries[i].type;
        header.nRecordSize = entries[i].headerSize;
        std::memcpy(data + at, &header, sizeof header);
        at += sizeof header;
        // Bounds the fill by the room left after the header; the subtraction cannot wrap because
        // the check at the top of the loop has ensured that the header fits.
        const uint64_t n = std::min<uint64_t>(uint64_t(entries[i].headerSize), length - at);
        // Gives each record its own fill value, so a reader that lands at a wrong offset returns
        // the wrong byte.
        std::memset(data + at, i + 1, size_t(n));
        // Advances by the full declared size even when less was filled; the position may then pass
        // the length, and the next turn stops at the header check.
        at += uint64_t(entries[i].headerSize);
    }
    return id;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself
// but supplies the rows for the slot of the same name, which then runs once for each row.
class TestIvsRecords : public QObject
{
    Q_OBJECT

private slots:
    void scenesAreAddressedByTheirOwnOffsets();
    void listsArePreparedAndFreed();
    void flowPositionsGoInlineThenToTheOverflow_data();
    void flowPositionsGoInlineThenToTheOverflow();
    void flowRulesCopyToAndFromTheirEntry();
    void ruleBufferIsWalkedByHeaderSizes();
    void oddEntriesAreNeverReadBeyondThemselves();
    void rulesAreWrittenBackWhole();
    void newParkingRuleDiffersByEditor_data();
    void newParkingRuleDiffersByEditor();
    void newRulesCarryTheirEditorsDefaults();
    void sceneCapsMatchTheWholeName();
    void laneNamesAreCutAtACharacter_data();
    void laneNamesAreCutAtACharacter();
    void plateHintsAreTheProvinces();
    void dayAndNightPeriods_data();
    void dayAndNightPeriods();
};

// Writes to two scenes through the returned pointers, then looks at the raw bytes. Scene numbers
// start at 1: scene 1 lies in the global record itself, and scenes 2 to 33 map to furtherScenes[0]
// to [31].
void TestIvsRecords::scenesAreAddressedByTheirOwnOffsets()
{
    auto global = std::make_unique<IvsAnalyseGlobal>();
    const auto* bytes = reinterpret_cast<const uint8_t*>(global.get());

    // The fields are pointers into the global record, not copies, which is why writes through them
    // appear in the bytes below.
    IvsSceneFields first = GlobalSceneFields(global.get(), 1);
    IvsSceneFields second = GlobalSceneFields(global.get(), 2);
    QVERIFY(first.IsValid() && second.IsValid());
    *first.pLaneCount = 3;
    std::strcpy(first.szPlateHint, "A");
    *second.pLaneCount = 5;
    std::strcpy(second.szPlateHint, "B");
    second.pLanes[0].nLaneNo = 7;

    // Scene 1 at 0x128 and 0x4230; scene 2 (further scene 0 at 0x2b768) at +0x52c and +0x12c.
    QCOMPARE(IntAt(bytes, 0x128), 3);
    QCOMPARE(char(bytes[0x4230]), 'A');
    const int further = 0x2b768;
    QCOMPARE(IntAt(bytes, further + 0x52c), 5);
    QCOMPARE(char(bytes[further + 0x12c]), 'B');
    // The lane array follows the lane count directly: 0x52c plus the four bytes of the count is
    // 0x530, where the first lane's number is found.
    QCOMPARE(IntAt(bytes, further + 0x530), 7);
    // Neither wrote over the other.
    QCOMPARE(global->nLaneCount, 3);
    QCOMPARE(global->furtherScenes[0].nLaneCount, 5);
    // Scene 33 is the last one, at index 31; the numbers just outside the range, 0 and 34, give
    // fields that are not valid.
    QCOMPARE(GlobalSceneFields(global.get(), 33).pLaneCount, &global->furtherScenes[31].nLaneCount);
    QVERIFY(!GlobalSceneFields(global.get(), 0).IsValid());
    QVERIFY(!GlobalSceneFields(global.get(), 34).IsValid());

    // Day and night: scene 1 inline, scene n entry n-2 of the list, nothing past the list's entries.
    QVERIFY(PrepareGlobalRead(global.get()));
    QCOMPARE(SceneDayNight(global.get(), 1).pDay, &global->dayPeriod);
    QVERIFY(!SceneDayNight(global.get(), 2).IsValid());   // the device filled none yet
    // With two entries in the list, scenes 2 and 3 resolve to entries 0 and 1. Scene 4 would need
    // entry 2 and is refused.
    auto* entries = ReplaceListForWrite<IvsDayNightEntry>(&global->dayNightList, 2);
    QVERIFY(entries);
    QCOMPARE(SceneDayNight(global.get(), 2).pDay, &entries[0].day);
    QCOMPARE(SceneDayNight(global.get(), 3).pNight, &entries[1].night);
    QVERIFY(!SceneDayNight(global.get(), 4).IsValid());
    QCOMPARE(SceneCalibration(global.get(), 1).pAreaCount, &global->nCalibrateAreaCount);
    // The calibration list follows the filled count too: it has been prepared with room for
    // entries, but none is filled, so scene 2 has no calibration.
    QVERIFY(!SceneCalibration(global.get(), 2).IsValid());
    FreeGlobalLists(global.get());
}

// Follows registry buffers through repeated preparation, trimming, replacing and freeing. The live
// count is compared at each stage, because a leaked buffer would not change any field of the
// records.
void TestIvsRecords::listsArePreparedAndFreed()
{
    // The registry is shared, so the counts below are relative to this baseline rather than
    // absolute.
    const int before = IvsBufferRegistry::LiveCount();
    auto global = std::make_unique<IvsAnalyseGlobal>();
    auto flow = std::make_unique<IvsTrafficFlowStat>();
    IvsAnalyseRule rules;
    for (int round = 0; round < 2; ++round) {
        QVERIFY(PrepareGlobalRead(global.get()));
        QVERIFY(PrepareTrafficFlowRead(flow.get()));
        QVERIFY(PrepareRuleRead(&rules, kIvsRuleBufferSmall));
    }
    // A second preparation frees the first one's buffers.
    QCOMPARE(IvsBufferRegistry::LiveCount(), before + 4);
    // Nine entries of 60 bytes make a 540-byte buffer. Capacity is the room offered for a read,
    // while nFilled says how many entries hold data.
    QCOMPARE(global->dayNightList.nCapacity, 9);
    QCOMPARE(IvsBufferRegistry::Size(global->dayNightList.buffer), 9u * 60u);
    QCOMPARE(IvsBufferRegistry::Size(global->calibrationList.buffer), 9u * 8244u);
    QCOMPARE(flow->overflow.nCapacity, 16);
    QCOMPARE(flow->overflow.nFilled, 0);
    QCOMPARE(IvsBufferRegistry::Size(flow->overflow.buffer), 16u * 678600u);
    QCOMPARE(rules.nRuleCount, 0);
    QCOMPARE(rules.nBufferLength, int32_t(kIvsRuleBufferSmall));

    // A list written back as read sends only the entries the device filled.
    global->dayNightList.nFilled = 2;
    // Byte 60 is the first byte of the second entry. Finding it again after the trim shows that
    // the kept entries are carried over to the smaller buffer.
    IvsBufferRegistry::Data(global->dayNightList.buffer)[60] = 7;
    QVERIFY(TrimListToFilled<IvsDayNightEntry>(&global->dayNightList));
    QCOMPARE(global->dayNightList.nCapacity, 2);
    QCOMPARE(global->dayNightList.nFilled, 2);
    QCOMPARE(IvsBufferRegistry::Size(global->dayNightList.buffer), 2u * 60u);
    QCOMPARE(IvsBufferRegistry::Data(global->dayNightList.buffer)[60], char(7));
    QVERIFY(TrimListToFilled<IvsSceneCalibration>(&global->calibrationList));   // none filled: no buffer
    QCOMPARE(global->calibrationList.buffer, IvsBufferId(0));
    // Trimming the empty calibration list released its buffer, which takes the count from four to
    // three.
    QCOMPARE(IvsBufferRegistry::LiveCount(), before + 3);
    // Preparing again replaces the trimmed list and gives the calibration list a buffer once more,
    // so the steps below start from a fully prepared record.
    QVERIFY(PrepareGlobalRead(global.get()));

    // A list written with no entries keeps no buffer.
    QVERIFY(!ReplaceListForWrite<IvsDayNightEntry>(&global->dayNightList, 0));
    QCOMPARE(global->dayNightList.buffer, IvsBufferId(0));
    QCOMPARE(global->dayNightList.nCapacity, 0);
    FreeGlobalLists(global.get());
    FreeTrafficFlowLists(flow.get());
    FreeRuleBuffer(&rules);
    QCOMPARE(IvsBufferRegistry::LiveCount(), before);

    // A held record frees its lists with itself.
    {
        // Each held record owns the buffers its record refers to, and the end of this block
        // destroys all four; no Free call is made for them.
        IvsHeldRecord<IvsAnalyseGlobal> held;
        IvsHeldRecord<IvsTrafficFlowStat> heldFlow;
        IvsHeldRecord<IvsAnalyseCalibrate> heldCalibrate;
        IvsHeldRecord<IvsIntelliTrackScene> heldScene;
        QVERIFY(PrepareGlobalRead(held.get()));
        QVERIFY(PrepareTrafficFlowRead(heldFlow.get()));
        QVERIFY(PrepareCalibrateRead(heldCalibrate.get()));
        InitIntelliTrackSceneRecord(heldScene.get(), true);
        QCOMPARE(heldScene->nPartSize, 16);
        QCOMPARE(heldScene->scenes[9].nSize, 192);
        // The global record accounts for two buffers and the flow record for one, so the
        // calibration and tracking-scene records add one between them.
        QCOMPARE(IvsBufferRegistry::LiveCount(), before + 4);
    }
    QCOMPARE(IvsBufferRegistry::LiveCount(), before);
}

// Each row gives a position count and its expected split: up to 8 positions are stored inline and
// the rest go to the overflow. For example, 9 gives 8 inline and 1 in the overflow.
void TestIvsRecords::flowPositionsGoInlineThenToTheOverflow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("inlineCount");
    QTest::addColumn<int>("overflow");
    QTest::newRow("8 positions: inline only") << 8 << 8 << 0;
    QTest::newRow("9 positions: one overflow entry") << 9 << 8 << 1;
    QTest::newRow("24 positions: a full overflow") << 24 << 8 << 16;
    QTest::newRow("3 positions") << 3 << 3 << 0;
}

void TestIvsRecords::flowPositionsGoInlineThenToTheOverflow()
{
    QFETCH(int, count);
    QFETCH(int, inlineCount);
    QFETCH(int, overflow);
    const int before = IvsBufferRegistry::LiveCount();
    auto flow = std::make_unique<IvsTrafficFlowStat>();
    QVERIFY(PrepareTrafficFlowRead(flow.get()));
    // The record was prepared for reading with room for 16 overflow entries; preparing the write
    // resizes that list to exactly what the count needs. For 3 positions it ends up with no buffer
    // at all.
    QVERIFY(PrepareFlowWrite(flow.get(), count));
    QCOMPARE(flow->nInlineCount, inlineCount);
    QCOMPARE(flow->overflow.nCapacity, overflow);
    QCOMPARE(flow->overflow.nFilled, overflow);
    QCOMPARE(flow->overflow.buffer != 0, overflow > 0);
    QCOMPARE(FlowPositionCount(*flow), count);
    // Writes a distinct value through one continuous index, so the checks below can tell which
    // storage a position landed in. Position 7 is the last inline entry and position 8 is overflow
    // entry 0.
    for (int p = 0; p < count; ++p)
        FlowEntryAt(flow.get(), p)->nFlowParam = 100 + p;
    // The index one past the last position gives null.
    QVERIFY(!FlowEntryAt(flow.get(), count));
    // Looks at the last inline entry in use: index 7 with value 107 for 8 or more positions, index
    // 2 with value 102 for 3 positions.
    QCOMPARE(flow->entries[count > 7 ? 7 : count - 1].nFlowParam, 100 + (count > 7 ? 7 : count - 1));
    if (overflow > 0) {
        auto* entries = reinterpret_cast<IvsTrafficFlowEntry*>(IvsBufferRegistry::Data(flow->overflow.buffer));
        // The last overflow entry must hold the last position: with 24 positions, entry 15 holds
        // 123.
        QCOMPARE(entries[overflow - 1].nFlowParam, 100 + count - 1);
    }
    // More than 8 inline and 16 overflow entries cannot be written; the record stays as it was.
    QVERIFY(!PrepareFlowWrite(flow.get(), 25));
    QCOMPARE(FlowPositionCount(*flow), count);
    FreeTrafficFlowLists(flow.get());
    QCOMPARE(IvsBufferRegistry::LiveCount(), before);
}

// Converts a rule to a flow entry and back, then compares the whole structures. A field dropped on
// the way is noticed only if it was given a non-zero value here, so a new field needs a value in
// this setup as well.
void TestIvsRecords::flowRulesCopyToAndFromTheirEntry()
{
    auto rule = std::make_unique<IvsTrafficFlowStateRule>();
    std::strcpy(rule->szName, "Flow1");
    rule->bEnable = 1;
    rule->nPreset = 3;
    rule->nLane = 5;
    rule->nFlowParam = 77;
    // High array indexes catch a copy that stops before the end of an array.
    rule->flowParams[159] = 9;
    rule->eventHandler.nRecordLatch = 10;
    rule->timeSections[6][9].nEndHour = 23;
    auto entry = std::make_unique<IvsTrafficFlowEntry>();
    RuleToFlowEntry(*rule, entry.get());
    QCOMPARE(entry->bInUse, uint8_t(1));
    QCOMPARE(entry->nPreset, 3);
    // The entry keeps its event handler as raw bytes, so the latch is read by offset; 0x78 is also
    // where the new-rule test finds it inside the linkage block.
    QCOMPARE(IntAt(entry->eventHandler, 0x78), 10);
    auto back = std::make_unique<IvsTrafficFlowStateRule>();
    // The lane is an argument of the conversion back. It must be the 5 set above, or the byte
    // comparison fails.
    FlowEntryToRule(*entry, 5, back.get());
    QVERIFY(std::memcmp(static_cast<const void*>(back.get()), rule.get(), sizeof(IvsTrafficFlowStateRule)) == 0);
}

// Reads one buffer with several pairs of count and length. Both values limit the walk, and so does
// the real size of the buffer; the tightest of the three decides how many rules come back.
void TestIvsRecords::ruleBufferIsWalkedByHeaderSizes()
{
    // A cross-region rule, then a parking rule: the second starts where the first one's size ends.
    const uint32_t whole = 2 * 528 + 681624 + 341480;
    IvsAnalyseRule rules;
    rules.nRuleCount = 2;
    rules.nBufferLength = int32_t(whole);
    rules.buffer = BuildBuffer({{3, 681624}, {264, 341480}}, whole);
    QList<IvsStoredRule> read = ReadRuleBuffer(rules);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].nRuleType, 3);
    QCOMPARE(read[1].nRuleType, 264);
    QCOMPARE(read[1].stored.size(), 341480);
    // The first and last bytes both carry the second entry's fill value, so the copy starts and
    // ends exactly at that record.
    QCOMPARE(read[1].stored.at(0), char(2));
    QCOMPARE(read[1].stored.at(341479), char(2));
    QVERIFY(!read[1].SizeDiffers());

    // A count that announces more entries than the length holds yields the whole ones only.
    rules.nRuleCount = 5;
    QCOMPARE(ReadRuleBuffer(rules).size(), 2);
    // A length that cuts the second entry: only the first.
    rules.nBufferLength = int32_t(whole - 1);
    QCOMPARE(ReadRuleBuffer(rules).size(), 1);
    // A length beyond the buffer's own size is bounded by the buffer.
    rules.nBufferLength = int32_t(whole + 4096);
    QCOMPARE(ReadRuleBuffer(rules).size(), 2);
    // A short count stops the walk early.
    rules.nRuleCount = 1;
    QCOMPARE(ReadRuleBuffer(rules).size(), 1);
    rules.nRuleCount = 0;
    QVERIFY(ReadRuleBuffer(rules).isEmpty());
    FreeRuleBuffer(&rules);
}

// Separates the size a header declares, which moves the walk forward, from the size that belongs
// to the rule type, which ToRecord produces.
void TestIvsRecords::oddEntriesAreNeverReadBeyondThemselves()
{
    // A parking rule whose header says 100 bytes, a speed rule whose header says more than its type, then a
    // jam rule: each is stepped over by its header's size and copied only as far as it holds.
    const uint32_t length = 3 * 528 + 100 + 341400 + 341480;
    IvsAnalyseRule rules;
    rules.nRuleCount = 3;
    rules.nBufferLength = int32_t(length);
    rules.buffer = BuildBuffer({{264, 100}, {262, 341400}, {27, 341480}}, length);
    const QList<IvsStoredRule> read = ReadRuleBuffer(rules);
    QCOMPARE(read.size(), 3);

    QVERIFY(read[0].SizeDiffers());
    // The record gets the full size of its type: bytes 0 to 99 come from the buffer and the
    // remainder, up to 341479, is zero.
    IvsRuleRecord shortRecord = read[0].ToRecord();
    QCOMPARE(shortRecord.Size(), 341480u);
    QCOMPARE(shortRecord.Data()[99], uint8_t(1));
    QCOMPARE(shortRecord.Data()[100], uint8_t(0));
    QCOMPARE(shortRecord.Data()[341479], uint8_t(0));

    // The opposite case: 341400 stored bytes are cut to the type's 341316, which leaves out the
    // last 84.
    IvsRuleRecord longRecord = read[1].ToRecord();
    QCOMPARE(longRecord.Size(), 341316u);
    QCOMPARE(longRecord.Data()[341315], uint8_t(2));
    QCOMPARE(read[1].stored.size(), 341400);   // kept whole for writing back unchanged

    QCOMPARE(read[2].nRuleType, 27);
    // Fill value 3 shows that the walk reached the third record at the right place after two
    // entries of unusual size.
    QCOMPARE(read[2].ToRecord().Data()[0], uint8_t(3));

    // A type no table knows keeps its stored size.
    IvsStoredRule unknown;
    unknown.nRuleType = 9999;
    unknown.nStoredSize = 12;
    unknown.stored = QByteArray(12, 'x');
    QCOMPARE(unknown.ToRecord().Size(), 12u);
    QVERIFY(!unknown.SizeDiffers());
    FreeRuleBuffer(&rules);
}

// Writes three new rules to a buffer and reads them back. The order, the names and the bytes of
// the compared records must survive.
void TestIvsRecords::rulesAreWrittenBackWhole()
{
    const int before = IvsBufferRegistry::LiveCount();
    IvsNewRuleInfo info;
    info.strName = QStringLiteral("Rule1");
    IvsRuleRecord cross = CreateTrafficRule(IvsRuleEditor::TrafficEvent, 3, info);
    IvsRuleRecord flow = CreateTrafficRule(IvsRuleEditor::TrafficEvent, 281, info);
    info.strName = QStringLiteral("Rule2");
    IvsRuleRecord parking = CreateTrafficRule(IvsRuleEditor::TrafficEvent, 264, info);
    QVERIFY(!cross.IsNull() && !flow.IsNull() && !parking.IsNull());

    // Every rule given goes in, in order: a flow-state rule a page hands over is one it keeps in this list.
    IvsAnalyseRule rules;
    // Gives the record a buffer first, so that WriteRuleBuffer has one to replace; the last live
    // count shows that it was released.
    QVERIFY(PrepareRuleRead(&rules, kIvsRuleBufferSmall));
    QVERIFY(WriteRuleBuffer(&rules, {RuleToWrite(cross), RuleToWrite(flow), RuleToWrite(parking)}));
    QCOMPARE(rules.nRuleCount, 3);
    QCOMPARE(rules.nBufferLength, int32_t(3 * 528 + 681624 + flow.Size() + 341480));
    // The written buffer has exactly the announced length, with no spare room left from the one
    // prepared for reading.
    QCOMPARE(IvsBufferRegistry::Size(rules.buffer), uint32_t(rules.nBufferLength));
    const QList<IvsStoredRule> read = ReadRuleBuffer(rules);
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[1].nRuleType, 281);
    QVERIFY(read[1].stored == QByteArray(reinterpret_cast<const char*>(flow.Data()), int(flow.Size())));
    QCOMPARE(RuleName(read[2].ToRecord()), QStringLiteral("Rule2"));
    QVERIFY(read[0].stored == QByteArray(reinterpret_cast<const char*>(cross.Data()), int(cross.Size())));
    // The header's 520 bytes after the size are zero.
    const char* data = IvsBufferRegistry::Data(rules.buffer);
    // The type and the size take the first 8 bytes of the 528-byte header.
    QVERIFY(std::all_of(data + 8, data + 528, [](char c) { return c == 0; }));

    // None: count 0, length 0, no buffer.
    QVERIFY(WriteRuleBuffer(&rules, {}));
    QCOMPARE(rules.nRuleCount, 0);
    QCOMPARE(rules.nBufferLength, 0);
    QCOMPARE(rules.buffer, IvsBufferId(0));
    // Writing an empty list has already released the buffer, so no FreeRuleBuffer call is needed
    // here.
    QCOMPARE(IvsBufferRegistry::LiveCount(), before);
}

// Each column name is the byte offset, in hexadecimal, of the value it expects in the created
// record.
void TestIvsRecords::newParkingRuleDiffersByEditor_data()
{
    QTest::addColumn<IvsRuleEditor>("editor");
    QTest::addColumn<int>("at890");
    QTest::addColumn<int>("at894");
    QTest::addColumn<int>("at898");
    QTest::newRow("traffic event") << IvsRuleEditor::TrafficEvent << 0 << 10 << 0;
    QTest::newRow("IPC traffic") << IvsRuleEditor::IpcTraffic << 0 << 10 << 0;
    QTest::newRow("speed-dome traffic") << IvsRuleEditor::SpeedDomeTraffic << 0 << 10 << 0;
    QTest::newRow("multi-scene") << IvsRuleEditor::MultiScene << 30 << 60 << 0;
    QTest::newRow("intelligent-tracking parking") << IvsRuleEditor::IntelliTrackParking << 30 << 60 << 4;
    QTest::newRow("master-slave parking") << IvsRuleEditor::MasterSlaveParking << 30 << 60 << 0;
}

void TestIvsRecords::newParkingRuleDiffersByEditor()
{
    QFETCH(IvsRuleEditor, editor);
    QFETCH(int, at890);
    QFETCH(int, at894);
    QFETCH(int, at898);
    IvsSplitCaps split;
    // Offers a single split mode, 16, which is the value the linkage block is expected to carry
    // further down.
    split.nModeCount = 1;
    split.modes[0] = 16;
    IvsNewRuleInfo info;
    info.strName = QStringLiteral("Rule3");
    info.nScenePreset = 4;
    info.splitCaps = &split;
    IvsRuleRecord rule = CreateTrafficRule(editor, 264, info);
    QVERIFY(!rule.IsNull());
    QCOMPARE(rule.Size(), 341480u);
    const uint8_t* r = rule.Data();
    QCOMPARE(IntAt(r, 0x890), at890);
    QCOMPARE(IntAt(r, 0x894), at894);
    QCOMPARE(IntAt(r, 0x898), at898);
    QCOMPARE(IntAt(r, 0x888), 4);   // the scene's preset
    QCOMPARE(RuleName(rule), QStringLiteral("Rule3"));
    QVERIFY(RuleEnabled(rule));
    // The linkage block from InitRuleBuffer, then the week: the first section of each day enabled.
    QCOMPARE(IntAt(r, 0x89c + 0x78), 10);
    QCOMPARE(IntAt(r, 0x89c + 0xa0c), 16);
    // The week is a flat run of 70 sections, ten to a day, so index 0 opens the first day, index 1
    // is its second section and index 69 closes the last day.
    const auto* week = reinterpret_cast<const IvsTimeSection*>(r + 0x52d9c);
    QCOMPARE(week[0].nEnable, 1);
    QCOMPARE(week[1].nEnable, 0);
    QCOMPARE(week[69].nEndHour, 23);
    // A new rule has a region, but no points in it yet.
    QCOMPARE(RuleRegion(rule)->nPointCount, 0);
}

// Creates rules of many types from one shared info and checks the offsets at which their defaults
// differ. The same rule type can start with different values in different editors, so a changed
// default has to be checked for each editor separately.
void TestIvsRecords::newRulesCarryTheirEditorsDefaults()
{
    // These capabilities name rule type 19, yet the same info is passed for the other types too,
    // so the checks also show which rules pick up the object type and which leave it out.
    IvsRuleCaps caps;
    caps.nRuleType = 19;
    caps.nObjectTypeCount = 1;
    std::strcpy(caps.szObjectTypes[0], "Vehicle");
    caps.nDetectKindCount = 1;
    std::strcpy(caps.szDetectKinds[0], "Frozen");
    IvsNewRuleInfo info;
    info.ruleCaps = &caps;

    // TrafficJam: sensitivity byte 1 in the traffic event editor only.
    QCOMPARE(CreateTrafficRule(IvsRuleEditor::TrafficEvent, 27, info).Data()[0x81], uint8_t(1));
    IvsRuleRecord jam = CreateTrafficRule(IvsRuleEditor::SpeedDomeTraffic, 27, info);
    QCOMPARE(jam.Data()[0x81], uint8_t(0));
    QCOMPARE(IntAt(jam.Data(), 0x890), 2);
    QCOMPARE(IntAt(jam.Data(), 0x894), 10);
    QCOMPARE(IntAt(jam.Data(), 0x84), 0);   // no object type in the traffic editors
    // Speed rules.
    IvsRuleRecord over = CreateTrafficRule(IvsRuleEditor::IpcTraffic, 262, info);
    QCOMPARE(IntAt(over.Data(), 0x890), 120);
    QCOMPARE(IntAt(over.Data(), 0x898), 10);
    QCOMPARE(IntAt(CreateTrafficRule(IvsRuleEditor::IpcTraffic, 263, info).Data(), 0x894), 60);
    // Video abnormality: sensitivity, object type, the first detect kind's code.
    IvsRuleRecord abnormal = CreateTrafficRule(IvsRuleEditor::TrafficEvent, 19, info);
    QCOMPARE(abnormal.Data()[0x81], uint8_t(5));
    // One object type is counted at 0x84 and its name follows at 0x88. The jam rule above was
    // given the same capabilities and has a count of 0.
    QCOMPARE(IntAt(abnormal.Data(), 0x84), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(abnormal.Data() + 0x88)), QByteArray("Vehicle"));
    QCOMPARE(IntAt(abnormal.Data(), 0x88c), 1);
    QCOMPARE(abnormal.Data()[0x890], uint8_t(2));
    QCOMPARE(IntAt(abnormal.Data(), 0x8b0), 0xffff);
    // U-turn in the parking editor: its text, and the object type there.
    IvsRuleRecord uturn = CreateTrafficRule(IvsRuleEditor::IntelliTrackParking, 23, info);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(uturn.Data() + 0xa8c)), QByteArray("U-Turn"));
    QCOMPARE(IntAt(uturn.Data(), 0x84), 1);
    // The returned line points into the record itself, so a change made through it changes the
    // rule.
    QCOMPARE(RuleUturnLine(uturn, 2), reinterpret_cast<IvsPolygon*>(uturn.Data() + 0x9d8));
    // Retrograde: 10 at 0x53684 in the single-scene traffic editors only.
    QCOMPARE(IntAt(CreateTrafficRule(IvsRuleEditor::IpcTraffic, 258, info).Data(), 0x53684), 10);
    QCOMPARE(IntAt(CreateTrafficRule(IvsRuleEditor::MultiScene, 258, info).Data(), 0x53684), 0);
    // Flow state: preset and lane of its own layout.
    info.nScenePreset = 2;
    IvsRuleRecord flow = CreateTrafficRule(IvsRuleEditor::SpeedDomeTraffic, 281, info);
    // This layout keeps the preset at 0x84, where the other rules checked here keep their object
    // type count; the parking rule has its preset at 0x888. Code that reads by offset must
    // therefore look at the rule type first.
    QCOMPARE(IntAt(flow.Data(), 0x84), 2);
    // The setter is given only the record and has to find the lane within the layout of this type.
    SetRuleLane(flow, 6);
    QCOMPARE(flow.As<IvsTrafficFlowStateRule>()->nLane, 6);
    // The plate rule: zero but for its week.
    IvsRuleRecord plate = CreateTrafficRule(IvsRuleEditor::Plate, 2, info);
    QCOMPARE(plate.Size(), 681616u);
    QVERIFY(!RuleEnabled(plate));
    QCOMPARE(plate.As<IvsCrossLineDetectionRule>()->base.timeSections[0][0].nEnable, 1);
    // Types an editor does not create.
    QVERIFY(CreateTrafficRule(IvsRuleEditor::MultiScene, 262, info).IsNull());
    // Type 23 is known, as the parking editor created it above; whether it can be created depends
    // on the editor as well as the type. A refused type gives a null record.
    QVERIFY(CreateTrafficRule(IvsRuleEditor::IpcTraffic, 23, info).IsNull());
    QVERIFY(CreateTrafficRule(IvsRuleEditor::TrafficEvent, 4242, info).IsNull());
}

// The lookup compares whole names with regard to case and looks no further than the announced
// count.
void TestIvsRecords::sceneCapsMatchTheWholeName()
{
    auto caps = std::make_unique<IvsAnalyseCaps>();
    caps->nSceneCapsCount = 2;
    // Differs from the next name only in its first letter, so a match that ignored case would
    // return this entry, whose rule count is not 3.
    std::strcpy(caps->sceneCaps[0].szSceneType, "traffic");
    std::strcpy(caps->sceneCaps[1].szSceneType, "Traffic");
    caps->sceneCaps[1].nRuleCount = 3;
    std::strcpy(caps->sceneCaps[2].szSceneType, "Junction");   // past the count
    auto current = std::make_unique<IvsSceneCaps>();
    QVERIFY(FindSceneCaps(*caps, QStringLiteral("Traffic"), current.get()));
    QCOMPARE(current->nRuleCount, 3);
    // A marker value: the two failed lookups that follow must leave the output record untouched.
    current->nRuleCount = 9;
    QVERIFY(!FindSceneCaps(*caps, QStringLiteral("Traff"), current.get()));
    QVERIFY(!FindSceneCaps(*caps, QByteArray("Junction"), current.get()));
    QCOMPARE(current->nRuleCount, 9);   // left as it was
    QCOMPARE(FindSceneCapsIndex(*caps, "traffic"), 0);

    caps->sceneCaps[1].rules[0].nRuleType = 27;
    caps->sceneCaps[1].rules[2].nRuleType = 262;
    caps->sceneCaps[1].rules[3].nRuleType = 264;   // past the rule count
    // The result is the index within the scene's rules; -1 means that no rule within the count has
    // the type.
    QCOMPARE(FindRuleCapsIndex(caps->sceneCaps[1], 262), 2);
    QCOMPARE(FindRuleCapsIndex(caps->sceneCaps[1], 264), -1);
}

// The expected field is 16 bytes of UTF-8, padded with zeros. Text that is too long is cut before
// the first character that does not fit completely.
void TestIvsRecords::laneNamesAreCutAtACharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field");
    const QString seven = QString::fromUtf8("北京上海广州深");   // 7 characters, 21 bytes
    QTest::newRow("short") << QStringLiteral("North") << QByteArray("North", 5).leftJustified(16, '\0');
    QTest::newRow("16 bytes fill the field") << QStringLiteral("NorthboundXXXXXX")
                                             << QByteArray("NorthboundXXXXXX");
    // Five characters take 15 bytes and a sixth would end at byte 18, so the last byte of the
    // field stays zero.
    QTest::newRow("seven 3-byte characters keep five")
        << seven << seven.left(5).toUtf8().leftJustified(16, '\0');
    // Fourteen letters and one 3-byte character come to 17 bytes, one too many, so the whole
    // character goes and two zero bytes remain.
    QTest::newRow("a character across byte 16 is left out")
        << QString::fromUtf8("abcdefghijklmn京") << QByteArray("abcdefghijklmn").leftJustified(16, '\0');
    QTest::newRow("empty") << QString() << QByteArray(16, '\0');
}

void TestIvsRecords::laneNamesAreCutAtACharacter()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    char bytes[20];
    // Fills the four bytes behind the field with a non-zero guard, and also makes sure that zeros
    // found inside the field were written by WriteLaneName.
    std::memset(bytes, 0x7f, sizeof bytes);
    WriteLaneName(name, bytes);
    QCOMPARE(QByteArray(bytes, 16), field);
    QCOMPARE(bytes[16], char(0x7f));   // never past the field
    // A name of exactly 16 bytes has no terminating zero, so the reader must stop at the field
    // size; reading on would pick up the guard bytes.
    QCOMPARE(ReadLaneName(bytes), QString::fromUtf8(field.constData(), int(qstrnlen(field.constData(), 16))));
}

void TestIvsRecords::plateHintsAreTheProvinces()
{
    const QStringList& hints = IvsPlateHints();
    QCOMPARE(hints.size(), kIvsPlateHintCount);
    QCOMPARE(hints.first(), QString::fromUtf8("京"));
    QCOMPARE(hints.at(18), QString::fromUtf8("粤"));
    QCOMPARE(hints.last(), QString::fromUtf8("新"));
    // These are the three UTF-8 bytes of the character, so this check needs a local 8-bit encoding
    // that is UTF-8.
    QCOMPARE(hints.first().toLocal8Bit(), QByteArray("\xe4\xba\xac"));
    QCOMPARE(IvsPlateHintIndex(QString::fromUtf8("沪")), 1);
    // Text that is not among the hints gives -1, while a known hint gives its position in the
    // list.
    QCOMPARE(IvsPlateHintIndex(QStringLiteral("A")), -1);
}

// A period whose end is earlier than its start runs over midnight. Periods may touch but not
// overlap, and one that starts where it ends has its own result.
void TestIvsRecords::dayAndNightPeriods_data()
{
    QTest::addColumn<int>("dayStart");
    QTest::addColumn<int>("dayEnd");
    QTest::addColumn<int>("nightStart");
    QTest::addColumn<int>("nightEnd");
    QTest::addColumn<DayNightCheck>("result");
    const auto m = [](int h, int mi) { return DayMinutes(h, mi); };
    QTest::newRow("06-18 / 18-06") << m(6, 0) << m(18, 0) << m(18, 0) << m(6, 0) << DayNightCheck::Valid;
    // The day lasts until 18:00 and the night begins at 17:00, so they share an hour.
    QTest::newRow("06-18 / 17-05") << m(6, 0) << m(18, 0) << m(17, 0) << m(5, 0) << DayNightCheck::Intersect;
    // Two periods that both run over midnight have midnight in common, so they intersect whatever
    // their other times are.
    QTest::newRow("both wrap") << m(20, 0) << m(4, 0) << m(22, 0) << m(2, 0) << DayNightCheck::Intersect;
    QTest::newRow("06-18:30 / 18-06") << m(6, 0) << m(18, 30) << m(18, 0) << m(6, 0) << DayNightCheck::Intersect;
    QTest::newRow("day starts where it ends") << m(20, 0) << m(20, 0) << m(1, 0) << m(2, 0)
                                              << DayNightCheck::SameStartEnd;
    QTest::newRow("night starts where it ends") << m(9, 0) << m(16, 0) << m(3, 30) << m(3, 30)
                                                << DayNightCheck::SameStartEnd;
    QTest::newRow("09-16 / 16-09 touch") << m(9, 0) << m(16, 0) << m(16, 0) << m(9, 0) << DayNightCheck::Valid;
    QTest::newRow("22-06 / 06-22") << m(22, 0) << m(6, 0) << m(6, 0) << m(22, 0) << DayNightCheck::Valid;
    // The day begins at 22:00, before the night has ended at 23:00; the gap between 06:00 and
    // 07:00 does not make up for that.
    QTest::newRow("22-06 / 07-23") << m(22, 0) << m(6, 0) << m(7, 0) << m(23, 0) << DayNightCheck::Intersect;
    QTest::newRow("neither wraps, apart") << m(9, 0) << m(16, 0) << m(17, 0) << m(23, 30) << DayNightCheck::Valid;
    // The night ends at 09:00, exactly when the day starts, which counts as touching.
    QTest::newRow("neither wraps, night first") << m(9, 0) << m(16, 0) << m(1, 0) << m(9, 0)
                                                << DayNightCheck::Valid;
    QTest::newRow("neither wraps, overlap") << m(9, 0) << m(16, 0) << m(15, 30) << m(23, 0)
                                            << DayNightCheck::Intersect;
}

void TestIvsRecords::dayAndNightPeriods()
{
    QFETCH(int, dayStart);
    QFETCH(int, dayEnd);
    QFETCH(int, nightStart);
    QFETCH(int, nightEnd);
    QFETCH(DayNightCheck, result);
    QCOMPARE(CheckDayNightPeriods(dayStart, dayEnd, nightStart, nightEnd), result);
    // The message is empty for a valid pair and must have text for either of the other results.
    QCOMPARE(DayNightCheckMessage(result).isEmpty(), result == DayNightCheck::Valid);
}

// Runs the tests with a core application only, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestIvsRecords)
#include "tst_ivsrecords.moc"
