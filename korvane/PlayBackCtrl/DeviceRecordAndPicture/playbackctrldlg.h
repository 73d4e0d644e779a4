#pragma once

#include <QWidget>
#include <string>

// The record playback page of the playback module. This build has neither its record query nor its
// download part yet: the page says so, and the requests that need them are refused.
class PlayBackCtrlDlg : public QWidget
{
    Q_OBJECT
public:
    explicit PlayBackCtrlDlg(QWidget* parent = nullptr);

    // True while downloads of the download part run; there is no download part yet.
    bool IsDownloading() const;
    // Searches the channel's records of the current day; -1 without a query part.
    int PlayChannelOfToday(const std::string& channelId);
    // Starts the query of a saved view; -1 without a query part.
    int PlaySavedView(int a, int b);
};
