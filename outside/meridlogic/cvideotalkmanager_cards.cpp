/*
 * Sends card changes to an intercom station and reports what the station answered. Adding,
 * updating and deleting all go through SendCardRequest, which checks the device at once but hands
 * the card over in a delayed task. The returned handle comes back as the request id of the
 * answering event.
 */
#include "meridlogic/cvideotalkmanager.h"

#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
// How long a station takes to write or take off a card and answer.
constexpr int kCardAnswerMs = 30;
} // namespace

// A null card is accepted for Delete alone; for Add and Update it leads to a refusal, not to a
// crash.
int CVideoTalkManager::SendCardRequest(int32_t eventId, Sim::IntercomCardRequest request, int64_t deviceId,
                                       int64_t personId, const std::string& roomCode, const VideoTalkCard_t* card)
{
    const int handle = NextRequest();
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    // Only a listed station the device manager sees online is asked; whether it still answers when the
    // request reaches it is the site's to say.
    const bool reachable = devices && devices->GetDeviceInfo(deviceId, info) == 0 && !info.m_serialNumber.empty() &&
                           devices->IsDeviceOnline(deviceId) &&
                           (card || request == Sim::IntercomCardRequest::Delete);
    // For a deletion just the person and an empty room are set, and the other fields keep their
    // defaults.
    Sim::SimCard written;
    written.personId = std::to_string(personId);
    written.room = roomCode;
    // Copied field by field, because the caller's card may be gone when the task runs.
    if (card) {
        written.cardNo = card->cardNo;
        written.cardType = card->cardType;
        written.status = card->cardStatus;
    }
    const std::string serial = info.m_serialNumber;
    // A refusal takes the same 30 ms route, so the caller has its handle before any answer
    // arrives.
    m_hub.Run(kCardAnswerMs, [this, eventId, request, deviceId, personId, handle, reachable, serial, written] {
        const int result = reachable ? Sim::Site::Instance()->ReceiveIntercomCardRequest(serial, request, written)
                                     : int(VideoTalkCardRefused);
        // No event follows at all, so whoever waits for this handle must be able to do without
        // one.
        if (result < 0)
            return;   // the station never answers
        auto event = ObserverHub::Make<VideoTalkCardEvent>();
        event->m_requestId = handle;
        event->m_deviceId = deviceId;
        event->m_personId = personId;
        // Posted without further delay, as the station's time has already passed.
        m_hub.Post(0, event, LogicEventResponse, eventId, result);
    });
    return handle;
}

int CVideoTalkManager::AddCardToDevice(int64_t deviceId, int64_t personId, const std::string& roomCode,
                                       const VideoTalkCard_t* card)
{
    return SendCardRequest(EventCardAddedToDevice, Sim::IntercomCardRequest::Add, deviceId, personId, roomCode, card);
}

int CVideoTalkManager::UpdateCardOnDevice(int64_t deviceId, int64_t personId, const std::string& roomCode,
                                          const VideoTalkCard_t* card)
{
    return SendCardRequest(EventCardUpdatedOnDevice, Sim::IntercomCardRequest::Update, deviceId, personId, roomCode,
                           card);
}

int CVideoTalkManager::DeleteCardFromDevice(int64_t deviceId, int64_t personId)
{
    return SendCardRequest(EventCardDeletedFromDevice, Sim::IntercomCardRequest::Delete, deviceId, personId,
                           std::string(), nullptr);
}

} // namespace MeridLogic
