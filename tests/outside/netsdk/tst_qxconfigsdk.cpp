/*
 * Checks CfgSdk_PacketData and CfgSdk_ParseData, which turn fixed-layout analysis records into
 * JSON texts and back. Builder functions return a Held that owns a record's bytes and the registry
 * buffers its lists refer to by id; for each configuration one builder makes a filled record and
 * another an empty one prepared for reading. Cases() ties both to the configuration's name, and
 * the tests pack, parse and pack again, then compare bytes or texts. Further tests cover full
 * capacities, refusals, bytes a text must leave alone and the life of registry ids. A record
 * refers to its buffers by id, so its Held has to outlive each call that uses it.
 */
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsanalysesource.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsfacerecords.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivstrafficflow.h"
#include "netsdk/qxconfigsdk.h"
#include "netsdk/qxnetsdk.h"

namespace {

// A record as the callers hold it: its bytes on the heap and the registry buffers its lists use.
struct Held
{
    // On the heap, so that moving a Held out of a builder leaves the record at its address.
    std::unique_ptr<char[]> bytes;
    uint32_t size = 0;
    // Owns what the ids in the record refer to; when the Held goes, the buffers are freed and the
    // ids find nothing. The vector may move its elements when it grows, which keeps their ids.
    std::vector<IvsOwnedBuffer> buffers;

