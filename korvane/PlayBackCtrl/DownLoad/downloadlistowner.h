#pragma once

#include <QString>

namespace Nexa {
class IDownloadListener;
}

// What the download list needs of the record page that owns it: the listener every download reports to
// (the page re-emits its reports to the list), and the page's consent before a channel it plays back by time
// is exported again.
class DownloadListOwner
{
public:
    virtual Nexa::IDownloadListener* GetDownloadListener() = 0;
    virtual bool CheckPlaybackingByTime(const QString& channelId) = 0;

protected:
    virtual ~DownloadListOwner() = default;
};
