#pragma once
// A "VideoAnalyseGlobal" read with its lists prepared at their read capacities holds more list room than
// entries; the writer sends every entry of that room. An editor that writes the record back without editing
// the lists first trims each list to exactly the entries the device filled, so nothing is added.
struct IvsAnalyseGlobal;

// The day-night and calibration lists replaced by lists of exactly their filled entries, in order. False,
// with the lists as they were, when the memory cannot be had.
bool KeepGlobalListsAsRead(IvsAnalyseGlobal* global);
