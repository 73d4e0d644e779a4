#pragma once

#include <QString>

// The default site with a second door station at the back gate (building 2, unit 1, number 8002), a copy
// of the Gate Door Station's without its residents, for the intercom's end-to-end tests of two callers.
namespace BackGateSite {

inline constexpr char kBackName[] = "Back Gate Door Station";
inline constexpr char kBackSerial[] = "KVVT0017";
inline constexpr char kBackAddress[] = "192.168.1.190";

// Writes the site file into the folder; its path, or empty when the default site could not be read or
// the file not written.
QString Write(const QString& folder);

} // namespace BackGateSite
