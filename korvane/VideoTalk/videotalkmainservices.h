#pragma once

#include "VideoTalk/videotalkintercomservices.h"
#include "VideoTalk/videotalkmonitorservices.h"
#include "VideoTalk/videotalkpersonmanagerservices.h"
#include "VideoTalk/videotalkrecordqueryservices.h"
#include "VideoTalk/videotalkservices.h"
#include "VideoTalk/videotalksupervisorservices.h"

class QSystem;

// What the intercom module's pages borrow from the application, taken once by whoever creates the module
// page and handed down to each page. Nothing here is owned by the pages.
struct VideoTalkMainServices
{
    VideoTalkMonitorServices monitor;               // page 0, door-station monitoring
    VideoTalkIntercomServices intercom;             // page 1, calls and address book
    VideoTalkServices announcement;                 // page 2, announcements to indoor monitors
    VideoTalkRecordQueryServices alarmQuery;        // page 3, alarm records
    VideoTalkRecordQueryServices unlockQuery;       // page 4, unlock records
    VideoTalkRecordQueryServices communicateQuery;  // page 5, call records
    VideoTalkPersonManagerServices cardList;        // page 6, residents and cards
    VideoTalkSupervisorServices supervisor;         // page 7, management centres
    // The module page itself and its server address dialogs: the intercom module (videoTalk) whose server
    // it starts, and the desktop notifications (notify).
    VideoTalkServices server;
    // The start-page setting, read whenever the window layout is saved; null, the page gives no record.
    QSystem* settings = nullptr;
};
