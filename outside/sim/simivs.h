#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

namespace Sim {

// What the video analysis of a channel sees at a moment, in the 0..8191 space of the picture: its rules
// (tripwires) and the objects it follows. Deterministic: the same channel and time give the same scene.
struct IvsRule
{
    int32_t id = 0;
    std::vector<QPoint> points;   // a polyline, at most kMaxRulePoints; a region ends on its first point
    std::string name;             // at most 31 bytes
};
struct IvsObject
{
    int32_t id = 0;               // above 0, stable while the object is followed
    int32_t kind = 0;             // 1 person, 2 vehicle
    QRect box;
};
// How the analysis of a device expects hit tests and tracking points: in 0..1024 of the picture (6) or in
// 0..8192 (7).
const int kIvsDrawType1024 = 6;
const int kIvsDrawType8192 = 7;

struct IvsScene
{
    int64_t timeMs = 0;
    int32_t drawType = kIvsDrawType1024;
    std::vector<IvsRule> rules;
    std::vector<IvsObject> objects;
};

const int kIvsScale = 8192;
// A rule's shape as a device keeps it holds up to 20 points; a region's outline comes back to its first
// point, one more.
const int kMaxRulePoints = 21;

IvsScene SceneAt(int channel, int64_t timeMs);

// The moment whose scene the site's analysis shows now: the clock's, unless a SceneHold is alive.
int64_t SceneNowMs();

// While one lives, the site's analysis goes on showing the moment it was made at: its objects stand still,
// so that what lies under a point stays there (a test aims a click at an object). One at a time.
class SceneHold
{
public:
    SceneHold();
    ~SceneHold();
    SceneHold(const SceneHold&) = delete;
    SceneHold& operator=(const SceneHold&) = delete;
    int64_t AtMs() const { return m_atMs; }

private:
    int64_t m_atMs;
};

// The analysis record as devices send it (kind 502 of the SDK's intelligent module): a header ("IVS1", time,
// rule count, object count), the rules (id, point count, points, 32-byte name) and the objects (id, kind,
// left, top, right, bottom), all little-endian 32-bit values but the 64-bit time. A device whose draw type
// is 7 sends "IVS2" with the draw type after the object count; the rest is the same.
std::vector<char> EncodeScene(const IvsScene& scene);
// False for a record that is cut short, too long, or holds counts or a draw type out of range; out is then
// unchanged.
bool DecodeScene(const char* data, int length, IvsScene* out);

// Crowd density of a crowd-counting camera: one byte per cell (0 empty .. 255 packed), row after row.
const int kCrowdGridWidth = 32;
const int kCrowdGridHeight = 18;
std::vector<uint8_t> CrowdGridAt(int channel, int64_t timeMs);

// The grid as a stream carries it: "CRWD", width, height (32-bit each), then width x height bytes.
std::vector<char> EncodeCrowdGrid(int width, int height, const uint8_t* cells);
// False unless the record holds exactly width x height cells of a grid between 1 x 1 and 1024 x 1024;
// cells then points into data.
bool DecodeCrowdGrid(const char* data, int length, int* width, int* height, const uint8_t** cells);

} // namespace Sim
