#pragma once

#include <QList>
#include <QMap>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

using AlarmSchemeMap = QMap<AlarmEventKey_t, AlarmScheme_t>;

// Whether two schemes hold the same settings, member by member (the whole layout and every window entry).
bool SameAlarmScheme(const AlarmScheme_t& a, const AlarmScheme_t& b);

// The keys whose scheme differs between two maps. A key that is absent from one map and holds only a
// default scheme in the other counts as unchanged: the store keeps no default scheme, so merely viewing a
// key makes no change.
QList<AlarmEventKey_t> ChangedAlarmSchemeKeys(const AlarmSchemeMap& before, const AlarmSchemeMap& after);

// Carries the changes from before to after over into the store's map: each changed key gets its scheme of
// after, or leaves the map when after has none. Every other key of the store stays as it is.
void ApplyAlarmSchemeChanges(const AlarmSchemeMap& before, const AlarmSchemeMap& after, AlarmSchemeMap& store);
