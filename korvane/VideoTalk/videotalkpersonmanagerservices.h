#pragma once

class RightManagerAnalyse;
class VideoTalkPersonDataManage;

// What the resident page borrows from the application; nothing here is owned by the page. Without a store
// the page uses the process's one store; without the authority store an import or export runs without its
// progress panel.
struct VideoTalkPersonManagerServices
{
    VideoTalkPersonDataManage* store = nullptr;
    RightManagerAnalyse* rightManager = nullptr;   // lends its progress panel to import and export
};
