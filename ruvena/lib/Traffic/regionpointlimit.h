#pragma once

struct IvsAnalyseCaps;

// The points a drawn region may take: what the capability allows, never more than a record holds (20), so
// that a shape does not lose its last points on save; the record's 20 when there is no capability or it
// gives none.
int RegionPointLimit(const IvsAnalyseCaps* caps);
