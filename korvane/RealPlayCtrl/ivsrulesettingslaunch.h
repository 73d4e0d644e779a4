#pragma once

#include <QString>

#include "RealPlayCtrl/ivslaunchparam.h"

class QWidget;

// Starting the rule-settings host for one device or channel. The host reads one argument of eight
// comma-separated fields — address, port, user name, password (always empty here), editor, channel, "0",
// "1" — each percent-encoded as UTF-8 so that a "," or "%" in a name cannot shift the fields; the device's
// password comes on its standard input instead, followed by the end of the stream, so it never shows in
// the process list or in a log.

// The editor the host opens for a device type and analysis kind; -1 when it has none for them.
int IvsConfigTypeFor(int deviceType, int analysisKind);

// The host's argument for a request; the password field is left empty.
QString IvsLaunchArgument(const IvsLaunchParam& param, int configType);

// The host program: RuvenaDlg in the program folder (the current folder of the client).
QString IvsHostProgram();

enum class IvsLaunchResult
{
    NoEditor,    // the device and kind have no editor: nothing happens
    NoDevice,    // the device logic does not know the device
    ChannelBusy, // the device cannot start analysis on the channel now; the operator was told
    Started,
    StartFailed, // the host is missing or did not start
};

// Asks the device whether analysis can start on the channel (the refusal goes to a message box over
// messageParent) and starts the host. Blocks for up to 5 s while the device answers.
IvsLaunchResult LaunchIvsRuleSettings(const IvsLaunchParam& param, QWidget* messageParent);
