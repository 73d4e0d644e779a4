/*
 * Compares two states of the alarm schemes, keyed by event, and carries only the differences into
 * a store. Each key found in either state is checked, and the ones that differ are then written to
 * the store or removed from it. Schemes in the store under other keys are not touched. Equality is
 * decided field by field in the helpers, so a field added to a scheme must be added there too, or
 * an edit of that field alone is never stored.
 */
#include "ACS/ACSLogManager/alarmschemechanges.h"

#include <QSet>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"

namespace {
bool SameSplit(const SplitInfo_t& a, const SplitInfo_t& b)
{
    if (a.row != b.row || a.col != b.col || a.count != b.count)
        return false;
    // All MaxWindows places are compared, whatever the count is, so a difference in a place beyond
    // the count is a change too.
    for (int i = 0; i < SplitInfo_t::MaxWindows; ++i) {
        const SplitWndInfo_t& x = a.wnds[i];
        const SplitWndInfo_t& y = b.wnds[i];
        if (x.enable != y.enable || x.combine != y.combine || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 ||
            x.y2 != y.y2)
            return false;
    }
    return true;
}

bool SameChannel(const LinkVideoChannel_t& a, const LinkVideoChannel_t& b)
{
    return a.strLinkDevID == b.strLinkDevID && a.Preposition == b.Preposition && a.StreamType == b.StreamType &&
           a.bOpen == b.bOpen && a.bRecord == b.bRecord && a.Time == b.Time;
}

bool SameVideo(const LinkVideoInfo_t& a, const LinkVideoInfo_t& b)
{
    if (!SameSplit(a.stSplitInfo, b.stSplitInfo) || a.mapLinkVideo.size() != b.mapLinkVideo.size())
        return false;
    // With the sizes equal, finding each key of one map in the other is enough to show that both
    // hold the same keys.
    for (auto it = a.mapLinkVideo.constBegin(); it != a.mapLinkVideo.constEnd(); ++it) {
        const auto other = b.mapLinkVideo.constFind(it.key());
        if (other == b.mapLinkVideo.constEnd() || !SameChannel(it.value(), other.value()))
            return false;
    }
    return true;
}

// Position counts: the same outputs in another order are a change. SameDoors works the same way.
bool SameOutputs(const QList<LinkAlarmOut_t>& a, const QList<LinkAlarmOut_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].strLinkAlarmID != b[i].strLinkAlarmID || a[i].bAutoOpen != b[i].bAutoOpen || a[i].Time != b[i].Time)
            return false;
    }
    return true;
}

bool SameDoors(const QList<LinkDoor_t>& a, const QList<LinkDoor_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].strDoorID != b[i].strDoorID || a[i].bAlwaysOpen != b[i].bAlwaysOpen)
            return false;
    }
    return true;
}

// Absent, or only what a new scheme holds.
bool HoldsNothing(const AlarmSchemeMap& map, const AlarmEventKey_t& key)
{
    const auto found = map.constFind(key);
    return found == map.constEnd() || IsAlarmSchemeDefault(&found.value());
}
} // namespace

bool SameAlarmScheme(const AlarmScheme_t& a, const AlarmScheme_t& b)
{
    if (a.bOpen != b.bOpen || a.stBaseInfo.bOpenSound != b.stBaseInfo.bOpenSound ||
        a.stBaseInfo.bEmapTwinkle != b.stBaseInfo.bEmapTwinkle || a.stBaseInfo.bSendEmail != b.stBaseInfo.bSendEmail)
        return false;
    if (!SameVideo(a.stLinkVideoInfo, b.stLinkVideoInfo) || !SameOutputs(a.lstLinkAlarmOut, b.lstLinkAlarmOut) ||
        !SameDoors(a.lstLinkDoor, b.lstLinkDoor))
        return false;
    for (int day = 0; day < AlarmScheme_t::DayCount; ++day) {
        if (a.lstDefenceTime[day] != b.lstDefenceTime[day])
            return false;
    }
    return true;
}

QList<AlarmEventKey_t> ChangedAlarmSchemeKeys(const AlarmSchemeMap& before, const AlarmSchemeMap& after)
{
    QList<AlarmEventKey_t> keys = before.keys();
    // Only keys missing from the earlier state are added, so no key is listed twice.
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        if (!before.contains(it.key()))
            keys.append(it.key());
    }
    QList<AlarmEventKey_t> changed;
    for (const AlarmEventKey_t& key : qAsConst(keys)) {
        // An absent scheme and a default one count as equal here, so an event that merely gained
        // an untouched scheme is not reported.
        if (HoldsNothing(before, key) && HoldsNothing(after, key))
            continue;
        const auto was = before.constFind(key);
        const auto now = after.constFind(key);
        // A key that only one state holds gets past this test and is reported as changed.
        if (was != before.constEnd() && now != after.constEnd() && SameAlarmScheme(was.value(), now.value()))
            continue;
        changed.append(key);
    }
    return changed;
}

void ApplyAlarmSchemeChanges(const AlarmSchemeMap& before, const AlarmSchemeMap& after, AlarmSchemeMap& store)
{
    for (const AlarmEventKey_t& key : ChangedAlarmSchemeKeys(before, after)) {
        const auto now = after.constFind(key);
        // The key's presence decides, not its content: a scheme set back to its defaults but still
        // in the later state is stored as a default scheme, and only one gone from that state is
        // removed.
        if (now != after.constEnd())
            store.insert(key, now.value());
        else
            store.remove(key);
    }
}