    // The trailing parentheses zero the bytes, so padding and unset fields are equal in two
    // records and memcmp can compare them whole. Size 0 still allocates one byte, while size
    // itself stays 0.
    explicit Held(uint32_t n) : bytes(new char[n ? n : 1]()), size(n) {}
    // Nothing checks that T fits, so the Held must have been made with at least sizeof(T) bytes.
    // The method is const but returns a writable pointer, which is why the tests can parse into a
    // const Held.
    template <typename T>
    T* As() const
    {
        return reinterpret_cast<T*>(bytes.get());
    }
    // Gives a list a new buffer of capacity entries, as a reader does before a read.
    void Give(IvsListRef* list, int capacity, size_t entrySize)
    {
        // The list gets the new buffer's id and counts no entry as filled. A builder that writes
        // entries sets nFilled itself afterwards.
        buffers.emplace_back(uint32_t(capacity * entrySize));
        list->nCapacity = capacity;
        list->nFilled = 0;
        list->buffer = buffers.back().Id();
    }
    // Looks the id up at each call, so the pointer is good while the buffer lives. Entry types are
    // not checked against the size given to Give.
    template <typename T>
    T* Entries(const IvsListRef& list) const
    {
        return reinterpret_cast<T*>(IvsBufferRegistry::Data(list.buffer));
    }
};

// The width comes from the array type. A text of exactly N bytes is stored without a terminating
// zero, which FillLane uses on purpose.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

// Spreads points that differ in both coordinates, so that a swapped, shifted or lost point shows.
// With seed 10 the third point is (10 + 2 * 37, 8191 - 10 - 2 * 11) = (84, 8159). The caller's
// array must hold n points.
void Points(IvsPoint* points, int32_t* count, int n, int seed)
{
    for (int i = 0; i < n; ++i)
        points[i] = IvsPoint{seed + i * 37, 8191 - seed - i * 11};
    *count = n;
}

// A refusal comes back as an empty array, which no accepted record gives, as each text has at
// least its outer object. A smaller bufferSize lets a test probe the limit.
QByteArray Pack(const char* name, const Held& held, uint32_t bufferSize = kCfgSdkConfigTextSize)
{
    std::vector<char> buffer(bufferSize);
    if (!CfgSdk_PacketData(name, held.bytes.get(), held.size, buffer.data(), bufferSize))
        return QByteArray();
    return QByteArray(buffer.data());
}

// Writes into the record through a const Held. List entries go to the registry buffers whose ids
// the reader has put there.
bool Parse(const char* name, const QByteArray& text, const Held& held)
{
    return CfgSdk_ParseData(name, text.constData(), held.bytes.get(), held.size, nullptr) != 0;
}

// --- the records each test builds ----------------------------------------------------------------------
// Writers fill the fields the format names; readers are prepared as the library prepares a read.

Held AnalyseCaps()
{
    Held held(sizeof(IvsAnalyseCaps));
    auto* caps = held.As<IvsAnalyseCaps>();
    caps->nSceneTypeCount = 2;
    Put(caps->szSceneTypes[0], "Normal");
    Put(caps->szSceneTypes[1], "Traffic");
    caps->nMaxRulesPerScene = 10;
    caps->nMaxLinePoints = 20;
    caps->nMaxRegionPoints = 16;
    caps->byFilterCaps = 1;
    caps->nMaxExcludeRegions = 10;
    caps->nTimeSectionsPerDay = 6;
    caps->nSceneCapsCount = 2;
    for (int s = 0; s < 2; ++s) {
        IvsSceneCaps& scene = caps->sceneCaps[s];
        Put(scene.szSceneType, s ? "Traffic" : "Normal");
        scene.nRuleCount = 3;
        for (int r = 0; r < 3; ++r) {
            IvsRuleCaps& rule = scene.rules[r];
            // The first scene gets types 2, 3 and 4, the second 264, 265 and 266, so mixing up the
            // scenes would be noticed.
            rule.nRuleType = s ? 264 + r : 2 + r;
            rule.nObjectTypeCount = 2;
            Put(rule.szObjectTypes[0], "Human");
            Put(rule.szObjectTypes[1], "Vehicle");
            rule.nActionCount = 1;
            Put(rule.szActions[0], "Cross");
            // The three rules get 0, 1 and 2 kinds, so that an empty list, a single entry and a
            // longer list all pass through the text.
            rule.nDetectKindCount = r;
            for (int k = 0; k < r; ++k)
                Put(rule.szDetectKinds[k], k ? "Cover" : "Loss");
            rule.nFaceTypeCount = 1;
            Put(rule.szFaceTypes[0], "Face");
            rule.nTriggerPosition = r % 2;
        }
        scene.nObjectTypeCount = 1;
        Put(scene.szObjectTypes[0], "Human");
        scene.bAntiDisturbance = 1;
        scene.bMetricMeasure = 1;
        scene.bCalibratedPixelMeasure = uint8_t(s);
        scene.bDetectBalance = 1;
        scene.bJitter = 1;
        scene.bDejitter = uint8_t(s);
        scene.nMaxCalibrateAreas = 3;
        // The first scene has no sub-scene type and the second has one; the empty name stored for
        // the first leaves its field zero.
        scene.nSubSceneTypeCount = s;
        Put(scene.szSubSceneTypes[0], s ? "Junction" : "");
    }
    return held;
}

Held EventHandlerCaps(int words)
{
    Held held(uint32_t(words * 4));
    // 7 leaves 1 when divided by 3, so the words run 0, 1, 2, 0, 1, 2 and neighbours differ: two
    // exchanged fields would not go unnoticed.
    for (int i = 0; i < words; ++i)
        held.As<int32_t>()[i] = (i * 7) % 3;
    return held;
}

Held MasterSlaveCaps()
{
    Held held(sizeof(IvsMasterSlaveCaps));
    auto* caps = held.As<IvsMasterSlaveCaps>();
    // The reader in Cases() sets the same size beforehand; otherwise the byte comparison of the
    // two records would fail on this field.
    caps->nSize = sizeof(IvsMasterSlaveCaps);
    // Gaps are left between the modes set, so each one has to come back at its own index.
    caps->trackModes[0] = caps->trackModes[2] = caps->trackModes[5] = 1;
    caps->nCameraCount = 2;
    Put(caps->cameras[0].szType, "CamA");
    Put(caps->cameras[0].szSecond, "Normal");
    Put(caps->cameras[1].szType, "CamA");
    Put(caps->cameras[1].szSecond, "Traffic");
    caps->nDomeCount = 1;
    Put(caps->domes[0].szType, "DomeZ");
    return held;
}

// The record of those queries whose whole answer is one number.
Held OneInt(int32_t value)
{
    Held held(4);
    *held.As<int32_t>() = value;
    return held;
}

void FillLane(IvsLane* lane, int no)
{
    lane->nLaneNo = no;
    // The lane number goes into the seed, so the lanes of a scene have different lines. Left and
    // right also differ in length, 3 points against 2.
    Points(lane->leftLine, &lane->nLeftLineCount, 3, 10 + no);
    Points(lane->rightLine, &lane->nRightLineCount, 2, 900 + no);
    lane->nLeftLineType = 1;
    lane->nRightLineType = 3;
    lane->bHasDirection = 1;
    lane->nDirectionCount = 2;
    Put(lane->szDirections[0], "Straight");
    Put(lane->szDirections[1], "U-Turn");
    lane->bPlateLane = 1;
    Points(lane->preLine, &lane->nPreLineCount, 2, 4000);
    lane->nDriveDirection = 1;
    Put(lane->szUpGoing, "NorthboundXXXXXX");   // 16 bytes: fills the field, no terminating zero
    Put(lane->szDownGoing, "South");
}

void FillArea(IvsCalibrateArea* area, int seed)
{
    Points(area->points, &area->nPointCount, 4, seed);
    area->nStaffCount = 2;
    area->staffs[0] = IvsStaff{1, 2, 3, 4, 2.5f, 2};
    // A staff at the origin whose value 0.06 has no exact binary form. The text needs enough
    // digits to give back the same float.
    area->staffs[1] = IvsStaff{0, 0, 0, 0, 0.06f, 1};
    area->nSaved = 1;
}

Held AnalyseGlobal()
{
    Held held(sizeof(IvsAnalyseGlobal));
    auto* g = held.As<IvsAnalyseGlobal>();
    Put(g->szSceneType, "Traffic");
    g->dCameraHeight = 6.25;
    g->nNearDistance = 1050;
    g->nFarDistance = 5000;
    Put(g->szSubSceneType, "Junction");
    g->nLaneCount = 2;
    FillLane(&g->lanes[0], 0);
    FillLane(&g->lanes[1], 1);
    g->nPlateHintFlag = 1;
    Put(g->szPlateHint, "\xe4\xba\xac");
    g->nCalibrateAreaCount = 1;
    FillArea(&g->calibrateAreas[0], 100);
    g->nJitter = 10;
    g->nDejitter = 1;
    g->bJitterValid = 1;
    g->bDejitterValid = 1;
    g->dayPeriod = IvsTimePeriod{9, 0, 0, 16, 0, 0};
    // The night runs over midnight, from 20:30 to 4:00. An end before the start must be carried as
    // it is.
    g->nightPeriod = IvsTimePeriod{20, 30, 0, 4, 0, 0};
    g->nSwitchMode = 2;
    g->nFurtherSceneCount = 2;
    for (int s = 0; s < 2; ++s) {
        IvsFurtherScene& scene = g->furtherScenes[s];
        Put(scene.szSceneType, "Traffic");
        scene.nPlateHintFlag = 1;
        Put(scene.szPlateHint, "A");
        // The first further scene has one lane and the second has two, so each count has to come
        // from its own scene.
        scene.nLaneCount = s + 1;
        for (int l = 0; l <= s; ++l)
            FillLane(&scene.lanes[l], l);
    }
    // A writer sets both counts of a list to the number it sends.
    held.Give(&g->dayNightList, 2, sizeof(IvsDayNightEntry));
    g->dayNightList.nFilled = 2;
    auto* dayNight = held.Entries<IvsDayNightEntry>(g->dayNightList);
    // One entry sets just its day and the other just its night; the remaining periods stay zero
    // and still have to return at the right index.
    dayNight[0].day = IvsTimePeriod{8, 0, 0, 17, 30, 0};
    dayNight[1].night = IvsTimePeriod{21, 0, 0, 5, 0, 0};
    // The buffer holds exactly one entry. unpackableRecordsAreRefused relies on this when it
    // raises the capacity to 2.
    held.Give(&g->calibrationList, 1, sizeof(IvsSceneCalibration));
    g->calibrationList.nFilled = 1;
    auto* calibration = held.Entries<IvsSceneCalibration>(g->calibrationList);
    calibration[0].nAreaCount = 1;
    FillArea(&calibration[0].areas[0], 300);
    return held;
}

// Gives both lists their largest capacity, so any text within the limits fits. These capacities
// differ from the writer's 2 and 1, which is why AsWriter has to run before such a record is
// packed again.
Held AnalyseGlobalReader()
{
    Held held(sizeof(IvsAnalyseGlobal));
    auto* g = held.As<IvsAnalyseGlobal>();
    held.Give(&g->dayNightList, kIvsMaxListedScenes, sizeof(IvsDayNightEntry));
    held.Give(&g->calibrationList, kIvsMaxListedScenes, sizeof(IvsSceneCalibration));
    return held;
}

// Two modules that differ in their region seed and preset. The record has no registry lists, so
// each byte set here has to return exactly.
Held AnalyseModule()
{
    Held held(sizeof(IvsAnalyseModule));
    auto* config = held.As<IvsAnalyseModule>();
    config->nModuleCount = 2;
    for (int i = 0; i < 2; ++i) {
        IvsAnalyseModuleEntry& m = config->modules[i];
        Put(m.szObjectType, "Unknown");
        m.bySensitivity = 5;
        m.byFilterType = 1;
        m.byFilterMode = 2;
        Points(m.detectRegion.points, &m.detectRegion.nPointCount, 4, 1 + i);
        m.wFilterFlag = 1;
        std::memset(m.byFilterSwitches, 1, 4);
        m.fBaseWidth = 123.25f;
        m.fBaseHeight = 0.1f;
        // Copies eight bytes starting at the width, that is the two floats fBaseWidth and
        // fBaseHeight lying side by side. The copy is part of the byte comparison like any other
        // field.
        std::memcpy(m.baseSizeCopy, &m.fBaseWidth, 8);
        m.nExcludeRegionCount = 2;
        Points(m.excludeRegions[0].points, &m.excludeRegions[0].nPointCount, 3, 50);
        Points(m.excludeRegions[1].points, &m.excludeRegions[1].nPointCount, 5, 60);
        m.nReferSizeCount = 2;
        m.referSizes[0] = IvsReferSize{400, 400, 1.0f};
        // 1/3, like the 0.1 above, is rounded in a float, so this entry tests that numbers are
        // written with enough digits.
        m.referSizes[1] = IvsReferSize{800, 600, 1.0f / 3.0f};
        m.nDetectBalance = 2;
        // The first and the last byte of the block are marked, so a copy that starts late or stops
        // early is caught.
        m.filterExtra[0] = 7;
        m.filterExtra[sizeof m.filterExtra - 1] = 9;
        m.filterGap[2] = 3;
        m.bAntiDisturbance = 1;
        m.bDetectBalanceValid = 1;
        m.bAccuracyValid = 1;
        m.byAccuracy = 7;
        m.bFaceSizeFilter = 1;
        m.faceSizeCenter = IvsPoint{4096, 2048};
        m.fMinFaceWidth = 64.5f;
        m.fMinFaceHeight = 70.25f;
        m.fMaxFaceWidth = 800;
        m.fMaxFaceHeight = 900;
        m.fFaceSizeScale = 1.0f;
        m.nPreset = i + 1;
        m.bPlateModeValid = 1;
        m.nPlateMode = 1;
    }
    return held;
}

// A rule buffer of two rules of different types; the type records carry a few bytes each.
Held AnalyseRule()
{
    Held held(sizeof(IvsAnalyseRule));
    auto* rule = held.As<IvsAnalyseRule>();
    // The buffer is header, record, header, record with no gaps. Each header gives the size of the
    // record behind it, and the next header is found from that alone.
    const uint32_t first = 681624;
    const uint32_t second = 341480;
    const uint32_t length = 2 * sizeof(IvsRuleHeader) + first + second;
    held.buffers.emplace_back(length);
    char* bytes = held.buffers.back().Data();
    IvsRuleHeader header;
    header.nRuleType = 3;
    header.nRecordSize = int32_t(first);
    std::memcpy(bytes, &header, sizeof header);
    auto* cross = reinterpret_cast<IvsCrossRegionDetectionRule*>(bytes + sizeof header);
    std::strcpy(cross->base.head.szName, "Rule1");
    cross->base.head.bEnable = 1;
    cross->base.eventHandler.nRecordLatch = 10;
    // The last byte of the first record. It shows that a long run of zeros before it does not end
    // the record early.
    bytes[sizeof header + first - 1] = 42;
    header.nRuleType = 264;
    header.nRecordSize = int32_t(second);
    char* next = bytes + sizeof header + first;
    std::memcpy(next, &header, sizeof header);
    std::strcpy(next + sizeof header, "Rule2");
    reinterpret_cast<IvsTrafficParkingRule*>(next + sizeof header)->nParam1 = 30;
    rule->nRuleCount = 2;
    rule->buffer = held.buffers.back().Id();
    // For a writer this is the number of bytes in use. A reader puts the full size of its buffer
    // here instead, and a parse leaves that as it is.
    rule->nBufferLength = int32_t(length);
    return held;
}

// The rule count starts at 0 and is set by the parse. The length can be chosen, so that tests can
// offer a buffer that fits exactly or is one byte short.
Held AnalyseRuleReader(uint32_t length = kIvsRuleBufferSmall)
{
    Held held(sizeof(IvsAnalyseRule));
    held.buffers.emplace_back(length);
    held.As<IvsAnalyseRule>()->buffer = held.buffers.back().Id();
    held.As<IvsAnalyseRule>()->nBufferLength = int32_t(length);
    return held;
}

Held AnalyseCalibrate()
{
    Held held(sizeof(IvsAnalyseCalibrate));
    auto* list = held.As<IvsAnalyseCalibrate>();
    // The whole record is one list, so it can be passed to Give itself.
    held.Give(list, 2, sizeof(IvsPlateCalibration));
    list->nFilled = 2;
    auto* entries = held.Entries<IvsPlateCalibration>(*list);
    for (int i = 0; i < 2; ++i) {
        entries[i].nSceneIndex = i;
        entries[i].nPreset = i + 3;
        entries[i].nValid = entries[i].nShapeValid = 1;
        Points(entries[i].points, &entries[i].nPointCount, 4, 70 + i);
        // The middle position stays 0 and the last is negative, so both a zero and a sign have to
        // survive.
        entries[i].domePosition[0] = 100 + i;
        entries[i].domePosition[2] = -5;
    }
    return held;
}

Held AnalyseCalibrateReader()
{
    Held held(sizeof(IvsAnalyseCalibrate));
    held.Give(held.As<IvsAnalyseCalibrate>(), kIvsMaxPlateCalibrations, sizeof(IvsPlateCalibration));
    return held;
}

// The position counts through the inline and the overflow entries together, 0 to 23. The name is
// the same for all; enable, preset and parameter follow from the position.
void FillFlow(IvsTrafficFlowEntry* e, int position)
{
    e->bInUse = 1;
    e->bEnable = uint8_t(position % 2);
    Put(e->szName, "Flow");
    // Eight positions share a preset: 0 to 7 give 0, 8 to 15 give 1 and 16 to 23 give 2.
    e->nPreset = position / 8;
    e->nFlowParam = 60 + position;
    e->flowParams[3] = 5;
    // The first section of each day covers the whole day; the others stay zero and disabled.
    for (auto& day : e->timeSections)
        day[0] = IvsTimeSection{1, 0, 0, 0, 23, 59, 59};
    // Two numbers are set by their byte offsets, one near the start of the event-handler block and
    // one much further in, to show that the block travels beyond its first fields.
    reinterpret_cast<int32_t*>(e->eventHandler + 0x78)[0] = 10;
    reinterpret_cast<int32_t*>(e->eventHandler + 0x9f4)[0] = 5;
}

Held TrafficFlow()
{
    Held held(sizeof(IvsTrafficFlowStat));
    auto* stat = held.As<IvsTrafficFlowStat>();
    stat->nInlineCount = kIvsInlineFlowEntries;
    FillFlow(&stat->entries[0], 0);
    FillFlow(&stat->entries[7], 7);   // positions 1..6 unused: zero entries keep their places
    held.Give(&stat->overflow, 2, sizeof(IvsTrafficFlowEntry));
    stat->overflow.nFilled = 2;
    // Overflow index 1 is position 9, as eight inline entries come before the overflow. Index 0
    // stays zero though nFilled counts it, so an empty entry has to keep its place in the list as
    // well.
    FillFlow(&held.Entries<IvsTrafficFlowEntry>(stat->overflow)[1], 9);
    return held;
}

// Only the overflow list needs preparing. The inline entries are part of the record and start out
// zero.
Held TrafficFlowReader()
{
    Held held(sizeof(IvsTrafficFlowStat));
    held.Give(&held.As<IvsTrafficFlowStat>()->overflow, kIvsOverflowFlowEntries, sizeof(IvsTrafficFlowEntry));
    return held;
}

Held IntelliTrackReader()
{
    Held held(sizeof(IvsIntelliTrackScene));
    auto* scene = held.As<IvsIntelliTrackScene>();
    *scene = IvsIntelliTrackScene();
    // These two sizes are set by whoever prepares the record. IntelliTrack builds on this reader,
    // so both sides hold the same values and the byte comparison is not upset.
    scene->nSingleSize = 12;
    scene->nPartSize = 16;
    return held;
}

Held IntelliTrack()
{
    // Starts from the reader's record, so the defaults and the sizes are the same on both sides
    // and just the fields below differ before the parse.
    Held held = IntelliTrackReader();
    auto* scene = held.As<IvsIntelliTrackScene>();
    scene->bEnable = 1;
    Put(scene->szCategory, "MultiScene");
    scene->nSinglePreset = 2;
    scene->nTourPointCount = 2;
    scene->tourPoints[0].nPreset = 1;
    scene->tourPoints[0].nStayTime = 10;
    scene->tourPoints[1].nPreset = 3;
    scene->tourPoints[1].nStayTime = 1440;
    scene->nSceneCount = 3;
    for (int i = 0; i < 3; ++i) {
        scene->scenes[i].nPreset = i + 1;
        Put(scene->scenes[i].szName, i ? "Bridge" : "Gate");
    }
    return held;
}

Held MasterSlaveGlobal()
{
    // The default-constructed value assigned below brings in the type's own defaults; the reader
    // in Cases() does the same, since the two records are compared byte for byte.
    Held held(sizeof(IvsMasterSlaveGlobal));
    auto* g = held.As<IvsMasterSlaveGlobal>();
    *g = IvsMasterSlaveGlobal();
    g->fPollTrackTime = 8.5f;
    g->fSelectPointTrackTime = 3600;
    g->nZoomType = 2;
    g->nTrackMode = 5;
    g->nCameraCount = 1;
    Put(g->cameras[0].szType, "CamA");
    Put(g->cameras[0].szSecond, "Normal");
    g->nDomeCount = 1;
    Put(g->domes[0].szType, "DomeZ");
    g->nTrackZoomLevel = -5;
    return held;
}

void FillDevice(IvsRemoteDevice* d, int i)
{
    d->bEnable = 1;
    Put(d->szName, i ? "Gate" : "Yard");
    Put(d->szIp, "10.1.1.5");
    d->nPort = 37777 + i;
    Put(d->szUser, "admin");
    Put(d->szPassword, "secret");
    d->nVideoChannelCount = 4;
}

// The record is an array without a count field: the number of devices follows from its size. A
// reader made for 3 therefore refuses a text with 4.
Held RemoteDevices(int count)
{
    Held held(uint32_t(count * sizeof(IvsRemoteDevice)));
    auto* devices = held.As<IvsRemoteDevice>();
    for (int i = 0; i < count; ++i) {
        devices[i] = IvsRemoteDevice();
        // Each device has its own buffer for one video input. Nothing is filled yet, so a device
        // that sets no input writes an empty list.
        held.Give(&devices[i].videoInputs, 1, sizeof(IvsVideoInput));
    }
    return held;
}

Held RemoteDevicesWritten()
{
    Held held = RemoteDevices(3);
    auto* devices = held.As<IvsRemoteDevice>();
    // The three devices share most log-in values and differ in their port, 37777 to 37779. The
    // fields set below belong to one device each, so a value landing in the wrong device changes
    // the text.
    for (int i = 0; i < 3; ++i)
        FillDevice(&devices[i], i);
    Put(devices[2].szDeviceId, "1000$1$0");
    Put(devices[2].szVendor, "Vendor");
    // What the remote device editor sets beside the log-in.
    Put(devices[1].szProtocol, "GB2818");
    Put(devices[1].szDeviceClass, "NVR");
    Put(devices[1].szAddress, "Dock north");
    devices[1].nDefinition = 1;
    devices[1].bGB28181 = 1;
    devices[1].nLocalPort = 5070;
    Put(devices[1].szDeviceNumber, "3402");
    // Only this device has an input. The other two keep a capacity of 1 with nothing filled, which
    // tells the two counts apart.
    devices[2].videoInputs.nFilled = 1;
    IvsVideoInput& input = held.Entries<IvsVideoInput>(devices[2].videoInputs)[0];
    input.bEnable = 1;
    // The percent and ampersand signs have to pass through the text unchanged; a layer that
    // unescapes URLs would alter the address.
    Put(input.szMainStreamUrl, "rtsp://10.0.0.1:9090/trel/monitor/param?cameraid=1000%245&substream=1&trackID=701");
    return held;
}

// The device inside the source has a list of its own, so it needs a buffer before a parse, just as
// in RemoteDevices.
Held SourceReader()
{
    Held held(sizeof(IvsAnalyseSource));
    auto* s = held.As<IvsAnalyseSource>();
    *s = IvsAnalyseSource();
    held.Give(&s->device.videoInputs, 1, sizeof(IvsVideoInput));
    return held;
}

Held Source()
{
    Held held = SourceReader();
    auto* s = held.As<IvsAnalyseSource>();
    s->bEnable = 1;
    s->nSourceChannel = 2;
    s->nStreamType = 2;
    Put(s->szRemoteDevice, "Gate");
    s->bDeviceInfo = 1;
    FillDevice(&s->device, 1);
    s->device.videoInputs.nFilled = 1;
    Put(held.Entries<IvsVideoInput>(s->device.videoInputs)[0].szExtraStreamUrl, "rtsp://x/substream=2&trackID=701");
    // The path holds single backslashes, which JSON has to escape when packing and restore when
    // parsing.
    Put(s->szFilePath, "D:\\rec\\clip1");
    s->nFileType = 1;
    return held;
}

// One configuration name with what is needed to test it. The builders are functions, so each test
// gets new records and cannot see another's changes.
struct Case
{
    const char* name;
    std::function<Held()> writer;
    std::function<Held()> reader;
    // Tells which text size applies: the query size for true, the configuration size for false.
    bool query;
    bool listFree;   // no registry lists: the parsed record must equal the written one byte for byte
};

const std::vector<Case>& Cases()
{
    // Built once, at the first call. The row index of the identity test and the name lookup of the
    // capacity test both go through this one table.
    static const std::vector<Case> cases = {
        {"devVideoAnalyse.getCaps", AnalyseCaps, [] { return Held(sizeof(IvsAnalyseCaps)); }, true, true},
        {"capsManager.get&EventManagerEventHandler", [] { return EventHandlerCaps(10); },
         [] { return Held(40); }, true, true},
        {"eventManager.getCaps", [] { return EventHandlerCaps(29); }, [] { return Held(116); }, true, true},
        {"capsManager.get&MasterSlaveTracker", MasterSlaveCaps,
         [] {
             Held held(sizeof(IvsMasterSlaveCaps));
             // The same size the writer puts into its record; see MasterSlaveCaps.
             held.As<IvsMasterSlaveCaps>()->nSize = sizeof(IvsMasterSlaveCaps);
             return held;
         },
         true, true},
        {"intelli.getCaps.AnalyseMode", [] { return OneInt(2); }, [] { return Held(4); }, true, true},
        {"devVideoAnalyse.factory.getCollect", [] { return OneInt(8); }, [] { return Held(4); }, true, true},
        {"intelli.getVideoAnalyseDeviceChannels", [] { return OneInt(4); }, [] { return Held(4); }, true, true},
        {"VideoAnalyseGlobal", AnalyseGlobal, AnalyseGlobalReader, false, false},
        {"VideoAnalyseModule", AnalyseModule, [] { return Held(sizeof(IvsAnalyseModule)); }, false, true},
        {"VideoAnalyseRule", AnalyseRule, [] { return AnalyseRuleReader(); }, false, false},
        {"VideoAnalyseCalibrate", AnalyseCalibrate, AnalyseCalibrateReader, false, false},
        {"TrafficFlowStat", TrafficFlow, TrafficFlowReader, false, false},
        {"IntelliTrackScene", IntelliTrack, IntelliTrackReader, false, true},
        {"MasterSlaveTrackerGlobal", MasterSlaveGlobal,
         [] {
             Held held(sizeof(IvsMasterSlaveGlobal));
             *held.As<IvsMasterSlaveGlobal>() = IvsMasterSlaveGlobal();
             return held;
         },
         false, true},
        {"RemoteDevice", RemoteDevicesWritten, [] { return RemoteDevices(3); }, false, false},
        {"VideoAnalyseSource", Source, SourceReader, false, false},
    };
    return cases;
}

// Before a write a caller sets the number to write of each list it read (the capacity field).
void AsWriter(const char* name, const Held& held)
{
    // A list read with capacity kIvsMaxListedScenes and 2 entries filled becomes 2 and 2, so the
    // next pack sends the two real entries and not the empty ones behind them. Names that are not
    // listed here need no change.
    if (std::strcmp(name, "VideoAnalyseGlobal") == 0) {
        auto* g = held.As<IvsAnalyseGlobal>();
        g->dayNightList.nCapacity = g->dayNightList.nFilled;
        g->calibrationList.nCapacity = g->calibrationList.nFilled;
    } else if (std::strcmp(name, "VideoAnalyseCalibrate") == 0) {
        auto* list = held.As<IvsAnalyseCalibrate>();
        list->nCapacity = list->nFilled;
    } else if (std::strcmp(name, "TrafficFlowStat") == 0) {
        auto* stat = held.As<IvsTrafficFlowStat>();
        stat->overflow.nCapacity = stat->overflow.nFilled;
    }
}

// Cuts the "params" object out of a reply by its braces, as the rule export does.
QByteArray ParamsByBraces(const QByteArray& text)
{
    // Takes the first "params" and the last "id". In {"params":{"a":1},"id":1} the first brace
    // after "params" and the last closing brace before "id" enclose {"a":1}. This works only if
    // the id follows the params, which the identity test checks first.
    const int p = text.indexOf("params");
    const int i = text.lastIndexOf("id");
    if (p < 0 || i < 0)
        return QByteArray();
    const int b = text.indexOf('{', p);
    const int e = text.lastIndexOf('}', i);
    // No opening brace, or no closing one behind it, gives an empty result.
    return b < 0 || e < b ? QByteArray() : text.mid(b, e - b + 1);
}

} // namespace

