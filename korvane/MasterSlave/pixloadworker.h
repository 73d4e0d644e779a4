#pragma once

// The worker of the strips' loaders is the one picture-reading worker of the client.
#include "PlayBackCtrl/LocalRecordAndPicture/picloadworker.h"

using PixLoadWorker = PicLoadWorker;
