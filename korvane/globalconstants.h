#pragma once

#include <QSize>
#include <QString>

// A door-right bit text is prefixed with this and cut to its rightmost 128 characters, so every
// stored right text is exactly 128 characters long.
inline const QString RightZeroPadding(128, QLatin1Char('0'));

// The access-control authority database, in the configuration folder.
inline constexpr char ACSRightDeviceDbFileName[] = "ACSRightDeviceDbFile.db";

// The local user store, in the configuration folder.
inline constexpr char UserStoreFileName[] = "conf.xml";

// Fixed sizes of the alarm quick-operation bar's sound toggle and the push button beside it.
inline constexpr QSize AlarmSoundButtonSize(24, 22);
inline constexpr QSize AlarmToolbarSize(38, 22);