// QVERIFY and QCOMPARE leave the function they fail in, so later checks in a slot can rely on the
// earlier ones.
class TestQxConfigSdk : public QObject
{
    Q_OBJECT

private slots:
    void packThenParseIsTheIdentity_data();
    void packThenParseIsTheIdentity();
    void fullRecordsFitTheirTexts();
    void fullTrafficConfigurationSurvivesPackAndParse();
    void overCapacityIsRefused_data();
    void overCapacityIsRefused();
    void unpackableRecordsAreRefused();
    void unnamedBytesSurviveAParse();
    void analysisCapsFillByRecordSize();
    void sceneRuleCapsCarryTheAlarmPosition();
    void ruleBufferIsWalkedBySizes();
    void generalRuleRecordsTravelWhole();
    void registryMapsIdsToBuffers();
};

void TestQxConfigSdk::packThenParseIsTheIdentity_data()
{
    // Only the index is stored in the row, since a Case holds std::function members; the
    // configuration's name becomes the row's name.
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < Cases().size(); ++i)
        QTest::newRow(Cases()[i].name) << int(i);
}

void TestQxConfigSdk::packThenParseIsTheIdentity()
{
    QFETCH(int, index);
    const Case& c = Cases()[size_t(index)];
    const Held written = c.writer();
    const QByteArray text = Pack(c.name, written);
    QVERIFY(!text.isEmpty());
    // Strictly less, because the buffer also has to hold the terminating zero.
    QVERIFY(text.size() < int(c.query ? kCfgSdkQueryTextSize : kCfgSdkConfigTextSize));
    // The params object comes first and can be cut out by its braces.
    QVERIFY(text.indexOf("\"params\"") < text.lastIndexOf("\"id\""));
    QVERIFY(QJsonDocument::fromJson(ParamsByBraces(text)).isObject());

    const Held read = c.reader();
    QVERIFY(Parse(c.name, text, read));
    // Records with registry lists hold different buffer ids on each side, so their bytes cannot be
    // equal. For them the comparison of the texts at the end has to do.
    if (c.listFree)
        QVERIFY(std::memcmp(written.bytes.get(), read.bytes.get(), written.size) == 0);
    // Comes after the byte comparison, because it changes counts in the record.
    AsWriter(c.name, read);
    // Equal texts mean that the parse kept everything the format names, including the entries in
    // the registry buffers.
    QCOMPARE(Pack(c.name, read), text);
}

