#pragma once

#include <QStringList>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"

// Stores the alarm's scheme as the scheme page stores it: armed around the clock, and with "send e-mail"
// and "play sound" switched on when mail and sound are asked for. The schemes are read when the client
// starts. False when the scheme store of the configuration folder refused it.
bool StoreArmedScheme(const AlarmEventKey_t& key, bool sendMail, bool playSound = false);

// Links the channels ("<device id>$1$0$<channel number>") to the alarm's stored scheme, a window each in
// order of a grid of four columns, on the main stream with the record option, for the seconds given, shown
// with their switches off, or playing as the alarm shows them when opened. False when the store refused it.
bool StoreRecordedLinks(const AlarmEventKey_t& key, const QStringList& channels, int seconds, bool opened = false);

// The analysis alarm of that type on the device's first video channel armed around the clock, with that
// channel linked for 60 s: the alarm shows the analysis pop-up with the channel's video once the client has
// started again. False when the device has no such channel or the store refused it.
bool StoreAnalysisAlarmWithItsVideo(qint64 device, int alarmType);
