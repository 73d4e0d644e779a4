#pragma once

// The strips' picture loaders are the client's one background picture loader, kinds 3 (human-trait
// strip) and 4 (face strip) of its table.
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"

using PixLoadThread = PicLoadThread;