void TestQxConfigSdk::fullRecordsFitTheirTexts()
{
    // A global configuration at every capacity: 33 scenes of 8 lanes with 20-point lines and long names,
    // ten calibration areas of 20 staffs, both lists full.
    Held held(sizeof(IvsAnalyseGlobal));
    auto* g = held.As<IvsAnalyseGlobal>();
    // FillLane supplies the names and the types first; then both lines, the direction count and
    // the directions are raised to their limits. In the other order FillLane would shorten the
    // lines again.
    auto fullLane = [](IvsLane* lane, int no) {
        FillLane(lane, no);
        Points(lane->leftLine, &lane->nLeftLineCount, kIvsMaxShapePoints, 8000);
        Points(lane->rightLine, &lane->nRightLineCount, kIvsMaxShapePoints, 8100);
        lane->nDirectionCount = kIvsMaxLaneDirections;
        for (auto& direction : lane->szDirections)
            Put(direction, "TurnRight");
    };
    auto fullArea = [](IvsCalibrateArea* area) {
        FillArea(area, 8000);
        Points(area->points, &area->nPointCount, kIvsMaxShapePoints, 7000);
        area->nStaffCount = kIvsMaxStaffs;
        for (IvsStaff& staff : area->staffs)
            staff = IvsStaff{8191, 8191, 8191, 8191, 99.99f, 2};
    };
    Put(g->szSceneType, "Traffic");
    g->nLaneCount = kIvsMaxLanes;
    for (int l = 0; l < kIvsMaxLanes; ++l)
        fullLane(&g->lanes[l], l);
    g->nCalibrateAreaCount = kIvsMaxCalibrateAreas;
    for (IvsCalibrateArea& area : g->calibrateAreas)
        fullArea(&area);
    g->nFurtherSceneCount = kIvsMaxFurtherScenes;
    for (IvsFurtherScene& scene : g->furtherScenes) {
        Put(scene.szSceneType, "Traffic");
        scene.nLaneCount = kIvsMaxLanes;
        for (int l = 0; l < kIvsMaxLanes; ++l)
            fullLane(&scene.lanes[l], l);
    }
    // Only the capacity is set for these lists and nFilled stays 0: the capacity is the number a
    // writer sends, so both are written in full.
    held.Give(&g->dayNightList, kIvsMaxListedScenes, sizeof(IvsDayNightEntry));
    held.Give(&g->calibrationList, kIvsMaxListedScenes, sizeof(IvsSceneCalibration));
    for (int i = 0; i < kIvsMaxListedScenes; ++i) {
        IvsSceneCalibration& entry = held.Entries<IvsSceneCalibration>(g->calibrationList)[i];
        entry.nAreaCount = 1;
        fullArea(&entry.areas[0]);
    }
    const QByteArray global = Pack("VideoAnalyseGlobal", held);
    QVERIFY2(!global.isEmpty(), "a full global configuration fits 512 KiB");

    // Sixteen full modules.
    Held modules = AnalyseModule();
    auto* config = modules.As<IvsAnalyseModule>();
    config->nModuleCount = kIvsMaxModules;
    for (IvsAnalyseModuleEntry& m : config->modules) {
        // The first pass assigns module 0 to itself and then fills it up. The later passes copy
        // that already filled module and set the same regions again.
        m = config->modules[0];
        Points(m.detectRegion.points, &m.detectRegion.nPointCount, kIvsMaxShapePoints, 8000);
        m.nExcludeRegionCount = kIvsMaxExcludeRegions;
        for (IvsPolygon& region : m.excludeRegions)
            Points(region.points, &region.nPointCount, kIvsMaxShapePoints, 8000);
    }
    QVERIFY2(!Pack("VideoAnalyseModule", modules).isEmpty(), "sixteen full modules fit 512 KiB");

    // 24 traffic-flow positions, each with a full week.
    Held flows(sizeof(IvsTrafficFlowStat));
    auto* stat = flows.As<IvsTrafficFlowStat>();
    stat->nInlineCount = kIvsInlineFlowEntries;
    flows.Give(&stat->overflow, kIvsOverflowFlowEntries, sizeof(IvsTrafficFlowEntry));
    auto fullFlow = [](IvsTrafficFlowEntry* e, int i) {
        // FillFlow sets one section a day. The loop then sets all of them, each with two-digit
        // times, to make the week as long as it gets.
        FillFlow(e, i);
        for (auto& day : e->timeSections)
            for (IvsTimeSection& s : day)
                s = IvsTimeSection{1, 23, 59, 59, 23, 59, 59};
    };
    for (int i = 0; i < kIvsInlineFlowEntries; ++i)
        fullFlow(&stat->entries[i], i);
    for (int i = 0; i < kIvsOverflowFlowEntries; ++i)
        fullFlow(&flows.Entries<IvsTrafficFlowEntry>(stat->overflow)[i], i + 8);
    QVERIFY2(!Pack("TrafficFlowStat", flows).isEmpty(), "24 flow rules fit 512 KiB");

    // 48 new rules of the largest type, as an editor makes them: name, enabled, event-handler defaults
    // and a fresh week.
    const uint32_t size = 681624;
    const int count = 48;
    Held rules(sizeof(IvsAnalyseRule));
    // The records alone take 48 * 681624, about 32.7 million bytes. They can fit a text of 512 KiB
    // only because zero stretches are left out and just the runs with content are written.
    rules.buffers.emplace_back(uint32_t(count * (sizeof(IvsRuleHeader) + size)));
    char* bytes = rules.buffers.back().Data();
    for (int i = 0; i < count; ++i) {
        char* entry = bytes + size_t(i) * (sizeof(IvsRuleHeader) + size);
        IvsRuleHeader header;
        header.nRuleType = 3;
        header.nRecordSize = int32_t(size);
        std::memcpy(entry, &header, sizeof header);
        char* record = entry + sizeof header;
        // The name takes the first 128 bytes, so the enable flag follows at 0x80. Raw offsets are
        // used because the record is treated here as plain bytes.
        std::snprintf(record, 128, "Rule%d", i + 1);
        record[0x80] = 1;
        int32_t fields[] = {10, 10, 5};
        // Offsets inside the event-handler block, which starts at 0x930 in this record type; the
        // three values go to 0x9a8, 0x9f0 and 0x1324 of the record.
        const uint32_t at[] = {0x78, 0xc0, 0x9f4};
        for (int f = 0; f < 3; ++f)
            std::memcpy(record + 0x930 + at[f], &fields[f], 4);
        auto* week = reinterpret_cast<IvsTimeSection*>(record + 0x52e30);
        // The remainder is 0 for the first section of each day, which is enabled; the others get
        // the same full-day times but stay off.
        for (int s = 0; s < kIvsWeekDays * kIvsSectionsPerDay; ++s)
            week[s] = IvsTimeSection{s % kIvsSectionsPerDay == 0, 0, 0, 0, 23, 59, 59};
    }
    rules.As<IvsAnalyseRule>()->nRuleCount = count;
    rules.As<IvsAnalyseRule>()->buffer = rules.buffers.back().Id();
    rules.As<IvsAnalyseRule>()->nBufferLength = int32_t(rules.buffers.back().Size());
    QVERIFY2(!Pack("VideoAnalyseRule", rules).isEmpty(), "48 rules fit 512 KiB");

    // An analyser's capabilities of four scenes with 24 rules each fit a 32 KiB query reply.
    Held caps = AnalyseCaps();
    auto* analyse = caps.As<IvsAnalyseCaps>();
    analyse->nSceneCapsCount = 4;
    for (int s = 0; s < 4; ++s) {
        IvsSceneCaps& scene = analyse->sceneCaps[s];
        // Scenes 0 and 1 are assigned to themselves; 2 and 3 become copies of 0 and 1, which by
        // then already have 24 rules.
        scene = analyse->sceneCaps[s % 2];
        scene.nRuleCount = 24;
        // Repeats the first three rules of scene 0. For these three r % 3 is r, so they are not
        // overwritten and remain the source for the rest.
        for (int r = 0; r < 24; ++r)
            scene.rules[r] = analyse->sceneCaps[0].rules[r % 3];
    }
    QVERIFY2(!Pack("devVideoAnalyse.getCaps", caps, kCfgSdkQueryTextSize).isEmpty(), "capabilities fit 32 KiB");
    // A buffer one byte short of a text refuses it rather than cutting it.
    const QByteArray text = Pack("VideoAnalyseModule", modules);
    QVERIFY(Pack("VideoAnalyseModule", modules, uint32_t(text.size())).isEmpty());
    // One byte more than the text is just enough, as it takes the terminating zero.
    QCOMPARE(Pack("VideoAnalyseModule", modules, uint32_t(text.size() + 1)), text);
}

