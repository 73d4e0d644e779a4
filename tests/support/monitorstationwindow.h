#pragma once

#include <QtGlobal>

class VideoTalkMonitorWidget;

// The operator's road on the intercom monitoring page: the station's node double-clicked in the device tree
// opens it in the selected window 0, and a click on that window offers its shout and unlock in the bottom
// bar. False when a step did not come up within 10 s.
bool OpenStationInWindow0(VideoTalkMonitorWidget* monitor, qint64 station);
