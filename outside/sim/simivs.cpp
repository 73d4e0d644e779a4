/*
 * Generates what a channel's video analysis sees at a given time and converts it to and from byte
 * records. SceneAt and CrowdGridAt compute their result from channel and time alone, so callers
 * may ask for moments in any order. The encoders and decoders are pairs whose field order and
 * sizes must change together. The only shared state is the held moment, which SceneHold sets and
 * clears and SceneNowMs reads; SceneAt itself ignores it and shows whatever time it is given.
 */
#include "sim/simivs.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <QDateTime>

namespace Sim {

namespace {
// The four-byte tags carry no terminating zero, so they are compared with memcmp and never as
// strings.
const char kSceneMagic[4] = {'I', 'V', 'S', '1'};
const char kTypedSceneMagic[4] = {'I', 'V', 'S', '2'};
const char kCrowdMagic[4] = {'C', 'R', 'W', 'D'};
const int kNameBytes = 32;
const int kMaxRules = 64;
const int kMaxObjects = 256;
const int kMaxGridSide = 1024;
// The moment a SceneHold keeps the analysis at; 0 while none lives.
std::atomic<int64_t> g_heldSceneMs{0};

// Appends the value's bytes as they lie in memory, which gives the record's little-endian layout
// on a little-endian machine.
void PutInt(std::vector<char>* out, int32_t value)
{
    const char* bytes = reinterpret_cast<const char*>(&value);
    out->insert(out->end(), bytes, bytes + sizeof value);
}

// Reads from a record of known length; every read checks what is left.
class Reader
{
public:
    // Null data or a negative length counts as an empty record, so the first read fails instead of
    // touching the pointer.
    Reader(const char* data, int length) : m_data(data), m_left(length > 0 && data ? length : 0) {}
    // A read that does not fit consumes nothing and leaves the output untouched.
    bool Take(void* out, int bytes)
    {
        if (bytes > m_left)
            return false;
        std::memcpy(out, m_data, size_t(bytes));
        m_data += bytes;
        m_left -= bytes;
        return true;
    }
    bool Int(int32_t* out) { return Take(out, sizeof *out); }
    int Left() const { return m_left; }

private:
    const char* m_data;
    int m_left;
};

// A position that runs from 0 to span and back within period milliseconds.
int Swing(int64_t timeMs, int64_t period, int span)
{
    // With period 12000 and span 6000, a phase of 3000 gives 3000, 6000 gives the peak of 6000,
    // and 9000 gives 3000 on the way back. The time must not be negative, or the remainder would
    // be too.
    const int64_t phase = timeMs % period;
    const int64_t half = period / 2;
    return int(phase < half ? phase * span / half : (period - phase) * span / half);
}
} // namespace

int64_t SceneNowMs()
{
    const int64_t held = g_heldSceneMs.load();
    return held != 0 ? held : QDateTime::currentMSecsSinceEpoch();
}

SceneHold::SceneHold() : m_atMs(QDateTime::currentMSecsSinceEpoch())
{
    g_heldSceneMs.store(m_atMs);
}

SceneHold::~SceneHold()
{
    // The moment is cleared whoever set it, so with two holds alive the first one destroyed would
    // end both.
    g_heldSceneMs.store(0);
}

IvsScene SceneAt(int channel, int64_t timeMs)
{
    IvsScene scene;
    scene.timeMs = timeMs;
    IvsRule rule;
    rule.id = 1;
    rule.name = "Tripwire";
    rule.points = {QPoint(800, 5600), QPoint(7400, 5600)};
    scene.rules.push_back(rule);

    // A person walks across, a vehicle drives up and down; each channel on its own phase.
    const int64_t shifted = timeMs + int64_t(channel) * 1700;
    IvsObject person;
    // Ids depend on the channel only (301 and 302 on channel 3), so RulesCrossed can pair an
    // object with itself between two moments.
    person.id = channel * 100 + 1;
    person.kind = 1;
    person.box = QRect(400 + Swing(shifted, 12000, 6000), 3000, 1200, 2400);
    IvsObject vehicle;
    vehicle.id = channel * 100 + 2;
    vehicle.kind = 2;
    // The lower edge runs from 2200 to 7000 and so passes the tripwire at 5600, whereas the
    // person's stays at 5400 and never reaches it.
    vehicle.box = QRect(5200, 600 + Swing(shifted, 9000, 4800), 2200, 1600);
    scene.objects = {person, vehicle};
    return scene;
}

std::vector<char> EncodeScene(const IvsScene& scene)
{
    // The plain record has no field for the draw type; DecodeScene then leaves the default of 6,
    // which is the one value written this way.
    const bool typed = scene.drawType != kIvsDrawType1024;
    const char* magic = typed ? kTypedSceneMagic : kSceneMagic;
    std::vector<char> out(magic, magic + 4);
    const char* time = reinterpret_cast<const char*>(&scene.timeMs);
    out.insert(out.end(), time, time + sizeof scene.timeMs);
    // The counts are written uncapped, so a caller must stay within 64 rules and 256 objects for
    // DecodeScene to accept the record.
    PutInt(&out, int32_t(scene.rules.size()));
    PutInt(&out, int32_t(scene.objects.size()));
    if (typed)
        PutInt(&out, scene.drawType);
    for (const IvsRule& rule : scene.rules) {
        // Points past the limit are dropped, and the written count is the reduced one so that the
        // fields after it stay aligned.
        const int count = std::min(int(rule.points.size()), kMaxRulePoints);
        PutInt(&out, rule.id);
        PutInt(&out, count);
        for (int i = 0; i < count; ++i) {
            PutInt(&out, rule.points[size_t(i)].x());
            PutInt(&out, rule.points[size_t(i)].y());
        }
        // Zero filling pads the field, and copying at most 31 bytes leaves a terminator in the
        // last one.
        char name[kNameBytes] = {};
        std::memcpy(name, rule.name.data(), std::min(rule.name.size(), size_t(kNameBytes - 1)));
        out.insert(out.end(), name, name + kNameBytes);
    }
    for (const IvsObject& object : scene.objects) {
        PutInt(&out, object.id);
        PutInt(&out, object.kind);
        PutInt(&out, object.box.left());
        PutInt(&out, object.box.top());
        // QRect's right() is left + width - 1, so one is added to send the edge just outside: left
        // 400 and width 1200 send 1600. DecodeScene takes the one off again.
        PutInt(&out, object.box.right() + 1);
        PutInt(&out, object.box.bottom() + 1);
    }
    return out;
}

bool DecodeScene(const char* data, int length, IvsScene* out)
{
    Reader reader(data, length);
    char magic[4];
    // Everything is decoded into this local scene and copied out at the very end, which is what
    // keeps out unchanged on failure.
    IvsScene scene;
    int32_t rules = 0;
    int32_t objects = 0;
    if (!out || !reader.Take(magic, 4))
        return false;
    const bool typed = std::memcmp(magic, kTypedSceneMagic, 4) == 0;
    // The counts are checked before the loops use them, so a damaged header cannot cause a huge
    // number of rounds.
    if ((!typed && std::memcmp(magic, kSceneMagic, 4) != 0) || !reader.Take(&scene.timeMs, sizeof scene.timeMs) ||
        !reader.Int(&rules) || !reader.Int(&objects) || rules < 0 || rules > kMaxRules || objects < 0 ||
        objects > kMaxObjects)
        return false;
    if (typed && (!reader.Int(&scene.drawType) ||
                  (scene.drawType != kIvsDrawType1024 && scene.drawType != kIvsDrawType8192)))
        return false;
    for (int32_t r = 0; r < rules; ++r) {
        IvsRule rule;
        int32_t count = 0;
        if (!reader.Int(&rule.id) || !reader.Int(&count) || count < 0 || count > kMaxRulePoints)
            return false;
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = 0;
            int32_t y = 0;
            if (!reader.Int(&x) || !reader.Int(&y))
                return false;
            rule.points.emplace_back(x, y);
        }
        char name[kNameBytes];
        if (!reader.Take(name, kNameBytes))
            return false;
        // Stops at the first zero or after 31 bytes, so a name field without a terminator is still
        // read within bounds.
        rule.name.assign(name, strnlen(name, kNameBytes - 1));
        scene.rules.push_back(rule);
    }
    for (int32_t o = 0; o < objects; ++o) {
        IvsObject object;
        int32_t edges[4];
        if (!reader.Int(&object.id) || !reader.Int(&object.kind) || !reader.Take(edges, sizeof edges))
            return false;
        object.box = QRect(QPoint(edges[0], edges[1]), QPoint(edges[2] - 1, edges[3] - 1));
        scene.objects.push_back(object);
    }
    if (reader.Left() != 0)
        return false;
    *out = scene;
    return true;
}