namespace {

// The bytes of a record and of the registry lists it names, equal between two records.
bool SameList(const IvsListRef& a, const IvsListRef& b, size_t entrySize)
{
    // Both counts have to match, the capacity included, so this suits a reader whose capacity is
    // the same as the writer's.
    if (a.nCapacity != b.nCapacity || a.nFilled != b.nFilled)
        return false;
    // Only filled entries are compared; what lies behind them in the buffer may differ. A negative
    // count is taken as 0, since as a size_t it would become a huge length, and with 0 no buffer
    // is looked up.
    const size_t n = size_t(std::max(a.nFilled, 0)) * entrySize;
    return n == 0 || std::memcmp(IvsBufferRegistry::Data(a.buffer), IvsBufferRegistry::Data(b.buffer), n) == 0;
}

// The record's bytes with its list ids taken out (they name different buffers on both sides).
template <typename T>
bool SameRecord(const Held& a, const Held& b, std::initializer_list<size_t> listOffsets)
{
    // Works on copies, so the records keep their ids for the comparison of the lists that follows.
    // All other bytes count, padding and reserved blocks included.
    std::vector<char> left(a.bytes.get(), a.bytes.get() + sizeof(T));
    std::vector<char> right(b.bytes.get(), b.bytes.get() + sizeof(T));
    for (size_t at : listOffsets) {
        // Only the id is cleared. The list's two counts stay in the comparison.
        std::memset(left.data() + at + offsetof(IvsListRef, buffer), 0, sizeof(IvsBufferId));
        std::memset(right.data() + at + offsetof(IvsListRef, buffer), 0, sizeof(IvsBufferId));
    }
    return left == right;
}

// Packs the written record, parses the text into the prepared reader, and packs the reader again.
bool RoundTrip(const char* name, const Held& written, const Held& read)
{
    // The reader is packed without AsWriter, so this is for lists filled to the reader's full
    // capacity; a partly filled one would be written with its empty entries and give another text.
    const QByteArray text = Pack(name, written);
    return !text.isEmpty() && Parse(name, text, read) && Pack(name, read) == text;
}

} // namespace

void TestQxConfigSdk::fullTrafficConfigurationSurvivesPackAndParse()
{
    // A multi-scene traffic channel at the editors' limits: 10 scenes of 8 lanes, every per-scene list full.
    const int scenes = 10;
    Held global(sizeof(IvsAnalyseGlobal));
    auto* g = global.As<IvsAnalyseGlobal>();
    Put(g->szSceneType, "Traffic");
    Put(g->szSubSceneType, "Freeway");
    g->nLaneCount = kIvsMaxLanes;
    for (int l = 0; l < kIvsMaxLanes; ++l)
        FillLane(&g->lanes[l], l);
    g->nPlateHintFlag = 1;
    Put(g->szPlateHint, "\xe4\xba\xac");
    g->nCalibrateAreaCount = 1;
    FillArea(&g->calibrateAreas[0], 500);
    g->dayPeriod = IvsTimePeriod{9, 0, 0, 16, 0, 0};
    g->nightPeriod = IvsTimePeriod{20, 0, 0, 4, 0, 0};
    g->nSwitchMode = 1;
    // The first scene is in the main fields of the record, so ten scenes leave nine further ones.
    // The two lists below have nine entries for the same reason.
    g->nFurtherSceneCount = scenes - 1;
    for (int s = 0; s < scenes - 1; ++s) {
        IvsFurtherScene& scene = g->furtherScenes[s];
        Put(scene.szSceneType, "Traffic");
        scene.nPlateHintFlag = 1;
        Put(scene.szPlateHint, "\xe4\xba\xac");
        scene.nLaneCount = kIvsMaxLanes;
        for (int l = 0; l < kIvsMaxLanes; ++l) {
            FillLane(&scene.lanes[l], l);
            Put(scene.lanes[l].szUpGoing, "\xe5\x8c\x97\xe4\xba\xac\xe4\xb8\x8a\xe6\xb5\xb7\xe5\xb9\xbf");   // 15 bytes
        }
    }
    // Nine is also the capacity that AnalyseGlobalReader gives, and it has to be, because
    // SameRecord and SameList compare the capacities.
    global.Give(&g->dayNightList, scenes - 1, sizeof(IvsDayNightEntry));
    global.Give(&g->calibrationList, scenes - 1, sizeof(IvsSceneCalibration));
    g->dayNightList.nFilled = g->calibrationList.nFilled = scenes - 1;
    for (int s = 0; s < scenes - 1; ++s) {
        IvsDayNightEntry& times = global.Entries<IvsDayNightEntry>(g->dayNightList)[s];
        // The day starts at 8:30, 9:30 or 10:30 in turn, so neighbouring entries differ.
        times.day = IvsTimePeriod{8 + s % 3, 30, 0, 17, 0, 0};
        times.night = IvsTimePeriod{21, 0, 0, 5, 30, 0};
        IvsSceneCalibration& calibration = global.Entries<IvsSceneCalibration>(g->calibrationList)[s];
        calibration.nAreaCount = 1;
        FillArea(&calibration.areas[0], 600 + s);
    }
    Held globalRead = AnalyseGlobalReader();
    QVERIFY(RoundTrip("VideoAnalyseGlobal", global, globalRead));
    QVERIFY(SameRecord<IvsAnalyseGlobal>(global, globalRead, {offsetof(IvsAnalyseGlobal, dayNightList),
                                                              offsetof(IvsAnalyseGlobal, calibrationList)}));
    QVERIFY(SameList(g->dayNightList, globalRead.As<IvsAnalyseGlobal>()->dayNightList, sizeof(IvsDayNightEntry)));
    QVERIFY(SameList(g->calibrationList, globalRead.As<IvsAnalyseGlobal>()->calibrationList,
                     sizeof(IvsSceneCalibration)));

    // One module per scene.
    Held modules = AnalyseModule();
    auto* config = modules.As<IvsAnalyseModule>();
    config->nModuleCount = scenes;
    // Module 0 keeps the preset 1 that AnalyseModule gave it; the copies get 2 to 10.
    for (int s = 1; s < scenes; ++s) {
        config->modules[s] = config->modules[0];
        config->modules[s].nPreset = s + 1;
    }
    Held modulesRead(sizeof(IvsAnalyseModule));
    QVERIFY(RoundTrip("VideoAnalyseModule", modules, modulesRead));
    QVERIFY(std::memcmp(modules.bytes.get(), modulesRead.bytes.get(), sizeof(IvsAnalyseModule)) == 0);

    // Ten scenes on presets 1..10 and a tour of ten points.
    Held track = IntelliTrackReader();
    auto* scene = track.As<IvsIntelliTrackScene>();
    scene->bEnable = 1;
    Put(scene->szCategory, "MultiScene");
    scene->nSinglePreset = 3;
    scene->nTourPointCount = kIvsMaxTourPoints;
    scene->nSceneCount = kIvsMaxTrackScenes;
    // One loop fills the tour points as well as the scenes, so it needs both limits to be the
    // same, ten.
    for (int i = 0; i < kIvsMaxTrackScenes; ++i) {
        scene->tourPoints[i].nPreset = kIvsMaxTrackScenes - i;
        // The presets of the tour run backwards, 10 to 1, against those of the scenes, and the
        // stay times go from 1 to 1 + 9 * 159 = 1432. Mixing up the two lists would show.
        scene->tourPoints[i].nStayTime = 1 + i * 159;
        scene->scenes[i].nPreset = i + 1;
        Put(scene->scenes[i].szName, i % 2 ? "Bridge\xe5\x8c\x97" : "Gate");
    }
    Held trackRead = IntelliTrackReader();
    QVERIFY(RoundTrip("IntelliTrackScene", track, trackRead));
    QVERIFY(std::memcmp(track.bytes.get(), trackRead.bytes.get(), sizeof(IvsIntelliTrackScene)) == 0);

    // A plate calibration per scene.
    Held calibrate(sizeof(IvsAnalyseCalibrate));
    auto* plates = calibrate.As<IvsAnalyseCalibrate>();
    calibrate.Give(plates, kIvsMaxPlateCalibrations, sizeof(IvsPlateCalibration));
    plates->nFilled = kIvsMaxPlateCalibrations;
    for (int i = 0; i < kIvsMaxPlateCalibrations; ++i) {
        IvsPlateCalibration& entry = calibrate.Entries<IvsPlateCalibration>(*plates)[i];
        entry.nSceneIndex = i;
        entry.nPreset = i + 1;
        entry.nValid = entry.nShapeValid = 1;
        Points(entry.points, &entry.nPointCount, 4, 100 * i);
        entry.domePosition[0] = 1800 + i;
        // A negative middle value between two positive ones; AnalyseCalibrate has its negative
        // value at the end instead.
        entry.domePosition[1] = -45;
        entry.domePosition[2] = 16;
    }
    Held calibrateRead = AnalyseCalibrateReader();
    QVERIFY(RoundTrip("VideoAnalyseCalibrate", calibrate, calibrateRead));
    QVERIFY(SameList(*plates, *calibrateRead.As<IvsAnalyseCalibrate>(), sizeof(IvsPlateCalibration)));

    // 24 traffic-flow positions: 8 inline, 16 overflow.
    Held flows(sizeof(IvsTrafficFlowStat));
    auto* stat = flows.As<IvsTrafficFlowStat>();
    stat->nInlineCount = kIvsInlineFlowEntries;
    flows.Give(&stat->overflow, kIvsOverflowFlowEntries, sizeof(IvsTrafficFlowEntry));
    // All 16 entries are filled, so the capacity equals the filled count and RoundTrip can pack
    // the reader as it is.
    stat->overflow.nFilled = kIvsOverflowFlowEntries;
    for (int i = 0; i < kIvsInlineFlowEntries; ++i)
        FillFlow(&stat->entries[i], i);
    for (int i = 0; i < kIvsOverflowFlowEntries; ++i)
        FillFlow(&flows.Entries<IvsTrafficFlowEntry>(stat->overflow)[i], i + kIvsInlineFlowEntries);
    Held flowsRead = TrafficFlowReader();
    QVERIFY(RoundTrip("TrafficFlowStat", flows, flowsRead));
    QVERIFY(SameRecord<IvsTrafficFlowStat>(flows, flowsRead, {offsetof(IvsTrafficFlowStat, overflow)}));
    QVERIFY(SameList(stat->overflow, flowsRead.As<IvsTrafficFlowStat>()->overflow, sizeof(IvsTrafficFlowEntry)));

    // Four rules per scene, of four traffic types, each with its preset, region and a fresh week.
    const int32_t types[] = {23, 258, 264, 267};
    // A first pass adds up headers and records, because the buffer has to be allocated in one
    // piece before the second pass writes into it.
    uint32_t length = 0;
    for (int s = 0; s < scenes; ++s)
        for (int32_t type : types)
            length += sizeof(IvsRuleHeader) + IvsFindRuleType(type)->nRecordSize;
    Held rules(sizeof(IvsAnalyseRule));
    rules.buffers.emplace_back(length);
    char* at = rules.buffers.back().Data();
    for (int s = 0; s < scenes; ++s) {
        for (int32_t type : types) {
            IvsRuleHeader header;
            header.nRuleType = type;
            header.nRecordSize = int32_t(IvsFindRuleType(type)->nRecordSize);
            std::memcpy(at, &header, sizeof header);
            char* record = at + sizeof header;
            std::snprintf(record, 128, "Rule%d", s + 1);
            record[0x80] = 1;
            // The preset is at another place in type 23 than in the three others; the region
            // offset below differs for each of the four.
            const uint32_t presetAt = type == 23 ? 0x54734 : 0x888;
            const int32_t preset = s + 1;
            std::memcpy(record + presetAt, &preset, 4);
            const uint32_t regionAt = type == 23 ? 0x890 : type == 258 ? 0x5353c : type == 264 ? 0x53544 : 0x53538;
            auto* region = reinterpret_cast<IvsPolygon*>(record + regionAt);
            // Type 23 gets two points, the others six.
            Points(region->points, &region->nPointCount, type == 23 ? 2 : 6, 300 + s);
            // The week lies directly behind the event-handler block, so its place follows from the
            // type's layout and the block's size.
            auto* week = reinterpret_cast<IvsTimeSection*>(record + IvsFindRuleType(type)->nEventHandlerOffset
                                                            + kIvsEventHandlerSize);
            for (int d = 0; d < kIvsWeekDays; ++d)
                week[d * kIvsSectionsPerDay] = IvsTimeSection{1, 0, 0, 0, 23, 59, 59};
            // Steps over the header and the record to where the next header belongs. After the
            // last rule the pointer stands at the end of the buffer.
            at += sizeof header + uint32_t(header.nRecordSize);
        }
    }
    rules.As<IvsAnalyseRule>()->nRuleCount = scenes * 4;
    rules.As<IvsAnalyseRule>()->buffer = rules.buffers.back().Id();
    rules.As<IvsAnalyseRule>()->nBufferLength = int32_t(length);
    // Each record here is longer than 341000 bytes, as the region offsets show, so forty take more
    // than 13.6 million. The small buffer already refuses seven records of 681624 bytes, about 4.8
    // million.
    Held rulesRead = AnalyseRuleReader(kIvsRuleBufferLarge);
    QVERIFY(RoundTrip("VideoAnalyseRule", rules, rulesRead));
    QCOMPARE(rulesRead.As<IvsAnalyseRule>()->nRuleCount, scenes * 4);
    // Compares only the bytes in use, because the reader's buffer is longer than what was written.
    QVERIFY(std::memcmp(rules.buffers.back().Data(), IvsBufferRegistry::Data(rulesRead.As<IvsAnalyseRule>()->buffer),
                        length) == 0);

    // The master-slave configuration with both entry lists full.
    Held tracker = MasterSlaveGlobal();
    auto* ms = tracker.As<IvsMasterSlaveGlobal>();
    ms->nCameraCount = ms->nDomeCount = kIvsMaxTrackerEntries;
    for (int i = 0; i < kIvsMaxTrackerEntries; ++i) {
        Put(ms->cameras[i].szType, "CamA");
        Put(ms->cameras[i].szSecond, i % 2 ? "Traffic" : "Normal");
        Put(ms->domes[i].szType, "DomeZ");
        Put(ms->domes[i].szSecond, "Second");
    }
    Held trackerRead(sizeof(IvsMasterSlaveGlobal));
    *trackerRead.As<IvsMasterSlaveGlobal>() = IvsMasterSlaveGlobal();
    QVERIFY(RoundTrip("MasterSlaveTrackerGlobal", tracker, trackerRead));
    QVERIFY(std::memcmp(tracker.bytes.get(), trackerRead.bytes.get(), sizeof(IvsMasterSlaveGlobal)) == 0);
}

