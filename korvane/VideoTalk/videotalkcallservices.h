#pragma once

#include "VideoTalk/videotalkservices.h"

// What the call dialog borrows from the application, handed to it once at construction.
struct VideoTalkCallServices : VideoTalkServices
{
};
