// What the analysis of a channel makes of the rules an operator saved: the site's objects walk and drive the
// same paths the live overlay shows, and a rule they cross raises its alarm.
#include "sim/simivscrossing.h"

#include <algorithm>

#include <QDateTime>

#include "orbsdk/orbsdkstoredrules.h"
#include "sim/simtypes.h"

namespace Sim {

namespace {
const char kRuleConfig[] = "VideoAnalyseRule";
// Objects move at most a few hundred units of the picture in a step, so a line is never jumped over.
constexpr int64_t kStepMs = 100;
constexpr int64_t kLongestSpanMs = 10 * 60 * 1000;

int64_t Cross(const QPoint& o, const QPoint& a, const QPoint& b)
{
    return int64_t(a.x() - o.x()) * (b.y() - o.y()) - int64_t(a.y() - o.y()) * (b.x() - o.x());
}

// Whether the segments pq and ab share a point; a foot point that only touches a line from one side and
// goes back counts as well, as a real analysis does not tell it from a crossing either.
bool SegmentsMeet(const QPoint& p, const QPoint& q, const QPoint& a, const QPoint& b)
{
    const int64_t d1 = Cross(a, b, p);
    const int64_t d2 = Cross(a, b, q);
    const int64_t d3 = Cross(p, q, a);
    const int64_t d4 = Cross(p, q, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto within = [](const QPoint& s, const QPoint& e, const QPoint& x) {
        return std::min(s.x(), e.x()) <= x.x() && x.x() <= std::max(s.x(), e.x()) && std::min(s.y(), e.y()) <= x.y()
               && x.y() <= std::max(s.y(), e.y());
    };
    return (d1 == 0 && within(a, b, p)) || (d2 == 0 && within(a, b, q)) || (d3 == 0 && within(p, q, a))
           || (d4 == 0 && within(p, q, b));
}

// Which side of the segment ab a point lies on: above 0 on the side its normal (-(b.y - a.y), b.x - a.x)
// points to, the side the rule settings label B.
int64_t SideOf(const QPoint& a, const QPoint& b, const QPoint& p)
{
    return -int64_t(b.y() - a.y()) * (p.x() - a.x()) + int64_t(b.x() - a.x()) * (p.y() - a.y());
}

// Even-odd test of a closed outline (its last point repeats its first).
bool Inside(const std::vector<QPoint>& outline, const QPoint& p)
{
    bool inside = false;
    for (size_t i = 1; i < outline.size(); ++i) {
        const QPoint& a = outline[i - 1];
        const QPoint& b = outline[i];
        if ((a.y() > p.y()) == (b.y() > p.y()))
            continue;
        const double edgeX = a.x() + double(p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        if (p.x() < edgeX)
            inside = !inside;
    }
    return inside;
}

// Whether the foot point's step from..to crosses the rule the way it watches: a tripwire from its A side
// to its B side, back, or either way; a region's outline inwards, outwards, or either way.
bool PathCrosses(const QPoint& from, const QPoint& to, const OrbSdkStoredRules::KeptRule& rule)
{
    using namespace OrbSdkStoredRules;
    if (from == to)
        return false;
    const std::vector<QPoint>& points = rule.shape.points;
    const bool oneWay = rule.direction == kDirectionForward || rule.direction == kDirectionBackward;
    if (!rule.line && oneWay) {
        const bool wasInside = Inside(points, from);
        const bool isInside = Inside(points, to);
        if (wasInside == isInside)
            return false;
        if (isInside != (rule.direction == kDirectionForward))
            return false;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const QPoint& a = points[i - 1];
        const QPoint& b = points[i];
        if (!SegmentsMeet(from, to, a, b))
            continue;
        if (!rule.line || !oneWay)
            return true;
        const int64_t towardsB = SideOf(a, b, to) - SideOf(a, b, from);
        if ((towardsB > 0) == (rule.direction == kDirectionForward) && towardsB != 0)
            return true;
    }
    return false;
}

// The object type names the rule settings offer for the site's kinds of object.
bool Watches(const OrbSdkStoredRules::KeptRule& rule, int32_t objectKind)
{
    if (rule.objectTypes.empty())
        return true;
    const char* name = objectKind == 1 ? "Human" : objectKind == 2 ? "Vehicle" : nullptr;
    return name && std::find(rule.objectTypes.begin(), rule.objectTypes.end(), name) != rule.objectTypes.end();
}

// Whether the rule's week arms it at that local time: an enabled section of the day that holds it, its
// first and last second included.
bool Armed(const OrbSdkStoredRules::KeptRule& rule, int64_t timeMs)
{
    if (!rule.hasWeek)
        return true;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(timeMs);
    const int day = local.date().dayOfWeek() % 7;
    const int second = local.time().msecsSinceStartOfDay() / 1000;
    for (const IvsTimeSection& section : rule.week[day]) {
        const int begin = section.nStartHour * 3600 + section.nStartMinute * 60 + section.nStartSecond;
        const int end = section.nEndHour * 3600 + section.nEndMinute * 60 + section.nEndSecond;
        if (section.nEnable != 0 && begin <= second && second <= end)
            return true;
    }
    return false;
}

QPoint FootOf(const QRect& box)
{
    return QPoint(box.left() + box.width() / 2, box.top() + box.height());
}
} // namespace

std::vector<CrossedRule> RulesCrossed(const DeviceRecord& device, int channel, int64_t fromMs, int64_t toMs)
{
    std::vector<CrossedRule> crossed;
    const auto config = device.analyser.configs.find(kRuleConfig);
    if (config == device.analyser.configs.end())
        return crossed;
    const auto text = config->second.find(channel);
    std::vector<OrbSdkStoredRules::KeptRule> rules;
    if (text == config->second.end() || !OrbSdkStoredRules::DecodeKept(text->second, &rules) || toMs <= fromMs)
        return crossed;
    fromMs = std::max(fromMs, toMs - kLongestSpanMs);
    std::vector<bool> taken(rules.size(), false);
    IvsScene before = SceneAt(channel, fromMs);
    for (int64_t at = fromMs; at < toMs;) {
        at = std::min(toMs, at + kStepMs);
        const IvsScene after = SceneAt(channel, at);
        for (const IvsObject& object : after.objects) {
            const auto was = std::find_if(before.objects.begin(), before.objects.end(),
                                          [&object](const IvsObject& o) { return o.id == object.id; });
            if (was == before.objects.end())
                continue;
            for (size_t r = 0; r < rules.size(); ++r) {
                if (taken[r] || !Watches(rules[r], object.kind) || !Armed(rules[r], at)
                    || !PathCrosses(FootOf(was->box), FootOf(object.box), rules[r]))
                    continue;
                taken[r] = true;
                CrossedRule hit;
                hit.rule = rules[r].shape;
                hit.line = rules[r].line;
                hit.objectKind = object.kind;
                crossed.push_back(hit);
            }
        }
        before = after;
    }
    // In the device's order, not the order they were crossed in.
    std::sort(crossed.begin(), crossed.end(), [](const CrossedRule& a, const CrossedRule& b) { return a.rule.id < b.rule.id; });
    return crossed;
}

} // namespace Sim