void TestQxConfigSdk::overCapacityIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("table");
    // Builds a JSON array of n equal items: "{}" three times gives [{},{},{}]. Most rows ask for
    // one item more than the limit.
    auto list = [](const char* item, int n) {
        QByteArray text = "[";
        for (int i = 0; i < n; ++i)
            text += QByteArray(i ? "," : "") + item;
        return text + "]";
    };
    QTest::newRow("ninth lane") << "VideoAnalyseGlobal" << "{\"Lanes\":" + list("{}", 9) + "}";
    QTest::newRow("21 line points")
        << "VideoAnalyseGlobal" << "{\"Lanes\":[{\"Left\":" + list("[1,2]", 21) + "}]}";
    QTest::newRow("33 further scenes") << "VideoAnalyseGlobal" << "{\"FurtherScenes\":" + list("{}", 33) + "}";
    QTest::newRow("tenth day-night entry") << "VideoAnalyseGlobal" << "{\"DayNightList\":" + list("{}", 10) + "}";
    QTest::newRow("21 staffs")
        << "VideoAnalyseGlobal" << "{\"CalibrateAreas\":[{\"Staffs\":" + list("[0,0,0,0,1,1]", 21) + "}]}";
    QTest::newRow("17 modules") << "VideoAnalyseModule" << "{\"Modules\":" + list("{}", 17) + "}";
    QTest::newRow("11 exclude regions")
        << "VideoAnalyseModule" << "{\"Modules\":[{\"ExcludeRegions\":" + list("[]", 11) + "}]}";
    // The data is empty, so the text itself is tiny. What counts is the size each rule announces:
    // seven times 681624 bytes is more than the reader's buffer holds.
    QTest::newRow("rules past the buffer length")
        << "VideoAnalyseRule" << "{\"Rules\":" + list("{\"Type\":3,\"Size\":681624,\"Data\":[]}", 7) + "}";
    // The run starts at offset 2 of a record of 4 bytes, and its four base64 characters stand for
    // three bytes. It would end at 5, one past the record.
    QTest::newRow("run past its record")
        << "VideoAnalyseRule" << QByteArray("{\"Rules\":[{\"Type\":3,\"Size\":4,\"Data\":[[2,\"AQID\"]]}]}");
    QTest::newRow("eleventh plate calibration")
        << "VideoAnalyseCalibrate" << "{\"Calibrations\":" + list("{}", 11) + "}";
    QTest::newRow("17 overflow flows") << "TrafficFlowStat" << "{\"Overflow\":" + list("{}", 17) + "}";
    QTest::newRow("ninth inline flow") << "TrafficFlowStat" << "{\"Inline\":" + list("{}", 9) + "}";
    QTest::newRow("eleventh tour point")
        << "IntelliTrackScene" << "{\"TourPoints\":" + list("[1,10]", 11) + "}";
    QTest::newRow("65 cameras") << "MasterSlaveTrackerGlobal" << "{\"Cameras\":" + list("{}", 65) + "}";
    // The reader in Cases() has room for three devices, so this limit comes from the record's size
    // and not from a fixed maximum.
    QTest::newRow("more devices than the record holds")
        << "RemoteDevice" << "{\"Devices\":" + list("{}", 4) + "}";
    // Each device of the reader has a buffer for one input, so the second one has no place.
    QTest::newRow("video inputs over capacity")
        << "RemoteDevice" << "{\"Devices\":[{\"VideoInputs\":" + list("{}", 2) + "}]}";
}

void TestQxConfigSdk::overCapacityIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, table);
    const QByteArray text = "{\"params\":{\"table\":" + table + "},\"id\":1}";
    // The text has to be valid JSON; otherwise a slip in a row would be refused for the wrong
    // reason and the test would still pass.
    QVERIFY(QJsonDocument::fromJson(text).isObject());
    const std::string key = name.toStdString();
    for (const Case& c : Cases()) {
        if (key != c.name)
            continue;
        // The same reader is used for the refused text and then for the empty one, so a refusal
        // also must not leave the record unusable.
        const Held read = c.reader();
        QVERIFY(!Parse(c.name, text, read));
        // An empty list of the same kind is taken.
        QVERIFY(Parse(c.name, QByteArray("{\"params\":{\"table\":{}},\"id\":1}"), read));
        return;
    }
    // Reached when a row names no entry of Cases(), so a misspelt name cannot pass without testing
    // anything.
    QFAIL("no such configuration");
}

