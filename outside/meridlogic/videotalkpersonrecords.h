#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "meridlogic/meridlogicevents.h"

// Residents, cards and organisations of the intercom logic module (module 5), exchanged with it by pointer
// in this field order. Texts are UTF-8 standard strings; identifiers are the module's.
namespace MeridLogic {

enum VideoTalkCardType : int32_t {
    VideoTalkNormalCard = 0,
    VideoTalkManagerCard = 1,
};

enum VideoTalkCardStatus : int32_t {
    VideoTalkCardNormal = 0,
    VideoTalkCardFrozen = 4,
};

// The card of a resident. An empty number: the resident has none (after a report of loss).
struct VideoTalkCard_t
{
    std::string cardNo;     // 8 upper-case hexadecimal digits as the dialogs write it
    int32_t cardType = VideoTalkNormalCard;
    int32_t cardStatus = VideoTalkCardNormal;
};

// One resident with his card and the intercom devices that hold it (or are to hold it).
struct VideoTalkPerson_t
{
    int64_t id = -1;                // -1 until the module stored the resident
    std::string name;
    int64_t organizationId = 0;
    std::string roomCode;           // decimal digits; empty for a manager card
    VideoTalkCard_t card;
    std::vector<int64_t> deviceIds;
};

// Operations of a download task.
enum VideoTalkPersonOperation : int32_t {
    VideoTalkPersonNone = 0,
    VideoTalkPersonAdd = 1,
    VideoTalkPersonUpdate = 2,
    VideoTalkPersonDelete = 3,
};

// A resident with a change to store and download; handed to the module as the resident it begins with.
struct VideoTalkPersonTask_t : VideoTalkPerson_t
{
    std::vector<int64_t> addDeviceIds;
    std::vector<int64_t> updateDeviceIds;
    std::vector<int64_t> deleteDeviceIds;
    int32_t operation = VideoTalkPersonNone;
    int64_t pendingCount = 0;       // device answers still awaited
    bool allSucceeded = true;       // false once a device was skipped or refused
    std::string prevCardNo;         // the number before a report of loss, put back when it cannot finish
    int32_t prevCardStatus = VideoTalkCardNormal;  // the status before a freeze or unfreeze
};

// One intercom organisation; valid identifiers are 1 or more.
struct VideoTalkOrganization_t
{
    int64_t id = 0;
    int64_t parentId = -1;          // -1 at the top level
    std::string name;
    std::vector<int64_t> deviceIds;
    std::set<int64_t> childIds;
};

// The condition of the resident list.
struct VideoTalkPersonQuery_t
{
    int64_t organizationId = 0;
    std::string keyword;
};

enum VideoTalkCardEventId : int32_t {
    EventCardAddedToDevice = 1133,      // answer to AddCardToDevice (VideoTalkCardEvent)
    EventCardDeletedFromDevice = 1134,  // answer to DeleteCardFromDevice
    EventCardUpdatedOnDevice = 1135,    // answer to UpdateCardOnDevice
};

// Results of the card answers.
enum VideoTalkCardResult : int32_t {
    VideoTalkCardDone = 0,
    VideoTalkCardRefused = 1,
    VideoTalkCardNotOnDevice = 3,       // an update of a card the device does not hold
};

// Answer of a card request: the device and the resident it was about.
struct VideoTalkCardEvent : LogicEvent
{
    int64_t m_deviceId = -1;    // 32
    int64_t m_personId = -1;    // 40
};

} // namespace MeridLogic
