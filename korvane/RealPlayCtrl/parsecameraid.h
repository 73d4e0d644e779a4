#pragma once

#include <cstdint>
#include <string>

// Checks a source identifier "device$kind$0$number" (for an e-map the map's identifier in the first field).
// With other than four fields it returns false and leaves both outputs untouched. Otherwise it sets the
// identifier from the first field and the number from the last (0 for a field that is no number) and
// returns true only when both fields are numbers and neither is negative.
bool ParseCameraId(const std::string& cameraId, int64_t& deviceId, int& number);