void TestQxConfigSdk::unpackableRecordsAreRefused()
{
    Held global = AnalyseGlobal();
    // One lane more than the scene's array holds. Without a check the packer would read past it
    // into the following fields.
    global.As<IvsAnalyseGlobal>()->furtherScenes[1].nLaneCount = kIvsMaxLanes + 1;
    QVERIFY(Pack("VideoAnalyseGlobal", global).isEmpty());

    Held listed = AnalyseGlobal();
    listed.As<IvsAnalyseGlobal>()->calibrationList.nCapacity = 2;   // its buffer holds one entry
    QVERIFY(Pack("VideoAnalyseGlobal", listed).isEmpty());

    // A count announcing more rules than the length holds.
    Held rules = AnalyseRule();
    rules.As<IvsAnalyseRule>()->nRuleCount = 3;
    QVERIFY(Pack("VideoAnalyseRule", rules).isEmpty());
    // No rules and no buffer is a valid state, unlike the wrong count above: it gives a text with
    // an empty list.
    rules.As<IvsAnalyseRule>()->nRuleCount = 0;
    rules.As<IvsAnalyseRule>()->buffer = 0;
    QVERIFY(Pack("VideoAnalyseRule", rules).contains("\"Rules\":[]"));

    Held devices = RemoteDevicesWritten();
    // For this list the filled count is what is checked: 2 entries are claimed in a buffer for
    // one.
    devices.As<IvsRemoteDevice>()[2].videoInputs.nFilled = 2;
    QVERIFY(Pack("RemoteDevice", devices).isEmpty());

    Held caps = AnalyseCaps();
    caps.As<IvsAnalyseCaps>()->nSceneCapsCount = kIvsMaxSceneCaps + 1;
    QVERIFY(Pack("devVideoAnalyse.getCaps", caps).isEmpty());

    // Sizes a name does not take, and names the SDK does not know.
    Held small(sizeof(IvsAnalyseModule) - 4);
    // Four bytes short of the record. The size has to match even though the contents are only
    // zeros.
    QVERIFY(Pack("VideoAnalyseModule", small).isEmpty());
    // The text is a good one here, so the refusal can only come from the size of the record.
    QVERIFY(!Parse("VideoAnalyseModule", Pack("VideoAnalyseModule", AnalyseModule()), small));
    QVERIFY(Pack("VideoAnalyseUnknown", AnalyseModule()).isEmpty());
    QVERIFY(!Parse("RemoteDevice", Pack("RemoteDevice", RemoteDevicesWritten()), Held(995)));
}

void TestQxConfigSdk::unnamedBytesSurviveAParse()
{
    // Every byte of the reader's record is marked; the text writes only the fields it names.
    const QByteArray text = Pack("VideoAnalyseGlobal", AnalyseGlobal());
    const Held read = AnalyseGlobalReader();
    auto* g = read.As<IvsAnalyseGlobal>();
    // The two list references are set aside, because the marking overwrites their capacities and
    // buffer ids, and a parse without them would have nowhere to put the entries.
    const IvsListRef dayNight = g->dayNightList;
    const IvsListRef calibration = g->calibrationList;
    std::memset(read.bytes.get(), 0x5a, sizeof *g);
    g->dayNightList = dayNight;
    g->calibrationList = calibration;
    QVERIFY(Parse("VideoAnalyseGlobal", text, read));

    // True if all n bytes still carry the mark 0x5a. It suits blocks that the format does not
    // name, as a field written by the parse would have lost it.
    auto allMarked = [](const void* bytes, size_t n) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n; ++i)
            if (p[i] != 0x5a)
                return false;
        return true;
    };
    // The face scene's two values lie in the first reserved block; the rest of it is untouched.
    const size_t faceAt = kIvsFaceGlobalFieldsOffset - offsetof(IvsAnalyseGlobal, reserved1);
    QVERIFY(allMarked(g->reserved1, faceAt));
    QVERIFY(allMarked(g->reserved1 + faceAt + sizeof(IvsFaceGlobalFields),
                      sizeof g->reserved1 - faceAt - sizeof(IvsFaceGlobalFields)));
    // The parsed text holds a 0 here, so the mark being gone shows that this field was written.
    QCOMPARE(FaceGlobalFields(*g).nFaceValue1, 0);
    QVERIFY(allMarked(g->reserved3, sizeof g->reserved3));
    QVERIFY(allMarked(g->lanes[0].reserved2, sizeof g->lanes[0].reserved2));
    // The scene has eight lanes and the text names two, which leaves indexes 2 to 7, six lanes, as
    // they were.
    QVERIFY(allMarked(&g->lanes[2], sizeof(IvsLane) * 6));           // lanes past the count
    QVERIFY(allMarked(&g->furtherScenes[2], sizeof(IvsFurtherScene)));
    QVERIFY(allMarked(g->furtherScenes[0].reserved1, sizeof g->furtherScenes[0].reserved1));
    QCOMPARE(g->nLaneCount, 2);
    QCOMPARE(g->dCameraHeight, 6.25);
    // Compared with an explicit length, because the name fills all 16 bytes and has no terminating
    // zero.
    QCOMPARE(QByteArray(g->lanes[0].szUpGoing, 16), QByteArray("NorthboundXXXXXX"));
    QCOMPARE(QByteArray(g->szPlateHint), QByteArray("\xe4\xba\xac"));
    QCOMPARE(g->dayNightList.nCapacity, kIvsMaxListedScenes);   // the reader's capacity stays
    QCOMPARE(g->dayNightList.nFilled, 2);
    // The first entry's day ends at 17:30, which shows that the entry reached the reader's
    // registry buffer.
    QCOMPARE(read.Entries<IvsDayNightEntry>(g->dayNightList)[0].day.nEndMinute, 30);

    // Size fields preset by the reader stay as they are.
    const Held source = SourceReader();
    source.As<IvsAnalyseSource>()->nSize = 1560;
    source.As<IvsAnalyseSource>()->device.nSize = 996;
    std::memset(source.As<IvsAnalyseSource>()->reserved, 0x5a, sizeof source.As<IvsAnalyseSource>()->reserved);
    QVERIFY(Parse("VideoAnalyseSource", Pack("VideoAnalyseSource", Source()), source));
    QCOMPARE(source.As<IvsAnalyseSource>()->nSize, 1560);
    QCOMPARE(source.As<IvsAnalyseSource>()->device.nSize, 996);
    QVERIFY(allMarked(source.As<IvsAnalyseSource>()->reserved, sizeof source.As<IvsAnalyseSource>()->reserved));
    QCOMPARE(QByteArray(source.As<IvsAnalyseSource>()->szFilePath), QByteArray("D:\\rec\\clip1"));

    // A text longer than its field is cut at a character boundary, leaving room for the zero.
    const Held scene = IntelliTrackReader();
    QString name = QString(181, QLatin1Char('a')) + QString::fromUtf8("\xe4\xba\xac");   // 184 bytes
    const QByteArray named = "{\"params\":{\"table\":{\"Scenes\":[{\"Preset\":1,\"Name\":\"" + name.toUtf8() + "\"}]}},\"id\":1}";
    QVERIFY(Parse("IntelliTrackScene", named, scene));
    // The name is 181 letters and one character of three bytes. That character does not fit whole,
    // so it is dropped whole; a cut by bytes would leave part of it and an invalid text.
    QCOMPARE(QByteArray(scene.As<IvsIntelliTrackScene>()->scenes[0].szName), QByteArray(181, 'a'));
}

void TestQxConfigSdk::analysisCapsFillByRecordSize()
{
    const QByteArray text = "{\"result\":true,\"params\":{\"caps\":{\"FreeAnalyses\":1,\"RunningChannels\":3,"
                            "\"SceneTypes\":[\"Normal\"],\"TimeSections\":6}},\"id\":1}";
    // One name serves two record sizes. This size takes two numbers at fixed offsets, while the
    // full IvsAnalyseCaps below takes the scene types and the time sections from the same text.
    Held launch(kCfgSdkVideoAnalyseCapsSize);
    QVERIFY(Parse("devVideoAnalyse.getCaps", text, launch));
    int32_t free = 0;
    int32_t running = 0;
    std::memcpy(&free, launch.bytes.get() + kCfgSdkCapsFreeOffset, 4);
    std::memcpy(&running, launch.bytes.get() + kCfgSdkCapsRunningOffset, 4);
    QCOMPARE(free, 1);
    QCOMPARE(running, 3);

    Held caps(sizeof(IvsAnalyseCaps));
    QVERIFY(Parse("devVideoAnalyse.getCaps", text, caps));
    QCOMPARE(caps.As<IvsAnalyseCaps>()->nSceneTypeCount, 1);
    QCOMPARE(QByteArray(caps.As<IvsAnalyseCaps>()->szSceneTypes[0]), QByteArray("Normal"));
    QCOMPARE(caps.As<IvsAnalyseCaps>()->nTimeSectionsPerDay, 6);

    // 1024 bytes match neither record, so the parse is refused and does not fill what fits.
    QVERIFY(!Parse("devVideoAnalyse.getCaps", text, Held(1024)));
    // A configuration text is not a query reply, and the other way round.
    QVERIFY(!Parse("intelli.getCaps.AnalyseMode", QByteArray("{\"params\":{\"table\":{\"AnalyseMode\":1}},\"id\":1}"),
                   Held(4)));
    // A text that is no JSON at all is refused in the same way, with false and no further signal.
    QVERIFY(!Parse("intelli.getCaps.AnalyseMode", QByteArray("not json"), Held(4)));
}

// Whether a rule type reports an alarm position travels with its capability entry.
void TestQxConfigSdk::sceneRuleCapsCarryTheAlarmPosition()
{
    const Held written = AnalyseCaps();
    written.As<IvsAnalyseCaps>()->sceneCaps[0].rules[1].nTriggerPosition = 1;
    const Held read(sizeof(IvsAnalyseCaps));
    QVERIFY(Parse("devVideoAnalyse.getCaps", Pack("devVideoAnalyse.getCaps", written), read));
    // The neighbouring rule stays 0, so the value has come back in its own entry and was not
    // applied to the whole scene.
    QCOMPARE(read.As<IvsAnalyseCaps>()->sceneCaps[0].rules[0].nTriggerPosition, 0);
    QCOMPARE(read.As<IvsAnalyseCaps>()->sceneCaps[0].rules[1].nTriggerPosition, 1);
}

