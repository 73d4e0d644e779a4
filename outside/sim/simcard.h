#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

// A card a device holds, as the site file and the downloads write it.
struct SimCard
{
    std::string cardNo;
    std::string personId;
    std::string personName;
    bool valid = true;  // a card the controller refuses stays in the list with valid false
    std::string password;
    int cardType = 0;          // 0 normal, 1 VIP, 2 visitor, 3 patrol, 4 blacklist, 5 intimidate;
                               // on a door station: 0 a resident's card, 1 a manager card
    // On a door station: the resident's room code ("room", decimal digits, empty for a manager card) and
    // the card's status ("status": 0 normal, 4 frozen; only a normal card opens the station's lock). The
    // intercom server names the resident by its person id (decimal) in "personId".
    std::string room;
    int status = 0;
    int fingerprints = 0;      // 0 to 3 enrolled
    int fingerprintSize = 256; // bytes of each fingerprint template (256, or 810 for the longer form)
    bool photo = false;        // the controller keeps a photo of the person
    bool face = false;         // the controller keeps face data of the person
    // As the authority download writes it: the record number the controller gave it, the doors (from 0)
    // with the schedule index of each, in the standard or the extended lists, and the rest of the record.
    int recordNo = 0;
    std::vector<int> doors;
    std::vector<int> timeSections;
    bool extended = false;
    std::array<int32_t, 6> validFrom{};   // year, month, day, hour, minute, second
    std::array<int32_t, 6> validTo{};
    int useCount = 0;
    int firstEnter = 0;
    int handicapped = 0;
    std::string identityCard;
    std::vector<int> antiPassDoors;
    int antiPassResetSecs = 0;
};

} // namespace Sim
