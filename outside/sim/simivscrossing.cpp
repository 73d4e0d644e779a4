// What the analysis of a channel makes of the rules an operator saved: the site's objects walk and drive the
// same paths the live overlay shows, and a rule they cross raises its alarm.
#include "sim/simivscrossing.h"

#include <algorithm>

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

bool PathCrosses(const QPoint& from, const QPoint& to, const IvsRule& rule)
{
    if (from == to)
        return false;
    for (size_t i = 1; i < rule.points.size(); ++i) {
        if (SegmentsMeet(from, to, rule.points[i - 1], rule.points[i]))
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
    std::vector<IvsRule> rules;
    if (text == config->second.end() || !OrbSdkStoredRules::Decode(text->second, &rules) || toMs <= fromMs)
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
                if (taken[r] || !PathCrosses(FootOf(was->box), FootOf(object.box), rules[r]))
                    continue;
                taken[r] = true;
                CrossedRule hit;
                hit.rule = rules[r];
                hit.line = rules[r].points.size() < 3 || rules[r].points.front() != rules[r].points.back();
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