std::vector<uint8_t> CrowdGridAt(int channel, int64_t timeMs)
{
    // A crowd that drifts round the picture, thinning out towards its edge.
    std::vector<uint8_t> cells(size_t(kCrowdGridWidth * kCrowdGridHeight));
    // One round takes 20 seconds and each channel is an eighth of it ahead, so channels eight
    // apart show the same crowd.
    const double angle = double((timeMs + int64_t(channel) * 2500) % 20000) / 20000.0 * 2 * M_PI;
    const double cx = kCrowdGridWidth / 2.0 + std::cos(angle) * kCrowdGridWidth / 4.0;
    const double cy = kCrowdGridHeight / 2.0 + std::sin(angle) * kCrowdGridHeight / 4.0;
    for (int y = 0; y < kCrowdGridHeight; ++y) {
        for (int x = 0; x < kCrowdGridWidth; ++x) {
            const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // The peak of 255 just fits a byte; six cells from the centre d2 is 36 and the cell
            // holds 35.
            cells[size_t(y * kCrowdGridWidth + x)] = uint8_t(std::lround(255.0 * std::exp(-d2 / 18.0)));
        }
    }
    return cells;
}

std::vector<char> EncodeCrowdGrid(int width, int height, const uint8_t* cells)
{
    std::vector<char> out(kCrowdMagic, kCrowdMagic + 4);
    PutInt(&out, width);
    PutInt(&out, height);
    // Without cells or with a side below 1 only the header is written, and DecodeCrowdGrid refuses
    // such a record.
    if (cells && width > 0 && height > 0)
        out.insert(out.end(), reinterpret_cast<const char*>(cells),
                   reinterpret_cast<const char*>(cells) + size_t(width) * size_t(height));
    return out;
}

bool DecodeCrowdGrid(const char* data, int length, int* width, int* height, const uint8_t** cells)
{
    Reader reader(data, length);
    char magic[4];
    int32_t w = 0;
    int32_t h = 0;
    // The sides are limited before they are multiplied, so w * h is at most 1048576 and cannot
    // overflow. On success cells borrows the caller's buffer just past the 12-byte header, so data
    // must outlive its use.
    if (!width || !height || !cells || !reader.Take(magic, 4) || std::memcmp(magic, kCrowdMagic, 4) != 0 ||
        !reader.Int(&w) || !reader.Int(&h) || w < 1 || h < 1 || w > kMaxGridSide || h > kMaxGridSide ||
        reader.Left() != w * h)
        return false;
    *width = w;
    *height = h;
    *cells = reinterpret_cast<const uint8_t*>(data + 12);
    return true;
}

} // namespace Sim
