#pragma once

class QIvsMessageBox;

// Set by the entry widget from the platform information the host gives, before any PTZ call: the device
// access layer then sends PTZ and preset operations to the platform instead of the device.
extern bool g_bPlatformMode;

// The message box every message of the library goes to: the one of the exported widget that was shown
// last (null before any show call).
extern QIvsMessageBox* g_pIvsMessageBox;
