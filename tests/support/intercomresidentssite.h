#pragma once

#include <QString>
#include <QStringList>

#include "VideoTalk/CardManager/videotalkpersonservices.h"
#include "support/logicsite.h"

namespace MeridLogic {
class CVideoTalkManager;
}

// Door stations that take residents' cards, for the resident store, its dialogs and pages:
// - Gate: building 1, unit 1, its lock "Gate Lock"; Yard: outside any building (stations of every
//   organisation get its cards);
// - Annex: building 2, unit 1, refuses every card request; Tower: building 3, unit 1, never answers one;
// - Desk: a management station (type 11), online but no door station.
// The intercom module keeps its residents in the test's own configuration folder.
class IntercomResidentsSite : public LogicSite
{
public:
    enum Device { Gate = 0, Yard = 1, Annex = 2, Tower = 3, Desk = 4 };

    IntercomResidentsSite() = default;
    ~IntercomResidentsSite();

    // False when a step failed. The device manager (and a group tree model) are handed to the application
    // object, as a client start would. Whatever uses the intercom module ends before Stop (or the
    // destructor, which stops a started site).
    bool Start();
    void Stop();

    static MeridLogic::CVideoTalkManager* Talk();
    static const char* Serial(int device);
    VideoTalkPersonServices Services(Cardix::CardIssuer* cardIssuer = nullptr) const;

    // Takes a station offline or back, and waits until the device manager sees it.
    bool SetOnline(int device, bool online) const;
    // How a station answers card requests from now on: true carries them out, false refuses them.
    bool SetAnswering(int device, bool answering) const;

    // The cards a station holds now, as "number/status", sorted.
    QStringList CardsOn(int device) const;
    // The cards the stored residents list on that station (a card number, on the station in the resident's
    // devices), in the same form.
    QStringList StoredCardsOn(int device) const;

private:
    bool m_started = false;
};
