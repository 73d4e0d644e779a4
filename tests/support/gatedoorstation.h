#pragma once

#include <QtGlobal>

class QDialog;

// The site's Gate Door Station, as the intercom's end-to-end tests add it through the device list.
namespace GateDoorStation {

inline constexpr char kStationName[] = "Gate Door Station";
inline constexpr char kStationAddress[] = "192.168.1.130";
inline constexpr char kStationSerial[] = "KVVT0007";
// The Gate Lock is the station's door 0, the Gate Reader its reader 0.
inline constexpr int kGateLock = 0;
inline constexpr int kGateReader = 0;

// Whether the simulated station's Gate Lock stands open now.
bool GateLockOpen();
// Whether the station recorded a remote unlock that opened its lock within [fromMs, toMs]. The station's
// own history holds remote unlocks too, at fixed times of day; the window is the moments of the click.
bool RemoteUnlockRecorded(qint64 fromMs, qint64 toMs);
// The same for another station of the site, by its serial number.
bool RemoteUnlockRecorded(const char* serial, qint64 fromMs, qint64 toMs);
// Whether window 0 of the call dialog shows the station's own pictures.
bool ShowsStationPicture(QDialog* dialog);
// Whether it shows those of another station of the site, by its serial number.
bool ShowsStationPicture(QDialog* dialog, const char* serial);

} // namespace GateDoorStation