void TestQxConfigSdk::ruleBufferIsWalkedBySizes()
{
    const Held written = AnalyseRule();
    const Held read = AnalyseRuleReader();
    QVERIFY(Parse("VideoAnalyseRule", Pack("VideoAnalyseRule", written), read));
    const auto* descriptor = read.As<IvsAnalyseRule>();
    QCOMPARE(descriptor->nRuleCount, 2);
    QCOMPARE(descriptor->nBufferLength, int32_t(kIvsRuleBufferSmall));   // the reader's length stays
    const uint32_t packed = uint32_t(written.As<IvsAnalyseRule>()->nBufferLength);
    // Compares the writer's length in bytes; the rest of the reader's larger buffer is left out.
    QVERIFY(std::memcmp(IvsBufferRegistry::Data(descriptor->buffer), written.buffers.back().Data(), packed) == 0);
    IvsRuleHeader second;
    // The second header is found by arithmetic alone: one header plus the 681624 bytes the first
    // one announces.
    std::memcpy(&second, IvsBufferRegistry::Data(descriptor->buffer) + sizeof(IvsRuleHeader) + 681624, sizeof second);
    QCOMPARE(second.nRuleType, 264);
    QCOMPARE(second.nRecordSize, 341480);
    // Exactly the two rules fit a buffer of their length; one byte less refuses the second.
    QVERIFY(Parse("VideoAnalyseRule", Pack("VideoAnalyseRule", written), AnalyseRuleReader(packed)));
    QVERIFY(!Parse("VideoAnalyseRule", Pack("VideoAnalyseRule", written), AnalyseRuleReader(packed - 1)));
    // The size in the SDK's own table has to agree with the one used to build the buffer. An
    // unknown type, such as 6, gives a null pointer, which callers must check.
    QVERIFY(IvsFindRuleType(264) && IvsFindRuleType(264)->nRecordSize == 341480);
    QVERIFY(!IvsFindRuleType(6));
}

// One filled rule of each type that only the general, face, people-counting and ATM editors create: a
// buffer of all of them packs and parses back byte for byte, each found by the size its header gives.
void TestQxConfigSdk::generalRuleRecordsTravelWhole()
{
    struct Rule
    {
        int32_t type;
        size_t size;
        // Where the event-handler block starts in the record; the time sections follow right
        // behind it.
        size_t eventHandler;
        std::function<void(char*)> fill;   // the type's own fields
    };
    // Fills the part shared by the rule types that have a region, with as many points as it can
    // hold. The lambdas below call it first and then add their own fields.
    const auto shape = [](char* record) {
        auto* base = reinterpret_cast<IvsShapeRuleBase*>(record);
        Points(base->shape.points, &base->shape.nPointCount, kIvsMaxShapePoints, 40);
        base->nParam = 600;
    };
    const std::vector<Rule> rules = {
        {4, sizeof(IvsPasteDetectionRule), offsetof(IvsPasteDetectionRule, base.eventHandler), shape},
        {11, sizeof(IvsRioterDetectionRule), offsetof(IvsRioterDetectionRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             auto* rule = reinterpret_cast<IvsRioterDetectionRule*>(r);
             rule->nReportInterval = 30;
             rule->minRegion = IvsRuleBox{10, 20, 3000, 4000};
         }},
        {14, sizeof(IvsFightDetectionRule), offsetof(IvsFightDetectionRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             reinterpret_cast<IvsFightDetectionRule*>(r)->nSensitivity = 5;
             reinterpret_cast<IvsFightDetectionRule*>(r)->nParam2 = 2;
         }},
        {16, sizeof(IvsNumberStatRule), offsetof(IvsNumberStatRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             auto* rule = reinterpret_cast<IvsNumberStatRule*>(r);
             rule->nRegionKind = 1;
             rule->direction[0] = IvsPoint{100, 200};
             rule->direction[1] = IvsPoint{8191, 8191};
             rule->nRecordInterval = 5;
         }},
        {26, sizeof(IvsFaceDetectionRule), offsetof(IvsFaceDetectionRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             auto* rule = reinterpret_cast<IvsFaceDetectionRule*>(r);
             rule->nFaceTypeCount = kIvsMaxFaceTypes;
             for (int i = 0; i < kIvsMaxFaceTypes; ++i)
                 Put(rule->szFaceTypes[i], "HideMouth");
         }},
        {279, sizeof(IvsFaceRecognitionRule), offsetof(IvsFaceRecognitionRule, eventHandler),
         [](char* r) {
             auto* rule = reinterpret_cast<IvsFaceRecognitionRule*>(r);
             rule->bySimilarity = 80;
             rule->byParam2 = 5;
             rule->byParam3 = 1;
             rule->nMaxCandidate = 3;
         }},
        {286, sizeof(IvsPrisonerRiseDetectionRule), offsetof(IvsPrisonerRiseDetectionRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             auto* rule = reinterpret_cast<IvsPrisonerRiseDetectionRule*>(r);
             rule->alarmLine[1] = IvsPoint{7000, 10};
             rule->sleepDirection[0] = IvsPoint{1, 8191};
             rule->bCustomFilter = 1;
             // Marks the whole block with one odd value, so a part that is lost or filled with
             // zeros shows in the final comparison.
             std::memset(rule->objectFilter, 0x3c, sizeof rule->objectFilter);
         }},
        {294, sizeof(IvsAudioAbnormalDetectionRule), offsetof(IvsAudioAbnormalDetectionRule, eventHandler),
         [](char* r) {
             auto* rule = reinterpret_cast<IvsAudioAbnormalDetectionRule*>(r);
             rule->nDecibel = 60;
             rule->nMinDurationMs = 2500;
             rule->nParam = 1000;
         }},
        {296, sizeof(IvsClimbDetectionRule), offsetof(IvsClimbDetectionRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             reinterpret_cast<IvsClimbDetectionRule*>(r)->bCustomFilter = 1;
             reinterpret_cast<IvsClimbDetectionRule*>(r)->objectFilter[479] = 0xff;
         }},
        {297, sizeof(IvsLeaveDetectionRule), offsetof(IvsLeaveDetectionRule, base.eventHandler),
         [&](char* r) {
             shape(r);
             auto* rule = reinterpret_cast<IvsLeaveDetectionRule*>(r);
             rule->nReportInterval = 1800;
             rule->nTriggerModeCount = kIvsMaxTriggerModes;
             // The modes run 1, 2, 3 and start over until the list is full.
             for (int i = 0; i < kIvsMaxTriggerModes; ++i)
                 rule->triggerModes[i] = 1 + i % 3;
             rule->objectFilter[125] = 1;
         }},
    };
    uint32_t total = 0;
    for (const Rule& rule : rules) {
        const IvsRuleTypeLayout* layout = IvsFindRuleType(rule.type);
        // Compares the struct's size and offset with the SDK's table before the buffer is built.
        // If they disagreed, the headers would be written at places where the SDK does not look
        // for them.
        QVERIFY2(layout && layout->nRecordSize == rule.size && layout->nEventHandlerOffset == rule.eventHandler,
                 qPrintable(QString::number(rule.type)));
        total += uint32_t(sizeof(IvsRuleHeader) + rule.size);
    }
    Held written(sizeof(IvsAnalyseRule));
    written.buffers.emplace_back(total);
    char* buffer = written.buffers.back().Data();
    uint32_t at = 0;
    for (const Rule& rule : rules) {
        IvsRuleHeader header;
        header.nRuleType = rule.type;
        header.nRecordSize = int32_t(rule.size);
        std::memcpy(buffer + at, &header, sizeof header);
        char* record = buffer + at + sizeof header;
        auto* head = reinterpret_cast<IvsRuleHead*>(record);
        Put(head->szName, "Rule1");
        head->bEnable = 1;
        head->nObjectTypeCount = 1;
        Put(head->szObjectTypes[0], "Human");
        // Runs after the head is set and before the two marks below, so the type's own fields are
        // laid over a record that is otherwise zero.
        rule.fill(record);
        // The alarm linkage's latches and the last time section mark both ends of the block.
        const int32_t latch = 10;
        std::memcpy(record + rule.eventHandler + 0x78, &latch, sizeof latch);
        record[rule.eventHandler + kIvsEventHandlerSize + sizeof(IvsWeekSections) - 1] = 0x17;
        at += uint32_t(sizeof header + rule.size);
    }
    written.As<IvsAnalyseRule>()->nRuleCount = int32_t(rules.size());
    written.As<IvsAnalyseRule>()->buffer = written.buffers.back().Id();
    written.As<IvsAnalyseRule>()->nBufferLength = int32_t(total);

    const Held read = AnalyseRuleReader();
    QVERIFY(Parse("VideoAnalyseRule", Pack("VideoAnalyseRule", written), read));
    QCOMPARE(read.As<IvsAnalyseRule>()->nRuleCount, int32_t(rules.size()));
    // Compares all headers and records in one go; the first rule read with a wrong size would
    // shift everything behind it.
    QVERIFY(std::memcmp(IvsBufferRegistry::Data(read.As<IvsAnalyseRule>()->buffer), buffer, total) == 0);
}

void TestQxConfigSdk::registryMapsIdsToBuffers()
{
    // Counts are taken relative to this one, so buffers that are alive for other reasons do not
    // matter.
    const int before = IvsBufferRegistry::LiveCount();
    // A size of 0 creates nothing and gives id 0, which stands for no buffer.
    QCOMPARE(IvsBufferRegistry::Allocate(0), IvsBufferId(0));
    // Declared outside the block, so that the id can still be tried after its buffer is gone.
    IvsBufferId stale = 0;
    {
        IvsOwnedBuffer buffer(16);
        stale = buffer.Id();
        QVERIFY(stale != 0);
        QCOMPARE(buffer.Size(), 16u);
        QCOMPARE(QByteArray(buffer.Data(), 16), QByteArray(16, '\0'));
        // The id passes to the new owner and the old one is left with 0. Without that both would
        // free the same buffer at the end of the block.
        IvsOwnedBuffer moved(std::move(buffer));
        QCOMPARE(moved.Id(), stale);
        QCOMPARE(buffer.Id(), IvsBufferId(0));
        QCOMPARE(IvsBufferRegistry::LiveCount(), before + 1);
        QVERIFY(moved.Allocate(8) != stale);   // the old one is freed
        QCOMPARE(IvsBufferRegistry::LiveCount(), before + 1);
    }
    // The block has ended and both owners are gone, yet the count is back exactly where it was:
    // the emptied one freed nothing.
    QCOMPARE(IvsBufferRegistry::LiveCount(), before);
    // A freed id finds nothing, and a new buffer does not take it.
    QVERIFY(!IvsBufferRegistry::Data(stale));
    QCOMPARE(IvsBufferRegistry::Size(stale), 0u);
    IvsOwnedBuffer next(4);
    QVERIFY(next.Id() != stale);
    // Freeing an id that is already gone has no effect, and above all does not touch the new
    // buffer.
    IvsBufferRegistry::Free(stale);
    QCOMPARE(next.Size(), 4u);
}

QTEST_MAIN(TestQxConfigSdk)
#include "tst_qxconfigsdk.moc"
