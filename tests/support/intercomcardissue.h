#pragma once

#include <functional>
#include <vector>

#include <QString>

class QDialog;
class VideoTalkPersonManager;

// A resident to be given a card, as the operator types him into "Issue Card".
struct IntercomCardHolder
{
    const char* name;
    const char* room;
    const char* card;
};

// Presses "Send card" on the resident page and fills the dialog as the operator does: the station from the
// picker's device tree, each holder with Add Card, then Save; the download runs behind the busy indicator
// and its end closes the dialog. Empty when the dialog ended accepted, else what went wrong; seen gives the
// message boxes' texts so far for the failure text. Other dialogs met on the way are rejected.
QString IssueIntercomCards(VideoTalkPersonManager* page, qint64 station, const std::vector<IntercomCardHolder>& holders,
                           const std::function<QString()>& seen);
