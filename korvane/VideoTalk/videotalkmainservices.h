#pragma once

// What the intercom module's pages borrow from the application, taken once by whoever creates the module
// page and handed down to each page. Nothing here is owned by the pages.
struct VideoTalkMainServices
{
};
