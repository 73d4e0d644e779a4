#pragma once

#include "VideoTalk/videotalkintercomservices.h"
#include "VideoTalk/videotalkmonitorservices.h"
#include "VideoTalk/videotalkpersonmanagerservices.h"

// What the intercom module's pages borrow from the application, taken once by whoever creates the module
// page and handed down to each page. Nothing here is owned by the pages.
struct VideoTalkMainServices
{
    VideoTalkMonitorServices monitor;     // page 0, door-station monitoring
    VideoTalkIntercomServices intercom;   // page 1, calls and address book
    VideoTalkPersonManagerServices cardList;  // page 6, residents and cards
};
